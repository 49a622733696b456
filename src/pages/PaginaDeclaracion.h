#pragma once

// The frame of every return page: the page protocol between the return
// editor and a page. The editor creates the page, sets objDeclaracion,
// colDatos (its working copy of the return), booALTA and strIdioma, shows
// it modally and, once it has closed, reads booAceptar, booSiguiente and
// booAnterior and, after an accepted close, takes colDatosGuardados (the
// page's colDatos itself) as the return's data set.
//
// A page is its controls, its settings (those of the data screen and the
// page settings below) and a few hooks. The frame adds to the data screen:
// Anterior and Siguiente, the store of the whole return through its record
// (a store that fails keeps the page open with no flag set), the tax
// situation in the header label LblDat(3), the renaming of the screen on
// model 390 and the help line.

#include "DataScreen.h"
#include "RegistroDeclaracion.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class AyudantePagina;

class PaginaDeclaracion : public DataScreen {
    Q_OBJECT
public:
    RegistroDeclaracionPtr objDeclaracion;
    DataSetPtr colDatosGuardados = DataSet::create();
    bool booALTA = false;
    bool booAceptar = false;
    bool booSiguiente = false;
    bool booAnterior = false;

protected:
    explicit PaginaDeclaracion(const QString& strNombrePantalla, QWidget* parent = nullptr);

    struct AjustesPagina {
        // The page has a screen of its own for model 390 (its name + "_390"),
        // whose boxes belong to "DEC_390" instead of strNombreObjeto.
        bool booPantalla390 = false;
        // What a successful store hands back as colDatosGuardados: the page's
        // colDatos itself, or (pages that store without closing and may be
        // cancelled afterwards) a copy of the set as stored, so that a later
        // Cancelar hands back exactly what was stored.
        bool booCopiaGuardada = false;
        // The object of the page's boxes (the page's calls name it).
        QString strNombreObjeto = QStringLiteral("DECLARACION");
        // The header label LblDat(3) is set after the load's recalculation;
        // false: right after the boxes are configured (in loadExtra's place).
        bool booSituacionAlFinal = true;
        // The help line LblInformativa(0): the message shown while one of
        // these fields has the focus, empty otherwise.
        std::vector<std::pair<QString, QString>> camposLineaAyuda;
        QString strGrupoLineaAyuda = QStringLiteral("INF");
        int intMensajeLineaAyuda = 0;
    } pagina;

    // The page's own load steps; the frame's ones come first.
    virtual void loadPage() {}
    virtual void afterLoadPage() {}

    bool booGuardar(Rol rol) override;
    void cerrarAceptado(Rol rol) override;
    // Leaving any box empties the help line first; a page that checks its
    // boxes on leaving calls this too.
    bool beforeLeave(int box) override;

    // The model of the return ("" without a record).
    QString strModelo() const;
    // A field's box locked (and adjusted) or unlocked through the screen component.
    void Bloquear(const QString& objeto, const QString& campo, bool ajustar = false);
    void Desbloquear(const QString& objeto, const QString& campo);

private:
    friend class AyudantePagina;
    void beforeLoad() final;
    void loadExtra() final;
    void afterLoad() final;
    void PonerSituacion();
    void ActualizarLineaAyuda(ctlTextBox* caja);
    QLabel* m_lineaAyuda = nullptr;
};

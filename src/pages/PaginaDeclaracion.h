#pragma once

// The frame of every return page: the page protocol between the return
// editor and a page. The editor creates the page, sets objDeclaracion,
// colDatos (its working copy of the return), booALTA and strIdioma, shows
// it modally and, once it has closed, reads booAceptar, booSiguiente and
// booAnterior and, after an accepted close, takes colDatosGuardados (the
// page's colDatos itself) as the return's data set.
//
// A page is its rows, its frame description, its settings (those of the data
// screen and the page settings below) and a few hooks. The frame adds to the
// data screen: the layout around the page's rows (the header, the help line,
// the button bar), Anterior and Siguiente, the store of the whole return
// through its record (a store that fails keeps the page open with no flag
// set), the header's tax situation and period, the renaming of the screen
// on model 390, the help line and the page's state table, applied after
// every memory-to-screen step.

#include "DataScreen.h"
#include "RegistroDeclaracion.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QLabel;
class QScrollArea;
class AyudantePagina;
class EstadosPagina;

// What the frame lays around a page's own rows.
struct MarcoPagina {
    // The header panel pnlRetenedor: the general regime's (captions Lbl(1)
    // to Lbl(6), values LblDat(1) to LblDat(6): declarant, tax situation,
    // period and its dates) or the simplified regime's (lblDat(0) to
    // lblDat(6): declarant, tax situation, main activity, year and period).
    enum class Cabecera { General, Simplificada } cabecera = Cabecera::General;
    // The buttons Cmd(n) of the button bar, in its order; any other Cmd is a row of the page.
    std::vector<int> barra{0, 1, 2, 3, 4};
    // The help line LblInformativa(0) below the page's rows.
    bool lineaAyuda = false;
    // The general header also shows the declarant's main activity: the
    // caption lbl(15) and the values LblDat(7) (code) and LblDat(0)
    // (description), on a page shared by both regimes' annual returns.
    bool actividadPrincipal = false;
};

class PaginaDeclaracion : public DataScreen {
    Q_OBJECT
public:
    RegistroDeclaracionPtr objDeclaracion;
    DataSetPtr colDatosGuardados = DataSet::create();
    bool booALTA = false;
    bool booAceptar = false;
    bool booSiguiente = false;
    bool booAnterior = false;

    // The page is kept by the editor after it closed and shown again on a
    // later visit, loaded anew from the working copy then handed over.
    bool booReutilizable() const { return pagina.booReutilizable; }
    // Before a later visit: the flags and the stored set as on a new page.
    void Reabrir() override;
    // A kept page between visits gives up its system window (made again when
    // it is shown): a hidden window would still be told of every modal page
    // shown and closed, and pass that on to each of its controls.
    void SoltarVentana() {
        if (!isVisible()) destroy();
    }

protected:
    // The page's own rows go in the page's grid (rows 2 to 4) or in the frame
    // "fra_0" that the frame lays out for them; the focus follows their order.
    PaginaDeclaracion(const QString& strNombrePantalla, std::span<const Diseno::FilaDiseno> filas,
                      MarcoPagina marco, QWidget* parent = nullptr);

    struct AjustesPagina {
        // The page has a screen of its own for model 390 (its name + "_390"),
        // whose boxes belong to "DEC_390" instead of strNombreObjeto.
        bool booPantalla390 = false;
        // What a successful store hands back as colDatosGuardados: the page's
        // colDatos itself, or (pages that store without closing and may be
        // cancelled afterwards) a copy of the set as stored, so that a later
        // Cancelar hands back exactly what was stored.
        bool booCopiaGuardada = false;
        // Accept switches a model-331 return that gives no refund to model
        // 330 in memory before validating (CambioModelo331); its store then
        // replaces the stored 331.
        bool booCambio331AlAceptar = false;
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
        // The page's state table, applied after every memory-to-screen step.
        EstadosPagina* estados = nullptr;
        // The models whose returns do not show the header's main activity.
        QStringList modelosSinActividad;
        // The editor keeps the page for the next visit (a large page whose
        // load sets again everything a visit may change).
        bool booReutilizable = false;
    } pagina;

    // The page's own load steps; the frame's ones come first.
    virtual void loadPage() {}
    virtual void afterLoadPage() {}
    // A kept page before its next visit: what the page's own load does not set again.
    virtual void reopenPage() {}

    // The store of the whole return. A Detalle store keeps the page open:
    // booAceptar is set and colDatosGuardados becomes a copy of the set as
    // stored, so that a later Cancelar hands back exactly what was stored.
    bool preValidate() override;
    bool store(Rol rol, const DataSetPtr& datos) override;
    // The write of the return through its record, as one unit of work; a
    // page that changes more than the return with the store does it here.
    virtual bool guardarRegistro(const DataSetPtr& datos);
    void closeAccepted(Rol rol) override;
    // Leaving any box empties the help line first; a page that checks its
    // boxes on leaving calls this too.
    bool beforeLeave(int box) override;

    // The model of the return ("" without a record).
    QString strModelo() const;
    // A field's box locked (and adjusted) or unlocked through the screen component.
    void Bloquear(const QString& objeto, const QString& campo, bool ajustar = false);
    void Desbloquear(const QString& objeto, const QString& campo);

    // A page that grows while shown stays inside the screen.
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class AyudantePagina;
    void beforeLoad() final;
    void loadExtra() final;
    void afterLoad() final;
    void PonerSituacion();
    void PonerPeriodo();
    void aplicarEstados();
    void ActualizarLineaAyuda(ctlTextBox* caja);
    QLabel* m_lineaAyuda = nullptr;
    bool m_booLineaConectada = false;
    QScrollArea* m_area = nullptr;
    bool m_booVistaPedida = false;
    MarcoPagina m_marco;
};

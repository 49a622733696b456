#pragma once

// What the activity pages of the simplified regime share: the page frame
// with the simplified header, and the epigraph rows of FilasEpigrafe (a
// policy and a row table per page) seen through the page's own boxes. The
// rows take a code box's leave step and its list button, decide the boxes
// of every row before memory to screen, and carry a code stored with its
// extension across both transfers. Where the model says so, a code the user
// changes in a row's box sends the focus on to the row's first box at the
// end of the box's leave step, and a refused code keeps it in its box.

#include "FilasEpigrafe.h"

#include "pages/PaginaDeclaracion.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <span>

class QPushButton;

class PaginaActividades : public PaginaDeclaracion, private VistaEpigrafes {
    Q_OBJECT
public:
    ~PaginaActividades() override;

protected:
    PaginaActividades(const QString& strNombrePantalla, std::span<const Diseno::FilaDiseno> filas,
                      MarcoPagina marco, const PoliticaEpigrafe& politica,
                      std::span<const FilaEpigrafe> filasEpigrafe, QWidget* parent);

    FilasEpigrafe& filas();
    void reopenPage() override;
    bool beforeLeave(int box) override;
    void afterLeave(int box) override;
    void panMemExtra() override;
    void beforeMemPan() override;
    void afterMemPan() override;
    // A field of the page's data set as text, blanks trimmed ("" without the object).
    QString valor(const QString& objeto, const QString& campo) const;
    // The code box written as the user would type it, then left.
    void escribirCodigo(int caja, const QString& texto);
    // Each row's description box wide enough for every description it may show.
    void AnchoDescripciones();
    bool booElegir(const Collection& lista, const QString& strTitulo, QString& strCodigo,
                   QString& strDescripcion) override;
    void enfocar(int cajaTxt) override;
    // Locks or unlocks a field's box; a box already in that state is left as it is.
    void bloquear(const QString& campo, bool bloqueado) override;

private:
    // VistaEpigrafes: a box is named by a field of the model object, or "OBJETO.CAMPO".
    DataSet& datos() override;
    bool booCargando() const override { return DataScreen::booCargando(); }
    QString texto(const QString& campo) const override;
    QString textoAlEntrar(const QString& campo) const override;
    void ponerTexto(const QString& campo, const QString& texto) override;
    void ponerAyuda(const QString& campo, const QString& ayuda) override;
    void mostrarExtension(const FilaEpigrafe& fila, bool visible) override;
    void habilitarBotones(const FilaEpigrafe& fila, bool habilitados) override;
    void marcarCambios(bool cambios) override { DataScreen::marcarCambios(cambios); }
    void avisar(const QString& strTexto) override;
    void recalcular() override;
    VistaEpigrafes& vista() { return *this; }
    std::pair<QString, QString> partes(const QString& campo) const;
    ctlTextBox* cajaCampo(const QString& campo) const;
    QPushButton* boton(const QString& grupo, int indice) const;

    const PoliticaEpigrafe& m_politica;
    std::span<const FilaEpigrafe> m_filasEpigrafe;
    std::unique_ptr<FilasEpigrafe> m_filas;
    // The page's controls do not change once it is built: the rows, which
    // decide every box at each memory to screen, find each one once. A box
    // is "alone" when it is the only control bound to its field.
    struct Caja {
        QPointer<ctlTextBox> caja;
        bool sola = false;
    };
    const Caja& caja(const QString& campo) const;
    mutable QHash<QString, Caja> m_cajas;
    mutable QHash<QString, QPointer<QPushButton>> m_botones;
    // The box that gets the focus at the end of the next leave step that
    // carries a change (-1: none): noted when the user changes a code box.
    int m_intIndiceFoco = -1;
    // The code box refused by the current leave step (-1: none): it keeps the focus.
    int m_intCajaRechazada = -1;
    void anotarFoco(int cajaCodigo);
};

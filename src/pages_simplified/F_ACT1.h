#pragma once

// The activities page of model 310: five activities by modules, each by its
// epigraph (the rows of FilasEpigrafe), its module entries, correction
// index and seasonal type, with the percentage and payments that the tax
// component computes; the commission activity (row 6); the main-activity
// box. Accept acts as Next; the Detail buttons store the page and open the
// module grid of the row.

#include "FilasEpigrafe.h"

#include "pages/PaginaDeclaracion.h"

#include <map>
#include <memory>

class F_ACT1 : public PaginaDeclaracion, private VistaEpigrafes {
    Q_OBJECT
public:
    explicit F_ACT1(QWidget* parent = nullptr);
    ~F_ACT1() override;

    // The list buttons cmdL(n): epigraph lists 0 to 5, extensions 6 to 10,
    // seasonal types 11 to 15.
    void cmdL_Click(int index);

protected:
    void loadPage() override;
    void afterLoadPage() override;
    bool beforeLeave(int box) override;
    void panMemExtra() override;
    void beforeMemPan() override;
    void closeAccepted(Rol rol) override;
    void afterDetail(int boton) override;

private:
    // VistaEpigrafes
    DataSet& datos() override;
    bool booCargando() const override { return DataScreen::booCargando(); }
    QString texto(const QString& campo) const override;
    QString textoAlEntrar(const QString& campo) const override;
    void ponerTexto(const QString& campo, const QString& texto) override;
    void bloquear(const QString& campo, bool bloqueado) override;
    void ponerAyuda(const QString& campo, const QString& ayuda) override;
    void mostrarExtension(const FilaEpigrafe& fila, bool visible) override;
    void habilitarBotones(const FilaEpigrafe& fila, bool habilitados) override;
    void marcarCambios(bool cambios) override { DataScreen::marcarCambios(cambios); }
    void enfocar(int cajaTxt) override;
    bool booElegir(const Collection& lista, const QString& strTitulo, QString& strCodigo,
                   QString& strDescripcion) override;
    void avisar(const QString& strTexto) override;
    void recalcular() override;

    void chk_Click(bool marcada);
    void Temporada(int fila);
    ctlTextBox* cajaCampo(const QString& campo) const;
    QString valor(const char* objeto, const QString& campo) const;
    FilasEpigrafe& filas();
    VistaEpigrafes& vista();

    std::unique_ptr<FilasEpigrafe> m_filas;
};

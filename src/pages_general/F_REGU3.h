#pragma once

// The adjustments page of the monthly returns of models 330 and 331 (boxes
// 29 to 39) with the choice between refund (opt(0), model 331) and carry
// forward (opt(1), model 330) in pnlRes331, shown while a refund is
// possible. Changing the choice switches the return to the other model.
//
// The page never recalculates the editor's copy colDatos: each
// recalculation and each accept works on a working set rebuilt from the
// stored return (under the key the page found at load), put into the
// page's model and with the page's boxes on it. A switch stays in memory
// until the accept stores it, as one unit of work, under the next free
// number of the new model; Cancelar leaves the database, the record and
// the editor's set as they were. A stored 331 that gives no refund opens
// switched to 330 in the same way.

#include "pages/AyudantePagina.h"
#include "pages/EstadosPagina.h"

#include <memory>

class CambioModelo331;

class F_REGU3 : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_REGU3(QWidget* parent = nullptr);
    ~F_REGU3() override;

    // The model the page works in ("" until loaded) and whether it has
    // switched the return since the last store.
    const QString& modeloPagina() const { return m_strModeloPagina; }
    bool booModeloCambiado() const;
    // The option chosen: 0 refund, 1 carry forward, -1 none.
    int intOpcion() const { return m_opciones->intElegida(); }

protected:
    void loadPage() override;
    void afterLoadPage() override;
    bool beforeLeave(int box) override;
    bool acceptScreen(Rol rol) override;
    DataSetPtr workingSet() override { return m_trabajo ? m_trabajo : colDatos; }
    QString calculationScreen() const override;
    void panMemExtra() override;
    void afterCalculation() override;
    void beforeMemPan() override;

private:
    // A working set rebuilt from the stored return, in the page's model;
    // nullptr when the stored return could not be read (the user is told).
    DataSetPtr Reconstruir();
    // Rebuild, screen to memory and back on a new working set, then dropped.
    bool Recalcular();
    void opt_Click(int indice);
    // A refund may be asked: one of boxes 33 to 36 above zero.
    bool booPosibilidadDevolver(const EstadosPagina& e) const;
    bool booSinDevolucion();
    bool booPanelOculto() const;

    QString m_strModeloPagina;
    QString m_strModeloGuardado;
    DataSetPtr m_claveGuardada; // the declarant and the stored key, as at load
    DataSetPtr m_trabajo;
    bool m_booCambioEnPaso = false; // the switch test switched in this screen-to-memory step
    // The option last shown chosen with the choice (-1 while it has never
    // shown): a choice that reappears keeps it instead of a new proposal.
    int m_intEleccionVista = -1;
    std::shared_ptr<CambioModelo331> m_cambio;
    std::unique_ptr<GrupoOpciones> m_opciones;
    std::unique_ptr<EstadosPagina> m_estados;
};

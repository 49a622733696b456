#pragma once

// The general-regime part of a simplified-regime return, one type for both
// models: the accrued VAT (base, rate and quota), the deductible VAT and
// the general regime's result, with the manual-quota box chk(0). While the
// return's mark is "" or "N" the tax component computes the quota and its
// box is locked; ticking or clearing chk(0) opens or locks it and
// recalculates the page at once, the focus ending in the base. A
// configuration names the screen, the object, its fields, the rows and the
// buttons.

#include "pages/AyudantePagina.h"

#include <map>

struct DefinicionRegimenGeneral {
    const char* pantalla;
    const char* objeto;
    std::vector<Diseno::FilaDiseno> filas;
    std::vector<int> barra;
    std::map<int, DataScreen::Rol> botones;
    const char* cuota;                   // locked unless typed by hand
    std::vector<const char*> bloqueados; // always locked, in this order
    const char* deducible;               // the leave step that recalculates after chk(0)
    const char* base;                    // where the focus ends
};

class PaginaRegimenGeneral : public PaginaDeclaracion {
    Q_OBJECT
public:
    QCheckBox* chk() const;

protected:
    PaginaRegimenGeneral(const DefinicionRegimenGeneral& d, QWidget* parent);
    void loadPage() override;

private:
    const DefinicionRegimenGeneral& m_d;
    CuotasManuales m_cuota;
};

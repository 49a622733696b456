#pragma once

// The agricultural activities page of the simplified regime, one type for
// both models: three activities, each by its epigraph of the list "SA" and
// its description, the income the user gives and the figures that the tax
// component computes; the main-activity box. Model 310 ("F_ACT2") takes the
// quarter's income (epigraph 91100 completed with an extension: the code box
// shows the code, EPI_ACT_n holds it with ACT_EXT_n) and shows the payment
// on account; model 391 ("F_ACT4") takes the year's income and the user's
// supported quota, checks a typed code against the annual list, offers no
// forestry or sharecropping code and shows the quotas of the year.

#include "PaginaActividades.h"

#include <map>
#include <vector>

// What the two models' agricultural pages set differently.
struct ConfiguracionAgricolas {
    const char* pantalla; // "F_ACT2", "F_ACT4"
    const PoliticaEpigrafe& politica;
    std::span<const FilaEpigrafe> filas;
    const std::vector<Diseno::FilaDiseno>& diseno;
    std::vector<int> barra;
    std::map<int, DataScreen::Rol> botones;
    int intCasilla;                    // chk(n): the main activity not carried out
    QStringList bloqueados;            // the computed fields, "%1" for the rows 1 to 3
    QStringList pantallasRecalculadas; // after the page's own, in this order

    static const ConfiguracionAgricolas kModelo310;
    static const ConfiguracionAgricolas kModelo391;
};

class F_ACT2 : public PaginaActividades {
    Q_OBJECT
public:
    explicit F_ACT2(QWidget* parent = nullptr);
    F_ACT2(const ConfiguracionAgricolas& configuracion, QWidget* parent);

    // The list buttons cmdL(0) to cmdL(2) of the rows.
    void cmdL_Click(int index);

protected:
    void loadPage() override;
    void afterLoadPage() override;

private:
    void chk_Click(bool marcada);

    const ConfiguracionAgricolas& m_cfg;
};

// The agricultural activities page of model 391: the same page on the annual return.
class F_ACT4 : public F_ACT2 {
    Q_OBJECT
public:
    explicit F_ACT4(QWidget* parent = nullptr) : F_ACT2(ConfiguracionAgricolas::kModelo391, parent) {}
};

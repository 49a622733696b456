#pragma once

// The activities page by modules of the simplified regime, one type for both
// models: five activities, each by its epigraph (the rows of FilasEpigrafe),
// its module entries, correction index and seasonal type, with the figures
// that the tax component computes; the main-activity box. The season list
// starts with a blank entry, which clears the activity's season. Accept acts as
// Next; the Detail buttons store the page and open the module grid of the
// row. Model 310 ("F_ACT1") adds the commission activity (row 6) and shows
// the payments on account; model 391 ("F_ACT3") has seven modules, the
// user's own supported and minimum quotas, and the quotas of the year.

#include "PaginaActividades.h"

#include <map>
#include <vector>

struct DefinicionRejillaModulos;

// What the two models' activities pages set differently.
struct ConfiguracionActividades {
    const char* pantalla; // "F_ACT1", "F_ACT3"
    const PoliticaEpigrafe& politica;
    std::span<const FilaEpigrafe> filas;
    const std::vector<Diseno::FilaDiseno>& diseno;
    std::vector<int> barra;                 // the button bar's Cmd indexes
    std::map<int, DataScreen::Rol> botones; // Accept, Cancel, Next, help and the Detail buttons
    int intCajas;                           // txt(0) to txt(n - 1)
    int intBotonesL;                        // cmdL(0) to cmdL(n - 1)
    int intListas;                          // cmdL(0) .. : the epigraph lists of the rows
    int intPrimeraExtension;                // cmdL of activity 1's extension choice
    int intPrimeraTemporada;                // cmdL of activity 1's season list
    int (*cajaTemporada)(int activity);     // the seasonal type box txt(n) of activity 1 to 5
    const char* listaTemporada;             // the reference list of season types: "TEMP_310"
    const char* tablaTemporada;             // its table for the descriptions: "LISTA_TEMPORADA_310"
    QStringList bloqueados;                 // locked at load, "%1" for the activities 1 to 5
    QStringList bloqueadosUnaVez;           // locked at load, fields of no activity
    int intCajaComision = -1;               // the commission row's code box; -1 none
    const DefinicionRejillaModulos& rejilla;
    // After the load the page holds no change when this box holds a value
    // (-1: the load's own writes count as a change, so the first box left recalculates).
    int intCajaSinCambiosAlCargar = -1;
    QStringList pantallasRecalculadas; // after the page's own, in this order
    // A season picked is carried at once (the season box's leave step runs).
    // Then the focus goes to the season box, which passes it on to the
    // seasonal amount the pick opened (true), or to the row's first module
    // whatever the choice (false).
    bool booFocoEnTemporada = false;
    const char* tituloGuardar; // the title of the accept sequence's failures

    static const ConfiguracionActividades kModelo310;
    static const ConfiguracionActividades kModelo391;
};

class F_ACT1 : public PaginaActividades {
    Q_OBJECT
public:
    explicit F_ACT1(QWidget* parent = nullptr);
    F_ACT1(const ConfiguracionActividades& configuracion, QWidget* parent);
    ~F_ACT1() override;

    // The list buttons cmdL(n): the epigraph lists, the extensions and the
    // seasonal types of the rows (on model 310 0 to 5, 6 to 10, 11 to 15;
    // on model 391 0 to 4, 5 to 9, 10 to 14).
    void cmdL_Click(int index);

protected:
    void loadPage() override;
    void afterLoadPage() override;
    void panMemExtra() override;
    void beforeMemPan() override;
    void closeAccepted(Rol rol) override;
    void afterDetail(int boton) override;

private:
    void chk_Click(bool marcada);
    void Temporada(int fila);
    // The seasonal type of activity i into memory ("" none).
    void ponerTemporada(int i, const QString& codigo);

    const ConfiguracionActividades& m_cfg;
};

// The activities page of model 391: the same page on the annual return.
class F_ACT3 : public F_ACT1 {
    Q_OBJECT
public:
    explicit F_ACT3(QWidget* parent = nullptr) : F_ACT1(ConfiguracionActividades::kModelo391, parent) {}
};

#pragma once

// The module grid of one activity of a simplified-regime return: a modal,
// read-only dialog with the activity's modules in a grid, its epigraph and
// description, the correction-index mark and value, and the activity's
// amounts. The activity pages open it after storing the page. One class
// serves both models; what differs is a definition.
//
// The grid's rows are the tax component's, computed by the rules of the
// activities page on the data set the page stored: each module's amount,
// corrected amount and (model 310) share of the payment on account, every
// column adding up to the activity's figure on the page. Where a module
// shows a cent carried from the rounding of the modules before it, a note
// under the grid says so. Amounts and units show in the screen form, and
// every amount column is wide enough for the largest amount the program
// takes, and for its title, in the dialog's language.
//
// The dialog only reads the data set it is given: the grid has its own row
// object, and nothing is added to or changed in the return's data.

#include "core/DataSet.h"
#include "forms/Diseno.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class GestorGrid;
class QLabel;
class QPushButton;
class QTableView;

struct DefinicionRejillaModulos {
    const char* pantalla;     // the screen of its texts: "F_MOD_310"
    const char* objetoModelo; // "DEC_310"
    const char* objetoFilas;  // the grid's row object: "LST_310"
    const char* prefijoLista; // the list of activity n is this prefix and n: "LIST_MOD_EP"
    const char* tablaModulos; // the module table of the correction index: "EPIG_310"
    bool booFiltroPeriodo;    // the rows are those of the return's period too
    int intFilas;             // activity rows, 1 to n
    int intFilaSinIndice;     // the row without a correction index (the commission row); 0 none
    // Column n (from 1): width in twips (0 hides it) and alignment (1 left, 7 right), per language.
    struct Columna {
        int anchoCas, alineacionCas, anchoEus, alineacionEus;
    };
    const Columna* columnas;
    int intColumnas;
    const char* importe;          // LblDat(10): "INGR_CAL_%1"
    const char* importeSinIndice; // LblDat(10) of the row without index: "INGR_EPI_%1"; nullptr as importe
    const char* importe2;         // LblDat(12): "CAL_CTA_MIN_RS_%1"; nullptr: none

    static const DefinicionRejillaModulos kMod310;
    static const DefinicionRejillaModulos kMod391;
    // The definition of a screen name ("F_MOD_310", "F_MOD_391"); nullptr for any other.
    static const DefinicionRejillaModulos* porPantalla(const QString& strPantalla);
};

class F_MOD : public QDialog {
    Q_OBJECT
public:
    explicit F_MOD(const DefinicionRejillaModulos& definicion, QWidget* parent = nullptr);
    // With a grid component of the caller's (the tests').
    F_MOD(const DefinicionRejillaModulos& definicion, std::unique_ptr<GestorGrid> grid,
          QWidget* parent = nullptr);
    ~F_MOD() override;

    // Set by the opener before the dialog is shown.
    QString strIdioma = QStringLiteral("C");
    int intEpigrafe = 1; // the activity row
    DataSetPtr colDatos;

    QTableView* grdModulos = nullptr;
    QLabel* Lbl[10] = {}; // Lbl(9): the note on a carried rounding
    QLabel* LblDat[13] = {};
    QPushButton* cmd[1] = {};

    GestorGrid& grid() { return *m_grid; }
    const DefinicionRejillaModulos& definicion() const { return m_definicion; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void CargarGrid(const QString& strEpigrafe);
    // The widths of the columns in the language, the design's or more where
    // a title or the largest amount would not fit, and the dialog widened
    // to show them all.
    std::vector<int> AnchosColumnas();
    void Ensanchar(int intAnchoRejilla);
    // What keeps to the dialog's right edge as the grid or the declarant's
    // name widens it: the grid, the long texts and the note widen, the
    // amounts below the grid and the button move.
    Diseno::Arrastre arrastre() const;
    void MostrarEpigrafe();
    QString texto(const QString& campo) const;
    QString importe(const QString& campo) const;

    const DefinicionRejillaModulos& m_definicion;
    std::unique_ptr<GestorGrid> m_grid;
    bool m_booCargado = false;
    bool m_booRedondeoLlevado = false;
};

// The module grid of activity intFila, modal over the page; returns once it
// has closed.
void AbrirRejillaModulos(QWidget* pagina, const DefinicionRejillaModulos& definicion,
                         const QString& strIdioma, int intFila, const DataSetPtr& colDatos);
// The same, a failure shown titled "Mostrar Cálculos".
void MostrarCalculos(QWidget* pagina, const DefinicionRejillaModulos& definicion, const QString& strIdioma,
                     int intFila, const DataSetPtr& colDatos);

#pragma once

// The module grid of one activity of a simplified-regime return: a modal,
// read-only dialog with the activity's modules in a grid (read by the list
// of that activity row from the stored return), its epigraph and
// description, the correction-index mark and value, and the activity's
// amounts. The activity pages open it after storing the page. One class
// serves both models; what differs is a definition.
//
// The dialog only reads the data set it is given: the grid has its own row
// object, and nothing is added to or changed in the return's data.

#include "core/DataSet.h"

#include <QDialog>
#include <QString>
#include <memory>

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
    QLabel* Lbl[9] = {};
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
    void MostrarEpigrafe();
    QString texto(const QString& campo) const;
    QString importe(const QString& campo) const;

    const DefinicionRejillaModulos& m_definicion;
    std::unique_ptr<GestorGrid> m_grid;
    bool m_booCargado = false;
};

// The module grid of activity intFila, modal over the page; a failure is
// shown titled "Mostrar Cálculos".
void MostrarCalculos(QWidget* pagina, const DefinicionRejillaModulos& definicion, const QString& strIdioma,
                     int intFila, const DataSetPtr& colDatos);

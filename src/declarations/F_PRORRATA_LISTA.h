#pragma once

// The pro-rata list: the modal window in which the user keeps the pro-rata
// lines of one annual 390 return. It shows the return's lines in a grid
// filled by the grid component, adds lines (at most nine) and opens a line
// through the line editor, deletes lines, and reloads the grid from the
// user database after every change. Every change is stored when it is made;
// closing the window undoes nothing and hands nothing back.

#include "clsDeclaracion.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class GestorGrid;
class QLabel;
class QPushButton;
class QTableView;

class F_PRORRATA_LISTA : public QDialog {
    Q_OBJECT
public:
    explicit F_PRORRATA_LISTA(QWidget* parent = nullptr);
    // With a grid component of the caller's (the tests').
    explicit F_PRORRATA_LISTA(std::unique_ptr<GestorGrid> grid, QWidget* parent = nullptr);
    ~F_PRORRATA_LISTA() override;

    // Set by the opener before the window is shown: the return whose lines
    // are kept (its strNif, lngEjercicio and lngSecuencia) and the language.
    clsDeclaracionPtr objDeclaracion;
    QString strIdioma = QStringLiteral("C");

    // Controls, by group and index as the screen definition names them.
    QTableView* grdProrratas = nullptr;
    QPushButton* Cmd[4] = {}; // Añadir, Modificar, Borrar, Salir
    QLabel* Lbl[1] = {};
    QLabel* LblDat[1] = {}; // the number of lines

    // A click on button n; a click on the grid acts as Modificar.
    void Cmd_Click(int index);
    void grdProrratas_Click();

    // The grid component, for the tests.
    GestorGrid& grid() { return *m_grid; }

    // The line to select once row lngFila of a grid of lngFilas rows has
    // been deleted: none (-1) for a single row, the next row's for the
    // first row, otherwise the row's just above; ordenes gives a row's ORDEN.
    static int lngOrdenVecino(int lngFila, int lngFilas, const std::function<int(int)>& ordenes);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void CargarGrid(int lngOrden);
    // Widens the grid to that many twips, and the window with it.
    void Ensanchar(int intAnchoRejilla);
    void MostrarProrrata(int lngOrden);
    void BorrarProrrata(int lngOrden, int lngOrdenVecino);
    // Modificar: the selected line in the line editor; nothing without one.
    void Modificar();
    // The row's ORDEN.
    int lngOrden(int lngFila) const;

    std::unique_ptr<GestorGrid> m_grid;
    bool m_booCargado = false;
};

#pragma once

// The returns list of one declarant: a child window of the main window that
// shows the declarant's returns in a grid, narrows them by year, model,
// period range and result type, creates a return (period dialog, model and
// sequence number decided, carry-forward offered, stored at once), opens a
// return in the editor, deletes and copies returns. While the editor is
// open the list is disabled; it goes on when the editor closes. Salir
// hands back to the declarant list with the same declarant and filters.

#include "clsDeclaracion.h"

#include "core/Collection.h"
#include "core/DataSet.h"
#include "forms/VentanaHija.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QString>
#include <memory>

class GestorGrid;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;

class F_DECLARACION_LISTA : public VentanaHija {
    Q_OBJECT
public:
    explicit F_DECLARACION_LISTA(QWidget* parent = nullptr);
    // With a grid component of the caller's (the tests').
    explicit F_DECLARACION_LISTA(std::unique_ptr<GestorGrid> grid, QWidget* parent = nullptr);
    ~F_DECLARACION_LISTA() override;

    // Set by the opener before the window is shown: "DECLARANTE" in colDatos.
    // Once a return has been opened, created or copied here, colDatos is
    // that return's data set, and later loads reselect it.
    DataSetPtr colDatos = DataSet::create();
    QString strIdioma = QStringLiteral("C");
    CollectionPtr colAcotacionDeclarantes = std::make_shared<Collection>(); // handed back untouched

    // Controls, by group and index as the screen definition names them.
    QFrame* Fra[1] = {};
    QLabel* imgEscudo = nullptr;
    QLabel* lblTitulo[1] = {};
    QLabel* lblDat[2] = {}; // 0 the name, 1 the NIF
    QLabel* lbl[5] = {};
    QComboBox* cbo[5] = {}; // year, model, period from, result type, period to
    QTableView* grdDeclaraciones = nullptr;
    QPushButton* Cmd[6] = {}; // Nueva, Modificar, Borrar, help, Salir, Copiar

    // A click on button n (a double click on the grid: Modificar).
    void Cmd_Click(int index);
    // A choice in filter box n, by the user or by the program.
    void cbo_Click(int index);

    // The grid component, for the tests.
    GestorGrid& grid() { return *m_grid; }
    // True while the return editor opened from here is open.
    bool booEditorAbierto() const { return m_booEditorAbierto; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load() override;
    void Form_Resize();
    void AjustarAnchoRejilla();
    void AjustarColumnas();
    void FormatearTextos();
    bool booCargarGridDeclaraciones(bool booReseleccionar);
    void MostrarDeclaracion(int lngFila);
    // Loads the return of that key (a grid row or a "DECLARACION" object) and opens it in the editor.
    void AbrirDeclaracion(const Collection& clave);
    // Back from the editor: the keyboard to the list.
    void RecuperarTeclado();
    void BorrarDeclaracion(int lngFila);
    bool booNuevaDeclaracion();
    void CopiarDeclaracion(int lngFila);
    void CargarValoresCombo();
    void CargarCombo(int index, const QString& strTipo);
    void QuitarSeleccion();
    // The selected row, 0 when none valid is selected.
    int lngFilaValida() const;
    void ConectarSeleccion();
    DataObjectPtr Declarante() const;
    void Avisar(const QString& strTexto, const QString& strTitulo);

    clsDeclaracion m_objDeclaracion;
    std::unique_ptr<GestorGrid> m_grid;
    bool m_booCargando = false;
    bool m_booEditorAbierto = false;
    int m_lngAnchoExtra = 0;  // twips the grid is wider than its design
    int m_lngAnchoNombre = 0; // twips the name label needs for the longest name
    QPointer<QItemSelectionModel> m_seleccion;
    bool booFiltro[5] = {false, false, false, false, false};
};

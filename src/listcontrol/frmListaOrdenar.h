#pragma once

#include "core/Collection.h"

#include <QDialog>
#include <QTreeWidget>

class QFrame;
class QLabel;
class QMimeData;
class QPushButton;
class QToolButton;

// One of the two lists of the sort dialog: a one-column list whose items
// can be dragged to the other list or within it. A drag carries the item's
// column (its definition's position) and the list it comes from.
class ListaOrdenable : public QTreeWidget {
    Q_OBJECT
public:
    static const char* const kFormato; // MIME type of a dragged field

    ListaOrdenable(int lista, QWidget* parent);
    int lista() const { return m_lista; }

    // The drag data of an item.
    QMimeData* datosArrastre(const QTreeWidgetItem* item) const;

signals:
    void soltado(int listaOrigen, int definicion, QTreeWidgetItem* destino);
    void botonDerecho();
    void pulsado();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_lista;
};

// The dialog in which the user composes the list's sort order from the
// visible columns: which fields, in which sequence, each ascending or
// descending. Items stand for columns by their definition's position, so
// columns with equal or similar captions never stand for one another.
class frmListaOrdenar : public QDialog {
    Q_OBJECT
public:
    enum : int { kSinMarca = 0, kAscendente = 1, kDescendente = 2 };
    enum : int { kListaCampos = 0, kListaOrden = 1 };

    explicit frmListaOrdenar(QWidget* parent = nullptr);

    int intIdioma = 0;                // 0 Spanish, 100 Basque
    CollectionPtr colDefinicion;      // the list's column definitions
    CollectionPtr CamposOrdenables;   // captions of the visible columns, keyed "K_" + column
    CollectionPtr Orden;              // in: the current order; out: the accepted one
    bool booOrdenEstablecido = false; // an order with items was handed in
    bool booAceptar = false;

    // Sets the texts and fills both lists (run once, when first shown).
    void Form_Load();

    // Move buttons (0 all right, 1 selected right, 2 selected left, 3 all left).
    void cmdOrden_Click(int index);
    // 0 Aceptar, 1 Cancelar.
    void cmdOrdenar_Click(int index);
    void lvOrden_MouseDown_Derecho();
    void lvOrden_DblClick();
    // The drop rules: on the available fields, and on the sort fields (before the target item).
    void SoltarEnCampos(int listaOrigen, int definicion);
    void SoltarEnOrden(int listaOrigen, int definicion, QTreeWidgetItem* destino);
    // Moves the item at position a (from 1) of a list to position b.
    void ReordenarLista(int a, int b, QTreeWidget* lista);

    int intTipoOrdenMenu() const { return m_intTipoOrdenMenu; }
    static int marca(const QTreeWidgetItem* item);
    static int definicion(const QTreeWidgetItem* item);

    QFrame* fra[1] = {nullptr};
    QLabel* lblOrdenar[2] = {nullptr, nullptr};
    ListaOrdenable* lvCampos = nullptr;
    ListaOrdenable* lvOrden = nullptr;
    QToolButton* cmdOrden[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* cmdOrdenar[2] = {nullptr, nullptr};

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool booCampoOrdenable(int posicion, const QString& caption) const;
    static bool booHaySeleccion(const QTreeWidget* lista);
    static void EliminarSeleccion(QTreeWidget* lista);
    QTreeWidgetItem* agregar(QTreeWidget* lista, int definicion, int marca);
    void marcar(QTreeWidgetItem* item, int marca) const;
    static QTreeWidgetItem* buscar(const QTreeWidget* lista, int definicion);
    void MenuDireccion();
    QString caption(int definicion) const;

    CollectionPtr m_colEquivalencias; // "K_" + position -> {DESCRIPCION, CAMPO_BD}
    int m_intTipoOrdenMenu = kSinMarca;
    bool m_cargado = false;
};

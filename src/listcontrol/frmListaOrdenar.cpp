/*
 * Sort-order dialog with two drag-and-drop lists: available fields in lvCampos and chosen sort
 * fields in lvOrden. Each item stores its column's position and a direction mark in item data
 * roles. Form_Load builds m_colEquivalencias, keyed "K_<position>", from the columns of
 * colDefinicion that booCampoOrdenable accepts, then fills the lists from it and, when
 * booOrdenEstablecido, from the existing Orden. The arrow buttons, drops, right-click menu and
 * double-click move items between the lists or change their marks. Accepting rebuilds Orden from
 * lvOrden, top row first, and sets booAceptar.
 */
#include "frmListaOrdenar.h"

#include "ListTexts.h"
#include "clsControlLista.h"

#include "core/Collation.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/Diseno.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace {
using namespace Diseno;
// Size in twips: the frame spans 45 to 9900 and the button column 10020 to 11175, so the width
// leaves a small margin to the right of the buttons.
constexpr int kAncho = 11235, kAlto = 3690;
// The frame's children are placed inside it (the frame sits at 45, 0). The
// headings have room for three lines (the Basque ones wrap) and the lists
// for the longest Basque field name.
const FilaDiseno kDiseno[] = {
    {"fra", 0, Tipo::Panel, nullptr, twips(45, 0, 9855, 3615)},
    {"lblOrdenar", 0, Tipo::Etiqueta, "fra_0", twips(105, 105, 4500, 660)},
    {"lblOrdenar", 1, Tipo::Etiqueta, "fra_0", twips(5250, 105, 4500, 660)},
    {"lvCampos", -1, Tipo::Propio, "fra_0", twips(105, 825, 4500, 2670)},
    {"cmdOrden", 0, Tipo::Propio, "fra_0", twips(4725, 1245, 405, 330)},
    {"cmdOrden", 1, Tipo::Propio, "fra_0", twips(4725, 1650, 405, 330)},
    {"cmdOrden", 2, Tipo::Propio, "fra_0", twips(4725, 2055, 405, 330)},
    {"cmdOrden", 3, Tipo::Propio, "fra_0", twips(4725, 2460, 405, 330)},
    {"lvOrden", -1, Tipo::Propio, "fra_0", twips(5250, 825, 4500, 2670)},
    {"cmdOrdenar", 0, Tipo::Boton, nullptr, twips(10020, 120, 1155, 375)},
    {"cmdOrdenar", 1, Tipo::Boton, nullptr, twips(10020, 555, 1155, 375)},
};

// kRolDefinicion holds the column's 1-based position in colDefinicion; kRolMarca holds kSinMarca,
// kAscendente or kDescendente.
constexpr int kRolDefinicion = Qt::UserRole;
constexpr int kRolMarca = Qt::UserRole + 1;

// Key of a column in m_colEquivalencias and CamposOrdenables, e.g. position 3 gives "K_3";
// Form_Load reads the position back with mid(2).
QString clave(int definicion) {
    return QStringLiteral("K_") + QString::number(definicion);
}

// An item of the lists: the available fields sort as names are read.
class ItemCampo : public QTreeWidgetItem {
public:
    // QTreeWidget sorting calls this, so lvCampos orders its items by Spanish collation of the
    // caption rather than by raw code points.
    bool operator<(const QTreeWidgetItem& other) const override {
        return Collation::compareSpanish(text(0), other.text(0)) < 0;
    }
};

// A small boxed arrow, up for ascending and down for descending.
QIcon icono(bool arriba) {
    // A 16 by 16 transparent pixmap; the 13 by 13 box leaves a one-pixel margin, and the triangle
    // points up or down inside it.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0, 0, 128));
    p.drawRect(1, 1, 13, 13);
    QPolygon flecha;
    if (arriba)
        flecha << QPoint(8, 4) << QPoint(12, 10) << QPoint(4, 10);
    else
        flecha << QPoint(4, 5) << QPoint(12, 5) << QPoint(8, 11);
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(flecha);
    return QIcon(pm);
}
} // namespace

// ---------------------------------------------------------------- the lists

const char* const ListaOrdenable::kFormato = "application/x-orvandia-campo-lista";

// m_lista is written into every drag payload, so the list that receives a drop knows whether the
// item came from lvCampos or lvOrden.
ListaOrdenable::ListaOrdenable(int lista, QWidget* parent) : QTreeWidget(parent), m_lista(lista) {
    setColumnCount(1);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::Box);
}

// Payload "<m_lista>:<position>", e.g. "<m_lista>:3" for the column at position 3; the plain text
// is only the caption.
QMimeData* ListaOrdenable::datosArrastre(const QTreeWidgetItem* item) const {
    auto* datos = new QMimeData;
    const int def = frmListaOrdenar::definicion(item);
    datos->setData(QString::fromLatin1(kFormato),
                   QByteArray::number(m_lista) + ':' + QByteArray::number(def));
    datos->setText(item->text(0));
    return datos;
}

// Replaces the default drag so that only the current item travels, even when several items are
// selected.
void ListaOrdenable::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = currentItem();
    if (!item) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(datosArrastre(item));
    drag->exec(Qt::MoveAction);
}

// Drags in any other format, such as plain text from outside, are refused.
void ListaOrdenable::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kFormato)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListaOrdenable::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kFormato)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// A payload that does not split into two integers is ignored; otherwise the drop goes to the
// dialog with the item under the cursor, which is null below the last item.
void ListaOrdenable::dropEvent(QDropEvent* event) {
    const QList<QByteArray> partes = event->mimeData()->data(QString::fromLatin1(kFormato)).split(':');
    if (partes.size() != 2) {
        event->ignore();
        return;
    }
    bool okLista = false, okDef = false;
    const int origen = partes[0].toInt(&okLista);
    const int def = partes[1].toInt(&okDef);
    if (!okLista || !okDef) {
        event->ignore();
        return;
    }
    // The lists themselves move nothing: the dialog applies its rules.
    event->setDropAction(Qt::IgnoreAction);
    // Accepting with IgnoreAction keeps the source list from deleting its item after the move; the
    // dialog deletes it in SoltarEnCampos or SoltarEnOrden.
    event->accept();
    emit soltado(origen, def, itemAt(event->position().toPoint()));
}

// The base handler runs first, so the click has already changed the selection when pulsado clears
// the other list's selection.
void ListaOrdenable::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    emit pulsado();
    if (event->button() == Qt::RightButton) emit botonDerecho();
}

// ---------------------------------------------------------------- the dialog

frmListaOrdenar::frmListaOrdenar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmListaOrdenar"));
    // Unlike the search dialog, this one keeps a close button; closing rejects without touching
    // Orden.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kAncho), twipsToPixels(kAlto));
    CamposOrdenables = std::make_shared<Collection>();
    Orden = std::make_shared<Collection>();
    m_colEquivalencias = std::make_shared<Collection>();

    // Construir calls this only for Propio rows: the two lvXxx groups become ListaOrdenable, and
    // every other Propio row (the cmdOrden buttons) becomes a QToolButton.
    const Controles c = Construir(this, kDiseno, [](const FilaDiseno& fila, QWidget* padre) -> QWidget* {
        const QLatin1String grupo(fila.grupo);
        if (grupo == QLatin1String("lvCampos")) return new ListaOrdenable(kListaCampos, padre);
        if (grupo == QLatin1String("lvOrden")) return new ListaOrdenable(kListaOrden, padre);
        return new QToolButton(padre);
    });
    fra[0] = c.control<QFrame>(QStringLiteral("fra"), 0);
    fra[0]->setFrameShape(QFrame::StyledPanel);

    QFont negrita = font();
    negrita.setBold(true);
    for (int i = 0; i < 2; ++i) {
        lblOrdenar[i] = c.control<QLabel>(QStringLiteral("lblOrdenar"), i);
        lblOrdenar[i]->setFont(negrita);
        lblOrdenar[i]->setAlignment(Qt::AlignCenter);
        lblOrdenar[i]->setWordWrap(true);
        lblOrdenar[i]->setAutoFillBackground(true);
        QPalette pal = lblOrdenar[i]->palette();
        pal.setColor(QPalette::Window, QColor(0, 0, 128));
        pal.setColor(QPalette::WindowText, QColor(192, 255, 255));
        lblOrdenar[i]->setPalette(pal);
    }

    lvCampos = c.control<ListaOrdenable>(QStringLiteral("lvCampos"));
    lvOrden = c.control<ListaOrdenable>(QStringLiteral("lvOrden"));
    for (ListaOrdenable* l : {lvCampos, lvOrden}) {
        // The column fills what the frame leaves of the list: as wide as the
        // list itself, it would always call for a scroll bar.
        l->header()->setStretchLastSection(true);
        // A drop on lvCampos can only take an item back from lvOrden; a drop on lvOrden either
        // adds an item or moves one within it. Exceptions from either are swallowed.
        connect(l, &ListaOrdenable::soltado, this,
                [this, l](int origenLista, int def, QTreeWidgetItem* destino) {
                    try {
                        if (l == lvCampos)
                            SoltarEnCampos(origenLista, def);
                        else
                            SoltarEnOrden(origenLista, def, destino);
                    } catch (...) {
                    }
                });
    }
    // A selection lives in one list at a time.
    connect(lvCampos, &ListaOrdenable::pulsado, this, [this] {
        if (booHaySeleccion(lvOrden)) EliminarSeleccion(lvOrden);
    });
    connect(lvOrden, &ListaOrdenable::pulsado, this, [this] {
        if (booHaySeleccion(lvCampos)) EliminarSeleccion(lvCampos);
    });
    connect(lvOrden, &ListaOrdenable::botonDerecho, this, [this] { lvOrden_MouseDown_Derecho(); });
    connect(lvOrden, &QTreeWidget::itemDoubleClicked, this, [this] { lvOrden_DblClick(); });
    // The available fields are sorted by text; their header turns the sort round.
    lvCampos->setSortingEnabled(true);
    lvCampos->sortByColumn(0, Qt::AscendingOrder);
    lvCampos->header()->setSectionsClickable(true);
    lvCampos->header()->setSortIndicatorShown(true);
    // lvOrden stays unsorted because its row order is the sort priority that cmdOrdenar_Click
    // writes into Orden.
    lvOrden->setSortingEnabled(false);
    lvOrden->header()->setSectionsClickable(false);

    // In cmdOrden_Click, button 0 moves all fields to lvOrden, 1 the selected ones, 2 the selected
    // ones back, and 3 all of them back.
    static const char* const kFlechas[4] = {"\u00BB", "\u203A", "\u2039", "\u00AB"};
    for (int i = 0; i < 4; ++i) {
        cmdOrden[i] = c.control<QToolButton>(QStringLiteral("cmdOrden"), i);
        cmdOrden[i]->setText(QString::fromUtf8(kFlechas[i]));
        connect(cmdOrden[i], &QToolButton::clicked, this, [this, i] { cmdOrden_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        cmdOrdenar[i] = c.control<QPushButton>(QStringLiteral("cmdOrdenar"), i);
        connect(cmdOrdenar[i], &QPushButton::clicked, this, [this, i] { cmdOrdenar_Click(i); });
    }
}

// Form_Load runs only on the first show, so intIdioma, colDefinicion, CamposOrdenables, Orden and
// booOrdenEstablecido must be set before that show.
void frmListaOrdenar::showEvent(QShowEvent* event) {
    if (!m_cargado) Form_Load();
    QDialog::showEvent(event);
}

// A null item counts as unmarked.
int frmListaOrdenar::marca(const QTreeWidgetItem* item) {
    return item ? item->data(0, kRolMarca).toInt() : kSinMarca;
}

int frmListaOrdenar::definicion(const QTreeWidgetItem* item) {
    return item ? item->data(0, kRolDefinicion).toInt() : 0;
}

// Empty for a position that has no entry in m_colEquivalencias, i.e. a column that cannot sort.
QString frmListaOrdenar::caption(int def) const {
    const Value* entrada = m_colEquivalencias->find(clave(def));
    return entrada ? entrada->as<Collection>()->text(QStringLiteral("DESCRIPCION")) : QString();
}

// Any value other than the two directions clears the icon, but the value itself is still stored.
void frmListaOrdenar::marcar(QTreeWidgetItem* item, int m) const {
    item->setData(0, kRolMarca, m);
    if (m == kAscendente)
        item->setIcon(0, icono(true));
    else if (m == kDescendente)
        item->setIcon(0, icono(false));
    else
        item->setIcon(0, QIcon());
}

// addTopLevelItem appends; in lvCampos the enabled sorting then moves the item to its place by
// caption, while in lvOrden it stays last.
QTreeWidgetItem* frmListaOrdenar::agregar(QTreeWidget* lista, int def, int m) {
    auto* item = new ItemCampo;
    item->setText(0, caption(def));
    item->setData(0, kRolDefinicion, def);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    marcar(item, m);
    lista->addTopLevelItem(item);
    return item;
}

// Linear scan that returns the first item with that position, or null.
QTreeWidgetItem* frmListaOrdenar::buscar(const QTreeWidget* lista, int def) {
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (definicion(lista->topLevelItem(i)) == def) return lista->topLevelItem(i);
    return nullptr;
}

// A column can sort the list when the list shows it: the visible columns
// come keyed by their position, so only that column qualifies; a caption
// without a key qualifies every column of that caption.
bool frmListaOrdenar::booCampoOrdenable(int posicion, const QString& texto) const {
    // Keyed entries compare case-insensitively with "K_<posicion>", e.g. "k_2" admits only
    // position 2. Unkeyed entries compare their text exactly with the caption. Any exception gives
    // false.
    return trapped(QStringLiteral("Campo Ordenable"), false, [&] {
        if (!CamposOrdenables) return false;
        for (const auto& entry : CamposOrdenables->entries()) {
            if (!entry->key.isEmpty()) {
                if (entry->key.compare(clave(posicion), Qt::CaseInsensitive) == 0) return true;
            } else if (entry->value.toText() == texto) {
                return true;
            }
        }
        return false;
    });
}

bool frmListaOrdenar::booHaySeleccion(const QTreeWidget* lista) {
    return trapped(QStringLiteral("Hay Seleccion"), false, [&] { return !lista->selectedItems().isEmpty(); });
}

void frmListaOrdenar::EliminarSeleccion(QTreeWidget* lista) {
    trappedVoid(QStringLiteral("Eliminar Seleccion"), [&] { lista->clearSelection(); });
}

void frmListaOrdenar::Form_Load() {
    // The flag is set before the steps run, so a later show does not fill the lists a second time.
    m_cargado = true;
    StepRunner pasos(QStringLiteral("Carga de Pantalla"));
    pasos.step([&] {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            move(r.left() + (r.width() - width()) / 2,
                 r.top() + (r.height() - height()) / 2 + twipsToPixels(150));
        }
    });
    pasos.step([&] {
        setWindowTitle(ListTexts::load(110 + intIdioma));
        cmdOrdenar[0]->setText(ListTexts::load(108 + intIdioma));
        cmdOrdenar[1]->setText(ListTexts::load(109 + intIdioma));
        lblOrdenar[0]->setText(ListTexts::load(111 + intIdioma));
        lblOrdenar[1]->setText(ListTexts::load(112 + intIdioma));
        lvCampos->setHeaderLabels({ListTexts::load(113 + intIdioma)});
        lvOrden->setHeaderLabels({ListTexts::load(113 + intIdioma)});
    });
    if (colDefinicion) {
        int posicion = 0;
        for (const auto& entry : colDefinicion->entries()) {
            // Incremented before use, so the first column is position 1, matching the "K_" keys
            // and the positions in CamposOrdenables.
            ++posicion;
            pasos.step([&] {
                const auto d = entry->value.as<clsControlLista>();
                const QString texto = d->strEtiqueta();
                if (!booCampoOrdenable(posicion, texto)) return;
                auto equivalencia = std::make_shared<Collection>();
                equivalencia->add(Value(texto), QStringLiteral("DESCRIPCION"));
                equivalencia->add(Value(d->strOrigenDato()), QStringLiteral("CAMPO_BD"));
                m_colEquivalencias->add(Value(equivalencia), clave(posicion));
                // Without an established order every sortable, labelled column starts as
                // available; with one, lvCampos is filled after lvOrden below.
                if (!booOrdenEstablecido && !texto.isEmpty()) agregar(lvCampos, posicion, kSinMarca);
            });
        }
    }
    // Each Orden entry is matched against the first equivalence whose CAMPO_BD equals its CAMPO. A
    // field already in lvOrden is not added twice, and a CAMPO that matches nothing is skipped.
    if (booOrdenEstablecido && Orden) {
        for (const auto& entry : Orden->entries()) {
            pasos.step([&] {
                const auto item = entry->value.as<Collection>();
                const QString campo = item->text(QStringLiteral("CAMPO"));
                const QString tipo = item->text(QStringLiteral("TIPO_ORDEN"));
                for (const auto& eq : m_colEquivalencias->entries()) {
                    const auto e = eq->value.as<Collection>();
                    if (e->text(QStringLiteral("CAMPO_BD")) != campo) continue;
                    const int def = eq->key.mid(2).toInt();
                    // A direction other than the two becomes ascending.
                    if (!e->text(QStringLiteral("DESCRIPCION")).isEmpty() && !buscar(lvOrden, def))
                        agregar(lvOrden, def, tipo == QLatin1String("DESC") ? kDescendente : kAscendente);
                    break;
                }
            });
        }
        // Every captioned sortable column that the established order did not place in lvOrden
        // becomes available.
        for (const auto& eq : m_colEquivalencias->entries()) {
            pasos.step([&] {
                const int def = eq->key.mid(2).toInt();
                if (!caption(def).isEmpty() && !buscar(lvOrden, def)) agregar(lvCampos, def, kSinMarca);
            });
        }
    }
}

// The direction menu: Ascendente or Descendente; closing it chooses nothing
// and keeps the direction chosen before.
void frmListaOrdenar::MenuDireccion() {
    // Index 1 is the separator. Any other result leaves m_intTipoOrdenMenu unchanged, so after a
    // dismissed menu the direction chosen the previous time applies.
    const int elegido = prompts().popupMenu(
        {ListTexts::load(114 + intIdioma), QStringLiteral("-"), ListTexts::load(115 + intIdioma)});
    if (elegido == 0)
        m_intTipoOrdenMenu = kAscendente;
    else if (elegido == 2)
        m_intTipoOrdenMenu = kDescendente;
}

// Indices 0 and 1 move all or the selected available fields to lvOrden with the direction from the
// menu; 2 and 3 move the selected or all sort fields back unmarked.
void frmListaOrdenar::cmdOrden_Click(int index) {
    try {
        switch (index) {
        case 0:
        case 1: {
            if (lvCampos->topLevelItemCount() == 0) break;
            if (index == 1 && !booHaySeleccion(lvCampos)) break;
            MenuDireccion();
            // No direction chosen yet in this dialog (the menu dismissed on its first use) moves
            // nothing.
            if (m_intTipoOrdenMenu == kSinMarca) break;
            // The items are collected first, because deleting while walking by index would shift
            // the rows and skip items.
            std::vector<QTreeWidgetItem*> mover;
            for (int i = 0; i < lvCampos->topLevelItemCount(); ++i) {
                QTreeWidgetItem* it = lvCampos->topLevelItem(i);
                if (index == 0 || it->isSelected()) mover.push_back(it);
            }
            for (QTreeWidgetItem* it : mover) {
                agregar(lvOrden, definicion(it), m_intTipoOrdenMenu);
                // Deleting the item also removes it from its tree; agregar has already created the
                // copy in the other list.
                delete it;
            }
            break;
        }
        case 2:
        case 3: {
            if (lvOrden->topLevelItemCount() == 0) break;
            if (index == 2 && !booHaySeleccion(lvOrden)) break;
            std::vector<QTreeWidgetItem*> mover;
            for (int i = 0; i < lvOrden->topLevelItemCount(); ++i) {
                QTreeWidgetItem* it = lvOrden->topLevelItem(i);
                if (index == 3 || it->isSelected()) mover.push_back(it);
            }
            for (QTreeWidgetItem* it : mover) {
                agregar(lvCampos, definicion(it), kSinMarca);
                delete it;
            }
            break;
        }
        default:
            break;
        }
    } catch (...) {
    }
    // Both selections are cleared after every button, including one that moved nothing.
    EliminarSeleccion(lvCampos);
    EliminarSeleccion(lvOrden);
}

void frmListaOrdenar::lvOrden_MouseDown_Derecho() {
    try {
        if (!booHaySeleccion(lvOrden)) return;
        MenuDireccion();
        // The marks change only when the menu yields a direction; they are applied to every
        // selected sort field.
        if (m_intTipoOrdenMenu != kAscendente && m_intTipoOrdenMenu != kDescendente) return;
        for (QTreeWidgetItem* it : lvOrden->selectedItems())
            marcar(it, m_intTipoOrdenMenu);
    } catch (...) {
    }
}

void frmListaOrdenar::lvOrden_DblClick() {
    try {
        for (QTreeWidgetItem* it : lvOrden->selectedItems()) {
            // Double-click swaps the direction of each selected marked item; unmarked items stay
            // unmarked.
            if (marca(it) == kAscendente)
                marcar(it, kDescendente);
            else if (marca(it) == kDescendente)
                marcar(it, kAscendente);
        }
    } catch (...) {
    }
}

// Only a field that is in lvOrden can go back; a drag within lvCampos finds nothing and does
// nothing.
void frmListaOrdenar::SoltarEnCampos(int, int def) {
    QTreeWidgetItem* it = buscar(lvOrden, def);
    if (!it) return;
    agregar(lvCampos, def, kSinMarca);
    delete it;
}

// A field already in lvOrden moves to the row of the drop target (nothing happens when dropped on
// empty space). A field from lvCampos is appended ascending wherever it lands.
void frmListaOrdenar::SoltarEnOrden(int, int def, QTreeWidgetItem* destino) {
    if (QTreeWidgetItem* enOrden = buscar(lvOrden, def)) {
        if (!destino) return;
        ReordenarLista(lvOrden->indexOfTopLevelItem(enOrden) + 1, lvOrden->indexOfTopLevelItem(destino) + 1,
                       lvOrden);
        return;
    }
    QTreeWidgetItem* disponible = buscar(lvCampos, def);
    if (!disponible) return;
    agregar(lvOrden, def, kAscendente);
    delete disponible;
}

// a and b are 1-based. E.g. a=1, b=3 in three rows takes row 0 and inserts it at index 2, so it
// becomes last. Out of range raises error 9, which trappedVoid handles.
void frmListaOrdenar::ReordenarLista(int a, int b, QTreeWidget* lista) {
    trappedVoid(QStringLiteral("Reordenar Lista"), [&] {
        const int n = lista->topLevelItemCount();
        if (a < 1 || a > n || b < 1 || b > n)
            throw RuntimeError(QStringLiteral("Subíndice fuera del intervalo"), 9);
        lista->clearSelection();
        if (a == b) return;
        QTreeWidgetItem* item = lista->takeTopLevelItem(a - 1);
        lista->insertTopLevelItem(b - 1, item);
    });
}

void frmListaOrdenar::cmdOrdenar_Click(int index) {
    // Any button other than 0 cancels through reject and leaves Orden as it was.
    if (index != 0) {
        reject();
        return;
    }
    // Cleared first, so that a failed rebuild leaves booAceptar false while the dialog stays open.
    booAceptar = false;
    const bool ok = trappedVoid(QStringLiteral("Acción"), [&] {
        if (!Orden) Orden = std::make_shared<Collection>();
        Orden->clear();
        for (int i = 0; i < lvOrden->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = lvOrden->topLevelItem(i);
            // The item's position gives its "K_" key, and the equivalence under that key supplies
            // CAMPO_BD.
            const auto e = m_colEquivalencias->item(clave(definicion(it))).as<Collection>();
            // A field without a direction sorts ascending.
            const QString tipo = marca(it) == kDescendente ? QStringLiteral("DESC") : QStringLiteral("ASC");
            // Fields are added in lvOrden row order, so the top row becomes the first sort key; a
            // false result aborts the rebuild.
            if (!clsControlLista().booEstablecerOrden(e->text(QStringLiteral("CAMPO_BD")), Orden, tipo))
                throw RuntimeError(QStringLiteral("No se pudo establecer el orden."));
        }
    });
    // On failure the dialog stays open, and Orden may hold only the fields added before the
    // failure.
    if (!ok) return;
    booAceptar = true;
    accept();
}

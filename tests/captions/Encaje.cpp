/*
 * Measures the widgets of a built window and reports problems as one readable line each: text that
 * is cut off, mnemonic keys used twice, amounts that would not fit, controls that cannot be
 * scrolled into sight, and labels crowded against their neighbours. The reporting functions walk
 * the window's visible descendants with findChildren and pick a measuring helper for each widget
 * through qobject_cast. The helpers collect their strings through comprobar or append them
 * directly. Measures come from the widget's own font metrics and its style's sub-element
 * rectangles, so the results follow the style and fonts in use. fueraDeAlcance scrolls the
 * enclosing scroll areas and importesCortados briefly replaces box texts, so both change the
 * window while they run.
 */
#include "Encaje.h"

#include "library/ctlTextBox.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <vector>

namespace {

// The text as drawn: "&Aceptar" shows "Aceptar", "&&" one ampersand.
QString visible(QString texto) {
    // Doubled ampersands are parked as a control character first, so the next step removes only
    // the mnemonic markers; "R&&&D" becomes "R\x01&D", then "R\x01D", then "R&D".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

int ancho(const QWidget* w, const QString& texto) {
    // Measured in the widget's own font, on the text without mnemonic markers.
    return w->fontMetrics().horizontalAdvance(visible(texto));
}

QString nombre(const QWidget* ventana, const QWidget* w) {
    // Messages name the window, then the widget by object name or, when it has none, by its class
    // name.
    return ventana->objectName() + QLatin1Char(' ') +
           (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

void comprobar(QStringList& cortes, const QWidget* ventana, const QWidget* w, const QString& texto,
               int necesita, int tiene) {
    // A need equal to the room is accepted; only a strict excess is reported.
    if (necesita > tiene)
        cortes << QStringLiteral("%1: '%2' needs %3 px, has %4")
                      .arg(nombre(ventana, w), texto)
                      .arg(necesita)
                      .arg(tiene);
}

void medirEtiqueta(QStringList& cortes, const QWidget* ventana, const QLabel* l) {
    // Empty labels, labels showing a pixmap and labels forced to rich text are not measured,
    // because their plain-text width says nothing about what is drawn.
    if (l->text().isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText) return;
    // The room is the contents rectangle shrunk by the label's margin on all four sides.
    const QRect sitio = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QString texto = l->hasSelectedText() ? l->text() : l->text();
    // A wrapping label fails on height, since its lines wrap to the width: the wrapped text's
    // height is compared with the room's height.
    if (l->wordWrap()) {
        const QRect hace = l->fontMetrics().boundingRect(
            QRect(0, 0, sitio.width(), 100000), Qt::TextWordWrap | int(l->alignment()), visible(texto));
        comprobar(cortes, ventana, l, texto, hace.height(), sitio.height());
        return;
    }
    // A negative indent counts as none, so the room is never widened by it.
    comprobar(cortes, ventana, l, texto, ancho(l, texto), sitio.width() - qMax(0, l->indent()));
}

void medirBoton(QStringList& cortes, const QWidget* ventana, const QAbstractButton* b) {
    if (b->text().isEmpty()) return;
    // The option is filled from the button so the style reports the same contents rectangle it
    // uses when painting.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
    int sobra = 0;
    if (qobject_cast<const QCheckBox*>(b)) {
        contenido = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        contenido = QStyle::SE_RadioButtonContents;
    } else {
        // Some room beside the text, or it touches the button's border.
        sobra = 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 3;
        // An icon takes its width plus 4 px from the text's room.
        if (!b->icon().isNull()) sobra += b->iconSize().width() + 4;
    }
    // Check boxes and radio buttons get the style's contents rectangle, which already leaves out
    // the indicator, so no extra room is added for them.
    const int tiene = b->style()->subElementRect(contenido, &opt, b).width();
    comprobar(cortes, ventana, b, b->text(), ancho(b, b->text()) + sobra, tiene);
}

void medirMarco(QStringList& cortes, const QWidget* ventana, const QGroupBox* g) {
    if (g->title().isEmpty()) return;
    // The title starts a little in from the frame's left edge and must end before its right one.
    comprobar(cortes, ventana, g, g->title(), ancho(g, g->title()) + 16, g->width());
}

void medirCombo(QStringList& cortes, const QWidget* ventana, const QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    // The room is the style's edit field less 2 px; a combo with no items reports nothing.
    const int tiene =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 2;
    // Every item is measured, not only the current one, since any of them may be shown in the
    // field.
    for (int i = 0; i < c->count(); ++i)
        comprobar(cortes, ventana, c, c->itemText(i), ancho(c, c->itemText(i)), tiene);
}

void medirCabecera(QStringList& cortes, const QWidget* ventana, const QHeaderView* h) {
    const QAbstractItemModel* m = h->model();
    // A header without a model has no texts to measure.
    if (!m) return;
    const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // The model's columns are read for a horizontal header and its rows for a vertical one.
    const int cuenta = h->orientation() == Qt::Horizontal ? m->columnCount() : m->rowCount();
    for (int s = 0; s < cuenta; ++s) {
        // Hidden and collapsed sections are skipped; nobody can see them cut.
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
        const QString texto = m->headerData(s, h->orientation(), Qt::DisplayRole).toString();
        if (texto.isEmpty()) continue;
        // The text gets the header margin on both sides. The sorted section also needs the sort
        // mark and one more margin; with a margin of 3 and a mark of 9 that is 6 + 12 = 18 px.
        int sobra = 2 * margen;
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == s)
            sobra += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margen;
        const QFont letra = m->headerData(s, h->orientation(), Qt::FontRole).value<QFont>();
        // A font given by the model's FontRole is used when valid, otherwise the header's font.
        const int necesita =
            QFontMetrics(m->headerData(s, h->orientation(), Qt::FontRole).isValid() ? letra : h->font())
                .horizontalAdvance(texto);
        comprobar(cortes, ventana, h, texto, necesita + sobra, h->sectionSize(s));
    }
}

} // namespace

// Gives the width a line edit leaves for its text. The frame option is rebuilt as for painting,
// the style's contents rectangle is taken, and the text margins are subtracted, plus 2 px on each
// side.
int anchoTextoCaja(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    // The frame width counts only when the edit draws a frame.
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    return r.width() - e->textMargins().left() - e->textMargins().right() - 2 * 2;
}

namespace {

// The text of a box that shows it is shown whole (the cursor's pixel beside it).
void medirTextoCaja(QStringList& cortes, const QWidget* ventana, const ctlTextBox* c) {
    // The box's inner line edit holds the text and the font, but the message names the box itself.
    const QLineEdit* e = c->txt();
    if (e->text().isEmpty()) return;
    comprobar(cortes, ventana, c, e->text(), e->fontMetrics().horizontalAdvance(e->text()) + 1,
              anchoTextoCaja(e));
}

// A box the user cannot type into: what it shows comes from the program.
void medirCaja(QStringList& cortes, const QWidget* ventana, const ctlTextBox* c) {
    // Editable, enabled boxes are left alone, since their content comes from the user.
    if (c->txt()->isReadOnly() || !c->txt()->isEnabled()) medirTextoCaja(cortes, ventana, c);
}

// Every entry of a tree (the sort dialog's fields, the filing messages),
// branches included: within what the tree shows of its cell, and where the
// tree wraps its entries, the wrapped text within the entry's height.
void medirArbol(QStringList& cortes, const QWidget* ventana, const QTreeWidget* t) {
    // The horizontal focus-frame margin plus one pixel is left on each side of the text.
    const int margen = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    // std::function, not a plain lambda, so the lambda can call itself for the children.
    std::function<void(const QTreeWidgetItem*)> medir = [&](const QTreeWidgetItem* item) {
        const QRect celda = t->visualItemRect(item);
        const int icono = item->icon(0).isNull() ? 0 : t->iconSize().width() + 4;
        // The usable width is the item's rectangle clipped on the right to the viewport and on the
        // left to zero, so parts scrolled out of the viewport do not count as room.
        const int ancho = qMin(celda.right() + 1, t->viewport()->width()) - qMax(0, celda.x());
        const QFontMetrics metricas(item->font(0));
        if (t->wordWrap()) {
            // With wrapping, the text gets the cell less both margins and the icon; the box given
            // to boundingRect is at least 1 px wide.
            const int cabe = ancho - 2 * margen - icono;
            const QRect hace =
                metricas.boundingRect(QRect(0, 0, qMax(cabe, 1), 100000), Qt::TextWordWrap, item->text(0));
            // Wrapping can still leave a single word wider than the room, so width is checked as
            // well as height.
            comprobar(cortes, ventana, t, item->text(0), hace.width(), cabe);
            comprobar(cortes, ventana, t, item->text(0), hace.height(), celda.height());
        } else {
            // Without wrapping, the room is the narrower of column and visible width, less 6 px.
            comprobar(cortes, ventana, t, item->text(0), metricas.horizontalAdvance(item->text(0)) + icono,
                      qMin(t->columnWidth(0), ancho) - 6);
        }
        // Only children of expanded items are measured; collapsed ones are not in sight.
        if (item->isExpanded())
            for (int i = 0; i < item->childCount(); ++i)
                medir(item->child(i));
    };
    // Top-level items are measured in order, and each visit descends into its expanded children.
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        medir(t->topLevelItem(i));
}

// The cells of a grid's rows in sight, each as the grid draws it (through
// its delegate, in the cell's font): within its column, less the grid line
// and the margins the style leaves beside the text.
void medirTabla(QStringList& cortes, const QWidget* ventana, const QTableView* t) {
    const QAbstractItemModel* m = t->model();
    if (!m) return;
    const int margen = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const int linea = t->showGrid() ? 1 : 0;
    // rowAt returns -1 above the first row, so the range starts at row 0 then.
    const int primera = qMax(0, t->rowAt(0));
    // When the viewport's bottom pixel falls below the last row, rowAt returns -1 and every
    // remaining row counts. With a 200 px viewport and 30 px rows, rowAt(199) is 6 and rows 0 to 6
    // are checked.
    const int ultima =
        t->rowAt(t->viewport()->height() - 1) < 0 ? m->rowCount() - 1 : t->rowAt(t->viewport()->height() - 1);
    for (int r = primera; r <= ultima && r < m->rowCount(); ++r) {
        if (t->isRowHidden(r)) continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) <= 0) continue;
            const QModelIndex i = m->index(r, c);
            const QVariant valor = m->data(i, Qt::DisplayRole);
            // A styled delegate's displayText gives the text as the grid shows it, formatted in
            // the grid's locale; other delegates fall back to the raw value as a string.
            auto* delegado = qobject_cast<const QStyledItemDelegate*>(t->itemDelegateForIndex(i));
            const QString texto = delegado ? delegado->displayText(valor, t->locale()) : valor.toString();
            if (texto.isEmpty()) continue;
            const QVariant letra = m->data(i, Qt::FontRole);
            // A valid FontRole font from the model replaces the grid's font.
            const QFontMetrics fm(letra.isValid() ? letra.value<QFont>() : t->font());
            // The room is the column width less one pixel for the grid line when the grid is
            // drawn; the text needs both focus margins.
            comprobar(cortes, ventana, t, texto, fm.horizontalAdvance(texto) + 2 * margen,
                      t->columnWidth(c) - linea);
        }
    }
}

} // namespace

// Returns one line for each caption that does not fit its widget. Widgets whose object names are
// listed in datos are skipped, as are widgets hidden within the window.
QStringList captionsCortados(const QWidget* ventana, const QStringList& datos) {
    QStringList cortes;
    // Each widget goes to the first matching measure only; headers are children of their views and
    // are measured on their own.
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || datos.contains(w->objectName())) continue;
        if (auto* l = qobject_cast<const QLabel*>(w))
            medirEtiqueta(cortes, ventana, l);
        else if (auto* b = qobject_cast<const QPushButton*>(w))
            medirBoton(cortes, ventana, b);
        else if (auto* b = qobject_cast<const QCheckBox*>(w))
            medirBoton(cortes, ventana, b);
        else if (auto* b = qobject_cast<const QRadioButton*>(w))
            medirBoton(cortes, ventana, b);
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            medirMarco(cortes, ventana, g);
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            medirCombo(cortes, ventana, c);
        else if (auto* h = qobject_cast<const QHeaderView*>(w))
            medirCabecera(cortes, ventana, h);
        else if (auto* t = qobject_cast<const QTreeWidget*>(w))
            medirArbol(cortes, ventana, t);
        else if (auto* t = qobject_cast<const QTableView*>(w))
            medirTabla(cortes, ventana, t);
        else if (auto* c = qobject_cast<const ctlTextBox*>(w))
            medirCaja(cortes, ventana, c);
    }
    // Lines follow findChildren's order, so the same window gives the same list.
    return cortes;
}

// Returns one line for each mnemonic key that two or more visible captions of the window share.
QStringList teclasRepetidas(const QWidget* ventana) {
    QHash<int, QStringList> porTecla;
    QList<int> orden;
    // anotar files a widget under the key of its mnemonic; captions without one are ignored. The
    // suffix tells apart tabs of one tab bar.
    auto anotar = [&](const QWidget* w, const QString& texto, const QString& sufijo = QString()) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (tecla.isEmpty()) return;
        const int k = tecla[0].toCombined();
        // QHash has no order, so the keys are also listed in the order first met, which keeps the
        // report stable.
        if (!porTecla.contains(k)) orden << k;
        porTecla[k] << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->objectName()) +
                           sufijo;
    };
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana)) continue;
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            anotar(b, b->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            anotar(g, g->title());
        else if (auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
            anotar(l, l->text());
        else if (auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) anotar(t, t->tabText(i), QStringLiteral("[%1]").arg(i));
    }
    QStringList r;
    // A key held by a single widget is not a conflict and is left out.
    for (int k : orden)
        if (porTecla[k].size() > 1)
            r << QStringLiteral("%1 %2: %3")
                     .arg(ventana->objectName(), QKeySequence(k).toString(),
                          porTecla[k].join(QStringLiteral(", ")));
    return r;
}

QString importeMayor() {
    // The widest text an amount box is tested with.
    return QStringLiteral("-99.999.999.999,99");
}

// Each visible box in the IMPORTE format is given the widest amount, measured as a shown text, and
// then given its own text back.
QStringList importesCortados(QWidget* ventana) {
    QStringList cortes;
    for (ctlTextBox* c : ventana->findChildren<ctlTextBox*>()) {
        if (!c->isVisibleTo(ventana) || c->strFormato() != QLatin1String("IMPORTE")) continue;
        const QString antes = c->txt()->text();
        c->txt()->setText(importeMayor());
        // Measured directly, so even editable boxes are checked, unlike in captionsCortados.
        medirTextoCaja(cortes, ventana, c);
        c->txt()->setText(antes);
    }
    return cortes;
}

namespace {

// What a user reaches: buttons, boxes, lists, and labels with something to read.
bool esControl(const QWidget* w) {
    // These kinds count whole, whatever they show.
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ctlTextBox*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w))
        return true;
    // A line edit inside a text box or a combo is part of that control and is judged through it.
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const ctlTextBox*>(e->parentWidget()) &&
               !qobject_cast<const QComboBox*>(e->parentWidget());
    // A label counts only when it shows text or a pixmap.
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty() || !l->pixmap().isNull();
    return false;
}

// A part of a control that is itself a scroll area (a list's cells, its
// scroll bars): the control is judged whole.
bool dentroDeOtroControl(const QWidget* w, const QWidget* ventana) {
    // The walk stops at the window, so the window itself never makes a widget a part.
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        // QScrollArea and QMdiArea only hold other controls, so they do not swallow their
        // children; every other scroll area, such as a list or a table, is one control.
        if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p) &&
            !qobject_cast<const QMdiArea*>(p))
            return true;
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const ctlTextBox*>(p)) return true;
    }
    return false;
}

// The part of the control that must be seen: a label's text, a check box's
// mark and text, not the room their cell gives them.
QRect parteVisible(const QWidget* w) {
    // For a check box or radio button, only the width its size hint asks for is needed, within its
    // width.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return QRect(0, 0, qMin(w->width(), w->sizeHint().width()), w->height());
    auto* l = qobject_cast<const QLabel*>(w);
    // A wrapping label, like any non-label, needs its whole rectangle.
    if (!l || l->wordWrap()) return w->rect();
    const int ancho = qMin(w->width(), l->sizeHint().width());
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    // The hint's width is placed by the alignment in visual order: in a 200 px label with an 80 px
    // hint, right alignment gives x = 120 and centring gives 60.
    const int x = a & Qt::AlignRight     ? w->width() - ancho
                  : a & Qt::AlignHCenter ? (w->width() - ancho) / 2
                                         : 0;
    return QRect(x, 0, ancho, w->height());
}

} // namespace

// Reports a window that leaves the available screen area, scroll areas that scroll sideways while
// height is left, and enabled controls that no scrolling can bring fully into sight.
QStringList fueraDeAlcance(QWidget* ventana) {
    QStringList r;
    QWidget* v = ventana->window();
    const QScreen* pantalla = v->screen();
    // Without a screen nothing else can be measured, so this is the only line returned.
    if (!pantalla) return {QStringLiteral("%1: on no screen").arg(v->objectName())};
    const QRect area = pantalla->availableGeometry();
    if (!area.contains(v->frameGeometry()))
        r << QStringLiteral("%1: the window (%2,%3 %4x%5) lies outside the screen (%6x%7)")
                 .arg(v->objectName())
                 .arg(v->frameGeometry().x())
                 .arg(v->frameGeometry().y())
                 .arg(v->frameGeometry().width())
                 .arg(v->frameGeometry().height())
                 .arg(area.width())
                 .arg(area.height());
    // A page wider than its room while the screen has height to spare uses
    // that height: its figures are never right of the visible part.
    // (Room for a line of boxes or more: a page that lacks it may scroll.)
    const int sobra = area.height() - v->frameGeometry().height();
    for (const QScrollArea* a : v->findChildren<QScrollArea*>()) {
        if (!a->isVisibleTo(v) || !a->widget()) continue;
        const int ancho = a->widget()->width();
        // Only a spare height of 100 px or more is reported.
        if (ancho > a->viewport()->width() && sobra >= 100)
            r << QStringLiteral("%1 %2: scrolls sideways (%3 px in %4) with %5 px of height to spare")
                     .arg(v->objectName(), a->objectName())
                     .arg(ancho)
                     .arg(a->viewport()->width())
                     .arg(sobra);
    }
    for (QWidget* w : v->findChildren<QWidget*>()) {
        // Disabled controls and parts of other controls are not checked.
        if (!w->isVisibleTo(v) || !w->isEnabled() || !esControl(w) || dentroDeOtroControl(w, v)) continue;
        // Brought into sight by the scroll areas around it, the innermost first.
        const QRect parte = parteVisible(w);
        // Walking up from the control, each enclosing scroll area whose content holds it scrolls
        // the part into view, the innermost first, so the outer ones then see it at its new place.
        for (QWidget* p = w->parentWidget(); p && p != v; p = p->parentWidget())
            if (auto* a = qobject_cast<QScrollArea*>(p); a && a->widget() && a->widget()->isAncestorOf(w)) {
                const QRect r(w->mapTo(a->widget(), parte.topLeft()), parte.size());
                // Centre plus half the size plus 1 px as margins asks the area to show the whole
                // rectangle, not just its centre.
                a->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
            }
        // Every ancestor up to and including the window is tested; the loop stops after the
        // window.
        for (QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            const QRect enP(w->mapTo(p, parte.topLeft()), parte.size());
            // An ancestor that holds the part whole passes; the first one that does not is
            // reported and the search ends, so each control gives at most one line.
            if (p->rect().contains(enP)) continue;
            r << QStringLiteral("%1 %2: cannot be brought into sight (%3,%4 %5x%6 in %7 of %8x%9)")
                     .arg(v->objectName(), w->objectName().isEmpty()
                                               ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName())
                     .arg(enP.x())
                     .arg(enP.y())
                     .arg(enP.width())
                     .arg(enP.height())
                     .arg(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                    : p->objectName())
                     .arg(p->width())
                     .arg(p->height());
            break;
        }
    }
    return r;
}

namespace {

// Where a label draws its text, in its own coordinates: the lines as its
// font lays them out inside its contents, by its alignment and indent.
QRect textoEtiqueta(const QLabel* l) {
    // The margin shrinks the room on all sides, and the indent only the side the text is aligned
    // to.
    QRect sitio = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    const int sangria = qMax(0, l->indent());
    if (a & Qt::AlignLeft) sitio.setLeft(sitio.left() + sangria);
    if (a & Qt::AlignRight) sitio.setRight(sitio.right() - sangria);
    const QString texto = visible(l->text());
    // A wrapping label's text takes the height of its wrapped lines at the room's width; otherwise
    // it takes one line of text width and font height.
    const QSize tamano = l->wordWrap()
                             ? l->fontMetrics()
                                   .boundingRect(QRect(0, 0, sitio.width(), 100000), Qt::TextWordWrap, texto)
                                   .size()
                             : QSize(l->fontMetrics().horizontalAdvance(texto), l->fontMetrics().height());
    // alignedRect places that size inside the room as the label aligns it, in visual order.
    return QStyle::alignedRect(l->layoutDirection(), a, tamano, sitio);
}

} // namespace

// Reports labels whose text touches or overlaps another control, or comes closer to another
// label's text than two spaces.
QStringList etiquetasJuntas(const QWidget* ventana) {
    struct Parte {
        const QWidget* w;
        QRect r; // in the window's coordinates
        bool etiqueta;
    };
    std::vector<Parte> partes;
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || !esControl(w) || dentroDeOtroControl(w, ventana)) continue;
        const auto* l = qobject_cast<const QLabel*>(w);
        // Only labels with text and no pixmap are measured by their drawn text; all other parts
        // use parteVisible.
        const bool etiqueta = l && !l->text().isEmpty() && l->pixmap().isNull();
        const QRect r = etiqueta ? textoEtiqueta(l) : parteVisible(w);
        // Every rectangle is mapped into the window's coordinates so that parts from different
        // parents can be compared.
        partes.push_back({w, QRect(w->mapTo(ventana, r.topLeft()), r.size()), etiqueta});
    }
    QStringList r;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        const Parte& e = partes[i];
        if (!e.etiqueta) continue;
        for (std::size_t j = 0; j < partes.size(); ++j) {
            const Parte& o = partes[j];
            // Two labels are told once.
            if (j == i || (o.etiqueta && j < i) || o.w->isAncestorOf(e.w) || e.w->isAncestorOf(o.w)) continue;
            // Parts that share no pixel row with the label are on another line and cannot crowd
            // it.
            if (o.r.bottom() < e.r.top() || o.r.top() > e.r.bottom()) continue;
            // Two captions on one line are told apart by more than the space
            // between two words of one: two spaces at least. Any other
            // control is only not overlapped.
            const int hueco = o.etiqueta ? 2 * e.w->fontMetrics().horizontalAdvance(QLatin1Char(' ')) : 0;
            // QRect's right() is the last pixel inside, so the gap between two rectangles is the
            // difference less 1. With a right edge at 99 and a left edge at 105 the gap is 5, and
            // with a 3 px space two labels need 6, so that pair is reported. Overlapping
            // rectangles give -1.
            const int separa = o.r.left() > e.r.right()   ? o.r.left() - e.r.right() - 1
                               : e.r.left() > o.r.right() ? e.r.left() - o.r.right() - 1
                                                          : -1;
            // Next to a control the needed gap is 0, so touching passes and only an overlap is
            // reported.
            if (separa >= hueco) continue;
            r << QStringLiteral("%1 '%2': %3 px from %4, needs %5")
                     .arg(nombre(ventana, e.w), qobject_cast<const QLabel*>(e.w)->text())
                     .arg(separa)
                     .arg(o.w->objectName())
                     .arg(hueco);
        }
    }
    return r;
}

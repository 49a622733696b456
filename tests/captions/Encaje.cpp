#include "Encaje.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTreeWidget>

namespace {

// The text as drawn: "&Aceptar" shows "Aceptar", "&&" one ampersand.
QString visible(QString texto) {
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

int ancho(const QWidget* w, const QString& texto) {
    return w->fontMetrics().horizontalAdvance(visible(texto));
}

QString nombre(const QWidget* ventana, const QWidget* w) {
    return ventana->objectName() + QLatin1Char(' ') +
           (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

void comprobar(QStringList& cortes, const QWidget* ventana, const QWidget* w, const QString& texto,
               int necesita, int tiene) {
    if (necesita > tiene)
        cortes << QStringLiteral("%1: '%2' needs %3 px, has %4")
                      .arg(nombre(ventana, w), texto)
                      .arg(necesita)
                      .arg(tiene);
}

void medirEtiqueta(QStringList& cortes, const QWidget* ventana, const QLabel* l) {
    if (l->text().isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText) return;
    const QRect sitio = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QString texto = l->hasSelectedText() ? l->text() : l->text();
    if (l->wordWrap()) {
        const QRect hace = l->fontMetrics().boundingRect(
            QRect(0, 0, sitio.width(), 100000), Qt::TextWordWrap | int(l->alignment()), visible(texto));
        comprobar(cortes, ventana, l, texto, hace.height(), sitio.height());
        return;
    }
    comprobar(cortes, ventana, l, texto, ancho(l, texto), sitio.width() - qMax(0, l->indent()));
}

void medirBoton(QStringList& cortes, const QWidget* ventana, const QAbstractButton* b) {
    if (b->text().isEmpty()) return;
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
        if (!b->icon().isNull()) sobra += b->iconSize().width() + 4;
    }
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
    const int tiene =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 2;
    for (int i = 0; i < c->count(); ++i)
        comprobar(cortes, ventana, c, c->itemText(i), ancho(c, c->itemText(i)), tiene);
}

void medirCabecera(QStringList& cortes, const QWidget* ventana, const QHeaderView* h) {
    const QAbstractItemModel* m = h->model();
    if (!m) return;
    const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int cuenta = h->orientation() == Qt::Horizontal ? m->columnCount() : m->rowCount();
    for (int s = 0; s < cuenta; ++s) {
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
        const QString texto = m->headerData(s, h->orientation(), Qt::DisplayRole).toString();
        if (texto.isEmpty()) continue;
        int sobra = 2 * margen;
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == s)
            sobra += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margen;
        const QFont letra = m->headerData(s, h->orientation(), Qt::FontRole).value<QFont>();
        const int necesita =
            QFontMetrics(m->headerData(s, h->orientation(), Qt::FontRole).isValid() ? letra : h->font())
                .horizontalAdvance(texto);
        comprobar(cortes, ventana, h, texto, necesita + sobra, h->sectionSize(s));
    }
}

// The entries of a list of names (the sort dialog's fields): each within
// what the list shows of its column.
void medirArbol(QStringList& cortes, const QWidget* ventana, const QTreeWidget* t) {
    const int tiene = qMin(t->columnWidth(0), t->viewport()->width()) - 6;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = t->topLevelItem(i);
        const int icono = item->icon(0).isNull() ? 0 : t->iconSize().width() + 4;
        const int necesita = QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)) + icono;
        comprobar(cortes, ventana, t, item->text(0), necesita, tiene);
    }
}

} // namespace

QStringList captionsCortados(const QWidget* ventana, const QStringList& datos) {
    QStringList cortes;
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
    }
    return cortes;
}

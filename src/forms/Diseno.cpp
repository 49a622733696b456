/*
 * Builds a form's controls from a design table and keeps the design geometry of twips-placed
 * controls in four dynamic properties, so every later move or widening works in twips and converts
 * to pixels once, in aplicar. Construir walks the rows in order. For each row it finds the parent
 * by name, among the controls built so far or those the form already holds, and creates the
 * control, calling the factory for Propio rows. colocar then names the control and either places
 * it by twips or adds it to the parent's QGridLayout. Built controls are found again by a
 * case-folded group-and-index key. Ensanchar passes a change of width up through twips-placed
 * parents to a fixed-size window.
 */
#include "Diseno.h"

#include "components/GrupoControles.h"
#include "core/Geometry.h"
#include "core/RuntimeError.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

namespace {
// A twips-placed control keeps its design position, so that later moves by
// twips round once from the design rather than from pixels.
const char* const kLeft = "twipsLeft";
const char* const kTop = "twipsTop";
const char* const kWidth = "twipsWidth";
const char* const kHeight = "twipsHeight";

// Reads all four properties, so it runs only after colocar or recolocar has set them; a missing
// one reads as 0.
void aplicar(QWidget* c) {
    c->setGeometry(twipsToPixels(c->property(kLeft).toInt()), twipsToPixels(c->property(kTop).toInt()),
                   twipsToPixels(c->property(kWidth).toInt()), twipsToPixels(c->property(kHeight).toInt()));
}

// Case-folding makes lookups ignore case: "TXT",3 and "txt",3 find the same control.
QString clave(const QString& grupo, int indice) {
    return GrupoControles::strNombre(grupo, indice).toCaseFolded();
}

// Propio gives nullptr here; Construir sends those rows to the factory instead.
QWidget* crear(Diseno::Tipo tipo, QWidget* padre) {
    using Diseno::Tipo;
    switch (tipo) {
    case Tipo::Etiqueta:
        return new QLabel(padre);
    case Tipo::Caja:
        return new ctlTextBox(padre);
    case Tipo::Linea:
        return new QLineEdit(padre);
    case Tipo::Boton: {
        auto* b = new QPushButton(padre);
        b->setAutoDefault(false);
        return b;
    }
    case Tipo::Casilla:
        return new QCheckBox(padre);
    case Tipo::Opcion:
        return new QRadioButton(padre);
    case Tipo::Combo:
        return new QComboBox(padre);
    case Tipo::Marco:
        return new QGroupBox(padre);
    case Tipo::Panel:
        return new QFrame(padre);
    case Tipo::Lista:
        return new QListWidget(padre);
    case Tipo::Propio:
        break;
    }
    return nullptr;
}

// The grid of a parent, made on its first grid-placed child.
QGridLayout* rejilla(QWidget* padre) {
    // A widget holds a single layout, so an existing grid is reused and any other layout is an
    // error.
    if (auto* g = qobject_cast<QGridLayout*>(padre->layout())) return g;
    if (padre->layout())
        throw RuntimeError(
            QStringLiteral("El control '%1' ya tiene otra disposición").arg(padre->objectName()));
    auto* g = new QGridLayout(padre);
    // A dialog laid out as a grid keeps the size its captions ask for.
    if (padre->isWindow()) g->setSizeConstraint(QLayout::SetFixedSize);
    return g;
}

// Chains the focus through the controls that take it: groups in the order
// they first appear, members of a group by index (the box numbers).
void ordenarTabulacion(const QList<std::pair<const Diseno::FilaDiseno*, QWidget*>>& hechos) {
    // Each case-folded group gets a rank from the order of its first row.
    QHash<QString, int> rangoGrupo;
    QList<std::pair<std::pair<int, int>, QWidget*>> enfocables;
    for (const auto& [fila, w] : hechos) {
        const QString g = QString::fromLatin1(fila->grupo).toCaseFolded();
        if (!rangoGrupo.contains(g)) rangoGrupo.insert(g, static_cast<int>(rangoGrupo.size()));
        const QWidget* foco = w->focusProxy() ? w->focusProxy() : w; // an entry box's inner box
        // Only controls that take Tab focus, directly or through their focus proxy, join the
        // chain, keyed by (group rank, index).
        if (foco->focusPolicy() & Qt::TabFocus) enfocables.append({{rangoGrupo.value(g), fila->indice}, w});
    }
    // The stable sort keeps row order among equal keys: with groups txt then Cmd, the chain runs
    // txt_1, txt_2, Cmd_0, Cmd_1.
    std::stable_sort(enfocables.begin(), enfocables.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each pair links the previous control to the next, chaining them all in sorted order.
    for (qsizetype i = 1; i < enfocables.size(); ++i)
        QWidget::setTabOrder(enfocables[i - 1].second, enfocables[i].second);
}

// Names a row's control and places it by twips or in its parent's grid.
void colocar(QWidget* control, const Diseno::FilaDiseno& fila) {
    control->setObjectName(GrupoControles::strNombre(QString::fromLatin1(fila.grupo), fila.indice));
    // The Tag is set only when the row has a caption key.
    if (fila.clave) control->setProperty("Tag", QString::fromLatin1(fila.clave));
    const Diseno::Lugar& l = fila.lugar;
    // The four design values are stored before aplicar reads them.
    if (!l.booCelda) {
        control->setProperty(kLeft, l.left);
        control->setProperty(kTop, l.top);
        control->setProperty(kWidth, l.width);
        control->setProperty(kHeight, l.height);
        aplicar(control);
        return;
    }
    QWidget* padre = control->parentWidget();
    // A grid cell needs a parent to hold the grid.
    if (!padre)
        throw RuntimeError(
            QStringLiteral("El control '%1' no tiene dónde colocarse").arg(control->objectName()));
    // Zero leaves the control's minimum width as Qt sets it.
    if (l.anchoMinimo > 0) control->setMinimumWidth(twipsToPixels(l.anchoMinimo));
    rejilla(padre)->addWidget(control, l.fila, l.columna, l.filas, l.columnas);
}
} // namespace

namespace Diseno {

QWidget* Controles::buscar(const QString& grupo, int indice) const {
    // An unknown key gives nullptr.
    return m_porNombre.value(clave(grupo, indice), nullptr);
}

void Controles::agregar(const QString& grupo, int indice, QWidget* control) {
    // A second control with the same key replaces the first in the lookup.
    m_porNombre.insert(clave(grupo, indice), control);
}

void Controles::faltaControl(const QString& grupo, int indice) {
    // Index -1 names the group alone, otherwise "group(index)"; the error carries 340 as its
    // number.
    throw RuntimeError(QStringLiteral("El control '%1' no existe en la pantalla")
                           .arg(indice < 0 ? grupo : grupo + QStringLiteral("(%1)").arg(indice)),
                       340);
}

Controles Construir(QWidget* formulario, std::span<const FilaDiseno> filas, const Fabrica& fabrica,
                    Foco foco) {
    Controles hechos;
    QList<std::pair<const FilaDiseno*, QWidget*>> enOrden;
    for (const FilaDiseno& fila : filas) {
        const QString grupo = QString::fromLatin1(fila.grupo);
        QWidget* padre = formulario;
        if (fila.marco) {
            const QString marco = QString::fromLatin1(fila.marco);
            // The marco text is used as a whole name with index -1, looked up first among rows
            // built earlier, then among the form's existing controls.
            padre = hechos.buscar(marco, -1);
            if (!padre) padre = qobject_cast<QWidget*>(GrupoControles::buscar(formulario, marco, -1));
            if (!padre)
                throw RuntimeError(QStringLiteral("El marco '%1' de '%2' no existe en la pantalla")
                                       .arg(marco, GrupoControles::strNombre(grupo, fila.indice)));
        }
        QWidget* control = nullptr;
        if (fila.tipo == Tipo::Propio) {
            if (!fabrica)
                throw RuntimeError(QStringLiteral("Nadie crea el control '%1'")
                                       .arg(GrupoControles::strNombre(grupo, fila.indice)));
            control = fabrica(fila, padre);
            // A control the factory made elsewhere is moved under the row's parent.
            if (control && control->parentWidget() != padre) control->setParent(padre);
        } else {
            control = crear(fila.tipo, padre);
        }
        // A factory may return nullptr: the row is skipped, unnamed, unregistered and left out of
        // the Tab order.
        if (!control) continue;
        colocar(control, fila);
        hechos.agregar(grupo, fila.indice, control);
        // The row's address is used only by ordenarTabulacion within this call.
        enOrden.append({&fila, control});
    }
    // By rows the focus follows the order in which the controls were made.
    if (foco == Foco::PorGrupos) ordenarTabulacion(enOrden);
    return hechos;
}

std::vector<FilaDiseno> lineas(std::span<const LineaCasilla> lineas, const char* marco) {
    std::vector<FilaDiseno> filas;
    // Each line gives three rows.
    filas.reserve(lineas.size() * 3);
    for (const LineaCasilla& l : lineas) {
        filas.push_back({"Lbl", l.lbl, Tipo::Etiqueta, marco, celda(l.fila, 0)});
        filas.push_back({"lblCte", l.cte, Tipo::Etiqueta, marco, celda(l.fila, 1)});
        // The box's minimum width is the line's ancho.
        filas.push_back({"txt", l.txt, Tipo::Caja, marco, celda(l.fila, 2, 1, 1, l.ancho)});
    }
    return filas;
}

std::vector<FilaDiseno> repetir(std::span<const FilaDiseno> plantilla, int veces, int pasoFila,
                                int pasoIndice) {
    std::vector<FilaDiseno> filas;
    for (int n = 0; n < veces; ++n)
        for (FilaDiseno f : plantilla) {
            // Rows with index -1 appear only in the first copy. With 3 copies, pasoFila 2 and
            // pasoIndice 10, a template txt 1 at grid row 0 gives txt 1, 11 and 21 at rows 0, 2
            // and 4.
            if (f.indice < 0 && n > 0) continue;
            if (f.indice >= 0) f.indice += n * pasoIndice;
            // Only grid rows move; twips positions are copied unchanged.
            if (f.lugar.booCelda) f.lugar.fila += n * pasoFila;
            filas.push_back(f);
        }
    return filas;
}

int intTop(const QWidget* control) {
    const QVariant v = control->property(kTop);
    // A control without design properties falls back to its pixel geometry.
    return v.isValid() ? v.toInt() : pixelsToTwips(control->y());
}

int intLeft(const QWidget* control) {
    const QVariant v = control->property(kLeft);
    return v.isValid() ? v.toInt() : pixelsToTwips(control->x());
}

int intWidth(const QWidget* control) {
    const QVariant v = control->property(kWidth);
    return v.isValid() ? v.toInt() : pixelsToTwips(control->width());
}

namespace {
// Places a control at a changed position or width; what does not change
// keeps its design value, or its present geometry in a control placed
// outside a design table.
void recolocar(QWidget* control, int left, int top, int width) {
    const QVariant alto = control->property(kHeight);
    // The present height is fixed in twips on the first move, so later moves keep it exactly.
    control->setProperty(kHeight, alto.isValid() ? alto.toInt() : pixelsToTwips(control->height()));
    control->setProperty(kLeft, left);
    control->setProperty(kTop, top);
    control->setProperty(kWidth, width);
    aplicar(control);
}
} // namespace

void Top(QWidget* control, int top) {
    recolocar(control, intLeft(control), top, intWidth(control));
}

void Mover(QWidget* control, int left, int top) {
    recolocar(control, left, top, intWidth(control));
}

void Ancho(QWidget* control, int width) {
    recolocar(control, intLeft(control), intTop(control), width);
}

void Ensanchar(QWidget* control, int ancho, const Arrastre& arrastre) {
    // A zero change does nothing.
    if (ancho == 0) return;
    std::vector<QWidget*> anchos = {control};
    QWidget* contenedor = control->parentWidget();
    // Climbs while the parent has a twips width; the loop stops on the first one without it, and
    // that is contenedor.
    for (; contenedor && contenedor->property(kWidth).isValid(); contenedor = contenedor->parentWidget())
        anchos.push_back(contenedor);
    for (QWidget* w : arrastre.anchos)
        if (std::find(anchos.begin(), anchos.end(), w) == anchos.end()) anchos.push_back(w);
    for (QWidget* w : anchos)
        Ancho(w, intWidth(w) + ancho);
    for (QWidget* w : arrastre.mover)
        Mover(w, intLeft(w) + ancho, intTop(w));
    // The window the design's twips fill, where its size is fixed.
    if (!contenedor || !contenedor->isWindow() || contenedor->minimumWidth() != contenedor->maximumWidth())
        return;
    // Only a window with equal minimum and maximum width reaches here.
    const int antes = contenedor->width();
    // Converts the present pixel width to twips, adds the change and converts back.
    contenedor->setFixedWidth(twipsToPixels(pixelsToTwips(antes) + ancho));
    // A window without Qt::WA_Moved set keeps the position the system gives it.
    if (!contenedor->testAttribute(Qt::WA_Moved)) return;
    // Shifting left by half the growth keeps the centre: growing 100 pixels moves x 50 to the
    // left.
    int x = contenedor->x() - (contenedor->width() - antes) / 2;
    if (const QScreen* pantalla = contenedor->screen()) {
        const QRect area = pantalla->availableGeometry();
        // Clamps x so the whole frame stays inside the screen's available area.
        x = std::max(area.left(), std::min(x, area.right() + 1 - contenedor->frameGeometry().width()));
    }
    contenedor->move(x, contenedor->y());
}

void Dimensionar(QWidget* formulario, int width, int height) {
    // Fixes the size before centring, so Centrar uses the final width and height.
    formulario->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    Centrar(formulario);
}

void Centrar(QWidget* formulario) {
    // A form with a layout is sized to it first, so the centring uses its real size.
    if (formulario->layout()) formulario->adjustSize();
    // Without a primary screen the form stays where it is.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->availableGeometry();
        formulario->move(area.center() - QPoint(formulario->width() / 2, formulario->height() / 2));
    }
}

} // namespace Diseno

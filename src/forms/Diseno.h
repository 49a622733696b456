#pragma once

// The one layout mechanism of the program's forms. A form declares its
// design as a constant table of rows beside its code; Construir creates
// each row's control, names it as the screen component looks for it
// (group and index, "txt_3": see GrupoControles) and places it, either at
// its position and size in twips or in a cell of a grid. Grid-placed
// controls take their size from their captions in the language shown, so a
// longer Basque caption widens its column instead of being cut.
//
// The Tab and Enter order follows the rows' groups in the order they first
// appear in the table and, inside a group, the indexes (the box numbers);
// a form whose focus crosses its groups asks for the order of its rows.
//
// Example: a frame of numbered boxes laid out in a grid, and two buttons
// placed by twips below it.
//
//     using namespace Diseno;
//     const FilaDiseno kDiseno[] = {
//         {"fra", 0, Tipo::Marco, nullptr, twips(120, 120, 7000, 3000)},
//         {"lblCte", 1, Tipo::Etiqueta, "fra_0", celda(0, 0)},
//         {"txt", 1, Tipo::Caja, "fra_0", celda(0, 1, 1, 1, 1500)},
//         {"lblCte", 2, Tipo::Etiqueta, "fra_0", celda(1, 0)},
//         {"txt", 2, Tipo::Caja, "fra_0", celda(1, 1, 1, 1, 1500)},
//         {"Cmd", 0, Tipo::Boton, nullptr, twips(4560, 3240, 1200, 405)},
//         {"Cmd", 1, Tipo::Boton, nullptr, twips(5880, 3240, 1200, 405)},
//     };
//     const Controles c = Construir(this, kDiseno);
//     ctlTextBox* caja = c.control<ctlTextBox>("txt", 2);

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

namespace Diseno {

// What a row creates.
enum class Tipo {
    Etiqueta, // QLabel (captions, data labels, pictures)
    Caja,     // ctlTextBox, the validated entry box
    Linea,    // QLineEdit, a plain line of text
    Boton,    // QPushButton (autoDefault off: Enter moves on)
    Casilla,  // QCheckBox
    Opcion,   // QRadioButton
    Combo,    // QComboBox
    Marco,    // QGroupBox, a frame with a title
    Panel,    // QFrame, a frame without one
    Lista,    // QListWidget
    Propio,   // made by the form's own factory (a list control, a custom list)
};

// Where a row's control goes: a position and size in twips inside its
// parent, or a cell of its parent's grid (row, column, spans from 0). A grid
// control sizes itself to its caption; anchoMinimo (twips) widens an entry
// box or list beyond its contents where the form wants room for typing.
struct Lugar {
    bool booCelda = false;
    int left = 0, top = 0, width = 0, height = 0;
    int fila = 0, columna = 0, filas = 1, columnas = 1, anchoMinimo = 0;
};
constexpr Lugar twips(int left, int top, int width, int height) {
    return Lugar{false, left, top, width, height, 0, 0, 1, 1, 0};
}
constexpr Lugar celda(int fila, int columna, int filas = 1, int columnas = 1, int anchoMinimo = 0) {
    return Lugar{true, 0, 0, 0, 0, fila, columna, filas, columnas, anchoMinimo};
}

// One control of a form's design.
struct FilaDiseno {
    const char* grupo; // "txt", "lbl", "Cmd"; a control outside any group: its name, index -1
    int indice;
    Tipo tipo;
    const char* marco; // the parent's name ("fra_0", "Fra"); nullptr: the form itself
    Lugar lugar;
    const char* clave = nullptr; // the caption key (the control's Tag) where its text is looked up by key
};

// The controls built, by group and index.
class Controles {
public:
    QWidget* buscar(const QString& grupo, int indice) const;
    // The control as its type; a missing one is a RuntimeError naming it.
    template <class T> T* control(const QString& grupo, int indice = -1) const {
        return comprobar<T>(buscar(grupo, indice), grupo, indice);
    }
    void agregar(const QString& grupo, int indice, QWidget* control);

private:
    template <class T> static T* comprobar(QWidget* w, const QString& grupo, int indice) {
        T* c = qobject_cast<T*>(w);
        if (!c) faltaControl(grupo, indice);
        return c;
    }
    [[noreturn]] static void faltaControl(const QString& grupo, int indice);
    QHash<QString, QWidget*> m_porNombre;
};

// The width in twips of an amount box placed in a grid: room for the
// largest amount in its display form.
constexpr int kAnchoImporte = 1800;

// An amount line of a page: its caption Lbl(lbl), the box number
// lblCte(cte) and the box txt(txt), in columns 0 to 2 of a grid row; the
// box at least ancho twips wide.
struct LineaCasilla {
    int fila, lbl, cte, txt;
    int ancho = kAnchoImporte;
};
// The three rows of each line, inside the parent named marco.
std::vector<FilaDiseno> lineas(std::span<const LineaCasilla> lineas, const char* marco);
// The rows of a block repeated veces times: the n-th copy (from 0) moves
// every grid row by n x pasoFila and every index by n x pasoIndice.
// Controls outside any group (index -1) are not repeated.
std::vector<FilaDiseno> repetir(std::span<const FilaDiseno> plantilla, int veces, int pasoFila,
                                int pasoIndice);

// Makes the control of a Tipo::Propio row inside its parent.
using Fabrica = std::function<QWidget*(const FilaDiseno& fila, QWidget* padre)>;

// The Tab order: by groups and box numbers, or the order of the rows.
enum class Foco { PorGrupos, PorFilas };

// Creates every row's control in order (a parent before its children),
// names it, places it and sets the Tab order. A row's parent is an earlier
// row or a control the form already holds.
Controles Construir(QWidget* formulario, std::span<const FilaDiseno> filas, const Fabrica& fabrica = {},
                    Foco foco = Foco::PorGrupos);

// Top of a twips-placed control in twips, and a move to another top (a
// form that hides a row moves the next ones up by twips, as its design does).
int intTop(const QWidget* control);
void Top(QWidget* control, int top);
// A move of a twips-placed control to another position, its size kept.
void Mover(QWidget* control, int left, int top);
// Left and width of a twips-placed control in twips, and another width for
// it (a form whose grid grows with its columns widens what holds it).
int intLeft(const QWidget* control);
int intWidth(const QWidget* control);
void Ancho(QWidget* control, int width);
// What a widened control carries along: the controls that widen by as
// much (what spans the same width beside it) and those that move right by
// as much (what keeps to its right edge: the buttons at the right).
struct Arrastre {
    std::vector<QWidget*> anchos;
    std::vector<QWidget*> mover;
};
// Widens a twips-placed control by ancho twips (narrows it where negative)
// and what holds it with it: its twips-placed parents widen by as much, and
// so does a fixed-size window that holds them, keeping its centre where it
// has been placed already (the system places one not placed yet); the
// controls of the arrastre widen or move by as much.
void Ensanchar(QWidget* control, int ancho, const Arrastre& arrastre = {});
// A fixed-size form of that many twips, centred on the screen.
void Dimensionar(QWidget* formulario, int width, int height);
// Centres a form on the screen at the size its layout gives it.
void Centrar(QWidget* formulario);

} // namespace Diseno

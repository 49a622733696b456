#pragma once

#include "core/Collection.h"
#include "core/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// The printed listing as text lines: an optional title block, the header
// line between rule lines, one numbered line per record and an optional
// line of totals. Column widths come from the texts as they are printed
// (formatted amounts and totals included), so nothing printed is cut but
// the header labels.
namespace ListPrint {

// Fill and alignment codes of strAjustar.
enum : int { kBlancos = 31, kCeros = 33, kDerecha = 10, kIzquierda = 11, kCentro = 12 };

// The text trimmed, then cut or padded to the width: zero fill drops a
// leading sign and keeps the last characters of a longer text, blank fill
// the first ones; alignment 10 pads on the left, 11 on the right, 12 on
// both sides (the odd blank on the right); another code pads nothing.
QString strAjustar(const QString& text, int fill, int alignment, int width);

// The alignment code of strAjustar for a grid column alignment (0-2 left,
// 3-5 centre, 6-8 right, anything else left).
int alineacionDeColumna(int gridAlignment);

struct Linea {
    bool negrita = false;
    QString texto;
    bool operator==(const Linea&) const = default;
};

// One column definition as the listing needs it.
struct Columna {
    QString etiqueta; // header label
    QString origen;   // field name, matched against the totals
    int clase = 0;    // type class: 0 text, 1 number, 2 date, 3 amount, 4 percentage
    QString tipoDato; // type code (a percentage takes its decimals from the last character)
    int maxLong = 0;  // the column's least width in characters
    bool visible = true;
    int alineacion = 0; // the grid's alignment code
};

struct Titulos {
    QString titulo; // a title block is printed when it is not empty
    QString subtitulo;
    QString modelo;
    int desplazamientoIdioma = 0; // 0 Spanish, 100 Basque
    QDateTime momento;            // date and time printed in the title block
};

class Composer {
public:
    // totales: the field names whose columns are totalled; null for none.
    Composer(std::vector<Columna> columnas, const CollectionPtr& totales, Titulos titulos);

    // A record as the host left it: item i is printed under column i; null
    // or empty prints an empty line of cells.
    void agregarFila(const CollectionPtr& fila);

    // Every line of the listing.
    std::vector<Linea> lineas() const;

    int registros() const { return static_cast<int>(m_filas.size()); }
    // The first failure met while formatting or totalling (one report per printout).
    const QString& error() const { return m_error; }

private:
    QString celda(size_t columna, const Value& valor);
    void sumar(size_t columna, const Value& valor);
    QString textoFila(const QStringList& celdas, bool totales, const std::vector<int>& anchos) const;
    std::vector<Linea> bloqueTitulo(int largo) const;
    void anotarError(const QString& descripcion);

    std::vector<Columna> m_columnas;
    std::vector<bool> m_totaliza;
    std::vector<Currency> m_totales;
    std::vector<int> m_anchos;
    std::vector<QStringList> m_filas; // printed cell texts of each record
    bool m_hayTotales = false;
    Titulos m_titulos;
    QString m_error;
};

} // namespace ListPrint

/*
 * Builds the printed listing as text lines. A Composer is built from the columns, the totalled
 * field names and the title data. agregarFila is then called once per record: it formats each
 * cell, adds to the column totals and widens the column widths. lineas, called after the last
 * record, lays out the rules, the title block, the header, the numbered records and the totals,
 * padding every cell to the gathered widths with strAjustar.
 */
#include "ListPrint.h"

#include "ListFormat.h"
#include "ListTexts.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

#include <algorithm>

namespace ListPrint {

QString strAjustar(const QString& text, int fill, int alignment, int width) {
    QString t = trimBlanks(text);
    const bool ceros = fill == kCeros;
    // Zero fill drops one leading sign, so "-42" right-aligned to width 5 gives "00042".
    if (ceros && (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))) t = trimBlanks(t.mid(1));
    width = std::max(width, 0);
    // A longer text keeps its last characters under zero fill and its first under blank fill, then
    // is trimmed again, so a cut ending at a blank is padded back; "12345" zero-filled to width 3
    // gives "345".
    if (t.size() > width) t = trimBlanks(ceros ? t.right(width) : t.left(width));
    const qsizetype falta = width - t.size();
    if (falta <= 0) return t;
    const QChar relleno = ceros ? QLatin1Char('0') : QLatin1Char(' ');
    switch (alignment) {
    case kDerecha:
        return QString(falta, relleno) + t;
    case kIzquierda:
        return t + QString(falta, relleno);
    case kCentro: {
        // Centring puts the odd blank on the right: "ab" centred to width 5 gets one blank before
        // it and two after.
        const qsizetype izquierda = falta / 2;
        return QString(izquierda, relleno) + t + QString(falta - izquierda, relleno);
    }
    default:
        // An unknown alignment code returns the text trimmed and cut but not padded.
        return t;
    }
}

int alineacionDeColumna(int gridAlignment) {
    if (gridAlignment >= 3 && gridAlignment <= 5) return kCentro;
    if (gridAlignment >= 6 && gridAlignment <= 8) return kDerecha;
    return kIzquierda;
}

namespace {

QString mayusculasRecortado(const QString& s) {
    return trimBlanks(s).toUpper();
}

// A label padded on the right to 6 characters (a longer one stays whole).
QString etiquetaTitulo(int numero, int desplazamiento) {
    const QString e = ListTexts::load(numero + desplazamiento);
    return e.size() >= 6 ? e : e + QString(6 - e.size(), QLatin1Char(' '));
}

QString rellenarIzquierda(const QString& s, qsizetype ancho) {
    return s.size() >= ancho ? s : QString(ancho - s.size(), QLatin1Char(' ')) + s;
}

} // namespace

Composer::Composer(std::vector<Columna> columnas, const CollectionPtr& totales, Titulos titulos)
    : m_columnas(std::move(columnas)), m_titulos(std::move(titulos)) {
    // Each column starts at its own least width, and is totalled when its upper-cased, trimmed
    // source name equals any non-object entry of totales.
    const size_t n = m_columnas.size();
    m_totaliza.assign(n, false);
    m_totales.assign(n, Currency());
    m_anchos.assign(n, 0);
    // A null or empty totals collection leaves m_hayTotales false, so lineas prints no totals
    // line.
    m_hayTotales = totales && totales->count() > 0;
    for (size_t i = 0; i < n; ++i) {
        m_anchos[i] = std::max(m_columnas[i].maxLong, 0);
        if (!totales) continue;
        const QString origen = mayusculasRecortado(m_columnas[i].origen);
        for (const auto& entry : totales->entries()) {
            if (entry->value.isObject()) continue;
            if (mayusculasRecortado(entry->value.toText()) == origen) m_totaliza[i] = true;
        }
    }
}

void Composer::anotarError(const QString& descripcion) {
    // Only the first failure is kept.
    if (m_error.isEmpty()) m_error = descripcion;
}

// The printed text of a value: amounts with two decimals, percentages with
// the decimals of their type code, everything else as it comes.
QString Composer::celda(size_t columna, const Value& valor) {
    if (valor.isEmpty() || valor.isObject()) return QString();
    const QString texto = valor.toText();
    const Columna& c = m_columnas[columna];
    if (c.clase == 3) return ListFormat::formatNumber(texto, 2);
    // Unlike ListFormat::cellText, which falls back to 0 decimals, this records a type mismatch
    // for a percentage whose type code does not end in a digit, and prints the value as it came.
    if (c.clase == 4) {
        const QChar ultimo = c.tipoDato.isEmpty() ? QChar() : c.tipoDato.back();
        if (!ultimo.isDigit()) {
            anotarError(QStringLiteral("No coinciden los tipos"));
            return texto;
        }
        return ListFormat::formatNumber(texto, ultimo.digitValue());
    }
    return texto;
}

// Totals add each value rounded to the two decimals it prints with.
void Composer::sumar(size_t columna, const Value& valor) {
    if (!m_totaliza[columna] || valor.isEmpty() || valor.isObject()) return;
    const QString texto = trimBlanks(valor.toText());
    if (texto.isEmpty()) return;
    Currency importe;
    if (!Currency::tryFromPlainText(texto, importe)) {
        anotarError(QStringLiteral("No coinciden los tipos"));
        return;
    }
    try {
        // A failure raised while rounding or adding is recorded, and that value is left out of the
        // total.
        m_totales[columna] += importe.roundedHalfAwayFromZero(2);
    } catch (const RuntimeError& e) {
        anotarError(e.description());
    }
}

void Composer::agregarFila(const CollectionPtr& fila) {
    QStringList celdas;
    celdas.reserve(static_cast<qsizetype>(m_columnas.size()));
    // Items are 1-based, so column i reads item i + 1. Columns past the last item get an empty
    // cell that neither adds to the totals nor widens the column.
    const int items = fila ? fila->count() : 0;
    for (size_t i = 0; i < m_columnas.size(); ++i) {
        const int posicion = static_cast<int>(i) + 1;
        if (posicion > items) {
            celdas << QString();
            continue;
        }
        const Value& valor = fila->item(posicion);
        // Widths are measured on the trimmed text, the same text strAjustar pads later.
        QString texto = trimBlanks(celda(i, valor));
        sumar(i, valor);
        m_anchos[i] = std::max(m_anchos[i], static_cast<int>(texto.size()));
        celdas << std::move(texto);
    }
    m_filas.push_back(std::move(celdas));
}

QString Composer::textoFila(const QStringList& celdas, bool totales, const std::vector<int>& anchos) const {
    QString texto;
    for (size_t i = 0; i < m_columnas.size(); ++i) {
        if (!m_columnas[i].visible) continue;
        // Each visible cell is preceded by one blank, and a list shorter than the columns gives
        // empty cells. Totals are right-aligned whatever the column's alignment, and a label
        // longer than its width is cut to its first characters.
        const int alineacion = totales ? kDerecha : alineacionDeColumna(m_columnas[i].alineacion);
        texto += QLatin1Char(' ') +
                 strAjustar(celdas.value(static_cast<qsizetype>(i)), kBlancos, alineacion, anchos[i]);
    }
    return texto;
}

std::vector<Linea> Composer::bloqueTitulo(int largo) const {
    std::vector<Linea> lineas;
    const int d0 = m_titulos.desplazamientoIdioma;
    const QString fecha = m_titulos.momento.date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = m_titulos.momento.time().toString(QStringLiteral("HH:mm:ss"));
    // d is the field width that the date, time and model values are padded to on the left.
    qsizetype d = fecha.size();
    if (m_titulos.modelo.size() > d) d = trimBlanks(m_titulos.modelo).size();

    const QString lineaFecha =
        strAjustar(etiquetaTitulo(120, d0) + QStringLiteral(": ") + rellenarIzquierda(fecha, d), kBlancos,
                   kDerecha, largo);
    lineas.push_back({true, lineaFecha});

    // The title covers the left part of the time line, which keeps its place at the right.
    const QString lineaHora =
        strAjustar(etiquetaTitulo(121, d0) + QStringLiteral(": ") + rellenarIzquierda(hora, d), kBlancos,
                   kDerecha, largo);
    const QString t = mayusculasRecortado(m_titulos.titulo);
    // With largo 60, a 60-wide time line and the title "VENTAS", the line is 10 blanks, then the
    // title, then the time line from its 17th character on, so it stays 60 wide.
    if (10 + t.size() <= largo)
        lineas.push_back({true, QString(10, QLatin1Char(' ')) + t + lineaHora.mid(t.size() + 10)});
    else
        lineas.push_back({true, t + lineaHora.mid(t.size())});

    lineas.push_back({true, strAjustar(etiquetaTitulo(122, d0) + QStringLiteral(": ") +
                                           rellenarIzquierda(m_titulos.modelo, d),
                                       kBlancos, kDerecha, largo)});

    // A subtitle is printed only when it has a non-blank character. It is indented by 10 only if
    // its trimmed text still fits the width after the indent.
    if (!trimBlanks(m_titulos.subtitulo).isEmpty()) {
        const QString s = strAjustar(mayusculasRecortado(m_titulos.subtitulo), kBlancos, kIzquierda, largo);
        if (10 + trimBlanks(s).size() <= largo)
            lineas.push_back({true, QString(10, QLatin1Char(' ')) + s});
        else
            lineas.push_back({true, s});
    }
    return lineas;
}

std::vector<Linea> Composer::lineas() const {
    std::vector<Linea> out;
    out.reserve(m_filas.size() + 16);

    // Record numbers print whole: the number column grows past four digits.
    const int registros = static_cast<int>(m_filas.size());
    // With 12345 records the number column is 5 wide, so the header's indent is 6 blanks, matching
    // "12345.".
    const int anchoNumero = std::max(4, static_cast<int>(QString::number(registros).size()));
    const QString sangria(anchoNumero + 1, QLatin1Char(' '));

    // Totals widen their columns as the values do.
    const bool conTotales = registros > 0 && m_hayTotales;
    // A zero total prints as an empty cell. Totals widen their columns only when there are records
    // and a totals collection.
    std::vector<int> anchos = m_anchos;
    QStringList totales;
    for (size_t i = 0; i < m_totales.size(); ++i) {
        const Currency t = m_totales[i];
        totales << (t.isZero() ? QString() : ListFormat::formatNumber(t.toPlainText(), 2));
        if (conTotales) anchos[i] = std::max(anchos[i], static_cast<int>(totales.back().size()));
    }

    QStringList etiquetas;
    for (const Columna& c : m_columnas)
        etiquetas << c.etiqueta;
    const QString cabecera = textoFila(etiquetas, false, anchos);
    const QString regla(cabecera.size() + 10 + (anchoNumero - 4), QLatin1Char('-'));

    out.push_back({true, regla});
    // The title block and its closing rule appear only when the title is not empty; a title of
    // blanks still counts.
    if (!m_titulos.titulo.isEmpty()) {
        for (Linea& l : bloqueTitulo(static_cast<int>(regla.size())))
            out.push_back(std::move(l));
        out.push_back({true, QString()});
        out.push_back({true, regla});
    }
    out.push_back({true, sangria + cabecera});
    out.push_back({true, regla});
    out.push_back({true, QString()});

    int n = 0;
    for (const QStringList& celdas : m_filas) {
        ++n;
        // Record lines are the only lines not printed bold.
        out.push_back({false, strAjustar(QString::number(n), kBlancos, kDerecha, anchoNumero) +
                                  QLatin1Char('.') + textoFila(celdas, false, anchos)});
    }

    if (conTotales) {
        out.push_back({true, QString()});
        out.push_back({true, regla});
        out.push_back({true, sangria + textoFila(totales, true, anchos)});
        out.push_back({true, regla});
    }
    return out;
}

} // namespace ListPrint

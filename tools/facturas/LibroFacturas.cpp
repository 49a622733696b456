/*
 * Keeps two invoice books, issued and received, for one declarant in a single database. The
 * constructor opens the database read-write and stores the declarant's NIF trimmed and
 * upper-cased. Every query, insert, update and delete is keyed on that NIF_DEC. strTabla picks the
 * table, and kColumnas, valores() and the column reads in lista all follow one column order.
 * Amounts are stored as plain text and parsed back by importe.
 */
#include "LibroFacturas.h"

#include "core/RuntimeError.h"
#include "core/Text.h"
#include "library/IniFile.h"

namespace {

// This order must match valores() and lista's fila[0]..fila[10]; Alta's twelve placeholders are
// NIF_DEC plus these eleven.
const QString kColumnas =
    QStringLiteral("EJERCICIO, NUMERO, SERIE, FECHA, NIF, NOMBRE, BASE, TIPO, CUOTA, RECARGO, TOTAL");

// Text that does not parse becomes a default Currency, so one bad amount does not stop the whole
// list.
Currency importe(const Value& v) {
    Currency c;
    return Currency::tryFromPlainText(v.toText(), c) ? c : Currency();
}

// Stores trimmed text and an upper-case NIF, the same treatment the constructor gives the
// declarant's NIF.
std::vector<Value> valores(const Factura& f) {
    // Amounts in the database's normal form, the year and number as integers.
    return {Value(f.intEjercicio),
            Value(f.intNumero),
            Value(trimBlanks(f.strSerie)),
            Value(f.strFecha),
            Value(trimBlanks(f.strNif).toUpper()),
            Value(trimBlanks(f.strNombre)),
            Value(f.curBase.toPlainText()),
            Value(f.curTipo.toPlainText()),
            Value(f.curCuota.toPlainText()),
            Value(f.curRecargo.toPlainText()),
            Value(f.curTotal.toPlainText())};
}

} // namespace

// IDIOMA falls back to "C"; the database path and NIF are read from different sections.
ParametrosFacturas ParametrosFacturas::leer(const QString& rutaIni) {
    ParametrosFacturas p;
    p.strIdioma =
        IniFile::read(rutaIni, QStringLiteral("Opciones"), QStringLiteral("IDIOMA"), QStringLiteral("C"));
    p.strBaseDatos = IniFile::read(rutaIni, QStringLiteral("Opciones"), QStringLiteral("BASEDATOSESCRITURA"));
    p.strNif = IniFile::read(rutaIni, QStringLiteral("Parametros"), QStringLiteral("NIF"));
    return p;
}

Currency Factura::curCuotaDe(Currency base, Currency tipo) {
    return (base * tipo).dividedBy(100).roundedHalfAwayFromZero(2);
}

LibroFacturas::LibroFacturas(const QString& rutaBaseDatos, const QString& strNif)
    : m_db(std::make_unique<Database>()), m_strNif(trimBlanks(strNif).toUpper()) {
    // A blank or all-space path throws before any open is tried.
    if (trimBlanks(rutaBaseDatos).isEmpty())
        throw RuntimeError(QStringLiteral("No se ha indicado la base de datos."));
    m_db->open(rutaBaseDatos, Database::OpenMode::ReadWrite);
}

QString LibroFacturas::strTabla(Libro libro) {
    return libro == Libro::Emitidas ? QStringLiteral("EMITIDAS") : QStringLiteral("RECIBIDAS");
}

QList<Factura> LibroFacturas::lista(Libro libro) const {
    const QueryResult r =
        m_db->query(QStringLiteral("SELECT %1 FROM %2 WHERE NIF_DEC = ? ORDER BY EJERCICIO, NUMERO")
                        .arg(kColumnas, strTabla(libro)),
                    {Value(m_strNif)});
    QList<Factura> facturas;
    for (const auto& fila : r.rows) {
        Factura f;
        f.intEjercicio = fila[0].toInt();
        f.intNumero = fila[1].toInt();
        f.strSerie = fila[2].toText();
        f.strFecha = fila[3].toText();
        f.strNif = fila[4].toText();
        f.strNombre = fila[5].toText();
        f.curBase = importe(fila[6]);
        f.curTipo = importe(fila[7]);
        f.curCuota = importe(fila[8]);
        f.curRecargo = importe(fila[9]);
        f.curTotal = importe(fila[10]);
        facturas.append(f);
    }
    return facturas;
}

int LibroFacturas::intSiguienteNumero(Libro libro, int intEjercicio) const {
    // COALESCE makes the first number of an empty year 1. Otherwise it is the highest number plus
    // one, so with 1, 2 and 5 it gives 6 and gaps are not reused.
    const Value v = m_db->scalar(
        QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) + 1 FROM %1 WHERE NIF_DEC = ? AND EJERCICIO = ?")
            .arg(strTabla(libro)),
        {Value(m_strNif), Value(intEjercicio)});
    return v.toInt();
}

bool LibroFacturas::booExiste(Libro libro, int intEjercicio, int intNumero) const {
    return m_db->scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM %1 WHERE NIF_DEC = ? AND EJERCICIO = ? AND NUMERO = ?")
                            .arg(strTabla(libro)),
                        {Value(m_strNif), Value(intEjercicio), Value(intNumero)})
               .toInt() > 0;
}

// The NIF_DEC value comes first, then the invoice's values in kColumnas order.
void LibroFacturas::Alta(Libro libro, const Factura& factura) {
    std::vector<Value> p{Value(m_strNif)};
    for (Value& v : valores(factura))
        p.push_back(std::move(v));
    m_db->exec(QStringLiteral("INSERT INTO %1 (NIF_DEC, %2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(strTabla(libro), kColumnas),
               p);
}

// The SET values come first, then the WHERE keys. The invoice's own year and number may differ
// from the old ones, which renumbers it.
void LibroFacturas::Modificar(Libro libro, int intEjercicio, int intNumero, const Factura& factura) {
    std::vector<Value> p = valores(factura);
    p.push_back(Value(m_strNif));
    p.push_back(Value(intEjercicio));
    p.push_back(Value(intNumero));
    const int n =
        m_db->exec(QStringLiteral("UPDATE %1 SET EJERCICIO = ?, NUMERO = ?, SERIE = ?, FECHA = ?, NIF = ?, "
                                  "NOMBRE = ?, BASE = ?, TIPO = ?, CUOTA = ?, RECARGO = ?, TOTAL = ? "
                                  "WHERE NIF_DEC = ? AND EJERCICIO = ? AND NUMERO = ?")
                       .arg(strTabla(libro)),
                   p);
    // If no row matched, for example because the invoice was deleted or renumbered in the
    // meantime, this throws.
    if (n != 1) throw RuntimeError(QStringLiteral("La factura ya no está en el libro."));
}

void LibroFacturas::Baja(Libro libro, int intEjercicio, int intNumero) {
    const int n =
        m_db->exec(QStringLiteral("DELETE FROM %1 WHERE NIF_DEC = ? AND EJERCICIO = ? AND NUMERO = ?")
                       .arg(strTabla(libro)),
                   {Value(m_strNif), Value(intEjercicio), Value(intNumero)});
    if (n != 1) throw RuntimeError(QStringLiteral("La factura ya no está en el libro."));
}

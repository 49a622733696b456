#include "ImportacionAnterior.h"

#include "components/GestorConexionesSQL.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/copias/TablasAjenas.h"
#include "core/LockedFile.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace TablasAjenas;

namespace {

// The filter's parameters: the year and, where the filter names one, the model.
enum class Filtro { Ninguno, ValAnio, ValAnioModelo, AnioDesde };

} // namespace

struct ImportacionAnterior::Tabla {
    const char* nombre;
    Filtro filtro;
};

namespace {

// The model of the annual returns brought over.
constexpr const char* kModelo = "390";

// VAL(x): the number at the start of a text, as the previous year's filters
// read the year: leading blanks skipped, an optional sign, digits (blanks
// between them ignored), an optional decimal point and decimals; anything
// else ends the number. No digits gives 0; NULL stays NULL, so a row
// without a year is not copied.
void funcionVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!p) {
        sqlite3_result_null(ctx);
        return;
    }
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (blanco(*p))
        ++p;
    double signo = 1;
    if (*p == '+' || *p == '-') {
        if (*p == '-') signo = -1;
        ++p;
    }
    double valor = 0, escala = 0;
    for (; *p; ++p) {
        if (blanco(*p)) continue;
        if (*p == '.' && escala == 0) {
            escala = 1;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        if (escala > 0) {
            escala /= 10;
            valor += (*p - '0') * escala;
        } else {
            valor = valor * 10 + (*p - '0');
        }
    }
    sqlite3_result_double(ctx, signo * valor);
}

bool mismoFichero(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// What the first bytes of a file say it is.
enum class Formato { SQLite, OtraBaseDatos, Otro };
Formato formatoDe(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return Formato::Otro;
    const QByteArray cabecera = f.read(32);
    if (cabecera.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return Formato::SQLite;
    // The database files written by the previous program's Windows version.
    if (cabecera.mid(4, 15) == QByteArrayLiteral("Standard Jet DB")) return Formato::OtraBaseDatos;
    return Formato::Otro;
}

const char* const kDeclarantes = "PERSONAS";

} // namespace

namespace {
// The returns' tables in the order they are copied. A year kept as text is
// read by its value (VAL), so " 2005" counts as 2005; the invoice tables keep
// the year as a number and bring that year and every later one.
const ImportacionAnterior::Tabla kDeclaraciones[] = {
    {"DECLARACIONES", Filtro::ValAnioModelo},
    {"DEC_390", Filtro::ValAnio},
    {"LIBROS_FACTURAS", Filtro::ValAnioModelo},
    {"EMITIDAS", Filtro::AnioDesde},
    {"RECTIFICADAS", Filtro::AnioDesde},
    {"RECIBIDAS", Filtro::AnioDesde},
    {"LISTA_NIF", Filtro::Ninguno},
    {"PRORRATA", Filtro::ValAnio},
};
} // namespace

ImportacionAnterior::ImportacionAnterior(const QString& anterior, const QString& destino,
                                         const QString& strIdioma, const QString& bdLectura)
    : m_anterior(anterior), m_destino(destino), m_idioma(strIdioma), m_bdLectura(bdLectura) {}

ImportacionAnterior::~ImportacionAnterior() {
    m_unidad.reset();
    if (m_lectura) {
        try {
            m_origen->dbBaseDatos()->exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

bool ImportacionAnterior::booHayDeclaraciones(Database& bd) {
    return !bd.query(QStringLiteral("SELECT 1 FROM DECLARACIONES LIMIT 1")).rows.empty();
}

QString ImportacionAnterior::texto(const QString& spanish, const QString& basque) const {
    return textFor(m_idioma, spanish, basque);
}

void ImportacionAnterior::Abrir() {
    const QString noCorresponde =
        texto(QStringLiteral("El archivo '%1' no es una base de datos del programa del ejercicio anterior."),
              QStringLiteral("'%1' fitxategia ez da aurreko ekitaldiko programaren datu-base bat."))
            .arg(m_anterior);
    if (!QFileInfo(m_anterior).isFile())
        throw RuntimeError(
            texto(QStringLiteral("No existe el fichero '%1'."), QStringLiteral("Ez dago '%1' fitxategia."))
                .arg(m_anterior));
    switch (formatoDe(m_anterior)) {
    case Formato::SQLite:
        break;
    case Formato::OtraBaseDatos:
        throw RuntimeError(
            texto(
                QStringLiteral(
                    "El archivo '%1' es una base de datos del programa del ejercicio anterior para "
                    "Windows, que este programa no puede leer."),
                QStringLiteral("'%1' fitxategia Windows-erako aurreko ekitaldiko programaren datu-basea da, "
                               "eta programa honek ezin du irakurri."))
                .arg(m_anterior));
    case Formato::Otro:
        throw RuntimeError(noCorresponde);
    }
    if (mismoFichero(m_anterior, m_destino))
        throw RuntimeError(
            texto(
                QStringLiteral("El archivo '%1' es la base de datos de este ejercicio, no la del anterior."),
                QStringLiteral("'%1' fitxategia ekitaldi honetako datu-basea da, ez aurrekoarena."))
                .arg(m_anterior));

    // Read from a copy of its own, as a backup is: neither the file nor what
    // SQLite keeps beside it (-wal, -shm) is written or made.
    errno = 0;
    m_privada = std::make_unique<QTemporaryDir>();
    if (!m_privada->isValid()) {
        // The system's reason in the program's language, not Qt's own words.
        const int error = errno;
        throw RuntimeError(
            texto(QStringLiteral("No se pudo crear una carpeta temporal: %1"),
                  QStringLiteral("Ezin izan da aldi baterako karpeta bat sortu: %1"))
                .arg(error != 0 ? describeSystemError(error, m_idioma) : m_privada->errorString()));
    }
    const QString fuente = copiaParaLeer(m_anterior, m_privada->path(), m_idioma);
    m_origen = std::make_unique<ConexionBDSqlite>();
    if (!m_origen->booAbrir(fuente, 0, true)) throw RuntimeError(noCorresponde);
    Database& origen = *m_origen->dbBaseDatos();
    // Nothing stored in the file (a trigger, a view, a default) may call a
    // function with side effects, or write into the schema, while we read it.
    sqlite3_db_config(origen.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    origen.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    if (sqlite3_create_function_v2(origen.handle(), "VAL", 1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                   &funcionVal, nullptr, nullptr, nullptr) != SQLITE_OK)
        origen.fail(QStringLiteral("VAL"));
    registrarFunciones(origen);
    origen.exec(QStringLiteral("BEGIN"));
    m_lectura = true;

    const QString problema = problemaIntegridad(origen);
    if (!problema.isEmpty())
        throw RuntimeError(texto(QStringLiteral("La base de datos '%1' está dañada: %2"),
                                 QStringLiteral("'%1' datu-basea hondatuta dago: %2"))
                               .arg(m_anterior, problema));
    const QString version = strComprobarVersionEsquema(origen, m_anterior, m_idioma);
    if (!version.isEmpty()) throw RuntimeError(version);

    m_diccionario = std::make_unique<DiccionarioDatos>(m_bdLectura, m_idioma);
    m_escritura = std::make_unique<ConexionBDSqlite>();
    if (!m_escritura->booAbrir(m_destino, 0, false)) throw RuntimeError(m_escritura->strUltimoError());
    // The checks of the rows brought run on this year's database.
    registrarFunciones(*m_escritura->dbBaseDatos());
    comprobarTabla(QString::fromLatin1(kDeclarantes));
    for (const Tabla& t : kDeclaraciones)
        comprobarTabla(QString::fromLatin1(t.nombre));
    m_unidad = std::make_unique<Database::Transaction>(*m_escritura->dbBaseDatos());
}

void ImportacionAnterior::comprobarTabla(const QString& tabla) {
    Database& origen = *m_origen->dbBaseDatos();
    if (tipoObjeto(origen, QStringLiteral("main"), tabla) != TipoObjeto::Tabla)
        throw RuntimeError(
            texto(
                QStringLiteral("El archivo '%1' no es una base de datos del programa del ejercicio anterior: "
                               "%2 no es una tabla de datos."),
                QStringLiteral("'%1' fitxategia ez da aurreko ekitaldiko programaren datu-base bat: %2 ez da "
                               "datu-taula bat."))
                .arg(m_anterior, tabla));
    QStringList ajenas;
    columnasConocidas(columnasTabla(*m_escritura->dbBaseDatos(), QStringLiteral("main"), tabla),
                      columnasTabla(origen, QStringLiteral("main"), tabla), ajenas);
    if (!ajenas.isEmpty())
        throw RuntimeError(
            texto(
                QStringLiteral("La base de datos '%1' tiene un formato que este programa no conoce: la tabla "
                               "%2 tiene las columnas %3."),
                QStringLiteral("'%1' datu-baseak programa honek ezagutzen ez duen formatua du: %2 taulak %3 "
                               "zutabeak ditu."))
                .arg(m_anterior, tabla, ajenas.join(QStringLiteral(", "))));
}

int ImportacionAnterior::copiar(const Tabla& tabla) {
    if (!m_unidad) throw RuntimeError(QStringLiteral("La importación no se ha abierto"), 91);
    Database& origen = *m_origen->dbBaseDatos();
    Database& destino = *m_escritura->dbBaseDatos();
    const QString nombre = Database::checkedIdentifier(QString::fromLatin1(tabla.nombre));
    QStringList ajenas;
    const QStringList columnas =
        columnasConocidas(columnasTabla(destino, QStringLiteral("main"), nombre),
                          columnasTabla(origen, QStringLiteral("main"), nombre), ajenas);
    // Inserted by name: a column order of the previous year's table that
    // differs from ours puts no value in the wrong column.
    const QString lista = columnas.join(QStringLiteral(", "));
    QString donde;
    std::vector<Value> parametros;
    switch (tabla.filtro) {
    case Filtro::Ninguno:
        break;
    case Filtro::ValAnio:
        donde = QStringLiteral("VAL(EJERCICIO) = ?");
        parametros = {Value(kEjercicio)};
        break;
    case Filtro::ValAnioModelo:
        donde = QStringLiteral("VAL(EJERCICIO) = ? AND MODELO = ?");
        parametros = {Value(kEjercicio), Value(QString::fromLatin1(kModelo))};
        break;
    case Filtro::AnioDesde:
        donde = QStringLiteral("EJERCICIO >= ?");
        parametros = {Value(kEjercicio)};
        break;
    }
    // A value the program cannot hold (of another type, or longer than its
    // field) refuses the file; the unit of work takes back what was copied.
    const ValorNoValido valor = columnaNoValida(
        origen, QStringLiteral("main"), nombre,
        m_diccionario->reglas(destino, QStringLiteral("main"), nombre, columnas), donde, parametros);
    if (valor.hallado()) throw RuntimeError(noValida(strValorNoValido(valor, nombre, m_idioma)));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(lista, nombre);
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde;
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    Database::Statement leer(origen, sql);
    leer.bindAll(parametros);
    Database::Statement escribir(destino, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(nombre, lista, marcas.join(QStringLiteral(", "))));
    // The rows this year's database held before this table's copy: a key
    // one of them holds is no fault of the previous year's file.
    const qint64 previas =
        destino.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(nombre))
            .toText()
            .toLongLong();
    m_traidas.insert(nombre.toUpper(), previas);
    int filas = 0;
    while (leer.step()) {
        // Each value goes over as SQLite holds it: no conversion on the way.
        for (int i = 0; i < columnas.size(); ++i)
            if (sqlite3_bind_value(escribir.handle(), i + 1, sqlite3_column_value(leer.handle(), i)) !=
                SQLITE_OK)
                destino.fail(nombre);
        try {
            escribir.step();
        } catch (const RuntimeError& e) {
            // A row our schema refuses is told in our words, as a restore
            // tells it; a failing disk as it is. A key this year's database
            // already held is a conflict with this year's data, told as such.
            const int codigo = DatabaseError::codeOf(e);
            if ((codigo & 0xff) != SQLITE_CONSTRAINT) throw;
            const QString existente =
                (codigo == SQLITE_CONSTRAINT_PRIMARYKEY || codigo == SQLITE_CONSTRAINT_UNIQUE)
                    ? claveExistente(nombre, columnas, leer, previas)
                    : QString();
            throw RuntimeError(existente.isEmpty()
                                   ? noValida(strReglaIncumplida(codigo, nombre, m_idioma))
                                   : strClaveExistente(nombre, m_destino, existente, m_idioma),
                               e.number());
        }
        escribir.reset();
        ++filas;
    }
    return filas;
}

QString ImportacionAnterior::claveExistente(const QString& tabla, const QStringList& columnas,
                                            const Database::Statement& fila, qint64 previas) {
    Database& destino = *m_escritura->dbBaseDatos();
    QStringList condiciones;
    std::vector<int> posiciones;
    for (const auto& f :
         destino
             .query(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
                    {Value(tabla)})
             .rows) {
        qsizetype i = columnas.size() - 1;
        while (i >= 0 && columnas.at(i).compare(f[0].toText(), Qt::CaseInsensitive) != 0)
            --i;
        if (i < 0) return {};
        condiciones << QStringLiteral("%1 = ?").arg(Database::checkedIdentifier(columnas.at(i)));
        posiciones.push_back(static_cast<int>(i));
    }
    if (condiciones.isEmpty()) return {};
    Database::Statement buscar(destino, QStringLiteral("SELECT 1 FROM %1 WHERE rowid <= ? AND %2")
                                            .arg(tabla, condiciones.join(QStringLiteral(" AND "))));
    buscar.bind(1, Value(QString::number(previas)));
    for (size_t k = 0; k < posiciones.size(); ++k)
        if (sqlite3_bind_value(buscar.handle(), static_cast<int>(k) + 2,
                               sqlite3_column_value(fila.handle(), posiciones[k])) != SQLITE_OK)
            destino.fail(tabla);
    if (!buscar.step()) return {};
    // Read as text once bound, as the values went over.
    QStringList clave;
    for (const int i : posiciones) {
        const auto* valor = reinterpret_cast<const char*>(sqlite3_column_text(fila.handle(), i));
        clave << columnas.at(i) + QLatin1Char(' ') + (valor ? QString::fromUtf8(valor) : QString());
    }
    return clave.join(QStringLiteral(", "));
}

QString ImportacionAnterior::noValida(const QString& detalle) const {
    // The dialog adds that nothing was imported.
    return texto(QStringLiteral("La base de datos '%1' no es válida: %2"),
                 QStringLiteral("'%1' datu-basea ez da baliozkoa: %2"))
        .arg(m_anterior, detalle);
}

int ImportacionAnterior::intCopiarDeclarantes() {
    return copiar(Tabla{kDeclarantes, Filtro::Ninguno});
}

int ImportacionAnterior::intCopiarDeclaraciones() {
    int filas = 0;
    for (const Tabla& t : kDeclaraciones)
        filas += copiar(t);
    return filas;
}

void ImportacionAnterior::Confirmar() {
    if (!m_unidad) throw RuntimeError(QStringLiteral("La importación no se ha abierto"), 91);
    // Rows brought that do not belong together are never kept: the unit
    // rolls back. The rows this year's database held before are not judged.
    const RelacionNoValida relacion =
        relacionNoValida(*m_escritura->dbBaseDatos(), QStringLiteral("main"), *m_diccionario, &m_traidas);
    if (relacion.hallada()) throw RuntimeError(noValida(strRelacionNoValida(relacion, m_idioma)));
    m_unidad->commit();
    m_unidad.reset();
}

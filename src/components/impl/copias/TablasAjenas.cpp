#include "TablasAjenas.h"

#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/iva/Pantallas.h"
#include "components/impl/pantallas/GestorPantallasBD.h"
#include "core/Currency.h"
#include "core/Database.h"
#include "core/RuntimeError.h"
#include "core/TablasDeclaracion.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace TablasAjenas {

TipoObjeto tipoObjeto(Database& db, const QString& esquema, const QString& nombre) {
    const QueryResult r =
        db.query(QStringLiteral("SELECT type, sql FROM %1.sqlite_master WHERE name = ? COLLATE NOCASE AND "
                                "type IN ('table', 'view')")
                     .arg(Database::checkedIdentifier(esquema)),
                 {Value(nombre)});
    if (r.rows.empty()) return TipoObjeto::Ninguno;
    const auto& fila = r.rows.front();
    const bool tabla =
        fila.at(0).toText() == QLatin1String("table") &&
        trimBlanks(fila.at(1).toText()).startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive);
    return tabla ? TipoObjeto::Tabla : TipoObjeto::Otro;
}

QStringList columnasTabla(Database& db, const QString& esquema, const QString& tabla) {
    QStringList columnas;
    for (const auto& fila :
         db.query(QStringLiteral("SELECT name FROM pragma_table_xinfo(?, ?)"), {Value(tabla), Value(esquema)})
             .rows)
        columnas << fila.at(0).toText();
    return columnas;
}

QStringList columnasConocidas(const QStringList& nuestras, const QStringList& suyas, QStringList& ajenas) {
    QStringList columnas;
    for (const QString& c : suyas) {
        qsizetype j = -1;
        for (qsizetype i = 0; i < nuestras.size() && j < 0; ++i)
            if (nuestras.at(i).compare(c, Qt::CaseInsensitive) == 0) j = i;
        if (j < 0)
            ajenas << c;
        else
            columnas << Database::checkedIdentifier(nuestras.at(j));
    }
    return columnas;
}

QString problemaIntegridad(Database& db) {
    QStringList hallazgos;
    for (const auto& fila : db.query(QStringLiteral("PRAGMA integrity_check")).rows)
        hallazgos << fila.at(0).toText();
    if (hallazgos == QStringList{QStringLiteral("ok")}) return {};
    return hallazgos.mid(0, 3).join(QStringLiteral("; "));
}

QString copiaParaLeer(const QString& origen, const QString& carpeta, const QString& idioma) {
    const QString fuente = QDir(carpeta).filePath(QStringLiteral("copia.mdb"));
    auto copiar = [&](const QString& de, const QString& a) {
        if (!QFile::copy(de, a))
            throw RuntimeError(textFor(idioma, QStringLiteral("No se ha podido leer el archivo '%1'."),
                                       QStringLiteral("Ezin izan da '%1' fitxategia irakurri."))
                                   .arg(QDir::toNativeSeparators(de)));
        QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
    };
    if (!QFileInfo(origen).isFile())
        throw RuntimeError(textFor(idioma, QStringLiteral("No existe el archivo '%1'."),
                                   QStringLiteral("Ez dago '%1' fitxategia."))
                               .arg(QDir::toNativeSeparators(origen)));
    copiar(origen, fuente);
    bool aparte = false;
    for (const char* sufijo : {"-wal", "-journal"})
        if (QFileInfo(origen + QLatin1String(sufijo)).isFile()) {
            copiar(origen + QLatin1String(sufijo), fuente + QLatin1String(sufijo));
            aparte = true;
        }
    // Opened for writing once, the copy takes its log in (or rolls its journal back).
    if (aparte) {
        try {
            Database db;
            db.open(fuente, Database::OpenMode::ReadWrite);
        } catch (const RuntimeError&) {
            // Not a database: the checks that follow say so.
        }
    }
    return fuente;
}

namespace {
// What the entry boxes bound to each field take ("OBJETO.CAMPO", folded):
// the widest integer part of any of them and whether one takes a sign, as
// the screen component sets the boxes up. The boxes are the controls "txt";
// a field shown by labels alone is typed nowhere. A field the tax component
// computes (a total of typed boxes) may be wider than its box: it takes what
// its field of the dictionary holds, which the filing writes whole, and a
// sign where one of the rules that compute it can give one.
struct Caja {
    int enteras = 0;
    bool signo = false;
};
// The computed fields (of calculados, each with the rules that compute it)
// that are never below zero: those every rule of which gives no value below
// zero, a sum where each input is never below zero, and that no box takes
// with a sign. An input is never below zero when it is such a computed
// field, or a field typed only in boxes without a sign (cajas). Found one
// after another until nothing more is: a field whose inputs go round back
// to it is never found.
QSet<QString> calculadosNoNegativos(const QHash<QString, std::vector<const ReglaCalculo*>>& calculados,
                                    const QHash<QString, Caja>& cajas) {
    QSet<QString> hallados;
    auto entradaNoNegativa = [&](const QString& entrada) {
        const QString clave = entrada.toCaseFolded();
        const auto c = cajas.constFind(clave);
        if (c != cajas.cend() && c->signo) return false;
        if (calculados.contains(clave)) return hallados.contains(clave);
        return c != cajas.cend() && c->enteras > 0;
    };
    for (bool mas = true; mas;) {
        mas = false;
        for (auto it = calculados.cbegin(); it != calculados.cend(); ++it) {
            if (hallados.contains(it.key())) continue;
            const auto c = cajas.constFind(it.key());
            if (c != cajas.cend() && c->signo) continue;
            const bool noNegativo = std::all_of(it->begin(), it->end(), [&](const ReglaCalculo* r) {
                switch (r->signo) {
                case ReglaCalculo::Signo::NoNegativo:
                    return true;
                case ReglaCalculo::Signo::ComoEntradas:
                    return std::all_of(r->entradas.begin(), r->entradas.end(), entradaNoNegativa);
                case ReglaCalculo::Signo::Cualquiera:
                    break;
                }
                return false;
            });
            if (noNegativo) {
                hallados.insert(it.key());
                mas = true;
            }
        }
    }
    return hallados;
}

// What the entry boxes of each field take (cajasDeCampos), and the values
// that the program writes into each mark ("OBJETO.CAMPO", folded): the
// empty mark of a new return and what each control bound to it writes.
QHash<QString, Caja> cajasDeCampos(const QString& bdLectura, Database& referencia,
                                   QHash<QString, QStringList>& marcas) {
    QHash<QString, std::pair<QString, std::pair<int, int>>> definicion; // field -> type, length, decimals
    for (const auto& f :
         referencia.query(QStringLiteral("SELECT OBJETO, CAMPO, TIPO, LONGITUD, DECIMALES FROM OBJETOS"))
             .rows)
        definicion.insert((f[0].toText() + QLatin1Char('.') + f[1].toText()).toCaseFolded(),
                          {f[2].toText().toUpper(), {f[3].toInt(), f[4].toInt()}});
    for (auto it = definicion.cbegin(); it != definicion.cend(); ++it)
        if (it->first == QLatin1String("MARCA")) marcas.insert(it.key(), {QString()});
    ConexionBDSqlite conexion;
    if (!conexion.booAbrir(bdLectura, 0, true)) throw RuntimeError(conexion.strUltimoError());
    GestorPantallasBD pantallas;
    pantallas.booInicializar(conexion);
    QHash<QString, Caja> cajas;
    for (const QString& nombre : pantallas.lstPantallas())
        for (const GestorPantallasBD::Enlace& e : pantallas.definicion(nombre)->enlaces) {
            const QString clave = (e.objeto + QLatin1Char('.') + e.campo).toCaseFolded();
            if (const auto m = marcas.find(clave); m != marcas.end()) {
                for (const QString& v : GestorPantallasBD::valoresMarca(e))
                    if (!m->contains(v)) m->append(v);
                continue;
            }
            if (e.control.compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0) continue;
            const auto d = definicion.constFind(clave);
            if (d == definicion.cend()) continue;
            const GestorPantallasBD::Regla r =
                GestorPantallasBD::reglaDe(e, d->first, d->second.first, d->second.second);
            if (r.formato != QLatin1String("IMPORTE") && r.formato != QLatin1String("NUMERO")) continue;
            Caja& c = cajas[clave];
            c.enteras = std::max(c.enteras, r.digitos - r.decimales);
            c.signo = c.signo || r.signo;
        }
    const RegistroPantallas registro = registroEstandar();
    QHash<QString, std::vector<const ReglaCalculo*>> calculados; // field -> the rules that compute it
    for (const QString& nombre : registro.pantallas())
        for (const ReglaCalculo& calculo : registro.buscar(nombre)->calculos)
            calculados[(calculo.strObjeto + QLatin1Char('.') + calculo.strCampo).toCaseFolded()].push_back(
                &calculo);
    const QSet<QString> noNegativos = calculadosNoNegativos(calculados, cajas);
    for (auto it = calculados.cbegin(); it != calculados.cend(); ++it) {
        const auto d = definicion.constFind(it.key());
        if (d == definicion.cend() || d->first == QLatin1String("TEXTO") ||
            d->first == QLatin1String("MARCA"))
            continue;
        Caja& c = cajas[it.key()];
        c.enteras = std::max(c.enteras, d->second.first - d->second.second);
        c.signo = c.signo || !noNegativos.contains(it.key());
    }
    return cajas;
}

QStringList codigos(Database& referencia, const QString& sql) {
    QStringList out;
    for (const auto& f : referencia.query(sql).rows)
        out << f[0].toText();
    return out;
}
} // namespace

DiccionarioDatos::DiccionarioDatos(const QString& bdLectura, const QString& idioma) {
    Database referencia;
    referencia.open(bdLectura, Database::OpenMode::ReadOnly);
    QHash<QString, QStringList> marcas;
    const QHash<QString, Caja> cajas = cajasDeCampos(bdLectura, referencia, marcas);
    // A field maps to the column of its own name in the tables of its object's
    // mappings, and to the column a mapping row names for it (a key that
    // another table spells otherwise). A mapping that only loads (a list's)
    // shows a column another object writes: it sets the column's rule only
    // where no mapping that stores reaches the column.
    const QueryResult r = referencia.query(QStringLiteral(
        "SELECT c.TABLA, o.CAMPO, o.TIPO, o.LONGITUD, o.DECIMALES, o.OBJETO, o.CAMPO, c.SOLO_LECTURA FROM "
        "CONEXIONES c JOIN OBJETOS o ON o.OBJETO = c.OBJETO UNION SELECT c.TABLA, cc.COLUMNA, o.TIPO, "
        "o.LONGITUD, o.DECIMALES, o.OBJETO, o.CAMPO, c.SOLO_LECTURA FROM CONEXIONES_CAMPOS cc JOIN "
        "CONEXIONES c ON c.CONEXION = cc.CONEXION JOIN OBJETOS o ON o.OBJETO = cc.OBJETO AND o.CAMPO = "
        "cc.CAMPO"));
    QSet<QString> escritas; // folded "TABLA.COLUMNA" that a mapping which stores reaches
    for (const auto& fila : r.rows)
        if (fila[7].toInt() == 0)
            escritas.insert((fila[0].toText() + QLatin1Char('.') + fila[1].toText()).toCaseFolded());
    for (const auto& fila : r.rows) {
        const QString clave = (fila[0].toText() + QLatin1Char('.') + fila[1].toText()).toCaseFolded();
        if (fila[7].toInt() != 0 && escritas.contains(clave)) continue;
        const QString tipo = fila[2].toText().toUpper();
        const bool importe = tipo == QLatin1String("IMPORTE") || tipo == QLatin1String("PORCENTAJE") ||
                             tipo == QLatin1String("REAL");
        // A whole number kept as text (the year of a return) is read by its
        // value, blanks and all: its screen length does not bound the text.
        const int longitud = tipo == QLatin1String("ENTERO") ? 0 : fila[3].toInt();
        const int decimales = fila[4].toInt();
        Caja caja = cajas.value((fila[5].toText() + QLatin1Char('.') + fila[6].toText()).toCaseFolded());
        // What a box keeps of an amount is what its field holds: its length
        // less its decimals, the integer digits the filing writes.
        if (importe && caja.enteras > 0 && longitud > decimales)
            caja.enteras = std::min(caja.enteras, longitud - decimales);
        const bool sinSigno = caja.enteras > 0 && !caja.signo;
        const QStringList valores =
            tipo == QLatin1String("MARCA")
                ? marcas.value((fila[5].toText() + QLatin1Char('.') + fila[6].toText()).toCaseFolded())
                : QStringList();
        // A column that two fields reach takes the wider of their rules.
        auto it = m_campos.find(clave);
        if (it == m_campos.end()) {
            m_campos.insert(clave, {longitud, importe, decimales, caja.enteras, sinSigno, valores});
        } else {
            if (it->valores.isEmpty() || valores.isEmpty()) {
                it->valores.clear();
            } else {
                for (const QString& v : valores)
                    if (!it->valores.contains(v)) it->valores << v;
            }
            it->longitud = (it->longitud == 0 || longitud == 0) ? 0 : std::max(it->longitud, longitud);
            it->importe = it->importe && importe;
            it->decimales = std::max(it->decimales, decimales);
            it->enteras = (it->enteras == 0 || caja.enteras == 0) ? 0 : std::max(it->enteras, caja.enteras);
            it->sinSigno = it->sinSigno && sinSigno;
        }
    }
    if (m_campos.isEmpty())
        throw RuntimeError(textFor(idioma, "La base de datos '%1' no define el diccionario de datos.",
                                   "'%1' datu-baseak ez du datu-hiztegia definitzen.")
                               .arg(bdLectura));

    ejercicios = codigos(referencia, QStringLiteral("SELECT VALOR FROM DECLARACION_COMBOS WHERE TIPO = "
                                                    "'EJERCICIO' ORDER BY ORDEN"));
    periodos = codigos(referencia, QStringLiteral("SELECT VALOR FROM LISTA_PERIODOS ORDER BY ORDEN"));
    if (ejercicios.isEmpty() || periodos.isEmpty())
        throw RuntimeError(textFor(idioma, "La base de datos '%1' no define los ejercicios y los periodos.",
                                   "'%1' datu-baseak ez ditu ekitaldiak eta aldiak definitzen.")
                               .arg(bdLectura));
    // The text boxes of a return filed with the code of a list: the field of
    // the model's object whose box is that text box.
    const QueryResult textos = referencia.query(QStringLiteral(
        "SELECT c.TABLA, o.CAMPO, t.LISTA FROM TEXTOS_CASILLAS t JOIN MAESTRO_OBJETOS m ON m.OBJETO = "
        "'DEC_' || t.MODELO JOIN OBJETOS o ON o.OBJETO = m.OBJETO AND o.CASILLA = m.DESPLAZAMIENTO + "
        "t.CASILLA_TEXTO JOIN CONEXIONES c ON c.OBJETO = o.OBJETO AND c.CONEXION = o.OBJETO"));
    for (const auto& f : textos.rows)
        listas.push_back(
            {Database::checkedIdentifier(f[0].toText()), Database::checkedIdentifier(f[1].toText()),
             codigos(
                 referencia,
                 QStringLiteral("SELECT CODIGO FROM %1").arg(Database::checkedIdentifier(f[2].toText())))});
}

std::vector<ReglaColumna> DiccionarioDatos::reglas(Database& nuestra, const QString& esquema,
                                                   const QString& tabla, const QStringList& columnas) const {
    QHash<QString, QString> tipos; // folded column -> declared type
    QSet<QString> obligatorias;    // folded columns declared NOT NULL
    for (const auto& fila :
         nuestra
             .query(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_xinfo(?, ?)"),
                    {Value(tabla), Value(esquema)})
             .rows) {
        tipos.insert(fila[0].toText().toCaseFolded(), fila[1].toText().toUpper());
        if (fila[2].toInt() != 0) obligatorias.insert(fila[0].toText().toCaseFolded());
    }
    std::vector<ReglaColumna> out;
    for (const QString& columna : columnas) {
        ReglaColumna r;
        r.columna = Database::checkedIdentifier(columna);
        const QString tipo = tipos.value(columna.toCaseFolded());
        if (tipo == QLatin1String("TEXT")) r.clase = ReglaColumna::Clase::Texto;
        if (tipo == QLatin1String("INTEGER")) r.clase = ReglaColumna::Clase::Entero;
        r.obligatoria = obligatorias.contains(columna.toCaseFolded());
        const auto it = m_campos.constFind((tabla + QLatin1Char('.') + columna).toCaseFolded());
        if (it != m_campos.cend() && r.clase == ReglaColumna::Clase::Texto) {
            r.valores = it->valores;
            r.longitud = it->longitud;
            r.importe = it->importe;
            r.decimales = it->decimales;
            if (r.importe) {
                r.enteras = it->enteras;
                r.sinSigno = it->sinSigno;
            }
        }
        if (it != m_campos.cend() && r.clase == ReglaColumna::Clase::Entero) {
            r.enteras = it->enteras;
            r.sinSigno = it->sinSigno;
        }
        out.push_back(r);
    }
    return out;
}

namespace {
// ORV_IMPORTE(text, decimals): 1 when the text is an amount in the stored
// form with at most that many decimals (NULL passes: the NOT NULL rule judges it).
void funcionImporte(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    sqlite3_result_int(
        ctx, booImporteAlmacenado(QString::fromUtf8(texto, bytes), sqlite3_value_int(argv[1])) ? 1 : 0);
}

// ORV_PORCENTAJE_PRORRATA(total, deducible): the percentage the tax
// component gives a pro-rata line of those amounts, in the stored form;
// NULL when it gives none (the deductible amount is no share of the total)
// or an amount is no amount.
void funcionPorcentajeProrrata(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Currency importes[2];
    for (int i = 0; i < 2; ++i) {
        const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        if (!texto || !Currency::tryFromPlainText(QString::fromUtf8(texto, sqlite3_value_bytes(argv[i])),
                                                  importes[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const std::optional<Currency> porcentaje = ReglasComunes::porcentajeProrrata(importes[0], importes[1]);
    if (!porcentaje) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray texto = porcentaje->toPlainText().toUtf8();
    sqlite3_result_text(ctx, texto.constData(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
}
} // namespace

void registrarFunciones(Database& db) {
    if (sqlite3_create_function_v2(db.handle(), "ORV_IMPORTE", 2,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                   &funcionImporte, nullptr, nullptr, nullptr) != SQLITE_OK)
        db.fail(QStringLiteral("ORV_IMPORTE"));
    if (sqlite3_create_function_v2(db.handle(), "ORV_PORCENTAJE_PRORRATA", 2,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                   &funcionPorcentajeProrrata, nullptr, nullptr, nullptr) != SQLITE_OK)
        db.fail(QStringLiteral("ORV_PORCENTAJE_PRORRATA"));
}

bool booImporteAlmacenado(const QString& texto, int decimales) {
    Currency c;
    if (!Currency::tryFromPlainText(texto, c) || c.toPlainText() != texto) return false;
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    return punto < 0 || texto.size() - punto - 1 <= decimales;
}

ValorNoValido columnaNoValida(Database& db, const QString& esquema, const QString& tabla,
                              const std::vector<ReglaColumna>& reglas, const QString& donde,
                              const std::vector<Value>& parametros) {
    // Each case gives 2 * its rule's position, plus 1 for a missing value.
    QStringList casos, condiciones;
    for (size_t i = 0; i < reglas.size(); ++i) {
        const ReglaColumna& r = reglas[i];
        const QString c = Database::checkedIdentifier(r.columna);
        if (r.obligatoria) {
            const QString vacio = QStringLiteral("%1 IS NULL").arg(c);
            casos << QStringLiteral("WHEN %1 THEN %2").arg(vacio).arg(2 * i + 1);
            condiciones << vacio;
        }
        QStringList fallos;
        switch (r.clase) {
        case ReglaColumna::Clase::Cualquiera:
            break;
        case ReglaColumna::Clase::Texto:
            fallos << QStringLiteral("typeof(%1) NOT IN ('text', 'null')").arg(c);
            if (r.importe) {
                // The stored form; the length counts the digits.
                fallos << QStringLiteral("NOT ORV_IMPORTE(%1, %2)").arg(c).arg(r.decimales);
                if (r.longitud > 0)
                    fallos << QStringLiteral("length(replace(replace(%1, '-', ''), '.', '')) > %2")
                                  .arg(c)
                                  .arg(r.longitud);
                // The integer part as the boxes take it.
                if (r.enteras > 0)
                    fallos << QStringLiteral("length(replace(CASE WHEN instr(%1, '.') > 0 THEN substr(%1, 1, "
                                             "instr(%1, '.') - 1) ELSE %1 END, '-', '')) > %2")
                                  .arg(c)
                                  .arg(r.enteras);
                // A minus where no box of the field takes one.
                if (r.sinSigno) fallos << QStringLiteral("substr(%1, 1, 1) = '-'").arg(c);
            } else if (r.longitud > 0) {
                fallos << QStringLiteral("length(%1) > %2").arg(c).arg(r.longitud);
            }
            // A mark holds only what the program writes into it.
            if (!r.valores.isEmpty()) {
                QStringList valores;
                for (const QString& v : r.valores)
                    valores << Database::quoteLiteral(v);
                fallos << QStringLiteral("%1 NOT IN (%2)").arg(c, valores.join(QStringLiteral(", ")));
            }
            break;
        case ReglaColumna::Clase::Entero:
            // The program's integers are 32-bit.
            fallos << QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(c)
                   << QStringLiteral("%1 NOT BETWEEN -2147483648 AND 2147483647").arg(c);
            if (r.sinSigno) fallos << QStringLiteral("%1 < 0").arg(c);
            // The digits the boxes take (beyond 18 every 64-bit number fits).
            if (r.enteras > 0 && r.enteras < 19)
                fallos << QStringLiteral("%1 NOT BETWEEN -%2 AND %2")
                              .arg(c, QString(r.enteras, QLatin1Char('9')));
            break;
        }
        if (fallos.isEmpty()) continue;
        const QString condicion = QLatin1Char('(') + fallos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        casos << QStringLiteral("WHEN %1 THEN %2").arg(condicion).arg(2 * i);
        condiciones << condicion;
    }
    if (condiciones.isEmpty()) return {};
    QString filtro = condiciones.join(QStringLiteral(" OR "));
    if (!donde.isEmpty()) filtro = QStringLiteral("(%1) AND (%2)").arg(donde, filtro);
    const Value hallado =
        db.scalar(QStringLiteral("SELECT CASE %1 END FROM %2.%3 WHERE %4 LIMIT 1")
                      .arg(casos.join(QLatin1Char(' ')), Database::checkedIdentifier(esquema),
                           Database::checkedIdentifier(tabla), filtro),
                  parametros);
    if (hallado.isEmpty()) return {};
    const int n = hallado.toInt();
    return {reglas[static_cast<size_t>(n / 2)].columna, n % 2 == 1};
}

namespace {
// The parts of a return in tables of their own under its key, with the
// models each serves.
struct Parte {
    QString tabla;
    QStringList modelos;
};
const std::vector<Parte>& partes() {
    static const std::vector<Parte> p = [] {
        std::vector<Parte> r;
        for (const TablasDeclaracion::Tabla& t : TablasDeclaracion::tablas())
            if (t.nombre != QLatin1String("DECLARACIONES") &&
                t.clave == TablasDeclaracion::Clave::Declaracion)
                r.push_back({t.nombre, t.modelos});
        return r;
    }();
    return p;
}
const QStringList& kModelos = TablasDeclaracion::modelos();
// The periods of each model: the year for the annual summaries, the quarters
// for the quarterly returns, the months for the monthly ones (large
// companies and exporters, whose refund return is the 331).
enum class Periodicidad { Anual, Trimestral, Mensual };
const std::vector<std::pair<QStringList, Periodicidad>>& periodicidades() {
    static const std::vector<std::pair<QStringList, Periodicidad>> p = {
        {{"390", "391"}, Periodicidad::Anual},
        {{"300", "310"}, Periodicidad::Trimestral},
        {{"320", "330", "331"}, Periodicidad::Mensual}};
    return p;
}
// The codes of the list of periods of one kind: "0" the year, the other
// numbers the quarters, the letters the months.
QStringList periodosDe(const QStringList& periodos, Periodicidad p) {
    QStringList out;
    for (const QString& codigo : periodos) {
        bool numerico = false;
        codigo.toInt(&numerico);
        const Periodicidad suya = !numerico                      ? Periodicidad::Mensual
                                  : codigo == QLatin1String("0") ? Periodicidad::Anual
                                                                 : Periodicidad::Trimestral;
        if (suya == p) out << codigo;
    }
    return out;
}
const char* const kClave = "DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA";

QString lista(const QStringList& modelos) {
    QStringList l;
    for (const QString& m : modelos)
        l << Database::quoteLiteral(m);
    return l.join(QStringLiteral(", "));
}

// The first row the statement finds, as "COLUMNA valor, ..."; "" for none.
QString primeraFila(Database& db, const QString& sql, const std::vector<Value>& parametros = {}) {
    const QueryResult r = db.query(sql + QStringLiteral(" LIMIT 1"), parametros);
    if (r.rows.empty()) return {};
    QStringList partes;
    for (int i = 0; i < r.columns.size(); ++i)
        partes << r.columns[i] + QLatin1Char(' ') + r.rows[0][static_cast<size_t>(i)].toText();
    return partes.join(QStringLiteral(", "));
}

// The values of a list read from the reference database, bound: "?, ?, ...".
QString marcas(const QStringList& valores, std::vector<Value>& parametros) {
    QStringList m;
    for (const QString& v : valores) {
        m << QStringLiteral("?");
        parametros.push_back(Value(v));
    }
    return m.join(QStringLiteral(", "));
}
} // namespace

RelacionNoValida relacionNoValida(Database& db, const QString& esquema, const DiccionarioDatos& diccionario,
                                  const QHash<QString, qint64>* traidas) {
    const QString e = Database::checkedIdentifier(esquema) + QLatin1Char('.');
    const QString clave = QLatin1String(kClave);
    using T = RelacionNoValida::Tipo;
    // The first row of tabla (under alias) that condicion finds; of the rows
    // brought when only those are judged.
    auto hallar = [&](T tipo, const QString& tabla, const QString& campo, const QString& columnas,
                      const QString& alias, const QString& condicion,
                      std::vector<Value> parametros = {}) -> RelacionNoValida {
        QString sql = QStringLiteral("SELECT %1 FROM %2%3 %4 WHERE (%5)")
                          .arg(columnas, e, Database::checkedIdentifier(tabla), alias, condicion);
        if (traidas) {
            const auto marca = traidas->constFind(tabla.toUpper());
            if (marca == traidas->cend()) return {};
            sql += QStringLiteral(" AND %1rowid > CAST(? AS INTEGER)")
                       .arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'));
            parametros.push_back(Value(QString::number(*marca)));
        }
        const QString fila = primeraFila(db, sql, parametros);
        return fila.isEmpty() ? RelacionNoValida{} : RelacionNoValida{tipo, tabla, campo, fila};
    };
    const QString prorrata = QStringLiteral("PRORRATA");
    const QString lineaProrrata = QStringLiteral("DEC_NIF, EJERCICIO, SECUENCIA, ORDEN");
    QStringList tablas = {QStringLiteral("DECLARACIONES")};
    for (const Parte& p : partes())
        tablas << p.tabla;
    // Sequence numbers from 1.
    for (const QString& t : tablas + QStringList{prorrata}) {
        const auto r = hallar(T::SecuenciaNoPositiva, t, QStringLiteral("SECUENCIA"),
                              t == prorrata ? lineaProrrata : clave, {}, QStringLiteral("SECUENCIA < 1"));
        if (r.hallada()) return r;
    }
    // Pro-rata lines numbered from 1.
    if (const auto r = hallar(T::LineaNoPositiva, prorrata, QStringLiteral("ORDEN"), lineaProrrata, {},
                              QStringLiteral("ORDEN < 1"));
        r.hallada())
        return r;
    // The years of the program, written as it writes them.
    for (const QString& t : tablas + QStringList{prorrata}) {
        std::vector<Value> anios;
        const QString enLista = marcas(diccionario.ejercicios, anios);
        const auto r = hallar(T::EjercicioNoValido, t, QStringLiteral("EJERCICIO"),
                              t == prorrata ? lineaProrrata : clave, {},
                              QStringLiteral("EJERCICIO NOT IN (%1)").arg(enLista), anios);
        if (r.hallada()) return r;
    }
    // Returns of the program's models only, each part of its own models.
    if (const auto r = hallar(T::ModeloDesconocido, QStringLiteral("DECLARACIONES"), QStringLiteral("MODELO"),
                              clave, {}, QStringLiteral("MODELO NOT IN (%1)").arg(lista(kModelos)));
        r.hallada())
        return r;
    // Each return of a period its model has.
    for (const auto& [modelos, periodicidad] : periodicidades()) {
        std::vector<Value> codigos;
        const QString enLista = marcas(periodosDe(diccionario.periodos, periodicidad), codigos);
        if (const auto r = hallar(
                T::PeriodoNoValido, QStringLiteral("DECLARACIONES"), QStringLiteral("PERIODO"), clave, {},
                QStringLiteral("MODELO IN (%1) AND PERIODO NOT IN (%2)").arg(lista(modelos), enLista),
                codigos);
            r.hallada())
            return r;
    }
    // Each return of a declarant.
    if (const auto r =
            hallar(T::SinDeclarante, QStringLiteral("DECLARACIONES"), QStringLiteral("DEC_NIF"), clave,
                   QStringLiteral("d"),
                   QStringLiteral("NOT EXISTS (SELECT 1 FROM %1PERSONAS p WHERE p.NIF = d.DEC_NIF)").arg(e));
        r.hallada())
        return r;
    // A pro-rata percentage is one of the whole.
    if (const auto r = hallar(T::PorcentajeNoValido, prorrata, QStringLiteral("PORC"),
                              lineaProrrata + QStringLiteral(", PORC"), {},
                              QStringLiteral("CAST(PORC AS REAL) NOT BETWEEN 0 AND 100"));
        r.hallada())
        return r;
    // A pro-rata line as its editor stores it: a deductible amount that is
    // a share of the total (amounts below zero are refused before), and the
    // percentage the tax component computes from the two.
    const QString importesProrrata = lineaProrrata + QStringLiteral(", IMP_TOT, IMP_DED");
    if (const auto r = hallar(T::DeducibleSuperaTotal, prorrata, QStringLiteral("IMP_DED"), importesProrrata,
                              {}, QStringLiteral("ORV_PORCENTAJE_PRORRATA(IMP_TOT, IMP_DED) IS NULL"));
        r.hallada())
        return r;
    if (const auto r = hallar(T::PorcentajeNoCalculado, prorrata, QStringLiteral("PORC"),
                              importesProrrata + QStringLiteral(", PORC"), {},
                              QStringLiteral("PORC IS NOT ORV_PORCENTAJE_PRORRATA(IMP_TOT, IMP_DED)"));
        r.hallada())
        return r;
    // A code of a list, or none.
    for (const DiccionarioDatos::ColumnaLista& l : diccionario.listas) {
        const QString c = Database::checkedIdentifier(l.columna);
        std::vector<Value> codigos;
        const QString enLista = marcas(l.codigos, codigos);
        if (const auto r = hallar(T::CodigoNoEnLista, l.tabla, c, clave + QStringLiteral(", ") + c, {},
                                  QStringLiteral("%1 <> '' AND %1 NOT IN (%2)").arg(c, enLista), codigos);
            r.hallada())
            return r;
    }
    for (const Parte& p : partes()) {
        if (const auto r = hallar(T::ModeloAjeno, p.tabla, QStringLiteral("MODELO"), clave, {},
                                  QStringLiteral("MODELO NOT IN (%1)").arg(lista(p.modelos)));
            r.hallada())
            return r;
    }
    // Every part has its return, every return its parts.
    const QString mismaClave =
        QStringLiteral("d.DEC_NIF = p.DEC_NIF AND d.MODELO = p.MODELO AND d.EJERCICIO = "
                       "p.EJERCICIO AND d.PERIODO = p.PERIODO AND d.SECUENCIA = p.SECUENCIA");
    QStringList claveDeD, claveDeP;
    for (const QString& c : clave.split(QStringLiteral(", "))) {
        claveDeD << QStringLiteral("d.") + c;
        claveDeP << QStringLiteral("p.") + c;
    }
    for (const Parte& p : partes()) {
        const QString& t = p.tabla;
        if (const auto r = hallar(
                T::SinDeclaracion, t, clave, claveDeP.join(QStringLiteral(", ")), QStringLiteral("p"),
                QStringLiteral("NOT EXISTS (SELECT 1 FROM %1DECLARACIONES d WHERE %2)").arg(e, mismaClave));
            r.hallada())
            return r;
        if (const auto r =
                hallar(T::SinParte, QStringLiteral("DECLARACIONES"), clave,
                       claveDeD.join(QStringLiteral(", ")), QStringLiteral("d"),
                       QStringLiteral("d.MODELO IN (%1) AND NOT EXISTS (SELECT 1 FROM %2%3 p WHERE %4)")
                           .arg(lista(p.modelos), e, t, mismaClave));
            r.hallada()) {
            // Named by the table that lacks the row.
            RelacionNoValida sinParte = r;
            sinParte.tabla = t;
            return sinParte;
        }
    }
    // Pro-rata lines belong to a model-390 return.
    return hallar(T::ProrrataSinDeclaracion, prorrata, QStringLiteral("DEC_NIF, EJERCICIO, SECUENCIA"),
                  QStringLiteral("p.DEC_NIF, p.EJERCICIO, p.SECUENCIA, p.ORDEN"), QStringLiteral("p"),
                  QStringLiteral("NOT EXISTS (SELECT 1 FROM %1DECLARACIONES d WHERE d.MODELO = '390' AND "
                                 "d.DEC_NIF = p.DEC_NIF AND d.EJERCICIO = p.EJERCICIO AND d.SECUENCIA = "
                                 "p.SECUENCIA)")
                      .arg(e));
}

QString strRelacionNoValida(const RelacionNoValida& r, const QString& idioma) {
    using T = RelacionNoValida::Tipo;
    auto t = [&](const char* cas, const char* eus) {
        return textFor(idioma, cas, eus).arg(r.tabla, r.fila, r.campo);
    };
    switch (r.tipo) {
    case T::Ninguna:
        return {};
    case T::SinDeclaracion:
        return t("la fila de la tabla %1 (%2) no tiene su declaración en la tabla DECLARACIONES (campos %3).",
                 "%1 taulako errenkadak (%2) ez du bere aitorpena DECLARACIONES taulan (%3 eremuak).");
    case T::SinParte:
        return t("la declaración de la tabla DECLARACIONES (%2) no tiene su fila en la tabla %1 (campos %3).",
                 "DECLARACIONES taulako aitorpenak (%2) ez du bere errenkada %1 taulan (%3 eremuak).");
    case T::ModeloAjeno:
        return t("el campo %3 de la tabla %1 tiene un modelo que no corresponde a esa tabla (%2).",
                 "%1 taulako %3 eremuak taula horri ez dagokion eredu bat du (%2).");
    case T::ModeloDesconocido:
        return t("el campo %3 de la tabla %1 tiene un modelo que este programa no conoce (%2).",
                 "%1 taulako %3 eremuak programa honek ezagutzen ez duen eredu bat du (%2).");
    case T::ProrrataSinDeclaracion:
        return t("la línea de prorrata de la tabla %1 (%2) no pertenece a ninguna declaración del modelo 390 "
                 "(campos %3).",
                 "%1 taulako hainbanatze-lerroa (%2) ez da 390 ereduko inongo aitorpenena (%3 eremuak).");
    case T::SecuenciaNoPositiva:
        return t("el campo %3 de la tabla %1 tiene un número de secuencia que no es positivo (%2).",
                 "%1 taulako %3 eremuak positiboa ez den sekuentzia-zenbaki bat du (%2).");
    case T::LineaNoPositiva:
        return t("el campo %3 de la tabla %1 tiene un número de línea que no es positivo (%2).",
                 "%1 taulako %3 eremuak positiboa ez den lerro-zenbaki bat du (%2).");
    case T::EjercicioNoValido:
        return t("el campo %3 de la tabla %1 tiene un ejercicio que este programa no admite (%2).",
                 "%1 taulako %3 eremuak programa honek onartzen ez duen ekitaldi bat du (%2).");
    case T::PeriodoNoValido:
        return t("el campo %3 de la tabla %1 tiene un periodo que no existe para su modelo (%2).",
                 "%1 taulako %3 eremuak bere ereduan ez dagoen aldi bat du (%2).");
    case T::SinDeclarante:
        return t("la declaración de la tabla %1 (%2) no tiene su declarante en la tabla PERSONAS (campo %3).",
                 "%1 taulako aitorpenak (%2) ez du bere aitortzailea PERSONAS taulan (%3 eremua).");
    case T::PorcentajeNoValido:
        return t("el campo %3 de la tabla %1 tiene un porcentaje menor que 0 o mayor que 100 (%2).",
                 "%1 taulako %3 eremuak 0 baino txikiagoa edo 100 baino handiagoa den ehuneko bat du (%2).");
    case T::DeducibleSuperaTotal:
        return t(
            "el campo %3 de la tabla %1 tiene un importe con derecho a deducir mayor que el importe total "
            "de su línea (%2).",
            "%1 taulako %3 eremuak bere lerroko zenbateko osoa baino handiagoa den kentzeko eskubidea "
            "duen zenbatekoa du (%2).");
    case T::PorcentajeNoCalculado:
        return t("el campo %3 de la tabla %1 tiene un porcentaje que no es el del importe con derecho a "
                 "deducir sobre el importe total de su línea (%2).",
                 "%1 taulako %3 eremuak ez du kentzeko eskubidea duen zenbatekoak bere lerroko zenbateko "
                 "osoarekiko duen ehunekoa (%2).");
    case T::CodigoNoEnLista:
        return t("el campo %3 de la tabla %1 tiene un código que no está en su lista (%2).",
                 "%1 taulako %3 eremuak bere zerrendan ez dagoen kode bat du (%2).");
    }
    return {};
}

QString strValorNoValido(const ValorNoValido& v, const QString& tabla, const QString& idioma) {
    if (v.vacio)
        return textFor(
                   idioma,
                   "el campo %2 de la tabla %1 no tiene valor en alguna fila, y este programa necesita uno.",
                   "%1 taulako %2 eremuak ez du baliorik errenkadaren batean, eta programa honek balio bat "
                   "behar du.")
            .arg(tabla, v.columna);
    return textFor(idioma,
                   "el campo %2 de la tabla %1 tiene un valor que este programa no admite (de otro tipo, más "
                   "largo de lo permitido, con un signo que no admite o una marca que no escribe).",
                   "%1 taulako %2 eremuak programa honek onartzen ez duen balio bat du (beste mota batekoa, "
                   "onartutakoa baino luzeagoa, onartzen ez duen zeinu batekin edo idazten ez duen marka "
                   "bat).")
        .arg(tabla, v.columna);
}

QString strReglaIncumplida(int codigo, const QString& tabla, const QString& idioma) {
    switch (codigo) {
    case SQLITE_CONSTRAINT_NOTNULL:
        return textFor(
                   idioma,
                   "un campo de la tabla %1 no tiene valor en alguna fila, y este programa necesita uno.",
                   "%1 taulako eremu batek ez du baliorik errenkadaren batean, eta programa honek balio bat "
                   "behar du.")
            .arg(tabla);
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return textFor(idioma, "la tabla %1 tiene dos filas con la misma clave.",
                       "%1 taulak gako bera duten bi errenkada ditu.")
            .arg(tabla);
    default:
        return textFor(idioma, "los datos de la tabla %1 no cumplen las reglas de este programa.",
                       "%1 taulako datuek ez dituzte programa honen arauak betetzen.")
            .arg(tabla);
    }
}

QString strClaveExistente(const QString& tabla, const QString& destino, const QString& fila,
                          const QString& idioma) {
    return textFor(idioma,
                   "La tabla %1 de la base de datos de este ejercicio '%2' ya tiene una fila con la misma "
                   "clave (%3) que una de las que se traen del ejercicio anterior.",
                   "Ekitaldi honetako '%2' datu-baseko %1 taulak dagoeneko badu aurreko ekitalditik ekarri "
                   "nahi den errenkada baten gako bera (%3) duen errenkada bat.")
        .arg(tabla, destino, fila);
}

} // namespace TablasAjenas

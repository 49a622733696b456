// The filter text of the declarant list and the name ranges it gives on the
// user database's declarant view.
#include "declarants/FiltroDeclarantes.h"

#include "components/impl/grid/ListIndexes.h"

#include "core/Database.h"
#include "core/RuntimeError.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace FiltroDeclarantes;

namespace {

// Builds a filter collection in the form the list keeps. Each filter is stored under its column's
// name, and the operator is chosen from the column. For example, {"NOMBRE_DESDE","B"} becomes
// NuevoFiltro("B","NOMBRE_DESDE",">="), and any column other than the two name columns gets "=".
CollectionPtr acotacion(std::initializer_list<std::pair<const char*, const char*>> filtros) {
    auto c = std::make_shared<Collection>();
    for (const auto& [campo, valor] : filtros) {
        const QString col = QString::fromUtf8(campo);
        const QString op = col == QLatin1String("NOMBRE_DESDE")   ? QStringLiteral(">=")
                           : col == QLatin1String("NOMBRE_HASTA") ? QStringLiteral("<=")
                                                                  : QStringLiteral("=");
        c->add(Value(NuevoFiltro(QString::fromUtf8(valor), col, op)), col);
    }
    return c;
}

} // namespace

// Each name condition comes after the range of the name's index that holds
// its names; the other columns' conditions stand alone.
TEST(FiltroDeclarantes, TextoDelFiltro) {
    const QString nombre = QStringLiteral("NOMBRE COLLATE SPANISH");
    // Expected text of a "from" filter. NOMBRE, under the SPANISH collation, must be at or above a
    // lower bound that is ' ' when LST01 holds a name starting between ' ' and '!' (a leading
    // blank), and menor otherwise. The plain NOMBRE_DESDE condition follows it.
    const auto desde = [&](const char* menor, const char* valor) {
        return QStringLiteral("%1 >= CASE WHEN EXISTS (SELECT 1 FROM LST01 WHERE %1 >= ' ' AND %1 < '!') "
                              "THEN ' ' ELSE '%2' END AND NOMBRE_DESDE >= '%3'")
            .arg(nombre, QString::fromUtf8(menor), QString::fromUtf8(valor));
    };
    // Expected text of an "until" filter. NOMBRE must fall below menor followed by char(1), and
    // NOMBRE_HASTA must be at most the successor letter. For "D", that gives menor "e" and valor
    // "E".
    const auto hasta = [&](const char* menor, const char* valor) {
        return QStringLiteral("%1 < '%2' || char(1) AND NOMBRE_HASTA <= '%3'")
            .arg(nombre, QString::fromUtf8(menor), QString::fromUtf8(valor));
    };
    struct Caso {
        std::initializer_list<std::pair<const char*, const char*>> filtros;
        QString texto;
    };
    // Covers several cases: an empty collection gives empty text; "until Z" alone adds nothing, so
    // "M".."Z" keeps only the from part; "Ñ" is followed by "Ò"; an empty situation adds no
    // condition; a quote inside a value is doubled; conditions follow the collection's order.
    const Caso casos[] = {
        {{}, ""},
        {{{"NOMBRE_DESDE", "B"}, {"NOMBRE_HASTA", "D"}}, desde("b", "B") + " AND " + hasta("e", "E")},
        {{{"NOMBRE_HASTA", "Z"}}, ""},
        {{{"NOMBRE_DESDE", "M"}, {"NOMBRE_HASTA", "Z"}}, desde("m", "M")},
        {{{"NOMBRE_HASTA", "Ñ"}}, hasta("o", "Ò")},
        {{{"NOMBRE_DESDE", "Ñ"}}, desde("ñ", "Ñ")},
        {{{"SIT_TRIB_CAS", ""}}, ""},
        {{{"SIT_TRIB_CAS", "D'ALGO"}}, "SIT_TRIB_CAS = 'D''ALGO'"},
        {{{"SIT_TRIB_EUS", "ARAUBIDE OROKORRA"}, {"NOMBRE_DESDE", "A"}},
         "SIT_TRIB_EUS = 'ARAUBIDE OROKORRA' AND " + desde("a", "A")},
    };
    // The expected text is printed with each failure, to tell the cases apart.
    for (const Caso& k : casos)
        EXPECT_EQ(strComponerSQLFiltro(*acotacion(k.filtros)), k.texto) << k.texto.toStdString();
}

TEST(FiltroDeclarantes, CaracterSiguienteEnLaPaginaDeCodigosDeWindows) {
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("D")), QStringLiteral("E"));
    // Only the first character counts: "DAVID" gives the same successor as "D".
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("DAVID")), QStringLiteral("E"));
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("Ñ")), QStringLiteral("Ò"));
    // Both an empty text and the code-page's last character give an empty result.
    EXPECT_EQ(strCaracterSiguiente(QString()), QString());
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("ÿ")), QString()); // the last code has no successor
    // The language letter picks the situation column: "E" gives the Basque one and "C" the
    // Castilian one.
    EXPECT_EQ(strColumnaSituacion(QStringLiteral("E")), QStringLiteral("SIT_TRIB_EUS"));
    EXPECT_EQ(strColumnaSituacion(QStringLiteral("C")), QStringLiteral("SIT_TRIB_CAS"));
}

// A column name carrying extra SQL, and then an operator that is not one of the comparisons, each
// make the composer throw rather than place them in the text.
TEST(FiltroDeclarantes, ColumnaUOperadorAjenosNoLleganAlTexto) {
    auto c = std::make_shared<Collection>();
    c->add(Value(NuevoFiltro(QStringLiteral("B"), QStringLiteral("NOMBRE; DROP TABLE PERSONAS"),
                             QStringLiteral(">="))),
           QStringLiteral("X"));
    EXPECT_THROW(strComponerSQLFiltro(*c), RuntimeError);
    // Cleared so that the second bad filter is the only one in the collection.
    c->clear();
    c->add(
        Value(NuevoFiltro(QStringLiteral("B"), QStringLiteral("NOMBRE_DESDE"), QStringLiteral("OR 1=1 OR"))),
        QStringLiteral("X"));
    EXPECT_THROW(strComponerSQLFiltro(*c), RuntimeError);
}

// Names that begin with a small or accented letter fall inside the ranges a
// user would put them in, and "Ñ" stands between "N" and "O".
TEST(FiltroDeclarantes, RangosDeNombresSobreLaVistaDeDeclarantes) {
    // Schema only; the rows are inserted below.
    TempDatabase bd({QStringLiteral("data/user/QARNOW06_100_esquema.sql")});
    const char* nombres[] = {"álvaro ruiz", "Beta S.L.", "david gil", "Élida", "Nerea",
                             "ñandú S.A.",  "Óscar",     "  zoe",     "Zubiri"};
    // n gives the NIFs "1" to "9" in the order of the names, so NIF '1' is "álvaro ruiz".
    int n = 0;
    for (const char* nombre : nombres)
        bd.db().exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                     {Value(QString::number(++n)), Value(QString::fromUtf8(nombre))});
    // Runs the composed filter on LST01 ordered by NOMBRE_DESDE, trims each name, and joins them
    // with "|". For example, "  zoe" shows as "zoe".
    auto nombresEntre = [&](const char* desde, const char* hasta) {
        std::initializer_list<std::pair<const char*, const char*>> f = {{"NOMBRE_DESDE", desde},
                                                                        {"NOMBRE_HASTA", hasta}};
        const QString donde = strComponerSQLFiltro(*acotacion(f));
        QStringList r;
        for (const auto& fila : bd.db()
                                    .query(QStringLiteral("SELECT NOMBRE FROM LST01") +
                                           (donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde) +
                                           QStringLiteral(" ORDER BY NOMBRE_DESDE"))
                                    .rows)
            r << fila[0].toText().trimmed();
        return r.join(QLatin1Char('|'));
    };
    // A small, accented first letter still falls in the range of its capital letter.
    EXPECT_EQ(nombresEntre("A", "A"), QStringLiteral("álvaro ruiz"));
    EXPECT_EQ(nombresEntre("B", "D"), QStringLiteral("Beta S.L.|david gil"));
    EXPECT_EQ(nombresEntre("E", "E"), QStringLiteral("Élida"));
    // "Ñ".."Ñ" keeps "ñandú S.A." only: neither "Nerea" nor "Óscar" enters.
    EXPECT_EQ(nombresEntre("Ñ", "Ñ"), QStringLiteral("ñandú S.A."));
    EXPECT_EQ(nombresEntre("Ñ", "O"), QStringLiteral("ñandú S.A.|Óscar"));
    // "  zoe" counts under Z despite its leading blanks, because the lower bound drops to ' ' when
    // such names exist.
    EXPECT_EQ(nombresEntre("O", "Z"), QStringLiteral("Óscar|zoe|Zubiri"));
    EXPECT_EQ(nombresEntre("A", "Z"), QString::fromUtf8("álvaro ruiz|Beta S.L.|david gil|Élida|Nerea|ñandú "
                                                        "S.A.|Óscar|zoe|Zubiri"));
    // LST01 gives NOMBRE_DESDE in capitals without accents.
    EXPECT_EQ(bd.db().scalar(QStringLiteral("SELECT NOMBRE_DESDE FROM LST01 WHERE NIF = '1'")).toText(),
              QStringLiteral("ALVARO RUIZ"));
}

// The situation filter lists what the register holds, each text once, in the
// names' order, exactly as the pass over the whole register that it replaces
// (SELECT DISTINCT ... ORDER BY ... COLLATE SPANISH) listed it: texts that
// differ only in accents, case or a trailing blank stay apart, the empty
// situation comes first. With the list's indexes each value is one seek.
TEST(FiltroDeclarantes, LasSituacionesDelFiltroSonLasDeAntesYSeLeenPorElIndice) {
    TempDatabase bd({QStringLiteral("data/user/QARNOW06_100_esquema.sql")});
    // Ten pairs that differ only in accents, case, a trailing blank, empty text or "Ñ". Each pair
    // must remain a distinct entry.
    const char* situaciones[][2] = {
        {"RÉGIMEN GENERAL", "ARAUBIDE OROKORRA"},
        {"Régimen general", "araubide orokorra"},
        {"REGIMEN GENERAL", "ARAUBIDE OROKORRA "},
        {"", ""},
        {"GRAN EMPRESA", "ENPRESA HANDIA"},
        {"ÑANDÚ", "ñandú"},
        {"NUEVA", "Ñ"},
        {"RÉGIMEN SIMPLIFICADO", "ARAUBIDE ERRAZTUA"},
        {"régimen general", "Araubide orokorra"},
        {"Z", "z"},
    };
    int n = 0;
    // Three rounds put each pair in three times, making 30 rows, so the listing must remove the
    // repeats.
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (const auto& s : situaciones)
            bd.db().exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS) "
                                        "VALUES (?, ?, ?, ?)"),
                         {Value(QString::number(++n)), Value(QStringLiteral("N%1").arg(n)),
                          Value(QString::fromUtf8(s[0])), Value(QString::fromUtf8(s[1]))});
    // Runs the old query, DISTINCT with SPANISH ordering, which serves as the reference.
    const auto antes = [&](const QString& idioma) {
        const QString columna = strColumnaSituacion(idioma);
        QStringList r;
        for (const auto& fila :
             bd.db()
                 .query(
                     QStringLiteral("SELECT DISTINCT %1 FROM LST01 ORDER BY %1 COLLATE SPANISH").arg(columna))
                 .rows)
            r << fila[0].toText();
        return r;
    };
    // Checked first without the list's indexes and then after ensureDeclarantListIndex creates
    // them. The result must be the same both times.
    for (bool indices : {false, true}) {
        if (indices) {
            ASSERT_TRUE(ensureDeclarantListIndex(bd.db()));
        }
        for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            SCOPED_TRACE((idioma + (indices ? QStringLiteral(" indexed") : QString())).toStdString());
            // Exactly 10 rows, so no two of the ten texts were merged.
            EXPECT_EQ(antes(idioma).size(), 10);
            EXPECT_EQ(SituacionesRegistradas(bd.db(), idioma), antes(idioma));
        }
    }
    // The empty situation comes first, and "ÑANDÚ" follows "NUEVA" because Ñ sorts after N.
    EXPECT_EQ(SituacionesRegistradas(bd.db(), QStringLiteral("C")).mid(0, 4),
              QStringList({"", "GRAN EMPRESA", "NUEVA", QString::fromUtf8("ÑANDÚ")}));
    // The next value after one is a seek in an index of the situations, never a pass.
    for (const char* columna : {"SIT_TRIB_CAS", "SIT_TRIB_EUS"}) {
        // The plan's detail text is the last column of each row.
        QString plan;
        for (const auto& fila :
             bd.db()
                 .query(QStringLiteral("EXPLAIN QUERY PLAN SELECT %1 FROM LST01 WHERE %1 "
                                       "COLLATE SPANISH > ? ORDER BY %1 COLLATE SPANISH LIMIT 1")
                            .arg(QLatin1String(columna)),
                        {Value(QStringLiteral("A"))})
                 .rows)
            plan += fila.back().toText() + QLatin1Char('\n');
        // Requires a covering index search on PERSONAS with a range on the column, and no
        // temporary b-tree, which would mean a sort.
        EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH PERSONAS USING COVERING INDEX")))
            << plan.toStdString();
        EXPECT_TRUE(plan.contains(QStringLiteral("(%1>?)").arg(QLatin1String(columna))))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    }
}

// The name filters with their ranges let through exactly the names the
// name columns' conditions alone let through, in every order of the list
// and beside the situation filter: names with accents, "ñ", leading blanks,
// small and capital letters, one letter alone, empty; with and without
// names with leading blanks in the register. With the list's indexes the
// range is a seek in the name's index read in its order, never a pass over
// the register nor a sort.
TEST(FiltroDeclarantes, LosRangosDejanPasarLosMismosNombresQueLasColumnas) {
    // The data script also fills ABECEDARIO, which is read below.
    TempDatabase bd({QStringLiteral("data/user/QARNOW06_100_esquema.sql"),
                     QStringLiteral("data/user/QARNOW06_200_datos.sql")});
    const char* nombres[] = {
        "álvaro ruiz", "Beta S.L.", "david gil", "Élida", "Nerea",     "ñandú S.A.", "Óscar",  "Zubiri",
        "m",           "M",         "Ñ",         "ñ",     "n",         "N",          "o",      "O",
        "Ó",           "ó",         "z",         "Z",     "",          "mARIA",      "Marí",   "MARÍA",
        "ÇAVA",        "çava",      "Ábaco",     "ab",    "1990 S.L.", "ü",          "Ü",      "\tTab",
        "zz",          "Ø",         "e",         "É",     "é",         "ÉÉ",         "ñu",     "Ñu",
        "nu",          "y",         "  zoe",     "  m",   " ",         " Ñandú",     "  álex", " b"};
    // NIFs are padded to eight digits followed by "X", so their text order matches insertion
    // order. Every third row gets situation S2 and the others S1.
    int n = 0;
    for (const char* nombre : nombres)
        bd.db().exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_CAS) VALUES (?, ?, ?)"),
                     {Value(QStringLiteral("%1X").arg(++n, 8, 10, QLatin1Char('0'))),
                      Value(QString::fromUtf8(nombre)),
                      Value(n % 3 ? QStringLiteral("S1") : QStringLiteral("S2"))});
    // ABECEDARIO's codes are the letters used as from and until values. There must be at least 26
    // of them.
    QStringList letras;
    for (const auto& fila : bd.db().query(QStringLiteral("SELECT CODIGO FROM ABECEDARIO")).rows)
        letras << fila[0].toText();
    ASSERT_GE(letras.size(), 26);
    ASSERT_TRUE(ensureDeclarantListIndex(bd.db()));
    // The conditions of the name columns alone, as the filter wrote them before.
    const auto columnas = [](const QString& d, const QString& h) {
        QStringList c;
        if (!d.isEmpty()) c << QStringLiteral("NOMBRE_DESDE >= ") + Database::quoteLiteral(d);
        if (!h.isEmpty() && h != QLatin1String("Z"))
            c << QStringLiteral("NOMBRE_HASTA <= ") + Database::quoteLiteral(strCaracterSiguiente(h));
        return c.join(QStringLiteral(" AND "));
    };
    // Returns the NIFs of LST01 under a condition and an order, so both the rows and their order
    // are compared.
    const auto filas = [&](const QString& donde, const QString& orden) {
        QStringList r;
        for (const auto& fila : bd.db()
                                    .query(QStringLiteral("SELECT NIF FROM LST01") +
                                           (donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde) +
                                           QStringLiteral(" ORDER BY ") + orden)
                                    .rows)
            r << fila[0].toText();
        return r;
    };
    // Name ascending and descending, NIF alone, and situation followed by name descending. NIF is
    // used as a tiebreak where names repeat.
    const QStringList ordenes = {QStringLiteral("NOMBRE COLLATE SPANISH ASC, NIF"),
                                 QStringLiteral("NOMBRE COLLATE SPANISH DESC, NIF"),
                                 QStringLiteral("NIF COLLATE SPANISH ASC"),
                                 QStringLiteral("SIT_TRIB_CAS COLLATE SPANISH, NOMBRE COLLATE "
                                                "SPANISH DESC, NIF COLLATE SPANISH DESC")};
    // The first round keeps the names starting with a space. The second deletes them through LIKE
    // ' %'; "\tTab" remains because it starts with a tab.
    for (bool conBlancos : {true, false}) {
        if (!conBlancos) bd.db().exec(QStringLiteral("DELETE FROM PERSONAS WHERE NOMBRE LIKE ' %'"));
        int vacios = 0, llenos = 0;
        // Each letter plus the empty text, where empty means no filter on that side, tried as
        // every from/until pair.
        const QStringList valores = QStringList(letras) << QString();
        for (const QString& d : valores)
            for (const QString& h : valores) {
                const QString antes = columnas(d, h);
                const QString ahora = strComponerSQLFiltro(*acotacion(
                    {{"NOMBRE_DESDE", d.toUtf8().constData()}, {"NOMBRE_HASTA", h.toUtf8().constData()}}));
                // Pairs with an empty side, equal sides or a start at "M" are compared in all four
                // orders. The rest use the first order only.
                const bool todas = d.isEmpty() || h.isEmpty() || d == h || d == QLatin1String("M");
                for (const QString& orden : todas ? ordenes : ordenes.mid(0, 1)) {
                    const QStringList esperadas = filas(antes, orden);
                    ASSERT_EQ(filas(ahora, orden), esperadas)
                        << "from " << d.toStdString() << " to " << h.toStdString() << " blanks " << conBlancos
                        << " order " << orden.toStdString();
                    (esperadas.isEmpty() ? vacios : llenos)++;
                }
                // "From M" with no until value is also checked with a situation condition added,
                // in every order.
                if (d == QLatin1String("M") && h.isEmpty()) {
                    const QString situacion = QStringLiteral(" AND SIT_TRIB_CAS = 'S1'");
                    for (const QString& orden : ordenes)
                        ASSERT_EQ(filas(ahora + situacion, orden), filas(antes + situacion, orden));
                }
            }
        EXPECT_GT(llenos, 100);
        EXPECT_GT(vacios, 10);
    }
    // "From M" in the name's order: a seek in the name's index, its rows read in the index's order.
    for (const char* sentido : {"ASC", "DESC"}) {
        QString plan;
        for (const auto& fila :
             bd.db()
                 .query(
                     QStringLiteral("EXPLAIN QUERY PLAN SELECT NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS FROM "
                                    "LST01 WHERE %1 ORDER BY NOMBRE COLLATE SPANISH %2")
                         .arg(strComponerSQLFiltro(*acotacion({{"NOMBRE_DESDE", "M"}})),
                              QLatin1String(sentido)))
                 .rows)
            plan += fila.back().toText() + QLatin1Char('\n');
        EXPECT_TRUE(plan.contains(
            QStringLiteral("SEARCH PERSONAS USING COVERING INDEX IX_PERSONAS_LISTA (NOMBRE>?)")))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    }
}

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

TEST(FiltroDeclarantes, TextoDelFiltro) {
    struct Caso {
        std::initializer_list<std::pair<const char*, const char*>> filtros;
        const char* texto;
    };
    const Caso casos[] = {
        {{}, ""},
        {{{"NOMBRE_DESDE", "B"}, {"NOMBRE_HASTA", "D"}}, "NOMBRE_DESDE >= 'B' AND NOMBRE_HASTA <= 'E'"},
        {{{"NOMBRE_HASTA", "Z"}}, ""},
        {{{"NOMBRE_DESDE", "M"}, {"NOMBRE_HASTA", "Z"}}, "NOMBRE_DESDE >= 'M'"},
        {{{"NOMBRE_HASTA", "Ñ"}}, "NOMBRE_HASTA <= 'Ò'"},
        {{{"SIT_TRIB_CAS", ""}}, ""},
        {{{"SIT_TRIB_CAS", "D'ALGO"}}, "SIT_TRIB_CAS = 'D''ALGO'"},
        {{{"SIT_TRIB_EUS", "ARAUBIDE OROKORRA"}, {"NOMBRE_DESDE", "A"}},
         "SIT_TRIB_EUS = 'ARAUBIDE OROKORRA' AND NOMBRE_DESDE >= 'A'"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(strComponerSQLFiltro(*acotacion(k.filtros)), QString::fromUtf8(k.texto)) << k.texto;
}

TEST(FiltroDeclarantes, CaracterSiguienteEnLaPaginaDeCodigosDeWindows) {
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("D")), QStringLiteral("E"));
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("DAVID")), QStringLiteral("E"));
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("Ñ")), QStringLiteral("Ò"));
    EXPECT_EQ(strCaracterSiguiente(QString()), QString());
    EXPECT_EQ(strCaracterSiguiente(QStringLiteral("ÿ")), QString()); // the last code has no successor
    EXPECT_EQ(strColumnaSituacion(QStringLiteral("E")), QStringLiteral("SIT_TRIB_EUS"));
    EXPECT_EQ(strColumnaSituacion(QStringLiteral("C")), QStringLiteral("SIT_TRIB_CAS"));
}

TEST(FiltroDeclarantes, ColumnaUOperadorAjenosNoLleganAlTexto) {
    auto c = std::make_shared<Collection>();
    c->add(Value(NuevoFiltro(QStringLiteral("B"), QStringLiteral("NOMBRE; DROP TABLE PERSONAS"),
                             QStringLiteral(">="))),
           QStringLiteral("X"));
    EXPECT_THROW(strComponerSQLFiltro(*c), RuntimeError);
    c->clear();
    c->add(
        Value(NuevoFiltro(QStringLiteral("B"), QStringLiteral("NOMBRE_DESDE"), QStringLiteral("OR 1=1 OR"))),
        QStringLiteral("X"));
    EXPECT_THROW(strComponerSQLFiltro(*c), RuntimeError);
}

// Names that begin with a small or accented letter fall inside the ranges a
// user would put them in, and "Ñ" stands between "N" and "O".
TEST(FiltroDeclarantes, RangosDeNombresSobreLaVistaDeDeclarantes) {
    TempDatabase bd({QStringLiteral("data/user/QARNOW06_100_esquema.sql")});
    const char* nombres[] = {"álvaro ruiz", "Beta S.L.", "david gil", "Élida", "Nerea",
                             "ñandú S.A.",  "Óscar",     "  zoe",     "Zubiri"};
    int n = 0;
    for (const char* nombre : nombres)
        bd.db().exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                     {Value(QString::number(++n)), Value(QString::fromUtf8(nombre))});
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
    EXPECT_EQ(nombresEntre("A", "A"), QStringLiteral("álvaro ruiz"));
    EXPECT_EQ(nombresEntre("B", "D"), QStringLiteral("Beta S.L.|david gil"));
    EXPECT_EQ(nombresEntre("E", "E"), QStringLiteral("Élida"));
    EXPECT_EQ(nombresEntre("Ñ", "Ñ"), QStringLiteral("ñandú S.A."));
    EXPECT_EQ(nombresEntre("Ñ", "O"), QStringLiteral("ñandú S.A.|Óscar"));
    EXPECT_EQ(nombresEntre("O", "Z"), QStringLiteral("Óscar|zoe|Zubiri"));
    EXPECT_EQ(nombresEntre("A", "Z"), QString::fromUtf8("álvaro ruiz|Beta S.L.|david gil|Élida|Nerea|ñandú "
                                                        "S.A.|Óscar|zoe|Zubiri"));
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
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (const auto& s : situaciones)
            bd.db().exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS) "
                                        "VALUES (?, ?, ?, ?)"),
                         {Value(QString::number(++n)), Value(QStringLiteral("N%1").arg(n)),
                          Value(QString::fromUtf8(s[0])), Value(QString::fromUtf8(s[1]))});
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
    for (bool indices : {false, true}) {
        if (indices) {
            ASSERT_TRUE(ensureDeclarantListIndex(bd.db()));
        }
        for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            SCOPED_TRACE((idioma + (indices ? QStringLiteral(" indexed") : QString())).toStdString());
            EXPECT_EQ(antes(idioma).size(), 10);
            EXPECT_EQ(SituacionesRegistradas(bd.db(), idioma), antes(idioma));
        }
    }
    EXPECT_EQ(SituacionesRegistradas(bd.db(), QStringLiteral("C")).mid(0, 4),
              QStringList({"", "GRAN EMPRESA", "NUEVA", QString::fromUtf8("ÑANDÚ")}));
    // The next value after one is a seek in an index of the situations, never a pass.
    for (const char* columna : {"SIT_TRIB_CAS", "SIT_TRIB_EUS"}) {
        QString plan;
        for (const auto& fila :
             bd.db()
                 .query(QStringLiteral("EXPLAIN QUERY PLAN SELECT %1 FROM LST01 WHERE %1 "
                                       "COLLATE SPANISH > ? ORDER BY %1 COLLATE SPANISH LIMIT 1")
                            .arg(QLatin1String(columna)),
                        {Value(QStringLiteral("A"))})
                 .rows)
            plan += fila.back().toText() + QLatin1Char('\n');
        EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH PERSONAS USING COVERING INDEX")))
            << plan.toStdString();
        EXPECT_TRUE(plan.contains(QStringLiteral("(%1>?)").arg(QLatin1String(columna))))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    }
}

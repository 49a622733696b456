// The filter text of the declarant list and the name ranges it gives on the
// user database's declarant view.
#include "declarants/FiltroDeclarantes.h"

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

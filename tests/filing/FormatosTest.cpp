// The record formats of the files exchanged with the print module, checked
// against themselves and against the data dictionary whose values fill them.
#include "../components/ComponentFixtures.h"

#include "components/impl/GestorFicherosBD.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {
struct CampoFormato {
    QString campo;
    int posicion = 0;
    int longitud = 0;
    QString tipo;
    int codigo = 0;
};

struct FormatosReferencia : ::testing::Test {
    ReferenceComponents ref;
    Database& bd() { return *ref.bdLectura->dbBaseDatos(); }

    // Record type -> declared length, for one format.
    std::map<QString, int> registros(const QString& formato) {
        std::map<QString, int> r;
        const QueryResult q = bd().query(
            QStringLiteral("SELECT TIPO_REGISTRO, LONGITUD FROM REGISTROS_FICHERO WHERE FORMATO = ?"),
            {formato});
        for (const auto& fila : q.rows)
            r[fila[0].toText()] = fila[1].toInt();
        return r;
    }
    std::vector<CampoFormato> campos(const QString& formato, const QString& tipo) {
        std::vector<CampoFormato> r;
        const QueryResult q =
            bd().query(QStringLiteral("SELECT CAMPO, POSICION, LONGITUD, TIPO, CODIGO_CAMPO "
                                      "FROM FORMATOS_FICHERO WHERE FORMATO = ? AND "
                                      "TIPO_REGISTRO = ? ORDER BY POSICION"),
                       {formato, tipo});
        for (const auto& f : q.rows)
            r.push_back({f[0].toText(), f[1].toInt(), f[2].toInt(), f[3].toText(), f[4].toInt()});
        return r;
    }
};
} // namespace

TEST_F(FormatosReferencia, CadaFormatoCubreExactamenteLaLongitudDeclaradaDeCadaRegistro) {
    const QueryResult formatos = bd().query(QStringLiteral("SELECT DISTINCT FORMATO FROM REGISTROS_FICHERO"));
    QStringList nombres;
    for (const auto& fila : formatos.rows)
        nombres << fila[0].toText();
    nombres.sort();
    EXPECT_EQ(nombres, QStringList({"MI_FORMATO_ENTRADA", "MI_FORMATO_LOG"}));
    for (const QString& formato : nombres) {
        for (const auto& [tipo, longitud] : registros(formato)) {
            // Taken by position, the fields follow one another from column 1
            // to the declared length: no gap, no overlap.
            int siguiente = 1;
            for (const CampoFormato& c : campos(formato, tipo)) {
                EXPECT_EQ(c.posicion, siguiente) << qPrintable(formato + " " + tipo + " " + c.campo);
                siguiente = c.posicion + c.longitud;
            }
            EXPECT_EQ(siguiente - 1, longitud) << qPrintable(formato + " " + tipo);
        }
        // The engine that writes and reads the lines takes every layout.
        GestorFicherosBD f;
        EXPECT_TRUE(f.booCargarFormato(bd(), formato)) << qPrintable(formato);
    }
}

TEST_F(FormatosReferencia, ElFormatoDeEntradaTieneCadaTipoDeRegistroQueSeEscribe) {
    // Every record type the filing writes, with the kinds its values need.
    const std::map<QString, QString> esperados = {
        {"R01", ""},
        {"R02", ""},
        {"R03", ""},
        {"R04", ""},
        {"R05", ""},
        {"R06", ""},
        {"P00IM", "CNAN"},
        {"P00TX", "CNA"},
        {"P00MR", "CNA"},
        {"P00EP", "CNA"},
        {"P00P2", "CNSAN"},
        {"P00P3", "CNSAN"},
        {"P00D2", "CNANAN"},
        {"P00N0", "CNAN"},
        {"F01", "CAAN"
                "N"},
        {"T01", "CANNANA"},
    };
    const auto tipos = registros("MI_FORMATO_ENTRADA");
    ASSERT_EQ(tipos.size(), esperados.size());
    for (const auto& [tipo, clases] : esperados) {
        ASSERT_TRUE(tipos.count(tipo)) << qPrintable(tipo);
        const auto cs = campos("MI_FORMATO_ENTRADA", tipo);
        ASSERT_FALSE(cs.empty());
        EXPECT_EQ(cs.front().tipo, "C") << qPrintable(tipo); // every line opens with its type
        EXPECT_EQ(cs.front().longitud, tipo.size());
        if (clases.isEmpty()) continue;
        QString leidas;
        for (const CampoFormato& c : cs)
            leidas += c.tipo;
        EXPECT_EQ(leidas, clases) << qPrintable(tipo);
    }
    // R06 carries the activity's two codes joined in "ACT_EPI".
    bool actEpi = false;
    for (const CampoFormato& c : campos("MI_FORMATO_ENTRADA", "R06"))
        actEpi = actEpi || c.campo == "ACT_EPI";
    EXPECT_TRUE(actEpi);
    // The error file: one record type whose first field is the kind of finding.
    const auto log = campos("MI_FORMATO_LOG", "LOG");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().campo, "TIPO_ERROR");
    EXPECT_EQ(log.front().longitud, 3); // "GRV", "AVI"
}

TEST_F(FormatosReferencia, CadaValorDeCabeceraCabeEnSuCampo) {
    // A header field takes the dictionary field of its code: it must exist,
    // be unique, and fit (a value longer than its field fails the return).
    const QueryResult q = bd().query(
        QStringLiteral("SELECT f.TIPO_REGISTRO, f.CAMPO, f.LONGITUD, f.TIPO, o.OBJETO, o.TIPO, o.LONGITUD "
                       "FROM FORMATOS_FICHERO f LEFT JOIN OBJETOS o ON o.CODIGO = f.CODIGO_CAMPO "
                       "WHERE f.FORMATO = 'MI_FORMATO_ENTRADA' AND f.CODIGO_CAMPO <> 0"));
    ASSERT_GT(q.rowCount(), 20);
    for (const auto& f : q.rows) {
        const QString donde = f[0].toText() + " " + f[1].toText();
        ASSERT_FALSE(f[4].isEmpty()) << "sin campo en el diccionario: " << qPrintable(donde);
        EXPECT_TRUE(QSet<QString>({"DECLARANTE", "DECLARACION"}).contains(f[4].toText()))
            << qPrintable(donde);
        EXPECT_LE(f[6].toInt(), f[2].toInt()) << qPrintable(donde);
        if (f[5].toText() == "ENTERO") {
            EXPECT_EQ(f[3].toText(), "N") << qPrintable(donde);
        }
    }
    // The codes 26 and 27 fill "ACT_EPI" of R06, joined.
    const int juntos =
        bd().scalar(QStringLiteral("SELECT SUM(LONGITUD) FROM OBJETOS WHERE CODIGO IN (26, 27)")).toInt();
    const int actEpi = bd().scalar(QStringLiteral("SELECT LONGITUD FROM FORMATOS_FICHERO WHERE FORMATO = "
                                                  "'MI_FORMATO_ENTRADA' AND TIPO_REGISTRO = 'R06' AND "
                                                  "CAMPO = 'ACT_EPI'"))
                           .toInt();
    EXPECT_EQ(bd().scalar(QStringLiteral("SELECT COUNT(*) FROM OBJETOS WHERE CODIGO IN (26, 27) AND "
                                         "OBJETO = 'DECLARANTE'"))
                  .toInt(),
              2);
    EXPECT_EQ(juntos, actEpi);
}

TEST_F(FormatosReferencia, CadaCasillaDelDiccionarioTieneSuRegistro) {
    // Every field with a box is written as a box record: the box, less its
    // object's offset, fits the record's three digits, and its type and
    // decimals name a record type ("REAL" and "PORCENTAJE" with 2 or 3).
    const QueryResult q = bd().query(QStringLiteral(
        "SELECT o.OBJETO, o.CAMPO, o.TIPO, o.DECIMALES, o.CASILLA - m.DESPLAZAMIENTO, o.LONGITUD "
        "FROM OBJETOS o JOIN MAESTRO_OBJETOS m ON m.OBJETO = o.OBJETO WHERE o.CASILLA <> 0"));
    ASSERT_GT(q.rowCount(), 300);
    const std::map<QString, int> anchoTexto = {{"TEXTO", 100}, {"MARCA", 5}, {"EPIGRAFE", 8}};
    for (const auto& f : q.rows) {
        const QString donde = f[0].toText() + "." + f[1].toText();
        const QString tipo = f[2].toText();
        const int decimales = f[3].toInt();
        EXPECT_GE(f[4].toInt(), 1) << qPrintable(donde);
        EXPECT_LE(f[4].toInt(), 999) << qPrintable(donde);
        if (tipo == "REAL" || tipo == "PORCENTAJE") {
            EXPECT_TRUE(decimales == 2 || decimales == 3) << qPrintable(donde);
        }
        if (anchoTexto.count(tipo)) {
            EXPECT_LE(f[5].toInt(), anchoTexto.at(tipo)) << qPrintable(donde);
        }
    }
}

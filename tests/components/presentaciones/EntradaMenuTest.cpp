// The main window's filing entry: the component set up in order, the list
// shown while the window is disabled, the window enabled and focused after
// and the component always closed; a failed step shown and the next run.
#include "Entorno.h"

#include "components/GestorConexionesSQL.h"
#include "components/impl/GestorMensajesBD.h"
#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "forms/VarGlobal.h"
#include "startup/ListaPresentaciones.h"
#include "support/EsquemaAnterior.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The component as the entry drives it: records the calls and what it was
// given, and whether the window was enabled while the list was shown.
struct ComponenteFalso : GestorPresentacionesImpl {
    QWidget* ventana = nullptr;
    QStringList llamadas;
    bool booAbre = true;
    bool booFallaLista = false;
    bool ventanaHabilitada = true;
    QString bdLectura;

    bool booAbrir(const QString& strBDLectura) override {
        bdLectura = strBDLectura;
        llamadas << QStringLiteral("booAbrir");
        return booAbre;
    }
    void MostrarLista() override {
        llamadas << QStringLiteral("MostrarLista");
        ventanaHabilitada = ventana->isEnabled();
        if (booFallaLista) throw RuntimeError(QStringLiteral("La lista ha fallado"));
    }
    void Cerrar() override { llamadas << QStringLiteral("Cerrar"); }
};

struct EntornoEntrada {
    EntornoEntrada() {
        globales.strRutaTrabajo = carpeta.file(QStringLiteral("trabajo"));
        auto m = std::make_shared<GestorMensajesBD>();
        EXPECT_TRUE(m->booInicializar(buildProgramPath(QStringLiteral("QARNOR06.MDB")), QStringLiteral("IVA"),
                                      QStringLiteral("IVA")));
        globales.objGestorMensajes = m;
        componente.ventana = &ventana;
        ventana.show();
    }
    TempProgramFolder carpeta;
    VarGlobal globales;
    FakePrompts prompts;
    QMainWindow ventana;
    ComponenteFalso componente;
    ObjetoFalso objeto;
};

TEST(EntradaPresentaciones, SetsTheComponentUpAndShowsTheListWhileTheWindowIsDisabled) {
    for (const char* idioma : {"C", "E"}) {
        EntornoEntrada e;
        QARNO_MAIN::AbrirListaPresentaciones(e.ventana, QString::fromLatin1(idioma), e.componente, e.objeto);
        const auto& c = e.componente;
        EXPECT_EQ(c.llamadas, (QStringList{"booAbrir", "MostrarLista", "Cerrar"}));
        EXPECT_TRUE(c.booIndicador);
        EXPECT_EQ(c.strIdioma, QString::fromLatin1(idioma));
        EXPECT_EQ(c.strBDEscritura, ProgramPaths::join(e.carpeta.file(QStringLiteral("trabajo")),
                                                       QStringLiteral("QARNOW06.MDB")));
        EXPECT_EQ(c.strTitulo, QString::fromLatin1(idioma) == QLatin1String("E")
                                   ? QStringLiteral("Aitorpenen aurkezpena")
                                   : QStringLiteral("Presentación de declaraciones"));
        EXPECT_EQ(c.strLista, QStringLiteral("LST03"));
        EXPECT_EQ(c.strFicheroIni, ProgramPaths::iniPath());
        EXPECT_EQ(c.lngModo, 0);
        EXPECT_EQ(c.objPresentacion, &e.objeto);
        EXPECT_EQ(c.bdLectura,
                  ProgramPaths::join(ProgramPaths::programFolder(), QStringLiteral("QARNOR06.MDB")));
        EXPECT_FALSE(c.ventanaHabilitada);
        EXPECT_TRUE(e.ventana.isEnabled());
        EXPECT_EQ(e.prompts.messageCount(), 0);
    }
}

TEST(EntradaPresentaciones, TheComponentIsClosedWhateverHappened) {
    struct Caso {
        const char* nombre;
        bool abre, fallaLista;
        QStringList llamadas;
    };
    const Caso casos[] = {
        {"not opened", false, false, {"booAbrir", "Cerrar"}},
        {"list fails", true, true, {"booAbrir", "MostrarLista", "Cerrar"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoEntrada e;
        if (c.fallaLista) e.prompts.expectMessage(QStringLiteral("La lista ha fallado"));
        e.componente.booAbre = c.abre;
        e.componente.booFallaLista = c.fallaLista;
        QARNO_MAIN::AbrirListaPresentaciones(e.ventana, QStringLiteral("C"), e.componente, e.objeto);
        EXPECT_EQ(e.componente.llamadas, c.llamadas);
        EXPECT_TRUE(e.ventana.isEnabled());
        if (c.fallaLista) {
            EXPECT_EQ(e.prompts.last().title, QStringLiteral("Menu Impresión/Internet"));
        }
    }
}

TEST(EntradaPresentaciones, TheRealListRunsAsAWindowOfItsOwnWhileTheMainWindowIsDisabled) {
    ProgramaPresentaciones p;
    EntornoEntrada e;
    ObjetoFalso objeto;
    // The real component on the folder's databases; the entry's paths point at them.
    e.globales.strRutaTrabajo = p.carpeta.path();
    ProgramPaths::setProgramFolder(p.carpeta.path());
    GestorPresentacionesImpl gp;
    bool listaHabilitada = false;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(gp.frmLista(), nullptr);
        listaHabilitada = gp.frmLista()->isEnabled() && !e.ventana.isEnabled();
        gp.frmLista()->cmd(3)->click();
    });
    QARNO_MAIN::AbrirListaPresentaciones(e.ventana, QStringLiteral("C"), gp, objeto);
    EXPECT_TRUE(listaHabilitada);
    EXPECT_TRUE(e.ventana.isEnabled());
    EXPECT_FALSE(gp.booAbierto());
}

// A view as the build before this one defined it.
QString vistaAnterior(const char* nombre, const char* fichero = "vistas_resultado_anteriores.sql") {
    QFile f(sourcePath(QStringLiteral("tests/components/presentaciones/fixtures/") + QLatin1String(fichero)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QRegularExpression vista(
        QStringLiteral("CREATE VIEW IF NOT EXISTS %1 AS[^;]*;").arg(QLatin1String(nombre)));
    const QString texto = vista.match(QString::fromUtf8(f.readAll())).captured(0);
    EXPECT_FALSE(texto.isEmpty()) << nombre;
    return texto;
}

// The schema's statements, as start-up reads them.
QStringList sentenciasInicio(const ProgramaPresentaciones& p) {
    QStringList esquema;
    Database referencia;
    referencia.open(p.referencia(), Database::OpenMode::ReadOnly);
    for (const auto& f :
         referencia.query(QStringLiteral("SELECT SENTENCIA FROM SENTENCIAS_INICIO ORDER BY ORDEN")).rows)
        esquema << f[0].toText();
    return esquema;
}

// A user database of this build, the schema's result views kept aside; an
// earlier build's two result views can stand in their place.
struct BaseDeOtraVersion {
    BaseDeOtraVersion() : esquema(sentenciasInicio(p)) {
        bd.open(p.usuario(), Database::OpenMode::ReadWrite);
        resumen = vista("V_RESUMEN_DECLARACIONES");
        resultado = vista("V_RESULTADO_DECLARACIONES");
    }
    QString vista(const char* nombre) {
        return bd
            .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                    {Value(QLatin1String(nombre))})
            .toText();
    }
    void PonerVista(const char* nombre, const QString& texto) {
        bd.exec(QStringLiteral("DROP VIEW ") + QLatin1String(nombre));
        bd.exec(texto);
    }
    // Both result views as the fixture file holds them.
    void PonerVistasAnteriores(const char* fichero) {
        for (const char* nombre : {"V_RESUMEN_DECLARACIONES", "V_RESULTADO_DECLARACIONES"})
            PonerVista(nombre, vistaAnterior(nombre, fichero));
    }
    // Start-up's statements: the outdated views dropped, then the schema's,
    // which makes both views as this build defines them.
    void Arrancar() {
        EXPECT_EQ(QARNO_MAIN::colVistasAnticuadas(bd),
                  (QStringList{"V_RESULTADO_DECLARACIONES", "V_RESUMEN_DECLARACIONES"}));
        for (const QString& v : QARNO_MAIN::colVistasAnticuadas(bd))
            bd.exec(QStringLiteral("DROP VIEW IF EXISTS ") + v);
        for (const QString& s : esquema)
            bd.exec(s);
        EXPECT_EQ(vista("V_RESUMEN_DECLARACIONES"), resumen);
        EXPECT_EQ(vista("V_RESULTADO_DECLARACIONES"), resultado);
        EXPECT_EQ(QARNO_MAIN::colVistasAnticuadas(bd), QStringList());
    }
    // The rows of a query, their cells joined by the separator.
    QString filas(const QString& consulta, QChar separador) {
        QStringList c;
        for (const auto& f : bd.query(consulta).rows)
            for (const Value& v : f)
                c << v.toText();
        return c.join(separador);
    }
    ProgramaPresentaciones p;
    const QStringList esquema;
    Database bd;
    QString resumen, resultado;
};

} // namespace

// A user database made by an earlier build keeps its views until start-up
// drops the ones defined otherwise now; the schema's own are left alone.
TEST(EntradaPresentaciones, StartUpKnowsTheViewsOfAnEarlierBuild) {
    ProgramaPresentaciones p;
    Database bd;
    bd.open(p.usuario(), Database::OpenMode::ReadWrite);
    EXPECT_EQ(QARNO_MAIN::colVistasAnticuadas(bd), QStringList());
    bd.exec(QStringLiteral("DROP VIEW LST03"));
    bd.exec(QStringLiteral("CREATE VIEW LST03 AS SELECT R.NIF, R.TIPO_RDO AS DES_CAS FROM "
                           "V_RESULTADO_DECLARACIONES R"));
    bd.exec(QStringLiteral("DROP VIEW V_RESULTADO_DECLARACIONES"));
    bd.exec(QStringLiteral("CREATE VIEW V_RESULTADO_DECLARACIONES AS SELECT R.*, CASE WHEN R.MODELO = '331' "
                           "THEN 'D' ELSE 'Z' END AS TIPO_RDO FROM V_RESUMEN_DECLARACIONES R"));
    EXPECT_EQ(QARNO_MAIN::colVistasAnticuadas(bd), (QStringList{"LST03", "V_RESULTADO_DECLARACIONES"}));
    // The module grids' views, and the first change stamps' view, which the
    // schema no longer holds, go too.
    bd.exec(QStringLiteral("CREATE VIEW V_MODULOS_310 AS SELECT 1 AS FILA"));
    bd.exec(QStringLiteral("CREATE VIEW LST_MOD_310_6 AS SELECT * FROM V_MODULOS_310 WHERE FILA = 6"));
    bd.exec(QStringLiteral("CREATE VIEW LST_MOD_391_5 AS SELECT 1 AS FILA"));
    PonerSellosDeLaPrimeraVersion(bd);
    EXPECT_EQ(QARNO_MAIN::colVistasAnticuadas(bd),
              (QStringList{"LST03", "V_RESULTADO_DECLARACIONES", "LST_MOD_310_6", "LST_MOD_391_5",
                           "V_MODULOS_310", "V_SELLAR_DECLARACION"}));
    // The stored returns' summary of a build that read an annual refund's
    // amount to pay from its box of the amount to pay alone.
    bd.exec(QStringLiteral("DROP VIEW V_RESUMEN_DECLARACIONES"));
    bd.exec(
        QStringLiteral("CREATE VIEW V_RESUMEN_DECLARACIONES AS SELECT D.DEC_NIF AS NIF, A.A_ING AS INGRESAR "
                       "FROM DECLARACIONES D LEFT JOIN DEC_390 A ON A.DEC_NIF = D.DEC_NIF"));
    EXPECT_EQ(QARNO_MAIN::colVistasAnticuadas(bd),
              (QStringList{"LST03", "V_RESULTADO_DECLARACIONES", "V_RESUMEN_DECLARACIONES", "LST_MOD_310_6",
                           "LST_MOD_391_5", "V_MODULOS_310", "V_SELLAR_DECLARACION"}));
}

// A user database of a build that kept no totals of the simplified returns
// gets their columns, as the schema defines them, and the returns' summary
// that shows them; its stored rows are left for the tax component to
// complete (their totals unknown, not zero). A database that has them all
// gets nothing.
TEST(EntradaPresentaciones, StartUpGivesAnEarlierBuildsDatabaseTheColumnsItLacks) {
    ProgramaPresentaciones p;
    const QStringList esquema = sentenciasInicio(p);
    Database nueva;
    nueva.open(p.usuario(), Database::OpenMode::ReadWrite);
    EXPECT_EQ(lstColumnasNuevas(nueva, esquema), QStringList());
    auto columnas = [](Database& bd, const char* tabla) {
        QStringList c;
        for (const auto& f :
             bd.query(QStringLiteral(
                          "SELECT name, type, \"notnull\", quote(dflt_value) FROM pragma_table_info(?)"),
                      {Value(QLatin1String(tabla))})
                 .rows)
            c << f[0].toText() + QLatin1Char(' ') + f[1].toText() + QLatin1Char(' ') + f[2].toText() +
                     QLatin1Char(' ') + f[3].toText();
        return c;
    };
    const QStringList de310 = columnas(nueva, "DEC_310"), de391 = columnas(nueva, "DEC_391");
    const QString vista =
        nueva.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'V_RESUMEN_DECLARACIONES'"))
            .toText();

    // The earlier build: its summary read one regime's boxes, its tables had no totals.
    TempProgramFolder anterior;
    anterior.copyFromBuild(QStringLiteral("QARNOW06.MDB"));
    Database bd;
    bd.open(anterior.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
    QuitarSellosDeCambio(bd);
    bd.exec(QStringLiteral("DROP VIEW V_RESUMEN_DECLARACIONES"));
    bd.exec(QString(vista)
                .replace(QStringLiteral("S.TOTAL_DEVENGADO"), QStringLiteral("S.TOT_IVA_DEV_SIMP"))
                .replace(QStringLiteral("SA.TOTAL_DEVENGADO"), QStringLiteral("SA.TOTAL_CUOTA_DEVENGADA"))
                .replace(QStringLiteral("S.TOTAL_DEDUCIBLE"), QStringLiteral("S.CUOTA_IVA_DEDU"))
                .replace(QStringLiteral("SA.TOTAL_DEDUCIBLE"), QStringLiteral("SA.IVA_DED_OPER_INT")));
    for (const char* tabla : {"DEC_310", "DEC_391"})
        for (const char* columna : {"TOTAL_DEVENGADO", "TOTAL_DEDUCIBLE"})
            bd.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                        .arg(QLatin1String(tabla), QLatin1String(columna)));
    bd.exec(QStringLiteral(
        "INSERT INTO DEC_310 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, TOT_IVA_DEV_SIMP) "
        "VALUES ('12345678Z', '310', '2007', '1', 1, '729')"));

    // Start-up's statements, in its order, then its batch.
    QStringList sentencias = lstColumnasNuevas(bd, esquema);
    EXPECT_EQ(sentencias.size(), 4);
    for (const QString& v : QARNO_MAIN::colVistasAnticuadas(bd))
        sentencias << QStringLiteral("DROP VIEW IF EXISTS ") + v;
    for (const QString& s : sentencias + esquema)
        bd.exec(s);

    EXPECT_EQ(columnas(bd, "DEC_310"), de310);
    EXPECT_EQ(columnas(bd, "DEC_391"), de391);
    EXPECT_EQ(
        bd.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'V_RESUMEN_DECLARACIONES'"))
            .toText(),
        vista);
    EXPECT_TRUE(bd.scalar(QStringLiteral("SELECT TOTAL_DEVENGADO FROM DEC_310")).isEmpty());
    EXPECT_EQ(lstColumnasNuevas(bd, esquema), QStringList());
    EXPECT_EQ(QARNO_MAIN::colVistasAnticuadas(bd), QStringList());
}

// A change stamp's trigger that an earlier build made otherwise (one that
// compared fewer columns) is made again as the schema writes it, so that
// every column counts; a database as the schema makes it keeps its
// triggers, and start-up writes nothing to it.
TEST(EntradaPresentaciones, StartUpMakesAgainTheTriggersTheSchemaWritesOtherwise) {
    ProgramaPresentaciones p;
    const QStringList esquema = sentenciasInicio(p);
    Database bd;
    bd.open(p.usuario(), Database::OpenMode::ReadWrite);
    EXPECT_EQ(lstDisparadoresAnticuados(bd, esquema), QStringList());
    auto texto = [&] {
        return bd
            .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TR_DEC_331_SELLO_CAMBIO'"))
            .toText();
    };
    const QString suyo = texto();
    ASSERT_FALSE(suyo.isEmpty());
    bd.execScript(QStringLiteral(
        "DROP TRIGGER TR_DEC_331_SELLO_CAMBIO;"
        "CREATE TRIGGER TR_DEC_331_SELLO_CAMBIO AFTER UPDATE ON DEC_331 WHEN (OLD.RES_DEV) IS NOT "
        "(NEW.RES_DEV) BEGIN DELETE FROM SELLOS_DECLARACIONES WHERE NIF = NEW.DEC_NIF AND MODELO = "
        "NEW.MODELO; "
        "INSERT INTO SELLOS_DECLARACIONES (NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES (NEW.DEC_NIF, "
        "NEW.MODELO, NEW.EJERCICIO, NEW.PERIODO, NEW.SECUENCIA); END;"
        "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '331', '2007', 'E', 1);"
        "INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '331', '2007', 'E', 1);"));
    auto sello = [&] {
        return bd
            .scalar(QStringLiteral(
                "SELECT SELLO FROM SELLOS_DECLARACIONES WHERE NIF = '12345678Z' AND MODELO = '331' AND "
                "PERIODO = 'E'"))
            .toInt();
    };
    const int antes = sello();
    bd.exec(QStringLiteral("UPDATE DEC_331 SET VAR2_TXT = 'OTRO'"));
    EXPECT_EQ(sello(), antes);
    EXPECT_EQ(lstDisparadoresAnticuados(bd, esquema), QStringList{QStringLiteral("TR_DEC_331_SELLO_CAMBIO")});
    // Start-up's order: the triggers made otherwise dropped, then its batch.
    for (const QString& t : lstDisparadoresAnticuados(bd, esquema))
        bd.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + t);
    for (const QString& s : esquema)
        bd.exec(s);
    EXPECT_EQ(texto(), suyo);
    EXPECT_EQ(lstDisparadoresAnticuados(bd, esquema), QStringList());
    bd.exec(QStringLiteral("UPDATE DEC_331 SET VAR2_TXT = 'OTRO MAS'"));
    EXPECT_GT(sello(), antes);
}

// A user database of the build that listed a complementary annual refund
// with nothing left to pay back as a refund of its whole refund: start-up
// makes its two views again, and the stored return becomes a zero result.
TEST(EntradaPresentaciones, StartUpListsAnEarlierComplementaryWithNothingLeftAsAZeroResult) {
    BaseDeOtraVersion b;
    Database& bd = b.bd;
    // The earlier build's views, the build before's without what it added:
    // the refund's box as the amount to refund of every annual summary, no
    // complementary-return tick, and no zero result for an annual refund.
    const QString resumenAnterior = vistaAnterior("V_RESUMEN_DECLARACIONES"),
                  resultadoAnterior = vistaAnterior("V_RESULTADO_DECLARACIONES");
    static const QRegularExpression devolver(QStringLiteral("WHEN '390' THEN \\(CASE WHEN A\\.TIPO_RES = 'D' "
                                                            "AND UPPER[^\\n]*\\n\\s*WHEN '391' THEN \\(CASE "
                                                            "WHEN SA\\.TIPO_RES = 'D' AND UPPER[^\\n]*"));
    static const QRegularExpression marca(QStringLiteral("\\n[^\\n]*AS COMPLEMENTARIA,"));
    static const QRegularExpression cero(
        QStringLiteral("\\n\\s*WHEN R\\.TIPO_RES = 'D' AND R\\.COMPLEMENTARIA = "
                       "'S' AND [^\\n]*THEN 'Z'"));
    ASSERT_TRUE(devolver.match(resumenAnterior).hasMatch());
    ASSERT_TRUE(marca.match(resumenAnterior).hasMatch());
    ASSERT_TRUE(cero.match(resultadoAnterior).hasMatch());
    b.PonerVista(
        "V_RESUMEN_DECLARACIONES",
        QString(resumenAnterior)
            .replace(devolver, QStringLiteral("WHEN '390' THEN A.A_DEV WHEN '391' THEN SA.A_DEVOLVER"))
            .replace(marca, QString()));
    b.PonerVista("V_RESULTADO_DECLARACIONES", QString(resultadoAnterior).replace(cero, QString()));

    // A complementary 390 of 2007: 2.400,00 to refund, 2.400,00 refunded
    // with the earlier return: nothing paid back, no debt.
    const std::vector<Value> clave = {Value(QStringLiteral("12345678Z")), Value(QStringLiteral("390")),
                                      Value(QStringLiteral("2007")), Value(QStringLiteral("0")), Value(1)};
    bd.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                           "VALUES (?, ?, ?, ?, ?)"),
            clave);
    bd.exec(
        QStringLiteral("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RES, "
                       "TIPO_RES, A_DEV, AUT_COMP, AC_DEV_ANT, AC_RES_ING, TOT_DT) VALUES (?, ?, ?, ?, ?, "
                       "'-2400', 'D', '2400', 'S', '2400', '0', '0')"),
        clave);
    auto fila = [&] {
        const QueryResult r = bd.query(
            QStringLiteral("SELECT TIPO_RDO, DEVOLVER FROM LISTA_DECLARACIONES WHERE MODELO = '390'"));
        return r.rows.empty() ? QString() : r.rows[0][0].toText() + QLatin1Char(' ') + r.rows[0][1].toText();
    };
    EXPECT_EQ(fila(), QStringLiteral("D 2400"));
    b.Arrancar();
    EXPECT_EQ(fila(), QStringLiteral("Z 0"));
}

// A user database of the build that listed a complementary return with the
// amount to pay of its result's box, and an annual return with activity and
// a zero result as one without activity: start-up makes its two views
// again, and the stored returns are listed as their forms read.
TEST(EntradaPresentaciones, StartUpListsEarlierReturnsAsTheirFormsRead) {
    BaseDeOtraVersion b;
    Database& bd = b.bd;
    b.PonerVistasAnteriores("vistas_resultado_anteriores.sql");

    // A complementary 390 of 2007: 800,00 to pay (box 60) after the earlier
    // return was refunded 2.400,00 (62): it pays 3.200,00 (63, 66).
    const std::vector<Value> clave = {Value(QStringLiteral("12345678Z")), Value(QStringLiteral("390")),
                                      Value(QStringLiteral("2007")), Value(QStringLiteral("0")), Value(1)};
    bd.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                           "VALUES (?, ?, ?, ?, ?)"),
            clave);
    bd.exec(
        QStringLiteral("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RES, TIPO_RES, "
                       "A_ING, AUT_COMP, AC_DEV_ANT, AC_RES_ING, TOT_DT) VALUES (?, ?, ?, ?, ?, '800', 'I', "
                       "'800', 'S', '2400', '3200', '3200')"),
        clave);
    // Another: 10.000,00 x 16 % = 1.600,00 accrued (22), 1.600,00 deductible
    // (28): a zero result (56), of the type "S" the tax component gives it.
    bd.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                           "VALUES ('12345678Z', '390', '2007', '0', 2)"));
    bd.exec(
        QStringLiteral("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RG_BI16, "
                       "RG_CT16, TOT_CT, ID_INT, ID_TOT, RES, TIPO_RES) VALUES ('12345678Z', '390', '2007', "
                       "'0', 2, '10000', '1600', '1600', '1600', '1600', '0', 'S')"));
    auto fila = [&] {
        return b.filas(
            QStringLiteral(
                "SELECT L.TIPO_RDO, L.INGRESAR, F.INGRESAR FROM LISTA_DECLARACIONES L JOIN LST03 F ON "
                "F.NIF = L.NIF AND F.MODELO = L.MODELO AND F.SECUENCIA = L.SECUENCIA WHERE L.MODELO = '390' "
                "ORDER BY L.SECUENCIA"),
            QLatin1Char(' '));
    };
    EXPECT_EQ(fila().toStdString(), "I 800 800 S 0 0");
    b.Arrancar();
    EXPECT_EQ(fila().toStdString(), "I 3200 3200 Z 0 0");
}

// A user database of the build that listed a complementary return to pay
// that leaves nothing to pay itself as to pay, and an annual return of
// operations that bear no VAT as one without activity: start-up makes its
// two views again, and both are listed as zero results.
TEST(EntradaPresentaciones, StartUpListsAnEarlierComplementaryWithNothingToPayAndAnExporterAsZeroResults) {
    BaseDeOtraVersion b;
    Database& bd = b.bd;
    b.PonerVistasAnteriores("vistas_complementaria_anteriores.sql");

    // A complementary 390 of 2007 of a declarant with a bank entity: 625,00
    // x 16 % = 100,00 accrued (22), to pay (56, 60); 100,00 paid with the
    // earlier return (61): 0 (63, 66), no direct debit.
    bd.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                           "VALUES ('12345678Z', '390', '2007', '0', 1)"));
    bd.exec(QStringLiteral(
        "INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RG_BI16, RG_CT16, TOT_CT, "
        "CTA_VNZR, CTA_DIF, RES, TIPO_RES, A_ING, AUT_COMP, AC_ING_ANT, AC_RES_ING, TOT_DT) VALUES "
        "('12345678Z', '390', '2007', '0', 1, '625', '100', '100', '100', '100', '100', 'I', '100', 'S', "
        "'100', '0', '0')"));
    // Another: 100.000,00 of exempt exports (105), its whole volume of
    // operations in Venzaro (44, 48), no VAT: 0 (56), of the type "S".
    bd.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                           "VALUES ('12345678Z', '390', '2007', '0', 2)"));
    bd.exec(QStringLiteral(
        "INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, VOL_OPER_VNZ, POR_VNZ, "
        "VOL_OPER_TT, POR_TOT, OE_EXP_DEF, OE_TOT, RES, TIPO_RES) VALUES ('12345678Z', '390', '2007', '0', "
        "2, "
        "'100000', '100', '100000', '100', '100000', '100000', '0', 'S')"));
    auto fila = [&] {
        return b.filas(
            QStringLiteral(
                "SELECT L.TIPO_RDO, L.DES_CAS, F.TIPO_RDO, F.FORMA_PAGO_CAS FROM LISTA_DECLARACIONES L JOIN "
                "LST03 F "
                "ON F.NIF = L.NIF AND F.MODELO = L.MODELO AND F.SECUENCIA = L.SECUENCIA WHERE L.MODELO = "
                "'390' "
                "ORDER BY L.SECUENCIA"),
            QLatin1Char('|'));
    };
    EXPECT_EQ(fila().toStdString(), "I|A INGRESAR|I|DOMICILIACIÓN|S|SIN ACTIVIDAD|S|");
    b.Arrancar();
    EXPECT_EQ(fila().toStdString(), "Z|RESULTADO CERO|Z||Z|RESULTADO CERO|Z|");
}

// A user database of the build that read a 391's activity by its VAT totals
// alone and named no amount beside a complementary return to pay that owes
// only its surcharge: start-up makes its two views again, and the 391 is
// listed as a zero result, the complementary return to pay of its debt.
TEST(EntradaPresentaciones,
     StartUpListsAnEarlierAgriculturalReturnAndASurchargeOnlyComplementaryAsTheirFormsRead) {
    BaseDeOtraVersion b;
    Database& bd = b.bd;
    b.PonerVistasAnteriores("vistas_recargo_anteriores.sql");

    // A 391 of 2006: agricultural activity 01100, 10.000,00 of income (82) x
    // 2 % = 200,00 accrued (84); 2,00 of difficult justification and the
    // user's 198,00 supported (85): no quota of the regime (86), no VAT
    // totals, 0 (125), of the type "S".
    bd.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                           "VALUES ('12345678Z', '391', '2006', '0', 1)"));
    bd.exec(QStringLiteral(
        "INSERT INTO DEC_391 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, EPI_ACT_1, VOL_INGR_AG_1, "
        "IND_CUOTA_1, CUOTA_DEVENG_AG_1, CAL_CTA_SOP_AG_1, USU_CTA_SOP_AG_1, CUOTA_SOPORT_AG_1, "
        "CUOTA_AGF_REG_SIMPL_1, TOTAL_DEVENGADO, TOTAL_DEDUCIBLE, RESULTADO, TIPO_RES) VALUES ('12345678Z', "
        "'391', '2006', '0', 1, '01100', '10000', '2', '200', '2', '198', '200', '0', '0', '0', '0', 'S')"));
    // A complementary 300 of 2007, second quarter: 3.750,00 x 16 % = 600,00
    // (22, 37, 40); 600,00 paid with the earlier return (41): 0 (42); 30,00
    // surcharge (43): 30,00 (45).
    bd.exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, TOT_CT) "
                       "VALUES ('12345678Z', '300', '2007', '2', 1, '600')"));
    bd.exec(QStringLiteral(
        "INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RESULTADO, INGRESAR, AUT_COMP, "
        "AC_ING_ANT, AC_RES_ING, RECARGO, TOTAL) VALUES ('12345678Z', '300', '2007', '2', 1, '600', '600', "
        "'S', '600', '0', '30', '30')"));
    auto fila = [&] {
        return b.filas(
            QStringLiteral("SELECT L.MODELO, L.DES_CAS, L.DES_EUS, L.INGRESAR, F.RDO_CAS, F.INGRESAR "
                           "FROM LISTA_DECLARACIONES L JOIN LST03 F ON F.NIF = L.NIF AND F.MODELO = "
                           "L.MODELO AND F.EJERCICIO = L.EJERCICIO AND F.PERIODO = L.PERIODO AND "
                           "F.SECUENCIA = L.SECUENCIA WHERE L.MODELO IN ('300', '391') AND L.PERIODO IN "
                           "('0', '2') ORDER BY L.MODELO"),
            QLatin1Char('|'));
    };
    EXPECT_EQ(
        fila().toStdString(),
        "300|A INGRESAR|ORDAINTZEKO|0|A INGRESAR|0|391|SIN ACTIVIDAD|JARDUERARIK GABE|0|SIN ACTIVIDAD|0");
    b.Arrancar();
    EXPECT_EQ(
        fila().toStdString(),
        "300|A INGRESAR|ORDAINTZEKO|30|A INGRESAR|30|391|RESULTADO CERO|EMAITZA ZERO|0|RESULTADO CERO|0");
}

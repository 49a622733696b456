// The move of a stored return to another year or period, and the copy of a
// return, on the user database of a started program.
#include "declarations/MovimientosDeclaracion.h"
#include "EntornoDeclaraciones.h"

#include "core/Database.h"
#include "support/FakePrompts.h"

#include <gtest/gtest.h>

namespace {

// Language code handed to every call under test; with "C" the prompts carry the Spanish texts that
// the expectations below spell out.
const QString kC = QStringLiteral("C");
// Object of the data set that holds the return's key fields (EJERCICIO, PERIODO, SECUENCIA), read
// and written by the helpers and checks below.
const QString kDec = QStringLiteral("DECLARACION");

// Builds the amount from plain decimal text, so an amount written as "-45.5" is expected to read
// back from the database as the same text.
Value importe(const char* texto) {
    return Value(Currency::fromPlainText(QLatin1String(texto)));
}

// The period dialog's answer: the return as stored, with another year and period.
DataSetPtr conOtraClave(const DataSetPtr& datos, int ejercicio, const char* periodo) {
    // Works on a copy so the caller's data set keeps the stored key; only year and period change
    // here, and SECUENCIA is left as stored for the call under test to replace.
    DataSetPtr nueva = datos->copy();
    asignar(*nueva, kDec, QStringLiteral("EJERCICIO"), Value(ejercicio));
    asignar(*nueva, kDec, QStringLiteral("PERIODO"), Value(QLatin1String(periodo)));
    return nueva;
}

// The data of a return's pro-rata lines, one text a line, ORDEN first.
QStringList lineas(EntornoDeclaraciones& e, int ejercicio, int secuencia) {
    // The year is bound as text and the number as an integer, as the rows hold them; ORDER BY
    // ORDEN lets two returns' lists be compared element by element.
    QStringList r;
    for (const auto& f :
         e.usuario()
             .query(QStringLiteral("SELECT ORDEN, CNAE, PORC, IMP_TOT, IMP_DED, TIPO, OBS FROM PRORRATA "
                                   "WHERE EJERCICIO = ? AND SECUENCIA = ? ORDER BY ORDEN"),
                    {Value(QString::number(ejercicio)), Value(secuencia)})
             .rows) {
        QStringList campos;
        for (const Value& v : f)
            campos << v.toText();
        // One string per line, e.g. "4|...|40.125|...", so a moved or copied line must match in
        // every column, its ORDEN included.
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

// Each line gets an amount of its own from its ORDEN (orden 4 stores "40.125"), so lines that
// travel can be told apart.
void guardarLineas(EntornoDeclaraciones& e, int ejercicio, int secuencia,
                   std::initializer_list<int> ordenes) {
    for (int orden : ordenes)
        e.Linea(ejercicio, secuencia, orden, QStringLiteral("%1.125").arg(orden * 10));
}

} // namespace

// The period changes: the next free number of the target key, the old key gone from every table.
TEST(CambioPeriodo, LaDeclaracionPasaALaNuevaClaveConElSiguienteNumero) {
    // The expected number is one past the highest sequence already under the target key, not the
    // first gap: {1, 2, 5} gives 6, none gives 1.
    struct Caso {
        const char* descripcion;
        int ejercicio;
        const char* periodo;
        std::vector<int> ocupadas; // sequences already stored under the target key
        int secuencia;
    };
    const Caso casos[] = {
        {"a period with returns", 2007, "2", {1, 2, 5}, 6},
        {"an empty period", 2007, "3", {}, 1},
        {"year and period together", 2006, "4", {1}, 2},
    };
    for (const Caso& k : casos) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        // Rows go into DECLARACIONES only; that table alone is enough to occupy numbers under the
        // target key.
        for (int s : k.ocupadas)
            e.usuario().exec(
                QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                               "SECUENCIA) VALUES ('A1', '300', ?, ?, ?)"),
                {Value(QString::number(k.ejercicio)), Value(QLatin1String(k.periodo)), Value(s)});
        clsDeclaracion d;
        // Three saves under the same key give numbers 1, 2 and 3, so the return moved is number 3
        // and its old key is "2007/1/3".
        e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("1"));
        e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("1"));
        DataSetPtr datos = e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("1"));
        ASSERT_EQ(d.lngSecuencia, 3);
        // Set only in memory; conOtraClave copies it, so finding "-45.5" stored under the new key
        // shows the move writes the dialog's data rather than the old stored row.
        asignar(*datos, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO"), importe("-45.5"));
        DataSetPtr nueva = conOtraClave(datos, k.ejercicio, k.periodo);
        // Snapshot of the recalculation counter; a successful move is expected to raise it by
        // exactly one.
        const int recalculos = e.iva->intRecalculos;

        // On success both the record's key fields and the data set's SECUENCIA take the new
        // number.
        EXPECT_TRUE(booCambiarEjercicioPeriodo(d, nueva, kC)) << k.descripcion;
        EXPECT_EQ(d.lngSecuencia, k.secuencia) << k.descripcion;
        EXPECT_EQ(d.lngEjercicio, k.ejercicio);
        EXPECT_EQ(d.strPeriodo, QLatin1String(k.periodo));
        EXPECT_EQ(valor(*nueva, kDec, QStringLiteral("SECUENCIA")), QString::number(k.secuencia));
        EXPECT_EQ(e.iva->intRecalculos, recalculos + 1);
        // Same "year/period/number" form that Claves returns, e.g. "2007/2/6" for the first case.
        const QString nuevaClave =
            QStringLiteral("%1/%2/%3").arg(k.ejercicio).arg(QLatin1String(k.periodo)).arg(k.secuencia);
        // Both the index table and the model's own table must lose the old key and hold the new
        // one.
        for (const char* tabla : {"DECLARACIONES", "DEC_300"}) {
            const QStringList claves = e.Claves(QLatin1String(tabla));
            EXPECT_FALSE(claves.contains(QStringLiteral("2007/1/3"))) << tabla << k.descripcion;
            EXPECT_TRUE(claves.contains(nuevaClave)) << tabla << k.descripcion;
        }
        EXPECT_EQ(
            e.usuario()
                .scalar(QStringLiteral("SELECT RESULTADO FROM DEC_300 WHERE EJERCICIO = ? AND PERIODO = ? "
                                       "AND SECUENCIA = ?"),
                        {Value(QString::number(k.ejercicio)), Value(QLatin1String(k.periodo)),
                         Value(k.secuencia)})
                .toText(),
            QStringLiteral("-45.5"));
        EXPECT_TRUE(prompts.calls().empty());
    }
}

// With an unchanged key no new number is taken: the return keeps number 1 and is rewritten by
// exactly two UPDATEs, with no DELETE or INSERT; the statement log is cleared first so only this
// call's statements count.
TEST(CambioPeriodo, LaMismaClaveSeGrabaEnSuSitio) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr datos = e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("1"));
    DataSetPtr nueva = conOtraClave(datos, 2007, "1");
    asignar(*nueva, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO"), importe("12"));
    e.bd->ejecutadas.clear();
    EXPECT_TRUE(booCambiarEjercicioPeriodo(d, nueva, kC));
    EXPECT_EQ(e.bd->ejecutadas, (QStringList{"UPDATE DECLARACIONES", "UPDATE DEC_300"}));
    EXPECT_EQ(d.lngSecuencia, 1);
    EXPECT_EQ(e.usuario().scalar(QStringLiteral("SELECT RESULTADO FROM DEC_300")).toText(),
              QStringLiteral("12"));
}

// A 390 takes its pro-rata lines along; a 391 moved to another year loses
// its user quotas, and nothing else; other models touch neither.
TEST(CambioPeriodo, ElCambioDeEjercicioMueveProrratasYVaciaCuotas) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d390;
    // Two saves make the moved 390 number 2 of 2006; 2007 is empty, so it becomes number 1 there.
    e.Guardada(d390, QStringLiteral("390"), 2006, QStringLiteral("0"));
    DataSetPtr datos390 = e.Guardada(d390, QStringLiteral("390"), 2006, QStringLiteral("0"));
    guardarLineas(e, 2006, 2, {1, 2, 4});
    guardarLineas(e, 2006, 1, {1}); // another return's line stays
    // Captured before the move so the lines under 2007/1 can be checked to keep their ORDEN and
    // every value.
    const QStringList antes = lineas(e, 2006, 2);
    ASSERT_TRUE(booCambiarEjercicioPeriodo(d390, conOtraClave(datos390, 2007, "0"), kC));
    EXPECT_EQ(d390.lngSecuencia, 1);
    EXPECT_EQ(lineas(e, 2007, 1), antes);
    EXPECT_TRUE(lineas(e, 2006, 2).isEmpty());
    EXPECT_EQ(lineas(e, 2006, 1).size(), 1);

    clsDeclaracion d391;
    DataSetPtr datos391 = e.Guardada(d391, QStringLiteral("391"), 2006, QStringLiteral("0"));
    const QString o = QStringLiteral("DEC_391");
    // Three user quotas and a non-quota amount get the same value, so the check can tell emptied
    // fields from kept ones.
    for (const char* campo : {"USU_CTA_SOP_RS_1", "USU_CTA_MIN_RS_5", "USU_CTA_SOP_AG_3", "RESULTADO"})
        asignar(*datos391, o, QLatin1String(campo), importe("7.25"));
    asignar(*datos391, o, QStringLiteral("NO_ACT_PPAL"), Value(QStringLiteral("S")));
    DataSetPtr nueva = conOtraClave(datos391, 2007, "0");
    ASSERT_TRUE(booCambiarEjercicioPeriodo(d391, nueva, kC));
    const auto fila =
        e.usuario().query(QStringLiteral("SELECT USU_CTA_SOP_RS_1, USU_CTA_MIN_RS_5, USU_CTA_SOP_AG_3, "
                                         "RESULTADO, NO_ACT_PPAL FROM DEC_391 WHERE EJERCICIO = '2007'"));
    ASSERT_EQ(fila.rowCount(), 1);
    // The stored quotas read "0" after the change of year, while RESULTADO and NO_ACT_PPAL keep
    // what was set.
    EXPECT_EQ(fila.rows[0][0].toText(), QStringLiteral("0"));
    EXPECT_EQ(fila.rows[0][1].toText(), QStringLiteral("0"));
    EXPECT_EQ(fila.rows[0][2].toText(), QStringLiteral("0"));
    EXPECT_EQ(fila.rows[0][3].toText(), QStringLiteral("7.25"));
    EXPECT_EQ(fila.rows[0][4].toText(), QStringLiteral("S"));
    // Every quota field of the data set is zeroed, the five SOP and MIN fields and the three AG
    // ones, not only the three given a value.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(valor(*nueva, o, QStringLiteral("USU_CTA_SOP_RS_%1").arg(n)), QStringLiteral("0"));
        EXPECT_EQ(valor(*nueva, o, QStringLiteral("USU_CTA_MIN_RS_%1").arg(n)), QStringLiteral("0"));
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(valor(*nueva, o, QStringLiteral("USU_CTA_SOP_AG_%1").arg(n)), QStringLiteral("0"));
    EXPECT_EQ(valor(*nueva, o, QStringLiteral("RESULTADO")), QStringLiteral("7.25"));

    // A 300 moved to another year: its NIF, year and number's lines are not its own.
    clsDeclaracion d300;
    DataSetPtr datos300 = e.Guardada(d300, QStringLiteral("300"), 2005, QStringLiteral("1"));
    guardarLineas(e, 2005, 1, {1});
    ASSERT_TRUE(booCambiarEjercicioPeriodo(d300, conOtraClave(datos300, 2006, "1"), kC));
    // PRORRATA lines are keyed by year and number only, so a 300 moved from 2005 must leave the
    // line under 2005/1 where it is.
    EXPECT_EQ(lineas(e, 2005, 1).size(), 1);
    EXPECT_EQ(lineas(e, 2006, 1).size(), 1); // the 390's line of 2006 stays too
    EXPECT_TRUE(prompts.calls().empty());
}

// A step that fails leaves the database, the record's key and the dialog's
// data set exactly as they were, and tells the user once.
TEST(CambioPeriodo, UnFalloDejaTodoComoEstaba) {
    // The failure is told under the title of the step that failed; a store's
    // own message keeps its title.
    const std::pair<const char*, const char*> fallos[] = {
        {"DELETE FROM DEC_390", "Error"},
        {"INSERT INTO DECLARACIONES", "Error"},
        {"INSERT INTO DEC_390", "Error"},
        {"INSERT INTO PRORRATA", "Orvandia"},
        {"SELECT COALESCE(MAX(SECUENCIA)", "Calcular secuencia"},
        {"SELECT ORDEN FROM PRORRATA", "Recuperar prorratas"}};
    // A fresh environment for each case; fallo makes any statement starting with the given prefix
    // fail, so each step of the move fails in turn.
    for (const auto& [falla, titulo] : fallos) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        clsDeclaracion d;
        DataSetPtr datos = e.Guardada(d, QStringLiteral("390"), 2006, QStringLiteral("0"));
        guardarLineas(e, 2006, 1, {1, 2, 4});
        DataSetPtr nueva = conOtraClave(datos, 2007, "0");
        // Database content, DECLARACION field names and a copy of the data set, taken before the
        // call, to compare with afterwards.
        const QStringList antes = e.Contenido();
        const QStringList campos = nueva->object(kDec)->fieldNames();
        const DataSetPtr respaldo = nueva->copy();
        e.bd->fallo = [&](const QString& sql) { return sql.startsWith(QLatin1String(falla)); };
        // The message text differs per failing step, so only the number of messages, the title and
        // the style are checked.
        prompts.allowUnexpected(true);
        EXPECT_FALSE(booCambiarEjercicioPeriodo(d, nueva, kC)) << falla;
        EXPECT_EQ(prompts.messageCount(), 1) << falla;
        EXPECT_EQ(prompts.last().title, QString::fromLatin1(titulo)) << falla;
        EXPECT_EQ(prompts.last().style, Msg::Information) << falla;
        // Same content as before means every step already done was undone; a transaction depth of
        // 0 means none is left open.
        EXPECT_EQ(e.Contenido(), antes) << falla;
        // The record keeps its old key, 2006 number 1, after the failure.
        EXPECT_EQ(d.lngEjercicio, 2006);
        EXPECT_EQ(d.lngSecuencia, 1);
        // Each field of the data set's key object, SECUENCIA included, must hold its value from
        // before the call.
        for (const QString& c : campos)
            EXPECT_EQ(valor(*nueva, kDec, c), valor(*respaldo, kDec, c)) << falla << c.toStdString();
        EXPECT_EQ(e.usuario().transactionDepth(), 0);
    }
}

TEST(CopiaDeclaracion, LaCopiaTomaElSiguienteNumeroYLosDatos) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    // Numbers 1 and 2 of 2007/2; origen is number 2, then given an amount and stored again by
    // booMEM_BAS.
    e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("2"));
    DataSetPtr origen = e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("2"));
    asignar(*origen, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO"), importe("99.99"));
    ASSERT_TRUE(d.booMEM_BAS(origen, false, kC));
    // A third save takes number 3, so the copy of number 2 must take 4, one past the highest, not
    // 3.
    e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("2"));

    DataSetPtr copia;
    // Only the key object of the source is passed, yet three rows hold 99.99 afterwards: the copy
    // takes its data from the stored source.
    ASSERT_TRUE(booCopiarDeclaracion(e.declarante, *origen->object(kDec), kC, copia));
    ASSERT_TRUE(copia);
    EXPECT_EQ(valor(*copia, kDec, QStringLiteral("SECUENCIA")), QStringLiteral("4"));
    DataSetPtr otra;
    ASSERT_TRUE(booCopiarDeclaracion(e.declarante, *origen->object(kDec), kC, otra));
    EXPECT_EQ(valor(*otra, kDec, QStringLiteral("SECUENCIA")), QStringLiteral("5"));
    EXPECT_EQ(e.Claves(QStringLiteral("DEC_300")),
              (QStringList{"2007/2/1", "2007/2/2", "2007/2/3", "2007/2/4", "2007/2/5"}));
    EXPECT_EQ(
        e.usuario().scalar(QStringLiteral("SELECT COUNT(*) FROM DEC_300 WHERE RESULTADO = '99.99'")).toInt(),
        3);
    EXPECT_TRUE(prompts.calls().empty()); // never filed: no notice
}

// A filed source gives the notice (its own period only); the copy is not filed.
TEST(CopiaDeclaracion, LaCopiaDeUnaPresentadaAvisa) {
    struct Caso {
        const char* destino;
        const char* periodoPresentado;
        bool aviso;
    };
    // DESTINO is set on every return of the given period; "I" and "P" on the source's period give
    // the notice, "-" does not, and marking period 1 leaves the source, in period 2, unmarked.
    const Caso casos[] = {{"I", "2", true}, {"P", "2", true}, {"-", "2", false}, {"I", "1", false}};
    for (const Caso& k : casos) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        clsDeclaracion d;
        e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("1"));
        DataSetPtr origen = e.Guardada(d, QStringLiteral("300"), 2007, QStringLiteral("2"));
        e.usuario().exec(QStringLiteral("UPDATE DECLARACIONES SET DESTINO = ? WHERE PERIODO = ?"),
                         {Value(QLatin1String(k.destino)), Value(QLatin1String(k.periodoPresentado))});
        if (k.aviso)
            prompts.expectMessage(QStringLiteral(
                "La declaración copiada ya se había presentado. La copia queda como no presentada."));
        DataSetPtr copia;
        EXPECT_TRUE(booCopiarDeclaracion(e.declarante, *origen->object(kDec), kC, copia)) << k.destino;
        EXPECT_EQ(prompts.messageCount(), k.aviso ? 1 : 0) << k.destino << k.periodoPresentado;
        if (k.aviso) {
            EXPECT_EQ(prompts.last().title, QStringLiteral("AVISO"));
            EXPECT_EQ(prompts.last().style, 64);
        }
        // The source is number 1 of period 2, so the copy is number 2 there, and it is stored with
        // DESTINO "-" whatever the source held.
        EXPECT_EQ(e.usuario()
                      .scalar(QStringLiteral(
                          "SELECT DESTINO FROM DECLARACIONES WHERE PERIODO = '2' AND SECUENCIA = 2"))
                      .toText(),
                  QStringLiteral("-"));
    }
}

TEST(CopiaDeclaracion, SoloUna390CopiaSusProrratas) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr con = e.Guardada(d, QStringLiteral("390"), 2007, QStringLiteral("0"));
    guardarLineas(e, 2007, 1, {1, 2, 4});
    DataSetPtr copia;
    ASSERT_TRUE(booCopiarDeclaracion(e.declarante, *con->object(kDec), kC, copia));
    EXPECT_EQ(lineas(e, 2007, 2), lineas(e, 2007, 1));
    EXPECT_EQ(lineas(e, 2007, 2).size(), 3);
    EXPECT_TRUE(lineas(e, 2007, 2).first().startsWith(QLatin1String("1|")));
    EXPECT_TRUE(lineas(e, 2007, 2).last().startsWith(QLatin1String("4|")));

    // A 390 without lines; a 391 whose NIF, year and number have lines.
    DataSetPtr sin = e.Guardada(d, QStringLiteral("390"), 2005, QStringLiteral("0"));
    // Copying a 390 with no lines stores none for the copy, number 2 of 2005.
    ASSERT_TRUE(booCopiarDeclaracion(e.declarante, *sin->object(kDec), kC, copia));
    EXPECT_TRUE(lineas(e, 2005, 2).isEmpty());
    DataSetPtr d391 = e.Guardada(d, QStringLiteral("391"), 2006, QStringLiteral("0"));
    guardarLineas(e, 2006, 1, {1});
    // The 391 is number 1 of 2006, where a line is stored; its copy, number 2, gets no lines
    // because only a 390 copies them.
    ASSERT_TRUE(booCopiarDeclaracion(e.declarante, *d391->object(kDec), kC, copia));
    EXPECT_TRUE(lineas(e, 2006, 2).isEmpty());
    EXPECT_TRUE(prompts.calls().empty());
}

// The limit of lines applies to what the user adds: a return that holds
// more (brought over from the previous year) is copied and moved whole.
TEST(CopiaDeclaracion, MasLineasDeLasQueSePuedenAnadirSeCopianYSeMueven) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr con = e.Guardada(d, QStringLiteral("390"), 2006, QStringLiteral("0"));
    // Eleven lines, more than the list's limit of nine, to show the limit does not cut a copy or a
    // move.
    guardarLineas(e, 2006, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const QStringList antes = lineas(e, 2006, 1);
    ASSERT_EQ(antes.size(), 11);
    DataSetPtr copia;
    ASSERT_TRUE(booCopiarDeclaracion(e.declarante, *con->object(kDec), kC, copia));
    EXPECT_EQ(lineas(e, 2006, 2), antes);
    // Moves the original, number 1 of 2006, to the empty 2007, where it becomes number 1; all
    // eleven lines go with it.
    ASSERT_TRUE(booCambiarEjercicioPeriodo(d, conOtraClave(con, 2007, "0"), kC));
    EXPECT_EQ(lineas(e, 2007, 1), antes);
    EXPECT_TRUE(lineas(e, 2006, 1).isEmpty());
    EXPECT_TRUE(prompts.calls().empty());
}

TEST(CopiaDeclaracion, UnFalloNoDejaCopia) {
    struct Caso {
        const char* falla; // "" : the source is not stored
        const char* texto;
        const char* titulo;
    };
    const Caso casos[] = {
        {"", "No se ha encontrado el registro.", "Copiar Declaracion"},
        {"INSERT INTO PRORRATA", "No se han podido grabar los datos.", "Orvandia"},
        {"INSERT INTO LIBROS_FACTURAS", "No se han podido grabar los datos.", "Error"},
        {"SELECT ORDEN FROM PRORRATA", "Fallo provocado", "Copiar prorratas"}, // the query's own description
    };
    for (const Caso& k : casos) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        clsDeclaracion d;
        DataSetPtr origen = e.Guardada(d, QStringLiteral("390"), 2007, QStringLiteral("0"));
        guardarLineas(e, 2007, 1, {1, 2});
        // The case with no failing statement: the index rows are removed so the source cannot be
        // found.
        if (!*k.falla) e.usuario().exec(QStringLiteral("DELETE FROM DECLARACIONES"));
        const QStringList antes = e.Contenido();
        // Fails only when a prefix is given, so the first case reaches the lookup with no injected
        // failure.
        e.bd->fallo = [&](const QString& sql) { return *k.falla && sql.startsWith(QLatin1String(k.falla)); };
        prompts.allowUnexpected(true);
        // Preset to the source so the check below shows a failed copy leaves the output pointer as
        // it was.
        DataSetPtr copia = origen;
        EXPECT_FALSE(booCopiarDeclaracion(e.declarante, *origen->object(kDec), kC, copia)) << k.falla;
        EXPECT_EQ(copia, origen) << k.falla;
        // Nothing of a partial copy may stay: no rows of the model, index, invoice books or
        // pro-rata lines.
        EXPECT_EQ(e.Contenido(), antes) << k.falla;
        ASSERT_EQ(prompts.messageCount(), 1) << k.falla;
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(k.texto)) << k.falla;
        EXPECT_EQ(prompts.last().title, QString::fromLatin1(k.titulo)) << k.falla;
    }
}

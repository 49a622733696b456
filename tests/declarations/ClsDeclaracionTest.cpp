// The return record on the user database of a started program.
#include "declarations/clsDeclaracion.h"
#include "EntornoDeclaraciones.h"
#include "declarations/F_DECLARACION.h"

#include "core/Database.h"
#include "support/FakePrompts.h"

#include <gtest/gtest.h>

namespace {

// Language code passed to every store and delete call here; the failure test also uses "E" and
// checks that the message text and title follow it.
const QString kC = QStringLiteral("C");

// Returns the keys of the set's entries in the order the set holds them, so a test checks both
// which objects were added and where they sit.
QStringList nombres(const DataSet& datos) {
    QStringList r;
    for (const auto& e : datos.entries())
        r << e->key;
    return r;
}

// Builds a Currency value from plain decimal text, so an amount such as "1234.56" is set from the
// same digits the later text comparison expects.
Value importe(const char* texto) {
    return Value(Currency::fromPlainText(QLatin1String(texto)));
}

} // namespace

// The record registered for the pages reads the model from the instance it was given, not from a
// value taken at registration: setting 390 and then 391 on the object shows each through the
// record.
TEST(clsDeclaracion, LasPaginasGuardanConLaMismaInstancia) {
    auto objDeclaracion = std::make_shared<clsDeclaracion>();
    RegistroDeclaracionPtr registro = registroPaginas(objDeclaracion);
    objDeclaracion->strModelo = QStringLiteral("390");
    EXPECT_EQ(registro->strModelo(), QStringLiteral("390"));
    objDeclaracion->strModelo = QStringLiteral("391");
    EXPECT_EQ(registro->strModelo(), QStringLiteral("391"));
}

TEST(clsDeclaracion, NuevaAnadeLosObjetosDelModelo) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    struct Caso {
        const char* modelo;
        QStringList objetos;
    };
    // Every expected list starts with the declarant already present and DECLARACION after it, and
    // ends with CABECERA; 330 puts DEC_300 before DEC_331 while 331 reverses them, 390 and 391
    // follow their own object with FACTURAS, and a blank model adds no model object.
    const QStringList inicio{"DECLARANTE", "DECLARACION"};
    const Caso casos[] = {
        {"", inicio + QStringList{"CABECERA"}},
        {"300", inicio + QStringList{"DEC_300", "CABECERA"}},
        {"320", inicio + QStringList{"DEC_300", "CABECERA"}},
        {"330", inicio + QStringList{"DEC_300", "DEC_331", "CABECERA"}},
        {"331", inicio + QStringList{"DEC_331", "DEC_300", "CABECERA"}},
        {"310", inicio + QStringList{"DEC_310", "CABECERA"}},
        {"390", inicio + QStringList{"DEC_390", "FACTURAS", "CABECERA"}},
        {"391", inicio + QStringList{"DEC_391", "FACTURAS", "CABECERA"}},
    };
    for (const Caso& k : casos) {
        // A fresh instance and a set holding only the shared declarant for each case, so no object
        // from an earlier model leaks into the next list.
        clsDeclaracion d;
        d.strModelo = QLatin1String(k.modelo);
        auto datos = DataSet::create();
        datos->addObject(e.declarante, QStringLiteral("DECLARANTE"));
        EXPECT_TRUE(d.booNUEVA(datos)) << k.modelo;
        EXPECT_EQ(nombres(*datos), k.objetos) << k.modelo;
    }
    // An object already present fails its own step only, with its box.
    clsDeclaracion d;
    d.strModelo = QStringLiteral("300");
    auto datos = DataSet::create();
    // A DECLARACION already in the set makes that one step fail: booNUEVA returns false, yet
    // DEC_300 and CABECERA are still added after it, and the box title names the class and the
    // NUEVA step.
    datos->addObject(std::make_shared<DataObject>(), QStringLiteral("DECLARACION"));
    prompts.expectMessage(QString());
    EXPECT_FALSE(d.booNUEVA(datos));
    EXPECT_EQ(nombres(*datos), (QStringList{"DECLARACION", "DEC_300", "CABECERA"}));
    EXPECT_EQ(prompts.last().title, QStringLiteral("(Declaración) NUEVA"));
}

// The statements of a store, in order, for new and stored returns.
TEST(clsDeclaracion, GrabarEjecutaLasSentenciasEnOrden) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    struct Caso {
        const char* modelo;
        const char* periodo;
        QStringList alta;
        QStringList modificacion;
    };
    // A new return inserts the common row before the model row; 390 and 391 also update their own
    // row right after inserting it, then write the invoice books. Storing the same set again as a
    // modification turns each INSERT into an UPDATE and keeps the order.
    const Caso casos[] = {
        {"300", "1", {"INSERT DECLARACIONES", "INSERT DEC_300"}, {"UPDATE DECLARACIONES", "UPDATE DEC_300"}},
        {"390",
         "0",
         {"INSERT DECLARACIONES", "INSERT DEC_390", "UPDATE DEC_390", "INSERT LIBROS_FACTURAS"},
         {"UPDATE DECLARACIONES", "UPDATE DEC_390", "UPDATE DEC_390", "UPDATE LIBROS_FACTURAS"}},
        {"391",
         "0",
         {"INSERT DECLARACIONES", "INSERT DEC_391", "UPDATE DEC_391", "INSERT LIBROS_FACTURAS"},
         {"UPDATE DECLARACIONES", "UPDATE DEC_391", "UPDATE DEC_391", "UPDATE LIBROS_FACTURAS"}},
        // A model without a table of its own stores its common part only.
        {"999", "1", {"INSERT DECLARACIONES"}, {"UPDATE DECLARACIONES"}},
    };
    for (const Caso& k : casos) {
        clsDeclaracion d;
        DataSetPtr datos = e.Nueva(d, QLatin1String(k.modelo), 2007, QLatin1String(k.periodo));
        // The sequence has to be computed before storing; the log is cleared afterwards so that
        // only the store's statements are compared.
        ASSERT_TRUE(d.CalcularSecuencia(datos));
        e.bd->ejecutadas.clear();
        // Counter of tax recalculations before the two stores; the +2 checked below means one
        // recalculation per booMEM_BAS call, for the new store and for the modification alike.
        const int recalculos = e.iva->intRecalculos;
        // The second argument chooses the statements: true stores a new return (INSERT), false
        // modifies the row that this first call has just written.
        EXPECT_TRUE(d.booMEM_BAS(datos, true, kC)) << k.modelo;
        EXPECT_EQ(e.bd->ejecutadas, k.alta) << k.modelo;
        e.bd->ejecutadas.clear();
        EXPECT_TRUE(d.booMEM_BAS(datos, false, kC)) << k.modelo;
        EXPECT_EQ(e.bd->ejecutadas, k.modificacion) << k.modelo;
        EXPECT_EQ(e.iva->intRecalculos, recalculos + 2) << k.modelo;
    }
    EXPECT_TRUE(prompts.calls().empty());
}

// What is stored comes back: the members, the model's two column groups,
// the invoice books and the summary; the companion of 330 stays empty.
TEST(clsDeclaracion, LoQueSeGrabaSeCarga) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr datos = e.Nueva(d, QStringLiteral("390"), 2006, QStringLiteral("0"));
    asignar(*datos, QStringLiteral("DEC_390"), QStringLiteral("RES"), importe("1234.56"));
    asignar(*datos, QStringLiteral("DEC_390"), QStringLiteral("INFA_MANUAL"), Value(QStringLiteral("S")));
    asignar(*datos, QStringLiteral("FACTURAS"), QStringLiteral("EMI_SERIE_01"), Value(QStringLiteral("A-1")));
    // Stores the 390 as new with its computed sequence; the reload below finds sequence 1, the
    // first number for NIF A1, 2006, period "0".
    ASSERT_TRUE(d.booALTA_SECUENCIA(datos, kC));

    clsDeclaracion cargada;
    auto colDatos = DataSet::create();
    // Loads into an empty set, using the caller's declarant and the stored DECLARACION object as
    // the key source; the model, NIF, year, period and sequence members are all filled from what
    // was stored.
    ASSERT_TRUE(cargada.booBAS_MEM(colDatos, e.declarante, *datos->object(QStringLiteral("DECLARACION"))));
    EXPECT_EQ(nombres(*colDatos),
              (QStringList{"DECLARANTE", "DECLARACION", "DEC_390", "FACTURAS", "CABECERA"}));
    EXPECT_EQ(colDatos->object(QStringLiteral("DECLARANTE")), e.declarante); // the caller's own object
    EXPECT_EQ(cargada.strModelo, QStringLiteral("390"));
    EXPECT_EQ(cargada.strNif, QStringLiteral("A1"));
    EXPECT_EQ(cargada.lngEjercicio, 2006);
    EXPECT_EQ(cargada.strPeriodo, QStringLiteral("0"));
    EXPECT_EQ(cargada.lngSecuencia, 1);
    EXPECT_EQ(valor(*colDatos, QStringLiteral("DEC_390"), QStringLiteral("RES")), QStringLiteral("1234.56"));
    EXPECT_EQ(valor(*colDatos, QStringLiteral("DEC_390"), QStringLiteral("INFA_MANUAL")),
              QStringLiteral("S"));
    EXPECT_EQ(valor(*colDatos, QStringLiteral("FACTURAS"), QStringLiteral("EMI_SERIE_01")),
              QStringLiteral("A-1"));
    // The summary object gets the sequence as well, so CABECERA and the members agree on 1.
    EXPECT_EQ(valor(*colDatos, QStringLiteral("CABECERA"), QStringLiteral("SECUENCIA")), QStringLiteral("1"));

    // 330: "DEC_331" stays as the empty object; a blank model in the key
    // source is the one the declarant and the period give (300 here).
    clsDeclaracion d330;
    DataSetPtr datos330 = e.Nueva(d330, QStringLiteral("330"), 2007, QStringLiteral("2"));
    // An amount set on the companion object of a 330; after the store and reload it reads "0", so
    // that object is neither written nor read back.
    asignar(*datos330, QStringLiteral("DEC_331"), QStringLiteral("RES_DIF"), importe("7"));
    ASSERT_TRUE(d330.booALTA_SECUENCIA(datos330, kC));
    auto c330 = DataSet::create();
    ASSERT_TRUE(
        clsDeclaracion().booBAS_MEM(c330, e.declarante, *datos330->object(QStringLiteral("DECLARACION"))));
    EXPECT_EQ(valor(*c330, QStringLiteral("DEC_331"), QStringLiteral("RES_DIF")), QStringLiteral("0"));

    clsDeclaracion d300;
    // Stores a 300 for 2007, period "3", so that the blank-model key source below has a row to
    // resolve: same year, period and sequence 1.
    ASSERT_TRUE(e.Guardada(d300, QStringLiteral("300"), 2007, QStringLiteral("3")));
    auto fuente = std::make_shared<DataObject>();
    fuente->add(Value(QString()), QStringLiteral("MODELO"));
    fuente->add(Value(QStringLiteral("2007")), QStringLiteral("EJERCICIO"));
    fuente->add(Value(QStringLiteral("3")), QStringLiteral("PERIODO"));
    fuente->add(Value(QStringLiteral("1")), QStringLiteral("SECUENCIA"));
    clsDeclaracion sinModelo;
    // Loading into a throwaway set still succeeds, and the model comes back as 300 although the
    // key source gave none.
    EXPECT_TRUE(sinModelo.booBAS_MEM(DataSet::create(), e.declarante, *fuente));
    EXPECT_EQ(sinModelo.strModelo, QStringLiteral("300"));
    EXPECT_TRUE(prompts.calls().empty());
}

// A return with a missing part does not load, but it can be deleted.
TEST(clsDeclaracion, UnaDeclaracionIncompletaNoCargaPeroSeBorra) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr datos = e.Guardada(d, QStringLiteral("391"), 2007, QStringLiteral("0"));
    // Removes only the model row, leaving the common row and the invoice books in place, so the
    // return is left with one part missing.
    e.usuario().exec(QStringLiteral("DELETE FROM DEC_391"));

    clsDeclaracion cargada;
    auto colDatos = DataSet::create();
    // The load fails, but the common part was read first: the sequence member is 1 and the
    // DECLARACION and CABECERA objects carry the sequence and the model.
    EXPECT_FALSE(cargada.booBAS_MEM(colDatos, e.declarante, *datos->object(QStringLiteral("DECLARACION"))));
    EXPECT_EQ(cargada.lngSecuencia, 1);
    EXPECT_EQ(valor(*colDatos, QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA")),
              QStringLiteral("1"));
    EXPECT_EQ(valor(*colDatos, QStringLiteral("CABECERA"), QStringLiteral("MODELO")), QStringLiteral("391"));

    e.Linea(2007, 1, 1); // a 391 has no pro-rata lines of its own
    EXPECT_TRUE(cargada.booELIMINAR(colDatos, kC, 0));
    for (const char* tabla : {"DECLARACIONES", "DEC_391", "LIBROS_FACTURAS"})
        EXPECT_TRUE(e.Claves(QLatin1String(tabla)).isEmpty()) << tabla;
    EXPECT_EQ(e.Claves(QStringLiteral("PRORRATA")), QStringList{"2007/1/1"});
    // Deleting it again finds no return: a failure, without a message.
    EXPECT_FALSE(cargada.booELIMINAR(colDatos, kC, 0));
    EXPECT_TRUE(prompts.calls().empty());
}

// A store whose statement fails keeps nothing and says so once, in the
// user's language; a statement that fails later undoes the earlier ones.
TEST(clsDeclaracion, UnaGrabacionFallidaNoDejaNada) {
    struct Caso {
        const char* idioma;
        const char* falla;
        const char* titulo;
        const char* texto;
    };
    const Caso casos[] = {
        {"C", "INSERT INTO DEC_390", "Error", "No se han podido grabar los datos."},
        {"E", "INSERT INTO LIBROS_FACTURAS", "Akatsa", "Ezin izan dira datuak grabatu."},
        {"C", "UPDATE DEC_390 SET INFA_MANUAL", "Error", "No se han podido grabar los datos."},
    };
    for (const Caso& k : casos) {
        FakePrompts prompts;
        // The fixture starts in the case's language; the snapshot of every table is taken before
        // Nueva, so the later equality shows that neither the store nor the setup left any row.
        EntornoDeclaraciones e(QLatin1String(k.idioma));
        const QStringList antes = e.Contenido();
        clsDeclaracion d;
        DataSetPtr datos = e.Nueva(d, QStringLiteral("390"), 2007, QStringLiteral("0"));
        // The fake database fails every statement that starts with the case's prefix. The third
        // case fails an UPDATE of DEC_390 after both INSERTs have run, which shows they are undone
        // too.
        e.bd->fallo = [&](const QString& sql) { return sql.startsWith(QLatin1String(k.falla)); };
        e.bd->ejecutadas.clear();
        prompts.expectMessage(QLatin1String(k.texto));
        EXPECT_FALSE(d.booALTA_SECUENCIA(datos, QLatin1String(k.idioma))) << k.falla;
        EXPECT_EQ(prompts.messageCount(), 1) << k.falla;
        EXPECT_EQ(prompts.last().title, QLatin1String(k.titulo)) << k.falla;
        EXPECT_EQ(prompts.last().style, 64) << k.falla;
        EXPECT_EQ(e.Contenido(), antes) << k.falla;
        // Nothing after the failing statement ran.
        EXPECT_TRUE(e.bd->ejecutadas.last().startsWith(QString::fromLatin1(k.falla).section(' ', 0, 0)))
            << k.falla;
        // The data set keeps the sequence number it had.
        EXPECT_EQ(d.lngSecuencia, 0);
        EXPECT_EQ(valor(*datos, QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA")),
                  QStringLiteral("0"));
        // Depth zero after the failure: the transaction opened for the store is closed on the
        // failing path as well.
        EXPECT_EQ(e.usuario().transactionDepth(), 0);
    }
}

TEST(clsDeclaracion, SinRecalculoNoSeGrabaYUnaModificacionSinFilaFalla) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    const QStringList antes = e.Contenido();
    clsDeclaracion d;
    DataSetPtr datos = e.Nueva(d, QStringLiteral("300"), 2007, QStringLiteral("1"));
    // Makes the tax recalculation fail; the store stops before writing, with a box titled after
    // the MEM->BAS step, and every table stays as in the snapshot.
    e.iva->booFallar = true;
    prompts.expectMessage(QStringLiteral("Cálculo fallido"));
    EXPECT_FALSE(d.booALTA_SECUENCIA(datos, kC));
    EXPECT_EQ(prompts.last().title, QStringLiteral("(Declaración) MEM->BAS"));
    EXPECT_EQ(e.Contenido(), antes);

    // The return was deleted meanwhile (another workstation): the UPDATE
    // changes no row, which is a failure, told once.
    e.iva->booFallar = false;
    ASSERT_TRUE(d.booALTA_SECUENCIA(datos, kC));
    e.usuario().exec(QStringLiteral("DELETE FROM DEC_300"));
    prompts.expectMessage(QStringLiteral("No se han podido grabar los datos."));
    // Modification of a return whose model row is gone; the count of 2 covers the recalculation
    // box above plus this one, so the failure is reported once.
    EXPECT_FALSE(d.booMEM_BAS(datos, false, kC));
    EXPECT_EQ(prompts.messageCount(), 2);
    // The common row 2007/1/1 from the successful store is still there after the failed
    // modification.
    EXPECT_EQ(e.Claves(QStringLiteral("DECLARACIONES")), QStringList{"2007/1/1"});
}

TEST(clsDeclaracion, CalcularSecuenciaDaLaMayorMasUno) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    for (int s : {1, 2, 5})
        e.usuario().exec(
            QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                           "VALUES ('a1', '300', '2007', '1', ?)"),
            {Value(s)});
    e.usuario().exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                       "VALUES ('A1', '300', '2007', '2', 9), ('A1', '330', '2007', '1', 8), "
                       "('A1', '300', '2006', '1', 7), ('B2', '300', '2007', '1', 6)"));
    struct Caso {
        const char* modelo;
        int ejercicio;
        const char* periodo;
        int secuencia;
    };
    // Worked cases against the rows above: 300/2007/1 has 1, 2, 5 under "a1", so 5+1=6, and B2's 6
    // does not count; period 2 has 9, giving 10; 330 has 8, giving 9; period 3 and year 2005 have
    // no row, giving 1, and 2006's 7 counts only for 2006.
    const Caso casos[] = {
        {"300", 2007, "1", 6}, // NIF compared without regard to case
        {"300", 2007, "3", 1}, {"300", 2007, "2", 10}, {"330", 2007, "1", 9}, {"300", 2005, "1", 1},
    };
    for (const Caso& k : casos) {
        clsDeclaracion d;
        DataSetPtr datos = e.Nueva(d, QLatin1String(k.modelo), k.ejercicio, QLatin1String(k.periodo));
        ASSERT_TRUE(d.CalcularSecuencia(datos));
        EXPECT_EQ(d.lngSecuencia, k.secuencia) << k.modelo << k.periodo;
        EXPECT_EQ(valor(*datos, QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA")),
                  QString::number(k.secuencia));
    }
    // A query that fails writes nothing, says why once, and nothing is stored.
    clsDeclaracion d;
    DataSetPtr datos = e.Nueva(d, QStringLiteral("300"), 2007, QStringLiteral("1"));
    // A preset member value shows that a failed query leaves the member at 4 and the set's
    // SECUENCIA at "0".
    d.lngSecuencia = 4;
    e.bd->fallo = [](const QString& sql) { return sql.contains(QLatin1String("MAX(SECUENCIA)")); };
    prompts.expectMessage(QStringLiteral("Fallo provocado"));
    EXPECT_FALSE(d.CalcularSecuencia(datos));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Calcular secuencia"));
    EXPECT_EQ(d.lngSecuencia, 4);
    EXPECT_EQ(valor(*datos, QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA")), QStringLiteral("0"));
    const QStringList antes = e.Contenido();
    e.bd->ejecutadas.clear();
    prompts.expectMessage(QStringLiteral("Fallo provocado"));
    // Storing with the query still failing runs no statement; the two messages are one from each
    // call.
    EXPECT_FALSE(d.booALTA_SECUENCIA(datos, kC));
    EXPECT_TRUE(e.bd->ejecutadas.isEmpty());
    EXPECT_EQ(e.Contenido(), antes);
    EXPECT_EQ(prompts.messageCount(), 2);
}

// Each new return of the same key gets the next number; deleted numbers are not reused.
TEST(clsDeclaracion, AltasSucesivasTomanNumerosSucesivos) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d1, d2, d3;
    DataSetPtr primera = e.Guardada(d1, QStringLiteral("300"), 2007, QStringLiteral("1"));
    e.Guardada(d2, QStringLiteral("300"), 2007, QStringLiteral("1"));
    EXPECT_EQ(d2.lngSecuencia, 2);
    ASSERT_TRUE(d1.booELIMINAR(primera, kC));
    e.Guardada(d3, QStringLiteral("300"), 2007, QStringLiteral("1"));
    // After the first return is deleted, the highest number left is 2, so the next one gets 2+1=3,
    // not the freed 1.
    EXPECT_EQ(d3.lngSecuencia, 3);
    EXPECT_EQ(e.Claves(QStringLiteral("DECLARACIONES")), (QStringList{"2007/1/2", "2007/1/3"}));
    EXPECT_EQ(e.Claves(QStringLiteral("DEC_300")), (QStringList{"2007/1/2", "2007/1/3"}));
}

// The delete of a 390 takes the pro-rata lines of the year it is given (0:
// the member's), and of no other return; a failing statement undoes the others.
TEST(clsDeclaracion, EliminarBorraLasProrratasDelEjercicioIndicado) {
    struct Caso {
        int ejercicioMiembro;
        int ejercicioArgumento;
        QStringList quedan;
    };
    // Return 390 of 2007 with sequence 1 and lines year/sequence/order. Year argument 0 uses the
    // member year 2007 and removes 2007/1/1 and 2007/1/2. With member 2005 and argument 2006, only
    // 2006/1/1 goes. The return's own rows go in both cases.
    const Caso casos[] = {
        {2007, 0, {"2006/1/1", "2007/2/1"}},
        {2005, 2006, {"2007/1/1", "2007/1/2", "2007/2/1"}},
    };
    for (const Caso& k : casos) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        clsDeclaracion d;
        DataSetPtr datos = e.Guardada(d, QStringLiteral("390"), 2007, QStringLiteral("0"));
        e.Linea(2007, 1, 1);
        e.Linea(2007, 1, 2);
        e.Linea(2006, 1, 1);
        e.Linea(2007, 2, 1);
        d.lngEjercicio = k.ejercicioMiembro;
        EXPECT_TRUE(d.booELIMINAR(datos, kC, k.ejercicioArgumento));
        EXPECT_EQ(e.Claves(QStringLiteral("PRORRATA")), k.quedan);
        EXPECT_TRUE(e.Claves(QStringLiteral("DECLARACIONES")).isEmpty());
        EXPECT_TRUE(e.Claves(QStringLiteral("DEC_390")).isEmpty());
        EXPECT_TRUE(e.Claves(QStringLiteral("LIBROS_FACTURAS")).isEmpty());
        EXPECT_TRUE(prompts.calls().empty());
    }
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr datos = e.Guardada(d, QStringLiteral("390"), 2007, QStringLiteral("0"));
    e.Linea(2007, 1, 1);
    const QStringList antes = e.Contenido();
    e.bd->fallo = [](const QString& sql) {
        return sql.startsWith(QLatin1String("DELETE FROM LIBROS_FACTURAS"));
    };
    // The invoice-book DELETE fails, and the rows removed before it come back, so the tables match
    // the snapshot.
    EXPECT_FALSE(d.booELIMINAR(datos, kC));
    EXPECT_EQ(e.Contenido(), antes);
    // A delete that cannot be built runs nothing.
    e.bd->fallo = nullptr;
    e.bd->ejecutadas.clear();
    // Without the declarant the delete cannot be built, so it returns false before any statement
    // and without a message.
    datos->remove(QStringLiteral("DECLARANTE"));
    EXPECT_FALSE(d.booELIMINAR(datos, kC));
    EXPECT_TRUE(e.bd->ejecutadas.isEmpty());
    EXPECT_EQ(e.Contenido(), antes);
    EXPECT_TRUE(prompts.calls().empty());
}

TEST(clsDeclaracion, CambioDeModeloEntre330y331) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    const GestorObjetos& go = *varGlobal().objGestorObjetos;
    // Builds a working copy holding one new object per name, in the given order, from the global
    // object manager.
    auto conjunto = [&](const QStringList& objetos) {
        auto datos = DataSet::create();
        for (const QString& o : objetos)
            datos->addObject(go.objNuevoObjeto(o), o);
        return datos;
    };
    clsDeclaracion d;
    d.strModelo = QStringLiteral("330");
    // A 330 working copy with five members becomes a 331 copy with four.
    auto c330 = conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "DEC_331", "CABECERA"});
    asignar(*c330, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO"), importe("-12.5"));
    // Changing from 330 drops DEC_300, sets MODELO to 331 and moves DEC_300's RESULTADO (-12.5)
    // into RES_DIF of DEC_331.
    EXPECT_TRUE(d.booCambioModelo_MEM(c330, QStringLiteral("330")));
    EXPECT_EQ(nombres(*c330), (QStringList{"DECLARANTE", "DECLARACION", "DEC_331", "CABECERA"}));
    EXPECT_EQ(valor(*c330, QStringLiteral("DECLARACION"), QStringLiteral("MODELO")), QStringLiteral("331"));
    EXPECT_EQ(valor(*c330, QStringLiteral("DEC_331"), QStringLiteral("RES_DIF")), QStringLiteral("-12.5"));
    EXPECT_EQ(d.strModelo, QStringLiteral("330")); // the caller sets the member
    // Back: a four-member copy gets a new "DEC_300" at the end.
    EXPECT_TRUE(d.booCambioModelo_MEM(c330, QStringLiteral("331")));
    EXPECT_EQ(nombres(*c330), (QStringList{"DECLARANTE", "DECLARACION", "DEC_331", "CABECERA", "DEC_300"}));
    EXPECT_EQ(valor(*c330, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO")), QStringLiteral("-12.5"));
    EXPECT_EQ(valor(*c330, QStringLiteral("DECLARACION"), QStringLiteral("MODELO")), QStringLiteral("330"));
    // Five members: the "DEC_300" present is reused; any other model gives 330.
    auto c331 = conjunto({"DECLARANTE", "DECLARACION", "DEC_331", "DEC_300", "CABECERA"});
    asignar(*c331, QStringLiteral("DEC_331"), QStringLiteral("RES_DIF"), importe("3"));
    // Any model other than 330 is taken as 331 becoming 330: RES_DIF 3 is copied into the DEC_300
    // already present, and the member order stays as it was.
    EXPECT_TRUE(d.booCambioModelo_MEM(c331, QStringLiteral("999")));
    EXPECT_EQ(nombres(*c331), (QStringList{"DECLARANTE", "DECLARACION", "DEC_331", "DEC_300", "CABECERA"}));
    EXPECT_EQ(valor(*c331, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO")), QStringLiteral("3"));
    EXPECT_EQ(valor(*c331, QStringLiteral("DECLARACION"), QStringLiteral("MODELO")), QStringLiteral("330"));
    EXPECT_TRUE(prompts.calls().empty());
}

TEST(clsDeclaracion, VaciarProrratasBorraSoloLasDeSuDeclaracion) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    e.Linea(2007, 1, 1);
    e.Linea(2007, 1, 2);
    e.Linea(2007, 2, 1);
    e.Linea(2006, 1, 1);
    clsDeclaracion d;
    d.strNif = QStringLiteral("a1");
    d.lngEjercicio = 2007;
    d.lngSecuencia = 1;
    // Deletes the lines of year 2007 and sequence 1 (orders 1 and 2); sequence 2 of 2007 and the
    // 2006 line stay.
    EXPECT_TRUE(d.VaciarProrratas());
    EXPECT_EQ(e.Claves(QStringLiteral("PRORRATA")), (QStringList{"2006/1/1", "2007/2/1"}));
}

// The editor's header after a page stored the return: the summary amounts
// stored for it, read by the header's one query, not by loading the whole
// return again; nothing else of the set changes. A return that is not there
// leaves the header as it was.
TEST(clsDeclaracion, ElEditorLeeLaCabeceraGuardadaConUnaConsulta) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr datos = e.Nueva(d, QStringLiteral("300"), 2007, QStringLiteral("2"));
    asignar(*datos, QStringLiteral("DECLARACION"), QStringLiteral("TOT_CT"), importe("1234.56"));
    ASSERT_TRUE(d.booALTA_SECUENCIA(datos, kC));
    // After the store, the in-memory total (99) and summary amount (0) differ from what was
    // stored, so the header read shows where each value comes from.
    asignar(*datos, QStringLiteral("DECLARACION"), QStringLiteral("TOT_CT"), importe("99"));
    asignar(*datos, QStringLiteral("CABECERA"), QStringLiteral("DEVENGADO"), importe("0"));

    const RegistroEditorPtr registro = nuevoRegistroEditor();
    const int antes = e.bd->intConsultas;
    // One query: DEVENGADO takes the stored total 1234.56, while the in-memory TOT_CT keeps 99.
    ASSERT_TRUE(registro->booLeerCabecera(*datos));
    EXPECT_EQ(e.bd->intConsultas - antes, 1);
    EXPECT_EQ(valor(*datos, QStringLiteral("CABECERA"), QStringLiteral("DEVENGADO")),
              QStringLiteral("1234.56"));
    EXPECT_EQ(valor(*datos, QStringLiteral("DECLARACION"), QStringLiteral("TOT_CT")), QStringLiteral("99"));

    // Sequence 7 matches no stored return, so the read returns false and DEVENGADO keeps the 5 set
    // just before.
    asignar(*datos, QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA"), Value(7));
    asignar(*datos, QStringLiteral("CABECERA"), QStringLiteral("DEVENGADO"), importe("5"));
    EXPECT_FALSE(registro->booLeerCabecera(*datos));
    EXPECT_EQ(valor(*datos, QStringLiteral("CABECERA"), QStringLiteral("DEVENGADO")), QStringLiteral("5"));
    EXPECT_TRUE(prompts.calls().empty());
}

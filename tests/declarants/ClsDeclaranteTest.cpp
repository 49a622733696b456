// The declarant record and the bank-data record on the user database of a
// started program.
#include "declarants/clsDeclarante.h"
#include "Entorno.h"
#include "declarants/ClsObjGrabarDatosBanco.h"

#include "components/ConexionBD.h"
#include "core/Database.h"
#include "core/StandardTexts.h"
#include "forms/VarGlobal.h"
#include "installation/clsGestorRed.h"
#include "support/FakePrompts.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Reads one field of a loaded record as text, the form the expectations compare.
QString campo(const DataObject& d, const char* nombre) {
    return d.field(QLatin1String(nombre)).toText();
}

// Every field blank but those named.
bool blancoSalvo(const DataObject& d, const QStringList& salvo) {
    // This is true only when every field outside salvo is empty text and the record has more than
    // 20 fields. A record with few or no fields fails, so a blank result must still carry the
    // declarant's full set of columns.
    for (const auto& e : d.entries())
        if (!salvo.contains(e->key) && !e->value.toText().isEmpty()) return false;
    return d.count() > 20;
}

} // namespace

// booBAS_MEM trims the NIF and upper-cases it before the look-up, and it replaces the whole
// record. It returns false only for a non-empty NIF that has no stored row.
TEST(clsDeclarante, CargaPorNifEnMayusculasYSinBlancos) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("X12"), QStringLiteral("EQUIS DOCE"));
    clsDeclarante c;
    struct Caso {
        const char* nif;
        bool resultado;
        const char* nombre;
        const char* nifCargado;
    };
    // Traced: "  x12  " finds X12 with its name. An empty or all-blank NIF returns true with an
    // empty record. "Y99" returns false, yet the record keeps the NIF it was asked for.
    const Caso casos[] = {
        {"  x12  ", true, "EQUIS DOCE", "X12"},
        {"", true, "", ""},
        {"   ", true, "", ""},
        {"Y99", false, "", "Y99"}, // not stored: blank but for its NIF
    };
    for (const Caso& k : casos) {
        auto registro = std::make_shared<DataObject>();
        // A field placed in the record beforehand must be gone afterwards, so the load clears the
        // record rather than merging into it.
        registro->add(Value("lo que había"), QStringLiteral("RESTO"));
        EXPECT_EQ(c.booBAS_MEM(registro, QString::fromUtf8(k.nif)), k.resultado) << k.nif;
        EXPECT_FALSE(registro->contains(QStringLiteral("RESTO"))) << k.nif;
        EXPECT_EQ(campo(*registro, "NIF"), QString::fromUtf8(k.nifCargado)) << k.nif;
        EXPECT_EQ(campo(*registro, "NOMBRE"), QString::fromUtf8(k.nombre)) << k.nif;
        // The blank check runs for the failed load and for the empty-NIF cases, whose names are
        // empty; only NIF may carry text.
        if (!k.resultado || QString::fromUtf8(k.nombre).isEmpty()) {
            EXPECT_TRUE(blancoSalvo(*registro, {QStringLiteral("NIF")})) << k.nif;
        }
    }
    // No load shows a message, not even for a NIF that is not stored.
    EXPECT_TRUE(prompts.calls().empty());
}

TEST(clsDeclarante, ElCodigoPostalCortoSeRellenaACincoCaracteres) {
    FakePrompts prompts;
    Programa p;
    struct Caso {
        const char* guardado;
        const char* cargado;
    };
    // An empty code is filled too, as the record class has always done.
    const Caso casos[] = {{"1234", "01234"},  {"12345", "12345"}, {"123456", "123456"},
                          {" 123 ", "00123"}, {"", "00000"},      {" 12345 ", " 12345 "}};
    // Each pass empties PERSONAS and stores A1 again with only this case's code, then reads it
    // back through booBAS_MEM.
    clsDeclarante c;
    // Traced from the cases: "1234" becomes "01234" and " 123 " becomes "00123", so a code shorter
    // than five characters after trimming is trimmed and left-padded with zeros. " 12345 " and
    // "123456" come back exactly as stored, blanks included.
    for (const Caso& k : casos) {
        p.usuario().exec(QStringLiteral("DELETE FROM PERSONAS"));
        p.Alta(QStringLiteral("A1"), QStringLiteral("NOMBRE"));
        p.usuario().exec(QStringLiteral("UPDATE PERSONAS SET COD_POS = ?"),
                         {Value(QString::fromUtf8(k.guardado))});
        auto registro = std::make_shared<DataObject>();
        ASSERT_TRUE(c.booBAS_MEM(registro, QStringLiteral("A1")));
        EXPECT_EQ(campo(*registro, "COD_POS"), QString::fromUtf8(k.cargado)) << k.guardado;
    }
}

TEST(clsDeclarante, AltaModificacionYFallosDeGrabacion) {
    FakePrompts prompts;
    Programa p;
    clsDeclarante c;
    auto registro = std::make_shared<DataObject>();
    // booNuevo gives the record a new declarant's fields; the NIF and name are then set by hand.
    ASSERT_TRUE(c.booNuevo(*registro));
    registro->setField(QStringLiteral("NIF"), Value("12345678Z"));
    registro->setField(QStringLiteral("NOMBRE"), Value("PRIMERO"));
    auto datos = DataSet::create();
    datos->addObject(registro, QStringLiteral("DECLARANTE"));

    // The second argument chooses an insert (true) or an update (false). The third is the language
    // of any failure text, "C" for Spanish and "E" for Basque.
    EXPECT_TRUE(c.booMEM_BAS(datos, true, QStringLiteral("C")));
    EXPECT_EQ(p.Nombre(QStringLiteral("12345678Z")), QStringLiteral("PRIMERO"));

    // A second insert of the same NIF, in other capitals, fails and says so once.
    registro->setField(QStringLiteral("NIF"), Value("12345678z"));
    // "12345678z" clashes with the stored "12345678Z", so the store treats both as one key. The
    // insert fails, shows one Information box titled Orvandia, and leaves a single declarant.
    prompts.expectMessage(QStringLiteral("No se han podido grabar los datos."));
    EXPECT_FALSE(c.booMEM_BAS(datos, true, QStringLiteral("C")));
    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Orvandia"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
    EXPECT_EQ(p.Declarantes(), 1);

    registro->setField(QStringLiteral("NIF"), Value("12345678Z"));
    registro->setField(QStringLiteral("NOMBRE"), Value("SEGUNDO"));
    // As an update, the same record with a new name overwrites the stored row.
    EXPECT_TRUE(c.booMEM_BAS(datos, false, QStringLiteral("C")));
    EXPECT_EQ(p.Nombre(QStringLiteral("12345678Z")), QStringLiteral("SEGUNDO"));

    // Deleted meanwhile by another copy: the update finds no row and is no success.
    p.usuario().exec(QStringLiteral("DELETE FROM PERSONAS"));
    // With the row gone the update changes nothing. booMEM_BAS returns false and shows the Basque
    // failure text that language "E" asks for.
    prompts.expectMessage(QStringLiteral("Ezin izan dira datuak grabatu."));
    EXPECT_FALSE(c.booMEM_BAS(datos, false, QStringLiteral("E")));
    EXPECT_EQ(p.Declarantes(), 0);
}

// A store that fails because of the file, the disk or another workstation
// names the cause in the user's language after "No se han podido grabar los
// datos."; SQLite's own text follows in parentheses.
TEST(clsDeclarante, UnaGrabacionFallidaDiceSuCausa) {
    // Each case breaks the write connection through preparar, then the same insert must fail. It
    // must show one Information box whose text ends with the case's cause.
    struct Caso {
        const char* nombre;
        const char* idioma;
        std::function<void(Programa&, ConexionBD&)> preparar;
        const char* texto;
    };
    const Caso casos[] = {
        {"a key another workstation created meanwhile", "C",
         [](Programa& p, ConexionBD&) { p.Alta(QStringLiteral("12345678Z"), QStringLiteral("OTRO PUESTO")); },
         "No se han podido grabar los datos.\nYa existe un registro con la misma clave; puede que otro "
         "puesto "
         "lo haya creado mientras tanto (UNIQUE constraint failed: PERSONAS.NIF)"},
        {"a full disk", "C",
         [](Programa&, ConexionBD& bd) {
             // This caps the file at the pages it already has. An insert that needs a new page
             // then fails as a full disk.
             Database& db = *bd.dbBaseDatos();
             db.exec(QStringLiteral("PRAGMA max_page_count = %1")
                         .arg(db.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
         },
         "No se han podido grabar los datos.\nEl disco está lleno (database or disk is full)"},
        {"a full disk, in Basque", "E",
         [](Programa&, ConexionBD& bd) {
             Database& db = *bd.dbBaseDatos();
             db.exec(QStringLiteral("PRAGMA max_page_count = %1")
                         .arg(db.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
         },
         "Ezin izan dira datuak grabatu.\nDiskoa beteta dago (database or disk is full)"},
        {"a file this workstation cannot write", "C",
         [](Programa&, ConexionBD& bd) {
             // This reopens the write connection on its own file with booAbrir(ruta, 0, true). The
             // case expects SQLite's readonly-database error from the insert that follows.
             const QString ruta = bd.dbBaseDatos()->path();
             ASSERT_TRUE(bd.booAbrir(ruta, 0, true));
         },
         "El archivo es de solo lectura o no hay permiso para escribir en él (attempt to write a readonly "
         "database)"},
        {"another workstation's write that does not end in time", "C",
         [](Programa& p, ConexionBD& bd) {
             // The write connection gets a 50 ms busy timeout while the user connection holds
             // BEGIN IMMEDIATE. The insert waits briefly and then fails with "database is locked"
             // instead of blocking the test.
             sqlite3_busy_timeout(bd.dbBaseDatos()->handle(), 50);
             p.usuario().exec(QStringLiteral("BEGIN IMMEDIATE"));
         },
         "Otro puesto está grabando en la base de datos y no ha terminado a tiempo; inténtelo más tarde "
         "(database is locked)"},
        {"another workstation's write, in Basque", "E",
         [](Programa& p, ConexionBD& bd) {
             sqlite3_busy_timeout(bd.dbBaseDatos()->handle(), 50);
             p.usuario().exec(QStringLiteral("BEGIN IMMEDIATE"));
         },
         "Beste postu bat datu-basean idazten ari da eta ez du garaiz amaitu; saiatu geroago (database is "
         "locked)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FakePrompts prompts;
        Programa p;
        const QString idioma = QString::fromLatin1(k.idioma);
        // The standard-texts language is global state. It is set for each case and put back to "C"
        // at the end of the pass, so later cases and tests start in Spanish.
        setStandardTextsLanguage(idioma);
        clsDeclarante c;
        auto registro = std::make_shared<DataObject>();
        ASSERT_TRUE(c.booNuevo(*registro));
        registro->setField(QStringLiteral("NIF"), Value("12345678Z"));
        registro->setField(QStringLiteral("NOMBRE"), Value(QString(3000, QLatin1Char('N'))));
        auto datos = DataSet::create();
        datos->addObject(registro, QStringLiteral("DECLARANTE"));
        // preparar acts on the write connection held in varGlobal(), the one whose failures this
        // insert reports.
        k.preparar(p, *varGlobal().objBDEscritura);
        prompts.expectMessage(QString::fromUtf8(k.texto));
        EXPECT_FALSE(c.booMEM_BAS(datos, true, idioma));
        ASSERT_EQ(prompts.messageCount(), 1);
        // endsWith, not equality: the read-only and locked cases list only the cause, which comes
        // after the general failure text in the message.
        EXPECT_TRUE(prompts.last().text.endsWith(QString::fromUtf8(k.texto)))
            << prompts.last().text.toStdString();
        EXPECT_EQ(prompts.last().style, Msg::Information);
        setStandardTextsLanguage(QStringLiteral("C"));
    }
}

TEST(clsDeclarante, BorrarQuitaSoloSuFilaYFallaSinMensajeSiNoEsta) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("A1"), QStringLiteral("UNO"));
    p.Alta(QStringLiteral("B2"), QStringLiteral("DOS"));
    p.usuario().exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                       "VALUES ('A1', '300', '2006', '1', 1)"));
    clsDeclarante c;
    auto registro = std::make_shared<DataObject>();
    ASSERT_TRUE(c.booBAS_MEM(registro, QStringLiteral("A1")));
    // Only the PERSONAS row goes: the declarant's DECLARACIONES row is still counted afterwards.
    EXPECT_TRUE(c.booELIMINAR(registro, QStringLiteral("C")));
    EXPECT_EQ(p.Declarantes(), 1);
    EXPECT_EQ(p.Nombre(QStringLiteral("B2")), QStringLiteral("DOS"));
    EXPECT_EQ(p.usuario().scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")).toInt(), 1);
    // Gone already: the delete changes no row, which is a failure without a box.
    EXPECT_FALSE(c.booELIMINAR(registro, QStringLiteral("C")));
    // Neither the delete nor the failed repeat shows a box.
    EXPECT_TRUE(prompts.calls().empty());
}

TEST(ClsObjGrabarDatosBanco, ActualizaLosCuatroCamposAunqueEstenVacios) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("A1"), QStringLiteral("UNO"));
    // Account values are stored first, so each later update has something to overwrite.
    p.usuario().exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0001', DIGCON = '00', "
                                    "NUMCTA = '0123456789'"));
    ClsObjGrabarDatosBanco banco;
    banco.strNif = QStringLiteral("A1");
    banco.strEntidad = QStringLiteral("1234");
    banco.strSucursal = QStringLiteral("5678");
    banco.strDC = QStringLiteral("90");
    banco.strCuenta = QStringLiteral("1112131415");
    EXPECT_TRUE(banco.booMEM_BAS());
    // Reads A1's four bank columns and its name, joined with '|'. The name shows that only the
    // bank columns change.
    auto fila = [&] {
        const QueryResult r = p.usuario().query(
            QStringLiteral("SELECT CODENT, CODSUC, DIGCON, NUMCTA, NOMBRE FROM PERSONAS WHERE NIF = 'A1'"));
        QStringList t;
        for (const Value& v : r.rows.at(0))
            t << v.toText();
        return t.join(QLatin1Char('|'));
    };
    EXPECT_EQ(fila(), QStringLiteral("1234|5678|90|1112131415|UNO"));

    banco.strEntidad = banco.strSucursal = banco.strDC = banco.strCuenta = QString();
    EXPECT_TRUE(banco.booMEM_BAS());
    // Empty strings are written too, not skipped. Because toText gives "" for an empty Value, this
    // check cannot tell empty text from NULL.
    EXPECT_EQ(fila(), QStringLiteral("||||UNO"));

    // A declarant that is not stored: no row changed, no success, no box.
    banco.strNif = QStringLiteral("Z9");
    // An unknown NIF changes no row, so the call returns false. booOcupado stays false because no
    // lock or file stood in the way.
    EXPECT_FALSE(banco.booMEM_BAS());
    EXPECT_FALSE(banco.booOcupado);
    EXPECT_TRUE(prompts.calls().empty());

    // The store takes the declarant's lock for itself and lets it go; a
    // lock this copy held already (its returns list is open) stays held.
    clsGestorRed& red = *varGlobal().objGestorRed;
    banco.strNif = QStringLiteral("A1");
    EXPECT_TRUE(banco.booMEM_BAS());
    // After a store that took the lock itself, this copy no longer holds it.
    EXPECT_FALSE(red.booBloqueoPropio(QStringLiteral("DECLARANTE"), QStringLiteral("A1")));
    // When the lock is already held, the store leaves it held. The check under "a1 " still finds
    // it, so the lock look-up ignores case and trailing blanks.
    ASSERT_TRUE(red.booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("A1")));
    EXPECT_TRUE(banco.booMEM_BAS());
    EXPECT_TRUE(red.booBloqueoPropio(QStringLiteral("DECLARANTE"), QStringLiteral("a1 ")));
    red.Desbloquear(QStringLiteral("DECLARANTE"), QStringLiteral("A1"));
    // strMotivo stays empty after stores that met no obstacle.
    EXPECT_EQ(banco.strMotivo, QString());

    // The network database gone with its shared folder: refused as in use,
    // and the cause told.
    ASSERT_TRUE(QFile::rename(p.carpeta.file(QStringLiteral("QARNON06.MDB")),
                              p.carpeta.file(QStringLiteral("QARNON06.FUERA"))));
    // With the network database file renamed away, the store is refused as in use. It returns
    // false, sets booOcupado and puts the cause in strMotivo rather than in a box.
    EXPECT_FALSE(banco.booMEM_BAS());
    EXPECT_TRUE(banco.booOcupado);
    EXPECT_TRUE(
        banco.strMotivo.startsWith(QStringLiteral("No se puede leer ni escribir el archivo: la carpeta "
                                                  "compartida o el disco donde está no está disponible")))
        << banco.strMotivo.toStdString();
    EXPECT_TRUE(prompts.calls().empty());
    // The file gets its name back, so the program's folder holds it again.
    ASSERT_TRUE(QFile::rename(p.carpeta.file(QStringLiteral("QARNON06.FUERA")),
                              p.carpeta.file(QStringLiteral("QARNON06.MDB"))));
}

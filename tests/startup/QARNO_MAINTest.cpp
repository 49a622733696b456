// The shared routines of message texts and validation results, with every
// box answered through the prompts fake.
#include "forms/QARNO_MAIN.h"
#include "../screens/PantallaPrueba.h"
#include "forms/VarGlobal.h"
#include "support/FakePrompts.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace QARNO_MAIN;

namespace {

// Error manager that answers from the two maps below, so the tests decide which codes and field
// labels exist. A code missing from mensajes throws, while an unknown object and field pair gives
// empty texts instead.
class ErroresFalsos : public GestorErrores {
public:
    bool booInicializar() override { return true; }
    ListaErroresPtr objNuevaListaErrores() const override { return std::make_shared<ListaErrores>(); }
    MensajeErrorPtr objMensajeError(int codigo) const override {
        // The collection test relies on this throw for the unknown code 55: booObtenerColeccion
        // must catch it, report it in a box and return false.
        if (!mensajes.contains(codigo))
            throw RuntimeError(QStringLiteral("El error %1 no está definido").arg(codigo));
        auto m = std::make_shared<MensajeError>();
        m->lngCodigo = codigo;
        m->strDesCas = mensajes[codigo].first;
        m->strDesEus = mensajes[codigo].second;
        return m;
    }
    DescripcionCampoPtr objDescripcionCampo(const QString& objeto, const QString& campo) const override {
        auto d = std::make_shared<DescripcionCampo>();
        // QMap::value returns a default pair for a missing key, so "DECLARACION.OTRO" gets empty
        // Spanish and Basque descriptions. That is why its row in the collection test holds only
        // the message.
        const auto par = descripciones.value(objeto + QLatin1Char('.') + campo);
        d->strDesCas = par.first;
        d->strDesEus = par.second;
        return d;
    }
    // Each entry holds the Spanish text first and the Basque text second. Code 30 is only ever
    // added as a warning in the tests below.
    QMap<int, std::pair<QString, QString>> mensajes{{10, {"El NIF no es válido", "IFZ ez da zuzena"}},
                                                    {20, {"Falta el nombre", "Izena falta da"}},
                                                    {30, {"Importe alto", "Zenbateko handia"}}};
    QMap<QString, std::pair<QString, QString>> descripciones{{"DECLARANTE.NIF", {"NIF", "IFZ"}},
                                                             {"DECLARANTE.NOMBRE", {"Nombre", "Izena"}}};
};

// Message store that knows only group "PAN" number 6. The language "E" gives the Basque text and
// any other language gives the Spanish one.
class MensajesFalsos : public GestorMensajes {
public:
    bool booInicializar(const QString&, const QString&, const QString&) override { return true; }
    QString strTextoMensaje(const QString& grupo, int numero, const QString& idioma) const override {
        // The exception text carries the group and number, and the message-text test expects a box
        // with "PAN 99" from it.
        if (grupo != QLatin1String("PAN") || numero != 6)
            throw RuntimeError(QStringLiteral("No existe el mensaje %1 %2").arg(grupo).arg(numero));
        return idioma == QLatin1String("E") ? QStringLiteral("Sarbide esklusiboa behar da")
                                            : QStringLiteral("Se necesita acceso exclusivo");
    }
    bool booExisteMensaje(const QString& grupo, int numero) const override {
        return grupo == QLatin1String("PAN") && numero == 6;
    }
};

// The record mapping "PERSONA": its SELECT by NIF, and the mapping of a row into "DECLARANTE".
class ConexionesFalsas : public GestorConexionesSQL {
public:
    bool booInicializar(ConexionBD&) override { return true; }
    bool booSQLInsertar(const QString&, const DataSet&, const GestorObjetos&, Collection&) override {
        return false;
    }
    bool booSQLActualizar(const QString&, const DataSet&, const GestorObjetos&, Collection&) override {
        return false;
    }
    bool booSQLBorrar(const QString&, const DataSet&, const GestorObjetos&, Collection&) override {
        return false;
    }
    // Only the connection "PERSONA" is known. Any other name sets ok to false and adds no
    // statement, which is how booRecuperarDatosConexion("OTRA", ...) comes to return false.
    void SQLConsultar(const QString& conexion, const DataSet& datos, const GestorObjetos& gestor,
                      Collection& sentencias, bool& ok) override {
        ok = conexion == QLatin1String("PERSONA");
        if (!ok) return;
        const QString nif = gestor.vntValor("DECLARANTE", "NIF", *datos.object("DECLARANTE")).toText();
        // The NIF is the only bound parameter. ORDER BY ORDEN puts the row with ORDEN 1 first, so
        // the test can check that only the first row is mapped: two rows for NIF "1A" give NOMBRE
        // "Primera", not "Segunda".
        sentencias.add(SentenciaSQL::comoValor(SentenciaSQL(
            QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ? ORDER BY ORDEN"), {Value(nif)})));
    }
    void CargarFila(const QString&, const Collection& fila, DataSet& datos,
                    const GestorObjetos& gestor) override {
        // The statement selects only NOMBRE, so item 1 of the row is the name, since Collection
        // items are counted from 1. It is written into DECLARANTE.NOMBRE.
        gestor.AsignarValor("DECLARANTE", "NOMBRE", fila.item(1), *datos.object("DECLARANTE"));
    }
    void ObtenerSentenciasInicio(Collection&) override {}
    QString strDescriptorCampoLista(const QString&, const QString&, const QString&) const override {
        return {};
    }
};

// Fixture that puts into g, before every test, the fake managers above, the screen environment's
// object and screen managers, and a small ERRORES list. prompts records each box and gives back
// the answers queued with expectMessage.
class Rutinas : public ::testing::Test {
protected:
    void SetUp() override {
        g.objGestorErrores = errores;
        g.objGestorMensajes = std::make_shared<MensajesFalsos>();
        g.objGestorObjetos = entorno.objetos;
        g.objGestorPantallas = entorno.pantallas;
        g.objGestorConexionesSQL = std::make_shared<ConexionesFalsas>();
        auto listas = std::make_shared<Collection>();
        auto lista = std::make_shared<Collection>();
        // Each row becomes a collection keyed CODIGO, DES_CAS and DES_EUS, stored in ERRORES under
        // "K_" plus its code. Coded message rows take their text from here: 71 gives "Dato
        // incorrecto" or "Datu okerra", and 72 gives "Revise el dato" or "Berrikusi". A code with
        // no "K_" entry, such as 999, is a failed look-up.
        const char* filas[][3] = {{"71", "Dato incorrecto", "Datu okerra"},
                                  {"72", "Revise el dato", "Berrikusi"}};
        for (const auto& f : filas) {
            auto item = std::make_shared<Collection>();
            item->add(Value(f[0]), QStringLiteral("CODIGO"));
            item->add(Value(f[1]), QStringLiteral("DES_CAS"));
            item->add(Value(f[2]), QStringLiteral("DES_EUS"));
            lista->add(Value(item), QStringLiteral("K_") + QLatin1String(f[0]));
        }
        listas->add(Value(lista), QStringLiteral("ERRORES"));
        g.colListas = listas;
    }

    // Unkeyed row for plain messages: the first text is the kind ("MSG" or "AVI") and the second
    // is the text shown.
    static CollectionPtr fila(std::initializer_list<const char*> textos) {
        auto f = std::make_shared<Collection>();
        for (const char* t : textos)
            f->add(Value(t));
        return f;
    }
    // Keyed row for coded messages. COD is the code looked up in ERRORES, TIP is the kind, OBJ is
    // the object, and CMP1 to CMP3 supply the field and value that form the text after the colon.
    static CollectionPtr codificada(const char* cod, const char* tip, const char* obj, const char* cmp1,
                                    const char* cmp2, const char* cmp3) {
        auto f = std::make_shared<Collection>();
        f->add(Value(cod), QStringLiteral("COD"));
        f->add(Value(tip), QStringLiteral("TIP"));
        f->add(Value(obj), QStringLiteral("OBJ"));
        f->add(Value(cmp1), QStringLiteral("CMP1"));
        f->add(Value(cmp2), QStringLiteral("CMP2"));
        f->add(Value(cmp3), QStringLiteral("CMP3"));
        return f;
    }
    static CollectionPtr lista(std::initializer_list<CollectionPtr> filas) {
        auto c = std::make_shared<Collection>();
        for (const auto& f : filas)
            c->add(Value(f));
        return c;
    }

    EntornoPantallas entorno;
    VarGlobal g;
    // Held as the fake's own type so that tests can build error lists through it. SetUp hands the
    // same object to g.
    std::shared_ptr<ErroresFalsos> errores = std::make_shared<ErroresFalsos>();
    FakePrompts prompts;
};

// Warnings alone show nothing and leave objeto and campo as they were. Once errors are present,
// only the first entry flagged Error is shown, code 10 rather than 20. objeto and campo are then
// set to its object and field, and the code 30 warning ahead of it is passed over.
TEST_F(Rutinas, MostrarErrorShowsTheFirstBlockingErrorOnly) {
    auto soloAvisos = errores->objNuevaListaErrores();
    soloAvisos->AgregarError(30, "DECLARACION", ListaErrores::Aviso, "RG_BI4");
    QString objeto = QStringLiteral("antes"), campo = QStringLiteral("antes");
    MostrarError(soloAvisos, "C", "Declarante", objeto, campo);
    EXPECT_EQ(prompts.messageCount(), 0);
    EXPECT_EQ(objeto, QStringLiteral("antes"));
    EXPECT_EQ(campo, QStringLiteral("antes"));

    auto lista = errores->objNuevaListaErrores();
    lista->AgregarError(30, "DECLARACION", ListaErrores::Aviso, "RG_BI4");
    lista->AgregarError(10, "DECLARANTE", ListaErrores::Error, "NIF");
    lista->AgregarError(20, "DECLARANTE", ListaErrores::Error, "NOMBRE");
    // Built from the Basque text of code 10 followed, in parentheses, by the Basque label of
    // DECLARANTE.NIF, because the language is "E".
    prompts.expectMessage(QStringLiteral("IFZ ez da zuzena (IFZ)"));
    MostrarError(lista, "E", "Aitortzailea", objeto, campo);
    EXPECT_EQ(prompts.last().style, Msg::Exclamation);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Aitortzailea"));
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(objeto, QStringLiteral("DECLARANTE"));
    EXPECT_EQ(campo, QStringLiteral("NIF"));
}

// Errors are skipped, and the first warning is asked as a Yes or No question whose answer goes
// into si. With no warning at all, si keeps its value and no box appears, which is why si starts
// true.
TEST_F(Rutinas, booMostrarAvisoAsksTheFirstWarningAsYesOrNo) {
    auto sinAvisos = errores->objNuevaListaErrores();
    sinAvisos->AgregarError(10, "DECLARANTE", ListaErrores::Error, "NIF");
    QString objeto, campo;
    bool si = true;
    booMostrarAviso(sinAvisos, "C", "Resultado", objeto, campo, si);
    EXPECT_TRUE(si);
    EXPECT_EQ(prompts.messageCount(), 0);

    auto lista = errores->objNuevaListaErrores();
    lista->AgregarError(10, "DECLARANTE", ListaErrores::Error, "NIF");
    lista->AgregarError(20, "DECLARANTE", ListaErrores::Aviso, "NOMBRE");
    lista->AgregarError(30, "DECLARACION", ListaErrores::Aviso, "RG_BI4");
    prompts.expectMessage(QStringLiteral("Falta el nombre (Nombre)"), Msg::No);
    booMostrarAviso(lista, "C", "Resultado", objeto, campo, si);
    EXPECT_FALSE(si);
    EXPECT_EQ(prompts.last().style, Msg::Question | Msg::YesNo);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Resultado"));
    EXPECT_EQ(objeto, QStringLiteral("DECLARANTE"));
    EXPECT_EQ(campo, QStringLiteral("NOMBRE"));
    // Asking the same list again brings up the same first warning, code 20, and this time Yes
    // turns si back to true.
    prompts.expectMessage(QStringLiteral("Falta el nombre"), Msg::Yes);
    booMostrarAviso(lista, "C", "Resultado", objeto, campo, si);
    EXPECT_TRUE(si);
}

// For each language, the first MSG row is shown, the AVI row is asked and answered No, and the
// third row is never shown. So exactly two boxes appear and continuar ends false. Titles are
// Spanish only for "C"; "E" and any other language, such as "X", get the Basque titles.
TEST_F(Rutinas, PlainMessageRowsStopAtAWarningAnsweredNo) {
    struct Caso {
        const char* idioma;
        const char* error;
        const char* aviso;
    };
    for (const Caso& c :
         {Caso{"C", "ERROR", "AVISO"}, Caso{"E", "AKATSA", "OHARRA"}, Caso{"X", "AKATSA", "OHARRA"}}) {
        prompts.clear();
        prompts.expectMessage(QStringLiteral("primero")).expectMessage(QStringLiteral("seguro"), Msg::No);
        bool continuar = true;
        MostrarMensajeError(
            *lista({fila({"MSG", "primero"}), fila({"AVI", "¿seguro?"}), fila({"MSG", "tercero"})}),
            QLatin1String(c.idioma), nullptr, "", true, continuar);
        EXPECT_FALSE(continuar);
        ASSERT_EQ(prompts.messageCount(), 2) << c.idioma;
        EXPECT_EQ(prompts.calls()[0].style, Msg::Information);
        EXPECT_EQ(prompts.calls()[0].title, QLatin1String(c.error));
        // Plain warnings make No the default button. Coded warnings in the next test show only
        // Information with Yes and No.
        EXPECT_EQ(prompts.calls()[1].style, Msg::Information | Msg::YesNo | Msg::DefaultButton2);
        EXPECT_EQ(prompts.calls()[1].title, QLatin1String(c.aviso));
    }
    // An empty list shows nothing and leaves the caller's flag.
    bool continuar = false;
    MostrarMensajeError(Collection(), "C", nullptr, "", true, continuar);
    EXPECT_FALSE(continuar);
    // A warning answered Yes goes on with the next row.
    prompts.clear();
    prompts.expectMessage(QStringLiteral("aviso"), Msg::Yes).expectMessage(QStringLiteral("fin"));
    MostrarMensajeError(*lista({fila({"AVI", "aviso"}), fila({"MSG", "fin"})}), "C", nullptr, "", true,
                        continuar);
    EXPECT_TRUE(continuar);
}

// With the fifth argument false, only the first coded row is shown, even though the second is also
// an error; the next test passes true and both are shown. The kind " grave " still counts as an
// error despite its spaces and lower case.
TEST_F(Rutinas, CodedRowsShowTheListTextWithTheFieldLabelAndFocusTheField) {
    FormPrueba form;
    mostrarActiva(form);
    // Focus is first put on another control, so the last check proves the routine moved it to the
    // control of the row's field.
    form.otro->setFocus();
    // The ERRORES text for code 71, then after a colon the field label "NIF" and the value with
    // its spaces trimmed.
    prompts.expectMessage(QStringLiteral("Dato incorrecto: NIF 123A"));
    bool continuar = false;
    MostrarMensajeError(*lista({codificada("71", " grave ", "DECLARANTE", "NOMBRE", "NIF", " 123A "),
                                codificada("72", "GRAVE", "DECLARANTE", "", "", "")}),
                        "C", &form, "F_PRUEBA", false, continuar);
    EXPECT_TRUE(continuar); // a shown error leaves the decision to the caller
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().style, Msg::Information);
    EXPECT_EQ(prompts.last().title, QStringLiteral("ERROR"));
    EXPECT_TRUE(form.txt(1)->txt()->hasFocus());

    // A warning: information icon with Yes and No; No ends the showing.
    prompts.clear();
    // The Basque ERRORES text of code 72, followed by the Basque label the form gives to NOMBRE.
    prompts.expectMessage(QStringLiteral("Berrikusi: Abizenak eta izena"), Msg::No);
    MostrarMensajeError(*lista({codificada("72", "AVISO", "DECLARANTE", "", "NOMBRE", ""),
                                codificada("71", "GRAVE", "DECLARANTE", "", "", "")}),
                        "E", &form, "F_PRUEBA", true, continuar);
    // Answering No sets continuar to false, and the second row is never shown.
    EXPECT_FALSE(continuar);
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().style, Msg::Information | Msg::YesNo);
    EXPECT_EQ(prompts.last().title, QStringLiteral("OHARRA"));

    // Any language but "E" reads the Spanish texts.
    prompts.clear();
    // The text comes from DES_CAS even though the title is Basque: texts are Basque only for "E",
    // while titles are Spanish only for "C".
    prompts.expectMessage(QStringLiteral("Dato incorrecto"));
    MostrarMensajeError(*lista({codificada("71", "GRAVE", "DECLARANTE", "", "", "")}), "X", &form, "F_PRUEBA",
                        true, continuar);
    EXPECT_EQ(prompts.last().title, QStringLiteral("AKATSA"));
}

// Code 999 has no "K_999" entry. A first box titled "Mostrar mensaje de error" reports the failed
// look-up, and the row is then still shown as "Error" plus its number and field under the usual
// title. Both rows are shown because the fifth argument is true, and continuar keeps its value.
TEST_F(Rutinas, ACodeMissingFromTheListIsReportedAndShownByItsNumber) {
    prompts.expectMessage(QStringLiteral("Dato incorrecto"))
        .expectMessage(QString()) // the failed look-up
        .expectMessage(QStringLiteral("Error 999: NIF"));
    bool continuar = true;
    MostrarMensajeError(*lista({codificada("71", "GRAVE", "DECLARANTE", "", "", ""),
                                codificada("999", "GRAVE", "DECLARANTE", "", "NIF", "")}),
                        "C", nullptr, "F_PRUEBA", true, continuar);
    ASSERT_EQ(prompts.messageCount(), 3);
    EXPECT_EQ(prompts.calls()[1].title, QStringLiteral("Mostrar mensaje de error"));
    EXPECT_EQ(prompts.calls()[2].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(continuar);
}

// Each entry flagged Error becomes a row of texts in the order message, field description, value,
// in the language asked for. An empty description or value adds no item. The errors are then
// removed from the list, while the warning stays and becomes entry 1.
TEST_F(Rutinas, booObtenerColeccionTurnsEachBlockingErrorIntoARowOfTexts) {
    auto lista = errores->objNuevaListaErrores();
    lista->AgregarError(10, "DECLARANTE", ListaErrores::Error, "NIF", "123");
    lista->AgregarError(30, "DECLARACION", ListaErrores::Aviso, "RG_BI4", "5");
    lista->AgregarError(20, "DECLARANTE", ListaErrores::Error, "NOMBRE", "");
    lista->AgregarError(10, "DECLARACION", ListaErrores::Error, "OTRO", "");
    Collection filas;
    ASSERT_TRUE(booObtenerColeccion(lista, "E", filas));
    EXPECT_EQ(prompts.messageCount(), 0);
    ASSERT_EQ(filas.count(), 3);
    auto textos = [&](int i) {
        QStringList r;
        for (const auto& e : filas.objectAt<Collection>(i)->entries())
            r << e->value.toText();
        return r;
    };
    EXPECT_EQ(textos(1), (QStringList{"IFZ ez da zuzena", "IFZ", "123"}));
    EXPECT_EQ(textos(2), (QStringList{"Izena falta da", "Izena"}));
    EXPECT_EQ(textos(3), (QStringList{"IFZ ez da zuzena"})); // no description, no value
    // The warnings stay; the errors are gone.
    ASSERT_EQ(lista->intNumeroErrores(), 1);
    EXPECT_TRUE(lista->objError(1)->booAviso);

    // Other languages read the Spanish texts; an unknown code is reported and the row keeps what it has.
    auto otra = errores->objNuevaListaErrores();
    otra->AgregarError(20, "DECLARANTE", ListaErrores::Error, "NOMBRE", "x");
    otra->AgregarError(55, "DECLARANTE", ListaErrores::Error, "NIF", "9");
    prompts.expectMessage(QStringLiteral("55"));
    Collection mas;
    // Code 55 is not in the fake's messages, so its look-up throws: a box titled
    // booObtenerColeccion names the code and the call returns false. Its row still gets the
    // Spanish description "NIF" as item 1, since no message text went in first. Both entries are
    // removed from the list all the same.
    EXPECT_FALSE(booObtenerColeccion(otra, "X", mas));
    EXPECT_EQ(prompts.last().title, QStringLiteral("booObtenerColeccion"));
    ASSERT_EQ(mas.count(), 2);
    EXPECT_EQ(mas.objectAt<Collection>(1)->item(1).toText(), QStringLiteral("Falta el nombre"));
    EXPECT_EQ(mas.objectAt<Collection>(2)->item(1).toText(), QStringLiteral("NIF"));
    EXPECT_EQ(otra->intNumeroErrores(), 0);
}

// The answer is the 1-based position of the first entry whose object, field and code all match, so
// the two identical entries give 2. Names are compared case-sensitively, and no match gives -1.
TEST_F(Rutinas, intObtenerClaveErrorComparesExactly) {
    auto lista = errores->objNuevaListaErrores();
    lista->AgregarError(10, "DECLARANTE", ListaErrores::Error, "NIF");
    lista->AgregarError(20, "DECLARANTE", ListaErrores::Error, "NOMBRE");
    lista->AgregarError(20, "DECLARANTE", ListaErrores::Error, "NOMBRE");
    EXPECT_EQ(intObtenerClaveError(lista, "DECLARANTE", "NOMBRE", 20), 2);
    EXPECT_EQ(intObtenerClaveError(lista, "DECLARANTE", "NOMBRE", 30), -1);
    EXPECT_EQ(intObtenerClaveError(lista, "declarante", "NOMBRE", 20), -1);
    EXPECT_EQ(intObtenerClaveError(lista, "DECLARANTE", "nombre", 20), -1);
}

// Unlike intObtenerClaveError, object, field and form names match regardless of case. Once the
// screen manager is released the answer is false, and none of these cases shows a box.
TEST_F(Rutinas, booExisteControlAnswersWithoutShowingAnything) {
    EXPECT_TRUE(booExisteControl("DECLARANTE", "NIF", "F_PRUEBA"));
    EXPECT_TRUE(booExisteControl("declarante", "act_cl", "f_prueba"));
    EXPECT_FALSE(booExisteControl("DECLARANTE", "EMAIL", "F_PRUEBA"));
    EXPECT_FALSE(booExisteControl("DECLARANTE", "NIF", "F_NINGUNA"));
    g.objGestorPantallas.Liberar();
    EXPECT_FALSE(booExisteControl("DECLARANTE", "NIF", "F_PRUEBA"));
    EXPECT_EQ(prompts.messageCount(), 0);
}

// The tax situation comes from SIT_TRIB_CAS only for "C", and from SIT_TRIB_EUS for any other
// language.
TEST_F(Rutinas, TaxSituationAndMessageTextsByLanguage) {
    DataSetPtr datos = entorno.datosNuevos();
    entorno.objetos->AsignarValor("DECLARACION", "SIT_TRIB_CAS", Value("General"),
                                  *datos->object("DECLARACION"));
    entorno.objetos->AsignarValor("DECLARACION", "SIT_TRIB_EUS", Value("Orokorra"),
                                  *datos->object("DECLARACION"));
    EXPECT_EQ(strSituacionTributaria(*datos, "C"), QStringLiteral("General"));
    EXPECT_EQ(strSituacionTributaria(*datos, "E"), QStringLiteral("Orokorra"));
    EXPECT_EQ(strSituacionTributaria(*datos, "X"), QStringLiteral("Orokorra"));

    EXPECT_EQ(strObtenerMensaje("PAN", 6, "E"), QStringLiteral("Sarbide esklusiboa behar da"));
    prompts.expectMessage(QStringLiteral("PAN 99"));
    // An unknown message gives an empty string, after a box titled "Obtener Mensaje" that names
    // the group and number.
    EXPECT_EQ(strObtenerMensaje("PAN", 99, "C"), QString());
    EXPECT_EQ(prompts.last().title, QStringLiteral("Obtener Mensaje"));

    prompts.expectMessage(QString()); // a data set without "DECLARACION"
    // A data set without DECLARACION gives an empty string and a box with the information icon
    // titled "Situación tributaria".
    EXPECT_EQ(strSituacionTributaria(DataSet(), "C"), QString());
    EXPECT_EQ(prompts.last().title, QStringLiteral("Situación tributaria"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
}

// The fake connection's SELECT runs against a real SQLite file that holds two people with the same
// NIF.
TEST_F(Rutinas, booRecuperarDatosConexionMapsTheFirstRowOnly) {
    TempDatabase usuario(
        {QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT, NOMBRE TEXT, ORDEN INTEGER);\n"
                        "INSERT INTO PERSONAS VALUES ('1A', 'Primera', 1), ('1A', 'Segunda', 2);")});
    auto conexion = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(conexion->booAbrir(usuario.path(), 0, false));
    g.objBDEscritura = conexion;

    DataSetPtr datos = entorno.datosNuevos();
    DataObject& declarante = *datos->object("DECLARANTE");
    entorno.objetos->AsignarValor("DECLARANTE", "NIF", Value("1A"), declarante);
    EXPECT_TRUE(booRecuperarDatosConexion("PERSONA", *datos));
    EXPECT_EQ(entorno.objetos->vntValor("DECLARANTE", "NOMBRE", declarante), Value("Primera"));

    entorno.objetos->AsignarValor("DECLARANTE", "NIF", Value("2B"), declarante);
    // There is no row for "2B", so the call returns false and the name mapped earlier is left as
    // it was.
    EXPECT_FALSE(booRecuperarDatosConexion("PERSONA", *datos));
    EXPECT_EQ(entorno.objetos->vntValor("DECLARANTE", "NOMBRE", declarante), Value("Primera"));
    EXPECT_FALSE(booRecuperarDatosConexion("OTRA", *datos));
    EXPECT_EQ(prompts.messageCount(), 0);

    // Once the write database is released, the call fails with a box naming objBDEscritura, titled
    // "Recuperar datos conexion".
    g.objBDEscritura.Liberar();
    prompts.expectMessage(QStringLiteral("objBDEscritura"));
    EXPECT_FALSE(booRecuperarDatosConexion("PERSONA", *datos));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Recuperar datos conexion"));
}

} // namespace

/*
 * Builds the filing fixture: the program's real components run over copies of the generated
 * databases, with a tax component whose answers can be scripted. Each IVAPrueba override either
 * returns a scripted value when its field is set or passes the call to GestorIVAMotor, and several
 * also count their calls or keep a copy of the return they received. The EntornoPresentacion
 * constructor copies the reference and work databases and adds test fields to the dictionary and
 * matching columns to the work database. It then fills VarGlobal in order: connections, messages,
 * object dictionary, SQL manager, lists, record format, tax component and network manager.
 * declaracion builds a fresh return from the dictionary with a fixed declarant and key.
 */
#include "EntornoPresentacion.h"

#include "components/ValidadorNif.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorMensajesBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "core/RuntimeError.h"
#include "forms/QARNO_MAIN.h"
#include "installation/clsGestorRed.h"

#include <QFile>
#include <gtest/gtest.h>
#include <utility>

namespace {
// The returns of models 330 and 331 are recalculated through the adjustments
// screen "F_REGU3". Where that screen has no rules yet, the filing tests
// stand the quarterly adjustments' rules in for it, with the 331 result of
// box 39 worked out as the quarterly result is (box 31 less box 32); the
// program's own rules take their place once they are written.
RegistroPantallas registroPrueba() {
    // The standard registry is kept as it is, and F_REGU3 is added only when buscar does not find
    // it, so rules already registered for that screen are left alone.
    RegistroPantallas registro = registroEstandar();
    if (!registro.buscar(QStringLiteral("F_REGU3"))) {
        ModuloPantalla ajustes = pantallaAjustesTrimestral();
        ajustes.strPantalla = QStringLiteral("F_REGU3");
        ajustes.calculos.push_back(Regla::diferencia(QStringLiteral("DEC_331.RES_DIF"),
                                                     QStringLiteral("DECLARACION.CUOTA_VNZ"),
                                                     QStringLiteral("DECLARACION.CUOTA_COMP")));
        registro.registrar(ajustes);
    }
    return registro;
}
} // namespace

// Every IVAPrueba is built on the registry from registroPrueba, so each test's component has rules
// for F_REGU3.
IVAPrueba::IVAPrueba() : GestorIVAMotor(&nuevoValidadorNif, registroPrueba()) {}

bool IVAPrueba::booResultadoAIngresar(const QString& strModelo, const DataSet& colDatos,
                                      QString& strTexto) const {
    // std::exchange clears the hook before running it, so it fires at most once. A hook that sets
    // alPreguntarIngreso again arms it for the next question instead of having it wiped.
    if (const auto antes = std::exchange(alPreguntarIngreso, nullptr)) antes();
    // booIngresarDelResumen takes precedence over booIngresar; on the scripted path strTexto is
    // left untouched.
    if (booIngresarDelResumen) return GestorIVAMotor::booResultadoAIngresar(strModelo, colDatos, strTexto);
    return booIngresar;
}

bool IVAPrueba::booIncluirCuenta(const DataSet& colDatos, const QString& strDestino, bool& booCuenta) const {
    // With cuenta empty the base decides. Otherwise first is the return value and second goes to
    // booCuenta, e.g. {true, false} includes the account while booCuenta is false.
    if (!cuenta) return GestorIVAMotor::booIncluirCuenta(colDatos, strDestino, booCuenta);
    booCuenta = cuenta->second;
    return cuenta->first;
}

void IVAPrueba::PrepararCuenta(DataSet& colDatos) {
    // The counter goes up before delegating, so a call the base rejects is still counted.
    ++intPrepararCuenta;
    GestorIVAMotor::PrepararCuenta(colDatos);
}

bool IVAPrueba::booValidar390(DataSet& colDatos, CollectionPtr& hallazgos) {
    // validada390 keeps what colDatos.copy() returns, taken before the base validation runs on
    // colDatos.
    validada390 = colDatos.copy();
    return GestorIVAMotor::booValidar390(colDatos, hallazgos);
}

bool IVAPrueba::booValidar391(DataSet& colDatos, CollectionPtr& hallazgos) {
    // Models 390 and 391 share validada390, so it holds whichever of them was validated last.
    validada390 = colDatos.copy();
    return GestorIVAMotor::booValidar391(colDatos, hallazgos);
}

bool IVAPrueba::booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) {
    // Models 310 and 300 share validada300 in the same way.
    validada300 = colDatos.copy();
    return GestorIVAMotor::booValidar310(colDatos, hallazgos);
}

bool IVAPrueba::booValidar300(DataSet& colDatos, CollectionPtr& hallazgos) {
    // The count and the copy are taken on both paths, scripted or delegated.
    ++intValidar300;
    validada300 = colDatos.copy();
    if (booValidar300Propia) return GestorIVAMotor::booValidar300(colDatos, hallazgos);
    // The caller's collection is replaced by a new one. Each scripted finding becomes a
    // sub-collection keyed OBJ, CMP2, TIP, COD, and an empty hallazgos300 leaves an empty
    // collection.
    hallazgos = std::make_shared<Collection>();
    for (const Hallazgo& h : hallazgos300) {
        auto c = std::make_shared<Collection>();
        c->add(Value(h.obj), QStringLiteral("OBJ"));
        c->add(Value(h.cmp2), QStringLiteral("CMP2"));
        c->add(Value(h.tip), QStringLiteral("TIP"));
        c->add(Value(h.cod), QStringLiteral("COD"));
        hallazgos->add(Value(c));
    }
    // The result does not depend on the findings: booPasa300 can be true while findings are
    // reported.
    return booPasa300;
}

void IVAPrueba::RecalcularDeclaracion(DataSet& colDatos) {
    // The throw happens only when strNifQueFalla is non-empty and the return has a DECLARANTE with
    // exactly that NIF. It comes before the base runs, so nothing is recalculated.
    if (!strNifQueFalla.isEmpty() && colDatos.hasObject(QStringLiteral("DECLARANTE")) &&
        colDatos.object(QStringLiteral("DECLARANTE"))->text(QStringLiteral("NIF")) == strNifQueFalla)
        throw RuntimeError(QStringLiteral("Esta operación todavía no está disponible."));
    GestorIVAMotor::RecalcularDeclaracion(colDatos);
}

void IVAPrueba::CalcularIntDemVarVal(const DataSet& colDatos, Currency& a, Currency& b, bool& ok) const {
    // The method is const, so the counter is reached through const_cast; it counts scripted calls
    // too.
    ++const_cast<IVAPrueba*>(this)->intCalcularIntDem;
    if (!intDemVarVal) return GestorIVAMotor::CalcularIntDemVarVal(colDatos, a, b, ok);
    a = intDemVarVal->first;
    b = intDemVarVal->second;
    ok = true;
}

EntornoPresentacion::EntornoPresentacion() {
    // Both databases are copied into the temporary folder: R is opened below as the reference, W
    // as the work database.
    for (const char* nombre : {"QARNOR06.MDB", "QARNOW06.MDB"})
        carpeta.copyFromBuild(QString::fromLatin1(nombre));
    const QString referencia = carpeta.file(QStringLiteral("QARNOR06.MDB"));
    const QString trabajo = carpeta.file(QStringLiteral("QARNOW06.MDB"));
    {
        // Fields of the kinds that the program's returns do not use in a
        // box yet, on the model-300 object (codes of their own).
        Database r;
        r.open(referencia, Database::OpenMode::ReadWrite);
        // CASILLA values carry the model's 1000 offset: 1050 is box 50, which the tests read back
        // as P00TX050, and 1000 gives box 0, meaning no box.
        r.execScript(QStringLiteral(
            "INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, DECIMALES, CASILLA, CODIGO, ATRIBUTO, "
            "LONGITUD, "
            "TXT_CAS, TXT_EUS) VALUES "
            "('DEC_300', 'PRUEBA_TEXTO', 11, 'TEXTO', 0, 1050, 9901, '', 20, 'Texto', 'Testua'),"
            "('DEC_300', 'PRUEBA_ENTERO', 12, 'ENTERO', 0, 1051, 9902, '', 5, 'Entero', 'Osoa'),"
            "('DEC_300', 'PRUEBA_REAL3', 13, 'REAL', 3, 1052, 9903, '', 9, 'Real', 'Erreala'),"
            "('DEC_300', 'PRUEBA_REAL1', 14, 'REAL', 1, 1053, 9904, '', 9, 'Real', 'Erreala'),"
            "('DEC_300', 'PRUEBA_PORC0', 15, 'PORCENTAJE', 0, 1054, 9905, '', 6, 'Porcentaje', 'Ehunekoa'),"
            "('DEC_300', 'PRUEBA_PORC3', 16, 'PORCENTAJE', 3, 1055, 9906, '', 7, 'Porcentaje', 'Ehunekoa'),"
            "('DEC_300', 'PRUEBA_SIN', 17, 'IMPORTE', 2, 1000, 9907, '', 15, 'Sin casilla', 'Laukirik "
            "gabe');"));
        // Their columns in the user database, so that a return that uses
        // them can be stored and loaded.
        Database u;
        u.open(trabajo, Database::OpenMode::ReadWrite);
        // SQLite needs a non-null default to add a NOT NULL column, and rows already present take
        // these defaults.
        u.execScript(QStringLiteral("ALTER TABLE DEC_300 ADD COLUMN PRUEBA_TEXTO TEXT NOT NULL DEFAULT '';"
                                    "ALTER TABLE DEC_300 ADD COLUMN PRUEBA_ENTERO INTEGER NOT NULL DEFAULT 0;"
                                    "ALTER TABLE DEC_300 ADD COLUMN PRUEBA_REAL3 TEXT NOT NULL DEFAULT '0';"
                                    "ALTER TABLE DEC_300 ADD COLUMN PRUEBA_REAL1 TEXT NOT NULL DEFAULT '0';"
                                    "ALTER TABLE DEC_300 ADD COLUMN PRUEBA_PORC0 TEXT NOT NULL DEFAULT '0';"
                                    "ALTER TABLE DEC_300 ADD COLUMN PRUEBA_PORC3 TEXT NOT NULL DEFAULT '0';"
                                    "ALTER TABLE DEC_300 ADD COLUMN PRUEBA_SIN TEXT NOT NULL DEFAULT '0';"));
    }
    // The scope above has already closed r and u before the program's own connections open the
    // same files.
    globales = std::make_unique<VarGlobal>();
    VarGlobal& g = *globales;
    g.strRutaTrabajo = carpeta.path();
    g.booModelo310 = false;
    auto lectura = std::make_shared<ConexionBDSqlite>();
    // EXPECT records a failed step and lets setup carry on, so later components are still built.
    EXPECT_TRUE(lectura->booAbrir(referencia, 0, true));
    g.objBDLectura = lectura;
    auto escritura = std::make_shared<ConexionBDSqlite>();
    EXPECT_TRUE(escritura->booAbrir(trabajo, 0, false));
    g.objBDEscritura = escritura;
    auto mensajes = std::make_shared<GestorMensajesBD>();
    EXPECT_TRUE(mensajes->booInicializar(referencia, QStringLiteral("IVA"), QStringLiteral("IVA")));
    g.objGestorMensajes = mensajes;
    auto objetos = std::make_shared<GestorObjetosBD>();
    // The dictionary is read through the reading connection, that is the reference copy, so it
    // includes the test rows inserted above.
    EXPECT_TRUE(objetos->booInicializar(*lectura->dbBaseDatos(), QStringLiteral("OBJETOS")));
    g.objGestorObjetos = objetos;
    auto sql = std::make_shared<GestorConexionesSQLBD>();
    EXPECT_TRUE(sql->booInicializar(*lectura));
    g.objGestorConexionesSQL = sql;
    // colListas starts empty before booCargarListas and is later handed to the tax component
    // through Listas::deListasCargadas.
    g.colListas = std::make_shared<Collection>();
    EXPECT_TRUE(QARNO_MAIN::booCargarListas());
    ficheros = std::make_shared<GestorFicherosBD>();
    EXPECT_TRUE(ficheros->booCargarFormato(*lectura->dbBaseDatos(), QStringLiteral("MI_FORMATO_ENTRADA")));
    g.objGestorFicheros = ficheros;
    iva = std::make_shared<IVAPrueba>();
    // The component's objects are defined before booInicializar is called, and the component is
    // published in the globals only after both steps.
    EXPECT_TRUE(iva->booDefinirObjetos(QStringLiteral("Titulo"),
                                       {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331",
                                        "DEC_390", "DEC_391", "FACTURAS", "CABECERA"},
                                       false));
    EXPECT_TRUE(iva->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(), g.objGestorMensajes.ref(),
                                    GestorIVA::Listas::deListasCargadas(*g.colListas)));
    g.objGestorIVA = iva;
    // This copy registered on the folder, as start-up leaves it: the bank
    // data stored at filing time take the declarant's record lock.
    carpeta.copyFromBuild(QStringLiteral("QARNON06.MDB"));
    auto red = std::make_shared<clsGestorRed>();
    EXPECT_TRUE(red->booInicializar(carpeta.file(QStringLiteral("_Usuarios"))));
    // strBD_RED is set after booInicializar and before booConectarAccesoCompartido, which connects
    // to that copy.
    red->strBD_RED = carpeta.file(QStringLiteral("QARNON06.MDB"));
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    g.objGestorRed = red;
    usuario = std::make_unique<Database>();
    // This separate connection to the work database lets tests insert rows, such as PRORRATA or
    // EMITIDAS, that the program then reads.
    usuario->open(trabajo, Database::OpenMode::ReadWrite);
}

EntornoPresentacion::~EntornoPresentacion() {
    // usuario is closed before globales releases the program's connections and managers; both go
    // while carpeta still exists.
    usuario.reset();
    globales.reset();
}

DataSetPtr EntornoPresentacion::declaracion(const QString& strModelo, const QString& strPeriodo) {
    auto d = DataSet::create();
    // The model names its object, e.g. "300" gives DEC_300 in the tests.
    const QString objetoModelo = iva->strObjetoModelo(strModelo);
    for (const QString& o : {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION"), objetoModelo,
                             QStringLiteral("FACTURAS"), QStringLiteral("CABECERA")})
        d->addObject(globales->objGestorObjetos->objNuevoObjeto(o), o);
    poner(*d, "DECLARANTE", "NIF", Value("12345678Z"));
    poner(*d, "DECLARANTE", "NOMBRE", Value(QString::fromUtf8("IBÁÑEZ MUÑOZ, JOSÉ")));
    poner(*d, "DECLARACION", "MODELO", Value(strModelo));
    poner(*d, "DECLARACION", "EJERCICIO", Value(2007));
    poner(*d, "DECLARACION", "PERIODO", Value(strPeriodo));
    poner(*d, "DECLARACION", "SECUENCIA", Value(1));
    // CABECERA's MODELO is "300" whatever strModelo is, and its EJERCICIO is the text "2007" while
    // DECLARACION's is the integer 2007.
    for (const auto& [campo, valor] :
         {std::pair{"NIF", "12345678Z"}, {"EJERCICIO", "2007"}, {"MODELO", "300"}})
        poner(*d, "CABECERA", campo, Value(valor));
    poner(*d, "CABECERA", "PER_CAS", Value("Primer trimestre"));
    poner(*d, "CABECERA", "PER_EUS", Value("Lehen hiruhilekoa"));
    return d;
}

void EntornoPresentacion::poner(DataSet& d, const QString& objeto, const QString& campo, const Value& v) {
    // The value is set through the dictionary by object and field name, on the object of that name
    // in d.
    globales->objGestorObjetos->AsignarValor(objeto, campo, v, *d.object(objeto));
}

QByteArray EntornoPresentacion::contenido() const {
    QFile f(fichero());
    // A file that cannot be opened reads as empty bytes, which the tests take as nothing written.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

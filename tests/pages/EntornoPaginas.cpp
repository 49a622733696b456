/*
 * Builds a working setup for declaration-page tests. Two database files are copied into a
 * temporary folder, and a SQL script adds the test page to the reference file. A fresh VarGlobal
 * is filled with read and write connections and every manager the pages use. The page manager and
 * the VAT engine are subclassed so that each call is appended to one shared Llamadas list and can
 * throw when a flag or name is set. RegistroPrueba replaces saving with counters. PaginaPrueba is
 * a three-field page built from a layout table, Manos drives the screens with real keystrokes and
 * clicks, and DeclaracionEnPaginas reads and writes fields in a data set made by the environment.
 */
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "components/ValidadorNif.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorErroresBD.h"
#include "components/impl/GestorMensajesBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "core/Prompts.h"
#include "forms/QARNO_MAIN.h"
#include "library/ctlTextBox.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// IVAGrabado skips the real screen calculation and validation for any screen whose name begins
// with this one.
const QString kPaginaPrueba = QStringLiteral("F_PAGINA_PRUEBA");

// Every induced failure throws this exception, so a test can check how callers deal with a
// throwing manager.
[[noreturn]] void falloProvocado() {
    throw RuntimeError(QStringLiteral("Fallo provocado"));
}

// Wraps a real managed screen and logs each transfer as "PAN_MEM name" or "MEM_PAN name". It then
// throws if the matching flag on the PantallasGrabadas is set, and otherwise delegates. It keeps
// references, so flags changed after wrapping still apply, and the log and the flags object must
// outlive it.
class PantallaGrabada : public PantallaGestionada {
public:
    PantallaGrabada(PantallaGestionadaPtr real, QString nombre, Llamadas& llamadas,
                    const PantallasGrabadas& pantallas)
        : m_real(std::move(real)), m_nombre(std::move(nombre)), m_llamadas(llamadas), m_pantallas(pantallas) {
    }
    bool booPAN_MEM(QWidget* f, DataSetPtr& d, GestorObjetosPtr& g, const QString& idioma) override {
        m_llamadas.lista << QStringLiteral("PAN_MEM ") + m_nombre;
        if (m_pantallas.booFalloPanMem) falloProvocado();
        return m_real->booPAN_MEM(f, d, g, idioma);
    }
    bool boomem_pan(QWidget* f, DataSetPtr& d, GestorObjetosPtr& g, const QString& idioma) override {
        m_llamadas.lista << QStringLiteral("MEM_PAN ") + m_nombre;
        if (m_pantallas.booFalloMemPan) falloProvocado();
        return m_real->boomem_pan(f, d, g, idioma);
    }
    int intControles(const QString& clave) const override { return m_real->intControles(clave); }

private:
    PantallaGestionadaPtr m_real;
    QString m_nombre;
    Llamadas& m_llamadas;
    const PantallasGrabadas& m_pantallas;
};

} // namespace

// Each requested screen comes back wrapped around the one the base manager gives, under the
// requested name.
PantallaGestionadaPtr PantallasGrabadas::colPantallas(const QString& strPantalla) {
    return std::make_shared<PantallaGrabada>(GestorPantallasBD::colPantallas(strPantalla), strPantalla,
                                             m_llamadas, *this);
}

void PantallasGrabadas::ConfigurarCampos(QWidget* formulario, const GestorObjetos& gestor,
                                         const QString& strPantalla, const QString& strIdioma) {
    // The name is recorded before the possible failure, so a configuration that throws still
    // appears in configuradas.
    configuradas << strPantalla;
    if (booFalloConfigurar) falloProvocado();
    GestorPantallasBD::ConfigurarCampos(formulario, gestor, strPantalla, strIdioma);
}

void PantallasGrabadas::BloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                                      const QString& strPantalla) {
    // The failing field is chosen by name. Locking and unlocking that same field both throw, and
    // every other field is passed through.
    if (strCampo == strFalloBloqueo) falloProvocado();
    GestorPantallasBD::BloquearCampo(strObjeto, strCampo, formulario, strPantalla);
}

void PantallasGrabadas::DesbloquearCampo(const QString& strObjeto, const QString& strCampo,
                                         QWidget* formulario, const QString& strPantalla) {
    if (strCampo == strFalloBloqueo) falloProvocado();
    GestorPantallasBD::DesbloquearCampo(strObjeto, strCampo, formulario, strPantalla);
}

bool PantallasGrabadas::booObtenerControl(QWidget* formulario, const QString& strPantalla,
                                          const QString& strObjeto, const QString& strCampo,
                                          QWidget*& control) {
    // Only a lookup for the field named in strFalloControl throws.
    if (strCampo == strFalloControl) falloProvocado();
    return GestorPantallasBD::booObtenerControl(formulario, strPantalla, strObjeto, strCampo, control);
}

IVAGrabado::IVAGrabado(Llamadas& llamadas) : GestorIVAMotor(&nuevoValidadorNif), m_llamadas(llamadas) {}

// Every call is logged. The real calculation is skipped for test-page screens and whenever
// booSinCalculo is set.
void IVAGrabado::CalcularPantalla(DataSet& colDatos, const QString& strPantalla) {
    m_llamadas.lista << QStringLiteral("CALC ") + strPantalla;
    if (!strPantalla.startsWith(kPaginaPrueba) && !booSinCalculo)
        GestorIVAMotor::CalcularPantalla(colDatos, strPantalla);
}

void IVAGrabado::CalcularObjeto(DataSet& colDatos, const QString& strObjeto) {
    m_llamadas.lista << QStringLiteral("OBJ ") + strObjeto;
    if (!booSinCalculo) GestorIVAMotor::CalcularObjeto(colDatos, strObjeto);
}

// The call is logged before the failure check, so a validation that throws still shows in the log.
// With a guion, its findings become errors and the real engine is not asked; the result is true
// only when the guion does not ask to fail and no error was added.
bool IVAGrabado::booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                                    const Collection* extra) {
    m_llamadas.lista << QStringLiteral("VALIDAR ") + strPantalla;
    fallo("booValidarPantalla");
    if (guion) {
        for (const Hallazgo& h : guion->hallazgos)
            errores.AgregarError(h.codigo, h.objeto, h.gravedad, h.campo);
        return !guion->booFallar && !errores.booHayErrores();
    }
    if (strPantalla.startsWith(kPaginaPrueba)) return true;
    return GestorIVAMotor::booValidarPantalla(colDatos, errores, strPantalla, extra);
}

// strFallo names one operation. A call whose name matches throws before delegating, so
// "booSinDevolucion" makes only that call fail.
void IVAGrabado::fallo(const char* operacion) const {
    if (strFallo == QLatin1String(operacion)) falloProvocado();
}

bool IVAGrabado::booSinDevolucion(DataSet& colDatos) {
    fallo("booSinDevolucion");
    return GestorIVAMotor::booSinDevolucion(colDatos);
}

bool IVAGrabado::booListaEpigrafes(const QString& strTipo, CollectionPtr& lista, bool booConSeccion,
                                   bool booSoloActivos) const {
    fallo("booListaEpigrafes");
    return GestorIVAMotor::booListaEpigrafes(strTipo, lista, booConSeccion, booSoloActivos);
}

bool IVAGrabado::booValidarEpigrafe(const QString& strTipo, const QString& strCodigo, QString& strDescripcion,
                                    const QString& strIdioma) const {
    fallo("booValidarEpigrafe");
    return GestorIVAMotor::booValidarEpigrafe(strTipo, strCodigo, strDescripcion, strIdioma);
}

bool IVAGrabado::booModuloEpigrafe(const QString& strEpigrafe, int intModulo, bool& booSinModulo,
                                   bool& booIndice, const QString& strTabla, const QString& strEjercicio,
                                   QString& strCodigoModulo) const {
    fallo("booModuloEpigrafe");
    return GestorIVAMotor::booModuloEpigrafe(strEpigrafe, intModulo, booSinModulo, booIndice, strTabla,
                                             strEjercicio, strCodigoModulo);
}

CollectionPtr IVAGrabado::ListaExtensiones(const QString& strCodigo) const {
    fallo("ListaExtensiones");
    return GestorIVAMotor::ListaExtensiones(strCodigo);
}

QString IVAGrabado::strDescripcionModulo(const QString& strCodigo, const QString& strIdioma) const {
    fallo("strDescripcionModulo");
    return GestorIVAMotor::strDescripcionModulo(strCodigo, strIdioma);
}

// When booFallar is set, it shows an information message through msgBox and returns false without
// counting. Otherwise each call adds one to intGuardados.
bool RegistroPrueba::booMEM_BAS(const DataSetPtr&, bool, const QString&) {
    if (booFallar) {
        msgBox(QStringLiteral("No se han podido grabar los datos."), Msg::Information,
               QStringLiteral("Error"));
        return false;
    }
    ++intGuardados;
    return true;
}

// Makes one PRORRATA object per entry of tiposProrrata, in order, with PR_TIPO set. It reads the
// global object manager, so the environment must already be built.
DataRows RegistroPrueba::filasProrrata() {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    DataRows filas;
    for (const QString& t : tiposProrrata) {
        DataObjectPtr f = objetos.objNuevoObjeto(QStringLiteral("PRORRATA"));
        objetos.AsignarValor(QStringLiteral("PRORRATA"), QStringLiteral("PR_TIPO"), Value(t), *f);
        filas.push_back(f);
    }
    return filas;
}

bool RegistroPrueba::VaciarProrratas() {
    ++intVaciados;
    // Emptying the types makes later filasProrrata calls return no rows.
    tiposProrrata.clear();
    return true;
}

bool RegistroPrueba::booGuardarSinProrratas(const DataSetPtr& colDatos, bool booAlta,
                                            const QString& strIdioma) {
    // && stops after a failed save, so the prorratas are cleared only when saving succeeds.
    return booMEM_BAS(colDatos, booAlta, strIdioma) && VaciarProrratas();
}

EntornoPaginas::EntornoPaginas() {
    for (const char* nombre : {"QARNOR06.MDB", "QARNOW06.MDB"})
        carpeta.copyFromBuild(QString::fromLatin1(nombre));
    const QString referencia = carpeta.file(QStringLiteral("QARNOR06.MDB"));
    const QString trabajo = carpeta.file(QStringLiteral("QARNOW06.MDB"));
    {
        QFile sql(sourcePath(QStringLiteral("tests/pages/pagina_prueba.sql")));
        EXPECT_TRUE(sql.open(QIODevice::ReadOnly));
        Database r;
        r.open(referencia, Database::OpenMode::ReadWrite);
        r.execScript(QString::fromUtf8(sql.readAll()));
    }

    // Order matters. The object manager is built on the read connection's database, and colListas
    // is created empty before booCargarListas fills it, because the VAT engine's initialisation
    // reads those lists and the managers set before it.
    globales = std::make_unique<VarGlobal>();
    VarGlobal& g = *globales;
    g.strRutaTrabajo = carpeta.path();
    g.booModelo310 = false;
    auto lectura = std::make_shared<ConexionBDSqlite>();
    EXPECT_TRUE(lectura->booAbrir(referencia, 0, true));
    g.objBDLectura = lectura;
    auto escritura = std::make_shared<ConexionBDSqlite>();
    EXPECT_TRUE(escritura->booAbrir(trabajo, 0, false));
    g.objBDEscritura = escritura;
    auto mensajes = std::make_shared<GestorMensajesBD>();
    EXPECT_TRUE(mensajes->booInicializar(referencia, QStringLiteral("IVA"), QStringLiteral("IVA")));
    g.objGestorMensajes = mensajes;
    // The recording page manager shares the environment's log, so screen transfers and engine
    // calls appear in one sequence.
    pantallas = std::make_shared<PantallasGrabadas>(llamadas);
    EXPECT_TRUE(pantallas->booInicializar(*lectura));
    g.objGestorPantallas = pantallas;
    auto objetos = std::make_shared<GestorObjetosBD>();
    EXPECT_TRUE(objetos->booInicializar(*lectura->dbBaseDatos(), QStringLiteral("OBJETOS")));
    g.objGestorObjetos = objetos;
    auto sql = std::make_shared<GestorConexionesSQLBD>();
    EXPECT_TRUE(sql->booInicializar(*lectura));
    g.objGestorConexionesSQL = sql;
    g.colListas = std::make_shared<Collection>();
    EXPECT_TRUE(QARNO_MAIN::booCargarListas());
    auto errores = std::make_shared<GestorErroresBD>();
    errores->strListaErrores = QStringLiteral("LISTA_ERRORES");
    errores->strMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
    errores->strObjetos = QStringLiteral("OBJETOS");
    errores->strRutaBD = referencia;
    EXPECT_TRUE(errores->booInicializar());
    g.objGestorErrores = errores;
    iva = std::make_shared<IVAGrabado>(llamadas);
    EXPECT_TRUE(iva->booDefinirObjetos(QStringLiteral("Titulo"),
                                       {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331",
                                        "DEC_390", "DEC_391", "FACTURAS", "CABECERA"},
                                       false));
    const GestorIVA::Listas l = GestorIVA::Listas::deListasCargadas(*g.colListas);
    EXPECT_TRUE(
        iva->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(), g.objGestorMensajes.ref(), l));
    g.objGestorIVA = iva;
    g.setFrmPrincipal(&principal);

    // A direct connection to the working file, used by intDeclarantes to count PERSONAS rows after
    // the pages save.
    usuario = std::make_unique<Database>();
    usuario->open(trabajo, Database::OpenMode::ReadWrite);
}

EntornoPaginas::~EntornoPaginas() {
    // The direct connection is closed first, then the globals with their connections and managers,
    // before the remaining members are destroyed.
    usuario.reset();
    globales.reset();
}

// A new data set holds fresh DECLARANTE and DECLARACION objects stored under those names. poner
// and valor look objects up by these names.
DataSetPtr EntornoPaginas::datosNuevos() const {
    auto datos = DataSet::create();
    for (const char* o : {"DECLARANTE", "DECLARACION"})
        datos->addObject(globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)), QLatin1String(o));
    return datos;
}

int EntornoPaginas::intDeclarantes() {
    return usuario->scalar(QStringLiteral("SELECT COUNT(*) FROM PERSONAS")).toInt();
}

namespace {
using Diseno::celda;
using Diseno::Tipo;
// Each grid row of frame fra_0 holds an Etiqueta in column 0 and a Caja in column 1, giving three
// labelled boxes.
const Diseno::FilaDiseno kPaginaPruebaFilas[] = {
    {"lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 0)}, {"txt", 1, Tipo::Caja, "fra_0", celda(0, 1)},
    {"lbl", 12, Tipo::Etiqueta, "fra_0", celda(1, 0)}, {"txt", 2, Tipo::Caja, "fra_0", celda(1, 1)},
    {"lbl", 13, Tipo::Etiqueta, "fra_0", celda(2, 0)}, {"txt", 3, Tipo::Caja, "fra_0", celda(2, 1)},
};
} // namespace

// The argument decides whether the page recalculates on load. The page asks on warnings and keeps
// RG_CT4 of DECLARACION locked.
PaginaPrueba::PaginaPrueba(bool booRecalcular, QWidget* parent)
    : PaginaDeclaracion(kPaginaPrueba, kPaginaPruebaFilas, {.lineaAyuda = true}, parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("PRUEBA");
    ajustes.booRecalcularAlCargar = booRecalcular;
    pagina.booPantalla390 = true;
    ajustes.booPreguntarAviso = true;
    ajustes.bloqueados = {{QStringLiteral("DECLARACION"), QStringLiteral("RG_CT4")}};
}

namespace Manos {

// Focuses the box, selects its text and deletes it, then types character by character, so the box
// receives real key events on empty contents.
void escribir(ctlTextBox* c, const QString& texto) {
    c->Enfocar();
    c->txt()->selectAll();
    QTest::keyClick(c->txt(), Qt::Key_Delete);
    QTest::keyClicks(c->txt(), texto);
}

// Tab goes to whichever widget has focus. The 20 ms wait lets queued focus events run before the
// next check.
void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(20);
}

void clic(QWidget* boton) {
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::qWait(20);
}

// Opens another dialog with focus in a line edit and runs mientras while it is active. The dialog
// is destroyed at the end of the block and pantalla is reactivated. It returns false if either
// activation times out, and then mientras is not run.
bool otraVentana(QWidget* pantalla, const std::function<void()>& mientras) {
    {
        QDialog otra;
        auto* caja = new QLineEdit(&otra);
        otra.show();
        otra.activateWindow();
        if (!QTest::qWaitForWindowActive(&otra)) return false;
        caja->setFocus();
        if (mientras) mientras();
    }
    pantalla->activateWindow();
    return QTest::qWaitForWindowActive(pantalla);
}

bool foco(ctlTextBox* c) {
    return QApplication::focusWidget() == c->txt();
}

// Collects every ctlTextBox below the screen, at any depth, whose back colour equals the compared
// value, in findChildren order.
QList<ctlTextBox*> resaltadas(QWidget* pantalla) {
    QList<ctlTextBox*> r;
    for (ctlTextBox* c : pantalla->findChildren<ctlTextBox*>())
        if (c->lngBackColor() == 0xFF0000) r << c;
    return r;
}

} // namespace Manos

// Each declaration starts from the environment's new data set, with the model stored on registro.
DeclaracionEnPaginas::DeclaracionEnPaginas(EntornoPaginas& entorno, const QString& modelo)
    : e(entorno), datos(entorno.datosNuevos()) {
    registro->modelo = modelo;
}

// Assigns UTF-8 text through the global object manager. The object must already be in the data
// set.
void DeclaracionEnPaginas::poner(const QString& objeto, const char* campo, const char* valor) {
    e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo), Value(QString::fromUtf8(valor)),
                                               *datos->object(objeto));
}

QString DeclaracionEnPaginas::valor(const QString& objeto, const char* campo) const {
    return e.globales->objGestorObjetos->vntValor(objeto, QLatin1String(campo), *datos->object(objeto))
        .toText();
}

// Shows the page, requires it to become the active window, and waits 20 ms for pending events.
void DeclaracionEnPaginas::mostrar(QWidget& pagina) {
    pagina.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&pagina));
    QTest::qWait(20);
}

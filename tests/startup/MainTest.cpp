// The start-up sequence with the real components on a temporary program
// folder: the whole start, a failure at each step that can fail, and what
// is left behind.
#include "startup/Main.h"
#include "../installation/ProbeProcess.h"
#include "EntornoArranque.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorErroresBD.h"
#include "components/impl/GestorFicherosBD.h"
#include "components/impl/GestorMensajesBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/copias/GestorCopiasSqlite.h"
#include "core/Database.h"
#include "core/StandardTexts.h"
#include "core/Text.h"
#include "forms/B_Degub.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"
#include "installation/ClsConfInstalacion.h"
#include "installation/clsGestorRed.h"
#include "installation/clsInstalacion.h"
#include "library/B_Utilidades_Comun.h"
#include "library/IniFile.h"
#include "startup/CopiasSeguridad.h"
#include "startup/Mdi.h"
#include "support/Danos.h"
#include "support/EsquemaAnterior.h"
#include "support/SinPasarPermisos.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace QARNO_MAIN;

namespace {

const QString kFallo = QStringLiteral(
    "Orvandia|16|No se pudo iniciar correctamente la carga de la aplicación 'I.V.A.-2005-2007'.");

// The splash, recording what start-up shows on it.
class SplashGrabado : public PantallaInicio {
public:
    SplashGrabado(PantallaInicioPtr real, QStringList& log) : m_real(std::move(real)), m_log(log) {}
    void strAplicacion(const QString& t) override {
        m_log << QStringLiteral("aplicacion:") + t;
        m_real->strAplicacion(t);
    }
    void strEjercicio(const QString& t) override {
        m_log << QStringLiteral("ejercicio:") + t;
        m_real->strEjercicio(t);
    }
    void strMensaje(const QString& t) override {
        m_log << t;
        m_real->strMensaje(t);
    }
    void Show() override {
        m_log << QStringLiteral("Show");
        m_real->Show();
    }
    void Descargar() override {
        m_log << QStringLiteral("Descargar");
        m_real->Descargar();
    }

private:
    PantallaInicioPtr m_real;
    QStringList& m_log;
};

class PantallasGrabadas : public GestorPantallasBD {
public:
    explicit PantallasGrabadas(QStringList& log) : m_log(log) {}
    PantallaInicioPtr ObtenerPantallaInicio() override {
        return std::make_shared<SplashGrabado>(GestorPantallasBD::ObtenerPantallaInicio(), m_log);
    }

private:
    QStringList& m_log;
};

// The tax component, with either set-up step made to fail on demand.
class IVAPrueba : public GestorIVAContado {
public:
    bool booDefinirObjetos(const QString& titulo, const QStringList& objetos, bool modelo310) override {
        definiciones << titulo + QLatin1Char(':') + objetos.join(QLatin1Char(',')) +
                            (modelo310 ? QStringLiteral(":310") : QString());
        return GestorIVAMotor::booDefinirObjetos(titulo, objetos, modelo310) && !definirFalla;
    }
    bool booInicializar(const GestorObjetosPtr& o, const ConexionBDPtr& b, const GestorMensajesPtr& m,
                        const Listas& l) override {
        ++inicializaciones;
        return GestorIVAMotor::booInicializar(o, b, m, l) && !inicializarFalla;
    }
    bool definirFalla = false, inicializarFalla = false;
    QStringList definiciones;
    int inicializaciones = 0;
};

// The first-run question: a local installation, or a failure.
class UiGuion : public InstallUi {
public:
    bool askNetwork() override {
        ++preguntas;
        if (cancelar) throw RuntimeError(QStringLiteral("Instalación interrumpida"));
        return false;
    }
    std::optional<QString> askNetworkFolder() override { return std::nullopt; }
    int preguntas = 0;
    bool cancelar = false;
};

// One start on a program folder: real components, recording what is made.
struct Arranque {
    explicit Arranque(bool conKsv = true) : programa(conKsv) { prompts.allowUnexpected(true); }
    ~Arranque() { Cerrar(); }

    FabricaArranque fabrica() {
        FabricaArranque f = FabricaArranque::Predeterminada();
        // The read-ahead makes its components on a thread of its own.
        auto anotar = [this](const char* nombre, auto crear) {
            return [this, nombre, crear] {
                {
                    std::lock_guard<std::mutex> cierre(mutexCreados);
                    creados << QString::fromLatin1(nombre);
                }
                return crear();
            };
        };
        f.nuevoGestorPantallas = anotar("Pantallas", [this]() -> GestorPantallasPtr {
            return std::make_shared<PantallasGrabadas>(splash);
        });
        f.nuevaConexionBD = anotar("BD", [this]() -> ConexionBDPtr {
            return conexion ? conexion() : std::make_shared<ConexionBDSqlite>();
        });
        f.nuevoGestorMensajes = anotar("Mensajes", [] { return std::make_shared<GestorMensajesBD>(); });
        f.nuevoGestorObjetos = anotar("Objetos", [] { return std::make_shared<GestorObjetosBD>(); });
        f.nuevoGestorFicheros = anotar("Ficheros", [] { return std::make_shared<GestorFicherosBD>(); });
        f.nuevoGestorConexionesSQL =
            anotar("ConexionesSQL", [] { return std::make_shared<GestorConexionesSQLBD>(); });
        f.nuevoGestorErrores = anotar("Errores", [] { return std::make_shared<GestorErroresBD>(); });
        f.nuevoGestorIVA = anotar("IVA", [this] { return iva; });
        f.nuevoGestorRed = anotar("Red", [] { return std::make_shared<clsGestorRed>(); });
        f.nuevaConfInstalacion = anotar("Instalacion", [this] {
            auto c = std::make_unique<ClsConfInstalacion>();
            c->setUi(&ui);
            return c;
        });
        f.booPrepararInstalacion = [this](bool& a, bool& b, bool& c) {
            creados << QStringLiteral("Preparar");
            return preparar ? ::booPrepararInstalacion(a, b, c) : false;
        };
        f.argumentos = argumentos;
        return f;
    }

    // With adelantada, the reference steps are read ahead on a worker thread.
    Mdi* Arrancar(bool adelantada = false) {
        mdi = Main(fabrica(), adelantada);
        return mdi;
    }
    void Cerrar() {
        if (!mdi) return;
        mdi->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdi = nullptr;
    }

    // The globals that the release must leave unset.
    QStringList globalesVivos() const {
        QStringList vivos;
        const VarGlobal& g = globales;
        if (g.objGestorPantallas.booAsignado()) vivos << QStringLiteral("objGestorPantallas");
        if (g.objGestorObjetos.booAsignado()) vivos << QStringLiteral("objGestorObjetos");
        if (g.objGestorConexionesSQL.booAsignado()) vivos << QStringLiteral("objGestorConexionesSQL");
        if (g.objBDLectura.booAsignado()) vivos << QStringLiteral("objBDLectura");
        if (g.objBDEscritura.booAsignado()) vivos << QStringLiteral("objBDEscritura");
        if (g.colListas.booAsignado()) vivos << QStringLiteral("colListas");
        if (g.objGestorFicheros.booAsignado()) vivos << QStringLiteral("objGestorFicheros");
        if (g.objGestorMensajes.booAsignado()) vivos << QStringLiteral("objGestorMensajes");
        if (g.objGestorRed.booAsignado()) vivos << QStringLiteral("objGestorRed");
        if (g.objGestorErrores.booAsignado()) vivos << QStringLiteral("objGestorErrores");
        if (g.colConceptos.booAsignado()) vivos << QStringLiteral("colConceptos");
        return vivos;
    }
    bool hayUsuarioRegistrado() const {
        return !QDir(programa.ruta(QStringLiteral("_Usuarios")))
                    .entryList({QStringLiteral("Usuario_*")}, QDir::Files)
                    .isEmpty();
    }

    ProgramaTemporal programa;
    VarGlobal globales;
    FakePrompts prompts;
    UiGuion ui;
    std::shared_ptr<IVAPrueba> iva = std::make_shared<IVAPrueba>();
    std::function<ConexionBDPtr()> conexion;
    QStringList creados, splash, argumentos;
    std::mutex mutexCreados;
    bool preparar = true;
    Mdi* mdi = nullptr;
};

// Compares the boxes shown; an expected row ending in "*" matches by its start.
void compararCajas(const QStringList& vistas, const QStringList& esperadas) {
    ASSERT_EQ(vistas.size(), esperadas.size()) << vistas.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < vistas.size(); ++i) {
        if (esperadas[i].endsWith(QLatin1Char('*')))
            EXPECT_TRUE(vistas[i].startsWith(esperadas[i].chopped(1))) << vistas[i].toStdString();
        else
            EXPECT_EQ(vistas[i], esperadas[i]);
    }
}

const QStringList kPasosSplash = {
    QStringLiteral("Abriendo el Interfaz de Red ..."),
    QStringLiteral("Abriendo base de datos de lectura"),
    QStringLiteral("Abriendo base de datos de escritura"),
    QStringLiteral("Cargando el gestor de mensajes"),
    QStringLiteral("Cargando el gestor de pantallas"),
    QStringLiteral("Cargando el gestor de objetos"),
    QStringLiteral("Cargando el gestor de ficheros"),
    QStringLiteral("Cargando el gestor de conexiones SQL"),
    QStringLiteral("Cargando el gestor de errores"),
    QStringLiteral("Cargando el gestor de IVA"),
};

} // namespace

TEST(Main, AFirstStartOpensTheMainWindowAndASecondOneAsksNothing) {
    Arranque a;
    int recuperaciones = 0;
    QStringList conceptos;
    serviciosPrograma().RecuperarDatosEjercicioAnterior = [&](const QString& idioma) {
        ++recuperaciones;
        EXPECT_EQ(idioma, QStringLiteral("C"));
    };
    serviciosPrograma().CargarConceptos = [&](const QString& idioma) { conceptos << idioma; };
    // The stored returns are completed once, after the previous year's data came in.
    int completadas = 0;
    serviciosPrograma().CompletarDeclaraciones = [&] {
        ++completadas;
        EXPECT_EQ(recuperaciones, 1);
    };
    // Rows of an older reference in the user copy of the module tables.
    a.programa.ejecutar(
        QStringLiteral("QARNOW06.MDB"),
        QStringLiteral("INSERT INTO EPIG_310 (EJERCICIO, EPIGRAFE, MODULO) VALUES ('2004', 'X', 1);"));

    ASSERT_NE(a.Arrancar(), nullptr);
    compararCajas(cajas(a.prompts), {});
    EXPECT_EQ(a.ui.preguntas, 1);
    EXPECT_EQ(a.creados, QStringList({"Instalacion", "Preparar", "Pantallas", "Red", "BD", "BD", "Mensajes",
                                      "Objetos", "Ficheros", "ConexionesSQL", "Errores", "IVA"}));
    QStringList splash = {QStringLiteral("aplicacion:I.V.A.\r\n\r\nModelos 300/310/320/330/331/390/391\r\n"),
                          QStringLiteral("ejercicio:2005-2007"), QStringLiteral("Show")};
    splash << kPasosSplash << QStringLiteral("Descargar");
    EXPECT_EQ(a.splash, splash);
    EXPECT_EQ(
        a.iva->definiciones,
        QStringList(
            {"Titulo:DECLARANTE,DECLARACION,DEC_300,DEC_310,DEC_331,DEC_390,DEC_391,FACTURAS,CABECERA:310"}));
    EXPECT_EQ(a.iva->inicializaciones, 1);
    EXPECT_EQ(recuperaciones, 1);
    EXPECT_EQ(completadas, 1);
    EXPECT_EQ(conceptos, QStringList({"C"}));
    EXPECT_EQ(a.globales.colListas->count(), 19);
    EXPECT_TRUE(a.globales.objGestorMensajes->booExisteMensaje(QStringLiteral("ADJ"), 8));
    EXPECT_EQ(QARNO_MAIN::strFicheroAyuda(), a.programa.ruta(QStringLiteral("_HTML/NORMATIVA_C.HTML")));

    // The INI keys of the start.
    EXPECT_EQ(a.programa.leerIni(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")),
              QStringLiteral("N"));
    EXPECT_EQ(a.programa.leerIni(QStringLiteral("KSV"), QStringLiteral("ArchivoKSV")),
              a.programa.ruta(QStringLiteral("QARNO06.KSV")));
    EXPECT_EQ(a.programa.leerIni(QStringLiteral("KSV_AGREGAR"), QStringLiteral("Archivo")),
              a.programa.ruta(QStringLiteral("QARNOW06.MDB")));
    // The module tables hold exactly the reference's rows.
    for (const QString& t : {QStringLiteral("EPIG_310"), QStringLiteral("EPIG_391")}) {
        EXPECT_FALSE(a.programa.filas(QStringLiteral("QARNOR06.MDB"), t).isEmpty());
        EXPECT_EQ(a.programa.filas(QStringLiteral("QARNOW06.MDB"), t),
                  a.programa.filas(QStringLiteral("QARNOR06.MDB"), t));
    }
    // The main window in the language of the INI file, registered as the first form.
    EXPECT_EQ(a.mdi->strIdioma(), QStringLiteral("C"));
    EXPECT_TRUE(a.mdi->windowTitle().startsWith(QStringLiteral("Orvandia - I.V.A. 2005-2007 (")));
    EXPECT_EQ(&a.globales.frmPrincipal(), static_cast<FormularioPrincipal*>(a.mdi));
    EXPECT_TRUE(a.hayUsuarioRegistrado());

    // The main window closes: everything goes but the tax component, the working folder and the 310 flag.
    a.Cerrar();
    EXPECT_EQ(a.globalesVivos(), QStringList());
    EXPECT_FALSE(a.hayUsuarioRegistrado());
    EXPECT_TRUE(a.globales.objGestorIVA.booAsignado());
    EXPECT_TRUE(a.globales.strRutaTrabajo.booAsignado());
    EXPECT_TRUE(a.globales.booModelo310.booAsignado());

    // The next start: no installation question, no import offer, the module tables refreshed again.
    a.programa.ejecutar(QStringLiteral("QARNOW06.MDB"), QStringLiteral("DELETE FROM EPIG_391;"));
    a.creados.clear();
    a.splash.clear();
    VarGlobal segunda;
    ASSERT_NE(a.Arrancar(), nullptr);
    EXPECT_EQ(a.ui.preguntas, 1);
    EXPECT_EQ(recuperaciones, 1);
    EXPECT_EQ(a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_391")),
              a.programa.filas(QStringLiteral("QARNOR06.MDB"), QStringLiteral("EPIG_391")));
    a.Cerrar();
}

// With the reference database read ahead, the start shows the same splash,
// opens the same main window and holds the same globals; the reference
// connection handed over is the one the tax component and the lists use.
TEST(Main, AStartWithTheReferenceReadAheadEndsAsOneInPlace) {
    Arranque a;
    ASSERT_NE(a.Arrancar(true), nullptr);
    compararCajas(cajas(a.prompts), {});
    QStringList splash = {QStringLiteral("aplicacion:I.V.A.\r\n\r\nModelos 300/310/320/330/331/390/391\r\n"),
                          QStringLiteral("ejercicio:2005-2007"), QStringLiteral("Show")};
    splash << kPasosSplash << QStringLiteral("Descargar");
    EXPECT_EQ(a.splash, splash);
    EXPECT_EQ(a.iva->inicializaciones, 1);
    EXPECT_EQ(a.globales.colListas->count(), 19);
    EXPECT_TRUE(a.globales.objGestorMensajes->booExisteMensaje(QStringLiteral("ADJ"), 8));
    EXPECT_TRUE(a.globales.objGestorErrores->objMensajeError(1)->strDesCas.size() > 0);
    EXPECT_TRUE(a.globales.objBDLectura->booAbierta());
    // The screen component holds the definitions: the main window has its texts.
    EXPECT_TRUE(a.mdi->windowTitle().startsWith(QStringLiteral("Orvandia - I.V.A. 2005-2007 (")));
    for (const QString& t : {QStringLiteral("EPIG_310"), QStringLiteral("EPIG_391")})
        EXPECT_EQ(a.programa.filas(QStringLiteral("QARNOW06.MDB"), t),
                  a.programa.filas(QStringLiteral("QARNOR06.MDB"), t));
    a.Cerrar();
    EXPECT_EQ(a.globalesVivos(), QStringList());
}

// A failure at each step that can fail: what was made, what was shown, and
// that nothing is left behind.
TEST(Main, AFailedStepEndsTheStartWithItsBoxesAndReleasesEverything) {
    const QStringList hastaRed = {"Instalacion", "Preparar", "Pantallas", "Red"};
    struct Caso {
        const char* nombre;
        std::function<void(Arranque&)> preparar;
        QStringList creados;
        QStringList cajas; // before the failure box
        bool conSplash;
    };
    const std::vector<Caso> casos = {
        {"installation",
         [](Arranque& a) { a.ui.cancelar = true; },
         {"Instalacion", "Pantallas"},
         {"Completar Instalacion|64|Instalación interrumpida"},
         false},
        {"per-start step",
         [](Arranque& a) { a.preparar = false; },
         {"Instalacion", "Preparar", "Pantallas"},
         {},
         false},
        {"KSV.exe missing",
         [](Arranque& a) { QFile::remove(a.programa.ruta(QStringLiteral("KSV.exe"))); },
         {"Instalacion", "Preparar", "Pantallas"},
         {"booLanzarProceso|64|*"},
         false},
        {"users folder unusable",
         [](Arranque& a) { a.programa.carpeta.writeFile(QStringLiteral("_Usuarios"), "not a folder"); },
         hastaRed,
         {"Crear Usuario|64|No se puede crear el fichero de usuario*"},
         true},
        {"reference database missing",
         [](Arranque& a) { QFile::remove(a.programa.ruta(QStringLiteral("QARNOR06.MDB"))); },
         hastaRed + QStringList{"BD"},
         {},
         true},
        {"user database missing",
         [](Arranque& a) { QFile::remove(a.programa.ruta(QStringLiteral("QARNOW06.MDB"))); },
         hastaRed + QStringList{"BD", "BD"},
         {},
         true},
        {"messages",
         [](Arranque& a) {
             a.programa.ejecutar(QStringLiteral("QARNOR06.MDB"), QStringLiteral("DROP TABLE MENSAJES;"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes"},
         {"Main|64|no such table: MENSAJES"},
         true},
        {"screens",
         [](Arranque& a) {
             a.programa.ejecutar(QStringLiteral("QARNOR06.MDB"),
                                 QStringLiteral("DROP TABLE PANTALLA_TEXTOS;"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes"},
         {"Main|64|no such table: PANTALLA_TEXTOS"},
         true},
        {"objects",
         [](Arranque& a) {
             a.programa.ejecutar(QStringLiteral("QARNOR06.MDB"), QStringLiteral("DROP TABLE OBJETOS;"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes", "Objetos"},
         {"Main|64|no such table: OBJETOS"},
         true},
        {"record format",
         [](Arranque& a) {
             a.programa.ejecutar(
                 QStringLiteral("QARNOR06.MDB"),
                 QStringLiteral("DELETE FROM FORMATOS_FICHERO WHERE FORMATO = 'MI_FORMATO_ENTRADA';"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes", "Objetos", "Ficheros"},
         {},
         true},
        {"record mappings",
         [](Arranque& a) {
             a.programa.ejecutar(QStringLiteral("QARNOR06.MDB"),
                                 QStringLiteral("DROP TABLE CONEXIONES_CAMPOS;"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes", "Objetos", "Ficheros", "ConexionesSQL"},
         {"Main|64|no such table: CONEXIONES_CAMPOS"},
         true},
        {"list MESES",
         [](Arranque& a) {
             a.programa.ejecutar(QStringLiteral("QARNOR06.MDB"), QStringLiteral("DROP TABLE LISTA_MESES;"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes", "Objetos", "Ficheros", "ConexionesSQL"},
         {},
         true},
        {"start-up batch",
         [](Arranque& a) {
             a.programa.ejecutar(
                 QStringLiteral("QARNOR06.MDB"),
                 QStringLiteral(
                     "INSERT INTO SENTENCIAS_INICIO VALUES (1000, 'CREATE TABLE PRUEBA_LOTE (X)');"
                     "INSERT INTO SENTENCIAS_INICIO VALUES (1001, 'INSERT INTO NO_EXISTE VALUES (1)');"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes", "Objetos", "Ficheros", "ConexionesSQL"},
         {},
         true},
        {"errors",
         [](Arranque& a) {
             a.programa.ejecutar(QStringLiteral("QARNOR06.MDB"),
                                 QStringLiteral("DROP TABLE MAESTRO_OBJETOS;"));
         },
         hastaRed + QStringList{"BD", "BD", "Mensajes", "Objetos", "Ficheros", "ConexionesSQL", "Errores"},
         {"Main|64|no such table: MAESTRO_OBJETOS"},
         true},
        {"tax objects",
         [](Arranque& a) { a.iva->definirFalla = true; },
         hastaRed +
             QStringList{"BD", "BD", "Mensajes", "Objetos", "Ficheros", "ConexionesSQL", "Errores", "IVA"},
         {},
         true},
        {"tax set-up",
         [](Arranque& a) { a.iva->inicializarFalla = true; },
         hastaRed +
             QStringList{"BD", "BD", "Mensajes", "Objetos", "Ficheros", "ConexionesSQL", "Errores", "IVA"},
         {},
         true},
    };
    // Each step fails in its place also when the reference database is read
    // ahead (where the components are made in the worker's own order).
    for (const bool adelantada : {false, true})
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nombre);
            SCOPED_TRACE(adelantada ? "read ahead" : "in place");
            Arranque a;
            int recuperaciones = 0;
            serviciosPrograma().RecuperarDatosEjercicioAnterior = [&](const QString&) { ++recuperaciones; };
            const QStringList epig =
                a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_310"));
            caso.preparar(a);

            EXPECT_EQ(a.Arrancar(adelantada), nullptr);
            if (!adelantada) {
                EXPECT_EQ(a.creados, caso.creados);
            }
            compararCajas(cajas(a.prompts), caso.cajas + QStringList{kFallo});
            if (caso.conSplash) {
                ASSERT_GE(a.splash.size(), 3);
                EXPECT_EQ(a.splash[2], QStringLiteral("Show"));
                EXPECT_EQ(a.splash.last(), QStringLiteral("Descargar"));
            } else {
                EXPECT_EQ(a.splash, QStringList());
            }
            // Nothing of a successful start: no import offer, no refresh, "PrimeraVez" as it was.
            EXPECT_EQ(recuperaciones, 0);
            EXPECT_EQ(a.programa.leerIni(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")),
                      QStringLiteral("<nada>"));
            if (QFile::exists(a.programa.ruta(QStringLiteral("QARNOW06.MDB")))) {
                EXPECT_EQ(a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_310")), epig);
            }
            // Everything released, this copy's user slot included.
            EXPECT_EQ(a.globalesVivos(), QStringList());
            EXPECT_FALSE(a.hayUsuarioRegistrado());
            EXPECT_FALSE(a.globales.booHayFrmPrincipal());
        }
}

TEST(Main, TheFailedStepsLeaveNoTraceInTheUserDatabase) {
    {
        // A missing user database is not created by opening it.
        Arranque a;
        QFile::remove(a.programa.ruta(QStringLiteral("QARNOW06.MDB")));
        EXPECT_EQ(a.Arrancar(), nullptr);
        EXPECT_FALSE(QFile::exists(a.programa.ruta(QStringLiteral("QARNOW06.MDB"))));
    }
    {
        // A start-up batch that fails half-way leaves nothing of its first statements.
        Arranque a;
        a.programa.ejecutar(
            QStringLiteral("QARNOR06.MDB"),
            QStringLiteral(
                "INSERT INTO SENTENCIAS_INICIO VALUES (1000, 'CREATE TABLE PRUEBA_LOTE (X)');"
                "INSERT INTO SENTENCIAS_INICIO VALUES (1001, 'INSERT INTO NO_EXISTE VALUES (1)');"));
        EXPECT_EQ(a.Arrancar(), nullptr);
        Database bd;
        bd.open(a.programa.ruta(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
        EXPECT_FALSE(bd.tableExists(QStringLiteral("PRUEBA_LOTE")));
    }
}

namespace {
// The user database as a file that cannot be written, or on a disk that is
// full: every other database opens as it is.
class EscrituraImposible : public ConexionBDSqlite {
public:
    explicit EscrituraImposible(bool discoLleno) : m_discoLleno(discoLleno) {}
    bool booAbrir(const QString& ruta, int opciones, bool soloLectura) override {
        if (!ruta.endsWith(QLatin1String("QARNOW06.MDB")))
            return ConexionBDSqlite::booAbrir(ruta, opciones, soloLectura);
        if (!ConexionBDSqlite::booAbrir(ruta, opciones, soloLectura || !m_discoLleno)) return false;
        if (m_discoLleno) {
            Database& bd = *dbBaseDatos();
            bd.exec(QStringLiteral("PRAGMA max_page_count = %1")
                        .arg(bd.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
        }
        return true;
    }

private:
    bool m_discoLleno;
};
} // namespace

// A database write that fails at start-up because of the file or the disk
// is told in the program's language, naming the file: the start-up batch
// then stops the start with its failure box; the refresh of the module
// tables lets the start go on.
TEST(Main, AFailingDatabaseWriteIsToldInWordsNamingTheFile) {
    struct Caso {
        const char* nombre;
        const char* idioma;
        bool discoLleno;
        bool esquemaAntiguo;
        QStringList cajas; // "%1" stands for the user database
        bool arranca;
    };
    const std::vector<Caso> casos = {
        // An older database that the start-up batch must bring up to date.
        {"read-only file, older schema",
         "C",
         false,
         true,
         {"Main|64|No se pueden guardar datos en la base de datos '%1': el archivo es de solo lectura o no "
          "hay permiso para escribir en él.",
          kFallo},
         false},
        {"read-only file, older schema, in Basque",
         "E",
         false,
         true,
         {"Main|64|Ezin da daturik gorde '%1' datu-basean: fitxategia irakurtzeko soilik da edo ez dago "
          "bertan idazteko baimenik.",
          "Orvandia|16|No se pudo iniciar correctamente la carga de la aplicación 'B.E.Z.-2005-2007'."},
         false},
        // Up to date: only the refresh of the module tables writes.
        {"read-only file",
         "C",
         false,
         false,
         {"Actualizar Tablas BDL a BDE|64|No se pueden guardar datos en la base de datos '%1': el archivo es "
          "de solo lectura o no hay permiso para escribir en él."},
         true},
        {"disk full",
         "C",
         true,
         false,
         {"Actualizar Tablas BDL a BDE|64|No se pueden guardar datos en la base de datos '%1': el disco está "
          "lleno."},
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Arranque a;
        a.programa.escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                               QString::fromLatin1(caso.idioma));
        // The module tables need new pages to be filled again.
        a.programa.ejecutar(
            QStringLiteral("QARNOR06.MDB"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 3000) INSERT INTO EPIG_310 (EJERCICIO, EPIGRAFE, MODULO) "
                           "SELECT '1999', 'E' || i, 1 FROM n;"));
        a.programa.ejecutar(QStringLiteral("QARNOW06.MDB"),
                            QStringLiteral("DELETE FROM EPIG_310; DELETE FROM EPIG_391; VACUUM;"));
        if (caso.esquemaAntiguo)
            a.programa.ejecutar(QStringLiteral("QARNOW06.MDB"), QStringLiteral("DROP TABLE LISTA_NIF;"));
        const bool discoLleno = caso.discoLleno;
        a.conexion = [discoLleno] { return std::make_shared<EscrituraImposible>(discoLleno); };
        const QString bd = a.programa.ruta(QStringLiteral("QARNOW06.MDB"));
        QStringList esperadas;
        for (const QString& c : caso.cajas)
            esperadas << (c.contains(QLatin1String("%1")) ? c.arg(bd) : c);

        Mdi* mdi = a.Arrancar();
        EXPECT_EQ(mdi != nullptr, caso.arranca);
        compararCajas(cajas(a.prompts), esperadas);
        EXPECT_TRUE(a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_310")).isEmpty());
    }
}

namespace {
// A folder that this thread cannot write into, even as root: its mode takes
// the write bits away, and the thread is held to it while the fixture lives.
class CarpetaSinEscritura {
public:
    explicit CarpetaSinEscritura(const QString& carpeta) : m_carpeta(carpeta) {
        ::chmod(QFile::encodeName(carpeta).constData(), 0555);
        m_sinPasar.emplace();
    }
    ~CarpetaSinEscritura() {
        m_sinPasar.reset();
        ::chmod(QFile::encodeName(m_carpeta).constData(), 0700);
    }
    // The fixture holds: no file can be made in the folder.
    bool cerrada() const {
        QFile f(m_carpeta + QStringLiteral("/prueba"));
        if (!f.open(QIODevice::WriteOnly)) return true;
        f.remove();
        return false;
    }

private:
    QString m_carpeta;
    std::optional<SinPasarPermisos> m_sinPasar;
};
} // namespace

// A program folder that cannot be written is told as such, naming it, in
// the user's language, before the installation asks anything or anything is
// written; then the start fails as any failed start does.
TEST(Main, AProgramFolderThatCannotBeWrittenIsToldAsSuchBeforeAnythingIsAsked) {
    struct Caso {
        const char* nombre;
        const char* idioma;
        bool primeraVez;
        QString caja; // "%1" stands for the program folder
    };
    const QString es = QStringLiteral(
        "Orvandia|16|No se puede escribir en la carpeta del programa '%1': la carpeta es de solo lectura o "
        "no "
        "hay permiso para escribir en ella. El programa necesita guardar en ella su configuración y sus "
        "archivos de trabajo.");
    const QString eu = QStringLiteral(
        "Orvandia|16|Ezin da programaren karpetan idatzi ('%1'): karpeta irakurtzeko soilik da edo ez dago "
        "bertan idazteko baimenik. Programak bertan gorde behar ditu bere konfigurazioa eta "
        "lan-fitxategiak.");
    const Caso casos[] = {
        {"first run", "C", true, es},
        {"first run, Basque", "E", true, eu},
        {"installed before", "C", false, es},
        {"installed before, Basque", "E", false, eu},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Arranque a;
        a.programa.escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                               QString::fromLatin1(c.idioma));
        if (!c.primeraVez) {
            a.programa.escribirIni(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez"),
                                   QStringLiteral("N"));
            a.programa.escribirIni(QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"),
                                   QStringLiteral("LOCAL"));
        }
        QFile ini(a.programa.ini());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray antes = ini.readAll();
        ini.close();
        const QStringList contenido =
            QDir(a.programa.carpeta.path()).entryList(QDir::AllEntries | QDir::Hidden);
        Mdi* mdi = nullptr;
        {
            CarpetaSinEscritura cerrada(a.programa.carpeta.path());
            ASSERT_TRUE(cerrada.cerrada());
            mdi = a.Arrancar();
        }
        EXPECT_EQ(mdi, nullptr);
        compararCajas(
            cajas(a.prompts),
            {c.caja.arg(a.programa.carpeta.path()),
             QStringLiteral("Orvandia|16|No se pudo iniciar correctamente la carga de la aplicación "
                            "'%1-2005-2007'.")
                 .arg(textFor(QString::fromLatin1(c.idioma), "I.V.A.", "B.E.Z."))});
        // Nothing asked, nothing tried, nothing left in the folder.
        EXPECT_EQ(a.ui.preguntas, 0);
        EXPECT_EQ(a.creados, QStringList({"Pantallas"}));
        EXPECT_EQ(QDir(a.programa.carpeta.path()).entryList(QDir::AllEntries | QDir::Hidden), contenido);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_EQ(ini.readAll(), antes);
        EXPECT_EQ(a.globalesVivos(), QStringList());
    }
}

// A settings file far beyond any the program writes is refused with one
// message, in both languages since the language setting is in it, telling
// its size in bytes beside the limit; the start goes on with the defaults
// (the first run's question included), and the file is neither read nor
// written: after the start and the close of the main window it is as it
// was, byte for byte. That "first run" is only the default: the previous
// year's data are offered where the user database holds no return, and
// not over an installation that holds returns. A settings file that is
// read and says first run offers them as ever.
TEST(Main, ASettingsFileFarTooLargeIsRefusedAndTheStartGoesOnWithDefaults) {
    struct Caso {
        const char* nombre;
        bool grande;      // the settings file is refused
        bool declaracion; // the user database holds a return
        int ofertas;      // the previous year's data offered
    };
    for (const Caso& caso :
         {Caso{"refused, no return", true, false, 1}, Caso{"refused, a return", true, true, 0},
          Caso{"read, a return", false, true, 1}}) {
        SCOPED_TRACE(caso.nombre);
        Arranque a;
        int ofertas = 0;
        serviciosPrograma().RecuperarDatosEjercicioAnterior = [&](const QString&) { ++ofertas; };
        if (caso.declaracion)
            a.programa.ejecutar(
                QStringLiteral("QARNOW06.MDB"),
                QStringLiteral(
                    "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARRIETA LASA, MIREN');"
                    "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                    "VALUES ('12345678Z', '300', '2007', '1', 1);"));
        QByteArray grande(
            "[Opciones]\r\nIdioma=E\r\n[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n"
            "[Grande]\r\nClave=");
        grande += QByteArray(IniFile::kMaxFileBytes, 'x') + "\r\n";
        if (caso.grande) a.programa.carpeta.writeFile(QFileInfo(a.programa.ini()).fileName(), grande);

        ASSERT_NE(a.Arrancar(), nullptr);
        const QString ini = a.programa.ini();
        EXPECT_EQ(ofertas, caso.ofertas);
        // The defaults: the first run's question, the program in Spanish.
        EXPECT_EQ(a.ui.preguntas, 1);
        EXPECT_EQ(a.iva->idiomas.value(0), QStringLiteral("C"));
        if (!caso.grande) {
            compararCajas(cajas(a.prompts), {});
            continue;
        }
        compararCajas(
            cajas(a.prompts),
            {QStringLiteral(
                 "Orvandia|48|El archivo de configuración '%1' ocupa 4.194.396 bytes, por encima del límite "
                 "de 4.194.304 bytes (4 MB), mucho más de lo que este programa escribe nunca en él, y no se "
                 "ha leído. El programa sigue con la configuración predeterminada y deja el archivo tal como "
                 "está: los cambios de configuración de esta sesión no se guardarán en él.\r\n\r\n'%1' "
                 "konfigurazio-fitxategiak 4.194.396 byte ditu, 4.194.304 byteko mugaren (4 MB) gainetik, "
                 "programa honek inoiz idazten duena baino askoz gehiago, eta ez da irakurri. Programak "
                 "konfigurazio lehenetsiarekin jarraitzen du eta fitxategia dagoen bezala uzten du: saio "
                 "honetako konfigurazio-aldaketak ez dira bertan gordeko.")
                 .arg(ini)});
        a.Cerrar();
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == grande);
        EXPECT_FALSE(QFile::exists(ini + QStringLiteral(".lck")));
    }
}

TEST(Main, AConnectionRefusedByAnotherCopyShowsTheLockedBox) {
    Arranque a;
    // Another running copy holds the network database for itself.
    clsGestorRed otra;
    ASSERT_TRUE(otra.booInicializar(a.programa.ruta(QStringLiteral("_Usuarios"))));
    otra.strBD_RED = a.programa.ruta(QStringLiteral("QARNON06.MDB"));
    ASSERT_TRUE(otra.booConectarAccesoExclusivo());

    EXPECT_EQ(a.Arrancar(), nullptr);
    EXPECT_EQ(a.creados, QStringList({"Instalacion", "Preparar", "Pantallas", "Red"}));
    compararCajas(cajas(a.prompts),
                  {QStringLiteral("Orvandia|64|El programa está bloqueado por otro usuario."), kFallo});
    // Only this copy's slot went; the other copy's stays.
    EXPECT_EQ(QDir(a.programa.ruta(QStringLiteral("_Usuarios")))
                  .entryList({QStringLiteral("Usuario_*")}, QDir::Files),
              QStringList({"Usuario_0001.TXT"}));
}

// Another copy restoring a backup builds the restored database beside the
// user database before it takes its place. While that copy is at work a
// start leaves its file alone; once it was killed before the swap, the next
// start removes what it left, and the user database is the one it was.
TEST(Main, TheDatabaseAKilledRestoreWasBuildingGoesAtTheNextStartAndALiveRestoresStays) {
    Arranque a;
    const QString carpeta = a.programa.carpeta.path();
    const QString usuario = a.programa.ruta(QStringLiteral("QARNOW06.MDB"));
    const QString recuperada = usuario + QStringLiteral("-rec");
    a.programa.ejecutar(QStringLiteral("QARNOW06.MDB"),
                        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'UNO');"));
    QString copia;
    {
        GestorCopiasSqlite gestor;
        gestor.strPrefijo = QStringLiteral("COP_IVA_2007");
        gestor.strCarpetaDatos = carpeta;
        ASSERT_TRUE(gestor.booPrepararCopia(QString(), QStringLiteral("QARNOW06.MDB")));
        a.prompts.expectFile(QStringLiteral("chooseFolder"), carpeta);
        bool cancelada = true;
        ASSERT_TRUE(gestor.booRealizarCopia(copia, cancelada));
        ASSERT_FALSE(cancelada);
    }
    // Stored after the backup: a restore would take it away.
    a.programa.ejecutar(QStringLiteral("QARNOW06.MDB"),
                        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000002W', 'DOS');"));
    const QStringList personas = a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("PERSONAS"));
    ASSERT_EQ(personas.size(), 2);
    // A user who may only read the database: the restore's file is its own
    // all the same, so that the next start can take it.
    ASSERT_TRUE(QFile::setPermissions(usuario, QFile::ReadOwner));

    auto otra = std::make_unique<Probe>();
    otra->send(QStringLiteral("RECUPERAR %1 %2").arg(carpeta, copia));
    ASSERT_TRUE(otra->waitForNote(QStringLiteral("retenida"), 30000))
        << otra->boxes().join('\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(recuperada));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(recuperada).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Its restore is at work.
    ASSERT_NE(a.Arrancar(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(recuperada));
    a.Cerrar();

    // Killed before the swap; had it been killed while writing, its
    // journal would lie beside the file too.
    otra->kill();
    ASSERT_FALSE(otra->running());
    {
        QFile diario(recuperada + QStringLiteral("-journal"));
        ASSERT_TRUE(diario.open(QIODevice::WriteOnly));
        diario.write(QByteArray(512, '\x1'));
    }
    VarGlobal segunda;
    {
        // The next start is the same user's, held to the files' modes.
        SinPasarPermisos usuarioCorriente;
        ASSERT_NE(a.Arrancar(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(recuperada));
        EXPECT_FALSE(QFileInfo::exists(recuperada + QStringLiteral("-journal")));
        a.Cerrar();
    }
    EXPECT_EQ(a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("PERSONAS")), personas);
}

namespace {
struct IdiomaRecuperacion {
    const char* codigo;
    const char* pregunta;
    const char* hecha;
};
const IdiomaRecuperacion kIdiomasRecuperacion[] = {
    {"C", "¿Desea continuar?", "La copia de seguridad se ha recuperado correctamente."},
    {"E", "Jarraitu nahi duzu?", "Segurtasun-kopia behar bezala berreskuratu da."}};

// A backup made from the main window of a started program, a row stored
// after it, then danar done to the user database while the program has it
// open, and the backup restored from the main window: the restore says it
// is done, the program's connection is open, the rows are the backup's and
// the next start opens the database without a box. tras runs right after
// the restore, before the program closes.
void restauradaTrasDanarla(const IdiomaRecuperacion& idioma, const std::function<void(const QString&)>& danar,
                           const std::function<void(const QString&)>& tras = {}) {
    Arranque a;
    a.programa.escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                           QLatin1String(idioma.codigo));
    const QString carpeta = a.programa.carpeta.path();
    const QString usuario = a.programa.ruta(QStringLiteral("QARNOW06.MDB"));
    a.programa.ejecutar(QStringLiteral("QARNOW06.MDB"),
                        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'UNO');"));
    ASSERT_NE(a.Arrancar(), nullptr);
    a.prompts.expectFile(QStringLiteral("chooseFolder"), carpeta);
    QARNO_MAIN::HacerCopiaSeguridad(*a.mdi, a.mdi->strIdioma());
    const QStringList copias = QDir(carpeta).entryList({QStringLiteral("COP_IVA_2007_*.MDB")}, QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    const QStringList personas = a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("PERSONAS"));
    // Stored after the backup: the restore takes it away.
    a.programa.ejecutar(QStringLiteral("QARNOW06.MDB"),
                        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000002W', 'DOS');"));

    ASSERT_TRUE(varGlobal().objBDEscritura->booAbierta());
    danar(usuario);
    if (::testing::Test::HasFatalFailure()) return;
    a.prompts.clear();
    a.prompts.expectFile(QStringLiteral("openFile"), QDir(carpeta).filePath(copias.at(0)));
    a.prompts.expectMessage(QString::fromUtf8(idioma.pregunta), Msg::Yes);
    QARNO_MAIN::RecuperarCopiaSeguridad(*a.mdi, a.mdi->strIdioma());
    const QStringList vistas = cajas(a.prompts);
    ASSERT_EQ(vistas.size(), 2) << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistas.at(1).endsWith(QLatin1Char('|') + QString::fromUtf8(idioma.hecha)))
        << vistas.at(1).toStdString();
    EXPECT_TRUE(varGlobal().objBDEscritura->booAbierta());
    if (tras) tras(usuario);
    a.Cerrar();

    a.prompts.clear();
    ASSERT_NE(a.Arrancar(), nullptr);
    compararCajas(cajas(a.prompts), {});
    a.Cerrar();
    EXPECT_EQ(a.programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("PERSONAS")), personas);
}

// Leaves beside ruta what a write at work keeps beside its database (its
// journal, or its log with the log's shared memory), as a copy killed in
// the middle of it left them.
void dejarRestos(const QString& ruta, bool log) {
    QTemporaryDir dir;
    const QString otra = dir.filePath(QStringLiteral("QARNOW06.MDB"));
    ASSERT_TRUE(QFile::copy(ruta, otra));
    Database db;
    db.open(otra, Database::OpenMode::ReadWrite);
    db.exec(log ? QStringLiteral("PRAGMA journal_mode = WAL") : QStringLiteral("PRAGMA cache_size = 1"));
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (int i = 0; i < 2000; ++i)
        db.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'RESTO')"),
                {Value(QStringLiteral("%1Q").arg(i, 8, 10, QLatin1Char('0')))});
    if (log) db.exec(QStringLiteral("COMMIT"));
    for (const char* sufijo :
         log ? std::vector<const char*>{"-wal", "-shm"} : std::vector<const char*>{"-journal"})
        ASSERT_TRUE(QFile::copy(otra + QLatin1String(sufijo), ruta + QLatin1String(sufijo))) << sufijo;
    if (!log) db.exec(QStringLiteral("ROLLBACK"));
}
} // namespace

// A user database damaged while the program has it open (its first page
// overwritten, or the file cut to half its size) is replaced by its backup
// from the main window, in either language: the restore says it is done,
// the rows are the backup's, and the next start opens the database.
TEST(Main, ADamagedUserDatabaseIsReplacedByItsBackupAndTheNextStartOpensIt) {
    for (const IdiomaRecuperacion& idioma : kIdiomasRecuperacion)
        for (const Dano dano : {Dano::PrimeraPagina, Dano::Mitad}) {
            SCOPED_TRACE(std::string(idioma.codigo) + " " + nombreDano(dano));
            restauradaTrasDanarla(idioma, [&](const QString& usuario) { ASSERT_TRUE(danar(usuario, dano)); });
        }
}

// The user database gone while the program has it open, with a journal, or
// a log and its shared memory, left beside its name: the restore from the
// main window brings the backup back, in either language, takes what was
// left away, and the next start opens the database.
TEST(Main, AMissingUserDatabaseComesBackFromItsBackupWhateverAWriteLeftBesideIt) {
    for (const IdiomaRecuperacion& idioma : kIdiomasRecuperacion)
        for (const bool log : {false, true}) {
            SCOPED_TRACE(std::string(idioma.codigo) + (log ? " a log" : " a journal"));
            restauradaTrasDanarla(
                idioma,
                [&](const QString& usuario) {
                    dejarRestos(usuario, log);
                    ASSERT_TRUE(QFile::remove(usuario));
                },
                [](const QString& usuario) {
                    for (const char* sufijo : {"-journal", "-wal", "-shm"})
                        EXPECT_FALSE(QFileInfo::exists(usuario + QLatin1String(sufijo))) << sufijo;
                });
        }
}

TEST(Main, TheLanguageOfTheIniFileNamesTheStartAndIsHandedOn) {
    struct Caso {
        const char* idioma; // nullptr: no key
        QString aplicacion;
        QString ventana;
    };
    const QString basque = QStringLiteral("B.E.Z.\r\n\r\n300/310/320/330/331/390/391 Ereduak\r\n");
    const QString spanish = QStringLiteral("I.V.A.\r\n\r\nModelos 300/310/320/330/331/390/391\r\n");
    for (const Caso& caso :
         {Caso{nullptr, spanish, "C"}, Caso{"E", basque, "E"}, Caso{"x", spanish, "C"},
          // Read as it stands: a lower-case "e" starts in Spanish, the window makes it Basque.
          Caso{"e", spanish, "E"}}) {
        SCOPED_TRACE(caso.idioma ? caso.idioma : "none");
        Arranque a;
        if (caso.idioma)
            a.programa.escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                                   QString::fromLatin1(caso.idioma));
        ASSERT_NE(a.Arrancar(), nullptr);
        EXPECT_EQ(a.splash.value(0), QStringLiteral("aplicacion:") + caso.aplicacion);
        EXPECT_EQ(a.mdi->strIdioma(), caso.ventana);
        EXPECT_EQ(standardTextsLanguage(), caso.ventana); // Qt's own dialogs speak with the window
    }
    setStandardTextsLanguage(QStringLiteral("C"));
    // The failure box names the tax in the language; the rest of it is Spanish.
    Arranque a(false);
    a.programa.escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"), QStringLiteral("E"));
    EXPECT_EQ(a.Arrancar(), nullptr);
    EXPECT_EQ(
        cajas(a.prompts).value(1),
        QStringLiteral(
            "Orvandia|16|No se pudo iniciar correctamente la carga de la aplicación 'B.E.Z.-2005-2007'."));
}

TEST(Main, F1OpensTheHelpFileThatStartUpSetInTheWindowsLanguage) {
    Arranque a;
    ASSERT_NE(a.Arrancar(), nullptr);
    auto ayudaAbierta = [] {
        QUrl fuente;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->objectName() == QLatin1String("txtAyuda"))
                fuente = b->source();
        return fuente;
    };
    QTest::keyClick(a.mdi, Qt::Key_F1);
    EXPECT_EQ(ayudaAbierta(), QUrl::fromLocalFile(a.programa.ruta(QStringLiteral("_HTML/NORMATIVA_C.HTML"))));
    a.mdi->mnuIdEus->trigger();
    // From any window of the program.
    QDialog otra;
    QTest::keyClick(&otra, Qt::Key_F1);
    const QUrl vista = ayudaAbierta();
    EXPECT_EQ(vista, QUrl::fromLocalFile(a.programa.ruta(QStringLiteral("_HTML/NORMATIVA_E.HTML"))));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("VisorAyuda")) delete w;
    setStandardTextsLanguage(QStringLiteral("C"));
}

TEST(Main, TheTaxComponentIsSetUpEvenAfterItsObjectsFailed) {
    Arranque a;
    a.iva->definirFalla = true;
    EXPECT_EQ(a.Arrancar(), nullptr);
    EXPECT_EQ(a.iva->definiciones.size(), 1);
    EXPECT_EQ(a.iva->inicializaciones, 1);
}

TEST(Main, DebugAnywhereInTheArgumentsSwitchesTheTraceOn) {
    for (const auto& [argumentos, depuracion] :
         {std::pair{QStringList{}, false}, std::pair{QStringList{"--xdebugx"}, true},
          std::pair{QStringList{"uno", "DeBuG"}, true}, std::pair{QStringList{"deb", "ug"}, false}}) {
        Arranque a(false);
        a.argumentos = argumentos;
        EXPECT_EQ(a.Arrancar(), nullptr);
        EXPECT_EQ(B_Degub::booDepuracion(), depuracion) << argumentos.join(QLatin1Char(' ')).toStdString();
    }
}

// The reference lists: their keys, the stop at a list that does not load,
// and a load that raises an error passed over.
namespace {
class ConexionQueLanza : public ConexionBDSqlite {
public:
    bool booCargarLista(const QString& clave, const QString& codigo, bool numerico, const QString& t1,
                        const QString& t2, const QString& orden, const QString& tabla, Collection& listas,
                        int& estado) override {
        if (clave == QLatin1String("MESES")) throw RuntimeError(QStringLiteral("fallo de lectura"));
        return ConexionBDSqlite::booCargarLista(clave, codigo, numerico, t1, t2, orden, tabla, listas,
                                                estado);
    }
};

QStringList claves(const Collection& c) {
    QStringList out;
    for (int i = 1; i <= c.count(); ++i)
        out << c.keyAt(i);
    return out;
}
} // namespace

TEST(CargarListas, LoadsTheNineteenListsAndStopsAtTheFirstThatFails) {
    ProgramaTemporal programa(false);
    VarGlobal g;
    FakePrompts prompts;
    auto abrir = [&](std::shared_ptr<ConexionBDSqlite> bd) {
        EXPECT_TRUE(bd->booAbrir(programa.ruta(QStringLiteral("QARNOR06.MDB")), 0, true));
        g.objBDLectura = bd;
        g.colListas = std::make_shared<Collection>();
    };
    abrir(std::make_shared<ConexionBDSqlite>());
    ASSERT_TRUE(booCargarListas());
    EXPECT_EQ(
        claves(*g.colListas),
        QStringList({"SIGLAS", "PROVINCIAS", "MESES", "PERIODOS", "INI_PER", "FIN_PER", "PAISES", "SECCIONES",
                     "EPIGRAFES", "SECCIONES_SIMP", "EPIGRAFES_SIMP", "TEXTO_VARIABLE", "TIPO_RES", "RES_DEC",
                     "ERRORES", "CNAE", "TIPO_PRORRATA", "TEMP_310", "TEMP_391"}));
    // An item of a list: keyed "K_" + code, with the code and both texts.
    const auto fin = g.colListas->object<Collection>(QStringLiteral("FIN_PER"));
    const auto primero = fin->object<Collection>(QStringLiteral("K_1"));
    EXPECT_EQ(primero->text(QStringLiteral("CODIGO")), QStringLiteral("1"));
    EXPECT_EQ(primero->text(QStringLiteral("DES_EUS")),
              QStringLiteral("3")); // the end month of the first quarter

    // A list whose load is refused stops the loading.
    g.objBDLectura.Liberar();
    programa.ejecutar(QStringLiteral("QARNOR06.MDB"), QStringLiteral("DROP TABLE LISTA_MESES;"));
    abrir(std::make_shared<ConexionBDSqlite>());
    EXPECT_FALSE(booCargarListas());
    EXPECT_EQ(claves(*g.colListas), QStringList({"SIGLAS", "PROVINCIAS"}));

    // A load that raises an error is passed over and the next one runs.
    programa.carpeta.copyFromBuild(QStringLiteral("QARNOR06.MDB"));
    abrir(std::make_shared<ConexionQueLanza>());
    EXPECT_TRUE(booCargarListas());
    EXPECT_EQ(g.colListas->count(), 18);
    EXPECT_FALSE(g.colListas->contains(QStringLiteral("MESES")));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ActualizarTablas, AFailedCopyLeavesThePreviousRowsOfBothTables) {
    ProgramaTemporal programa(false);
    VarGlobal g;
    FakePrompts prompts;
    const QString previas =
        QStringLiteral("INSERT INTO EPIG_310 (EJERCICIO, EPIGRAFE, MODULO) VALUES ('2004', 'A', 1);"
                       "INSERT INTO EPIG_391 (EJERCICIO, EPIGRAFE, MODULO) VALUES ('2004', 'B', 2);");
    programa.ejecutar(QStringLiteral("QARNOW06.MDB"), previas);
    // The second table of the reference cannot be read: its copy fails after the first one was made.
    programa.ejecutar(QStringLiteral("QARNOR06.MDB"), QStringLiteral("DROP TABLE EPIG_310;"));
    auto lectura = std::make_shared<ConexionBDSqlite>();
    auto escritura = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(lectura->booAbrir(programa.ruta(QStringLiteral("QARNOR06.MDB")), 0, true));
    ASSERT_TRUE(escritura->booAbrir(programa.ruta(QStringLiteral("QARNOW06.MDB")), 0, false));
    g.objBDLectura = lectura;
    g.objBDEscritura = escritura;
    const QStringList antes310 = programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_310"));
    const QStringList antes391 = programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_391"));

    prompts.expectMessage(QStringLiteral("EPIG_310"));
    ActualizarTablasBDLaBDE();
    EXPECT_EQ(prompts.last().title, QStringLiteral("Actualizar Tablas BDL a BDE"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
    EXPECT_EQ(programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_310")), antes310);
    EXPECT_EQ(programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_391")), antes391);

    // The connection is usable afterwards: nothing left attached or open.
    programa.carpeta.copyFromBuild(QStringLiteral("QARNOR06.MDB"));
    ASSERT_TRUE(lectura->booAbrir(programa.ruta(QStringLiteral("QARNOR06.MDB")), 0, true));
    ActualizarTablasBDLaBDE();
    EXPECT_EQ(programa.filas(QStringLiteral("QARNOW06.MDB"), QStringLiteral("EPIG_391")),
              programa.filas(QStringLiteral("QARNOR06.MDB"), QStringLiteral("EPIG_391")));
    EXPECT_EQ(escritura->dbBaseDatos()->transactionDepth(), 0);
}

// The module tables are copied only where the user database holds other
// rows than the reference: the same rows in another order leave the file
// unwritten; a value of another kind, a value changed or a row missing
// bring the reference's rows back.
TEST(ActualizarTablas, OnlyATableWithOtherRowsIsCopied) {
    const QString usuario = QStringLiteral("QARNOW06.MDB");
    const QString primera = QStringLiteral("(SELECT min(rowid) FROM EPIG_391)");
    struct Caso {
        const char* nombre;
        QString cambio; // on the user database once it holds the reference's rows
        bool copia;
    };
    const Caso casos[] = {
        {"the same rows in another order",
         QStringLiteral("CREATE TABLE T AS SELECT * FROM EPIG_391 ORDER BY EPIGRAFE DESC, MODULO DESC; "
                        "DELETE FROM EPIG_391; INSERT INTO EPIG_391 SELECT * FROM T; DROP TABLE T; VACUUM;"),
         false},
        {"a blob where the reference has its text",
         QStringLiteral("UPDATE EPIG_391 SET IMPORTE_UNIDAD = CAST(IMPORTE_UNIDAD AS BLOB) WHERE rowid = ") +
             primera,
         true},
        {"a text with one blank more",
         QStringLiteral("UPDATE EPIG_391 SET CODIGO_MODULO = CODIGO_MODULO || ' ' WHERE rowid = ") + primera,
         true},
        {"a number changed",
         QStringLiteral("UPDATE EPIG_391 SET INDICE_CORRECTOR = INDICE_CORRECTOR + 1 WHERE rowid = ") +
             primera,
         true},
        {"a row missing",
         QStringLiteral("DELETE FROM EPIG_310 WHERE rowid = (SELECT max(rowid) FROM EPIG_310)"), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ProgramaTemporal programa(false);
        VarGlobal g;
        FakePrompts prompts;
        auto lectura = std::make_shared<ConexionBDSqlite>();
        auto escritura = std::make_shared<ConexionBDSqlite>();
        ASSERT_TRUE(lectura->booAbrir(programa.ruta(QStringLiteral("QARNOR06.MDB")), 0, true));
        ASSERT_TRUE(escritura->booAbrir(programa.ruta(usuario), 0, false));
        g.objBDLectura = lectura;
        g.objBDEscritura = escritura;
        ActualizarTablasBDLaBDE();
        programa.ejecutar(usuario, caso.cambio);
        QFile f(programa.ruta(usuario));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();

        ActualizarTablasBDLaBDE();
        EXPECT_EQ(prompts.messageCount(), 0);
        for (const QString& t : {QStringLiteral("EPIG_310"), QStringLiteral("EPIG_391")}) {
            EXPECT_FALSE(programa.filas(usuario, t).isEmpty());
            EXPECT_EQ(programa.filas(usuario, t), programa.filas(QStringLiteral("QARNOR06.MDB"), t));
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll() != antes, caso.copia);
    }
}

// A user database of the first build of the change stamps, which carries
// today's marker: start-up drops the view through which its triggers gave
// the stamps and makes them as the shipped database has them, and a store
// then gives its return a new stamp under the key it wrote.
TEST(Main, TheFirstBuildOfTheChangeStampsIsBroughtUpToTheShippedTriggers) {
    const QString ruta = QStringLiteral("QARNOW06.MDB");
    Arranque a;
    {
        Database bd;
        bd.open(a.programa.ruta(ruta), Database::OpenMode::ReadWrite);
        PonerSellosDeLaPrimeraVersion(bd);
        ASSERT_EQ(intVersionEsquema(bd), kVersionEsquemaUsuario);
        bd.execScript(QStringLiteral(
            "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
            "('12345678Z', '300', '2007', '1', 1);"
            "INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
            "('12345678Z', '300', '2007', '1', 1);"));
    }
    const auto sello = [](Database& bd) {
        return bd.scalar(QStringLiteral("SELECT SELLO FROM SELLOS_DECLARACIONES WHERE NIF = '12345678Z'"))
            .toInt();
    };
    int antes = 0;
    {
        Database bd;
        bd.open(a.programa.ruta(ruta), Database::OpenMode::ReadOnly);
        antes = sello(bd);
        ASSERT_GT(antes, 0);
    }
    ASSERT_NE(a.Arrancar(), nullptr);
    compararCajas(cajas(a.prompts), {});
    a.Cerrar();

    Database bd;
    bd.open(a.programa.ruta(ruta), Database::OpenMode::ReadWrite);
    Database enviada;
    enviada.open(buildProgramPath(ruta), Database::OpenMode::ReadOnly);
    const QString objetos = QStringLiteral("SELECT group_concat(type || ':' || name || ':' || sql, '|') FROM "
                                           "(SELECT type, name, sql FROM sqlite_master WHERE type IN "
                                           "('trigger', 'view') ORDER BY type, name)");
    EXPECT_EQ(bd.scalar(objetos).toText(), enviada.scalar(objetos).toText());
    EXPECT_FALSE(bd.tableExists(QStringLiteral("V_SELLAR_DECLARACION")));
    EXPECT_EQ(sello(bd), antes);
    bd.exec(QStringLiteral("UPDATE DEC_300 SET COMPENSAR = '250'"));
    EXPECT_GT(sello(bd), antes);
}

// The schema version marker of the user database: a newer one is refused
// before anything is written, and so is one that is not a whole number,
// which no build of the program wrote: that database is told as damaged,
// never as one of a newer program. An older one (or none) is brought up to
// date and gets this program's marker.
TEST(Main, AUserDatabaseOfANewerProgramIsRefusedAndAnOlderOneBroughtUpToDate) {
    const QString nueva = QString::number(kVersionEsquemaUsuario + 1);
    struct Caso {
        const char* nombre;
        QString idioma;
        QString marca; // "" : no T_VERSION table at all; "NULL": a null value
        QString caja;  // "" : the start goes on; "%1" stands for the user database
    };
    const QString ruta = QStringLiteral("QARNOW06.MDB");
    const QString masNueva = QStringLiteral(
        "La base de datos '%1' es de una versión más reciente del programa (versión de datos %2; "
        "este programa trabaja con la %3). No se puede utilizar con este programa y no se ha "
        "modificado.");
    const QString danada = QStringLiteral(
        "La base de datos '%1' está dañada: su marca de versión de datos no es un número entero. No se "
        "puede utilizar con este programa y no se ha modificado.");
    const QString danadaEu = QStringLiteral("'%1' datu-basea hondatuta dago: datuen bertsio-marka ez da "
                                            "zenbaki osoa. Ezin da programa honekin erabili, eta ez da "
                                            "aldatu.");
    const QString version = QString::number(kVersionEsquemaUsuario);
    const Caso casos[] = {
        {"newer, Spanish", "C", nueva, masNueva.arg(QStringLiteral("%1"), nueva, version)},
        {"newer, Basque", "E", nueva,
         QStringLiteral(
             "'%1' datu-basea programaren bertsio berriago batekoa da (datuen %2. bertsioa; programa "
             "honek %3. bertsioarekin lan egiten du). Ezin da programa honekin erabili, eta ez da "
             "aldatu.")
             .arg(QStringLiteral("%1"), nueva, version)},
        {"digits beyond any version", "C", "99999999999", danada},
        {"letters", "C", "abc", danada},
        {"letters, Basque", "E", "abc", danadaEu},
        {"a fraction", "C", "2.5", danada},
        {"a fraction, Basque", "E", "2.5", danadaEu},
        {"empty", "C", "''", danada},
        {"empty, Basque", "E", "''", danadaEu},
        {"null", "C", "NULL", danada},
        {"negative", "C", "-1", danada},
        {"digits and letters", "C", "2x", danada},
        {"older", "C", "0", ""},
        {"of the build before", "C", QString::number(kVersionEsquemaUsuario - 1), ""},
        {"made before the marker", "C", "", ""},
        {"current", "C", QString::number(kVersionEsquemaUsuario), ""},
        {"current, between blanks", "C", QStringLiteral(" %1 ").arg(kVersionEsquemaUsuario), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Arranque a;
        a.programa.escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"), c.idioma);
        // An older database also lacks a table of today's schema, and columns
        // added since to a table it has (the texts of model 331's variable
        // amounts), over a return it keeps; one of today has those columns.
        // An older one has no change stamps either.
        if (trimBlanks(c.marca) != QString::number(kVersionEsquemaUsuario)) {
            {
                Database bd;
                bd.open(a.programa.ruta(ruta), Database::OpenMode::ReadWrite);
                QuitarSellosDeCambio(bd);
            }
            a.programa.ejecutar(ruta, QStringLiteral("ALTER TABLE DEC_331 DROP COLUMN VAR2_TXT; "
                                                     "ALTER TABLE DEC_331 DROP COLUMN VAR1_TXT;"));
        }
        a.programa.ejecutar(ruta, QStringLiteral("INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                                                 "SECUENCIA, RES_DEV) VALUES ('A1', '331', '2007', 'E', 1, "
                                                 "'12.5'); DROP TABLE LISTA_NIF; DROP TABLE T_VERSION;"));
        if (!c.marca.isEmpty())
            a.programa.ejecutar(ruta,
                                QStringLiteral("CREATE TABLE T_VERSION (CLAVE TEXT PRIMARY KEY, VALOR TEXT); "
                                               "INSERT INTO T_VERSION VALUES ('ESQUEMA', %1);")
                                    .arg(c.marca == QLatin1String("NULL") || c.marca == QLatin1String("''")
                                             ? c.marca
                                             : QLatin1Char('\'') + c.marca + QLatin1Char('\'')));
        QFile f(a.programa.ruta(ruta));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();

        Mdi* mdi = a.Arrancar();
        if (!c.caja.isEmpty()) {
            EXPECT_EQ(mdi, nullptr);
            const QStringList vistas = cajas(a.prompts);
            ASSERT_EQ(vistas.size(), 2) << vistas.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(vistas[0], QStringLiteral("Orvandia|16|") + c.caja.arg(a.programa.ruta(ruta)));
            EXPECT_EQ(vistas[1],
                      c.idioma == QLatin1String("E")
                          ? QStringLiteral("Orvandia|16|No se pudo iniciar correctamente la carga de "
                                           "la aplicación 'B.E.Z.-2005-2007'.")
                          : kFallo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), antes);
            f.close();
        } else {
            ASSERT_NE(mdi, nullptr);
            compararCajas(cajas(a.prompts), {});
            a.Cerrar();
            Database bd;
            bd.open(a.programa.ruta(ruta), Database::OpenMode::ReadOnly);
            EXPECT_TRUE(bd.tableExists(QStringLiteral("LISTA_NIF")));
            EXPECT_EQ(intVersionEsquema(bd), kVersionEsquemaUsuario);
            // The change stamps, and every trigger that gives them, as the shipped database has them.
            Database enviada;
            enviada.open(buildProgramPath(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
            const QString objetos = QStringLiteral("SELECT group_concat(name || ':' || sql, '|') FROM "
                                                   "(SELECT name, sql FROM sqlite_master WHERE "
                                                   "type = 'trigger' ORDER BY name)");
            EXPECT_EQ(bd.scalar(objetos).toText(), enviada.scalar(objetos).toText());
            EXPECT_TRUE(bd.tableExists(QStringLiteral("SELLOS_DECLARACIONES")));
            EXPECT_TRUE(bd.tableExists(QStringLiteral("SELLOS_PERSONAS")));
            // The columns added, as the schema declares them, the row kept.
            const QueryResult r = bd.query(QStringLiteral(
                "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('DEC_331') WHERE name IN "
                "('VAR1_TXT', 'VAR2_TXT') ORDER BY name"));
            ASSERT_EQ(r.rows.size(), 2u);
            for (const auto& fila : r.rows)
                EXPECT_EQ(fila[1].toText() + QLatin1Char('|') + fila[2].toText() + QLatin1Char('|') +
                              fila[3].toText(),
                          QStringLiteral("TEXT|1|''"));
            EXPECT_EQ(
                bd.scalar(QStringLiteral("SELECT RES_DEV || '/' || VAR1_TXT || '/' || VAR2_TXT FROM DEC_331"))
                    .toText(),
                QStringLiteral("12.5//"));
        }
    }
}

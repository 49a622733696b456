#include "Main.h"
#include "ListaPresentaciones.h"

#include "LecturaAnticipada.h"
#include "Mdi.h"
#include "components/GestorCopias.h"
#include "components/impl/grid/ListIndexes.h"
#include "core/Codec.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/StandardTexts.h"
#include "core/Text.h"
#include "forms/B_Degub.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"
#include "installation/ClsConfInstalacion.h"
#include "installation/ImportacionAnterior.h"
#include "installation/clsGestorRed.h"
#include "library/BFG_BAS.h"
#include "library/BFG_FIC.h"
#include "library/BFG_FINI.h"
#include "library/IniFile.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace QARNO_MAIN {

namespace {

const QString kOrvandia = QStringLiteral("Orvandia");
const QString kEjercicio = QStringLiteral("2005-2007");
QString g_ficheroAyuda;

QString enPrograma(const QString& nombre) {
    return BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), nombre);
}

// Our words for a database failure that lies with the file or the disk (a
// file that cannot be written, a full disk, ...), naming the file; "" for any
// other failure, which keeps its own description. The kind is told by
// SQLite's own text for it, which the failure's description carries.
QString strFalloBaseDatos(const QString& descripcion, const QString& fichero, const QString& strIdioma) {
    static const int kCodigos[] = {SQLITE_READONLY, SQLITE_PERM,   SQLITE_FULL,
                                   SQLITE_IOERR,    SQLITE_BUSY,   SQLITE_LOCKED,
                                   SQLITE_CORRUPT,  SQLITE_NOTADB, SQLITE_CANTOPEN};
    int codigo = 0;
    for (int c : kCodigos)
        if (descripcion.contains(QString::fromUtf8(sqlite3_errstr(c)))) codigo = c;
    const QString motivo = Database::failureCause(codigo, strIdioma);
    if (motivo.isEmpty()) return {};
    return textFor(strIdioma, QStringLiteral("No se pueden guardar datos en la base de datos '%1': %2."),
                   QStringLiteral("Ezin da daturik gorde '%1' datu-basean: %2."))
        .arg(fichero, motivo);
}

// Why nothing can be written into the folder, in the language; "" when it
// can. A file is made there and gone at once: an unnamed one, or a named one
// removed at once where the file system has no unnamed files.
QString strCarpetaNoEscribible(const QString& carpeta, const QString& strIdioma) {
    const QByteArray ruta = QFile::encodeName(carpeta);
    int fd = ::open(ruta.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    int err = fd < 0 ? errno : 0;
    if (fd < 0 && (err == EOPNOTSUPP || err == EISDIR || err == EINVAL)) {
        QByteArray nombre = ruta + "/.QARNO06.XXXXXX";
        fd = ::mkstemp(nombre.data());
        err = fd < 0 ? errno : 0;
        if (fd >= 0) ::unlink(nombre.constData());
    }
    if (fd >= 0) ::close(fd);
    if (err == 0) return {};
    QString motivo;
    switch (err) {
    case EROFS:
        motivo = textFor(strIdioma, "el disco es de solo lectura", "diskoa irakurtzeko soilik da");
        break;
    case ENOSPC:
    case EDQUOT:
        motivo = textFor(strIdioma, "el disco está lleno", "diskoa beteta dago");
        break;
    case ENOENT:
    case ENOTDIR:
        motivo = textFor(strIdioma, "la carpeta no existe", "karpeta ez dago");
        break;
    default:
        motivo = textFor(strIdioma, "la carpeta es de solo lectura o no hay permiso para escribir en ella",
                         "karpeta irakurtzeko soilik da edo ez dago bertan idazteko baimenik");
    }
    return textFor(strIdioma,
                   QStringLiteral("No se puede escribir en la carpeta del programa '%1': %2. El programa "
                                  "necesita guardar en ella su configuración y sus archivos de trabajo."),
                   QStringLiteral("Ezin da programaren karpetan idatzi ('%1'): %2. Programak bertan gorde "
                                  "behar ditu bere konfigurazioa eta lan-fitxategiak."))
        .arg(carpeta, motivo);
}

// The language the program speaks now: the main window writes every switch
// into the INI file.
QString strIdiomaActual() {
    return BFG_FINI::strLeerINI(ProgramPaths::iniPath(), QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                                QStringLiteral("C"));
}

// Writes an INI value only when the file holds another: a start that finds
// it in place writes nothing.
void EscribirSiCambia(const QString& ini, const QString& seccion, const QString& clave,
                      const QString& valor) {
    const QString kAusente = QStringLiteral("\x01");
    if (BFG_FINI::strLeerINI(ini, seccion, clave, kAusente) == valor) return;
    BFG_FINI::EscribirINI(ini, seccion, clave, valor);
}

// Releases one global without a word, whatever happens.
template <class G> void soltar(G& global) {
    try {
        global.Liberar();
    } catch (...) {
    }
}

} // namespace

QString strFicheroAyuda() {
    return g_ficheroAyuda;
}

Mdi* Main() {
    return Main(FabricaArranque::Predeterminada());
}

Mdi* Main(const FabricaArranque& fabrica, bool leerAdelantado) {
    VarGlobal& g = varGlobal();
    // Steps 1 to 5 and the ones marked "in any case" always run; the others
    // only while no step has failed. A run-time error shows its description
    // in a box titled "Main" and counts as a failure.
    StepRunner pasos(QStringLiteral("Main"), true);
    // Each step's time goes to the debug trace.
    int numeroPaso = 0;
    B_Degub::MarcarPasoArranque(QStringLiteral("Main"));
    auto siempre = [&](const std::function<void()>& cuerpo) {
        if (!trappedVoid(pasos.title(), cuerpo)) pasos.setFailed();
        B_Degub::MarcarPasoArranque(QString::number(++numeroPaso));
    };
    PantallaInicioPtr splash;
    // A guarded step with a splash text shows it first.
    auto paso = [&](const QString& mensaje, const std::function<void()>& cuerpo) {
        pasos.step([&] {
            if (!mensaje.isEmpty() && splash) splash->strMensaje(mensaje);
            cuerpo();
        });
        B_Degub::MarcarPasoArranque(QString::number(++numeroPaso) + QLatin1Char(' ') + mensaje);
    };
    auto exigir = [&](bool ok) {
        if (!ok) pasos.setFailed();
    };

    QString strIdioma = QStringLiteral("C");
    QString strImpuesto = QStringLiteral("I.V.A.");
    QString strModelos;
    bool booPrimeraVez = false, booPrimerPuesto = false, booNoImportar = false;
    const QString ini = ProgramPaths::iniPath();
    const QString bdLectura = enPrograma(QStringLiteral("QARNOR06.MDB"));
    std::unique_ptr<ClsConfInstalacion> conf;

    // 1. The debug switch.
    siempre([&] {
        const QString linea = trimBlanks(fabrica.argumentos.join(QLatin1Char(' '))).toUpper();
        B_Degub::EstablecerDepuracion(linea.contains(QLatin1String("DEBUG")));
    });
    // 2. The language, handed on as it is written.
    siempre([&] {
        strIdioma = BFG_FINI::strLeerINI(ini, QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                                         QStringLiteral("C"));
    });
    // Qt's own dialogs and buttons speak it too.
    siempre([&] { setStandardTextsLanguage(strIdioma); });
    // 3. Texts of the start.
    siempre([&] {
        strImpuesto = textFor(strIdioma, QStringLiteral("I.V.A."), QStringLiteral("B.E.Z."));
        g.booModelo310 = Actualizador::booModelo310Activo(ini);
        strModelos = textFor(strIdioma, QStringLiteral("Modelos 300/310/320/330/331/390/391"),
                             QStringLiteral("300/310/320/330/331/390/391 Ereduak"));
    });
    // The program folder must take files (the installation's choice and the
    // other INI keys, the help pieces, this copy's user slot, the filing
    // output): before anything is written there, a folder that cannot be
    // written is told as such, and the start asks and tries nothing more.
    bool carpetaEscribible = true;
    siempre([&] {
        const QString motivo = strCarpetaNoEscribible(ProgramPaths::programFolder(), strIdioma);
        if (motivo.isEmpty()) return;
        carpetaEscribible = false;
        pasos.setFailed();
        msgBox(motivo, Msg::Critical, kOrvandia);
    });
    if (carpetaEscribible) {
        // 4. The installation (on the first run, the choice of local or network use).
        siempre([&] { conf = fabrica.nuevaConfInstalacion(); });
        siempre([&] { conf->AgregarArchivosRed(enPrograma(QStringLiteral("QARNOW06.MDB"))); });
        siempre([&] { conf->AgregarArchivosRed(enPrograma(QStringLiteral("QARNON06.MDB"))); });
        siempre([&] { conf->strFicheroIni = ini; });
        siempre([&] { exigir(conf->booCompletarInstalacion()); });
        // 5. What the installation says of this run.
        siempre([&] { booPrimeraVez = conf->booPrimeraVez(); });
        siempre([&] { booPrimerPuesto = conf->booPrimerPuesto(); });
        siempre([&] { g.strRutaTrabajo = conf->strCarpetaTrabajo(); });
        conf.reset();
    }
    auto enTrabajo = [&](const QString& nombre) {
        return BFG_FIC::strComponerRuta(g.strRutaTrabajo(), nombre);
    };

    // 6. The per-start installation step.
    paso({}, [&] { exigir(fabrica.booPrepararInstalacion(booPrimeraVez, booNoImportar, booPrimerPuesto)); });
    // 7. What the KSV tool reads.
    paso({}, [&] {
        EscribirSiCambia(ini, QStringLiteral("KSV"), QStringLiteral("ArchivoKSV"),
                         enTrabajo(QStringLiteral("QARNO06.KSV")));
        EscribirSiCambia(ini, QStringLiteral("KSV_AGREGAR"), QStringLiteral("Archivo"),
                         enTrabajo(QStringLiteral("QARNOW06.MDB")));
    });
    // The reference steps are read ahead from here on, while the KSV tool
    // and the splash take their time.
    std::optional<LecturaAnticipada> adelantada;
    if (leerAdelantado && !pasos.failed()) adelantada.emplace(fabrica);
    LecturaAnticipada* const lectura = adelantada ? &*adelantada : nullptr;
    // 8. The KSV tool, with the INI path as its one argument, awaited; only its start counts.
    paso({}, [&] {
        exigir(fabrica.booLanzarProceso(enPrograma(QStringLiteral("KSV.exe")), QStringList{ini}, true));
    });
    // 9. In any case: the screen component.
    siempre([&] { g.objGestorPantallas = fabrica.nuevoGestorPantallas(); });
    // 10. The splash.
    paso({}, [&] {
        splash = g.objGestorPantallas->ObtenerPantallaInicio();
        splash->strAplicacion(strImpuesto + QLatin1String(kCrLf) + QLatin1String(kCrLf) + strModelos +
                              QLatin1String(kCrLf));
        splash->strEjercicio(kEjercicio);
        splash->Show();
    });
    // 11. This copy's registration and the shared network database.
    paso(QStringLiteral("Abriendo el Interfaz de Red ..."), [&] {
        g.objGestorRed = fabrica.nuevoGestorRed();
        if (!g.objGestorRed->booInicializar(enTrabajo(QStringLiteral("_Usuarios")))) {
            pasos.setFailed();
            return;
        }
        g.objGestorRed->strBD_RED = enTrabajo(QStringLiteral("QARNON06.MDB"));
        if (!g.objGestorRed->booConectarAccesoCompartido()) {
            // A database that could not be opened has been reported already.
            if (g.objGestorRed->lastConnectFailure() == clsGestorRed::ConnectFailure::Refused)
                msgBox(QStringLiteral("El programa está bloqueado por otro usuario."), Msg::Information,
                       kOrvandia);
            pasos.setFailed();
        }
    });
    // A reference step's outcome, made in its place or taken from the read-ahead.
    auto tomar = [&](auto& global, auto resultado) {
        if (resultado.objeto) global = resultado.objeto;
        if (resultado.error) std::rethrow_exception(resultado.error);
        exigir(resultado.ok);
    };
    // 12-13. The reference database read-only, the user database for writing;
    // neither is ever created by opening it.
    paso(QStringLiteral("Abriendo base de datos de lectura"),
         [&] { tomar(g.objBDLectura, lectura ? lectura->BDLectura() : AbrirBDLectura(fabrica, bdLectura)); });
    paso(QStringLiteral("Abriendo base de datos de escritura"), [&] {
        // A restore that ended before putting its database in place left the
        // one it was building beside the user database; another copy's
        // restore at work holds it.
        LimpiarRecuperacionInterrumpida(enTrabajo(QStringLiteral("QARNOW06.MDB")));
        g.objBDEscritura = fabrica.nuevaConexionBD();
        exigir(g.objBDEscritura->booAbrir(enTrabajo(QStringLiteral("QARNOW06.MDB")), 0, false));
    });
    // 14-18. The components on the reference database.
    paso(QStringLiteral("Cargando el gestor de mensajes"), [&] {
        tomar(g.objGestorMensajes, lectura ? lectura->Mensajes() : CargarMensajes(fabrica, bdLectura));
    });
    paso(QStringLiteral("Cargando el gestor de pantallas"), [&] {
        tomar(g.objGestorPantallas,
              lectura ? lectura->Pantallas()
                      : CargarPantallas([&] { return g.objGestorPantallas.ref(); }, *g.objBDLectura));
    });
    paso(QStringLiteral("Cargando el gestor de objetos"), [&] {
        tomar(g.objGestorObjetos, lectura ? lectura->Objetos() : CargarObjetos(fabrica, *g.objBDLectura));
    });
    paso(QStringLiteral("Cargando el gestor de ficheros"), [&] {
        tomar(g.objGestorFicheros, lectura ? lectura->Ficheros() : CargarFicheros(fabrica, *g.objBDLectura));
    });
    paso(QStringLiteral("Cargando el gestor de conexiones SQL"), [&] {
        tomar(g.objGestorConexionesSQL,
              lectura ? lectura->ConexionesSQL() : CargarConexionesSQL(fabrica, *g.objBDLectura));
    });
    // 19. The reference lists.
    paso({}, [&] { tomar(g.colListas, lectura ? lectura->Listas() : CargarListas(*g.objBDLectura)); });
    // 20. A user database of a newer program is refused before anything is
    // written to it; an older one gets the start-up batch, all of it or
    // nothing, and with it the schema version marker of this program. A file
    // that cannot be written (or a full disk) is told in words before the
    // failure box.
    int versionEsquema = 0;
    paso({}, [&] {
        versionEsquema = intVersionEsquema(*g.objBDEscritura->dbBaseDatos());
        const QString rechazo =
            strComprobarVersionEsquema(versionEsquema, enTrabajo(QStringLiteral("QARNOW06.MDB")), strIdioma);
        if (!rechazo.isEmpty()) {
            msgBox(rechazo, Msg::Critical, kOrvandia);
            pasos.setFailed();
        }
    });
    paso({}, [&] {
        // The schema's statements; before them, the columns it has gained
        // since the database was made (added while that build's views still
        // stand), then those views give way to the schema's.
        Collection esquema;
        g.objGestorConexionesSQL->ObtenerSentenciasInicio(esquema);
        QStringList textos;
        for (int i = 1; i <= esquema.count(); ++i)
            textos << SentenciaSQL::desde(esquema.item(i)).strSQL;
        Collection sentencias;
        // A database that carries this program's marker has every column already.
        if (versionEsquema < kVersionEsquemaUsuario)
            for (const QString& columna : lstColumnasNuevas(*g.objBDEscritura->dbBaseDatos(), textos))
                sentencias.add(Value(columna));
        for (const QString& vista : QARNO_MAIN::colVistasAnticuadas(*g.objBDEscritura->dbBaseDatos()))
            sentencias.add(Value(QStringLiteral("DROP VIEW IF EXISTS ") + vista));
        for (const QString& disparador : lstDisparadoresAnticuados(*g.objBDEscritura->dbBaseDatos(), textos))
            sentencias.add(Value(QStringLiteral("DROP TRIGGER IF EXISTS ") + disparador));
        for (int i = 1; i <= esquema.count(); ++i)
            sentencias.add(esquema.item(i));
        // The marker is written only when it changes, so a database already
        // up to date is not written at all (a read-only one still starts).
        if (versionEsquema != kVersionEsquemaUsuario)
            sentencias.add(SentenciaSQL::comoValor(SentenciaSQL(
                QStringLiteral("INSERT OR REPLACE INTO T_VERSION (CLAVE, VALOR) VALUES ('ESQUEMA', ?)"),
                {Value(QString::number(kVersionEsquemaUsuario))})));
        if (g.objBDEscritura->booEjecutarLote(sentencias)) {
            // The declarant list's index, built once; where it cannot be built
            // (a read-only file) the program starts all the same and the list sorts.
            try {
                ensureDeclarantListIndex(*g.objBDEscritura->dbBaseDatos());
            } catch (...) {
            }
            return;
        }
        pasos.setFailed();
        const QString motivo = strFalloBaseDatos(g.objBDEscritura->strUltimoError(),
                                                 enTrabajo(QStringLiteral("QARNOW06.MDB")), strIdioma);
        if (!motivo.isEmpty()) msgBox(motivo, Msg::Information, pasos.title());
    });
    // 21. The error component.
    paso(QStringLiteral("Cargando el gestor de errores"), [&] {
        tomar(g.objGestorErrores, lectura ? lectura->Errores() : CargarErrores(fabrica, bdLectura));
    });
    // 22. The tax-calculation component: its initialisation runs even after
    // a failed definition of the objects; the start fails in any case.
    if (!pasos.failed()) {
        siempre([&] {
            if (splash) splash->strMensaje(QStringLiteral("Cargando el gestor de IVA"));
            g.objGestorIVA = fabrica.nuevoGestorIVA();
        });
        siempre([&] {
            exigir(g.objGestorIVA->booDefinirObjetos(
                QStringLiteral("Titulo"),
                {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION"), QStringLiteral("DEC_300"),
                 QStringLiteral("DEC_310"), QStringLiteral("DEC_331"), QStringLiteral("DEC_390"),
                 QStringLiteral("DEC_391"), QStringLiteral("FACTURAS"), QStringLiteral("CABECERA")},
                g.booModelo310()));
        });
        siempre([&] {
            const GestorIVA::Listas l = GestorIVA::Listas::deListasCargadas(*g.colListas);
            exigir(g.objGestorIVA->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(),
                                                  g.objGestorMensajes.ref(), l));
        });
    }
    // 23. The letter concepts; their load reports its own failures.
    paso({}, [&] {
        if (auto& cargar = serviciosPrograma().CargarConceptos) cargar(strIdioma);
    });
    // 24. In any case: the application's help file.
    siempre([&] {
        g_ficheroAyuda =
            BFG_FIC::strComponerRuta(enPrograma(QStringLiteral("_HTML")), QStringLiteral("NORMATIVA_C.HTML"));
    });
    // 25. The previous year's data, on the first run of the first workstation.
    // A first run read from a settings file that was refused is only the
    // default: the installation may hold this year's work, and then nothing
    // is offered over it.
    paso({}, [&] {
        if (!booPrimeraVez || !booPrimerPuesto) return;
        if (IniFile::isRefused(ini) &&
            ImportacionAnterior::booHayDeclaraciones(*g.objBDEscritura->dbBaseDatos()))
            return;
        if (auto& recuperar = serviciosPrograma().RecuperarDatosEjercicioAnterior) recuperar(strIdioma);
    });
    // The stored returns get what an earlier build did not keep; the step
    // reports its own failure, and the program starts all the same.
    paso({}, [&] { CompletarDeclaracionesGuardadas(); });
    // 26. The module tables of the user database.
    paso({}, [&] { ActualizarTablasBDLaBDE(); });
    // 27. In any case: the splash goes.
    siempre([&] {
        if (splash) splash->Descargar();
        splash.reset();
    });

    // The read-ahead, done or no longer wanted, ends here.
    if (lectura) lectura->Terminar();

    // 28. The outcome.
    if (!pasos.failed()) {
        Mdi* mdi = nullptr;
        siempre([&] {
            EscribirSiCambia(ini, QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez"),
                             QStringLiteral("N"));
            mdi = new Mdi();
            mdi->strIdioma(strIdioma);
            mdi->Show();
        });
        if (!pasos.failed()) return mdi;
        delete mdi;
    }
    msgBox(QStringLiteral("No se pudo iniciar correctamente la carga de la aplicación '") + strImpuesto +
               QLatin1Char('-') + kEjercicio + QStringLiteral("'."),
           Msg::Critical, kOrvandia);
    LiberarObjetosGlobales();
    return nullptr;
}

void LiberarObjetosGlobales() {
    try {
        VarGlobal& g = varGlobal();
        soltar(g.objGestorPantallas);
        soltar(g.objGestorObjetos);
        soltar(g.objGestorConexionesSQL);
        soltar(g.objBDLectura);
        soltar(g.objBDEscritura);
        soltar(g.colListas);
        soltar(g.objGestorFicheros);
        soltar(g.objGestorMensajes);
        soltar(g.objGestorRed);
        soltar(g.objGestorErrores);
        soltar(g.colConceptos);
        try {
            g.strConceptoADJ8 = QString();
        } catch (...) {
        }
    } catch (...) {
    }
}

namespace {

// A table's rows, each as its values in the given columns, every value
// with its kind (so that a text and a number never match) and a text or a
// blob with its length, in one order: two tables hold the same rows when
// these lists are equal. The values are read as SQLite holds them, without
// making text of them in SQL.
std::vector<std::string> filasTabla(Database& bd, const QString& tabla, const QStringList& columnas) {
    std::vector<std::string> filas;
    Database::Statement st(
        bd, QStringLiteral("SELECT %1 FROM %2").arg(columnas.join(QStringLiteral(", ")), tabla));
    sqlite3_stmt* const h = st.handle();
    const int n = static_cast<int>(columnas.size());
    // Numbers and lengths go in as their bytes, each of a fixed size.
    const auto anadir = [](std::string& fila, const auto& valor) {
        fila.append(reinterpret_cast<const char*>(&valor), sizeof valor);
    };
    while (st.step()) {
        std::string fila;
        fila.reserve(128);
        for (int i = 0; i < n; ++i) {
            const int tipo = sqlite3_column_type(h, i);
            fila += static_cast<char>('0' + tipo);
            switch (tipo) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                anadir(fila, sqlite3_column_int64(h, i));
                break;
            case SQLITE_FLOAT:
                anadir(fila, sqlite3_column_double(h, i));
                break;
            default: {
                const char* datos = static_cast<const char*>(sqlite3_column_blob(h, i));
                const int largo = sqlite3_column_bytes(h, i);
                anadir(fila, largo);
                fila.append(datos, static_cast<std::size_t>(largo));
            }
            }
        }
        filas.push_back(std::move(fila));
    }
    std::sort(filas.begin(), filas.end());
    return filas;
}

// Replaces the module tables of the user database by the reference's rows;
// tables that hold them already are left as they are, so a start that finds
// them up to date writes nothing. Each database is read on its own
// connection; the reference is attached to the user database's connection
// (its path bound, never pasted into SQL) only when a table must be copied.
void ActualizarTablasModulos(VarGlobal& g) {
    Database& referencia = *g.objBDLectura->dbBaseDatos();
    Database& bd = *g.objBDEscritura->dbBaseDatos();
    std::vector<std::pair<QString, QString>> cambiadas; // table, its columns
    for (const char* nombre : {"EPIG_391", "EPIG_310"}) {
        const QString tabla = QString::fromLatin1(nombre);
        QStringList columnas;
        for (const QString& c : bd.tableColumns(tabla))
            columnas << Database::checkedIdentifier(c);
        if (columnas.isEmpty())
            throw RuntimeError(
                QStringLiteral("La tabla %1 no existe en la base de datos de escritura").arg(tabla));
        if (filasTabla(bd, tabla, columnas) != filasTabla(referencia, tabla, columnas))
            cambiadas.emplace_back(tabla, columnas.join(QStringLiteral(", ")));
    }
    if (cambiadas.empty()) return;
    const QString alias = QStringLiteral("orv_referencia");
    bd.exec(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {Value(referencia.path())});
    try {
        Database::Transaction unidad(bd);
        for (const auto& [tabla, lista] : cambiadas) {
            bd.exec(QStringLiteral("DELETE FROM main.") + tabla);
            bd.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1").arg(tabla, lista, alias));
        }
        unidad.commit();
    } catch (...) {
        try {
            bd.exec(QStringLiteral("DETACH DATABASE ") + alias);
        } catch (...) {
        }
        throw;
    }
    bd.exec(QStringLiteral("DETACH DATABASE ") + alias);
}

} // namespace

void CompletarDeclaracionesGuardadas() {
    if (auto& completar = serviciosPrograma().CompletarDeclaraciones) completar();
}

void ActualizarTablasBDLaBDE() {
    trappedVoid(QStringLiteral("Actualizar Tablas BDL a BDE"), [] {
        VarGlobal& g = varGlobal();
        try {
            ActualizarTablasModulos(g);
        } catch (const RuntimeError& e) {
            // A file that cannot be written, or a full disk, in our words.
            const QString motivo = strFalloBaseDatos(e.description(), g.objBDEscritura->dbBaseDatos()->path(),
                                                     strIdiomaActual());
            if (motivo.isEmpty()) throw;
            throw RuntimeError(motivo, e.number());
        }
    });
}

} // namespace QARNO_MAIN

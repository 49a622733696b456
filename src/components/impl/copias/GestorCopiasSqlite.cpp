#include "GestorCopiasSqlite.h"
#include "TablasAjenas.h"

#include "components/GestorConexionesSQL.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"

#include "core/CursorEspera.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/SharedFileMode.h"
#include "core/Text.h"
#include "library/FicheroRetenido.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

const char* const GestorCopiasSqlite::kEtiqueta = "COPIA_SEGURIDAD";

using namespace TablasAjenas;

namespace {

const QString kFormatoNombre = QStringLiteral("yyyyMMdd_HHmmss");

bool nombreSimple(const QString& nombre) {
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
           nombre != QLatin1String(".") && nombre != QLatin1String("..");
}

QString etiqueta() {
    return QString::fromLatin1(GestorCopiasSqlite::kEtiqueta);
}

// Copies the whole database at origen into the new file destino. The source
// is read inside one read transaction (waiting for a writer that is
// committing), so the copy is the database as one moment left it, whatever
// other connections do meanwhile.
void copiarBaseDatos(const QString& origen, const QString& destino, QFile::Permissions permisos,
                     const QString& idioma) {
    QFile::remove(destino);
    Database fuente;
    fuente.open(origen, Database::OpenMode::ReadOnly);
    fuente.exec(QStringLiteral("BEGIN"));
    fuente.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));

    Database copia;
    copia.open(destino, Database::OpenMode::Create);
    // Before any page is written: the user's data (bank accounts among them)
    // is not left readable by others.
    QFile::setPermissions(destino, permisos);
    const auto noCopiada = [&](int rc, const char* motor) {
        return DatabaseError(
            textFor(idioma, "No se ha podido copiar '%1' en '%2': %3",
                    "Ezin izan da '%1' '%2' fitxategian kopiatu: %3")
                .arg(origen, destino, Database::failureText(rc, QString::fromUtf8(motor), idioma)),
            rc);
    };
    sqlite3_backup* b = sqlite3_backup_init(copia.handle(), "main", fuente.handle(), "main");
    if (!b) throw noCopiada(sqlite3_extended_errcode(copia.handle()), sqlite3_errmsg(copia.handle()));
    const int paso = sqlite3_backup_step(b, -1);
    const int fin = sqlite3_backup_finish(b);
    if (paso != SQLITE_DONE || fin != SQLITE_OK) {
        const int rc = paso != SQLITE_DONE ? paso : fin;
        throw noCopiada(rc, sqlite3_errstr(rc));
    }
    fuente.exec(QStringLiteral("COMMIT"));
}

// The file being built and the journal its connection left when it failed.
void quitarTemporal(const QString& temporal) {
    QFile::remove(temporal);
    QFile::remove(temporal + QStringLiteral("-journal"));
}

// The file in which a restore builds the database at destino.
QString ficheroRecuperacion(const QString& destino) {
    return destino + QStringLiteral("-rec");
}

// Removes the file temporal of a restore that ended before putting it in
// place, with the journal its connection left; a running restore holds it.
// True when no such file is left; hallado tells what was there.
bool quitarRecuperacionAbandonada(const QString& temporal, Abandonado* hallado = nullptr) {
    Abandonado h = Abandonado::NoEsta;
    LockedFile abandonada = tomarAbandonado(temporal, &h);
    if (hallado) *hallado = h;
    if (!abandonada.isOpen()) return h == Abandonado::NoEsta;
    QFile::remove(temporal + QStringLiteral("-journal"));
    return abandonada.unlinkIfStillNamed();
}

// The bytes of a database file that SQLite locks (the file format's
// lock-byte page, at 1 GiB): a writer holds the reserved byte from its first
// change until its transaction ends, and the pending byte and the shared
// ones, which every reader holds, while it commits.
constexpr qint64 kBytePendiente = 0x40000000;
constexpr qint64 kBytesBloqueo = 2 + 510; // the pending, the reserved and the shared ones

// A file SQLite cannot open, or cannot read as a database (a damaged one).
bool ilegible(const RuntimeError& e) {
    const int codigo = DatabaseError::codeOf(e) & 0xff;
    return codigo == SQLITE_NOTADB || codigo == SQLITE_CORRUPT || codigo == SQLITE_CANTOPEN;
}

// SQLite refused for another connection's lock.
bool bloqueada(const RuntimeError& e) {
    const int codigo = DatabaseError::codeOf(e) & 0xff;
    return codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED;
}

void sincronizarCarpeta(const QString& fichero) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(fichero).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A failure that the rows themselves cause (a value our schema refuses),
// as against the disk or the file failing while they are written.
bool esFalloDeDatos(const RuntimeError& e) {
    const int codigo = DatabaseError::codeOf(e) & 0xff;
    return codigo == SQLITE_CONSTRAINT || codigo == SQLITE_MISMATCH || codigo == SQLITE_TOOBIG;
}

// Our schema: the statements with which start-up brings a user database up to
// date, as the SQL component reads them from the reference database.
QStringList sentenciasEsquema(const QString& bdLectura, const QString& idioma) {
    const QString noLeido = textFor(idioma, "No se ha podido leer el esquema de la base de datos en '%1'.",
                                    "Ezin izan da datu-basearen eskema irakurri '%1' fitxategian.")
                                .arg(bdLectura);
    ConexionBDSqlite referencia;
    if (!referencia.booAbrir(bdLectura, 0, true))
        throw RuntimeError(noLeido + QLatin1Char(' ') + referencia.strUltimoError());
    GestorConexionesSQLBD sql;
    if (!sql.booInicializar(referencia)) throw RuntimeError(noLeido);
    Collection sentencias;
    sql.ObtenerSentenciasInicio(sentencias);
    QStringList textos;
    for (int i = 1; i <= sentencias.count(); ++i) {
        const SentenciaSQL s = SentenciaSQL::desde(sentencias.item(i));
        if (!s.parametros.empty()) throw RuntimeError(noLeido, 5);
        textos << s.strSQL;
    }
    if (textos.isEmpty()) throw RuntimeError(noLeido);
    return textos;
}

} // namespace

// The wait for another connection to let the old database go: each turn
// waits a moment and answers true while there is time left. The first turn
// starts the time and tells aviso that the wait has begun.
class GestorCopiasSqlite::EsperaLiberacion {
public:
    EsperaLiberacion(int ms, std::function<void()> aviso) : m_ms(ms), m_aviso(std::move(aviso)) {}
    bool otraVez() {
        if (!m_fin) {
            m_fin.emplace(m_ms);
            if (m_aviso) m_aviso();
        }
        if (m_fin->hasExpired()) return false;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min<qint64>(kPasoMs, m_fin->remainingTime())));
        return true;
    }
    // As SQLite's busy handler.
    static int otraVezSqlite(void* espera, int) {
        return static_cast<EsperaLiberacion*>(espera)->otraVez() ? 1 : 0;
    }

private:
    static constexpr qint64 kPasoMs = 10;
    int m_ms;
    std::function<void()> m_aviso;
    std::optional<QDeadlineTimer> m_fin;
};

void TablasCopiaLista::AgregarTabla(const QString& strTabla, bool booDatosUsuario, bool& ok) {
    ok = false;
    if (!Database::isSafeIdentifier(strTabla)) return;
    for (const Tabla& t : m_tablas)
        if (t.strNombre.compare(strTabla, Qt::CaseInsensitive) == 0) return;
    m_tablas.push_back({strTabla, booDatosUsuario});
    ok = true;
}

TablasCopia::Tabla TablasCopiaLista::objTabla(int intPosicion) const {
    if (intPosicion < 1 || intPosicion > intNumeroTablas())
        throw RuntimeError(QStringLiteral("No existe la tabla %1 de la lista").arg(intPosicion), 9);
    return m_tablas[static_cast<size_t>(intPosicion - 1)];
}

TablasCopiaPtr GestorCopiasSqlite::objTablas() {
    if (!m_tablas) m_tablas = std::make_shared<TablasCopiaLista>();
    return m_tablas;
}

QString GestorCopiasSqlite::texto(const QString& spanish, const QString& basque) const {
    return textFor(strIdioma, spanish, basque);
}

QString GestorCopiasSqlite::titulo(bool recuperar) const {
    return recuperar ? texto(QStringLiteral("Recuperar copia de seguridad"),
                             QStringLiteral("Segurtasun-kopia berreskuratu"))
                     : texto(QStringLiteral("Copia de seguridad"), QStringLiteral("Segurtasun-kopia"));
}

void GestorCopiasSqlite::fallo(const QString& tituloCaja, const QString& descripcion) {
    m_error = descripcion;
    reportError(tituloCaja, descripcion);
}

bool GestorCopiasSqlite::booPrepararCopia(const QString& strSubcarpeta, const QString& strFichero) {
    m_origen.clear();
    m_error.clear();
    const QString carpeta =
        strSubcarpeta.isEmpty() ? strCarpetaDatos : ProgramPaths::join(strCarpetaDatos, strSubcarpeta);
    const QString ruta = ProgramPaths::join(carpeta, strFichero);
    try {
        if (!nombreSimple(strFichero) || !QFileInfo(ruta).isFile())
            throw RuntimeError(texto(QStringLiteral("No se encuentra la base de datos '%1'."),
                                     QStringLiteral("Ez da '%1' datu-basea aurkitu."))
                                   .arg(ruta));
        Database db;
        try {
            db.open(ruta, Database::OpenMode::ReadOnly);
        } catch (const RuntimeError& e) {
            throw RuntimeError(texto(QStringLiteral("No se puede copiar la base de datos '%1': %2"),
                                     QStringLiteral("Ezin da '%1' datu-basea kopiatu: %2"))
                                   .arg(ruta, e.description()),
                               e.number());
        }
    } catch (...) {
        fallo(titulo(false), describeException(std::current_exception()));
        return false;
    }
    m_origen = ruta;
    return true;
}

bool GestorCopiasSqlite::booRealizarCopia(QString& strFichero, bool& booCancelado) {
    strFichero.clear();
    booCancelado = false;
    m_error.clear();
    if (m_origen.isEmpty()) {
        m_error =
            texto(QStringLiteral("La copia no está preparada."), QStringLiteral("Kopia ez dago prestatuta."));
        return false;
    }
    const QString carpeta = prompts().chooseFolder(texto(QStringLiteral("Carpeta de la copia de seguridad"),
                                                         QStringLiteral("Segurtasun-kopiaren karpeta")),
                                                   strCarpetaCopia);
    if (carpeta.isEmpty()) {
        booCancelado = true;
        return true;
    }

    const QDateTime momento = ahora();
    const QString base = strPrefijo + QLatin1Char('_') + momento.toString(kFormatoNombre);
    QString destino = ProgramPaths::join(carpeta, base + QStringLiteral(".MDB"));
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = ProgramPaths::join(carpeta, base + QStringLiteral("_%1.MDB").arg(n));
    // Made under a name no restore offers; it gets its own name once it is whole.
    const QString temporal = destino + QStringLiteral("-tmp");
    try {
        // Reading waits for a write that is being committed.
        const CursorEspera espera;
        copiarBaseDatos(m_origen, temporal, QFile::ReadOwner | QFile::WriteOwner, strIdioma);
        Database copia;
        copia.open(temporal, Database::OpenMode::ReadWrite);
        {
            Database::Transaction unidad(copia);
            copia.exec(QStringLiteral("DROP TABLE IF EXISTS ") + etiqueta());
            copia.exec(QStringLiteral("CREATE TABLE ") + etiqueta() +
                       QStringLiteral(" (CLAVE TEXT PRIMARY KEY, VALOR TEXT NOT NULL)"));
            const QString insertar =
                QStringLiteral("INSERT INTO ") + etiqueta() + QStringLiteral(" (CLAVE, VALOR) VALUES (?, ?)");
            copia.exec(insertar, {Value("PREFIJO"), Value(strPrefijo)});
            copia.exec(insertar, {Value("APLICACION"), Value(strAplicacion)});
            copia.exec(insertar, {Value("EJERCICIO"), Value(QString::number(intEjercicio))});
            copia.exec(insertar, {Value("FICHERO"), Value(QFileInfo(m_origen).fileName())});
            copia.exec(insertar, {Value("FECHA"), Value(momento.toString(Qt::ISODate))});
            unidad.commit();
        }
        const QString problema = problemaIntegridad(copia);
        if (!problema.isEmpty())
            throw RuntimeError(texto(QStringLiteral("La copia de '%1' no es correcta: %2"),
                                     QStringLiteral("'%1'(r)en kopia ez da zuzena: %2"))
                                   .arg(m_origen, problema));
        copia.close();
        if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0) {
            const int error = errno;
            throw RuntimeError(
                texto(QStringLiteral("No se ha podido dar nombre a la copia de seguridad '%1': %2"),
                      QStringLiteral("Ezin izan zaio izena eman '%1' segurtasun-kopiari: %2"))
                    .arg(destino, describeSystemError(error, strIdioma)));
        }
        sincronizarCarpeta(destino);
    } catch (...) {
        QFile::remove(temporal);
        fallo(titulo(false), describeException(std::current_exception()));
        return false;
    }
    strFichero = destino;
    return true;
}

void GestorCopiasSqlite::comprobarCopia(const QString& copia, const QString& fuente, QDateTime& fecha) {
    const QString noEsCopia =
        texto(QStringLiteral("El archivo '%1' no es una copia de seguridad de este programa."),
              QStringLiteral("'%1' fitxategia ez da programa honen segurtasun-kopia."))
            .arg(copia);
    Database db;
    try {
        db.open(fuente, Database::OpenMode::ReadOnly);
    } catch (const RuntimeError& e) {
        throw RuntimeError(noEsCopia + QLatin1Char(' ') + e.description(), e.number());
    }
    QString problema;
    try {
        problema = problemaIntegridad(db);
    } catch (const RuntimeError& e) {
        problema = e.description();
    }
    if (!problema.isEmpty())
        throw RuntimeError(texto(QStringLiteral("La copia de seguridad '%1' está dañada: %2"),
                                 QStringLiteral("'%1' segurtasun-kopia hondatuta dago: %2"))
                               .arg(copia, problema));
    if (tipoObjeto(db, QStringLiteral("main"), etiqueta()) != TipoObjeto::Tabla)
        throw RuntimeError(noEsCopia);
    QHash<QString, QString> datos;
    for (const auto& fila : db.query(QStringLiteral("SELECT CLAVE, VALOR FROM ") + etiqueta()).rows)
        datos.insert(fila.at(0).toText(), fila.at(1).toText());
    // A backup of another file is not a backup of our database. The label's
    // name is only compared: the restore always replaces strFicheroDatos.
    if (datos.value(QStringLiteral("PREFIJO")) != strPrefijo ||
        datos.value(QStringLiteral("FICHERO")).compare(strFicheroDatos, Qt::CaseInsensitive) != 0)
        throw RuntimeError(noEsCopia);
    const QString version = strComprobarVersionEsquema(db, copia, strIdioma);
    if (!version.isEmpty()) throw RuntimeError(version);
    fecha = QDateTime::fromString(datos.value(QStringLiteral("FECHA")), Qt::ISODate);
}

QString GestorCopiasSqlite::relacionNoAdmitida(const QString& copia, const QString& detalle) const {
    return texto(
               QStringLiteral("La copia de seguridad '%1' no es válida: %2 No se ha recuperado ningún dato."),
               QStringLiteral("'%1' segurtasun-kopia ez da baliozkoa: %2 Ez da daturik berreskuratu."))
        .arg(copia, detalle);
}

void GestorCopiasSqlite::construirRestaurada(const QString& copia, const QString& fuente,
                                             const QString& temporal) {
    if (trimBlanks(strBDLectura).isEmpty())
        throw RuntimeError(texto(QStringLiteral("No se ha indicado la base de datos de referencia."),
                                 QStringLiteral("Ez da erreferentziako datu-basea adierazi.")),
                           5);
    const QStringList esquema = sentenciasEsquema(strBDLectura, strIdioma);
    const DiccionarioDatos diccionario(strBDLectura, strIdioma);
    const QString copiaAlias = QStringLiteral("copia");

    Database nueva;
    nueva.open(temporal, Database::OpenMode::Create);
    // The restore's own until the swap, which gives it the user database's
    // mode: a restore killed before it leaves a file the next one can take.
    QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner);
    if (intLimitePaginas > 0) nueva.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(intLimitePaginas));
    {
        Database::Transaction unidad(nueva);
        for (const QString& sentencia : esquema)
            nueva.exec(sentencia);
        unidad.commit();
    }
    // Nothing stored in the backup's schema (a view, a trigger, a default or
    // generated column) may call a function with side effects while we read it.
    nueva.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    nueva.attach(fuente, copiaAlias, true);
    registrarFunciones(nueva);

    // What each listed table brings: our spelling of the columns the backup has.
    struct Copia {
        QString tabla;
        QString columnas;
    };
    std::vector<Copia> copias;
    const int tablas = m_tablas ? m_tablas->intNumeroTablas() : 0;
    for (int i = 1; i <= tablas; ++i) {
        const TablasCopia::Tabla t = m_tablas->objTabla(i);
        const QString tabla = Database::checkedIdentifier(t.strNombre);
        const QStringList nuestras = columnasTabla(nueva, QStringLiteral("main"), tabla);
        if (nuestras.isEmpty())
            throw RuntimeError(
                texto(QStringLiteral("La tabla %1 no existe en el esquema de la base de datos."),
                      QStringLiteral("%1 taula ez dago datu-basearen eskeman."))
                    .arg(tabla));
        switch (tipoObjeto(nueva, copiaAlias, tabla)) {
        case TipoObjeto::Ninguno:
            if (t.booDatosUsuario)
                throw RuntimeError(texto(QStringLiteral("A la copia de seguridad '%1' le falta la tabla %2."),
                                         QStringLiteral("'%1' segurtasun-kopiak ez du %2 taula."))
                                       .arg(copia, tabla));
            continue;
        case TipoObjeto::Otro:
            throw RuntimeError(
                texto(QStringLiteral("La copia de seguridad '%1' no es válida: %2 no es una tabla de datos."),
                      QStringLiteral("'%1' segurtasun-kopia ez da baliozkoa: %2 ez da datu-taula bat."))
                    .arg(copia, tabla));
        case TipoObjeto::Tabla:
            break;
        }
        QStringList ajenas;
        const QStringList columnas =
            columnasConocidas(nuestras, columnasTabla(nueva, copiaAlias, tabla), ajenas);
        if (!ajenas.isEmpty())
            throw RuntimeError(
                texto(QStringLiteral("La copia de seguridad '%1' no es válida: la tabla %2 tiene columnas "
                                     "que este programa no conoce (%3)."),
                      QStringLiteral("'%1' segurtasun-kopia ez da baliozkoa: %2 taulak programa honek "
                                     "ezagutzen ez dituen zutabeak ditu (%3)."))
                    .arg(copia, tabla, ajenas.join(QStringLiteral(", "))));
        // A value the program cannot hold (of another type, or longer than
        // its field) refuses the whole backup: nothing is cut to fit.
        const ValorNoValido valor = columnaNoValida(
            nueva, copiaAlias, tabla, diccionario.reglas(nueva, QStringLiteral("main"), tabla, columnas));
        if (valor.hallado())
            throw RuntimeError(relacionNoAdmitida(copia, strValorNoValido(valor, tabla, strIdioma)));
        copias.push_back({tabla, columnas.join(QStringLiteral(", "))});
    }

    {
        Database::Transaction unidad(nueva);
        for (const Copia& c : copias) {
            try {
                nueva.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1")
                               .arg(c.tabla, c.columnas, copiaAlias));
            } catch (const RuntimeError& e) {
                // A full or failing disk is not the backup's fault: told as it is.
                if (!esFalloDeDatos(e)) throw;
                // Rows that break our schema's rules, told in our words.
                throw RuntimeError(relacionNoAdmitida(copia, strReglaIncumplida(DatabaseError::codeOf(e),
                                                                                c.tabla, strIdioma)),
                                   e.number());
            }
        }
        // Rows that do not belong together never reach the database.
        const RelacionNoValida relacion = relacionNoValida(nueva, QStringLiteral("main"), diccionario);
        if (relacion.hallada())
            throw RuntimeError(relacionNoAdmitida(copia, strRelacionNoValida(relacion, strIdioma)));
        unidad.commit();
    }
    nueva.detach(copiaAlias);
    const QString problema = problemaIntegridad(nueva);
    if (!problema.isEmpty())
        throw RuntimeError(texto(QStringLiteral("La base de datos recuperada no es correcta: %1"),
                                 QStringLiteral("Berreskuratutako datu-basea ez da zuzena: %1"))
                               .arg(problema));
}

QString GestorCopiasSqlite::enUso(const QString& destino) const {
    return texto(QStringLiteral("La base de datos '%1' está en uso."),
                 QStringLiteral("'%1' datu-basea erabiltzen ari dira."))
        .arg(destino);
}

QString GestorCopiasSqlite::ficheroAjeno(const QString& fichero) const {
    return texto(QStringLiteral("Ya existe el archivo '%1' y este programa no puede usarlo. Puede que otro "
                                "puesto esté recuperando una copia de seguridad; si no es así, borre ese "
                                "archivo y vuelva a intentarlo."),
                 QStringLiteral("'%1' fitxategia badago jadanik eta programa honek ezin du erabili. Baliteke "
                                "beste postu bat segurtasun-kopia bat berreskuratzen aritzea; hala ez bada, "
                                "ezabatu fitxategi hori eta saiatu berriro."))
        .arg(fichero);
}

void GestorCopiasSqlite::tomarRecuperacion(const QString& destino, FicheroRetenido& temporal) {
    const QString ruta = ficheroRecuperacion(destino);
    bool ocupado = false;
    // Where no file can be made, the system's reason is told as building the database tells it.
    const auto sinFichero = [&] {
        return DatabaseError(Database::cannotMakeText(ruta, temporal.error(), strIdioma), SQLITE_CANTOPEN);
    };
    if (temporal.tomar(ruta, ocupado)) return;
    if (!ocupado) throw sinFichero();
    // What a restore that ended halfway left there is taken over; another
    // copy's restore still at work is not.
    Abandonado hallado = Abandonado::NoEsta;
    if (quitarRecuperacionAbandonada(ruta, &hallado)) {
        if (temporal.tomar(ruta, ocupado)) return;
        if (!ocupado) throw sinFichero();
        hallado = Abandonado::Retenido; // another restore took the name meanwhile
    }
    if (hallado == Abandonado::Retenido) throw RuntimeError(enUso(destino));
    // Another user's file, a link or a folder: nobody's hold can be told.
    throw RuntimeError(ficheroAjeno(ruta));
}

QString GestorCopiasSqlite::sinSaberSiEnUso(const QString& destino, int error) const {
    return texto(QStringLiteral("No se puede saber si la base de datos '%1' está en uso: %2"),
                 QStringLiteral("Ezin da jakin '%1' datu-basea erabiltzen ari diren: %2"))
        .arg(destino, describeSystemError(error, strIdioma));
}

void GestorCopiasSqlite::retenerPorSusBytes(const QString& destino, LockedFile& cerrojo,
                                            EsperaLiberacion& espera) const {
    // Held for writing, as SQLite's exclusive lock holds those bytes, where
    // this user may write the file. For reading otherwise: no write can
    // start (the reserved byte) or be committed (the pending byte) meanwhile.
    const bool escritura = cerrojo.open(destino, O_RDWR);
    if (!escritura && !cerrojo.open(destino, O_RDONLY))
        throw RuntimeError(sinSaberSiEnUso(destino, cerrojo.error()));
    const auto tipo = escritura ? LockedFile::Lock::Exclusive : LockedFile::Lock::Shared;
    while (!cerrojo.tryLockRange(tipo, kBytePendiente, kBytesBloqueo)) {
        if (!cerrojo.refusedByOtherHolder()) throw RuntimeError(sinSaberSiEnUso(destino, cerrojo.error()));
        if (!espera.otraVez()) throw RuntimeError(enUso(destino));
    }
}

void GestorCopiasSqlite::soltarPropia() const {
    if (!antesDeRetener) return;
    try {
        antesDeRetener();
    } catch (const RuntimeError& e) {
        // Only another connection's hold matters here: whatever else keeps
        // the caller's connection from reading the file, the old file's
        // own opening tells.
        if (bloqueada(e)) throw;
    }
}

void GestorCopiasSqlite::retenerVieja(const QString& destino, Database& vieja, LockedFile& cerrojo,
                                      EsperaLiberacion& espera) const {
    bool retenida = false;
    for (bool otraVez = true; otraVez;) {
        otraVez = false;
        try {
            soltarPropia();
            // Opening reads the old file: a journal that an interrupted write
            // left holding what it changed (a hot one) is rolled back into it
            // now, so that it can never be applied to the restored one.
            vieja.open(destino, Database::OpenMode::ReadWrite, &EsperaLiberacion::otraVezSqlite, &espera);
            // Held until the swap: no other connection reads or writes the
            // old file meanwhile. A reader or a write that ends within the
            // wait of any store is waited for.
            if (sqlite3_db_readonly(vieja.handle(), "main") != 1) {
                vieja.exec(QStringLiteral("BEGIN EXCLUSIVE"));
                retenida = true;
            }
        } catch (const RuntimeError& e) {
            if (!bloqueada(e)) {
                if (!ilegible(e)) throw;
                break;
            }
            // Another connection holds the file, or is about to take it for
            // a write. One that holds it in WAL mode refuses the change of
            // journal at once, without SQLite's wait: tried again, within the
            // same wait, on a new connection (the refused one, open in WAL
            // mode, would hold the file itself).
            vieja.close();
            if (!espera.otraVez()) throw RuntimeError(enUso(destino));
            otraVez = true;
        }
    }
    // A file this user may only read, for which SQLite takes no
    // exclusive lock, and one SQLite cannot open or read: held by the
    // same bytes, and replaced when nobody holds them.
    if (!retenida) {
        vieja.close();
        retenerPorSusBytes(destino, cerrojo, espera);
    }
}

void GestorCopiasSqlite::ponerEnSuSitio(const QString& temporal, const QString& destino) {
    const QString diario = destino + QStringLiteral("-journal");
    const QString wal = destino + QStringLiteral("-wal");
    const QByteArray nombre = QFile::encodeName(destino);
    // The old file's mode; with no old file, the one the program gives a
    // database it makes, so that the folder's other users can open it as before.
    struct stat st {};
    const mode_t modo = ::stat(nombre.constData(), &st) == 0 ? st.st_mode & 0777 : sharedFileModeNow();

    // As long as any store waits for another connection, or as the tests say:
    // one wait from the confirmation to the answer, for the old file's
    // opening statements, its lock and its bytes alike.
    EsperaLiberacion espera(intEsperaMs > 0 ? intEsperaMs : Database::kBusyTimeoutMs, alEsperar);
    // The old file's lock bytes, where this program holds them itself.
    // Declared before the connection, so that it is closed after it: closing
    // a descriptor of the file drops the locks this process's connection has on it.
    LockedFile cerrojo;
    Database vieja;
    // No process can be writing a database that is not there: what a write
    // left beside its name (a journal, a log with its shared memory) is stale.
    const bool esta = QFileInfo::exists(destino);
    const QString memoria = destino + QStringLiteral("-shm");
    if (esta || QFileInfo::exists(diario) || QFileInfo::exists(wal) || QFileInfo::exists(memoria)) {
        if (esta) retenerVieja(destino, vieja, cerrojo, espera);
        // Nobody can be writing the old file now: a journal or log still
        // beside it is stale (a write killed before its journal's header was
        // synced leaves one that SQLite rightly ignores), and it must not
        // meet the restored file.
        for (const QString& resto : esta ? QStringList{diario, wal} : QStringList{diario, wal, memoria}) {
            if (::unlink(QFile::encodeName(resto).constData()) == 0 || errno == ENOENT) continue;
            const int error = errno;
            throw RuntimeError(
                Database::leftoverText(resto, Database::LeftoverStep::Remove, error, strIdioma));
        }
    }
    // The caller's own connection goes only now: a restore refused before
    // leaves it as it was.
    if (antesDeSustituir) antesDeSustituir();
    if (::chmod(QFile::encodeName(temporal).constData(), modo) != 0 ||
        ::rename(QFile::encodeName(temporal).constData(), nombre.constData()) != 0) {
        const int error = errno;
        throw RuntimeError(texto(QStringLiteral("No se ha podido sustituir la base de datos '%1': %2"),
                                 QStringLiteral("Ezin izan da '%1' datu-basea ordeztu: %2"))
                               .arg(destino, describeSystemError(error, strIdioma)));
    }
    sincronizarCarpeta(destino);
    // The old file's lock goes with its connection.
}

void GestorCopiasSqlite::RecuperarCopia(bool& booCancelado, bool booConfirmar, bool& ok) {
    booCancelado = false;
    ok = false;
    m_error.clear();
    const QString tituloCaja = titulo(true);
    const QString filtro = texto(QStringLiteral("Copias de seguridad"), QStringLiteral("Segurtasun-kopiak")) +
                           QStringLiteral(" (%1*.MDB %1*.mdb)").arg(strPrefijo);
    const QString copia = prompts().openFile(tituloCaja, strCarpetaCopia, filtro);
    if (copia.isEmpty()) {
        booCancelado = true;
        ok = true;
        return;
    }
    // Our own names only: nothing read from the backup names a file.
    const QString destino = ProgramPaths::join(strCarpetaDatos, strFicheroDatos);
    const QString temporal = ficheroRecuperacion(destino);
    // Held from before it is built until it has taken the database's place
    // or is removed: a start of another copy meanwhile leaves it alone, and
    // the next start removes it when this copy ends first.
    FicheroRetenido retenida(FicheroRetenido::AlSoltar::Borrar, LockedFile::Span::FirstByte);
    // Only a file this restore made is removed.
    const auto quitarPropia = [&] {
        if (retenida.retenido()) quitarTemporal(temporal);
    };
    try {
        QDateTime fecha;
        {
            // Reading the backup and building the restored database take a while.
            const CursorEspera espera;
            if (!nombreSimple(strFicheroDatos))
                throw RuntimeError(texto(QStringLiteral("Nombre de base de datos no válido: '%1'"),
                                         QStringLiteral("Datu-basearen izen baliogabea: '%1'"))
                                       .arg(strFicheroDatos),
                                   5);
            // The backup is read from a copy of its own: nothing beside it is written.
            errno = 0;
            QTemporaryDir privada;
            if (!privada.isValid()) {
                const int error = errno;
                throw RuntimeError(
                    texto(QStringLiteral("No se ha podido crear una carpeta temporal en '%1': %2"),
                          QStringLiteral("Ezin izan da aldi baterako karpeta bat sortu '%1' karpetan: %2"))
                        .arg(QDir::tempPath(),
                             error != 0 ? describeSystemError(error, strIdioma) : privada.errorString()));
            }
            const QString fuente = copiaParaLeer(copia, privada.path(), strIdioma);
            comprobarCopia(copia, fuente, fecha);
            tomarRecuperacion(destino, retenida);
            construirRestaurada(copia, fuente, temporal);
        }
        if (booConfirmar) {
            const QString cuando =
                fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
            const int respuesta = msgBox(
                texto(QStringLiteral("Los datos actuales se sustituirán por los de la copia de seguridad "
                                     "del %1. ¿Desea continuar?"),
                      QStringLiteral("Uneko datuak %1(e)ko segurtasun-kopiako datuekin ordeztuko dira. "
                                     "Jarraitu nahi duzu?"))
                    .arg(cuando),
                Msg::Question + Msg::YesNo + Msg::DefaultButton2, tituloCaja);
            if (respuesta != Msg::Yes) {
                quitarPropia();
                booCancelado = true;
                ok = true;
                return;
            }
        }
        // The swap may wait for another connection to let the old database go.
        const CursorEspera espera;
        ponerEnSuSitio(temporal, destino);
    } catch (const RuntimeError& e) {
        quitarPropia();
        // The backup was sound: the disk or the folder failed while the new file was written.
        const QString descripcion =
            Database::failureCause(DatabaseError::codeOf(e), strIdioma).isEmpty()
                ? e.description()
                : texto(QStringLiteral("No se ha podido recuperar la copia de seguridad. %1"),
                        QStringLiteral("Ezin izan da segurtasun-kopia berreskuratu. %1"))
                      .arg(e.description());
        fallo(tituloCaja, descripcion);
        return;
    } catch (...) {
        quitarPropia();
        fallo(tituloCaja, describeException(std::current_exception()));
        return;
    }
    ok = true;
}

std::unique_ptr<GestorCopias> nuevoGestorCopias() {
    return std::make_unique<GestorCopiasSqlite>();
}

void LimpiarRecuperacionInterrumpida(const QString& strBaseDatos) {
    quitarRecuperacionAbandonada(ficheroRecuperacion(strBaseDatos));
}

#include "clsGestorRed.h"

#include "core/Codec.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "library/BFG_FIC.h"
#include "library/BFG_FINI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
const QString kTitulo = QStringLiteral("Orvandia");
const QString kSeccionRed = QStringLiteral("Configuracion Red");
// How long a statement waits for another copy's write before it gives up.
constexpr int kBusyTimeoutMs = 3000;

QString crlf() {
    return QString::fromLatin1(kCrLf);
}

// The boxes of the network folder are worded in Spanish only: so is the
// system's reason in them, whatever the program's language.
const QString kCastellano = QStringLiteral("C");

QString motivoSistema(int err) {
    return describeSystemError(err, kCastellano);
}
} // namespace

clsGestorRed::clsGestorRed(int maxSlots) : m_maxSlots(std::clamp(maxSlots, 1, kMaxSlots)) {
    m_carpetaUsuarios = strComponerRuta(ProgramPaths::programFolder(), QStringLiteral("_Usuarios"));
    LeerConfiguracionRed();
}

clsGestorRed::~clsGestorRed() {
    Desconectar();
    EliminarUsuario();
}

bool clsGestorRed::booConectado() const {
    if (!m_habilitado) return true;
    return m_db && m_db->isOpen() && m_gate.isHeld();
}

bool clsGestorRed::booActivo() const {
    if (!m_habilitado) return true;
    return m_slot.isOpen() && m_slot.lock() == LockedFile::Lock::Exclusive;
}

// ---- Configuration

// The first INI file of the program folder (names sorted without regard to
// case) whose "Configuracion Red" says "SI" or "NO" decides.
void clsGestorRed::LeerConfiguracionRed() {
    const QString folder = ProgramPaths::programFolder();
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) names << name;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& name : names) {
        const QString path = strComponerRuta(folder, name);
        const QString habilitado = strLeerIniRed(path, kSeccionRed, QStringLiteral("Habilitado")).toUpper();
        if (habilitado != QLatin1String("SI") && habilitado != QLatin1String("NO")) continue;
        m_habilitado = habilitado == QLatin1String("SI");
        m_strFicheroIniRed = path;
        const QString carpeta = strLeerIniRed(path, kSeccionRed, QStringLiteral("Carpeta Usuarios"));
        if (!carpeta.isEmpty()) m_carpetaUsuarios = carpeta;
        return;
    }
}

QString clsGestorRed::strLeerIniRed(const QString& fichero, const QString& seccion, const QString& clave) {
    return BFG_FINI::strLeerINI(fichero, seccion, clave, QString());
}

QString clsGestorRed::strComponerRuta(const QString& carpeta, const QString& fichero) const {
    return trapped(QStringLiteral("Funciones generales de colecciones:strComponerRuta"), QString(),
                   [&] { return BFG_FIC::strComponerRuta(carpeta, fichero); });
}

// ---- Registration

bool clsGestorRed::booInicializar(QString& p_strCarpetaUsuarios) {
    p_strCarpetaUsuarios = trimBlanks(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.isEmpty()) m_carpetaUsuarios = p_strCarpetaUsuarios;
    if (m_slot.isOpen()) {
        Desconectar();
        EliminarUsuario();
    }
    BFG_FIC::CrearDirectorio(m_carpetaUsuarios); // one level; an existing folder or a failure is passed over
    if (!booCrearUsuario()) return false;
    return booActivo();
}

QString clsGestorRed::strRutaUsuario(int numero) const {
    return strComponerRuta(m_carpetaUsuarios,
                           QStringLiteral("Usuario_%1.TXT").arg(numero, 4, 10, QLatin1Char('0')));
}

bool clsGestorRed::booCrearUsuario() {
    return trapped(QStringLiteral("Crear Usuario"), false, [&] {
        if (!m_habilitado) {
            msgBox(QStringLiteral("La Aplicación se ejecutará sin gestión de usuarios en Red.") + crlf() +
                       crlf() + QStringLiteral("Comprobar configuración en: '") + m_strFicheroIniRed +
                       QStringLiteral("'."),
                   Msg::Exclamation, kTitulo);
            return true;
        }
        for (int n = 1; n <= m_maxSlots; ++n) {
            const QString ruta = strRutaUsuario(n);
            for (int attempt = 0; attempt < 16; ++attempt) {
                int err = 0;
                SlotOpen r = booAbrirFicheroUsuario(ruta, err);
                if (r == SlotOpen::Taken) return true;
                if (r == SlotOpen::Busy) break;
                if (r == SlotOpen::CannotCreate) {
                    // The folder itself is unusable: every other number would fail the same way.
                    throw RuntimeError(
                        QStringLiteral("No se puede crear el fichero de usuario en la carpeta '") +
                        m_carpetaUsuarios + QStringLiteral("'.") + crlf() + motivoSistema(err));
                }
                // Retry: the file was released and removed between our open and our lock.
            }
        }
        return false;
    });
}

clsGestorRed::SlotOpen clsGestorRed::booAbrirFicheroUsuario(const QString& ruta, int& err) {
    LockedFile slot;
    if (!slot.open(ruta, O_RDWR | O_CREAT | O_NOFOLLOW, 0666)) {
        err = slot.error();
        if (err == ELOOP || err == EISDIR) return SlotOpen::Busy; // not a slot file: leave it alone
        if ((err == EACCES || err == EPERM) && QFileInfo(ruta).exists()) return SlotOpen::Busy;
        return SlotOpen::CannotCreate;
    }
    if (!slot.tryLock(LockedFile::Lock::Exclusive)) {
        if (slot.refusedByOtherHolder()) return SlotOpen::Busy;
        err = slot.error();
        return SlotOpen::CannotCreate;
    }
    if (!slot.stillNamed()) return SlotOpen::Retry;
    m_slot = std::move(slot);
    m_strUsuario = QFileInfo(ruta).fileName();
    return SlotOpen::Taken;
}

// The name goes while the lock is still held, then the file is closed.
void clsGestorRed::EliminarUsuario() {
    m_slot.unlinkIfStillNamed();
    m_slot.close();
    m_strUsuario.clear();
}

// ---- Connection

bool clsGestorRed::booConectarAccesoCompartido() {
    return booConectar(false);
}

bool clsGestorRed::booConectarAccesoExclusivo() {
    return booConectar(true);
}

bool clsGestorRed::booConectar(bool exclusivo) {
    m_lastFailure = ConnectFailure::None;
    if (!m_habilitado) return connectSwitchedOff(exclusivo);
    if (!m_slot.isOpen() || m_strUsuario.isEmpty()) {
        msgBox(QStringLiteral("No se puede conectar si el usuario no está dado de alta."), Msg::Information,
               kTitulo);
        m_lastFailure = ConnectFailure::NotRegistered;
        return false;
    }
    const QString ruta = trimBlanks(strBD_RED);

    // Already connected to this database: change the gate lock in place, so
    // that a refused exclusive access leaves this copy connected shared.
    if (booConectado() && m_db->path() == ruta) {
        deleteOwnRows();
        if (!exclusivo) {
            m_gate.tryShared();
            return true;
        }
        if (m_gate.tryExclusive()) {
            BorrarBloqueos(true);
            return true;
        }
        m_lastFailure = ConnectFailure::Refused;
        return false;
    }

    Desconectar();
    if (ruta.isEmpty()) {
        msgBox(
            QStringLiteral("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar"),
            Msg::OkOnly, kTitulo);
        m_lastFailure = ConnectFailure::NoDatabasePath;
        return false;
    }
    // Never create a database by opening it; say why there is none to open.
    struct stat st {};
    int noEsta = 0;
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        noEsta = errno;
    else if (S_ISDIR(st.st_mode))
        noEsta = EISDIR;
    else if (!S_ISREG(st.st_mode))
        noEsta = ENOENT; // no file of data at that name
    if (noEsta != 0) {
        reportDatabaseProblem(motivoSistema(noEsta));
        m_lastFailure = ConnectFailure::Database;
        return false;
    }
    if (!m_gate.open(ruta)) {
        reportDatabaseProblem(motivoSistema(m_gate.error()));
        m_lastFailure = ConnectFailure::Database;
        return false;
    }
    if (!(exclusivo ? m_gate.tryExclusive() : m_gate.tryShared())) {
        const bool refused = m_gate.refusedByOtherHolder();
        const int err = m_gate.error();
        m_gate.release();
        if (!refused) {
            reportDatabaseProblem(motivoSistema(err));
            m_lastFailure = ConnectFailure::Database;
            return false;
        }
        if (exclusivo) booConectar(false);
        m_lastFailure = ConnectFailure::Refused;
        return false;
    }

    auto db = std::make_unique<Database>();
    try {
        db->setTextsLanguage(kCastellano);
        db->open(ruta, Database::OpenMode::ReadWrite);
        if (!db->tableExists(QStringLiteral("BLOQUEOS")))
            throw RuntimeError(QStringLiteral("La base de datos no contiene la tabla BLOQUEOS."));
        db->exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
        db->exec(QStringLiteral("PRAGMA synchronous=FULL"));
        // A lock that fails later is told after the declarant list's own
        // message, in the program's language.
        db->setTextsLanguage(QString());
    } catch (...) {
        reportDatabaseProblem(describeException(std::current_exception()));
        m_gate.release();
        m_lastFailure = ConnectFailure::Database;
        return false;
    }
    m_db = std::move(db);
    BorrarBloqueos(exclusivo);
    return true;
}

// Without network management nothing is registered and no database is
// opened, but the gate still keeps exclusive work (backup, restore) from
// running under another copy of the same folder.
bool clsGestorRed::connectSwitchedOff(bool exclusivo) {
    const QString ruta = trimBlanks(strBD_RED);
    if (ruta.isEmpty()) return true;
    if (!m_gate.isHeld()) {
        if (!m_gate.open(ruta)) return true; // nothing to guard with: as without the gate
        if (!exclusivo) {
            if (!m_gate.tryShared()) m_gate.release();
            return true;
        }
        if (m_gate.tryExclusive()) return true;
        const bool refused = m_gate.refusedByOtherHolder();
        if (!m_gate.tryShared()) m_gate.release();
        return !refused;
    }
    if (!exclusivo) {
        m_gate.tryShared();
        return true;
    }
    if (m_gate.tryExclusive()) return true;
    return !m_gate.refusedByOtherHolder();
}

void clsGestorRed::Desconectar() {
    if (m_db) {
        deleteOwnRows();
        m_db->close();
        m_db.reset();
    }
    m_gate.release();
}

void clsGestorRed::deleteOwnRows() {
    if (!m_db || !m_db->isOpen() || m_strUsuario.isEmpty()) return;
    try {
        m_db->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ? COLLATE NOCASE"), {m_strUsuario});
    } catch (...) {
        // A failed clean-up is passed over, as every delete of this class.
    }
}

// Exclusive: no other copy can be connected, so every row is stale.
// Shared: rows left under this slot name by an earlier copy that crashed.
void clsGestorRed::BorrarBloqueos(bool exclusivo) {
    if (!exclusivo) {
        deleteOwnRows();
        return;
    }
    try {
        m_db->exec(QStringLiteral("DELETE FROM BLOQUEOS"));
    } catch (...) {
    }
}

void clsGestorRed::reportDatabaseProblem(const QString& detail) {
    msgBox(QStringLiteral("No se puede abrir la base de datos de red '") + trimBlanks(strBD_RED) +
               QStringLiteral("'.") + crlf() + detail,
           Msg::Information, kTitulo);
}

// ---- Record locks

bool clsGestorRed::insertLock(const QString& objeto, const QString& valor, bool& duplicate) {
    duplicate = false;
    try {
        m_db->exec(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)"),
                   {objeto, valor, m_strUsuario});
        return true;
    } catch (const RuntimeError& e) {
        // Only a refused duplicate means "held"; a busy database is just a failure.
        duplicate = e.number() == SQLITE_CONSTRAINT_PRIMARYKEY || e.number() == SQLITE_CONSTRAINT_UNIQUE;
        if (!duplicate) lockFailed(e);
    } catch (...) {
    }
    return false;
}

void clsGestorRed::lockFailed(const RuntimeError& e) {
    // Database words the failure in the program's language, SQLite's text
    // after it in parentheses.
    const int codigo = DatabaseError::codeOf(e);
    m_strMotivoBloqueo =
        Database::failureCause(codigo, QStringLiteral("C")).isEmpty() ? QString() : e.description();
}

QString clsGestorRed::strConMotivoBloqueo(const QString& strMensaje) const {
    return m_strMotivoBloqueo.isEmpty() ? strMensaje : strMensaje + QLatin1Char('\n') + m_strMotivoBloqueo;
}

QString clsGestorRed::strUsuarioBloqueo(const QString& objeto, const QString& valor) {
    try {
        return m_db
            ->scalar(QStringLiteral("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?"),
                     {objeto, valor})
            .toText();
    } catch (...) {
        return QString();
    }
}

bool clsGestorRed::booBloquear(const QString& p_strObjeto, const QString& p_strValor) {
    if (!m_habilitado) return true;
    const QString objeto = trimBlanks(p_strObjeto).toUpper();
    QString valor = trimBlanks(p_strValor).toUpper();
    if (valor.isEmpty()) valor = QStringLiteral("-");
    if (objeto.isEmpty()) {
        msgBox(QStringLiteral("Debe especificar el Objeto que desea bloquear."), Msg::Exclamation,
               QStringLiteral("Red"));
        return false;
    }
    m_strMotivoBloqueo.clear();
    if (!booConectado() || m_strUsuario.isEmpty()) return false;

    bool duplicate = false;
    if (insertLock(objeto, valor, duplicate)) return true;
    if (!duplicate) return false;
    const QString holder = strUsuarioBloqueo(objeto, valor);
    if (trimBlanks(holder).toUpper() == m_strUsuario.toUpper()) return true;
    if (holder.isEmpty()) return false;

    LockedFile holderSlot;
    if (booUsuarioEnLinea(holder, holderSlot)) return false;
    // The holder has gone, and nobody can take its slot number while we
    // hold its file locked: its rows and our lock in one unit of work.
    bool ok = false;
    try {
        Database::Transaction unit(*m_db);
        m_db->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ? COLLATE NOCASE"), {holder});
        m_db->exec(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)"),
                   {objeto, valor, m_strUsuario});
        unit.commit();
        ok = true;
    } catch (const RuntimeError& e) {
        lockFailed(e);
    } catch (...) {
    }
    if (ok) holderSlot.unlinkIfStillNamed();
    return ok;
}

// True while the holder runs, or when that cannot be told. False means it
// has gone, and then holderSlot holds its slot file locked for the takeover.
// A holder that is not a slot file name touches no file at all.
bool clsGestorRed::booUsuarioEnLinea(const QString& holder, LockedFile& holderSlot) {
    strUsuarioenLinea.clear();
    static const QRegularExpression slotName(QStringLiteral("^USUARIO_([0-9]{4})\\.TXT$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = slotName.match(trimBlanks(holder));
    const int numero = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (numero < 1) return true;
    const QString ruta = strRutaUsuario(numero);
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool writable = true;
        if (!holderSlot.open(ruta, O_RDWR | O_NOFOLLOW)) {
            const int err = holderSlot.error();
            if (err == ENOENT) {
                // Gone without its file: make one, so that nobody registers the number meanwhile.
                if (!holderSlot.open(ruta, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666)) {
                    if (holderSlot.error() == EEXIST) continue;
                    strUsuarioenLinea = holder;
                    return true;
                }
            } else if ((err == EACCES || err == EPERM) && holderSlot.open(ruta, O_RDONLY | O_NOFOLLOW)) {
                writable = false; // another user's file: a shared lock keeps registrants out too
            } else {
                strUsuarioenLinea = holder;
                return true;
            }
        }
        if (!holderSlot.tryLock(writable ? LockedFile::Lock::Exclusive : LockedFile::Lock::Shared)) {
            strUsuarioenLinea = holder;
            holderSlot.close();
            return true;
        }
        if (holderSlot.stillNamed()) return false;
        holderSlot.close(); // released and removed meanwhile: look again
    }
    strUsuarioenLinea = holder;
    return true;
}

bool clsGestorRed::booBloqueoPropio(const QString& p_strObjeto, const QString& p_strValor) {
    if (!m_habilitado || !booConectado() || m_strUsuario.isEmpty()) return false;
    QString valor = trimBlanks(p_strValor).toUpper();
    if (valor.isEmpty()) valor = QStringLiteral("-");
    const QString holder = strUsuarioBloqueo(trimBlanks(p_strObjeto).toUpper(), valor);
    return !holder.isEmpty() && trimBlanks(holder).toUpper() == m_strUsuario.toUpper();
}

void clsGestorRed::Desbloquear(const QString& p_strObjeto, const QString& p_strValor) {
    if (!m_habilitado || !booConectado()) return;
    const QString objeto = trimBlanks(p_strObjeto).toUpper();
    const QString valor = trimBlanks(p_strValor).toUpper();
    try {
        if (objeto.isEmpty() && valor.isEmpty())
            m_db->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ? COLLATE NOCASE"),
                       {m_strUsuario});
        else if (valor.isEmpty())
            m_db->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ? COLLATE NOCASE"),
                       {objeto, m_strUsuario});
        else
            m_db->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?"),
                       {objeto, valor});
    } catch (...) {
        // Failures of a release are passed over.
    }
}

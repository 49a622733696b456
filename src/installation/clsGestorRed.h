#pragma once

#include "NetworkGate.h"
#include "core/LockedFile.h"

#include <QString>
#include <memory>

class Database;
class RuntimeError;

// Coordinates the running copies of the program that share one working
// folder: each copy registers by holding a user slot file
// (Usuario_0001.TXT to Usuario_9999.TXT) locked for the whole run, connects
// to the network database QARNON06.MDB shared or exclusive through the
// folder's gate, and takes record locks as rows of BLOQUEOS. A copy whose
// slot file is no longer locked has ended abnormally: its slot and its locks
// are taken over. Any INI file of the program folder can switch the whole
// thing off with its section "Configuracion Red".
class clsGestorRed {
public:
    static constexpr int kMaxSlots = 9999;

    // Reads the network configuration. maxSlots is lowered only by tests.
    explicit clsGestorRed(int maxSlots = kMaxSlots);
    // Releases this copy's locks, closes the database and deletes the slot file.
    ~clsGestorRed();
    clsGestorRed(const clsGestorRed&) = delete;
    clsGestorRed& operator=(const clsGestorRed&) = delete;

    bool booConectado() const;
    bool booActivo() const;
    // Registers this copy; the caller's folder name is left trimmed.
    bool booInicializar(QString& p_strCarpetaUsuarios);
    bool booInicializar(QString&& p_strCarpetaUsuarios) { return booInicializar(p_strCarpetaUsuarios); }
    bool booConectarAccesoCompartido();
    // On refusal this copy stays (or is again) connected shared, and False comes back.
    bool booConectarAccesoExclusivo();
    bool booBloquear(const QString& p_strObjeto, const QString& p_strValor);
    void Desbloquear(const QString& p_strObjeto, const QString& p_strValor);
    // True when this copy holds that lock (a write that takes it for a
    // moment then leaves it to its owner).
    bool booBloqueoPropio(const QString& p_strObjeto, const QString& p_strValor);
    // Why the last booBloquear failed when no other copy holds the lock (the
    // shared folder or its network database cannot be written), in our words
    // with SQLite's text in parentheses; "" when another copy holds it.
    const QString& strMotivoBloqueo() const { return m_strMotivoBloqueo; }
    // A refused lock's message: strMensaje alone when another copy holds the
    // lock, else followed on a new line by the cause.
    QString strConMotivoBloqueo(const QString& strMensaje) const;

    QString strBD_RED;
    QString strUsuarioenLinea;

    // Why the last connection failed. Only Refused means that another copy
    // holds the database; a missing or unusable database has already been
    // reported in a box naming the file.
    enum class ConnectFailure { None, Refused, Database, NotRegistered, NoDatabasePath };
    ConnectFailure lastConnectFailure() const { return m_lastFailure; }

    // Read-only views for start-up and tests.
    bool networkEnabled() const { return m_habilitado; }
    const QString& usersFolder() const { return m_carpetaUsuarios; }
    const QString& slotName() const { return m_strUsuario; }
    const QString& configurationFile() const { return m_strFicheroIniRed; }
    bool exclusive() const { return m_gate.isExclusive(); }

private:
    enum class SlotOpen { Taken, Busy, Retry, CannotCreate };

    void LeerConfiguracionRed();
    QString strLeerIniRed(const QString& fichero, const QString& seccion, const QString& clave);
    bool booCrearUsuario();
    SlotOpen booAbrirFicheroUsuario(const QString& ruta, int& err);
    QString strRutaUsuario(int numero) const;
    bool booConectar(bool exclusivo);
    bool connectSwitchedOff(bool exclusivo);
    void Desconectar();
    void BorrarBloqueos(bool exclusivo);
    QString strUsuarioBloqueo(const QString& objeto, const QString& valor);
    bool booUsuarioEnLinea(const QString& holder, LockedFile& holderSlot);
    void EliminarUsuario();
    QString strComponerRuta(const QString& carpeta, const QString& fichero) const;

    bool insertLock(const QString& objeto, const QString& valor, bool& duplicate);
    void lockFailed(const RuntimeError& e);
    void deleteOwnRows();
    void reportDatabaseProblem(const QString& detail);

    int m_maxSlots;
    bool m_habilitado = true;
    QString m_strFicheroIniRed;
    QString m_carpetaUsuarios;
    QString m_strUsuario;
    LockedFile m_slot;
    NetworkGate m_gate;
    std::unique_ptr<Database> m_db;
    ConnectFailure m_lastFailure = ConnectFailure::None;
    QString m_strMotivoBloqueo;
};

/*
 * Runs the reference-database steps on a worker thread started by the constructor. Each outcome is
 * stored in its own member and published by Hecho, which counts it under m_mutex and wakes Main.
 * Main's accessors block in Esperar until their step is counted or the worker has ended, then move
 * the outcome out. Terminar sets m_abandonar, so the worker's next Hecho returns false, and then
 * joins it; the destructor calls Terminar, so the thread never outlives the members it writes.
 */
#include "LecturaAnticipada.h"

#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "core/RuntimeError.h"
#include "library/BFG_FIC.h"

namespace QARNO_MAIN {

namespace {

// Creates a component and initialises it, keeping what happened.
template <class T, class Crear, class Iniciar>
Resultado<T> ejecutar(const Crear& crear, const Iniciar& iniciar) {
    // An exception from either crear or iniciar lands in error; if crear threw, objeto stays empty
    // and ok stays false.
    Resultado<T> r;
    try {
        r.objeto = crear();
        r.ok = iniciar(*r.objeto);
    } catch (...) {
        r.error = std::current_exception();
    }
    return r;
}

} // namespace

Resultado<ConexionBD> AbrirBDLectura(const FabricaArranque& fabrica, const QString& ruta) {
    return ejecutar<ConexionBD>(fabrica.nuevaConexionBD,
                                [&](ConexionBD& bd) { return bd.booAbrir(ruta, 0, true); });
}

Resultado<GestorMensajes> CargarMensajes(const FabricaArranque& fabrica, const QString& ruta) {
    return ejecutar<GestorMensajes>(fabrica.nuevoGestorMensajes, [&](GestorMensajes& m) {
        return m.booInicializar(ruta, QStringLiteral("IVA"), QStringLiteral("IVA"));
    });
}

Resultado<GestorPantallas> CargarPantallas(const std::function<GestorPantallasPtr()>& pantallas,
                                           ConexionBD& bd) {
    return ejecutar<GestorPantallas>(pantallas, [&](GestorPantallas& p) { return p.booInicializar(bd); });
}

Resultado<GestorObjetos> CargarObjetos(const FabricaArranque& fabrica, ConexionBD& bd) {
    return ejecutar<GestorObjetos>(fabrica.nuevoGestorObjetos, [&](GestorObjetos& o) {
        return o.booInicializar(*bd.dbBaseDatos(), QStringLiteral("OBJETOS"));
    });
}

Resultado<GestorFicheros> CargarFicheros(const FabricaArranque& fabrica, ConexionBD& bd) {
    return ejecutar<GestorFicheros>(fabrica.nuevoGestorFicheros, [&](GestorFicheros& f) {
        return f.booCargarFormato(*bd.dbBaseDatos(), QStringLiteral("MI_FORMATO_ENTRADA"));
    });
}

Resultado<GestorConexionesSQL> CargarConexionesSQL(const FabricaArranque& fabrica, ConexionBD& bd) {
    return ejecutar<GestorConexionesSQL>(fabrica.nuevoGestorConexionesSQL,
                                         [&](GestorConexionesSQL& c) { return c.booInicializar(bd); });
}

Resultado<Collection> CargarListas(ConexionBD& bd) {
    return ejecutar<Collection>([] { return std::make_shared<Collection>(); },
                                [&](Collection& listas) { return booCargarListas(bd, listas); });
}

Resultado<GestorErrores> CargarErrores(const FabricaArranque& fabrica, const QString& ruta) {
    return ejecutar<GestorErrores>(fabrica.nuevoGestorErrores, [&](GestorErrores& errores) {
        errores.strListaErrores = QStringLiteral("LISTA_ERRORES");
        errores.strMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        errores.strObjetos = QStringLiteral("OBJETOS");
        errores.strRutaBD = ruta;
        return errores.booInicializar();
    });
}

LecturaAnticipada::LecturaAnticipada(FabricaArranque fabrica)
    : m_fabrica(std::move(fabrica)),
      m_ruta(BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), QStringLiteral("QARNOR06.MDB"))) {
    // The check of table and column names, which both threads use, is made
    // ready here, before they run side by side.
    Database::isSafeIdentifier(QStringLiteral("OBJETOS"));
    // The thread starts in the body, after every member, the mutex and the result slots included,
    // has been constructed.
    m_hilo = std::thread([this] { Leer(); });
}

LecturaAnticipada::~LecturaAnticipada() {
    // Joining here keeps the thread from running on destroyed members; a std::thread still
    // joinable at destruction would end the program.
    Terminar();
}

void LecturaAnticipada::Leer() {
    // Each outcome is written before Hecho publishes it under the lock.
    m_bd = AbrirBDLectura(m_fabrica, m_ruta);
    // The worker's own hold on the connection, which Main takes at once.
    const ConexionBDPtr conexion = m_bd.objeto;
    if (Hecho(m_bd.ok && !m_bd.error)) {
        ConexionBD& bd = *conexion;
        // The && chain stops at the first step that fails, raises or finds m_abandonar set. A
        // failed step is still counted, so Main sees its outcome.
        const auto seguir = [&](const auto& r) { return Hecho(r.ok && !r.error); };
        // In the order of the steps; the user database's opening, between
        // the first two, is Main's own.
        (seguir(m_mensajes = CargarMensajes(m_fabrica, m_ruta)) &&
         seguir(m_pantallas = CargarPantallas(m_fabrica.nuevoGestorPantallas, bd)) &&
         seguir(m_objetos = CargarObjetos(m_fabrica, bd)) &&
         seguir(m_ficheros = CargarFicheros(m_fabrica, bd)) &&
         seguir(m_conexionesSQL = CargarConexionesSQL(m_fabrica, bd)) &&
         seguir(m_listas = CargarListas(bd)) && seguir(m_errores = CargarErrores(m_fabrica, m_ruta)));
    }
    // This is reached however the chain ended; m_terminado wakes every accessor whose step will
    // never be counted.
    std::lock_guard<std::mutex> cierre(m_mutex);
    m_terminado = true;
    m_avance.notify_all();
}

bool LecturaAnticipada::Hecho(bool ok) {
    std::lock_guard<std::mutex> cierre(m_mutex);
    // The count rises for a failed step too, so its accessor returns the failure instead of
    // waiting.
    ++m_hechos;
    m_avance.notify_all();
    return ok && !m_abandonar;
}

void LecturaAnticipada::Esperar(Paso paso) {
    std::unique_lock<std::mutex> cierre(m_mutex);
    // Step indices start at 0, so step p is in once m_hechos exceeds p. After the connection,
    // m_hechos is 1 and BDLectura (kBD, 0) returns.
    m_avance.wait(cierre, [&] { return m_hechos > paso || m_terminado; });
}

template <class T> Resultado<T> LecturaAnticipada::Tomar(Paso paso, Resultado<T>& r) {
    Esperar(paso);
    {
        std::lock_guard<std::mutex> cierre(m_mutex);
        // Example: the messages step fails, m_hechos stops at 2 and the worker ends. Pantallas
        // (kPantallas, 2) wakes on m_terminado, finds 2 <= 2 and gets this error.
        if (m_hechos <= paso) {
            // Not run: an earlier step failed, which Main has seen already.
            Resultado<T> noLeido;
            noLeido.error = std::make_exception_ptr(
                RuntimeError(QStringLiteral("No se ha leído la base de datos de lectura")));
            return noLeido;
        }
    }
    // The outcome is moved out and an empty one is left in its place, so a second call for the
    // same step gets no object, ok false and no error. Reading r after the lock is released holds
    // because the worker wrote it before taking the lock in Hecho.
    return std::exchange(r, Resultado<T>{});
}

Resultado<ConexionBD> LecturaAnticipada::BDLectura() {
    return Tomar(kBD, m_bd);
}
Resultado<GestorMensajes> LecturaAnticipada::Mensajes() {
    return Tomar(kMensajes, m_mensajes);
}
Resultado<GestorPantallas> LecturaAnticipada::Pantallas() {
    return Tomar(kPantallas, m_pantallas);
}
Resultado<GestorObjetos> LecturaAnticipada::Objetos() {
    return Tomar(kObjetos, m_objetos);
}
Resultado<GestorFicheros> LecturaAnticipada::Ficheros() {
    return Tomar(kFicheros, m_ficheros);
}
Resultado<GestorConexionesSQL> LecturaAnticipada::ConexionesSQL() {
    return Tomar(kConexionesSQL, m_conexionesSQL);
}
Resultado<Collection> LecturaAnticipada::Listas() {
    return Tomar(kListas, m_listas);
}
Resultado<GestorErrores> LecturaAnticipada::Errores() {
    return Tomar(kErrores, m_errores);
}

void LecturaAnticipada::Terminar() {
    {
        std::lock_guard<std::mutex> cierre(m_mutex);
        m_abandonar = true;
    }
    // A second call, such as the destructor's after an explicit one, finds nothing to join.
    if (m_hilo.joinable()) m_hilo.join();
}

} // namespace QARNO_MAIN

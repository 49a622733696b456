#pragma once

// The start-up steps that only read the reference database (its connection,
// the messages, the screens, the objects, the record format, the record
// mappings, the reference lists and the errors) can run ahead on a worker
// thread, from the KSV tool's start on, while the main thread waits for the
// tool and builds the splash, its first window. Each step
// of Main then takes its outcome at its own place in the order: the
// component made, whether it reported success, or the error it raised; so a
// step that fails still fails the start at the same point, with the same
// box. The reference database is the program's own read-only file: nothing
// that runs before those steps (the installation, the KSV tool) writes it.

#include "Main.h"

#include "core/Collection.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace QARNO_MAIN {

// A step's outcome: what it made, whether it reported success, the error it raised.
template <class T> struct Resultado {
    std::shared_ptr<T> objeto;
    bool ok = false;
    std::exception_ptr error;
};

// Each reference step's work, the same whether Main runs it in its place or
// the worker runs it ahead.
Resultado<ConexionBD> AbrirBDLectura(const FabricaArranque& fabrica, const QString& ruta);
Resultado<GestorMensajes> CargarMensajes(const FabricaArranque& fabrica, const QString& ruta);
// The screen component is the one made in any case before the splash, or,
// ahead, one of the worker's own.
Resultado<GestorPantallas> CargarPantallas(const std::function<GestorPantallasPtr()>& pantallas,
                                           ConexionBD& bd);
Resultado<GestorObjetos> CargarObjetos(const FabricaArranque& fabrica, ConexionBD& bd);
Resultado<GestorFicheros> CargarFicheros(const FabricaArranque& fabrica, ConexionBD& bd);
Resultado<GestorConexionesSQL> CargarConexionesSQL(const FabricaArranque& fabrica, ConexionBD& bd);
Resultado<Collection> CargarListas(ConexionBD& bd);
Resultado<GestorErrores> CargarErrores(const FabricaArranque& fabrica, const QString& ruta);

// The reference steps run ahead, in their order, on a thread of their own.
// The worker stops at the first step that does not succeed (Main stops
// there too) or when Main gives up. The reference connection is handed to
// Main with the first outcome, and Main calls nothing on it before it has
// taken the lists, the worker's last use of it.
class LecturaAnticipada {
public:
    // Starts on the program folder's reference database.
    explicit LecturaAnticipada(FabricaArranque fabrica);
    ~LecturaAnticipada();
    LecturaAnticipada(const LecturaAnticipada&) = delete;
    LecturaAnticipada& operator=(const LecturaAnticipada&) = delete;

    // Each waits until its step's outcome is in.
    Resultado<ConexionBD> BDLectura();
    Resultado<GestorMensajes> Mensajes();
    Resultado<GestorPantallas> Pantallas();
    Resultado<GestorObjetos> Objetos();
    Resultado<GestorFicheros> Ficheros();
    Resultado<GestorConexionesSQL> ConexionesSQL();
    Resultado<Collection> Listas();
    Resultado<GestorErrores> Errores();

    // The steps not begun yet are not run; returns when the worker has ended.
    void Terminar();

private:
    enum Paso { kBD, kMensajes, kPantallas, kObjetos, kFicheros, kConexionesSQL, kListas, kErrores, kPasos };
    void Leer();
    // Marks a step done; false when the worker is to stop.
    bool Hecho(bool ok);
    void Esperar(Paso paso);
    template <class T> Resultado<T> Tomar(Paso paso, Resultado<T>& r);

    const FabricaArranque m_fabrica;
    const QString m_ruta;
    Resultado<ConexionBD> m_bd;
    Resultado<GestorMensajes> m_mensajes;
    Resultado<GestorPantallas> m_pantallas;
    Resultado<GestorObjetos> m_objetos;
    Resultado<GestorFicheros> m_ficheros;
    Resultado<GestorConexionesSQL> m_conexionesSQL;
    Resultado<Collection> m_listas;
    Resultado<GestorErrores> m_errores;

    std::mutex m_mutex;
    std::condition_variable m_avance;
    int m_hechos = 0;         // steps whose outcome is in
    bool m_terminado = false; // the worker has ended
    bool m_abandonar = false;
    std::thread m_hilo;
};

} // namespace QARNO_MAIN

#pragma once

// The long-lived objects of a run: start-up creates them, every screen and
// record class reaches them here, and their release ends the run. main()
// owns the one VarGlobal; tests make their own with fakes inside.
// Reading a global that was never set, or was released, is a RuntimeError.

#include "components/ConexionBD.h"
#include "components/GestorConexionesSQL.h"
#include "components/GestorErrores.h"
#include "components/GestorFicheros.h"
#include "components/GestorIVA.h"
#include "components/GestorMensajes.h"
#include "components/GestorObjetos.h"
#include "components/GestorPantallas.h"
#include "core/Collection.h"
#include "core/RuntimeError.h"
#include "forms/ServiciosDeclaraciones.h"
#include "forms/ServiciosDeclarantes.h"
#include "forms/ServiciosPaginas.h"
#include "forms/ServiciosPresentacion.h"
#include "forms/ServiciosPrograma.h"

#include <QString>
#include <memory>
#include <optional>

class clsGestorRed;

// The application's first form, always the main window: what other windows call on it.
class FormularioPrincipal {
public:
    virtual ~FormularioPrincipal() = default;
    // Shows a help document ("IVA", "Normativa") at a bookmark.
    virtual void MostrarAyuda(const QString& p_strDocumento, const QString& p_strMarcador) = 0;
    // Opens a new declarant list; p_colAcotacion (may be null) holds the filters of an earlier visit.
    virtual void ListaDeclarantes(bool p_booNuevo, const QString& p_strNif, CollectionPtr p_colAcotacion) = 0;
};

namespace VarGlobalDetalle {
[[noreturn]] void NoDisponible(const char* nombre);
}

// A global object. Reading it through -> or * throws while it is unset;
// ref() gives the holder itself for the calls that take it by reference
// and may hand back another object.
template <class T> class Global {
public:
    explicit Global(const char* nombre) : m_nombre(nombre) {}
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    Global& operator=(std::shared_ptr<T> valor) {
        m_valor = std::move(valor);
        return *this;
    }
    T* operator->() const { return ref().get(); }
    T& operator*() const { return *ref(); }
    std::shared_ptr<T>& ref() {
        if (!m_valor) VarGlobalDetalle::NoDisponible(m_nombre);
        return m_valor;
    }
    const std::shared_ptr<T>& ref() const {
        if (!m_valor) VarGlobalDetalle::NoDisponible(m_nombre);
        return m_valor;
    }
    bool booAsignado() const { return m_valor != nullptr; }
    void Liberar() { m_valor.reset(); }

private:
    const char* m_nombre;
    std::shared_ptr<T> m_valor;
};

// A global text or flag: read with (), set by assignment.
template <class T> class GlobalValor {
public:
    explicit GlobalValor(const char* nombre) : m_nombre(nombre) {}
    GlobalValor(const GlobalValor&) = delete;
    GlobalValor& operator=(const GlobalValor&) = delete;

    GlobalValor& operator=(T valor) {
        m_valor = std::move(valor);
        return *this;
    }
    const T& operator()() const {
        if (!m_valor) VarGlobalDetalle::NoDisponible(m_nombre);
        return *m_valor;
    }
    bool booAsignado() const { return m_valor.has_value(); }
    void Liberar() { m_valor.reset(); }

private:
    const char* m_nombre;
    std::optional<T> m_valor;
};

class VarGlobal {
public:
    // The new object becomes the one varGlobal() answers until it is destroyed.
    VarGlobal();
    ~VarGlobal();
    VarGlobal(const VarGlobal&) = delete;
    VarGlobal& operator=(const VarGlobal&) = delete;

    Global<GestorPantallas> objGestorPantallas{"objGestorPantallas"};
    Global<GestorObjetos> objGestorObjetos{"objGestorObjetos"};
    Global<GestorConexionesSQL> objGestorConexionesSQL{"objGestorConexionesSQL"};
    Global<ConexionBD> objBDLectura{"objBDLectura"};
    Global<ConexionBD> objBDEscritura{"objBDEscritura"};
    Global<Collection> colListas{"colListas"};
    Global<GestorFicheros> objGestorFicheros{"objGestorFicheros"};
    Global<GestorMensajes> objGestorMensajes{"objGestorMensajes"};
    Global<clsGestorRed> objGestorRed{"objGestorRed"};
    Global<GestorErrores> objGestorErrores{"objGestorErrores"};
    Global<Collection> colConceptos{"colConceptos"};
    GlobalValor<QString> strConceptoADJ8{"strConceptoADJ8"};
    Global<GestorIVA> objGestorIVA{"objGestorIVA"};
    GlobalValor<QString> strRutaTrabajo{"strRutaTrabajo"};
    GlobalValor<bool> booModelo310{"booModelo310"};

    // What the parts of the program registered at start-up (empty in a new run).
    ServiciosPrograma serviciosPrograma;
    ServiciosDeclarantes serviciosDeclarantes;
    ServiciosDeclaraciones serviciosDeclaraciones;
    ServiciosPaginas serviciosPaginas;
    ServiciosPresentacion serviciosPresentacion;
    ServiciosGestorPresentaciones serviciosGestorPresentaciones;

    // The application's first form (not owned: the main window registers
    // itself when it opens and leaves when it closes).
    FormularioPrincipal& frmPrincipal() const;
    void setFrmPrincipal(FormularioPrincipal* formulario) { m_frmPrincipal = formulario; }
    bool booHayFrmPrincipal() const { return m_frmPrincipal != nullptr; }

private:
    FormularioPrincipal* m_frmPrincipal = nullptr;
    VarGlobal* m_anterior = nullptr;
};

// The globals of the run.
VarGlobal& varGlobal();

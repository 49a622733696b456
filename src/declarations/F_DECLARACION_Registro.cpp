// The editor's record over the program's return record class, and the
// editor's entry in the returns list.
#include "F_DECLARACION.h"

#include "CabeceraCalculada.h"
#include "MovimientosDeclaracion.h"
#include "UnidadTrabajo.h"
#include "clsDeclaracion.h"
#include "components/ConexionBD.h"
#include "core/ErrorTrap.h"
#include "forms/ServiciosDeclaraciones.h"
#include "forms/VarGlobal.h"

namespace {

// Wraps one shared clsDeclaracion that every editor call forwards to, and keeps the page record
// built from that same object, so the editor and its pages work on one record.
class RegistroEditorDeclaracion : public RegistroEditor {
public:
    // m_obj is declared before m_paginas, so it exists when registroPaginas receives it.
    RegistroEditorDeclaracion()
        : m_obj(std::make_shared<clsDeclaracion>()), m_paginas(registroPaginas(m_obj)) {}

    ClaveDeclaracion clave() const override {
        return {m_obj->strModelo, m_obj->strNif, m_obj->lngEjercicio, m_obj->strPeriodo, m_obj->lngSecuencia};
    }
    void fijarClave(const ClaveDeclaracion& c) override {
        m_obj->strModelo = c.strModelo;
        m_obj->strNif = c.strNif;
        m_obj->lngEjercicio = c.lngEjercicio;
        m_obj->strPeriodo = c.strPeriodo;
        m_obj->lngSecuencia = c.lngSecuencia;
    }
    bool booBAS_MEM(DataSetPtr& colDatos, const DataObjectPtr& declarante,
                    const DataObjectPtr& declaracion) override {
        return m_obj->booBAS_MEM(colDatos, declarante, *declaracion);
    }
    bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override {
        return m_obj->booMEM_BAS(colDatos, booAlta, strIdioma);
    }
    bool booGuardarYLeer(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma,
                         const std::function<void()>& leer) override {
        // The same store as booMEM_BAS, with the leer callback handed on, so Presentar reads what
        // it files inside the store's unit of work.
        return m_obj->booMEM_BAS(colDatos, booAlta, strIdioma, leer);
    }
    bool booLeerCabecera(DataSet& colDatos) override {
        // The header's own mapping alone: a read that finds nothing leaves
        // the set's header as it was.
        return trapped(QStringLiteral("Recuperar datos conexion"), false, [&] {
            QString error;
            // Reads through the write connection; the error text stays here, and a failure reaches
            // the caller only as false.
            return booLeerCabeceraEn(*varGlobal().objBDEscritura, colDatos, error);
        });
    }
    bool booLeerCabeceraCalculada(DataSet& colDatos) override {
        // Any exception becomes false, and ActualizarCabecera then blanks the header's result
        // fields.
        try {
            LeerCabeceraCalculada(*m_obj, colDatos);
            return true;
        } catch (...) {
            return false;
        }
    }
    bool VaciarProrratas() override { return m_obj->VaciarProrratas(); }
    RegistroDeclaracionPtr paraPaginas() override { return m_paginas; }
    bool booRecargar(DataSet& nuevo, const DataObjectPtr& declarante,
                     const DataObjectPtr& declaracion) override {
        // A record of its own: the editor's key stays until the move has succeeded.
        clsDeclaracion otra;
        // A non-owning pointer whose deleter does nothing, so it must not outlive the caller's
        // set.
        const DataSetPtr destino(&nuevo, [](DataSet*) {}); // the caller owns the set
        // A separate clsDeclaracion loads the return, so m_obj keeps the editor's current key
        // until booCambiarEjercicioPeriodo succeeds.
        return otra.booBAS_MEM(destino, declarante, *declaracion);
    }
    bool booCambiarEjercicioPeriodo(const DataSetPtr& colDatosGuardados, const QString& strIdioma) override {
        return ::booCambiarEjercicioPeriodo(*m_obj, colDatosGuardados, strIdioma);
    }

private:
    clsDeclaracionPtr m_obj;
    RegistroDeclaracionPtr m_paginas;
};

} // namespace

// By default there is no computed header, so ActualizarCabecera clears the result fields for
// records that do not override this.
bool RegistroEditor::booLeerCabeceraCalculada(DataSet&) {
    return false;
}

// Loads the whole return into a fresh set and copies only its header back; on failure colDatos is
// left untouched.
bool RegistroEditor::booLeerCabecera(DataSet& colDatos) {
    DataSetPtr leidos = DataSet::create();
    if (!booBAS_MEM(leidos, colDatos.object(QStringLiteral("DECLARANTE")),
                    colDatos.object(QStringLiteral("DECLARACION"))))
        return false;
    CopiarCabecera(*leidos, colDatos);
    return true;
}

RegistroEditorPtr nuevoRegistroEditor() {
    return std::make_shared<RegistroEditorDeclaracion>();
}

// Installs the opener in the shared services; the returns list can open an editor only after this
// has run.
void RegistrarEditor() {
    serviciosDeclaraciones().abrirEditor = [](QWidget*, const ServiciosDeclaraciones::Editor& datos,
                                              ServiciosDeclaraciones::AlCerrar alCerrar) {
        auto* editor = new F_DECLARACION();
        // Without a data set from the opener, the editor keeps its own default set.
        if (datos.colDatos) editor->colDatos = datos.colDatos;
        editor->booSimplificado = datos.booSimplificado;
        editor->strIdioma = datos.strIdioma;
        // The opener follows a move of the return at once.
        if (datos.alCambiarClave)
            QObject::connect(editor, &F_DECLARACION::ClaveCambiada, editor,
                             [f = datos.alCambiarClave](const DataSetPtr& d) { f(d); });
        // The opener takes back the data set the editor leaves.
        QObject::connect(editor, &VentanaHija::Cerrada, editor, [editor, alCerrar] {
            // Hands back the editor's colDatos as it is at close, which after a period move is the
            // moved return's set.
            if (alCerrar) alCerrar(editor->colDatos);
        });
        editor->Mostrar();
        // Reports success once the editor is shown; the outcome arrives later through alCerrar.
        return true;
    };
}

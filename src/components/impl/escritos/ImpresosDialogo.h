/*
 * One template implements all three letter interfaces. Its overrides only store what the caller
 * sets into a DatosEscrito, and nothing is checked or shown until Mostrar passes that data to a
 * DialogoEscrito of the template's TipoEscrito.
 */
#pragma once

#include "DialogoEscrito.h"
#include "components/ImpresoRectificacion.h"
#include "components/ImpresoRecurso.h"
#include "components/ImpresoRequerimiento.h"

// Our letter components: each keeps what the program hands over and shows
// it in a DialogoEscrito of its kind.
template <class Interfaz, TipoEscrito Tipo> class ImpresoDialogo : public Interfaz {
public:
    // The concept collection pointer is moved in, and the getter hands back the same pointer.
    void colConceptos(CollectionPtr conceptos) override { m_datos.conceptos = std::move(conceptos); }
    CollectionPtr colConceptos() const override { return m_datos.conceptos; }
    void strConceptoAdicional(const QString& texto) override { m_datos.conceptoAdicional = texto; }
    QString strConceptoAdicional() const override { return m_datos.conceptoAdicional; }
    void booIndicador(bool valor) override { m_datos.indicador = valor; }
    bool booIndicador() const override { return m_datos.indicador; }

    void Mostrar(const QString& strIdioma, const QString& strModelo, bool booPrueba) override;

    // Each Asignar stores the value and sets the caller's flag to true. No call ever sets it back
    // to false.
    void AsignarNIF(bool& b, const QString& v) override { asignar(b, m_datos.nif, v); }
    void AsignarNombre(bool& b, const QString& v) override { asignar(b, m_datos.nombre, v); }
    void AsignarCPO(bool& b, const QString& v) override { asignar(b, m_datos.cpo, v); }
    void AsignarDomicilio(bool& b, const QString& v) override { asignar(b, m_datos.domicilio, v); }
    void AsignarMunicipio(bool& b, const QString& v) override { asignar(b, m_datos.municipio, v); }
    void AsignarNumero(bool& b, const QString& v) override { asignar(b, m_datos.numero, v); }
    void AsignarPiso(bool& b, const QString& v) override { asignar(b, m_datos.piso, v); }
    void AsignarProvincia(bool& b, const QString& v) override { asignar(b, m_datos.provincia, v); }
    void AsignarTelefono(bool& b, const QString& v) override { asignar(b, m_datos.telefono, v); }
    void AsignarEmail(bool& b, const QString& v) override { asignar(b, m_datos.email, v); }
    void AsignarEscalera(bool& b, const QString& v) override { asignar(b, m_datos.escalera, v); }
    void AsignarPuerta(bool& b, const QString& v) override { asignar(b, m_datos.puerta, v); }

    // Read-only access to everything set so far.
    const DatosEscrito& datos() const { return m_datos; }

private:
    // Any value, an empty one included, counts as assigned.
    static void asignar(bool& booAsignado, QString& campo, const QString& valor) {
        campo = valor;
        booAsignado = true;
    }
    DatosEscrito m_datos;
};

using ImpresoRectificacionDialogo = ImpresoDialogo<ImpresoRectificacion, TipoEscrito::Rectificacion>;
using ImpresoRequerimientoDialogo = ImpresoDialogo<ImpresoRequerimiento, TipoEscrito::Requerimiento>;
using ImpresoRecursoDialogo = ImpresoDialogo<ImpresoRecurso, TipoEscrito::Recurso>;

#pragma once

#include "core/Collection.h"

#include <QString>

// What the three letter components have in common (ImpresoRectificacion,
// ImpresoRequerimiento, ImpresoRecurso): the concepts the letter offers, the
// additional concept, the indicator, the declarant's data and the showing
// of the letter. The program sets the properties and then calls Mostrar;
// the component shows the letter and prints it.
class ImpresoEscrito {
public:
    virtual ~ImpresoEscrito() = default;

    // The concepts offered, in their order (texts; an empty text holds a
    // place without offering anything).
    virtual void colConceptos(CollectionPtr conceptos) = 0;
    virtual CollectionPtr colConceptos() const = 0;
    // The additional concept: the tax the letter concerns.
    virtual void strConceptoAdicional(const QString& texto) = 0;
    virtual QString strConceptoAdicional() const = 0;
    // True: the letter names the additional concept as its subject.
    virtual void booIndicador(bool valor) = 0;
    virtual bool booIndicador() const = 0;

    // Shows the letter in the language for the model ("300"); returns when
    // it is closed. booPrueba marks the letter as made by a test build.
    virtual void Mostrar(const QString& strIdioma, const QString& strModelo, bool booPrueba) = 0;

    // The declarant's data. Each setter sets the caller's flag True when the
    // component has taken the value.
    virtual void AsignarNIF(bool& booAsignado, const QString& valor) = 0;
    virtual void AsignarNombre(bool& booAsignado, const QString& valor) = 0;
    virtual void AsignarCPO(bool& booAsignado, const QString& valor) = 0;       // postcode
    virtual void AsignarDomicilio(bool& booAsignado, const QString& valor) = 0; // street address
    virtual void AsignarMunicipio(bool& booAsignado, const QString& valor) = 0;
    virtual void AsignarNumero(bool& booAsignado, const QString& valor) = 0;
    virtual void AsignarPiso(bool& booAsignado, const QString& valor) = 0; // floor
    virtual void AsignarProvincia(bool& booAsignado, const QString& valor) = 0;
    virtual void AsignarTelefono(bool& booAsignado, const QString& valor) = 0;
    virtual void AsignarEmail(bool& booAsignado, const QString& valor) = 0;
    virtual void AsignarEscalera(bool& booAsignado, const QString& valor) = 0; // staircase
    virtual void AsignarPuerta(bool& booAsignado, const QString& valor) = 0;   // door
};

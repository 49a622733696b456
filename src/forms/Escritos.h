#pragma once

// The letters to the authority: the concept texts every letter offers, and
// the routines that hand them, with the language, to a letter component and
// show the letter. The caller creates the component before the call and
// releases it after; the declarant list first puts the declarant's data into
// it with AsignarDatosDA.

#include "components/ImpresoRectificacion.h"
#include "components/ImpresoRecurso.h"
#include "components/ImpresoRequerimiento.h"
#include "core/Version.h"

#include <QString>

struct ServiciosPrograma;

namespace QARNO_MAIN {

// (Re)loads colConceptos with the messages "ADJ" 1 to 7 of the language, in
// that order, and strConceptoADJ8 with "ADJ" 8. A concept that cannot be read
// is reported and keeps its place as an empty text.
void CargarConceptos(const QString& strIdioma);

// Prepare the component (a copy of the concepts, the additional concept, the
// indicator) and show the letter for model "300". The test flag given to the
// component is True when the program's revision is above 0.
void EscritoRectificacion(const QString& strIdioma, ImpresoRectificacion& objEscrito,
                          int intRevision = Version::revision);
void ContestacionRequerimiento(const QString& strIdioma, ImpresoRequerimiento& objEscrito,
                               int intRevision = Version::revision);
void RecursoReposicion(const QString& strIdioma, ImpresoRecurso& objEscrito,
                       int intRevision = Version::revision);

// Puts a declarant's data into a letter component, each setter given booFlag.
void AsignarDatosDA(ImpresoEscrito& objEscrito, const QString& strNif, const QString& strNombre,
                    const QString& strDomicilio, const QString& strNumero, const QString& strPiso,
                    const QString& strMunicipio, const QString& strCodigoPostal, const QString& strProvincia,
                    const QString& strTelefono, const QString& strEmail, const QString& strEscalera,
                    const QString& strPuerta, bool& booFlag);

// The main window's letter entries (each with a new component of its kind)
// and the load of the concepts at start-up and on a change of language.
void RegistrarEscritos(ServiciosPrograma& servicios);

} // namespace QARNO_MAIN

/*
 * Keeps the concept texts in the globals and prepares letter components. Each letter routine runs
 * its setup through a StepRunner: it hands the component its own copy of the concepts, the
 * additional concept and the indicator, then shows it for model "300". The letters read what
 * CargarConceptos leaves in colConceptos and strConceptoADJ8. RegistrarEscritos plugs these
 * routines into ServiciosPrograma, with a new component for each call.
 */
#include "Escritos.h"

#include "ServiciosPrograma.h"
#include "VarGlobal.h"
#include "core/ErrorTrap.h"

namespace QARNO_MAIN {

namespace {

// The model code that every letter is shown for.
const QString kModelo = QStringLiteral("300");

// The component gets its own copy of the concepts: whatever it does with
// its list leaves the program's concepts as they are.
CollectionPtr copiaConceptos() {
    // copyItemsTo fills the new collection from colConceptos, so colConceptos must already be set,
    // as CargarConceptos leaves it.
    auto copia = std::make_shared<Collection>();
    varGlobal().colConceptos->copyItemsTo(*copia);
    return copia;
}

void Mostrar(StepRunner& pasos, const QString& strIdioma, ImpresoEscrito& objEscrito, int intRevision) {
    // The test flag is intRevision > 0: revision 0 gives false, revision 2 gives true.
    pasos.step([&] { objEscrito.Mostrar(strIdioma, kModelo, intRevision > 0); });
}

// Rectification and requirement: additional concept, indicator, concepts.
void PrepararYMostrar(const QString& titulo, const QString& strIdioma, ImpresoEscrito& objEscrito,
                      int intRevision) {
    StepRunner pasos(titulo);
    pasos.step([&] { objEscrito.strConceptoAdicional(varGlobal().strConceptoADJ8()); });
    pasos.step([&] { objEscrito.booIndicador(true); });
    pasos.step([&] { objEscrito.colConceptos(copiaConceptos()); });
    // Rectificación and Requerimiento both come through here and differ only in the title and the
    // kind of component.
    Mostrar(pasos, strIdioma, objEscrito, intRevision);
}

} // namespace

void CargarConceptos(const QString& strIdioma) {
    StepRunner pasos(QStringLiteral("Cargar conceptos"));
    VarGlobal& g = varGlobal();
    pasos.step([&] {
        // Clearing in place keeps the same collection for any other holder of the shared pointer;
        // only the first call creates it.
        if (!g.colConceptos.booAsignado())
            g.colConceptos = std::make_shared<Collection>();
        else
            g.colConceptos->clear();
    });
    // Because the collection starts empty, concept n lands at position n (1-based), so each
    // position matches its message number.
    for (int n = 1; n <= 7; ++n) {
        // Declared inside the loop so each concept starts empty, and a failed read cannot carry
        // the previous concept's text into this place.
        QString texto;
        pasos.step(
            [&] { texto = g.objGestorMensajes->strTextoMensaje(QStringLiteral("ADJ"), n, strIdioma); });
        // An unreadable concept keeps its place, so that the later ones stay
        // at the positions the letters expect.
        pasos.step([&] { g.colConceptos->add(Value(texto)); });
    }
    // Message 8 is kept apart as the additional concept, not in the list.
    pasos.step([&] {
        g.strConceptoADJ8 = g.objGestorMensajes->strTextoMensaje(QStringLiteral("ADJ"), 8, strIdioma);
    });
}

void EscritoRectificacion(const QString& strIdioma, ImpresoRectificacion& objEscrito, int intRevision) {
    PrepararYMostrar(QStringLiteral("Rectificación"), strIdioma, objEscrito, intRevision);
}

void ContestacionRequerimiento(const QString& strIdioma, ImpresoRequerimiento& objEscrito, int intRevision) {
    PrepararYMostrar(QStringLiteral("Requerimiento"), strIdioma, objEscrito, intRevision);
}

void RecursoReposicion(const QString& strIdioma, ImpresoRecurso& objEscrito, int intRevision) {
    // The appeal takes the same values in its own order.
    StepRunner pasos(QStringLiteral("Recurso"));
    pasos.step([&] { objEscrito.colConceptos(copiaConceptos()); });
    pasos.step([&] { objEscrito.booIndicador(true); });
    pasos.step([&] { objEscrito.strConceptoAdicional(varGlobal().strConceptoADJ8()); });
    Mostrar(pasos, strIdioma, objEscrito, intRevision);
}

// booFlag goes by reference to each setter in turn, so whatever one setter makes of it is seen by
// the next setter and, at the end, by the caller.
void AsignarDatosDA(ImpresoEscrito& objEscrito, const QString& strNif, const QString& strNombre,
                    const QString& strDomicilio, const QString& strNumero, const QString& strPiso,
                    const QString& strMunicipio, const QString& strCodigoPostal, const QString& strProvincia,
                    const QString& strTelefono, const QString& strEmail, const QString& strEscalera,
                    const QString& strPuerta, bool& booFlag) {
    StepRunner pasos(QStringLiteral("AsignarDatosDA"));
    pasos.step([&] { objEscrito.AsignarNIF(booFlag, strNif); });
    pasos.step([&] { objEscrito.AsignarNombre(booFlag, strNombre); });
    pasos.step([&] { objEscrito.AsignarCPO(booFlag, strCodigoPostal); });
    pasos.step([&] { objEscrito.AsignarDomicilio(booFlag, strDomicilio); });
    pasos.step([&] { objEscrito.AsignarMunicipio(booFlag, strMunicipio); });
    pasos.step([&] { objEscrito.AsignarNumero(booFlag, strNumero); });
    pasos.step([&] { objEscrito.AsignarPiso(booFlag, strPiso); });
    pasos.step([&] { objEscrito.AsignarProvincia(booFlag, strProvincia); });
    pasos.step([&] { objEscrito.AsignarTelefono(booFlag, strTelefono); });
    pasos.step([&] { objEscrito.AsignarEmail(booFlag, strEmail); });
    pasos.step([&] { objEscrito.AsignarEscalera(booFlag, strEscalera); });
    pasos.step([&] { objEscrito.AsignarPuerta(booFlag, strPuerta); });
}

// Each entry makes a new component of its kind, holds it in escrito for the length of the call and
// uses the default revision from Version.
void RegistrarEscritos(ServiciosPrograma& servicios) {
    servicios.CargarConceptos = [](const QString& strIdioma) { CargarConceptos(strIdioma); };
    servicios.EscritoRectificacion = [](const QString& strIdioma) {
        const auto escrito = nuevoImpresoRectificacion();
        EscritoRectificacion(strIdioma, *escrito);
    };
    servicios.ContestacionRequerimiento = [](const QString& strIdioma) {
        const auto escrito = nuevoImpresoRequerimiento();
        ContestacionRequerimiento(strIdioma, *escrito);
    };
    servicios.RecursoReposicion = [](const QString& strIdioma) {
        const auto escrito = nuevoImpresoRecurso();
        RecursoReposicion(strIdioma, *escrito);
    };
}

} // namespace QARNO_MAIN

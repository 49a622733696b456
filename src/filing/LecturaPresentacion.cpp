// The editor's return as its filing run files it: stored, and read in the
// store's own unit of work (its declarant's record, its summary, its key,
// its pro-rata lines and the stamps its filing is compared with when it is
// recorded), so that no change of another workstation comes between the
// store and the read.
#include "ClsPresentacion.h"

#include "components/ConexionBD.h"
#include "components/GestorObjetos.h"
#include "core/ErrorTrap.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "declarants/clsDeclarante.h"
#include "declarations/CabeceraCalculada.h"
#include "forms/VarGlobal.h"

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDeclarante = QStringLiteral("DECLARANTE");

QString texto(const DataSet& d, const QString& objeto, const char* campo) {
    return varGlobal().objGestorObjetos->vntValor(objeto, QLatin1String(campo), *d.object(objeto)).toText();
}

// The key of the open return, as the filing list names its columns, with
// the name and the period's texts that tell the user which return it is.
CollectionPtr claveDeDatos(const DataSet& d) {
    auto clave = std::make_shared<Collection>();
    clave->add(Value(texto(d, kDeclarante, "NIF")), QStringLiteral("NIF"));
    for (const char* campo : {"PERIODO", "EJERCICIO", "MODELO", "SECUENCIA"})
        clave->add(Value(texto(d, kDeclaracion, campo)), QLatin1String(campo));
    clave->add(Value(texto(d, kDeclarante, "NOMBRE")), QStringLiteral("NOMBRE"));
    if (d.hasObject(QStringLiteral("CABECERA"))) {
        clave->add(Value(texto(d, QStringLiteral("CABECERA"), "PER_CAS")), QStringLiteral("DES_CAS"));
        clave->add(Value(texto(d, QStringLiteral("CABECERA"), "PER_EUS")), QStringLiteral("DES_EUS"));
    }
    return clave;
}

// The declarant's record as stored, into the set the run files. The editor
// loaded it when it opened and its store does not write it: a change
// another workstation made since is in the stamps read with the return, so
// the forms must carry it too. A declarant no longer stored fails the read.
void leerDeclarante(DataSet& d, const QString& idioma) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const QString nif = texto(d, kDeclarante, "NIF");
    auto leido = std::make_shared<DataObject>(kDeclarante);
    if (!clsDeclarante().booBAS_MEM(leido, nif))
        throw RuntimeError(textFor(idioma,
                                   "El declarante %1 no está en la base de datos: puede que otro usuario lo "
                                   "haya borrado.",
                                   "%1 aitortzailea ez dago datu-basean: beharbada beste erabiltzaile batek "
                                   "ezabatu du.")
                               .arg(trimBlanks(nif)));
    // Into the set's own record: whoever shows it shows it as stored.
    DataObject& registro = *d.object(kDeclarante);
    for (const QString& campo : objetos.lstNombresCampos(kDeclarante))
        objetos.AsignarValor(kDeclarante, campo, objetos.vntValor(kDeclarante, campo, *leido), registro);
}

} // namespace

bool ClsPresentacion::booGuardarIndividual(DataSet& colDatos, CollectionPtr& colClave) {
    const QString titulo = QStringLiteral("Declaración Conjunta");
    if (!guardarIndividual)
        return trapped(titulo, false, [&]() -> bool {
            throw RuntimeError(textFor(strIdioma,
                                       "La presentación de la declaración no tiene cómo guardarla.",
                                       "Aitorpenaren aurkezpenak ez du hura gordetzeko modurik."));
        });
    CollectionPtr clave;
    if (!guardarIndividual([&] {
            try {
                leerDeclarante(colDatos, strIdioma);
                // The summary as the store left it: the result type that the
                // payment step, the account and the recording follow is the
                // one of the figures filed, whatever the editor's header showed.
                LeerCabeceraEn(*varGlobal().objBDEscritura, colDatos);
                clave = claveDeDatos(colDatos);
                LeerLineasProrrata(colDatos);
                AnotarSellos(*clave, sellosDeclaracion(*clave));
            } catch (...) {
                // The store fails with it: the user is told what was not
                // done, and why.
                clave.reset();
                throw RuntimeError(textFor(strIdioma, "La declaración no se ha guardado ni presentado. %1",
                                           "Aitorpena ez da gorde, ezta aurkeztu ere. %1")
                                       .arg(describeException(std::current_exception())));
            }
        }))
        return false;
    // A store that did not read is no store this run can file.
    if (!clave)
        return trapped(titulo, false, [&]() -> bool {
            throw RuntimeError(textFor(strIdioma, "La declaración no se ha leído al guardarla.",
                                       "Aitorpena ez da irakurri gordetzean."));
        });
    colClave = clave;
    return true;
}

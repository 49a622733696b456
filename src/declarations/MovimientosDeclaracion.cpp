#include "MovimientosDeclaracion.h"

#include "UnidadTrabajo.h"
#include "clsProrrata.h"
#include "components/ConexionBD.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/FuncConversionYColecciones.h"

#include <vector>

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kProrrata = QStringLiteral("PRORRATA");

const GestorObjetos& objetos() {
    return *varGlobal().objGestorObjetos;
}

void asignar(const DataSet& datos, const QString& objeto, const QString& campo, const Value& valor) {
    objetos().AsignarValor(objeto, campo, valor, *datos.object(objeto));
}

// Puts back every field of every object of the data set as the copy holds
// them; the set and its objects keep their identity for their holders.
void restaurar(const DataSet& datos, const DataSet& respaldo) {
    for (const auto& e : respaldo.entries()) {
        const auto original = std::dynamic_pointer_cast<DataObject>(e->value.toObject());
        if (!original || !datos.hasObject(e->key)) continue;
        DataObject& actual = *datos.object(e->key);
        for (const QString& campo : original->fieldNames())
            actual.setField(campo, original->field(campo));
    }
}

// The ORDEN of every stored pro-rata line of a return, ascending.
std::vector<int> ordenesProrrata(const QString& nif, int ejercicio, int secuencia) {
    ConexionBD& bd = *varGlobal().objBDEscritura;
    Collection filas;
    if (!bd.booConsultar(
            SentenciaSQL(QStringLiteral("SELECT ORDEN FROM PRORRATA WHERE DEC_NIF = ? AND EJERCICIO = ? "
                                        "AND SECUENCIA = ? ORDER BY ORDEN"),
                         {Value(nif), Value(QString::number(ejercicio)), Value(secuencia)}),
            filas))
        throw RuntimeError(bd.strUltimoError());
    std::vector<int> ordenes;
    for (int i = 1; i <= filas.count(); ++i)
        ordenes.push_back(filas.objectAt<Collection>(i)->item(1).toInt());
    return ordenes;
}

// Every stored pro-rata line of a return, each in a data set of its own
// under "PRORRATA". A line that does not load fails the whole step.
std::vector<DataSetPtr> RecuperarProrratas(const QString& nif, int ejercicio, int secuencia) {
    std::vector<DataSetPtr> lineas;
    for (int orden : ordenesProrrata(nif, ejercicio, secuencia)) {
        auto linea = std::make_shared<DataObject>();
        if (!clsProrrata().booBAS_MEM(linea, orden, nif, ejercicio, secuencia)) throw FalloGrabacion();
        auto datos = DataSet::create();
        datos->addObject(linea, kProrrata);
        lineas.push_back(datos);
    }
    return lineas;
}

// Stores the lines again under another year and sequence number; the order
// numbers and the data stay, and a return that holds more lines than a user
// may add keeps them all.
void ActualizarProrratas(const std::vector<DataSetPtr>& lineas, int ejercicio, int secuencia,
                         const QString& strIdioma) {
    for (const DataSetPtr& linea : lineas) {
        asignar(*linea, kProrrata, QStringLiteral("EJERCICIO"), Value(ejercicio));
        asignar(*linea, kProrrata, QStringLiteral("SECUENCIA"), Value(secuencia));
        GuardarProrrata(linea, true, strIdioma, false);
    }
}

// The user's own quotas of a simplified annual return, which belong to its year.
void VaciarCuotasUsuario(const DataSet& datos) {
    const QString objeto = QStringLiteral("DEC_391");
    const Value cero(Currency::fromUnits(0));
    for (int n = 1; n <= 5; ++n) {
        asignar(datos, objeto, QStringLiteral("USU_CTA_SOP_RS_%1").arg(n), cero);
        asignar(datos, objeto, QStringLiteral("USU_CTA_MIN_RS_%1").arg(n), cero);
    }
    for (int n = 1; n <= 3; ++n)
        asignar(datos, objeto, QStringLiteral("USU_CTA_SOP_AG_%1").arg(n), cero);
}

// Runs a step of a unit of work under its own title: a failure that is not
// already a store's message is told with that title once the unit has
// rolled back.
template <class F> auto conTitulo(const QString& titulo, F&& paso) {
    try {
        return paso();
    } catch (const FalloGrabacion&) {
        throw;
    } catch (const RuntimeError& e) {
        throw FalloGrabacion(e.description(), titulo);
    }
}

// Whether a return has been filed: its DESTINO in the returns list is not "-".
// A query that cannot run counts as not filed.
bool booPresentada(const clsDeclaracion& d, int secuencia) {
    Collection filas;
    if (!varGlobal().objBDEscritura->booConsultar(
            SentenciaSQL(
                QStringLiteral("SELECT DESTINO FROM LISTA_DECLARACIONES WHERE NIF = ? AND MODELO = ? AND "
                               "EJERCICIO = ? AND PERIODO = ? AND SECUENCIA = ?"),
                {Value(d.strNif), Value(d.strModelo), Value(QString::number(d.lngEjercicio)),
                 Value(d.strPeriodo), Value(secuencia)}),
            filas) ||
        filas.count() == 0)
        return false;
    return filas.objectAt<Collection>(1)->item(1).toText() != QLatin1String("-");
}

} // namespace

bool booCambiarEjercicioPeriodo(clsDeclaracion& objDeclaracion, const DataSetPtr& colDatosGuardados,
                                const QString& strIdioma) {
    const QString titulo = QStringLiteral("Mostrar Periodo");
    DataSetPtr respaldo;
    clsDeclaracion trabajo = objDeclaracion;
    const bool ok = booUnidadDeTrabajo(
        titulo,
        [&] {
            if (!colDatosGuardados)
                throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
            respaldo = colDatosGuardados->copy();
            const DataSet& datos = *colDatosGuardados;
            const DataObject& declaracion = *datos.object(kDeclaracion);
            const QString periodo = declaracion.field(QStringLiteral("PERIODO")).toText();
            const int ejercicio = FuncConversionYColecciones::lngBAS_MEM(
                declaracion.field(QStringLiteral("EJERCICIO")).toText());
            if (periodo == objDeclaracion.strPeriodo && ejercicio == objDeclaracion.lngEjercicio) {
                GuardarDeclaracion(trabajo, colDatosGuardados, false, strIdioma);
                return;
            }
            // The stored return is addressed by its previous key, whichever part changed.
            asignar(datos, kDeclaracion, QStringLiteral("PERIODO"), Value(objDeclaracion.strPeriodo));
            asignar(datos, kDeclaracion, QStringLiteral("EJERCICIO"), Value(objDeclaracion.lngEjercicio));
            asignar(datos, kDeclaracion, QStringLiteral("SECUENCIA"), Value(objDeclaracion.lngSecuencia));
            const bool con390 = objDeclaracion.strModelo == QLatin1String("390");
            std::vector<DataSetPtr> lineas;
            if (con390)
                lineas = conTitulo(QStringLiteral("Recuperar prorratas"), [&] {
                    return RecuperarProrratas(objDeclaracion.strNif, objDeclaracion.lngEjercicio,
                                              objDeclaracion.lngSecuencia);
                });
            EliminarDeclaracion(trabajo, colDatosGuardados, objDeclaracion.lngEjercicio, strIdioma);

            asignar(datos, kDeclaracion, QStringLiteral("PERIODO"), Value(periodo));
            asignar(datos, kDeclaracion, QStringLiteral("EJERCICIO"), Value(ejercicio));
            trabajo.strPeriodo = periodo;
            trabajo.lngEjercicio = ejercicio;
            AsignarSiguienteSecuencia(trabajo, colDatosGuardados);
            if (objDeclaracion.strModelo == QLatin1String("391") && ejercicio != objDeclaracion.lngEjercicio)
                conTitulo(QStringLiteral("Vaciar cuotas usuario"), [&] { VaciarCuotasUsuario(datos); });
            GuardarDeclaracion(trabajo, colDatosGuardados, true, strIdioma);
            if (con390)
                conTitulo(QStringLiteral("Actualizar prorratas"), [&] {
                    ActualizarProrratas(lineas, trabajo.lngEjercicio, trabajo.lngSecuencia, strIdioma);
                });
        },
        falloGrabarDeclaracion(strIdioma));
    if (ok)
        objDeclaracion = trabajo;
    else if (respaldo)
        restaurar(*colDatosGuardados, *respaldo);
    return ok;
}

bool booCopiarDeclaracion(const DataObjectPtr& colDeclarante, const Collection& filaOrigen,
                          const QString& strIdioma, DataSetPtr& colCopia) {
    const QString titulo = QStringLiteral("Copiar Declaracion");
    clsDeclaracion d;
    auto copia = DataSet::create();
    int secuenciaOrigen = 0;
    const bool cargada = trapped(titulo, false, [&] {
        secuenciaOrigen =
            FuncConversionYColecciones::lngBAS_MEM(filaOrigen.item(QStringLiteral("SECUENCIA")).toText());
        return d.booBAS_MEM(copia, colDeclarante, filaOrigen);
    });
    if (!cargada) {
        // The return is not there as the list shows it: nothing is stored.
        msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 1, strIdioma), Msg::Information, titulo);
        return false;
    }
    const bool ok = booUnidadDeTrabajo(
        titulo,
        [&] {
            AsignarSiguienteSecuencia(d, copia);
            GuardarDeclaracion(d, copia, true, strIdioma);
            if (d.strModelo == QLatin1String("390"))
                conTitulo(QStringLiteral("Copiar prorratas"), [&] {
                    ActualizarProrratas(RecuperarProrratas(d.strNif, d.lngEjercicio, secuenciaOrigen),
                                        d.lngEjercicio, d.lngSecuencia, strIdioma);
                });
        },
        falloGrabarDeclaracion(strIdioma));
    if (!ok) return false;
    colCopia = copia;
    if (trapped(titulo, true, [&] { return booPresentada(d, secuenciaOrigen); })) {
        auto texto = [&](int n) {
            return QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), n, strIdioma);
        };
        msgBox(texto(72) + QLatin1Char(' ') + texto(73), Msg::Information, texto(71));
    }
    return true;
}

// The rule driver: recalculation and validation by the screen modules.
#include "GestorIVAMotor.h"

#include "MotorInterno.h"
#include "NoImplementada.h"

#include "core/RuntimeError.h"

using namespace MotorIVA;

// ---------------------------------------------------------------- recalculation

const ModuloPantalla* GestorIVAMotor::moduloPantalla(const QString& strPantalla) const {
    const ModuloPantalla* modulo = m_registro.buscar(trimBlanks(strPantalla));
    if (!modulo && !booPantallaConocida(strPantalla))
        throw RuntimeError(QStringLiteral("La pantalla '%1' no es del gestor de IVA").arg(strPantalla), 5);
    return modulo; // nullptr: a screen of the program without rules yet
}

const ModuloPantalla& GestorIVAMotor::moduloEscrito(const QString& strPantalla, const char* operacion) const {
    if (const ModuloPantalla* modulo = moduloPantalla(strPantalla)) return *modulo;
    noImplementada(QStringLiteral("GestorIVA.%1 %2").arg(QLatin1String(operacion), trimBlanks(strPantalla)),
                   m_strIdioma);
}

void GestorIVAMotor::ejecutarCalculos(const ModuloPantalla& modulo, DataSet& colDatos,
                                      const QString& strObjeto) const {
    const EntornoReglas e = entorno();
    for (const ReglaCalculo& regla : modulo.calculos) {
        if (!strObjeto.isEmpty() && !mismoNombre(regla.strObjeto, strObjeto)) continue;
        // A screen may span objects that a data set of another caller lacks.
        if (!colDatos.hasObject(regla.strObjeto)) continue;
        // Each rule reads only the fields it declares.
        const ContextoReglas ctx(colDatos, e, regla.entradas, &modulo.reubicaciones,
                                 modulo.strPantalla + QLatin1Char(' ') +
                                     nombreCampo(regla.strObjeto, regla.strCampo));
        if (std::optional<Value> v = regla.formula(ctx))
            escribir(colDatos, regla.strObjeto, regla.strCampo, *v);
    }
}

QString GestorIVAMotor::modeloConjunto(const DataSet& colDatos) const {
    const QString declaracion = m_nombres[Declaracion];
    if (!colDatos.hasObject(declaracion))
        throw RuntimeError(QStringLiteral("El conjunto de datos no contiene el objeto '%1'").arg(declaracion),
                           5);
    QString modelo = textoCampo(colDatos, declaracion, QStringLiteral("MODELO"));
    if (modelo.isEmpty() && colDatos.hasObject(m_nombres[Declarante]))
        modelo = strModeloDeclaracion(*colDatos.object(m_nombres[Declarante]), *colDatos.object(declaracion));
    return modelo;
}

// A return is recalculated only when every screen of its chain has its rules:
// the chain as far as it is written would leave totals out of step.
void GestorIVAMotor::RecalcularDeclaracion(DataSet& colDatos) {
    for (const QString& pantalla : cadenaPantallas(modeloConjunto(colDatos)))
        moduloEscrito(pantalla, "RecalcularDeclaracion");
    for (const QString& pantalla : cadenaPantallas(modeloConjunto(colDatos)))
        ejecutarCalculos(*m_registro.buscar(pantalla), colDatos, QString());
}

void GestorIVAMotor::CalcularPantalla(DataSet& colDatos, const QString& strPantalla) {
    ejecutarCalculos(moduloEscrito(strPantalla, "CalcularPantalla"), colDatos, QString());
}

void GestorIVAMotor::CalcularObjeto(DataSet& colDatos, const QString& strObjeto) {
    QString modelo;
    if (colDatos.hasObject(m_nombres[Declaracion])) {
        modelo = modeloConjunto(colDatos);
    } else {
        for (const char* m : {"300", "331", "310", "390", "391"})
            if (mismoNombre(strObjetoModelo(QLatin1String(m)), strObjeto)) modelo = QLatin1String(m);
    }
    for (const QString& pantalla : cadenaPantallas(modelo))
        moduloEscrito(pantalla, "CalcularObjeto");
    for (const QString& pantalla : cadenaPantallas(modelo))
        ejecutarCalculos(*m_registro.buscar(pantalla), colDatos, strObjeto);
}

// After a switch from 331 to 330 the set's DEC_300 holds only the 331's
// result, copied across: the 330 result and its split into an amount to
// compensate or to pay are computed again from the adjustments (the rules
// of "F_RESUL2" on DEC_300). Any other set is left as it is, and
// running it twice changes nothing more.
void GestorIVAMotor::AjustarCambioModelo(DataSet& colDatos) {
    const QString dec300 = m_nombres[Dec300];
    if (modeloConjunto(colDatos) != QLatin1String("330") || !colDatos.hasObject(dec300)) return;
    ejecutarCalculos(moduloEscrito(QStringLiteral("F_RESUL2"), "AjustarCambioModelo"), colDatos, dec300);
}

// ---------------------------------------------------------------- validation

bool GestorIVAMotor::booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                                        const Collection* extra) {
    const ModuloPantalla& modulo = moduloEscrito(strPantalla, "booValidarPantalla");
    // The rows handed over (the pro-rata rows of "F_INFA") are what the
    // rules that declare their object's rows read.
    QHash<QString, DataRows> filas;
    if (extra) {
        // Rows handed over stand for all of their objects' rows, none included.
        for (const ReglaValidacion& regla : modulo.validaciones)
            for (const QString& entrada : regla.entradas)
                if (entrada.endsWith(QLatin1String("[]"))) filas[entrada.chopped(2).toUpper()];
        for (int i = 1; i <= extra->count(); ++i) {
            const DataObjectPtr fila = extra->objectAt<DataObject>(i);
            if (!fila || fila->name().isEmpty())
                throw RuntimeError(
                    QStringLiteral("La fila %1 entregada a la validación de %2 no es un objeto")
                        .arg(i)
                        .arg(strPantalla),
                    5);
            filas[fila->name().toUpper()].push_back(fila);
        }
    }
    EntornoReglas e = entorno();
    e.filas = &filas;
    const ContextoReglas ctx(colDatos, e);
    bool bloqueante = false;
    for (const ReglaValidacion& regla : modulo.validaciones) {
        // As for the computed fields: a screen may span objects that a data
        // set of another caller lacks (the invoice series of a return of
        // another model).
        if (!colDatos.hasObject(regla.strObjeto)) continue;
        // The condition reads the fields it declares and the validation's own field.
        const ContextoReglas ctxRegla(
            colDatos, e, regla.entradas + QStringList{nombreCampo(regla.strObjeto, regla.strCampo)},
            &modulo.reubicaciones, modulo.strPantalla + QLatin1Char(' ') + QString::number(regla.lngCodigo));
        if (!regla.incumple(ctxRegla)) continue;
        const bool campoGeneral = regla.strCampo.isEmpty() || regla.strCampo == QLatin1String("$GENERAL");
        const QString valor = campoGeneral ? QString() : ctx.valor(regla.strObjeto, regla.strCampo).toText();
        const QStringList textos = regla.textos ? regla.textos(ctxRegla) : QStringList();
        const bool aviso = regla.gravedad == ReglaValidacion::Aviso;
        errores.AgregarError(regla.lngCodigo, regla.strObjeto,
                             aviso ? ListaErrores::Aviso : ListaErrores::Error, regla.strCampo, valor, 0, 0,
                             textos.value(0), textos.value(1), textos.value(2));
        if (!aviso) bloqueante = true;
    }
    return !bloqueante;
}

// ---------------------------------------------------------------- pro-rata lines

std::optional<Currency> GestorIVAMotor::curPorcentajeProrrata(Currency curTotal,
                                                              Currency curDeducible) const {
    return ReglasComunes::porcentajeProrrata(curTotal, curDeducible);
}

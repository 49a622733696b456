// The notice after a page: a return stored with an amount to compensate
// that no longer has one, while the next return has already taken an
// amount over from it. It only informs, once per opening of the editor.
#include "F_DECLARACION.h"

#include "SucesionPeriodos.h"
#include "clsDeclaracion.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

void F_DECLARACION::AvisoPosterior() {
    if (!booYaNoCompensar() || !booCompensaba) return;
    if (!booExistePosterior()) return;
    booCompensaba = false;
    msgBox(strMensaje(58), Msg::Information,
           textFor(strIdioma, QStringLiteral("AVISO"), QStringLiteral("OHARRA")));
}

// True when the return, as it now stands in the data set, has no positive
// amount to compensate.
bool F_DECLARACION::booYaNoCompensar() {
    return trapped(QStringLiteral("Ya no compensar"), true, [&] {
        const QString modelo = objDeclaracion->clave().strModelo;
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        auto importe = [&](const char* objeto, const char* campo) {
            const QString o = QLatin1String(objeto);
            return objetos.vntValor(o, QLatin1String(campo), *colDatos->object(o)).toCurrency();
        };
        const Currency cero;
        if (modelo == QLatin1String("300") || modelo == QLatin1String("320") ||
            modelo == QLatin1String("330"))
            return !(importe("DEC_300", "COMPENSAR") > cero);
        if (modelo == QLatin1String("310")) return !(importe("DEC_310", "RES_COMPENSAR") > cero);
        if (modelo == QLatin1String("331")) {
            // A refund asked for means nothing is carried forward any more.
            if (importe("DEC_331", "RES_DEV") != cero) return true;
            return !(importe("DEC_331", "RES_COMP") > cero);
        }
        if (modelo == QLatin1String("390")) return !(importe("DEC_390", "A_COMP") > cero);
        if (modelo == QLatin1String("391")) return !(importe("DEC_391", "A_COMPENSAR") > cero);
        return true;
    });
}

// True when the declarant's next return exists and stores a compensated
// amount that is not zero. The latest sequence of that return counts.
bool F_DECLARACION::booExistePosterior() {
    return trapped(QStringLiteral("Existe Posterior"), false, [&] {
        VarGlobal& g = varGlobal();
        const ClaveDeclaracion clave = objDeclaracion->clave();
        const auto iniPer = g.colListas->object<Collection>(QStringLiteral("INI_PER"));
        SucesionPeriodos::ClavePosterior siguiente;
        // A period missing from the list of periods has no next period.
        if (!trappedVoid(QStringLiteral("Mes posterior"), [&] {
                siguiente = SucesionPeriodos::clavePosterior(clave.strModelo, clave.lngEjercicio,
                                                             clave.strPeriodo, *iniPer);
            }))
            siguiente = {clave.strModelo, clave.lngEjercicio, QString()};
        return clsDeclaracion::booCompensoImporte(clave.strNif, siguiente.strModelo, siguiente.lngEjercicio,
                                                  siguiente.strPeriodo);
    });
}

/*
 * Gathers the rules of every screen into one registry, names the screens the component accepts,
 * orders a model's screens and holds the table of tax situations. registroEstandar calls each
 * screen's module function and registers what it returns. The annual devengado and deducible pages
 * are not modules of their own: they are the quarterly modules moved by reubicar to DEC_390 under
 * their annual screen names. The situation table is one static vector that
 * numeroSituacionesElegidas, camposSituacion and textoSituacion all walk in the same order, so a
 * flag field and its texts stay paired by index.
 */
#include "Pantallas.h"

#include "components/CadenaPaginas.h"
#include "core/Text.h"

RegistroPantallas registroEstandar() {
    RegistroPantallas registro;
    // One line per screen with rules.
    registro.registrar(pantallaDeclarante());
    registro.registrar(pantallaPeriodo());
    registro.registrar(pantallaDevengado());
    registro.registrar(pantallaDeducible());
    registro.registrar(pantallaAjustesTrimestral());
    registro.registrar(pantallaResultadoTrimestral());
    registro.registrar(pantallaAjustes331());
    registro.registrar(pantallaResultado331());
    registro.registrar(pantallaResultado390());
    registro.registrar(pantallaActividades310());
    registro.registrar(pantallaAgricolas310());
    // The annual return reads the manual mark of its quotas from "DECLARACION".
    registro.registrar(reubicar(pantallaDevengado(), QStringLiteral("F_DEVEN_390"),
                                QStringLiteral("DECLARACION"), QStringLiteral("DEC_390"),
                                {QStringLiteral("DEVEN_MANUAL")}));
    // Unlike the devengado copy above, this call passes no field list, so no field of the
    // deductible page is read from "DECLARACION".
    registro.registrar(reubicar(pantallaDeducible(), QStringLiteral("F_DEDU_390"),
                                QStringLiteral("DECLARACION"), QStringLiteral("DEC_390")));
    registro.registrar(pantallaAjustesAnual());
    registro.registrar(pantallaInformacionAnual());
    registro.registrar(pantallaOperacionesEspeciales());
    registro.registrar(pantallaLibrosFacturas());
    registro.registrar(pantallaRegimenGeneral310());
    registro.registrar(pantallaAjustes310());
    registro.registrar(pantallaResultado310());
    registro.registrar(pantallaProrrata());
    registro.registrar(pantallaActividades391());
    registro.registrar(pantallaAgricolas391());
    registro.registrar(pantallaAjustesSimplificado391());
    registro.registrar(pantallaRegimenGeneral391());
    registro.registrar(pantallaAjustes391());
    registro.registrar(pantallaResultado391());
    return registro;
}

bool booPantallaConocida(const QString& strPantalla) {
    // The screens of the declarant, the period and the pro-rata line, and
    // every page and screen of the chains.
    static const QStringList conocidas =
        QStringList{"F_DECLARANTE", "F_PERIODO", "F_PRORRATA"} + paginasCadenas();
    // The list is built on the first call and reused; a name matches after trimBlanks and
    // regardless of case, so "f_periodo" is accepted as "F_PERIODO".
    return conocidas.contains(trimBlanks(strPantalla), Qt::CaseInsensitive);
}

QStringList cadenaPantallas(const QString& strModelo) {
    // F_PERIODO is put first whatever the model, so a model whose chain has no steps still yields
    // the one-element list {"F_PERIODO"}.
    QStringList cadena = {"F_PERIODO"};
    for (const PasoCadena& p : cadenaModelo(strModelo))
        cadena << p.strPantalla;
    return cadena;
}

// A function-local static, built once; every helper below indexes it in this order.
const std::vector<SituacionTributaria>& situacionesTributarias() {
    // The Spanish text of the simplified regime holds "SIMPLIFICADO" in
    // capitals: the declarant list tells simplified-regime declarants by it.
    static const std::vector<SituacionTributaria> situaciones = {
        {"SIT_TRIB_GE", "ST_GRANEMP", QStringLiteral("GRAN EMPRESA"), QStringLiteral("ENPRESA HANDIA")},
        {"SIT_TRIB_EXP", "ST_EXP", QStringLiteral("EXPORTADOR Y OTROS OPERADORES ECONÓMICOS"),
         QStringLiteral("ESPORTATZAILEA ETA BESTE OPERADORE EKONOMIKOAK")},
        {"SIT_TRIB_RES", "ST_RES", QStringLiteral("RÉGIMEN GENERAL"), QStringLiteral("ARAUBIDE OROKORRA")},
        {"SIT_TRIB_SIMP", "ST_SIMP", QStringLiteral("RÉGIMEN SIMPLIFICADO"),
         QStringLiteral("ARAUBIDE ERRAZTUA")},
    };
    return situaciones;
}

int numeroSituacionesElegidas(const ContextoReglas& ctx, const QString& strObjeto,
                              bool booCamposDeclaracion) {
    // Each set flag adds one, so a result of 2 or more means a corrupt choice of several
    // situations, 0 means none.
    int elegidas = 0;
    for (const SituacionTributaria& s : situacionesTributarias())
        if (ctx.marca(strObjeto,
                      QLatin1String(booCamposDeclaracion ? s.campoDeclaracion : s.campoDeclarante)))
            ++elegidas;
    return elegidas;
}

QStringList camposSituacion(const QString& strObjeto, bool booCamposDeclaracion) {
    QStringList campos;
    // One field per situation, in table order: the caller relies on entry i naming the flag of
    // situation i.
    for (const SituacionTributaria& s : situacionesTributarias())
        campos << nombreCampo(strObjeto,
                              QLatin1String(booCamposDeclaracion ? s.campoDeclaracion : s.campoDeclarante));
    return campos;
}

ReglaCalculo textoSituacion(const QString& strObjeto, bool booCamposDeclaracion, const char* strCampo,
                            bool booEuskera) {
    const QStringList marcas = camposSituacion(strObjeto, booCamposDeclaracion);
    std::vector<std::pair<QString, Value>> opciones;
    // marcas comes from camposSituacion in the same table order, so marcas[i] is the flag of
    // situacionesTributarias()[i]; with four situations i runs 0 to 3.
    for (size_t i = 0; i < situacionesTributarias().size(); ++i) {
        const SituacionTributaria& s = situacionesTributarias()[i];
        opciones.emplace_back(marcas[static_cast<int>(i)], Value(booEuskera ? s.strTextoEus : s.strTextoCas));
    }
    return Regla::segunMarca(nombreCampo(strObjeto, QLatin1String(strCampo)), opciones);
}

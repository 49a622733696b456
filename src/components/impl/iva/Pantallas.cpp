#include "Pantallas.h"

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
    // The annual return reads the manual mark of its quotas from "DECLARACION".
    registro.registrar(reubicar(pantallaDevengado(), QStringLiteral("F_DEVEN_390"),
                                QStringLiteral("DECLARACION"), QStringLiteral("DEC_390"),
                                {QStringLiteral("DEVEN_MANUAL")}));
    registro.registrar(reubicar(pantallaDeducible(), QStringLiteral("F_DEDU_390"),
                                QStringLiteral("DECLARACION"), QStringLiteral("DEC_390")));
    return registro;
}

bool booPantallaConocida(const QString& strPantalla) {
    static const QStringList conocidas = {// declarants and returns
                                          "F_DECLARANTE", "F_PERIODO", "F_PRORRATA",
                                          // general-regime pages
                                          "F_DEVEN", "F_DEVEN_390", "F_DEDU", "F_DEDU_390", "F_REGU1",
                                          "F_REGU2", "F_REGU3", "F_RESUL1", "F_RESUL2", "F_RESUL3", "F_INFA",
                                          "F_OPERESP", "F_LIBFAC",
                                          // simplified-regime pages
                                          "F_ACT1", "F_ACT2", "F_ACT3", "F_ACT4", "F_ACT_RG", "F_ACT_RG1",
                                          "F_REGU4", "F_REGU5", "F_REGU6", "F_RESUL4", "F_RESUL5"};
    return conocidas.contains(trimBlanks(strPantalla), Qt::CaseInsensitive);
}

QStringList cadenaPantallas(const QString& strModelo) {
    const QString modelo = trimBlanks(strModelo);
    QStringList cadena = {"F_PERIODO"};
    if (modelo == QLatin1String("300") || modelo == QLatin1String("320") || modelo == QLatin1String("330"))
        cadena << "F_DEVEN"
               << "F_DEDU"
               << "F_REGU2"
               << "F_RESUL2";
    else if (modelo == QLatin1String("331"))
        cadena << "F_DEVEN"
               << "F_DEDU"
               << "F_REGU3"
               << "F_RESUL3";
    else if (modelo == QLatin1String("390"))
        cadena << "F_DEVEN_390"
               << "F_DEDU_390"
               << "F_REGU1"
               << "F_RESUL1"
               << "F_INFA"
               << "F_OPERESP"
               << "F_LIBFAC";
    else if (modelo == QLatin1String("310"))
        cadena << "F_ACT1"
               << "F_ACT2"
               << "F_ACT_RG1"
               << "F_REGU4"
               << "F_RESUL4";
    else if (modelo == QLatin1String("391"))
        cadena << "F_ACT3"
               << "F_ACT4"
               << "F_REGU5"
               << "F_ACT_RG"
               << "F_REGU6"
               << "F_RESUL5"
               << "F_LIBFAC";
    return cadena;
}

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
    int elegidas = 0;
    for (const SituacionTributaria& s : situacionesTributarias())
        if (ctx.marca(strObjeto,
                      QLatin1String(booCamposDeclaracion ? s.campoDeclaracion : s.campoDeclarante)))
            ++elegidas;
    return elegidas;
}

QStringList camposSituacion(const QString& strObjeto, bool booCamposDeclaracion) {
    QStringList campos;
    for (const SituacionTributaria& s : situacionesTributarias())
        campos << nombreCampo(strObjeto,
                              QLatin1String(booCamposDeclaracion ? s.campoDeclaracion : s.campoDeclarante));
    return campos;
}

ReglaCalculo textoSituacion(const QString& strObjeto, bool booCamposDeclaracion, const char* strCampo,
                            bool booEuskera) {
    const QStringList marcas = camposSituacion(strObjeto, booCamposDeclaracion);
    std::vector<std::pair<QString, Value>> opciones;
    for (size_t i = 0; i < situacionesTributarias().size(); ++i) {
        const SituacionTributaria& s = situacionesTributarias()[i];
        opciones.emplace_back(marcas[static_cast<int>(i)], Value(booEuskera ? s.strTextoEus : s.strTextoCas));
    }
    return Regla::segunMarca(nombreCampo(strObjeto, QLatin1String(strCampo)), opciones);
}

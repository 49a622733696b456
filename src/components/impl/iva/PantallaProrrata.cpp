// Rules of the pro-rata line editor ("F_PRORRATA", object PRORRATA): the
// activity code and the kind of pro-rata, both required and from their
// lists; amounts that are not negative, the deductible part not above the
// total; the percentage between 0 and 100. Nothing is computed: the editor
// shows the percentage from the two amounts itself.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
QString linea(const char* campo) {
    return nombreCampo(QStringLiteral("PRORRATA"), QLatin1String(campo));
}
} // namespace

ModuloPantalla pantallaProrrata() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_PRORRATA");
    m.validaciones = {
        Regla::vacio(CodigosError::FaltaActividadProrrata, linea("PR_CNAE")),
        Regla::noEnLista(CodigosError::CodigoNoEnLista, linea("PR_CNAE"), QStringLiteral("CNAE")),
        Regla::vacio(CodigosError::TipoProrrataNoValido, linea("PR_TIPO")),
        Regla::noEnLista(CodigosError::TipoProrrataNoValido, linea("PR_TIPO"),
                         QStringLiteral("TIPO_PRORRATA")),
        Regla::noNegativo(linea("PR_IM_OP")),
        Regla::noNegativo(linea("PR_IM_DED")),
        Regla::mayorQueCampo(CodigosError::DeducibleSuperaTotal, linea("PR_IM_DED"), linea("PR_IM_OP")),
        Regla::fueraDeRango(CodigosError::PorcentajeFueraDeRango, linea("PR_POR"), Currency(),
                            Currency::fromUnits(100)),
    };
    return m;
}

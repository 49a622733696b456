#pragma once

// Codes of the findings of the tax-calculation component. Their texts, in
// both languages, are rows of the error list (data/reference/590_iva_errores.sql).
namespace CodigosError {
enum : int {
    EpigrafeNoTrimestral = 71, // the quarterly model 310 does not accept the epigraph

    // Declarant ("F_DECLARANTE")
    FaltaNif = 501,
    NifNoValido = 502,
    FaltaNombre = 503,
    SituacionNoElegida = 504, // none, or more than one, chosen
    SiglasNoValidas = 505,
    ProvinciaNoValida = 506,
    CodigoPostalNoValido = 507,
    CodigoPostalOtraProvincia = 508, // warning
    SeccionNoValida = 509,
    EpigrafeNoValido = 510,
    FaltaDescripcionActividad = 511,
    FaltaActividadPrincipal = 512,   // warning
    EpigrafeNoSimplificado = 513,    // warning
    CuentaIncompleta = 514,
    CuentaDigitosControl = 515,

    // Period ("F_PERIODO")
    FaltaEjercicio = 521,
    EjercicioNoAdmitido = 522,
    FaltaPeriodo = 523,
    PeriodoNoAdmitido = 524,

    // Code checks of the pro-rata lines
    CnaeNoValido = 531,
    TipoProrrataNoValido = 532,
};
} // namespace CodigosError

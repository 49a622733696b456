#pragma once

// Codes of the findings of the tax-calculation component. Their texts, in
// both languages, and their kind are rows of the error list (LISTA_ERRORES);
// the codes 5xx are the component's own (data/reference/590_iva_errores.sql).
namespace CodigosError {
enum : int {
    // Declarant ("F_DECLARANTE")
    FaltaNif = 1,
    NifNoValido = 2,
    FaltaNombre = 3,
    SiglasNoValidas = 4,
    ProvinciaNoValida = 5,
    SeccionNoValida = 6,
    EpigrafeNoValido = 7,
    CodigoPostalNoValido = 8,
    SituacionNoElegida = 9, // none, or more than one, chosen
    CuentaNoValida = 10,
    FaltaDomicilio = 11, // warning
    FaltaTelefono = 12,  // warning
    EpigrafeNoSimplificado = 14,
    CodigoPostalOtraProvincia = 508, // warning
    FaltaDescripcionActividad = 511,
    FaltaActividadPrincipal = 512, // warning

    // Period ("F_PERIODO")
    FaltaEjercicio = 20,
    FaltaPeriodo = 21,
    PeriodoNoAdmitido = 22,
    EjercicioNoAdmitido = 522,

    // Quarterly return pages ("F_DEVEN", "F_DEDU", "F_REGU2", "F_RESUL2")
    ImporteNegativo = 30,
    CuotaNoCorrespondeAviso = 32, // a quota typed by hand
    PorcentajeFueraDeRango = 33,
    ComplementariaSinAnterior = 43, // warning
    VenzaroSinPorcentaje = 530,     // warning: box 29 not zero, box 30 empty or zero

    // Result page of model 331 ("F_RESUL3")
    DevolucionNegativa331 = 560,        // the variable amounts take away more than the refund
    ImporteVariableSinDevolucion = 561, // warning: variable amounts with no refund, not counted

    // Adjustments of model 331 ("F_REGU3")
    Sin331ADevolver = 562,   // box 37 not negative: nothing to refund
    Sin331Operaciones = 563, // no operation with a right to a refund (boxes 33 to 36)

    // Result page of the annual return ("F_RESUL1")
    ComplementariaNegativa390 = 570,        // a complementary return that pays less than the earlier one
    ComplementariaSinAnterior390 = 571,     // warning: boxes 61 and 62 both zero
    ComplementariaDevolucionMayor390 = 573, // a complementary refund larger than the earlier one's
    // Annual summary ("F_REGU1")
    PorcentajesNoSuman100 = 572, // warning: a territorial table whose percentages do not add up to 100

    // Invoice series of the annual returns ("F_LIBFAC")
    FacturasSinSerie = 590,       // first or last number without a series
    FacturasPrimeroMayor = 591,   // the first number above the last
    RestofacNoEmpiezaEnUno = 592, // the series RESTOFAC of row 12 not counted from 1
    SerieSinNumeros = 593,        // warning: a series without its numbers
    // Result page of model 310 ("F_RESUL4")
    ComplementariaNegativa310 = 600,    // a complementary return that pays less than the earlier one
    ComplementariaSinAnterior310 = 601, // warning: box 86 empty

    // Simplified-regime activities
    EpigrafeNoTrimestral = 71, // the quarterly model 310 does not accept the epigraph
    EpigrafeSinCifras = 540,   // no modules or percentages for the epigraph in the year

    // Annual information ("F_INFA"): warnings that the page answers by
    // ticking (95, 97) or unticking (96, 98) a pro-rata mark, and two
    // about box 100 that are stored as they stand.
    ProrrataGeneralSinMarcar = 95,  // general pro-rata lines, PR_GNAL not ticked
    ProrrataGeneralSinLineas = 96,  // PR_GNAL ticked, no general line
    ProrrataEspecialSinMarcar = 97, // special pro-rata lines, PR_ESP not ticked
    ProrrataEspecialSinLineas = 98, // PR_ESP ticked, no special line
    ProrrataSuperaCuotas = 114,     // box 100 above box 99 with a mark ticked
    ProrrataSinCuotaPrevia = 580,   // a mark ticked with box 100 empty

    // Code checks of the pro-rata lines
    CodigoNoEnLista = 13, // activity code (CNAE)
    TipoProrrataNoValido = 111,
    // The pro-rata line ("F_PRORRATA")
    FaltaActividadProrrata = 110,
    DeducibleSuperaTotal = 113,

    // Agricultural activities of model 391 ("F_ACT4")
    EpigrafeAgricolaNoAdmitido391 = 620, // not an agricultural epigraph of the annual return

    // Result page of model 391 ("F_RESUL5")
    ComplementariaNegativa391 = 630,        // a complementary return that pays less than the earlier one
    ComplementariaSinAnterior391 = 631,     // warning: boxes 130 and 131 both zero
    ComplementariaDevolucionMayor391 = 632, // a complementary refund larger than the earlier one's
};
} // namespace CodigosError

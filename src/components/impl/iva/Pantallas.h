#pragma once

#include "Reglas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The screens of the tax-calculation component.
//
// Each screen with rules is one module (a function that returns its
// ModuloPantalla, in a file of its own) registered in registroEstandar()
// (Pantallas.cpp). Adding a screen's rules is writing its module and adding
// one line there. The annual variant of a page is the same module moved to
// the annual object under its own screen name, also one line:
// registro.registrar(reubicar(modulo, "F_DEVEN_390", "DECLARACION", "DEC_390", {"DEVEN_MANUAL"})).

ModuloPantalla pantallaDeclarante(); // "F_DECLARANTE"
ModuloPantalla pantallaPeriodo();    // "F_PERIODO"
// The quarterly return's pages (PantallasLiquidacion.cpp); the first two
// also run, moved to "DEC_390", as the annual return's "F_DEVEN_390" and "F_DEDU_390".
ModuloPantalla pantallaDevengado();           // "F_DEVEN"
ModuloPantalla pantallaDeducible();           // "F_DEDU"
ModuloPantalla pantallaAjustesTrimestral();   // "F_REGU2"
ModuloPantalla pantallaResultadoTrimestral(); // "F_RESUL2"
// The rules that follow a quarterly result (fields "OBJETO.CAMPO"): below
// zero it is to compensate, above zero to pay; a complementary return pays
// what the earlier one left unpaid; surcharge and interest count only on a
// result to pay, and the debt is nothing otherwise.
struct CamposResultadoTrimestral {
    QString resultado, compensar, ingresar, complementaria, ingresadoAntes, restante, recargo, intereses,
        total;
};
void reglasResultadoTrimestral(ModuloPantalla& m, const CamposResultadoTrimestral& c);
// The adjustments page of models 330 and 331 (PantallasAjustes331.cpp).
ModuloPantalla pantallaAjustes331(); // "F_REGU3"
// The result page of model 331 (PantallasResultado331.cpp).
ModuloPantalla pantallaResultado331(); // "F_RESUL3"
// The result page of the annual return (PantallasResultado390.cpp), and the
// type of its result: "I" above zero, "S" at zero, below zero the chosen
// "C" or "D" ("C" while neither is chosen).
ModuloPantalla pantallaResultado390(); // "F_RESUL1"
QString tipoResultado390(Currency resultado, const QString& tipoElegido);
// The rules that settle an annual summary (fields "OBJETO.CAMPO"): the
// result is the difference less the year's payments plus its refunds; its
// type follows tipoResultado390 and its amount goes, positive, to the box of
// that type; a complementary return to pay pays the amount to pay less what
// the earlier one paid plus what it was refunded, and one to refund pays
// what the earlier one was refunded beyond the refund now due; surcharge
// and interest count, and are checked, only while the type is "I". The
// codes are those of the complementary return that pays less than the
// earlier one, of the one that names nothing of the earlier one (a
// warning) and of the complementary refund larger than the earlier one's.
struct CamposResultadoAnual {
    QString diferencia, ingresado, devuelto, resultado, tipo, compensar, devolver, ingresar, complementaria,
        ingresadoAntes, devueltoAntes, restante, recargo, intereses, total;
    int codigoComplementariaNegativa = 0;
    int codigoComplementariaSinAnterior = 0;
    int codigoComplementariaDevolucionMayor = 0;
};
void reglasResultadoAnual(ModuloPantalla& m, const CamposResultadoAnual& c);
// The adjustments page of the annual summary (PantallasAjustes390.cpp).
ModuloPantalla pantallaAjustesAnual(); // "F_REGU1"
// The annual summary's last pages (PantallasAnualResto.cpp): the annual
// information with its checks, and the rules of the special operations
// and the invoice series.
ModuloPantalla pantallaInformacionAnual();      // "F_INFA"
ModuloPantalla pantallaOperacionesEspeciales(); // "F_OPERESP"
ModuloPantalla pantallaLibrosFacturas();        // "F_LIBFAC"
// The simplified regime's activity pages of model 310 (PantallasSimplificado.cpp).
ModuloPantalla pantallaActividades310(); // "F_ACT1"
ModuloPantalla pantallaAgricolas310();   // "F_ACT2"
// The general-regime part, the totals and the result of model 310 (PantallasLiquidacion310.cpp).
ModuloPantalla pantallaRegimenGeneral310(); // "F_ACT_RG1"
ModuloPantalla pantallaAjustes310();        // "F_REGU4"
ModuloPantalla pantallaResultado310();      // "F_RESUL4"
// The general-regime part of a simplified-regime return (the leasing of
// real estate): the rate, the accrued quota of the base while the manual
// mark is "" or "N", and the result, the quota less the deductible VAT of
// each box of deducibles; every box but those of sinSigno is not negative,
// and a quota typed by hand that is not the base at the rate is asked about.
struct CamposRegimenGeneral {
    QString pantalla, manual, base, tipo, cuota;
    QStringList deducibles;
    QString resultado;
    QStringList sinSigno; // deducibles that may be negative (regularisations)
};
ModuloPantalla pantallaRegimenGeneral(const CamposRegimenGeneral& c);
// The pro-rata line editor (PantallaProrrata.cpp).
ModuloPantalla pantallaProrrata(); // "F_PRORRATA"
// The activity pages of model 391.
ModuloPantalla pantallaActividades391(); // "F_ACT3"

// The modules of an activity by modules of a simplified-regime return, as
// its page computes the activity's quota (PantallasSimplificado.cpp): each
// module with a row in the epigraph's module table for the year, its units
// and amount per unit, and the one factor that multiplies them all: the
// correction index, on model 310 a seasonal activity's seasonal index
// (booTemporadaEnCuota), or 1.
struct ModulosActividad {
    struct Modulo {
        int intNumero = 0;
        QString strCodigo; // the module's code; "" where it does not apply
        Currency curUnidades;
        Currency curImporteUnidad;
    };
    std::vector<Modulo> modulos; // in module order
    Currency curFactor = Currency::fromUnits(1);
    // Units x amount per unit x factor over the modules, exact, in 10^-12 units.
    __int128 cuota() const;
};
class CatalogoIVA;
ModulosActividad modulosActividad(const CatalogoIVA& catalogo, const QString& tabla, const QString& anio,
                                  const QString& epigrafe, Currency indiceCorrector, const QString& temporada,
                                  bool booTemporadaEnCuota, const std::function<Currency(int)>& unidades);
// The module grid's rows of an activity: per module its amount (units x
// amount per unit), corrected (x the factor) and its share of the payment on
// account (x the percentage), in cents, each column adding up to the
// rounding of its exact total, that is to the activity's figure on the page;
// booRedondeoLlevado tells that some module shows a cent carried from the
// rounding of the modules before it.
struct FilaModulo {
    int intNumero = 0;
    QString strCodigo;
    Currency curUnidades, curImporteUnidad, curImporte, curCorregido, curCuenta;
};
struct FilasModulos {
    std::vector<FilaModulo> filas;
    bool booRedondeoLlevado = false;
};
FilasModulos filasModulos(const ModulosActividad& actividad, Currency porcentajeCuenta);
ModuloPantalla pantallaAgricolas391(); // "F_ACT4"
// The totals, the general-regime part and the result of model 391 (PantallasLiquidacion391.cpp).
ModuloPantalla pantallaAjustesSimplificado391(); // "F_REGU5"
ModuloPantalla pantallaRegimenGeneral391();      // "F_ACT_RG"
ModuloPantalla pantallaAjustes391();             // "F_REGU6"
ModuloPantalla pantallaResultado391();           // "F_RESUL5"

// Every screen that has rules.
RegistroPantallas registroEstandar();

// Every screen that the program hands to the component; a name outside this
// list is a mistake of the caller.
bool booPantallaConocida(const QString& strPantalla);

// The screens of a return of a model in the order of its page chain
// (components/CadenaPaginas.h), the period screen first, since it carries
// the return's tax situation.
QStringList cadenaPantallas(const QString& strModelo);

// The tax situations: the option's flag field in the declarant and in the
// return, and the texts that the return editor and the declarant list show.
struct SituacionTributaria {
    const char* campoDeclarante;  // "SIT_TRIB_GE" ...
    const char* campoDeclaracion; // "ST_GRANEMP" ...
    QString strTextoCas;
    QString strTextoEus;
};
const std::vector<SituacionTributaria>& situacionesTributarias();
// The number of situations whose flag holds "S" in an object (declarant or
// return fields).
int numeroSituacionesElegidas(const ContextoReglas& ctx, const QString& strObjeto, bool booCamposDeclaracion);
// The flag fields of the situations in an object, "OBJETO.CAMPO".
QStringList camposSituacion(const QString& strObjeto, bool booCamposDeclaracion);
// The rule that gives the text field strCampo the text of the chosen
// situation, in Spanish or in Basque; the text stays as it is while no
// situation, or a corrupt choice of several, is chosen.
ReglaCalculo textoSituacion(const QString& strObjeto, bool booCamposDeclaracion, const char* strCampo,
                            bool booEuskera);

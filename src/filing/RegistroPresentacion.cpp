/*
 * Hooks filing into two shared service tables by assigning lambdas, so each call to
 * RegistrarPresentacion replaces whatever hooks were there. The editor's validation and filing
 * hooks each build a fresh ClsPresentacion set to the caller's language, and hand back only texts
 * and flags. The presentation component's hooks create its filing object and open its dialogs,
 * reading from and writing back to the component they are given.
 */
#include "RegistroPresentacion.h"

#include "ClsPresentacion.h"
#include "F_DATOS_BANCARIOS.h"
#include "F_PARAMETROS_IMPRESION.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/ServiciosPresentacion.h"

void RegistrarPresentacion() {
    serviciosPresentacion().booValidarPresentacion = [](const DataSetPtr& colDatos, const QString& strTipo,
                                                        const QString& strIdioma, QStringList& textos) {
        ClsPresentacion presentacion;
        presentacion.strIdioma = strIdioma;
        Collection errores;
        const bool booValida = presentacion.booValidarPresentacion(*colDatos, strTipo, errores);
        // errores counts from 1. textos can gain warning texts even when booValida is true,
        // because warnings alone do not fail a validation.
        for (int i = 1; i <= errores.count(); ++i)
            textos << errores.item(i).toText();
        return booValida;
    };
    // The editor files its open return on a component of the run's own.
    serviciosPresentacion().booRealizarPresentacion =
        [](const DataSetPtr& colDatos, const QString& strTipo, const QString& strIdioma,
           const GuardadoPresentacion& guardar, bool& booVenzaNetMostrado) {
            ClsPresentacion presentacion;
            presentacion.strIdioma = strIdioma;
            presentacion.guardarIndividual = guardar;
            bool refrescar = false;
            GestorPresentaciones* componente = nullptr;
            // refrescar and componente are filled by the run but dropped here. Only the result and
            // the VenzaNet flag reach the editor.
            const bool ok = presentacion.booRealizarPresentacion(*colDatos, strTipo, refrescar, componente);
            booVenzaNetMostrado = presentacion.booVenzaNetMostrado;
            return ok;
        };

    ServiciosGestorPresentaciones& s = serviciosGestorPresentaciones();
    s.NuevoObjetoPresentacion = [](const QString& strIdioma) -> std::unique_ptr<IPresentacionCallbacks> {
        // The component owns the returned object through the callbacks interface, which the
        // unique_ptr conversion on return requires ClsPresentacion to implement.
        auto objeto = std::make_unique<ClsPresentacion>();
        objeto->strIdioma = strIdioma;
        return objeto;
    };
    s.DialogoParametros = [](GestorPresentaciones& componente, QWidget* propietario) {
        F_PARAMETROS_IMPRESION frm(propietario);
        DialogoParametrosImpresion& valores = frm;
        valores = componente.objDialogoParametros();
        frm.MostrarDialogoParametros();
        componente.objDialogoParametros() = valores;
    };
    s.DatosBancarios = [](GestorPresentaciones& componente, QWidget* propietario) {
        // The bank data and payment form hooks share one helper and one objGrabarDatosBanco, and
        // differ only in the form and its name.
        MostrarFormularioBancario(componente.frmDatosBancarios(), QStringLiteral("F_DATOS_BANCARIOS"),
                                  componente.strIdioma, componente.objGrabarDatosBanco, propietario);
    };
    s.FormaPago = [](GestorPresentaciones& componente, QWidget* propietario) {
        MostrarFormularioBancario(componente.frmFormaPago(), QStringLiteral("F_FORMA_PAGO"),
                                  componente.strIdioma, componente.objGrabarDatosBanco, propietario);
    };
    // The payment step of an Internet selection of several returns: the
    // user confirms how many payments go with a direct debit.
    s.FormaPagoConjunta = [](GestorPresentaciones& componente, int lngConEntidad, int lngSinEntidad,
                             bool& booCancelar, QWidget*) {
        // With 3 returns with a bank and 1 without, the Spanish text reads "...domiciliación
        // bancaria: 3" and "...sin domiciliación: 1".
        const QString texto =
            textFor(componente.strIdioma,
                    QStringLiteral("Declaraciones a ingresar con domiciliación bancaria: %1\n"
                                   "Declaraciones a ingresar sin domiciliación: %2\n\n¿Desea continuar?"),
                    QStringLiteral("Helbideratzearekin ordaintzeko aitorpenak: %1\n"
                                   "Helbideratzerik gabe ordaintzeko aitorpenak: %2\n\nJarraitu nahi duzu?"))
                .arg(lngConEntidad)
                .arg(lngSinEntidad);
        // Any answer other than Yes cancels, and with DefaultButton2 the default choice is No.
        booCancelar = prompts().message(texto, Msg::Question + Msg::YesNo + Msg::DefaultButton2,
                                        componente.strTitulo) != Msg::Yes;
    };
}

#pragma once

#include "components/GestorPresentaciones.h"
#include "core/Collection.h"
#include "core/DataSet.h"

#include <QString>
#include <functional>
#include <memory>

class ClsObjGrabarDatosBanco;

// Payment form and bank data at filing time: the bank-data form of one
// return filed over the Internet with a payment due, the counts of a
// selection's payment returns with and without a bank entity, and the
// change of a listed return's payment form.

// What the payment steps ask of the presentation component.
class PresentacionPago {
public:
    virtual ~PresentacionPago() = default;
    // Set to a new object before every form is shown; the component stores
    // the bank data that its forms accept through it.
    std::shared_ptr<ClsObjGrabarDatosBanco> objGrabarDatosBanco;
    virtual FormularioDatosBancarios& frmDatosBancarios() = 0;
    virtual FormularioDatosBancarios& frmFormaPago() = 0;
    // Modal; the form's answer is in it when they return.
    virtual void MostrarDatosBancarios() = 0;
    virtual void MostrarFormaPago() = 0;
    // One of the component's messages, "M_MENSAJE3" to "M_MENSAJE6".
    virtual void MostrarMensaje(const QString& strClave) = 0;
};

// The number a text begins with: blanks skipped, an optional sign, digits;
// 0 for a text that does not begin with a number.
qint64 lngValorNumerico(const QString& texto);
// A bank entity is given when its numeric value is not 0 ("0000" and "" are
// none). One test for the three places that ask.
bool booHayEntidad(const QString& strEntidad);
// The two control digits of a bank account: entity (4 digits), branch (4),
// control digits (2), account (10).
bool booCuentaCorrecta(const QString& strEntidad, const QString& strSucursal, const QString& strDC,
                       const QString& strCuenta);

// For one return filed over the Internet: when its result is a payment due,
// shows the bank-data form filled from "DECLARANTE" and copies accepted
// changes back into it (never the NIF). cancelar: the user did not accept
// (also after a failure, so the filing stops). refrescar becomes True when
// the bank data were changed; it never goes back to False.
// p_selloCuenta: the change stamp of the declarant's account that the
// caller holds, or null; the form's store replaces it by the one its own
// write gives while the stored one is still the caller's
// (ClsObjGrabarDatosBanco).
void MostrarAvisoInternetDBancarios(PresentacionPago& componente, DataSet& colDatos,
                                    const std::function<bool(const QString&, const DataSet&)>& booAIngresar,
                                    bool& cancelar, bool& refrescar, qint64* p_selloCuenta = nullptr);

// Counts the rows of a selection (items: rows keyed by column name) whose
// "TIPO_RDO" is "I", with and without a bank entity in "ENTIDAD".
void voidCalculoFormaPago(int& intConEntidad, int& intSinEntidad, const Collection& filas);

// The change of the payment form of one row of the filing list.
bool booModificarFormaPago(PresentacionPago& componente, const Collection& fila, const QString& strIdioma);

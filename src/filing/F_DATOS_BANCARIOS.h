#pragma once

// The bank-data form: the account from which a payment due is debited,
// shown for one return filed over the Internet ("F_DATOS_BANCARIOS") and for
// the change of a listed return's payment form ("F_FORMA_PAGO"). A debited
// payment needs an account whose control digits are right. A payment not
// debited goes without an account: clearing the tick empties the boxes, and
// accepting stores the empty account. Accepted changes are stored in the
// declarant's record before the form closes, and a store that fails keeps
// the form open.

#include "FormaPago.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class F_DATOS_BANCARIOS : public QDialog {
    Q_OBJECT
public:
    // strPantalla: "F_DATOS_BANCARIOS" or "F_FORMA_PAGO" (texts and title).
    F_DATOS_BANCARIOS(FormularioDatosBancarios& formulario, const QString& strPantalla,
                      const QString& strIdioma, QWidget* parent = nullptr);

    // How a store of the bank data ended.
    enum class Guardado { Hecho, Ocupado, Fallido };
    // Stores accepted bank data; anything but Hecho keeps the form open
    // (Ocupado: the declarant is in use on another workstation). Unset:
    // nothing is stored.
    std::function<Guardado(const FormularioDatosBancarios&)> guardar;
    // Set by guardar when a store failed for a cause that lies with the
    // file, the disk or the shared folder: shown after the message.
    QString strMotivoFallo;

    QLabel* Lbl[6] = {};      // 0 NIF caption, 1 NIF, 2 entity, 3 branch, 4 control digits, 5 account
    QLineEdit* txt[4] = {};   // entity, branch, control digits, account
    QCheckBox* Chk[1] = {};   // debit to the account
    QPushButton* Cmd[2] = {}; // 0 Aceptar, 1 Cancelar

    void Cmd_Click(int index);

private:
    void Domiciliar(bool booSi);

    FormularioDatosBancarios& m_f;
    QString m_strIdioma;
    QString m_cuenta[4]; // what the boxes held when the tick was cleared
};

// Shows the form modal for one of the component's bank forms. banco is the
// object the component holds for storing bank data (may be null: nothing
// is stored).
void MostrarFormularioBancario(FormularioDatosBancarios& formulario, const QString& strPantalla,
                               const QString& strIdioma, const std::shared_ptr<ClsObjGrabarDatosBanco>& banco,
                               QWidget* parent = nullptr);

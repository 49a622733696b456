#pragma once

// The change of a stored declarant's tax identification number: the user
// types the new NIF, which is normalised, checked and, when no declarant
// holds it, given to the declarant together with everything stored under
// the old one (returns, pro-rata lines, invoice books), in one unit of work.
// The declarant list opens it modal while it holds exclusive access.

#include "pages/DataScreen.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class ctlTextBox;

class F_NIF : public DataScreen {
    Q_OBJECT
public:
    explicit F_NIF(QWidget* parent = nullptr);
    ~F_NIF() override;

    // In: the declarant's current NIF. Out: the new NIF after a change, "" otherwise.
    QString strNif;
    QString strNombre = QStringLiteral("F_NIF"); // the screen definition
    bool booSimplificado = false;
    bool booModificado = false; // out

    QGroupBox* Frame1 = nullptr;
    QLabel* Lbl[2] = {};
    ctlTextBox* txt[1] = {};
    QPushButton* Cmd[2] = {}; // 0 Aceptar, 1 Cancelar

protected:
    void beforeLoad() override;
    void afterLoad() override;
    // Leaving the box normalises the NIF; nothing else follows.
    bool beforeLeave(int index) override;
    // Aceptar checks the new NIF and gives it to the declarant.
    bool acceptScreen(Rol rol) override;

private:
    // The box's text normalised by the NIF checker; the text itself when it cannot.
    QString strNormalizar(const QString& texto) const;
    bool booValidarNif(const QString& nif);
    bool booActualizarNif(const QString& nuevo, const QString& actual);
    void Avisar(const QString& grupo, int numero);

    QString m_strNifActual;
};

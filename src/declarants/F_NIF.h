#pragma once

// The change of a stored declarant's tax identification number: the user
// types the new NIF, which is normalised, checked and, when no declarant
// holds it, given to the declarant together with everything stored under
// the old one (returns, pro-rata lines, invoice books), in one unit of work.
// The declarant list opens it modal while it holds exclusive access.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class ctlTextBox;

class F_NIF : public QDialog {
    Q_OBJECT
public:
    explicit F_NIF(QWidget* parent = nullptr);
    ~F_NIF() override;

    QString strIdioma = QStringLiteral("C");
    // In: the declarant's current NIF. Out: the new NIF after a change, "" otherwise.
    QString strNif;
    QString strNombre = QStringLiteral("F_NIF"); // the screen definition
    bool booSimplificado = false;
    bool booModificado = false; // out

    QGroupBox* Frame1 = nullptr;
    QLabel* Lbl[2] = {};
    ctlTextBox* txt[1] = {};
    QPushButton* Cmd[2] = {}; // 0 Aceptar, 1 Cancelar

    void Cmd_Click(int index);
    void txt_LostFocus(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The dialog has no close box: Esc leaves it open.
    void reject() override {}

private:
    void Form_Load();
    void Descargar();
    // The box's text normalised by the NIF checker; the text itself when it cannot.
    QString strNormalizar(const QString& texto) const;
    bool booValidarNif(const QString& nif);
    bool booActualizarNif(const QString& nuevo, const QString& actual);
    void Avisar(const QString& grupo, int numero);

    QString m_strNifActual;
    bool m_booCargado = false;
    bool m_booCerrando = false;
};

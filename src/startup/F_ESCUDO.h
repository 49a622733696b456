#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

// The start-up notice: the program's emblem, a title and two messages in
// Basque on the left and in Spanish on the right, and one button. The main
// window replaces the titles and the first messages before showing it; the
// screen component is not used.
class F_ESCUDO : public QDialog {
public:
    explicit F_ESCUDO(QWidget* parent = nullptr);

    QString strTituloCas = QStringLiteral("Descripción Modelo - XXX");
    QString strMsgCas1 = QStringLiteral("Este programa ha sido elaborado con la finalidad de facilitarle la "
                                        "confección de su declaración de .... - Modelo ....");
    QString strMsgCas2 = QStringLiteral("Conviene señalar que en el supuesto de diferencias con la normativa "
                                        "vigente, en todo caso, prevalecerá esta.");
    QString strTituloEus = QStringLiteral("Ereduaren Descripzioa - XXX");
    QString strMsgEus1 = QStringLiteral("Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.");
    QString strMsgEus2 =
        QStringLiteral("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.");

    QLabel* lblTitulo[2];
    QLabel* lblMsg[4];
    QFrame* fraMsg[2];
    QLabel* imgEscudo;
    QPushButton* cmd;

    // Only the button closes the notice.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    bool m_cargado = false;
};

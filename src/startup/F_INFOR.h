#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The information screen: the returns this version prepares, by regime,
// and a check box that stops it from appearing at the next starts. Its
// texts come from the screen "F_INFOR".
class F_INFOR : public QDialog {
public:
    explicit F_INFOR(QWidget* parent = nullptr);

    QString strIdioma = QStringLiteral("C");

    QLabel* lbl[9] = {}; // 0 heading, 1-3 general regime, 5-6 simplified regime, 8 note; 4 and 7 unused
    QGroupBox* fra[2];
    QCheckBox* chk[1];
    QPushButton* cmd[1];

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void chk_Click();
    bool m_cargado = false;
};

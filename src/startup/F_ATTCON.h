#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;

// The contact screen: opening hours, telephone and e-mail of the tax
// authority's service and of the program's support. Its texts come from
// the screen "F_ATTCON"; a click on either e-mail address opens it in the
// desktop's mail program.
class F_ATTCON : public QDialog {
public:
    explicit F_ATTCON(QWidget* parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    bool booModoLV = true; // one row for the hours of the whole week

    QLabel* Lbl[12];
    QLabel* LblDat[8];
    QFrame* Lin[3];

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LblDat_Click(int index);
    bool m_cargado = false;
};

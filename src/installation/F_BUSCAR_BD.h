#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Where is the previous year's database? The user types or browses for the
// file; it is accepted only when it exists and carries the expected name.
// Its texts follow strIdioma.
class F_BUSCAR_BD : public QDialog {
public:
    explicit F_BUSCAR_BD(QWidget* parent = nullptr);

    QString strBDE; // in: the path offered; out: the path accepted
    bool booAceptado = false;
    QString strAplicacion; // the application title of the caption
    QString strIdioma = QStringLiteral("C");
    // Empty: the texts of strIdioma. Database files (preselected when
    // browsing), and all files.
    QString strFiltro;
    QString strErrorNombreFichero;
    QString strErrorFicheroInexistente;

    QLabel* Lbl[2];
    QLineEdit* Txt[1];
    QPushButton* Cmd[3];

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Cmd_Click(int index);
    bool m_cargado = false;
};

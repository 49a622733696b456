#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Where is the previous year's database? The user types or browses for the
// file; it is accepted only when it exists and carries the expected name.
// Its texts are the same in both languages.
class F_BUSCAR_BD : public QDialog {
public:
    explicit F_BUSCAR_BD(QWidget* parent = nullptr);

    QString strBDE; // in: the path offered; out: the path accepted
    bool booAceptado = false;
    QString strAplicacion; // the application title of the caption
    // All files, and database files (preselected when browsing).
    QString strFiltro = QStringLiteral("Archivos de Base de Datos (*.mdb *.MDB);;Todos los archivos (*)");
    QString strErrorNombreFichero = QStringLiteral("Nombre de Fichero incorrecto.");
    QString strErrorFicheroInexistente = QStringLiteral("No existe el fichero.");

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

#pragma once

#include "FormSupport.h"

#include <QString>
#include <memory>

class ImportacionAnterior;
class QLabel;
class QPushButton;

// What to bring over from the previous year's database: the declarants and
// their annual returns, the declarants only, or nothing. Left only through
// its three buttons; it closes (and its finished signal ends the opener's
// wait) once the chosen copy has run.
class F_IMPORTAR : public ClosedDialog {
public:
    explicit F_IMPORTAR(QWidget* parent = nullptr);
    ~F_IMPORTAR() override;

    QString strIdioma = QStringLiteral("C");
    QString strBaseDestino;  // this year's user database
    QString strNFBDAnterior; // the previous year's
    // The reference database with the data dictionary; empty: the one in the program folder.
    QString strBDLectura;
    bool booActivo = true; // until the dialog unloads

    QLabel* LblDat[1];
    QLabel* imgEscudo;
    QLabel* Lbl[4];
    QPushButton* Cmd[3];

    // The copy steps; both run in the unit of work that the click confirms.
    // A blank source sets booOrigenVacio and does nothing.
    bool booRecuperarDeclarantes(bool& booOrigenVacio);
    bool booRecuperarDeclaraciones();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Cmd_Click(int index);
    void Form_Unload();
    void Mensaje(int numero);
    template <class F> bool paso(F&& cuerpo);

    std::unique_ptr<ImportacionAnterior> m_importacion;
    bool m_cargado = false;
};

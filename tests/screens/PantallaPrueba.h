#pragma once

// The test screen "F_PRUEBA" (fixture pantalla_prueba.sql, over the screen
// definitions of the reference database): its form, and the definitions and
// data dictionary it needs, opened on a temporary database.

#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/pantallas/GestorPantallasBD.h"
#include "library/ctlTextBox.h"
#include "support/TestFolders.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

// The controls of "F_PRUEBA", named by group and index, plus a plain box
// "otro" that takes the focus away.
class FormPrueba : public QDialog {
public:
    FormPrueba();
    ctlTextBox* txt(int i) const;
    QCheckBox* chk(int i) const;
    QRadioButton* opt(int i) const;
    QLabel* lbl(int i) const;
    QLabel* LblDat(int i) const;
    QPushButton* Cmd(int i) const;
    QGroupBox* fra(int i) const;
    QLineEdit* otro = nullptr;
};

// Types a text into a box's inner text box: ASCII runs as QTest::keyClicks,
// other characters as key presses carrying that text.
void teclear(ctlTextBox& caja, const QString& texto);

// Shows a window and waits until it is the active one.
void mostrarActiva(QWidget& w);

struct EntornoPantallas {
    EntornoPantallas();
    // A data set with new "DECLARANTE" and "DECLARACION" objects.
    DataSetPtr datosNuevos() const;

    TempDatabase bd;
    std::shared_ptr<ConexionBDSqlite> conexion = std::make_shared<ConexionBDSqlite>();
    std::shared_ptr<GestorObjetosBD> objetos = std::make_shared<GestorObjetosBD>();
    std::shared_ptr<GestorPantallasBD> pantallas = std::make_shared<GestorPantallasBD>();
};

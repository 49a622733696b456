#pragma once

#include "core/Collection.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The list's search dialog. It searches nothing itself: its buttons set
// Estado (5 search from the first record, 8 next match, 6 close) and emit
// peticion; the list control searches, sets Estado back to 4 and hands the
// dialog back to the user. It is application-modal and shown without
// blocking, so the user stays in it while it is open.
class frmListaBuscar : public QDialog {
    Q_OBJECT
public:
    enum : int { kCargando = 1, kEsperando = 4, kBuscarPrimero = 5, kCerrar = 6, kBuscarSiguiente = 8 };

    explicit frmListaBuscar(QWidget* parent = nullptr);

    int Estado = 0;
    int intIdioma = 0; // 0 Spanish, 100 Basque
    QString strTextoBusqueda;
    int intIndexCampo = 0;     // 0-based position of the column in colCampos
    int intIndexCoincidir = 0; // 0 any part, 1 the whole field, 2 the start of the field
    bool booBuscar = false;
    bool booBuscarSig = false;
    CollectionPtr colCampos;     // the list's column definitions
    QList<int> colCamposOcultos; // positions (from 0) in colCampos of the columns the grid hides

    // Sets the texts and fills the lists from the members; Estado ends at 4.
    void Form_Load();

    QLineEdit* txtBuscar = nullptr;
    QComboBox* cboBuscar[2] = {nullptr, nullptr};
    QPushButton* cmdBuscar[3] = {nullptr, nullptr, nullptr};
    QLabel* lblBuscar[3] = {nullptr, nullptr, nullptr};

signals:
    // Estado was set by the user: a search or the close is asked.
    void peticion();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void cmdBuscar_Click(int index);
    void txtBuscar_Change();
};

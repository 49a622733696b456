#pragma once

// The pro-rata line editor: one line of an annual 390 return, new or
// stored. The boxes are checked key by key and as they are left, the
// percentage follows from the two amounts (exact decimal arithmetic), a new
// line takes the next order number of its return, a line that repeats
// another of the same return is refused, and Aceptar stores the line
// through clsProrrata. The pro-rata list opens it modal.

#include "clsDeclaracion.h"
#include "clsProrrata.h"
#include "pages/DataScreen.h"

#include <QString>

class QLabel;
class QPushButton;
class ctlTextBox;

class F_PRORRATA : public DataScreen {
    Q_OBJECT
public:
    explicit F_PRORRATA(QWidget* parent = nullptr);
    ~F_PRORRATA() override;

    // In: the return (its NIF, year and sequence number key a new line).
    // colDatos: empty for a new line, else the stored line under "PRORRATA";
    // after the window has closed it holds the line as stored.
    clsDeclaracionPtr objDeclaracion;

    QLabel* lbl[6] = {};
    QLabel* lblCte[6] = {}; // the box numbers 1 to 5
    ctlTextBox* txt[6] = {};
    QPushButton* cmdL[2] = {}; // look-ups: activity code, pro-rata type
    QPushButton* Cmd[2] = {};  // 0 Aceptar, 1 Cancelar

    void cmdL_Click(int index);

    // True when the amount typed, read as the box reads it ("," alone
    // separates the decimals), has at most that many integer digits and
    // decimals; zeros that change nothing in the amount do not count.
    static bool booImporteAdmitido(const QString& texto, int enteras, int decimales);
    // The percentage box's text for two amounts as shown: deducible / total
    // x 100 to 3 decimals, half away from zero; empty for a total of 0, a
    // result outside 0 to 100, or 0.
    static QString strPorcentaje(const QString& total, const QString& deducible);

protected:
    void beforeLoad() override;
    bool beforeLeave(int index) override;
    // An amount still in its box (Aceptar by its access key leaves the
    // focus there) is judged first, as leaving the box judges it.
    bool acceptScreen(Rol rol) override;
    // A new line gets its return's key and the next order number.
    bool preValidate() override;
    // A repeated line is refused; otherwise the line is stored.
    bool store(Rol rol, const DataSetPtr& datos) override;

private:
    // The next order number of the return's lines; 0 when it cannot be read.
    int lngCalcularOrden();
    bool booRepetida(ListaErrores& errores);
    bool booCodigoValido(int index, const QString& lista, int busqueda);
    // The leave step of an amount box: an amount the line keeps whole is
    // shown with separators and 2 decimals; any other is refused and the box
    // shows again what it held when it took the focus. Then the percentage.
    void SalirImporte(int index);

    bool m_booAlta = false;
    bool m_booImporteRechazado = false; // the last amount box left was refused
};

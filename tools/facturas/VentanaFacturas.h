#pragma once

// The window of the invoice-book program: one tab for the issued invoices
// and one for the received invoices of the declarant, with the buttons that
// add, change and delete them, and the form of one invoice.

#include "LibroFacturas.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class DialogoFactura : public QDialog {
    Q_OBJECT
public:
    DialogoFactura(const QString& strIdioma, const QString& strTitulo, QWidget* parent = nullptr);

    void MostrarFactura(const Factura& factura);
    // The invoice as typed; false (after telling the user) when a value does not hold.
    bool booLeerFactura(Factura& factura);

    QSpinBox* spnEjercicio = nullptr;
    QSpinBox* spnNumero = nullptr;
    QLineEdit* txtSerie = nullptr;
    QDateEdit* dtFecha = nullptr;
    QLineEdit* txtNif = nullptr;
    QLineEdit* txtNombre = nullptr;
    QLineEdit* txtBase = nullptr;
    QLineEdit* txtTipo = nullptr;
    QLineEdit* txtCuota = nullptr;
    QLineEdit* txtRecargo = nullptr;
    QLineEdit* txtTotal = nullptr; // shown, never typed
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    void Recalcular(bool booCuota);
    bool booImporte(QLineEdit* caja, const QString& strEtiqueta, Currency& importe);
    QString m_strIdioma;
};

class VentanaFacturas : public QDialog {
    Q_OBJECT
public:
    VentanaFacturas(const ParametrosFacturas& parametros, QWidget* parent = nullptr);
    ~VentanaFacturas() override;

    // True when the declarant's book is open.
    bool booAbierto() const { return m_libro != nullptr; }
    Libro libroActual() const;
    // Reloads both tabs.
    void Cargar();

    // 0 Nueva, 1 Modificar, 2 Borrar, 3 Salir.
    void Cmd_Click(int index);

    QTabWidget* tabLibros = nullptr;
    QTableWidget* grdFacturas[2] = {};
    QPushButton* Cmd[4] = {};

private:
    // The invoice of the selected row; false when none is selected.
    bool booSeleccionada(Factura& factura) const;
    void Nueva();
    void Modificar();
    void Borrar();
    QString tr2(const char* espanol, const char* euskera) const;

    ParametrosFacturas m_parametros;
    std::unique_ptr<LibroFacturas> m_libro;
    QList<Factura> m_facturas[2];
};

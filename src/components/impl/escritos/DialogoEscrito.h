#pragma once

#include "core/Collection.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

enum class TipoEscrito { Rectificacion, Requerimiento, Recurso };

// What a letter component holds: what the program handed over and the
// declarant's data.
struct DatosEscrito {
    CollectionPtr conceptos;
    QString conceptoAdicional;
    bool indicador = false;
    QString nif, nombre, domicilio, numero, escalera, piso, puerta, municipio, cpo, provincia, telefono,
        email;
};

// The letter as the user fills it in: the declarant's data (typed in when
// the letter was opened without a declarant), the concepts as check boxes,
// the text; "Imprimir" prints it on the default printer, or to a PDF file
// the user names when no printer is set up.
class DialogoEscrito : public QDialog {
    Q_OBJECT
public:
    DialogoEscrito(TipoEscrito tipo, const DatosEscrito& datos, const QString& strIdioma,
                   const QString& strModelo, bool booPrueba, QWidget* parent = nullptr);

    // The letter's name in the language ("Escrito de rectificación" ...).
    static QString strTitulo(TipoEscrito tipo, const QString& strIdioma);

    QLineEdit* txtNIF;
    QLineEdit* txtNombre;
    QLineEdit* txtDomicilio;
    QLineEdit* txtNumero;
    QLineEdit* txtEscalera;
    QLineEdit* txtPiso;
    QLineEdit* txtPuerta;
    QLineEdit* txtMunicipio;
    QLineEdit* txtCPO;
    QLineEdit* txtProvincia;
    QLineEdit* txtTelefono;
    QLineEdit* txtEmail;
    // One check box per concept with a text, with its position in the list.
    std::vector<std::pair<int, QCheckBox*>> chkConceptos;
    QPlainTextEdit* txtTexto;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;

    // The chosen concepts, in their order.
    QStringList conceptosElegidos() const;
    // The printed page, as rich text.
    QString strHtmlImpreso() const;
    // Prints the letter; False when nothing was printed (the user gave up
    // naming the PDF file). A failure throws.
    bool booImprimir();

    // Whether a printer is set up (the PDF file takes its place when not).
    std::function<bool()> hayImpresora;

private:
    QString t(const char* clave) const;
    void cmdImprimir_Click();

    TipoEscrito m_tipo;
    DatosEscrito m_datos;
    QString m_idioma;
    QString m_modelo;
    bool m_prueba;
};

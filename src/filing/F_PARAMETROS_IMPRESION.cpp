/*
 * Runs a modal dialog that collects the parameters for printing or filing a return and, on
 * Aceptar, writes them into stored parameters through STRVALORPARAMETRO. The constructor only
 * builds the layout and connects the buttons. MostrarDialogoParametros clears booAceptarPulsado,
 * sets the standard-text language, and calls Preparar before exec. Preparar reads strIdioma,
 * booImpresion, boohabildeudaaplaza and booHabilPrevisualizacion, so these must be set before each
 * showing. It refills the printer list, shows either the print rows or the file row, and resets
 * the defaults. Cmd_Click validates the inputs and then stores every value.
 */
#include "F_PARAMETROS_IMPRESION.h"

#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/StandardTexts.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/VarGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

namespace {
using Diseno::celda;
using Diseno::Tipo;
const Diseno::FilaDiseno kDiseno[] = {
    {"Lbl", 0, Tipo::Etiqueta, nullptr, celda(0, 0)},
    {"txtLugar", -1, Tipo::Linea, nullptr, celda(0, 1, 1, 2, 3000)},
    {"Lbl", 1, Tipo::Etiqueta, nullptr, celda(1, 0)},
    {"txtFecha", -1, Tipo::Linea, nullptr, celda(1, 1, 1, 1, 1300)},
    {"Lbl", 2, Tipo::Etiqueta, nullptr, celda(2, 0)},
    {"cboImpresora", -1, Tipo::Combo, nullptr, celda(2, 1, 1, 2, 3000)},
    {"Lbl", 3, Tipo::Etiqueta, nullptr, celda(3, 0)},
    {"spnInteresado", -1, Tipo::Propio, nullptr, celda(3, 1)},
    {"Lbl", 4, Tipo::Etiqueta, nullptr, celda(4, 0)},
    {"spnAdministracion", -1, Tipo::Propio, nullptr, celda(4, 1)},
    {"Chk", 0, Tipo::Casilla, nullptr, celda(5, 0, 1, 3)},
    {"Chk", 1, Tipo::Casilla, nullptr, celda(6, 0, 1, 3)},
    {"Lbl", 5, Tipo::Etiqueta, nullptr, celda(7, 0)},
    {"txtFichero", -1, Tipo::Linea, nullptr, celda(7, 1, 1, 2, 4500)},
    {"Chk", 2, Tipo::Casilla, nullptr, celda(8, 0, 1, 3)},
    {"Cmd", 0, Tipo::Boton, nullptr, celda(9, 1)},
    {"Cmd", 1, Tipo::Boton, nullptr, celda(9, 2)},
};

// Returns true when any character is below 0x20 or is DEL. For example, a tab (0x09) or a newline
// makes it true, while accented letters do not.
bool conControl(const QString& t) {
    for (QChar ch : t)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return true;
    return false;
}
} // namespace

F_PARAMETROS_IMPRESION::F_PARAMETROS_IMPRESION(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("F_PARAMETROS_IMPRESION"));
    setModal(true);
    // The factory ignores the row it receives and returns a QSpinBox limited to 0..99. The two
    // Propio rows are then fetched as QSpinBox below.
    const Diseno::Controles c =
        Diseno::Construir(this, kDiseno, [](const Diseno::FilaDiseno&, QWidget* padre) {
            auto* s = new QSpinBox(padre);
            s->setRange(0, 99);
            return s;
        });
    for (int i = 0; i < 6; ++i)
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
    for (int i = 0; i < 3; ++i)
        Chk[i] = c.control<QCheckBox>(QStringLiteral("Chk"), i);
    txtLugar = c.control<QLineEdit>(QStringLiteral("txtLugar"));
    txtFecha = c.control<QLineEdit>(QStringLiteral("txtFecha"));
    txtFichero = c.control<QLineEdit>(QStringLiteral("txtFichero"));
    cboImpresora = c.control<QComboBox>(QStringLiteral("cboImpresora"));
    spnInteresado = c.control<QSpinBox>(QStringLiteral("spnInteresado"));
    spnAdministracion = c.control<QSpinBox>(QStringLiteral("spnAdministracion"));
    txtLugar->setMaxLength(30);
    // Ten characters is the exact length of the dd/MM/yyyy form the date is prefilled, validated
    // and stored in.
    txtFecha->setMaxLength(10);
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
}

void F_PARAMETROS_IMPRESION::Preparar() {
    trappedVoid(QStringLiteral("Form_Load"), [&] {
        varGlobal()
            .objGestorPantallas->colPantallasInicio(QStringLiteral("F_PARAMETROS_IMPRESION"))
            ->booInicializarPantalla(this, strIdioma, true);
    });
    // The printers set up on this machine, and the PDF file where none is.
    cboImpresora->clear();
    // The list is cleared and refilled on every showing, so printers added since the last showing
    // appear.
    cboImpresora->addItems(QPrinterInfo::availablePrinterNames());
    cboImpresora->addItem(QStringLiteral("PDF"));
    const QString def = QPrinterInfo::defaultPrinterName();
    // With no default printer, the last item, PDF, is chosen. A default name missing from the list
    // makes findText return -1, which leaves no item chosen.
    cboImpresora->setCurrentIndex(def.isEmpty() ? cboImpresora->count() - 1 : cboImpresora->findText(def));
    // Place, date, both copy counts and the first two ticks show only when printing. The file row
    // shows only when filing. The printer and the preview tick always show.
    for (QWidget* w : {static_cast<QWidget*>(Lbl[0]), static_cast<QWidget*>(txtLugar),
                       static_cast<QWidget*>(Lbl[1]), static_cast<QWidget*>(txtFecha),
                       static_cast<QWidget*>(Lbl[3]), static_cast<QWidget*>(spnInteresado),
                       static_cast<QWidget*>(Lbl[4]), static_cast<QWidget*>(spnAdministracion),
                       static_cast<QWidget*>(Chk[0]), static_cast<QWidget*>(Chk[1])})
        w->setVisible(booImpresion);
    Lbl[5]->setVisible(!booImpresion);
    txtFichero->setVisible(!booImpresion);
    // Prefilled from the stored FIN parameter, which Aceptar writes back, so the last file name is
    // offered again.
    txtFichero->setText(STRVALORPARAMETRO(QStringLiteral("FIN")));
    txtFecha->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    spnInteresado->setValue(1);
    spnAdministracion->setValue(1);
    // Every showing starts with all three ticks cleared. These flags only decide which ticks can
    // be changed.
    Chk[0]->setEnabled(boohabildeudaaplaza);
    Chk[1]->setEnabled(boohabildeudaaplaza);
    Chk[2]->setEnabled(booHabilPrevisualizacion);
    for (QCheckBox* c : Chk)
        c->setChecked(false);
    adjustSize();
}

void F_PARAMETROS_IMPRESION::MostrarDialogoParametros() {
    booAceptarPulsado = false;
    setStandardTextsLanguage(strIdioma);
    Preparar();
    exec();
}

void F_PARAMETROS_IMPRESION::Cmd_Click(int index) {
    if (index != 0) {
        booAceptarPulsado = false;
        reject();
        return;
    }
    const QString fecha = txtFecha->text();
    QString fallo;
    QLineEdit* rechazada = nullptr;
    // The date is checked only when printing. A day that does not exist, such as the 31st in a
    // 30-day month, fails the check.
    if (booImpresion && !QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy")).isValid()) {
        fallo =
            textFor(strIdioma, QStringLiteral("La fecha de la firma debe ser una fecha válida (dd/mm/aaaa)."),
                    QStringLiteral("Sinaduraren datak baliozko data izan behar du (ee/hh/uuuu)."));
        rechazada = txtFecha;
    } else if (conControl(txtLugar->text()) || conControl(txtFichero->text())) {
        fallo = textFor(strIdioma, QStringLiteral("Los textos no pueden contener caracteres de control."),
                        QStringLiteral("Testuek ezin dute kontrol-karaktererik izan."));
        rechazada = conControl(txtLugar->text()) ? txtLugar : txtFichero;
    } else if (!booImpresion && trimBlanks(txtFichero->text()).isEmpty()) {
        fallo = textFor(strIdioma, QStringLiteral("Indique el nombre del fichero Internet."),
                        QStringLiteral("Adierazi Interneteko fitxategiaren izena."));
        rechazada = txtFichero;
    }
    if (!fallo.isEmpty()) {
        prompts().message(fallo, Msg::Exclamation, windowTitle());
        // The refused box takes the focus with its text selected, ready to be typed over.
        rechazada->setFocus(Qt::OtherFocusReason);
        rechazada->selectAll();
        return;
    }
    // The two debt ticks are stored as S or N, while the preview tick is stored as X or an empty
    // text.
    auto sn = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    // Every value is stored in both modes, including those of rows hidden in the current mode.
    // booAceptarPulsado turns true only after all of them are written.
    STRVALORPARAMETRO(QStringLiteral("LOC"), txtLugar->text());
    STRVALORPARAMETRO(QStringLiteral("FEC"), fecha);
    STRVALORPARAMETRO(QStringLiteral("IMP"), cboImpresora->currentText());
    STRVALORPARAMETRO(QStringLiteral("INT"), QString::number(spnInteresado->value()));
    STRVALORPARAMETRO(QStringLiteral("ADM"), QString::number(spnAdministracion->value()));
    STRVALORPARAMETRO(QStringLiteral("DEU"), sn(Chk[0]));
    STRVALORPARAMETRO(QStringLiteral("APL"), sn(Chk[1]));
    STRVALORPARAMETRO(QStringLiteral("PREV"), Chk[2]->isChecked() ? QStringLiteral("X") : QString());
    STRVALORPARAMETRO(QStringLiteral("FIN"), txtFichero->text());
    booAceptarPulsado = true;
    accept();
}

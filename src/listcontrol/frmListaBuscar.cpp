#include "frmListaBuscar.h"

#include "ListTexts.h"
#include "clsControlLista.h"

#include "core/Geometry.h"
#include "core/Text.h"
#include "forms/Diseno.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {
using namespace Diseno;
// Wide enough for the Basque field names, match choices and button captions.
constexpr int kAncho = 8010, kAlto = 1425;
const FilaDiseno kDiseno[] = {
    {"lblBuscar", 0, Tipo::Etiqueta, nullptr, twips(120, 165, 1215, 255)},
    {"lblBuscar", 1, Tipo::Etiqueta, nullptr, twips(120, 555, 1215, 255)},
    {"lblBuscar", 2, Tipo::Etiqueta, nullptr, twips(120, 945, 1215, 255)},
    {"txtBuscar", -1, Tipo::Linea, nullptr, twips(1380, 120, 4500, 315)},
    {"cboBuscar", 0, Tipo::Combo, nullptr, twips(1380, 510, 4500, 315)},
    {"cboBuscar", 1, Tipo::Combo, nullptr, twips(1380, 900, 4500, 315)},
    {"cmdBuscar", 0, Tipo::Boton, nullptr, twips(6000, 120, 1890, 375)},
    {"cmdBuscar", 1, Tipo::Boton, nullptr, twips(6000, 525, 1890, 375)},
    {"cmdBuscar", 2, Tipo::Boton, nullptr, twips(6000, 930, 1890, 375)},
};
} // namespace

frmListaBuscar::frmListaBuscar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmListaBuscar"));
    // Fixed border, no close box, no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twipsToPixels(kAncho), twipsToPixels(kAlto));
    // Tab runs from the text through the two combo boxes to the buttons.
    const Controles c = Construir(this, kDiseno);
    for (int i = 0; i < 3; ++i)
        lblBuscar[i] = c.control<QLabel>(QStringLiteral("lblBuscar"), i);
    txtBuscar = c.control<QLineEdit>(QStringLiteral("txtBuscar"));
    connect(txtBuscar, &QLineEdit::textChanged, this, [this] { txtBuscar_Change(); });
    for (int i = 0; i < 2; ++i) {
        cboBuscar[i] = c.control<QComboBox>(QStringLiteral("cboBuscar"), i);
        cboBuscar[i]->setEditable(false);
    }
    for (int i = 0; i < 3; ++i) {
        cmdBuscar[i] = c.control<QPushButton>(QStringLiteral("cmdBuscar"), i);
        connect(cmdBuscar[i], &QPushButton::clicked, this, [this, i] { cmdBuscar_Click(i); });
    }
    // Enter searches from the first record.
    cmdBuscar[0]->setDefault(true);
    lblBuscar[0]->setBuddy(txtBuscar);
    lblBuscar[1]->setBuddy(cboBuscar[0]);
    lblBuscar[2]->setBuddy(cboBuscar[1]);
}

void frmListaBuscar::Form_Load() {
    Estado = kCargando;
    // Centred across the screen, 150 twips below its middle.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + (r.width() - width()) / 2,
             r.top() + (r.height() - height()) / 2 + twipsToPixels(150));
    }
    setWindowTitle(ListTexts::load(105 + intIdioma));
    lblBuscar[0]->setText(ListTexts::load(105 + intIdioma));
    cmdBuscar[0]->setText(ListTexts::load(102 + intIdioma));
    cmdBuscar[1]->setText(ListTexts::load(103 + intIdioma));
    cmdBuscar[2]->setText(ListTexts::load(104 + intIdioma));
    lblBuscar[1]->setText(ListTexts::load(106 + intIdioma));
    lblBuscar[2]->setText(ListTexts::load(107 + intIdioma));

    txtBuscar->setText(trimBlanks(strTextoBusqueda).isEmpty() ? QString() : strTextoBusqueda);
    txtBuscar_Change();

    // Shown columns with a label; each entry keeps its definition's position,
    // so a label that two columns share searches the one on view.
    cboBuscar[0]->clear();
    if (colCampos) {
        int posicion = 0;
        for (const auto& entry : colCampos->entries()) {
            std::shared_ptr<clsControlLista> d;
            if (entry->value.isObject())
                d = std::dynamic_pointer_cast<clsControlLista>(entry->value.toObject());
            if (d && !trimBlanks(d->strEtiqueta()).isEmpty() && d->lngAncho() > 0 &&
                !colCamposOcultos.contains(posicion))
                cboBuscar[0]->addItem(d->strEtiqueta(), posicion);
            ++posicion;
        }
    }
    cboBuscar[1]->clear();
    for (int n : {118, 116, 117})
        cboBuscar[1]->addItem(ListTexts::load(n + intIdioma));

    const int elegido = cboBuscar[0]->findData(intIndexCampo);
    cboBuscar[0]->setCurrentIndex(elegido >= 0 ? elegido : (cboBuscar[0]->count() > 0 ? 0 : -1));
    cboBuscar[1]->setCurrentIndex(intIndexCoincidir >= 0 && intIndexCoincidir <= 2 ? intIndexCoincidir : 0);
    Estado = kEsperando;
}

void frmListaBuscar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Activation: the focus goes to the text, all of it selected.
    txtBuscar->setFocus(Qt::ActiveWindowFocusReason);
    txtBuscar->selectAll();
}

void frmListaBuscar::txtBuscar_Change() {
    const bool hayTexto = !trimBlanks(txtBuscar->text()).isEmpty();
    cmdBuscar[0]->setEnabled(hayTexto);
    cmdBuscar[1]->setEnabled(hayTexto);
}

void frmListaBuscar::cmdBuscar_Click(int index) {
    if (index == 2) {
        Estado = kCerrar;
        const QPointer<frmListaBuscar> vivo(this);
        emit peticion();
        // Without a list to close it, the dialog closes itself.
        if (vivo && isVisible()) QDialog::reject();
        return;
    }
    if (!cmdBuscar[index]->isEnabled()) return;
    strTextoBusqueda = txtBuscar->text();
    const QVariant campo = cboBuscar[0]->currentData();
    intIndexCampo = campo.isValid() ? campo.toInt() : 0;
    intIndexCoincidir = std::max(cboBuscar[1]->currentIndex(), 0);
    if (index == 0)
        booBuscar = true;
    else
        booBuscarSig = true;
    Estado = index == 0 ? kBuscarPrimero : kBuscarSiguiente;
    emit peticion();
}

void frmListaBuscar::keyPressEvent(QKeyEvent* event) {
    // Enter with the search buttons disabled does nothing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !cmdBuscar[0]->isEnabled()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the window manager close the dialog the way its close button does.
void frmListaBuscar::reject() {
    if (Estado != kCerrar)
        cmdBuscar_Click(2);
    else
        QDialog::reject();
}

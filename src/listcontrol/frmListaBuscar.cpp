#include "frmListaBuscar.h"

#include "ListTexts.h"
#include "clsControlLista.h"

#include "core/Geometry.h"
#include "core/Text.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {
struct Lugar {
    int left, top, width, height;
};
constexpr int kAncho = 6420, kAlto = 1425;
constexpr Lugar kLblBuscar[3] = {{120, 165, 1215, 255}, {120, 555, 1215, 255}, {120, 945, 1215, 255}};
constexpr Lugar kTxtBuscar = {1380, 120, 3180, 315};
constexpr Lugar kCboBuscar[2] = {{1380, 510, 3180, 315}, {1380, 900, 3180, 315}};
constexpr Lugar kCmdBuscar[3] = {{4680, 120, 1620, 375}, {4680, 525, 1620, 375}, {4680, 930, 1620, 375}};

void colocar(QWidget* w, const Lugar& l) {
    w->setGeometry(twipsToPixels(l.left), twipsToPixels(l.top), twipsToPixels(l.width),
                   twipsToPixels(l.height));
}
} // namespace

frmListaBuscar::frmListaBuscar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmListaBuscar"));
    // Fixed border, no close box, no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twipsToPixels(kAncho), twipsToPixels(kAlto));
    for (int i = 0; i < 3; ++i) {
        lblBuscar[i] = new QLabel(this);
        lblBuscar[i]->setObjectName(QStringLiteral("lblBuscar"));
        lblBuscar[i]->setProperty("Index", i);
        colocar(lblBuscar[i], kLblBuscar[i]);
    }
    txtBuscar = new QLineEdit(this);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    colocar(txtBuscar, kTxtBuscar);
    connect(txtBuscar, &QLineEdit::textChanged, this, [this] { txtBuscar_Change(); });
    for (int i = 0; i < 2; ++i) {
        cboBuscar[i] = new QComboBox(this);
        cboBuscar[i]->setObjectName(QStringLiteral("cboBuscar"));
        cboBuscar[i]->setProperty("Index", i);
        cboBuscar[i]->setEditable(false);
        colocar(cboBuscar[i], kCboBuscar[i]);
    }
    for (int i = 0; i < 3; ++i) {
        cmdBuscar[i] = new QPushButton(this);
        cmdBuscar[i]->setObjectName(QStringLiteral("cmdBuscar"));
        cmdBuscar[i]->setProperty("Index", i);
        cmdBuscar[i]->setAutoDefault(false);
        colocar(cmdBuscar[i], kCmdBuscar[i]);
        connect(cmdBuscar[i], &QPushButton::clicked, this, [this, i] { cmdBuscar_Click(i); });
    }
    // Enter searches from the first record.
    cmdBuscar[0]->setDefault(true);
    lblBuscar[0]->setBuddy(txtBuscar);
    lblBuscar[1]->setBuddy(cboBuscar[0]);
    lblBuscar[2]->setBuddy(cboBuscar[1]);
    setTabOrder(txtBuscar, cboBuscar[0]);
    setTabOrder(cboBuscar[0], cboBuscar[1]);
    setTabOrder(cboBuscar[1], cmdBuscar[0]);
    setTabOrder(cmdBuscar[0], cmdBuscar[1]);
    setTabOrder(cmdBuscar[1], cmdBuscar[2]);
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

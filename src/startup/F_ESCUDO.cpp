/*
 * Builds the fixed-size start-up notice on a grey background with an 8-point font, its controls
 * made by Diseno::Construir from the rows below. On the first show it takes the texts from the
 * public string members and then shrinks each title to fit its label. The button accepts the
 * dialog, and reject is overridden to do nothing.
 */
#include "F_ESCUDO.h"

#include "forms/Diseno.h"
#include "forms/Emblema.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
using namespace Diseno;
// Basque on the left, Spanish on the right.
const FilaDiseno kDiseno[] = {
    {"imgEscudo", -1, Tipo::Etiqueta, nullptr, twips(2490, 90, 4470, 3570)},
    {"lblTitulo", 0, Tipo::Etiqueta, nullptr, twips(30, 3705, 4515, 255)},
    {"fraMsg", 0, Tipo::Panel, nullptr, twips(30, 4005, 4515, 1485)},
    {"lblTitulo", 1, Tipo::Etiqueta, nullptr, twips(4590, 3705, 4395, 255)},
    {"fraMsg", 1, Tipo::Panel, nullptr, twips(4560, 4005, 4425, 1485)},
    // Each panel's two messages, one under the other, wrapped to its width.
    {"lblMsg", 0, Tipo::Etiqueta, "fraMsg_0", celda(0, 0)},
    {"lblMsg", 1, Tipo::Etiqueta, "fraMsg_0", celda(1, 0)},
    {"lblMsg", 2, Tipo::Etiqueta, "fraMsg_1", celda(0, 0)},
    {"lblMsg", 3, Tipo::Etiqueta, "fraMsg_1", celda(1, 0)},
    {"cmd", -1, Tipo::Boton, nullptr, twips(3540, 5610, 2055, 495)},
};
} // namespace

// The custom hints leave out Qt::WindowCloseButtonHint, so the title bar shows no close button.
F_ESCUDO::F_ESCUDO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("F_ESCUDO"));
    // An empty caption would show the executable's name in the title bar.
    setWindowTitle(QStringLiteral("Orvandia"));
    setModal(true);
    Diseno::Dimensionar(this, 9090, 6135);
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(gris);
    QFont letra = font();
    letra.setPointSizeF(8);
    setFont(letra);

    const Controles c = Construir(this, kDiseno);
    imgEscudo = c.control<QLabel>(QStringLiteral("imgEscudo"));
    imgEscudo->setAlignment(Qt::AlignCenter);
    // The emblem's pixmap is requested at the label's design size.
    imgEscudo->setPixmap(pixEmblema(imgEscudo->size()));

    for (int i = 0; i < 2; ++i) {
        lblTitulo[i] = c.control<QLabel>(QStringLiteral("lblTitulo"), i);
        lblTitulo[i]->setAlignment(Qt::AlignCenter);
        QFont negrita = lblTitulo[i]->font();
        negrita.setBold(true);
        lblTitulo[i]->setFont(negrita);

        fraMsg[i] = c.control<QFrame>(QStringLiteral("fraMsg"), i);
        fraMsg[i]->setFrameShape(QFrame::Panel);
        fraMsg[i]->setFrameShadow(QFrame::Sunken);
        // The cast relies on Construir giving each panel a grid layout, into which the celda rows
        // placed the messages.
        auto* capa = static_cast<QGridLayout*>(fraMsg[i]->layout());
        capa->setContentsMargins(6, 4, 6, 4);
        capa->setRowStretch(2, 1); // the messages sit at the top
        for (int j = 0; j < 2; ++j) {
            // Panel i holds messages i*2 and i*2+1: 0 and 1 on the Basque side, 2 and 3 on the
            // Spanish side.
            QLabel* msg = lblMsg[i * 2 + j] = c.control<QLabel>(QStringLiteral("lblMsg"), i * 2 + j);
            msg->setWordWrap(true);
            msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }

    cmd = c.control<QPushButton>(QStringLiteral("cmd"));
    cmd->setText(QStringLiteral("Onartu/Aceptar"));
    cmd->setDefault(true);
    connect(cmd, &QPushButton::clicked, this, [this] { accept(); });
}

void F_ESCUDO::showEvent(QShowEvent* event) {
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

namespace {
// A title keeps to one line: its letters shrink until it fits its label.
void Ajustar(QLabel* titulo) {
    QFont f = titulo->font();
    // The font steps down half a point while the text is wider than the label less 4 pixels.
    // Starting from the 8-point font, a title that never fits stops at 6 after four steps.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(titulo->text()) > titulo->width() - 4)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    titulo->setFont(f);
}
} // namespace

void F_ESCUDO::Form_Load() {
    lblTitulo[0]->setText(strTituloEus);
    lblMsg[0]->setText(strMsgEus1);
    lblMsg[1]->setText(strMsgEus2);
    lblTitulo[1]->setText(strTituloCas);
    lblMsg[2]->setText(strMsgCas1);
    lblMsg[3]->setText(strMsgCas2);
    // Fitting comes after the texts are set, because it measures the new titles.
    for (QLabel* titulo : lblTitulo)
        Ajustar(titulo);
}

#include "F_ESCUDO.h"

#include "Diseno.h"
#include "Emblema.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

    imgEscudo = new QLabel(this);
    Diseno::Colocar(imgEscudo, QStringLiteral("imgEscudo"), -1, 2490, 90, 4470, 3570);
    imgEscudo->setAlignment(Qt::AlignCenter);
    imgEscudo->setPixmap(pixEmblema(imgEscudo->size()));

    // Basque on the left, Spanish on the right.
    const int tituloLeft[2] = {30, 4590}, tituloWidth[2] = {4515, 4395};
    const int panelLeft[2] = {30, 4560}, panelWidth[2] = {4515, 4425};
    for (int i = 0; i < 2; ++i) {
        lblTitulo[i] = new QLabel(this);
        Diseno::Colocar(lblTitulo[i], QStringLiteral("lblTitulo"), i, tituloLeft[i], 3705, tituloWidth[i],
                        255);
        lblTitulo[i]->setAlignment(Qt::AlignCenter);
        QFont negrita = lblTitulo[i]->font();
        negrita.setBold(true);
        lblTitulo[i]->setFont(negrita);

        fraMsg[i] = new QFrame(this);
        Diseno::Colocar(fraMsg[i], QStringLiteral("fraMsg"), i, panelLeft[i], 4005, panelWidth[i], 1485);
        fraMsg[i]->setFrameShape(QFrame::Panel);
        fraMsg[i]->setFrameShadow(QFrame::Sunken);
        auto* capa = new QVBoxLayout(fraMsg[i]);
        capa->setContentsMargins(6, 4, 6, 4);
        for (int j = 0; j < 2; ++j) {
            QLabel*& msg = lblMsg[i * 2 + j];
            msg = new QLabel(fraMsg[i]);
            msg->setObjectName(QStringLiteral("lblMsg_%1").arg(i * 2 + j));
            msg->setWordWrap(true);
            msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            capa->addWidget(msg);
        }
        capa->addStretch();
    }

    cmd = new QPushButton(QStringLiteral("Onartu/Aceptar"), this);
    Diseno::Colocar(cmd, QStringLiteral("cmd"), -1, 3540, 5610, 2055, 495);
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
    for (QLabel* titulo : lblTitulo)
        Ajustar(titulo);
}

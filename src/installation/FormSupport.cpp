#include "FormSupport.h"

#include "forms/Diseno.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

ClosedDialog::ClosedDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
    // An empty caption would show the executable's name in the title bar.
    setWindowTitle(QStringLiteral("Orvandia"));
}

void ClosedDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void InstallBand::build(QWidget* form, int widthTwips) {
    using namespace Diseno;
    // The band and its text run across the form, whatever its width.
    const FilaDiseno rows[] = {
        {"Label1", 1, Tipo::Etiqueta, nullptr, twips(0, 0, widthTwips, 555)},
        {"Label2", -1, Tipo::Etiqueta, nullptr, twips(90, 75, 405, 405)},   // white square behind the icon
        {"Image1", -1, Tipo::Etiqueta, nullptr, twips(120, 105, 345, 345)}, // the program's icon
        {"Label1", 0, Tipo::Etiqueta, nullptr, twips(660, 165, widthTwips - 660, 255)},
    };
    const Controles c = Construir(form, rows);
    Label1[1] = c.control<QLabel>(QStringLiteral("Label1"), 1);
    Label2 = c.control<QLabel>(QStringLiteral("Label2"));
    Image1 = c.control<QLabel>(QStringLiteral("Image1"));
    Label1[0] = c.control<QLabel>(QStringLiteral("Label1"), 0);
    // &H00800000& is blue 128 in the platform's BGR order.
    Label1[1]->setAutoFillBackground(true);
    Label1[1]->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 128);"));
    Label2->setStyleSheet(QStringLiteral("background-color: white;"));
    Label1[0]->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont bold = Label1[0]->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    Label1[0]->setFont(bold);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) Image1->setPixmap(icon.pixmap(Image1->size()));
    Image1->setStyleSheet(QStringLiteral("background: transparent;"));
}

void InstallBand::setText(const QString& text) {
    Label1[0]->setText(text);
}

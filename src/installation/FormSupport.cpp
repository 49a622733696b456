#include "FormSupport.h"

#include "core/Geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

void placeControl(QWidget* control, const ControlPlace& place) {
    control->setObjectName(QString::fromLatin1(place.name));
    control->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
                         twipsToPixels(place.height));
}

void sizeForm(QWidget* form, int widthTwips, int heightTwips) {
    form->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
    }
}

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
    static const ControlPlace places[] = {
        {"Label1(1)", 0, 0, 0, 555},     // the band; its width is the form's
        {"Label2", 90, 75, 405, 405},    // white square behind the icon
        {"Image1", 120, 105, 345, 345},  // the program's icon
        {"Label1(0)", 660, 165, 0, 255}, // the band's text
    };
    Label1[1] = new QLabel(form);
    Label2 = new QLabel(form);
    Image1 = new QLabel(form);
    Label1[0] = new QLabel(form);
    QLabel* controls[] = {Label1[1], Label2, Image1, Label1[0]};
    for (int i = 0; i < 4; ++i) {
        ControlPlace p = places[i];
        if (p.width == 0) p.width = widthTwips - p.left;
        placeControl(controls[i], p);
    }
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

#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QWidget;

// A modal form of the first run: a fixed border, the program's caption, no
// close, minimise or maximise box, and neither Esc nor the window manager
// can close it; only its own buttons do.
class ClosedDialog : public QDialog {
public:
    explicit ClosedDialog(QWidget* parent = nullptr);
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    // Closes the form for its own buttons.
    void unload() { QDialog::done(QDialog::Accepted); }
};

// The dark blue band with white bold text and the program's icon on a
// white square, across the top of the installation forms.
struct InstallBand {
    QLabel* Label1[2];
    QLabel* Label2;
    QLabel* Image1;
    void build(QWidget* form, int widthTwips);
    void setText(const QString& text);
};

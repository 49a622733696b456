#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

// The update screen: says that an update will be published, shows the page
// where it will appear, and on request hands over to the separate updater
// DEDIVE.EXE of the program folder with a parameter file. booDescargarse
// tells the main window that the program must close for the update; it is
// set only when the parameter file was written and the updater started.
class F_ACTUALIZADOR : public QDialog {
public:
    explicit F_ACTUALIZADOR(QWidget* parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    bool booDescargarse = false;

    QFrame* Frame1;
    QFrame* Frame2;
    QLabel* Image1;
    QLabel* Lbl[10];
    QPushButton* Cmd[2];

    // Starts a program with its arguments (the program-start interface; tests replace it).
    std::function<bool(const QString& programa, const QStringList& argumentos, bool esperar)> lanzar;

    // The address of the page where the update is published; its host is a
    // setting ([Actualizacion] "ServidorWeb" of the program INI file).
    static QString strDireccionActualizacion();
    // Opens an http or https address with the desktop's handler; other
    // addresses are refused.
    static bool booAbrirConProgramaAsociado(const QString& p_strFichero);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Cmd_Click(int index);
    void Lbl_Click(int index);
    bool booLanzarActualizador();
    bool m_cargado = false;
};

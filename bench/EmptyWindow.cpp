// An empty Qt main window: the floor under the program's start-up time,
// measured by bench/startup_time.sh in the same way. It covers the whole
// screen as the program's main window does (also where no window manager
// maximises windows), so that both end with a window of the same size mapped.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvandia - ventana vacía"));
    if (QScreen* pantalla = window.screen()) window.setGeometry(pantalla->availableGeometry());
    window.showMaximized();
    return app.exec();
}

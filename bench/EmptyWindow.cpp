// An empty Qt main window: the floor under the program's start-up time,
// measured by bench/startup_time.sh in the same way.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvandia - ventana vacía"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}

// A running copy of the program as far as its declarant locks go: the real
// start-up in a program folder, the main window and its declarant list,
// driven one command a line on stdin, one answer line on stdout. Boxes come
// out as "BOX title|text" lines, the progress of an opened declarant as
// "NOTE shown n" and "NOTE ended n" lines. The end of its input ends it.
#include "Entorno.h"
#include "declarants/ClsObjGrabarDatosBanco.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"

#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "startup/Mdi.h"
#include "support/PrintedPrompts.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

void responder(const std::string& linea) {
    std::cout << linea << std::endl;
}

F_DECLARANTE_LISTA* lista(Mdi* mdi) {
    if (!mdi) return nullptr;
    for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
        if (auto* l = qobject_cast<F_DECLARANTE_LISTA*>(w->widget())) return l;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    PrintedPrompts impresas(Msg::No);
    setPrompts(&impresas);
    VarGlobal globales;
    Mdi* mdi = nullptr;
    int apertura = 0;

    // The detail screen is modal: the commands keep coming in through its event loop.
    QTimer vigia;
    int mostrada = 0;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == QLatin1String("F_DECLARANTE") && mostrada != apertura) {
            mostrada = apertura;
            responder("NOTE shown " + std::to_string(apertura));
        }
    });
    vigia.start();

    std::string pendiente;
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        char buffer[1024];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            entrada.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        pendiente.append(buffer, static_cast<size_t>(n));
        for (size_t fin; (fin = pendiente.find('\n')) != std::string::npos;) {
            const QStringList w =
                QString::fromStdString(pendiente.substr(0, fin)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            pendiente.erase(0, fin + 1);
            if (w.isEmpty()) continue;
            const QString orden = w[0];
            if (orden == QLatin1String("PING")) {
                responder("READY");
            } else if (orden == QLatin1String("START")) { // START <program folder>
                ProgramPaths::setProgramFolder(w.value(1));
                mdi = ArrancarPrograma();
                responder(mdi ? "OK" : "FAIL");
            } else if (orden == QLatin1String("OPEN")) {
                mdi->ListaDeclarantes(false, QString(), nullptr);
                responder(lista(mdi) ? "OK" : "FAIL");
            } else if (orden == QLatin1String("MODIFY")) { // MODIFY <nif>: Modificar on that declarant
                F_DECLARANTE_LISTA* l = lista(mdi);
                l->PosicionarNif(w.value(1));
                const int esta = ++apertura;
                QTimer::singleShot(0, l, [l, esta] {
                    l->Cmd_Click(1);
                    responder("NOTE ended " + std::to_string(esta));
                });
                responder("OK");
            } else if (orden == QLatin1String("BANK")) { // BANK <nif> <entity> <branch> <dc> <account>
                ClsObjGrabarDatosBanco banco;
                banco.strNif = w.value(1);
                banco.strEntidad = w.value(2);
                banco.strSucursal = w.value(3);
                banco.strDC = w.value(4);
                banco.strCuenta = w.value(5);
                const bool guardado = banco.booMEM_BAS();
                responder(guardado ? "STORED" : banco.booOcupado ? "BUSY" : "FAILED");
            } else if (orden == QLatin1String("CANCEL")) { // Cancelar on the open detail screen
                auto* frm = qobject_cast<F_DECLARANTE*>(QApplication::activeModalWidget());
                if (frm) frm->Cmd_Click(1);
                responder(frm ? "OK" : "FAIL");
            } else if (orden == QLatin1String("EXIT")) {
                for (QMdiSubWindow* s : mdi->mdiArea->subWindowList())
                    delete s;
                mdi->close();
                responder("BYE");
                QCoreApplication::exit(0);
            } else {
                responder("UNKNOWN");
            }
        }
    });
    // A copy whose test has gone ends by itself.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(2); });
    return app.exec();
}

// A running copy of the program as far as network use goes: the same
// network manager and installation code, driven one command a line on
// stdin, one answer line on stdout. Boxes come out as "BOX title|text"
// lines before the answer. With no command for 30 s it ends by itself.
#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "installation/ClsConfInstalacion.h"
#include "installation/SafeFiles.h"
#include "installation/clsGestorRed.h"
#include "installation/clsInstalacion.h"
#include "support/LineaSonda.h"
#include "support/PrintedPrompts.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// An absent word, or a "_" placeholder, gives an empty string, so a command split on spaces can
// still pass an empty argument.
QString arg(const QStringList& words, int i) {
    if (i >= words.size()) return {};
    return words[i] == QLatin1String("_") ? QString() : words[i];
}

std::string flag(bool b) {
    return b ? "1" : "0";
}

// First run: network installation into one folder; afterwards local, so the dialogue ends.
class ScriptedUi : public InstallUi {
public:
    explicit ScriptedUi(QString folder) : m_folder(std::move(folder)) {}
    // std::exchange returns the earlier value. The first call answers true (network), and every
    // later call answers false, which ends the dialogue.
    bool askNetwork() override { return !std::exchange(m_asked, true); }
    std::optional<QString> askNetworkFolder() override { return m_folder; }

private:
    QString m_folder;
    bool m_asked = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PrintedPrompts printed(Msg::No);
    // The printed prompts become the global prompts, so boxes raised by the network and
    // installation code come out on stdout.
    setPrompts(&printed);
    std::unique_ptr<clsGestorRed> red;
    // A second database connection, separate from the manager, used only to hold a write
    // transaction open for the tests.
    std::unique_ptr<Database> hold;

    std::string raw;
    while (readLine(raw)) {
        const QStringList w = QString::fromStdString(raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty()) continue;
        const QString cmd = w[0];
        std::string out = "OK";
        // Any exception becomes "ERR", so the driver still reads one answer line for that command.
        try {
            if (cmd == "PING") {
                out = "READY";
            } else if (cmd == "NEW") { // NEW <program folder> [max slots]
                ProgramPaths::setProgramFolder(arg(w, 1));
                // The old manager is reset before the new one is built, so the two never exist at
                // the same time.
                red.reset();
                // An optional third word limits the number of slots; without it
                // kClsGestorRed::kMaxSlots is used.
                red = std::make_unique<clsGestorRed>(w.size() > 2 ? w[2].toInt() : clsGestorRed::kMaxSlots);
            } else if (cmd == "INIT") {
                out = flag(red->booInicializar(arg(w, 1)));
            } else if (cmd == "DB") {
                red->strBD_RED = arg(w, 1);
            } else if (cmd == "SHARED") {
                out = flag(red->booConectarAccesoCompartido());
            } else if (cmd == "EXCL") {
                out = flag(red->booConectarAccesoExclusivo());
            } else if (cmd == "LOCK") {
                out = flag(red->booBloquear(arg(w, 1), arg(w, 2)));
            } else if (cmd == "UNLOCK") {
                red->Desbloquear(arg(w, 1), arg(w, 2));
            } else if (cmd == "SLOT?") {
                out = red->slotName().isEmpty() ? "-" : red->slotName().toStdString();
            } else if (cmd == "CONN?") {
                out = flag(red->booConectado());
            } else if (cmd == "ACTIVE?") {
                out = flag(red->booActivo());
            } else if (cmd == "HOLDER?") {
                out = red->strUsuarioenLinea.isEmpty() ? "-" : red->strUsuarioenLinea.toStdString();
            } else if (cmd == "FAIL?") {
                out = std::to_string(static_cast<int>(red->lastConnectFailure()));
            } else if (cmd == "BEGINHOLD") { // a write transaction of its own on a database
                hold = std::make_unique<Database>();
                hold->open(arg(w, 1), Database::OpenMode::ReadWrite);
                // BEGIN IMMEDIATE takes the write lock at once and keeps it until ENDHOLD or the
                // end of the process, so other copies find the database busy.
                hold->exec(QStringLiteral("BEGIN IMMEDIATE"));
            } else if (cmd == "HOLDINSERT") {
                hold->exec(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)"),
                           {arg(w, 1), arg(w, 2), arg(w, 3)});
            } else if (cmd == "ENDHOLD") {
                // Rolling back means that rows inserted with HOLDINSERT are never committed.
                hold->exec(QStringLiteral("ROLLBACK"));
                hold.reset();
            } else if (cmd == "SLOWCOPY") {
                const int ms = w.value(1).toInt();
                // The hook runs during copies made through SafeFiles. It prints the note that
                // waitForNote looks for, flushed at once by endl, then sleeps for the given
                // milliseconds.
                SafeFiles::setCopyHook([ms] {
                    std::cout << "NOTE copying" << std::endl;
                    QThread::msleep(static_cast<unsigned long>(ms));
                });
            } else if (cmd == "INSTALL") { // INSTALL <program folder> <network folder> <ini file>
                ProgramPaths::setProgramFolder(arg(w, 1));
                ScriptedUi ui(arg(w, 2));
                ClsConfInstalacion conf;
                // Both databases in the program folder are registered as network files. The ini
                // path becomes the installation's INI file, and ScriptedUi answers the network
                // questions.
                conf.AgregarArchivosRed(arg(w, 1) + QStringLiteral("/QARNOW06.MDB"));
                conf.AgregarArchivosRed(arg(w, 1) + QStringLiteral("/QARNON06.MDB"));
                conf.strFicheroIni = arg(w, 3);
                conf.setUi(&ui);
                const bool ok = conf.booCompletarInstalacion();
                // The answer is "ok primerPuesto type", for example "1 1 RED".
                out = flag(ok) + " " + flag(conf.booPrimerPuesto()) + " " +
                      conf.strTipoInstalacion().toStdString();
            } else if (cmd == "PREPARE") { // the per-start installation step of a program folder
                ProgramPaths::setProgramFolder(arg(w, 1));
                // The windows folder lies inside the program folder, so destinations using
                // ($WINPATH) stay within the temporary folder.
                ProgramPaths::setWindowsFolder(arg(w, 1) + QStringLiteral("/windows"));
                bool primeraVez = true, noImportar = true, primerPuesto = true;
                out = flag(booPrepararInstalacion(primeraVez, noImportar, primerPuesto));
            } else if (cmd == "EXIT") {
                // The manager is reset before BYE is printed, and the process returns without the
                // usual answer line.
                red.reset();
                std::cout << "BYE" << std::endl;
                return 0;
            } else if (cmd == "ABORT") {
                // Ends the process at once with no cleanup, the way a crash would.
                std::abort();
            } else {
                out = "?";
            }
        } catch (...) {
            out = "ERR";
        }
        std::cout << out << std::endl;
    }
    return 0;
}

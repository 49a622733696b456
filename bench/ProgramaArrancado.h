#pragma once

// A program folder installed for one workstation (copies of the build's
// databases and an INI file that skips the first-run questions), its user
// database filled by the benchmark, and the program started in it with the
// start-up notice closed as soon as it shows. Needs ORV_PROGRAM_DIR.
#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "declarants/RegistroDeclarantes.h"
#include "forms/VarGlobal.h"
#include "startup/Main.h"
#include "startup/Mdi.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The folders of the programs started in this process and not yet ended.
inline std::vector<QTemporaryDir*>& carpetasArrancadas() {
    static std::vector<QTemporaryDir*> carpetas;
    return carpetas;
}

inline void quitarCarpetasArrancadas() {
    for (QTemporaryDir* carpeta : carpetasArrancadas())
        carpeta->remove();
    carpetasArrancadas().clear();
}

// Ends the run without closing the program (its main window asks before it
// closes, and a benchmark has nobody to answer), and so without the
// destructors: the folders of the programs started go first.
[[noreturn]] inline void terminarSinCerrar() {
    quitarCarpetasArrancadas();
    std::fflush(stdout);
    std::_Exit(0);
}

struct ProgramaArrancado {
    QTemporaryDir dir;
    // Keeps dir in carpetasArrancadas while it lives; a run that ends
    // abnormally (an exception nobody catches) removes it too.
    struct Registro {
        QTemporaryDir* carpeta;
        explicit Registro(QTemporaryDir* c) : carpeta(c) {
            static const std::terminate_handler anterior = std::set_terminate([] {
                quitarCarpetasArrancadas();
                anterior ? anterior() : std::abort();
            });
            carpetasArrancadas().push_back(carpeta);
        }
        ~Registro() { std::erase(carpetasArrancadas(), carpeta); }
        Registro(const Registro&) = delete;
        Registro& operator=(const Registro&) = delete;
    } registro{&dir};
    std::unique_ptr<VarGlobal> globales;
    Mdi* mdi = nullptr;

    explicit ProgramaArrancado(const std::function<void(Database&)>& llenar)
        : ProgramaArrancado(QString(), llenar) {}
    // Over a user database made beforehand, opened in place (large ones are not copied).
    explicit ProgramaArrancado(const QString& usuarioHecho) : ProgramaArrancado(usuarioHecho, nullptr) {}

    ~ProgramaArrancado() {
        if (mdi) mdi->close();
        QCoreApplication::processEvents();
        globales.reset();
    }
    ProgramaArrancado(const ProgramaArrancado&) = delete;
    ProgramaArrancado& operator=(const ProgramaArrancado&) = delete;

    QString usuario() const { return dir.filePath(QStringLiteral("QARNOW06.MDB")); }

private:
    ProgramaArrancado(const QString& usuarioHecho, const std::function<void(Database&)>& llenar) {
        for (const char* nombre : {"QARNOR06.MDB", "QARNOW06.MDB", "QARNON06.MDB"}) {
            const QString destino = dir.filePath(QString::fromLatin1(nombre));
            if (!usuarioHecho.isEmpty() && QLatin1String(nombre) == QLatin1String("QARNOW06.MDB")) {
                if (!QFile::link(usuarioHecho, destino))
                    throw std::runtime_error("cannot link the user database");
                continue;
            }
            if (!QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/") + QString::fromLatin1(nombre), destino))
                throw std::runtime_error("the program folder of the build is missing");
            QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        QFile ini(dir.filePath(QStringLiteral("QARNO06.INI")));
        if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the INI file");
        ini.write("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\nMostrar=N\r\n");
        ini.close();
        if (llenar) {
            Database bd;
            bd.open(usuario(), Database::OpenMode::ReadWrite);
            llenar(bd);
        }
        ProgramPaths::setProgramFolder(dir.path());
        globales = std::make_unique<VarGlobal>();
        RegistrarDeclarantes();
        QARNO_MAIN::FabricaArranque fabrica = QARNO_MAIN::FabricaArranque::Predeterminada();
        fabrica.argumentos.clear();
        fabrica.booLanzarProceso = [](const QString&, const QStringList&, bool) { return true; };
        fabrica.booPrepararInstalacion = [](bool&, bool&, bool&) { return true; };
        QTimer cierre;
        QObject::connect(&cierre, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
        });
        cierre.start(5);
        mdi = QARNO_MAIN::Main(fabrica);
        if (!mdi) throw std::runtime_error("the program did not start");
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
    }
};

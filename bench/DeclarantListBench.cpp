// The declarant list of the program over a user database of 100,000
// declarants: the time from Declarante > Abrir to the list shown (query,
// filter boxes, first page painted), and a reload narrowed by a name range.
#include "DeclarantesGenerados.h"
#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/RegistroDeclarantes.h"
#include "forms/VarGlobal.h"
#include "listcontrol/ctrlLista.h"
#include "startup/Main.h"
#include "startup/Mdi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kDeclarants = 100000;

// A program folder installed for one workstation, its user database holding
// the declarants, and the program started in it.
struct Programa {
    QTemporaryDir dir;
    std::unique_ptr<VarGlobal> globales;
    Mdi* mdi = nullptr;

    Programa() {
        for (const char* nombre : {"QARNOR06.MDB", "QARNOW06.MDB", "QARNON06.MDB"}) {
            const QString destino = dir.filePath(QString::fromLatin1(nombre));
            if (!QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/") + QString::fromLatin1(nombre), destino))
                throw std::runtime_error("the program folder of the build is missing");
            QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        QFile ini(dir.filePath(QStringLiteral("QARNO06.INI")));
        if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the INI file");
        ini.write("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\nMostrar=N\r\n");
        ini.close();
        llenar();

        ProgramPaths::setProgramFolder(dir.path());
        globales = std::make_unique<VarGlobal>();
        RegistrarDeclarantes();
        QARNO_MAIN::FabricaArranque fabrica = QARNO_MAIN::FabricaArranque::Predeterminada();
        fabrica.argumentos.clear();
        fabrica.booLanzarProceso = [](const QString&, const QStringList&, bool) { return true; };
        fabrica.booPrepararInstalacion = [](bool&, bool&, bool&) { return true; };
        // The start-up notice is closed as soon as it shows.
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

    // Names in an order unrelated to the rows', some of them small or accented.
    void llenar() {
        Database bd;
        bd.open(dir.filePath(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
        insertarDeclarantes(bd, kDeclarants);
    }

    F_DECLARANTE_LISTA* lista() const {
        for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
            if (auto* l = qobject_cast<F_DECLARANTE_LISTA*>(w->widget())) return l;
        return nullptr;
    }
    void cerrarLista() {
        for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
            delete w;
        QCoreApplication::processEvents();
    }

    static Programa& get() {
        static Programa p;
        return p;
    }
};

// Declarante > Abrir until the list is on screen with its first page painted.
void BM_AbrirListaDeDeclarantes(benchmark::State& state) {
    Programa& p = Programa::get();
    for (auto _ : state) {
        p.mdi->mnuDec[1]->trigger();
        F_DECLARANTE_LISTA* l = p.lista();
        if (!l) {
            state.SkipWithError("no list");
            return;
        }
        l->lstDeclarantes->grdLista()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["records"] = l->lstDeclarantes->lngNumRegistros();
        p.cerrarLista();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirListaDeDeclarantes)->Unit(benchmark::kMillisecond)->UseRealTime();

// A name range chosen in the open list: the list reloaded through the filter.
void BM_FiltrarPorNombre(benchmark::State& state) {
    Programa& p = Programa::get();
    p.mdi->mnuDec[1]->trigger();
    F_DECLARANTE_LISTA* l = p.lista();
    if (!l) {
        state.SkipWithError("no list");
        return;
    }
    const int desde = l->cbo[0]->findText(QStringLiteral("B"));
    const int hasta = l->cbo[1]->findText(QStringLiteral("D"));
    for (auto _ : state) {
        l->cbo[0]->setCurrentIndex(desde);
        l->cbo[1]->setCurrentIndex(hasta);
        l->lstDeclarantes->grdLista()->repaint();
        state.PauseTiming();
        state.counters["records"] = l->lstDeclarantes->lngNumRegistros();
        l->cbo[0]->setCurrentIndex(0);
        l->cbo[1]->setCurrentIndex(0);
        state.ResumeTiming();
    }
    p.cerrarLista();
}
BENCHMARK(BM_FiltrarPorNombre)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The print module checking data files of model-300 returns: 1,000 returns
// (about 18,000 lines), 10,000 and 56,000 (about 1,000,000 lines).
//  - Lectura: the module's reading of the file held in memory (warm).
//  - SoloLineas: the baseline, the record-format engine's check of the same
//    lines one by one, without the block and order checks.
//  - Ejecucion: the whole module run on 1,000 returns from the parameter
//    file (cold: reference database opened and formats loaded, data file
//    read from disk, error file and Internet file written).
//  - Impresion: the whole module run in print mode on 1, 10 and 100 returns
//    (no printer set up: the forms drawn into a PDF file of the run's own in
//    a program folder of its own), beside the Internet run of the same file
//    (internet_ms), which differs only in the forms not drawn.
//  - ImpresionProceso: the module as the program runs it, a process of its
//    own (its executable copied into a program folder of its own), in print
//    mode on 1, 100 and 1,000 returns, against its floor in the same
//    iteration: a bare Qt PDF of as many pages (bench_pdf_desnudo, also a
//    process, the module's printer set-up and a form page's lines and
//    texts on each page). "ratio" is the module's time over the floor's;
//    "paginas" the pages of the module's PDF; "carga" the load average.
//    What the floor leaves out: the module's reading and checking of the
//    data file, its error file, the reference database it opens.
#include "DatosBench.h"
#include "DatosModulo.h"
#include "LectorDatos.h"
#include "ModuloImpresion.h"

#include "core/Database.h"
#include "library/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
const GestorFicherosBD& formato() {
    static const GestorFicherosBD f = [] {
        Database bd;
        bd.open(QStringLiteral(ORV_PROGRAM_DIR "/QARNOR06.MDB"), Database::OpenMode::ReadOnly);
        GestorFicherosBD g;
        g.booCargarFormato(bd, QStringLiteral("MI_FORMATO_ENTRADA"));
        return g;
    }();
    return f;
}

QByteArray fichero(int declaraciones) {
    std::vector<QString> lineas;
    for (int i = 0; i < declaraciones; ++i) {
        const auto b = datos_modulo::bloqueModelo300(
            formato(), QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0')), 1);
        lineas.insert(lineas.end(), b.begin(), b.end());
    }
    return datos_modulo::fichero(lineas);
}

void Lectura(benchmark::State& state) {
    const QByteArray bytes = fichero(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const LecturaDatos l = leerFicheroDatos(formato(), bytes, QStringLiteral("C"));
        if (l.booHayGrave()) state.SkipWithError("grave finding");
        benchmark::DoNotOptimize(l.declaraciones.size());
    }
    state.counters["lineas"] = static_cast<double>(bytes.count('\n'));
}

void SoloLineas(benchmark::State& state) {
    const QByteArray bytes = fichero(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int validas = 0;
        for (const QByteArray& l : bytes.split('\n'))
            if (!l.isEmpty() && formato().leerLinea(l.chopped(1)).booValida()) ++validas;
        benchmark::DoNotOptimize(validas);
    }
}

// A program folder of its own (the reference database linked in), the data
// file of n returns and a parameter file for one mode.
struct Corrida {
    QTemporaryDir dir;
    QString ini;
    Corrida(int declaraciones, bool internet) {
        QFile::link(QStringLiteral(ORV_PROGRAM_DIR "/QARNOR06.MDB"),
                    dir.filePath(QStringLiteral("QARNOR06.MDB")));
        const QString datos = dir.filePath(QStringLiteral("datos.txt"));
        QFile f(datos);
        f.open(QIODevice::WriteOnly);
        f.write(fichero(declaraciones));
        f.close();
        ini = dir.filePath(QStringLiteral("param.txt"));
        IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("FICHERODATOS"), datos);
        IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("FICHEROERRORES"),
                       dir.filePath("err.txt"));
        IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("FICHEROINTERNET"),
                       internet ? dir.filePath("net.txt") : QString());
        IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("COPIASINTERESADO"),
                       QStringLiteral("1"));
        IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("COPIASADMINISTRACION"),
                       QStringLiteral("1"));
    }
    bool ejecutar() const {
        return intEjecutarModulo({ini}, dir.path()) == 0 && QFileInfo(dir.filePath("err.txt")).size() == 0;
    }
};

void Ejecucion(benchmark::State& state) {
    const Corrida c(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        if (!c.ejecutar()) state.SkipWithError("the run failed");
}

void Impresion(benchmark::State& state) {
    const Corrida impresa(static_cast<int>(state.range(0)), false);
    const Corrida internet(static_cast<int>(state.range(0)), true);
    double red = 0;
    for (auto _ : state) {
        if (!impresa.ejecutar()) state.SkipWithError("the run failed");
        state.PauseTiming();
        red += seconds([&] {
            if (!internet.ejecutar()) state.SkipWithError("the Internet run failed");
        });
        state.ResumeTiming();
    }
    // Each run writes a PDF of its own: the last one.
    const QFileInfoList pdfs =
        QDir(impresa.dir.path()).entryInfoList({QStringLiteral("ORVIMP-*.PDF")}, QDir::Files, QDir::Name);
    if (pdfs.isEmpty()) state.SkipWithError("no PDF written");
    const QFileInfo pdf = pdfs.isEmpty() ? QFileInfo() : pdfs.last();
    state.counters["pdf_kib"] = static_cast<double>(pdf.size()) / 1024;
    state.counters["internet_ms"] = red * 1000 / static_cast<double>(state.iterations());
}
// The pages of a PDF written by Qt: its page objects.
int paginasPdf(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray pdf = f.readAll();
    return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

double cargaMedia() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

void ImpresionProceso(benchmark::State& state) {
    const Corrida impresa(static_cast<int>(state.range(0)), false);
    QDir(impresa.dir.path()).mkpath(QStringLiteral("MODIMP"));
    const QString modulo = impresa.dir.filePath(QStringLiteral("MODIMP/QJKORT06.EXE"));
    if (!QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/MODIMP/QJKORT06.EXE"), modulo)) {
        state.SkipWithError("no print module in the program folder");
        return;
    }
    const QString desnudo = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_pdf_desnudo");
    // The PDF the program would name for the run, removed before each one.
    const QString pdf = impresa.dir.filePath(QStringLiteral("ORVIMP-20071015-103012.PDF"));
    IniFile::write(impresa.ini, QStringLiteral("Parametros"), kClaveFicheroPdf, pdf);
    const QString pdfDesnudo = impresa.dir.filePath(QStringLiteral("desnudo.pdf"));
    double moduloS = 0, sueloS = 0;
    int paginas = 0;
    for (auto _ : state) {
        QFile::remove(pdf);
        const double t = seconds([&] {
            if (QProcess::execute(modulo, {impresa.ini}) != 0) state.SkipWithError("the module failed");
        });
        state.SetIterationTime(t);
        moduloS += t;
        paginas = paginasPdf(pdf);
        if (paginas <= 0) state.SkipWithError("no PDF written");
        sueloS += seconds([&] {
            if (QProcess::execute(desnudo, {pdfDesnudo, QString::number(paginas)}) != 0)
                state.SkipWithError("the bare PDF failed");
        });
    }
    state.counters["paginas"] = paginas;
    state.counters["suelo_ms"] = sueloS * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = moduloS / sueloS;
    state.counters["carga"] = cargaMedia();
}
} // namespace

BENCHMARK(Lectura)->Arg(1000)->Arg(10000)->Arg(56000)->Unit(benchmark::kMillisecond);
BENCHMARK(SoloLineas)->Arg(1000)->Arg(10000)->Arg(56000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ejecucion)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Impresion)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ImpresionProceso)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The printed forms need the GUI side of Qt (fonts, painting).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

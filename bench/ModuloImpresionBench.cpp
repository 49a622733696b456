// The print module checking data files of model-300 returns: 1,000 returns
// (about 18,000 lines), 10,000 and 56,000 (about 1,000,000 lines).
//  - Lectura: the module's reading of the file held in memory (warm).
//  - SoloLineas: the baseline, the record-format engine's check of the same
//    lines one by one, without the block and order checks.
//  - Ejecucion: the whole module run on 1,000 returns from the parameter
//    file (cold: reference database opened and formats loaded, data file
//    read from disk, error file and Internet file written).
// Not covered: drawing the printed forms (Qt's PDF engine), which depends
// on the copies asked for.
#include "DatosModulo.h"
#include "LectorDatos.h"
#include "ModuloImpresion.h"

#include "core/Database.h"
#include "library/IniFile.h"

#include <QDir>
#include <QFile>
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

void Ejecucion(benchmark::State& state) {
    QTemporaryDir dir;
    const QString datos = dir.filePath(QStringLiteral("datos.txt"));
    QFile f(datos);
    f.open(QIODevice::WriteOnly);
    f.write(fichero(static_cast<int>(state.range(0))));
    f.close();
    const QString ini = dir.filePath(QStringLiteral("param.txt"));
    IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("FICHERODATOS"), datos);
    IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("FICHEROERRORES"),
                   dir.filePath("err.txt"));
    IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("FICHEROINTERNET"),
                   dir.filePath("net.txt"));
    for (auto _ : state)
        if (intEjecutarModulo({ini}, QStringLiteral(ORV_PROGRAM_DIR)) != 0 ||
            QFileInfo(dir.filePath("err.txt")).size())
            state.SkipWithError("the run failed");
}
} // namespace

BENCHMARK(Lectura)->Arg(1000)->Arg(10000)->Arg(56000)->Unit(benchmark::kMillisecond);
BENCHMARK(SoloLineas)->Arg(1000)->Arg(10000)->Arg(56000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ejecucion)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

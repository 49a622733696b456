// Writing the print module's data file for 1,000 model-300 returns, every
// amount box of each return filled, through the filing object (header,
// box records, the block encoded and appended once per return).
//
// Baseline: the same bytes of the same 1,000 blocks, already built, appended
// one block per return to a new file: what is left is the cost of building
// the records (dictionary look-ups, conversions, the format engine).
// Cold: the first run in a fresh process (the first iteration, reported
// apart with Iterations(1)); warm: the repeated runs. Not covered: reading
// returns from the database, the parameter file and the print module.
#include "components/ValidadorNif.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorFicherosBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "filing/ClsPresentacion.h"
#include "forms/VarGlobal.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kDeclaraciones = 1000;

// The returns carry no payment (the result rules are not this benchmark's).
class IVASinPago : public GestorIVAMotor {
public:
    IVASinPago() : GestorIVAMotor(&nuevoValidadorNif) {}
    bool booResultadoAIngresar(const QString&, const DataSet&, QString&) const override { return false; }
};

struct Entorno {
    QTemporaryDir dir;
    std::unique_ptr<VarGlobal> globales;
    std::vector<DataSetPtr> declaraciones;
    int n = 0;

    Entorno() {
        const QString referencia = dir.filePath(QStringLiteral("QARNOR06.MDB"));
        if (!QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/QARNOR06.MDB"), referencia))
            throw std::runtime_error("the program folder of the build is missing");
        globales = std::make_unique<VarGlobal>();
        VarGlobal& g = *globales;
        auto lectura = std::make_shared<ConexionBDSqlite>();
        if (!lectura->booAbrir(referencia, 0, true)) throw std::runtime_error("reference database");
        g.objBDLectura = lectura;
        auto objetos = std::make_shared<GestorObjetosBD>();
        objetos->booInicializar(*lectura->dbBaseDatos(), QStringLiteral("OBJETOS"));
        g.objGestorObjetos = objetos;
        auto ficheros = std::make_shared<GestorFicherosBD>();
        ficheros->booCargarFormato(*lectura->dbBaseDatos(), QStringLiteral("MI_FORMATO_ENTRADA"));
        g.objGestorFicheros = ficheros;
        auto iva = std::make_shared<IVASinPago>();
        iva->booDefinirObjetos(QStringLiteral("IVA"),
                               {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                                "DEC_391", "FACTURAS", "CABECERA"},
                               false);
        if (!iva->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(), nullptr,
                                 GestorIVA::Listas()))
            throw std::runtime_error("tax component");
        g.objGestorIVA = iva;
        for (int i = 0; i < kDeclaraciones; ++i)
            declaraciones.push_back(declaracion(*objetos, i));
    }

    static DataSetPtr declaracion(const GestorObjetos& o, int i) {
        auto d = DataSet::create();
        for (const char* nombre : {"DECLARANTE", "DECLARACION", "DEC_300"})
            d->addObject(o.objNuevoObjeto(QLatin1String(nombre)), QLatin1String(nombre));
        auto poner = [&](const char* objeto, const QString& campo, const Value& v) {
            o.AsignarValor(QLatin1String(objeto), campo, v, *d->object(QLatin1String(objeto)));
        };
        poner("DECLARANTE", QStringLiteral("NIF"),
              Value(QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0'))));
        poner("DECLARANTE", QStringLiteral("NOMBRE"), Value(QStringLiteral("DECLARANTE NÚMERO %1").arg(i)));
        poner("DECLARACION", QStringLiteral("MODELO"), Value("300"));
        poner("DECLARACION", QStringLiteral("EJERCICIO"), Value(2007));
        poner("DECLARACION", QStringLiteral("PERIODO"), Value("1"));
        poner("DECLARACION", QStringLiteral("SECUENCIA"), Value(1));
        int k = 0;
        for (const char* objeto : {"DECLARACION", "DEC_300"})
            for (const QString& campo : o.lstNombresCampos(QLatin1String(objeto)))
                if (o.lngCasillaCampo(QLatin1String(objeto), campo) % 1000 > 0 &&
                    o.strTipoCampo(QLatin1String(objeto), campo) == QLatin1String("IMPORTE"))
                    poner(objeto, campo, Value(Currency::fromTicks((++k % 2 ? 1 : -1) * (i + 1) * 1234567)));
        return d;
    }

    QString nuevoFichero() {
        const QString f = dir.filePath(QStringLiteral("ORVDAT%1.TXT").arg(++n));
        QFile::remove(f);
        return f;
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void escribirFichero(benchmark::State& state) {
    Entorno& e = entorno();
    ClsPresentacion p;
    p.FijarModeloPresentacion(QStringLiteral("300"));
    for (auto _ : state) {
        const QString f = e.nuevoFichero();
        for (const DataSetPtr& d : e.declaraciones)
            if (!p.booCrearFichero(*d, f, QStringLiteral("P"))) state.SkipWithError("a return failed");
        state.PauseTiming();
        state.counters["bytes"] = static_cast<double>(QFile(f).size());
        QFile::remove(f);
        state.ResumeTiming();
    }
}

void baseMismosBytes(benchmark::State& state) {
    Entorno& e = entorno();
    // The same blocks, built once.
    ClsPresentacion p;
    p.FijarModeloPresentacion(QStringLiteral("300"));
    std::vector<QByteArray> bloques;
    for (const DataSetPtr& d : e.declaraciones) {
        const QString f = e.nuevoFichero();
        p.booCrearFichero(*d, f, QStringLiteral("P"));
        QFile in(f);
        in.open(QIODevice::ReadOnly);
        bloques.push_back(in.readAll());
    }
    for (auto _ : state) {
        const QString f = e.nuevoFichero();
        for (const QByteArray& b : bloques) {
            QFile out(f);
            out.open(QIODevice::WriteOnly | QIODevice::Append);
            out.write(b);
        }
        state.PauseTiming();
        QFile::remove(f);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(escribirFichero)
    ->Name("FicheroDatos/1000_declaraciones_300/frio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(escribirFichero)
    ->Name("FicheroDatos/1000_declaraciones_300/caliente")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(baseMismosBytes)->Name("FicheroDatos/base_mismos_bloques")->Unit(benchmark::kMillisecond);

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
//
// The filing run of a print selection of 1,000 stored model-300 returns
// from the filing list: each return loaded, recalculated, its declarant
// checked, its block written; the parameter file; the error file read; the
// 1,000 filings recorded in one transaction. The print module's own time is
// left out: a stand-in component answers the dialog and "runs" the module by
// writing an empty error file. The statements per return are counted through
// the two database connections ("consultas_por_declaracion").
// Baseline: the same 1,000 returns loaded by the same record classes and
// their blocks written (the least any run must do). Not covered: the
// windows (progress, dialog, message list), the module, a cold disk cache.
//
// The same run over 1,000 returns of mixed models (300, 310, 320, 330, 331
// and 390 in turn, each of its own declarant with the tax situation of its
// model), and the filing list's validation of that selection before the
// run (each return loaded and checked by its model's validation). Besides
// the statements through the connections, every statement SQLite runs on
// the user database is traced: "sentencias_sqlite_por_declaracion", and
// "transacciones", the transactions begun during the run.
#include "components/ValidadorNif.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorErroresBD.h"
#include "components/impl/GestorFicherosBD.h"
#include "components/impl/GestorMensajesBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "declarants/clsDeclarante.h"
#include "declarations/clsDeclaracion.h"
#include "filing/ClsPresentacion.h"
#include "forms/VarGlobal.h"
#include "startup/Main.h"

#include <sqlite3.h>

#include <QDir>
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

// ---- The filing run of 1,000 returns

// A database connection that counts the statements run through it.
class ConexionContada : public ConexionBD {
public:
    explicit ConexionContada(std::shared_ptr<ConexionBD> c) : m_c(std::move(c)) {}
    using ConexionBD::booConsultar;
    using ConexionBD::booEjecutar;
    bool booAbrir(const QString& r, int o, bool l) override { return m_c->booAbrir(r, o, l); }
    void Cerrar() override { m_c->Cerrar(); }
    bool booAbierta() const override { return m_c->booAbierta(); }
    DatabasePtr dbBaseDatos() const override { return m_c->dbBaseDatos(); }
    bool booEjecutar(const SentenciaSQL& s, bool n, bool f, int& e) override {
        ++lngSentencias;
        return m_c->booEjecutar(s, n, f, e);
    }
    bool booEjecutarLote(const Collection& s) override {
        lngSentencias += s.count();
        return m_c->booEjecutarLote(s);
    }
    bool booConsultar(const SentenciaSQL& c, Collection& f, int& e) override {
        ++lngSentencias;
        return m_c->booConsultar(c, f, e);
    }
    bool booErrorNotificable() const override { return m_c->booErrorNotificable(); }
    QString strUltimoError() const override { return m_c->strUltimoError(); }
    bool booCargarLista(const QString& a, const QString& b, bool c, const QString& d, const QString& e,
                        const QString& f, const QString& g, Collection& h, int& i) override {
        return m_c->booCargarLista(a, b, c, d, e, f, g, h, i);
    }
    long lngSentencias = 0;

private:
    std::shared_ptr<ConexionBD> m_c;
};

class ProgresoMudo : public VentanaProgreso {
public:
    void Avanzar(const QString&) override { ++m_valor; }
    int lngValor() const override { return m_valor; }
    QString strTexto() const override { return {}; }
    bool booVisible() const override { return false; }
    void Descargar(bool) override {}
    void Refresh() override {}

private:
    int m_valor = 0;
};

class MensajesMudos : public ListaMensajes {
public:
    void Limpiar() override { grupos = 0; }
    void AgregarGrupo(const QString&, const QString&, const QString&, bool, const QString&) override {
        ++grupos;
    }
    void AgregarMensajes(const QString&, const Collection&) override {}
    int lngNumeroGrupos() const override { return grupos; }
    void Mostrar(QWidget*, bool) override {}
    int grupos = 0;
};

// The component of the filing list without its windows: the dialog answered
// for printing, and a module that takes no time (an empty error file).
class ComponenteSinVentanas : public GestorPresentaciones {
public:
    bool booAbrir(const QString&) override { return true; }
    void MostrarLista() override {}
    void Cerrar() override {}
    void FinalizarLista(bool& r) override { r = true; }
    QWidget* frmPropietario() const override { return nullptr; }
    VentanaProgreso* objProgreso() override { return &progreso; }
    void MostrarProgreso() override {}
    ListaMensajes* objListaMensajes() override { return &mensajes; }
    DialogoParametrosImpresion& objDialogoParametros() override { return dialogo; }
    void MostrarDialogoParametros() override {
        for (const auto& [k, v] : {std::pair{"LOC", "Lugar"},
                                   {"FEC", "15/04/2007"},
                                   {"IMP", "PDF"},
                                   {"INT", "1"},
                                   {"ADM", "1"},
                                   {"DEU", "N"},
                                   {"APL", "N"},
                                   {"PREV", ""}})
            dialogo.STRVALORPARAMETRO(QLatin1String(k), QLatin1String(v));
        dialogo.booAceptarPulsado = true;
    }
    FormularioDatosBancarios& frmDatosBancarios() override { return banco; }
    FormularioDatosBancarios& frmFormaPago() override { return banco; }
    void MostrarDatosBancarios(VentanaProgreso*&) override {}
    void MostrarFormaPago() override {}
    void ElegirFormaPagoConjunta(int, int, bool&, VentanaProgreso*&) override {}
    void MostrarMensaje(const QString&) override {}
    void MostrarFicheroErrores(const QString&) override { ++errores; }
    bool booVenzaNetMostrado() const override { return false; }
    QString strNombreFicheroInternet(int, const QString&, int, int, const QString&, const QString&,
                                     const QString&) override {
        return {};
    }
    bool booValorComun(const QString&, const Collection&) const override { return true; }
    void EjecutarModulo(const QString&, const QStringList& argumentos, bool& ok) override {
        ok = false;
        QFile par(argumentos.value(0));
        if (!par.open(QIODevice::ReadOnly)) return;
        for (const QByteArray& linea : par.readAll().split('\n'))
            if (linea.startsWith("FICHEROERRORES=")) {
                QFile err(QString::fromUtf8(linea.mid(15).trimmed()));
                ok = err.open(QIODevice::WriteOnly);
            }
    }
    ProgresoMudo progreso;
    MensajesMudos mensajes;
    DialogoParametrosImpresion dialogo;
    FormularioDatosBancarios banco;
    int errores = 0;
};

// The boxes of a run, counted and answered OK: a run tells where the forms
// went, and nothing else.
class SinCajas : public Prompts {
public:
    int message(const QString& text, int, const QString&) override {
        ++cajas;
        ultima = text;
        return Msg::Ok;
    }
    int cajas = 0;
    QString ultima;
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool openAddress(const QString&) override { return false; }
};

// The models of a mixed selection, in turn, with the period of each.
struct ModeloMezcla {
    const char* modelo;
    const char* periodo;
    const char* situacion; // the return's tax-situation mark
};
constexpr ModeloMezcla kSolo300[] = {{"300", "1", "ST_RES"}};
constexpr ModeloMezcla kMezcla[] = {{"300", "1", "ST_RES"},     {"310", "1", "ST_SIMP"},
                                    {"320", "E", "ST_GRANEMP"}, {"330", "M", "ST_EXP"},
                                    {"331", "M", "ST_EXP"},     {"390", "0", "ST_RES"}};

// Counts what SQLite runs on a connection: every statement, and the
// transactions begun.
class Traza {
public:
    explicit Traza(Database& db) : m_db(db) {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_STMT, &Traza::anotar, this);
    }
    ~Traza() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    long sentencias = 0;
    long transacciones = 0;

private:
    static int anotar(unsigned, void* self, void*, void* x) {
        auto* t = static_cast<Traza*>(self);
        const char* sql = static_cast<const char*>(x);
        // Statements inside triggers are reported with a leading comment.
        if (sql[0] == '-' && sql[1] == '-') return 0;
        ++t->sentencias;
        if (qstrnicmp(sql, "BEGIN", 5) == 0) ++t->transacciones;
        return 0;
    }
    Database& m_db;
};

struct EntornoRun {
    QTemporaryDir dir;
    std::unique_ptr<VarGlobal> globales;
    std::shared_ptr<ConexionContada> lectura, escritura;
    std::unique_ptr<Traza> traza;
    Collection filas;
    SinCajas cajas;

    template <size_t N> explicit EntornoRun(const ModeloMezcla (&modelos)[N]) {
        setPrompts(&cajas);
        for (const char* nombre : {"QARNOR06.MDB", "QARNOW06.MDB"})
            if (!QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/") + QLatin1String(nombre),
                             dir.filePath(QLatin1String(nombre))))
                throw std::runtime_error("the program folder of the build is missing");
        QDir(dir.path()).mkpath(QStringLiteral("tmp"));
        ProgramPaths::setProgramFolder(dir.path());
        ProgramPaths::setTempFolder(dir.filePath(QStringLiteral("tmp")));
        const QString referencia = dir.filePath(QStringLiteral("QARNOR06.MDB"));
        globales = std::make_unique<VarGlobal>();
        VarGlobal& g = *globales;
        g.strRutaTrabajo = dir.path();
        auto r = std::make_shared<ConexionBDSqlite>();
        auto w = std::make_shared<ConexionBDSqlite>();
        if (!r->booAbrir(referencia, 0, true) ||
            !w->booAbrir(dir.filePath(QStringLiteral("QARNOW06.MDB")), 0, false))
            throw std::runtime_error("databases");
        lectura = std::make_shared<ConexionContada>(r);
        escritura = std::make_shared<ConexionContada>(w);
        g.objBDLectura = lectura;
        g.objBDEscritura = escritura;
        auto mensajes = std::make_shared<GestorMensajesBD>();
        mensajes->booInicializar(referencia, QStringLiteral("IVA"), QStringLiteral("IVA"));
        g.objGestorMensajes = mensajes;
        auto objetos = std::make_shared<GestorObjetosBD>();
        objetos->booInicializar(*r->dbBaseDatos(), QStringLiteral("OBJETOS"));
        g.objGestorObjetos = objetos;
        g.colListas = std::make_shared<Collection>();
        if (!QARNO_MAIN::booCargarListas()) throw std::runtime_error("lists");
        auto ficheros = std::make_shared<GestorFicherosBD>();
        ficheros->booCargarFormato(*r->dbBaseDatos(), QStringLiteral("MI_FORMATO_ENTRADA"));
        g.objGestorFicheros = ficheros;
        auto sql = std::make_shared<GestorConexionesSQLBD>();
        if (!sql->booInicializar(*r)) throw std::runtime_error("SQL component");
        g.objGestorConexionesSQL = sql;
        auto errores = std::make_shared<GestorErroresBD>();
        errores->strListaErrores = QStringLiteral("LISTA_ERRORES");
        errores->strMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        errores->strObjetos = QStringLiteral("OBJETOS");
        errores->strRutaBD = referencia;
        if (!errores->booInicializar()) throw std::runtime_error("error component");
        g.objGestorErrores = errores;
        auto iva = std::make_shared<IVASinPago>();
        iva->booDefinirObjetos(QStringLiteral("IVA"),
                               {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                                "DEC_391", "FACTURAS", "CABECERA"},
                               false);
        if (!iva->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(), g.objGestorMensajes.ref(),
                                 GestorIVA::Listas::deListasCargadas(*g.colListas)))
            throw std::runtime_error("tax component");
        g.objGestorIVA = iva;

        // 1,000 declarants, each with one stored return, in one unit of work.
        {
            Database::Transaction unidad(*w->dbBaseDatos());
            for (int i = 0; i < kDeclaraciones; ++i)
                guardar(*objetos, i, modelos[i % N]);
            unidad.commit();
        }
        const QueryResult lst = w->dbBaseDatos()->query(QStringLiteral("SELECT * FROM LST03 ORDER BY NIF"));
        for (const auto& f : lst.rows) {
            auto fila = std::make_shared<Collection>();
            for (int c = 0; c < lst.columns.size(); ++c)
                fila->add(Value(f[c].toText()), lst.columns[c].toUpper());
            filas.add(Value(fila));
        }
        if (filas.count() != kDeclaraciones) throw std::runtime_error("the filing list");
        traza = std::make_unique<Traza>(*w->dbBaseDatos());
    }

    static void guardar(const GestorObjetos& o, int i, const ModeloMezcla& m) {
        static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
        const QString nif = QStringLiteral("%1%2")
                                .arg(i + 1, 8, 10, QLatin1Char('0'))
                                .arg(QLatin1Char(kLetras[(i + 1) % 23]));
        auto d = DataSet::create();
        d->addObject(o.objNuevoObjeto(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
        auto poner = [&](const char* objeto, const char* campo, const Value& v) {
            o.AsignarValor(QLatin1String(objeto), QLatin1String(campo), v, *d->object(QLatin1String(objeto)));
        };
        poner("DECLARANTE", "NIF", Value(nif));
        poner("DECLARANTE", "NOMBRE", Value(QStringLiteral("DECLARANTE NÚMERO %1").arg(i)));
        poner("DECLARANTE", "SIT_TRIB_GE", Value("S"));
        if (!clsDeclarante().booMEM_BAS(d, true, QStringLiteral("C"))) throw std::runtime_error("declarant");
        clsDeclaracion r;
        const QString modelo = QLatin1String(m.modelo);
        r.strModelo = modelo;
        r.lngEjercicio = 2007;
        r.strPeriodo = QLatin1String(m.periodo);
        r.strNif = nif;
        r.booNUEVA(d);
        poner("DECLARACION", "MODELO", Value(modelo));
        poner("DECLARACION", "EJERCICIO", Value(2007));
        poner("DECLARACION", "PERIODO", Value(QLatin1String(m.periodo)));
        poner("DECLARACION", m.situacion, Value("S"));
        // Twenty amounts of the model's object; the monthly refund return
        // the operations that give it a right to one.
        const QString objeto = varGlobal().objGestorIVA->strObjetoModelo(modelo);
        int k = 0;
        for (const QString& campo : o.lstNombresCampos(objeto))
            if (o.strTipoCampo(objeto, campo) == QLatin1String("IMPORTE") && ++k <= 20)
                o.AsignarValor(objeto, campo, Value(Currency::fromTicks((i + 1) * 1234567)),
                               *d->object(objeto));
        if (modelo == QLatin1String("331")) {
            poner("DECLARACION", "ID_INT", Value(Currency::fromUnits(3000)));
            poner("DECLARACION", "EXPOR", Value(Currency::fromUnits(5000)));
            poner("DECLARACION", "POR_VNZ", Value(Currency::fromUnits(100)));
        }
        if (!r.booALTA_SECUENCIA(d, QStringLiteral("C"))) throw std::runtime_error("return");
    }

    long sentencias() const { return lectura->lngSentencias + escritura->lngSentencias; }
};

EntornoRun& entornoRun() {
    static EntornoRun e(kSolo300);
    return e;
}

EntornoRun& entornoMezcla() {
    static EntornoRun e(kMezcla);
    return e;
}

void presentacionMil(benchmark::State& state, EntornoRun& (*entorno)()) {
    EntornoRun& e = entorno();
    ComponenteSinVentanas componente;
    long sentencias = 0, sqlite = 0, transacciones = 0;
    for (auto _ : state) {
        ClsPresentacion p;
        bool refrescar = false;
        GestorPresentaciones* c = &componente;
        const long antes = e.sentencias();
        const long sqliteAntes = e.traza->sentencias, transaccionesAntes = e.traza->transacciones;
        if (!p.booRealizarPresentacion(e.filas, QStringLiteral("P"), refrescar, c))
            state.SkipWithError("the run failed");
        if (componente.mensajes.grupos > 0) state.SkipWithError("a return was refused");
        if (e.cajas.cajas != 1 || !e.cajas.ultima.startsWith(QStringLiteral("Los impresos se han guardado")))
            state.SkipWithError(e.cajas.ultima.toStdString().c_str());
        e.cajas.cajas = 0;
        sentencias = e.sentencias() - antes;
        sqlite = e.traza->sentencias - sqliteAntes;
        transacciones = e.traza->transacciones - transaccionesAntes;
    }
    state.counters["consultas_por_declaracion"] = static_cast<double>(sentencias) / kDeclaraciones;
    state.counters["sentencias_sqlite_por_declaracion"] = static_cast<double>(sqlite) / kDeclaraciones;
    state.counters["transacciones"] = static_cast<double>(transacciones);
}

// What the user waits for from Imprimir in the filing list to the module:
// the list's check of the selection, then the run.
void listaMezcla(benchmark::State& state) {
    EntornoRun& e = entornoMezcla();
    ComponenteSinVentanas componente;
    for (auto _ : state) {
        ClsPresentacion p;
        Collection errores;
        if (!p.booValidarSeleccion(e.filas, QStringLiteral("P"), errores)) state.SkipWithError("refused");
        bool refrescar = false;
        GestorPresentaciones* c = &componente;
        if (!p.booRealizarPresentacion(e.filas, QStringLiteral("P"), refrescar, c))
            state.SkipWithError("the run failed");
        e.cajas.cajas = 0;
    }
}

// The filing list's check of the selection before the run.
void validarMezcla(benchmark::State& state) {
    EntornoRun& e = entornoMezcla();
    long sentencias = 0;
    for (auto _ : state) {
        ClsPresentacion p;
        Collection errores;
        const long antes = e.sentencias();
        if (!p.booValidarSeleccion(e.filas, QStringLiteral("P"), errores))
            state.SkipWithError(errores.isEmpty() ? "refused"
                                                  : errores.item(1).toText().toStdString().c_str());
        sentencias = e.sentencias() - antes;
    }
    state.counters["consultas_por_declaracion"] = static_cast<double>(sentencias) / kDeclaraciones;
}

// The least a run must do: each return loaded by the record classes and its
// block written.
void baseCargarYEscribir(benchmark::State& state) {
    EntornoRun& e = entornoRun();
    for (auto _ : state) {
        ClsPresentacion p;
        const QString f = e.dir.filePath(QStringLiteral("BASE.TXT"));
        for (int i = 1; i <= e.filas.count(); ++i) {
            const Collection& fila = *e.filas.objectAt<Collection>(i);
            auto declarante = std::make_shared<DataObject>(QStringLiteral("DECLARANTE"));
            clsDeclarante cd;
            cd.booNuevo(*declarante);
            cd.booBAS_MEM(declarante, fila.text(QStringLiteral("NIF")));
            auto datos = DataSet::create();
            clsDeclaracion r;
            r.booBAS_MEM(datos, declarante, fila);
            p.FijarModeloPresentacion(QStringLiteral("300"));
            if (!p.booCrearFichero(*datos, f, QStringLiteral("P"))) state.SkipWithError("a return failed");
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
BENCHMARK_CAPTURE(presentacionMil, 300, entornoRun)
    ->Name("Presentacion/1000_declaraciones_300/frio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(presentacionMil, 300, entornoRun)
    ->Name("Presentacion/1000_declaraciones_300/caliente")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// First in its process: the check and the run as a fresh program makes them.
BENCHMARK(listaMezcla)
    ->Name("Presentacion/1000_declaraciones_mezcla/validar_y_presentar_frio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(listaMezcla)
    ->Name("Presentacion/1000_declaraciones_mezcla/validar_y_presentar_caliente")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(presentacionMil, mezcla, entornoMezcla)
    ->Name("Presentacion/1000_declaraciones_mezcla/frio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(presentacionMil, mezcla, entornoMezcla)
    ->Name("Presentacion/1000_declaraciones_mezcla/caliente")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(validarMezcla)
    ->Name("Presentacion/1000_declaraciones_mezcla/validar_seleccion")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(baseCargarYEscribir)
    ->Name("Presentacion/base_cargar_y_escribir")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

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
// The filing run of a print selection of 1, 10, 100 and 1,000 stored
// returns of mixed models (300, 310, 320, 330, 331 and 390 in turn, each of
// its own declarant with the tax situation of its model) from the filing
// list: each return loaded, recalculated, its declarant checked, its block
// written; the parameter file; the error file read; the filings recorded in
// one transaction. The print module's own time is left out: a stand-in
// component answers the dialog and "runs" the module by writing an empty
// error file.
// Its limit ("limite_ms", "ratio"), timed in the same iteration: the very
// statements the run had SQLite execute on both connections (recorded from
// SQLite's own trace, with the values they were bound), but for the reads
// of the comparison at the recording ("sentencias_comparacion"), each text
// prepared once, all run in one transaction per connection with every cell
// of every row read, and the run's data file written. What the limit leaves out is
// what the program adds: building the statements from the record mappings,
// the data objects, the recalculation and checks, the records of the file.
// Counters: the statements per return through the two connections
// ("consultas_por_declaracion"), every statement SQLite ran on the user
// database ("sentencias_sqlite_por_declaracion") and the transactions begun.
// Imprimir in the filing list: the list's check of the selection, then the
// run; "ratio_presentacion" against the run alone in the same iteration.
// Not covered: the windows (progress, dialog, message list), the module, a
// cold disk cache.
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

#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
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
constexpr ModeloMezcla kMezcla[] = {{"300", "1", "ST_RES"},     {"310", "1", "ST_SIMP"},
                                    {"320", "E", "ST_GRANEMP"}, {"330", "M", "ST_EXP"},
                                    {"331", "M", "ST_EXP"},     {"390", "0", "ST_RES"}};

struct EntornoRun {
    QTemporaryDir dir;
    std::unique_ptr<VarGlobal> globales;
    std::shared_ptr<ConexionContada> lectura, escritura;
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

EntornoRun& entornoMezcla() {
    static EntornoRun e(kMezcla);
    return e;
}

double seconds(const std::function<void()>& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// The first n rows of the filing list.
void primeras(const Collection& filas, int n, Collection& destino) {
    for (int i = 1; i <= n && i <= filas.count(); ++i)
        destino.add(filas.item(i));
}

// The load average of the last minute, as the machine tells it.
double carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// A statement SQLite ran: its text, with "?" for each value, and the values.
struct Grabada {
    QByteArray texto;
    std::vector<Value> valores;
};

// Records what SQLite runs on a connection (transaction control left out,
// the transactions begun counted), each statement with the values it was
// bound, read back from SQLite's text of it with the values in place.
class Grabadora {
public:
    explicit Grabadora(Database& db) : m_db(db) {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_STMT, &Grabadora::anotar, this);
    }
    ~Grabadora() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    Grabadora(const Grabadora&) = delete;
    Grabadora& operator=(const Grabadora&) = delete;
    std::vector<Grabada> grabadas;
    long transacciones = 0;
    long comparacion = 0; // statements of the comparison, left out

private:
    static int anotar(unsigned, void* self, void* p, void* x) {
        // Statements inside triggers are reported with a leading comment.
        const char* sql = static_cast<const char*>(x);
        if (sql[0] == '-' && sql[1] == '-') return 0;
        auto* g = static_cast<Grabadora*>(self);
        auto* st = static_cast<sqlite3_stmt*>(p);
        const QByteArray texto(sqlite3_sql(st));
        if (qstrnicmp(texto.constData(), "BEGIN", 5) == 0) ++g->transacciones;
        // The comparison at the recording (the change stamps read with each
        // return and again at the mark) is no statement a filing needs: the
        // limit leaves it out, so that its cost shows in the ratio.
        if (texto.contains("SELLOS_")) {
            ++g->comparacion;
            return 0;
        }
        for (const char* control : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "PRAGMA"})
            if (qstrnicmp(texto.constData(), control, qstrlen(control)) == 0) return 0;
        char* expandida = sqlite3_expanded_sql(st);
        g->grabadas.push_back({texto, valores(texto, QByteArray(expandida ? expandida : ""))});
        sqlite3_free(expandida);
        return 0;
    }
    // The value in place of each "?" of the text: the two texts are the same
    // elsewhere (a "?" inside a quoted text of the statement is no value).
    static std::vector<Value> valores(const QByteArray& t, const QByteArray& e) {
        std::vector<Value> r;
        qsizetype j = 0;
        bool cita = false;
        for (qsizetype i = 0; i < t.size() && j < e.size(); ++i) {
            if (t[i] == '\'') cita = !cita;
            if (t[i] != '?' || cita) {
                ++j;
                continue;
            }
            if (e.mid(j, 4) == "NULL") {
                r.emplace_back();
                j += 4;
            } else if (e[j] == '\'') {
                QByteArray v;
                for (++j; j < e.size(); ++j) {
                    if (e[j] != '\'') {
                        v += e[j];
                    } else if (j + 1 < e.size() && e[j + 1] == '\'') {
                        v += '\'';
                        ++j;
                    } else {
                        ++j;
                        break;
                    }
                }
                r.emplace_back(QString::fromUtf8(v));
            } else {
                qsizetype k = j;
                while (k < e.size() && (std::isdigit(static_cast<unsigned char>(e[k])) || e[k] == '-' ||
                                        e[k] == '.' || e[k] == 'e' || e[k] == 'E' || e[k] == '+'))
                    ++k;
                const QByteArray numero = e.mid(j, k - j);
                j = k;
                bool entero = false;
                const int n = numero.toInt(&entero);
                r.push_back(entero ? Value(static_cast<std::int32_t>(n))
                                   : Value(QString::fromLatin1(numero)));
            }
        }
        return r;
    }
    Database& m_db;
};

// The limit of a run: its recorded statements run on their connection in one
// transaction, each text prepared once (kept in `preparadas` from one call to
// the next), every cell of every row read.
std::int64_t ejecutarGrabadas(sqlite3* db, const std::vector<Grabada>& grabadas,
                              std::map<QByteArray, sqlite3_stmt*>& preparadas) {
    std::int64_t bytes = 0;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const Grabada& g : grabadas) {
        sqlite3_stmt*& st = preparadas[g.texto];
        if (!st && sqlite3_prepare_v2(db, g.texto.constData(), static_cast<int>(g.texto.size()), &st,
                                      nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        for (std::size_t i = 0; i < g.valores.size(); ++i) {
            const Value& v = g.valores[i];
            const int k = static_cast<int>(i) + 1;
            if (v.isEmpty()) {
                sqlite3_bind_null(st, k);
            } else if (v.isInteger()) {
                sqlite3_bind_int(st, k, v.toInt());
            } else {
                const QByteArray t = v.toText().toUtf8();
                sqlite3_bind_text(st, k, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columnas; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                bytes += sqlite3_column_bytes(st, c);
            }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return bytes;
}

// The print run of the first n rows of the mixed filing list, against its
// limit in the same iteration.
void presentacion(benchmark::State& state) {
    EntornoRun& e = entornoMezcla();
    const int n = static_cast<int>(state.range(0));
    Collection filas;
    primeras(e.filas, n, filas);
    ComponenteSinVentanas componente;
    const auto correr = [&] {
        ClsPresentacion p;
        bool refrescar = false;
        GestorPresentaciones* c = &componente;
        const bool ok = p.booRealizarPresentacion(filas, QStringLiteral("P"), refrescar, c);
        if (!ok || componente.mensajes.grupos > 0 || e.cajas.cajas != 1 ||
            !e.cajas.ultima.startsWith(QStringLiteral("Los impresos se han guardado")))
            state.SkipWithError("the run failed or refused a return");
        e.cajas.cajas = 0;
    };
    // One run recorded: what SQLite ran on each connection, and the data file.
    Database& usuario = *e.escritura->dbBaseDatos();
    Database& referencia = *e.lectura->dbBaseDatos();
    std::vector<Grabada> deUsuario, deReferencia;
    long consultas = 0, transacciones = 0, comparacion = 0;
    {
        Grabadora u(usuario), r(referencia);
        const long antes = e.sentencias();
        correr();
        consultas = e.sentencias() - antes;
        deUsuario = std::move(u.grabadas);
        deReferencia = std::move(r.grabadas);
        transacciones = u.transacciones;
        comparacion = u.comparacion + r.comparacion;
    }
    QFile datos(e.dir.filePath(QStringLiteral("ORVDAT.TXT")));
    const QByteArray fichero = datos.open(QIODevice::ReadOnly) ? datos.readAll() : QByteArray();
    if (fichero.isEmpty()) state.SkipWithError("no data file");
    const QString copia = e.dir.filePath(QStringLiteral("LIMITE.TXT"));
    std::map<QByteArray, sqlite3_stmt*> preparadasU, preparadasR;
    double corrida = 0, limite = 0;
    for (auto _ : state) {
        const double t = seconds(correr);
        state.SetIterationTime(t);
        corrida += t;
        limite += seconds([&] {
            ejecutarGrabadas(usuario.handle(), deUsuario, preparadasU);
            ejecutarGrabadas(referencia.handle(), deReferencia, preparadasR);
            QFile f(copia);
            if (!f.open(QIODevice::WriteOnly) || f.write(fichero) != fichero.size())
                state.SkipWithError("cannot write the file");
        });
    }
    for (auto* preparadas : {&preparadasU, &preparadasR})
        for (auto& [texto, st] : *preparadas)
            sqlite3_finalize(st);
    const double veces = static_cast<double>(state.iterations());
    state.counters["limite_ms"] = limite * 1000 / veces;
    state.counters["ratio"] = corrida / limite;
    state.counters["consultas_por_declaracion"] = static_cast<double>(consultas) / n;
    state.counters["sentencias_sqlite_por_declaracion"] =
        static_cast<double>(deUsuario.size() + deReferencia.size()) / n;
    state.counters["transacciones"] = static_cast<double>(transacciones);
    state.counters["sentencias_comparacion"] = static_cast<double>(comparacion);
    state.counters["fichero_kib"] = static_cast<double>(fichero.size()) / 1024;
    state.counters["carga"] = carga();
}

// What the user waits for from Imprimir in the filing list to the module:
// the list's check of the selection, then the run; against the run alone in
// the same iteration.
void imprimir(benchmark::State& state) {
    EntornoRun& e = entornoMezcla();
    Collection filas;
    primeras(e.filas, static_cast<int>(state.range(0)), filas);
    ComponenteSinVentanas componente;
    const auto correr = [&](bool validar) {
        ClsPresentacion p;
        Collection errores;
        if (validar && !p.booValidarSeleccion(filas, QStringLiteral("P"), errores))
            state.SkipWithError("refused");
        bool refrescar = false;
        GestorPresentaciones* c = &componente;
        if (!p.booRealizarPresentacion(filas, QStringLiteral("P"), refrescar, c))
            state.SkipWithError("the run failed");
        e.cajas.cajas = 0;
    };
    double conValidacion = 0, sola = 0;
    for (auto _ : state) {
        const double t = seconds([&] { correr(true); });
        state.SetIterationTime(t);
        conValidacion += t;
        sola += seconds([&] { correr(false); });
    }
    state.counters["presentacion_ms"] = sola * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio_presentacion"] = conValidacion / sola;
    state.counters["carga"] = carga();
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

} // namespace

BENCHMARK(escribirFichero)
    ->Name("FicheroDatos/1000_declaraciones_300/frio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(escribirFichero)
    ->Name("FicheroDatos/1000_declaraciones_300/caliente")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(baseMismosBytes)->Name("FicheroDatos/base_mismos_bloques")->Unit(benchmark::kMillisecond);
// The first of its size in the process: the run as a fresh program makes it.
BENCHMARK(presentacion)
    ->Name("Presentacion/mezcla/frio")
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(presentacion)
    ->Name("Presentacion/mezcla")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(imprimir)
    ->Name("Presentacion/mezcla/validar_y_presentar")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(validarMezcla)
    ->Name("Presentacion/1000_declaraciones_mezcla/validar_seleccion")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

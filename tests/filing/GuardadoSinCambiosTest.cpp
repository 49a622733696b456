// Stores that change nothing. The declarant's window (on a declarant
// created through it), every page of worked returns of each model, the
// invoice series, the pro-rata line editor and the bank-data form, each
// opened on what is stored and accepted with nothing typed, write every
// stored column back as it was: its value and its SQLite type, in either
// language. And another workstation doing so while a filing run waits keeps
// none of the run's returns from being recorded as filed.
#include "EntornoEjecucion.h"

#include "../declarants/Teclado.h"
#include "../iva/Liquidaciones310.h"
#include "../iva/Liquidaciones391.h"
#include "../iva/LiquidacionesAnuales.h"
#include "../iva/LiquidacionesTrabajadas.h"
#include "components/CadenaPaginas.h"
#include "components/impl/ConexionBDSqlite.h"
#include "declarants/ClsObjGrabarDatosBanco.h"
#include "declarants/F_DECLARANTE.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/F_PERIODO.h"
#include "declarations/F_PRORRATA.h"
#include "forms/ServiciosPaginas.h"
#include "pages/PaginaDeclaracion.h"
#include "pages_general/RegistroPaginasGenerales.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <sqlite3.h>

namespace {

using namespace liquidaciones;
using Rol = DataScreen::Rol;

const QString kNif = QStringLiteral("12345678Z");

// Every stored value of the user database, by table, row and column, as
// SQLite quotes it: its type and its bytes ('0' and 0, '' and NULL differ).
std::map<QString, QString> valores(Database& bd) {
    std::map<QString, QString> r;
    for (const auto& t :
         bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")).rows) {
        const QString tabla = Database::checkedIdentifier(t[0].toText());
        QStringList nombres, columnas;
        for (const auto& c : bd.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabla)).rows) {
            nombres << Database::checkedIdentifier(c[1].toText());
            columnas << QStringLiteral("quote(%1)").arg(nombres.back());
        }
        for (const auto& f :
             bd.query(QStringLiteral("SELECT rowid, %1 FROM %2").arg(columnas.join(QLatin1Char(',')), tabla))
                 .rows)
            for (int i = 0; i < nombres.size(); ++i)
                r[QStringLiteral("%1#%2.%3").arg(tabla, f[0].toText(), nombres[i])] = f[i + 1].toText();
    }
    return r;
}

// The stored values that differ between two readings, "where: before -> after".
QStringList distintos(const std::map<QString, QString>& antes, const std::map<QString, QString>& despues) {
    QStringList d;
    for (const auto& [k, v] : antes) {
        const auto it = despues.find(k);
        const QString ahora = it == despues.end() ? QStringLiteral("<sin fila>") : it->second;
        if (ahora != v) d << k + QStringLiteral(": ") + v + QStringLiteral(" -> ") + ahora;
    }
    for (const auto& [k, v] : despues)
        if (!antes.count(k)) d << k + QStringLiteral(": <sin fila> -> ") + v;
    return d;
}

// The user at the other workstation: answers Yes to every question (a
// warning accepted stores, as he means to), closes every pick list
// without a choice; each box he is shown is noted.
class UsuarioQueAcepta : public Prompts {
public:
    UsuarioQueAcepta() : m_anterior(installedPrompts()) { setPrompts(this); }
    ~UsuarioQueAcepta() override { setPrompts(&m_anterior); }
    UsuarioQueAcepta(const UsuarioQueAcepta&) = delete;
    UsuarioQueAcepta& operator=(const UsuarioQueAcepta&) = delete;

    int message(const QString& text, int style, const QString& title) override {
        cajas << title + QStringLiteral(": ") + text;
        const int botones = Msg::buttonsOf(style);
        return botones == Msg::YesNo || botones == Msg::YesNoCancel ? Msg::Yes : Msg::Ok;
    }
    QString input(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
    QString openFile(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFile(const QString&, const QString&, const QString&) override { return QString(); }
    QString chooseFolder(const QString&, const QString&) override { return QString(); }
    bool openAddress(const QString&) override { return false; }
    int chooseFromList(const QString& title, const QStringList&, int) override {
        cajas << QStringLiteral("lista: ") + title;
        return -1;
    }

    QStringList cajas;

private:
    Prompts& m_anterior;
};

using Poner = std::function<void(const char* objeto, const char* campo, const Value& v)>;

// A worked return: its model, period and year, and what the user typed into its pages.
struct Trabajada {
    std::string nombre;
    QString modelo, periodo;
    int ejercicio = 2007;
    std::function<void(const Poner&)> teclear;
};

// Invoice series of an annual return, one of them stored with leading
// blanks, which the filing keeps.
void ponerSeries(const Poner& poner) {
    poner("FACTURAS", "EMI_SERIE_01", Value(QStringLiteral("A1")));
    poner("FACTURAS", "EMI_INICIO_01", Value(1));
    poner("FACTURAS", "EMI_FIN_01", Value(100));
    poner("FACTURAS", "EMI_SERIE_02", Value(QStringLiteral("  B-2007")));
    poner("FACTURAS", "EMI_INICIO_02", Value(10));
    poner("FACTURAS", "EMI_FIN_02", Value(2000));
    poner("FACTURAS", "REC_SERIE_03", Value(QStringLiteral("R")));
    poner("FACTURAS", "REC_INICIO_03", Value(1));
    poner("FACTURAS", "REC_FIN_03", Value(6));
}

// The monthly return of an exporter, to pay or (model 331) to be refunded.
void mensual(const Poner& poner, bool devolucion) {
    poner("DECLARACION", "RG_BI16", importe(devolucion ? 100000 : 1000000));
    poner("DECLARACION", "ID_INT", importe(devolucion ? 300000 : 50000));
    poner("DECLARACION", "POR_VNZ", importe(10000));
    if (!devolucion) return;
    poner("DECLARACION", "EXPOR", importe(500000));
    poner("DEC_331", "MAX_DEV", importe(1000000));
}

// Whether a worked return is one of those named.
template <class Tabla> bool elegida(const Tabla& l, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres)
        if (std::string(l.nombre) == n) return true;
    return false;
}

// Worked returns of the model that the tests have, those that take each
// page's paths: amounts of every row, complementary returns, carried
// quotas, the territorial table, activities by modules, commissions,
// agricultural activities, seasons (and none), quotas typed by hand.
std::vector<Trabajada> trabajadas(const QString& modelo) {
    std::vector<Trabajada> t;
    if (modelo == QLatin1String("300") || modelo == QLatin1String("320"))
        for (const Liquidacion& l : kLiquidaciones)
            if (elegida(l, {"todasLasFilas", "complementariaConRecargo", "compensaParte"}))
                t.push_back({l.nombre, modelo, modelo == QLatin1String("300") ? "1" : "E", 2007,
                             [l](const Poner& p) { escribirLiquidacion(l, p); }});
    if (modelo == QLatin1String("330") || modelo == QLatin1String("331"))
        t.push_back(
            {"mensual", modelo, "M", 2007,
             [devolucion = modelo == QLatin1String("331")](const Poner& p) { mensual(p, devolucion); }});
    if (modelo == QLatin1String("390"))
        for (const LiquidacionAnual& l : kLiquidacionesAnuales)
            if (elegida(l, {"unaAdministracionADevolver", "dosAdministraciones",
                            "complementariaConRecargoEIntereses"}))
                t.push_back({l.nombre, modelo, "0", 2007, [l](const Poner& p) {
                                 escribirLiquidacionAnual(l, p);
                                 ponerSeries(p);
                                 // The general pro-rata ticked, its line typed below.
                                 p("DEC_390", "PR_GNAL", Value("S"));
                             }});
    if (modelo == QLatin1String("310"))
        for (const Liquidacion310& l : kLiquidaciones310)
            if (elegida(l, {"modulos2007", "comisionista", "modulosComisionesYAgricola",
                            "agricolaConExtension2006", "cuotaManual", "cuotaManualMinuscula",
                            "complementaria"}))
                t.push_back({l.nombre, modelo, "1", l.ejercicio,
                             [l](const Poner& p) { escribirLiquidacion310(l, p); }});
    if (modelo == QLatin1String("391"))
        for (const Liquidacion391& l : kLiquidaciones391)
            if (elegida(l, {"modulos2007", "temporadaConIndice", "importeDeTemporada", "dosColumnas",
                            "agricola", "regimenGeneralManual", "complementaria", "sinNada"}))
                t.push_back({l.nombre, modelo, "0", l.ejercicio, [l](const Poner& p) {
                                 escribirLiquidacion391(l, p);
                                 ponerSeries(p);
                             }});
    return t;
}

bool esSimplificado(const QString& modelo) {
    return modelo == QLatin1String("310") || modelo == QLatin1String("391");
}

// The program with its pages, a declarant created through its window and
// worked returns stored as the editor stores them.
struct EntornoSinCambios : EntornoEjecucion {
    EntornoSinCambios() {
        RegistrarPaginasGenerales();
        RegistrarPaginasSimplificadas();
    }

    // A new declarant through Declarante > Nuevo, in Spanish: NIF, name,
    // street and, when given, the main activity typed; the rest (the
    // postal code among it) left empty.
    void declaranteNuevo(const QString& nif, const QString& seccion = QString(),
                         const QString& epigrafe = QString()) {
        UsuarioQueAcepta usuario;
        F_DECLARANTE frm;
        frm.strIdioma = QStringLiteral("C");
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        QTest::qWait(20);
        Teclado::rellenar(frm.txt(0), nif);
        Teclado::rellenar(frm.txt(1), QString::fromUtf8("IBÁÑEZ MUÑOZ, JOSÉ"));
        Teclado::rellenar(frm.txt(3), QStringLiteral("MAYOR"));
        if (!seccion.isEmpty()) {
            Teclado::rellenar(frm.txt(13), seccion);
            Teclado::rellenar(frm.txt(14), epigrafe);
        }
        frm.Cmd_Click(0);
        ASSERT_EQ(frm.rolCierre(), Rol::Aceptar) << usuario.cajas.join('\n').toStdString();
    }

    // A worked return stored as the editor stores it: the new return stored
    // from the returns list, then what the user typed into its pages stored
    // over it, recalculated on the way. An activity's epigraph is stored as
    // its page stores one the user types (its code, section and extension),
    // a season with its description, in Spanish. Its sequence number.
    int guardar(const QString& nif, const Trabajada& t) {
        clsDeclaracion d;
        d.strModelo = t.modelo;
        d.lngEjercicio = t.ejercicio;
        d.strPeriodo = t.periodo;
        d.strNif = nif;
        auto declarante = std::make_shared<DataObject>();
        EXPECT_TRUE(clsDeclarante().booBAS_MEM(declarante, nif));
        auto datos = DataSet::create();
        datos->addObject(declarante, QStringLiteral("DECLARANTE"));
        EXPECT_TRUE(d.booNUEVA(datos));
        poner(*datos, "DECLARACION", "MODELO", Value(t.modelo));
        poner(*datos, "DECLARACION", "EJERCICIO", Value(t.ejercicio));
        poner(*datos, "DECLARACION", "PERIODO", Value(t.periodo));
        const char* situacion = esSimplificado(t.modelo)                   ? "ST_SIMP"
                                : t.modelo == QLatin1String("320")         ? "ST_GRANEMP"
                                : t.modelo.startsWith(QLatin1String("33")) ? "ST_EXP"
                                                                           : "ST_RES";
        poner(*datos, "DECLARACION", situacion, Value("S"));
        EXPECT_TRUE(d.booALTA_SECUENCIA(datos, QStringLiteral("C")));
        static const QRegularExpression derivado(QStringLiteral("^(EPIGRAFE|ACT_TEMP)_(\\d)$"));
        t.teclear([&](const char* objeto, const char* campo, const Value& v) {
            const QString o = QLatin1String(objeto);
            poner(*datos, o, QLatin1String(campo), v);
            const auto m = derivado.match(QLatin1String(campo));
            const QString texto = v.toText();
            if (!m.hasMatch() || texto.isEmpty()) return;
            const QString fila = m.captured(2);
            if (m.captured(1) == QLatin1String("ACT_TEMP")) {
                poner(*datos, o, "DES_TEMP_" + fila,
                      Value(iva->strDescripcionTemporada(texto.toInt(),
                                                         QStringLiteral("LISTA_TEMPORADA_") + t.modelo,
                                                         QStringLiteral("C"))));
                return;
            }
            poner(*datos, o, "EPI_COD_" + fila, Value(texto.mid(1, 5)));
            poner(*datos, o, "EPI_SEC_" + fila, Value(texto.left(1)));
            poner(*datos, o, "EPIG_EXT_" + fila, Value(texto.mid(6)));
        });
        EXPECT_TRUE(d.booMEM_BAS(datos, false, QStringLiteral("C")));
        return d.lngSecuencia;
    }
    // A pro-rata line typed into its editor for the stored 390 of that sequence.
    void lineaProrrata(const QString& nif, int secuencia) {
        UsuarioQueAcepta usuario;
        F_PRORRATA w;
        w.strIdioma = QStringLiteral("C");
        w.objDeclaracion = std::make_shared<clsDeclaracion>();
        w.objDeclaracion->strModelo = QStringLiteral("390");
        w.objDeclaracion->strNif = nif;
        w.objDeclaracion->lngEjercicio = 2007;
        w.objDeclaracion->strPeriodo = QStringLiteral("0");
        w.objDeclaracion->lngSecuencia = secuencia;
        w.show();
        for (const auto& [caja, texto] :
             {std::pair{0, "011"}, {1, "200"}, {2, "50"}, {3, "g"}, {5, "CULTIVO"}}) {
            w.txt[caja]->Text(QString());
            QTest::keyClicks(w.txt[caja]->txt(), QLatin1String(texto));
            w.txt_LostFocus(caja);
        }
        w.Cmd_Click(0);
        ASSERT_EQ(w.rolCierre(), Rol::Aceptar) << usuario.cajas.join('\n').toStdString();
    }

    // The stored return loaded as the returns list opens it in the editor.
    DataSetPtr cargar(RegistroEditor& registro, const QString& nif, const Trabajada& t, int secuencia) {
        auto declarante = std::make_shared<DataObject>();
        EXPECT_TRUE(clsDeclarante().booBAS_MEM(declarante, nif));
        auto clave = std::make_shared<DataObject>();
        clave->add(Value(nif), QStringLiteral("NIF"));
        clave->add(Value(t.modelo), QStringLiteral("MODELO"));
        clave->add(Value(QString::number(t.ejercicio)), QStringLiteral("EJERCICIO"));
        clave->add(Value(t.periodo), QStringLiteral("PERIODO"));
        clave->add(Value(QString::number(secuencia)), QStringLiteral("SECUENCIA"));
        DataSetPtr datos = DataSet::create();
        EXPECT_TRUE(registro.booBAS_MEM(datos, declarante, clave));
        return datos;
    }
};

// What went wrong when a window did not close accepted: the boxes it showed.
QString noAceptada(const UsuarioQueAcepta& usuario) {
    return QStringLiteral("no se cerró aceptada: ") + usuario.cajas.join(QLatin1Char('|'));
}

// A page of the editor shown on its working copy of the stored return and
// accepted with nothing typed; "" when it closed accepted.
QString aceptarPagina(EntornoSinCambios& e, const QString& nif, const Trabajada& t, int secuencia,
                      const QString& pagina, const QString& idioma) {
    UsuarioQueAcepta usuario;
    const RegistroEditorPtr registro = nuevoRegistroEditor();
    const DataSetPtr datos = e.cargar(*registro, nif, t, secuencia);
    std::unique_ptr<PaginaDeclaracion> p(serviciosPaginas().crear(pagina, nullptr));
    if (!p) return QStringLiteral("sin página");
    p->objDeclaracion = registro->paraPaginas();
    p->colDatos = datos->copy();
    p->booALTA = false;
    p->strIdioma = idioma;
    p->show();
    p->Cmd_Click(p->intBoton(Rol::Aceptar));
    return p->booAceptar && !p->isVisible() ? QString() : noAceptada(usuario);
}

// The editor's period dialog on the stored return, accepted with its year
// and period as they are, and the return stored by the editor as it stores
// one after the dialog.
QString aceptarPeriodo(EntornoSinCambios& e, const QString& nif, const Trabajada& t, int secuencia,
                       const QString& idioma) {
    UsuarioQueAcepta usuario;
    const RegistroEditorPtr registro = nuevoRegistroEditor();
    F_PERIODO dialogo;
    dialogo.colDatos = e.cargar(*registro, nif, t, secuencia);
    dialogo.strIdioma = idioma;
    dialogo.booALTA = false;
    dialogo.recargar = [registro](DataSet& datos, const DataObjectPtr& declarante,
                                  const DataObjectPtr& declaracion) {
        return registro->booRecargar(datos, declarante, declaracion);
    };
    dialogo.show();
    dialogo.Cmd_Click(dialogo.intBoton(Rol::Aceptar));
    if (!dialogo.booAceptar) return noAceptada(usuario);
    return registro->booCambiarEjercicioPeriodo(dialogo.colDatosGuardados, idioma) ? QString()
                                                                                   : noAceptada(usuario);
}

// The declarant's window opened on the stored declarant (Declarante >
// Modificar) and accepted with nothing typed.
QString aceptarDeclarante(const QString& nif, const QString& idioma) {
    UsuarioQueAcepta usuario;
    F_DECLARANTE frm;
    frm.strIdioma = idioma;
    auto registro = std::make_shared<DataObject>();
    if (!clsDeclarante().booBAS_MEM(registro, nif)) return QStringLiteral("no se cargó");
    frm.colDatos->addObject(registro, QStringLiteral("DECLARANTE"));
    frm.show();
    QTest::qWait(10); // a pick list asked for while loading opens now
    frm.Cmd_Click(0);
    return frm.rolCierre() == Rol::Aceptar ? QString() : noAceptada(usuario);
}

// Each stored pro-rata line of the return opened in its editor and accepted as it was.
QString aceptarLineasProrrata(const QString& nif, int secuencia, const QString& idioma) {
    UsuarioQueAcepta usuario;
    auto declaracion = std::make_shared<clsDeclaracion>();
    declaracion->strModelo = QStringLiteral("390");
    declaracion->strNif = nif;
    declaracion->lngEjercicio = 2007;
    declaracion->strPeriodo = QStringLiteral("0");
    declaracion->lngSecuencia = secuencia;
    for (int orden = 1; orden < clsProrrata::lngSiguienteOrden(nif, 2007, secuencia); ++orden) {
        auto linea = std::make_shared<DataObject>();
        if (!clsProrrata().booBAS_MEM(linea, orden, nif, 2007, secuencia)) return QStringLiteral("sin línea");
        F_PRORRATA w;
        w.strIdioma = idioma;
        w.objDeclaracion = declaracion;
        w.colDatos = DataSet::create();
        w.colDatos->addObject(linea, QStringLiteral("PRORRATA"));
        w.show();
        w.Cmd_Click(0);
        if (w.rolCierre() != Rol::Aceptar) return noAceptada(usuario);
    }
    return QString();
}

// The bank-data form on the declarant's stored account, accepted as it was.
QString aceptarDatosBancarios(const QString& nif, const QString& idioma) {
    UsuarioQueAcepta usuario;
    auto registro = std::make_shared<DataObject>();
    if (!clsDeclarante().booBAS_MEM(registro, nif)) return QStringLiteral("no se cargó");
    FormularioDatosBancarios f;
    f.strNif = nif;
    f.strEntidad = registro->field(QStringLiteral("CODENT")).toText();
    f.strSucursal = registro->field(QStringLiteral("CODSUC")).toText();
    f.strDC = registro->field(QStringLiteral("DIGCON")).toText();
    f.strCuenta = registro->field(QStringLiteral("NUMCTA")).toText();
    f.booDomiciliacion = !f.strCuenta.isEmpty();
    F_DATOS_BANCARIOS frm(f, QStringLiteral("F_DATOS_BANCARIOS"), idioma);
    auto banco = std::make_shared<ClsObjGrabarDatosBanco>();
    frm.guardar = [banco](const FormularioDatosBancarios& nuevo) {
        banco->strNif = nuevo.strNif;
        banco->strEntidad = nuevo.strEntidad;
        banco->strSucursal = nuevo.strSucursal;
        banco->strDC = nuevo.strDC;
        banco->strCuenta = nuevo.strCuenta;
        return banco->booMEM_BAS() ? F_DATOS_BANCARIOS::Guardado::Hecho
                                   : F_DATOS_BANCARIOS::Guardado::Fallido;
    };
    frm.show();
    frm.Cmd_Click(0);
    return f.booAceptar ? QString() : noAceptada(usuario);
}

// Opens and accepts a window as the other workstation does and expects every
// stored value as it was before, save those listed.
void sinCambios(Database& bd, const std::string& que, const std::function<QString()>& aceptar,
                const QStringList& esperados = {}) {
    SCOPED_TRACE(que);
    const auto antes = valores(bd);
    EXPECT_EQ(aceptar().toStdString(), "");
    QStringList cambios = distintos(antes, valores(bd));
    // The change stamps (and the numbers SQLite keeps to give them) follow
    // the stored values: none moves unless a value changed.
    const QStringList sellos =
        cambios.filter(QRegularExpression(QStringLiteral("^(SELLOS_[A-Z]+|sqlite_sequence)#")));
    for (const QString& c : sellos)
        cambios.removeOne(c);
    EXPECT_EQ(sellos.isEmpty(), esperados.isEmpty()) << sellos.join(QLatin1Char('\n')).toStdString();
    // Compared by table and column; the message names the row too.
    QStringList columnas = cambios;
    columnas.replaceInStrings(QRegularExpression(QStringLiteral("#\\d+")), QString());
    EXPECT_EQ(columnas.join(QLatin1Char('\n')).toStdString(), esperados.join(QLatin1Char('\n')).toStdString())
        << cambios.join(QLatin1Char('\n')).toStdString();
}

// Each page of a model's chain, accepted with nothing typed on each worked return.
class PaginasSinCambios : public ::testing::TestWithParam<const char*> {};

} // namespace

// Every page of the worked returns of the model, in both languages (the
// tax component's too): opened on the stored return and accepted with
// nothing typed, it leaves every stored column with its value and its type.
// The invoice series, the period dialog and (model 390) the pro-rata line
// editor alike.
TEST_P(PaginasSinCambios, CadaPaginaAceptadaSinTocarDejaLasColumnasComoEstaban) {
    const QString modelo = QLatin1String(GetParam());
    EntornoSinCambios e;
    e.declaranteNuevo(kNif);
    std::vector<std::pair<Trabajada, int>> guardadas;
    for (const Trabajada& t : trabajadas(modelo)) {
        guardadas.emplace_back(t, e.guardar(kNif, t));
        if (modelo == QLatin1String("390")) e.lineaProrrata(kNif, guardadas.back().second);
    }
    ASSERT_FALSE(guardadas.empty());
    for (const char* idioma : {"C", "E"}) {
        e.iva->FijarIdioma(QLatin1String(idioma));
        for (const auto& [t, secuencia] : guardadas) {
            for (const PasoCadena& paso : cadenaModelo(modelo)) {
                // A mark the program never writes ("n", manual all the same) is
                // stored in the box's own form, which keeps it manual.
                const QStringList esperados =
                    t.nombre == "cuotaManualMinuscula" && paso.strPagina == QLatin1String("F_ACT_RG1") &&
                            *idioma == 'C'
                        ? QStringList{QStringLiteral("DEC_310.ACT_RG_MANUAL: 'n' -> 'S'")}
                        : QStringList{};
                sinCambios(
                    *e.usuario, t.nombre + " " + paso.strPagina.toStdString() + " " + idioma,
                    [&] {
                        return aceptarPagina(e, kNif, t, secuencia, paso.strPagina, QLatin1String(idioma));
                    },
                    esperados);
            }
            // The period dialog offers the year and period of the periodic
            // returns of the general regime's declarant (annual summaries
            // of 2007 are not made yet).
            if (!esSimplificado(modelo) && modelo != QLatin1String("390"))
                sinCambios(*e.usuario, t.nombre + " periodo " + idioma,
                           [&] { return aceptarPeriodo(e, kNif, t, secuencia, QLatin1String(idioma)); });
            if (modelo == QLatin1String("390"))
                sinCambios(*e.usuario, t.nombre + " prorrata " + idioma,
                           [&] { return aceptarLineasProrrata(kNif, secuencia, QLatin1String(idioma)); });
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GuardadoSinCambios, PaginasSinCambios,
                         ::testing::Values("300", "320", "330", "331", "390", "310", "391"),
                         [](const auto& i) { return std::string(i.param); });

// The declarant's window on a declarant created through it (with no postal
// code, and with a main activity described in Spanish), and the bank-data
// form on its account, accepted with nothing typed in either language.
TEST(GuardadoSinCambios, ElDeclaranteAceptadoSinTocarQuedaComoSeCreo) {
    EntornoSinCambios e;
    e.declaranteNuevo(kNif);
    const QString otro = QStringLiteral("11111111H");
    e.declaranteNuevo(otro, QStringLiteral("1"), QStringLiteral("41910"));
    ASSERT_EQ(e.usuario->scalar(QStringLiteral("SELECT COD_POS FROM PERSONAS WHERE NIF = ?"), {Value(kNif)}),
              Value(QString()));
    e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0611', DIGCON = ?, "
                                   "NUMCTA = '9876543210' WHERE NIF = ?"),
                    {Value(digitosControl()), Value(otro)});
    for (const char* idioma : {"C", "E"}) {
        e.iva->FijarIdioma(QLatin1String(idioma));
        for (const QString& nif : {kNif, otro}) {
            sinCambios(*e.usuario, "declarante " + nif.toStdString() + " " + idioma,
                       [&] { return aceptarDeclarante(nif, QLatin1String(idioma)); });
            sinCambios(*e.usuario, "datos bancarios " + nif.toStdString() + " " + idioma,
                       [&] { return aceptarDatosBancarios(nif, QLatin1String(idioma)); });
        }
    }
}

namespace {

// A worked return of a run, stored for a declarant of its own.
struct DeLaPresentacion {
    QString nif;
    Trabajada trabajada;
    int secuencia = 0;
};

// The worked returns of a run of every model (a 310 and a 391 without
// seasons, a 391 with one, a 390 with a pro-rata line), each of a declarant
// created through Declarante > Nuevo with no postal code.
std::vector<DeLaPresentacion> guardarParaPresentar(EntornoSinCambios& e) {
    const std::pair<const char*, const char*> elegidas[] = {{"300", "todasLasFilas"},
                                                            {"320", "todasLasFilas"},
                                                            {"330", "mensual"},
                                                            {"331", "mensual"},
                                                            {"390", "unaAdministracionADevolver"},
                                                            {"310", "modulos2007"},
                                                            {"391", "modulos2007"},
                                                            {"391", "temporadaConIndice"}};
    const char* const nifs[] = {"12345678Z", "11111111H", "22222222J", "33333333P",
                                "44444444A", "55555555K", "66666666Q", "77777777B"};
    std::vector<DeLaPresentacion> r;
    for (size_t i = 0; i < std::size(elegidas); ++i)
        for (const Trabajada& t : trabajadas(QLatin1String(elegidas[i].first)))
            if (t.nombre == elegidas[i].second) {
                const QString nif = QLatin1String(nifs[i]);
                e.declaranteNuevo(nif);
                r.push_back({nif, t, e.guardar(nif, t)});
                if (t.modelo == QLatin1String("390")) e.lineaProrrata(nif, r.back().secuencia);
            }
    EXPECT_EQ(r.size(), std::size(elegidas));
    return r;
}

// Another workstation, on a connection of its own to the same file, in its
// language: opens each return's declarant (Declarante > Modificar) and
// every page of the return, the pro-rata lines among them, and accepts each
// with nothing typed. What did not close accepted, and the windows accepted.
QStringList otroPuesto(EntornoSinCambios& e, const std::vector<DeLaPresentacion>& returns,
                       const QString& idioma, int& aceptadas) {
    VarGlobal& g = *e.globales;
    const std::shared_ptr<ConexionBD> propia = g.objBDEscritura.ref();
    auto otra = std::make_shared<ConexionBDSqlite>();
    EXPECT_TRUE(otra->booAbrir(e.carpeta.file(QStringLiteral("QARNOW06.MDB")), 0, false));
    g.objBDEscritura = otra;
    QStringList problemas;
    auto anotar = [&](const QString& que, const QString& resultado) {
        if (resultado.isEmpty())
            ++aceptadas;
        else
            problemas << que + QStringLiteral(": ") + resultado;
    };
    for (const DeLaPresentacion& d : returns) {
        anotar(d.nif, aceptarDeclarante(d.nif, idioma));
        for (const PasoCadena& paso : cadenaModelo(d.trabajada.modelo))
            anotar(paso.strPagina, aceptarPagina(e, d.nif, d.trabajada, d.secuencia, paso.strPagina, idioma));
        if (d.trabajada.modelo == QLatin1String("390"))
            anotar(QStringLiteral("prorrata"), aceptarLineasProrrata(d.nif, d.secuencia, idioma));
    }
    g.objBDEscritura = propia;
    return problemas;
}

// The filing list's rows of the returns, as the list reads them.
void filasDe(EntornoEjecucion& e, const std::vector<DeLaPresentacion>& returns, Collection& filas) {
    QStringList nifs;
    for (const DeLaPresentacion& d : returns)
        nifs << d.nif;
    e.filas(nifs, filas);
}

// Whether the user was told of a return changed on another workstation.
bool avisoDeCambio(const FakePrompts& prompts, const QStringList& lista) {
    for (const FakePrompts::Call& c : prompts.calls())
        if (c.text.contains(QStringLiteral("cambiado")) || c.text.contains(QStringLiteral("aldatu")))
            return true;
    for (const QString& l : lista)
        if (l.contains(QStringLiteral("cambiado")) || l.contains(QStringLiteral("aldatu"))) return true;
    return false;
}

// The worked return of a model by its name; one with no name when there is none.
Trabajada trabajada(const QString& modelo, const std::string& nombre) {
    for (const Trabajada& t : trabajadas(modelo))
        if (t.nombre == nombre) return t;
    return {};
}

class OtroPuestoSinCambios : public ::testing::TestWithParam<const char*> {};

// The filing component of the environment's program folder, open, in a
// language; null when it does not open.
std::unique_ptr<GestorPresentaciones> componenteDe(EntornoSinCambios& e, const QString& idioma) {
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    componente->strIdioma = idioma;
    componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
    if (!componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB")))) return nullptr;
    return componente;
}

// A print run of the filing list's rows, as Imprimir starts it: the
// selection checked, then the run; the component closed after it.
void imprimir(Collection& filas, const QString& idioma, GestorPresentaciones& componente) {
    ClsPresentacion p;
    p.strIdioma = idioma;
    Collection errores;
    ASSERT_TRUE(p.booValidarSeleccion(filas, QStringLiteral("P"), errores)) << errores.count();
    bool refrescar = false;
    GestorPresentaciones* g = &componente;
    EXPECT_TRUE(p.booRealizarPresentacion(filas, QStringLiteral("P"), refrescar, g));
    componente.Cerrar();
}

} // namespace

// A print run of returns of every model, each of a declarant created with
// no postal code: while the run waits in its parameter dialog, another
// workstation opens each declarant and every page of each return (the
// activities pages of 310s and 391s with no season among them) and accepts
// them as they were. Every return is recorded as filed, and nobody is told
// of a return changed on another workstation.
TEST_P(OtroPuestoSinCambios, TodasLasDeclaracionesQuedanAnotadas) {
    const QString idioma = QLatin1String(GetParam());
    EntornoSinCambios e;
    const std::vector<DeLaPresentacion> returns = guardarParaPresentar(e);
    Collection filas;
    filasDe(e, returns, filas);
    std::unique_ptr<GestorPresentaciones> componente = componenteDe(e, idioma);
    ASSERT_TRUE(componente);
    QStringList problemas;
    int aceptadas = 0;
    bool ocupado = false;
    Contestador c([&](QWidget* w) {
        // The other workstation's own windows are its business.
        if (ocupado) return;
        if (dynamic_cast<F_PARAMETROS_IMPRESION*>(w)) {
            ocupado = true;
            e.iva->FijarIdioma(idioma);
            problemas = otroPuesto(e, returns, idioma, aceptadas);
            ocupado = false;
        }
        contestarParametros(w);
    });
    e.prompts.allowUnexpected(true);
    imprimir(filas, idioma, *componente);

    EXPECT_EQ(problemas.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GT(aceptadas, static_cast<int>(returns.size()));
    for (const DeLaPresentacion& d : returns) {
        EXPECT_EQ(anotacion(*e.usuario, d.nif, d.secuencia).toStdString(), "16/04/2007|09:05:07|P")
            << d.trabajada.modelo.toStdString() << " " << d.trabajada.nombre;
    }
    EXPECT_FALSE(avisoDeCambio(e.prompts, c.lista)) << c.lista.join(QLatin1Char('\n')).toStdString();
}

// The same for a run of one 391 whose first activity has no season, with
// the preview: while the preview is open, the other workstation accepts
// its declarant and every page of the return as they were.
TEST_P(OtroPuestoSinCambios, LaVistaPreviaDeUnaDeclaracionQuedaAnotada) {
    const QString idioma = QLatin1String(GetParam());
    EntornoSinCambios e;
    std::vector<DeLaPresentacion> returns;
    for (const Trabajada& t : trabajadas(QStringLiteral("391")))
        if (t.nombre == "modulos2007") {
            e.declaranteNuevo(kNif);
            returns.push_back({kNif, t, e.guardar(kNif, t)});
        }
    ASSERT_EQ(returns.size(), 1u);
    Collection filas;
    filasDe(e, returns, filas);
    e.modulo(QStringLiteral("espera"));
    std::unique_ptr<GestorPresentaciones> componente = componenteDe(e, idioma);
    ASSERT_TRUE(componente);
    bool ocupado = false;
    Contestador c([&](QWidget* w) {
        if (ocupado) return;
        if (auto* f = dynamic_cast<F_PARAMETROS_IMPRESION*>(w)) {
            EXPECT_TRUE(f->Chk[2]->isEnabled());
            f->Chk[2]->setChecked(true);
        }
        contestarParametros(w);
    });
    QStringList problemas;
    int aceptadas = 0;
    QTimer modulo;
    QObject::connect(&modulo, &QTimer::timeout, [&] {
        if (!QFile::exists(e.en(QStringLiteral("MODIMP/esperando")))) return;
        modulo.stop();
        ocupado = true;
        e.iva->FijarIdioma(idioma);
        problemas = otroPuesto(e, returns, idioma, aceptadas);
        ocupado = false;
        e.carpeta.writeFile(QStringLiteral("Mis programas/ORV 06/MODIMP/sigue"), "");
    });
    modulo.start(20);
    e.prompts.allowUnexpected(true);
    imprimir(filas, idioma, *componente);

    EXPECT_TRUE(leer(e.en(QStringLiteral("MODIMP/par.copia"))).contains("PREVISUALIZAR=X"));
    EXPECT_EQ(problemas.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(aceptadas, 8); // the declarant and the seven pages
    EXPECT_EQ(anotacion(*e.usuario, kNif, returns[0].secuencia).toStdString(), "16/04/2007|09:05:07|P");
    EXPECT_FALSE(avisoDeCambio(e.prompts, c.lista)) << c.lista.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EjecucionPresentacion, OtroPuestoSinCambios, ::testing::Values("C", "E"),
                         [](const auto& i) { return std::string(i.param); });

namespace {

// The runs of a 390 with a pro-rata line, each waiting where another
// workstation works: a print run of the filing list and the editor's print
// run in their parameter dialog, an Internet run of two listed 390s in its
// payment step.
enum class RunProrrata { Lista, Editor, Internet };
const char* const kRunsProrrata[] = {"Lista", "Editor", "Internet"};

// A key's value in the parameter file the module was given.
QString parametro(const EntornoEjecucion& e, const QString& clave) {
    for (const QString& l : e.claves(leer(e.en(QStringLiteral("MODIMP/par.copia")))))
        if (l.startsWith(clave + QLatin1Char('='))) return l.mid(clave.size() + 1);
    return QString();
}

} // namespace

// A 390's pro-rata lines are read once, with the return and the stamps its
// filing is compared with. Another workstation that changes the line and
// adds one while the run waits leaves the data file with the line as it was
// read, never new lines beside the boxes read before; the return is not
// recorded, and the user is told in his language that its forms or its
// file were made with the data it had before.
TEST(EjecucionPresentacion, LasLineasDeProrrataSonLasLeidasConLaDeclaracion) {
    const Trabajada anual = trabajada(QStringLiteral("390"), "unaAdministracionADevolver");
    ASSERT_FALSE(anual.nombre.empty());
    const QString otro = QStringLiteral("11111111H");
    for (const RunProrrata run : {RunProrrata::Lista, RunProrrata::Editor, RunProrrata::Internet})
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(::testing::Message() << kRunsProrrata[static_cast<int>(run)] << " " << idioma);
            const bool vasco = *idioma == 'E';
            const bool internet = run == RunProrrata::Internet;
            const QString tipo = internet ? QStringLiteral("I") : QStringLiteral("P");
            EntornoSinCambios e;
            const QStringList nifs = internet ? QStringList{kNif, otro} : QStringList{kNif};
            for (const QString& nif : nifs) {
                e.declaranteNuevo(nif);
                ASSERT_EQ(e.guardar(nif, anual), 1);
                e.lineaProrrata(nif, 1);
            }
            const auto cambiar = [&] {
                Database b;
                b.open(e.carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
                Database::Transaction t(b);
                b.exec(QStringLiteral("UPDATE PRORRATA SET OBS = 'OTRA' WHERE DEC_NIF = ?"), {Value(kNif)});
                b.exec(QStringLiteral(
                           "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, IMP_TOT, "
                           "IMP_DED, TIPO, PORC, OBS) VALUES (?, '2007', 1, 2, '012', '100', '10', "
                           "'G', '10', 'NUEVA')"),
                       {Value(kNif)});
                t.commit();
            };
            std::unique_ptr<GestorPresentaciones> componente = componenteDe(e, QLatin1String(idioma));
            ASSERT_TRUE(componente);
            componente->servicios.FormaPagoConjunta = [&](GestorPresentaciones&, int, int, bool& cancelar,
                                                          QWidget*) {
                cambiar();
                cancelar = false;
            };
            Contestador c([&](QWidget* w) {
                if (!internet && dynamic_cast<F_PARAMETROS_IMPRESION*>(w)) cambiar();
                contestarParametros(w);
            });
            e.prompts.allowUnexpected(true);
            const QueryResult periodo = e.usuario->query(
                QStringLiteral("SELECT DES_CAS, DES_EUS FROM LST03 WHERE NIF = ?"), {Value(kNif)});
            ASSERT_EQ(periodo.rows.size(), 1u);
            if (run == RunProrrata::Editor) {
                const RegistroEditorPtr registro = nuevoRegistroEditor();
                const DataSetPtr datos = e.cargar(*registro, kNif, anual, 1);
                const GuardadoPresentacion guardar = [&](const std::function<void()>& leer) {
                    return registro->booGuardarYLeer(datos, false, QLatin1String(idioma), leer);
                };
                bool venza = false;
                EXPECT_FALSE(serviciosPresentacion().booRealizarPresentacion(
                    datos, tipo, QLatin1String(idioma), guardar, venza));
            } else {
                Collection filas;
                e.filas(nifs, filas);
                ClsPresentacion p;
                p.strIdioma = QLatin1String(idioma);
                Collection errores;
                ASSERT_TRUE(p.booValidarSeleccion(filas, tipo, errores)) << errores.count();
                bool refrescar = false;
                GestorPresentaciones* g = componente.get();
                EXPECT_FALSE(p.booRealizarPresentacion(filas, tipo, refrescar, g));
            }
            componente->Cerrar();

            // Each return's line as it was typed, and no other.
            QList<QByteArray> t01;
            for (const QByteArray& l : leer(e.en(QStringLiteral("MODIMP/dat.copia"))).split('\n'))
                if (l.startsWith("T01")) t01 << l.trimmed();
            // Typed: 011, 200 of which 50 deductible (25.000 %), "g", CULTIVO.
            EXPECT_EQ(t01.join('|').toStdString(),
                      QByteArrayList(nifs.size(), "T01011   000000000020000000000000005000G 025000CULTIVO")
                          .join('|')
                          .toStdString());
            EXPECT_EQ(anotacion(*e.usuario, kNif, 1), "||-");
            if (internet) {
                EXPECT_EQ(anotacion(*e.usuario, otro, 1), "16/04/2007|09:05:07|I");
            }
            // What the user was told of it.
            const QString salida =
                parametro(e, internet ? QStringLiteral("FICHEROINTERNET") : QStringLiteral("FICHEROPDF"));
            ASSERT_FALSE(salida.isEmpty());
            const QString nombre =
                e.usuario->scalar(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {Value(kNif)})
                    .toText();
            const QString declaracion =
                kNif + QLatin1Char(' ') + nombre + QStringLiteral(" (2007 390 ") +
                periodo.rows[0][vasco ? 1 : 0].toText() +
                (vasco ? QStringLiteral(", sekuentzia 1)") : QStringLiteral(", secuencia 1)"));
            QString aviso =
                vasco ? declaracion +
                            QStringLiteral(
                                " aitorpena beste lanpostu batean aldatu da aurkezten ari zen bitartean. ") +
                            (internet
                                 ? salida + QStringLiteral(" Interneteko fitxategia lehengo datuekin egin da")
                                 : QStringLiteral("Haren inprimakiak, ") + salida +
                                       QStringLiteral(" fitxategian, lehengo datuekin egin dira")) +
                            QStringLiteral(", eta aitorpena ez da aurkeztutzat erregistratu.")
                      : QString::fromUtf8("La declaración ") + declaracion +
                            QString::fromUtf8(" ha cambiado en otro puesto mientras se presentaba. ") +
                            (internet ? QStringLiteral("El fichero para Internet ") + salida +
                                            QStringLiteral(" se ha hecho")
                                      : QStringLiteral("Sus impresos, en el fichero ") + salida +
                                            QStringLiteral(", se han hecho")) +
                            QString::fromUtf8(
                                " con los datos que tenía antes y la declaración no queda anotada "
                                "como presentada.");
            if (run != RunProrrata::Editor)
                aviso +=
                    vasco
                        ? QStringLiteral("\n\nZerrenda berriro kargatzen da, aitorpenak orain dauden bezala.")
                        : QString::fromUtf8(
                              "\n\nLa lista se vuelve a cargar con las declaraciones como están "
                              "ahora.");
            QStringList avisos;
            for (const FakePrompts::Call& llamada : e.prompts.calls()) {
                if (llamada.style == Msg::Exclamation) avisos << llamada.text;
                EXPECT_FALSE(llamada.text.contains(vasco ? QString::fromUtf8("declaración")
                                                         : QStringLiteral("aitorpena")))
                    << llamada.text.toStdString();
            }
            EXPECT_EQ(avisos.join(QStringLiteral("||")).toStdString(), aviso.toStdString());
        }
}

namespace {
// The other workstation stores while the run's question is up: a row of a
// table of its own, on its own connection, without waiting for the
// program's; whether it could. The answer is the script's.
class EscrituraAlPreguntar : public Prompts {
public:
    explicit EscrituraAlPreguntar(const QString& ruta) : m_anterior(installedPrompts()), m_ruta(ruta) {
        setPrompts(this);
    }
    ~EscrituraAlPreguntar() override { setPrompts(&m_anterior); }
    EscrituraAlPreguntar(const EscrituraAlPreguntar&) = delete;
    EscrituraAlPreguntar& operator=(const EscrituraAlPreguntar&) = delete;

    int message(const QString& text, int style, const QString& title) override {
        if (Msg::buttonsOf(style) == Msg::YesNo) {
            Database b;
            b.open(m_ruta, Database::OpenMode::ReadWrite);
            sqlite3_busy_timeout(b.handle(), 0);
            try {
                Database::Transaction t(b);
                b.exec(QStringLiteral("INSERT INTO OTRO_PUESTO VALUES (1)"));
                t.commit();
                escrita = true;
            } catch (const RuntimeError&) {
                escrita = false;
            }
        }
        return m_anterior.message(text, style, title);
    }
    QString input(const QString& p, const QString& t, const QString& d) override {
        return m_anterior.input(p, t, d);
    }
    QString openFile(const QString& t, const QString& d, const QString& f) override {
        return m_anterior.openFile(t, d, f);
    }
    QString saveFile(const QString& t, const QString& p, const QString& f) override {
        return m_anterior.saveFile(t, p, f);
    }
    QString chooseFolder(const QString& t, const QString& f) override {
        return m_anterior.chooseFolder(t, f);
    }
    bool openAddress(const QString& a) override { return m_anterior.openAddress(a); }

    bool escrita = false;

private:
    Prompts& m_anterior;
    QString m_ruta;
};
} // namespace

// Imprimir (or Internet) in the filing list on a 390 with a general
// pro-rata line and no pro-rata mark: its check warns of the general line,
// and while that question is open another workstation adds a special line.
// The run reads the return again and checks what it read: the warning of
// the special line, which the user never saw, is asked before anything is
// filed, in his language. Yes files the return with both lines, as checked,
// and records it; No files nothing and tells why in the run's messages. A
// return that did not change since its check is filed as checked, and the
// warnings the user accepted in the list are not asked again. While the run
// asks, another workstation can store.
TEST(EjecucionPresentacion, LaListaSoloPresentaLoQueComprobo) {
    const Trabajada anual = trabajada(QStringLiteral("390"), "unaAdministracionADevolver");
    ASSERT_FALSE(anual.nombre.empty());
    struct Caso {
        const char* tipo;
        bool especial; // the other workstation adds the special line
        int respuesta; // to the question of the run, when asked
    };
    const Caso casos[] = {{"P", true, Msg::Yes}, {"P", true, Msg::No}, {"I", true, Msg::Yes},
                          {"I", true, Msg::No},  {"P", false, 0},      {"I", false, 0}};
    // Typed: 011, 200 of which 50 deductible (25.000 %), "g", CULTIVO; the
    // other workstation's: 012, 100 of which 10 (10 %), special.
    const QByteArray general = "T01011   000000000020000000000000005000G 025000CULTIVO";
    const QByteArray especial = "T01012   000000000010000000000000001000E 010000ESPECIAL";
    for (const Caso& k : casos)
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(::testing::Message()
                         << k.tipo << " " << k.especial << " " << k.respuesta << " " << idioma);
            const bool vasco = *idioma == 'E';
            const QString tipo = QLatin1String(k.tipo);
            const bool internet = tipo == QLatin1String("I");
            EntornoSinCambios e;
            e.declaranteNuevo(kNif);
            ASSERT_EQ(e.guardar(kNif, anual), 1);
            e.lineaProrrata(kNif, 1);
            Collection filas;
            e.filas({kNif}, filas);
            const QueryResult periodo = e.usuario->query(
                QStringLiteral("SELECT DES_CAS, DES_EUS FROM LST03 WHERE NIF = ?"), {Value(kNif)});
            ASSERT_EQ(periodo.rows.size(), 1u);
            const QString nombre =
                e.usuario->scalar(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {Value(kNif)})
                    .toText();
            const QString des = periodo.rows[0][vasco ? 1 : 0].toText();
            const QString identificacion =
                QStringLiteral("\r\n(12345678Z-2007-390-") + des + QLatin1Char(')');
            // The general line's mark, which its editor ticked, with no quota in box 100.
            const QString avisoGeneral =
                (vasco
                     ? QStringLiteral("Hainbanatze bat markatu duzu hainbanatu aurreko kuota kengarria (100. "
                                      "laukia) adierazi gabe: Hainbanatu aurreko kuota kengarria guztira")
                     : QString::fromUtf8(
                           "Ha marcado una prorrata sin indicar la cuota deducible antes de la "
                           "prorrata (casilla 100): Total cuota deducible antes de la prorrata")) +
                identificacion;
            // A special line without its mark.
            const QString avisoEspecial =
                (vasco ? QStringLiteral("Hainbanatze bereziko lerroak daude. Hainbanatze berezia markatu "
                                        "nahi duzu?: Hainbanatze berezia")
                       : QString::fromUtf8("Hay líneas de prorrata especial. ¿Desea marcar la prorrata "
                                           "especial?: Prorrata especial")) +
                identificacion;
            std::unique_ptr<GestorPresentaciones> componente = componenteDe(e, QLatin1String(idioma));
            ASSERT_TRUE(componente);
            Contestador c([](QWidget* w) { contestarParametros(w); });
            e.usuario->exec(QStringLiteral("CREATE TABLE OTRO_PUESTO (N INTEGER)"));
            EscrituraAlPreguntar otroPuesto(e.carpeta.file(QStringLiteral("QARNOW06.MDB")));
            ClsPresentacion p;
            p.strIdioma = QLatin1String(idioma);
            // The check, and what the filing list asks of it.
            Collection errores;
            ASSERT_TRUE(p.booValidarSeleccion(filas, tipo, errores));
            ASSERT_EQ(errores.count(), 1);
            EXPECT_EQ(errores.item(1).toText(), avisoGeneral);
            // The user answers Sí once the other workstation has stored its line.
            if (k.especial) {
                Database b;
                b.open(e.carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
                Database::Transaction t(b);
                b.exec(QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, "
                                      "IMP_TOT, IMP_DED, TIPO, PORC, OBS) VALUES (?, '2007', 1, 2, '012', "
                                      "'100', '10', 'E', '10', 'ESPECIAL')"),
                       {Value(kNif)});
                t.commit();
            }
            const QString declaracion =
                kNif + QLatin1Char(' ') + nombre + QStringLiteral(" (2007 390 ") + des +
                (vasco ? QStringLiteral(", sekuentzia 1)") : QStringLiteral(", secuencia 1)"));
            const QString pregunta =
                vasco
                    ? declaracion +
                          QStringLiteral(
                              " aitorpena aldatu egin da egiaztatu zenetik, eta ohar hauek ditu:\n\n") +
                          avisoEspecial + QLatin1Char('\n') + avisoGeneral +
                          QStringLiteral("\n\nAurkeztu nahi duzu?")
                    : QString::fromUtf8("La declaración ") + declaracion +
                          QString::fromUtf8(" ha cambiado desde que se comprobó y tiene estos avisos:\n\n") +
                          avisoEspecial + QLatin1Char('\n') + avisoGeneral +
                          QString::fromUtf8("\n\n¿Desea presentarla?");
            const bool presentada = !k.especial || k.respuesta == Msg::Yes;
            if (k.especial) e.prompts.expectMessage(pregunta, k.respuesta);
            if (presentada)
                e.prompts.expectMessage(
                    internet ? (vasco ? QStringLiteral("Interneten aurkezteko fitxategia")
                                      : QStringLiteral("El fichero para presentar por Internet"))
                    : vasco  ? QStringLiteral("Inprimakiak fitxategi honetan gorde dira")
                             : QStringLiteral("Los impresos se han guardado"));
            bool refrescar = false;
            GestorPresentaciones* g = componente.get();
            EXPECT_EQ(p.booRealizarPresentacion(filas, tipo, refrescar, g), presentada);
            componente->Cerrar();

            if (k.especial) {
                ASSERT_GE(e.prompts.calls().size(), 1u);
                const FakePrompts::Call& llamada = e.prompts.calls()[0];
                EXPECT_EQ(llamada.text, pregunta);
                EXPECT_EQ(llamada.title, vasco ? QStringLiteral("OHARRA") : QStringLiteral("AVISO"));
                EXPECT_EQ(llamada.style, Msg::YesNo + Msg::Question + Msg::DefaultButton2);
                // Nothing of the program's holds the database while it asks.
                EXPECT_TRUE(otroPuesto.escrita);
            }
            EXPECT_EQ(e.prompts.messageCount(), (k.especial ? 1 : 0) + (presentada ? 1 : 0));
            // What was filed is what was checked: the lines the run read.
            QList<QByteArray> t01;
            for (const QByteArray& l : leer(e.en(QStringLiteral("MODIMP/dat.copia"))).split('\n'))
                if (l.startsWith("T01")) t01 << l.trimmed();
            const QList<QByteArray> esperadas = !presentada  ? QList<QByteArray>()
                                                : k.especial ? QList<QByteArray>{general, especial}
                                                             : QList<QByteArray>{general};
            EXPECT_EQ(t01.join('|').toStdString(), esperadas.join('|').toStdString());
            EXPECT_EQ(anotacion(*e.usuario, kNif, 1),
                      presentada ? QStringLiteral("16/04/2007|09:05:07|") + tipo : QStringLiteral("||-"));
            // A No is told with the return in the run's messages.
            const QString noAceptada =
                vasco ? QStringLiteral(
                            "  Aitorpen hau aldatu egin da egiaztatu zenetik, eta ez da aurkezten: ez "
                            "dira haren oharrak onartu.")
                      : QString::fromUtf8(
                            "  Esta declaración ha cambiado desde que se comprobó y no se presenta: "
                            "no se han aceptado sus avisos.");
            EXPECT_EQ(c.lista.join(QLatin1Char('|')),
                      presentada ? QString() : declaracion + QLatin1Char('|') + noAceptada);
        }
}

// The editor's store does not write the declarant, and its run reads the
// declarant's stamp with the return: a change another workstation made to
// the declarant's record after the editor opened the return and before its
// run is filed with it. The forms carry the record as stored, the return is
// recorded as filed, and the editor's set holds the record it filed.
TEST(EjecucionPresentacion, ElDeclaranteCambiadoAntesDeLaPresentacionDelEditorEsElPresentado) {
    const Trabajada trimestral = trabajada(QStringLiteral("300"), "todasLasFilas");
    ASSERT_FALSE(trimestral.nombre.empty());
    // What the other workstation changes, and where the data file carries
    // it: the record, its first position and its length.
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* campo;
        const char* valor;
        const char* registro;
        int posicion;
        int largo;
    };
    const Caso casos[] = {
        {"Nombre", "UPDATE PERSONAS SET NOMBRE = ? WHERE NIF = ?", "NOMBRE", "OTRO NOMBRE", "R01", 13, 60},
        {"Domicilio", "UPDATE PERSONAS SET VIA = ? WHERE NIF = ?", "VIA", "OTRA CALLE", "R04", 6, 40}};
    for (const Caso& k : casos)
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(::testing::Message() << k.nombre << " " << idioma);
            const bool vasco = *idioma == 'E';
            EntornoSinCambios e;
            e.declaranteNuevo(kNif);
            ASSERT_EQ(e.guardar(kNif, trimestral), 1);
            const RegistroEditorPtr registro = nuevoRegistroEditor();
            const DataSetPtr datos = e.cargar(*registro, kNif, trimestral, 1);
            const auto declarante = [&] {
                return e.globales->objGestorObjetos
                    ->vntValor(QStringLiteral("DECLARANTE"), QLatin1String(k.campo),
                               *datos->object(QStringLiteral("DECLARANTE")))
                    .toText();
            };
            ASSERT_NE(declarante(), QLatin1String(k.valor));
            {
                Database b;
                b.open(e.carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
                Database::Transaction t(b);
                b.exec(QLatin1String(k.sql), {Value(QLatin1String(k.valor)), Value(kNif)});
                t.commit();
            }
            Contestador c([](QWidget* w) { contestarParametros(w); });
            const QString pdf = e.en(QStringLiteral("ORVIMP-20070416-090507.PDF"));
            e.prompts.expectMessage((vasco
                                         ? QStringLiteral("Inprimakiak fitxategi honetan gorde dira:\n")
                                         : QStringLiteral("Los impresos se han guardado en el fichero:\n")) +
                                    pdf);
            const GuardadoPresentacion guardar = [&](const std::function<void()>& leer) {
                return registro->booGuardarYLeer(datos, false, QLatin1String(idioma), leer);
            };
            bool venza = false;
            EXPECT_TRUE(serviciosPresentacion().booRealizarPresentacion(
                datos, QStringLiteral("P"), QLatin1String(idioma), guardar, venza));
            EXPECT_EQ(e.prompts.messageCount(), 1);
            EXPECT_EQ(anotacion(*e.usuario, kNif, 1), "16/04/2007|09:05:07|P");
            QString campo = QStringLiteral("<sin registro>");
            for (const QByteArray& l : leer(e.en(QStringLiteral("MODIMP/dat.copia"))).split('\n'))
                if (l.startsWith(k.registro))
                    campo = QString::fromLatin1(l.mid(k.posicion - 1, k.largo)).trimmed();
            EXPECT_EQ(campo, QLatin1String(k.valor));
            EXPECT_EQ(declarante(), QLatin1String(k.valor));
        }
}

// What the page frame gives the pages beyond the protocol: the layout it
// lays around a page's rows (header, button bar, help line) and the row
// generators, the header's period, the loading flag, and the hooks, roles
// and helpers, each exercised by a scripted page: the working set, the
// recalculation screen, the answer to the first warning, the leave step of
// a combo box and of an option group, the Detail button that stores and
// stays open, the state table and the pick-list button.
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "library/ctlTextBox.h"
#include "pages/EstadosPagina.h"
#include "pages_general/F_DEDU.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;
using Rol = DataScreen::Rol;
using TrasAviso = DataScreen::TrasAviso;
using H = EstadosPagina::Hacer;

const QString DEC = QStringLiteral("DECLARACION");

// ---- Row generators

TEST(GeneradoresDeFilas, LineasDeImporteYBloquesRepetidos) {
    const Diseno::LineaCasilla l[] = {{4, 11, 2, 7}, {5, 12, 3, 8, 0}};
    const auto filas = Diseno::lineas(l, "fra_0");
    ASSERT_EQ(filas.size(), 6u);
    const std::tuple<const char*, int, int, int, int> esperadas[] = {
        {"Lbl", 11, 4, 0, 0}, {"lblCte", 2, 4, 1, 0}, {"txt", 7, 4, 2, Diseno::kAnchoImporte},
        {"Lbl", 12, 5, 0, 0}, {"lblCte", 3, 5, 1, 0}, {"txt", 8, 5, 2, 0}};
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& [grupo, indice, fila, columna, ancho] = esperadas[i];
        EXPECT_STREQ(filas[i].grupo, grupo) << i;
        EXPECT_EQ(filas[i].indice, indice) << i;
        EXPECT_EQ(filas[i].lugar.fila, fila) << i;
        EXPECT_EQ(filas[i].lugar.columna, columna) << i;
        EXPECT_EQ(filas[i].lugar.anchoMinimo, ancho) << i;
        EXPECT_STREQ(filas[i].marco, "fra_0") << i;
    }

    // A block of a frame and two rows, repeated three times: twelve rows
    // down and six indexes on per copy; the frame (no index) is made once.
    const FilaDiseno bloque[] = {{"fraSerie", -1, Tipo::Marco, nullptr, celda(0, 0)},
                                 {"txt", 1, Tipo::Caja, "fraSerie", celda(1, 0)},
                                 {"txt", 2, Tipo::Caja, "fraSerie", celda(1, 1)}};
    const auto r = Diseno::repetir(bloque, 3, 12, 6);
    ASSERT_EQ(r.size(), 7u);
    const std::pair<int, int> indiceYFila[] = {{-1, 0}, {1, 1}, {2, 1}, {7, 13}, {8, 13}, {13, 25}, {14, 25}};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].indice, indiceYFila[i].first) << i;
        EXPECT_EQ(r[i].lugar.fila, indiceYFila[i].second) << i;
    }
}

// ---- The scripted page

// Three repeated amount lines, the period's box with its pick-list button
// Cmd(6), a Detail button Cmd(5), a combo box and three options.
const std::vector<FilaDiseno> kGuion = [] {
    const FilaDiseno linea[] = {{"lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 0)},
                                {"txt", 1, Tipo::Caja, "fra_0", celdaImporte(0, 1)}};
    auto f = Diseno::repetir(linea, 3, 1, 1);
    f.insert(f.end(), {{"txt", 4, Tipo::Caja, "fra_0", celda(3, 1)},
                       {"Cmd", 6, Tipo::Boton, "fra_0", celda(3, 2)},
                       {"cbo", 0, Tipo::Combo, "fra_0", celda(4, 1)},
                       {"opt", 0, Tipo::Opcion, "fra_0", celda(5, 0)},
                       {"opt", 1, Tipo::Opcion, "fra_0", celda(5, 1)},
                       {"opt", 2, Tipo::Opcion, "fra_0", celda(5, 2)},
                       {"Cmd", 5, Tipo::Boton, nullptr, celda(2, 0)}});
    return f;
}();

class PaginaGuion : public PaginaDeclaracion {
public:
    explicit PaginaGuion(MarcoPagina marco = {})
        : PaginaDeclaracion(QStringLiteral("F_PAGINA_PRUEBA_GUION"), kGuion, std::move(marco)),
          m_estados(*this, {{[](const EstadosPagina& e) {
                                 return e.importe(DEC, QStringLiteral("RG_BI4")) > Currency::fromUnits(100);
                             },
                             {{H::Bloquear, EstadosPagina::campo(DEC, QStringLiteral("RG_BI7"))},
                              {H::Ocultar, EstadosPagina::control(QStringLiteral("lbl"), 12)},
                              {H::Deshabilitar, EstadosPagina::control(QStringLiteral("cbo"), 0)},
                              {H::Desmarcar, EstadosPagina::control(QStringLiteral("opt"), 1)}}},
                            {[](const EstadosPagina& e) {
                                 return e.importe(DEC, QStringLiteral("RG_BI4")) <= Currency::fromUnits(100);
                             },
                             {{H::Desbloquear, EstadosPagina::campo(DEC, QStringLiteral("RG_BI7"))},
                              {H::Mostrar, EstadosPagina::control(QStringLiteral("lbl"), 12)},
                              {H::Habilitar, EstadosPagina::control(QStringLiteral("cbo"), 0)}}},
                            {[](const EstadosPagina& e) {
                                 return e.importe(DEC, QStringLiteral("RG_BI4")) == Currency::fromUnits(100);
                             },
                             {{H::Marcar, EstadosPagina::control(QStringLiteral("opt"), 2)}}}}),
          m_lista(*this, {6, QStringLiteral("PERIODOS"), QStringLiteral("Periodo"), QStringLiteral("Aldia"),
                          4, DEC, QStringLiteral("PERIODO")}),
          m_opciones(*this, [this](int i) { elegidas << i; }) {
        ajustes.botones[5] = Rol::Detalle;
        ajustes.booPreguntarAviso = true;
        ajustes.bloqueados = {{DEC, QStringLiteral("RG_CT4")}};
        pagina.estados = &m_estados;
        conectarSalida(control<QComboBox>(QStringLiteral("cbo"), 0), [this] { ++salidasCombo; });
        control<QComboBox>(QStringLiteral("cbo"), 0)->addItems({QStringLiteral("A"), QStringLiteral("B")});
        m_opciones.conectarSalida([this] { ++salidasOpciones; });
    }
    GrupoOpciones& opciones() { return m_opciones; }

    // What the hooks saw and answer.
    DataSetPtr trabajo;                // the working set, when set
    QString pantallaDeCalculo;         // the recalculation screen, when set
    bool sinCalculo = false;           // no recalculation screen at all
    int trasCalculo = 0;               // the step after the recalculation, run
    std::vector<TrasAviso> respuestas; // the answers to the warnings, in turn
    QList<int> codigosAviso, detalles, elegidas;
    int salidasCombo = 0, salidasOpciones = 0;
    QList<bool> cargando;

protected:
    DataSetPtr workingSet() override { return trabajo ? trabajo : colDatos; }
    QString calculationScreen() const override {
        if (sinCalculo) return QString();
        return pantallaDeCalculo.isEmpty() ? PaginaDeclaracion::calculationScreen() : pantallaDeCalculo;
    }
    void afterCalculation() override { ++trasCalculo; }
    TrasAviso answerWarning(int codigo) override {
        codigosAviso << codigo;
        if (respuestas.empty()) return TrasAviso::Guardar;
        const TrasAviso r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return r;
    }
    void afterDetail(int boton) override { detalles << boton; }
    void loadPage() override { cargando << booCargando(); }
    void afterLoadPage() override { cargando << booCargando(); }

private:
    EstadosPagina m_estados;
    ListaCodigo m_lista;
    GrupoOpciones m_opciones;
};

struct Guion {
    FakePrompts prompts;
    EntornoPaginas e;
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();
    std::unique_ptr<PaginaGuion> p;

    explicit Guion(MarcoPagina marco = {}) {
        p = std::make_unique<PaginaGuion>(std::move(marco));
        p->objDeclaracion = registro;
        p->colDatos = e.datosNuevos();
    }
    void abrir() {
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        e.llamadas.lista.clear();
    }
    QString valor(const DataSetPtr& datos, const char* campo) {
        return e.globales->objGestorObjetos->vntValor(DEC, QLatin1String(campo), *datos->object(DEC))
            .toText();
    }
    void poner(const char* campo, const char* v) {
        e.globales->objGestorObjetos->AsignarValor(DEC, QLatin1String(campo), Value(QString::fromUtf8(v)),
                                                   *p->colDatos->object(DEC));
    }
    template <class T> T* c(const char* grupo, int i) { return p->control<T>(QLatin1String(grupo), i); }
};

TEST(MarcoDePagina, CabeceraBarraDeBotonesYFilasDeLaPagina) {
    for (bool simplificada : {false, true}) {
        SCOPED_TRACE(simplificada);
        MarcoPagina m;
        if (simplificada) {
            m.cabecera = MarcoPagina::Cabecera::Simplificada;
            m.barra = {0, 1, 2};
        }
        Guion g(m);
        auto* barra = GrupoControles::buscar(g.p.get(), QStringLiteral("pnlBotones"), -1);
        for (int i = 0; i <= 6; ++i) {
            auto* b = GrupoControles::buscar(g.p.get(), QStringLiteral("Cmd"), i);
            const bool enBarra = std::find(m.barra.begin(), m.barra.end(), i) != m.barra.end();
            // Cmd(5) and Cmd(6) are rows of the page; a button of neither is not made.
            if (i >= 5)
                EXPECT_TRUE(b && b->parent() != barra) << i;
            else
                EXPECT_EQ(b && b->parent() == barra, enBarra) << i;
        }
        for (int i = simplificada ? 0 : 1; i <= 6; ++i)
            EXPECT_NE(g.c<QLabel>("LblDat", i), nullptr) << i;
        EXPECT_EQ(GrupoControles::buscar(g.p.get(), QStringLiteral("LblDat"), 0) != nullptr, simplificada);
        EXPECT_EQ(GrupoControles::buscar(g.p.get(), QStringLiteral("LblInformativa"), 0), nullptr);
        // The repeated lines: boxes 1 to 3 in three grid rows of the frame.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(g.c<ctlTextBox>("txt", i)->parent(),
                      GrupoControles::buscar(g.p.get(), QStringLiteral("fra"), 0));
    }
}

// The header shows the period by its description in the page's language,
// and the period's dates.
TEST(MarcoDePagina, LaCabeceraMuestraElPeriodoYSusFechas) {
    const std::tuple<const char*, const char*, const char*, const char*, const char*> casos[] = {
        {"C", "1", "1/1/2007", "31/3/2007", "1er TRIMESTRE"},
        {"E", "1", "1/1/2007", "31/3/2007", "1. HIRUHILEKOA"},
        {"C", "F", "1/2/2007", "28/2/2007", "FEBRERO"},
        {"C", "0", "1/1/2006", "31/12/2006", "ANUAL"}};
    for (const auto& [idioma, periodo, inicio, fin, texto] : casos) {
        SCOPED_TRACE(std::string(idioma) + periodo);
        FakePrompts prompts;
        EntornoPaginas e;
        F_DEDU p;
        p.strIdioma = QLatin1String(idioma);
        p.objDeclaracion = std::make_shared<RegistroPrueba>();
        p.colDatos = e.datosNuevos();
        for (const auto& [campo, v] :
             {std::pair{"PERIODO", periodo}, std::pair{"FEC_INI", inicio}, std::pair{"FEC_FIN", fin}})
            e.globales->objGestorObjetos->AsignarValor(DEC, QLatin1String(campo), Value(QLatin1String(v)),
                                                       *p.colDatos->object(DEC));
        p.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        auto dat = [&](int i) { return p.control<QLabel>(QStringLiteral("LblDat"), i)->text(); };
        EXPECT_EQ(dat(4), QString::fromUtf8(texto));
        EXPECT_EQ(dat(5), QLatin1String(inicio));
        EXPECT_EQ(dat(6), QLatin1String(fin));
        EXPECT_EQ(p.control<QLabel>(QStringLiteral("Lbl"), 4)->text(),
                  QLatin1String(idioma) == QLatin1String("C") ? QStringLiteral("Periodo:")
                                                              : QStringLiteral("Aldia:"));
    }
}

TEST(MarcoDePagina, CargandoSoloMientrasCarga) {
    Guion g;
    EXPECT_FALSE(g.p->booCargando());
    g.abrir();
    EXPECT_EQ(g.p->cargando, (QList<bool>{true, true}));
    EXPECT_FALSE(g.p->booCargando());
}

// The page works on a set of its own: the transfers, the recalculation (as
// another screen), the validation and the store take it, colDatos stays.
TEST(MarcoDePagina, ConjuntoDeTrabajoYPantallaDeCalculo) {
    Guion g;
    g.p->trabajo = g.p->colDatos->copy();
    g.p->pantallaDeCalculo = QStringLiteral("F_PAGINA_PRUEBA_B");
    g.abrir();
    const QString antes = g.valor(g.p->colDatos, "RG_BI7");
    Manos::escribir(g.p->txt(2), QStringLiteral("250"));
    Manos::tab();
    EXPECT_EQ(g.e.llamadas.lista, QStringList({"PAN_MEM F_PAGINA_PRUEBA_GUION", "CALC F_PAGINA_PRUEBA_B",
                                               "MEM_PAN F_PAGINA_PRUEBA_GUION"}));
    EXPECT_EQ(g.valor(g.p->trabajo, "RG_BI7"), QStringLiteral("250"));
    EXPECT_EQ(g.valor(g.p->colDatos, "RG_BI7"), antes);
    g.e.iva->guion = IVAGrabado::Guion{};
    g.p->Cmd_Click(0);
    EXPECT_TRUE(g.p->booAceptar);
    EXPECT_EQ(g.registro->intGuardados, 1);
    EXPECT_EQ(g.p->colDatosGuardados, g.p->trabajo);
}

// A page without a recalculation screen yet transfers without recalculating;
// the step after the recalculation runs either way.
TEST(MarcoDePagina, SinPantallaDeCalculoNoSeRecalcula) {
    Guion g;
    g.abrir();
    g.p->sinCalculo = true;
    const int antes = g.p->trasCalculo;
    Manos::escribir(g.p->txt(2), QStringLiteral("250"));
    Manos::tab();
    EXPECT_EQ(g.e.llamadas.lista,
              QStringList({"PAN_MEM F_PAGINA_PRUEBA_GUION", "MEM_PAN F_PAGINA_PRUEBA_GUION"}));
    EXPECT_EQ(g.p->trasCalculo, antes + 1);
    EXPECT_TRUE(g.prompts.calls().empty());
}

// The first warning answered Yes: the page's answer by its code decides.
TEST(MarcoDePagina, RespuestaAlPrimerAviso) {
    struct Caso {
        std::vector<TrasAviso> respuestas;
        int preguntas, validaciones, guardados;
        bool abierta;
    };
    const Caso casos[] = {
        {{}, 1, 1, 1, false},
        {{TrasAviso::Quedarse}, 1, 1, 0, true},
        // Accepted again: the whole sequence runs anew; the same warning back
        // right after its answer ends it, open and unstored, without asking again.
        {{TrasAviso::Repetir, TrasAviso::Guardar}, 1, 2, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuestas.size());
        Guion g;
        g.abrir();
        g.p->respuestas = c.respuestas;
        g.e.iva->guion =
            IVAGrabado::Guion{{{5, DEC, QStringLiteral("RG_BI4"), 2}, {4, DEC, QStringLiteral("RG_BI7"), 2}}};
        for (int i = 0; i < c.preguntas; ++i)
            g.prompts.expectMessage(QString(), Msg::Yes);
        g.p->Cmd_Click(3);
        EXPECT_EQ(g.prompts.messageCount(), c.preguntas);
        EXPECT_EQ(g.e.llamadas.cuantas(QStringLiteral("VALIDAR F_PAGINA_PRUEBA_GUION")), c.validaciones);
        EXPECT_EQ(g.e.llamadas.cuantas(QStringLiteral("PAN_MEM F_PAGINA_PRUEBA_GUION")), c.validaciones);
        EXPECT_EQ(g.p->codigosAviso, QList<int>(c.preguntas, 5));
        EXPECT_EQ(g.registro->intGuardados, c.guardados);
        EXPECT_EQ(g.p->isVisible(), c.abierta);
        EXPECT_EQ(g.p->booSiguiente, !c.abierta);
    }
    // Answered No: the page's answer is never asked.
    Guion g;
    g.abrir();
    g.e.iva->guion = IVAGrabado::Guion{{{5, DEC, QStringLiteral("RG_BI4"), 2}}};
    g.prompts.expectMessage(QString(), Msg::No);
    g.p->Cmd_Click(0);
    EXPECT_TRUE(g.p->codigosAviso.isEmpty());
    EXPECT_EQ(g.registro->intGuardados, 0);
}

// Detalle stores and keeps the page open; what it hands back is what was
// stored, also after a later change and a Cancelar.
TEST(MarcoDePagina, DetalleGuardaYSigueAbierta) {
    Guion g;
    g.abrir();
    g.e.iva->guion = IVAGrabado::Guion{};
    Manos::escribir(g.p->txt(1), QStringLiteral("50"));
    Manos::tab();
    Manos::clic(g.c<QPushButton>("Cmd", 5));
    EXPECT_TRUE(g.p->isVisible());
    EXPECT_EQ(g.p->detalles, QList<int>{5});
    EXPECT_EQ(g.registro->intGuardados, 1);
    EXPECT_TRUE(g.p->booAceptar);
    EXPECT_FALSE(g.p->booSiguiente || g.p->booAnterior);
    EXPECT_NE(g.p->colDatosGuardados, g.p->colDatos);
    EXPECT_EQ(g.valor(g.p->colDatosGuardados, "RG_BI4"), QStringLiteral("50"));

    // A Detail store refused by the validation opens nothing.
    g.e.iva->guion = IVAGrabado::Guion{{}, true};
    g.prompts.expectMessage(QString());
    g.p->Cmd_Click(5);
    EXPECT_EQ(g.p->detalles, QList<int>{5});

    Manos::escribir(g.p->txt(1), QStringLiteral("70"));
    Manos::tab();
    Manos::clic(g.c<QPushButton>("Cmd", 1));
    EXPECT_FALSE(g.p->isVisible());
    EXPECT_TRUE(g.p->booAceptar);
    EXPECT_EQ(g.valor(g.p->colDatosGuardados, "RG_BI4"), QStringLiteral("50"));
    EXPECT_EQ(g.registro->intGuardados, 1);
}

// The combo box's and the option group's leave steps run when the user
// really moves on, never when the focus comes back from another window.
TEST(MarcoDePagina, SalidaDeComboYDeGrupoDeOpciones) {
    Guion g;
    g.abrir();
    auto* cbo = g.c<QComboBox>("cbo", 0);
    cbo->setFocus(Qt::TabFocusReason);
    Manos::tab();
    EXPECT_EQ(g.p->salidasCombo, 1);
    cbo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Manos::otraVentana(g.p.get()));
    EXPECT_EQ(g.p->salidasCombo, 1);

    // Options: a choice is told once; moving inside the group is no leave.
    auto* o0 = g.c<QRadioButton>("opt", 0);
    auto* o1 = g.c<QRadioButton>("opt", 1);
    g.p->txt(1)->Enfocar();
    g.p->salidasOpciones = 0;
    o0->setFocus(Qt::TabFocusReason);
    o0->setChecked(true);
    o1->setFocus(Qt::TabFocusReason);
    o1->setChecked(true);
    EXPECT_EQ(g.p->elegidas, (QList<int>{0, 1}));
    EXPECT_EQ(g.p->salidasOpciones, 0);
    EXPECT_EQ(g.p->opciones().intElegida(), 1);
    g.p->txt(1)->Enfocar();
    EXPECT_EQ(g.p->salidasOpciones, 1);
    g.p->opciones().Limpiar();
    EXPECT_EQ(g.p->opciones().intElegida(), -1);
    EXPECT_EQ(g.p->elegidas, (QList<int>{0, 1}));
}

// The state table follows the data after every memory-to-screen step.
TEST(MarcoDePagina, TablaDeEstados) {
    Guion g;
    g.poner("RG_BI4", "500");
    g.abrir();
    auto* o1 = g.c<QRadioButton>("opt", 1);
    EXPECT_TRUE(g.p->txt(2)->booBloqueado());
    EXPECT_FALSE(g.c<QLabel>("lbl", 12)->isVisible());
    EXPECT_FALSE(g.c<QComboBox>("cbo", 0)->isEnabled());
    Manos::escribir(g.p->txt(1), QStringLiteral("100"));
    Manos::tab();
    EXPECT_FALSE(g.p->txt(2)->booBloqueado());
    EXPECT_TRUE(g.c<QLabel>("lbl", 12)->isVisible());
    EXPECT_TRUE(g.c<QComboBox>("cbo", 0)->isEnabled());
    // An option the table chooses is chosen as by a click.
    EXPECT_TRUE(g.c<QRadioButton>("opt", 2)->isChecked());
    EXPECT_EQ(g.p->elegidas, QList<int>{2});
    o1->setChecked(true);
    Manos::escribir(g.p->txt(1), QStringLiteral("101"));
    Manos::tab();
    EXPECT_TRUE(g.p->txt(2)->booBloqueado());
    EXPECT_FALSE(o1->isChecked());
    EXPECT_EQ(g.p->opciones().intElegida(), -1);
}

// The pick-list button writes the box and its field, then the box's leave step runs.
TEST(MarcoDePagina, BotonDeListaDeCodigos) {
    for (const char* idioma : {"C", "E"}) {
        Guion g;
        g.p->strIdioma = QLatin1String(idioma);
        g.abrir();
        g.prompts.expectChoice(QLatin1String(idioma) == QLatin1String("C") ? QStringLiteral("Periodo")
                                                                           : QStringLiteral("Aldia"),
                               2);
        g.c<QPushButton>("Cmd", 6)->click();
        EXPECT_EQ(g.p->txt(4)->Text(), QStringLiteral("2"));
        EXPECT_EQ(g.valor(g.p->colDatos, "PERIODO"), QStringLiteral("2"));
        EXPECT_EQ(g.e.llamadas.lista,
                  QStringList({"PAN_MEM F_PAGINA_PRUEBA_GUION", "CALC F_PAGINA_PRUEBA_GUION",
                               "MEM_PAN F_PAGINA_PRUEBA_GUION"}));
        // Cancelled: nothing changes and nothing runs.
        g.e.llamadas.lista.clear();
        g.prompts.expectChoice(QString(), -1);
        g.c<QPushButton>("Cmd", 6)->click();
        EXPECT_EQ(g.p->txt(4)->Text(), QStringLiteral("2"));
        EXPECT_EQ(g.e.llamadas.lista, QStringList());
    }
}

} // namespace

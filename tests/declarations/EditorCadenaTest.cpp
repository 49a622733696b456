// The return editor's page chains over scripted stand-in pages: every
// model's chain forward and back, where a chain ends, the working copy a
// page gets, what an accepted, a cancelled or an unaccepted page leaves in
// the editor, the model switch made on a page, the pro-rata lines after the
// annual-information page, the layout by model, and the window's life.
#include "EntornoEditor.h"

#include "components/GrupoControles.h"
#include "forms/Diseno.h"
#include "forms/ServiciosDeclaraciones.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

QStringList visitadas(const Guion& g) {
    QStringList r;
    for (const Visita& v : g.visitas)
        r << v.pagina;
    return r;
}

void repetir(Guion& g, Cierre cierre, int veces) {
    for (int i = 0; i < veces; ++i)
        g.pasos.push_back({cierre});
}

struct CadenaModelo {
    const char* modelo;
    int primero; // the step of the first page
    int ultimo;  // the step of the last page
    QStringList paginas;
};
void PrintTo(const CadenaModelo& c, std::ostream* os) {
    *os << "Modelo " << c.modelo << ", steps " << c.primero << "-" << c.ultimo;
}

const CadenaModelo kCadenas[] = {
    {"300", 3, 6, {"F_DEVEN", "F_DEDU", "F_REGU2", "F_RESUL2"}},
    {"320", 3, 6, {"F_DEVEN", "F_DEDU", "F_REGU2", "F_RESUL2"}},
    {"330", 3, 6, {"F_DEVEN", "F_DEDU", "F_REGU3", "F_RESUL2"}},
    {"331", 3, 6, {"F_DEVEN", "F_DEDU", "F_REGU3", "F_RESUL3"}},
    {"390", 3, 9, {"F_DEVEN", "F_DEDU", "F_REGU1", "F_RESUL1", "F_INFA", "F_OPERESP", "F_LIBFAC"}},
    {"310", 13, 16, {"F_ACT1", "F_ACT2", "F_ACT_RG1", "F_REGU4", "F_RESUL4"}},
    {"391", 13, 9, {"F_ACT3", "F_ACT4", "F_REGU5", "F_ACT_RG", "F_REGU6", "F_RESUL5", "F_LIBFAC"}},
};

class CadenaPorModelo : public ::testing::TestWithParam<CadenaModelo> {};

// Siguiente on every page walks the whole chain and the last page's
// Siguiente ends it; Anterior from the last page walks it back to the first,
// whose Anterior ends it.
TEST_P(CadenaPorModelo, SiguienteLaRecorreYAnteriorLaDeshace) {
    const CadenaModelo& c = GetParam();
    EntornoEditor e;
    F_DECLARACION* editor = e.abrir(e.declaracion(QLatin1String(c.modelo)));
    const int n = static_cast<int>(c.paginas.size());

    repetir(e.guion, Cierre::Siguiente, n);
    editor->Cmd_Click(c.primero);
    EXPECT_EQ(visitadas(e.guion), c.paginas);

    e.guion.visitas.clear();
    repetir(e.guion, Cierre::Anterior, n);
    editor->Cmd_Click(c.ultimo);
    QStringList atras = c.paginas;
    std::reverse(atras.begin(), atras.end());
    EXPECT_EQ(visitadas(e.guion), atras);
}

INSTANTIATE_TEST_SUITE_P(Modelos, CadenaPorModelo, ::testing::ValuesIn(kCadenas),
                         [](const auto& info) { return std::string("Modelo") + info.param.modelo; });

// What each model's page gets: copies of the declarant, the return, the
// summary and the model's object, plus the invoice series (390, 391) or the
// refund object (330); nothing else, not the editor's own objects, and the
// editor's record, language and the update flag.
TEST(CopiaDeTrabajo, LosObjetosDeCadaModelo) {
    const struct {
        const char* modelo;
        int paso;
        QStringList objetos;
    } casos[] = {
        {"300", 3, {"DECLARANTE", "DECLARACION", "CABECERA", "DEC_300"}},
        {"330", 5, {"DECLARANTE", "DECLARACION", "CABECERA", "DEC_300", "DEC_331"}},
        {"331", 4, {"DECLARANTE", "DECLARACION", "CABECERA", "DEC_331"}},
        {"390", 9, {"DECLARANTE", "DECLARACION", "CABECERA", "DEC_390", "FACTURAS"}},
        {"391", 13, {"DECLARANTE", "DECLARACION", "CABECERA", "DEC_391", "FACTURAS"}},
        {"310", 16, {"DECLARANTE", "DECLARACION", "CABECERA", "DEC_310"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        EntornoEditor e;
        const DataSetPtr datos = e.declaracion(QLatin1String(c.modelo));
        F_DECLARACION* editor = e.abrir(datos, QStringLiteral("E"));
        e.guion.pasos.push_back({Cierre::Cancelar});
        editor->Cmd_Click(c.paso);
        ASSERT_EQ(e.guion.visitas.size(), 1u);
        const Visita& v = e.guion.visitas[0];
        QStringList obtenidos = v.objetos, esperados = c.objetos;
        obtenidos.sort();
        esperados.sort();
        EXPECT_EQ(obtenidos, esperados);
        EXPECT_NE(v.colDatos, datos);
        EXPECT_NE(v.colDatos->object(QStringLiteral("DECLARACION")),
                  datos->object(QStringLiteral("DECLARACION")));
        EXPECT_FALSE(v.booALTA);
        EXPECT_EQ(v.strIdioma, QStringLiteral("E"));
        EXPECT_EQ(v.registro, static_cast<RegistroDeclaracion*>(e.registro.get()));
    }
}

// An accepted page's data set becomes the editor's, that very set, and the
// summary is refreshed; a cancelled page, or one that moves on without being
// accepted, leaves the editor's set and summary as they were; a page that
// reports acceptance without a saved set leaves the set too.
TEST(CierreDePagina, ElEditorTomaSoloLoAceptado) {
    const struct {
        Cierre cierre;
        bool tomaDatos;
        int recalculos; // refreshes after the page
        int paginas;
    } casos[] = {
        {Cierre::Aceptar, true, 1, 1},
        {Cierre::Cancelar, false, 0, 1},
        {Cierre::SiguienteSinAceptar, false, 0, 2},
        {Cierre::AceptarSinDatos, false, 1, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.cierre));
        EntornoEditor e;
        const DataSetPtr datos = e.declaracion(QStringLiteral("300"));
        F_DECLARACION* editor = e.abrir(datos);
        const int antes = e.ivaEditor->intRecalculos;
        e.guion.pasos.push_back({c.cierre, [&](PaginaFalsa& p) {
                                     e.poner(p.colDatos, QStringLiteral("DECLARACION"),
                                             QStringLiteral("RG_BI7"), Value(QStringLiteral("1000")));
                                 }});
        if (c.paginas == 2) e.guion.pasos.push_back({Cierre::Cancelar});
        editor->Cmd_Click(3);
        EXPECT_EQ(visitadas(e.guion).size(), static_cast<qsizetype>(c.paginas));
        if (c.tomaDatos)
            EXPECT_EQ(editor->colDatos, e.guion.visitas[0].colDatos);
        else
            EXPECT_EQ(editor->colDatos, datos);
        EXPECT_EQ(e.leer(editor->colDatos, QStringLiteral("DECLARACION"), QStringLiteral("RG_BI7")),
                  c.tomaDatos ? QStringLiteral("1000") : QStringLiteral("0"));
        EXPECT_EQ(e.ivaEditor->intRecalculos - antes, c.recalculos);
    }
}

// A page the editor keeps: built once per editor, shown again on a later
// visit with that visit's own working copy, which carries what another page
// stored meanwhile; each visit closes with its own flags. Another editor
// builds its own.
class PaginaGuardada : public PaginaFalsa {
public:
    PaginaGuardada(const QString& nombre, Guion& guion, QWidget* parent)
        : PaginaFalsa(nombre, guion, parent) {
        pagina.booReutilizable = true;
        (new QLineEdit(this))->setObjectName(QStringLiteral("txtSOLO_PAGINA"));
    }
};

TEST(PaginasGuardadas, SeConstruyenUnaVezPorEditorYCadaVisitaTomaSuCopia) {
    EntornoEditor e;
    int construidas = 0;
    serviciosPaginas().registrar(QStringLiteral("F_ACT1"), [&](QWidget* padre) {
        ++construidas;
        return new PaginaGuardada(QStringLiteral("F_ACT1"), e.guion, padre);
    });
    F_DECLARACION* editor = e.abrir(e.declaracion(QStringLiteral("310")));
    // F_ACT1 on to F_ACT2, which stores a change; back to F_ACT1, whose Anterior ends the chain.
    e.guion.pasos.push_back({Cierre::Siguiente});
    e.guion.pasos.push_back({Cierre::Anterior, [&](PaginaFalsa& p) {
                                 e.poner(p.colDatos, QStringLiteral("DECLARACION"), QStringLiteral("RG_BI7"),
                                         Value(QStringLiteral("1000")));
                             }});
    e.guion.pasos.push_back({Cierre::Anterior});
    editor->Cmd_Click(13);
    ASSERT_EQ(visitadas(e.guion), (QStringList{"F_ACT1", "F_ACT2", "F_ACT1"}));
    EXPECT_EQ(construidas, 1);
    // While it waits, the kept page is none of the editor's: a control only
    // the page has is not found among the editor's.
    EXPECT_EQ(GrupoControles::buscar(editor, QStringLiteral("txtSOLO_PAGINA"), -1), nullptr);
    EXPECT_TRUE(editor->findChildren<PaginaDeclaracion*>().isEmpty());
    const Visita& segunda = e.guion.visitas[2];
    EXPECT_NE(segunda.colDatos, e.guion.visitas[0].colDatos);
    EXPECT_EQ(e.leer(segunda.colDatos, QStringLiteral("DECLARACION"), QStringLiteral("RG_BI7")),
              QStringLiteral("1000"));
    EXPECT_EQ(e.leer(e.guion.visitas[0].colDatos, QStringLiteral("DECLARACION"), QStringLiteral("RG_BI7")),
              QStringLiteral("0"));

    // Cancelled on the next visit: the editor keeps the set the second visit left.
    const DataSetPtr antes = editor->colDatos;
    e.guion.pasos.push_back({Cierre::Cancelar, [&](PaginaFalsa& p) {
                                 // Shown again, it is the editor's once more.
                                 EXPECT_EQ(p.parentWidget(), editor);
                                 EXPECT_TRUE(p.isModal());
                                 EXPECT_TRUE(p.isWindow());
                             }});
    editor->Cmd_Click(13);
    EXPECT_EQ(construidas, 1);
    EXPECT_EQ(editor->colDatos, antes);

    F_DECLARACION* otro = e.abrir(e.declaracion(QStringLiteral("310")));
    e.guion.pasos.push_back({Cierre::Cancelar});
    otro->Cmd_Click(13);
    EXPECT_EQ(construidas, 2);
}

// A page whose name no part of the program registered is told by name, and
// the chain stops there; a step for a model without a page there opens nothing.
TEST(CadenaIncompleta, UnaPaginaNoRegistradaSeNombraYLaCadenaSeDetiene) {
    EntornoEditor e;
    F_DECLARACION* editor = e.abrir(e.declaracion(QStringLiteral("300")));
    serviciosPaginas().registrar(QStringLiteral("F_REGU2"), [](QWidget*) { return nullptr; });
    repetir(e.guion, Cierre::Siguiente, 2);
    e.prompts.expectMessage(QStringLiteral("F_REGU2"));
    editor->Cmd_Click(3);
    EXPECT_EQ(visitadas(e.guion), (QStringList{"F_DEVEN", "F_DEDU"}));
    EXPECT_EQ(e.prompts.last().title, QStringLiteral("Mostrar Formulario:F_REGU2"));
    // Told with the normal cursor, though the page was being made ready under the hourglass.
    EXPECT_FALSE(e.prompts.last().reloj);

    e.guion.visitas.clear();
    editor->Cmd_Click(7); // model 300 has no annual-information page
    editor->Cmd_Click(42);
    EXPECT_TRUE(e.guion.visitas.empty());
}

// A model-331 return switched to model 330 on the deductible-tax page goes
// on with the adjustments of 330 and 331 and then the result page of 330,
// whose working copy carries the refund object beside the model's.
TEST(CambioDeModelo, De331A330EnLaPaginaDeDeducible) {
    EntornoEditor e;
    F_DECLARACION* editor = e.abrir(e.declaracion(QStringLiteral("331")));
    e.guion.pasos.push_back({Cierre::Siguiente});
    e.guion.pasos.push_back({Cierre::Siguiente, [&](PaginaFalsa& p) {
                                 e.registro->m_clave.strModelo = QStringLiteral("330");
                                 e.poner(p.colDatos, QStringLiteral("DECLARACION"), QStringLiteral("MODELO"),
                                         Value(QStringLiteral("330")));
                                 p.colDatos->addObject(
                                     e.globales->objGestorObjetos->objNuevoObjeto(QStringLiteral("DEC_300")),
                                     QStringLiteral("DEC_300"));
                             }});
    repetir(e.guion, Cierre::Siguiente, 2);
    editor->Cmd_Click(3);
    EXPECT_EQ(visitadas(e.guion), (QStringList{"F_DEVEN", "F_DEDU", "F_REGU3", "F_RESUL2"}));
    EXPECT_TRUE(e.guion.visitas[3].objetos.contains(QStringLiteral("DEC_331")));
    EXPECT_TRUE(e.guion.visitas[3].objetos.contains(QStringLiteral("DEC_300")));
    EXPECT_EQ(e.registro->clave().strModelo, QStringLiteral("330"));
}

// A switch to model 330 on a page that is then cancelled stored nothing:
// the editor goes on with the stored model's pages and key.
TEST(CambioDeModelo, SinAceptarNoCambiaLaDeclaracion) {
    EntornoEditor e;
    F_DECLARACION* editor = e.abrir(e.declaracion(QStringLiteral("331")));
    e.guion.pasos.push_back(
        {Cierre::Cancelar, [&](PaginaFalsa&) { e.registro->m_clave.strModelo = QStringLiteral("330"); }});
    editor->Cmd_Click(4);
    EXPECT_EQ(e.registro->clave().strModelo, QStringLiteral("331"));
    e.guion.pasos.push_back({Cierre::Cancelar});
    editor->Cmd_Click(6);
    EXPECT_EQ(visitadas(e.guion), (QStringList{"F_DEDU", "F_RESUL3"}));
}

// The editor leaves the pro-rata lines alone after a chain that showed the
// annual-information page, with both marks unticked, accepted or cancelled:
// the page drops them itself when it is stored, and a cancelled page, or
// one that never opened, keeps them (a return brought over from the
// previous year with its lines does not lose them).
TEST(Prorratas, ElEditorNoVaciaLasLineasTrasLaInformacionAnual) {
    const std::vector<Cierre> cierres[] = {
        {Cierre::Aceptar},
        {Cierre::Cancelar},
        {Cierre::Siguiente, Cierre::Anterior, Cierre::Siguiente, Cierre::Aceptar},
    };
    for (const auto& c : cierres) {
        SCOPED_TRACE(c.size());
        EntornoEditor e;
        const DataSetPtr datos = e.declaracion(QStringLiteral("390"), QStringLiteral("0"));
        F_DECLARACION* editor = e.abrir(datos);
        for (Cierre cierre : c)
            e.guion.pasos.push_back({cierre});
        editor->Cmd_Click(7);
        EXPECT_EQ(e.registro->intVaciados, 0);
    }
}

// The panels by model: the simplified summary in place of the general one
// for 310 and 391, the annual panel for 390 and 391, and for 391 the
// invoice books on the first row of a panel two thirds as high.
TEST(Disposicion, PanelesPorModelo) {
    const struct {
        const char* modelo;
        bool general, simplificado, anual, de390;
    } casos[] = {
        {"300", true, false, false, true}, {"331", true, false, false, true},
        {"390", true, false, true, true},  {"310", false, true, false, true},
        {"391", false, true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        EntornoEditor e;
        F_DECLARACION* editor = e.abrir(e.declaracion(QLatin1String(c.modelo)));
        EXPECT_EQ(!editor->pnlOperaciones(0)->isHidden(), c.general);
        EXPECT_EQ(!editor->pnlOperaciones(1)->isHidden(), c.simplificado);
        EXPECT_EQ(editor->pnlOperaciones(1)->geometry().topLeft(),
                  editor->pnlOperaciones(0)->geometry().topLeft());
        EXPECT_EQ(!editor->pnlAnual()->isHidden(), c.anual);
        EXPECT_EQ(!editor->pnl390()->isHidden(), c.de390);
    }
    EntornoEditor e;
    F_DECLARACION* e390 = e.abrir(e.declaracion(QStringLiteral("390")));
    F_DECLARACION* e391 = e.abrir(e.declaracion(QStringLiteral("391")));
    const int primera = Diseno::intTop(e391->cmd(13));
    for (QWidget* w : std::initializer_list<QWidget*>{e391->cmd(9), e391->lbl(23), e391->lblDat(16)})
        EXPECT_EQ(Diseno::intTop(w), primera) << w->objectName().toStdString();
    EXPECT_NE(Diseno::intTop(e390->cmd(9)), primera);
    EXPECT_EQ(e391->pnlAnual()->height(), e390->pnlAnual()->height() * 2 / 3);
}

// Active from its load until Salir closes it, which the opener hears.
// The access key of each control that a user can reach by Alt+key (a
// button, or a label that hands it on to its buddy), while it is shown.
QMap<QChar, QString> teclasDeAcceso(QWidget* ventana, QStringList& repetidas) {
    QMap<QChar, QString> teclas;
    auto anotar = [&](QWidget* w, const QString& texto) {
        const qsizetype i = texto.indexOf(QLatin1Char('&'));
        if (!w->isVisibleTo(ventana) || i < 0 || i + 1 >= texto.size()) return;
        const QChar tecla = texto.at(i + 1).toLower();
        if (teclas.contains(tecla)) repetidas << teclas.value(tecla) + QStringLiteral(" / ") + texto;
        teclas.insert(tecla, texto);
    };
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        anotar(b, b->text());
    for (QLabel* l : ventana->findChildren<QLabel*>())
        if (l->buddy()) anotar(l, l->text());
    return teclas;
}

// Every page button that is shown opens its page by the access key of its
// row heading, and no two controls shown together share a key, in either
// language and whatever panels the model shows.
TEST(TeclasDeAcceso, UnaPorBotonDePaginaYDistintasEnLaVentana) {
    const struct {
        const char* modelo;
        int botones; // page buttons shown
    } casos[] = {{"300", 4}, {"390", 7}, {"391", 5}};
    for (const char* idioma : {"C", "E"})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(idioma) + " " + c.modelo);
            EntornoEditor e;
            F_DECLARACION* editor = e.abrir(e.declaracion(QLatin1String(c.modelo)), QLatin1String(idioma));
            QStringList repetidas;
            teclasDeAcceso(editor, repetidas);
            EXPECT_EQ(repetidas, QStringList());
            int botones = 0;
            for (QLabel* l : editor->findChildren<QLabel*>()) {
                auto* boton = qobject_cast<QPushButton*>(l->buddy());
                if (!boton || !boton->isVisibleTo(editor)) continue;
                ++botones;
                EXPECT_TRUE(l->isVisibleTo(editor)) << boton->objectName().toStdString();
                EXPECT_TRUE(l->text().contains(QLatin1Char('&'))) << l->text().toStdString();
            }
            EXPECT_EQ(botones, c.botones);
        }

    // Alt+key: the heading's key opens the accrued-tax page.
    for (const auto& [idioma, tecla] : {std::pair{"C", Qt::Key_D}, std::pair{"E", Qt::Key_S}}) {
        EntornoEditor e;
        F_DECLARACION* editor = e.abrir(e.declaracion(QStringLiteral("300")), QLatin1String(idioma));
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        editor->cmd(1)->setFocus();
        e.guion.pasos.push_back({Cierre::Cancelar});
        QTest::keyClick(editor->cmd(1), tecla, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !e.guion.visitas.empty(); }, 5000));
        EXPECT_EQ(visitadas(e.guion), QStringList{QStringLiteral("F_DEVEN")}) << idioma;
    }
}

TEST(Ventana, ActivaHastaSalirYAvisaAlCerrarse) {
    EntornoEditor e;
    F_DECLARACION* editor = e.abrir(e.declaracion(QStringLiteral("300")));
    QSignalSpy cerrada(editor, &VentanaHija::Cerrada);
    EXPECT_TRUE(editor->booActivo);
    EXPECT_EQ(editor->Menus().size(), 1);
    editor->Cmd_Click(10);
    EXPECT_EQ(e.principal.ayudas, QStringList{QStringLiteral("IVA#DATDECS")});
    editor->Cmd_Click(1);
    EXPECT_FALSE(editor->booActivo);
    EXPECT_EQ(cerrada.count(), 1);
}

// The returns list opens the editor through its registry, and takes back
// the data set the editor leaves when it closes, by Salir or otherwise.
TEST(Ventana, ElEditorRegistradoDevuelveSuConjuntoAlCerrarse) {
    EntornoEditor e;
    RegistrarEditor();
    for (bool porSalir : {true, false}) {
        SCOPED_TRACE(porSalir);
        const DataSetPtr datos = e.declaracion(QStringLiteral("300"));
        DataSetPtr devuelto;
        int avisos = 0;
        ASSERT_TRUE(serviciosDeclaraciones().abrirEditor(nullptr, {datos, false, QStringLiteral("C"), {}},
                                                         [&](const DataSetPtr& d) {
                                                             devuelto = d;
                                                             ++avisos;
                                                         }));
        F_DECLARACION* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F_DECLARACION*>(w); f && f->booActivo) editor = f;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->colDatos, datos);
        e.guion.pasos.push_back({Cierre::Aceptar});
        editor->Cmd_Click(3);
        const DataSetPtr aceptado = editor->colDatos;
        EXPECT_NE(aceptado, datos);
        if (porSalir)
            editor->Cmd_Click(1);
        else
            delete editor;
        QApplication::processEvents();
        EXPECT_EQ(devuelto, aceptado);
        EXPECT_EQ(avisos, 1);
    }
}

} // namespace

// The adjustments page of models 330 and 331 with real widgets, on the user
// database of a started program and the return record of the program: the
// choice shown by the refund rules, the switch each way with the options
// and by typing boxes 33 to 36, the load of each kind of stored return,
// the switch stored as one unit, Cancelar leaving everything as it was,
// a screen with warnings only stored without a question, and failures
// injected into the rebuild, the store and the page's own steps.
#include "../declarations/EntornoDeclaraciones.h"
#include "EntornoPaginas.h"

#include "components/impl/GestorObjetosBD.h"
#include "core/Database.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_DEDU.h"
#include "pages_general/F_DEVEN.h"
#include "pages_general/F_REGU3.h"
#include "support/FakePrompts.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString DEC = QStringLiteral("DECLARACION");
const QString kC = QStringLiteral("C");

Value importe(const char* texto) {
    return Value(Currency::fromPlainText(QLatin1String(texto)));
}

// A return of "A1" for February 2006 stored under the next free number:
// accrued 160, deductible 900, all of it in Venzaro (a credit of 740), and
// exports of 5000 (a refund of at most 800).
struct Ajustes {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    std::shared_ptr<clsDeclaracion> d = std::make_shared<clsDeclaracion>();
    DataSetPtr editor; // the editor's working copy handed to the page
    std::unique_ptr<F_REGU3> p;

    explicit Ajustes(const char* modelo, const char* exportaciones = "5000",
                     std::optional<bool> sinDevolucion = std::nullopt) {
        e.iva->sinDevolucion = sinDevolucion;
        // A neighbour of each model, so that the numbers that follow are not 1.
        for (const char* otro : {"330", "331"}) {
            clsDeclaracion vecina;
            e.Guardada(vecina, QLatin1String(otro), 2006, QStringLiteral("F"));
        }
        DataSetPtr datos = e.Nueva(*d, QLatin1String(modelo), 2006, QStringLiteral("F"));
        for (const auto& [campo, v] :
             {std::pair{"TOT_CT", "160"}, std::pair{"ID_TOT", "900"}, std::pair{"ID_DIF", "-740"},
              std::pair{"POR_VNZ", "100"}, std::pair{"CUOTA_VNZ", "-740"}, std::pair{"EXPOR", exportaciones}})
            asignar(*datos, DEC, QLatin1String(campo), importe(v));
        EXPECT_TRUE(d->booALTA_SECUENCIA(datos, kC));
        // The editor's copy for the page: a 331's holds no DEC_300.
        editor = DataSet::create();
        EXPECT_TRUE(clsDeclaracion(*d).booBAS_MEM(editor, e.declarante, *datos->object(DEC)));
        if (QLatin1String(modelo) == QLatin1String("331")) editor->remove(QStringLiteral("DEC_300"));
        e.iva->pantallasCalculadas.clear();
    }
    // A page of the return as the editor opens it, shown and active.
    template <class Pagina> std::unique_ptr<Pagina> pagina() {
        auto nueva = std::make_unique<Pagina>();
        nueva->objDeclaracion = registroPaginas(d);
        nueva->colDatos = editor;
        nueva->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(nueva.get()));
        QTest::qWait(20);
        return nueva;
    }
    F_REGU3& abrir() {
        p = pagina<F_REGU3>();
        return *p;
    }
    QRadioButton* opt(int i) const { return p->control<QRadioButton>(QStringLiteral("opt"), i); }
    // The user clicks an option (on its round mark, at the left of a wide button).
    void elegir(int i) {
        QTest::mouseClick(opt(i), Qt::LeftButton, {}, QPoint(6, opt(i)->height() / 2));
        QTest::qWait(20);
    }
    bool panel() const { return !p->control<QWidget>(QStringLiteral("pnlRes331"))->isHidden(); }
    // The choice as shown: panel, refund, carry forward ("+" shown or chosen, "-" not).
    QString eleccion() const {
        auto s = [](bool b) { return b ? QLatin1Char('+') : QLatin1Char('-'); };
        return QString(s(panel())) + s(opt(0)->isChecked()) + s(opt(1)->isChecked());
    }
    void escribir(int caja, const char* texto) {
        Manos::escribir(p->txt(caja), QLatin1String(texto));
        Manos::tab();
    }
    // The returns stored, as "MODELO/SECUENCIA", sorted.
    QStringList claves() {
        QStringList r;
        for (const auto& f :
             e.usuario().query(QStringLiteral("SELECT MODELO || '/' || SECUENCIA FROM DECLARACIONES")).rows)
            r << f[0].toText();
        r.sort();
        return r;
    }
    QString clave() const {
        return d->strModelo + QLatin1Char('/') + QString::number(d->lngSecuencia) + QLatin1Char('/') +
               d->strNif + QLatin1Char('/') + QString::number(d->lngEjercicio) + QLatin1Char('/') +
               d->strPeriodo;
    }
};

// How each kind of stored return opens: the page's model and the choice.
TEST(AjustesMensuales, CargaSegunLaDeclaracionGuardada) {
    struct Caso {
        const char* modelo;
        const char* exportaciones;
        bool sinDevolucion;
        const char* modeloPagina;
        const char* eleccion;
    };
    const Caso casos[] = {
        {"330", "5000", true, "330", "---"},  // no refundable result: no choice
        {"330", "5000", false, "330", "+-+"}, // carry forward chosen
        {"330", "0", false, "330", "--+"},    // no refund possible
        {"331", "5000", false, "331", "++-"}, // refund chosen
        {"331", "5000", true, "330", "---"},  // shown as a 330 from the start
        {"331", "0", false, "331", "--+"},    // switches at the next step
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.exportaciones + (c.sinDevolucion ? " sin" : ""));
        Ajustes a(c.modelo, c.exportaciones, c.sinDevolucion);
        const QStringList antes = Volcado(a.e.usuario());
        const QString clave = a.clave();
        F_REGU3& p = a.abrir();
        EXPECT_EQ(p.modeloPagina(), QLatin1String(c.modeloPagina));
        EXPECT_EQ(a.eleccion(), QLatin1String(c.eleccion));
        EXPECT_EQ(p.booModeloCambiado(), QLatin1String(c.modelo) != QLatin1String(c.modeloPagina));
        for (int caja : {1, 3, 9, 10, 11})
            EXPECT_TRUE(p.txt(caja)->booBloqueado()) << caja;
        // Cancelar: nothing stored, the record's key and the editor's set as they were.
        const auto editor = a.editor->copy();
        p.Cmd_Click(1);
        EXPECT_FALSE(p.booAceptar);
        EXPECT_EQ(Volcado(a.e.usuario()), antes);
        EXPECT_EQ(a.clave(), clave);
        EXPECT_EQ(valor(*a.editor, DEC, QStringLiteral("MODELO")), QLatin1String(c.modelo));
        EXPECT_EQ(a.editor->count(), editor->count());
        EXPECT_TRUE(a.prompts.calls().empty());
    }
}

// The choice after a box of 33 to 36 is typed: (refund possible before,
// no refundable result, typed) -> the choice and the page's model.
TEST(AjustesMensuales, LosCuatroEstadosDeLaEleccion) {
    struct Caso {
        const char* modelo;
        const char* antes; // exports stored
        bool sinDevolucion;
        const char* escrito;
        const char* eleccion;
        const char* modeloPagina;
    };
    const Caso casos[] = {
        // The choice already shown: nothing changes.
        {"330", "5000", false, "6000", "+-+", "330"},
        // A refund becomes possible: the choice appears with refund, the page turns 331.
        {"330", "0", false, "200", "++-", "331"},
        // No longer possible: carry forward, hidden; a 331 turns 330.
        {"330", "5000", false, "0", "--+", "330"},
        {"331", "5000", false, "0", "--+", "330"},
        // No refundable result: hidden with nothing chosen; a 331 turns 330.
        {"330", "0", true, "200", "---", "330"},
        {"331", "5000", true, "6000", "---", "330"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.antes + " -> " + c.escrito);
        Ajustes a(c.modelo, c.antes, c.sinDevolucion);
        const QStringList antes = Volcado(a.e.usuario());
        F_REGU3& p = a.abrir();
        a.escribir(5, c.escrito);
        EXPECT_EQ(a.eleccion(), QLatin1String(c.eleccion));
        EXPECT_EQ(p.modeloPagina(), QLatin1String(c.modeloPagina));
        // Recalculating stores nothing and leaves the editor's set alone.
        EXPECT_EQ(Volcado(a.e.usuario()), antes);
        EXPECT_EQ(valor(*a.editor, DEC, QStringLiteral("EXPOR")), QLatin1String(c.antes));
        EXPECT_TRUE(a.prompts.calls().empty());
    }
}

// The refund is proposed only when the choice first appears: a choice that
// disappears (no operation with a right to a refund left) and reappears
// comes back as it was, the page's model with it.
TEST(AjustesMensuales, LaEleccionHechaSeConservaAlReaparecer) {
    struct Caso {
        const char* modelo;
        int clic; // the option the user clicks first; -1 none
        const char* eleccion;
        const char* modeloPagina;
    };
    const Caso casos[] = {
        {"330", -1, "+-+", "330"},
        {"331", -1, "++-", "331"},
        {"331", 1, "+-+", "330"},
        {"330", 0, "++-", "331"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + std::to_string(c.clic));
        Ajustes a(c.modelo);
        F_REGU3& p = a.abrir();
        if (c.clic >= 0) a.elegir(c.clic);
        a.escribir(5, "0");
        EXPECT_EQ(a.eleccion(), QStringLiteral("--+"));
        EXPECT_EQ(p.modeloPagina(), QStringLiteral("330"));
        a.escribir(5, "6000");
        EXPECT_EQ(a.eleccion(), QLatin1String(c.eleccion));
        EXPECT_EQ(p.modeloPagina(), QLatin1String(c.modeloPagina));
        EXPECT_TRUE(a.prompts.calls().empty());
    }
}

// The page speaks the user's language; box 32 shows the help line, leaving
// any box empties it.
TEST(AjustesMensuales, TextosYLineaDeAyuda) {
    struct Caso {
        const char* idioma;
        const char* devolver;
        const char* compensar;
        const char* ayuda;
    };
    const Caso casos[] = {
        {"C", "Solicita devolución", "Compensa en periodos posteriores",
         "Pulse F1 o el botón de ayuda para ver la explicación de esta casilla."},
        {"E", "Itzulketa eskatzen du", "Hurrengo aldietan konpentsatzen du",
         "Sakatu F1 edo laguntza-botoia lauki honen azalpena ikusteko."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        Ajustes a("330");
        a.p = std::make_unique<F_REGU3>();
        a.p->strIdioma = QLatin1String(c.idioma);
        a.p->objDeclaracion = registroPaginas(a.d);
        a.p->colDatos = a.editor;
        a.p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(a.p.get()));
        EXPECT_EQ(a.opt(0)->text(), QString::fromUtf8(c.devolver));
        EXPECT_EQ(a.opt(1)->text(), QString::fromUtf8(c.compensar));
        auto* ayuda = a.p->control<QLabel>(QStringLiteral("LblInformativa"), 0);
        a.p->txt(4)->Enfocar();
        QTest::qWait(20);
        EXPECT_EQ(ayuda->text(), QString::fromUtf8(c.ayuda));
        Manos::tab();
        EXPECT_EQ(ayuda->text(), QString());
        EXPECT_TRUE(a.prompts.calls().empty());
    }
}

// A valid screen whose validation leaves warnings only is stored at once:
// the page asks no question (the prompts fail on any box), in either model.
TEST(AjustesMensuales, ConAvisosSoloSeGuardaSinPregunta) {
    for (const char* modelo : {"330", "331"}) {
        SCOPED_TRACE(modelo);
        Ajustes a(modelo);
        a.e.iva->avisos = {4, 5};
        F_REGU3& p = a.abrir();
        p.Cmd_Click(3);
        EXPECT_TRUE(p.booAceptar);
        EXPECT_TRUE(p.booSiguiente);
        EXPECT_FALSE(p.isVisible());
        EXPECT_TRUE(a.prompts.calls().empty());
    }
}

// The data-object component of the started program, which fails to read
// one field while told to.
class ObjetosQueFallan : public GestorObjetosBD {
public:
    void ObtenerValor(const QString& strObjeto, const QString& strCampo, Value& valor,
                      const DataObject& objeto) const override {
        if (strCampo == strFallo) throw RuntimeError(QStringLiteral("Fallo provocado"));
        GestorObjetosBD::ObtenerValor(strObjeto, strCampo, valor, objeto);
    }
    QString strFallo;
};

// The page's own steps report a failure under their titles: the refund test
// ("Posibilidad devolver", its amounts unreadable) and the choice shown at
// the end of memory to screen ("MEM->PAN", the tax component's refund rule
// failing); either way the page stays usable.
TEST(AjustesMensuales, LosPasosDeLaPaginaMuestranSuTitulo) {
    struct Caso {
        const char* nombre;
        bool booFalloIVA;         // the tax component's refund rule fails
        const char* campoFallido; // the field whose reading fails
        const char* titulo;
    };
    const Caso casos[] = {{"refund test", false, "EXPOR", "Posibilidad devolver"},
                          {"refund rule", true, "", "MEM->PAN"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ajustes a("330", "5000", false);
        a.prompts.allowUnexpected(true);
        VarGlobal& g = varGlobal();
        auto objetos = std::make_shared<ObjetosQueFallan>();
        ASSERT_TRUE(objetos->booInicializar(*g.objBDLectura->dbBaseDatos(), QStringLiteral("OBJETOS")));
        g.objGestorObjetos = objetos;
        F_REGU3& p = a.abrir();
        ASSERT_TRUE(a.prompts.calls().empty());
        objetos->strFallo = QLatin1String(c.campoFallido);
        if (c.booFalloIVA) a.e.iva->sinDevolucionFalla = true;
        a.escribir(4, "10");
        objetos->strFallo.clear();
        a.e.iva->sinDevolucionFalla = false;
        QStringList titulos;
        for (const FakePrompts::Call& l : a.prompts.calls())
            titulos << l.title;
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(c.titulo)))
            << titulos.join(QLatin1String(" | ")).toStdString();
        EXPECT_FALSE(titulos.contains(QStringLiteral("Actualizar pantalla")));
        EXPECT_TRUE(p.isVisible());
    }
}

// A stored 330 switched to 331 with the refund option: recalculated as a 331
// at once, stored on Aceptar as a 331 under the next free number of 331, the
// 330 deleted, in one unit.
TEST(AjustesMensuales, DeCompensarADevolverYVuelta) {
    Ajustes a("330");
    F_REGU3& p = a.abrir();
    EXPECT_EQ(a.claves(), (QStringList{"330/1", "330/2", "331/1"}));
    a.e.iva->pantallasCalculadas.clear();
    a.elegir(0);
    EXPECT_EQ(p.modeloPagina(), QStringLiteral("331"));
    EXPECT_TRUE(p.booModeloCambiado());
    EXPECT_EQ(a.e.iva->pantallasCalculadas, QStringList{"F_REGU3"});
    // Box 37 the credit, 38 16 % of the exports, 39 the refund within it.
    EXPECT_EQ(p.txt(9)->Text(), QStringLiteral("-740,00"));
    EXPECT_EQ(p.txt(10)->Text(), QStringLiteral("800,00"));
    EXPECT_EQ(p.txt(11)->Text(), QStringLiteral("-740,00"));
    // Back to carry forward: recalculated as a 330 (the quarterly adjustments).
    a.e.iva->pantallasCalculadas.clear();
    a.elegir(1);
    EXPECT_EQ(p.modeloPagina(), QStringLiteral("330"));
    EXPECT_EQ(a.e.iva->pantallasCalculadas, QStringList{"F_REGU2"});
    // Working as a 330, the 331's boxes 37 to 39 show nothing, also after a
    // box is typed: never the figures of the time it was a 331.
    for (int i : {9, 10, 11})
        EXPECT_EQ(p.txt(i)->Text(), QString()) << i;
    a.escribir(4, "100");
    for (int i : {9, 10, 11})
        EXPECT_EQ(p.txt(i)->Text(), QString()) << i;
    // A 331 again: box 37 = 31 - 32 = -740 - 100 = -840.
    a.elegir(0);
    EXPECT_EQ(p.modeloPagina(), QStringLiteral("331"));
    EXPECT_EQ(p.txt(9)->Text(), QStringLiteral("-840,00"));
    EXPECT_EQ(p.txt(10)->Text(), QStringLiteral("800,00"));
    EXPECT_EQ(a.d->strModelo, QStringLiteral("330")); // nothing stored yet
    EXPECT_EQ(a.claves(), (QStringList{"330/1", "330/2", "331/1"}));

    p.Cmd_Click(0);
    EXPECT_TRUE(p.booAceptar);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(a.claves(), (QStringList{"330/1", "331/1", "331/2"}));
    EXPECT_EQ(a.clave(), QStringLiteral("331/2/A1/2006/F"));
    EXPECT_EQ(valor(*p.colDatosGuardados, DEC, QStringLiteral("MODELO")), QStringLiteral("331"));
    EXPECT_EQ(valor(*p.colDatosGuardados, DEC, QStringLiteral("SECUENCIA")), QStringLiteral("2"));
    EXPECT_EQ(a.e.usuario()
                  .scalar(QStringLiteral("SELECT EXPOR FROM DECLARACIONES WHERE MODELO = '331' "
                                         "AND SECUENCIA = 2"))
                  .toText(),
              QStringLiteral("5000"));
    EXPECT_EQ(
        a.e.usuario().scalar(QStringLiteral("SELECT COUNT(*) FROM DEC_300 WHERE SECUENCIA = 2")).toInt(), 0);
    EXPECT_TRUE(a.prompts.calls().empty());
}

// Refund, then carry forward again on a stored 331: the page works in 330
// with the whole credit carried, and Aceptar stores a 330 under the next
// free number of 330 (the 331 deleted). Validation is the adjustments
// screen's in either model.
TEST(AjustesMensuales, DeDevolverACompensar) {
    Ajustes a("331");
    F_REGU3& p = a.abrir();
    a.elegir(1);
    EXPECT_EQ(p.modeloPagina(), QStringLiteral("330"));
    a.e.iva->pantallasCalculadas.clear();
    p.Cmd_Click(3);
    EXPECT_TRUE(p.booAceptar);
    EXPECT_TRUE(p.booSiguiente);
    EXPECT_EQ(a.e.iva->pantallasCalculadas, QStringList{"F_REGU2"});
    EXPECT_EQ(a.claves(), (QStringList{"330/1", "330/2", "331/1"}));
    EXPECT_EQ(a.clave(), QStringLiteral("330/2/A1/2006/F"));
    EXPECT_EQ(valor(*p.colDatosGuardados, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO")),
              QStringLiteral("-740"));
    EXPECT_TRUE(a.prompts.calls().empty());
}

// Cancelar after several changes of the choice and a typed box: the stored
// return byte for byte, the record's key and the editor's set unchanged.
TEST(AjustesMensuales, CancelarTrasCambiosNoCambiaNada) {
    Ajustes a("330");
    const QStringList antes = Volcado(a.e.usuario());
    const QString clave = a.clave();
    const QString compensar = valor(*a.editor, DEC, QStringLiteral("CUOTA_COMP"));
    F_REGU3& p = a.abrir();
    a.elegir(0);
    a.escribir(4, "10");
    a.elegir(1);
    a.elegir(0);
    EXPECT_TRUE(p.booModeloCambiado());
    p.Cmd_Click(1);
    EXPECT_FALSE(p.booAceptar);
    EXPECT_EQ(Volcado(a.e.usuario()), antes);
    EXPECT_EQ(a.clave(), clave);
    EXPECT_EQ(valor(*a.editor, DEC, QStringLiteral("MODELO")), QStringLiteral("330"));
    EXPECT_EQ(valor(*a.editor, DEC, QStringLiteral("CUOTA_COMP")), compensar);
    EXPECT_TRUE(a.prompts.calls().empty());
}

// An insert that fails after the delete: the unit rolls back, the old
// return stays stored byte for byte, the page stays open with the switch
// pending, and a later Aceptar stores it.
TEST(AjustesMensuales, FalloAlInsertarDejaLaDeclaracionGuardada) {
    Ajustes a("330");
    const QStringList antes = Volcado(a.e.usuario());
    const QString clave = a.clave();
    F_REGU3& p = a.abrir();
    a.elegir(0);
    a.e.bd->fallo = [](const QString& sql) { return sql.startsWith(QLatin1String("INSERT INTO DEC_331")); };
    a.prompts.expectMessage(QString());
    p.Cmd_Click(0);
    EXPECT_FALSE(p.booAceptar);
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(p.booModeloCambiado());
    EXPECT_EQ(Volcado(a.e.usuario()), antes);
    EXPECT_EQ(a.clave(), clave);

    a.e.bd->fallo = nullptr;
    p.Cmd_Click(0);
    EXPECT_TRUE(p.booAceptar);
    EXPECT_EQ(a.claves(), (QStringList{"330/1", "331/1", "331/2"}));
}

// A stored return that cannot be read back: the user is told, nothing is
// recalculated and nothing is stored; the page stays open.
TEST(AjustesMensuales, FalloAlReconstruirNoGuardaNada) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        Ajustes a("330");
        const QStringList antes = Volcado(a.e.usuario());
        F_REGU3& p = a.abrir();
        p.strIdioma = QLatin1String(idioma);
        a.e.bd->fallo = [](const QString& sql) {
            return sql.startsWith(QLatin1String("SELECT")) && sql.contains(QLatin1String("DEC_300"));
        };
        a.e.iva->pantallasCalculadas.clear();
        const int recalculos = a.e.iva->intRecalculos;
        a.prompts.expectMessage(QString());
        a.escribir(4, "10");
        ASSERT_EQ(a.prompts.calls().size(), 1u);
        EXPECT_EQ(a.prompts.last().text,
                  QLatin1String(idioma) == QLatin1String("E")
                      ? QStringLiteral("Ezin izan da gordetako aitorpena irakurri: ez da ezer berriro "
                                       "kalkulatzen ez gordetzen.")
                      : QStringLiteral("No se ha podido leer la declaración guardada: no se recalcula ni se "
                                       "guarda nada."));
        EXPECT_TRUE(a.e.iva->pantallasCalculadas.isEmpty());
        a.prompts.expectMessage(QString());
        p.Cmd_Click(0);
        EXPECT_FALSE(p.booAceptar);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(Volcado(a.e.usuario()), antes);
        EXPECT_EQ(a.e.iva->intRecalculos, recalculos); // no store was attempted
    }
}

// The accrued-tax and deductible-tax pages: a 331 whose amounts leave no
// refund is stored once on Aceptar, as a 330 under the next free number of
// 330, with nothing left under 331; one that still gives a refund is
// updated as a 331.
TEST(AjustesMensuales, Un331SinDevolucionPasaA330AlAceptarLasPrimerasPaginas) {
    struct Caso {
        bool devengado; // F_DEVEN, else F_DEDU
        int caja;
        const char* texto;
        QStringList claves;
        const char* clave;
    };
    const Caso casos[] = {
        // A 16 % base of 10000: accrued 1600 against 900 deductible.
        {true, 5, "10000", {"330/1", "330/2", "331/1"}, "330/2/A1/2006/F"},
        {true, 5, "10", {"330/1", "331/1", "331/2"}, "331/2/A1/2006/F"},
        // Deductible down to 100 against 160 accrued.
        {false, 1, "100", {"330/1", "330/2", "331/1"}, "330/2/A1/2006/F"},
        {false, 1, "1000", {"330/1", "331/1", "331/2"}, "331/2/A1/2006/F"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.devengado ? "F_DEVEN " : "F_DEDU ") + c.texto);
        Ajustes a("331");
        std::unique_ptr<PaginaDeclaracion> p;
        if (c.devengado)
            p = a.pagina<F_DEVEN>();
        else
            p = a.pagina<F_DEDU>();
        Manos::escribir(p->txt(c.caja), QLatin1String(c.texto));
        Manos::tab();
        p->Cmd_Click(0);
        EXPECT_TRUE(p->booAceptar);
        EXPECT_EQ(a.claves(), c.claves);
        EXPECT_EQ(a.clave(), QLatin1String(c.clave));
        EXPECT_EQ(valor(*p->colDatosGuardados, DEC, QStringLiteral("MODELO")),
                  QLatin1String(c.clave).left(3));
        EXPECT_TRUE(a.prompts.calls().empty());
    }
}
} // namespace

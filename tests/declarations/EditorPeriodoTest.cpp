// The change of year or period from the return editor, through its button,
// the period dialog and the program's own return record, on a started
// program: the return found under its new key only, its pro-rata lines with
// it, the opener told of the move; cancel and failure leave everything as it was.
#include "EntornoDeclaraciones.h"

#include "core/Database.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/F_PERIODO.h"
#include "forms/ServiciosDeclaraciones.h"
#include "startup/Mdi.h"
#include "support/FakePrompts.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString kDec = QStringLiteral("DECLARACION");

// A stored return opened in the editor as the returns list opens it, with
// the moves and the close the editor reports to its opener.
struct Editor {
    Editor(EntornoDeclaraciones& e, const DataSetPtr& guardada) {
        RegistrarEditor();
        auto datos = DataSet::create();
        EXPECT_TRUE(clsDeclaracion().booBAS_MEM(datos, e.declarante, *guardada->object(kDec)));
        ServiciosDeclaraciones::Editor abrir{datos, false, QStringLiteral("C"),
                                             [this](const DataSetPtr& m) { movidas.push_back(m); }};
        EXPECT_TRUE(serviciosDeclaraciones().abrirEditor(nullptr, abrir, [](const DataSetPtr&) {}));
        QApplication::processEvents();
        ventana = e.programa.mdi->findChild<F_DECLARACION*>();
        EXPECT_TRUE(ventana);
    }
    ~Editor() { delete ventana.data(); }
    QPointer<F_DECLARACION> ventana;
    std::vector<DataSetPtr> movidas;
};

// Chooses a year (and period) in the period dialog and accepts, or cancels.
void Periodo(DialogDriver& d, const char* ejercicio, const char* periodo, bool aceptar = true) {
    d.then(QStringLiteral("F_PERIODO"), [=](QWidget* w) {
        auto& f = *qobject_cast<F_PERIODO*>(w);
        if (ejercicio) f.cbo[1]->setCurrentIndex(f.cbo[1]->findText(QLatin1String(ejercicio)));
        if (periodo) f.cbo[0]->setCurrentIndex(f.cbo[0]->findData(QLatin1String(periodo)));
        f.Cmd[aceptar ? 0 : 1]->click();
    });
}

QStringList lineas(EntornoDeclaraciones& e) {
    return e.Claves(QStringLiteral("PRORRATA"));
}

} // namespace

TEST(EditorCambioPeriodo, LaDeclaracionQuedaSoloBajoLaNuevaClave) {
    struct Caso {
        const char* modelo;
        int ejercicio;
        const char* periodo;
        const char* nuevoEjercicio;
        const char* nuevoPeriodo;
        QStringList claves;    // DECLARACIONES after the move
        QStringList prorratas; // PRORRATA after the move
    };
    const Caso casos[] = {
        {"390",
         2006,
         "0",
         "2005",
         "0",
         {"2005/0/1", "2005/0/2"},
         {"2005/1/9", "2005/2/1", "2005/2/2", "2005/2/4"}},
        {"300", 2007, "1", nullptr, "3", {"2007/3/1"}, {"2005/1/9", "2007/1/1", "2007/1/2", "2007/1/4"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modelo);
        FakePrompts prompts;
        EntornoDeclaraciones e;
        clsDeclaracion otra, d;
        if (k.modelo == QLatin1String("390"))
            e.Guardada(otra, QStringLiteral("390"), 2005, QStringLiteral("0"));
        e.Linea(2005, 1, 9); // the other return's line stays
        DataSetPtr guardada = e.Guardada(d, QLatin1String(k.modelo), k.ejercicio, QLatin1String(k.periodo));
        // Made by the period dialog for a general-regime declarant: its option is marked.
        asignar(*guardada, kDec, QStringLiteral("ST_RES"), Value(QStringLiteral("S")));
        ASSERT_TRUE(d.booMEM_BAS(guardada, false, QStringLiteral("C")));
        for (int orden : {1, 2, 4})
            e.Linea(k.ejercicio, 1, orden);
        Editor ed(e, guardada);
        ASSERT_TRUE(ed.ventana);
        DialogDriver driver;
        Periodo(driver, k.nuevoEjercicio, k.nuevoPeriodo);
        ed.ventana->cmd(2)->click();
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(e.Claves(QStringLiteral("DECLARACIONES")), k.claves) << k.modelo;
        EXPECT_EQ(lineas(e), k.prorratas) << k.modelo;
        // The editor and its opener are on the moved return.
        const DataSetPtr& datos = ed.ventana->colDatos;
        const QString clave = valor(*datos, kDec, QStringLiteral("EJERCICIO")) + QLatin1Char('/') +
                              valor(*datos, kDec, QStringLiteral("PERIODO")) + QLatin1Char('/') +
                              valor(*datos, kDec, QStringLiteral("SECUENCIA"));
        EXPECT_EQ(clave, k.claves.last()) << k.modelo;
        // The summary is read back after the move: the moved return's, not
        // that of the return stored under the new year and the old number.
        const QString cabecera =
            valor(*datos, QStringLiteral("CABECERA"), QStringLiteral("EJERCICIO")) + QLatin1Char('/') +
            valor(*datos, QStringLiteral("CABECERA"), QStringLiteral("PERIODO")) + QLatin1Char('/') +
            valor(*datos, QStringLiteral("CABECERA"), QStringLiteral("SECUENCIA"));
        EXPECT_EQ(cabecera, k.claves.last()) << k.modelo;
        ASSERT_EQ(ed.movidas.size(), 1u);
        EXPECT_EQ(ed.movidas[0], datos);
        EXPECT_TRUE(prompts.calls().empty()) << k.modelo;
    }
}

// Cancelled: nothing is stored and the editor does not refresh. A failing
// step of the move: told once, the database as it was, the editor on its
// own data set, the opener not told of a move.
TEST(EditorCambioPeriodo, CancelarOFallarNoCambiaNada) {
    const char* fallos[] = {nullptr, "INSERT INTO PRORRATA", "INSERT INTO DECLARACIONES",
                            "DELETE FROM DEC_390"};
    for (const char* falla : fallos) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        clsDeclaracion d;
        DataSetPtr guardada = e.Guardada(d, QStringLiteral("390"), 2006, QStringLiteral("0"));
        for (int orden : {1, 2, 4})
            e.Linea(2006, 1, orden);
        Editor ed(e, guardada);
        ASSERT_TRUE(ed.ventana);
        const DataSetPtr antes = ed.ventana->colDatos;
        const QStringList contenido = e.Contenido();
        const int recalculos = e.iva->intRecalculos;
        e.bd->ejecutadas.clear();
        e.bd->fallo = [&](const QString& sql) { return falla && sql.startsWith(QLatin1String(falla)); };
        DialogDriver driver;
        Periodo(driver, "2005", nullptr, falla != nullptr);
        if (falla) prompts.expectMessage(QStringLiteral("No se han podido grabar los datos."));
        ed.ventana->cmd(2)->click();
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(prompts.messageCount(), falla ? 1 : 0);
        EXPECT_EQ(e.Contenido(), contenido) << (falla ? falla : "cancel");
        EXPECT_EQ(ed.ventana->colDatos, antes);
        EXPECT_EQ(valor(*antes, kDec, QStringLiteral("EJERCICIO")), QStringLiteral("2006"));
        EXPECT_TRUE(ed.movidas.empty());
        if (!falla) {
            EXPECT_TRUE(e.bd->ejecutadas.isEmpty());
            EXPECT_EQ(e.iva->intRecalculos, recalculos);
        }
    }
}

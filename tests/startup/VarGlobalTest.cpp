// The holder of the run's globals.
#include "forms/VarGlobal.h"
#include "support/PrincipalFalso.h"

#include <gtest/gtest.h>

namespace {

// Runs the read and returns the number of the RuntimeError it throws, or 0 if nothing is thrown.
// When descripcion is given, it receives that error's description.
int numeroDeError(const std::function<void()>& lectura, QString* descripcion = nullptr) {
    try {
        lectura();
    } catch (const RuntimeError& e) {
        if (descripcion) *descripcion = e.description();
        return e.number();
    }
    return 0;
}

// Reading a global that was never set fails with error 91, and its description names the global.
// Once set, the global reads back; Liberar makes it unset and unreadable again.
TEST(VarGlobal, AGlobalNeverSetOrReleasedCannotBeRead) {
    VarGlobal g;
    QString descripcion;
    EXPECT_EQ(numeroDeError([&] { g.colListas->count(); }, &descripcion), 91);
    EXPECT_TRUE(descripcion.contains(QStringLiteral("colListas")));
    EXPECT_EQ(numeroDeError([&] { g.strRutaTrabajo(); }, &descripcion), 91);
    EXPECT_TRUE(descripcion.contains(QStringLiteral("strRutaTrabajo")));
    // The main window fails the same way while none has been set.
    EXPECT_EQ(numeroDeError([&] { g.frmPrincipal(); }), 91);

    g.colListas = std::make_shared<Collection>();
    g.colListas->add(Value("x"), QStringLiteral("K_1"));
    // varGlobal() answers with g, the only VarGlobal alive in this test.
    EXPECT_EQ(varGlobal().colListas->count(), 1);
    g.strRutaTrabajo = QStringLiteral("/datos");
    EXPECT_EQ(g.strRutaTrabajo(), QStringLiteral("/datos"));
    g.booModelo310 = false;
    EXPECT_FALSE(g.booModelo310());

    g.colListas.Liberar();
    EXPECT_FALSE(g.colListas.booAsignado());
    EXPECT_EQ(numeroDeError([&] { g.colListas->count(); }), 91);
}

// ref() hands out the held pointer itself, so a call taking a CollectionPtr& can swap in a new
// collection, and the global then holds the new one.
TEST(VarGlobal, CallsThatTakeAGlobalByReferenceMayReplaceIt) {
    VarGlobal g;
    g.colConceptos = std::make_shared<Collection>();
    auto sustituir = [](CollectionPtr& c) {
        c = std::make_shared<Collection>();
        c->add(Value("nuevo"));
    };
    const CollectionPtr antes = g.colConceptos.ref();
    sustituir(g.colConceptos.ref());
    EXPECT_NE(g.colConceptos.ref(), antes);
    EXPECT_EQ(g.colConceptos->item(1).toText(), QStringLiteral("nuevo"));
}

// With no VarGlobal alive, varGlobal() fails with 91. A newer holder answers while it lives and
// starts with nothing set; when it ends, the earlier holder answers again with its own values.
TEST(VarGlobal, TheLatestHolderAnswersUntilItEnds) {
    EXPECT_EQ(numeroDeError([] { varGlobal(); }), 91);
    VarGlobal exterior;
    exterior.strConceptoADJ8 = QStringLiteral("exterior");
    {
        VarGlobal interior;
        EXPECT_EQ(&varGlobal(), &interior);
        EXPECT_FALSE(varGlobal().strConceptoADJ8.booAsignado());
    }
    EXPECT_EQ(varGlobal().strConceptoADJ8(), QStringLiteral("exterior"));

    // The registries belong to the run: a new one starts with none, and the
    // earlier run's entries answer again when it ends.
    serviciosPrograma().CargarConceptos = [](const QString&) {};
    serviciosDeclarantes().ModificarNif = [](QWidget*, ServiciosDeclarantes::CambioNif&) {};
    serviciosPaginas().registrar(QStringLiteral("F_DEVEN"), [](QWidget*) { return nullptr; });
    serviciosPaginas().prorratas = [](QWidget*, const std::shared_ptr<RegistroDeclaracion>&, const QString&) {
    };
    serviciosDeclaraciones().abrirEditor = [](QWidget*, const ServiciosDeclaraciones::Editor&,
                                              ServiciosDeclaraciones::AlCerrar) { return true; };
    serviciosGestorPresentaciones().FormaPago = [](GestorPresentaciones&, QWidget*) {};
    {
        VarGlobal interior;
        EXPECT_FALSE(serviciosPrograma().CargarConceptos);
        EXPECT_FALSE(serviciosDeclarantes().ModificarNif);
        EXPECT_FALSE(serviciosPaginas().booRegistrada(QStringLiteral("F_DEVEN")));
        EXPECT_EQ(serviciosPaginas().crear(QStringLiteral("F_DEVEN"), nullptr), nullptr);
        EXPECT_FALSE(serviciosPaginas().prorratas);
        EXPECT_FALSE(serviciosDeclaraciones().abrirEditor);
        EXPECT_FALSE(serviciosGestorPresentaciones().FormaPago);
    }
    EXPECT_TRUE(serviciosGestorPresentaciones().FormaPago);
    EXPECT_TRUE(serviciosPrograma().CargarConceptos);
    EXPECT_TRUE(serviciosDeclarantes().ModificarNif);
    EXPECT_TRUE(serviciosPaginas().booRegistrada(QStringLiteral("F_DEVEN")));
    EXPECT_TRUE(serviciosPaginas().prorratas);
    EXPECT_TRUE(serviciosDeclaraciones().abrirEditor);

    // A window that no part has registered is a failure the user is told of, in his language.
    for (const auto& [idioma, texto] :
         {std::pair{"C", "La operación abrirRejillaModulos no está implementada todavía en esta versión del "
                         "programa."},
          std::pair{"E",
                    "abrirRejillaModulos eragiketa ez dago oraindik programaren bertsio honetan egina."}}) {
        QString descripcion;
        // A page operation with nothing registered throws, and its description is in the language
        // passed: Spanish for "C", Basque for "E".
        numeroDeError(
            [&] {
                serviciosPaginas().abrirRejillaModulos(nullptr, QStringLiteral("F_MOD_310"),
                                                       DataSet::create(), 1, QLatin1String(idioma));
            },
            &descripcion);
        EXPECT_EQ(descripcion, QString::fromUtf8(texto));
    }

    // The help call reaches the window set on the holder, which records the two names joined by
    // "#". Setting nullptr afterwards leaves the holder with no main window.
    PrincipalFalso principal;
    exterior.setFrmPrincipal(&principal);
    varGlobal().frmPrincipal().MostrarAyuda(QStringLiteral("IVA"), QStringLiteral("DATDEC"));
    EXPECT_EQ(principal.ayudas, QStringList{QStringLiteral("IVA#DATDEC")});
    exterior.setFrmPrincipal(nullptr);
    EXPECT_FALSE(exterior.booHayFrmPrincipal());
}

} // namespace

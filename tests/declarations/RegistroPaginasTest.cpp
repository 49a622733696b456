// The return record as the pages use it, on the user database of a started
// program: the rebuild from the stored return, the switch between models
// 330 and 331 stored as one unit, the return's pro-rata lines, and the
// switch that the pages make through CambioModelo331.
#include "EntornoDeclaraciones.h"
#include "declarations/clsDeclaracion.h"
#include "pages/CambioModelo331.h"

#include "components/GestorGrid.h"
#include "core/Database.h"
#include "declarations/F_PRORRATA_LISTA.h"
#include "declarations/RegistroDeclaraciones.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kC = QStringLiteral("C");
const QString kDeclaracion = QStringLiteral("DECLARACION");

Value importe(const char* texto) {
    return Value(Currency::fromPlainText(QLatin1String(texto)));
}

QStringList nombres(const DataSet& datos) {
    QStringList r;
    for (const auto& e : datos.entries())
        r << e->key;
    return r;
}

// The returns stored in a table, as "MODELO/SECUENCIA", sorted.
QStringList claves(EntornoDeclaraciones& e, const char* tabla) {
    QStringList r;
    for (const auto& f : e.usuario()
                             .query(QStringLiteral("SELECT MODELO || '/' || SECUENCIA FROM %1")
                                        .arg(Database::checkedIdentifier(QLatin1String(tabla))))
                             .rows)
        r << f[0].toText();
    r.sort();
    return r;
}

// A return of "A1" for the second quarter of 2006 stored under the next
// free number, with amounts of its own: exports 1500.25 and a result of
// -320.5 in the model's object.
DataSetPtr guardar(EntornoDeclaraciones& e, clsDeclaracion& d, const QString& modelo) {
    DataSetPtr datos = e.Nueva(d, modelo, 2006, QStringLiteral("2"));
    asignar(*datos, kDeclaracion, QStringLiteral("EXPOR"), importe("1500.25"));
    if (modelo == QLatin1String("331"))
        asignar(*datos, QStringLiteral("DEC_331"), QStringLiteral("RES_DIF"), importe("-320.5"));
    else
        asignar(*datos, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO"), importe("-320.5"));
    EXPECT_TRUE(d.booALTA_SECUENCIA(datos, kC));
    return datos;
}

// The stored return that the key of datos addresses, loaded anew.
DataSetPtr leer(EntornoDeclaraciones& e, const DataSet& datos) {
    clsDeclaracion lector;
    auto leida = DataSet::create();
    EXPECT_TRUE(lector.booBAS_MEM(leida, e.declarante, *datos.object(kDeclaracion)));
    return leida;
}

TEST(RegistroPaginas, RecargarReconstruyeLaDeclaracionGuardada) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    auto d = std::make_shared<clsDeclaracion>();
    const DataSetPtr pagina = guardar(e, *d, QStringLiteral("331"));
    const RegistroDeclaracionPtr registro = registroPaginas(d);
    // The page's copy has a box typed over it; the record stands for another key meanwhile.
    asignar(*pagina, kDeclaracion, QStringLiteral("EXPOR"), importe("9"));
    d->strModelo = QStringLiteral("330");
    d->lngSecuencia = 7;

    auto trabajo = DataSet::create();
    ASSERT_TRUE(registro->booRecargar(trabajo, pagina));
    EXPECT_EQ(nombres(*trabajo),
              (QStringList{"DECLARANTE", "DECLARACION", "DEC_331", "DEC_300", "CABECERA"}));
    EXPECT_EQ(trabajo->object(QStringLiteral("DECLARANTE")), pagina->object(QStringLiteral("DECLARANTE")));
    EXPECT_EQ(valor(*trabajo, kDeclaracion, QStringLiteral("EXPOR")), QStringLiteral("1500.25"));
    EXPECT_EQ(valor(*trabajo, QStringLiteral("DEC_331"), QStringLiteral("RES_DIF")),
              QStringLiteral("-320.5"));
    EXPECT_EQ(d->strModelo, QStringLiteral("331"));
    EXPECT_EQ(d->lngSecuencia, 1);
    EXPECT_TRUE(prompts.calls().empty());

    // A key that is not stored rebuilds nothing whole; a set that is not new is refused.
    asignar(*pagina, kDeclaracion, QStringLiteral("SECUENCIA"), Value(2));
    EXPECT_FALSE(registro->booRecargar(DataSet::create(), pagina));
    EXPECT_TRUE(prompts.calls().empty());
    prompts.expectMessage(QString());
    EXPECT_FALSE(registro->booRecargar(trabajo, pagina));
    EXPECT_EQ(prompts.last().title, QStringLiteral("(Declaración) BAS->MEM"));
    prompts.expectMessage(QString());
    EXPECT_FALSE(registro->booRecargar(DataSet::create(), DataSet::create()));
    EXPECT_EQ(prompts.last().title, QStringLiteral("(Declaración) BAS->MEM"));
}

// The switch stored: the old key deleted, the next free number of the new
// model, the switched data inserted; a neighbour of each model stays.
TEST(RegistroPaginas, ElCambioDeModeloBorraRenumeraEInserta) {
    struct Caso {
        const char* desde;
        const char* hacia;
        const char* objeto;
        const char* campo;
        const char* tablaDesde;
        const char* tablaHacia;
    };
    for (const Caso& k : {Caso{"331", "330", "DEC_300", "RESULTADO", "DEC_331", "DEC_300"},
                          Caso{"330", "331", "DEC_331", "RES_DIF", "DEC_300", "DEC_331"}}) {
        SCOPED_TRACE(k.desde);
        FakePrompts prompts;
        EntornoDeclaraciones e;
        const QString desde = QLatin1String(k.desde);
        const QString hacia = QLatin1String(k.hacia);
        clsDeclaracion otra;
        guardar(e, otra, hacia);
        guardar(e, otra, hacia);
        auto d = std::make_shared<clsDeclaracion>();
        const DataSetPtr datos = guardar(e, *d, desde);
        guardar(e, otra, desde);
        const RegistroDeclaracionPtr registro = registroPaginas(d);

        ASSERT_TRUE(registro->booCambioModelo_MEM(datos, desde));
        EXPECT_EQ(registro->strModelo(), desde); // the switch in memory leaves the record alone
        ASSERT_TRUE(registro->booGuardarCambioModelo(datos, hacia, kC));
        QStringList todas{desde + "/2", hacia + "/1", hacia + "/2", hacia + "/3"};
        todas.sort();
        EXPECT_EQ(claves(e, "DECLARACIONES"), todas);
        EXPECT_EQ(claves(e, k.tablaDesde), QStringList{desde + "/2"});
        EXPECT_EQ(claves(e, k.tablaHacia), (QStringList{hacia + "/1", hacia + "/2", hacia + "/3"}));
        EXPECT_EQ(registro->strModelo(), hacia);
        EXPECT_EQ(d->lngSecuencia, 3);
        EXPECT_EQ(valor(*datos, kDeclaracion, QStringLiteral("SECUENCIA")), QStringLiteral("3"));
        const DataSetPtr leida = leer(e, *datos);
        EXPECT_EQ(valor(*leida, kDeclaracion, QStringLiteral("EXPOR")), QStringLiteral("1500.25"));
        EXPECT_EQ(valor(*leida, QLatin1String(k.objeto), QLatin1String(k.campo)), QStringLiteral("-320.5"));
        EXPECT_TRUE(prompts.calls().empty());
    }
}

// A failure at any step of the switch's store leaves every table, the
// record and the set's number as they were, and is told once.
TEST(RegistroPaginas, UnFalloDelCambioDeModeloDejaTodoComoEstaba) {
    struct Caso {
        const char* nombre;
        const char* desde;
        const char* hacia;
        std::function<void(EntornoDeclaraciones&)> provocar;
    };
    auto fallo = [](const char* texto) {
        return [texto](EntornoDeclaraciones& e) {
            e.bd->fallo = [texto](const QString& sql) { return sql.contains(QLatin1String(texto)); };
        };
    };
    auto disparador = [](const char* tabla) {
        return [tabla](EntornoDeclaraciones& e) {
            e.usuario().exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON %1 BEGIN SELECT "
                                            "RAISE(ABORT, 'rechazada'); END")
                                 .arg(QLatin1String(tabla)));
        };
    };
    const Caso casos[] = {
        {"the old model's row is not deleted", "331", "330", fallo("DELETE FROM DEC_331")},
        {"the renumbering cannot read", "331", "330", fallo("MAX(SECUENCIA)")},
        {"the common row is not inserted", "331", "330", fallo("INSERT INTO DECLARACIONES")},
        {"the new model's row is refused", "331", "330", disparador("DEC_300")},
        {"the new model's row is refused", "330", "331", disparador("DEC_331")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QLatin1String(k.nombre), QLatin1String(k.desde)).toStdString());
        FakePrompts prompts;
        EntornoDeclaraciones e;
        const QString desde = QLatin1String(k.desde);
        const QString hacia = QLatin1String(k.hacia);
        clsDeclaracion otra;
        guardar(e, otra, hacia);
        auto d = std::make_shared<clsDeclaracion>();
        const DataSetPtr datos = guardar(e, *d, desde);
        e.Linea(2006, 1, 1);
        const QStringList antes = Volcado(e.usuario());
        const RegistroDeclaracionPtr registro = registroPaginas(d);
        ASSERT_TRUE(registro->booCambioModelo_MEM(datos, desde));
        k.provocar(e);

        prompts.expectMessage(QString());
        EXPECT_FALSE(registro->booGuardarCambioModelo(datos, hacia, kC));
        EXPECT_EQ(prompts.messageCount(), 1);
        e.bd->fallo = nullptr;
        e.usuario().exec(QStringLiteral("DROP TRIGGER IF EXISTS rechazo"));
        EXPECT_EQ(Volcado(e.usuario()), antes);
        EXPECT_EQ(d->strModelo, desde);
        EXPECT_EQ(d->lngSecuencia, 1);
        EXPECT_EQ(valor(*datos, kDeclaracion, QStringLiteral("SECUENCIA")), QStringLiteral("1"));
        // Nothing was lost: the same store succeeds now.
        EXPECT_TRUE(registro->booGuardarCambioModelo(datos, hacia, kC));
        EXPECT_EQ(claves(e, "DECLARACIONES"), (QStringList{hacia + "/1", hacia + "/2"}));
    }
}

TEST(RegistroPaginas, SoloSeGuardaElCambioEntre330y331HaciaElModeloDeLosDatos) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    struct Caso {
        const char* guardado;
        const char* enDatos;
        const char* hacia;
        const char* texto;
    };
    const Caso casos[] = {
        {"331", "331", "330", "Los datos son del modelo 331, no del 330"},
        {"300", "330", "330", "Sólo se cambia entre los modelos 330 y 331 (modelo 300 a 330)"},
        {"331", "300", "300", "Sólo se cambia entre los modelos 330 y 331 (modelo 331 a 300)"},
    };
    for (const Caso& k : casos) {
        auto d = std::make_shared<clsDeclaracion>();
        const DataSetPtr datos = guardar(e, *d, QLatin1String(k.guardado));
        asignar(*datos, kDeclaracion, QStringLiteral("MODELO"), Value(QLatin1String(k.enDatos)));
        const QStringList antes = Volcado(e.usuario());
        prompts.expectMessage(QString::fromUtf8(k.texto));
        EXPECT_FALSE(registroPaginas(d)->booGuardarCambioModelo(datos, QLatin1String(k.hacia), kC))
            << k.texto;
        EXPECT_EQ(prompts.last().title, QStringLiteral("(Declaración) MEM->BAS"));
        EXPECT_EQ(Volcado(e.usuario()), antes);
        EXPECT_EQ(d->strModelo, QLatin1String(k.guardado));
    }
}

TEST(RegistroPaginas, LasProrratasSonLasDeSuDeclaracion) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    e.Linea(2007, 1, 2, QStringLiteral("25"));
    e.Linea(2007, 1, 1);
    e.Linea(2007, 2, 1);
    e.Linea(2006, 1, 1);
    auto d = std::make_shared<clsDeclaracion>();
    d->strNif = QStringLiteral("a1");
    d->lngEjercicio = 2007;
    d->lngSecuencia = 1;
    const RegistroDeclaracionPtr registro = registroPaginas(d);

    const DataRows filas = registro->filasProrrata();
    ASSERT_EQ(filas.size(), 2u);
    QStringList lineas;
    for (const DataObjectPtr& f : filas)
        lineas << QStringList{f->field(QStringLiteral("PR_ORDEN")).toText(),
                              f->field(QStringLiteral("PR_CNAE")).toText(),
                              f->field(QStringLiteral("PR_POR")).toText(),
                              f->field(QStringLiteral("PR_IM_OP")).toText()}
                      .join(QLatin1Char('/'));
    EXPECT_EQ(lineas, (QStringList{"1/C1/50/1000.5", "2/C2/25/1000.5"}));
    EXPECT_TRUE(registro->booExistenProrratas());

    EXPECT_TRUE(registro->VaciarProrratas());
    EXPECT_TRUE(registro->filasProrrata().empty());
    EXPECT_FALSE(registro->booExistenProrratas());
    EXPECT_EQ(e.Claves(QStringLiteral("PRORRATA")), (QStringList{"2006/1/1", "2007/2/1"}));
    EXPECT_TRUE(prompts.calls().empty());

    // A read that fails is told and gives no lines.
    d->lngSecuencia = 2;
    e.bd->fallo = [](const QString& sql) { return sql.contains(QLatin1String("FROM PRORRATA")); };
    prompts.expectMessage(QStringLiteral("Fallo provocado"));
    EXPECT_TRUE(registro->filasProrrata().empty());
    EXPECT_EQ(prompts.last().title, QStringLiteral("Cargar prorrata"));
    prompts.expectMessage(QStringLiteral("Fallo provocado"));
    EXPECT_FALSE(registro->booExistenProrratas());
}

// The annual-information page opens the pro-rata list through the page
// services, over the editor's own record and in the page's language.
TEST(RegistroPaginas, LaListaDeProrratasSeAbreSobreElMismoRegistro) {
    FakePrompts prompts;
    EntornoDeclaraciones e(QStringLiteral("E"));
    RegistrarDeclaraciones();
    auto d = std::make_shared<clsDeclaracion>();
    e.Guardada(*d, QStringLiteral("390"), 2007, QStringLiteral("0"));
    e.Linea(2007, 1, 1);
    e.Linea(2007, 1, 2);
    e.Linea(2007, 2, 1);
    clsDeclaracionPtr abierta;
    QString idioma;
    int filas = -1;
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<F_PRORRATA_LISTA*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        abierta = lista->objDeclaracion;
        idioma = lista->strIdioma;
        filas = lista->grid().lngNumeroFilas();
        lista->Cmd_Click(3);
    });
    serviciosPaginas().abrirProrratas(nullptr, registroPaginas(d), QStringLiteral("E"));
    EXPECT_EQ(abierta, d);
    EXPECT_EQ(idioma, QStringLiteral("E"));
    EXPECT_EQ(filas, 2);

    // A record that is not the program's own opens nothing.
    EXPECT_THROW(serviciosPaginas().abrirProrratas(
                     nullptr, std::make_shared<CambioModelo331>(registroPaginas(d)), QStringLiteral("E")),
                 RuntimeError);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// --- The switch as the pages make it.

struct EntornoCambio {
    EntornoCambio() {
        clsDeclaracion otra;
        guardar(e, otra, QStringLiteral("330"));
        datos = guardar(e, *d, QStringLiteral("331"));
        registro = registroPaginas(d);
    }
    FakePrompts prompts;
    EntornoDeclaraciones e;
    std::shared_ptr<clsDeclaracion> d = std::make_shared<clsDeclaracion>();
    DataSetPtr datos;
    RegistroDeclaracionPtr registro;
};

// The accrued and deductible pages: a 331 without a refund becomes a 330 in
// memory before validation; only the page's store replaces the stored 331.
TEST(CambioModelo331, Un331SinDevolucionSeGuardaComo330AlAceptar) {
    EntornoCambio c;
    c.e.iva->sinDevolucion = true;
    const RegistroDeclaracionPtr original = c.registro;
    const QStringList antes = Volcado(c.e.usuario());

    ASSERT_TRUE(CambioModelo331::booAntesDeValidar(c.registro, c.datos));
    EXPECT_EQ(c.e.iva->pantallasCalculadas, QStringList{"F_REGU2"});
    EXPECT_NE(c.registro, original);
    EXPECT_EQ(c.registro->strModelo(), QStringLiteral("330"));
    EXPECT_EQ(valor(*c.datos, kDeclaracion, QStringLiteral("MODELO")), QStringLiteral("330"));
    EXPECT_EQ(valor(*c.datos, QStringLiteral("DEC_300"), QStringLiteral("RESULTADO")),
              QStringLiteral("-320.5"));
    // Left without storing (a failed validation, then Cancelar): nothing changed.
    EXPECT_EQ(Volcado(c.e.usuario()), antes);
    EXPECT_EQ(c.d->strModelo, QStringLiteral("331"));
    EXPECT_EQ(c.d->lngSecuencia, 1);

    // A later accept does not switch again; the page's store (an update to
    // the page) replaces the 331 by a 330 under the next free number.
    ASSERT_TRUE(CambioModelo331::booAntesDeValidar(c.registro, c.datos));
    EXPECT_EQ(c.e.iva->pantallasCalculadas.size(), 1);
    ASSERT_TRUE(c.registro->booMEM_BAS(c.datos, false, kC));
    EXPECT_EQ(claves(c.e, "DECLARACIONES"), (QStringList{"330/1", "330/2"}));
    EXPECT_EQ(c.d->strModelo, QStringLiteral("330"));
    EXPECT_EQ(c.d->lngSecuencia, 2);
    EXPECT_EQ(valor(*leer(c.e, *c.datos), QStringLiteral("DEC_300"), QStringLiteral("RESULTADO")),
              QStringLiteral("-320.5"));
    // Stored: the next store updates the 330 in place.
    EXPECT_FALSE(std::static_pointer_cast<CambioModelo331>(c.registro)->booCambiado());
    asignar(*c.datos, kDeclaracion, QStringLiteral("EXPOR"), importe("7"));
    ASSERT_TRUE(c.registro->booMEM_BAS(c.datos, false, kC));
    EXPECT_EQ(claves(c.e, "DECLARACIONES"), (QStringList{"330/1", "330/2"}));
    EXPECT_EQ(valor(*leer(c.e, *c.datos), kDeclaracion, QStringLiteral("EXPOR")), QStringLiteral("7"));
    EXPECT_TRUE(c.prompts.calls().empty());
}

TEST(CambioModelo331, SinCambioLaPaginaGuardaComoSiempre) {
    // Another model is not looked at; a 331 with a refund stays.
    for (const char* modelo : {"300", "330", "390"}) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        auto d = std::make_shared<clsDeclaracion>();
        d->strModelo = QLatin1String(modelo);
        RegistroDeclaracionPtr registro = registroPaginas(d);
        const RegistroDeclaracionPtr original = registro;
        EXPECT_TRUE(CambioModelo331::booAntesDeValidar(registro, DataSet::create()));
        EXPECT_EQ(registro, original);
        EXPECT_TRUE(e.iva->pantallasCalculadas.isEmpty());
    }
    EntornoCambio c;
    c.e.iva->sinDevolucion = false;
    const RegistroDeclaracionPtr original = c.registro;
    EXPECT_TRUE(CambioModelo331::booAntesDeValidar(c.registro, c.datos));
    EXPECT_EQ(c.registro, original);
    EXPECT_EQ(valor(*c.datos, kDeclaracion, QStringLiteral("MODELO")), QStringLiteral("331"));
    asignar(*c.datos, kDeclaracion, QStringLiteral("EXPOR"), importe("7"));
    ASSERT_TRUE(c.registro->booMEM_BAS(c.datos, false, kC));
    EXPECT_EQ(claves(c.e, "DECLARACIONES"), (QStringList{"330/1", "331/1"}));
    EXPECT_EQ(valor(*leer(c.e, *c.datos), kDeclaracion, QStringLiteral("EXPOR")), QStringLiteral("7"));
}

// The adjustments page switches its working sets both ways: switching back
// still replaces the stored return, under the next free number of its model;
// a store that fails keeps the switch for the next attempt.
TEST(CambioModelo331, IdaYVueltaYUnGuardadoFallido) {
    EntornoCambio c;
    clsDeclaracion otra;
    guardar(c.e, otra, QStringLiteral("331"));
    const auto cambio = CambioModelo331::sobre(c.registro);
    EXPECT_EQ(CambioModelo331::sobre(c.registro), cambio);
    EXPECT_FALSE(cambio->booCambiado());
    ASSERT_TRUE(cambio->booCambiar(c.datos));
    EXPECT_EQ(c.registro->strModelo(), QStringLiteral("330"));
    ASSERT_TRUE(cambio->booCambiar(c.datos));
    EXPECT_EQ(c.registro->strModelo(), QStringLiteral("331"));
    EXPECT_TRUE(cambio->booCambiado());

    c.e.bd->fallo = [](const QString& sql) { return sql.contains(QLatin1String("INSERT INTO DEC_331")); };
    const QStringList antes = Volcado(c.e.usuario());
    c.prompts.expectMessage(QString());
    EXPECT_FALSE(c.registro->booMEM_BAS(c.datos, false, kC));
    EXPECT_EQ(Volcado(c.e.usuario()), antes);
    EXPECT_TRUE(cambio->booCambiado());

    c.e.bd->fallo = nullptr;
    ASSERT_TRUE(c.registro->booMEM_BAS(c.datos, false, kC));
    EXPECT_EQ(claves(c.e, "DECLARACIONES"), (QStringList{"330/1", "331/2", "331/3"}));
    EXPECT_EQ(c.d->lngSecuencia, 3);
    EXPECT_FALSE(cambio->booCambiado());
}

} // namespace

// The change of a declarant's NIF in a started program: the refusals, the
// move of every row stored under the old NIF, the rollback of a change whose
// later statement fails, the normalising of the box, and the road from the
// declarant list.
#include "Entorno.h"
#include "declarants/DocumentosDeclarante.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_NIF.h"
#include "declarants/clsDeclarante.h"
#include "forms/ServiciosDeclarantes.h"

#include "components/ValidadorNif.h"
#include "core/Database.h"
#include "library/ctlTextBox.h"
#include "listcontrol/ctrlLista.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kActual = QStringLiteral("12345678Z"); // the declarant whose NIF changes (kind A)
const QString kOtro = QStringLiteral("87654321X");   // another stored declarant
const QString kNuevo = QStringLiteral("E12345674");  // free, kind C
const QString kTitulo = QStringLiteral("Modificar el NIF del declarante");

QString columnaNif(const QString& tabla) {
    if (tabla == QLatin1String("PERSONAS")) return QStringLiteral("NIF");
    for (const auto& c : clsDeclarante::colTablasDelDeclarante())
        if (c.tabla == tabla) return c.columna;
    return QString();
}

// Every table that holds a declarant's NIF.
QStringList tablasDelDeclarante() {
    QStringList t{QStringLiteral("PERSONAS")};
    for (const auto& c : clsDeclarante::colTablasDelDeclarante())
        t << c.tabla;
    return t;
}

// One row of the table under the NIF: the columns without a default get a
// value of their type.
void insertarFila(Database& db, const QString& tabla, const QString& nif) {
    QStringList columnas, marcas;
    std::vector<Value> valores;
    for (const auto& c : db.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabla)).rows) {
        const QString nombre = c[1].toText();
        const bool obligatoria = c[3].toInt() != 0 && c[4].isEmpty();
        if (nombre == columnaNif(tabla)) {
            valores.push_back(Value(nif));
        } else if (obligatoria) {
            valores.push_back(c[2].toText().contains(QLatin1String("INT")) ? Value(1) : Value("1"));
        } else {
            continue;
        }
        columnas << nombre;
        marcas << QStringLiteral("?");
    }
    db.exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(','), marcas.join(',')),
        valores);
}

int filasDe(Database& db, const QString& tabla, const QString& nif) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, columnaNif(tabla)),
                {Value(nif)})
        .toInt();
}

// The program with two declarants and, for the one whose NIF changes, a row
// in every table that holds a declarant's NIF; the other one has a row too.
struct Fixture {
    Programa p;
    Fixture() {
        for (const QString& t : tablasDelDeclarante()) {
            insertarFila(p.usuario(), t, kActual);
            insertarFila(p.usuario(), t, kOtro);
        }
    }
    void esperarSinCambios() {
        for (const QString& t : tablasDelDeclarante()) {
            EXPECT_EQ(filasDe(p.usuario(), t, kActual), 1) << t.toStdString();
            EXPECT_EQ(filasDe(p.usuario(), t, kOtro), 1) << t.toStdString();
            EXPECT_EQ(filasDe(p.usuario(), t, kNuevo), 0) << t.toStdString();
        }
    }
};

// The dialog loaded for the declarant, as the list opens it.
std::unique_ptr<F_NIF> abrir(const QString& nif, bool simplificado,
                             const QString& idioma = QStringLiteral("C")) {
    auto frm = std::make_unique<F_NIF>();
    frm->strNif = nif;
    frm->booSimplificado = simplificado;
    frm->strIdioma = idioma;
    frm->show();
    return frm;
}

} // namespace

TEST(F_NIF, LoadingShowsTheCurrentNifInTheScreensTexts) {
    FakePrompts prompts;
    Programa p(QStringLiteral("E"));
    auto frm = abrir(kActual, false, QStringLiteral("E"));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Aitortzailearen IFZ aldatu"));
    EXPECT_EQ(frm->Lbl[0]->text(), QStringLiteral("IFZ"));
    EXPECT_EQ(frm->txt[0]->Text(), kActual);
    // The current NIF has left strNif.
    EXPECT_EQ(frm->strNif, QString());
    EXPECT_FALSE(frm->booModificado);
}

TEST(F_NIF, RefusalsShowTheirMessageAndChangeNothing) {
    const auto validador = nuevoValidadorNif();
    validador->FijarNif(QStringLiteral("B12345674"));
    ASSERT_TRUE(validador->booValido());
    ASSERT_FALSE(validador->booTipoNifA() || validador->booTipoNifB() || validador->booTipoNifC());

    struct Caso {
        const char* nombre;
        QString tecleado;
        bool simplificado;
        QString idioma;
        QString mensaje;
        QString titulo;
    };
    const Caso casos[] = {
        {"unchanged NIF", kActual, false, "C", "Ya existe un declarante con ese NIF.", kTitulo},
        {"another declarant's NIF", kOtro, true, "C", "Ya existe un declarante con ese NIF.", kTitulo},
        {"invalid, general regime", "12345678A", false, "C", "El NIF no es válido.", kTitulo},
        {"invalid, simplified", "12345678A", true, "C", "El NIF no es válido.", kTitulo},
        {"empty", "", false, "C", "El NIF no es válido.", kTitulo},
        {"simplified, none of the kinds", "B12345674", true, "E",
         "IFZ horrekin ezin da araubide erraztuan tributatu.", "Aitortzailearen IFZ aldatu"},
    };
    Fixture f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FakePrompts prompts;
        prompts.expectMessage(c.mensaje);
        auto frm = abrir(kActual, c.simplificado, c.idioma);
        frm->txt[0]->Text(c.tecleado);
        frm->Cmd_Click(0);
        ASSERT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().text, c.mensaje);
        EXPECT_EQ(prompts.last().title, c.titulo);
        EXPECT_EQ(prompts.last().style, Msg::Information);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_FALSE(frm->booModificado);
        EXPECT_EQ(frm->strNif, QString());
        // Cancelar after the refusal.
        frm->Cmd_Click(1);
        EXPECT_FALSE(frm->isVisible());
        EXPECT_FALSE(frm->booModificado);
        EXPECT_EQ(frm->strNif, QString());
        f.esperarSinCambios();
    }

    // A declarant outside the simplified regime is never asked about the kinds.
    FakePrompts prompts;
    auto frm = abrir(kActual, false);
    frm->txt[0]->Text(QStringLiteral("B12345674"));
    frm->Cmd_Click(0);
    EXPECT_TRUE(frm->booModificado);
    EXPECT_EQ(filasDe(f.p.usuario(), QStringLiteral("PERSONAS"), QStringLiteral("B12345674")), 1);
}

TEST(F_NIF, EscAndClosingLeaveTheDialogOpen) {
    FakePrompts prompts;
    Programa p;
    auto frm = abrir(kActual, false);
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    EXPECT_TRUE(frm->isVisible());
    frm->close();
    EXPECT_TRUE(frm->isVisible());
    frm->Cmd_Click(1);
    EXPECT_FALSE(frm->isVisible());
}

// With the schema's trigger and without it (a user database made before
// it): the dialog's own statements move every row.
TEST(F_NIF, AChangeMovesEveryRowOfTheDeclarantAndNoOther) {
    for (bool sinTrigger : {false, true}) {
        SCOPED_TRACE(sinTrigger ? "without the trigger" : "with the trigger");
        FakePrompts prompts;
        Fixture f;
        if (sinTrigger) f.p.usuario().exec(QStringLiteral("DROP TRIGGER TR_PERSONAS_NIF"));
        auto frm = abrir(kActual, true);
        // Typed in small letters: normalised before it is checked and stored.
        frm->txt[0]->Text(QStringLiteral("e-1234567.4"));
        frm->Cmd_Click(0);
        EXPECT_EQ(prompts.messageCount(), 0);
        EXPECT_TRUE(frm->booModificado);
        EXPECT_EQ(frm->strNif, kNuevo);
        EXPECT_FALSE(frm->isVisible());
        for (const QString& t : tablasDelDeclarante()) {
            EXPECT_EQ(filasDe(f.p.usuario(), t, kActual), 0) << t.toStdString();
            EXPECT_EQ(filasDe(f.p.usuario(), t, kNuevo), 1) << t.toStdString();
            EXPECT_EQ(filasDe(f.p.usuario(), t, kOtro), 1) << t.toStdString();
        }
    }
}

// A statement that fails after the declarant's row has moved: nothing stays moved.
TEST(F_NIF, AFailedLaterStatementLeavesEveryTableUnchanged) {
    struct Caso {
        const char* tabla;
        bool sinTrigger;
    };
    for (const Caso& c : {Caso{"PRORRATA", false}, Caso{"PRORRATA", true}, Caso{"SELECCION_FACTURAS", true},
                          Caso{"DECLARACIONES", true}}) {
        SCOPED_TRACE(std::string(c.tabla) + (c.sinTrigger ? " without the trigger" : ""));
        FakePrompts prompts;
        prompts.expectMessage(QStringLiteral("fallo provocado"));
        Fixture f;
        if (c.sinTrigger) f.p.usuario().exec(QStringLiteral("DROP TRIGGER TR_PERSONAS_NIF"));
        f.p.usuario().exec(QStringLiteral("CREATE TRIGGER FALLO BEFORE UPDATE ON %1 BEGIN "
                                          "SELECT RAISE(ABORT, 'fallo provocado'); END")
                               .arg(QLatin1String(c.tabla)));
        auto frm = abrir(kActual, false);
        frm->txt[0]->Text(kNuevo);
        frm->Cmd_Click(0);
        ASSERT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().title, QStringLiteral("Update NIf"));
        EXPECT_FALSE(frm->booModificado);
        EXPECT_EQ(frm->strNif, QString());
        EXPECT_TRUE(frm->isVisible());
        f.esperarSinCambios();
        // Nothing is left open: the dialog can try again once the cause is gone.
        f.p.usuario().exec(QStringLiteral("DROP TRIGGER FALLO"));
        frm->Cmd_Click(0);
        EXPECT_TRUE(frm->booModificado);
        EXPECT_EQ(filasDe(f.p.usuario(), QStringLiteral("PERSONAS"), kNuevo), 1);
        EXPECT_EQ(filasDe(f.p.usuario(), QLatin1String(c.tabla), kNuevo), 1);
    }
}

TEST(F_NIF, LeavingTheBoxNormalisesIt) {
    FakePrompts prompts;
    Programa p;
    p.Alta(kActual, QStringLiteral("ACTUAL"));
    auto frm = abrir(kActual, false);
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    frm->txt[0]->SetFocus();
    frm->txt[0]->Text(QStringLiteral("1234567l"));
    frm->Cmd[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(frm->txt[0]->Text(), QStringLiteral("01234567L"));

    // Aceptar straight from the box takes the normalised text.
    frm->txt[0]->SetFocus();
    frm->txt[0]->Text(QStringLiteral("1234567l"));
    frm->Cmd_Click(0);
    EXPECT_TRUE(frm->booModificado);
    EXPECT_EQ(frm->strNif, QStringLiteral("01234567L"));
    EXPECT_EQ(p.Nombre(QStringLiteral("01234567L")), QStringLiteral("ACTUAL"));
}

// From the list: exclusive access, the dialog, and the list on the new NIF.
TEST(F_NIF, TheListOpensItAndFollowsTheNewNif) {
    FakePrompts prompts;
    Programa p;
    DocumentosDeclarante::RegistrarDocumentosDeclarante();
    p.Alta(kActual, QStringLiteral("ACTUAL"));
    p.Alta(kOtro, QStringLiteral("OTRO"));
    F_DECLARANTE_LISTA* lista = p.Abrir();
    ASSERT_NE(lista, nullptr);
    lista->PosicionarNif(kActual);

    DialogDriver d;
    d.then(QStringLiteral("F_NIF"), [](QWidget* w) {
        auto* frm = static_cast<F_NIF*>(w);
        frm->txt[0]->Text(kNuevo);
        frm->Cmd[0]->click();
    });
    lista->Cmd_Click(5);
    EXPECT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(p.Nombre(kNuevo), QStringLiteral("ACTUAL"));
    const CollectionPtr sel = lista->lstDeclarantes->colElementoSeleccionado();
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->text(QStringLiteral("NIF")), kNuevo);
}

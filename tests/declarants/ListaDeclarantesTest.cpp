// The declarant list in the main window of a started program: the road of a
// new declarant from the menu, opening, changing and deleting declarants
// with their locks, the actions handed to other windows, and the filters.
#include "Entorno.h"
#include "Teclado.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "forms/ServiciosDeclarantes.h"

#include "core/Database.h"
#include "installation/clsGestorRed.h"
#include "listcontrol/ctrlLista.h"
#include "startup/Mdi.h"
#include "support/FakePrompts.h"
#include "support/TeclaDeAcceso.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A DNI with its check letter.
QString dni(int numero) {
    // An eight-digit, zero-padded number followed by the letter at position numero mod 23 of the
    // table. For example, dni(1) takes the letter at index 1.
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) + letras.at(numero % 23);
}

// The selected row's NIF, or empty when nothing is selected or the row has no NIF field.
QString seleccionado(F_DECLARANTE_LISTA* l) {
    const CollectionPtr c = l->lstDeclarantes->colElementoSeleccionado();
    return c && c->contains(QStringLiteral("NIF")) ? c->text(QStringLiteral("NIF")) : QString();
}

int filas(F_DECLARANTE_LISTA* l) {
    return l->lstDeclarantes->lngNumRegistros();
}

// The lock rows of the network database: "object/value".
QStringList bloqueos(Programa& p) {
    // Opens a separate read-only connection on each call, so it sees lock rows written by any
    // copy. The rows are ordered by VALOR.
    Database red;
    red.open(p.carpeta.file(QStringLiteral("QARNON06.MDB")), Database::OpenMode::ReadOnly);
    QStringList r;
    for (const auto& f : red.query(QStringLiteral("SELECT OBJETO, VALOR FROM BLOQUEOS ORDER BY VALOR")).rows)
        r << f[0].toText() + QLatin1Char('/') + f[1].toText();
    return r;
}

// Another running copy of the program on the same working folder.
struct OtraCopia {
    // Joins the users' folder and the same network database in shared access, so the program under
    // test sees a second user.
    clsGestorRed red;
    explicit OtraCopia(Programa& p) {
        EXPECT_TRUE(red.booInicializar(p.carpeta.file(QStringLiteral("_Usuarios"))));
        red.strBD_RED = p.carpeta.file(QStringLiteral("QARNON06.MDB"));
        EXPECT_TRUE(red.booConectarAccesoCompartido());
    }
};

// Waits until the driven windows have been answered and closed.
void terminar(DialogDriver& d) {
    // Fails the test unless the driver has finished and no modal window remains within 5000 ms.
    EXPECT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }));
}

// The entries other parts of the program register, in the test's run (a new
// run starts with none).
struct Servicios {
    // Both operators reach the registered services, which lets a test assign their function
    // entries.
    ServiciosDeclarantes& operator*() { return serviciosDeclarantes(); }
    ServiciosDeclarantes* operator->() { return &serviciosDeclarantes(); }
};

// The i-th entry box; w must be an F_DECLARANTE window.
ctlTextBox* caja(QWidget* w, int i) {
    return static_cast<F_DECLARANTE*>(w)->txt(i);
}

} // namespace

TEST(F_DECLARANTE_LISTA, NuevoDesdeElMenuHastaElDeclaranteElegidoEnLaLista) {
    FakePrompts prompts;
    Programa p;
    // One declarant stored beforehand, so the list shows two rows once the new one is added.
    p.Alta(dni(1), QStringLiteral("ANTERIOR"));
    DialogDriver d;
    d.then(QStringLiteral("F_DECLARANTE"), [&](QWidget* w) {
        auto* frm = static_cast<F_DECLARANTE*>(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm));
        // An NIF the program rejects. The message is expected before the click that causes it.
        Teclado::rellenar(frm->txt(0), QStringLiteral("12345678A"));
        Teclado::rellenar(frm->txt(1), QStringLiteral("garcia lopez, juan"));
        prompts.expectMessage(QStringLiteral("El NIF no es válido"));
        Teclado::clic(frm->Cmd[0]);
        EXPECT_EQ(prompts.last().style, Msg::Exclamation);
        EXPECT_EQ(prompts.last().title, QStringLiteral("Datos del declarante"));
        // After the rejection, focus returns to the NIF box's inner editor, the window stays open
        // and nothing is stored.
        EXPECT_EQ(QApplication::focusWidget(), frm->txt(0)->txt());
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(p.Declarantes(), 1);
        Teclado::escribir(frm->txt(0), QStringLiteral("12345678Z"));
        Teclado::clic(frm->Cmd[0]);
    });
    // The first Declarante menu entry opens the new-declarant window, which the driver answers.
    p.mdi->mnuDec[0]->trigger();
    terminar(d);
    F_DECLARANTE_LISTA* l = p.Lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(p.Declarantes(), 2);
    // The name is stored in capitals.
    EXPECT_EQ(p.Nombre(QStringLiteral("12345678Z")), QStringLiteral("GARCIA LOPEZ, JUAN"));
    EXPECT_EQ(filas(l), 2);
    // The list opened afterwards is positioned on the new declarant.
    EXPECT_EQ(seleccionado(l), QStringLiteral("12345678Z"));
    EXPECT_EQ(l->lblTitulo[0]->text(), QStringLiteral("Lista de declarantes"));
    EXPECT_EQ(l->lstDeclarantes->strNumRegistros(), QStringLiteral("Declarantes"));
    EXPECT_TRUE(bloqueos(p).isEmpty());
    // Only the rejection produced a message.
    EXPECT_EQ(prompts.messageCount(), 1);
}

TEST(F_DECLARANTE_LISTA, AbrirModificarYGuardarBajoElBloqueoDelDeclarante) {
    FakePrompts prompts;
    Programa p;
    p.Alta(dni(1), QStringLiteral("AAA"));
    p.Alta(dni(2), QStringLiteral("BBB"));
    // The second menu entry opens the list on its first row.
    p.mdi->mnuDec[1]->trigger();
    F_DECLARANTE_LISTA* l = p.Lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(seleccionado(l), dni(1));
    l->PosicionarNif(dni(2));
    DialogDriver d;
    d.then(QStringLiteral("F_DECLARANTE"), [&](QWidget* w) {
        // While the window is open, the NIF box is locked and one DECLARANTE lock row exists for
        // dni(2).
        EXPECT_TRUE(caja(w, 0)->booBloqueado());
        EXPECT_EQ(caja(w, 1)->Text(), QStringLiteral("BBB"));
        EXPECT_EQ(bloqueos(p), QStringList{QStringLiteral("DECLARANTE/") + dni(2)});
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Teclado::rellenar(caja(w, 1), QStringLiteral("ZZZ CAMBIADO"));
        Teclado::clic(static_cast<F_DECLARANTE*>(w)->Cmd[0]);
    });
    // Cmd[1] opens the selected declarant, and the window's Cmd[0] stores the change.
    Teclado::clic(l->Cmd[1]);
    terminar(d);
    EXPECT_EQ(p.Nombre(dni(2)), QStringLiteral("ZZZ CAMBIADO"));
    // The list stays on the changed declarant and the lock is released.
    EXPECT_EQ(seleccionado(l), dni(2));
    EXPECT_TRUE(bloqueos(p).isEmpty());

    // A double click on a row does the same; Cancelar stores nothing.
    DialogDriver d2;
    d2.then(QStringLiteral("F_DECLARANTE"), [&](QWidget* w) {
        EXPECT_EQ(caja(w, 0)->Text(), dni(1));
        // The window's Cmd[1] cancels.
        Teclado::clic(static_cast<F_DECLARANTE*>(w)->Cmd[1]);
    });
    l->PosicionarNif(dni(1));
    QTableView* grid = l->lstDeclarantes->grdLista();
    // Double-clicks the centre of column 1 of the current row.
    const QRect celda = grid->visualRect(grid->model()->index(grid->currentIndex().row(), 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, celda.center());
    terminar(d2);
    EXPECT_EQ(p.Nombre(dni(1)), QStringLiteral("AAA"));
    EXPECT_TRUE(bloqueos(p).isEmpty());
}

TEST(F_DECLARANTE_LISTA, BorrarPideConfirmacionYMantieneElBloqueo) {
    FakePrompts prompts;
    Programa p;
    p.Alta(dni(1), QStringLiteral("AAA"));
    p.Alta(dni(2), QStringLiteral("BBB"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    l->PosicionarNif(dni(1));

    // Answered No: the declarant stays, but this copy keeps its lock.
    prompts.expectMessage(QStringLiteral("¿Desea borrar el declarante seleccionado"), Msg::No);
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Borrar declarante: ") + dni(1));
    EXPECT_EQ(prompts.last().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(p.Declarantes(), 2);
    // Still locked by this copy: another copy cannot have it.
    EXPECT_EQ(bloqueos(p), QStringList{QStringLiteral("DECLARANTE/") + dni(1)});
    OtraCopia otra(p);
    // The other copy cannot take the lock that this copy holds.
    EXPECT_FALSE(otra.red.booBloquear(QStringLiteral("DECLARANTE"), dni(1)));

    // Answered Yes: the row is deleted, the list reloads, and the selection moves to the remaining
    // declarant.
    prompts.expectMessage(QStringLiteral("¿Desea borrar el declarante seleccionado"), Msg::Yes);
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(p.Declarantes(), 1);
    EXPECT_EQ(filas(l), 1);
    EXPECT_EQ(seleccionado(l), dni(2));
}

// Borrar's key with the focus on the list acts as Qt makes a key act, all
// session long: the question comes once and the focus stays on the list,
// before and after a window with entry boxes has been opened.
TEST(F_DECLARANTE_LISTA, LaTeclaDeBorrarDejaElFocoEnLaLista) {
    FakePrompts prompts;
    Programa p;
    p.Alta(dni(1), QStringLiteral("AAA"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    l->PosicionarNif(dni(1));
    // Activates the main window, puts focus on the grid, fires Cmd[2]'s access key, and waits for
    // a new prompt. It then checks that exactly one prompt came and that focus is back on the
    // grid. Each call answers No.
    auto borrarConSuTecla = [&] {
        p.mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.mdi));
        l->lstDeclarantes->grdLista()->setFocus();
        QWidget* lista = QApplication::focusWidget();
        ASSERT_EQ(lista, l->lstDeclarantes->grdLista());
        const std::size_t antes = prompts.calls().size();
        prompts.expectMessage(QStringLiteral("¿Desea borrar el declarante seleccionado"), Msg::No);
        teclaDeAcceso(l->Cmd[2]);
        ASSERT_TRUE(Esperar([&] { return prompts.calls().size() > antes; }));
        EXPECT_EQ(prompts.calls().size(), antes + 1);
        EXPECT_EQ(QApplication::focusWidget(), lista);
    };
    borrarConSuTecla();
    DialogDriver d;
    // An F_DECLARANTE window opened with Cmd[0] and cancelled, after which the key is tried again.
    d.then(QStringLiteral("F_DECLARANTE"), [&](QWidget* w) { static_cast<F_DECLARANTE*>(w)->Cmd_Click(1); });
    Teclado::clic(l->Cmd[0]);
    terminar(d);
    borrarConSuTecla();
    // Both answers were No, so the declarant remains.
    EXPECT_EQ(p.Declarantes(), 1);
}

TEST(F_DECLARANTE_LISTA, SinDeclarantesLosBotonesQuePidenUnoNoHacenNada) {
    FakePrompts prompts;
    Programa p;
    Servicios servicios;
    int llamadas = 0;
    // Each entry counts its calls; with no declarants, none of them may run.
    servicios->ModificarNif = [&](QWidget*, ServiciosDeclarantes::CambioNif&) { ++llamadas; };
    servicios->ActualizarParametrosFacturas = [&](F_DECLARANTE_LISTA&, const QString&) { ++llamadas; };
    servicios->nuevaListaDeclaraciones =
        [&](const ServiciosDeclarantes::ListaDeclaraciones&) -> VentanaHija* {
        ++llamadas;
        return nullptr;
    };
    F_DECLARANTE_LISTA* l = p.Abrir();
    SinVentanasModales vigilante;
    // Buttons that need a selected declarant are disabled, and calling Cmd_Click directly on them
    // still does nothing.
    for (int i : {1, 2, 3, 5, 6, 11}) {
        EXPECT_FALSE(l->Cmd[i]->isEnabled()) << i;
        l->Cmd_Click(i);
    }
    EXPECT_TRUE(l->Cmd[0]->isEnabled());
    EXPECT_EQ(llamadas, 0);
    EXPECT_TRUE(prompts.calls().empty());
    EXPECT_TRUE(bloqueos(p).isEmpty());
}

TEST(F_DECLARANTE_LISTA, UnDeclaranteQueTieneOtraCopiaNoSeAbre) {
    FakePrompts prompts;
    Programa p;
    p.Alta(dni(1), QStringLiteral("AAA"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    OtraCopia otra(p);
    // The other copy holds dni(1)'s lock.
    ASSERT_TRUE(otra.red.booBloquear(QStringLiteral("DECLARANTE"), dni(1)));
    // Stored behind the list; the row count below shows that no reload happened.
    p.Alta(dni(2), QStringLiteral("NUEVO DE OTRA COPIA"));
    SinVentanasModales vigilante;
    // Open, delete and returns each give the in-use message, with the list's title and the
    // Information style.
    for (int boton : {1, 2, 3}) {
        prompts.expectMessage(QStringLiteral("Otro usuario está trabajando con este declarante."));
        Teclado::clic(l->Cmd[boton]);
        EXPECT_EQ(prompts.last().title, QStringLiteral("Lista de declarantes")) << boton;
        EXPECT_EQ(prompts.last().style, Msg::Information) << boton;
    }
    EXPECT_EQ(filas(l), 1); // not reloaded
    EXPECT_EQ(p.Declarantes(), 2);
    EXPECT_EQ(p.Lista(), l);
}

// The shared folder's network database gone under the running copy (a
// disconnected share): the message of a declarant in use is followed by the
// cause, in the program's language.
TEST(F_DECLARANTE_LISTA, UnaCarpetaCompartidaInaccesibleSeNombraComoCausa) {
    struct Caso {
        const char* idioma;
        int boton;
        const char* texto;
    };
    const Caso casos[] = {
        {"C", 1,
         "Otro usuario está trabajando con este declarante. Inténtelo más tarde.\nNo se puede leer ni "
         "escribir "
         "el archivo: la carpeta compartida o el disco donde está no está disponible ("},
        {"E", 2,
         "Beste erabiltzaile bat aitortzaile honekin ari da. Saiatu geroago.\nEzin da fitxategia irakurri "
         "edo "
         "idatzi: dagoen karpeta partekatua edo diskoa ez dago eskuragarri ("},
    };
    // Each language runs in a program of its own.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.idioma);
        FakePrompts prompts;
        Programa p(QString::fromLatin1(k.idioma));
        p.Alta(dni(1), QStringLiteral("AAA"));
        F_DECLARANTE_LISTA* l = p.Abrir();
        // Renaming the network database away reproduces an unreachable share. It is renamed back
        // at the end of each case.
        ASSERT_TRUE(QFile::rename(p.carpeta.file(QStringLiteral("QARNON06.MDB")),
                                  p.carpeta.file(QStringLiteral("QARNON06.FUERA"))));
        SinVentanasModales vigilante;
        prompts.expectMessage(QString::fromUtf8(k.texto));
        // Castilian uses button 1 (open) and Basque button 2 (delete). Each expects one message,
        // the in-use text followed by the cause, and nothing is deleted.
        Teclado::clic(l->Cmd[k.boton]);
        EXPECT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(p.Declarantes(), 1);
        ASSERT_TRUE(QFile::rename(p.carpeta.file(QStringLiteral("QARNON06.FUERA")),
                                  p.carpeta.file(QStringLiteral("QARNON06.MDB"))));
    }
}

// A declarant deleted by another copy while it is shown: told, nothing opens
// blank, the list is reloaded and the lock given back.
TEST(F_DECLARANTE_LISTA, UnDeclaranteBorradoPorOtraCopiaNoSeAbreEnBlanco) {
    FakePrompts prompts;
    Programa p;
    Servicios servicios;
    bool abierta = false;
    servicios->nuevaListaDeclaraciones =
        [&](const ServiciosDeclarantes::ListaDeclaraciones&) -> VentanaHija* {
        abierta = true;
        return nullptr;
    };
    p.Alta(dni(1), QStringLiteral("AAA"));
    p.Alta(dni(2), QStringLiteral("BBB"));
    p.Alta(dni(3), QStringLiteral("CCC"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    SinVentanasModales vigilante;
    int esperadas = 3;
    // For button 1 (open) and button 3 (returns), the positioned row is deleted through the test's
    // connection before the click.
    for (const auto& [boton, nif] : {std::pair{1, dni(1)}, std::pair{3, dni(2)}}) {
        l->PosicionarNif(nif);
        p.usuario().exec(QStringLiteral("DELETE FROM PERSONAS WHERE NIF = ?"), {Value(nif)});
        --esperadas;
        prompts.expectMessage(QStringLiteral("El declarante ya no está en la base de datos"));
        Teclado::clic(l->Cmd[boton]);
        EXPECT_EQ(prompts.last().title, QStringLiteral("Lista de declarantes"));
        // Each time the list reloads with one row fewer, and no lock remains.
        EXPECT_EQ(filas(l), esperadas) << boton;
        EXPECT_TRUE(bloqueos(p).isEmpty()) << boton;
    }
    // The returns list was never asked for.
    EXPECT_FALSE(abierta);
    EXPECT_EQ(p.Lista(), l);
}

TEST(F_DECLARANTE_LISTA, DeclaracionesPasaElDeclaranteYSusFiltrosALaListaDeDeclaraciones) {
    FakePrompts prompts;
    Programa p;
    Servicios servicios;
    p.Alta(dni(1), QStringLiteral("AAA"));
    p.Alta(dni(2), QStringLiteral("BBB"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    l->PosicionarNif(dni(2));

    // Without the returns list in the program: told so, nothing kept locked.
    prompts.expectMessage(QStringLiteral("todavía no está disponible"));
    Teclado::clic(l->Cmd[3]);
    EXPECT_TRUE(bloqueos(p).isEmpty());
    EXPECT_EQ(p.Lista(), l);

    ServiciosDeclarantes::ListaDeclaraciones recibido;
    QPointer<VentanaHija> declaraciones;
    // Records what it received and returns a new child window.
    servicios->nuevaListaDeclaraciones =
        [&](const ServiciosDeclarantes::ListaDeclaraciones& d) -> VentanaHija* {
        recibido = d;
        declaraciones = new VentanaHija();
        return declaraciones;
    };
    // Kept in order to compare identity, not content.
    const CollectionPtr filtros = l->colAcotacion;
    Teclado::clic(l->Cmd[3]);
    ASSERT_TRUE(recibido.colDatos);
    EXPECT_EQ(
        recibido.colDatos->object(QStringLiteral("DECLARANTE"))->field(QStringLiteral("NOMBRE")).toText(),
        QStringLiteral("BBB"));
    EXPECT_EQ(recibido.strIdioma, QStringLiteral("C"));
    // The same collection object is handed on, as the pointer comparison shows.
    EXPECT_EQ(recibido.colAcotacionDeclarantes.get(), filtros.get());
    // The declarant list closes, while the lock on dni(2) is held for as long as the returns list
    // is open.
    EXPECT_TRUE(Esperar([&] { return p.Lista() == nullptr; }));
    EXPECT_EQ(bloqueos(p), QStringList{QStringLiteral("DECLARANTE/") + dni(2)});
    EXPECT_TRUE(declaraciones && declaraciones->isVisible());

    // Leaving the returns list: a new declarant list, the locks released,
    // the same filters, positioned on the declarant.
    delete declaraciones->parentWidget();
    p.mdi->ListaDeclarantes(false, dni(2), filtros);
    F_DECLARANTE_LISTA* nueva = p.Lista();
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(nueva->colAcotacion.get(), filtros.get());
    EXPECT_TRUE(Esperar([&] { return seleccionado(nueva) == dni(2); }));
    EXPECT_TRUE(bloqueos(p).isEmpty());
}

TEST(F_DECLARANTE_LISTA, ModificarNifConAccesoExclusivo) {
    FakePrompts prompts;
    Programa p;
    Servicios servicios;
    p.Alta(dni(1), QStringLiteral("AAA"), QStringLiteral("RÉGIMEN SIMPLIFICADO"));
    p.Alta(dni(2), QStringLiteral("BBB"), QStringLiteral("Régimen simplificado"));
    p.Alta(dni(3), QStringLiteral("CCC"), QStringLiteral("RÉGIMEN GENERAL"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    // The running program's own network manager, whose access mode the test checks.
    clsGestorRed& red = *varGlobal().objGestorRed;

    // With no ModificarNif entry registered, the button reports it as unavailable.
    prompts.expectMessage(QStringLiteral("todavía no está disponible"));
    Teclado::clic(l->Cmd[5]);

    QList<ServiciosDeclarantes::CambioNif> llamadas;
    QString nuevo;
    // The entry requires exclusive access during the call and records each change. When nuevo is
    // set, it renames the row and reports the new NIF as modified.
    servicios->ModificarNif = [&](QWidget*, ServiciosDeclarantes::CambioNif& c) {
        EXPECT_TRUE(red.exclusive());
        llamadas << c;
        if (nuevo.isEmpty()) return;
        p.usuario().exec(QStringLiteral("UPDATE PERSONAS SET NIF = ? WHERE NIF = ?"),
                         {Value(nuevo), Value(c.strNif)});
        c.strNif = nuevo;
        c.booModificado = true;
    };
    // The simplified mark: the Spanish text in capitals.
    for (int i : {1, 2, 3}) {
        l->PosicionarNif(dni(i));
        Teclado::clic(l->Cmd[5]);
        ASSERT_EQ(llamadas.size(), i);
        EXPECT_EQ(llamadas.last().strNif, dni(i));
        EXPECT_EQ(llamadas.last().booSimplificado, i == 1) << i;
        // Exclusive access is given back after each call, and the connection stays open.
        EXPECT_FALSE(red.exclusive());
        EXPECT_TRUE(red.booConectado());
    }
    // Cancelled: no reload (a declarant stored behind the list stays unseen).
    p.Alta(dni(4), QStringLiteral("DDD"));
    EXPECT_EQ(filas(l), 3);
    // Changed: reloaded and positioned on the new NIF.
    nuevo = dni(9);
    l->PosicionarNif(dni(2));
    Teclado::clic(l->Cmd[5]);
    // A change reloads the list, which now shows dni(4) too, and positions it on dni(9).
    EXPECT_EQ(filas(l), 4);
    EXPECT_EQ(seleccionado(l), dni(9));

    // Another copy running: no exclusive access, no dialog.
    OtraCopia otra(p);
    prompts.expectMessage(QStringLiteral("Hay otros usuarios trabajando con el programa."));
    Teclado::clic(l->Cmd[5]);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Lista de declarantes"));
    EXPECT_EQ(llamadas.size(), 4);
    EXPECT_TRUE(red.booConectado());
    EXPECT_FALSE(red.exclusive());
}

TEST(F_DECLARANTE_LISTA, FacturasOtrasOpcionesYAyuda) {
    FakePrompts prompts;
    Programa p;
    Servicios servicios;
    p.Alta(dni(1), QStringLiteral("AAA"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    QStringList hechos;
    // Cmd[6] is disabled during the invoices call and enabled again afterwards.
    servicios->ActualizarParametrosFacturas = [&](F_DECLARANTE_LISTA& lista, const QString& nif) {
        EXPECT_FALSE(lista.Cmd[6]->isEnabled());
        hechos << QStringLiteral("facturas ") + nif;
    };
    servicios->DocumentoAdjunto = [&](F_DECLARANTE_LISTA&, int i) {
        hechos << QStringLiteral("escrito %1").arg(i);
    };
    Teclado::clic(l->Cmd[6]);
    EXPECT_TRUE(l->Cmd[6]->isEnabled());
    // The menu answered with 1 reaches DocumentoAdjunto as 2; the one answered with -1 reaches
    // nothing, as the list of facts shows.
    prompts.expectMenu(QStringLiteral("Contestación a requerimiento"), 1);
    Teclado::clic(l->Cmd[11]);
    prompts.expectMenu(QStringLiteral("Recurso de reposición"), -1);
    Teclado::clic(l->Cmd[11]);
    EXPECT_EQ(hechos, (QStringList{QStringLiteral("facturas ") + dni(1), QStringLiteral("escrito 2")}));

    // Help opens the program's help document at the list's bookmark.
    Teclado::clic(l->Cmd[7]);
    // The last QTextBrowser found is taken as the help window.
    QTextBrowser* ayuda = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w)) ayuda = b;
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->source().toString().endsWith(QStringLiteral("IVA_C.HTML#LISDEC")));
    ayuda->window()->close();
    // Cmd[4] closes the list.
    Teclado::clic(l->Cmd[4]);
    EXPECT_TRUE(Esperar([&] { return p.Lista() == nullptr; }));
}

TEST(F_DECLARANTE_LISTA, FiltrosPorNombreYSituacion) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("1"), QStringLiteral("álvaro ruiz"));
    p.Alta(QStringLiteral("2"), QStringLiteral("beta s.l."), QStringLiteral("RÉGIMEN SIMPLIFICADO"));
    p.Alta(QStringLiteral("3"), QStringLiteral("David Gil"), QStringLiteral("D'ALGO"));
    p.Alta(QStringLiteral("4"), QStringLiteral("Élida"));
    p.Alta(QStringLiteral("5"), QStringLiteral("Zubiri"));
    // Opened on NIF "3", which the filters below keep selected.
    F_DECLARANTE_LISTA* l = p.Abrir(QStringLiteral("3"));
    EXPECT_EQ(l->cbo[0]->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(l->cbo[0]->itemText(15), QStringLiteral("Ñ")); // after N
    EXPECT_EQ(l->cbo[2]->count(), 4);
    EXPECT_EQ(filas(l), 5);

    auto elegir = [&](int box, const QString& texto) {
        const int i = l->cbo[box]->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        l->cbo[box]->setCurrentIndex(i);
    };
    // "B" to "E" keeps "beta s.l.", "David Gil" and "Élida", whatever their case or accents.
    elegir(0, QStringLiteral("B"));
    elegir(1, QStringLiteral("E"));
    EXPECT_EQ(filas(l), 3);
    EXPECT_EQ(seleccionado(l), QStringLiteral("3")); // on the declarant it was opened on
    elegir(2, QStringLiteral("D'ALGO"));
    EXPECT_EQ(filas(l), 1);
    const QString donde = l->lstDeclarantes->strSQLWhere();
    // "Until E" is written as NOMBRE_HASTA <= 'F', and the quote in D'ALGO is doubled.
    EXPECT_TRUE(donde.contains(QStringLiteral(" AND NOMBRE_DESDE >= 'B' AND "))) << donde.toStdString();
    EXPECT_TRUE(donde.endsWith(QStringLiteral(" AND NOMBRE_HASTA <= 'F' AND SIT_TRIB_CAS = 'D''ALGO'")))
        << donde.toStdString();
    // The situation filter is cleared, and "from A" shows four rows with "Zubiri" still outside
    // "until E". "Until Z" then lifts the until limit, while the collection still holds two
    // entries.
    elegir(2, QStringLiteral("(Todos)"));
    elegir(0, QStringLiteral("A"));
    EXPECT_EQ(filas(l), 4);
    elegir(1, QStringLiteral("Z"));
    EXPECT_EQ(filas(l), 5);
    EXPECT_EQ(l->colAcotacion->count(), 2);

    // "(Todos)" in a box whose filter is not active does not reload.
    p.Alta(QStringLiteral("6"), QStringLiteral("Zapata"));
    l->cbo_Click(2);
    EXPECT_EQ(filas(l), 5);
    EXPECT_TRUE(prompts.calls().empty());
}

TEST(F_DECLARANTE_LISTA, LosFiltrosDeUnaVisitaAnteriorSeRestauranSinDejarNingunoOculto) {
    FakePrompts prompts;
    Programa p;
    p.Alta(QStringLiteral("1"), QStringLiteral("ANA"));
    p.Alta(QStringLiteral("2"), QStringLiteral("BEA"));
    p.Alta(QStringLiteral("3"), QStringLiteral("CARLOS"), QStringLiteral("RÉGIMEN SIMPLIFICADO"));
    auto filtros = std::make_shared<Collection>();
    // Builds a filter by hand with the VALOR, CAMPO and OPERADOR keys, stored under its column.
    auto filtro = [&](const char* campo, const char* valor, const char* op) {
        auto f = std::make_shared<Collection>();
        f->add(Value(QString::fromUtf8(valor)), QStringLiteral("VALOR"));
        f->add(Value(QString::fromUtf8(campo)), QStringLiteral("CAMPO"));
        f->add(Value(QString::fromUtf8(op)), QStringLiteral("OPERADOR"));
        filtros->add(Value(f), QString::fromUtf8(campo));
    };
    // A situation that is no longer registered, a from letter, and the other language's situation
    // column.
    filtro("SIT_TRIB_CAS", "YA NO EXISTE", "=");
    filtro("NOMBRE_DESDE", "B", ">=");
    filtro("SIT_TRIB_EUS", "ARAUBIDE OROKORRA", "="); // of a list in the other language
    F_DECLARANTE_LISTA* l = p.Abrir(QString(), filtros);
    EXPECT_EQ(l->colAcotacion.get(), filtros.get());
    EXPECT_EQ(l->cbo[0]->currentText(), QStringLiteral("B"));
    EXPECT_EQ(l->cbo[1]->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(l->cbo[2]->currentText(), QStringLiteral("(Todos)"));
    // Only the from filter survives; the other two are removed from the same collection.
    EXPECT_EQ(filtros->count(), 1);
    EXPECT_TRUE(filtros->contains(QStringLiteral("NOMBRE_DESDE")));
    EXPECT_EQ(filas(l), 2);

    // The only declarant of a chosen situation is deleted: the box falls back
    // to its first entry and the list shows what the other filters let through.
    l->cbo[2]->setCurrentIndex(l->cbo[2]->findText(QStringLiteral("RÉGIMEN SIMPLIFICADO")));
    EXPECT_EQ(filas(l), 1);
    prompts.expectMessage(QStringLiteral("¿Desea borrar"), Msg::Yes);
    // Deletes CARLOS, the only declarant in that situation.
    Teclado::clic(l->Cmd[2]);
    EXPECT_EQ(l->cbo[2]->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(l->cbo[2]->findText(QStringLiteral("RÉGIMEN SIMPLIFICADO")), -1);
    EXPECT_EQ(filas(l), 1);
    EXPECT_FALSE(filtros->contains(QStringLiteral("SIT_TRIB_CAS")));
}

TEST(F_DECLARANTE_LISTA, EnEuskeraYElListadoImpreso) {
    FakePrompts prompts;
    Programa p(QStringLiteral("E"));
    p.Alta(QStringLiteral("1"), QStringLiteral("ANA"));
    p.Alta(QStringLiteral("2"), QStringLiteral("BEA"), QStringLiteral("RÉGIMEN SIMPLIFICADO"),
           QStringLiteral("ARAUBIDE ERRAZTUA"));
    F_DECLARANTE_LISTA* l = p.Abrir();
    EXPECT_EQ(l->strIdioma, QStringLiteral("E"));
    EXPECT_EQ(l->lblTitulo[0]->text(), QStringLiteral("Aitortzaileen zerrenda"));
    EXPECT_EQ(l->cbo[0]->itemText(0), QStringLiteral("(Denak)"));
    EXPECT_EQ(l->cbo[2]->itemText(1), QStringLiteral("ARAUBIDE ERRAZTUA"));
    // In Basque, the Castilian situation column is hidden and the Basque one is shown.
    EXPECT_EQ(l->lstDeclarantes->ColWidth(3), 0);
    EXPECT_GT(l->lstDeclarantes->ColWidth(4), 0);
    l->cbo[2]->setCurrentIndex(1);
    EXPECT_EQ(l->lstDeclarantes->strSQLWhere(), QStringLiteral("SIT_TRIB_EUS = 'ARAUBIDE ERRAZTUA'"));
    EXPECT_EQ(filas(l), 1);

    // Prepares the print settings that the calls below read.
    l->lstDeclarantes->BeforePrint();
    EXPECT_EQ(l->lstDeclarantes->TipoImpresion(), 0);
    EXPECT_EQ(l->lstDeclarantes->strTituloImpresion(), QStringLiteral("Aitortzaileen zerrenda"));
    EXPECT_EQ(l->lstDeclarantes->strTituloModelo(), QStringLiteral("IVA"));
    EXPECT_EQ(l->lstDeclarantes->strSubTituloImpresion(), QString());
    EXPECT_EQ(l->lstDeclarantes->intTamanoFuenteImpresion(), 9);
}

TEST(F_DECLARANTE_LISTA, SinBarraHorizontalSiLasColumnasCabenYBotonesConAyudaEnSuIdioma) {
    struct Caso {
        const char* idioma;
        QStringList ayudas;
    };
    for (const Caso& c : {Caso{"C", {"Buscar", "Ordenar por ...", "Imprimir la lista"}},
                          Caso{"E", {"Bilatu", "Ordenatu honela ...", "Zerrenda inprimatu"}}}) {
        SCOPED_TRACE(c.idioma);
        FakePrompts prompts;
        Programa p(QString::fromLatin1(c.idioma));
        p.Alta(QStringLiteral("1"), QStringLiteral("ANA"));
        F_DECLARANTE_LISTA* l = p.Abrir();
        ctrlLista& lista = *l->lstDeclarantes;
        // The situation column of the other language is hidden: the rest fits the grid.
        EXPECT_EQ(lista.grdLista()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QList<QToolButton*> botones = {lista.cmdBuscar(), lista.cmdOrden(), lista.cmdImprimirLista()};
        QStringList ayudas;
        for (QToolButton* b : botones) {
            ayudas << b->toolTip();
            EXPECT_FALSE(b->icon().isNull());
        }
        EXPECT_EQ(ayudas, c.ayudas);
        // Wider columns than the grid bring the bar back.
        lista.setColWidth(2, lista.ColWidth(2) + 3000);
        EXPECT_EQ(lista.grdLista()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

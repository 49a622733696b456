// What a filing run asks of the component: the progress window, the error
// viewer, the message list, the Internet file name, the common-value test
// and the print module.
#include "Entorno.h"

#include "core/Codec.h"
#include "core/RuntimeError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each case sets the window's range and flags, shows it and calls Avanzar a number of times. The
// expected values imply the value starts at lngMinimo, so the first case ends at 2 after one step
// and the second wraps back to 1 after two.
TEST(VentanaProgreso, ShowsWithoutHoldingTheRunAndAdvancesByItsSettings) {
    struct Caso {
        int minimo, maximo;
        bool autoIncremento, autoReverse;
        int avances;
        int esperado;
    };
    const Caso casos[] = {
        {1, 2, true, true, 1, 2},   // single mode: one return
        {1, 2, true, true, 2, 1},   // past the maximum it starts again
        {1, 5, true, false, 9, 5},  // without reverse it stays at the maximum
        {1, 5, false, false, 3, 1}, // without auto increment it stays
    };
    for (const auto& c : casos) {
        ProgramaPresentaciones p;
        VentanaProgreso* v = p.gp.objProgreso();
        ASSERT_EQ(v, p.gp.objProgreso()) << "one window per run";
        v->lngIncremento = 1;
        v->lngMinimo = c.minimo;
        v->lngmaximo = c.maximo;
        v->booAutoIncremento = c.autoIncremento;
        v->booAutoReverse = c.autoReverse;
        p.gp.MostrarProgreso(); // returns at once: the run goes on
        EXPECT_TRUE(v->booVisible());
        // Each step passes a different text, so the check below can show that the text on screen
        // is the last one given, numbered avances - 1.
        for (int i = 0; i < c.avances; ++i)
            v->Avanzar(QStringLiteral("ARRIETA LASA, MIREN %1").arg(i));
        EXPECT_EQ(v->lngValor(), c.esperado) << c.minimo << ".." << c.maximo << " x" << c.avances;
        // The progress bar inside the window widget must show the same value as lngValor.
        auto* ventana = dynamic_cast<QWidget*>(v);
        ASSERT_NE(ventana, nullptr);
        EXPECT_EQ(ventana->findChild<QProgressBar*>()->value(), c.esperado);
        EXPECT_EQ(v->strTexto(), QStringLiteral("ARRIETA LASA, MIREN %1").arg(c.avances - 1));
        // Calling Descargar(true) and then Refresh must leave the window hidden.
        v->Descargar(true);
        v->Refresh();
        EXPECT_FALSE(v->booVisible());
    }
}

// FinalizarLista hides the progress window shown for the run, and Cerrar leaves the run no longer
// open.
TEST(VentanaProgreso, FinalizarListaAndCerrarCloseIt) {
    ProgramaPresentaciones p;
    p.gp.MostrarProgreso();
    bool resultado = false;
    p.gp.FinalizarLista(resultado);
    EXPECT_FALSE(p.gp.objProgreso()->booVisible());
    p.gp.MostrarProgreso();
    p.gp.Cerrar();
    EXPECT_FALSE(p.gp.booAbierto());
}

TEST(VisorFicheroErrores, ShowsTheModulesErrorFileInTheProgramsLanguage) {
    struct Caso {
        const char* idioma;
        bool existe;
        QString etiqueta;
    };
    // Language C gives the Spanish texts and E the Basque ones. A missing error file changes only
    // the label and leaves the shown text empty.
    const Caso casos[] = {
        {"C", true, "El módulo de impresión ha encontrado estos errores:"},
        {"E", true, "Inprimatzeko moduluak akats hauek aurkitu ditu:"},
        {"C", false, "No se ha encontrado el fichero de errores."},
        {"E", false, "Ez da akatsen fitxategia aurkitu."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + (c.existe ? " existing" : " missing"));
        ProgramaPresentaciones p(QString::fromLatin1(c.idioma));
        // The lines end in CRLF and are written in the code page. The expected contents therefore
        // check both the decoding of accented letters and that the viewer shows LF line ends.
        const QString lineas = QStringLiteral("GRV0001 Año incorrecto en la declaración 12345678Z\r\n"
                                              "AVI0002 Señal de aviso\r\n");
        const QString fichero = p.carpeta.file(QStringLiteral("ORVERR.TXT"));
        if (c.existe) p.carpeta.writeFile(QStringLiteral("ORVERR.TXT"), Cp1252::encode(lineas));
        QString titulo, etiqueta, contenido;
        // MostrarFicheroErrores opens a modal dialog and does not return until it closes. This
        // zero-delay timer runs inside the dialog's event loop, reads its title, label and text,
        // then clicks Cmd_0 so that the call returns.
        QTimer::singleShot(0, [&] {
            auto* visor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(visor, nullptr);
            titulo = visor->windowTitle();
            etiqueta = visor->findChild<QLabel*>(QStringLiteral("lblTitulo"))->text();
            contenido = visor->findChild<QPlainTextEdit*>(QStringLiteral("txtErrores"))->toPlainText();
            visor->findChild<QPushButton*>(QStringLiteral("Cmd_0"))->click();
        });
        p.gp.MostrarFicheroErrores(fichero);
        // The title depends only on the language, not on whether the file exists.
        EXPECT_EQ(titulo, QString::fromLatin1(c.idioma) == QLatin1String("E")
                              ? QStringLiteral("Aurkezpenaren akatsak")
                              : QStringLiteral("Errores de la presentación"));
        EXPECT_EQ(etiqueta, c.etiqueta);
        EXPECT_EQ(contenido, c.existe ? QStringLiteral("GRV0001 Año incorrecto en la declaración 12345678Z\n"
                                                       "AVI0002 Señal de aviso\n")
                                      : QString());
    }
}

TEST(ListaMensajes, GroupsHoldTheirTextsAndAreShownUnderTheModel) {
    ProgramaPresentaciones p;
    ListaMensajes* l = p.gp.objListaMensajes();
    // Limpiar first empties whatever the list held, so the counts below cover just these two
    // groups.
    l->Limpiar();
    l->strModelo = QStringLiteral("300");
    l->AgregarGrupo(QStringLiteral("12345678Z ARRIETA LASA, MIREN"), QStringLiteral("K_1"), QString(), true,
                    QStringLiteral("INFORMATIVO"));
    l->AgregarGrupo(QStringLiteral("87654321X BERRIO SL"), QStringLiteral("K_3"), QString(), true,
                    QStringLiteral("INFORMATIVO"));
    Collection textos;
    textos.add(Value(QStringLiteral("Falta el domicilio")));
    textos.add(Value(QStringLiteral("Falta el municipio")));
    // Group keys match without regard to case, so k_1 finds K_1. A key with no group, or a second
    // group with a key already used, throws and adds nothing, so two groups remain.
    l->AgregarMensajes(QStringLiteral("k_1"), textos);
    EXPECT_THROW(l->AgregarMensajes(QStringLiteral("K_2"), textos), RuntimeError);
    EXPECT_THROW(l->AgregarGrupo(QStringLiteral("otro"), QStringLiteral("K_1"), QString(), true, QString()),
                 RuntimeError);
    EXPECT_EQ(l->lngNumeroGrupos(), 2);
    QString titulo;
    QStringList arbol;
    // Mostrar is modal. As in the viewer test, a zero-delay timer reads the window title and walks
    // the tree, indenting children by two spaces, before closing the window with Cmd_0.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        titulo = w->windowTitle();
        auto* t = w->findChild<QTreeWidget*>();
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            arbol << t->topLevelItem(i)->text(0);
            for (int j = 0; j < t->topLevelItem(i)->childCount(); ++j)
                arbol << QStringLiteral("  ") + t->topLevelItem(i)->child(j)->text(0);
        }
        w->findChild<QPushButton*>(QStringLiteral("Cmd_0"))->click();
    });
    l->Mostrar(p.gp.frmPropietario(), true);
    EXPECT_EQ(titulo, QStringLiteral("Mensajes de la presentación - Modelo 300"));
    // Groups appear in the order added, with their messages as children. The group given no
    // messages has none, and the title ends with strModelo.
    EXPECT_EQ(arbol, (QStringList{"12345678Z ARRIETA LASA, MIREN", "  Falta el domicilio",
                                  "  Falta el municipio", "87654321X BERRIO SL"}));
    l->Limpiar();
    EXPECT_EQ(l->lngNumeroGrupos(), 0);
}

TEST(NombreFicheroInternet, NamesTheFileByModelYearPeriodAndDeclarant) {
    struct Caso {
        int ejercicio;
        const char* tipo;
        int periodo;
        int numero;
        const char* nif;
        const char* modelo;
        const char* nombre; // "" : refused
    };
    // The name is the model, the year, the type letter, a two-digit period and the trimmed,
    // upper-cased NIF, with .TXT, inside the given folder. An empty NIF uses C and the three-digit
    // number instead, as in C042 for 42.
    const Caso casos[] = {
        {2007, "A", 0, 1, " 12345678z ", "390", "390_2007A00_12345678Z.TXT"},
        {2007, "T", 3, 1, "12345678Z", "300", "300_2007T03_12345678Z.TXT"},
        {2006, "M", 11, 1, "12345678Z", "320", "320_2006M11_12345678Z.TXT"},
        {2007, "T", 2, 42, "", "300", "300_2007T02_C042.TXT"}, // joint filing
        {2007, "X", 2, 1, "12345678Z", "300", ""},
        {-1, "T", 2, 1, "12345678Z", "300", ""},
        {2007, "T", 2, 1, "../../etc", "300", ""}, // nothing reaches another folder
        {2007, "T", 2, 1, "12345678Z", "3/0", ""},
        {2007, "T", 2, 0, "", "300", ""},
    };
    ProgramaPresentaciones p;
    const QString carpeta = p.carpeta.file(QStringLiteral("Internet"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif);
        auto nombre = [&] {
            return p.gp.strNombreFicheroInternet(c.ejercicio, QString::fromLatin1(c.tipo), c.periodo,
                                                 c.numero, QString::fromLatin1(c.nif),
                                                 QString::fromLatin1(c.modelo), carpeta);
        };
        // An empty expected name marks a refused case, which must throw: an unknown type, a
        // negative year, a NIF holding a path, a slash in the model, or an empty NIF with number
        // zero.
        if (*c.nombre)
            EXPECT_EQ(nombre(), QDir(carpeta).filePath(QString::fromLatin1(c.nombre)));
        else
            EXPECT_THROW(nombre(), RuntimeError);
    }
}

TEST(ValorComun, ComparesTheTrimmedTextsOfEveryRow) {
    ProgramaPresentaciones p;
    // Each row is a keyed collection holding EJERCICIO and MODELO texts, added to filas as a
    // shared pointer.
    auto fila = [](const char* ejercicio, const char* modelo) {
        auto f = std::make_shared<Collection>();
        f->add(Value(QString::fromLatin1(ejercicio)), QStringLiteral("EJERCICIO"));
        f->add(Value(QString::fromLatin1(modelo)), QStringLiteral("MODELO"));
        return f;
    };
    Collection filas;
    filas.add(Value(fila("2007", "300")));
    EXPECT_TRUE(p.gp.booValorComun(QStringLiteral("MODELO"), filas));
    // The second row differs in MODELO, and in EJERCICIO only by a trailing blank, so EJERCICIO
    // still counts as common once trimmed. An empty set of rows also counts as common.
    filas.add(Value(fila("2007 ", "310")));
    EXPECT_TRUE(p.gp.booValorComun(QStringLiteral("EJERCICIO"), filas));
    EXPECT_FALSE(p.gp.booValorComun(QStringLiteral("MODELO"), filas));
    EXPECT_TRUE(p.gp.booValorComun(QStringLiteral("MODELO"), Collection()));
}

TEST(EjecutarModulo, StartsTheModuleWithOneArgumentAndNeedsExitCodeZero) {
    ProgramaPresentaciones p;
    // A module in a folder with blanks, given a parameter file with blanks.
    QDir(p.carpeta.path()).mkpath(QStringLiteral("MOD IMP"));
    const QString modulo = p.carpeta.file(QStringLiteral("MOD IMP/qjkort06"));
    const QString salida = p.carpeta.file(QStringLiteral("argumentos.txt"));
    struct Caso {
        int codigo;
        bool resultado;
    };
    for (const Caso c : {Caso{0, true}, Caso{3, false}}) {
        // Each pass rewrites the module as a shell script. The script writes its argument count
        // and first argument, joined by a bar, to argumentos.txt and exits with the case's code.
        p.carpeta.writeFile(QStringLiteral("MOD IMP/qjkort06"),
                            QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\nexit %2\n")
                                .arg(salida)
                                .arg(c.codigo)
                                .toUtf8());
        // The script must be executable by its owner for the module to start.
        QFile(modulo).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString parametros = p.carpeta.file(QStringLiteral("mis datos/ORV par.ini"));
        // resultado starts at the opposite of the expected value, so the check proves that
        // EjecutarModulo set it: exit code 0 gives true and 3 gives false.
        bool resultado = !c.resultado;
        p.gp.EjecutarModulo(modulo, {parametros}, resultado);
        EXPECT_EQ(resultado, c.resultado);
        QFile f(salida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A single argument holding the whole path, blanks included, shows that the parameter file
        // is passed unsplit. The file does not need to exist.
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("1|") + parametros);
    }
    bool resultado = true;
    // A module that is not there throws and still sets resultado to false.
    EXPECT_THROW(p.gp.EjecutarModulo(p.carpeta.file(QStringLiteral("NOESTA")), {}, resultado), RuntimeError);
    EXPECT_FALSE(resultado);
}

TEST(EjecutarModulo, TheProgressWindowTellsTheModuleIsRunningAndKeepsPainting) {
    for (const char* idioma : {"C", "E"}) {
        ProgramaPresentaciones p(QString::fromLatin1(idioma));
        // The module sleeps half a second, long enough for the 100 ms timer below to fire while
        // EjecutarModulo waits.
        p.carpeta.writeFile(QStringLiteral("qjkort06"), "#!/bin/sh\nsleep 0.5\nexit 0\n");
        const QString modulo = p.carpeta.file(QStringLiteral("qjkort06"));
        QFile(modulo).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        VentanaProgreso* v = p.gp.objProgreso();
        v->lngMinimo = 1;
        v->lngmaximo = 2;
        p.gp.MostrarProgreso();
        QString texto;
        bool visible = false;
        // A timer fires while the module runs: the program is not frozen.
        QTimer::singleShot(100, [&] {
            texto = v->strTexto();
            visible = v->booVisible();
        });
        bool resultado = false;
        p.gp.EjecutarModulo(modulo, {}, resultado);
        EXPECT_TRUE(resultado);
        // Both values were read during the run: the window stayed visible and showed the
        // language's running-module text.
        EXPECT_TRUE(visible);
        EXPECT_EQ(texto, QString::fromLatin1(idioma) == QLatin1String("E")
                             ? QStringLiteral("Inprimatzeko modulua exekutatzen...")
                             : QStringLiteral("Ejecutando el módulo de impresión..."));
    }
}

} // namespace

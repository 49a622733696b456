// The filing run end to end: stored returns filed for printing and for the
// Internet through the real windows (the parameter dialog answered as a
// user would), the print module started as a program of its own, the
// filing recorded, and the run's files left in the program folder; and the
// failures that must never leave a return recorded as filed.
#include "EntornoEjecucion.h"

#include "../iva/Liquidaciones310.h"
#include "../iva/LiquidacionesAnuales.h"
#include "../iva/LiquidacionesTrabajadas.h"

#include <sqlite3.h>

TEST(EjecucionPresentacion, ImprimeUnaDeclaracionDesdeElEditor) {
    EntornoEjecucion e;
    const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
    e.guardada(QStringLiteral("12345678Z")); // same period, another sequence: untouched
    const int filas =
        e.usuario->query(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")).rows[0][0].toInt();

    Contestador c([](QWidget* w) { contestarParametros(w); });
    // The forms in a file of the run's own, named by its date and time.
    const QString pdf = e.en(QStringLiteral("ORVIMP-20070416-090507.PDF"));
    e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado en el fichero:\n") + pdf);
    EXPECT_TRUE(e.filingFromEditor(d, QStringLiteral("P")));
    // The progress window, shown over the run, told the module was at work.
    EXPECT_EQ(c.vistas.join(',').toStdString(), "F_PARAMETROS_IMPRESION,F_PROGRESO");
    EXPECT_TRUE(c.progreso.contains(QString::fromUtf8("Ejecutando el módulo de impresión...")))
        << c.progreso.join('|').toStdString();
    // The user is told where the forms are.
    EXPECT_EQ(e.prompts.messageCount(), 1);
    EXPECT_EQ(e.prompts.last().style, Msg::Information);
    EXPECT_EQ(e.prompts.last().title, QStringLiteral("Presentación"));

    // One argument, the parameter file, though its path holds blanks.
    const QStringList argv = QString::fromUtf8(leer(e.en(QStringLiteral("MODIMP/argv.txt")))).split('\n');
    ASSERT_GE(argv.size(), 2);
    EXPECT_EQ(argv[0], "1");
    const QString parametros = argv[1];
    EXPECT_TRUE(parametros.contains(' ')) << parametros.toStdString();
    const QByteArray par = leer(e.en(QStringLiteral("MODIMP/par.copia")));
    const QStringList l = e.claves(par);
    ASSERT_EQ(l.size(), 12) << par.constData();
    EXPECT_EQ(l[0], "[Parametros]");
    const QString datos = l[1].mid(l[1].indexOf('=') + 1);
    const QString errores = l[2].mid(l[2].indexOf('=') + 1);
    EXPECT_TRUE(l[1].startsWith("FICHERODATOS=") && datos.contains("temp con blancos"));
    EXPECT_TRUE(l[2].startsWith("FICHEROERRORES=") && errores != datos && errores != parametros);
    EXPECT_EQ(l.mid(3), (QStringList{"FICHEROINTERNET=", "COPIASINTERESADO=1", "COPIASADMINISTRACION=2",
                                     "IMPRESORA=PDF", "ORV=S", "IDIOMA=C", "TIPO_ORIGEN=I",
                                     "PREVISUALIZAR=", "FICHEROPDF=" + pdf}));

    // The data file: the return's block, with the signature and the marks.
    const QByteArray dat = leer(e.en(QStringLiteral("MODIMP/dat.copia")));
    EXPECT_TRUE(dat.startsWith("R01")) << dat.left(40).constData();
    EXPECT_TRUE(dat.contains("Lugar") && dat.contains("ABRIL"));
    EXPECT_TRUE(dat.contains("\r\n"));
    // Our module found nothing grave in it and printed it.
    EXPECT_FALSE(leer(e.en(QStringLiteral("MODIMP/err.copia"))).contains("GRV"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(e.en(QStringLiteral("ORVIMP.PDF"))));

    // Only the filed return is recorded, with the clock's date and time.
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "16/04/2007|09:05:07|P");
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 2), "||-");
    EXPECT_EQ(e.usuario->query(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")).rows[0][0].toInt(),
              filas);

    // The three files in the program folder are the run's, private; the
    // working files are gone.
    struct Copia {
        const char* nombre;
        const char* copia;
        QString trabajo;
    };
    for (const Copia& k :
         {Copia{"ORVDAT.TXT", "MODIMP/dat.copia", datos}, Copia{"ORVPAR.TXT", "MODIMP/par.copia", parametros},
          Copia{"ORVERR.TXT", "MODIMP/err.copia", errores}}) {
        EXPECT_EQ(leer(e.en(QLatin1String(k.nombre))), leer(e.en(QLatin1String(k.copia)))) << k.nombre;
        EXPECT_EQ(modo(e.en(QLatin1String(k.nombre))), 0600) << k.nombre;
        EXPECT_FALSE(QFile::exists(k.trabajo)) << k.nombre;
    }
}

TEST(EjecucionPresentacion, PresentaPorInternetConElNombreDeLaRegla) {
    EntornoEjecucion e;
    const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
    QString propuesto;
    Contestador c([&](QWidget* w) {
        if (auto* f = dynamic_cast<F_PARAMETROS_IMPRESION*>(w)) propuesto = f->txtFichero->text();
        contestarParametros(w);
    });
    const QString internet = e.en(QStringLiteral("Internet/300_2007T01_12345678Z.TXT"));
    e.prompts.expectMessage(QStringLiteral("El fichero para presentar por Internet se ha guardado en:\n") +
                            internet);
    EXPECT_TRUE(e.filingFromEditor(d, QStringLiteral("I")));
    EXPECT_EQ(e.prompts.messageCount(), 1);
    EXPECT_EQ(propuesto, internet);
    const QStringList l = e.claves(leer(e.en(QStringLiteral("ORVPAR.TXT"))));
    ASSERT_EQ(l.size(), 11);
    EXPECT_EQ(l.mid(3),
              (QStringList{"FICHEROINTERNET=" + internet, "COPIASINTERESADO=0", "COPIASADMINISTRACION=0",
                           "IMPRESORA=PDF", "ORV=S", "IDIOMA=C", "TIPO_ORIGEN=I", "PREVISUALIZAR="}));
    EXPECT_TRUE(QFile::exists(internet));
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "16/04/2007|09:05:07|I");
    EXPECT_EQ(leer(e.en(QStringLiteral("ORVDAT.TXT"))), leer(e.en(QStringLiteral("MODIMP/dat.copia"))));
}

// A print selection from the filing list: the return whose declarant fails
// its check is refused with its reasons; the others are filed.
TEST(EjecucionPresentacion, UnaSeleccionFiltraLaDeclaracionConErrorGrave) {
    EntornoEjecucion e;
    e.guardada(QStringLiteral("12345678Z"));
    e.guardada(QStringLiteral("00000000T"), false); // no tax situation chosen: blocking
    e.guardada(QStringLiteral("11111111H"));
    Collection filas;
    e.filas({QStringLiteral("12345678Z"), QStringLiteral("00000000T"), QStringLiteral("11111111H")}, filas);
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
    componente->strLista = QStringLiteral("LST03");
    ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
    QStringList grupos;
    Contestador c([&](QWidget* w) {
        if (w->objectName() == QLatin1String("F_LISTA_MENSAJES"))
            for (QTreeWidget* arbol : w->findChildren<QTreeWidget*>())
                for (int i = 0; i < arbol->topLevelItemCount(); ++i)
                    grupos << arbol->topLevelItem(i)->text(0);
        contestarParametros(w);
    });
    ClsPresentacion p;
    bool refrescar = false;
    GestorPresentaciones* g = componente.get();
    e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado"));
    EXPECT_FALSE(p.booRealizarPresentacion(filas, QStringLiteral("P"), refrescar, g)); // not all filed
    EXPECT_TRUE(refrescar);
    EXPECT_EQ(c.vistas.join(',').toStdString(), "F_PARAMETROS_IMPRESION,F_LISTA_MENSAJES,F_PROGRESO");
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_TRUE(grupos[0].startsWith("00000000T")) << grupos[0].toStdString();
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "16/04/2007|09:05:07|P");
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("00000000T"), 1), "||-");
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("11111111H"), 1), "16/04/2007|09:05:07|P");
    const QByteArray dat = leer(e.en(QStringLiteral("ORVDAT.TXT")));
    EXPECT_TRUE(dat.contains("12345678Z") && dat.contains("11111111H") && !dat.contains("00000000T"));
    EXPECT_EQ(e.prompts.messageCount(), 1);
    componente->Cerrar();
}

// Returns of models 330 and 331 in a print selection are prepared, written
// with their own model and period, printed and recorded as filed.
TEST(EjecucionPresentacion, UnaSeleccionDeLosModelos330Y331SeImprime) {
    EntornoEjecucion e;
    e.guardada(QStringLiteral("12345678Z"), true, QStringLiteral("330"), QStringLiteral("M"));
    e.guardada(QStringLiteral("11111111H"), true, QStringLiteral("331"), QStringLiteral("M"));
    Collection filas;
    e.filas({QStringLiteral("12345678Z"), QStringLiteral("11111111H")}, filas);
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
    ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
    Contestador c([](QWidget* w) { contestarParametros(w); });
    e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado"));
    ClsPresentacion p;
    bool refrescar = false;
    GestorPresentaciones* g = componente.get();
    EXPECT_TRUE(p.booRealizarPresentacion(filas, QStringLiteral("P"), refrescar, g));
    EXPECT_TRUE(c.lista.isEmpty()) << c.lista.join('|').toStdString();
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "16/04/2007|09:05:07|P");
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("11111111H"), 1), "16/04/2007|09:05:07|P");
    const QByteArray dat = leer(e.en(QStringLiteral("ORVDAT.TXT")));
    EXPECT_TRUE(dat.contains("3302007M 00001")) << dat.constData();
    EXPECT_TRUE(dat.contains("3312007M 00001")) << dat.constData();
    componente->Cerrar();
}

// Imprimir in the filing list checks the selection, then runs it: the run
// prints the returns the check read, each read once, and writes the same
// data file as a run that reads them itself. A change to the user database
// between the two, or a run of other rows, reads them again.
TEST(EjecucionPresentacion, LaImpresionTomaLasDeclaracionesQueLeyoLaValidacion) {
    EntornoEjecucion e;
    e.guardada(QStringLiteral("12345678Z"));
    e.guardada(QStringLiteral("11111111H"), true, QStringLiteral("331"), QStringLiteral("M"));
    Collection filas;
    e.filas({QStringLiteral("12345678Z"), QStringLiteral("11111111H")}, filas);
    int cargas = 0;
    ClsPresentacion::FijarCargadorDeclaracion([&](const Collection& fila, const DataSetPtr& datos) {
        ++cargas;
        clsDeclarante declarante;
        auto registro = std::make_shared<DataObject>(QStringLiteral("DECLARANTE"));
        return declarante.booNuevo(*registro) &&
               declarante.booBAS_MEM(registro, fila.text(QStringLiteral("NIF"))) &&
               clsDeclaracion().booBAS_MEM(datos, registro, fila);
    });
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
    ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
    Contestador c([](QWidget* w) { contestarParametros(w); });
    ClsPresentacion p;
    bool refrescar = false;
    GestorPresentaciones* g = componente.get();
    const auto imprimir = [&](bool validar) {
        Collection errores;
        if (validar) {
            EXPECT_TRUE(p.booValidarSeleccion(filas, QStringLiteral("P"), errores));
        }
        e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado"));
        QFile::remove(e.en(QStringLiteral("ORVIMP.PDF")));
        EXPECT_TRUE(p.booRealizarPresentacion(filas, QStringLiteral("P"), refrescar, g));
        return leer(e.en(QStringLiteral("ORVDAT.TXT")));
    };
    const QByteArray leidasPorLaValidacion = imprimir(true);
    EXPECT_EQ(cargas, 2);
    const QByteArray leidasPorLaImpresion = imprimir(false);
    EXPECT_EQ(cargas, 4);
    EXPECT_EQ(leidasPorLaValidacion, leidasPorLaImpresion);
    EXPECT_TRUE(leidasPorLaValidacion.contains("12345678Z") && leidasPorLaValidacion.contains("11111111H"));

    // The check, a change to the database, the run: read again.
    Collection errores;
    EXPECT_TRUE(p.booValidarSeleccion(filas, QStringLiteral("P"), errores));
    e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'OTRO NOMBRE' WHERE NIF = '12345678Z'"));
    EXPECT_TRUE(imprimir(false).contains("OTRO NOMBRE"));
    EXPECT_EQ(cargas, 8);
    // The check of other rows: the run reads its own.
    Collection otras;
    e.filas({QStringLiteral("12345678Z")}, otras);
    EXPECT_TRUE(p.booValidarSeleccion(otras, QStringLiteral("P"), errores));
    imprimir(false);
    EXPECT_EQ(cargas, 11);
    ClsPresentacion::FijarCargadorDeclaracion(nullptr);
    componente->Cerrar();
}

// What must never leave a return recorded as filed; each told once, and
// where forms were made, where they are.
TEST(EjecucionPresentacion, LoQueFallaNoQuedaAnotado) {
    struct Caso {
        const char* caso;
        const char* modulo;
        bool aceptar;
        bool borrarFila;
        const char* mensaje; // "" no box
        const char* idioma = "C";
    };
    const Caso casos[] = {
        {"dialogo cancelado", "real", false, false, ""},
        {"modulo que no existe", "ninguno", true, false, "QJKORT06.EXE"},
        {"modulo que falla", "falla", true, false, "no ha terminado correctamente"},
        {"sin fichero de errores", "mudo", true, false, "no ha dejado el fichero de errores"},
        {"anotacion sin fila", "real", true, true, "ha cambiado en otro puesto mientras se presentaba"},
        {"anotacion sin fila, en euskera", "real", true, true,
         "aitorpena beste lanpostu batean aldatu da aurkezten ari zen bitartean", "E"},
    };
    for (const Caso& k : casos) {
        EntornoEjecucion e;
        const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
        e.modulo(QLatin1String(k.modulo));
        e.carpeta.writeFile(QStringLiteral("Mis programas/ORV 06/ORVERR.TXT"), "de otra presentacion");
        Contestador c([&](QWidget* w) {
            // Another workstation deletes the return once the run has read
            // it: its forms are made from what the run read, and the user
            // is told so in his language.
            if (k.borrarFila && dynamic_cast<F_PARAMETROS_IMPRESION*>(w))
                e.usuario->exec(QStringLiteral("DELETE FROM DECLARACIONES WHERE DEC_NIF = '12345678Z'"));
            contestarParametros(w, k.aceptar);
        });
        if (k.borrarFila) {
            e.prompts.expectMessage(QString::fromUtf8(k.mensaje));
            e.prompts.expectMessage((*k.idioma == 'E'
                                         ? QStringLiteral("Inprimakiak fitxategi honetan gorde dira:\n")
                                         : QStringLiteral("Los impresos se han guardado en el fichero:\n")) +
                                    e.en(QStringLiteral("ORVIMP-20070416-090507.PDF")));
        } else if (*k.mensaje) {
            e.prompts.expectMessage(QLatin1String(k.mensaje));
        }
        bool venza = false;
        EXPECT_FALSE(serviciosPresentacion().booRealizarPresentacion(
            d, QStringLiteral("P"), QLatin1String(k.idioma), yaGuardada, venza))
            << k.caso;
        EXPECT_EQ(e.prompts.messageCount(), k.borrarFila ? 2 : *k.mensaje ? 1 : 0) << k.caso;
        // No text of one language reaches a user of the other.
        if (k.borrarFila) {
            for (const FakePrompts::Call& llamada : e.prompts.calls())
                EXPECT_FALSE(llamada.text.contains(*k.idioma == 'E' ? QStringLiteral("declaración")
                                                                    : QStringLiteral("aitorpena")))
                    << k.caso << ": " << llamada.text.toStdString();
        }
        if (!k.borrarFila) {
            EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "||-") << k.caso;
        }
        EXPECT_EQ(e.usuario->query(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE FECHA <> ''"))
                      .rows[0][0]
                      .toInt(),
                  0)
            << k.caso;
        // The files of the last recorded run stay as they were; this run's go.
        EXPECT_EQ(leer(e.en(QStringLiteral("ORVERR.TXT"))), "de otra presentacion") << k.caso;
        for (const char* f : {"ORVDAT.TXT", "ORVPAR.TXT"})
            EXPECT_FALSE(QFile::exists(e.en(QLatin1String(f)))) << k.caso << " " << f;
        EXPECT_EQ(QFile::exists(e.en(QStringLiteral("MODIMP/argv.txt"))),
                  k.aceptar && k.modulo != std::string("ninguno"))
            << k.caso;
    }
}

TEST(EjecucionPresentacion, ElArranqueRegistraLaPresentacion) {
    EntornoEjecucion e; // registers as main() does
    const ServiciosPresentacion& editor = serviciosPresentacion();
    EXPECT_TRUE(editor.booValidarPresentacion && editor.booRealizarPresentacion);
    const ServiciosGestorPresentaciones& s = serviciosGestorPresentaciones();
    EXPECT_TRUE(s.NuevoObjetoPresentacion && s.DialogoParametros && s.DatosBancarios && s.FormaPago &&
                s.FormaPagoConjunta);
    const auto objeto = s.NuevoObjetoPresentacion(QStringLiteral("E"));
    ASSERT_TRUE(dynamic_cast<ClsPresentacion*>(objeto.get()));
    EXPECT_EQ(dynamic_cast<ClsPresentacion*>(objeto.get())->strIdioma, "E");
}

// The payment step of an Internet selection files the returns on Yes: Enter
// (the default button) must not pass it.
TEST(EjecucionPresentacion, LaFormaDePagoConjuntaSoloSigueConUnSi) {
    EntornoEjecucion e;
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->strIdioma = QStringLiteral("C");
    for (const int respuesta : {Msg::No, Msg::Yes}) {
        e.prompts.expectMessage(QStringLiteral("Declaraciones a ingresar con domiciliación bancaria: 2\n"
                                               "Declaraciones a ingresar sin domiciliación: 1"),
                                respuesta);
        bool cancelar = false;
        serviciosGestorPresentaciones().FormaPagoConjunta(*componente, 2, 1, cancelar, nullptr);
        EXPECT_EQ(e.prompts.last().style, Msg::Question | Msg::YesNo | Msg::DefaultButton2);
        EXPECT_EQ(cancelar, respuesta == Msg::No);
    }
}

// The payment form of a listed return whose result needs no bank data: the
// component's message in the list's language, through the filing object,
// judged from the return as it is stored.
TEST(EjecucionPresentacion, LaFormaDePagoSinDatosBancariosLoDiceEnSuIdioma) {
    EntornoEjecucion e;
    struct Caso {
        const char* idioma;
        const char* tipo;
        const char* modelo;
        const char* periodo;
        const char* tabla; // the table and column of the amount that gives the result, "" for none
        const char* columna;
        const char* texto;
    };
    const Caso casos[] = {
        {"C", "C", "300", "1", "DEC_300", "COMPENSAR", "no requiere datos bancarios"},
        {"E", "Z", "300", "2", "", "", "ez du banku-daturik behar"},
        {"C", "D", "331", "E", "DEC_331", "RES_DEV", "331 se realizará por transferencia"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modelo + std::string(k.tipo));
        const QString nif = QStringLiteral("12345678Z");
        e.guardada(nif, true, QLatin1String(k.modelo), QLatin1String(k.periodo));
        if (*k.tabla)
            e.usuario->exec(QStringLiteral("UPDATE %1 SET %2 = '12.5' WHERE MODELO = ?")
                                .arg(QLatin1String(k.tabla), QLatin1String(k.columna)),
                            {Value(QLatin1String(k.modelo))});
        const QueryResult r =
            e.usuario->query(QStringLiteral("SELECT * FROM LST03 WHERE MODELO = ? AND PERIODO = ?"),
                             {Value(QLatin1String(k.modelo)), Value(QLatin1String(k.periodo))});
        ASSERT_EQ(r.rows.size(), 1u);
        Collection fila;
        for (int i = 0; i < r.columns.size(); ++i)
            fila.add(Value(r.rows[0][i].toText()), r.columns[i].toUpper());
        ASSERT_EQ(fila.text(QStringLiteral("TIPO_RDO")), QLatin1String(k.tipo));
        std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
        componente->strIdioma = QLatin1String(k.idioma);
        componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
        e.prompts.expectMessage(QString::fromUtf8(k.texto));
        ClsPresentacion p;
        p.strIdioma = QLatin1String(k.idioma);
        EXPECT_TRUE(p.booModificarFormaPago(componente.get(), fila)) << k.tipo;
        EXPECT_EQ(e.prompts.messageCount(), 1) << k.tipo;
        e.prompts.clear();
    }
}

namespace {

// Where a filing run of the filing list waits while another workstation
// works: before the run (the list was read earlier), between the list's
// check and the run, in the parameter dialog, in the Internet run's
// bank-data step of one return and in the payment step of several, while
// the print module runs, and while its preview is open.
enum class Espera { Lista, Comprobacion, Parametros, DatosBancarios, FormaPagoConjunta, Modulo, VistaPrevia };
const char* const kEsperas[] = {"Lista",  "Comprobacion", "Parametros", "DatosBancarios", "FormaPagoConjunta",
                                "Modulo", "VistaPrevia"};
// A case prints as its waiting point.
void PrintTo(Espera espera, std::ostream* os) {
    *os << kEsperas[static_cast<int>(espera)];
}
// What the other workstation does to the return of the first row, a 330
// of January with 250 to carry forward: switches it to 331 and stores a new
// 330 under the key it freed; deletes it and stores a new one; deletes it;
// changes its amount; changes its declarant's name, or his bank account, which the row
// does not show; or nothing (the bank step stores the account it was given).
enum class Cambio { ModeloYNueva, BorradaYNueva, Borrada, Importes, Nombre, Cuenta, Ninguno };
const char* const kCambios[] = {"ModeloYNueva", "BorradaYNueva", "Borrada", "Importes",
                                "Nombre",       "Cuenta",        "Ninguno"};
// What becomes of that return: filed as it is now; refused before it is
// prepared (the row no longer shows it); printed or sent with its earlier
// figures and not recorded.
enum class Destino { Anotada, Rechazada, NoAnotada };

// A key's value in the parameter file the module was given.
QString campoParametros(const EntornoEjecucion& e, const char* clave) {
    const QString prefijo = QLatin1String(clave) + QLatin1Char('=');
    for (const QString& l : e.claves(leer(e.en(QStringLiteral("MODIMP/par.copia")))))
        if (l.startsWith(prefijo)) return l.mid(prefijo.size());
    return QString();
}

Destino destino(Espera espera, Cambio cambio) {
    if (cambio == Cambio::Ninguno) return Destino::Anotada;
    // The check reads the return after a change made before it, and the run
    // reads it again after a change made since the check.
    const bool leida = espera == Espera::Lista || espera == Espera::Comprobacion;
    // The account weighs only for the return whose file takes it: the one
    // with a payment due, filed over the Internet after its bank step.
    if (cambio == Cambio::Cuenta && espera != Espera::DatosBancarios) return Destino::Anotada;
    if (cambio == Cambio::Nombre || cambio == Cambio::Cuenta)
        return leida ? Destino::Anotada : Destino::NoAnotada;
    // The row is compared again once the parameters are chosen.
    return leida || espera == Espera::Parametros ? Destino::Rechazada : Destino::NoAnotada;
}

void cambiar(const QString& ruta, Cambio cambio, const QString& nif) {
    Database b;
    b.open(ruta, Database::OpenMode::ReadWrite);
    Database::Transaction t(b);
    const auto nueva = [&] {
        b.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                              "VALUES (?, '330', '2007', 'E', 1)"),
               {Value(nif)});
        b.exec(QStringLiteral("INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                              "VALUES (?, '330', '2007', 'E', 1)"),
               {Value(nif)});
    };
    switch (cambio) {
    case Cambio::ModeloYNueva:
        b.exec(QStringLiteral("DELETE FROM DEC_300 WHERE DEC_NIF = ?"), {Value(nif)});
        b.exec(QStringLiteral("UPDATE DECLARACIONES SET MODELO = '331' WHERE DEC_NIF = ?"), {Value(nif)});
        b.exec(QStringLiteral("INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RES_DEV) "
                              "VALUES (?, '331', '2007', 'E', 1, '250')"),
               {Value(nif)});
        nueva();
        break;
    case Cambio::BorradaYNueva:
    case Cambio::Borrada:
        for (const char* tabla : {"DECLARACIONES", "DEC_300", "DEC_331"})
            b.exec(QStringLiteral("DELETE FROM %1 WHERE DEC_NIF = ?").arg(QLatin1String(tabla)),
                   {Value(nif)});
        if (cambio == Cambio::BorradaYNueva) nueva();
        break;
    case Cambio::Importes:
        b.exec(QStringLiteral("UPDATE DEC_300 SET COMPENSAR = '300' WHERE DEC_NIF = ?"), {Value(nif)});
        break;
    case Cambio::Nombre:
        b.exec(QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'OTRO NOMBRE' WHERE NIF = ?"), {Value(nif)});
        break;
    case Cambio::Cuenta:
        b.exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2100', CODSUC = '0001', DIGCON = '00', NUMCTA = "
                              "'1111111111' WHERE NIF = ?"),
               {Value(nif)});
        break;
    case Cambio::Ninguno:
        break;
    }
    t.commit();
}

// Types the account the tests' bank steps take (2095 0611 dc 9876543210) and
// ticks its confirmation, as the user does.
void teclearCuenta(F_DATOS_BANCARIOS& f, const QString& dc) {
    f.txt[0]->setText(QStringLiteral("2095"));
    f.txt[1]->setText(QStringLiteral("0611"));
    f.txt[2]->setText(dc);
    f.txt[3]->setText(QStringLiteral("9876543210"));
    f.Chk[0]->setChecked(true);
}

} // namespace

// A filing-list row whose return another workstation replaced, deleted or
// changed, at every point where the run waits, in both languages. A change
// made before the return is prepared that the row shows refuses the row
// (told in the run's message list); any other change since the return was
// read, its declarant's account where its file takes it, leaves it
// unrecorded, however the
// forms or the file were produced, with a box that names it. Either way the
// list is read again and the other returns of the run are recorded; a
// return that did not change is filed, also when the run's own bank step
// stored a new account.
// The payment form of a row whose return changed is told too.
// One waiting point a test, both languages and every change.
class DeclaracionCambiada : public ::testing::TestWithParam<Espera> {};

TEST_P(DeclaracionCambiada, NoSeAnotaComoPresentada) {
    struct Caso {
        Espera espera;
        Cambio cambio;
        const char* idioma;
        Destino destino;
    };
    std::vector<Caso> casos;
    for (const char* idioma : {"C", "E"})
        for (Cambio cambio : {Cambio::ModeloYNueva, Cambio::BorradaYNueva, Cambio::Importes, Cambio::Nombre,
                              Cambio::Cuenta, Cambio::Ninguno})
            casos.push_back({GetParam(), cambio, idioma, destino(GetParam(), cambio)});
    const QString nif = QStringLiteral("12345678Z"), otro = QStringLiteral("11111111H");
    const QString dc = digitosControl(); // of the account the bank step is given
    ASSERT_FALSE(dc.isEmpty());
    for (const Caso& k : casos) {
        SCOPED_TRACE(::testing::Message() << "espera " << kEsperas[static_cast<int>(k.espera)] << " cambio "
                                          << kCambios[static_cast<int>(k.cambio)] << " idioma " << k.idioma);
        const bool vasco = *k.idioma == 'E';
        const bool internet = k.espera == Espera::DatosBancarios || k.espera == Espera::FormaPagoConjunta;
        // The preview and the bank step are for a run of one return.
        const bool dos = k.espera != Espera::DatosBancarios && k.espera != Espera::VistaPrevia;
        EntornoEjecucion e;
        const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        e.iva->booIngresar = k.espera == Espera::DatosBancarios;
        e.guardadaACompensar(nif);
        if (dos) e.guardada(otro, true, QStringLiteral("330"), QStringLiteral("E"));
        Collection filas;
        e.filas(dos ? QStringList{nif, otro} : QStringList{nif}, filas);
        ASSERT_EQ(filas.objectAt<Collection>(1)->text(QStringLiteral("TIPO_RDO")), QStringLiteral("C"));
        const bool esperaModulo = k.espera == Espera::Modulo || k.espera == Espera::VistaPrevia;
        if (esperaModulo) e.modulo(QStringLiteral("espera"));
        if (k.espera == Espera::Lista) cambiar(ruta, k.cambio, nif);

        std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
        componente->servicios = serviciosGestorPresentaciones();
        componente->strIdioma = QLatin1String(k.idioma);
        componente->strBDEscritura = ruta;
        ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
        // The payment step of several returns: the other workstation works
        // while it waits, and the user goes on.
        componente->servicios.FormaPagoConjunta = [&](GestorPresentaciones&, int, int, bool& cancelar,
                                                      QWidget*) {
            EXPECT_EQ(k.espera, Espera::FormaPagoConjunta);
            cambiar(ruta, k.cambio, nif);
            cancelar = false;
        };
        Contestador c([&](QWidget* w) {
            if (auto* f = dynamic_cast<F_PARAMETROS_IMPRESION*>(w)) {
                if (k.espera == Espera::Parametros) cambiar(ruta, k.cambio, nif);
                if (k.espera == Espera::VistaPrevia) {
                    EXPECT_TRUE(f->Chk[2]->isEnabled());
                    f->Chk[2]->setChecked(true);
                }
            }
            if (auto* f = dynamic_cast<F_DATOS_BANCARIOS*>(w)) {
                cambiar(ruta, k.cambio, nif);
                teclearCuenta(*f, dc);
                return f->Cmd_Click(0);
            }
            contestarParametros(w);
        });
        // The other workstation while the module (or its preview) waits.
        QTimer modulo;
        QObject::connect(&modulo, &QTimer::timeout, [&] {
            if (!QFile::exists(e.en(QStringLiteral("MODIMP/esperando")))) return;
            modulo.stop();
            cambiar(ruta, k.cambio, nif);
            e.carpeta.writeFile(QStringLiteral("Mis programas/ORV 06/MODIMP/sigue"), "");
        });
        if (esperaModulo) modulo.start(20);
        e.prompts.allowUnexpected(true);
        ClsPresentacion p;
        p.strIdioma = QLatin1String(k.idioma);
        const QString tipo = internet ? QStringLiteral("I") : QStringLiteral("P");
        // As the filing list does: the check, then the run.
        Collection errores;
        ASSERT_TRUE(p.booValidarSeleccion(filas, tipo, errores)) << errores.count();
        if (k.espera == Espera::Comprobacion) cambiar(ruta, k.cambio, nif);
        bool refrescar = false;
        GestorPresentaciones* g = componente.get();
        EXPECT_EQ(p.booRealizarPresentacion(filas, tipo, refrescar, g), k.destino == Destino::Anotada);
        EXPECT_EQ(refrescar, true);
        if (k.espera == Espera::VistaPrevia) {
            EXPECT_TRUE(leer(e.en(QStringLiteral("MODIMP/par.copia"))).contains("PREVISUALIZAR=X"));
        }

        // The return of the row is recorded only when it was filed as it is.
        EXPECT_EQ(e.usuario
                      ->scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE DEC_NIF = ? AND "
                                              "FECHA <> ''"),
                               {Value(nif)})
                      .toInt(),
                  k.destino == Destino::Anotada ? 1 : 0);
        if (dos) {
            EXPECT_EQ(anotacion(*e.usuario, otro, 1), QStringLiteral("16/04/2007|09:05:07|") + tipo);
        }
        const QByteArray dat = leer(e.en(QStringLiteral("MODIMP/dat.copia")));
        EXPECT_EQ(dat.contains(nif.toLatin1()), k.destino != Destino::Rechazada);
        if (k.cambio == Cambio::Nombre) {
            EXPECT_EQ(dat.contains("OTRO NOMBRE"), k.destino == Destino::Anotada);
        }
        // The run's own bank step stored the account the user typed, a new
        // one for the declarant, and the file carries it.
        if (k.espera == Espera::DatosBancarios) {
            EXPECT_EQ(
                e.usuario->scalar(QStringLiteral("SELECT NUMCTA FROM PERSONAS WHERE NIF = ?"), {Value(nif)})
                    .toText(),
                QStringLiteral("9876543210"));
            EXPECT_TRUE(dat.contains("9876543210"));
        }

        // What the user was told.
        const QString cambiada =
            vasco ? QStringLiteral(
                        "  Aitorpen hau aldatu egin da zerrenda erakutsi zenetik (beste lanpostu batek "
                        "aldatu, ezabatu edo beste batekin ordeztu du), eta ez da aurkezten. Zerrenda "
                        "berriro kargatzen da, aitorpenak orain dauden bezala.")
                  : QStringLiteral(
                        "  Esta declaración ha cambiado desde que se mostró la lista (otro puesto la ha "
                        "modificado, borrado o sustituido por otra) y no se presenta. La lista se vuelve "
                        "a cargar con las declaraciones como están ahora.");
        EXPECT_EQ(c.lista.contains(cambiada), k.destino == Destino::Rechazada)
            << c.lista.join('|').toStdString();
        const QString declaracion =
            QString::fromUtf8(vasco ? "12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 330 URTARRILA, sekuentzia 1)"
                                    : "12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 330 ENERO, secuencia 1)");
        // The notice names the file that holds what was made of it.
        const QString salida = campoParametros(e, internet ? "FICHEROINTERNET" : "FICHEROPDF");
        EXPECT_TRUE(salida.startsWith(e.programa + '/')) << salida.toStdString();
        QString aviso =
            vasco
                ? declaracion +
                      QStringLiteral(" aitorpena beste lanpostu batean aldatu da aurkezten ari zen "
                                     "bitartean. ") +
                      (internet ? salida + QStringLiteral(" Interneteko fitxategia lehengo datuekin egin da")
                                : QStringLiteral("Haren inprimakiak, ") + salida +
                                      QStringLiteral(" fitxategian, lehengo datuekin egin dira")) +
                      QStringLiteral(", eta aitorpena ez da aurkeztutzat erregistratu.\n\nZerrenda berriro "
                                     "kargatzen da, aitorpenak orain dauden bezala.")
                : QString::fromUtf8("La declaración ") + declaracion +
                      QString::fromUtf8(" ha cambiado en otro puesto mientras se presentaba. ") +
                      (internet ? QStringLiteral("El fichero para Internet ") + salida +
                                      QStringLiteral(" se ha hecho")
                                : QStringLiteral("Sus impresos, en el fichero ") + salida +
                                      QStringLiteral(", se han hecho")) +
                      QString::fromUtf8(" con los datos que tenía antes y la declaración no queda anotada "
                                        "como presentada.\n\nLa lista se vuelve a cargar con las "
                                        "declaraciones como están ahora.");
        int avisos = 0;
        for (const FakePrompts::Call& llamada : e.prompts.calls())
            if (llamada.text.contains(declaracion)) {
                ++avisos;
                EXPECT_EQ(llamada.text, aviso);
                EXPECT_EQ(llamada.style, Msg::Exclamation);
                EXPECT_EQ(llamada.title,
                          vasco ? QStringLiteral("Aurkezpena") : QString::fromUtf8("Presentación"));
            }
        EXPECT_EQ(avisos, k.destino == Destino::NoAnotada ? 1 : 0);
        // A refused row is headed by its return, down to its sequence number.
        if (k.destino == Destino::Rechazada) {
            const int i = c.lista.indexOf(cambiada);
            ASSERT_GE(i, 1) << c.lista.join('|').toStdString();
            EXPECT_TRUE(c.lista[i - 1].startsWith(nif)) << c.lista[i - 1].toStdString();
            EXPECT_TRUE(c.lista[i - 1].endsWith(vasco ? QStringLiteral(", sekuentzia 1)")
                                                      : QStringLiteral(", secuencia 1)")))
                << c.lista[i - 1].toStdString();
        }

        // The payment form of a row whose return changed: told, the list
        // read again, no form.
        if (k.cambio != Cambio::Nombre && k.cambio != Cambio::Cuenta && k.cambio != Cambio::Ninguno) {
            e.prompts.clear();
            e.prompts.allowUnexpected(false);
            e.prompts.expectMessage(cambiada.mid(2));
            EXPECT_TRUE(p.booModificarFormaPago(g, *filas.objectAt<Collection>(1)));
            EXPECT_EQ(e.prompts.messageCount(), 1);
            EXPECT_EQ(e.prompts.last().style, Msg::Exclamation);
        }
        componente->Cerrar();
    }
}

std::string nombreEspera(const ::testing::TestParamInfo<Espera>& info) {
    return kEsperas[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EjecucionPresentacion, DeclaracionCambiada,
                         ::testing::Values(Espera::Lista, Espera::Comprobacion, Espera::Parametros,
                                           Espera::DatosBancarios, Espera::FormaPagoConjunta, Espera::Modulo,
                                           Espera::VistaPrevia),
                         nombreEspera);

// The editor's filing alike: the return it stored and filed, changed by
// another workstation (its amounts, its declarant's name, his account where
// the file takes it, or deleted, one stored before the change stamps included) in the
// parameter dialog, in the Internet run's bank step or while the module
// runs, is not recorded, and the box names it and the file that holds its
// forms or its Internet file (there is no list to read again); the user is
// then told where that file is, as after every run that made one. The
// account the bank step stores itself is no change.
TEST(EjecucionPresentacion, UnaDeclaracionDelEditorCambiadaNoSeAnota) {
    const QString nif = QStringLiteral("12345678Z");
    const QString dc = digitosControl();
    ASSERT_FALSE(dc.isEmpty());
    struct Caso {
        Espera espera;
        Cambio cambio;
    };
    const Caso casos[] = {{Espera::Parametros, Cambio::Nombre},      {Espera::Modulo, Cambio::Importes},
                          {Espera::Parametros, Cambio::Cuenta},      {Espera::Modulo, Cambio::Cuenta},
                          {Espera::DatosBancarios, Cambio::Cuenta},  {Espera::DatosBancarios, Cambio::Nombre},
                          {Espera::DatosBancarios, Cambio::Ninguno}, {Espera::Modulo, Cambio::Borrada}};
    for (const char* idioma : {"C", "E"})
        for (const Caso& k : casos) {
            SCOPED_TRACE(::testing::Message() << idioma << " " << kEsperas[static_cast<int>(k.espera)] << " "
                                              << kCambios[static_cast<int>(k.cambio)]);
            const bool internet = k.espera == Espera::DatosBancarios;
            // The account of a return with no payment due is in no file.
            const bool anotada = k.cambio == Cambio::Ninguno || (k.cambio == Cambio::Cuenta && !internet);
            EntornoEjecucion e;
            const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
            e.iva->booIngresar = internet;
            const DataSetPtr d = e.guardada(nif);
            // The return deleted is one an earlier build stored, which has no
            // stamp to take along.
            if (k.cambio == Cambio::Borrada)
                e.usuario->exec(QStringLiteral("DELETE FROM SELLOS_DECLARACIONES"));
            Contestador c([&](QWidget* w) {
                if (k.espera == Espera::Parametros && dynamic_cast<F_PARAMETROS_IMPRESION*>(w))
                    cambiar(ruta, k.cambio, nif);
                if (auto* f = dynamic_cast<F_DATOS_BANCARIOS*>(w)) {
                    cambiar(ruta, k.cambio, nif);
                    teclearCuenta(*f, dc);
                    return f->Cmd_Click(0);
                }
                contestarParametros(w);
            });
            QTimer modulo;
            QObject::connect(&modulo, &QTimer::timeout, [&] {
                if (!QFile::exists(e.en(QStringLiteral("MODIMP/esperando")))) return;
                modulo.stop();
                cambiar(ruta, k.cambio, nif);
                e.carpeta.writeFile(QStringLiteral("Mis programas/ORV 06/MODIMP/sigue"), "");
            });
            if (k.espera == Espera::Modulo) {
                e.modulo(QStringLiteral("espera"));
                modulo.start(20);
            }
            const bool vasco = *idioma == 'E';
            const QString salida = internet ? e.en(QStringLiteral("Internet/300_2007T01_12345678Z.TXT"))
                                            : e.en(QStringLiteral("ORVIMP-20070416-090507.PDF"));
            const QString declaracion =
                vasco ? QString::fromUtf8("12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1. HIRUHILEKOA, "
                                          "sekuentzia 1) aitorpena beste lanpostu batean aldatu da "
                                          "aurkezten ari zen bitartean. ")
                      : QString::fromUtf8("La declaración 12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1er "
                                          "TRIMESTRE, secuencia 1) ha cambiado en otro puesto mientras se "
                                          "presentaba. ");
            const QString hecho =
                vasco
                    ? (internet ? salida + QStringLiteral(" Interneteko fitxategia lehengo datuekin egin da")
                                : QStringLiteral("Haren inprimakiak, ") + salida +
                                      QStringLiteral(" fitxategian, lehengo datuekin egin dira")) +
                          QStringLiteral(", eta aitorpena ez da aurkeztutzat erregistratu.")
                    : (internet ? QStringLiteral("El fichero para Internet ") + salida +
                                      QStringLiteral(" se ha hecho")
                                : QStringLiteral("Sus impresos, en el fichero ") + salida +
                                      QStringLiteral(", se han hecho")) +
                          QString::fromUtf8(" con los datos que tenía antes y la declaración no queda "
                                            "anotada como presentada.");
            const QString aviso = declaracion + hecho;
            const QString donde =
                (internet
                     ? (vasco ? QStringLiteral("Interneten aurkezteko fitxategia hemen gorde da:\n")
                              : QStringLiteral("El fichero para presentar por Internet se ha guardado en:\n"))
                     : (vasco ? QStringLiteral("Inprimakiak fitxategi honetan gorde dira:\n")
                              : QStringLiteral("Los impresos se han guardado en el fichero:\n"))) +
                salida;
            if (!anotada) e.prompts.expectMessage(aviso);
            e.prompts.expectMessage(donde);
            bool venza = false;
            EXPECT_EQ(serviciosPresentacion().booRealizarPresentacion(
                          d, internet ? QStringLiteral("I") : QStringLiteral("P"), QLatin1String(idioma),
                          yaGuardada, venza),
                      anotada);
            ASSERT_EQ(e.prompts.messageCount(), anotada ? 1 : 2);
            const QString titulo = vasco ? QStringLiteral("Aurkezpena") : QString::fromUtf8("Presentación");
            if (!anotada) {
                EXPECT_EQ(e.prompts.calls()[0].text, aviso);
                EXPECT_EQ(e.prompts.calls()[0].style, Msg::Exclamation);
                EXPECT_EQ(e.prompts.calls()[0].title, titulo);
            }
            EXPECT_EQ(e.prompts.last().text, donde);
            EXPECT_EQ(e.prompts.last().style, Msg::Information);
            EXPECT_EQ(e.prompts.last().title, titulo);
            EXPECT_EQ(anotacion(*e.usuario, nif, 1),
                      anotada ? QStringLiteral("16/04/2007|09:05:07|") +
                                    (internet ? QStringLiteral("I") : QStringLiteral("P"))
                      : k.cambio == Cambio::Borrada ? QStringLiteral("<sin fila>")
                                                    : QStringLiteral("||-"));
            EXPECT_TRUE(leer(e.en(QStringLiteral("MODIMP/dat.copia"))).contains(nif.toLatin1()));
            if (!internet) {
                EXPECT_TRUE(leer(salida).startsWith("%PDF"));
            }
            // The account the bank step was given is the declarant's, whoever changed it before.
            if (internet) {
                EXPECT_EQ(
                    e.usuario
                        ->scalar(QStringLiteral("SELECT NUMCTA FROM PERSONAS WHERE NIF = ?"), {Value(nif)})
                        .toText(),
                    QStringLiteral("9876543210"));
            }
        }
}

// A listed return that another workstation changed between the list's check
// and the run (here its declarant, which the row does not show) is read
// again by the run and checked again before it is filed: a check that now
// refuses it refuses it in the run's messages, in the user's language. A
// print run files the others, each as its check read it; an Internet
// selection with one refused is refused whole.
TEST(EjecucionPresentacion, UnaDeclaracionQueYaNoPasaLaComprobacionNoSePresenta) {
    const QString nif = QStringLiteral("12345678Z"), otro = QStringLiteral("11111111H");
    for (const char* tipo : {"P", "I"})
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(::testing::Message() << tipo << " " << idioma);
            const bool vasco = *idioma == 'E';
            const bool internet = *tipo == 'I';
            EntornoEjecucion e;
            const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
            e.guardada(nif);
            e.guardada(otro);
            Collection filas;
            e.filas({nif, otro}, filas);
            std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
            componente->servicios = serviciosGestorPresentaciones();
            componente->strIdioma = QLatin1String(idioma);
            componente->strBDEscritura = ruta;
            ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
            Contestador c([](QWidget* w) { contestarParametros(w); });
            ClsPresentacion p;
            p.strIdioma = QLatin1String(idioma);
            Collection errores;
            ASSERT_TRUE(p.booValidarSeleccion(filas, QLatin1String(tipo), errores));
            EXPECT_EQ(errores.count(), 0);
            EXPECT_EQ(e.iva->intValidar300, 2);
            // What the other workstation stores, and what the check finds now.
            cambiar(ruta, Cambio::Nombre, nif);
            e.iva->hallazgos300 = {{"GRAVE", "1", "DECLARANTE", ""}};
            e.iva->booPasa300 = false;
            if (!internet)
                e.prompts.expectMessage(vasco ? QStringLiteral("Inprimakiak fitxategi honetan gorde dira")
                                              : QStringLiteral("Los impresos se han guardado"));
            bool refrescar = false;
            GestorPresentaciones* g = componente.get();
            EXPECT_FALSE(p.booRealizarPresentacion(filas, QLatin1String(tipo), refrescar, g));
            componente->Cerrar();
            // Only the changed return was checked again.
            EXPECT_EQ(e.iva->intValidar300, 3);
            EXPECT_EQ(e.prompts.messageCount(), internet ? 0 : 1);
            const QString cabecera =
                vasco
                    ? QString::fromUtf8(
                          "12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1. HIRUHILEKOA, sekuentzia 1)")
                    : QString::fromUtf8("12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1er TRIMESTRE, secuencia 1)");
            const QString motivo =
                vasco
                    ? QStringLiteral("  Aitorpen hau aldatu egin da egiaztatu zenetik, eta ez da aurkezten:\n"
                                     "IFZ derrigorrezkoa da.\r\n(12345678Z-2007-300-1. HIRUHILEKOA)")
                    : QString::fromUtf8(
                          "  Esta declaración ha cambiado desde que se comprobó y no se presenta:\n"
                          "El NIF es obligatorio.\r\n(12345678Z-2007-300-1er TRIMESTRE)");
            // An Internet selection ends saying that none of it was filed.
            const QString ninguna =
                !internet ? QString()
                : vasco   ? QStringLiteral("|Hautapeneko aitorpenetatik bat ere ez da aurkeztu: Interneteko "
                                             "fitxategiak guztiak eramaten ditu edo bat ere ez.")
                        : QString::fromUtf8("|No se ha presentado ninguna declaración de la selección: el "
                                            "fichero para Internet las lleva todas o ninguna.");
            EXPECT_EQ(c.lista.join(QLatin1Char('|')).toStdString(),
                      (cabecera + QLatin1Char('|') + motivo + ninguna).toStdString());
            EXPECT_EQ(anotacion(*e.usuario, nif, 1), "||-");
            EXPECT_EQ(anotacion(*e.usuario, otro, 1),
                      internet ? QStringLiteral("||-") : QStringLiteral("16/04/2007|09:05:07|P"));
            const QByteArray dat = leer(e.en(QStringLiteral("MODIMP/dat.copia")));
            EXPECT_EQ(dat.contains(otro.toLatin1()), !internet);
            EXPECT_FALSE(dat.contains(nif.toLatin1()));
        }
}

// The record object of the editor open on the stored 300 of 2007's first
// quarter of a declarant, which the editor's store writes through.
namespace {
// The stored 300 of the declarant open in the editor, with 1.000 typed into
// RG_BI16 since, which the editor's store writes.
DataSetPtr editada(EntornoEjecucion& e, const QString& nif) {
    const DataSetPtr d = e.guardada(nif);
    e.poner(*d, "DECLARACION", "RG_BI16", Value(Currency::fromPlainText(QStringLiteral("1000"))));
    return d;
}
clsDeclaracion editorDe300(const QString& nif) {
    clsDeclaracion registro;
    registro.strModelo = QStringLiteral("300");
    registro.lngEjercicio = 2007;
    registro.strPeriodo = QStringLiteral("1");
    registro.lngSecuencia = 1;
    registro.strNif = nif;
    return registro;
}

// A commit of another workstation made on its own connection at the moment
// the program's connection finishes its next COMMIT: after that unit has
// ended and before any statement that follows it, on a state rather than a
// time.
class TrasElCommit {
public:
    TrasElCommit(Database& bd, std::function<void()> cambio) : m_bd(bd), m_cambio(std::move(cambio)) {
        sqlite3_trace_v2(m_bd.handle(), SQLITE_TRACE_PROFILE, &TrasElCommit::traza, this);
    }
    ~TrasElCommit() { sqlite3_trace_v2(m_bd.handle(), 0, nullptr, nullptr); }
    TrasElCommit(const TrasElCommit&) = delete;
    TrasElCommit& operator=(const TrasElCommit&) = delete;
    bool hecho() const { return !m_cambio; }

private:
    static int traza(unsigned, void* yo, void* sentencia, void*) {
        auto* t = static_cast<TrasElCommit*>(yo);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia));
        if (t->m_cambio && sql && QByteArray(sql).trimmed().toUpper() == "COMMIT")
            std::exchange(t->m_cambio, nullptr)();
        return 0;
    }
    Database& m_bd;
    std::function<void()> m_cambio;
};
} // namespace

// The editor's run stores the return and reads the stamps its filing is
// compared with in one unit of work: a change another workstation commits
// as soon as the store is done is not taken for the editor's own, whether
// it comes when the run asks whether a payment is due (its first step after
// the read) or the very moment the store's unit has committed (before any
// read that follows the unit). The return is told as changed, in the user's
// language, and not recorded.
TEST(EjecucionPresentacion, UnCambioTrasElGuardadoDelEditorNoEsSuyo) {
    const QString nif = QStringLiteral("12345678Z");
    struct Caso {
        const char* cuando;
        bool alPreguntarIngreso; // otherwise at the store's COMMIT
        Cambio cambio;
    };
    const Caso casos[] = {{"al preguntar el ingreso", true, Cambio::Nombre},
                          {"tras el commit del guardado", false, Cambio::Importes},
                          {"tras el commit del guardado", false, Cambio::Nombre}};
    for (const Caso& k : casos)
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(::testing::Message()
                         << k.cuando << " " << kCambios[static_cast<int>(k.cambio)] << " " << idioma);
            const bool vasco = *idioma == 'E';
            EntornoEjecucion e;
            const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
            const DataSetPtr d = editada(e, nif);
            clsDeclaracion registro = editorDe300(nif);
            bool cambiada = false;
            const auto otroPuesto = [&] {
                cambiar(ruta, k.cambio, nif);
                cambiada = true;
            };
            if (k.alPreguntarIngreso) e.iva->alPreguntarIngreso = otroPuesto;
            Contestador c([](QWidget* w) { contestarParametros(w); });
            const QString pdf = e.en(QStringLiteral("ORVIMP-20070416-090507.PDF"));
            const QString aviso =
                vasco ? QString::fromUtf8("12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1. HIRUHILEKOA, sekuentzia "
                                          "1) aitorpena beste lanpostu batean aldatu da aurkezten ari zen "
                                          "bitartean. Haren inprimakiak, ") +
                            pdf +
                            QStringLiteral(" fitxategian, lehengo datuekin egin dira, eta aitorpena ez da "
                                           "aurkeztutzat erregistratu.")
                      : QString::fromUtf8("La declaración 12345678Z IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1er "
                                          "TRIMESTRE, secuencia 1) ha cambiado en otro puesto mientras se "
                                          "presentaba. Sus impresos, en el fichero ") +
                            pdf +
                            QString::fromUtf8(", se han hecho con los datos que tenía antes y la declaración "
                                              "no queda anotada como presentada.");
            const QString donde = (vasco ? QStringLiteral("Inprimakiak fitxategi honetan gorde dira:\n")
                                         : QStringLiteral("Los impresos se han guardado en el fichero:\n")) +
                                  pdf;
            e.prompts.expectMessage(aviso);
            e.prompts.expectMessage(donde);
            // The editor's store, as the editor hands it to the filing.
            const GuardadoPresentacion guardar = [&](const std::function<void()>& leer) {
                EXPECT_FALSE(cambiada); // not yet
                std::optional<TrasElCommit> trasElCommit;
                if (!k.alPreguntarIngreso)
                    trasElCommit.emplace(*e.globales->objBDEscritura->dbBaseDatos(), otroPuesto);
                return registro.booMEM_BAS(d, false, QLatin1String(idioma), leer);
            };
            bool venza = false;
            EXPECT_FALSE(serviciosPresentacion().booRealizarPresentacion(
                d, QStringLiteral("P"), QLatin1String(idioma), guardar, venza));
            EXPECT_TRUE(cambiada); // the other workstation did change it
            ASSERT_EQ(e.prompts.messageCount(), 2);
            EXPECT_EQ(e.prompts.calls()[0].style, Msg::Exclamation);
            EXPECT_EQ(e.prompts.calls()[0].title,
                      vasco ? QStringLiteral("Aurkezpena") : QString::fromUtf8("Presentación"));
            EXPECT_EQ(anotacion(*e.usuario, nif, 1), "||-");
            // The forms are the editor's, and its store wrote what was typed.
            const QByteArray dat = leer(e.en(QStringLiteral("MODIMP/dat.copia")));
            EXPECT_FALSE(dat.contains("OTRO NOMBRE"));
            EXPECT_EQ(Currency::fromPlainText(
                          e.usuario
                              ->scalar(QStringLiteral("SELECT RG_BI16 FROM DECLARACIONES WHERE DEC_NIF = ?"),
                                       {Value(nif)})
                              .toText()),
                      Currency::fromPlainText(QStringLiteral("1000")));
        }
}

// The editor's filing stores the return and reads its declarant in the
// store's unit: a declarant another workstation deleted before the store
// fails both. The user is told, in his language and under the title of the
// store's failures, that the return was neither stored nor filed and why;
// nothing is stored, the parameters are not asked and nothing is filed.
TEST(EjecucionPresentacion, UnDeclaranteBorradoEnOtroPuestoNoSeGuardaNiSePresenta) {
    const QString nif = QStringLiteral("12345678Z");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const bool vasco = *idioma == 'E';
        EntornoEjecucion e;
        const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        const DataSetPtr d = editada(e, nif);
        clsDeclaracion registro = editorDe300(nif);
        {
            Database b;
            b.open(ruta, Database::OpenMode::ReadWrite);
            Database::Transaction t(b);
            b.exec(QStringLiteral("DELETE FROM PERSONAS WHERE NIF = ?"), {Value(nif)});
            t.commit();
        }
        const auto rgBi16 = [&] {
            return e.usuario
                ->scalar(QStringLiteral("SELECT RG_BI16 FROM DECLARACIONES WHERE DEC_NIF = ?"), {Value(nif)})
                .toText();
        };
        const QString antes = rgBi16();
        const QString texto =
            vasco
                ? QStringLiteral("Aitorpena ez da gorde, ezta aurkeztu ere. 12345678Z aitortzailea ez dago "
                                 "datu-basean: beharbada beste erabiltzaile batek ezabatu du.")
                : QString::fromUtf8("La declaración no se ha guardado ni presentado. El declarante 12345678Z "
                                    "no está en la base de datos: puede que otro usuario lo haya borrado.");
        e.prompts.expectMessage(texto);
        Contestador c([](QWidget* w) { contestarParametros(w); });
        const GuardadoPresentacion guardar = [&](const std::function<void()>& leer) {
            return registro.booMEM_BAS(d, false, QLatin1String(idioma), leer);
        };
        bool venza = false;
        EXPECT_FALSE(serviciosPresentacion().booRealizarPresentacion(d, QStringLiteral("P"),
                                                                     QLatin1String(idioma), guardar, venza));
        ASSERT_EQ(e.prompts.messageCount(), 1);
        EXPECT_EQ(e.prompts.calls()[0].text, texto);
        EXPECT_EQ(e.prompts.calls()[0].title, vasco ? QStringLiteral("Akatsa") : QStringLiteral("Error"));
        EXPECT_EQ(e.prompts.calls()[0].style, Msg::Information);
        EXPECT_TRUE(c.vistas.isEmpty()) << c.vistas.join(',').toStdString();
        EXPECT_FALSE(QFile::exists(e.en(QStringLiteral("MODIMP/dat.copia"))));
        EXPECT_EQ(anotacion(*e.usuario, nif, 1), "||-");
        EXPECT_EQ(rgBi16(), antes);
    }
}

// Another workstation holds the database while the module runs and past
// the wait at the recording: the forms are there, nothing is recorded, and
// the user is told so in his language under the program's title, then where
// the forms are.
TEST(EjecucionPresentacion, UnaBaseDeDatosOcupadaAlAnotarDiceDondeEstanLosImpresos) {
    const QString nif = QStringLiteral("12345678Z");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        EntornoEjecucion e;
        const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        const DataSetPtr d = e.guardada(nif);
        // The program's wait for the database, shortened so that the test
        // does not sit it out.
        sqlite3_busy_timeout(e.globales->objBDEscritura->dbBaseDatos()->handle(), 50);
        Contestador c([&](QWidget* w) { contestarParametros(w); });
        std::unique_ptr<Database> otro;
        std::unique_ptr<Database::Transaction> escritura;
        QTimer modulo;
        QObject::connect(&modulo, &QTimer::timeout, [&] {
            if (!QFile::exists(e.en(QStringLiteral("MODIMP/esperando")))) return;
            modulo.stop();
            otro = std::make_unique<Database>();
            otro->open(ruta, Database::OpenMode::ReadWrite);
            escritura = std::make_unique<Database::Transaction>(*otro);
            otro->exec(QStringLiteral("UPDATE PERSONAS SET NOMBRE = NOMBRE WHERE NIF = ?"), {Value(nif)});
            e.carpeta.writeFile(QStringLiteral("Mis programas/ORV 06/MODIMP/sigue"), "");
        });
        e.modulo(QStringLiteral("espera"));
        modulo.start(20);
        const bool vasco = *idioma == 'E';
        const QString pdf = e.en(QStringLiteral("ORVIMP-20070416-090507.PDF"));
        const QString fallo =
            vasco ? QStringLiteral(
                        "Inprimakiak egin dira, baina ezin izan da aurkezpena datu-basean idatzi: beste "
                        "postu bat datu-basean idazten ari da eta ez du garaiz amaitu; saiatu geroago.")
                  : QString::fromUtf8(
                        "Los impresos se han hecho, pero no se ha podido anotar la presentación en "
                        "la base de datos: otro puesto está grabando en la base de datos y no ha "
                        "terminado a tiempo; inténtelo más tarde.");
        const QString donde = (vasco ? QStringLiteral("Inprimakiak fitxategi honetan gorde dira:\n")
                                     : QStringLiteral("Los impresos se han guardado en el fichero:\n")) +
                              pdf;
        e.prompts.expectMessage(fallo);
        e.prompts.expectMessage(donde);
        bool venza = false;
        EXPECT_FALSE(serviciosPresentacion().booRealizarPresentacion(
            d, QStringLiteral("P"), QLatin1String(idioma), yaGuardada, venza));
        escritura.reset();
        otro.reset();
        ASSERT_EQ(e.prompts.messageCount(), 2);
        EXPECT_EQ(e.prompts.calls()[0].text, fallo);
        EXPECT_EQ(e.prompts.calls()[0].title, QStringLiteral("Orvandia"));
        EXPECT_EQ(e.prompts.calls()[0].style, Msg::Information);
        EXPECT_EQ(e.prompts.calls()[1].text, donde);
        EXPECT_EQ(e.prompts.calls()[1].title,
                  vasco ? QStringLiteral("Aurkezpena") : QString::fromUtf8("Presentación"));
        EXPECT_EQ(anotacion(*e.usuario, nif, 1), "||-");
        EXPECT_TRUE(leer(pdf).startsWith("%PDF"));
    }
}

// A selection the validation would refuse never starts a run, whoever
// calls: the validation's own text, nothing written, the module not run.
TEST(EjecucionPresentacion, UnaSeleccionInadmisibleNoEmpiezaLaPresentacion) {
    EntornoEjecucion e;
    auto fila = [](const char* modelo) {
        auto f = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", "12345678Z"}, {"EJERCICIO", "2007"}, {"PERIODO", "1"}})
            f->add(Value(QLatin1String(v)), QLatin1String(k));
        f->add(Value(QLatin1String(modelo)), QStringLiteral("MODELO"));
        return f;
    };
    struct Caso {
        const char* tipo;
        int filas;
        bool mezcla;
        int mensaje;
    };
    const Caso casos[] = {{"P", 0, false, 10}, {"I", 0, false, 10}, {"I", 101, false, 11}, {"I", 2, true, 9}};
    for (const Caso& k : casos) {
        Collection filas;
        for (int i = 0; i < k.filas; ++i)
            filas.add(Value(fila(k.mezcla && i == 1 ? "310" : "300")));
        std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
        GestorPresentaciones* g = componente.get();
        e.prompts.expectMessage(
            QARNO_MAIN::strObtenerMensaje(QStringLiteral("VAL"), k.mensaje, QStringLiteral("C")));
        ClsPresentacion p;
        bool refrescar = false;
        EXPECT_FALSE(p.booRealizarPresentacion(filas, QLatin1String(k.tipo), refrescar, g)) << k.mensaje;
        EXPECT_EQ(e.prompts.messageCount(), 1) << k.mensaje;
        EXPECT_EQ(e.prompts.last().title, "Declaración Conjunta");
        EXPECT_FALSE(refrescar);
        EXPECT_FALSE(QFile::exists(e.en(QStringLiteral("ORVDAT.TXT"))));
        e.prompts.clear();
    }
}

// An Internet selection of two returns: one joint file, named for the
// count, after the user confirms the payment step; declining files nothing.
TEST(EjecucionPresentacion, UnaPresentacionConjuntaPorInternet) {
    for (const bool seguir : {true, false}) {
        EntornoEjecucion e;
        e.guardada(QStringLiteral("12345678Z"));
        e.guardada(QStringLiteral("11111111H"));
        Collection filas;
        e.filas({QStringLiteral("11111111H"), QStringLiteral("12345678Z")}, filas);
        std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
        componente->servicios = serviciosGestorPresentaciones();
        componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
        Contestador c([](QWidget* w) { contestarParametros(w); });
        e.prompts.expectMessage(QStringLiteral("¿Desea continuar?"), seguir ? Msg::Yes : Msg::No);
        const QString internet = e.en(QStringLiteral("Internet/300_2007T01_C002.TXT"));
        if (seguir) e.prompts.expectMessage(internet);
        ClsPresentacion p;
        bool refrescar = false;
        GestorPresentaciones* g = componente.get();
        EXPECT_EQ(p.booRealizarPresentacion(filas, QStringLiteral("I"), refrescar, g), seguir);
        EXPECT_EQ(e.prompts.messageCount(), seguir ? 2 : 1);
        EXPECT_EQ(QFile::exists(internet), seguir);
        const QString anotada = seguir ? QStringLiteral("16/04/2007|09:05:07|I") : QStringLiteral("||-");
        EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), anotada);
        EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("11111111H"), 1), anotada);
        EXPECT_EQ(QFile::exists(e.en(QStringLiteral("MODIMP/argv.txt"))), seguir);
        componente->Cerrar();
    }
}

// An Internet selection whose first declarant fails its check is refused
// whole: the user is not asked the payment step of a filing already lost.
TEST(EjecucionPresentacion, UnaConjuntaRechazadaNoPreguntaLaFormaDePago) {
    EntornoEjecucion e;
    e.guardada(QStringLiteral("00000000T"), false); // no tax situation chosen: blocking
    e.guardada(QStringLiteral("12345678Z"));
    Collection filas;
    e.filas({QStringLiteral("00000000T"), QStringLiteral("12345678Z")}, filas);
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
    ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
    Contestador c([](QWidget* w) { contestarParametros(w); });
    ClsPresentacion p;
    bool refrescar = false;
    GestorPresentaciones* g = componente.get();
    EXPECT_FALSE(p.booRealizarPresentacion(filas, QStringLiteral("I"), refrescar, g));
    EXPECT_EQ(e.prompts.messageCount(), 0);
    EXPECT_EQ(c.vistas.mid(0, 2).join(',').toStdString(), "F_PARAMETROS_IMPRESION,F_LISTA_MENSAJES");
    ASSERT_FALSE(c.lista.isEmpty());
    EXPECT_TRUE(c.lista[0].startsWith("00000000T")) << c.lista.join('|').toStdString();
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "||-");
    EXPECT_FALSE(QFile::exists(e.en(QStringLiteral("MODIMP/argv.txt"))));
    componente->Cerrar();
}

// A grave finding of the module: its error file shown, nothing recorded,
// the files of the last recorded run left as they were.
TEST(EjecucionPresentacion, UnHallazgoGraveSeMuestraYNoSeAnota) {
    EntornoEjecucion e;
    const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
    e.modulo(QStringLiteral("grave"));
    for (const char* f : {"ORVDAT.TXT", "ORVERR.TXT", "ORVPAR.TXT"})
        e.carpeta.writeFile(QStringLiteral("Mis programas/ORV 06/") + QLatin1String(f), "anterior");
    Contestador c([](QWidget* w) { contestarParametros(w); });
    EXPECT_FALSE(e.filingFromEditor(d, QStringLiteral("P")));
    ASSERT_FALSE(c.vistas.isEmpty());
    EXPECT_EQ(c.vistas.first(), "F_PARAMETROS_IMPRESION");
    EXPECT_EQ(c.vistas.last(), "F_FICHERO_ERRORES");
    EXPECT_EQ(e.prompts.messageCount(), 0);
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "||-");
    for (const char* f : {"ORVDAT.TXT", "ORVERR.TXT", "ORVPAR.TXT"})
        EXPECT_EQ(leer(e.en(QLatin1String(f))), "anterior") << f;
    // The PDF name the run took is given back.
    EXPECT_EQ(QDir(e.programa).entryList({QStringLiteral("ORVIMP-*")}, QDir::Files), QStringList());
}

// An Internet filing of a return with a payment due asks for the bank
// data: declined, nothing is filed; a new account accepted is stored in the
// declarant's record and filed with the return.
TEST(EjecucionPresentacion, LosDatosBancariosDeUnaDeclaracionAIngresar) {
    const QString dc = digitosControl();
    ASSERT_FALSE(dc.isEmpty());
    for (const bool aceptar : {false, true}) {
        EntornoEjecucion e;
        e.iva->booIngresar = true;
        const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
        Contestador c([&](QWidget* w) {
            if (w->objectName() != QLatin1String("F_DATOS_BANCARIOS")) return contestarParametros(w);
            auto* f = dynamic_cast<F_DATOS_BANCARIOS*>(w);
            if (!aceptar) return f->Cmd_Click(1);
            teclearCuenta(*f, dc);
            f->Cmd_Click(0);
        });
        if (aceptar) e.prompts.expectMessage(QStringLiteral("Internet/300_2007T01_12345678Z.TXT"));
        EXPECT_EQ(e.filingFromEditor(d, QStringLiteral("I")), aceptar);
        EXPECT_EQ(c.vistas.mid(0, 2).join(',').toStdString(), "F_PARAMETROS_IMPRESION,F_DATOS_BANCARIOS");
        EXPECT_EQ(e.prompts.messageCount(), aceptar ? 1 : 0);
        EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1),
                  aceptar ? QStringLiteral("16/04/2007|09:05:07|I") : QStringLiteral("||-"));
        const QueryResult r = e.usuario->query(QStringLiteral(
            "SELECT CODENT || CODSUC || DIGCON || NUMCTA FROM PERSONAS WHERE NIF = '12345678Z'"));
        EXPECT_EQ(r.rows[0][0].toText(),
                  aceptar ? QStringLiteral("20950611") + dc + QStringLiteral("9876543210") : QString());
        EXPECT_EQ(QFile::exists(e.en(QStringLiteral("MODIMP/argv.txt"))), aceptar);
        if (aceptar) {
            EXPECT_TRUE(leer(e.en(QStringLiteral("ORVDAT.TXT"))).contains("9876543210"));
        }
    }
}

// The Internet file's name from the run's year, period, count and NIF.
TEST(EjecucionPresentacion, ElNombreDelFicheroInternet) {
    EntornoEjecucion e;
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    struct Caso {
        int ano;
        const char* periodo;
        int numero;
        const char* nif;
        const char* modelo;
        const char* nombre; // "" none
        bool caja;
    };
    const Caso casos[] = {
        {2007, "0", 1, " 12345678Z ", "390", "390_2007A00_12345678Z.TXT", false},
        {2007, "3", 1, "12345678Z", "300", "300_2007T03_12345678Z.TXT", false},
        {2007, "M", 1, "12345678Z", "300", "300_2007M03_12345678Z.TXT", false},
        {2007, "1", 3, "", "300", "300_2007T01_C003.TXT", false},
        {2007, "Q", 1, "12345678Z", "300", "", true},
        {2007, " 3", 1, "12345678Z", "300", "300_2007T03_12345678Z.TXT", false},
        {2007, "3.0", 1, "12345678Z", "300", "", true},
        {2007, "5", 1, "12345678Z", "300", "", true},
        {2007, "1", 1, "12345678Z", "  ", "", false},
        {-1, "1", 1, "12345678Z", "300", "", false},
    };
    for (const Caso& k : casos) {
        if (k.caja) e.prompts.expectMessage(QString());
        ClsPresentacion p;
        QString nif = QLatin1String(k.nif);
        const QString nombre = p.strNombreFicheroInternet(*componente, k.ano, QLatin1String(k.periodo),
                                                          k.numero, QLatin1String(k.modelo), nif);
        EXPECT_EQ(nombre, *k.nombre ? e.en(QStringLiteral("Internet/") + QLatin1String(k.nombre)) : QString())
            << "[" << k.periodo << "] " << nombre.toStdString();
        EXPECT_EQ(e.prompts.messageCount(), k.caja ? 1 : 0) << "[" << k.periodo << "]";
        if (k.caja) {
            EXPECT_EQ(e.prompts.last().title, "Nombre de Fichero Internet");
        }
        EXPECT_EQ(nif, QString(QLatin1String(k.nif)).trimmed()) << k.periodo; // trimmed for the caller too
        e.prompts.clear();
    }
}

// A return of a selection that cannot be prepared (its recalculation is not
// written yet) is told in the run's message list, named by NIF, year, model
// and period; a print selection files the others, an Internet selection
// files nothing.
TEST(EjecucionPresentacion, UnaDeclaracionQueNoSePuedePrepararNoDetieneLaSeleccion) {
    for (const char* tipo : {"P", "I"}) {
        SCOPED_TRACE(tipo);
        EntornoEjecucion e;
        e.guardada(QStringLiteral("12345678Z"));
        e.guardada(QStringLiteral("00000000T"));
        e.guardada(QStringLiteral("11111111H"));
        e.iva->strNifQueFalla = QStringLiteral("00000000T");
        Collection filas;
        e.filas({QStringLiteral("12345678Z"), QStringLiteral("00000000T"), QStringLiteral("11111111H")},
                filas);
        std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
        componente->servicios = serviciosGestorPresentaciones();
        componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
        Contestador c([](QWidget* w) { contestarParametros(w); });
        const bool impresion = tipo == std::string("P");
        if (impresion)
            e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado"));
        else // the payment step of the joint filing, after the first return passed
            e.prompts.expectMessage(QStringLiteral("¿Desea continuar?"), Msg::Yes);
        ClsPresentacion p;
        bool refrescar = false;
        GestorPresentaciones* g = componente.get();
        EXPECT_FALSE(p.booRealizarPresentacion(filas, QLatin1String(tipo), refrescar, g));
        // No box for the row: its reason is in the list, under its return.
        EXPECT_EQ(e.prompts.messageCount(), 1);
        // An Internet selection's list ends saying that none of it was filed.
        ASSERT_EQ(c.lista.size(), impresion ? 2 : 3) << c.lista.join('|').toStdString();
        EXPECT_EQ(c.lista[0],
                  QString::fromUtf8("00000000T IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1er TRIMESTRE, secuencia 1)"));
        EXPECT_EQ(c.lista[1], QStringLiteral("  Esta operación todavía no está disponible."));
        if (!impresion) {
            EXPECT_EQ(c.lista[2],
                      QString::fromUtf8("No se ha presentado ninguna declaración de la selección: el "
                                        "fichero para Internet las lleva todas o ninguna."));
        }
        const QString anotada = impresion ? QStringLiteral("16/04/2007|09:05:07|P") : QStringLiteral("||-");
        EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), anotada);
        EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("00000000T"), 1), "||-");
        EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("11111111H"), 1), anotada);
        EXPECT_EQ(QFile::exists(e.en(QStringLiteral("MODIMP/argv.txt"))), impresion);
        componente->Cerrar();
    }
}

// Every print writes its forms into a PDF of its own, named by the run's
// date and time, and asks nothing: an earlier run's PDF, even one of the
// same second, and the files of the last recorded run are never touched by
// a run that is cancelled, and are replaced only by the files of a run
// whose filings were recorded.
TEST(EjecucionPresentacion, CadaImpresionEscribeSuPropioPdf) {
    EntornoEjecucion e;
    const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
    const QString carpeta = QStringLiteral("Mis programas/ORV 06/");
    e.carpeta.writeFile(carpeta + QStringLiteral("ORVIMP-20070416-090507.PDF"), "anterior");
    for (const char* f : {"ORVDAT.TXT", "ORVERR.TXT", "ORVPAR.TXT"})
        e.carpeta.writeFile(carpeta + QLatin1String(f), "anterior");
    auto ficheros = [&] {
        QStringList l;
        for (const QString& f : QDir(e.programa).entryList(QDir::Files, QDir::Name))
            l << f + QLatin1Char('=') + QString::fromLatin1(leer(e.en(f)).left(8));
        return l;
    };

    // Cancelled: every file as it was.
    const QStringList antes = ficheros();
    {
        Contestador c([](QWidget* w) { contestarParametros(w, false); });
        EXPECT_FALSE(e.filingFromEditor(d, QStringLiteral("P")));
    }
    EXPECT_EQ(ficheros(), antes);
    EXPECT_EQ(e.prompts.messageCount(), 0);

    // Two runs in the same second: each its own file, no question.
    const QString segundo = e.en(QStringLiteral("ORVIMP-20070416-090507-2.PDF"));
    const QString tercero = e.en(QStringLiteral("ORVIMP-20070416-090507-3.PDF"));
    for (const QString& pdf : {segundo, tercero}) {
        Contestador c([](QWidget* w) { contestarParametros(w); });
        e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado en el fichero:\n") + pdf);
        EXPECT_TRUE(e.filingFromEditor(d, QStringLiteral("P")));
        EXPECT_TRUE(leer(pdf).startsWith("%PDF")) << pdf.toStdString();
        EXPECT_EQ(leer(e.en(QStringLiteral("ORVDAT.TXT"))), leer(e.en(QStringLiteral("MODIMP/dat.copia"))));
    }
    EXPECT_EQ(e.prompts.messageCount(), 2);
    EXPECT_EQ(leer(e.en(QStringLiteral("ORVIMP-20070416-090507.PDF"))), "anterior");
    EXPECT_NE(leer(segundo), "anterior");
}

// The print module reads the working files' paths from a Windows-1252 file:
// a temporary folder whose name that code page cannot write gives way to
// the program folder's; when neither can serve, the run says why, once.
TEST(EjecucionPresentacion, UnaCarpetaTemporalQueElModuloNoPuedeNombrar) {
    {
        EntornoEjecucion e;
        const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
        const QString temporal = QDir(e.carpeta.path()).filePath(QString::fromUtf8("temp \xE2\x98\x83"));
        QDir().mkpath(temporal);
        ProgramPaths::setTempFolder(temporal);
        Contestador c([](QWidget* w) { contestarParametros(w); });
        e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado"));
        EXPECT_TRUE(e.filingFromEditor(d, QStringLiteral("P")));
        EXPECT_EQ(e.prompts.messageCount(), 1);
        const QStringList l = e.claves(leer(e.en(QStringLiteral("ORVPAR.TXT"))));
        ASSERT_GE(l.size(), 2);
        EXPECT_TRUE(l[1].startsWith(QStringLiteral("FICHERODATOS=") + e.en(QStringLiteral("TEMP/"))))
            << l[1].toStdString();
    }
    {
        EntornoEjecucion e;
        const DataSetPtr d = e.guardada(QStringLiteral("12345678Z"));
        const QString raiz = QDir(e.carpeta.path()).filePath(QString::fromUtf8("\xE2\x98\x83"));
        QDir().mkpath(raiz + QStringLiteral("/MODIMP"));
        for (const char* f : {"QARNOR06.MDB", "MODIMP/QJKORT06.EXE"})
            QFile::copy(e.en(QLatin1String(f)), raiz + QLatin1Char('/') + QLatin1String(f));
        ProgramPaths::setProgramFolder(raiz);
        ProgramPaths::setTempFolder(raiz);
        Contestador c([](QWidget* w) { contestarParametros(w); });
        e.prompts.expectMessage(QStringLiteral("No hay ninguna carpeta donde preparar la presentación"));
        EXPECT_FALSE(e.filingFromEditor(d, QStringLiteral("P")));
        EXPECT_EQ(e.prompts.messageCount(), 1);
        EXPECT_TRUE(c.vistas.isEmpty()) << c.vistas.join(',').toStdString();
        EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "||-");
    }
}

// The working folders of runs whose program was killed go at the next
// start; a running copy's stay.
TEST(EjecucionPresentacion, LosFicherosDeUnaPresentacionInterrumpidaSeBorranAlArrancar) {
    EntornoEjecucion e;
    QProcess muerto;
    muerto.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(muerto.waitForStarted(10000));
    const qint64 pidMuerto = muerto.processId();
    ASSERT_TRUE(muerto.waitForFinished(10000));
    const QString base =
        QDir(e.carpeta.path()).filePath(QStringLiteral("temp con blancos/orvandia-%1").arg(::getuid()));
    const QString interrumpida = base + QStringLiteral("/ORV-%1").arg(pidMuerto);
    const QString viva = base + QStringLiteral("/ORV-%1").arg(QCoreApplication::applicationPid());
    for (const QString& c : {interrumpida, viva}) {
        QDir().mkpath(c);
        QFile f(c + QStringLiteral("/ORV0123456789.TMP"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    LimpiarPresentacionesInterrumpidas();
    EXPECT_FALSE(QDir(interrumpida).exists());
    EXPECT_TRUE(QFile::exists(viva + QStringLiteral("/ORV0123456789.TMP")));
}

// A complementary return that leaves nothing to pay itself, of models 300,
// 310 and 390, filed over the Internet from the filing list, in both
// languages, by a declarant whose bank entity is on record: a zero result,
// so the run asks for no bank data and its data file holds no direct-debit
// record; the return is filed and recorded. Worked by hand:
// 300, first quarter: 625,00 x 16 % = 100,00 (boxes 07, 22), all in
//   Venzaro: 100,00 to pay (37, 40); 100,00 paid with the earlier return
//   (41): 0 (42), no debt (45).
// 310, first quarter: 141910 with 1, 2, 100 and 50 units: 16.850,00 x 5 % =
//   842,50 on account (82, 85); 842,50 paid before (86): 0 (87, 90).
// 390: 625,00 x 16 % = 100,00 (07, 22): 100,00 to pay (56, 60); 100,00
//   paid before (61): 0 (63, 66).
// 390 to refund: 10.000,00 x 16 % = 1.600,00 - 4.000,00 deductible =
//   -2.400,00, refund chosen (56, 59); 2.400,00 refunded before (62): 0
//   (63, 66).
TEST(EjecucionPresentacion, UnaComplementariaQueNoDejaNadaQuePagarNoPideCuentaNiDomicilia) {
    using namespace liquidaciones;
    using Teclear = std::function<void(const std::function<void(const char*, const char*, const Value&)>&)>;
    struct Caso {
        const char *modelo, *periodo, *situacion, *fichero;
        Teclear teclear;
    };
    const Caso casos[] = {
        {"300", "1", "ST_RES", "300_2007T01_12345678Z.TXT",
         [](const auto& poner) {
             escribirLiquidacion({.nombre = "",
                                  .bases = {0, 0, 62500, 0, 0, 0, 0},
                                  .complementaria = true,
                                  .ingresadoAntes = 10000},
                                 poner);
         }},
        {"310", "1", "ST_SIMP", "310_2007T01_12345678Z.TXT",
         [](const auto& poner) {
             escribirLiquidacion310({.nombre = "",
                                     .epigrafe = "141910",
                                     .modulos = {"1", "2", "100", "50", "", ""},
                                     .complementaria = true,
                                     .ingresadoAntes = 84250},
                                    poner);
         }},
        {"390", "0", "ST_RES", "390_2007A00_12345678Z.TXT",
         [](const auto& poner) {
             escribirLiquidacionAnual({.nombre = "",
                                       .bases = {0, 0, 62500, 0, 0, 0, 0},
                                       .complementaria = true,
                                       .ingresadoAntes = 10000},
                                      poner);
         }},
        {"390", "0", "ST_RES", "390_2007A00_12345678Z.TXT",
         [](const auto& poner) {
             escribirLiquidacionAnual({.nombre = "",
                                       .bases = {0, 0, 1000000, 0, 0, 0, 0},
                                       .deducible = {400000},
                                       .tipoElegido = "D",
                                       .complementaria = true,
                                       .devueltoAntes = 240000},
                                      poner);
         }},
    };
    const QString nif = QStringLiteral("12345678Z");
    const QString dc = digitosControl();
    ASSERT_FALSE(dc.isEmpty());
    for (const char* idioma : {"C", "E"})
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.modelo) + " " + idioma + " " + std::to_string(&k - casos));
            EntornoEjecucion e;
            // The tax component tells a payment due from the return's summary.
            e.iva->booIngresarDelResumen = true;
            e.iva->booValidar300Propia = true;
            e.guardada(nif, true, QLatin1String(k.modelo), QLatin1String(k.periodo), [&](DataSet& d) {
                e.poner(d, QStringLiteral("DECLARACION"), QLatin1String(k.situacion), Value("S"));
                k.teclear([&](const char* objeto, const char* campo, const Value& v) {
                    e.poner(d, QLatin1String(objeto), QLatin1String(campo), v);
                });
            });
            e.usuario->exec(
                QStringLiteral("UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0611', DIGCON = ?, "
                               "NUMCTA = '9876543210' WHERE NIF = ?"),
                {Value(dc), Value(nif)});
            Collection filas;
            e.filas({nif}, filas);
            ASSERT_EQ(filas.count(), 1);
            EXPECT_EQ(filas.objectAt<Collection>(1)->text(QStringLiteral("TIPO_RDO")), QStringLiteral("Z"));

            std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
            componente->servicios = serviciosGestorPresentaciones();
            componente->strIdioma = QLatin1String(idioma);
            componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
            ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
            // A bank step, were it shown, is confirmed with the account on record.
            Contestador c([&](QWidget* w) {
                if (auto* f = dynamic_cast<F_DATOS_BANCARIOS*>(w)) {
                    teclearCuenta(*f, dc);
                    return f->Cmd_Click(0);
                }
                contestarParametros(w);
            });
            e.prompts.expectMessage(QStringLiteral("Internet/") + QLatin1String(k.fichero));
            ClsPresentacion p;
            p.strIdioma = QLatin1String(idioma);
            bool refrescar = false;
            GestorPresentaciones* g = componente.get();
            EXPECT_TRUE(p.booRealizarPresentacion(filas, QStringLiteral("I"), refrescar, g));
            EXPECT_FALSE(c.vistas.contains(QStringLiteral("F_DATOS_BANCARIOS")))
                << c.vistas.join(',').toStdString();
            EXPECT_EQ(e.prompts.messageCount(), 1);
            const QByteArray dat = leer(e.en(QStringLiteral("ORVDAT.TXT")));
            EXPECT_TRUE(dat.startsWith("R01")) << dat.left(40).constData();
            EXPECT_FALSE(dat.startsWith("R03") || dat.contains("\nR03")) << "a direct-debit record";
            EXPECT_FALSE(dat.contains("9876543210"));
            EXPECT_EQ(anotacion(*e.usuario, nif, 1), "16/04/2007|09:05:07|I");
            componente->Cerrar();
        }
}

// Returns restored from a backup made outside the program, whose stored
// figures are not their computation: a run recalculates each one, and one
// whose recalculation changes what its tables store is not filed but named
// in the run's message list with the reason and what to do; the others of
// a print run are filed; no bank step, no direct-debit record and no
// recording for it. Worked by hand (all in Venzaro, nothing deductible):
// 11111111H, 300 first quarter: 687,50 x 16 % = 110,00 (boxes 07, 22):
//   110,00 to pay (37, 40, 45); stored to compensate 500,00 (39), nothing
//   to pay.
// 22222222J, 300 first quarter with nothing typed: nothing accrued or
//   deductible, a result of 0; stored to pay 99.999,00 (37, 40, 45).
// 33333333P, 390: 1.375,00 x 16 % = 220,00 (07, 22): 220,00 to pay (56,
//   60); stored to refund 7.000,00 (59) with the refund chosen.
// 12345678Z, 300 first quarter, as the program stored it: 625,00 x 16 % =
//   100,00 to pay.
// 44444444A, 330 of January, as the program stored it: 250,00 deductible,
//   -250,00 to compensate; the recalculation gives its unused 331 object
//   the -250,00 too, which a 330 does not store: it is filed.
TEST(EjecucionPresentacion, UnaDeclaracionCuyoCalculoNoEsLoGuardadoNoSePresenta) {
    using namespace liquidaciones;
    struct Caso {
        const char *nif, *modelo, *periodo, *tipoGuardado;
        Cent base16;
        const char* guardado; // the stored figures, as a backup made outside the program holds them
    };
    const Caso casos[] = {
        {"11111111H", "300", "1", "C", 68750,
         "UPDATE DEC_300 SET RESULTADO = '-500', COMPENSAR = '500', INGRESAR = '0', TOTAL = '0' "
         "WHERE DEC_NIF = '11111111H'"},
        {"22222222J", "300", "1", "I", 0,
         "UPDATE DEC_300 SET RESULTADO = '99999', INGRESAR = '99999', TOTAL = '99999' "
         "WHERE DEC_NIF = '22222222J'"},
        {"33333333P", "390", "0", "D", 137500,
         "UPDATE DEC_390 SET TIPO_RES = 'D', RES = '-7000', A_DEV = '7000', A_ING = '0', TOT_DT = '0' "
         "WHERE DEC_NIF = '33333333P'"},
    };
    const QString sana = QStringLiteral("12345678Z"), sana330 = QStringLiteral("44444444A");
    const QString dc = digitosControl();
    ASSERT_FALSE(dc.isEmpty());
    struct Textos {
        const char *idioma, *motivo, *secuencia;
        const char* periodos[2]; // of the quarter and of the year
    };
    const Textos textos[] = {
        {"C",
         "Los importes guardados de esta declaración no son los que da su cálculo, y no se presenta. "
         "Ábrala: verá los importes calculados, que quedan guardados al pulsar Aceptar en una página.",
         "secuencia",
         {"1er TRIMESTRE", "ANUAL"}},
        {"E",
         "Aitorpen honetan gordetako zenbatekoak ez dira bere kalkuluak ematen dituenak, eta ez da "
         "aurkezten. Ireki ezazu: zenbateko kalkulatuak ikusiko dituzu, eta orri batean Onartu sakatzean "
         "gordeko dira.",
         "sekuentzia",
         {"1. HIRUHILEKOA", "URTEKOA"}},
    };
    // The returns stored, then their rows as the backup holds them, with
    // an account on record for every declarant.
    auto preparar = [&](EntornoEjecucion& e) {
        e.iva->booIngresarDelResumen = true;
        e.iva->booValidar300Propia = true;
        auto guardar = [&](const QString& nif, const char* modelo, const char* periodo, Cent base16) {
            e.guardada(nif, true, QLatin1String(modelo), QLatin1String(periodo), [&](DataSet& d) {
                e.poner(d, QStringLiteral("DECLARACION"), QStringLiteral("ST_RES"), Value("S"));
                auto poner = [&](const char* objeto, const char* campo, const Value& v) {
                    e.poner(d, QLatin1String(objeto), QLatin1String(campo), v);
                };
                if (modelo == std::string("390"))
                    escribirLiquidacionAnual({.nombre = "", .bases = {0, 0, base16, 0, 0, 0, 0}}, poner);
                else
                    escribirLiquidacion({.nombre = "", .bases = {0, 0, base16, 0, 0, 0, 0}}, poner);
            });
        };
        for (const Caso& k : casos) {
            guardar(QLatin1String(k.nif), k.modelo, k.periodo, k.base16);
            e.usuario->exec(QLatin1String(k.guardado));
        }
        guardar(sana, "300", "1", 62500);
        e.guardadaACompensar(sana330);
        e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0611', DIGCON = ?, "
                                       "NUMCTA = '9876543210'"),
                        {Value(dc)});
    };
    auto componente = [&](EntornoEjecucion& e, const char* idioma) {
        std::unique_ptr<GestorPresentaciones> c = nuevoGestorPresentaciones();
        c->servicios = serviciosGestorPresentaciones();
        c->strIdioma = QLatin1String(idioma);
        c->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        EXPECT_TRUE(c->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
        return c;
    };
    auto cabecera = [](const Caso& k, const Textos& t) {
        return QString::fromUtf8("%1 IBÁÑEZ MUÑOZ, JOSÉ (2007 %2 %3, %4 1)")
            .arg(QLatin1String(k.nif), QLatin1String(k.modelo),
                 QString::fromUtf8(t.periodos[k.modelo == std::string("390") ? 1 : 0]),
                 QLatin1String(t.secuencia));
    };
    // A bank step, were it shown, is confirmed with the account on record.
    auto responder = [&](QWidget* w) {
        if (auto* f = dynamic_cast<F_DATOS_BANCARIOS*>(w)) {
            teclearCuenta(*f, dc);
            return f->Cmd_Click(0);
        }
        contestarParametros(w);
    };

    for (const Textos& t : textos) {
        SCOPED_TRACE(t.idioma);
        // A print run from the filing list, checked first as the list checks it.
        {
            SCOPED_TRACE("P");
            EntornoEjecucion e;
            preparar(e);
            Collection filas;
            QStringList nifs;
            for (const Caso& k : casos)
                nifs << QLatin1String(k.nif);
            e.filas(nifs + QStringList{sana, sana330}, filas);
            for (const Caso& k : casos)
                EXPECT_EQ(filas.objectAt<Collection>(static_cast<int>(&k - casos) + 1)
                              ->text(QStringLiteral("TIPO_RDO")),
                          QLatin1String(k.tipoGuardado));
            auto c = componente(e, t.idioma);
            Contestador contestador(responder);
            e.prompts.expectMessage(QStringLiteral("PDF"));
            ClsPresentacion p;
            p.strIdioma = QLatin1String(t.idioma);
            Collection errores;
            EXPECT_TRUE(p.booValidarSeleccion(filas, QStringLiteral("P"), errores))
                << (errores.isEmpty() ? std::string() : errores.item(1).toText().toStdString());
            bool refrescar = false;
            GestorPresentaciones* g = c.get();
            EXPECT_FALSE(
                p.booRealizarPresentacion(filas, QStringLiteral("P"), refrescar, g)); // not all filed
            QStringList esperada;
            for (const Caso& k : casos)
                esperada << cabecera(k, t) << QStringLiteral("  ") + QString::fromUtf8(t.motivo);
            EXPECT_EQ(contestador.lista, esperada);
            EXPECT_EQ(e.prompts.messageCount(), 1);
            for (const Caso& k : casos)
                EXPECT_EQ(anotacion(*e.usuario, QLatin1String(k.nif), 1), "||-") << k.nif;
            EXPECT_EQ(anotacion(*e.usuario, sana, 1), "16/04/2007|09:05:07|P");
            EXPECT_EQ(anotacion(*e.usuario, sana330, 1), "16/04/2007|09:05:07|P");
            // The data file holds the sound returns' blocks alone.
            const QByteArray dat = leer(e.en(QStringLiteral("ORVDAT.TXT")));
            EXPECT_EQ(dat.count("R01"), 2) << dat.constData();
            EXPECT_TRUE(dat.contains(sana.toLatin1()) && dat.contains(sana330.toLatin1()));
            for (const Caso& k : casos)
                EXPECT_FALSE(dat.contains(k.nif)) << k.nif;
            c->Cerrar();
        }
        // Each alone over the Internet: nothing asked, made or recorded.
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string("I ") + k.nif);
            EntornoEjecucion e;
            preparar(e);
            Collection filas;
            e.filas({QLatin1String(k.nif)}, filas);
            auto c = componente(e, t.idioma);
            Contestador contestador(responder);
            ClsPresentacion p;
            p.strIdioma = QLatin1String(t.idioma);
            bool refrescar = false;
            GestorPresentaciones* g = c.get();
            EXPECT_FALSE(p.booRealizarPresentacion(filas, QStringLiteral("I"), refrescar, g));
            EXPECT_FALSE(contestador.vistas.contains(QStringLiteral("F_DATOS_BANCARIOS")))
                << contestador.vistas.join(',').toStdString();
            EXPECT_EQ(contestador.lista,
                      (QStringList{cabecera(k, t), QStringLiteral("  ") + QString::fromUtf8(t.motivo)}));
            EXPECT_EQ(e.prompts.messageCount(), 0);
            EXPECT_FALSE(QFile::exists(e.en(QStringLiteral("MODIMP/argv.txt")))); // no file made
            EXPECT_EQ(anotacion(*e.usuario, QLatin1String(k.nif), 1), "||-");
            c->Cerrar();
        }
    }
}

// The editor's Internet filing of a return restored from a backup made
// outside the program (stored to compensate 500,00) whose figures compute
// to pay, while its header still shows the stored result (as it did when
// it was opened under another workstation's lock): the run's result type
// is the one of the figures it stores and files, read in its store's unit.
// Worked by hand: 300, first quarter, 687,50 x 16 % = 110,00 (boxes 07,
// 22), all in Venzaro: 110,00 to pay (37, 40, 45). The declarant has an
// account on record: the bank step is offered and confirmed, the file
// holds the direct-debit record with the account, and the filing is
// recorded; the result stored is to pay.
TEST(EjecucionPresentacion, ElEditorPresentaConElTipoDeLoQuePresenta) {
    using namespace liquidaciones;
    const QString nif = QStringLiteral("11111111H");
    const QString dc = digitosControl();
    ASSERT_FALSE(dc.isEmpty());
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        EntornoEjecucion e;
        e.iva->booIngresarDelResumen = true;
        e.iva->booValidar300Propia = true;
        const DataSetPtr d =
            e.guardada(nif, true, QStringLiteral("300"), QStringLiteral("1"), [&](DataSet& s) {
                e.poner(s, QStringLiteral("DECLARACION"), QStringLiteral("ST_RES"), Value("S"));
                escribirLiquidacion({.nombre = "", .bases = {0, 0, 68750, 0, 0, 0, 0}},
                                    [&](const char* objeto, const char* campo, const Value& v) {
                                        e.poner(s, QLatin1String(objeto), QLatin1String(campo), v);
                                    });
            });
        e.usuario->exec(QStringLiteral("UPDATE DEC_300 SET RESULTADO = '-500', COMPENSAR = '500', INGRESAR = "
                                       "'0', TOTAL = '0' WHERE DEC_NIF = ?"),
                        {Value(nif)});
        e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0611', DIGCON = ?, "
                                       "NUMCTA = '9876543210' WHERE NIF = ?"),
                        {Value(dc), Value(nif)});
        // The header as stored.
        e.poner(*d, QStringLiteral("CABECERA"), QStringLiteral("TIPO_RDO"), Value("C"));
        e.poner(*d, QStringLiteral("CABECERA"), QStringLiteral("COMPENSAR"), Value(Currency::fromUnits(500)));
        e.poner(*d, QStringLiteral("CABECERA"), QStringLiteral("INGRESAR"), Value(Currency()));
        clsDeclaracion registro = editorDe300(nif);
        const GuardadoPresentacion guardar = [&](const std::function<void()>& leer) {
            return registro.booMEM_BAS(d, false, QLatin1String(idioma), leer);
        };
        Contestador c([&](QWidget* w) {
            if (auto* f = dynamic_cast<F_DATOS_BANCARIOS*>(w)) {
                teclearCuenta(*f, dc);
                return f->Cmd_Click(0);
            }
            contestarParametros(w);
        });
        e.prompts.expectMessage(QStringLiteral("Internet/300_2007T01_11111111H.TXT"));
        bool venza = false;
        EXPECT_TRUE(serviciosPresentacion().booRealizarPresentacion(d, QStringLiteral("I"),
                                                                    QLatin1String(idioma), guardar, venza));
        EXPECT_TRUE(c.vistas.contains(QStringLiteral("F_DATOS_BANCARIOS")))
            << c.vistas.join(',').toStdString();
        const QByteArray dat = leer(e.en(QStringLiteral("ORVDAT.TXT")));
        EXPECT_TRUE(dat.contains("\nR03")) << "no direct-debit record";
        EXPECT_TRUE(dat.contains("9876543210"));
        EXPECT_EQ(anotacion(*e.usuario, nif, 1), "16/04/2007|09:05:07|I");
        EXPECT_EQ(e.usuario
                      ->scalar(QStringLiteral("SELECT TIPO_RDO || '|' || INGRESAR FROM LST03 WHERE NIF = ?"),
                               {Value(nif)})
                      .toText(),
                  QStringLiteral("I|110"));
        EXPECT_EQ(e.globales->objGestorObjetos
                      ->vntValor(QStringLiteral("CABECERA"), QStringLiteral("TIPO_RDO"),
                                 *d->object(QStringLiteral("CABECERA")))
                      .toText(),
                  QStringLiteral("I"));
    }
}

// An Internet selection of two returns, one of which is refused because its
// stored figures are not its computation (restored from a backup made
// outside the program: stored to compensate 500,00, computing 110,00 to
// pay): the other is not filed either, one Internet file holding the whole
// selection, and the message list, which names the refused return alone,
// ends saying that no return of the selection was filed, in the user's
// language; nothing is made or recorded. Both orders: the refused return
// first, and after the sound one (625,00 x 16 % = 100,00 to pay, the
// payment step confirmed).
TEST(EjecucionPresentacion, UnaSeleccionPorInternetRechazadaDiceQueNoSePresentoNinguna) {
    using namespace liquidaciones;
    const QString rechazada = QStringLiteral("11111111H"), sana = QStringLiteral("12345678Z");
    struct Textos {
        const char *idioma, *motivo, *final, *continuar, *cabecera;
    };
    const Textos textos[] = {
        {"C",
         "Los importes guardados de esta declaración no son los que da su cálculo, y no se presenta. "
         "Ábrala: verá los importes calculados, que quedan guardados al pulsar Aceptar en una página.",
         "No se ha presentado ninguna declaración de la selección: el fichero para Internet las lleva "
         "todas o ninguna.",
         "¿Desea continuar?", "11111111H IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1er TRIMESTRE, secuencia 1)"},
        {"E",
         "Aitorpen honetan gordetako zenbatekoak ez dira bere kalkuluak ematen dituenak, eta ez da "
         "aurkezten. Ireki ezazu: zenbateko kalkulatuak ikusiko dituzu, eta orri batean Onartu sakatzean "
         "gordeko dira.",
         "Hautapeneko aitorpenetatik bat ere ez da aurkeztu: Interneteko fitxategiak guztiak eramaten ditu "
         "edo bat ere ez.",
         "Jarraitu nahi duzu?", "11111111H IBÁÑEZ MUÑOZ, JOSÉ (2007 300 1. HIRUHILEKOA, sekuentzia 1)"},
    };
    for (const Textos& t : textos)
        for (const bool rechazadaPrimero : {true, false}) {
            SCOPED_TRACE(::testing::Message() << t.idioma << (rechazadaPrimero ? " primero" : " segundo"));
            EntornoEjecucion e;
            e.iva->booIngresarDelResumen = true;
            e.iva->booValidar300Propia = true;
            auto guardar = [&](const QString& nif, Cent base16) {
                e.guardada(nif, true, QStringLiteral("300"), QStringLiteral("1"), [&](DataSet& s) {
                    e.poner(s, QStringLiteral("DECLARACION"), QStringLiteral("ST_RES"), Value("S"));
                    escribirLiquidacion({.nombre = "", .bases = {0, 0, base16, 0, 0, 0, 0}},
                                        [&](const char* objeto, const char* campo, const Value& v) {
                                            e.poner(s, QLatin1String(objeto), QLatin1String(campo), v);
                                        });
                });
            };
            guardar(rechazada, 68750);
            guardar(sana, 62500);
            e.usuario->exec(QStringLiteral("UPDATE DEC_300 SET RESULTADO = '-500', COMPENSAR = '500', "
                                           "INGRESAR = '0', TOTAL = '0' WHERE DEC_NIF = ?"),
                            {Value(rechazada)});
            Collection filas;
            e.filas(rechazadaPrimero ? QStringList{rechazada, sana} : QStringList{sana, rechazada}, filas);
            std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
            componente->servicios = serviciosGestorPresentaciones();
            componente->strIdioma = QLatin1String(t.idioma);
            componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
            ASSERT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
            Contestador c([](QWidget* w) { contestarParametros(w); });
            if (!rechazadaPrimero) e.prompts.expectMessage(QString::fromUtf8(t.continuar), Msg::Yes);
            ClsPresentacion p;
            p.strIdioma = QLatin1String(t.idioma);
            bool refrescar = false;
            GestorPresentaciones* g = componente.get();
            EXPECT_FALSE(p.booRealizarPresentacion(filas, QStringLiteral("I"), refrescar, g));
            EXPECT_EQ(c.lista, (QStringList{QString::fromUtf8(t.cabecera),
                                            QStringLiteral("  ") + QString::fromUtf8(t.motivo),
                                            QString::fromUtf8(t.final)}));
            EXPECT_EQ(e.prompts.messageCount(), rechazadaPrimero ? 0 : 1);
            EXPECT_FALSE(QFile::exists(e.en(QStringLiteral("MODIMP/argv.txt")))); // no file made
            EXPECT_EQ(anotacion(*e.usuario, rechazada, 1), "||-");
            EXPECT_EQ(anotacion(*e.usuario, sana, 1), "||-");
            componente->Cerrar();
        }
}

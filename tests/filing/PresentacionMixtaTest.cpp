// A print run over a selection of returns of every model, from the filing
// list of the main window through the real filing object and the real print
// module: each return filed or refused with its own message, and the run
// recorded in the program folder and in the user database.
#include "EntornoEjecucion.h"

#include "components/impl/presentaciones/GestorPresentacionesImpl.h"
#include "startup/ListaPresentaciones.h"
#include "support/Volcado.h"

#include <QTableView>
#include <QTimer>
#include <QWidget>

namespace {

// A return of the selection: its declarant, model and period, and whether
// the declarant's check passes.
struct Seleccionada {
    const char* nif;
    const char* modelo;
    const char* periodo;
    bool declaranteCompleto = true;
    bool conImportes = true; // its pages typed; without them a 331 asks for no refund
};

// What the filing list did with one press of Imprimir over all its rows.
struct Ejecucion {
    QStringList vistas;
    QStringList lista; // the run's message list: headings, and their lines indented
    int filas = 0;     // rows the filing list showed
};

// Opens the filing list, selects every row, presses Imprimir and leaves.
Ejecucion imprimirTodo() {
    std::unique_ptr<IPresentacionCallbacks> objeto =
        serviciosGestorPresentaciones().NuevoObjetoPresentacion(QStringLiteral("C"));
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    QWidget principal;
    principal.show();
    Ejecucion r;
    Contestador c([&](QWidget* w) {
        if (w->objectName() != QLatin1String("F_PRESENTACIONES")) return contestarParametros(w);
        auto* lista = dynamic_cast<FrmListaPresentaciones*>(w);
        ASSERT_NE(lista, nullptr);
        // The clicks run from a timer of their own, so the answerer keeps
        // answering the run's windows.
        QTimer::singleShot(0, lista, [&r, lista] {
            QTableView* grid = lista->grdLista();
            r.filas = grid->model()->rowCount();
            grid->selectAll();
            lista->cmd(1)->click(); // Imprimir
            lista->cmd(3)->click(); // Salir
        });
    });
    QARNO_MAIN::AbrirListaPresentaciones(principal, QStringLiteral("C"), *componente, *objeto);
    componente->Cerrar();
    r.vistas = c.vistas;
    r.lista = c.lista;
    return r;
}

// The return stored as the returns list stores a new one, with the tax
// situation its model is for.
void guardar(EntornoEjecucion& e, const Seleccionada& s) {
    const QString modelo = QLatin1String(s.modelo);
    const DataSetPtr d =
        e.guardada(QLatin1String(s.nif), s.declaranteCompleto, modelo, QLatin1String(s.periodo));
    const char* situacion = modelo.startsWith(QLatin1String("31")) || modelo == QLatin1String("391")
                                ? "ST_SIMP"
                            : modelo == QLatin1String("320")         ? "ST_GRANEMP"
                            : modelo.startsWith(QLatin1String("33")) ? "ST_EXP"
                                                                     : "ST_RES";
    e.poner(*d, "DECLARACION", situacion, Value("S"));
    auto importe = [&](const char* objeto, const char* campo, const char* valor) {
        e.poner(*d, QLatin1String(objeto), QLatin1String(campo),
                Value(Currency::fromPlainText(QLatin1String(valor))));
    };
    if (modelo == QLatin1String("390")) {
        importe("DEC_390", "RG_BI16", "2000");
        importe("DEC_390", "ID_INT", "100");
        importe("DEC_390", "POR_VNZ", "100");
    } else if (modelo != QLatin1String("310") && modelo != QLatin1String("391") && s.conImportes) {
        importe("DECLARACION", "RG_BI16", "1000");
        importe("DECLARACION", "ID_INT", modelo == QLatin1String("331") ? "3000" : "60");
        importe("DECLARACION", "POR_VNZ", "100");
        if (modelo == QLatin1String("331")) {
            importe("DECLARACION", "EXPOR", "5000");
            importe("DEC_331", "MAX_DEV", "10000");
        }
    }
    clsDeclaracion r;
    r.strNif = QLatin1String(s.nif);
    r.strModelo = modelo;
    r.lngEjercicio = 2007;
    r.strPeriodo = QLatin1String(s.periodo);
    r.lngSecuencia = 1;
    EXPECT_TRUE(r.booMEM_BAS(d, false, QStringLiteral("C")));
}

// The columns that record a filing.
const QStringList kAnotacion = {"DECLARACIONES.FECHA", "DECLARACIONES.HORA", "DECLARACIONES.DESTINO"};

// The text of a PDF, as pdftotext reads it.
QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The data file's blocks, cut at each "R01".
QList<QByteArray> bloques(const QByteArray& datos) {
    QList<QByteArray> r;
    for (const QByteArray& l : datos.split('\n')) {
        if (l.startsWith("R01")) r << QByteArray();
        if (!r.isEmpty()) r.back() += l + '\n';
    }
    return r;
}

// The general-regime returns of every period kind, the simplified regime's
// quarterly return and annual summary, and the general annual summary, each
// of its own declarant.
const Seleccionada kTodas[] = {
    {"12345678Z", "300", "1"}, {"11111111H", "310", "1"}, {"22222222J", "320", "E"},
    {"33333333P", "330", "M"}, {"44444444A", "331", "M"}, {"55555555K", "390", "0"},
    {"66666666Q", "391", "0"},
};

} // namespace

// A print selection of every model, with one return whose declarant has no
// tax situation chosen: that one is told in the run's message list under
// its own heading and left unfiled; the others are written into one data
// file in the list's order, printed, and recorded as filed, and nothing
// else in the database changes.
TEST(PresentacionMixta, CadaDeclaracionSePresentaOSeRechazaConSuMotivo) {
    EntornoEjecucion e;
    e.iva->booValidar300Propia = true;
    std::vector<Seleccionada> seleccion(std::begin(kTodas), std::end(kTodas));
    seleccion.push_back({"00000000T", "300", "2", false});
    for (const Seleccionada& s : seleccion)
        guardar(e, s);
    const QStringList antes = Volcado(*e.usuario, kAnotacion);
    const QString pdf = e.en(QStringLiteral("ORVIMP-20070416-090507.PDF"));
    e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado en el fichero:\n") + pdf);

    const Ejecucion r = imprimirTodo();

    EXPECT_EQ(r.filas, 8);
    EXPECT_EQ(r.vistas.join(',').toStdString(),
              "F_PRESENTACIONES,F_PARAMETROS_IMPRESION,F_LISTA_MENSAJES,F_PROGRESO");
    EXPECT_EQ(
        r.lista,
        (QStringList{QString::fromUtf8("00000000T IBÁÑEZ MUÑOZ, JOSÉ (2007 300 2º TRIMESTRE, secuencia 1)"),
                     QString::fromUtf8("  Debe elegir la situación tributaria. - Gran empresa")}));
    EXPECT_EQ(e.prompts.messageCount(), 1);
    EXPECT_EQ(e.prompts.last().title, QString::fromUtf8("Presentación"));

    // Recorded: the filed ones with the run's date, time and destination;
    // nothing else in the database moved.
    for (const Seleccionada& s : seleccion)
        EXPECT_EQ(anotacion(*e.usuario, QLatin1String(s.nif), 1),
                  s.declaranteCompleto ? QStringLiteral("16/04/2007|09:05:07|P") : QStringLiteral("||-"))
            << s.nif;
    EXPECT_EQ(Volcado(*e.usuario, kAnotacion), antes);

    // The data file: one block per filed return, in the list's order (by
    // NIF), each with its own model and period.
    const QByteArray dat = leer(e.en(QStringLiteral("ORVDAT.TXT")));
    const QList<QByteArray> bs = bloques(dat);
    std::vector<Seleccionada> filadas(std::begin(kTodas), std::end(kTodas));
    std::sort(filadas.begin(), filadas.end(),
              [](const Seleccionada& a, const Seleccionada& b) { return qstrcmp(a.nif, b.nif) < 0; });
    ASSERT_EQ(bs.size(), static_cast<qsizetype>(filadas.size())) << dat.constData();
    for (size_t i = 0; i < filadas.size(); ++i) {
        const Seleccionada& s = filadas[i];
        const QByteArray& b = bs[static_cast<qsizetype>(i)];
        EXPECT_TRUE(b.startsWith(QByteArray("R01") + s.nif)) << s.nif;
        // The result worked by hand: 16 % of 1,000 less 60 deductible, all
        // of it Venzaro's; the annual: 16 % of 2,000 less 100.
        const QByteArray modelo(s.modelo);
        const char* resultado = modelo == "390" ? "IM060+000000000022000"
                                : modelo == "300" || modelo == "320" || modelo == "330"
                                    ? "IM037+000000000010000"
                                    : "";
        EXPECT_TRUE(b.contains(resultado)) << s.nif << "\n" << b.constData();
        EXPECT_TRUE(
            b.contains(QByteArray(s.modelo) + "2007" + QByteArray(s.periodo).leftJustified(2, ' ') + "00001"))
            << s.nif << "\n"
            << b.constData();
    }
    EXPECT_FALSE(dat.contains("00000000T"));

    // The module read it, found nothing grave and printed every filed return.
    const QByteArray err = leer(e.en(QStringLiteral("ORVERR.TXT")));
    EXPECT_NE(err, "<no existe>");
    EXPECT_FALSE(err.contains("GRV")) << err.constData();
    const QStringList par = e.claves(leer(e.en(QStringLiteral("ORVPAR.TXT"))));
    ASSERT_EQ(par.size(), 12);
    EXPECT_EQ(par.mid(3), (QStringList{"FICHEROINTERNET=", "COPIASINTERESADO=1", "COPIASADMINISTRACION=2",
                                       "IMPRESORA=PDF", "ORV=S", "IDIOMA=C", "TIPO_ORIGEN=I",
                                       "PREVISUALIZAR=", "FICHEROPDF=" + pdf}));
    const QString impreso = textoPdf(pdf);
    for (const Seleccionada& s : filadas) {
        EXPECT_TRUE(impreso.contains(QStringLiteral("Modelo ") + QLatin1String(s.modelo))) << s.modelo;
        EXPECT_TRUE(impreso.contains(QStringLiteral("NIF: ") + QLatin1String(s.nif))) << s.nif;
    }
    EXPECT_FALSE(impreso.contains(QStringLiteral("00000000T")));
}

// A return that its model's check refuses stops the selection before the
// run: the list tells why, as an error naming the return; no dialog,
// nothing written, the module not run, nothing recorded.
TEST(PresentacionMixta, UnaDeclaracionQueSuModeloRechazaDetieneLaSeleccion) {
    struct Caso {
        Seleccionada rechazada;
        const char* texto;
    };
    const Caso casos[] = {
        {{"00000000T", "331", "M", true, false},
         "La declaración del modelo 331 no tiene resultado a devolver (casilla 37): debe presentarse como "
         "modelo 330: Total atribuible a Venzaro\r\n(00000000T-2007-331-MARZO)\n"
         "No hay operaciones con derecho a devolución (casillas 33 a 36): la devolución no puede "
         "solicitarse: Importe máximo a devolver\r\n(00000000T-2007-331-MARZO)"},
        {{"00000000T", "300", "4"},
         "La declaración del último periodo del año no puede imprimirse con este programa.\r\n"
         "(00000000T-2007-300-4º TRIMESTRE)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rechazada.modelo);
        EntornoEjecucion e;
        e.iva->booValidar300Propia = true;
        for (const Seleccionada& s : kTodas)
            guardar(e, s);
        guardar(e, k.rechazada);
        const QStringList antes = Volcado(*e.usuario);
        e.prompts.expectMessage(QString::fromUtf8(k.texto));

        const Ejecucion r = imprimirTodo();

        EXPECT_EQ(r.filas, 8);
        EXPECT_EQ(r.vistas.join(',').toStdString(), "F_PRESENTACIONES");
        ASSERT_EQ(e.prompts.messageCount(), 1);
        EXPECT_EQ(e.prompts.last().text, QString::fromUtf8(k.texto));
        EXPECT_EQ(e.prompts.last().title, QStringLiteral("ERROR"));
        EXPECT_EQ(e.prompts.last().style, Msg::Critical);
        EXPECT_EQ(Volcado(*e.usuario), antes);
        for (const char* f :
             {"ORVDAT.TXT", "ORVERR.TXT", "ORVPAR.TXT", "ORVIMP-20070416-090507.PDF", "MODIMP/argv.txt"})
            EXPECT_FALSE(QFile::exists(e.en(QLatin1String(f)))) << f;
    }
}

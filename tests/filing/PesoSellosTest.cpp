// What the recording of a filing weighs: what the return's own file takes
// from what is stored, and nothing else. Another workstation writes, on a
// connection of its own, while the run waits for the print module; the
// return is recorded as filed exactly when its file holds what is stored.
#include "EntornoEjecucion.h"

#include "components/impl/ConexionBDSqlite.h"

namespace {

const QString kNif = QStringLiteral("12345678Z");

// The other workstation's writes, in one unit, each bound to the declarant.
void escribir(const QString& ruta, const QStringList& sentencias) {
    Database b;
    b.open(ruta, Database::OpenMode::ReadWrite);
    Database::Transaction t(b);
    for (const QString& s : sentencias)
        b.exec(s, {Value(kNif)});
    t.commit();
}

// The flag of invoices of the year in the run's data file (the R05 record).
QChar marcaFacturas(const QByteArray& datos) {
    for (const QByteArray& linea : datos.split('\n'))
        if (linea.startsWith("R05") && linea.size() > 7) return QLatin1Char(linea[7]);
    return QChar();
}

// Whether the user was told of a return changed on another workstation.
bool avisada(const FakePrompts& prompts) {
    for (const FakePrompts::Call& c : prompts.calls())
        if (c.text.contains(QStringLiteral("cambiado en otro puesto")) ||
            c.text.contains(QStringLiteral("beste lanpostu batean aldatu")))
            return true;
    return false;
}

// A run of the filing list on the stored 330 of January (250 to carry
// forward) of the declarant: the check, then the run, which waits while
// the module runs; then, the other workstation's writes. The account step
// of an Internet run with a payment due is answered with the account typed.
bool presentar(EntornoEjecucion& e, const QString& idioma, const QString& tipo,
               const std::function<void()>& mientras) {
    Collection filas;
    e.filas({kNif}, filas);
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    componente->strIdioma = idioma;
    componente->strBDEscritura = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
    EXPECT_TRUE(componente->booAbrir(e.en(QStringLiteral("QARNOR06.MDB"))));
    Contestador c([&](QWidget* w) {
        if (auto* f = dynamic_cast<F_DATOS_BANCARIOS*>(w)) {
            f->txt[0]->setText(QStringLiteral("2095"));
            f->txt[1]->setText(QStringLiteral("0611"));
            f->txt[2]->setText(digitosControl());
            f->txt[3]->setText(QStringLiteral("9876543210"));
            f->Chk[0]->setChecked(true);
            return f->Cmd_Click(0);
        }
        contestarParametros(w);
    });
    e.modulo(QStringLiteral("espera"));
    QTimer modulo;
    QObject::connect(&modulo, &QTimer::timeout, [&] {
        if (!QFile::exists(e.en(QStringLiteral("MODIMP/esperando")))) return;
        modulo.stop();
        mientras();
        e.carpeta.writeFile(QStringLiteral("Mis programas/ORV 06/MODIMP/sigue"), "");
    });
    modulo.start(20);
    e.prompts.allowUnexpected(true);
    ClsPresentacion p;
    p.strIdioma = idioma;
    Collection errores;
    EXPECT_TRUE(p.booValidarSeleccion(filas, tipo, errores)) << errores.count();
    bool refrescar = false;
    GestorPresentaciones* g = componente.get();
    const bool ok = p.booRealizarPresentacion(filas, tipo, refrescar, g);
    componente->Cerrar();
    return ok;
}

class PesoDeLosSellos : public ::testing::TestWithParam<const char*> {};

} // namespace

// What the other workstation writes while a print run ("P") or an Internet
// run ("I") of one return waits, and whether the return is recorded:
// - the columns every run sets for itself (language, invoice flag, debt
//   recognition, deferral), as an editor's store after its own run writes
//   them, never refuse it;
// - the signature refuses an Internet run, whose file takes it as stored,
//   and not a print run, which sets it from its parameters;
// - the declarant's account refuses only a return whose file takes it (a
//   payment due), printed or filed with its bank step;
// - the declarant's first invoice of the year, issued or received, refuses
//   it (the file says he has none), and so does the last one deleted;
//   another invoice of a year that had one, or one of another year, does not;
// - his name, which every file carries, refuses it.
TEST_P(PesoDeLosSellos, SoloPesaLoQueElFicheroTomaDeLoGuardado) {
    const QString idioma = QLatin1String(GetParam());
    struct Caso {
        const char* nombre;
        const char* tipo;
        bool aIngresar;
        QStringList antes, durante;
        bool anotada;
        char marca; // the invoice flag the file holds, 0: not looked at
    };
    const QString propias =
        QStringLiteral("UPDATE DECLARACIONES SET IDIOMA = 'X', MARCA_FACT = 'T', REC_DEUDA = "
                       "'X', SOL_APLAZ = 'X' WHERE DEC_NIF = ?");
    const QString firma = QStringLiteral("UPDATE DECLARACIONES SET FIRMA_LOC = 'OTRO LUGAR', FIRMA_DIA = 3, "
                                         "FIRMA_MES = 'MAYO', FIRMA_ANO = 2007 WHERE DEC_NIF = ?");
    const QString cuenta =
        QStringLiteral("UPDATE PERSONAS SET CODENT = '2100', CODSUC = '0001', DIGCON = '00', "
                       "NUMCTA = '1111111111' WHERE NIF = ?");
    auto factura = [](const char* tabla, int ejercicio, int numero) {
        return QStringLiteral("INSERT INTO %1 (NIF_DEC, EJERCICIO, NUMERO) VALUES (?, %2, %3)")
            .arg(QLatin1String(tabla))
            .arg(ejercicio)
            .arg(numero);
    };
    const Caso casos[] = {
        {"propias impresas", "P", false, {}, {propias}, true, 0},
        {"propias por Internet", "I", false, {}, {propias}, true, 0},
        {"firma impresa", "P", false, {}, {firma}, true, 0},
        {"firma por Internet", "I", false, {}, {firma}, false, 0},
        {"cuenta sin pago", "P", false, {}, {cuenta}, true, 0},
        {"cuenta de un pago impreso", "P", true, {}, {cuenta}, false, 0},
        {"cuenta de un pago por Internet", "I", true, {}, {cuenta}, false, 0},
        {"primera factura emitida", "P", false, {}, {factura("EMITIDAS", 2007, 1)}, false, 'P'},
        {"primera factura recibida", "I", false, {}, {factura("RECIBIDAS", 2007, 1)}, false, 'P'},
        {"otra factura",
         "P",
         false,
         {factura("EMITIDAS", 2007, 1)},
         {factura("RECIBIDAS", 2007, 2)},
         true,
         'T'},
        {"factura de otro ejercicio", "P", false, {}, {factura("EMITIDAS", 2006, 1)}, true, 'P'},
        {"ultima factura borrada",
         "P",
         false,
         {factura("EMITIDAS", 2007, 1)},
         {QStringLiteral("DELETE FROM EMITIDAS WHERE NIF_DEC = ?")},
         false,
         'T'},
        {"nombre",
         "P",
         false,
         {},
         {QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'OTRO' WHERE NIF = ?")},
         false,
         0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(::testing::Message() << k.nombre << " " << idioma.toStdString());
        EntornoEjecucion e;
        const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
        e.iva->booIngresar = k.aIngresar;
        e.guardadaACompensar(kNif);
        if (!k.antes.isEmpty()) escribir(ruta, k.antes);
        const QString tipo = QLatin1String(k.tipo);
        EXPECT_EQ(presentar(e, idioma, tipo, [&] { escribir(ruta, k.durante); }), k.anotada);
        EXPECT_EQ(anotacion(*e.usuario, kNif, 1),
                  k.anotada ? QStringLiteral("16/04/2007|09:05:07|") + tipo : QStringLiteral("||-"));
        EXPECT_EQ(avisada(e.prompts), !k.anotada);
        if (k.marca) {
            EXPECT_EQ(marcaFacturas(leer(e.en(QStringLiteral("MODIMP/dat.copia")))), QLatin1Char(k.marca));
        }
    }
}

// One workstation prints a return from its editor, and its editor then
// stores its working copy (a page accepted with nothing typed), which holds
// what that run set for itself, while another workstation prints the same
// return from the filing list: the other's print is recorded, and nobody
// is told of a change.
TEST_P(PesoDeLosSellos, LoQueElEditorGuardaTrasSuPresentacionNoRechazaLaDeOtroPuesto) {
    const QString idioma = QLatin1String(GetParam());
    EntornoEjecucion e;
    const QString ruta = e.carpeta.file(QStringLiteral("QARNOW06.MDB"));
    const DataSetPtr editor = e.guardada(kNif, true, QStringLiteral("330"), QStringLiteral("E"));
    {
        Contestador c([&](QWidget* w) { contestarParametros(w); });
        e.prompts.allowUnexpected(true);
        ASSERT_TRUE(e.filingFromEditor(editor, QStringLiteral("P")));
    }
    // Its mark taken off (the filing's own columns weigh nothing): the other's is what is looked at.
    e.usuario->exec(QStringLiteral("UPDATE DECLARACIONES SET FECHA = '', HORA = '', DESTINO = '-'"));
    e.prompts.clear();
    const bool anotada = presentar(e, idioma, QStringLiteral("P"), [&] {
        VarGlobal& g = *e.globales;
        const std::shared_ptr<ConexionBD> propia = g.objBDEscritura.ref();
        auto otra = std::make_shared<ConexionBDSqlite>();
        ASSERT_TRUE(otra->booAbrir(ruta, 0, false));
        g.objBDEscritura = otra;
        clsDeclaracion r;
        r.strModelo = QStringLiteral("330");
        r.lngEjercicio = 2007;
        r.strPeriodo = QStringLiteral("E");
        r.strNif = kNif;
        r.lngSecuencia = 1;
        EXPECT_TRUE(r.booMEM_BAS(editor, false, QStringLiteral("C")));
        g.objBDEscritura = propia;
    });
    // The editor's store wrote what its run set.
    EXPECT_EQ(e.usuario
                  ->scalar(QStringLiteral("SELECT IDIOMA || FIRMA_LOC FROM DECLARACIONES WHERE DEC_NIF = ?"),
                           {Value(kNif)})
                  .toText(),
              QStringLiteral("CLugar"));
    EXPECT_TRUE(anotada);
    EXPECT_EQ(anotacion(*e.usuario, kNif, 1), QStringLiteral("16/04/2007|09:05:07|P"));
    EXPECT_FALSE(avisada(e.prompts));
}

INSTANTIATE_TEST_SUITE_P(EjecucionPresentacion, PesoDeLosSellos, ::testing::Values("C", "E"),
                         [](const auto& i) { return std::string(i.param); });

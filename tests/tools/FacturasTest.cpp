// The invoice-book program on a user database built from the schema: the
// parameter file, an invoice added through its window and read back from
// the database, changes, deletes and the other declarant's invoices.
#include "../installation/DialogDriver.h"
#include "LibroFacturas.h"
#include "VentanaFacturas.h"

#include "core/Database.h"
#include "core/RuntimeError.h"
#include "library/IniFile.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// kNif is the declarant the parameter file names; kOtro is a second declarant sharing the same
// database, used to check that each book sees only its own invoices.
const QString kNif = QStringLiteral("12345678Z");
const QString kOtro = QStringLiteral("87654321X");

struct BaseUsuario {
    TempDatabase bd{{QStringLiteral("data/user/QARNOW06_100_esquema.sql")}};
    TempProgramFolder carpeta;
    QString ini;
    // Writes ZUNO06.INI with the language, the path of a fresh database built from the user
    // schema, and kNif as declarant.
    explicit BaseUsuario(const QString& idioma = QStringLiteral("C")) {
        ini = carpeta.file(QStringLiteral("ZUNO06.INI"));
        IniFile::write(ini, QStringLiteral("Opciones"), QStringLiteral("IDIOMA"), idioma);
        IniFile::write(ini, QStringLiteral("Opciones"), QStringLiteral("BASEDATOSESCRITURA"), bd.path());
        IniFile::write(ini, QStringLiteral("Parametros"), QStringLiteral("NIF"), kNif);
    }
    // Returns as text the nine stored columns of the invoice matching declarant, year and number,
    // or an empty list when there is none, so that .value(3) gives an empty string rather than
    // failing; the table name is pasted into the SQL and the keys are bound.
    QStringList fila(const QString& tabla, const QString& nif, int ejercicio, int numero) {
        const QueryResult r = bd.db().query(
            QStringLiteral("SELECT SERIE, FECHA, NIF, NOMBRE, BASE, TIPO, CUOTA, RECARGO, TOTAL FROM %1 "
                           "WHERE NIF_DEC = ? AND EJERCICIO = ? AND NUMERO = ?")
                .arg(tabla),
            {Value(nif), Value(ejercicio), Value(numero)});
        if (r.rows.empty()) return {};
        QStringList s;
        for (const Value& v : r.rows.front())
            s << v.toText();
        return s;
    }
};

void rellenar(DialogoFactura* d, int ejercicio, int numero, const QString& base, const QString& tipo) {
    d->spnEjercicio->setValue(ejercicio);
    d->spnNumero->setValue(numero);
    d->txtSerie->setText(QStringLiteral("A"));
    d->dtFecha->setDate(QDate(ejercicio, 3, 15));
    // Written in small letters; the stored row expects "B12345674".
    d->txtNif->setText(QStringLiteral("b12345674"));
    d->txtNombre->setText(QStringLiteral("CLIENTE SL"));
    d->txtBase->setText(base);
    d->txtTipo->setText(tipo);
    // setText does not emit editingFinished, so the signal is emitted by hand to make the dialog
    // compute the quota: 1000.50 at 16 gives 160.08, and the total with no surcharge is 1160.58.
    emit d->txtTipo->editingFinished(); // the quota follows base and rate
    d->txtRecargo->setText(QStringLiteral("0"));
}

void esperar(DialogDriver& d) {
    QElapsedTimer t;
    t.start();
    // Polls every 5 ms until the driver has run its steps and no modal dialog is left, giving up
    // after 5 s so that a dialog that never closes makes the later expectations fail instead of
    // hanging the test.
    while ((!d.finished() || QApplication::activeModalWidget()) && t.elapsed() < 5000)
        QTest::qWait(5);
}

} // namespace

TEST(ZUNO06, TheParameterFileGivesLanguageDatabaseAndDeclarant) {
    BaseUsuario b(QStringLiteral("E"));
    const ParametrosFacturas p = ParametrosFacturas::leer(b.ini);
    EXPECT_EQ(p.strIdioma, QStringLiteral("E"));
    EXPECT_EQ(p.strBaseDatos, b.bd.path());
    EXPECT_EQ(p.strNif, kNif);
}

TEST(ZUNO06, AnInvoiceAddedInTheWindowIsStoredUnderTheDeclarant) {
    FakePrompts prompts;
    BaseUsuario b;
    VentanaFacturas v(ParametrosFacturas::leer(b.ini));
    ASSERT_TRUE(v.booAbierto());

    // An issued invoice, then a received one on the second tab.
    for (int libro = 0; libro < 2; ++libro) {
        // Tab 0 stores into EMITIDAS and tab 1 into RECIBIDAS; each book numbers on its own, so
        // both offer 1.
        v.tabLibros->setCurrentIndex(libro);
        DialogDriver d;
        d.then(QStringLiteral("DialogoFactura"), [](QWidget* w) {
            auto* dlg = static_cast<DialogoFactura*>(w);
            // The next number of the year is offered.
            EXPECT_EQ(dlg->spnNumero->value(), 1);
            rellenar(dlg, 2006, 7, QStringLiteral("1.000,50"), QStringLiteral("16"));
            dlg->cmdAceptar->click();
        });
        // Opens the new-invoice dialog; the driver's step fills it in and accepts it when it
        // appears.
        v.Cmd_Click(0);
        esperar(d);
    }
    EXPECT_EQ(prompts.messageCount(), 0);
    // The Spanish amount "1.000,50" is stored as 1000.5 and the date in ISO form.
    const QStringList esperada{
        QStringLiteral("A"),          QStringLiteral("2006-03-15"), QStringLiteral("B12345674"),
        QStringLiteral("CLIENTE SL"), QStringLiteral("1000.5"),     QStringLiteral("16"),
        QStringLiteral("160.08"),     QStringLiteral("0"),          QStringLiteral("1160.58")};
    EXPECT_EQ(b.fila(QStringLiteral("EMITIDAS"), kNif, 2006, 7), esperada);
    EXPECT_EQ(b.fila(QStringLiteral("RECIBIDAS"), kNif, 2006, 7), esperada);
    EXPECT_EQ(v.grdFacturas[0]->rowCount(), 1);
    EXPECT_EQ(v.grdFacturas[0]->item(0, 5)->text(), QStringLiteral("CLIENTE SL"));
}

TEST(ZUNO06, TheBookListsChangesAndDeletesOnlyTheDeclarantsInvoices) {
    BaseUsuario b;
    LibroFacturas otro(b.bd.path(), kOtro);
    Factura ajena;
    ajena.intEjercicio = 2006;
    ajena.intNumero = 1;
    // An invoice of the other declarant in the same database, which no step below may list,
    // number, change or delete.
    otro.Alta(Libro::Emitidas, ajena);

    // The NIF as the parameter file may hold it: blanks and small letters.
    LibroFacturas libro(b.bd.path(), QStringLiteral(" 12345678z "));
    EXPECT_TRUE(libro.lista(Libro::Emitidas).isEmpty());
    // 1 although the other declarant already has number 1 in 2006; after one invoice it is 2,
    // while the received book still offers 1.
    EXPECT_EQ(libro.intSiguienteNumero(Libro::Emitidas, 2006), 1);
    Factura f;
    f.intEjercicio = 2006;
    f.intNumero = 1;
    f.curBase = Currency::fromPlainText(QStringLiteral("100"));
    libro.Alta(Libro::Emitidas, f);
    EXPECT_EQ(libro.intSiguienteNumero(Libro::Emitidas, 2006), 2);
    EXPECT_EQ(libro.intSiguienteNumero(Libro::Recibidas, 2006), 1);
    // One number once a year.
    EXPECT_THROW(libro.Alta(Libro::Emitidas, f), RuntimeError);

    f.intNumero = 5;
    f.strNombre = QStringLiteral("CAMBIADO");
    // Keyed by the old year and number (2006, 1) while f carries number 5, so the invoice is
    // renumbered.
    libro.Modificar(Libro::Emitidas, 2006, 1, f);
    ASSERT_EQ(libro.lista(Libro::Emitidas).size(), 1);
    EXPECT_EQ(libro.lista(Libro::Emitidas).front().intNumero, 5);
    EXPECT_EQ(b.fila(QStringLiteral("EMITIDAS"), kNif, 2006, 5).value(3), QStringLiteral("CAMBIADO"));
    // An invoice that is not there is a failure, not a silent success.
    EXPECT_THROW(libro.Modificar(Libro::Emitidas, 2006, 1, f), RuntimeError);
    EXPECT_THROW(libro.Baja(Libro::Emitidas, 2006, 1), RuntimeError);
    libro.Baja(Libro::Emitidas, 2006, 5);
    EXPECT_TRUE(libro.lista(Libro::Emitidas).isEmpty());
    EXPECT_EQ(otro.lista(Libro::Emitidas).size(), 1);
}

TEST(ZUNO06, WrongInputIsToldAndNothingIsStored) {
    FakePrompts prompts;
    BaseUsuario b;
    VentanaFacturas v(ParametrosFacturas::leer(b.ini));
    LibroFacturas libro(b.bd.path(), kNif);
    Factura f;
    f.intEjercicio = 2006;
    f.intNumero = 7;
    libro.Alta(Libro::Emitidas, f);
    v.Cargar();

    // One message per rejected submission, in this order; each leaves the dialog open.
    prompts.expectMessage(QStringLiteral("El importe de 'Base imponible' no es válido."));
    prompts.expectMessage(QStringLiteral("La fecha de la factura no es del ejercicio."));
    prompts.expectMessage(QStringLiteral("Ya existe una factura con ese número en el ejercicio."));
    DialogDriver d;
    d.then(QStringLiteral("DialogoFactura"),
           [](QWidget* w) {
               auto* dlg = static_cast<DialogoFactura*>(w);
               // "12x" is not an amount; then the base is fixed but the date falls in 2005; then
               // the date is fixed and number 7 clashes with the invoice added before.
               rellenar(dlg, 2006, 7, QStringLiteral("12x"), QStringLiteral("16"));
               dlg->cmdAceptar->click();
               dlg->txtBase->setText(QStringLiteral("100"));
               dlg->dtFecha->setDate(QDate(2005, 1, 1));
               dlg->cmdAceptar->click();
               dlg->dtFecha->setDate(QDate(2006, 1, 1));
               dlg->cmdAceptar->click(); // the number is taken: the form opens again
           })
        .then(
            QStringLiteral("DialogoFactura"),
            [](QWidget* w) { static_cast<DialogoFactura*>(w)->cmdCancelar->click(); }, true);
    v.Cmd_Click(0);
    esperar(d);
    EXPECT_EQ(prompts.messageCount(), 3);
    // Only the invoice added directly through libro is there.
    EXPECT_EQ(libro.lista(Libro::Emitidas).size(), 1);
}

TEST(ZUNO06, AMissingDatabaseIsToldAndTheBookStaysClosed) {
    FakePrompts prompts;
    prompts.expectMessage(QString());
    ParametrosFacturas p;
    p.strNif = kNif;
    // A path in a folder that does not exist; the last check shows that opening it made no file.
    p.strBaseDatos = QStringLiteral("/nonexistent/QARNOW06.MDB");
    VentanaFacturas v(p);
    EXPECT_FALSE(v.booAbierto());
    EXPECT_FALSE(v.Cmd[0]->isEnabled());
    EXPECT_FALSE(QFile::exists(p.strBaseDatos));
}

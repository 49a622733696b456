/*
 * Edits the two invoice books of one declarant. DialogoFactura is the modal form for one invoice:
 * it fills its fields from a Factura, keeps the quota and total in step while amounts are typed,
 * and reads the fields back into a Factura with checks. VentanaFacturas shows one table per book
 * and keeps each book's invoices in m_facturas, whose index matches the tab and the grid. Every
 * button goes through Cmd_Click. Nueva, Modificar and Borrar run the form until its input holds,
 * write through LibroFacturas, and then call Cargar to reload both tables from the database.
 */
#include "VentanaFacturas.h"

#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "library/BFG_FOR.h"

#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Stored dates use this form; the form and the tables show dd/MM/yyyy instead.
const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");
const QString kMoneda = QStringLiteral("E");
// The years an invoice may belong to: the form's year spin box takes only these, and Nueva clamps
// the current year into them, e.g. 2010 becomes 2007.
constexpr int kPrimerEjercicio = 2005;
constexpr int kUltimoEjercicio = 2007;

QString titulo(const QString& idioma) {
    return textFor(idioma, QStringLiteral("Libro de facturas"), QStringLiteral("Faktura liburua"));
}

// Screen text of an amount in the currency kMoneda, used for the form fields and the table cells
// alike.
QString pantalla(Currency c) {
    return BFG_FOR::strCurrencyVAL_PAN(c, kMoneda);
}

} // namespace

DialogoFactura::DialogoFactura(const QString& strIdioma, const QString& strTitulo, QWidget* parent)
    : QDialog(parent), m_strIdioma(strIdioma) {
    setObjectName(QStringLiteral("DialogoFactura"));
    setWindowTitle(strTitulo);
    setModal(true);
    // Picks the Basque or the Spanish text by the language given to the form.
    auto t = [&](const char* es, const char* eu) {
        return textFor(m_strIdioma, QString::fromUtf8(es), QString::fromUtf8(eu));
    };

    spnEjercicio = new QSpinBox(this);
    spnEjercicio->setRange(kPrimerEjercicio, kUltimoEjercicio);
    spnNumero = new QSpinBox(this);
    spnNumero->setRange(1, 999999999);
    txtSerie = new QLineEdit(this);
    txtSerie->setMaxLength(20);
    dtFecha = new QDateEdit(this);
    dtFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtFecha->setCalendarPopup(true);
    txtNif = new QLineEdit(this);
    txtNif->setMaxLength(15);
    txtNombre = new QLineEdit(this);
    txtNombre->setMaxLength(100);
    txtBase = new QLineEdit(this);
    txtTipo = new QLineEdit(this);
    txtCuota = new QLineEdit(this);
    txtRecargo = new QLineEdit(this);
    txtTotal = new QLineEdit(this);
    txtTotal->setReadOnly(true);
    txtTotal->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* c : {txtBase, txtTipo, txtCuota, txtRecargo, txtTotal})
        c->setAlignment(Qt::AlignRight);

    auto* form = new QFormLayout;
    form->addRow(t("Ejercicio", "Ekitaldia"), spnEjercicio);
    form->addRow(t("Número", "Zenbakia"), spnNumero);
    form->addRow(t("Serie", "Seriea"), txtSerie);
    form->addRow(t("Fecha", "Data"), dtFecha);
    form->addRow(t("NIF", "IFZ"), txtNif);
    form->addRow(t("Nombre o razón social", "Izena edo sozietatearen izena"), txtNombre);
    form->addRow(t("Base imponible", "Zerga-oinarria"), txtBase);
    form->addRow(t("Tipo (%)", "Tasa (%)"), txtTipo);
    form->addRow(t("Cuota", "Kuota"), txtCuota);
    form->addRow(t("Recargo", "Errekargua"), txtRecargo);
    form->addRow(t("Total", "Guztira"), txtTotal);

    cmdAceptar = new QPushButton(t("&Aceptar", "&Onartu"), this);
    cmdCancelar = new QPushButton(t("&Cancelar", "&Utzi"), this);
    // Neither button becomes the default button by taking focus.
    cmdAceptar->setAutoDefault(false);
    cmdCancelar->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botones);

    // The quota follows the base and the rate until the user types it; the
    // total always follows.
    connect(txtBase, &QLineEdit::editingFinished, this, [this] { Recalcular(true); });
    connect(txtTipo, &QLineEdit::editingFinished, this, [this] { Recalcular(true); });
    connect(txtCuota, &QLineEdit::editingFinished, this, [this] { Recalcular(false); });
    connect(txtRecargo, &QLineEdit::editingFinished, this, [this] { Recalcular(false); });
    // Moving the year moves the date to 1 January of that year unless the date is already in it,
    // so the year check in booLeerFactura keeps passing: date 15/03/2006 with year set to 2007
    // becomes 01/01/2007.
    connect(spnEjercicio, &QSpinBox::valueChanged, this, [this](int ejercicio) {
        if (dtFecha->date().year() != ejercicio) dtFecha->setDate(QDate(ejercicio, 1, 1));
    });
    // The invoice read here is only a check and is then dropped; the dialog closes only when every
    // field holds, and the caller reads the fields again after exec.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        Factura f;
        if (booLeerFactura(f)) accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoFactura::MostrarFactura(const Factura& f) {
    // The spin boxes clamp out-of-range values, so a stored year outside 2005–2007 shows as the
    // nearest bound.
    spnEjercicio->setValue(f.intEjercicio);
    spnNumero->setValue(f.intNumero);
    txtSerie->setText(f.strSerie);
    const QDate fecha = QDate::fromString(f.strFecha, kFormatoFecha);
    // An empty or unparsable stored date falls back to 1 January of the year now shown.
    dtFecha->setDate(fecha.isValid() ? fecha : QDate(spnEjercicio->value(), 1, 1));
    txtNif->setText(f.strNif);
    txtNombre->setText(f.strNombre);
    txtBase->setText(pantalla(f.curBase));
    txtTipo->setText(pantalla(f.curTipo));
    txtCuota->setText(pantalla(f.curCuota));
    txtRecargo->setText(pantalla(f.curRecargo));
    txtTotal->setText(pantalla(f.curTotal));
}

// Any exception, whether from the character check below or from splitting and building the amount,
// ends in the same message naming the field, moves focus to it and returns false; importe is
// changed only on success.
bool DialogoFactura::booImporte(QLineEdit* caja, const QString& strEtiqueta, Currency& importe) {
    const QString texto = trimBlanks(caja->text());
    try {
        // Digits, one sign and the separators; anything else is not an amount.
        for (QChar ch : texto)
            if (!ch.isDigit() && ch != QLatin1Char('.') && ch != QLatin1Char(',') && ch != QLatin1Char('-') &&
                ch != QLatin1Char('+'))
                throw RuntimeError(QString());
        QString signo, enteros, decimales;
        BFG_FOR::voidTrocearNumeroPantalla(texto, signo, enteros, decimales);
        importe = BFG_FOR::curCrearCurrency(signo, enteros, decimales, kMoneda);
        return true;
    } catch (...) {
        msgBox(textFor(m_strIdioma, QStringLiteral("El importe de '%1' no es válido."),
                       QStringLiteral("'%1' zenbatekoa ez da zuzena."))
                   .arg(strEtiqueta),
               Msg::Information, windowTitle());
        caja->setFocus();
        return false;
    }
}

// booCuota is true when base or rate was edited. Then the quota is computed again from them, and
// in every case the total is set to base + quota + surcharge. When base, rate or surcharge cannot
// be read, nothing changes.
void DialogoFactura::Recalcular(bool booCuota) {
    Currency base, tipo, cuota, recargo;
    auto leer = [](QLineEdit* caja, Currency& c) {
        try {
            QString signo, enteros, decimales;
            BFG_FOR::voidTrocearNumeroPantalla(trimBlanks(caja->text()), signo, enteros, decimales);
            c = BFG_FOR::curCrearCurrency(signo, enteros, decimales, kMoneda);
            return true;
        } catch (...) {
            return false;
        }
    };
    if (!leer(txtBase, base) || !leer(txtTipo, tipo) || !leer(txtRecargo, recargo)) return;
    try {
        // Only when both base and rate hold text; with either blank, the quota the user typed
        // stays.
        if (booCuota && !trimBlanks(txtBase->text()).isEmpty() && !trimBlanks(txtTipo->text()).isEmpty())
            txtCuota->setText(pantalla(Factura::curCuotaDe(base, tipo)));
        // The quota is read after it may have been rewritten, so the total uses the value shown.
        if (!leer(txtCuota, cuota)) return;
        txtTotal->setText(pantalla(base + cuota + recargo));
    } catch (...) {
        // An amount out of range shows no total; Aceptar tells the user.
        txtTotal->clear();
    }
}

// Fills f from the fields in screen order and stops at the first value that does not hold, after
// telling the user and focusing that field. The NIF is upper-cased. The total is computed from the
// parts, never read from its box, and is then shown.
bool DialogoFactura::booLeerFactura(Factura& f) {
    auto t = [&](const char* es, const char* eu) {
        return textFor(m_strIdioma, QString::fromUtf8(es), QString::fromUtf8(eu));
    };
    f.intEjercicio = spnEjercicio->value();
    f.intNumero = spnNumero->value();
    f.strSerie = trimBlanks(txtSerie->text());
    f.strFecha = dtFecha->date().toString(kFormatoFecha);
    f.strNif = trimBlanks(txtNif->text()).toUpper();
    f.strNombre = trimBlanks(txtNombre->text());
    // Example: year 2006 with date 31/12/2005 is refused here.
    if (dtFecha->date().year() != f.intEjercicio) {
        msgBox(t("La fecha de la factura no es del ejercicio.", "Fakturaren data ez da ekitaldikoa."),
               Msg::Information, windowTitle());
        dtFecha->setFocus();
        return false;
    }
    if (!booImporte(txtBase, t("Base imponible", "Zerga-oinarria"), f.curBase)) return false;
    if (!booImporte(txtTipo, t("Tipo (%)", "Tasa (%)"), f.curTipo)) return false;
    if (!booImporte(txtCuota, t("Cuota", "Kuota"), f.curCuota)) return false;
    if (!booImporte(txtRecargo, t("Recargo", "Errekargua"), f.curRecargo)) return false;
    // Adding the parts can throw when the sum goes beyond what Currency holds; that is reported as
    // a total too large.
    try {
        f.curTotal = f.curTotalDe();
    } catch (...) {
        msgBox(t("El total de la factura es demasiado grande.", "Fakturaren guztizkoa handiegia da."),
               Msg::Information, windowTitle());
        return false;
    }
    txtTotal->setText(pantalla(f.curTotal));
    return true;
}

// Builds the two tabs and the buttons, then opens the book inside trappedVoid. A blank NIF or an
// unopenable database is reported and leaves m_libro null.
VentanaFacturas::VentanaFacturas(const ParametrosFacturas& parametros, QWidget* parent)
    : QDialog(parent), m_parametros(parametros) {
    setObjectName(QStringLiteral("VentanaFacturas"));
    setWindowTitle(titulo(m_parametros.strIdioma) + QStringLiteral(" - ") + trimBlanks(m_parametros.strNif));
    resize(900, 500);

    tabLibros = new QTabWidget(this);
    const QStringList cabeceras{
        tr2("Ejercicio", "Ekitaldia"), tr2("Número", "Zenbakia"), tr2("Serie", "Seriea"),
        tr2("Fecha", "Data"),          tr2("NIF", "IFZ"),         tr2("Nombre", "Izena"),
        tr2("Base", "Oinarria"),       tr2("Tipo", "Tasa"),       tr2("Cuota", "Kuota"),
        tr2("Recargo", "Errekargua"),  tr2("Total", "Guztira")};
    const QString pestanas[2] = {tr2("Facturas emitidas", "Jaulkitako fakturak"),
                                 tr2("Facturas recibidas", "Jasotako fakturak")};
    for (int i = 0; i < 2; ++i) {
        // Tab i, grid i and m_facturas[i] belong together: 0 is the issued book and 1 the received
        // one, and libroActual, Cargar and booSeleccionada all rely on that order.
        auto* g = new QTableWidget(0, static_cast<int>(cabeceras.size()), tabLibros);
        g->setObjectName(QStringLiteral("grdFacturas_%1").arg(i));
        g->setHorizontalHeaderLabels(cabeceras);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->setVisible(false);
        g->horizontalHeader()->setStretchLastSection(true);
        // Double-clicking a row acts as Modificar on the current row.
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { Cmd_Click(1); });
        grdFacturas[i] = g;
        tabLibros->addTab(g, pestanas[i]);
    }

    const QString textos[4] = {tr2("&Nueva", "&Berria"), tr2("&Modificar", "&Aldatu"),
                               tr2("&Borrar", "&Ezabatu"), tr2("&Salir", "&Irten")};
    auto* botones = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Cmd[i] = new QPushButton(textos[i], this);
        Cmd[i]->setObjectName(QStringLiteral("Cmd_%1").arg(i));
        Cmd[i]->setAutoDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        // The stretch keeps Salir apart at the right.
        if (i == 3) botones->addStretch();
        botones->addWidget(Cmd[i]);
    }
    auto* raiz = new QVBoxLayout(this);
    auto* nif = new QLabel(tr2("Declarante: ", "Aitortzailea: ") + trimBlanks(m_parametros.strNif), this);
    raiz->addWidget(nif);
    raiz->addWidget(tabLibros);
    raiz->addLayout(botones);

    trappedVoid(titulo(m_parametros.strIdioma), [&] {
        if (trimBlanks(m_parametros.strNif).isEmpty())
            throw RuntimeError(
                tr2("No se ha indicado el NIF del declarante.", "Ez da aitortzailearen IFZ adierazi."));
        m_libro = std::make_unique<LibroFacturas>(m_parametros.strBaseDatos, m_parametros.strNif);
    });
    // Nueva, Modificar and Borrar work only with the book open; Salir always stays enabled.
    for (int i = 0; i < 3; ++i)
        Cmd[i]->setEnabled(booAbierto());
    Cargar();
}

VentanaFacturas::~VentanaFacturas() = default;

QString VentanaFacturas::tr2(const char* espanol, const char* euskera) const {
    return textFor(m_parametros.strIdioma, QString::fromUtf8(espanol), QString::fromUtf8(euskera));
}

Libro VentanaFacturas::libroActual() const {
    // Any tab other than 1 counts as the issued book.
    return tabLibros->currentIndex() == 1 ? Libro::Recibidas : Libro::Emitidas;
}

// Reads both books again and rebuilds each grid with one row per invoice in list order, so a row
// index is also an index into m_facturas. Does nothing when the book is not open, and errors are
// reported through trappedVoid.
void VentanaFacturas::Cargar() {
    trappedVoid(titulo(m_parametros.strIdioma), [&] {
        if (!m_libro) return;
        for (int i = 0; i < 2; ++i) {
            m_facturas[i] = m_libro->lista(i == 0 ? Libro::Emitidas : Libro::Recibidas);
            QTableWidget* g = grdFacturas[i];
            g->setRowCount(static_cast<int>(m_facturas[i].size()));
            int fila = 0;
            for (const Factura& f : m_facturas[i]) {
                const QString fecha =
                    QDate::fromString(f.strFecha, kFormatoFecha).toString(QStringLiteral("dd/MM/yyyy"));
                const QStringList celdas{QString::number(f.intEjercicio),
                                         QString::number(f.intNumero),
                                         f.strSerie,
                                         fecha.isEmpty() ? f.strFecha : fecha,
                                         f.strNif,
                                         f.strNombre,
                                         pantalla(f.curBase),
                                         pantalla(f.curTipo),
                                         pantalla(f.curCuota),
                                         pantalla(f.curRecargo),
                                         pantalla(f.curTotal)};
                for (int c = 0; c < celdas.size(); ++c) {
                    auto* item = new QTableWidgetItem(celdas[c]);
                    // Columns 6 to 10 hold amounts and are right-aligned.
                    if (c >= 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    g->setItem(fila, c, item);
                }
                ++fila;
            }
        }
    });
}

bool VentanaFacturas::booSeleccionada(Factura& factura) const {
    const int i = tabLibros->currentIndex();
    // currentRow is -1 when no row is current; both that and a stale row past the list return
    // false.
    const int fila = grdFacturas[i]->currentRow();
    if (fila < 0 || fila >= m_facturas[i].size()) return false;
    factura = m_facturas[i][fila];
    return true;
}

void VentanaFacturas::Cmd_Click(int index) {
    // Each action runs under trappedVoid, so a RuntimeError from Alta, Modificar or Baja is shown
    // as a message and skips the reload that follows the failed call.
    trappedVoid(titulo(m_parametros.strIdioma), [&] {
        switch (index) {
        case 0:
            if (m_libro) Nueva();
            return;
        case 1:
            if (m_libro) Modificar();
            return;
        case 2:
            if (m_libro) Borrar();
            return;
        case 3:
            accept();
            return;
        default:
            return;
        }
    });
}

// Proposes the clamped current year, the next free number of that year in the current book and 1
// January of that year.
void VentanaFacturas::Nueva() {
    const Libro libro = libroActual();
    DialogoFactura dlg(m_parametros.strIdioma, tabLibros->tabText(tabLibros->currentIndex()), this);
    Factura f;
    f.intEjercicio = qBound(kPrimerEjercicio, QDate::currentDate().year(), kUltimoEjercicio);
    f.intNumero = m_libro->intSiguienteNumero(libro, f.intEjercicio);
    f.strFecha = QDate(f.intEjercicio, 1, 1).toString(kFormatoFecha);
    dlg.MostrarFactura(f);
    // Each failed check reopens the same dialog with what the user typed; Cancelar leaves without
    // writing or reloading.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted) return;
        if (!dlg.booLeerFactura(f)) continue;
        // A duplicate year and number is caught here with a clear message, before Alta would fail
        // on it.
        if (m_libro->booExiste(libro, f.intEjercicio, f.intNumero)) {
            msgBox(tr2("Ya existe una factura con ese número en el ejercicio.",
                       "Badago zenbaki hori duen faktura bat ekitaldian."),
                   Msg::Information, dlg.windowTitle());
            continue;
        }
        m_libro->Alta(libro, f);
        break;
    }
    Cargar();
}

// Edits the selected invoice of the current tab.
void VentanaFacturas::Modificar() {
    const Libro libro = libroActual();
    Factura anterior;
    if (!booSeleccionada(anterior)) return;
    DialogoFactura dlg(m_parametros.strIdioma, tabLibros->tabText(tabLibros->currentIndex()), this);
    dlg.MostrarFactura(anterior);
    Factura f;
    for (;;) {
        if (dlg.exec() != QDialog::Accepted) return;
        if (!dlg.booLeerFactura(f)) continue;
        // The existence check runs only when year or number changed, because the unchanged key
        // always exists: it is the invoice being edited.
        const bool otraClave = f.intEjercicio != anterior.intEjercicio || f.intNumero != anterior.intNumero;
        if (otraClave && m_libro->booExiste(libro, f.intEjercicio, f.intNumero)) {
            msgBox(tr2("Ya existe una factura con ese número en el ejercicio.",
                       "Badago zenbaki hori duen faktura bat ekitaldian."),
                   Msg::Information, dlg.windowTitle());
            continue;
        }
        // The row is found by its old key, so changing year or number moves the invoice.
        m_libro->Modificar(libro, anterior.intEjercicio, anterior.intNumero, f);
        break;
    }
    Cargar();
}

// Deletes the selected invoice after a yes/no question whose default button is the second one.
void VentanaFacturas::Borrar() {
    const Libro libro = libroActual();
    Factura f;
    if (!booSeleccionada(f)) return;
    const int respuesta = msgBox(
        tr2("¿Desea borrar la factura %1 del ejercicio %2?", "%2 ekitaldiko %1 faktura ezabatu nahi duzu?")
            .arg(f.intNumero)
            .arg(f.intEjercicio),
        Msg::YesNo | Msg::Question | Msg::DefaultButton2, titulo(m_parametros.strIdioma));
    // Any answer but Yes leaves the book and the tables untouched.
    if (respuesta != Msg::Yes) return;
    m_libro->Baja(libro, f.intEjercicio, f.intNumero);
    Cargar();
}

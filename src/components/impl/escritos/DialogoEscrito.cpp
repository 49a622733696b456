/*
 * Builds and runs the dialog for one of three kinds of letter. The constructor lays out the
 * declarant's data boxes, filled from a copy of DatosEscrito, then one check box for each concept
 * that has a text, and then a free text box. strHtmlImpreso reads what those widgets hold at that
 * moment into an HTML page. booImprimir renders that page with QTextDocument, either on a printer
 * when hayImpresora says one exists, or into an A4 PDF at a path the user picks. Every screen and
 * print text comes from kTextos by key, in Spanish or Basque as textFor chooses from the language
 * string.
 */
#include "DialogoEscrito.h"

#include "components/AnchoTexto.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

namespace {

// One entry per key, with its Spanish text and its Basque text.
struct Texto {
    const char* clave;
    const char* cas;
    const char* eus;
};
// t() searches this table in order by key, so a key missing here is shown as the bare key.
const Texto kTextos[] = {
    {"datos", "Datos del declarante", "Aitortzailearen datuak"},
    {"nif", "NIF", "IFZ"},
    {"nombre", "Apellidos y nombre o razón social", "Abizenak eta izena edo sozietatearen izena"},
    {"domicilio", "Domicilio", "Helbidea"},
    {"numero", "Número", "Zenbakia"},
    {"escalera", "Escalera", "Eskailera"},
    {"piso", "Piso", "Solairua"},
    {"puerta", "Puerta", "Atea"},
    {"municipio", "Municipio", "Udalerria"},
    {"cpo", "Código postal", "Posta-kodea"},
    {"provincia", "Provincia", "Probintzia"},
    {"telefono", "Teléfono", "Telefonoa"},
    {"email", "Correo electrónico", "Posta elektronikoa"},
    {"conceptos", "Conceptos", "Kontzeptuak"},
    {"ninguno", "Ninguno", "Bat ere ez"},
    {"texto", "Texto del escrito", "Idazkiaren testua"},
    {"imprimir", "&Imprimir", "&Inprimatu"},
    {"salir", "&Salir", "&Irten"},
    {"modelo", "Modelo", "Eredua"},
    {"prueba", "VERSIÓN DE PRUEBA", "PROBA-BERTSIOA"},
    {"fecha", "Fecha", "Data"},
    {"firma", "Firma", "Sinadura"},
    {"guardar", "Guardar el escrito en PDF", "Idazkia PDF fitxategian gorde"},
    {"filtro", "Documentos PDF (*.pdf)", "PDF dokumentuak (*.pdf)"},
    {"noPdf", "No se ha podido crear el archivo '%1'.", "Ezin izan da '%1' fitxategia sortu."},
    {"noImpresora", "No se ha podido imprimir el escrito.", "Ezin izan da idazkia inprimatu."},
};

// Every label and typed value that goes into the printed HTML passes through here, so characters
// such as < and & print as themselves instead of being read as markup.
QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

// Text items joined by blanks, the empty ones left out.
QString unir(std::initializer_list<QString> partes, const QString& separador = QStringLiteral(" ")) {
    QStringList l;
    // Each part is trimmed before it joins, so {"Mayor", "  ", " 3"} gives "Mayor 3", with no
    // doubled blanks.
    for (const QString& p : partes)
        if (!trimBlanks(p).isEmpty()) l << trimBlanks(p);
    return l.join(separador);
}

// Suggested name for the PDF file. Recurso, and any value outside the switch, fall through to the
// last return.
QString nombreFichero(TipoEscrito tipo) {
    switch (tipo) {
    case TipoEscrito::Rectificacion:
        return QStringLiteral("Escrito_Rectificacion.pdf");
    case TipoEscrito::Requerimiento:
        return QStringLiteral("Contestacion_Requerimiento.pdf");
    case TipoEscrito::Recurso:
        break;
    }
    return QStringLiteral("Recurso_Reposicion.pdf");
}

} // namespace

// Recurso breaks out to the final return, which also covers any other value of the enum. textFor
// chooses the Spanish or the Basque text according to strIdioma.
QString DialogoEscrito::strTitulo(TipoEscrito tipo, const QString& strIdioma) {
    switch (tipo) {
    case TipoEscrito::Rectificacion:
        return textFor(strIdioma, QStringLiteral("Escrito de rectificación"),
                       QStringLiteral("Zuzenketa-idazkia"));
    case TipoEscrito::Requerimiento:
        return textFor(strIdioma, QStringLiteral("Contestación a requerimiento"),
                       QStringLiteral("Errekerimenduari erantzuna"));
    case TipoEscrito::Recurso:
        break;
    }
    return textFor(strIdioma, QStringLiteral("Recurso de reposición"),
                   QStringLiteral("Berraztertzeko errekurtsoa"));
}

// Linear strcmp search over kTextos. An unknown key comes back as its own Latin-1 text, so a
// mistyped key shows up on screen instead of failing.
QString DialogoEscrito::t(const char* clave) const {
    for (const Texto& x : kTextos)
        if (std::strcmp(x.clave, clave) == 0)
            return textFor(m_idioma, QString::fromUtf8(x.cas), QString::fromUtf8(x.eus));
    return QString::fromLatin1(clave);
}

DialogoEscrito::DialogoEscrito(TipoEscrito tipo, const DatosEscrito& datos, const QString& strIdioma,
                               const QString& strModelo, bool booPrueba, QWidget* parent)
    : QDialog(parent), m_tipo(tipo), m_datos(datos), m_idioma(strIdioma), m_modelo(strModelo),
      m_prueba(booPrueba) {
    // Each kind gives the dialog its own object name. A value outside the three leaves the name
    // unset.
    switch (tipo) {
    case TipoEscrito::Rectificacion:
        setObjectName(QStringLiteral("ImpresoRectificacion"));
        break;
    case TipoEscrito::Requerimiento:
        setObjectName(QStringLiteral("ImpresoRequerimiento"));
        break;
    case TipoEscrito::Recurso:
        setObjectName(QStringLiteral("ImpresoRecurso"));
        break;
    }
    // hayImpresora is a public std::function rather than a method, so it can be replaced before
    // booImprimir runs. By default it reports whether Qt lists any printer name, and when it
    // returns false, printing goes to a PDF file instead.
    hayImpresora = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };

    QString caption = strTitulo(tipo, strIdioma);
    // Test mode only adds a mark, here to the window title and in strHtmlImpreso to the top of the
    // page.
    if (booPrueba) caption += QStringLiteral(" - ") + t("prueba");
    setWindowTitle(caption);

    auto* raiz = new QVBoxLayout(this);
    auto* lblTitulo = new QLabel(strTitulo(tipo, strIdioma), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    // The title is drawn 1.3 times the label's default size, so 9 pt becomes 11.7 pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lblTitulo->setFont(grande);
    raiz->addWidget(lblTitulo);
    QString asunto = t("modelo") + QLatin1Char(' ') + strModelo;
    // The additional concept joins the subject only when indicador is set and the concept is not
    // blank. strHtmlImpreso repeats the same rule, so the two must change together.
    if (datos.indicador && !trimBlanks(datos.conceptoAdicional).isEmpty())
        asunto += QStringLiteral(" - ") + datos.conceptoAdicional;
    auto* lblAsunto = new QLabel(asunto, this);
    lblAsunto->setObjectName(QStringLiteral("lblAsunto"));
    QFont negrita = lblAsunto->font();
    negrita.setBold(true);
    lblAsunto->setFont(negrita);
    raiz->addWidget(lblAsunto);

    auto* fraDatos = new QGroupBox(t("datos"), this);
    auto* formulario = new QFormLayout(fraDatos);
    // Short boxes are as wide as their longest value; the others share the rest.
    auto caja = [&](const char* nombre, const QString& valor, int maximo, int anchoFijo = 0) {
        auto* e = new QLineEdit(valor, fraDatos);
        e->setObjectName(QStringLiteral("txt") + QString::fromLatin1(nombre));
        e->setMaxLength(maximo);
        // The fixed width is the advance of anchoFijo 'W' characters plus 12 pixels, so the NIF
        // box has room for nine wide letters. A fixed width also sets maximumWidth, which fila
        // reads to decide how the box stretches.
        if (anchoFijo > 0)
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(anchoFijo, QLatin1Char('W'))) + 12);
        return e;
    };
    txtNIF = caja("NIF", datos.nif, 9, 9);
    txtNombre = caja("Nombre", datos.nombre, 120);
    // The declarant's name shows whole, however long: the box is at least as
    // wide as the name it starts with, and the dialog with it.
    txtNombre->setMinimumWidth(AnchoTexto::intCaja(txtNombre, datos.nombre));
    txtDomicilio = caja("Domicilio", datos.domicilio, 120);
    txtNumero = caja("Numero", datos.numero, 10, 5);
    txtEscalera = caja("Escalera", datos.escalera, 10, 4);
    txtPiso = caja("Piso", datos.piso, 10, 4);
    txtPuerta = caja("Puerta", datos.puerta, 10, 4);
    txtMunicipio = caja("Municipio", datos.municipio, 60);
    txtCPO = caja("CPO", datos.cpo, 5, 5);
    txtProvincia = caja("Provincia", datos.provincia, 60);
    txtTelefono = caja("Telefono", datos.telefono, 20, 12);
    txtEmail = caja("Email", datos.email, 120);
    // One row: its first box under the label column, then the others with their labels.
    auto fila = [&](const char* etiqueta, QLineEdit* primera,
                    std::initializer_list<std::pair<const char*, QLineEdit*>> resto, bool estirar) {
        auto* linea = new QHBoxLayout;
        // A box without a fixed width keeps maximumWidth at QWIDGETSIZE_MAX and gets stretch 1,
        // while a fixed box gets 0, so only the free boxes share the spare room in the row.
        linea->addWidget(primera, primera->maximumWidth() == QWIDGETSIZE_MAX ? 1 : 0);
        for (const auto& [texto, e] : resto) {
            auto* l = new QLabel(t(texto), fraDatos);
            l->setBuddy(e);
            linea->addSpacing(8);
            linea->addWidget(l);
            linea->addWidget(e, e->maximumWidth() == QWIDGETSIZE_MAX ? 1 : 0);
        }
        // The trailing stretch keeps a row of fixed-width boxes packed to the left instead of
        // spread across the dialog.
        if (estirar) linea->addStretch(1);
        auto* l = new QLabel(t(etiqueta), fraDatos);
        l->setBuddy(primera);
        formulario->addRow(l, linea);
    };
    fila("nif", txtNIF, {{"telefono", txtTelefono}}, true);
    fila("nombre", txtNombre, {}, false);
    fila("domicilio", txtDomicilio, {}, false);
    fila("numero", txtNumero, {{"escalera", txtEscalera}, {"piso", txtPiso}, {"puerta", txtPuerta}}, true);
    fila("cpo", txtCPO, {{"municipio", txtMunicipio}}, false);
    fila("provincia", txtProvincia, {{"email", txtEmail}}, false);
    raiz->addWidget(fraDatos);

    auto* fraConceptos = new QGroupBox(t("conceptos"), this);
    auto* listaConceptos = new QGridLayout(fraConceptos);
    // With no concept collection the group box stays empty. Items are read one-based, from 1 to
    // count().
    if (datos.conceptos) {
        int n = 0;
        for (int i = 1; i <= datos.conceptos->count(); ++i) {
            const Value& v = datos.conceptos->item(i);
            // A concept without a text keeps its place but offers nothing.
            const QString texto = v.isObject() ? QString() : v.toText();
            // Blank items are skipped, so n counts only the boxes shown, while i keeps the item's
            // place in the list. chkConceptos pairs each box with that original one-based
            // position.
            if (trimBlanks(texto).isEmpty()) continue;
            auto* chk = new QCheckBox(texto, fraConceptos);
            chk->setObjectName(QStringLiteral("chkConcepto_%1").arg(i));
            // Two columns, filled row by row: n = 0 goes to (0,0), n = 1 to (0,1) and n = 2 to
            // (1,0).
            listaConceptos->addWidget(chk, n / 2, n % 2);
            chkConceptos.emplace_back(i, chk);
            ++n;
        }
    }
    raiz->addWidget(fraConceptos);

    raiz->addWidget(new QLabel(t("texto"), this));
    txtTexto = new QPlainTextEdit(this);
    txtTexto->setObjectName(QStringLiteral("txtTexto"));
    txtTexto->setMinimumHeight(160);
    // Stretch 1 gives the text box all the height the dialog gains when it grows.
    raiz->addWidget(txtTexto, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    cmdImprimir = new QPushButton(t("imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdSalir = new QPushButton(t("salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    for (QPushButton* b : {cmdImprimir, cmdSalir}) {
        // With autoDefault off, neither button becomes the dialog's default button when it takes
        // the focus.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    // Salir only accepts the dialog. What the user typed lives in the widgets alone and is not
    // written back into any DatosEscrito.
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 560);
}

// Collects the texts of the checked boxes in the order the boxes were made, which is the list
// order. The stored position is not used here.
QStringList DialogoEscrito::conceptosElegidos() const {
    QStringList l;
    for (const auto& [posicion, chk] : chkConceptos)
        if (chk->isChecked()) l << chk->text();
    return l;
}

// Reads the widgets' current text rather than m_datos, so the page prints what the user typed.
// Every data row is printed even when its value is empty.
QString DialogoEscrito::strHtmlImpreso() const {
    QString h = QStringLiteral("<html><body>");
    if (m_prueba) h += QStringLiteral("<p align=\"right\"><b>%1</b></p>").arg(esc(t("prueba")));
    h += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(esc(strTitulo(m_tipo, m_idioma).toUpper()));
    QString asunto = t("modelo") + QLatin1Char(' ') + m_modelo;
    if (m_datos.indicador && !trimBlanks(m_datos.conceptoAdicional).isEmpty())
        asunto += QStringLiteral(" - ") + m_datos.conceptoAdicional;
    h += QStringLiteral("<p align=\"center\">%1</p>").arg(esc(asunto));

    h += QStringLiteral("<h3>%1</h3><table cellpadding=\"3\">").arg(esc(t("datos")));
    auto fila = [&](const QString& etiqueta, const QString& valor) {
        h += QStringLiteral("<tr><td><b>%1:</b></td><td>%2</td></tr>").arg(esc(etiqueta), esc(valor));
    };
    fila(t("nif"), trimBlanks(txtNIF->text()));
    fila(t("nombre"), trimBlanks(txtNombre->text()));
    // The address line joins street, number and a comma-separated group of staircase, floor and
    // door, dropping the blank parts. For example "Mayor", "3", staircase "B", an empty floor and
    // door "2" give "Mayor 3 Escalera B, Puerta 2".
    fila(t("domicilio"),
         unir({txtDomicilio->text(), txtNumero->text(),
               unir({txtEscalera->text().isEmpty() ? QString()
                                                   : t("escalera") + QLatin1Char(' ') + txtEscalera->text(),
                     txtPiso->text().isEmpty() ? QString() : t("piso") + QLatin1Char(' ') + txtPiso->text(),
                     txtPuerta->text().isEmpty() ? QString()
                                                 : t("puerta") + QLatin1Char(' ') + txtPuerta->text()},
                    QStringLiteral(", "))}));
    // Postcode, town and province in brackets, where the brackets appear only for a province that
    // is not blank, as in "28001 Madrid (Madrid)".
    fila(t("municipio"),
         unir({txtCPO->text(), txtMunicipio->text(),
               trimBlanks(txtProvincia->text()).isEmpty()
                   ? QString()
                   : QLatin1Char('(') + trimBlanks(txtProvincia->text()) + QLatin1Char(')')}));
    fila(t("telefono"), trimBlanks(txtTelefono->text()));
    fila(t("email"), trimBlanks(txtEmail->text()));
    h += QStringLiteral("</table>");

    h += QStringLiteral("<h3>%1</h3>").arg(esc(t("conceptos")));
    const QStringList elegidos = conceptosElegidos();
    // With no box checked, a single "Ninguno" paragraph takes the place of the list.
    if (elegidos.isEmpty()) {
        h += QStringLiteral("<p>%1</p>").arg(esc(t("ninguno")));
    } else {
        h += QStringLiteral("<ul>");
        for (const QString& c : elegidos)
            h += QStringLiteral("<li>%1</li>").arg(esc(c));
        h += QStringLiteral("</ul>");
    }

    h += QStringLiteral("<h3>%1</h3>").arg(esc(t("texto")));
    // Each line of the text becomes its own paragraph. An empty line becomes a paragraph holding a
    // non-breaking space, so blank lines keep their height on paper.
    for (const QString& parrafo : txtTexto->toPlainText().split(QLatin1Char('\n')))
        h += QStringLiteral("<p>%1</p>").arg(parrafo.isEmpty() ? QStringLiteral("&nbsp;") : esc(parrafo));

    // Today's date at print time, written as day/month/four-digit year, followed by an empty line
    // and the signature label.
    h += QStringLiteral("<p>&nbsp;</p><p>%1: %2</p><p>&nbsp;</p><p>%3:</p>")
             .arg(esc(t("fecha")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                  esc(t("firma")));
    h += QStringLiteral("</body></html>");
    return h;
}

// The HTML is built once and used for either output. A QPrinter made without a printer name
// targets the system's default printer.
bool DialogoEscrito::booImprimir() {
    QTextDocument documento;
    documento.setHtml(strHtmlImpreso());
    const QString titulo = strTitulo(m_tipo, m_idioma);
    if (hayImpresora()) {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setDocName(titulo);
        documento.print(&impresora);
        // An error state after printing becomes a RuntimeError carrying the language's message.
        // The button handler runs this inside trappedVoid.
        if (impresora.printerState() == QPrinter::Error) throw RuntimeError(t("noImpresora"));
        return true;
    }
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested folder is Documents when Qt knows it and it exists, otherwise the home folder.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) carpeta = QDir::homePath();
    const QString ruta =
        prompts().saveFile(t("guardar"), QDir(carpeta).filePath(nombreFichero(m_tipo)), t("filtro"));
    // An empty path from the save prompt means nothing is printed, and the method returns false.
    if (ruta.isEmpty()) return false;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(ruta);
    // The PDF is always A4 at high resolution, whatever the default printer uses.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setDocName(titulo);
    pdf.setCreator(QStringLiteral("Orvandia"));
    documento.print(&pdf);
    // A file of zero bytes also counts as a failure, even when the printer state shows no error.
    if (pdf.printerState() == QPrinter::Error || QFileInfo(ruta).size() == 0)
        throw RuntimeError(t("noPdf").arg(ruta));
    return true;
}

void DialogoEscrito::cmdImprimir_Click() {
    // The true or false result is dropped here, so a cancelled PDF prompt ends as quietly as a
    // finished print.
    trappedVoid(strTitulo(m_tipo, m_idioma), [this] { booImprimir(); });
}

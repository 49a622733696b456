/*
 * Measures, in twips, how wide grid columns, labels and entry boxes must be to show a field's
 * widest value, using the field's type, length and decimals from the global object manager.
 * textoMayor builds a sample text for each type. AnchosColumnas takes the largest of the design
 * width, the title width and, for numeric columns or when booTextos, the cell width of that
 * sample. intEnsancharAlCampo measures a label or box against the sample and widens it through
 * Ensanchar only when it falls short. One twip is added after each pixel-to-twips conversion.
 */
#include "AnchosRejilla.h"

#include "VarGlobal.h"

#include "components/AnchoTexto.h"
#include "core/Currency.h"
#include "core/Geometry.h"
#include "core/RuntimeError.h"
#include "library/FuncConversionYColecciones.h"
#include "library/ctlTextBox.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace Diseno {

namespace {

// The widest text a field of that type and length can show.
QString textoMayor(const QString& tipo, int longitud, int decimales) {
    // Amount and real fields share one sample, a negative amount with eleven integer digits,
    // formatted with the field's own decimal count.
    if (tipo == QLatin1String("IMPORTE") || tipo == QLatin1String("REAL"))
        return FuncConversionYColecciones::strCurrencyMEM_PAN(
            Currency::fromPlainText(QStringLiteral("-99999999999.99")), true,
            static_cast<std::int16_t>(decimales), false);
    // A percentage never passes 100, so 100 with the field's decimals is its widest value.
    if (tipo == QLatin1String("PORCENTAJE"))
        return FuncConversionYColecciones::strCurrencyMEM_PAN(Currency::fromPlainText(QStringLiteral("100")),
                                                              false, static_cast<std::int16_t>(decimales),
                                                              false);
    // A whole number shows longitud nines, and at least one, so a zero-length field still measures
    // a digit: longitud 5 gives "99999".
    if (tipo == QLatin1String("ENTERO")) return QString(std::max(longitud, 1), QLatin1Char('9'));
    // Any other type repeats W longitud times; a zero or negative length gives an empty text,
    // leaving the column at its design and title width.
    return QString(std::max(longitud, 0), QLatin1Char('W'));
}

} // namespace

// Looks up the field's type, length and decimals and builds the sample from them.
QString strTextoMayor(const QString& objeto, const QString& campo) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    return textoMayor(objetos.strTipoCampo(objeto, campo), objetos.intLongitudCampo(objeto, campo),
                      objetos.intDecimalesCampo(objeto, campo));
}

std::vector<int> AnchosColumnas(const QTableView* rejilla, const QString& objetoFilas,
                                std::span<const ColumnaRejilla> columnas, const QString& idioma,
                                bool booTextos) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    // Columns pair with fields by position: column i measures field i of objetoFilas, and columns
    // past the last field keep their design width.
    const QStringList campos = objetos.lstNombresCampos(objetoFilas);
    const QFontMetrics titulo(rejilla->horizontalHeader()->font());
    // The margins a title leaves around its text.
    const int margenTitulo = 2 * rejilla->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rejilla) + 4;
    std::vector<int> anchos;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        int ancho = columnas[i].ancho;
        // A hidden column (width 0 or less) is left as it is, so it stays hidden.
        if (ancho > 0 && i < static_cast<std::size_t>(campos.size())) {
            const QString& campo = campos[static_cast<qsizetype>(i)];
            const QString tipo = objetos.strTipoCampo(objetoFilas, campo);
            int pixeles =
                titulo.horizontalAdvance(objetos.strEtiquetaCampo(objetoFilas, campo, idioma)) + margenTitulo;
            // Any type outside the four numeric ones counts as text.
            const bool texto = tipo != QLatin1String("IMPORTE") && tipo != QLatin1String("REAL") &&
                               tipo != QLatin1String("PORCENTAJE") && tipo != QLatin1String("ENTERO");
            // The title in the header font plus its margins: at 96 dpi, 90 pixels are 1350 twips,
            // so a design width of 1200 grows to 1351.
            ancho = std::max(ancho, pixelsToTwips(pixeles, rejilla->logicalDpiX()) + 1);
            // Numeric columns are measured against their sample every time; text columns only when
            // booTextos.
            if (!texto || booTextos) {
                const QString mayor = textoMayor(tipo, objetos.intLongitudCampo(objetoFilas, campo),
                                                 objetos.intDecimalesCampo(objetoFilas, campo));
                ancho = std::max(ancho, intAnchoCelda(rejilla, mayor, columnas[i].negrita));
            }
        }
        // Every column gets an entry, so the result has as many widths as columnas.
        anchos.push_back(ancho);
    }
    return anchos;
}

int intAnchoCelda(const QTableView* rejilla, const QString& texto, bool negrita) {
    QFont letra = rejilla->font();
    // Bold text is wider, so a marked column is measured in bold.
    letra.setBold(negrita);
    // The margins a cell leaves around its text.
    const int margen =
        2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1) + 4;
    return pixelsToTwips(QFontMetrics(letra).horizontalAdvance(texto) + margen, rejilla->logicalDpiX()) + 1;
}

int intAnchoEtiqueta(QLabel* etiqueta, const QString& texto) {
    // Polishing first applies the style's font and margins before they are read.
    etiqueta->ensurePolished();
    // The frame is the gap between the label's width and its contents rect; both margins and the
    // indent add to it, and a negative (default) indent counts as zero.
    const int margenes = etiqueta->width() - etiqueta->contentsRect().width() + 2 * etiqueta->margin() +
                         std::max(0, etiqueta->indent());
    return pixelsToTwips(etiqueta->fontMetrics().horizontalAdvance(texto) + margenes + 1,
                         etiqueta->logicalDpiX()) +
           1;
}

int intAnchoCaja(const QLineEdit* caja, const QString& texto) {
    // The pixel measure, frame and cursor included, comes from AnchoTexto::intCaja.
    return pixelsToTwips(AnchoTexto::intCaja(caja, texto), caja->logicalDpiX()) + 1;
}

int intEnsancharAlCampo(QWidget* control, const QString& objeto, const QString& campo,
                        const Arrastre& arrastre) {
    const QString mayor = strTextoMayor(objeto, campo);
    int necesita = 0;
    // Labels, ctlTextBox boxes and plain lines are measured; any other control is a RuntimeError.
    if (auto* etiqueta = qobject_cast<QLabel*>(control))
        necesita = intAnchoEtiqueta(etiqueta, mayor);
    else if (auto* caja = qobject_cast<ctlTextBox*>(control))
        // The box's line fills it.
        necesita = intAnchoCaja(caja->txt(), mayor);
    else if (auto* linea = qobject_cast<QLineEdit*>(control))
        necesita = intAnchoCaja(linea, mayor);
    else
        throw RuntimeError(QStringLiteral("El control '%1' no muestra textos").arg(control->objectName()));
    // Compared with the design width in twips, not pixels: needing 2000 in an 1800-wide box grows
    // it by 200, and a second call then finds nothing missing and returns 0.
    const int falta = necesita - intWidth(control);
    if (falta <= 0) return 0;
    Ensanchar(control, falta, arrastre);
    return falta;
}

int intAnchoRejilla(const QTableView* rejilla, std::span<const int> anchos) {
    int total = 0;
    for (int a : anchos)
        total += a;
    // Both frame edges, the vertical scroll bar and two pixels, converted once and added to the
    // sum of the columns.
    const int marco = 2 * rejilla->frameWidth() +
                      rejilla->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rejilla) + 2;
    return total + pixelsToTwips(marco, rejilla->logicalDpiX()) + 1;
}

} // namespace Diseno

#include "AnchosRejilla.h"

#include "VarGlobal.h"

#include "core/Currency.h"
#include "core/Geometry.h"
#include "library/FuncConversionYColecciones.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace Diseno {

namespace {

// The widest text a field of that type and length can show.
QString textoMayor(const QString& tipo, int longitud, int decimales) {
    if (tipo == QLatin1String("IMPORTE") || tipo == QLatin1String("REAL"))
        return FuncConversionYColecciones::strCurrencyMEM_PAN(
            Currency::fromPlainText(QStringLiteral("-99999999999.99")), true,
            static_cast<std::int16_t>(decimales), false);
    if (tipo == QLatin1String("PORCENTAJE"))
        return FuncConversionYColecciones::strCurrencyMEM_PAN(Currency::fromPlainText(QStringLiteral("100")),
                                                              false, static_cast<std::int16_t>(decimales),
                                                              false);
    if (tipo == QLatin1String("ENTERO")) return QString(std::max(longitud, 1), QLatin1Char('9'));
    return QString(std::max(longitud, 0), QLatin1Char('W'));
}

} // namespace

QString strTextoMayor(const QString& objeto, const QString& campo) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    return textoMayor(objetos.strTipoCampo(objeto, campo), objetos.intLongitudCampo(objeto, campo),
                      objetos.intDecimalesCampo(objeto, campo));
}

std::vector<int> AnchosColumnas(const QTableView* rejilla, const QString& objetoFilas,
                                std::span<const ColumnaRejilla> columnas, const QString& idioma,
                                bool booTextos) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const QStringList campos = objetos.lstNombresCampos(objetoFilas);
    const QFontMetrics titulo(rejilla->horizontalHeader()->font());
    // The margins a title leaves around its text.
    const int margenTitulo = 2 * rejilla->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rejilla) + 4;
    std::vector<int> anchos;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        int ancho = columnas[i].ancho;
        if (ancho > 0 && i < static_cast<std::size_t>(campos.size())) {
            const QString& campo = campos[static_cast<qsizetype>(i)];
            const QString tipo = objetos.strTipoCampo(objetoFilas, campo);
            int pixeles =
                titulo.horizontalAdvance(objetos.strEtiquetaCampo(objetoFilas, campo, idioma)) + margenTitulo;
            const bool texto = tipo != QLatin1String("IMPORTE") && tipo != QLatin1String("REAL") &&
                               tipo != QLatin1String("PORCENTAJE") && tipo != QLatin1String("ENTERO");
            ancho = std::max(ancho, pixelsToTwips(pixeles, rejilla->logicalDpiX()) + 1);
            if (!texto || booTextos) {
                const QString mayor = textoMayor(tipo, objetos.intLongitudCampo(objetoFilas, campo),
                                                 objetos.intDecimalesCampo(objetoFilas, campo));
                ancho = std::max(ancho, intAnchoCelda(rejilla, mayor, columnas[i].negrita));
            }
        }
        anchos.push_back(ancho);
    }
    return anchos;
}

int intAnchoCelda(const QTableView* rejilla, const QString& texto, bool negrita) {
    QFont letra = rejilla->font();
    letra.setBold(negrita);
    // The margins a cell leaves around its text.
    const int margen =
        2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1) + 4;
    return pixelsToTwips(QFontMetrics(letra).horizontalAdvance(texto) + margen, rejilla->logicalDpiX()) + 1;
}

int intAnchoEtiqueta(QLabel* etiqueta, const QString& texto) {
    etiqueta->ensurePolished();
    const int margenes = etiqueta->width() - etiqueta->contentsRect().width() + 2 * etiqueta->margin() +
                         std::max(0, etiqueta->indent());
    return pixelsToTwips(etiqueta->fontMetrics().horizontalAdvance(texto) + margenes + 1,
                         etiqueta->logicalDpiX()) +
           1;
}

int intAnchoRejilla(const QTableView* rejilla, std::span<const int> anchos) {
    int total = 0;
    for (int a : anchos)
        total += a;
    const int marco = 2 * rejilla->frameWidth() +
                      rejilla->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rejilla) + 2;
    return total + pixelsToTwips(marco, rejilla->logicalDpiX()) + 1;
}

} // namespace Diseno

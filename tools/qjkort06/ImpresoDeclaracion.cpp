#include "ImpresoDeclaracion.h"

#include "core/Text.h"
#include "library/FuncConversionYColecciones.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {
QString t(const QString& idioma, const char* cas, const char* eus) {
    return textFor(idioma, QString::fromUtf8(cas), QString::fromUtf8(eus));
}

QString unir(const QStringList& partes) {
    QStringList llenas;
    for (const QString& p : partes)
        if (!trimBlanks(p).isEmpty()) llenas << trimBlanks(p);
    return llenas.join(QLatin1Char(' '));
}

// The period as the user knows it; a code without description stays as it is.
QString strPeriodo(const DeclaracionLeida& d, const DescripcionesPeriodo& periodos) {
    const QString codigo = trimBlanks(d.strCampo(QStringLiteral("PERIODO")));
    return periodos.value(codigo, codigo);
}

// One page being drawn: a cursor that goes down the printable area.
class Pagina {
public:
    Pagina(QPainter& p, QPrinter& impresora) : m_p(p), m_impresora(impresora) { reiniciar(); }

    void reiniciar() {
        m_area = m_impresora.pageLayout().paintRectPixels(m_impresora.resolution());
        m_area.moveTo(0, 0);
        m_y = m_area.top();
    }
    void nuevaPagina() {
        m_impresora.newPage();
        reiniciar();
    }
    int ancho() const { return m_area.width(); }
    int espacioLibre() const { return m_area.bottom() - m_y; }
    int y() const { return m_y; }

    void fuente(int puntos, bool negrita) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(puntos);
        f.setBold(negrita);
        m_p.setFont(f);
    }
    int alto() const { return QFontMetrics(m_p.font(), &m_impresora).height(); }

    void linea(const QString& texto, int sangria = 0) {
        m_p.drawText(QRect(m_area.left() + sangria, m_y, m_area.width() - sangria, alto()),
                     Qt::AlignLeft | Qt::AlignVCenter, texto);
        m_y += alto();
    }
    void celda(int x, int anchoCelda, const QString& texto, Qt::Alignment a) {
        m_p.drawText(QRect(m_area.left() + x, m_y, anchoCelda, alto()), a | Qt::AlignVCenter, texto);
    }
    void avanzar(int pixeles) { m_y += pixeles; }
    void raya() {
        m_p.drawLine(m_area.left(), m_y, m_area.right(), m_y);
        m_y += alto() / 3;
    }
    // A titled section: its heading over a rule.
    void seccion(const QString& titulo) {
        avanzar(alto() / 2);
        fuente(10, true);
        linea(titulo);
        raya();
        fuente(9, false);
    }

private:
    QPainter& m_p;
    QPrinter& m_impresora;
    QRect m_area;
    int m_y = 0;
};

void cabecera(Pagina& pg, const DeclaracionLeida& d, const QString& ejemplar, const QString& idioma,
              const DescripcionesPeriodo& periodos) {
    pg.fuente(14, true);
    pg.linea(t(idioma, "Impuesto sobre el Valor Añadido - Modelo %1",
               "Balio Erantsiaren gaineko Zerga - %1 eredua")
                 .arg(d.strCampo(QStringLiteral("MODELO"))));
    pg.fuente(10, false);
    pg.linea(ejemplar);
    pg.seccion(t(idioma, "Declaración", "Aitorpena"));
    pg.linea(t(idioma, "Ejercicio: %1    Periodo: %2    Secuencia: %3",
               "Ekitaldia: %1    Aldia: %2    Sekuentzia: %3")
                 .arg(d.strCampo(QStringLiteral("EJERCICIO")), strPeriodo(d, periodos),
                      d.strCampo(QStringLiteral("SECUENCIA"))));
}

void declarante(Pagina& pg, const DeclaracionLeida& d, const QString& idioma) {
    auto c = [&](const char* campo) { return d.strCampo(QLatin1String(campo)); };
    pg.seccion(t(idioma, "Declarante", "Aitortzailea"));
    pg.linea(QStringLiteral("NIF: %1").arg(c("NIF")));
    pg.linea(t(idioma, "Nombre: %1", "Izena: %1").arg(c("NOMBRE")));
    pg.linea(t(idioma, "Domicilio: %1", "Helbidea: %1")
                 .arg(unir({c("SIGLAS"), c("VIA"), c("NUM"), c("ESC"), c("PISO"), c("MANO")})));
    pg.linea(unir({c("COD_POS"), c("MUNICIPIO"), c("PROVINCIA")}), pg.ancho() / 8);
    const QString actividad = unir({c("ACT_EPI"), c("ACT_DES")});
    if (!actividad.isEmpty()) pg.linea(t(idioma, "Actividad: %1", "Jarduera: %1").arg(actividad));
}

// The boxes in columns of number and value, going on over the next page
// when they do not fit.
void casillas(Pagina& pg, const DeclaracionLeida& d, const QString& ejemplar, const QString& idioma,
              const DescripcionesPeriodo& periodos) {
    pg.seccion(t(idioma, "Casillas", "Laukiak"));
    constexpr int kColumnas = 3;
    const int anchoColumna = pg.ancho() / kColumnas;
    const int anchoNumero = anchoColumna / 4;
    size_t i = 0;
    while (i < d.casillas.size()) {
        // Leave room for the signature under the last rows.
        const int filas = std::max(1, (pg.espacioLibre() - 4 * pg.alto()) / pg.alto());
        const size_t enPagina = std::min(d.casillas.size() - i, static_cast<size_t>(filas * kColumnas));
        const int filasUsadas = static_cast<int>((enPagina + kColumnas - 1) / kColumnas);
        for (int f = 0; f < filasUsadas; ++f) {
            for (int col = 0; col < kColumnas; ++col) {
                const size_t k = i + static_cast<size_t>(col * filasUsadas + f);
                if (k >= i + enPagina) continue;
                const CasillaLeida& c = d.casillas[k];
                const int x = col * anchoColumna;
                pg.celda(x, anchoNumero, QStringLiteral("[%1]").arg(c.intCasilla, 3, 10, QLatin1Char('0')),
                         Qt::AlignLeft);
                pg.celda(x + anchoNumero, anchoColumna - anchoNumero - anchoColumna / 10, strValorCasilla(c),
                         Qt::AlignRight);
            }
            pg.avanzar(pg.alto());
        }
        i += enPagina;
        if (i < d.casillas.size()) {
            pg.nuevaPagina();
            cabecera(pg, d, ejemplar, idioma, periodos);
            pg.seccion(t(idioma, "Casillas (continuación)", "Laukiak (jarraipena)"));
        }
    }
}

void listas(Pagina& pg, const DeclaracionLeida& d, const QString& idioma) {
    if (!d.series.empty()) {
        pg.seccion(t(idioma, "Series de facturas", "Faktura-sailak"));
        for (const SerieLeida& s : d.series)
            pg.linea(t(idioma, "%1  Serie %2: de %3 a %4", "%1  %2 saila: %3tik %4ra")
                         .arg(s.strClase == QLatin1String("E") ? t(idioma, "Emitidas", "Jaulkitakoak")
                                                               : t(idioma, "Recibidas", "Jasotakoak"),
                              trimBlanks(s.strSerie))
                         .arg(s.lngPrimero)
                         .arg(s.lngUltimo));
    }
    if (!d.prorratas.empty()) {
        pg.seccion(t(idioma, "Prorrata", "Hainbanatzea"));
        for (const ProrrataLeida& p : d.prorratas)
            pg.linea(t(idioma, "CNAE %1   Total: %2   Deducible: %3   Tipo: %4   Porcentaje: %5   %6",
                       "CNAE %1   Guztira: %2   Kengarria: %3   Mota: %4   Ehunekoa: %5   %6")
                         .arg(p.strCnae, strValorCasilla(p.importeTotal), strValorCasilla(p.importeDeducible),
                              p.strTipo, strValorCasilla(p.porcentaje), p.strObservaciones));
    }
}

void firma(Pagina& pg, const DeclaracionLeida& d, const QString& idioma) {
    auto c = [&](const char* campo) { return trimBlanks(d.strCampo(QLatin1String(campo))); };
    if (c("FIRMA_LOC").isEmpty() && c("FIRMA_MES").isEmpty()) return;
    pg.avanzar(pg.alto());
    pg.linea(basqueWhenE(idioma) ? QStringLiteral("%1, %2 %3 %4")
                                       .arg(c("FIRMA_LOC"), c("FIRMA_ANO"), c("FIRMA_MES"), c("FIRMA_DIA"))
                                 : QStringLiteral("En %1, a %2 de %3 de %4")
                                       .arg(c("FIRMA_LOC"), c("FIRMA_DIA"), c("FIRMA_MES"), c("FIRMA_ANO")));
}
} // namespace

QString strValorCasilla(const CasillaLeida& c) {
    if (!c.booNumero) return c.strTexto;
    QString v = c.booNegativo && !c.booCero() ? QStringLiteral("-") : QString();
    v += FuncConversionYColecciones::strPonerSeparadoresMiles(c.strEntero);
    if (!c.strDecimales.isEmpty()) v += FuncConversionYColecciones::strSeparadorDecimal() + c.strDecimales;
    return v;
}

bool dibujarImpresos(QPrinter& impresora, const std::vector<DeclaracionLeida>& declaraciones,
                     int intCopiasInteresado, int intCopiasAdministracion, const QString& idioma,
                     const DescripcionesPeriodo& periodos) {
    QPainter p;
    if (!p.begin(&impresora)) return false;
    Pagina pg(p, impresora);
    bool primera = true;
    for (const DeclaracionLeida& d : declaraciones) {
        for (int copia = 0; copia < intCopiasInteresado + intCopiasAdministracion; ++copia) {
            if (!primera) pg.nuevaPagina();
            primera = false;
            const QString ejemplar =
                copia < intCopiasInteresado
                    ? t(idioma, "Ejemplar para el interesado", "Interesdunarentzako alea")
                    : t(idioma, "Ejemplar para la Administración", "Administrazioarentzako alea");
            cabecera(pg, d, ejemplar, idioma, periodos);
            declarante(pg, d, idioma);
            casillas(pg, d, ejemplar, idioma, periodos);
            listas(pg, d, idioma);
            firma(pg, d, idioma);
        }
    }
    // The end writes out what is left: a full disk shows here.
    return p.end();
}

#include "ImpresoDeclaracion.h"

#include "core/Text.h"
#include "library/FuncConversionYColecciones.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <optional>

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
QString strPeriodo(const DeclaracionLeida& d, const DescripcionesImpreso& descripciones) {
    const QString codigo = trimBlanks(d.strCampo(QStringLiteral("PERIODO")));
    return descripciones.periodos.value(codigo, codigo);
}

// A text box holds a text of its own line; the other boxes go in the grid.
bool booCasillaDeTexto(const CasillaLeida& c) {
    return c.strRegistro == QLatin1String("P00TX");
}

// The pages being drawn: a cursor that goes down the printable area. A part
// that does not fit where the cursor stands goes to a new page, which gets
// the continuation header of the return being drawn; what does not fit on
// a page of its own, or in its width, is not drawn and is told back.
class Pagina {
public:
    Pagina(QPainter& p, QPrinter& impresora, QStringList& noColocados)
        : m_p(p), m_impresora(impresora), m_noColocados(noColocados) {
        reiniciar();
    }

    void reiniciar() {
        m_area = m_impresora.pageLayout().paintRectPixels(m_impresora.resolution());
        m_area.moveTo(0, 0);
        m_y = m_area.top();
    }
    // A new page; within a return, with its continuation header.
    void nuevaPagina() {
        m_impresora.newPage();
        reiniciar();
        if (!m_continuar || m_continuando) return;
        m_continuando = true;
        const QFont actual = m_p.font();
        m_continuar(m_seccionEmpezada ? m_seccion : QString());
        ponerFuente(actual);
        m_continuando = false;
    }
    // What a new page of the return being drawn begins with; the argument
    // is the title of the part that goes on there ("" when a part begins there).
    void alContinuar(std::function<void(const QString&)> continuar) { m_continuar = std::move(continuar); }

    // Room for alto pixels below the cursor: on this page, or on a new one.
    // False when even a new page cannot hold them (the continuation header
    // itself never starts a page).
    bool reservar(int alto) {
        if (m_y + alto <= m_area.bottom()) return true;
        if (m_continuando) return false;
        nuevaPagina();
        return m_y + alto <= m_area.bottom();
    }
    void noColocado(const QString& que) { m_noColocados << trimBlanks(que); }

    int ancho() const { return m_area.width(); }
    int espacioLibre() const { return m_area.bottom() - m_y; }

    void fuente(int puntos, bool negrita) { ponerFuente(fuenteDe(puntos, negrita)); }
    // The painter's font, with its measures kept for the lines that follow.
    void ponerFuente(const QFont& f) {
        m_p.setFont(f);
        m_metricas.emplace(f, &m_impresora);
    }
    QFont fuenteDe(int puntos, bool negrita) const {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(puntos);
        f.setBold(negrita);
        return f;
    }
    int alto() const { return m_metricas ? m_metricas->height() : altoDe(m_p.font()); }
    int altoDe(const QFont& f) const { return QFontMetrics(f, &m_impresora).height(); }
    bool cabe(const QString& texto, int anchoDisponible) const {
        const int ancho = m_metricas ? m_metricas->horizontalAdvance(texto)
                                     : QFontMetrics(m_p.font(), &m_impresora).horizontalAdvance(texto);
        return ancho <= anchoDisponible;
    }

    // A text on as many lines as its width asks, broken at blanks; a word
    // longer than a line begins a line of its own and is broken where the
    // line ends. Each line where it fits; a text of which not even one
    // character fits in the width cannot be placed.
    void linea(const QString& texto, int sangria = 0) {
        const int disponible = m_area.width() - sangria;
        QStringList lineas;
        QString actual;
        for (QString palabra : texto.split(QLatin1Char(' '))) {
            const QString con = actual.isEmpty() ? palabra : actual + QLatin1Char(' ') + palabra;
            if (cabe(con, disponible)) {
                actual = con;
                continue;
            }
            if (!actual.isEmpty()) lineas << actual;
            while (!cabe(palabra, disponible)) {
                qsizetype n = 0; // the most characters that fit
                while (n + 1 < palabra.size() && cabe(palabra.left(n + 1), disponible))
                    ++n;
                if (n == 0) {
                    noColocado(texto);
                    return;
                }
                lineas << palabra.left(n);
                palabra.remove(0, n);
            }
            actual = palabra;
        }
        lineas << actual;
        for (const QString& l : lineas) {
            if (!reservar(alto())) {
                noColocado(texto);
                return;
            }
            m_p.drawText(QRect(m_area.left() + sangria, m_y, disponible, alto()),
                         Qt::AlignLeft | Qt::AlignVCenter, l);
            m_y += alto();
        }
    }
    // One cell of a grid row at the cursor; the row's room is the caller's.
    void celda(int x, int anchoCelda, const QString& texto, Qt::Alignment a) {
        if (!cabe(texto, anchoCelda)) {
            noColocado(texto);
            return;
        }
        m_p.drawText(QRect(m_area.left() + x, m_y, anchoCelda, alto()), a | Qt::AlignVCenter, texto);
    }
    void avanzar(int pixeles) { m_y += pixeles; }
    // What follows belongs to no titled part: a new page repeats the header only.
    void finSeccion() { m_seccionEmpezada = false; }
    void raya() {
        m_p.drawLine(m_area.left(), m_y, m_area.right(), m_y);
        m_y += alto() / 3;
    }
    // A titled part: its heading over a rule, kept with its first line.
    void seccion(const QString& titulo) {
        if (!m_continuando) {
            m_seccion = titulo;
            m_seccionEmpezada = false;
        }
        const int cuerpo = altoDe(fuenteDe(9, false)), cabeza = altoDe(fuenteDe(10, true));
        if (!reservar(cuerpo / 2 + cabeza + cuerpo / 3 + cuerpo)) {
            noColocado(titulo);
            return;
        }
        avanzar(cuerpo / 2);
        fuente(10, true);
        linea(titulo);
        raya();
        fuente(9, false);
        if (!m_continuando) m_seccionEmpezada = true;
    }

private:
    QPainter& m_p;
    QPrinter& m_impresora;
    QStringList& m_noColocados;
    QRect m_area;
    int m_y = 0;
    std::function<void(const QString&)> m_continuar;
    bool m_continuando = false;
    QString m_seccion;
    bool m_seccionEmpezada = false;
    std::optional<QFontMetrics> m_metricas;
};

void cabecera(Pagina& pg, const DeclaracionLeida& d, const QString& ejemplar, const QString& idioma,
              const DescripcionesImpreso& descripciones) {
    pg.fuente(14, true);
    pg.linea(t(idioma, "Impuesto sobre el Valor Añadido - Modelo %1",
               "Balio Erantsiaren gaineko Zerga - %1 eredua")
                 .arg(d.strCampo(QStringLiteral("MODELO"))));
    pg.fuente(10, false);
    pg.linea(ejemplar);
    pg.seccion(t(idioma, "Declaración", "Aitorpena"));
    pg.linea(t(idioma, "Ejercicio: %1    Periodo: %2    Secuencia: %3",
               "Ekitaldia: %1    Aldia: %2    Sekuentzia: %3")
                 .arg(d.strCampo(QStringLiteral("EJERCICIO")), strPeriodo(d, descripciones),
                      d.strCampo(QStringLiteral("SECUENCIA"))));
}

void declarante(Pagina& pg, const DeclaracionLeida& d, const QString& idioma) {
    auto c = [&](const char* campo) { return d.strCampo(QLatin1String(campo)); };
    pg.seccion(t(idioma, "Declarante", "Aitortzailea"));
    pg.linea(t(idioma, "NIF: %1", "IFZ: %1").arg(c("NIF")));
    pg.linea(t(idioma, "Nombre: %1", "Izena: %1").arg(c("NOMBRE")));
    pg.linea(t(idioma, "Domicilio: %1", "Helbidea: %1")
                 .arg(unir({c("SIGLAS"), c("VIA"), c("NUM"), c("ESC"), c("PISO"), c("MANO")})));
    pg.linea(unir({c("COD_POS"), c("MUNICIPIO"), c("PROVINCIA")}), pg.ancho() / 8);
    const QString actividad = unir({c("ACT_EPI"), c("ACT_DES")});
    if (!actividad.isEmpty()) pg.linea(t(idioma, "Actividad: %1", "Jarduera: %1").arg(actividad));
}

// The boxes in columns of number and value; the rows that do not fit go on
// over the next page.
void casillas(Pagina& pg, const DeclaracionLeida& d, const QString& idioma) {
    std::vector<const CasillaLeida*> enRejilla;
    for (const CasillaLeida& c : d.casillas)
        if (!booCasillaDeTexto(c)) enRejilla.push_back(&c);
    pg.seccion(t(idioma, "Casillas", "Laukiak"));
    constexpr int kColumnas = 3;
    const int anchoColumna = pg.ancho() / kColumnas;
    const int anchoNumero = anchoColumna / 4;
    size_t i = 0;
    while (i < enRejilla.size()) {
        int filas = pg.espacioLibre() / pg.alto();
        if (filas < 1) {
            pg.nuevaPagina();
            filas = pg.espacioLibre() / pg.alto();
            if (filas < 1) {
                for (; i < enRejilla.size(); ++i)
                    pg.noColocado(
                        QStringLiteral("[%1]").arg(enRejilla[i]->intCasilla, 3, 10, QLatin1Char('0')));
                return;
            }
        }
        const size_t enPagina = std::min(enRejilla.size() - i, static_cast<size_t>(filas * kColumnas));
        const int filasUsadas = static_cast<int>((enPagina + kColumnas - 1) / kColumnas);
        for (int f = 0; f < filasUsadas; ++f) {
            for (int col = 0; col < kColumnas; ++col) {
                const size_t k = i + static_cast<size_t>(col * filasUsadas + f);
                if (k >= i + enPagina) continue;
                const CasillaLeida& c = *enRejilla[k];
                const int x = col * anchoColumna;
                pg.celda(x, anchoNumero, QStringLiteral("[%1]").arg(c.intCasilla, 3, 10, QLatin1Char('0')),
                         Qt::AlignLeft);
                pg.celda(x + anchoNumero, anchoColumna - anchoNumero - anchoColumna / 10, strValorCasilla(c),
                         Qt::AlignRight);
            }
            pg.avanzar(pg.alto());
        }
        i += enPagina;
    }
}

// The boxes that hold a text, each on a line of its own; a text box that
// explains an amount is printed under that amount's number, with the text
// its code stands for.
void textos(Pagina& pg, const DeclaracionLeida& d, const QString& idioma,
            const DescripcionesImpreso& descripciones) {
    bool titulo = false;
    const QString modelo = trimBlanks(d.strCampo(QStringLiteral("MODELO")));
    for (const CasillaLeida& c : d.casillas) {
        if (!booCasillaDeTexto(c)) continue;
        if (!titulo) pg.seccion(t(idioma, "Textos de las casillas", "Laukien testuak"));
        titulo = true;
        int casilla = c.intCasilla;
        QString texto = trimBlanks(c.strTexto);
        const auto explica =
            descripciones.textosCasilla.constFind(DescripcionesImpreso::clave(modelo, c.intCasilla));
        if (explica != descripciones.textosCasilla.cend()) {
            casilla = explica->casillaImporte;
            texto = explica->textos.value(texto, texto);
        }
        pg.linea(QStringLiteral("[%1] %2").arg(casilla, 3, 10, QLatin1Char('0')).arg(texto));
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
    pg.finSeccion();
    // The signature with the gap above it, on the page where it fits.
    if (!pg.reservar(2 * pg.alto())) {
        pg.noColocado(c("FIRMA_LOC"));
        return;
    }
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
                     const DescripcionesImpreso& descripciones, QStringList& noColocados) {
    QPainter p;
    if (!p.begin(&impresora)) return false;
    Pagina pg(p, impresora, noColocados);
    bool primera = true;
    for (const DeclaracionLeida& d : declaraciones) {
        for (int copia = 0; copia < intCopiasInteresado + intCopiasAdministracion; ++copia) {
            pg.alContinuar(nullptr);
            if (!primera) pg.nuevaPagina();
            primera = false;
            const QString ejemplar =
                copia < intCopiasInteresado
                    ? t(idioma, "Ejemplar para el interesado", "Interesdunarentzako alea")
                    : t(idioma, "Ejemplar para la Administración", "Administrazioarentzako alea");
            cabecera(pg, d, ejemplar, idioma, descripciones);
            // Every later page of this copy repeats its header.
            pg.alContinuar([&](const QString& seccion) {
                cabecera(pg, d, ejemplar, idioma, descripciones);
                if (!seccion.isEmpty())
                    pg.seccion(t(idioma, "%1 (continuación)", "%1 (jarraipena)").arg(seccion));
            });
            declarante(pg, d, idioma);
            casillas(pg, d, idioma);
            textos(pg, d, idioma, descripciones);
            listas(pg, d, idioma);
            firma(pg, d, idioma);
        }
    }
    // The end writes out what is left: a full disk shows here.
    return p.end();
}

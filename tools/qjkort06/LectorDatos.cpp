/*
 * Turns the bytes of a data file into returns and findings in one pass. leer cuts lines at LF,
 * requires a CR before it, and hands each line to leerLinea, which parses it with the
 * record-format engine, ranks its type with rango and checks that ranks rise within the block
 * opened by the last R01. Accepted lines feed tomarValores, which fills the open return's header,
 * boxes, series or pro-rata rows. cerrarBloque runs whenever a block ends and checks its required
 * records and header data. Every problem is pushed as a grave finding and reading goes on, so one
 * pass reports all of them.
 */
#include "LectorDatos.h"

#include "core/Codec.h"
#include "core/Text.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace {
// The texts of the findings, in Spanish and in Basque.
enum class Texto {
    // The order of these enumerators is the index into the table in texto, so a new text must be
    // added to both at the same place.
    SinFinDeLinea,
    TipoDesconocido,
    Longitud,
    Caracter,
    NoNumero,
    FueraDeBloque,
    Orden,
    FaltaRegistro,
    CasillaNoValida,
    CasillaRepetida,
    Signo,
    Punto,
    Clase,
    FaltaDato,
    Vacio,
};

QString texto(const QString& idioma, Texto t) {
    struct Par {
        const char* cas;
        const char* eus;
    };
    // Fifteen pairs, one per enumerator of Texto in the same order; callers fill the %n markers
    // with QString::arg.
    static const std::array<Par, 15> textos{{
        {"La línea no termina en CR LF", "Lerroa ez da CR LF-rekin amaitzen"},
        {"La línea no empieza por un tipo de registro conocido",
         "Lerroa ez da erregistro mota ezagun batekin hasten"},
        {"La línea tiene %1 caracteres y el registro %2 tiene %3",
         "Lerroak %1 karaktere ditu eta %2 erregistroak %3"},
        {"Campo %1 (posición %2): contiene un carácter no válido",
         "%1 eremua (%2. posizioa): karaktere baliogabea du"},
        {"Campo %1 (posición %2): '%3' no es un número", "%1 eremua (%2. posizioa): '%3' ez da zenbakia"},
        {"Registro %1 antes del primer registro R01", "%1 erregistroa lehen R01 erregistroaren aurretik"},
        {"Registro %1 fuera de orden en la declaración de la línea %2",
         "%1 erregistroa ordenez kanpo, %2. lerroko aitorpenean"},
        {"A la declaración de la línea %1 le falta el registro %2",
         "%1. lerroko aitorpenari %2 erregistroa falta zaio"},
        {"Número de casilla no válido: %1", "Lauki-zenbaki baliogabea: %1"},
        {"La casilla %1 aparece más de una vez", "%1 laukia behin baino gehiagotan agertzen da"},
        {"Campo %1: el signo '%2' no es + ni -", "%1 eremua: '%2' zeinua ez da + edo -"},
        {"Campo %1: se esperaba '.' y hay '%2'", "%1 eremua: '.' espero zen eta '%2' dago"},
        {"Clase de serie '%1' no válida (E o R)", "'%1' serie mota baliogabea (E edo R)"},
        {"Falta el dato %1 de la declaración", "Aitorpenaren %1 datua falta da"},
        {"El fichero de datos no contiene ninguna declaración", "Datu-fitxategiak ez du aitorpenik"},
    }};
    // at() throws on an index past the table, which can only happen if the enum and the table fall
    // out of step. Any language code other than "E" gets the Spanish text.
    const Par& p = textos.at(static_cast<size_t>(t));
    return QString::fromUtf8(idioma == QLatin1String("E") ? p.eus : p.cas);
}

// Strips leading zeros but keeps at least one digit: "000120" gives "120", while "000" and "" both
// give "0".
QString sinCeros(const QString& cifras) {
    qsizetype i = 0;
    while (i < cifras.size() && cifras[i] == QLatin1Char('0'))
        ++i;
    return i == cifras.size() ? QStringLiteral("0") : cifras.mid(i);
}

// The place of a record type in the block of one return; header records
// come once each, the others may repeat.
std::optional<int> rango(const QString& tipo, const GestorFicherosBD::LineaLeida& l) {
    static const QHash<QString, int> rangos{{QStringLiteral("R01"), 0}, {QStringLiteral("R02"), 1},
                                            {QStringLiteral("R03"), 2}, {QStringLiteral("R04"), 3},
                                            {QStringLiteral("R05"), 4}, {QStringLiteral("R06"), 5},
                                            {QStringLiteral("T01"), 9}};
    // Every box record type starts with "P00", so all of them share rank 6 and may follow one
    // another in any mix.
    if (tipo.startsWith(QLatin1String("P00"))) return 6;
    // Series of any class but R rank 7 and class R ranks 8, so all R rows must come after the
    // others; a class that is neither E nor R is rejected later in tomarValores.
    if (tipo == QLatin1String("F01")) {
        const auto* clase = l.campo(QStringLiteral("CLASE"));
        return clase && clase->strTexto == QLatin1String("R") ? 8 : 7;
    }
    auto it = rangos.constFind(tipo);
    if (it == rangos.constEnd()) return std::nullopt;
    return *it;
}
// Ranks 0 to this value are header records: each may appear once per block, and their fields go to
// the header map.
constexpr int kUltimaCabecera = 5;

// Holds the state of one read; leer moves its result out, so each instance serves a single call.
class Lector {
public:
    Lector(const GestorFicherosBD& formato, const QString& idioma) : m_formato(formato), m_idioma(idioma) {}

    LecturaDatos leer(const QByteArray& bytes) {
        int numero = 0;
        qsizetype desde = 0;
        while (desde < bytes.size()) {
            ++numero;
            // A last line without LF is still read, up to the end of the bytes; a file ending in
            // CR LF yields no empty trailing line because desde then equals the size.
            qsizetype fin = bytes.indexOf('\n', desde);
            const bool conFin = fin >= 0;
            if (!conFin) fin = bytes.size();
            QByteArray linea = bytes.mid(desde, fin - desde);
            bool crlf = conFin && linea.endsWith('\r');
            if (crlf) linea.chop(1);
            desde = fin + 1;
            // A line lacking CR LF is reported but still parsed, so its other faults are found
            // too.
            if (!crlf) grave(numero, QString(), texto(m_idioma, Texto::SinFinDeLinea));
            leerLinea(numero, linea);
        }
        // Closes the last return, since no further R01 will do it.
        cerrarBloque();
        if (m_r.declaraciones.empty()) grave(0, QString(), texto(m_idioma, Texto::Vacio));
        return std::move(m_r);
    }

private:
    void grave(int linea, const QString& registro, const QString& t) {
        m_r.hallazgos.push_back({kGrave, linea, registro, t});
    }

    // Each line goes through engine parsing, fault report, ranking and the order check before its
    // values are taken; a line with faults still opens or advances its block but gives no values.
    void leerLinea(int numero, const QByteArray& bytes) {
        const GestorFicherosBD::LineaLeida l = m_formato.leerLinea(bytes);
        if (l.strTipo.isEmpty()) {
            grave(numero, QString(), texto(m_idioma, Texto::TipoDesconocido));
            return;
        }
        bool valida = informarFallos(numero, bytes, l);
        const std::optional<int> r = rango(l.strTipo, l);
        if (!r) return; // a record type of the format that a return does not carry
        // An R01 closes the open block first, so m_actual never points at an earlier element when
        // emplace_back may reallocate the vector.
        if (*r == 0) {
            cerrarBloque();
            m_r.declaraciones.emplace_back();
            m_actual = &m_r.declaraciones.back();
            m_actual->intLineaInicio = numero;
            m_rango = 0;
            m_vistos.clear();
            m_casillas.clear();
        } else if (!m_actual) {
            grave(numero, l.strTipo, texto(m_idioma, Texto::FueraDeBloque).arg(l.strTipo));
            return;
        } else if (*r < m_rango || (*r == m_rango && *r <= kUltimaCabecera)) {
            grave(numero, l.strTipo,
                  texto(m_idioma, Texto::Orden).arg(l.strTipo).arg(m_actual->intLineaInicio));
            valida = false;
        } else {
            m_rango = *r;
        }
        // Recorded even for out-of-order or faulty lines, so such an R04, R05 or R06 still counts
        // as present in cerrarBloque.
        m_vistos.insert(l.strTipo);
        if (valida) tomarValores(numero, l, *r);
    }

    // Reports what the engine found wrong in a line; True when nothing was.
    bool informarFallos(int numero, const QByteArray& bytes, const GestorFicherosBD::LineaLeida& l) {
        if (l.booValida()) return true;
        bool longitudMal = false;
        for (const auto& f : l.fallos) {
            // A fault with no field name stands for a length mismatch; bytes.size() is the line's
            // length without its CR.
            if (f.strCampo.isEmpty()) {
                longitudMal = true;
                grave(numero, l.strTipo,
                      texto(m_idioma, Texto::Longitud)
                          .arg(bytes.size())
                          .arg(l.strTipo)
                          .arg(m_formato.intLongitudRegistro(l.strTipo)));
                continue;
            }
            const auto* c = l.campo(f.strCampo);
            const QString escrito = c ? c->strEscrito : QString();
            bool malCaracter = false;
            // A single invalid character anywhere in what was written makes the fault a character
            // fault rather than a number fault. The NoNumero suppression applies only to faults
            // listed after the length fault in l.fallos.
            for (QChar ch : escrito)
                malCaracter = malCaracter || booCaracterNoValido(ch);
            if (malCaracter)
                grave(numero, l.strTipo, texto(m_idioma, Texto::Caracter).arg(f.strCampo).arg(f.intPosicion));
            else if (!longitudMal) // a short line leaves its last fields incomplete: said once above
                grave(numero, l.strTipo,
                      texto(m_idioma, Texto::NoNumero).arg(f.strCampo).arg(f.intPosicion).arg(escrito));
        }
        return false;
    }

    // The findings of a block are placed at its R01 line. Only R04, R05 and R06 are required; R02
    // and R03 may be absent.
    void cerrarBloque() {
        if (!m_actual) return;
        for (const char* obligado : {"R04", "R05", "R06"})
            if (!m_vistos.contains(QLatin1String(obligado)))
                grave(m_actual->intLineaInicio, QStringLiteral("R01"),
                      texto(m_idioma, Texto::FaltaRegistro)
                          .arg(m_actual->intLineaInicio)
                          .arg(QLatin1String(obligado)));
        // A header field that is missing or holds only blanks counts as absent.
        for (const char* dato : {"NIF", "MODELO", "EJERCICIO", "PERIODO"})
            if (trimBlanks(m_actual->strCampo(QLatin1String(dato))).isEmpty())
                grave(m_actual->intLineaInicio, QStringLiteral("R01"),
                      texto(m_idioma, Texto::FaltaDato).arg(QLatin1String(dato)));
        m_actual = nullptr;
    }

    // campo gives the field's text with padding removed; escrito gives it as written, which the
    // digit, sign and point checks need so that zeros and blanks stay visible.
    QString campo(const GestorFicherosBD::LineaLeida& l, const char* nombre) const {
        const auto* c = l.campo(QLatin1String(nombre));
        return c ? c->strTexto : QString();
    }
    QString escrito(const GestorFicherosBD::LineaLeida& l, const char* nombre) const {
        const auto* c = l.campo(QLatin1String(nombre));
        return c ? c->strEscrito : QString();
    }

    // Accepts exactly "+" or "-"; negativo is written only on success, and false means a finding
    // was reported and the record is dropped.
    bool signo(int numero, const GestorFicherosBD::LineaLeida& l, bool& negativo) {
        const QString s = escrito(l, "SIGNO");
        if (s != QLatin1String("+") && s != QLatin1String("-")) {
            grave(numero, l.strTipo, texto(m_idioma, Texto::Signo).arg(QStringLiteral("SIGNO"), s));
            return false;
        }
        negativo = s == QLatin1String("-");
        return true;
    }
    bool punto(int numero, const GestorFicherosBD::LineaLeida& l) {
        const QString p = escrito(l, "PUNTO");
        if (p == QLatin1String(".")) return true;
        grave(numero, l.strTipo, texto(m_idioma, Texto::Punto).arg(QStringLiteral("PUNTO"), p));
        return false;
    }

    void tomarValores(int numero, const GestorFicherosBD::LineaLeida& l, int r) {
        if (r <= kUltimaCabecera) {
            for (const auto& c : l.campos)
                if (c.tipo != QLatin1Char('C')) m_actual->cabecera.insert(c.strCampo, c.strTexto);
            return;
        }
        if (r == 6) {
            tomarCasilla(numero, l);
            return;
        }
        if (r == 7 || r == 8) {
            const QString clase = campo(l, "CLASE");
            if (clase != QLatin1String("E") && clase != QLatin1String("R")) {
                grave(numero, l.strTipo, texto(m_idioma, Texto::Clase).arg(escrito(l, "CLASE")));
                return;
            }
            const auto* primero = l.campo(QStringLiteral("PRIMERO"));
            const auto* ultimo = l.campo(QStringLiteral("ULTIMO"));
            // A missing or non-numeric PRIMERO or ULTIMO is stored as 0.
            m_actual->series.push_back({clase, escrito(l, "SERIE"), primero ? primero->numero.value_or(0) : 0,
                                        ultimo ? ultimo->numero.value_or(0) : 0});
            return;
        }
        // Any other rank reaching here is 9, a T01 row: the amounts carry two implied decimals and
        // the percentage three.
        m_actual->prorratas.push_back({campo(l, "CNAE"), cifras(escrito(l, "IMP_TOT"), 2),
                                       cifras(escrito(l, "IMP_DED"), 2), campo(l, "TIPO"),
                                       cifras(escrito(l, "PORC"), 3), campo(l, "OBS")});
    }

    // Digits with implied decimals, as a number read back.
    static CasillaLeida cifras(const QString& escritas, int decimales) {
        CasillaLeida c;
        // Splits off the last decimales characters: "000123456" with 2 gives "1234" and "56". A
        // string shorter than decimales gives "0" with the whole string as its decimals, so "5"
        // gives "0" and "5".
        c.strEntero = sinCeros(escritas.left(std::max<qsizetype>(0, escritas.size() - decimales)));
        c.strDecimales = escritas.right(decimales);
        return c;
    }

    void tomarCasilla(int numero, const GestorFicherosBD::LineaLeida& l) {
        CasillaLeida c;
        c.strRegistro = l.strTipo;
        const auto* casilla = l.campo(QStringLiteral("CASILLA"));
        const qint64 n = casilla ? casilla->numero.value_or(0) : 0;
        // A missing or non-numeric CASILLA reads as 0 and is reported as 0.
        if (n < 1) {
            grave(numero, l.strTipo, texto(m_idioma, Texto::CasillaNoValida).arg(n));
            return;
        }
        c.intCasilla = static_cast<int>(n);
        const QString& t = l.strTipo;
        // Each numeric type takes its sign from SIGNO, except P00P2 and P00P3, whose sign, if any,
        // is the first character of ENTERO; without one the value is positive.
        if (t == QLatin1String("P00IM")) {
            if (!signo(numero, l, c.booNegativo)) return;
            const CasillaLeida importe = cifras(escrito(l, "IMPORTE"), 2);
            c.strEntero = importe.strEntero;
            c.strDecimales = importe.strDecimales;
        } else if (t == QLatin1String("P00N0")) {
            if (!signo(numero, l, c.booNegativo)) return;
            c.strEntero = sinCeros(escrito(l, "DIGITOS"));
        } else if (t == QLatin1String("P00D2")) {
            if (!signo(numero, l, c.booNegativo) || !punto(numero, l)) return;
            c.strEntero = sinCeros(escrito(l, "ENTERO"));
            c.strDecimales = escrito(l, "DECIMALES");
        } else if (t == QLatin1String("P00P2") || t == QLatin1String("P00P3")) {
            if (!punto(numero, l)) return;
            QString e = escrito(l, "ENTERO");
            if (e.startsWith(QLatin1Char('-')) || e.startsWith(QLatin1Char('+'))) {
                c.booNegativo = e.startsWith(QLatin1Char('-'));
                e.remove(0, 1);
            }
            c.strEntero = sinCeros(e);
            c.strDecimales = escrito(l, "DECIMALES");
        } else {
            c.booNumero = false;
            c.strTexto = t == QLatin1String("P00TX")   ? campo(l, "TEXTO")
                         : t == QLatin1String("P00MR") ? campo(l, "MARCA")
                                                       : campo(l, "EPIGRAFE");
        }
        // The repeat check comes after decoding, so the first well-formed record of a box is kept
        // and later ones are reported; a record rejected above never claims its number.
        if (m_casillas.contains(c.intCasilla)) {
            grave(numero, l.strTipo, texto(m_idioma, Texto::CasillaRepetida).arg(c.intCasilla));
            return;
        }
        m_casillas.insert(c.intCasilla);
        m_actual->casillas.push_back(std::move(c));
    }

    const GestorFicherosBD& m_formato;
    QString m_idioma;
    LecturaDatos m_r;
    // Points into m_r.declaraciones at the open return; null before the first R01 and after
    // cerrarBloque.
    DeclaracionLeida* m_actual = nullptr;
    // Highest rank accepted so far in the open block.
    int m_rango = 0;
    // Record types seen in the open block, for the required-record check.
    QSet<QString> m_vistos;
    // Box numbers already stored in the open block.
    QSet<int> m_casillas;
};
} // namespace

// Tested one UTF-16 unit at a time: C0 controls, DEL and the range 0x80 to 0x9F are refused
// outright, and anything else must be encodable by Cp1252.
bool booCaracterNoValido(QChar ch) {
    const char16_t u = ch.unicode();
    return u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || !Cp1252::canEncode(QString(ch));
}

// Text, mark and epigraph are never zero; a number is zero when all its digits are, with empty
// strings counting as zero, so "-0.00" is zero.
bool CasillaLeida::booCero() const {
    if (!booNumero) return false;
    auto ceros = [](const QString& s) {
        for (QChar ch : s)
            if (ch != QLatin1Char('0')) return false;
        return true;
    };
    return ceros(strEntero) && ceros(strDecimales);
}

QString CasillaLeida::strValorPlano() const {
    if (!booNumero) return strTexto;
    // Zero is written "0" without a sign. Otherwise trailing decimal zeros are dropped: negative
    // "1234" with "50" gives "-1234.5", and "21" with "00" gives "21".
    if (booCero()) return QStringLiteral("0");
    QString decimales = strDecimales;
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    QString v = booNegativo ? QStringLiteral("-") : QString();
    v += strEntero;
    if (!decimales.isEmpty()) v += QLatin1Char('.') + decimales;
    return v;
}

// Linear search returning the first match; the reader stores each box number at most once per
// return.
const CasillaLeida* DeclaracionLeida::casilla(int numero) const {
    for (const CasillaLeida& c : casillas)
        if (c.intCasilla == numero) return &c;
    return nullptr;
}

bool LecturaDatos::booHayGrave() const {
    for (const Hallazgo& h : hallazgos)
        if (h.strTipo == kGrave) return true;
    return false;
}

LecturaDatos leerFicheroDatos(const GestorFicherosBD& formato, const QByteArray& bytes,
                              const QString& idioma) {
    // A fresh Lector per call, since leer moves its result out; the Lector borrows formato only
    // for the duration of the call.
    return Lector(formato, idioma).leer(bytes);
}

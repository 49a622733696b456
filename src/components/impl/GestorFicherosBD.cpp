/*
 * Describes fixed-width text file formats loaded from FORMATOS_FICHERO and REGISTROS_FICHERO, and
 * uses them to write lines and to read them back. booCargarFormato must succeed before any other
 * call: it fills m_registros, the record layouts keyed by record type, which every writer and
 * reader looks up. Writing turns each value into text of exactly its field's width (texto) and
 * lays those texts into a line of the record's length (linea). Reading splits a line at the same
 * positions and checks each field, collecting failures instead of throwing. A record type that has
 * a 'C' field is recognised by the line's leading characters.
 */
#include "GestorFicherosBD.h"

#include "core/Codec.h"
#include "core/RuntimeError.h"

#include <algorithm>

namespace {
// Control characters, and the code points of the bytes that Windows-1252
// leaves undefined (they decode to C1 controls).
bool caracterControl(QChar ch) {
    const char16_t u = ch.unicode();
    return u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0);
}

// True for an empty string, so callers that need at least one digit check for that separately.
bool cifras(const QString& t) {
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}
} // namespace

bool GestorFicherosBD::booCargarFormato(Database& bd, const QString& strFormato) {
    auto fallo = [&](const QString& tipo, const QString& motivo) {
        return RuntimeError(QStringLiteral("Formato %1, registro %2: %3").arg(strFormato, tipo, motivo), 5);
    };
    QueryResult campos =
        bd.query(QStringLiteral("SELECT TIPO_REGISTRO, CAMPO, CODIGO_CAMPO, POSICION, LONGITUD, TIPO, "
                                "ALINEACION, RELLENO FROM FORMATOS_FICHERO WHERE FORMATO = ? "
                                "ORDER BY TIPO_REGISTRO, ORDEN"),
                 {Value(strFormato)});
    // No field rows means the format does not exist; returning false leaves the loaded format
    // untouched.
    if (campos.rows.empty()) return false;
    QHash<QString, Registro> registros;
    for (const auto& f : bd.query(QStringLiteral("SELECT TIPO_REGISTRO, LONGITUD FROM REGISTROS_FICHERO "
                                                 "WHERE FORMATO = ?"),
                                  {Value(strFormato)})
                             .rows) {
        // The subscript creates the entry, and a repeated record type overwrites its length.
        Registro& reg = registros[f[0].toText()];
        reg.tipo = f[0].toText();
        reg.longitud = f[1].toInt();
        if (reg.longitud <= 0) throw fallo(reg.tipo, QStringLiteral("la longitud declarada no es válida"));
    }
    for (const auto& f : campos.rows) {
        auto it = registros.find(f[0].toText());
        // Every field's record type needs its own row in REGISTROS_FICHERO.
        if (it == registros.end()) throw fallo(f[0].toText(), QStringLiteral("no tiene longitud declarada"));
        Registro& reg = *it;
        Campo c;
        c.nombre = f[1].toText();
        c.codigo = f[2].toInt();
        c.posicion = f[3].toInt();
        c.longitud = f[4].toInt();
        const QString tipo = f[5].toText();
        const QString relleno = f[7].toText();
        // The type letter must be one of C, A, N or S, and the padding must be a single character.
        if (c.longitud <= 0 || c.posicion <= 0 || tipo.size() != 1 || relleno.size() != 1 ||
            !QStringLiteral("CANS").contains(tipo))
            throw fallo(reg.tipo, QStringLiteral("el campo %1 está mal definido").arg(c.nombre));
        c.tipo = tipo.at(0);
        c.derecha = f[6].toText() == QLatin1String("D");
        c.relleno = relleno.at(0);
        // A 'C' field holds the record type itself, so it must open the line and be exactly as
        // wide as the type; for type "10" that means position 1 and length 2.
        if (c.tipo == QLatin1Char('C')) {
            if (c.posicion != 1 || c.longitud != reg.tipo.size())
                throw fallo(reg.tipo, QStringLiteral("el tipo de registro no abre su línea"));
            reg.conConstante = true;
        }
        reg.campos.push_back(c);
    }
    // Each layout is checked before anything is stored, so a failed load throws and keeps the
    // previous format.
    for (const Registro& r : registros)
        comprobarRegistro(strFormato, r);
    m_formato = strFormato;
    m_registros = std::move(registros);
    return true;
}

// The fields, taken by position, cover the declared line exactly once.
void GestorFicherosBD::comprobarRegistro(const QString& formato, const Registro& r) {
    auto fallo = [&](const QString& motivo) {
        return RuntimeError(QStringLiteral("Formato %1, registro %2: %3").arg(formato, r.tipo, motivo), 5);
    };
    if (r.campos.empty()) throw fallo(QStringLiteral("no tiene campos"));
    std::vector<const Campo*> porPosicion;
    for (const Campo& c : r.campos)
        porPosicion.push_back(&c);
    // stable_sort keeps definition order among equal positions, so of two fields at the same
    // position the later-defined one is reported as overlapping.
    std::stable_sort(porPosicion.begin(), porPosicion.end(),
                     [](const Campo* a, const Campo* b) { return a->posicion < b->posicion; });
    // siguiente is the first position not yet covered. Example: length 10 with fields at 1 (width
    // 2) and 3 (width 8) gives 3, then 11, and 11 - 1 matches 10; a second field at 5 instead
    // would report positions 3 to 4 as free.
    int siguiente = 1;
    for (const Campo* c : porPosicion) {
        if (c->posicion > siguiente)
            throw fallo(QStringLiteral("deja libres las posiciones %1 a %2, antes del campo %3")
                            .arg(siguiente)
                            .arg(c->posicion - 1)
                            .arg(c->nombre));
        if (c->posicion < siguiente)
            throw fallo(QStringLiteral("el campo %1 se solapa con el anterior en la posición %2")
                            .arg(c->nombre)
                            .arg(c->posicion));
        siguiente = c->posicion + c->longitud;
    }
    if (siguiente - 1 != r.longitud)
        throw fallo(QStringLiteral("sus campos acaban en la posición %1 y la longitud declarada es %2")
                        .arg(siguiente - 1)
                        .arg(r.longitud));
}

const GestorFicherosBD::Registro& GestorFicherosBD::registro(const QString& tipo) const {
    auto it = m_registros.constFind(tipo);
    if (it == m_registros.constEnd())
        throw RuntimeError(
            QStringLiteral("El tipo de registro '%1' no está en el formato '%2'").arg(tipo, m_formato), 5);
    return *it;
}

QString GestorFicherosBD::strTipoRegistro(const QString& linea) const {
    // The longest record type that the line begins with; a format without
    // record-type fields has a single layout that every line follows.
    QString mejor;
    // Example: with types "1" and "10", a line starting "10" gets "10".
    for (const Registro& r : m_registros)
        if (r.conConstante && linea.startsWith(r.tipo) && r.tipo.size() > mejor.size()) mejor = r.tipo;
    if (mejor.isEmpty() && m_registros.size() == 1 && !m_registros.cbegin()->conConstante)
        mejor = m_registros.cbegin()->tipo;
    return mejor;
}

const GestorFicherosBD::Registro& GestorFicherosBD::registroDeLinea(const QString& linea,
                                                                    const QString& tipo) const {
    // An explicit type takes precedence over the line's own prefix; an unknown type throws from
    // registro.
    if (!tipo.isEmpty()) return registro(tipo);
    const QString t = strTipoRegistro(linea);
    if (t.isEmpty())
        throw RuntimeError(QStringLiteral("La línea no empieza por un tipo de registro conocido"), 5);
    return registro(t);
}

int GestorFicherosBD::intLongitudRegistro(const QString& strTipo) const {
    return registro(strTipo).longitud;
}

const GestorFicherosBD::Campo& GestorFicherosBD::campo(const Registro& r, const QString& nombre) const {
    for (const Campo& c : r.campos)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return c;
    throw RuntimeError(QStringLiteral("El campo '%1' no está en el registro '%2'").arg(nombre, r.tipo), 5);
}

QString GestorFicherosBD::texto(const Registro& r, const Campo& c, const Value& valor) const {
    // A 'C' field always writes the record type, whatever the value.
    if (c.tipo == QLatin1Char('C')) return r.tipo;
    const QString v = valor.toText();
    auto fallo = [&](const QString& motivo) {
        return RuntimeError(QStringLiteral("Registro %1, campo %2: %3").arg(r.tipo, c.nombre, motivo), 5);
    };
    for (QChar ch : v)
        if (caracterControl(ch)) throw fallo(QStringLiteral("contiene un carácter de control"));
    if (!Cp1252::canEncode(v)) throw fallo(QStringLiteral("contiene un carácter que no se puede escribir"));
    if (c.tipo == QLatin1Char('N') || c.tipo == QLatin1Char('S')) {
        // Digits, padded with zeros; a signed field keeps its sign first ("-05").
        QString signo;
        QString digitos = v;
        // Example: an S field of width 3 with padding '0' and value "-5" gives sign "-", digits
        // "5" and result "-05". An N field takes no sign, so "-5" fails as not a number.
        if (c.tipo == QLatin1Char('S') && !digitos.isEmpty() &&
            (digitos[0] == QLatin1Char('-') || digitos[0] == QLatin1Char('+'))) {
            signo = digitos.left(1);
            digitos = digitos.mid(1);
        }
        if (!cifras(digitos)) throw fallo(QStringLiteral("'%1' no es un número").arg(v));
        // The sign counts toward the width.
        if (signo.size() + digitos.size() > c.longitud)
            throw fallo(QStringLiteral("'%1' no cabe en %2 posiciones").arg(v).arg(c.longitud));
        return signo + digitos.rightJustified(c.longitud - signo.size(), c.relleno);
    }
    if (v.size() > c.longitud)
        throw fallo(QStringLiteral("'%1' no cabe en %2 posiciones").arg(v).arg(c.longitud));
    // A text field is padded on the left when right-aligned and on the right otherwise.
    return c.derecha ? v.rightJustified(c.longitud, c.relleno) : v.leftJustified(c.longitud, c.relleno);
}

QString GestorFicherosBD::linea(const Registro& r, const std::vector<QString>& textos) const {
    // The line starts as spaces of the declared length. comprobarRegistro makes the fields cover
    // it exactly, and texto returns each field's exact width, so no replace changes the length;
    // textos must follow the order of r.campos.
    QString l(r.longitud, QLatin1Char(' '));
    for (size_t i = 0; i < r.campos.size(); ++i)
        l.replace(r.campos[i].posicion - 1, r.campos[i].longitud, textos[i]);
    return l;
}

QString GestorFicherosBD::strRegistro(const QString& strTipo, const Collection& valores) const {
    const Registro& r = registro(strTipo);
    // Without a 'C' field one extra item is allowed, because item 1 is skipped either way.
    if (valores.count() > static_cast<int>(r.campos.size()) + (r.conConstante ? 0 : 1))
        throw RuntimeError(QStringLiteral("Demasiados valores para el registro %1").arg(strTipo), 5);
    std::vector<QString> textos;
    // Item 1 repeats the record type; the rest fill the fields in order.
    int item = 2;
    for (const Campo& c : r.campos) {
        if (c.tipo == QLatin1Char('C')) {
            textos.push_back(r.tipo);
            continue;
        }
        // A missing trailing item is written from a default Value; a 'C' field consumes no item.
        textos.push_back(texto(r, c, item <= valores.count() ? valores.item(item) : Value()));
        ++item;
    }
    return linea(r, textos);
}

QString GestorFicherosBD::strRegistroClaves(const QString& strTipo, const Collection& valoresClave) const {
    const Registro& r = registro(strTipo);
    std::vector<QString> textos;
    for (const Campo& c : r.campos) {
        Value v;
        // A field with a code takes the value named K_<code>, e.g. K_3 for code 3; every other
        // field is written from a default Value.
        if (c.codigo > 0)
            if (const Value* encontrado = valoresClave.find(QStringLiteral("K_%1").arg(c.codigo)))
                v = *encontrado;
        textos.push_back(texto(r, c, v));
    }
    return linea(r, textos);
}

QString GestorFicherosBD::strInsertarCampo(QString& l, const Value& valor, const QString& strCampo,
                                           const QString& strTipo, int) const {
    const Registro& r = registroDeLinea(l, strTipo);
    const Campo& c = campo(r, strCampo);
    const QString t = texto(r, c, valor);
    // A short line is padded with spaces to the record length first; l is changed in place and
    // also returned.
    if (l.size() < r.longitud) l = l.leftJustified(r.longitud, QLatin1Char(' '));
    l.replace(c.posicion - 1, c.longitud, t);
    return l;
}

QString GestorFicherosBD::strExtraerCampo(const QString& l, const QString& strCampo, const QString& strTipo,
                                          int, bool& ok) const {
    ok = false;
    // Unlike the writers this does not throw: ok stays false for an unknown record type or field.
    // The text comes back as written, padding included.
    const QString tipo = strTipo.isEmpty() ? strTipoRegistro(l) : strTipo;
    auto it = m_registros.constFind(tipo);
    if (it == m_registros.constEnd()) return QString();
    for (const Campo& c : it->campos)
        if (c.nombre.compare(strCampo, Qt::CaseInsensitive) == 0) {
            ok = true;
            return l.mid(c.posicion - 1, c.longitud);
        }
    return QString();
}

// ---------------------------------------------------------------- reading a line back

const GestorFicherosBD::CampoLeido* GestorFicherosBD::LineaLeida::campo(const QString& nombre) const {
    for (const CampoLeido& c : campos)
        if (c.strCampo.compare(nombre, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

GestorFicherosBD::LineaLeida GestorFicherosBD::leerLinea(const QByteArray& linea) const {
    return leerLinea(Cp1252::decode(linea));
}

GestorFicherosBD::LineaLeida GestorFicherosBD::leerLinea(const QString& l) const {
    LineaLeida r;
    r.strTipo = strTipoRegistro(l);
    // Failures at line level carry no field name and position 0.
    if (r.strTipo.isEmpty()) {
        r.fallos.push_back(
            {QString(), 0, QStringLiteral("La línea no empieza por un tipo de registro del formato")});
        return r;
    }
    const Registro& reg = registro(r.strTipo);
    // A wrong length is reported but reading goes on; mid then yields short texts for fields past
    // the end, which leerCampo reports as incomplete.
    if (l.size() != reg.longitud)
        r.fallos.push_back({QString(), 0,
                            QStringLiteral("La línea tiene %1 caracteres y el registro %2 tiene %3")
                                .arg(l.size())
                                .arg(reg.tipo)
                                .arg(reg.longitud)});
    for (const Campo& c : reg.campos)
        r.campos.push_back(leerCampo(reg, c, l.mid(c.posicion - 1, c.longitud), r.fallos));
    return r;
}

GestorFicherosBD::CampoLeido GestorFicherosBD::leerCampo(const Registro& r, const Campo& c,
                                                         const QString& escrito,
                                                         std::vector<Fallo>& fallos) const {
    CampoLeido leido{c.nombre, c.tipo, escrito, QString(), std::nullopt};
    auto fallo = [&](const QString& motivo) { fallos.push_back({c.nombre, c.posicion, motivo}); };
    // Each check records at most one failure for the field and returns what was read so far;
    // numero stays empty unless the digits parse.
    if (escrito.size() < c.longitud) {
        fallo(QStringLiteral("está incompleto"));
        return leido;
    }
    for (QChar ch : escrito)
        if (caracterControl(ch) || !Cp1252::canEncode(QString(ch))) {
            fallo(QStringLiteral("contiene un carácter de control o que no es de Windows-1252"));
            return leido;
        }
    if (c.tipo == QLatin1Char('C')) {
        leido.strTexto = escrito;
        if (escrito != r.tipo) fallo(QStringLiteral("no es el tipo de registro"));
        return leido;
    }
    if (c.tipo == QLatin1Char('A')) {
        // The text without the padding on the side the field is aligned from.
        qsizetype desde = 0, hasta = escrito.size();
        if (c.derecha)
            while (desde < hasta && escrito[desde] == c.relleno)
                ++desde;
        else
            while (hasta > desde && escrito[hasta - 1] == c.relleno)
                --hasta;
        leido.strTexto = escrito.mid(desde, hasta - desde);
        return leido;
    }
    QString digitos = escrito;
    QString signo;
    // escrito has at least one character here, since widths are positive and shorter texts
    // returned above.
    if (c.tipo == QLatin1Char('S') && (escrito[0] == QLatin1Char('-') || escrito[0] == QLatin1Char('+'))) {
        signo = escrito.left(1);
        digitos = escrito.mid(1);
    }
    // An S field that holds only a sign leaves no digits and fails here.
    if (digitos.isEmpty() || !cifras(digitos)) {
        fallo(c.tipo == QLatin1Char('S')
                  ? QStringLiteral("'%1' no son cifras con el signo delante").arg(escrito)
                  : QStringLiteral("'%1' no son solo cifras").arg(escrito));
        return leido;
    }
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    // Digits beyond the qint64 range fail the conversion.
    if (!ok) {
        fallo(QStringLiteral("'%1' es demasiado grande").arg(escrito));
        return leido;
    }
    leido.numero = signo == QLatin1String("-") ? -n : n;
    // The text is normalised: "-05" reads as numero -5 and strTexto "-5", and "+07" as 7 and "+7".
    leido.strTexto = signo + QString::number(n);
    return leido;
}

#include "GestorFicherosBD.h"

#include "core/Codec.h"
#include "core/RuntimeError.h"

#include <QRegularExpression>

bool GestorFicherosBD::booCargarFormato(Database& bd, const QString& strFormato) {
    QueryResult r =
        bd.query(QStringLiteral("SELECT TIPO_REGISTRO, CAMPO, CODIGO_CAMPO, POSICION, LONGITUD, TIPO, "
                                "ALINEACION, RELLENO FROM FORMATOS_FICHERO WHERE FORMATO = ? "
                                "ORDER BY TIPO_REGISTRO, ORDEN"),
                 {Value(strFormato)});
    QHash<QString, Registro> registros;
    for (const auto& f : r.rows) {
        Registro& reg = registros[f[0].toText()];
        reg.tipo = f[0].toText();
        Campo c;
        c.nombre = f[1].toText();
        c.codigo = f[2].toInt();
        c.posicion = f[3].toInt();
        c.longitud = f[4].toInt();
        const QString tipo = f[5].toText();
        const QString relleno = f[7].toText();
        if (c.longitud <= 0 || c.posicion <= 0 || tipo.size() != 1 || relleno.size() != 1)
            throw RuntimeError(
                QStringLiteral("Campo mal definido: %1 %2.%3").arg(strFormato, reg.tipo, c.nombre));
        c.tipo = tipo.at(0);
        c.derecha = f[6].toText() == QLatin1String("D");
        c.relleno = relleno.at(0);
        if (c.tipo == QLatin1Char('C')) {
            if (c.posicion != 1 || c.longitud != reg.tipo.size())
                throw RuntimeError(QStringLiteral("El tipo de registro %1 no abre su línea").arg(reg.tipo));
            reg.conConstante = true;
        }
        reg.longitud = std::max(reg.longitud, c.posicion + c.longitud - 1);
        reg.campos.push_back(c);
    }
    if (registros.isEmpty()) return false;
    m_formato = strFormato;
    m_registros = std::move(registros);
    return true;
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
    for (const Registro& r : m_registros)
        if (r.conConstante && linea.startsWith(r.tipo) && r.tipo.size() > mejor.size()) mejor = r.tipo;
    if (mejor.isEmpty() && m_registros.size() == 1 && !m_registros.cbegin()->conConstante)
        mejor = m_registros.cbegin()->tipo;
    return mejor;
}

const GestorFicherosBD::Registro& GestorFicherosBD::registroDeLinea(const QString& linea,
                                                                    const QString& tipo) const {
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
    if (c.tipo == QLatin1Char('C')) return r.tipo;
    const QString v = valor.toText();
    auto fallo = [&](const QString& motivo) {
        return RuntimeError(QStringLiteral("Registro %1, campo %2: %3").arg(r.tipo, c.nombre, motivo), 5);
    };
    for (QChar ch : v)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            throw fallo(QStringLiteral("contiene un carácter de control"));
    if (!Cp1252::canEncode(v)) throw fallo(QStringLiteral("contiene un carácter que no se puede escribir"));
    if (c.tipo == QLatin1Char('N')) {
        // Digits, padded with zeros after the sign ("-05").
        static const QRegularExpression digitos(QStringLiteral("^[+-]?[0-9]*$"));
        if (!digitos.match(v).hasMatch()) throw fallo(QStringLiteral("'%1' no es un número").arg(v));
        QString signo;
        QString cifras = v;
        if (!cifras.isEmpty() && (cifras[0] == QLatin1Char('-') || cifras[0] == QLatin1Char('+'))) {
            signo = cifras.left(1);
            cifras = cifras.mid(1);
        }
        if (signo.size() + cifras.size() > c.longitud)
            throw fallo(QStringLiteral("'%1' no cabe en %2 posiciones").arg(v).arg(c.longitud));
        return signo + cifras.rightJustified(c.longitud - signo.size(), c.relleno);
    }
    if (v.size() > c.longitud)
        throw fallo(QStringLiteral("'%1' no cabe en %2 posiciones").arg(v).arg(c.longitud));
    return c.derecha ? v.rightJustified(c.longitud, c.relleno) : v.leftJustified(c.longitud, c.relleno);
}

QString GestorFicherosBD::linea(const Registro& r, const std::vector<QString>& textos) const {
    QString l(r.longitud, QLatin1Char(' '));
    for (size_t i = 0; i < r.campos.size(); ++i)
        l.replace(r.campos[i].posicion - 1, r.campos[i].longitud, textos[i]);
    return l;
}

QString GestorFicherosBD::strRegistro(const QString& strTipo, const Collection& valores) const {
    const Registro& r = registro(strTipo);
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
    if (l.size() < r.longitud) l = l.leftJustified(r.longitud, QLatin1Char(' '));
    l.replace(c.posicion - 1, c.longitud, t);
    return l;
}

QString GestorFicherosBD::strExtraerCampo(const QString& l, const QString& strCampo, const QString& strTipo,
                                          int, bool& ok) const {
    ok = false;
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

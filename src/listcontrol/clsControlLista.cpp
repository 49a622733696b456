/*
 * Wraps one column definition: a shared row collection plus fields that the list control fills
 * directly as a friend. Propiedad reads the row raw, and every typed read goes through
 * booTieneValor, so a missing key or an empty value gives "" or 0 instead of an error. The type
 * predicates compare the type code exactly, and booEstablecerOrden appends a {CAMPO, TIPO_ORDEN}
 * item to a caller's order collection in guarded steps.
 */
#include "clsControlLista.h"

#include "core/ErrorTrap.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QLocale>
#include <limits>

namespace {
[[noreturn]] void typeMismatch() {
    throw RuntimeError(QStringLiteral("No coinciden los tipos"), 13);
}
} // namespace

Value clsControlLista::Propiedad(const QString& p_varClave) const {
    // Without a row, every raw read throws. booExiste instead just answers false.
    if (!m_colPropiedades) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    return m_colPropiedades->item(p_varClave);
}

bool clsControlLista::booExiste(const QString& p_varClave, Value* p_varValor) const {
    if (!m_colPropiedades) return false;
    const Value* v = m_colPropiedades->find(p_varClave);
    if (!v) return false;
    // The value is copied out only when a destination is given.
    if (p_varValor) *p_varValor = *v;
    return true;
}

bool clsControlLista::booTieneValor(const QString& p_varClave, Value* p_varValor) const {
    Value v;
    // An empty value counts the same as a missing key.
    if (!booExiste(p_varClave, &v) || v.isEmpty()) return false;
    if (p_varValor) *p_varValor = v;
    return true;
}

QString clsControlLista::strPropiedad(const QString& p_varClave) const {
    Value v;
    if (!booTieneValor(p_varClave, &v)) return QString();
    return v.toText();
}

qint32 clsControlLista::lngPropiedad(const QString& p_varClave) const {
    Value v;
    if (!booTieneValor(p_varClave, &v)) return 0;
    return v.toInt();
}

qint16 clsControlLista::intPropiedad(const QString& p_varClave) const {
    const qint32 n = lngPropiedad(p_varClave);
    // For example, a stored 40000 fits qint32 but is outside qint16, so it throws instead of
    // wrapping.
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        throw RuntimeError(QStringLiteral("Desbordamiento"), 6);
    return static_cast<qint16>(n);
}

Currency clsControlLista::curPropiedad(const QString& p_varClave) const {
    Value v;
    if (!booTieneValor(p_varClave, &v)) return Currency();
    return v.toCurrency();
}

double clsControlLista::dblPropiedad(const QString& p_varClave) const {
    Value v;
    if (!booTieneValor(p_varClave, &v)) return 0.0;
    switch (v.kind()) {
    case Value::Kind::Integer:
        return v.toInt();
    case Value::Kind::Currency:
        // Currency ticks are divided by kScale to give the decimal amount.
        return static_cast<double>(v.toCurrency().ticks()) / Currency::kScale;
    case Value::Kind::Text: {
        bool ok = false;
        // The text is trimmed and parsed in the C locale, so "1.5" converts and "1,5" is a type
        // mismatch whatever the user's locale.
        const double d = QLocale::c().toDouble(trimBlanks(v.toText()), &ok);
        if (!ok) typeMismatch();
        return d;
    }
    default:
        // Any other kind throws.
        typeMismatch();
    }
}

bool clsControlLista::booTexto() const {
    return m_strTipoDato == QLatin1String("STR") || m_strTipoDato == QLatin1String("TXT") ||
           m_strTipoDato == QLatin1String("TX");
}
bool clsControlLista::booNumericoEntero() const {
    return m_strTipoDato == QLatin1String("NE");
}
bool clsControlLista::booNumericoNum() const {
    return m_strTipoDato == QLatin1String("NUM");
}
bool clsControlLista::booNumericoLng() const {
    return m_strTipoDato == QLatin1String("LNG");
}
bool clsControlLista::booNumericoCur() const {
    return m_strTipoDato == QLatin1String("CUR");
}
bool clsControlLista::booNumericoDecimal() const {
    return m_strTipoDato == QLatin1String("ND");
}
bool clsControlLista::booNumericoDoble() const {
    return m_strTipoDato == QLatin1String("NB");
}
bool clsControlLista::booImporte() const {
    return m_strTipoDato == QLatin1String("IMP") || m_strTipoDato == QLatin1String("IM");
}
// Percentages ("PR" codes) are not counted as numeric here.
bool clsControlLista::booNumerico() const {
    return booNumericoEntero() || booNumericoDecimal() || booNumericoDoble() || booImporte() ||
           booNumericoNum() || booNumericoLng() || booNumericoCur();
}
// "PR" followed by exactly one character: the number of decimals.
bool clsControlLista::booPorcentaje() const {
    // For example, "PR2" qualifies, while "PR" and "PR10" do not.
    return m_strTipoDato.size() == 3 && m_strTipoDato.startsWith(QLatin1String("PR"));
}
bool clsControlLista::booFecha() const {
    return m_strTipoDato == QLatin1String("FE");
}
bool clsControlLista::booBooleano() const {
    return m_strTipoDato == QLatin1String("BO");
}

bool clsControlLista::booEstablecerOrden(const QString& p_strCampo, const CollectionPtr& p_colOrden,
                                         const QString& p_strTipoOrden) const {
    // Each step runs in order under the "Establecer Orden" title, and the result reflects whether
    // any of them failed.
    StepRunner steps(QStringLiteral("Establecer Orden"));
    auto item = std::make_shared<Collection>();
    steps.step([&] { item->add(Value(p_strCampo), QStringLiteral("CAMPO")); });
    steps.step([&] { item->add(Value(p_strTipoOrden), QStringLiteral("TIPO_ORDEN")); });
    steps.step([&] {
        // The target is checked in the last step, after the item has been built.
        if (!p_colOrden) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        p_colOrden->add(Value(item));
    });
    return !steps.failed();
}

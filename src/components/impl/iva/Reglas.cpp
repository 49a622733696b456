#include "Reglas.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

#include <cstdint>

Value ContextoReglas::valor(const QString& objeto, const QString& campo) const {
    DataObjectPtr obj = m_datos.object(objeto);
    return m_entorno.objetos->vntValor(objeto, campo, *obj);
}

QString ContextoReglas::texto(const QString& objeto, const QString& campo) const {
    return trimBlanks(valor(objeto, campo).toText());
}

bool ContextoReglas::marca(const QString& objeto, const QString& campo) const {
    return texto(objeto, campo).toUpper() == QLatin1String("S");
}

int ContextoReglas::entero(const QString& objeto, const QString& campo) const {
    const Value v = valor(objeto, campo);
    if (v.isText() && trimBlanks(v.toText()).isEmpty()) return 0;
    return v.toInt();
}

Currency ContextoReglas::importe(const QString& objeto, const QString& campo) const {
    const Value v = valor(objeto, campo);
    if (v.isText() && trimBlanks(v.toText()).isEmpty()) return Currency();
    return v.toCurrency();
}

const CatalogoIVA& ContextoReglas::catalogo() const {
    return *m_entorno.catalogo;
}

bool ContextoReglas::booNifValido(const QString& nif) const {
    if (!m_entorno.fabricaNif)
        throw RuntimeError(QStringLiteral("El gestor de IVA no tiene validador de NIF"), 5);
    std::unique_ptr<ValidadorNif> validador = m_entorno.fabricaNif();
    validador->booOpcion(true);
    validador->FijarNif(nif);
    return validador->booValido();
}

void RegistroPantallas::registrar(ModuloPantalla modulo) {
    if (buscar(modulo.strPantalla))
        throw RuntimeError(QStringLiteral("La pantalla '%1' ya tiene reglas").arg(modulo.strPantalla), 457);
    m_modulos.push_back(std::move(modulo));
}

const ModuloPantalla* RegistroPantallas::buscar(const QString& pantalla) const {
    for (const ModuloPantalla& m : m_modulos)
        if (m.strPantalla.compare(pantalla, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

QStringList RegistroPantallas::pantallas() const {
    QStringList nombres;
    for (const ModuloPantalla& m : m_modulos)
        nombres << m.strPantalla;
    return nombres;
}

namespace ReglasComunes {
Currency cuota(Currency base, Currency tipoPorCiento) {
    // base x rate / 100 in cents is ticks x ticks / 10^8: one exact product, one rounding.
    const __int128 producto = static_cast<__int128>(base.ticks()) * tipoPorCiento.ticks();
    const __int128 divisor = 100000000;
    __int128 centimos = producto / divisor;
    const __int128 resto = producto % divisor;
    if (2 * (resto < 0 ? -resto : resto) >= divisor) centimos += producto < 0 ? -1 : 1;
    const __int128 ticks = centimos * 100;
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw RuntimeError(QStringLiteral("Desbordamiento"), 6);
    return Currency::fromTicks(static_cast<std::int64_t>(ticks));
}

QString epigrafeCinco(const QString& epigrafe) {
    QString e = trimBlanks(epigrafe);
    if (e.isEmpty()) return e;
    while (e.length() < 5)
        e += QLatin1Char('0');
    return e;
}

bool booDigitos(const QString& texto, int longitud) {
    if (texto.length() != longitud) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
} // namespace ReglasComunes

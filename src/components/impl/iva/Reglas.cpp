/*
 * Builds and runs the rule layer of the VAT screens. Name helpers split and check the
 * "OBJETO.CAMPO" and "OBJETO[]" inputs. ContextoReglas gives a formula a read-only view of a
 * DataSet through the data-object component, and the Regla constructors wrap formulas and
 * conditions into ReglaCalculo and ReglaValidacion records whose inputs they declare. A restricted
 * view refuses reads of fields that are not in the rule's inputs, and positional reads
 * (valor(int), tramo) index that same list, so each constructor lays its inputs out in the order
 * its lambda reads them. reubicar rewrites a module's targets and inputs for another object and
 * records the move, which the view then applies to names read inside formulas; ReglasComunes does
 * the exact integer arithmetic for quotas and pro-rata percentages.
 */
#include "Reglas.h"

#include "CatalogoIVA.h"
#include "CodigosError.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

namespace {
// Case-insensitive equality, used for object names when applying reubicaciones.
bool mismoNombre(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "OBJETO.CAMPO" split in two; an error when it is not of that form.
std::pair<QString, QString> partes(const QString& nombre) {
    // The checks reject a missing dot (indexOf gives -1), a leading dot, a trailing dot and a
    // second dot, so ".X", "X.", "A.B.C" and "AB" all throw with code 5, while "DEC.CASILLA" gives
    // ("DEC", "CASILLA").
    const int punto = nombre.indexOf(QLatin1Char('.'));
    if (punto <= 0 || punto == nombre.size() - 1 || nombre.indexOf(QLatin1Char('.'), punto + 1) >= 0)
        throw RuntimeError(QStringLiteral("'%1' no es un campo OBJETO.CAMPO").arg(nombre), 5);
    return {nombre.left(punto), nombre.mid(punto + 1)};
}

// The two parts of an input's name, split once for each text of it: a slot
// keeps the text it split, so while it is there no other text can be at its
// address. A text made for one call (held by nobody else) is split anew.
std::pair<QString, QString> partesEntrada(const QString& nombre) {
    struct Partida {
        QString nombre;
        std::pair<QString, QString> partes;
    };
    constexpr std::size_t kPartidas = 1024;
    // One table per thread, so rules run on different threads never share a slot.
    thread_local std::array<Partida, kPartidas> partidas;
    // The slot comes from the text's data address, shifted right by 4 and taken mod 1024, so an
    // address 0x1230 goes to slot 0x123, which is 291. A hit needs a non-empty slot with the same
    // address and length; any other text is split through partes, which still throws on a bad
    // name.
    Partida& p = partidas[(reinterpret_cast<std::uintptr_t>(nombre.constData()) >> 4) % kPartidas];
    if (!p.nombre.isEmpty() && p.nombre.constData() == nombre.constData() && p.nombre.size() == nombre.size())
        return p.partes;
    std::pair<QString, QString> r = partes(nombre);
    // Only a text whose data another holder shares is stored. Copying it into the slot keeps that
    // data alive, so a later match on the address is the same text.
    if (!nombre.isDetached()) p = {nombre, r};
    return r;
}

// Whether "objeto.campo" is among the inputs, without regard to case; the
// name is compared in its two parts, not put together for each read.
bool entradaDeclarada(const QStringList& entradas, const QString& objeto, const QString& campo) {
    // For objeto "DEC" and campo "A", an input must be 5 long with '.' at index 3. Testing the
    // length first also keeps e.at(objeto.size()) in range, since largo exceeds objeto.size().
    const qsizetype largo = objeto.size() + 1 + campo.size();
    for (const QString& e : entradas) {
        if (e.size() != largo || e.at(objeto.size()) != QLatin1Char('.')) continue;
        // The views compare the pieces of e in place, so no joined name is built for each input.
        const QStringView v(e);
        if (v.left(objeto.size()).compare(objeto, Qt::CaseInsensitive) == 0 &&
            v.mid(objeto.size() + 1).compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An input's name: "OBJETO.CAMPO", or "OBJETO[]" for the rows of an object.
// The object of a rows input, or "" for a field; an error when it is neither.
QString objetoFilas(const QString& nombre) {
    // "DEC[]" gives "DEC", while "[]", "A.B[]" and "A[][]" throw. A name without "[]" must pass
    // partes, whose result is dropped: the call is made only for its error.
    if (nombre.endsWith(QLatin1String("[]"))) {
        const QString objeto = nombre.chopped(2);
        if (objeto.isEmpty() || objeto.contains(QLatin1Char('.')) || objeto.contains(QLatin1Char('[')))
            throw RuntimeError(QStringLiteral("'%1' no son las filas OBJETO[] de un objeto").arg(nombre), 5);
        return objeto;
    }
    partes(nombre);
    return QString();
}

// Runs when a rule is constructed, so a malformed input throws while the module is built, not when
// its formula runs.
void comprobarEntradas(const QStringList& entradas) {
    for (const QString& e : entradas)
        objetoFilas(e);
}

// Blank text, or an amount or a number of zero.
bool valorVacio(const Value& v) {
    // Kinds not handled in the switch fall through to false, as an object does.
    switch (v.kind()) {
    case Value::Kind::Empty:
        return true;
    case Value::Kind::Text:
        return trimBlanks(v.toText()).isEmpty();
    case Value::Kind::Currency:
        return v.toCurrency().isZero();
    case Value::Kind::Integer:
        return v.toInt() == 0;
    case Value::Kind::Object:
        return false;
    }
    return false;
}

Currency importeDe(const Value& v) {
    // Only blank text is turned into zero here; any other value, non-blank text included, goes
    // through Value::toCurrency.
    if (v.isText() && trimBlanks(v.toText()).isEmpty()) return Currency();
    return v.toCurrency();
}

// Every text read goes through here, so " S" and "S " both come out as "S".
QString textoDe(const Value& v) {
    return trimBlanks(v.toText());
}
} // namespace

QString nombreCampo(const QString& objeto, const QString& campo) {
    return objeto + QLatin1Char('.') + campo;
}

QString nombreFilas(const QString& objeto) {
    return objeto + QStringLiteral("[]");
}

// Only this constructor sets m_restringido; the two-argument one leaves it false, so the engine's
// own reads skip the input check.
ContextoReglas::ContextoReglas(const DataSet& datos, const EntornoReglas& entorno, QStringList entradas,
                               const std::vector<Reubicacion>* reubicaciones, QString regla)
    : m_datos(datos), m_entorno(entorno), m_restringido(true), m_entradas(std::move(entradas)),
      m_reubicaciones(reubicaciones), m_regla(std::move(regla)) {}

std::pair<QString, QString> ContextoReglas::campoDeclarado(const QString& objeto,
                                                           const QString& campo) const {
    QString o = objeto;
    // The moves apply in order to the running name, so A→B followed by B→C sends A to C. A field
    // listed in a move's camposFijos stays on the object the rule was written for.
    if (m_reubicaciones)
        for (const Reubicacion& r : *m_reubicaciones)
            if (mismoNombre(o, r.strOrigen) && !r.camposFijos.contains(campo, Qt::CaseInsensitive))
                o = r.strDestino;
    // The check uses the translated name, which matches the inputs that reubicar already rewrote:
    // after DECLARACION → DEC_390, a read of "DECLARACION.X" needs "DEC_390.X" among the inputs.
    if (m_restringido && !entradaDeclarada(m_entradas, o, campo))
        throw RuntimeError(QStringLiteral("La regla %1 lee %2, que no declara entre sus entradas")
                               .arg(m_regla, nombreCampo(o, campo)),
                           5);
    return {o, campo};
}

// Unlike campoDeclarado, this ignores camposFijos. Whole objects and their rows move as a unit, as
// reubicar does with "OBJETO[]" inputs.
QString ContextoReglas::objetoReubicado(const QString& objeto) const {
    QString o = objeto;
    if (m_reubicaciones)
        for (const Reubicacion& r : *m_reubicaciones)
            if (mismoNombre(o, r.strOrigen)) o = r.strDestino;
    return o;
}

bool ContextoReglas::hayObjeto(const QString& objeto) const {
    return m_datos.hasObject(objetoReubicado(objeto));
}

const DataRows& ContextoReglas::filas(const QString& objeto) const {
    const QString o = objetoReubicado(objeto);
    // Reading rows needs the "OBJETO[]" input under the translated object name, compared
    // case-insensitively.
    if (m_restringido && !m_entradas.contains(nombreFilas(o), Qt::CaseInsensitive))
        throw RuntimeError(QStringLiteral("La regla %1 lee %2, que no declara entre sus entradas")
                               .arg(m_regla, nombreFilas(o)),
                           5);
    if (m_entorno.filas) {
        // Handed-in rows are keyed in upper case, so the name is upper-cased for the lookup; when
        // present they replace the data set's rows.
        const auto dadas = m_entorno.filas->constFind(o.toUpper());
        if (dadas != m_entorno.filas->constEnd()) return *dadas;
    }
    return m_datos.rows(o);
}

Value ContextoReglas::valor(const DataObject& fila, const QString& campo) const {
    // A row read has no declared-input check, since the row was reached through filas(), which
    // checked "OBJETO[]". The row's own name selects the dictionary entry.
    if (fila.name().isEmpty())
        throw RuntimeError(QStringLiteral("La regla %1 lee una fila sin objeto").arg(m_regla), 5);
    return m_entorno.objetos->vntValor(fila.name(), campo, fila);
}

QString ContextoReglas::texto(const DataObject& fila, const QString& campo) const {
    return textoDe(valor(fila, campo));
}

Currency ContextoReglas::importe(const DataObject& fila, const QString& campo) const {
    return importeDe(valor(fila, campo));
}

Value ContextoReglas::valor(const QString& objeto, const QString& campo) const {
    // Translation and the declared-input check both happen in campoDeclarado before the data set
    // is read.
    const auto [o, c] = campoDeclarado(objeto, campo);
    DataObjectPtr obj = m_datos.object(o);
    return m_entorno.objetos->vntValor(o, c, *obj);
}

QString ContextoReglas::texto(const QString& objeto, const QString& campo) const {
    return textoDe(valor(objeto, campo));
}

bool ContextoReglas::marca(const QString& objeto, const QString& campo) const {
    // The trimmed text is upper-cased, so "s" and " S " count as set; anything else, blank
    // included, does not.
    return texto(objeto, campo).toUpper() == QLatin1String("S");
}

int ContextoReglas::entero(const QString& objeto, const QString& campo) const {
    const Value v = valor(objeto, campo);
    // The same blank-as-zero rule as importeDe, applied to integers.
    if (v.isText() && trimBlanks(v.toText()).isEmpty()) return 0;
    return v.toInt();
}

Currency ContextoReglas::importe(const QString& objeto, const QString& campo) const {
    return importeDe(valor(objeto, campo));
}

const QString& ContextoReglas::entrada(int i) const {
    // i counts from 0 but the message counts from 1. The code 9 here differs from the code 5 for
    // undeclared reads.
    if (i < 0 || i >= m_entradas.size())
        throw RuntimeError(QStringLiteral("La regla %1 no tiene la entrada %2").arg(m_regla).arg(i + 1), 9);
    return m_entradas[i];
}

Value ContextoReglas::valor(int i) const {
    // A positional read needs no check or translation, since the name comes from the declared list
    // itself, which reubicar already moved. A rows input such as "DEC[]" at this position throws
    // in partes, as it has no dot.
    const auto [o, c] = partesEntrada(entrada(i));
    DataObjectPtr obj = m_datos.object(o);
    return m_entorno.objetos->vntValor(o, c, *obj);
}

QString ContextoReglas::texto(int i) const {
    return textoDe(valor(i));
}

bool ContextoReglas::marca(int i) const {
    return texto(i).toUpper() == QLatin1String("S");
}

Currency ContextoReglas::importe(int i) const {
    return importeDe(valor(i));
}

ContextoReglas ContextoReglas::tramo(int desde, int cuantas) const {
    // desde + cuantas may equal the size, so tramo(size, 0) is an empty view. With 4 inputs,
    // tramo(1, 3) shows inputs 1 to 3 as 0 to 2.
    if (desde < 0 || cuantas < 0 || desde + cuantas > m_entradas.size())
        throw RuntimeError(QStringLiteral("La regla %1 no tiene esas entradas").arg(m_regla), 9);
    // The slice keeps the data, environment, moves and rule name, so errors from a nested rule
    // still name the outer rule.
    return ContextoReglas(m_datos, m_entorno, m_entradas.mid(desde, cuantas), m_reubicaciones, m_regla);
}

const CatalogoIVA& ContextoReglas::catalogo() const {
    return *m_entorno.catalogo;
}

bool ContextoReglas::booNifValido(const QString& nif) const {
    if (!m_entorno.fabricaNif)
        throw RuntimeError(QStringLiteral("El gestor de IVA no tiene validador de NIF"), 5);
    // A fresh checker is made for each call, so nothing set by one check carries into the next.
    // Its calls run in the order booOpcion, FijarNif, booValido.
    std::unique_ptr<ValidadorNif> validador = m_entorno.fabricaNif();
    validador->booOpcion(true);
    validador->FijarNif(nif);
    return validador->booValido();
}

// Works on its own copy of the module, so the caller's module stays usable under its first screen
// name.
ModuloPantalla reubicar(ModuloPantalla modulo, const QString& strPantalla, const QString& strOrigen,
                        const QString& strDestino, const QStringList& camposFijos) {
    // Moves a target or field input out of strOrigen unless its field is fixed, with the same test
    // as campoDeclarado.
    auto mover = [&](QString& objeto, const QString& campo) {
        if (mismoNombre(objeto, strOrigen) && !camposFijos.contains(campo, Qt::CaseInsensitive))
            objeto = strDestino;
    };
    auto moverEntradas = [&](QStringList& entradas) {
        for (QString& e : entradas) {
            // Rows inputs move whole whatever camposFijos holds. Field inputs are split, maybe
            // moved, and rebuilt, so "DECLARACION.X" becomes "DEC_390.X".
            const QString filas = objetoFilas(e);
            if (!filas.isEmpty()) {
                if (mismoNombre(filas, strOrigen)) e = nombreFilas(strDestino);
                continue;
            }
            auto [o, c] = partes(e);
            mover(o, c);
            e = nombreCampo(o, c);
        }
    };
    for (ReglaCalculo& r : modulo.calculos) {
        mover(r.strObjeto, r.strCampo);
        moverEntradas(r.entradas);
    }
    for (ReglaValidacion& v : modulo.validaciones) {
        mover(v.strObjeto, v.strCampo);
        moverEntradas(v.entradas);
    }
    modulo.strPantalla = strPantalla;
    // Recording the move lets ContextoReglas translate the names a formula reads by name, which
    // rewriting targets and inputs cannot reach.
    modulo.reubicaciones.push_back({strOrigen, strDestino, camposFijos});
    return modulo;
}

void RegistroPantallas::registrar(ModuloPantalla modulo) {
    // Screen names compare case-insensitively, so registering "f_deven" after "F_DEVEN" throws
    // with code 457.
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
    // Names come out in registration order.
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
    // Rounds half away from zero: a remainder at least half the divisor in size moves one cent
    // away from zero. Example: 1,000,500 ticks times 160,000 ticks is 160,080,000,000, which gives
    // 1600 cents with remainder 80,000,000; twice that reaches 10^8, so the result is 1601 cents.
    if (2 * (resto < 0 ? -resto : resto) >= divisor) centimos += producto < 0 ? -1 : 1;
    const __int128 ticks = centimos * 100;
    // The 128-bit product of two 64-bit tick counts cannot overflow; only narrowing the result
    // back is checked, with code 6.
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw RuntimeError(QStringLiteral("Desbordamiento"), 6);
    return Currency::fromTicks(static_cast<std::int64_t>(ticks));
}

std::optional<Currency> porcentajeProrrata(Currency total, Currency deducible) {
    // Widening keeps d * 100000 from overflowing.
    __int128 t = total.ticks();
    __int128 d = deducible.ticks();
    // A total below zero flips both signs, so (-300, -100) is treated as (300, 100), and (-300,
    // 100) becomes (300, -100), which is refused.
    if (t < 0) {
        t = -t;
        d = -d;
    }
    if (d < 0 || d > t) return std::nullopt;
    // Reached only with d equal to 0, since 0 ≤ d ≤ t.
    if (t == 0) return Currency();
    // Thousandths of a per cent, exactly, rounded half away from zero.
    const __int128 n = d * 100000;
    __int128 milesimas = n / t;
    // Example: total 3 and deducible 2 give 66666 with remainder 2; 4 ≥ 3 rounds up to 66667
    // thousandths, which is returned as 666670 ticks. Both values are not below zero here, so
    // rounding up is rounding away from zero.
    if ((n % t) * 2 >= t) ++milesimas;
    return Currency::fromTicks(static_cast<std::int64_t>(milesimas) * 10);
}

QString epigrafeCinco(const QString& epigrafe) {
    QString e = trimBlanks(epigrafe);
    if (e.isEmpty()) return e;
    // "12" becomes "12000". A trimmed text of five or more characters is returned unchanged.
    while (e.length() < 5)
        e += QLatin1Char('0');
    return e;
}

bool booDigitos(const QString& texto, int longitud) {
    // The length is tested first, so "" passes only for longitud 0 and a negative longitud never
    // matches. Only the ASCII digits 0 to 9 count.
    if (texto.length() != longitud) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
} // namespace ReglasComunes

namespace Regla {
namespace {
// Every calculation constructor ends here. The target must split, every input must be a valid
// field or rows name, and the formula must be set; a failure throws with code 5 at construction.
ReglaCalculo nueva(const QString& destino, QStringList entradas, Formula formula) {
    const auto [objeto, campo] = partes(destino);
    comprobarEntradas(entradas);
    if (!formula) throw RuntimeError(QStringLiteral("La regla de %1 no tiene fórmula").arg(destino), 5);
    return ReglaCalculo{objeto, campo, std::move(entradas), std::move(formula)};
}

// A validation whose condition reads the field it is about by name.
ReglaValidacion sobreCampo(
    int lngCodigo, const QString& campo, Gravedad gravedad, const QStringList& entradas,
    std::function<bool(const ContextoReglas&, const QString& objeto, const QString& nombre)> condicion) {
    // The field is split once and captured, so the condition gets its parts without splitting on
    // each run. entradas stays as given; the field goes only into strObjeto and strCampo.
    const auto [objeto, nombre] = partes(campo);
    return validacion(
        lngCodigo, campo, gravedad, entradas,
        [objeto, nombre, condicion](const ContextoReglas& ctx) { return condicion(ctx, objeto, nombre); });
}

// The quota of a base at a rate, both amounts: one exact product, then the
// rounding half away from zero to cents.
Currency cuotaACentimos(Currency base, Currency tipoPorCiento) {
    // Calculation rules round here, so every quota shares ReglasComunes::cuota's single rounding.
    return ReglasComunes::cuota(base, tipoPorCiento);
}
} // namespace

ReglaCalculo calculo(const QString& destino, const QStringList& entradas, Formula formula) {
    return nueva(destino, entradas, std::move(formula));
}

ReglaCalculo deTablas(const QString& destino, const QStringList& entradas, Formula formula) {
    // Checked before nueva, because nueva sees only the wrapping lambda, which is never empty, so
    // an empty formula would otherwise get through.
    if (!formula) throw RuntimeError(QStringLiteral("La regla de %1 no tiene fórmula").arg(destino), 5);
    ReglaCalculo r =
        nueva(destino, entradas, [destino, formula](const ContextoReglas& ctx) -> std::optional<Value> {
            std::optional<Value> v = formula(ctx);
            // Only amounts are tested. A value of another kind, or no value, is passed on
            // unchanged.
            if (v && v->isCurrency() && v->toCurrency() < Currency())
                throw RuntimeError(
                    QStringLiteral("Las tablas de referencia dan a %1 una cifra menor que cero").arg(destino),
                    5);
            return v;
        });
    r.signo = ReglaCalculo::Signo::NoNegativo;
    return r;
}

ReglaCalculo fijo(const QString& destino, Currency valor) {
    ReglaCalculo r =
        nueva(destino, {}, [valor](const ContextoReglas&) -> std::optional<Value> { return Value(valor); });
    // A fixed amount below zero leaves signo at Cualquiera.
    if (!(valor < Currency())) r.signo = ReglaCalculo::Signo::NoNegativo;
    return r;
}

QStringList serie(const QString& patron, int desde, int hasta) {
    // desde equal to hasta gives one field. desde above hasta, or a pattern without "%1", throws.
    if (!patron.contains(QLatin1String("%1")) || desde > hasta)
        throw RuntimeError(
            QStringLiteral("La serie %1 de %2 a %3 no tiene campos").arg(patron).arg(desde).arg(hasta), 5);
    QStringList campos;
    for (int i = desde; i <= hasta; ++i) {
        campos << patron.arg(i);
        // Each generated name is checked at once, so a pattern without a dot throws on the first
        // number.
        partes(campos.back());
    }
    return campos;
}

QStringList serie(const QString& patron, const QStringList& sufijos) {
    // An empty suffix list throws, as does a pattern without "%1".
    if (!patron.contains(QLatin1String("%1")) || sufijos.isEmpty())
        throw RuntimeError(QStringLiteral("La serie %1 no tiene campos").arg(patron), 5);
    QStringList campos;
    for (const QString& s : sufijos) {
        campos << patron.arg(s);
        partes(campos.back());
    }
    return campos;
}

ReglaCalculo cuota(const QString& destino, const QString& base, Currency tipoPorCiento) {
    return nueva(destino, {base}, [tipoPorCiento](const ContextoReglas& ctx) -> std::optional<Value> {
        // The base is read by position, so the rule still reads the right field after reubicar
        // moves its input.
        return Value(cuotaACentimos(ctx.importe(0), tipoPorCiento));
    });
}

ReglaCalculo cuotaDeSuma(const QString& destino, const QStringList& sumandos, Currency tipoPorCiento) {
    return nueva(destino, sumandos, [tipoPorCiento](const ContextoReglas& ctx) -> std::optional<Value> {
        // The inputs are summed exactly, blanks as zero, and then rounded once. Two bases that
        // would each round down on their own can round up together.
        Currency total;
        for (int i = 0; i < ctx.numeroEntradas(); ++i)
            total += ctx.importe(i);
        return Value(cuotaACentimos(total, tipoPorCiento));
    });
}

ReglaCalculo porcentaje(const QString& destino, const QString& base, const QString& porCiento) {
    return nueva(destino, {base, porCiento}, [](const ContextoReglas& ctx) -> std::optional<Value> {
        // The rate comes from input 1 as an amount in per cent, so a field holding 16 applies
        // sixteen per cent.
        return Value(cuotaACentimos(ctx.importe(0), ctx.importe(1)));
    });
}

ReglaCalculo suma(const QString& destino, const QStringList& sumandos) {
    ReglaCalculo r = nueva(destino, sumandos, [](const ContextoReglas& ctx) -> std::optional<Value> {
        Currency total;
        for (int i = 0; i < ctx.numeroEntradas(); ++i)
            total += ctx.importe(i);
        return Value(total);
    });
    // ComoEntradas: the sum can be below zero only when some input is.
    r.signo = ReglaCalculo::Signo::ComoEntradas;
    return r;
}

ReglaCalculo diferencia(const QString& destino, const QString& minuendo, const QString& sustraendo) {
    return nueva(destino, {minuendo, sustraendo}, [](const ContextoReglas& ctx) -> std::optional<Value> {
        // Exact, with no rounding; signo stays Cualquiera because the result may be below zero.
        return Value(ctx.importe(0) - ctx.importe(1));
    });
}

ReglaCalculo copia(const QString& destino, const QString& origen) {
    // The value is returned as read, kind included, with no trimming or conversion.
    return nueva(destino, {origen},
                 [](const ContextoReglas& ctx) -> std::optional<Value> { return ctx.valor(0); });
}

ReglaCalculo limite(const QString& destino, const QString& origen, std::optional<Currency> minimo,
                    std::optional<Currency> maximo) {
    // Rejected at construction. A minimum equal to the maximum is allowed and fixes the value.
    if (minimo && maximo && *minimo > *maximo)
        throw RuntimeError(QStringLiteral("El límite de %1 no admite ningún valor").arg(destino), 5);
    return nueva(destino, {origen}, [minimo, maximo](const ContextoReglas& ctx) -> std::optional<Value> {
        Currency v = ctx.importe(0);
        // The minimum applies first, then the maximum. With 0 and 100, -5 becomes 0 and 250
        // becomes 100.
        if (minimo && v < *minimo) v = *minimo;
        if (maximo && v > *maximo) v = *maximo;
        return Value(v);
    });
}

ReglaCalculo limiteCampo(const QString& destino, const QString& origen, const QString& maximo) {
    return nueva(destino, {origen, maximo}, [](const ContextoReglas& ctx) -> std::optional<Value> {
        // Both are read as amounts with blank as zero, so a blank maximo caps the result at zero.
        return Value(std::min(ctx.importe(0), ctx.importe(1)));
    });
}

ReglaCalculo condicional(const QString& marca, std::optional<ReglaCalculo> siMarca,
                         std::optional<ReglaCalculo> siNoMarca) {
    if (!siMarca && !siNoMarca)
        throw RuntimeError(QStringLiteral("La condición sobre %1 no calcula nada").arg(marca), 5);
    // The target comes from whichever branch is given. When both are given, they must name the
    // same field, compared case-insensitively.
    const ReglaCalculo& una = siMarca ? *siMarca : *siNoMarca;
    const QString destino = nombreCampo(una.strObjeto, una.strCampo);
    if (siMarca && siNoMarca &&
        nombreCampo(siNoMarca->strObjeto, siNoMarca->strCampo).compare(destino, Qt::CaseInsensitive) != 0)
        throw RuntimeError(
            QStringLiteral("Las dos ramas de la condición sobre %1 no calculan el mismo campo").arg(marca),
            5);
    // The inputs: the flag, then those of each branch; each branch sees its own.
    QStringList entradas{marca};
    Formula formulaSi, formulaNo;
    int nSi = 0, nNo = 0;
    if (siMarca) {
        entradas += siMarca->entradas;
        nSi = static_cast<int>(siMarca->entradas.size());
        formulaSi = siMarca->formula;
    }
    if (siNoMarca) {
        entradas += siNoMarca->entradas;
        nNo = static_cast<int>(siNoMarca->entradas.size());
        formulaNo = siNoMarca->formula;
    }
    // Example: for flag F with siMarca inputs {A, B} and siNoMarca inputs {C}, the inputs are {F,
    // A, B, C}. A set flag runs the first formula on tramo(1, 2) = {A, B}; otherwise the second
    // runs on tramo(3, 1) = {C}. A missing branch has an empty formula and a count of 0.
    return nueva(destino, entradas,
                 [formulaSi, formulaNo, nSi, nNo](const ContextoReglas& ctx) -> std::optional<Value> {
                     const bool marcada = ctx.marca(0);
                     const Formula& f = marcada ? formulaSi : formulaNo;
                     // The branch for this flag state was not given, so the target keeps its
                     // value.
                     if (!f) return std::nullopt;
                     return f(marcada ? ctx.tramo(1, nSi) : ctx.tramo(1 + nSi, nNo));
                 });
}

ReglaCalculo siValor(const QString& campo, const QStringList& valores, ReglaCalculo regla) {
    // The inputs become the tested field followed by the rule's own, and the wrapped formula sees
    // only its own part through tramo(1, n).
    const int n = static_cast<int>(regla.entradas.size());
    auto formula = regla.formula;
    return nueva(nombreCampo(regla.strObjeto, regla.strCampo), QStringList{campo} + regla.entradas,
                 [valores, formula, n](const ContextoReglas& ctx) -> std::optional<Value> {
                     // The match against the trimmed text is case-sensitive, so a listed "A" does
                     // not match "a".
                     if (!valores.contains(ctx.texto(0))) return std::nullopt;
                     return formula(ctx.tramo(1, n));
                 });
}

ReglaCalculo siPositivo(const QString& campo, ReglaCalculo regla, std::optional<Currency> siNo) {
    const int n = static_cast<int>(regla.entradas.size());
    auto formula = regla.formula;
    return nueva(nombreCampo(regla.strObjeto, regla.strCampo), QStringList{campo} + regla.entradas,
                 [siNo, formula, n](const ContextoReglas& ctx) -> std::optional<Value> {
                     // Zero and blank count as not positive, so they go to siNo.
                     if (ctx.importe(0) > Currency()) return formula(ctx.tramo(1, n));
                     if (siNo) return Value(*siNo);
                     return std::nullopt;
                 });
}

ReglaCalculo negativo(const QString& destino, const QString& origen) {
    return nueva(destino, {origen}, [](const ContextoReglas& ctx) -> std::optional<Value> {
        const Currency v = ctx.importe(0);
        // -5 gives 5; 3 and 0 give 0.
        return Value(v < Currency() ? -v : Currency());
    });
}

ReglaCalculo segunMarca(const QString& destino, const std::vector<std::pair<QString, Value>>& opciones) {
    QStringList marcas;
    std::vector<Value> valores;
    // The flags become inputs in the order given, so input i and valores[i] belong to the same
    // option.
    for (const auto& [marca, valor] : opciones) {
        marcas << marca;
        valores.push_back(valor);
    }
    return nueva(destino, marcas, [valores](const ContextoReglas& ctx) -> std::optional<Value> {
        std::optional<Value> elegido;
        for (int i = 0; i < ctx.numeroEntradas(); ++i) {
            if (!ctx.marca(i)) continue;
            if (elegido) return std::nullopt; // several: a corrupt choice keeps the field as it is
            elegido = valores[static_cast<size_t>(i)];
        }
        // No flag set gives no value, so the target keeps its value.
        return elegido;
    });
}

ReglaCalculo siVacios(const QStringList& campos, ReglaCalculo siVacios, ReglaCalculo siNo) {
    const QString destino = nombreCampo(siVacios.strObjeto, siVacios.strCampo);
    if (campos.isEmpty() ||
        nombreCampo(siNo.strObjeto, siNo.strCampo).compare(destino, Qt::CaseInsensitive) != 0)
        throw RuntimeError(QStringLiteral("La condición de %1 sobre campos vacíos no es válida").arg(destino),
                           5);
    // The inputs: the fields looked at, then those of each branch.
    const int n = static_cast<int>(campos.size());
    const int nSi = static_cast<int>(siVacios.entradas.size());
    const int nNo = static_cast<int>(siNo.entradas.size());
    // The inputs are laid out as campos (n), then siVacios's inputs (nSi), then siNo's inputs
    // (nNo). With two fields and branches of 1 and 2 inputs, the first branch sees tramo(2, 1) and
    // the second tramo(3, 2).
    return nueva(destino, campos + siVacios.entradas + siNo.entradas,
                 [n, nSi, nNo, si = siVacios.formula,
                  no = siNo.formula](const ContextoReglas& ctx) -> std::optional<Value> {
                     for (int i = 0; i < n; ++i)
                         if (!valorVacio(ctx.valor(i))) return no(ctx.tramo(n + nSi, nNo));
                     return si(ctx.tramo(n, nSi));
                 });
}

ReglaValidacion validacion(int lngCodigo, const QString& campo, ReglaValidacion::Gravedad gravedad,
                           const QStringList& entradas, std::function<bool(const ContextoReglas&)> incumple) {
    ReglaValidacion v;
    v.lngCodigo = lngCodigo;
    // The target is split and the inputs are checked as in nueva, with code 5 on a bad name.
    std::tie(v.strObjeto, v.strCampo) = partes(campo);
    comprobarEntradas(entradas);
    v.gravedad = gravedad;
    v.entradas = entradas;
    v.incumple = std::move(incumple);
    return v;
}

ReglaValidacion noNegativo(const QString& campo) {
    return sobreCampo(CodigosError::ImporteNegativo, campo, ReglaValidacion::Bloqueante, {},
                      [](const ContextoReglas& ctx, const QString& objeto, const QString& nombre) {
                          // Reads its own field by name with no entradas. A blank reads as zero
                          // and so never fails.
                          return ctx.importe(objeto, nombre) < Currency();
                      });
}

ReglaValidacion vacio(int lngCodigo, const QString& campo, Gravedad gravedad) {
    return sobreCampo(lngCodigo, campo, gravedad, {},
                      [](const ContextoReglas& ctx, const QString& objeto, const QString& nombre) {
                          return valorVacio(ctx.valor(objeto, nombre));
                      });
}

ReglaValidacion fueraDeRango(int lngCodigo, const QString& campo, Currency minimo, Currency maximo,
                             Gravedad gravedad) {
    // The bounds are inclusive: a value equal to either one is accepted.
    if (minimo > maximo)
        throw RuntimeError(QStringLiteral("El intervalo de %1 no admite ningún valor").arg(campo), 5);
    return sobreCampo(
        lngCodigo, campo, gravedad, {},
        [minimo, maximo](const ContextoReglas& ctx, const QString& objeto, const QString& nombre) {
            const Currency v = ctx.importe(objeto, nombre);
            return v < minimo || v > maximo;
        });
}

ReglaValidacion mayorQueCampo(int lngCodigo, const QString& campo, const QString& maximo, Gravedad gravedad) {
    // The maximum's field is split once and declared as the only input, so the restricted view
    // allows reading it.
    const auto [objetoMaximo, nombreMaximo] = partes(maximo);
    return sobreCampo(lngCodigo, campo, gravedad, {maximo},
                      [objetoMaximo, nombreMaximo](const ContextoReglas& ctx, const QString& objeto,
                                                   const QString& nombre) {
                          return ctx.importe(objeto, nombre) > ctx.importe(objetoMaximo, nombreMaximo);
                      });
}

ReglaValidacion noEnLista(int lngCodigo, const QString& campo, const QString& lista, Gravedad gravedad) {
    return sobreCampo(lngCodigo, campo, gravedad, {},
                      [lista](const ContextoReglas& ctx, const QString& objeto, const QString& nombre) {
                          const QString texto = ctx.texto(objeto, nombre);
                          // A blank text never fails. Any other trimmed text fails unless the
                          // catalogue lists it as an item of lista.
                          return !texto.isEmpty() && !ctx.catalogo().itemLista(lista, texto);
                      });
}

ReglaValidacion siMarca(const QString& marca, ReglaValidacion v) {
    const auto [objetoMarca, nombreMarca] = partes(marca);
    auto condicion = std::move(v.incumple);
    // Prepending declares the flag for the restricted view. Because of &&, the wrapped condition
    // and its reads run only while the flag is set.
    v.entradas.prepend(marca);
    v.incumple = [objetoMarca, nombreMarca, condicion](const ContextoReglas& ctx) {
        return ctx.marca(objetoMarca, nombreMarca) && condicion(ctx);
    };
    return v;
}

ReglaValidacion siValor(const QString& campo, const QStringList& valores, ReglaValidacion v) {
    const auto [objetoCampo, nombreDelCampo] = partes(campo);
    auto condicion = std::move(v.incumple);
    // Same pattern as siMarca. The trimmed text is matched case-sensitively against valores before
    // the wrapped condition is evaluated.
    v.entradas.prepend(campo);
    v.incumple = [objetoCampo, nombreDelCampo, valores, condicion](const ContextoReglas& ctx) {
        return valores.contains(ctx.texto(objetoCampo, nombreDelCampo)) && condicion(ctx);
    };
    return v;
}

ReglaValidacion siNoVacios(const QStringList& campos, ReglaValidacion v) {
    // The names are checked at construction, but the condition splits each one again with partes
    // on every run.
    comprobarEntradas(campos);
    auto condicion = std::move(v.incumple);
    v.entradas = campos + v.entradas;
    v.incumple = [campos, condicion](const ContextoReglas& ctx) {
        for (const QString& c : campos) {
            const auto [objeto, nombre] = partes(c);
            // The wrapped condition runs at the first field that is not blank. When every field is
            // blank, the result is false and the condition is never evaluated.
            if (!valorVacio(ctx.valor(objeto, nombre))) return condicion(ctx);
        }
        return false;
    };
    return v;
}
} // namespace Regla

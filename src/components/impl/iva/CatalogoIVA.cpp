/*
 * Loads the tax component's catalogues into hashes and maps and answers lookups by trimmed codes.
 * cargar reads its database tables into local containers and moves them into the members only
 * after all four queries have run. fijarListas registers the reference lists handed over at
 * start-up and indexes the general and simplified-regime epigraph lists by their section-prefixed
 * code. Section lookups try the general index, then the simplified one, and for section "1" the
 * list types loaded by cargar, so both loads must precede them. Type, module and special-epigraph
 * lookups need cargar; lista and itemLista need fijarListas.
 */
#include "CatalogoIVA.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

#include <algorithm>

namespace {
// Built once on first call; unlike tiposSeccionUno it also holds "EG", so booTipoLista accepts a
// type that section lookups never search.
const QStringList& tiposLista() {
    static const QStringList tipos = {"SNANE", "SNAE", "SNA", "SA", "EG"};
    return tipos;
}

// The list types whose codes are epigraphs of section "1" without the section
// digit: the sources of section "1" besides the reference lists.
const QStringList& tiposSeccionUno() {
    static const QStringList tipos = {"SNANE", "SNAE", "SNA", "SA"};
    return tipos;
}

// Gives an empty string both when the key is missing and when its value is an object, so callers
// cannot tell these cases from an empty text.
QString textoItem(const Collection& item, const char* clave) {
    const Value* v = item.find(QLatin1String(clave));
    return v && !v->isObject() ? v->toText() : QString();
}

// Section-keyed epigraphs of a reference list: code -> epigraph.
QMap<QString, EpigrafeCatalogo> indiceLista(const CollectionPtr& lista) {
    QMap<QString, EpigrafeCatalogo> indice;
    if (!lista) return indice;
    for (const auto& e : lista->entries()) {
        if (!e->value.isObject()) continue;
        auto item = std::dynamic_pointer_cast<Collection>(e->value.toObject());
        if (!item) continue;
        EpigrafeCatalogo ep;
        ep.strCodigo = trimBlanks(textoItem(*item, "CODIGO"));
        ep.strDesCas = textoItem(*item, "DES_CAS");
        ep.strDesEus = textoItem(*item, "DES_EUS");
        // The first entry with a given code is kept and later duplicates are ignored.
        if (!ep.strCodigo.isEmpty() && !indice.contains(ep.strCodigo)) indice.insert(ep.strCodigo, ep);
    }
    return indice;
}
} // namespace

QString EpigrafeCatalogo::descripcion(const QString& strIdioma) const {
    return basqueWhenE(strIdioma) && !strDesEus.isEmpty() ? strDesEus : strDesCas;
}

// Type names are trimmed and upper-cased into the outer key, and codes are trimmed into the inner
// one; descriptions are kept as read.
void CatalogoIVA::cargar(Database& bd) {
    QHash<QString, QMap<QString, EpigrafeCatalogo>> tipos;
    QueryResult r = bd.query(QStringLiteral("SELECT TIPO, CODIGO, DESCRIC, DESCRIE, TRIMESTRAL "
                                            "FROM LISTA_EPIGRAFES_TIPO ORDER BY TIPO, CODIGO"));
    for (const auto& fila : r.rows) {
        EpigrafeCatalogo ep;
        ep.strCodigo = trimBlanks(fila[1].toText());
        ep.strDesCas = fila[2].toText();
        ep.strDesEus = fila[3].toText();
        // Only a value reading "N" after trimming and upper-casing turns this off, so " n " gives
        // false while an empty cell gives true.
        ep.booTrimestral = trimBlanks(fila[4].toText()).toUpper() != QLatin1String("N");
        // QMap::insert replaces, so for a repeated type and code the last row in TIPO, CODIGO
        // order wins (indiceLista keeps the first instead).
        tipos[trimBlanks(fila[0].toText()).toUpper()].insert(ep.strCodigo, ep);
    }

    QHash<QString, EpigrafeCatalogo> especiales;
    r = bd.query(
        QStringLiteral("SELECT EPIGRAFE, EXTENSION, DESCRIC, DESCRIE FROM LISTA_EPIGRAFES_ESPECIALES"));
    for (const auto& fila : r.rows) {
        EpigrafeCatalogo ep;
        ep.strCodigo = trimBlanks(fila[1].toText());
        ep.strDesCas = fila[2].toText();
        ep.strDesEus = fila[3].toText();
        // Keyed "epigraph|extension" as especial() looks it up, while strCodigo holds the
        // extension alone, which is what extensiones sorts by.
        especiales.insert(trimBlanks(fila[0].toText()) + QLatin1Char('|') + ep.strCodigo, ep);
    }

    QHash<QString, ModulosEpigrafe> modulos;
    // Both tables fill the same hash; the table name inside the key keeps their rows apart, and
    // modulosEpigrafe upper-cases its table argument to match these names.
    for (const char* tabla : {"EPIG_310", "EPIG_391"}) {
        r = bd.query(
            QStringLiteral("SELECT EJERCICIO, EPIGRAFE, MODULO, CODIGO_MODULO, INDICE_CORRECTOR FROM %1")
                .arg(tabla));
        for (const auto& fila : r.rows) {
            ModulosEpigrafe& me =
                modulos[claveModulos(tabla, trimBlanks(fila[0].toText()), trimBlanks(fila[1].toText()))];
            Modulo m;
            m.strCodigo = trimBlanks(fila[3].toText());
            m.booSinModulo = m.strCodigo.isEmpty();
            // Rows are numbered by MODULO, and a repeated number under the same key overwrites the
            // earlier one; booSinModulo is set when the trimmed module code is empty.
            me.modulos[fila[2].toInt()] = m;
            // The correction index belongs to the activity: any row that has it gives it.
            if (fila[4].toInt() != 0) me.booIndiceCorrector = true;
        }
    }

    QHash<int, EpigrafeCatalogo> descripciones;
    r = bd.query(QStringLiteral("SELECT CODIGO, DES_CAS, DES_EUS FROM MOD_SS"));
    for (const auto& fila : r.rows) {
        EpigrafeCatalogo ep;
        ep.strCodigo = trimBlanks(fila[0].toText());
        ep.strDesCas = fila[1].toText();
        ep.strDesEus = fila[2].toText();
        // Keyed by the code's integer value while strCodigo keeps its trimmed text; QHash::insert
        // lets the last duplicate win.
        descripciones.insert(fila[0].toInt(), ep);
    }

    // Should a query above throw, the catalogue keeps its previous tables, because nothing is
    // assigned until every query has run.
    m_tipos = std::move(tipos);
    m_especiales = std::move(especiales);
    m_modulos = std::move(modulos);
    m_descripcionesModulos = std::move(descripciones);
    TablasSimplificado simplificado;
    simplificado.cargar(bd);
    m_tablasSimplificado = std::move(simplificado);
}

// Each call starts over: only the non-null lists are registered, so lista() throws for the rest,
// and both epigraph indexes are rebuilt from the new lists.
void CatalogoIVA::fijarListas(const GestorIVA::Listas& l) {
    m_listas.clear();
    const std::pair<const char*, CollectionPtr> listas[] = {
        {"EPIGRAFES", l.epigrafes}, {"EPIGRAFES_SIMP", l.epigrafesSimp}, {"SECCIONES", l.secciones},
        {"SIGLAS", l.siglas},       {"PROVINCIAS", l.provincias},        {"PERIODOS", l.periodos},
        {"CNAE", l.cnae},           {"TIPO_PRORRATA", l.tipoProrrata}};
    for (const auto& [nombre, lista] : listas)
        if (lista) m_listas.insert(QLatin1String(nombre), lista);
    m_general = indiceLista(l.epigrafes);
    m_simplificado = indiceLista(l.epigrafesSimp);
}

// Trims but does not upper-case, so it compares exactly against the type names above.
bool CatalogoIVA::booTipoLista(const QString& strTipo) {
    return tiposLista().contains(trimBlanks(strTipo));
}

const EpigrafeCatalogo* CatalogoIVA::epigrafeTipo(const QString& strTipo, const QString& strCodigo) const {
    // m_tipos keys were upper-cased by cargar and this lookup only trims, so a lower-case type
    // finds nothing.
    auto t = m_tipos.constFind(trimBlanks(strTipo));
    if (t == m_tipos.constEnd()) return nullptr;
    auto e = t->constFind(trimBlanks(strCodigo));
    return e == t->constEnd() ? nullptr : &*e;
}

std::vector<EpigrafeCatalogo> CatalogoIVA::epigrafesTipo(const QString& strTipo) const {
    std::vector<EpigrafeCatalogo> r;
    auto t = m_tipos.constFind(trimBlanks(strTipo));
    if (t != m_tipos.constEnd())
        for (const auto& e : *t)
            r.push_back(e);
    return r;
}

// Walks SNANE, SNAE, SNA and SA in that order; a key already in destino, whether from the caller
// or from an earlier type, is never replaced.
void CatalogoIVA::agregarPropios(QMap<QString, EpigrafeCatalogo>& destino, const QString& prefijo) const {
    for (const QString& tipo : tiposSeccionUno()) {
        auto t = m_tipos.constFind(tipo);
        if (t == m_tipos.constEnd()) continue;
        for (const auto& e : *t) {
            const QString clave = prefijo + e.strCodigo;
            if (!destino.contains(clave)) {
                EpigrafeCatalogo ep = e;
                ep.strCodigo = clave;
                destino.insert(clave, ep);
            }
        }
    }
}

std::optional<EpigrafeCatalogo> CatalogoIVA::epigrafeSeccion(const QString& strSeccion,
                                                             const QString& strCodigo) const {
    const QString seccion = trimBlanks(strSeccion);
    const QString codigo = trimBlanks(strCodigo);
    // The code must begin with the section and be longer than it: section "1" with code "1" or
    // "2123" gives nullopt.
    if (seccion.isEmpty() || codigo.length() <= seccion.length() || !codigo.startsWith(seccion))
        return std::nullopt;

    auto buscar = [&](const QString& c) -> std::optional<EpigrafeCatalogo> {
        if (auto it = m_general.constFind(c); it != m_general.constEnd()) return *it;
        if (auto it = m_simplificado.constFind(c); it != m_simplificado.constEnd()) return *it;
        if (seccion == QLatin1String("1")) {
            // Drops the first character, the one-character section "1", because the list-type
            // codes are stored without the section digit.
            const QString sinSeccion = c.mid(1);
            for (const QString& tipo : tiposSeccionUno())
                if (const EpigrafeCatalogo* e = epigrafeTipo(tipo, sinSeccion)) {
                    EpigrafeCatalogo ep = *e;
                    ep.strCodigo = c;
                    return ep;
                }
        }
        return std::nullopt;
    };
    if (auto e = buscar(codigo)) return e;

    // A full epigraph with an extension: the epigraph of its base, described
    // as the special activity of that extension where there is one.
    const int largoBase = static_cast<int>(seccion.length()) + 5;
    // Example: section "1", code "11234507": largoBase is 6, the base "112345" is looked up, and
    // the special activity is searched as epigraph "12345", extension "07".
    if (codigo.length() > largoBase) {
        if (auto base = buscar(codigo.left(largoBase))) {
            if (const EpigrafeCatalogo* esp =
                    especial(codigo.mid(seccion.length(), 5), codigo.mid(largoBase))) {
                base->strDesCas = esp->strDesCas;
                base->strDesEus = esp->strDesEus;
            }
            // The result carries the full code with its extension; when no special activity
            // exists, it keeps the base epigraph's descriptions.
            base->strCodigo = codigo;
            return base;
        }
    }
    return std::nullopt;
}

std::vector<EpigrafeCatalogo> CatalogoIVA::epigrafesSeccion(const QString& strSeccion) const {
    const QString seccion = trimBlanks(strSeccion);
    QMap<QString, EpigrafeCatalogo> porEpigrafe;
    auto agregar = [&](const QMap<QString, EpigrafeCatalogo>& fuente) {
        for (const auto& e : fuente) {
            // Only codes of exactly section plus five characters count; with section "2", "212345"
            // becomes "12345", while "21234507" is skipped.
            if (!e.strCodigo.startsWith(seccion) || e.strCodigo.length() != seccion.length() + 5) continue;
            const QString epigrafe = e.strCodigo.mid(seccion.length());
            if (porEpigrafe.contains(epigrafe)) continue;
            EpigrafeCatalogo ep = e;
            ep.strCodigo = epigrafe;
            porEpigrafe.insert(epigrafe, ep);
        }
    };
    // An empty section returns nothing instead of matching every five-character code.
    if (seccion.isEmpty()) return {};
    agregar(m_general);
    agregar(m_simplificado);
    if (seccion == QLatin1String("1")) {
        QMap<QString, EpigrafeCatalogo> propios;
        agregarPropios(propios, QString());
        for (const auto& e : propios)
            if (!porEpigrafe.contains(e.strCodigo)) porEpigrafe.insert(e.strCodigo, e);
    }
    // QMap iterates in key order, so the epigraphs come out sorted by epigraph; the general list
    // wins over the simplified one, which wins over the list types.
    return {porEpigrafe.cbegin(), porEpigrafe.cend()};
}

std::vector<EpigrafeCatalogo> CatalogoIVA::epigrafesSimplificado() const {
    QMap<QString, EpigrafeCatalogo> porEpigrafe;
    for (const auto& e : m_simplificado) {
        // Keeps only six-character codes of section "1" and strips the section digit, giving the
        // bare five-character epigraph.
        if (!e.strCodigo.startsWith(QLatin1Char('1')) || e.strCodigo.length() != 6) continue;
        EpigrafeCatalogo ep = e;
        ep.strCodigo = e.strCodigo.mid(1);
        if (!porEpigrafe.contains(ep.strCodigo)) porEpigrafe.insert(ep.strCodigo, ep);
    }
    QMap<QString, EpigrafeCatalogo> propios;
    agregarPropios(propios, QString());
    for (const auto& e : propios)
        if (!porEpigrafe.contains(e.strCodigo)) porEpigrafe.insert(e.strCodigo, e);
    return {porEpigrafe.cbegin(), porEpigrafe.cend()};
}

// Expects the epigraph without its section digit: it tests the simplified index under "1" plus the
// epigraph, then the section-one list types, but never the general list.
bool CatalogoIVA::booPermitidoSimplificado(const QString& strEpigrafe) const {
    const QString epigrafe = trimBlanks(strEpigrafe);
    if (epigrafe.isEmpty()) return false;
    if (m_simplificado.contains(QLatin1Char('1') + epigrafe)) return true;
    for (const QString& tipo : tiposSeccionUno())
        if (epigrafeTipo(tipo, epigrafe)) return true;
    return false;
}

bool CatalogoIVA::booPermitidoSimplificado(const QString& strSeccion, const QString& strEpigrafe) const {
    const QString seccion = trimBlanks(strSeccion);
    if (!seccion.isEmpty() && seccion != QLatin1String("1")) return false;
    QString epigrafe = trimBlanks(strEpigrafe);
    // Pads with trailing zeros, so "123" is tested as "12300"; an empty epigraph stays empty and
    // the overload returns false.
    while (!epigrafe.isEmpty() && epigrafe.length() < 5)
        epigrafe += QLatin1Char('0');
    return booPermitidoSimplificado(epigrafe);
}

const EpigrafeCatalogo* CatalogoIVA::especial(const QString& strEpigrafe, const QString& strExtension) const {
    // Both parts are trimmed as the keys built by cargar were.
    auto it = m_especiales.constFind(trimBlanks(strEpigrafe) + QLatin1Char('|') + trimBlanks(strExtension));
    return it == m_especiales.constEnd() ? nullptr : &*it;
}

std::vector<EpigrafeCatalogo> CatalogoIVA::extensiones(const QString& strEpigrafe) const {
    const QString prefijo = trimBlanks(strEpigrafe) + QLatin1Char('|');
    std::vector<EpigrafeCatalogo> r;
    // A length of 1 means the trimmed epigraph was empty; returning early avoids matching entries
    // whose epigraph part is blank.
    if (prefijo.length() == 1) return r;
    for (auto it = m_especiales.constBegin(); it != m_especiales.constEnd(); ++it)
        if (it.key().startsWith(prefijo)) r.push_back(*it);
    // QHash order is arbitrary, so the matches are sorted by their extension.
    std::sort(r.begin(), r.end(),
              [](const EpigrafeCatalogo& a, const EpigrafeCatalogo& b) { return a.strCodigo < b.strCodigo; });
    return r;
}

const EpigrafeCatalogo* CatalogoIVA::modulo(int lngCodigo) const {
    auto it = m_descripcionesModulos.constFind(lngCodigo);
    return it == m_descripcionesModulos.constEnd() ? nullptr : &*it;
}

int CatalogoIVA::intModulosTabla(const QString& strTabla) {
    // Trimmed and upper-cased, so " epig_310" is accepted; any other name throws with number 5.
    const QString tabla = trimBlanks(strTabla).toUpper();
    if (tabla == QLatin1String("EPIG_310")) return 6;
    if (tabla == QLatin1String("EPIG_391")) return 7;
    throw RuntimeError(QStringLiteral("La tabla de módulos '%1' no existe").arg(strTabla), 5);
}

QString CatalogoIVA::claveModulos(const QString& tabla, const QString& ejercicio, const QString& epigrafe) {
    return tabla + QLatin1Char('|') + ejercicio + QLatin1Char('|') + epigrafe;
}

const CatalogoIVA::ModulosEpigrafe* CatalogoIVA::modulosEpigrafe(const QString& strTabla,
                                                                 const QString& strEjercicio,
                                                                 const QString& strEpigrafe) const {
    // Called only to throw on an unknown table name; its count is not used here.
    intModulosTabla(strTabla);
    const QString tabla = trimBlanks(strTabla).toUpper();
    const QString ejercicio = trimBlanks(strEjercicio);
    const QString epigrafe = trimBlanks(strEpigrafe);
    if (epigrafe.isEmpty()) return nullptr;
    auto it = m_modulos.constFind(claveModulos(tabla, ejercicio, epigrafe));
    // Falls back to the first six characters, section plus epigraph, only when the code is longer:
    // "11234507" retries as "112345".
    if (it == m_modulos.constEnd() && epigrafe.length() > 6)
        it = m_modulos.constFind(claveModulos(tabla, ejercicio, epigrafe.left(6)));
    return it == m_modulos.constEnd() ? nullptr : &*it;
}

const Collection& CatalogoIVA::lista(const QString& strNombre) const {
    // The name must match exactly, case included, one registered by fijarListas.
    auto it = m_listas.constFind(strNombre);
    if (it == m_listas.constEnd())
        throw RuntimeError(QStringLiteral("La lista '%1' no se ha entregado al gestor de IVA").arg(strNombre),
                           5);
    return **it;
}

// lista() runs first, so an unregistered list throws even for an empty text; an empty trimmed text
// then returns nullptr.
CollectionPtr CatalogoIVA::itemLista(const QString& strNombre, const QString& strTexto,
                                     bool booPorNombre) const {
    const Collection& l = lista(strNombre);
    const QString texto = trimBlanks(strTexto);
    if (texto.isEmpty()) return nullptr;
    auto comoItem = [](const Value& v) -> CollectionPtr {
        return v.isObject() ? std::dynamic_pointer_cast<Collection>(v.toObject()) : nullptr;
    };
    // Fast path: an entry keyed "K_" plus the trimmed text, matched with its case as given.
    if (const Value* v = l.find(QStringLiteral("K_") + texto))
        if (auto item = comoItem(*v)) return item;
    const QString mayusculas = texto.toUpper();
    // Otherwise entries are scanned in list order and the first match wins; within an entry the
    // code is tested before the Spanish and Basque names.
    for (const auto& e : l.entries()) {
        auto item = comoItem(e->value);
        if (!item) continue;
        if (trimBlanks(textoItem(*item, "CODIGO")).toUpper() == mayusculas) return item;
        if (booPorNombre && (trimBlanks(textoItem(*item, "DES_CAS")).toUpper() == mayusculas ||
                             trimBlanks(textoItem(*item, "DES_EUS")).toUpper() == mayusculas))
            return item;
    }
    return nullptr;
}

/*
 * Loads the simplified-regime figures from the reference database into hash maps and answers
 * lookups from them. Every key is built by clave from trimmed, upper-cased parts joined with "|",
 * so loading and lookup agree whatever case or blanks the callers use. cargar fills local maps and
 * assigns them only at the end, so a query that throws leaves the maps already held untouched.
 * Lookups by epigraph fall back to its first six characters, except the agricultural one, which
 * cuts to five. Before cargar runs, every lookup finds nothing.
 */
#include "TablasSimplificado.h"

#include "core/Text.h"

namespace {
// Normalises each part before joining, e.g. {" epig_310", "x1 "} gives "EPIG_310|X1"; callers add
// a trailing "|" themselves when a further part follows.
QString clave(std::initializer_list<QString> partes) {
    QStringList l;
    for (const QString& p : partes)
        l << trimBlanks(p).toUpper();
    return l.join(QLatin1Char('|'));
}
// The cell's text is trimmed first, so padded figures in the table still parse.
Currency cifra(const Value& v) {
    return Currency::fromPlainText(trimBlanks(v.toText()));
}
} // namespace

void TablasSimplificado::cargar(Database& bd) {
    QHash<QString, Currency> importes;
    QHash<QString, bool> epigrafes;
    // Both module tables share one map; the table name is the first key part, so the same epigraph
    // in both tables never collides.
    for (const char* tabla : {"EPIG_310", "EPIG_391"}) {
        const QString t = QLatin1String(tabla);
        const auto r =
            bd.query(QStringLiteral("SELECT EJERCICIO, EPIGRAFE, MODULO, IMPORTE_UNIDAD FROM %1").arg(t));
        for (const auto& f : r.rows) {
            // The key without the module marks that the epigraph has rows of its own, which
            // importeUnidad uses to decide whether to fall back to the base.
            const QString base = clave({t, f[0].toText(), f[1].toText()});
            epigrafes.insert(base, true);
            // The module number is written as a plain integer, matching how importeUnidad builds
            // its key; with duplicate rows QHash::insert keeps the last one read.
            importes.insert(base + QLatin1Char('|') + QString::number(f[2].toInt()), cifra(f[3]));
        }
    }
    QHash<QString, Porcentajes> porcentajes;
    for (const auto& f :
         bd
             .query(QStringLiteral(
                 "SELECT EJERCICIO, EPIGRAFE, PORCEN_CUENTA, PORCEN_MINIMA FROM PORCENTAJES_SIMPLIFICADO"))
             .rows)
        porcentajes.insert(clave({f[0].toText(), f[1].toText()}), {cifra(f[2]), cifra(f[3])});
    QHash<QString, Agricola> agricolas;
    for (const auto& f :
         bd.query(QStringLiteral(
                      "SELECT EJERCICIO, EPIGRAFE, INDICE_CUOTA, PORCEN_CUENTA FROM INDICES_AGRICOLAS"))
             .rows)
        agricolas.insert(clave({f[0].toText(), f[1].toText()}), {cifra(f[2]), cifra(f[3])});
    QHash<QString, Currency> temporadas;
    for (const auto& f :
         bd.query(QStringLiteral("SELECT EJERCICIO, CODIGO, INDICE FROM INDICES_TEMPORADA")).rows)
        temporadas.insert(clave({f[0].toText(), f[1].toText()}), cifra(f[2]));
    QHash<QString, Currency> dificil;
    for (const auto& f :
         bd.query(QStringLiteral("SELECT EJERCICIO, PORCENTAJE FROM DIFICIL_JUSTIFICACION")).rows)
        dificil.insert(clave({f[0].toText()}), cifra(f[1]));

    // Moving only after every query has succeeded keeps the object consistent: either all tables
    // are the new ones or none are.
    m_importes = std::move(importes);
    m_epigrafes = std::move(epigrafes);
    m_porcentajes = std::move(porcentajes);
    m_agricolas = std::move(agricolas);
    m_temporadas = std::move(temporadas);
    m_dificilJustificacion = std::move(dificil);
}

// The prefix must already be normalised and end with "|", since only the epigraph is trimmed and
// upper-cased here. An empty or blank epigraph finds nothing. The fall-back applies only to
// epigraphs longer than six characters: "A1B2C3X" missing tries "A1B2C3", while a six-character
// code is looked up once.
template <typename T>
const T* TablasSimplificado::buscarConBase(const QHash<QString, T>& tabla, const QString& prefijo,
                                           const QString& epigrafe) {
    const QString e = trimBlanks(epigrafe);
    if (e.isEmpty()) return nullptr;
    auto it = tabla.constFind(prefijo + e.toUpper());
    if (it == tabla.constEnd() && e.length() > 6) it = tabla.constFind(prefijo + e.left(6).toUpper());
    return it == tabla.constEnd() ? nullptr : &*it;
}

bool TablasSimplificado::booEpigrafeConModulos(const QString& strTabla, const QString& strEjercicio,
                                               const QString& strEpigrafe) const {
    // The found pointer converts to false when neither the epigraph nor its base is present.
    return buscarConBase(m_epigrafes, clave({strTabla, strEjercicio}) + QLatin1Char('|'), strEpigrafe);
}

std::optional<Currency> TablasSimplificado::importeUnidad(const QString& strTabla,
                                                          const QString& strEjercicio,
                                                          const QString& strEpigrafe, int intModulo) const {
    // The base's rows serve only an epigraph that has none of its own.
    const QString prefijo = clave({strTabla, strEjercicio}) + QLatin1Char('|');
    QString e = trimBlanks(strEpigrafe).toUpper();
    // The fall-back is decided on m_epigrafes, not on m_importes, so an epigraph that has rows of
    // its own but none for this module gives nothing rather than the base's amount.
    if (!m_epigrafes.contains(prefijo + e) && e.length() > 6) e = e.left(6);
    auto it = m_importes.constFind(prefijo + e + QLatin1Char('|') + QString::number(intModulo));
    if (it == m_importes.constEnd()) return std::nullopt;
    return *it;
}

std::optional<TablasSimplificado::Porcentajes>
TablasSimplificado::porcentajes(const QString& strEjercicio, const QString& strEpigrafe) const {
    const Porcentajes* p =
        buscarConBase(m_porcentajes, clave({strEjercicio}) + QLatin1Char('|'), strEpigrafe);
    if (!p) return std::nullopt;
    return *p;
}

std::optional<TablasSimplificado::Agricola> TablasSimplificado::agricola(const QString& strEjercicio,
                                                                         const QString& strEpigrafe) const {
    // Only the first five characters of the trimmed code count and there is no fall-back; clave
    // upper-cases them.
    const QString e = trimBlanks(strEpigrafe).left(5);
    if (e.isEmpty()) return std::nullopt;
    auto it = m_agricolas.constFind(clave({strEjercicio, e}));
    if (it == m_agricolas.constEnd()) return std::nullopt;
    return *it;
}

std::optional<Currency> TablasSimplificado::indiceTemporada(const QString& strEjercicio,
                                                            const QString& strCodigo) const {
    // Both the year and the code are trimmed and upper-cased by clave before the lookup.
    auto it = m_temporadas.constFind(clave({strEjercicio, strCodigo}));
    if (it == m_temporadas.constEnd()) return std::nullopt;
    return *it;
}

std::optional<Currency>
TablasSimplificado::porcentajeDificilJustificacion(const QString& strEjercicio) const {
    // The table is keyed by year alone, one percentage per year.
    auto it = m_dificilJustificacion.constFind(clave({strEjercicio}));
    if (it == m_dificilJustificacion.constEnd()) return std::nullopt;
    return *it;
}

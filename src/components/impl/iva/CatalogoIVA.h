#pragma once

#include "TablasSimplificado.h"

#include "components/GestorIVA.h"
#include "core/Collection.h"
#include "core/Database.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <map>
#include <optional>
#include <vector>

// One epigraph of a catalogue with its descriptions.
struct EpigrafeCatalogo {
    QString strCodigo;
    QString strDesCas;
    QString strDesEus;
    bool booTrimestral = true; // the quarterly model 310 accepts it

    // The description in the language ("E" Basque, any other Spanish); a
    // missing Basque text gives the Spanish one.
    QString descripcion(const QString& strIdioma) const;
};

// The catalogues the tax-calculation component checks codes against:
//   - its own tables of the reference database: the epigraphs by list type
//     (LISTA_EPIGRAFES_TIPO), the special epigraphs with their extensions
//     (LISTA_EPIGRAFES_ESPECIALES), the module tables EPIG_310 and EPIG_391
//     and the module descriptions (MOD_SS);
//   - the reference lists that start-up hands over (sections, general and
//     simplified-regime epigraphs keyed by section and epigraph, street kinds,
//     provinces, periods, activity codes, pro-rata types).
class CatalogoIVA {
public:
    // Reads the component's own tables; a missing table is a RuntimeError.
    void cargar(Database& bd);
    void fijarListas(const GestorIVA::Listas& listas);

    // --- epigraphs by list type ("SNANE", "SNAE", "SNA", "SA", "EG")
    static bool booTipoLista(const QString& strTipo);
    const EpigrafeCatalogo* epigrafeTipo(const QString& strTipo, const QString& strCodigo) const;
    // The list type's epigraphs in code order.
    std::vector<EpigrafeCatalogo> epigrafesTipo(const QString& strTipo) const;

    // --- epigraphs by section: the code is the section followed by the
    // five-character epigraph, with an extension behind it where the
    // activity has one. Sources, first found wins: the general list, the
    // simplified-regime list and, for section "1", the list types above.
    std::optional<EpigrafeCatalogo> epigrafeSeccion(const QString& strSeccion,
                                                    const QString& strCodigo) const;
    // The epigraphs of a section, keyed by the epigraph alone, in code order.
    std::vector<EpigrafeCatalogo> epigrafesSeccion(const QString& strSeccion) const;
    // The epigraphs that the simplified regime admits, keyed by the epigraph alone.
    std::vector<EpigrafeCatalogo> epigrafesSimplificado() const;
    bool booPermitidoSimplificado(const QString& strEpigrafe) const;
    // The same for a declarant's main activity: its section must be "1" (or
    // not given) and its epigraph, completed to five characters, admitted.
    bool booPermitidoSimplificado(const QString& strSeccion, const QString& strEpigrafe) const;

    // The special epigraph's activity for an extension; nullptr when none.
    const EpigrafeCatalogo* especial(const QString& strEpigrafe, const QString& strExtension) const;
    // The extensions of an epigraph (strCodigo: the extension), in extension
    // order; none for an epigraph that takes no extension from the table.
    std::vector<EpigrafeCatalogo> extensiones(const QString& strEpigrafe) const;

    // --- module descriptions, by module code; nullptr for an unknown code.
    const EpigrafeCatalogo* modulo(int lngCodigo) const;

    // --- module tables
    struct Modulo {
        bool booSinModulo = true;
        QString strCodigo; // "" when the module does not apply
    };
    struct ModulosEpigrafe {
        bool booIndiceCorrector = false;
        std::map<int, Modulo> modulos;
    };
    // The number of modules of a module table ("EPIG_310" 6, "EPIG_391" 7);
    // any other table name is a RuntimeError.
    static int intModulosTabla(const QString& strTabla);
    // The modules of a full epigraph for a year; an epigraph with an
    // extension and no rows of its own takes those of its six-character
    // base. nullptr when the table holds neither.
    const ModulosEpigrafe* modulosEpigrafe(const QString& strTabla, const QString& strEjercicio,
                                           const QString& strEpigrafe) const;

    // --- reference lists ("SIGLAS", "PROVINCIAS", "SECCIONES", "PERIODOS",
    // "CNAE", "TIPO_PRORRATA", "EPIGRAFES", "EPIGRAFES_SIMP"). A list that
    // start-up did not hand over is a RuntimeError.
    const Collection& lista(const QString& strNombre) const;
    // The item whose code is the text (blanks trimmed, case ignored); with
    // booPorNombre also the item whose Spanish or Basque text it is.
    // nullptr when there is none.
    CollectionPtr itemLista(const QString& strNombre, const QString& strTexto,
                            bool booPorNombre = false) const;

    // --- the simplified regime's figures by tax year
    const TablasSimplificado& simplificado() const { return m_tablasSimplificado; }

private:
    static QString claveModulos(const QString& tabla, const QString& ejercicio, const QString& epigrafe);
    void agregarPropios(QMap<QString, EpigrafeCatalogo>& destino, const QString& prefijo) const;

    // list type -> code -> epigraph
    QHash<QString, QMap<QString, EpigrafeCatalogo>> m_tipos;
    // "epigraph|extension" -> activity
    QHash<QString, EpigrafeCatalogo> m_especiales;
    // "table|year|epigraph" -> modules
    QHash<QString, ModulosEpigrafe> m_modulos;
    // module code -> its descriptions
    QHash<int, EpigrafeCatalogo> m_descripcionesModulos;
    // section and epigraph -> epigraph, from the reference lists
    QMap<QString, EpigrafeCatalogo> m_general;
    QMap<QString, EpigrafeCatalogo> m_simplificado;
    QHash<QString, CollectionPtr> m_listas;
    TablasSimplificado m_tablasSimplificado;
};

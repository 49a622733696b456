/*
 * Reads a list's column definitions from a table and lays out the grid from them.
 * colObtenerDefinicion turns each stored row into a clsControlLista and collects the key fields.
 * ConfigurarLista sets column widths and alignments from that collection, stores it through
 * setDefinicion, which rebuilds the per-column type caches, and then writes the headers with
 * PonerCabeceras. booTipo reduces a field's data type to a class code from 0 to 4, which the
 * search, ValidarTipo and the caches all read. The rest hides columns and enables or disables host
 * widgets that were registered as dependent controls.
 */
#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListView.h"
#include "clsControlLista.h"
#include "components/impl/grid/ListModel.h"

#include "core/Prompts.h"
#include "core/Text.h"

#include <QHeaderView>

using namespace ctrlListaComun;

// ---------------------------------------------------------------- definition

CollectionPtr ctrlLista::colObtenerDefinicion(const QString& p_strNombre, const QString& p_strTabla,
                                              QStringList& keys) {
    // Cleared here and again on failure, so the caller never keeps key fields from an earlier call
    // or from a half-read definition.
    keys.clear();
    try {
        if (!m_BDRead) sinObjeto();
        // The table name is written into the SQL text, so it is checked first, while the list name
        // is bound as a parameter.
        const QString tabla = Database::checkedIdentifier(p_strTabla);
        // Rows of equal position keep the order in which they were written.
        const auto snap = ListSnapshot::open(
            *m_BDRead,
            QStringLiteral("SELECT * FROM [%1] WHERE dgNombre = ? ORDER BY dgPosicion, rowid").arg(tabla),
            {Value(p_strNombre)});
        // Each row comes back as a collection of its column values, which the property getters
        // below read by column name.
        const CollectionPtr rows = colVolcarRecordset(*snap, -1);
        if (!rows) sinObjeto();
        auto result = std::make_shared<Collection>();
        // The count starts at 1 and follows the row order, so each definition's m_intIndex is the
        // grid column it fills, past the hidden column 0.
        int i = 0;
        for (const auto& entry : rows->entries()) {
            ++i;
            auto d = std::make_shared<clsControlLista>();
            d->setColPropiedades(entry->value.as<Collection>());
            // Only a row with position 0 is flagged as the header row.
            d->m_booCabecera = d->lngPropiedad(QStringLiteral("dgPosicion")) == 0;
            d->m_intIndex = i;
            d->m_strAlineacion = d->strPropiedad(QStringLiteral("dgAlineacion"));
            const int maxLong = d->intPropiedad(QStringLiteral("dgMaxLong"));
            // A zero or negative maximum length is stored as 0.
            d->m_intMaxLong = maxLong > 0 ? maxLong : 0;
            d->m_lngAncho = d->lngPropiedad(QStringLiteral("dgAncho"));
            d->m_strOrigenDato = d->strPropiedad(QStringLiteral("dgOrigenDato"));
            d->m_strTipoDato = d->strPropiedad(QStringLiteral("dgTipoDato"));
            d->m_strTabla = d->strPropiedad(QStringLiteral("dgTabla"));
            // Upper-casing accepts both "x" and "X"; key fields are collected in definition order.
            d->m_booEsClave = d->strPropiedad(QStringLiteral("dgClave")).toUpper() == QLatin1String("X");
            if (d->m_booEsClave) keys << d->m_strOrigenDato;
            // The label column depends on the language suffix: "dgTexto" followed by
            // m_strSufijoIdioma.
            d->m_strEtiqueta = d->strPropiedad(QStringLiteral("dgTexto") + m_strSufijoIdioma);
            // A definition with a blank source field is added with an empty key.
            result->add(Value(d), booEnBlanco(d->m_strOrigenDato) ? QString() : d->m_strOrigenDato);
        }
        return result;
    } catch (...) {
        // On failure the caller gets nullptr, which ConfigurarLista then turns into error 91.
        msgBox(describeException(std::current_exception()), Msg::OkOnly, kTituloAplicacion);
        keys.clear();
        return nullptr;
    }
}

void ctrlLista::ConfigurarLista(const QString& p_strNombre, const QString& p_strDefGListasTabla) {
    try {
        // Each configuration starts its keys afresh.
        m_colClaves = std::make_shared<Collection>();
        QStringList keys;
        const CollectionPtr definicion = colObtenerDefinicion(p_strNombre, p_strDefGListasTabla, keys);
        // The name is stored even when reading the definition fails.
        m_strNombreLista = p_strNombre;
        if (!definicion) sinObjeto();
        // One grid column per definition, plus column 0, which is kept at zero width.
        setCols(definicion->count() + 1);
        setColWidth(0, 0);
        m_lngAnchoTotal = 0;
        int c = 0;
        for (const auto& entry : definicion->entries()) {
            ++c;
            const auto d = entry->value.as<clsControlLista>();
            // A negative width leaves the column as it was and out of the total; a width of 0 sets
            // the column to zero width. Widths 100, 0 and -1 give a total of 100, counted as
            // ColWidth reports it.
            if (d->lngAncho() >= 0) {
                setColWidth(c, d->lngAncho());
                m_lngAnchoTotal += ColWidth(c);
            }
            if (d->lngAncho() > 0) {
                // With no stored alignment, the type decides: text 1, date 4, numeric 7, tested in
                // that order. A type matching none of them leaves the alignment unchanged.
                if (booEnBlanco(d->strAlineacion())) {
                    if (d->booTexto())
                        setColAlignment(c, 1);
                    else if (d->booFecha())
                        setColAlignment(c, 4);
                    else if (d->booNumerico())
                        setColAlignment(c, 7);
                } else {
                    // AlinearColumna returns the code as text: "I" gives 1, "D" gives 7, anything
                    // else 4.
                    setColAlignment(c, AlinearColumna(d->strAlineacion()).toInt());
                }
            }
        }
        // Keys reach m_colClaves only after every column has been set up without error.
        for (const QString& k : keys)
            m_colClaves->add(Value(k));
        // Must come before PonerCabeceras, which reads m_Definicion.
        setDefinicion(definicion);
        PonerCabeceras();
    } catch (...) {
        msgBox(QStringLiteral("Error en la configuración de la lista: ") + p_strNombre, Msg::OkOnly,
               kTituloAplicacion);
    }
}

void ctrlLista::PonerCabeceras() {
    if (!m_Definicion) {
        msgBox(QStringLiteral("Falta establecer la propiedad Definición del Grid."), Msg::OkOnly,
               QStringLiteral("Atención"));
        return;
    }
    for (const auto& entry : m_Definicion->entries()) {
        const auto d = entry->value.as<clsControlLista>();
        // The header goes to the 1-based column given by the definition's position.
        m_model->setHeader(d->intIndex(), d->strEtiqueta());
    }
}

void ctrlLista::setDefinicion(const CollectionPtr& definition) {
    m_Definicion = definition;
    refreshColumnTypes();
}

// Type class and code of each grid column, so that a page fill does not
// look them up per cell.
void ctrlLista::refreshColumnTypes() {
    // Both caches are sized to the column count and never below 1, so index 0 exists; column 0
    // stays class 0 with an empty type.
    m_claseColumna.assign(std::max(m_lngCols, 1), 0);
    m_tipoColumna.assign(std::max(m_lngCols, 1), QString());
    if (!m_Definicion) return;
    try {
        // Stops at whichever is shorter, the grid columns or the definitions.
        for (int c = 1; c < m_lngCols && c <= m_Definicion->count(); ++c) {
            const auto d = m_Definicion->objectAt<clsControlLista>(c);
            // booTipo looks a column up by its source field, so two definitions sharing a field
            // both get the first one's class.
            m_claseColumna[c] = booTipo(d->strOrigenDato());
            m_tipoColumna[c] = d->strTipoDato();
        }
    } catch (...) {
        // A definition that is no column definition formats its cells as text.
    }
}

// Returns the class of the first definition whose source field matches exactly: 2 date, 3 amount,
// 4 percentage, 1 numeric, 0 otherwise. It also returns 0 with no definition or no matching field.
int ctrlLista::booTipo(const QString& p_strCampo) const {
    try {
        if (!m_Definicion) return 0;
        for (const auto& entry : m_Definicion->entries()) {
            const auto d = entry->value.as<clsControlLista>();
            if (d->strOrigenDato() != p_strCampo) continue;
            // A temporary object that carries only the type, so the type tests run on that type
            // alone.
            clsControlLista tipo;
            tipo.m_strTipoDato = d->strTipoDato();
            // The order decides a type that several tests accept: the date test wins, then amount,
            // then percentage, then numeric.
            if (tipo.booFecha()) return 2;
            if (tipo.booImporte()) return 3;
            if (tipo.booPorcentaje()) return 4;
            if (tipo.booNumerico()) return 1;
            return 0;
        }
    } catch (...) {
        MostrarError(QStringLiteral("booTipo"), describeException(std::current_exception()));
    }
    return 0;
}

// Writes a value as a literal for its field's class. Dates become #v#, the numeric classes stay as
// they are, and anything else is single-quoted with inner quotes doubled, so O'Neil becomes
// 'O''Neil'.
QString ctrlLista::ValidarTipo(const QString& p_strCampo, const QString& p_strValor) const {
    switch (booTipo(p_strCampo)) {
    case 2:
        return QLatin1Char('#') + p_strValor + QLatin1Char('#');
    case 1:
    case 3:
    case 4:
        return p_strValor;
    default: {
        QString v = p_strValor;
        v.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    }
    }
}

QString ctrlLista::AlinearColumna(const QString& p_strCodigo) {
    if (p_strCodigo == QLatin1String("I")) return QStringLiteral("1");
    if (p_strCodigo == QLatin1String("D")) return QStringLiteral("7");
    return QStringLiteral("4");
}

// Blank means nothing is left after trimBlanks.
bool ctrlLista::booEnBlanco(const QString& text) {
    return trimBlanks(text).isEmpty();
}

bool ctrlLista::booColeccionConElementos(const CollectionPtr& col) {
    return col && col->count() > 0;
}

// A null collection counts as empty.
bool ctrlLista::booColeccionVacia(const CollectionPtr& col) {
    return !col || col->count() == 0;
}

void ctrlLista::OcultarColumna(int p_lngColumna, bool p_booVaciarTextoColumna) {
    paso("OcultarColumna", [&] {
        // The range error is shown under the title "OcultarColumna" through paso, and the column
        // stays as it was.
        if (p_lngColumna < 0 || p_lngColumna >= m_lngCols)
            throw RuntimeError(QStringLiteral("Subíndice fuera del intervalo"), 9);
        if (p_booVaciarTextoColumna) {
            m_model->setAlignment(p_lngColumna, 7);
            // The cells of the page hold a blank until the page is written again.
            for (PageRow& pr : m_pagina)
                if (p_lngColumna < pr.texts.size()) pr.texts[p_lngColumna] = QStringLiteral(" ");
            // Tells the model that every row of the page changed, so the blanks are drawn.
            if (!m_pagina.empty()) m_model->rowsChanged(0, static_cast<int>(m_pagina.size()) - 1);
        }
        // Only the list grid: the selection strip keeps the column.
        m_grdLista->horizontalHeader()->resizeSection(p_lngColumna, 0);
        // Runs after the width change so that the scroll bars match the new total width.
        AjustarBarrasDesplazamiento();
    });
}

// ---------------------------------------------------------------- host controls

void ctrlLista::AddControlDependiente(const QString& p_strNombre, int p_intIndex) {
    try {
        // Does nothing when the dependent-control collection was never created.
        if (!m_colControlesDependientes) return;
        auto item = std::make_shared<Collection>();
        item->add(Value(p_strNombre), QStringLiteral("NOMBRE"));
        item->add(Value(static_cast<std::int32_t>(p_intIndex)), QStringLiteral("INDEX"));
        m_colControlesDependientes->add(Value(item));
    } catch (...) {
    }
}

void ctrlLista::HabilitarControlesDependientes(bool flag) {
    // Both the registered names and the host form are needed, because widgets are found among the
    // form's children.
    if (!m_colControlesDependientes || !m_objFormulario) return;
    const QList<QWidget*> controls = m_objFormulario->findChildren<QWidget*>();
    for (const auto& entry : m_colControlesDependientes->entries()) {
        try {
            const auto item = entry->value.as<Collection>();
            const QString nombre = item->text(QStringLiteral("NOMBRE"));
            const int index = item->item(QStringLiteral("INDEX")).toInt();
            // A member of a control group is named group + "_" + index ("Cmd_1"),
            // or carries the group's name and an "Index" property.
            const QString miembro = nombre + QLatin1Char('_') + QString::number(index);
            for (QWidget* w : controls) {
                // A widget matched by group_index is not tested again against the group's name.
                if (w->objectName().compare(miembro, Qt::CaseInsensitive) == 0) {
                    w->setEnabled(flag);
                    continue;
                }
                if (w->objectName().compare(nombre, Qt::CaseInsensitive) != 0) continue;
                QVariant i = w->property("Index");
                // Both spellings of the index property are accepted.
                if (!i.isValid()) i = w->property("index");
                if (i.isValid() && i.toInt() == index) w->setEnabled(flag);
            }
        } catch (...) {
        }
    }
}

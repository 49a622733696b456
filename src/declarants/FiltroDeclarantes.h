#pragma once

// The filter text that the declarant list hands to its list control, built
// from the filter collection: one item per column, keyed by column name,
// each holding "VALOR", "CAMPO" and "OPERADOR".

#include "core/Collection.h"
#include "core/Database.h"

#include <QString>

namespace FiltroDeclarantes {

// The column of the tax-situation filter in the list's language.
QString strColumnaSituacion(const QString& strIdioma);

// The tax situations the register holds in the column of the language's
// filter, each once, in the list's order of names: the entries of the
// situation filter. Read by seeks in the column's index in that order (one
// per situation), not by a pass over the register; the order is total, so
// texts it holds equal are the same text and none is lost.
QStringList SituacionesRegistradas(Database& db, const QString& strIdioma);

// The one character whose Windows code is one above that of the text's
// first character ("D" gives "E", "Ñ" gives "Ò"); "" when the text is empty
// or its first character has no such successor.
QString strCaracterSiguiente(const QString& strTexto);

// The range of the name in the list's collation (the order its index holds)
// that holds every name the condition of a name column (NOMBRE_DESDE >=
// value, NOMBRE_HASTA <= value) lets through, so that the list seeks its
// index instead of reading the whole register; the names in the range are
// still those of the condition only when it stands beside it. "" for any
// other column.
QString strRangoNombre(const QString& strCampo, const QString& strValor);

// A filter item of the collection.
CollectionPtr NuevoFiltro(const QString& strValor, const QString& strCampo, const QString& strOperador);

// The conditions of every item, in the collection's order, joined by AND:
// the column compared by the item's operator with the value as a quoted
// text constant. An empty value gives no condition; for "NOMBRE_HASTA" the
// value "Z" gives none and any other value is replaced by the character that
// follows its first one, so that every name beginning with the chosen letter
// passes. Column and operator must be those a filter box stores. The
// condition of a name column comes after its range (strRangoNombre).
QString strComponerSQLFiltro(const Collection& colAcotacion);

} // namespace FiltroDeclarantes

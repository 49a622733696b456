/*
 * Loads query rows into keyed collections of column texts, and shows two fixed notices for the
 * previous-year import. booBAS_CargarColeccion runs each piece of its work as a step of one
 * StepRunner, and that runner's failed() decides the result. Only a statement that could not be
 * opened ends the reading early. The two notice routines catch any exception: asking yields false,
 * and warning yields nothing.
 */
#include "BFG_BAS.h"

#include "BFG_COL.h"
#include "BFG_STR.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"

#include <memory>

namespace BFG_BAS {

bool booBAS_CargarColeccion(Database& database, Collection& result, const QString& sql, std::int32_t maxRows,
                            const QString& keyFields, const std::vector<Value>& parameters) {
    StepRunner run(QStringLiteral("booBAS_CargarColeccion"));
    Collection keys;
    run.step([&] {
        // Splits the comma list into key names, then removes empty names counting down over the
        // 1-based indexes, so a removal never shifts an index still to visit: "NIF,,EJERCICIO"
        // leaves two keys.
        BFG_STR::DescomponerCadena(keyFields, QStringLiteral(","), keys, 0, true, false);
        for (int i = keys.count(); i >= 1; --i)
            if (keys.item(i).toText().isEmpty()) keys.remove(i);
    });
    // The result is emptied even when the key split failed, so a caller never sees rows left from
    // an earlier load.
    BFG_COL::VaciarColeccion(result);

    // query stays null when opening, the read-only check or the binding throws; every later step
    // dereferences it, hence the early return below.
    std::unique_ptr<Database::Statement> query;
    run.step([&] {
        auto opened = std::make_unique<Database::Statement>(database, sql);
        // The rows are only read: a statement that would change the database is refused.
        if (!opened->isReadOnly())
            throw RuntimeError(
                QStringLiteral("No se puede abrir un conjunto de registros en una consulta de acción."),
                3219);
        opened->bindAll(parameters);
        query = std::move(opened);
    });
    if (!query) return false;

    bool more = false;
    run.step([&] { more = query->step(); });
    // count numbers the row being stored, starting at 1: with maxRows 3 the loop breaks right
    // after the third row is added, without stepping the query again.
    for (std::int32_t count = 1; more; ++count) {
        // Shared, so the Value stored in result keeps the row alive after this iteration ends.
        auto row = std::make_shared<Collection>();
        for (int i = 0; i < query->columnCount(); ++i)
            run.step(
                [&] { row->add(query->column(i).toText(), trimBlanks(query->columnName(i)).toUpper()); });
        QString key;
        for (const auto& field : keys.entries())
            run.step([&] {
                const QString part = trimBlanks(row->text(field->value.toText())).toUpper();
                // Parts join with "_" and with none in front of the first: key values " b12 " and
                // "7" give "B12_7".
                key += key.isEmpty() ? part : QLatin1Char('_') + part;
            });
        run.step([&] { result.add(Value(row), key); });
        if (maxRows > 0 && count >= maxRows) break;
        // Cleared before stepping, so a step that throws ends the loop instead of storing the same
        // row again.
        more = false;
        run.step([&] { more = query->step(); });
    }
    return !run.failed();
}

// textFor picks one of the two texts by strIdioma; true only when Yes is pressed, and any
// exception counts as No.
bool booPreguntarRecuperarSinInstalacion(const QString& strIdioma) {
    try {
        return msgBox(
                   textFor(strIdioma,
                           QStringLiteral(
                               "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
                               "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?"),
                           QStringLiteral(
                               "Ez da aurkitu aurreko ekitaldiko programaren instalazioa.\r\n"
                               "Hala ere, aurreko ekitaldiko datuak berreskuratzen saiatu nahi duzu?")),
                   Msg::YesNo + Msg::Question, QStringLiteral("Orvandia")) == Msg::Yes;
    } catch (...) {
        return false;
    }
}

// An informational notice whose own failures are ignored.
void AvisarBDNoCorresponde() {
    try {
        msgBox(QStringLiteral("La base de datos escogida no corresponde al programa del ejercicio anterior"),
               Msg::Information, QStringLiteral("Orvandia"));
    } catch (...) {
    }
}

} // namespace BFG_BAS

namespace Actualizador {
// The INI path is ignored; the answer is always true.
bool booModelo310Activo(const QString&) {
    return true;
}
} // namespace Actualizador

#include "EsquemaAnterior.h"

#include "core/Database.h"

void QuitarSellosDeCambio(Database& bd) {
    for (const auto& f :
         bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                 "(name GLOB 'TR_*_SELLO_*' OR name = 'TR_SELLAR_DECLARACION')"))
             .rows)
        bd.exec(QStringLiteral("DROP TRIGGER ") + Database::checkedIdentifier(f[0].toText()));
    bd.execScript(QStringLiteral("DROP VIEW IF EXISTS V_SELLAR_DECLARACION;"
                                 "DROP TABLE IF EXISTS SELLOS_DECLARACIONES;"
                                 "DROP TABLE IF EXISTS SELLOS_PERSONAS;"));
}

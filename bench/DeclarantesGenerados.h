#pragma once

// The declarants the list benchmarks run on: names in an order unrelated to
// the rows', one in ten starting with a small accented letter, the tax
// situations of the three regimes spread evenly.
#include "core/Database.h"

#include <cstdint>

inline void insertarDeclarantes(Database& db, int n) {
    Database::Transaction t(db);
    db.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_GE, SIT_TRIB_RES, SIT_TRIB_SIMP, SIT_TRIB_CAS, "
                "SIT_TRIB_EUS) SELECT printf('%08dX', i), "
                "CASE i % 10 WHEN 0 THEN 'ávila ' ELSE char(65 + (i * 7919) % 26) END || "
                "printf('APELLIDO%07d NOMBRE%05d', (i * 7919) % 1000003, i % 977), "
                "CASE i % 3 WHEN 0 THEN 'S' ELSE '' END, CASE i % 3 WHEN 1 THEN 'S' ELSE '' END, "
                "CASE i % 3 WHEN 2 THEN 'S' ELSE '' END, "
                "CASE i % 3 WHEN 0 THEN 'GRAN EMPRESA' WHEN 1 THEN 'RÉGIMEN GENERAL' ELSE 'RÉGIMEN "
                "SIMPLIFICADO' END, "
                "CASE i % 3 WHEN 0 THEN 'ENPRESA HANDIA' WHEN 1 THEN 'ARAUBIDE OROKORRA' ELSE 'ARAUBIDE "
                "ERRAZTUA' END "
                "FROM n"),
            {Value(static_cast<std::int32_t>(n))});
    t.commit();
}

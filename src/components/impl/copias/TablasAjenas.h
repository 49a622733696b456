#pragma once

#include "core/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Database;

// Checks of a database file that comes from outside the program (a backup
// chosen by the user, the previous year's database): what its names stand
// for, which of its columns we know, and whether SQLite finds it sound.
// Nothing here writes.
namespace TablasAjenas {

enum class TipoObjeto { Ninguno, Tabla, Otro };

// What a name stands for in one schema of the connection: an ordinary table,
// something else (a view, a virtual table), or nothing.
TipoObjeto tipoObjeto(Database& db, const QString& esquema, const QString& nombre);

// Every column of a table, hidden and generated ones included.
QStringList columnasTabla(Database& db, const QString& esquema, const QString& tabla);

// Our spelling (checked as identifiers) of the columns of suyas that nuestras
// holds, compared without regard to case; the others go to ajenas.
QStringList columnasConocidas(const QStringList& nuestras, const QStringList& suyas, QStringList& ajenas);

// "" when the database passes SQLite's integrity check, else what it found.
QString problemaIntegridad(Database& db);

// What the program can hold in one column: the storage class our schema
// declares, and the length the data dictionary gives (characters of a text,
// digits of an amount, which must be in its database form).
struct ReglaColumna {
    enum class Clase { Cualquiera, Texto, Entero };
    QString columna; // our spelling, checked as an identifier
    Clase clase = Clase::Cualquiera;
    int longitud = 0; // 0: the dictionary sets no length
    bool importe = false;
};

// The data dictionary of the reference database as it bears on the columns
// of the user database: each data object's fields, found in the tables that
// the record mappings bind them to.
class DiccionarioDatos {
public:
    // Reads the dictionary; throws when the file holds none.
    explicit DiccionarioDatos(const QString& bdLectura);
    // The rules of columnas of tabla: the class from its declaration in
    // esquema of nuestra (our schema), the rest from the dictionary.
    std::vector<ReglaColumna> reglas(Database& nuestra, const QString& esquema, const QString& tabla,
                                     const QStringList& columnas) const;

private:
    struct Campo {
        int longitud = 0;
        bool importe = true;
    };
    QHash<QString, Campo> m_campos; // folded "TABLA.COLUMNA"
};

// The first of the rules' columns in which a row of esquema.tabla (those
// that donde, a condition with its parameters, selects; all when empty)
// holds a value that breaks its rule; "" when every value fits. One pass
// over the table, however many columns.
QString columnaNoValida(Database& db, const QString& esquema, const QString& tabla,
                        const std::vector<ReglaColumna>& reglas, const QString& donde = QString(),
                        const std::vector<Value>& parametros = {});

} // namespace TablasAjenas

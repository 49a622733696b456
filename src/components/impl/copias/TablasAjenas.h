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

// A copy of the database at origen, with the log and journal SQLite keeps
// beside it, in the private folder carpeta, settled into one file (a log
// taken in, a journal rolled back) where only we read it: the file and the
// files beside it (-wal, -shm, -journal) are only read, never written or
// created. Gives the copy's path; a file that cannot be read is told in the
// language idioma.
QString copiaParaLeer(const QString& origen, const QString& carpeta, const QString& idioma);

// What the program can hold in one column: the storage class our schema
// declares and whether it must hold a value (NOT NULL), the length the
// data dictionary gives (characters of a text, digits of an amount), and
// what the entry boxes of the field take (the digits of its integer part,
// a sign). An amount must be in the program's stored number form ("."
// before at most the field's decimals, no grouping, no leading or trailing
// zeros, "0" for zero: what Currency::toPlainText writes).
struct ReglaColumna {
    enum class Clase { Cualquiera, Texto, Entero };
    QString columna; // our spelling, checked as an identifier
    Clase clase = Clase::Cualquiera;
    bool obligatoria = false;
    int longitud = 0; // 0: the dictionary sets no length
    bool importe = false;
    int decimales = 4;     // of an amount
    int enteras = 0;       // digits of the integer part of an amount or a number; 0: no box bounds them
    bool sinSigno = false; // a number no box of the field takes with a sign
    QStringList valores;   // a mark: the only values the program writes into it; empty: not bound so
};

// Registers on db the functions the checks of amounts and of pro-rata lines
// call (ORV_IMPORTE, ORV_PORCENTAJE_PRORRATA).
void registrarFunciones(Database& db);

// True when texto is an amount in the program's stored form with at most
// decimales decimals.
bool booImporteAlmacenado(const QString& texto, int decimales);

// The data dictionary of the reference database as it bears on the columns
// of the user database: each data object's fields, found in the tables that
// the record mappings bind them to, with what the entry boxes of the
// screens bound to them take; and the reference lists that bound the
// values of a return: the years, the periods, the codes of a list.
class DiccionarioDatos {
public:
    // Reads the dictionary; throws, in the language, when the file holds none.
    DiccionarioDatos(const QString& bdLectura, const QString& idioma);
    // The rules of columnas of tabla: the class from its declaration in
    // esquema of nuestra (our schema), the rest from the dictionary.
    std::vector<ReglaColumna> reglas(Database& nuestra, const QString& esquema, const QString& tabla,
                                     const QStringList& columnas) const;

    // The years the program makes returns for (its list of years).
    QStringList ejercicios;
    // The period codes of the list of periods.
    QStringList periodos;
    // A column whose value is a code of a reference list (or empty).
    struct ColumnaLista {
        QString tabla, columna;
        QStringList codigos;
    };
    std::vector<ColumnaLista> listas;

private:
    struct Campo {
        int longitud = 0;
        bool importe = true;
        int decimales = 0;
        int enteras = 0;
        bool sinSigno = false;
        QStringList valores; // a mark's values (ReglaColumna::valores)
    };
    QHash<QString, Campo> m_campos; // folded "TABLA.COLUMNA"
};

// A value that breaks its column's rule: the column, and whether it is
// missing (a NULL where the column must hold a value) or one the program
// cannot hold (of another type, longer than allowed, an amount not in the
// stored form).
struct ValorNoValido {
    QString columna; // "" when every value fits
    bool vacio = false;
    bool hallado() const { return !columna.isEmpty(); }
};

// The first of the rules' columns in which a row of esquema.tabla (those
// that donde, a condition with its parameters, selects; all when empty)
// holds a value that breaks its rule. One pass over the table, however many
// columns. The amount checks need registrarFunciones on db.
ValorNoValido columnaNoValida(Database& db, const QString& esquema, const QString& tabla,
                              const std::vector<ReglaColumna>& reglas, const QString& donde = QString(),
                              const std::vector<Value>& parametros = {});

// The rows of a user database that the program itself never leaves: a part
// of a return (its model's row, its invoice books) without its return or of
// another model, a return without its model's row, of a model the program
// does not know, of a year it does not make returns for or a period its
// model does not have, or without its declarant; pro-rata lines without
// their model-390 return, numbered from less than 1, with a percentage
// beyond 0 to 100, a deductible amount above the total or a percentage that
// is not the one the tax component computes from the two amounts; a code
// that is not in its list; a sequence number that is not positive.
struct RelacionNoValida {
    enum class Tipo {
        Ninguna,
        SinDeclaracion,
        SinParte,
        ModeloAjeno,
        ModeloDesconocido,
        ProrrataSinDeclaracion,
        SecuenciaNoPositiva,
        LineaNoPositiva,
        EjercicioNoValido,
        PeriodoNoValido,
        SinDeclarante,
        PorcentajeNoValido,
        DeducibleSuperaTotal,
        PorcentajeNoCalculado,
        CodigoNoEnLista
    };
    Tipo tipo = Tipo::Ninguna;
    QString tabla; // the table and the field of the row that breaks the relation
    QString campo;
    QString fila; // the row's key, as the user reads it
    bool hallada() const { return tipo != Tipo::Ninguna; }
};

// The first such row of esquema (every table of the user database there),
// the years, periods and lists taken from diccionario. With traidas, only
// the rows an import brought are judged (against every row there): those of
// the tables it names (upper case) whose rowid is above the table's mark;
// the rows that were there before are no concern of the import.
// The checks of pro-rata lines need registrarFunciones on db.
RelacionNoValida relacionNoValida(Database& db, const QString& esquema, const DiccionarioDatos& diccionario,
                                  const QHash<QString, qint64>* traidas = nullptr);

// What is wrong, naming table and field, in the language idioma ("C"/"E").
QString strRelacionNoValida(const RelacionNoValida& r, const QString& idioma);

// What is wrong with a value of tabla that breaks its column's rule, naming
// table and field, in the language idioma.
QString strValorNoValido(const ValorNoValido& v, const QString& tabla, const QString& idioma);

// What a row broke in our schema's rules when it was written into tabla
// (codigo: the engine's extended result code), in our words and in the
// language idioma: the engine's own message is no message for the user.
QString strReglaIncumplida(int codigo, const QString& tabla, const QString& idioma);
// A row brought in whose key (fila, as the user reads it) a row of tabla
// that was there before holds: a conflict with this year's database destino,
// not a fault of the file the row comes from.
QString strClaveExistente(const QString& tabla, const QString& destino, const QString& fila,
                          const QString& idioma);

} // namespace TablasAjenas

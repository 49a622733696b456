#pragma once

// The tables of a return and of its declarant, said once: which model takes
// which table, the record mappings that load and store each, the columns
// that a filing run writes for itself, and the change stamps that a filing
// compares when it records a return. The loader, the restore's row check,
// the tax component's model objects and the stamps' triggers all read it.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace TablasDeclaracion {

// How a row of a table names the return it is part of.
enum class Clave {
    Declaracion, // DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA
    Prorrata,    // DEC_NIF, EJERCICIO, SECUENCIA: a line of the annual summary of that year and number
};

struct Tabla {
    QString nombre;
    // The models whose returns take the table (every model for DECLARACIONES).
    QStringList modelos;
    Clave clave = Clave::Declaracion;
    // The record mappings that load and store its row, the row's own first
    // (the others update columns of the same row); none where the table is
    // stored apart (the common row, the pro-rata lines).
    QStringList conexiones;
    // The data object its row loads into ("" where it has none).
    QString objeto;
};

// Every table of a return, DECLARACIONES first.
const std::vector<Tabla>& tablas();
// The tables a return of a model takes, in that order.
std::vector<const Tabla*> tablasModelo(const QString& strModelo);
// The model's own table (DEC_300 ... DEC_391); "" for an unknown model.
QString strTablaModelo(const QString& strModelo);
// Every model of the program.
const QStringList& modelos();

// The columns of DECLARACIONES that record a filing (never part of a return's
// values).
const QStringList& columnasAnotacion();
// The columns of DECLARACIONES that every filing run sets from its own
// inputs before it writes the file: what is stored in them never weighs.
const QStringList& columnasDelRun();
// The signature columns of DECLARACIONES: a print run sets them from its
// parameters; an Internet file takes them as stored, so they weigh only there.
const QStringList& columnasFirma();
// The account columns of PERSONAS: they weigh only for a return whose file
// takes the account.
const QStringList& columnasCuenta();
// The invoice-book tables whose rows of a declarant and year the file tells
// of (whether there are any), keyed NIF_DEC and EJERCICIO.
const QStringList& tablasFacturas();

// The statements that make the change stamps' triggers (CREATE TRIGGER IF
// NOT EXISTS, each named TR_<table>_<stamp>_<write>), made from the columns
// that each table has (columnas: the table's columns, in order), so that
// every column a table has is weighed but those this description names
// apart. The stamps' tables are the schema's.
QStringList sentenciasSellos(const std::function<QStringList(const QString& tabla)>& columnas);

} // namespace TablasDeclaracion

#pragma once

// The invoice book of one declarant: its issued invoices (EMITIDAS) and its
// received invoices (RECIBIDAS) in the user database, listed, added, changed
// and deleted. Every statement binds its values; the table name comes from
// the book, never from outside.

#include "core/Currency.h"
#include "core/Database.h"

#include <QList>
#include <QString>
#include <memory>

// What the declarant program hands over in the parameter file.
struct ParametrosFacturas {
    QString strIdioma = QStringLiteral("C"); // "E" Basque, anything else Spanish
    QString strBaseDatos;                    // the user database
    QString strNif;                          // the declarant

    // Reads "Opciones"/"IDIOMA", "Opciones"/"BASEDATOSESCRITURA" and
    // "Parametros"/"NIF" of the file.
    static ParametrosFacturas leer(const QString& rutaIni);
};

enum class Libro { Emitidas, Recibidas };

struct Factura {
    int intEjercicio = 0;
    int intNumero = 0;
    QString strSerie;
    QString strFecha; // yyyy-MM-dd
    QString strNif;   // of the customer or supplier
    QString strNombre;
    Currency curBase;
    Currency curTipo; // per cent
    Currency curCuota;
    Currency curRecargo;
    Currency curTotal;

    // The quota of the base at the rate, in cents rounded half away from zero.
    static Currency curCuotaDe(Currency base, Currency tipo);
    // Base, quota and surcharge.
    Currency curTotalDe() const { return curBase + curCuota + curRecargo; }
};

class LibroFacturas {
public:
    // Opens the user database for writing; a missing file is never created.
    // Throws RuntimeError when it cannot be opened.
    LibroFacturas(const QString& rutaBaseDatos, const QString& strNif);

    const QString& strNif() const { return m_strNif; }
    static QString strTabla(Libro libro);

    // The declarant's invoices of the book, by year and number.
    QList<Factura> lista(Libro libro) const;
    // The first number after the highest of the year.
    int intSiguienteNumero(Libro libro, int intEjercicio) const;
    bool booExiste(Libro libro, int intEjercicio, int intNumero) const;

    // Throws RuntimeError when the statement fails (a number already used,
    // an invoice no longer there).
    void Alta(Libro libro, const Factura& factura);
    // Replaces the invoice stored under the year and number (which may change).
    void Modificar(Libro libro, int intEjercicio, int intNumero, const Factura& factura);
    void Baja(Libro libro, int intEjercicio, int intNumero);

private:
    std::unique_ptr<Database> m_db;
    QString m_strNif;
};

#pragma once

#include "components/impl/GestorFicherosBD.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// The print module's reading of a data file: the lines are split at CR LF,
// each is checked against the record format "MI_FORMATO_ENTRADA" with the
// program's own record-format engine, the blocks are cut at "R01" and the
// order of the records within a block is checked. Nothing in the file can
// make the reader fail: whatever does not fit becomes a finding.

// One finding of the module, one line of its error file.
struct Hallazgo {
    QString strTipo;     // "GRV" grave, "AVI" warning
    int intLinea = 0;    // line of the data file, from 1; 0 for the file as a whole
    QString strRegistro; // record type of the line, "" when it has none
    QString strTexto;
};

inline const QString kGrave = QStringLiteral("GRV");
inline const QString kAviso = QStringLiteral("AVI");

// A box record read back. Numbers keep their digits as written, so nothing
// is lost to a conversion: the integer digits without leading zeros ("0"
// for none) and the decimal digits as written.
struct CasillaLeida {
    int intCasilla = 0;
    QString strRegistro;   // "P00IM", "P00TX", ...
    bool booNumero = true; // False for text, mark and epigraph
    bool booNegativo = false;
    QString strEntero;
    QString strDecimales;
    QString strTexto; // text, mark or epigraph as written (padding removed)

    bool booCero() const;
    // The value in the database's plain form ("-1234.56", "0", "21.5") for
    // numbers, the text as written otherwise.
    QString strValorPlano() const;
};

struct SerieLeida {
    QString strClase; // "E" issued, "R" received
    QString strSerie;
    qint64 lngPrimero = 0;
    qint64 lngUltimo = 0;
};

struct ProrrataLeida {
    QString strCnae;
    CasillaLeida importeTotal;     // two decimals
    CasillaLeida importeDeducible; // two decimals
    QString strTipo;
    CasillaLeida porcentaje; // three decimals
    QString strObservaciones;
};

// One return: the block of lines from its "R01" to the next.
struct DeclaracionLeida {
    int intLineaInicio = 0;
    // Header fields by name ("NIF", "MODELO", "PERIODO", ...), padding removed.
    QHash<QString, QString> cabecera;
    std::vector<CasillaLeida> casillas; // in file order
    std::vector<SerieLeida> series;
    std::vector<ProrrataLeida> prorratas;
    QString strCampo(const QString& nombre) const { return cabecera.value(nombre); }
    const CasillaLeida* casilla(int numero) const;
};

struct LecturaDatos {
    std::vector<DeclaracionLeida> declaraciones;
    std::vector<Hallazgo> hallazgos;
    bool booHayGrave() const;
};

// A control character, or one that Windows-1252 cannot hold or leaves
// undefined: what no field of a record may carry.
bool booCaracterNoValido(QChar ch);

// Reads a whole data file. formato holds "MI_FORMATO_ENTRADA"; idioma ("C"
// or "E") is the language of the findings' texts.
LecturaDatos leerFicheroDatos(const GestorFicherosBD& formato, const QByteArray& bytes,
                              const QString& idioma);

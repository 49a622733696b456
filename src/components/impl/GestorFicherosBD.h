#pragma once

#include "components/GestorFicheros.h"

#include <QByteArray>
#include <QHash>
#include <optional>
#include <vector>

// Our record-format component over the tables of the reference database:
// REGISTROS_FICHERO declares each record type of a format and its line
// length, FORMATOS_FICHERO its fields. It is the whole record-format engine
// (target orv_formats, which needs only the core), shared by the program,
// which writes the data file, and the print module, which reads it back.
//
// At load the fields of every record type must tile its line: the first
// starts at 1, each starts where the one before it ends, the last ends at
// the declared length; a layout that leaves gaps, overlaps or does not end at
// the declared length is refused.
//
// Field kinds: 'C' the record type itself, which opens the line; 'A' text,
// aligned and padded as defined; 'N' digits only, right-aligned and padded
// with zeros; 'S' digits with an optional sign in first place, padded with
// zeros after the sign ("-005").
class GestorFicherosBD : public GestorFicheros {
public:
    // Throws when the format's layouts are inconsistent; False when the
    // database holds no field of the format.
    bool booCargarFormato(Database& bd, const QString& strFormato) override;
    QString strRegistro(const QString& strTipo, const Collection& valores) const override;
    QString strRegistroClaves(const QString& strTipo, const Collection& valoresClave) const override;
    QString strInsertarCampo(QString& linea, const Value& valor, const QString& strCampo,
                             const QString& strTipo = QString(), int intOpcion = 0) const override;
    QString strExtraerCampo(const QString& linea, const QString& strCampo, const QString& strTipo,
                            int intOpcion, bool& ok) const override;
    QString strTipoRegistro(const QString& linea) const override;
    int intLongitudRegistro(const QString& strTipo) const override;

    // --- reading a line back
    // One field of a line read back: its text as written, the value it
    // carries (text without its padding; for 'N' and 'S' also the number).
    struct CampoLeido {
        QString strCampo;
        QChar tipo;
        QString strEscrito;
        QString strTexto;
        std::optional<qint64> numero;
    };
    // A field (or the line, strCampo "") that does not fit its kind, and why.
    struct Fallo {
        QString strCampo;
        int intPosicion = 0; // of the field, from 1; 0 for the whole line
        QString strMotivo;
    };
    struct LineaLeida {
        QString strTipo; // "" when the line begins with no record type of the format
        std::vector<CampoLeido> campos;
        std::vector<Fallo> fallos;
        bool booValida() const { return fallos.empty(); }
        const CampoLeido* campo(const QString& nombre) const;
    };
    // Reads one line of a file (Windows-1252, without its line end) into
    // typed values and reports every field that does not fit its kind:
    // bytes that Windows-1252 leaves undefined, control characters, a length
    // other than the record type's, a non-digit in a numeric field, a sign
    // anywhere but first in a signed field.
    LineaLeida leerLinea(const QByteArray& linea) const;
    // The same check of a line held as text (a character outside
    // Windows-1252 is reported too).
    LineaLeida leerLinea(const QString& linea) const;

private:
    struct Campo {
        QString nombre;
        int codigo = 0;
        int posicion = 1; // from 1
        int longitud = 0;
        QChar tipo; // 'C', 'A', 'N' or 'S'
        bool derecha = false;
        QChar relleno = QLatin1Char(' ');
    };
    struct Registro {
        QString tipo;
        std::vector<Campo> campos; // in the order of the positional values
        int longitud = 0;          // declared
        bool conConstante = false;
    };

    static void comprobarRegistro(const QString& formato, const Registro& r);
    const Registro& registro(const QString& tipo) const;
    const Registro& registroDeLinea(const QString& linea, const QString& tipo) const;
    const Campo& campo(const Registro& r, const QString& nombre) const;
    // The field's text: the value checked and padded to the field's length.
    QString texto(const Registro& r, const Campo& c, const Value& valor) const;
    QString linea(const Registro& r, const std::vector<QString>& textos) const;
    CampoLeido leerCampo(const Registro& r, const Campo& c, const QString& escrito,
                         std::vector<Fallo>& fallos) const;

    QString m_formato;
    QHash<QString, Registro> m_registros; // record type (as written) -> layout
};

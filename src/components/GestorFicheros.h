#pragma once

#include "core/Collection.h"
#include "core/Database.h"
#include "core/Value.h"

#include <QString>
#include <memory>

// The record-format component: fixed-width record lines built from the
// record formats of the reference database (record types, fields,
// positions, lengths, alignment and padding). Lines are the text of one
// Windows-1252 line without its line end.
//
// A value longer than its field, a value holding a control character or a
// character outside Windows-1252, an unknown record type and an unknown
// field are RuntimeErrors: a value is never cut short.
class GestorFicheros {
public:
    virtual ~GestorFicheros() = default;

    // Loads every record type of one format. True when loaded; False when
    // the database holds no such format. A layout whose fields leave a gap,
    // overlap or do not end at the record type's declared length is a
    // RuntimeError: it would write lines the reader cannot take apart.
    virtual bool booCargarFormato(Database& bd, const QString& strFormato) = 0;

    // A record from positional values: item 1 is the record type itself,
    // the following items fill the record's fields in order.
    virtual QString strRegistro(const QString& strTipo, const Collection& valores) const = 0;
    // A record from values keyed "K_" + field code; a code that is absent
    // gives a blank (or zero) field.
    virtual QString strRegistroClaves(const QString& strTipo, const Collection& valoresClave) const = 0;
    // Puts a value into the named field of a line whose record type is
    // taken from the line's start. Returns the changed line, also left in linea.
    virtual QString strInsertarCampo(QString& linea, const Value& valor, const QString& strCampo,
                                     const QString& strTipo = QString(), int intOpcion = 0) const = 0;
    // The text of the named field of a line (as written, padding included);
    // ok False when the line's record type or the field is not found.
    virtual QString strExtraerCampo(const QString& linea, const QString& strCampo, const QString& strTipo,
                                    int intOpcion, bool& ok) const = 0;
    // The record type that a line begins with; "" when none of the format's.
    virtual QString strTipoRegistro(const QString& linea) const = 0;
    // The declared length of a record type's line.
    virtual int intLongitudRegistro(const QString& strTipo) const = 0;
};
using GestorFicherosPtr = std::shared_ptr<GestorFicheros>;

#pragma once

#include "components/GestorPresentaciones.h"
#include "core/Collection.h"

#include <QHash>
#include <QString>

// The print parameters of a filing run: asked in the presentation
// component's parameter dialog, handed to the preparation of the returns
// and written to the parameter file, the one argument of the print module.

// The parameter dialog as the filing run drives it: the presentation
// component's dialog values (flags set before it is shown, values by key
// "FIN", "LOC", "FEC", "IMP", "INT", "ADM", "DEU", "APL", "PREV", the answer
// read back after it closes) and its showing.
class DialogoParametros : public DialogoParametrosImpresion {
public:
    virtual ~DialogoParametros() = default;
    // Shows the dialog modal; returns when the user has closed it.
    virtual void MostrarDialogoParametros() = 0;
};

// What the dialog hands back. For an Internet filing the copies stay 0 and
// the signature, "DEU" and "APL" stay empty.
struct ParametrosImpresion {
    QString strImpresora;
    QString strLugar;
    int intDia = 0;
    QString strMes; // the month's name in the run's language
    int intAno = 0;
    int intCopiasInteresado = 0;
    int intCopiasAdministracion = 0;
    QString strDeuda;        // "DEU"
    QString strAplazamiento; // "APL"
    bool booPrevisualizar = false;
};

// Fills the dialog, shows it and reads the answers. strNombreInternet goes
// in as the proposed name and comes back as the name chosen ("" for
// printing). meses is the reference list "MESES". False when the user did
// not accept, when the dialog came back with the other destination, or when
// a value could not be read (shown in a box titled "Elegir Parámetros
// Impresión"; the other values are still read).
bool booElegirParametrosImpresion(DialogoParametros& dialogo, const QString& strIdioma,
                                  const QString& p_strTipo, QString& strNombreInternet, bool booAIngresar,
                                  bool booPrevisualizacionPermitida, const Collection& meses,
                                  ParametrosImpresion& parametros);

// Writes the parameter file: section "Parametros" with its ten keys in
// order, through the program's INI engine; "TIPO_ORIGEN" comes from
// "Instal.ini" of the program folder ("I" when it has none). A print to a
// PDF file adds an eleventh key, "FICHEROPDF", the file the run chose for
// its forms (strFicheroPdf; no key when it is empty). A key that
// cannot be written is shown in a box titled "Actualizar Fichero
// Parametros" and the next one is written; the result is False then, so
// the run does not start the module with an incomplete file.
bool booActualizarFicheroParametros(const QString& strFichero, const QString& strFicheroDatos,
                                    const QString& strFicheroErrores, const QString& strFicheroInternet,
                                    const QString& strCopiasInteresado,
                                    const QString& strCopiasAdministracion, const QString& strImpresora,
                                    bool booPrevisualizar, const QString& strIdioma,
                                    const QString& strCarpetaPrograma,
                                    const QString& strFicheroPdf = QString());

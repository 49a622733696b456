#pragma once

// The shared routines through which every screen and record class gets its
// message texts, loads one record through a record mapping and shows the
// results of a validation. They work on the globals of VarGlobal and keep
// no state of their own; each reports its own failures in a box titled
// with its name.

#include "components/GestorErrores.h"
#include "core/Collection.h"
#include "core/DataSet.h"

#include <QString>

class ConexionBD;
class QWidget;

namespace QARNO_MAIN {

// Loads the 19 reference lists into colListas; stops at the first list
// that does not load. A list whose load raises an error is passed over.
bool booCargarListas();
// The same on a given connection, into a given collection.
bool booCargarListas(ConexionBD& bd, Collection& listas);

// Fills the objects of colDatos from the first row that the mapping's query
// gives on the user database. True when a row was found and mapped; no row
// is False without a box.
bool booRecuperarDatosConexion(const QString& strConexion, DataSet& colDatos);
// The same on the connection bd, without a box: False when no row was
// found (strError empty) or the query could not be built or run (strError
// tells why).
bool booLeerFilaConexion(const QString& strConexion, DataSet& colDatos, ConexionBD& bd, QString& strError);

// The text of message (group, number) in the language; "" after a failure.
QString strObtenerMensaje(const QString& strClave, int intNumero, const QString& strIdioma);

// Shows a list of message rows: plain rows ("MSG" or "AVI" and the text) and
// coded rows ("COD", "TIP", "OBJ", "CMP1" to "CMP3"). booContinuar becomes
// False when a warning is answered No; an empty list leaves it as it was.
// Unless booNoEnfocar, a shown coded row with a "CMP1" moves the focus to
// that field of frmPantalla and ends the showing.
void MostrarMensajeError(const Collection& colMensajes, const QString& strIdioma, QWidget* frmPantalla,
                         const QString& strPantalla, bool booNoEnfocar, bool& booContinuar);

// The message of a coded finding as the user reads it: "%1" to "%3" take
// the finding's texts ("TX1" to "TX3", "" where it has none).
QString strSustituirTextos(QString strMensaje, const Collection& colHallazgo);
// A message followed by the field it is about: the message, ": " and the
// field's label; the message's closing full stop gives way to the colon.
QString strConCampo(const QString& strMensaje, const QString& strEtiqueta);

// Shows the first blocking error of the list (exclamation icon, the caller's
// title) and hands back its object and field; with none, shows nothing and
// leaves both as they were.
void MostrarError(const ListaErroresPtr& objErrores, const QString& strIdioma, const QString& strTitulo,
                  QString& strObjeto, QString& strCampo);

// Asks the first warning of the list as a Yes/No question; booSi becomes
// True exactly for Yes. With no warning booSi keeps the caller's value.
void booMostrarAviso(const ListaErroresPtr& objErrores, const QString& strIdioma, const QString& strTitulo,
                     QString& strObjeto, QString& strCampo, bool& booSi);

// True when the screen binds a control to that object's field; never shows anything.
bool booExisteControl(const QString& strObjeto, const QString& strCampo, const QString& strPantalla);

// Appends to colErrores one row of texts per blocking error of the list (its
// message, the field's description, the field's value; each only when not
// empty) and removes those errors from the list. Warnings stay in the list.
// True when no failure occurred.
bool booObtenerColeccion(const ListaErroresPtr& objErrores, const QString& strIdioma, Collection& colErrores);

// The 1-based position in the list of the first finding with that code,
// field and object (exact comparisons), or -1.
int intObtenerClaveError(const ListaErroresPtr& objErrores, const QString& strObjeto, const QString& strCampo,
                         int lngCodigo);

// The return's tax situation: "DECLARACION"."SIT_TRIB_CAS" when the language
// is "C", else "SIT_TRIB_EUS".
QString strSituacionTributaria(const DataSet& colDatos, const QString& strIdioma);

// The period's description in the language ("1er TRIMESTRE", "FEBRERO"),
// from the reference list "PERIODOS"; a code the list lacks stays as it is.
QString strDescripcionPeriodo(const QString& strPeriodo, const QString& strIdioma);

} // namespace QARNO_MAIN

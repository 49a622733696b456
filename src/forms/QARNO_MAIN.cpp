/*
 * Gives the screens their shared services on top of the globals. booCargarListas loads the
 * reference lists described by kListas into colListas, and booLeerFilaConexion reads a mapping's
 * first row into a data set. The remaining routines turn validation results into message boxes,
 * field focus and rows of error texts, with coded rows taking their text from the loaded "ERRORES"
 * list. Most routines run their body inside trapped or trappedVoid, so a failure ends with the
 * fallback value given there instead of raising.
 */
#include "QARNO_MAIN.h"

#include "VarGlobal.h"
#include "core/ErrorTrap.h"
#include "core/MessageTitles.h"
#include "core/Text.h"

#include <vector>

namespace {

// A value of a coded message row; a missing entry reads as "".
QString entrada(const Collection& fila, const char* clave) {
    // find gives null for an absent key, which becomes an empty text rather than an error, so a
    // coded row may leave out any of its keys.
    const Value* v = fila.find(QLatin1String(clave));
    return v ? v->toText() : QString();
}

// One reference list: its key in colListas, table and columns.
struct Lista {
    // The name under which the loaded list is stored in colListas; later lookups such as "ERRORES"
    // and "PERIODOS" use it.
    const char* clave;
    const char* tabla;
    const char* codigo;
    // The two text columns of the list; INI_PER and FIN_PER read LISTA_PERIODOS again with "DIAS"
    // and a month column, so one table yields three lists.
    const char* texto1;
    const char* texto2;
    const char* orden;
    bool numerico;
};
// Loaded in this order, and booCargarListas stops at the first load that returns false, so a
// failing entry leaves every later list unloaded.
const Lista kListas[19] = {
    {"SIGLAS", "LISTA_SIGLAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true},
    {"MESES", "LISTA_MESES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"PERIODOS", "LISTA_PERIODOS", "VALOR", "TXTCAS", "TXTEUS", "VALOR", false},
    {"INI_PER", "LISTA_PERIODOS", "VALOR", "DIAS", "MESINI", "MESINI", false},
    {"FIN_PER", "LISTA_PERIODOS", "VALOR", "DIAS", "MESFIN", "MESFIN", false},
    {"PAISES", "LISTA_PAISES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true},
    {"SECCIONES", "LISTA_SECCIONES", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", true},
    {"EPIGRAFES", "LISTA_EPIGRAFES", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", false},
    {"SECCIONES_SIMP", "LISTA_SECCIONES_SIMPLIFICADOS", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", true},
    {"EPIGRAFES_SIMP", "LISTA_EPIGRAFES_SIMPLIFICADOS", "CODIGO", "DESCRIC", "DESCRIE", "CODIGO", false},
    {"TEXTO_VARIABLE", "LISTA_TEXTO_VARIABLE", "CODIGO", "TXTCAS", "TXTEUS", "CODIGO", false},
    {"TIPO_RES", "LISTA_RES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"RES_DEC", "TIPO_RES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"ERRORES", "LISTA_ERRORES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"CNAE", "LISTA_CNAE", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"TIPO_PRORRATA", "LISTA_TIPO_PRORRATA", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"TEMP_310", "LISTA_TEMPORADA_310", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true},
    {"TEMP_391", "LISTA_TEMPORADA_391", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true},
};

} // namespace

namespace QARNO_MAIN {

bool booLeerFilaConexion(const QString& strConexion, DataSet& colDatos, ConexionBD& bd, QString& strError) {
    VarGlobal& g = varGlobal();
    // Cleared first so that False with an empty strError means only that no row was found.
    strError.clear();
    Collection sentencias;
    Collection filas;
    bool ok = false;
    // SQLConsultar builds the mapping's statements from colDatos; ok false or no statement at all
    // counts as a build failure.
    g.objGestorConexionesSQL->SQLConsultar(strConexion, colDatos, *g.objGestorObjetos, sentencias, ok);
    if (!ok || sentencias.isEmpty()) {
        strError = QStringLiteral("No se pudo construir la consulta de '%1'").arg(strConexion);
        return false;
    }
    int estado = 0;
    // Only the first statement runs (collections are 1-based), and estado is not read afterwards.
    if (!bd.booConsultar(SentenciaSQL::desde(sentencias.item(1)), filas, estado)) {
        strError = bd.strUltimoError();
        return false;
    }
    if (filas.isEmpty()) return false;
    // Only the first row is mapped back into colDatos; any further rows are ignored.
    g.objGestorConexionesSQL->CargarFila(strConexion, *filas.objectAt<Collection>(1), colDatos,
                                         *g.objGestorObjetos);
    return true;
}

bool booRecuperarDatosConexion(const QString& strConexion, DataSet& colDatos) {
    return trapped(QStringLiteral("Recuperar datos conexion"), false, [&] {
        QString error;
        // The error text is dropped here, so the caller cannot tell a missing row from a failed
        // query; this variant reads through objBDEscritura.
        return booLeerFilaConexion(strConexion, colDatos, *varGlobal().objBDEscritura, error);
    });
}

QString strObtenerMensaje(const QString& strClave, int intNumero, const QString& strIdioma) {
    return trapped(QStringLiteral("Obtener Mensaje"), QString(), [&] {
        return varGlobal().objGestorMensajes->strTextoMensaje(strClave, intNumero, strIdioma);
    });
}

QString strSustituirTextos(QString strMensaje, const Collection& colHallazgo) {
    // Example: "%1 fuera de %2" with TX1 = "7" and no TX2 gives "7 fuera de ".
    for (int t = 1; t <= 3; ++t) {
        const Value* v = colHallazgo.find(QStringLiteral("TX%1").arg(t));
        strMensaje.replace(QLatin1Char('%') + QString::number(t), v ? v->toText() : QString());
    }
    return strMensaje;
}

QString strConCampo(const QString& strMensaje, const QString& strEtiqueta) {
    QString texto = strMensaje;
    // Only a single trailing full stop is dropped: "Dato erróneo." with "NIF" gives "Dato erróneo:
    // NIF", while "Espere..." keeps its dots.
    if (texto.endsWith(QLatin1Char('.')) && !texto.endsWith(QLatin1String(".."))) texto.chop(1);
    return texto + QStringLiteral(": ") + strEtiqueta;
}

void MostrarMensajeError(const Collection& colMensajes, const QString& strIdioma, QWidget* frmPantalla,
                         const QString& strPantalla, bool booNoEnfocar, bool& booContinuar) {
    const QString titulo = QStringLiteral("Mostrar mensaje de error");
    const QString tituloError = errorListTitle(strIdioma);
    const QString tituloAviso = warningListTitle(strIdioma);
    int n = 0;
    trappedVoid(titulo, [&] { n = colMensajes.count(); });
    for (int i = 1; i <= n; ++i) {
        // Reset for each row, so each row's own answer decides whether showing goes on.
        booContinuar = true;
        CollectionPtr fila;
        // A row that cannot be read or comes back null is skipped without a box.
        if (!trappedVoid(titulo, [&] { fila = colMensajes.objectAt<Collection>(i); }) || !fila) continue;
        // Rows whose first item is neither "MSG" nor "AVI", an empty row included, take the coded
        // path and are read by key.
        const QString tipo = fila->isEmpty() ? QString() : fila->item(1).toText();
        if (tipo == QLatin1String("MSG") || tipo == QLatin1String("AVI")) {
            trappedVoid(titulo, [&] {
                const QString texto = fila->count() >= 2 ? fila->item(2).toText() : QString();
                if (tipo == QLatin1String("MSG")) msgBox(texto, Msg::Information, tituloError);
                // A warning before a store and a filing: Enter must not pass it.
                else if (msgBox(texto, Msg::Information | Msg::YesNo | Msg::DefaultButton2, tituloAviso) !=
                         Msg::Yes)
                    booContinuar = false;
            });
        } else {
            const QString codigo = entrada(*fila, "COD");
            QString texto;
            // The text comes from the "ERRORES" reference list under "K_" plus the code, taking
            // "DES_EUS" when basqueWhenE holds and "DES_CAS" otherwise.
            const bool hallado = trappedVoid(titulo, [&] {
                const auto item = varGlobal()
                                      .colListas->object<Collection>(QStringLiteral("ERRORES"))
                                      ->object<Collection>(QStringLiteral("K_") + codigo);
                texto = item->text(basqueWhenE(strIdioma) ? QStringLiteral("DES_EUS")
                                                          : QStringLiteral("DES_CAS"));
            });
            // A code missing from the list is shown by its number, never with another row's text.
            if (!hallado)
                texto =
                    (basqueWhenE(strIdioma) ? QStringLiteral("Akatsa ") : QStringLiteral("Error ")) + codigo;
            // Placeholders are filled after the lookup, so the fallback text built from the code
            // goes through the same substitution.
            texto = strSustituirTextos(texto, *fila);
            const QString objeto = entrada(*fila, "OBJ");
            const QString campo2 = trimBlanks(entrada(*fila, "CMP2"));
            if (!campo2.isEmpty())
                trappedVoid(titulo, [&] {
                    texto = strConCampo(
                        texto, varGlobal().objGestorObjetos->strEtiquetaCampo(objeto, campo2, strIdioma));
                });
            const QString campo3 = trimBlanks(entrada(*fila, "CMP3"));
            if (!campo3.isEmpty()) texto += QLatin1Char(' ') + campo3;

            bool mostrado = false;
            trappedVoid(titulo, [&] {
                // A "GRAVE" row (compared trimmed and upper-cased) is only announced, and showing
                // goes on; any other row asks Yes/No, and only an explicit No stops.
                if (trimBlanks(entrada(*fila, "TIP")).toUpper() == QLatin1String("GRAVE")) {
                    msgBox(texto, Msg::Information, tituloError);
                } else if (msgBox(texto, Msg::Information | Msg::YesNo, tituloAviso) == Msg::No) {
                    booContinuar = false;
                    return;
                }
                // Stays false if the box failed, which also blocks the focus move below.
                mostrado = true;
            });
            if (!booContinuar) return;
            const QString campo1 = entrada(*fila, "CMP1");
            // Focus moves only for a row actually shown, with a CMP1, when the caller allows it;
            // the remaining rows are then not shown.
            if (mostrado && !campo1.isEmpty() && !booNoEnfocar) {
                trappedVoid(titulo, [&] {
                    varGlobal().objGestorPantallas->EnfocarCampo(objeto, campo1, frmPantalla, strPantalla);
                });
                return;
            }
        }
        if (!booContinuar) return;
    }
}

void MostrarError(const ListaErroresPtr& objErrores, const QString& strIdioma, const QString& strTitulo,
                  QString& strObjeto, QString& strCampo) {
    trappedVoid(QStringLiteral("Mostrar Error"), [&] {
        // A null list raises error 91, which trappedVoid catches, so nothing is shown and
        // strObjeto and strCampo stay as they were.
        if (!objErrores) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        const ErrorValidacionPtr error = objErrores->objPrimerError();
        if (!error) return;
        QString campo = strCampo;
        // strMsgBox receives a copy of the field and may change it; the result is written back to
        // strCampo before the box opens.
        const QString texto = error->strMsgBox(*varGlobal().objGestorErrores, strIdioma, campo);
        strCampo = campo;
        strObjeto = error->strObjeto;
        msgBox(texto, Msg::Exclamation, strTitulo);
    });
}

void booMostrarAviso(const ListaErroresPtr& objErrores, const QString& strIdioma, const QString& strTitulo,
                     QString& strObjeto, QString& strCampo, bool& booSi) {
    trappedVoid(QStringLiteral("Mostrar Error"), [&] {
        if (!objErrores) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        const ErrorValidacionPtr aviso = objErrores->objPrimerAviso();
        if (!aviso) return;
        QString campo = strCampo;
        const QString texto = aviso->strMsgBox(*varGlobal().objGestorErrores, strIdioma, campo);
        strCampo = campo;
        strObjeto = aviso->strObjeto;
        // booSi is written only here, once a warning exists and its box returns.
        booSi = msgBox(texto, Msg::Question | Msg::YesNo, strTitulo) == Msg::Yes;
    });
}

bool booExisteControl(const QString& strObjeto, const QString& strCampo, const QString& strPantalla) {
    try {
        GestorPantallas& pantallas = *varGlobal().objGestorPantallas;
        // Any exception on the way counts as no control.
        return pantallas.colPantallas(strPantalla)
                   ->intControles(pantallas.strClaveControl(strObjeto, strCampo)) > 0;
    } catch (...) {
        return false;
    }
}

bool booObtenerColeccion(const ListaErroresPtr& objErrores, const QString& strIdioma,
                         Collection& colErrores) {
    const QString titulo = QStringLiteral("booObtenerColeccion");
    bool correcto = true;
    // Each step runs under its own trap: a failure marks the result False, but later steps and
    // errors are still processed.
    auto paso = [&](const auto& cuerpo) {
        if (!trappedVoid(titulo, cuerpo)) correcto = false;
    };
    // Blocking errors are gathered first and removed one by one later, so removal never shifts
    // positions that are still being read.
    std::vector<ErrorValidacionPtr> errores;
    paso([&] {
        if (!objErrores) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        // Each blocking error once, in order; the warnings are left where they are.
        for (int i = 1; i <= objErrores->colErrores().count(); ++i) {
            ErrorValidacionPtr e = objErrores->objError(i);
            if (e && !e->booAviso) errores.push_back(e);
        }
    });
    for (const ErrorValidacionPtr& e : errores) {
        QString mensaje, descripcion, valor;
        paso([&] {
            const MensajeErrorPtr m = varGlobal().objGestorErrores->objMensajeError(e->lngCodigo);
            // If the message lookup fails, mensaje stays empty and is left out of the row.
            mensaje = basqueWhenE(strIdioma) ? m->strDesEus : m->strDesCas;
        });
        paso([&] {
            const QString campo = e->objCampo ? e->objCampo->strNombre : QString();
            const DescripcionCampoPtr d =
                varGlobal().objGestorErrores->objDescripcionCampo(e->strObjeto, campo);
            descripcion = basqueWhenE(strIdioma) ? d->strDesEus : d->strDesCas;
        });
        if (e->objCampo) valor = e->objCampo->strValor;
        auto fila = std::make_shared<Collection>();
        // Empty texts are skipped, so a row holds zero to three items and an item's position does
        // not say which text it is: with no message, the description comes first.
        for (const QString& t : {mensaje, descripcion, valor})
            if (!t.isEmpty()) fila->add(Value(t));
        colErrores.add(Value(fila));
        paso([&] {
            Collection& lista = objErrores->colErrores();
            // Removes the first entry that is the same object as e, compared by pointer.
            for (int i = 1; i <= lista.count(); ++i)
                if (lista.item(i).toObject() == e) {
                    lista.remove(i);
                    break;
                }
        });
    }
    return correcto;
}

int intObtenerClaveError(const ListaErroresPtr& objErrores, const QString& strObjeto, const QString& strCampo,
                         int lngCodigo) {
    return trapped(QStringLiteral("Clave Error"), -1, [&] {
        if (!objErrores) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        // Example: with the matching finding third in the list the result is 3; a finding without
        // a field matches only an empty strCampo.
        for (int i = 1; i <= objErrores->colErrores().count(); ++i) {
            const ErrorValidacionPtr e = objErrores->objError(i);
            const QString campo = e->objCampo ? e->objCampo->strNombre : QString();
            if (e->lngCodigo == lngCodigo && campo == strCampo && e->strObjeto == strObjeto) return i;
        }
        return -1;
    });
}

QString strSituacionTributaria(const DataSet& colDatos, const QString& strIdioma) {
    QString situacion;
    trappedVoid(QStringLiteral("Situación tributaria"), [&] {
        // Only "C" selects the Castilian column; every other language, not only "E", reads
        // SIT_TRIB_EUS. A failure leaves the text empty.
        const QString campo =
            spanishWhenC(strIdioma) ? QStringLiteral("SIT_TRIB_CAS") : QStringLiteral("SIT_TRIB_EUS");
        situacion = varGlobal()
                        .objGestorObjetos
                        ->vntValor(QStringLiteral("DECLARACION"), campo,
                                   *colDatos.object(QStringLiteral("DECLARACION")))
                        .toText();
    });
    return situacion;
}

bool booCargarListas() {
    VarGlobal& g = varGlobal();
    return booCargarListas(*g.objBDLectura, *g.colListas);
}

bool booCargarListas(ConexionBD& bd, Collection& listas) {
    for (const Lista& l : kListas) {
        int estado = 0;
        try {
            if (!bd.booCargarLista(QString::fromLatin1(l.clave), QString::fromLatin1(l.codigo), l.numerico,
                                   QString::fromLatin1(l.texto1), QString::fromLatin1(l.texto2),
                                   QString::fromLatin1(l.orden), QString::fromLatin1(l.tabla), listas,
                                   estado))
                return false;
        } catch (...) {
            // A load that raises an error is passed over and the next one runs.
        }
    }
    return true;
}

QString strDescripcionPeriodo(const QString& strPeriodo, const QString& strIdioma) {
    const QString codigo = trimBlanks(strPeriodo);
    // Starts as the trimmed code, so a code the list lacks, a failed lookup or a blank text all
    // return the code: "  3T " comes back as "3T".
    QString descripcion = codigo;
    trappedVoid(QStringLiteral("Descripción del periodo"), [&] {
        const Collection& periodos = *varGlobal().colListas->object<Collection>(QStringLiteral("PERIODOS"));
        const Value* item = periodos.find(QStringLiteral("K_") + codigo);
        if (!item) return;
        const QString texto = item->as<Collection>()->text(
            basqueWhenE(strIdioma) ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS"));
        if (!trimBlanks(texto).isEmpty()) descripcion = texto;
    });
    return descripcion;
}

} // namespace QARNO_MAIN

/*
 * Loads, stores, deletes, numbers and switches the model of a tax return held as a DataSet of
 * named objects, which the SQL manager maps to the user database through named connections. A
 * clsDeclaracion keeps the return's key (NIF, model, year, period and sequence) in its fields.
 * booBAS_MEM sets those fields from a stored return, and the store steps build their statements
 * from them. Each public store operation runs its steps through booUnidadDeTrabajo, so a failure
 * rolls back every statement and the operation puts back the key values it changed.
 * RegistroPaginas gives the pages the editor's own instance, and CompletarTotales fills the
 * missing totals of stored 310 and 391 returns.
 */
#include "clsDeclaracion.h"

#include "SucesionPeriodos.h"
#include "UnidadTrabajo.h"
#include "components/ConexionBD.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/StandardTexts.h"
#include "core/TablasDeclaracion.h"
#include "core/Text.h"
#include "forms/B_Degub.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FOR.h"
#include "library/FuncConversionYColecciones.h"

namespace {

// Object names inside the DataSet; kComun is also the connection of the return's common row.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kCabecera = QStringLiteral("CABECERA");
const QString kComun = QStringLiteral("DEC_COMUN");

// Titles under which the error trap reports each operation's failures.
const QString kTituloNueva = QStringLiteral("(Declaración) NUEVA");
const QString kTituloCargar = QStringLiteral("(Declaración) BAS->MEM");
const QString kTituloGuardar = QStringLiteral("(Declaración) MEM->BAS");
const QString kTituloEliminar = QStringLiteral("(Declaración) ELIMINAR");
const QString kTituloCambioModelo = QStringLiteral("booCambiarModelo_MEM");
const QString kTituloSecuencia = QStringLiteral("Calcular secuencia");
const QString kTituloProrratas = QStringLiteral("Cargar prorrata");

// The object in memory that the switch between 330 and 331 fills, "" for
// the other models; no table of the return's is stored from it.
QString strCompaneroCambio(const QString& strModelo) {
    // The 330 needs DEC_331 to receive RES_DIF, and the 331 needs DEC_300 to receive RESULTADO, as
    // booCambioModelo_MEM moves them.
    if (strModelo == QLatin1String("330")) return QStringLiteral("DEC_331");
    if (strModelo == QLatin1String("331")) return QStringLiteral("DEC_300");
    return QString();
}

// The tables of a model's return that the record mappings load and store,
// besides its common row.
std::vector<const TablasDeclaracion::Tabla*> tablasConConexiones(const QString& strModelo) {
    std::vector<const TablasDeclaracion::Tabla*> r;
    // Tables without connections are neither loaded nor stored.
    for (const TablasDeclaracion::Tabla* t : TablasDeclaracion::tablasModelo(strModelo))
        if (!t->conexiones.isEmpty()) r.push_back(t);
    return r;
}

bool booTomaProrratas(const QString& strModelo) {
    // True when some table of the model is keyed by pro-rata, which is when deleting the return
    // also deletes its PRORRATA lines.
    for (const TablasDeclaracion::Tabla* t : TablasDeclaracion::tablasModelo(strModelo))
        if (t->clave == TablasDeclaracion::Clave::Prorrata) return true;
    return false;
}

void exigirConjunto(const DataSetPtr& colDatos) {
    if (!colDatos) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
}

// Statement of the return's pro-rata lines of one year and sequence number.
SentenciaSQL borradoProrratas(const QString& nif, int ejercicio, int secuencia) {
    // The year is bound as its decimal text and the sequence as a number.
    return SentenciaSQL(
        QStringLiteral("DELETE FROM PRORRATA WHERE DEC_NIF = ? AND EJERCICIO = ? AND SECUENCIA = ?"),
        {Value(nif), Value(QString::number(ejercicio)), Value(secuencia)});
}

bool booModelo330o331(const QString& strModelo) {
    return strModelo == QLatin1String("330") || strModelo == QLatin1String("331");
}

// The set that addresses the return stored under the record's key: copies
// of "DECLARANTE" and "DECLARACION" with the members' key written in, so
// that a set already switched to another model or numbered anew still
// deletes the stored return.
DataSetPtr conjuntoClaveGuardada(const clsDeclaracion& d, const DataSet& colDatos) {
    // Both objects are copies, so the caller's set is left unchanged. The key comes from d's
    // fields, not the set's: a set switched in memory to 331 and numbered 4, with d still on 330
    // and sequence 2, addresses 330/2.
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    auto clave = DataSet::create();
    DataObjectPtr declarante = colDatos.object(kDeclarante)->copy();
    objetos.AsignarValor(kDeclarante, QStringLiteral("NIF"), Value(d.strNif), *declarante);
    DataObjectPtr declaracion = colDatos.object(kDeclaracion)->copy();
    objetos.AsignarValor(kDeclaracion, QStringLiteral("MODELO"), Value(d.strModelo), *declaracion);
    objetos.AsignarValor(kDeclaracion, QStringLiteral("EJERCICIO"), Value(d.lngEjercicio), *declaracion);
    objetos.AsignarValor(kDeclaracion, QStringLiteral("PERIODO"), Value(d.strPeriodo), *declaracion);
    objetos.AsignarValor(kDeclaracion, QStringLiteral("SECUENCIA"), Value(d.lngSecuencia), *declaracion);
    clave->addObject(declarante, kDeclarante);
    clave->addObject(declaracion, kDeclaracion);
    return clave;
}

// The pages' view of the editor's record: the same instance, so that a
// page stores, rebuilds and switches under the editor's key.
class RegistroPaginas : public RegistroDeclaracion {
public:
    explicit RegistroPaginas(clsDeclaracionPtr objDeclaracion)
        : m_objDeclaracion(std::move(objDeclaracion)) {}
    QString strModelo() const override { return m_objDeclaracion->strModelo; }
    bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override {
        return m_objDeclaracion->booMEM_BAS(colDatos, booAlta, strIdioma);
    }
    // The checks run under the error trap: null sets, or a destination that already has members,
    // make this return false before anything is loaded.
    bool booRecargar(const DataSetPtr& destino, const DataSetPtr& conClave) override {
        DataObjectPtr declarante;
        DataObjectPtr declaracion;
        const bool conClaveCompleta = trapped(kTituloCargar, false, [&] {
            exigirConjunto(conClave);
            exigirConjunto(destino);
            // The stored return is rebuilt into a new set, never over another one.
            if (!destino->isEmpty())
                throw RuntimeError(QStringLiteral("El conjunto de datos que se reconstruye no está vacío"));
            declarante = conClave->object(kDeclarante);
            declaracion = conClave->object(kDeclaracion);
            return true;
        });
        // booBAS_MEM overwrites the editor record's key fields with the reloaded return's key.
        return conClaveCompleta && m_objDeclaracion->booBAS_MEM(destino, declarante, *declaracion);
    }
    bool booCambioModelo_MEM(const DataSetPtr& colDatos, const QString& strModeloActual) override {
        return m_objDeclaracion->booCambioModelo_MEM(colDatos, strModeloActual);
    }
    bool booGuardarCambioModelo(const DataSetPtr& colDatos, const QString& strModeloNuevo,
                                const QString& strIdioma) override {
        return m_objDeclaracion->booGuardarCambioModelo(colDatos, strModeloNuevo, strIdioma);
    }
    DataRows filasProrrata() override { return m_objDeclaracion->filasProrrata(); }
    bool booExistenProrratas() override { return m_objDeclaracion->booExistenProrratas(); }
    bool VaciarProrratas() override { return m_objDeclaracion->VaciarProrratas(); }
    bool booGuardarSinProrratas(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override {
        return m_objDeclaracion->booGuardarSinProrratas(colDatos, booAlta, strIdioma);
    }
    const clsDeclaracionPtr& objDeclaracion() const { return m_objDeclaracion; }

private:
    clsDeclaracionPtr m_objDeclaracion;
};

} // namespace

RegistroDeclaracionPtr registroPaginas(const clsDeclaracionPtr& objDeclaracion) {
    if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    // The page record shares the instance, so key changes made through it show up in the editor.
    return std::make_shared<RegistroPaginas>(objDeclaracion);
}

clsDeclaracionPtr clsDeclaracionDe(const RegistroDeclaracionPtr& registro) {
    // Only records built by registroPaginas give back their instance; any other record gives null.
    const auto* paginas = dynamic_cast<const RegistroPaginas*>(registro.get());
    return paginas ? paginas->objDeclaracion() : nullptr;
}

bool clsDeclaracion::booNUEVA(const DataSetPtr& p_colDatos) {
    // failed() reports whether any step of this runner failed.
    StepRunner pasos(kTituloNueva);
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    auto agregar = [&](const QString& nombre) {
        pasos.step([&] {
            exigirConjunto(p_colDatos);
            p_colDatos->addObject(objetos.objNuevoObjeto(nombre), nombre);
        });
    };
    QString objetoModelo;
    // A model without its own object gets only DECLARACION and CABECERA.
    pasos.step([&] { objetoModelo = varGlobal().objGestorIVA->strObjetoModelo(strModelo); });
    agregar(kDeclaracion);
    // Without an object of its own the model has no companion either.
    if (!objetoModelo.isEmpty()) {
        agregar(objetoModelo);
        // The objects of the model's other tables (its invoice series).
        const QString propia = TablasDeclaracion::strTablaModelo(strModelo);
        for (const TablasDeclaracion::Tabla* t : tablasConConexiones(strModelo))
            if (t->nombre != propia) agregar(t->objeto);
        const QString companero = strCompaneroCambio(strModelo);
        if (!companero.isEmpty()) agregar(companero);
    }
    agregar(kCabecera);
    return !pasos.failed();
}

// The key fields must be set before booNUEVA runs, because booNUEVA picks the model's objects from
// strModelo.
bool clsDeclaracion::booBAS_MEM(const DataSetPtr& p_colDatos, const DataObjectPtr& p_colDeclarante,
                                const Collection& p_colDeclaracion) {
    StepRunner pasos(kTituloCargar);
    GestorIVA& iva = *varGlobal().objGestorIVA;
    CollectionPtr claves;
    pasos.step([&] {
        if (!p_colDeclarante) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        claves = iva.ObtenerClaves(*p_colDeclarante, p_colDeclaracion);
        // A blank model is derived from the declarant and the declaration.
        if (trimBlanks(claves->item(QStringLiteral("MODELO")).toText()).isEmpty())
            claves->set(QStringLiteral("MODELO"),
                        Value(iva.strModeloDeclaracion(*p_colDeclarante, p_colDeclaracion)));
        strModelo = claves->item(QStringLiteral("MODELO")).toText();
        strNif = claves->item(QStringLiteral("NIF")).toText();
        lngEjercicio =
            FuncConversionYColecciones::lngBAS_MEM(claves->item(QStringLiteral("EJERCICIO")).toText());
        lngSecuencia =
            FuncConversionYColecciones::lngBAS_MEM(claves->item(QStringLiteral("SECUENCIA")).toText());
        strPeriodo = claves->item(QStringLiteral("PERIODO")).toText();
    });
    pasos.step([&] {
        exigirConjunto(p_colDatos);
        // The declarant object goes into the set as the same pointer, not a copy.
        p_colDatos->addObject(p_colDeclarante, kDeclarante);
    });
    // booNUEVA keeps its own step runner, so its failures are reported there and do not count in
    // pasos.
    booNUEVA(p_colDatos);
    pasos.step([&] {
        // claves is null when the first step failed.
        if (!claves) throw RuntimeError(QStringLiteral("No se ha obtenido la clave de la declaración"));
        iva.AsignarClaves(*p_colDatos, *claves);
    });
    // No load is tried once the key or the objects could not be set up.
    if (pasos.failed()) return false;

    // Every load is attempted; any that finds nothing makes the result False.
    QStringList conexiones = {QStringLiteral("LISTA_DECLARACIONES"), kComun};
    for (const TablasDeclaracion::Tabla* t : tablasConConexiones(strModelo))
        conexiones << t->conexiones;
    for (const QString& conexion : conexiones)
        pasos.check([&] { return QARNO_MAIN::booRecuperarDatosConexion(conexion, *p_colDatos); });
    return !pasos.failed();
}

void GuardarDeclaracion(clsDeclaracion& d, const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma,
                        ConexionBD* conexion) {
    exigirConjunto(colDatos);
    VarGlobal& g = varGlobal();
    // The return is recalculated first so that the stored figures match the current data.
    g.objGestorIVA->RecalcularDeclaracion(*colDatos);
    GestorConexionesSQL& sql = *g.objGestorConexionesSQL;
    const GestorObjetos& objetos = *g.objGestorObjetos;
    Collection sentencias;
    bool construidas = true;
    // Builders add to sentencias; construidas stays true only while every builder succeeds.
    auto construir = [&](const QString& conexion, bool alta) {
        const bool ok = alta ? sql.booSQLInsertar(conexion, *colDatos, objetos, sentencias)
                             : sql.booSQLActualizar(conexion, *colDatos, objetos, sentencias);
        construidas = construidas && ok;
    };
    construir(kComun, booAlta);
    // For a new return whose table has connections A and B, A builds an INSERT and B an UPDATE.
    for (const TablasDeclaracion::Tabla* t : tablasConConexiones(d.strModelo))
        for (int i = 0; i < t->conexiones.size(); ++i)
            // A further column group is always an UPDATE of the row.
            construir(t->conexiones[i], booAlta && i == 0);
    // Building no statement at all also counts as a failure.
    if (sentencias.count() == 0) construidas = false;
    // The statements are shown before the failure check, so a partial build is displayed too.
    B_Degub::MostrarSQLDepuracion(QStringLiteral("SQL"), QStringLiteral("SQL para grabar la Declaración"),
                                  sentencias, strIdioma);
    // An empty FalloGrabacion leaves the message to the unit's porDefecto, or to nothing.
    if (!construidas) throw FalloGrabacion();
    ConexionBD& bd = conexion ? *conexion : *g.objBDEscritura;
    // Statements are numbered from 1; the first one that fails stops the store, and the unit rolls
    // back the statements already run.
    for (int i = 1; i <= sentencias.count(); ++i)
        if (!bd.booEjecutar(SentenciaSQL::desde(sentencias.item(i)), true, false))
            throw bd.booErrorNotificable() ? falloGrabarDeclaracion(strIdioma, &bd) : FalloGrabacion();
}

namespace {
// A read run in a store's unit: one that fails fails the store, and is told
// with its own words under the title of the store's failures, once the unit
// has rolled back.
void LeerEnLaUnidad(const std::function<void()>& leer, const QString& strIdioma) {
    // A FalloGrabacion passes through unchanged. Anything else becomes one with its own
    // description and the Error/Akatsa title, so it is shown once after the rollback.
    try {
        leer();
    } catch (const FalloGrabacion&) {
        throw;
    } catch (...) {
        throw FalloGrabacion(describeException(std::current_exception()),
                             falloGrabarDeclaracion(strIdioma).strTitulo);
    }
}
} // namespace

// p_leer runs after the store in the same unit, so it sees the uncommitted rows, and a failed read
// undoes the store.
bool clsDeclaracion::booMEM_BAS(const DataSetPtr& p_colDatos, bool p_booAlta, const QString& p_strIdioma,
                                const std::function<void()>& p_leer) {
    return booUnidadDeTrabajo(kTituloGuardar, [&] {
        GuardarDeclaracion(*this, p_colDatos, p_booAlta, p_strIdioma);
        if (p_leer) LeerEnLaUnidad(p_leer, p_strIdioma);
    });
}

void EliminarDeclaracion(clsDeclaracion& d, const DataSetPtr& colDatos, int lngEjercicio,
                         const QString& strIdioma) {
    exigirConjunto(colDatos);
    VarGlobal& g = varGlobal();
    GestorConexionesSQL& sql = *g.objGestorConexionesSQL;
    const GestorObjetos& objetos = *g.objGestorObjetos;
    Collection sentencias;
    // The return's own row must be there; its other tables may lack their row
    // (a return with a missing part can still be deleted).
    bool construidas = sql.booSQLBorrar(kComun, *colDatos, objetos, sentencias);
    const std::vector<const TablasDeclaracion::Tabla*> tablas = tablasConConexiones(d.strModelo);
    // A model with no mapped tables cannot be deleted.
    if (tablas.empty()) construidas = false;
    for (const TablasDeclaracion::Tabla* t : tablas)
        construidas = construidas && sql.booSQLBorrar(t->conexiones.first(), *colDatos, objetos, sentencias);
    // Pro-rata lines use lngEjercicio when it is nonzero, else the record's year.
    if (construidas && booTomaProrratas(d.strModelo))
        sentencias.add(SentenciaSQL::comoValor(
            borradoProrratas(d.strNif, lngEjercicio != 0 ? lngEjercicio : d.lngEjercicio, d.lngSecuencia)));
    B_Degub::MostrarSQLDepuracion(QStringLiteral("SQL"), QStringLiteral("SQL para borrar la Declaración"),
                                  sentencias, strIdioma);
    // Fewer than two statements means the common row or a table's DELETE is missing; this fails
    // without a message.
    if (!construidas || sentencias.count() < 2) throw FalloGrabacion();
    ConexionBD& bd = *g.objBDEscritura;
    for (int i = 1; i <= sentencias.count(); ++i) {
        SentenciaSQL s = SentenciaSQL::desde(sentencias.item(i));
        // Only the first statement, the common row's, keeps booRegistroUnico; the others may match
        // no row.
        if (i > 1) s.booRegistroUnico = false;
        if (!bd.booEjecutar(s, true, false)) throw FalloGrabacion();
    }
}

bool clsDeclaracion::booELIMINAR(const DataSetPtr& p_colDatos, const QString& p_strIdioma,
                                 int p_lngEjercicio) {
    return booUnidadDeTrabajo(kTituloEliminar,
                              [&] { EliminarDeclaracion(*this, p_colDatos, p_lngEjercicio, p_strIdioma); });
}

// Changes the set in memory only; booGuardarCambioModelo stores the change.
bool clsDeclaracion::booCambioModelo_MEM(const DataSetPtr& p_colDatos, const QString& p_strModeloActual) {
    return trapped(kTituloCambioModelo, false, [&] {
        exigirConjunto(p_colDatos);
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        const QString dec300 = QStringLiteral("DEC_300");
        const QString dec331 = QStringLiteral("DEC_331");
        // Only a current model of "330" switches to 331; any other value switches to 330.
        const bool a331 = p_strModeloActual == QLatin1String("330");
        objetos.AsignarValor(kDeclaracion, QStringLiteral("MODELO"),
                             Value(a331 ? QStringLiteral("331") : QStringLiteral("330")),
                             *p_colDatos->object(kDeclaracion));
        if (a331) {
            // Going to 331, DEC_300's RESULTADO moves into DEC_331's RES_DIF and DEC_300 is
            // dropped.
            const Value resultado =
                objetos.vntValor(dec300, QStringLiteral("RESULTADO"), *p_colDatos->object(dec300));
            p_colDatos->remove(dec300);
            objetos.AsignarValor(dec331, QStringLiteral("RES_DIF"), resultado, *p_colDatos->object(dec331));
        } else {
            const Value diferencia =
                objetos.vntValor(dec331, QStringLiteral("RES_DIF"), *p_colDatos->object(dec331));
            // A page's working copy of a 331 return holds four members; one
            // with five already has its "DEC_300".
            if (p_colDatos->count() < 5) p_colDatos->addObject(objetos.objNuevoObjeto(dec300), dec300);
            objetos.AsignarValor(dec300, QStringLiteral("RESULTADO"), diferencia,
                                 *p_colDatos->object(dec300));
        }
        return true;
    });
}

// The next number is one above the highest stored for the same NIF, model, year and period, or 1
// when there is none. Stored sequences 1 and 3 give 4.
void AsignarSiguienteSecuencia(clsDeclaracion& d, const DataSetPtr& colDatos) {
    exigirConjunto(colDatos);
    ConexionBD& bd = *varGlobal().objBDEscritura;
    Collection filas;
    if (!bd.booConsultar(
            SentenciaSQL(QStringLiteral("SELECT COALESCE(MAX(SECUENCIA), 0) + 1 FROM DECLARACIONES "
                                        "WHERE DEC_NIF = ? AND MODELO = ? AND EJERCICIO = ? AND PERIODO = ?"),
                         {Value(d.strNif), Value(d.strModelo), Value(QString::number(d.lngEjercicio)),
                          Value(d.strPeriodo)}),
            filas) ||
        filas.count() != 1) {
        // Told in the program's language; the database's own description follows.
        QString texto = textFor(standardTextsLanguage(),
                                QStringLiteral("No se ha podido calcular el número de secuencia."),
                                QStringLiteral("Ezin izan da sekuentzia-zenbakia kalkulatu."));
        if (!bd.strUltimoError().isEmpty()) texto += QLatin1Char('\n') + bd.strUltimoError();
        throw FalloGrabacion(texto, kTituloSecuencia);
    }
    // The single row's first column holds the number.
    const int secuencia = filas.objectAt<Collection>(1)->item(1).toInt();
    // The set and the record both get the number, so the statement and the record key agree.
    varGlobal().objGestorObjetos->AsignarValor(kDeclaracion, QStringLiteral("SECUENCIA"), Value(secuencia),
                                               *colDatos->object(kDeclaracion));
    d.lngSecuencia = secuencia;
}

bool clsDeclaracion::CalcularSecuencia(const DataSetPtr& p_colDatos) {
    return booUnidadDeTrabajo(kTituloSecuencia, [&] { AsignarSiguienteSecuencia(*this, p_colDatos); });
}

// The number is taken and the return inserted in one unit, so a failed insert also undoes the
// numbering.
bool clsDeclaracion::booALTA_SECUENCIA(const DataSetPtr& p_colDatos, const QString& p_strIdioma) {
    const int secuenciaPrevia = lngSecuencia;
    Value campoPrevio;
    bool leido = false;
    const bool ok = booUnidadDeTrabajo(kTituloGuardar, [&] {
        exigirConjunto(p_colDatos);
        campoPrevio = p_colDatos->object(kDeclaracion)->field(QStringLiteral("SECUENCIA"));
        // leido is set only after the set proved non-null, so the restore below never touches a
        // null set.
        leido = true;
        AsignarSiguienteSecuencia(*this, p_colDatos);
        GuardarDeclaracion(*this, p_colDatos, true, p_strIdioma);
    });
    if (!ok && leido) {
        // Nothing was stored: the data set keeps the number it had.
        lngSecuencia = secuenciaPrevia;
        p_colDatos->object(kDeclaracion)->setField(QStringLiteral("SECUENCIA"), campoPrevio);
    }
    return ok;
}

bool clsDeclaracion::booGuardarCambioModelo(const DataSetPtr& p_colDatos, const QString& p_strModeloNuevo,
                                            const QString& p_strIdioma) {
    // Works on a copy, so this record keeps the old key unless the unit commits.
    clsDeclaracion trabajo = *this;
    Value secuenciaPrevia;
    bool leida = false;
    const bool ok = booUnidadDeTrabajo(
        kTituloGuardar,
        [&] {
            exigirConjunto(p_colDatos);
            // Only a return of one of the two models switches, and only to
            // the model the set has been switched to in memory.
            if (!booModelo330o331(strModelo) || !booModelo330o331(p_strModeloNuevo))
                throw RuntimeError(
                    textFor(p_strIdioma,
                            QStringLiteral("Sólo se cambia entre los modelos 330 y 331 (modelo %1 a %2)"),
                            QStringLiteral("330 eta 331 ereduen artean bakarrik aldatzen da (%1 eredutik %2 "
                                           "eredura)"))
                        .arg(strModelo, p_strModeloNuevo));
            const DataObject& declaracion = *p_colDatos->object(kDeclaracion);
            const QString modeloConjunto = declaracion.field(QStringLiteral("MODELO")).toText();
            if (modeloConjunto != p_strModeloNuevo)
                throw RuntimeError(textFor(p_strIdioma,
                                           QStringLiteral("Los datos son del modelo %1, no del %2"),
                                           QStringLiteral("Datuak %1 eredukoak dira, ez %2 eredukoak"))
                                       .arg(modeloConjunto, p_strModeloNuevo));
            // The set's sequence is kept so that a failure can put it back.
            secuenciaPrevia = declaracion.field(QStringLiteral("SECUENCIA"));
            leida = true;
            // The stored return goes while strModelo still names its model.
            EliminarDeclaracion(trabajo, conjuntoClaveGuardada(*this, *p_colDatos), 0, p_strIdioma);
            trabajo.strModelo = p_strModeloNuevo;
            // Numbered within the new model: a 330 with sequence 2 switched where 331 sequences 1
            // to 3 exist is stored as 331/4.
            AsignarSiguienteSecuencia(trabajo, p_colDatos);
            GuardarDeclaracion(trabajo, p_colDatos, true, p_strIdioma);
        },
        falloGrabarDeclaracion(p_strIdioma));
    // On failure only SECUENCIA is restored; the set's MODELO stays switched.
    if (ok)
        *this = trabajo;
    else if (leida)
        p_colDatos->object(kDeclaracion)->setField(QStringLiteral("SECUENCIA"), secuenciaPrevia);
    return ok;
}

// Builds a key set with one PRORRATA object (NIF, the year as text, the sequence) and lets the SQL
// manager build a single SELECT from DATOS_PRORRATA and load its result back as rows.
DataRows clsDeclaracion::filasProrrata() {
    DataRows filas;
    trappedVoid(kTituloProrratas, [&] {
        VarGlobal& g = varGlobal();
        const GestorObjetos& objetos = *g.objGestorObjetos;
        const QString prorrata = QStringLiteral("PRORRATA");
        auto clave = DataSet::create();
        DataObjectPtr linea = objetos.objNuevoObjeto(prorrata);
        objetos.AsignarValor(prorrata, QStringLiteral("NIF"), Value(strNif), *linea);
        objetos.AsignarValor(prorrata, QStringLiteral("EJERCICIO"), Value(QString::number(lngEjercicio)),
                             *linea);
        objetos.AsignarValor(prorrata, QStringLiteral("SECUENCIA"), Value(lngSecuencia), *linea);
        clave->addObject(linea, prorrata);
        GestorConexionesSQL& sql = *g.objGestorConexionesSQL;
        const QString conexion = QStringLiteral("DATOS_PRORRATA");
        Collection sentencias;
        bool construida = false;
        sql.SQLConsultarFilas(conexion, *clave, objetos, sentencias, construida);
        // Anything other than exactly one built statement is a failure.
        if (!construida || sentencias.count() != 1)
            throw RuntimeError(QStringLiteral("No se ha podido leer las prorratas de la declaración"));
        ConexionBD& bd = *g.objBDEscritura;
        Collection resultado;
        if (!bd.booConsultar(SentenciaSQL::desde(sentencias.item(1)), resultado))
            throw RuntimeError(bd.strUltimoError());
        sql.CargarFilas(conexion, resultado, *clave, objetos);
        filas = clave->rows(prorrata);
    });
    // After a failure the trap reports it and the list comes back empty.
    return filas;
}

bool clsDeclaracion::booExistenProrratas() {
    // A read that fails counts as no lines.
    return !filasProrrata().empty();
}

bool clsDeclaracion::booGuardarSinProrratas(const DataSetPtr& p_colDatos, bool p_booAlta,
                                            const QString& p_strIdioma) {
    return booUnidadDeTrabajo(kTituloGuardar, [&] {
        GuardarDeclaracion(*this, p_colDatos, p_booAlta, p_strIdioma);
        // The lines of the key just stored, none of them a line of its own.
        SentenciaSQL borrado = borradoProrratas(strNif, lngEjercicio, lngSecuencia);
        borrado.booRegistroUnico = false;
        ConexionBD& bd = *varGlobal().objBDEscritura;
        // The store's failures are shown through the unit, after the rollback.
        if (!bd.booEjecutar(borrado, true, false)) throw falloGrabarDeclaracion(p_strIdioma, &bd);
    });
}

bool clsDeclaracion::VaciarProrratas() {
    return trapped(kTituloProrratas, false, [&] {
        // Runs outside any unit of this class; the result is the statement's success.
        return varGlobal().objBDEscritura->booEjecutar(borradoProrratas(strNif, lngEjercicio, lngSecuencia),
                                                       true, false);
    });
}

bool clsDeclaracion::booCompensoImporte(const QString& p_strNif, const QString& p_strModelo,
                                        int p_lngEjercicio, const QString& p_strPeriodo) {
    // Looks up where the next return of that model keeps the amount carried over.
    const SucesionPeriodos::ImporteCompensado donde = SucesionPeriodos::importeCompensado(p_strModelo);
    // The table and column come from our own table of models, checked all the same.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE DEC_NIF = ? AND MODELO = ? AND EJERCICIO = ? AND "
                       "PERIODO = ? ORDER BY SECUENCIA DESC LIMIT 1")
            .arg(Database::checkedIdentifier(donde.strColumna), Database::checkedIdentifier(donde.strTabla));
    ConexionBD& bd = *varGlobal().objBDEscritura;
    Collection filas;
    if (!bd.booConsultar(SentenciaSQL(sql, {Value(p_strNif), Value(p_strModelo),
                                            Value(QString::number(p_lngEjercicio)), Value(p_strPeriodo)}),
                         filas) ||
        filas.isEmpty())
        return false;
    // Rows are ordered by descending SECUENCIA with LIMIT 1, so this is the return with the
    // highest sequence.
    const QString importe = filas.objectAt<Collection>(1)->item(1).toText();
    // An empty cell reads as "0"; the result is true when the converted amount differs from a
    // default Currency.
    return BFG_FOR::curBAS_VAL(importe.isEmpty() ? QStringLiteral("0") : importe, QStringLiteral("E")) !=
           Currency();
}

int clsDeclaracion::CompletarTotales() {
    int completadas = 0;
    // A failure is reported by the trap; models already committed stay done, and the count keeps
    // them.
    trappedVoid(QStringLiteral("Completar totales"), [&] {
        VarGlobal& g = varGlobal();
        Database& bd = *g.objBDEscritura->dbBaseDatos();
        const GestorObjetos& objetos = *g.objGestorObjetos;
        GestorIVA& iva = *g.objGestorIVA;
        const QString totales[] = {QStringLiteral("TOTAL_DEVENGADO"), QStringLiteral("TOTAL_DEDUCIBLE")};
        for (const char* codigo : {"310", "391"}) {
            const QString modelo = QLatin1String(codigo);
            // The table name comes from the manager and is checked before being put into the SQL
            // text.
            const QString tabla = Database::checkedIdentifier(iva.strTablaModelo(modelo));
            const QString objeto = iva.strObjetoModelo(modelo);
            // Selects the stored returns of the model with either total missing.
            const QueryResult pendientes = bd.query(
                QStringLiteral("SELECT DEC_NIF, EJERCICIO, PERIODO, SECUENCIA FROM %1 WHERE MODELO = ? AND "
                               "(TOTAL_DEVENGADO IS NULL OR TOTAL_DEDUCIBLE IS NULL)")
                    .arg(tabla),
                {Value(modelo)});
            // A model with nothing pending opens no transaction.
            if (pendientes.rows.empty()) continue;
            // One transaction per model: an exception rolls back only the current model's updates.
            Database::Transaction unidad(bd);
            int deEsteModelo = 0;
            for (const auto& f : pendientes.rows) {
                // The declarant as stored, then the return under its key.
                auto declarante = std::make_shared<DataObject>(kDeclarante);
                objetos.CrearObjeto(kDeclarante, *declarante);
                objetos.AsignarValor(kDeclarante, QStringLiteral("NIF"), f[0], *declarante);
                DataSetPtr persona = DataSet::create();
                persona->addObject(declarante, kDeclarante);
                // The declarant is reloaded from storage so that the return loads under that
                // declarant's data.
                QARNO_MAIN::booRecuperarDatosConexion(QStringLiteral("DEC_DATOS_PERSONA"), *persona);
                Collection clave;
                clave.add(f[0], QStringLiteral("NIF"));
                clave.add(Value(modelo), QStringLiteral("MODELO"));
                clave.add(f[1], QStringLiteral("EJERCICIO"));
                clave.add(f[2], QStringLiteral("PERIODO"));
                clave.add(f[3], QStringLiteral("SECUENCIA"));
                clsDeclaracion declaracion;
                DataSetPtr datos = DataSet::create();
                // A row without the rest of its return is no return the lists show.
                if (!declaracion.booBAS_MEM(datos, declarante, clave)) continue;
                iva.RecalcularDeclaracion(*datos);
                // The model's own object holds both totals after the recalculation.
                const DataObject& calculado = *datos->object(objeto);
                bd.exec(
                    QStringLiteral("UPDATE %1 SET TOTAL_DEVENGADO = ?, TOTAL_DEDUCIBLE = ? WHERE DEC_NIF = ? "
                                   "AND MODELO = ? AND EJERCICIO = ? AND PERIODO = ? AND SECUENCIA = ?")
                        .arg(tabla),
                    {Value(objetos.vntValor(objeto, totales[0], calculado).toText()),
                     Value(objetos.vntValor(objeto, totales[1], calculado).toText()), f[0], Value(modelo),
                     f[1], f[2], f[3]});
                ++deEsteModelo;
            }
            unidad.commit();
            // Counted only after the commit.
            completadas += deEsteModelo;
        }
    });
    return completadas;
}

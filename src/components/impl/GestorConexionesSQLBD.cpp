/*
 * Turns connection definitions stored in a database into SQL that moves data objects to and from
 * tables. booInicializar reads the data dictionary, the connections and their fields, the start-up
 * statements and the key tables, and only then replaces the members; every other method reads
 * those maps, so it has to run first. construir builds one parametrised statement per operation,
 * reading field values through GestorObjetos from a DataSet. The wrappers append that statement to
 * a Collection, CargarFila and CargarFilas write query results back, and booGuardar runs a list of
 * steps in one transaction. The free functions inspect an existing database's schema version,
 * triggers and columns.
 */
#include "GestorConexionesSQLBD.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <sqlite3.h>

namespace {
// Every name lookup in this file goes through CaselessKey, so objects, fields, connections and
// columns match without regard to case.
CaselessKey fold(const QString& s) {
    return CaselessKey(s);
}
} // namespace

// All tables are read into locals. A query or definition error throws before any member changes,
// and a database with no connection returns false with the old maps kept.
bool GestorConexionesSQLBD::booInicializar(ConexionBD& bdLectura) {
    DatabasePtr db = bdLectura.dbBaseDatos();
    // The data dictionary: each object's fields in order, with their type.
    QHash<CaselessKey, QList<QPair<QString, QString>>> diccionario;
    // Ordered by object and ORDEN, so each object's list holds its (field, type) pairs in field
    // order, and the range positions below index into that list.
    for (const auto& f :
         db->query(QStringLiteral("SELECT OBJETO, CAMPO, TIPO FROM OBJETOS ORDER BY OBJETO, ORDEN")).rows)
        diccionario[fold(f[0].toText())].append(qMakePair(f[1].toText(), f[2].toText()));

    // One connection while it is assembled: desde and hasta name the first and last dictionary
    // field of its range, and renombrados holds the non-key field rows until the range consumes
    // them.
    struct Definicion {
        Conexion conexion;
        QString desde, hasta;
        QHash<CaselessKey, Campo> renombrados; // field of the object, without regard to case -> its row
    };
    QHash<CaselessKey, Definicion> definiciones;
    for (const auto& f :
         db->query(QStringLiteral("SELECT CONEXION, OBJETO, TABLA, SOLO_LECTURA, DESDE_CAMPO, "
                                  "HASTA_CAMPO FROM CONEXIONES"))
             .rows) {
        Definicion d;
        d.conexion.nombre = f[0].toText();
        d.conexion.objeto = f[1].toText();
        d.conexion.tabla = Database::checkedIdentifier(f[2].toText());
        d.conexion.soloLectura = f[3].toInt() != 0;
        d.desde = f[4].toText();
        d.hasta = f[5].toText();
        // QHash::insert replaces an entry with the same key, so of two rows whose names differ
        // only in case, the later one is kept.
        definiciones.insert(fold(d.conexion.nombre), d);
    }
    for (const auto& f :
         db->query(QStringLiteral("SELECT CONEXION, OBJETO, CAMPO, COLUMNA, CLAVE, TIPO_COLUMNA "
                                  "FROM CONEXIONES_CAMPOS ORDER BY CONEXION, ORDEN"))
             .rows) {
        auto it = definiciones.find(fold(f[0].toText()));
        if (it == definiciones.end())
            throw RuntimeError(QStringLiteral("Campo de una conexión no definida: '%1'").arg(f[0].toText()));
        Campo c;
        c.objeto = f[1].toText();
        c.campo = f[2].toText();
        c.columna = Database::checkedIdentifier(f[3].toText());
        // Any nonzero CLAVE makes a key; exactly 2 also marks the key that orders the rows of a
        // set, so CLAVE 2 sets both flags.
        c.clave = f[4].toInt() != 0;
        c.orden = f[4].toInt() == 2;
        // Only TIPO_COLUMNA N binds the value as an integer; anything else binds text.
        c.numero = f[5].toText() == QLatin1String("N");
        // Keys keep their ORDEN order at the front of campos. Other rows wait, keyed by field, to
        // replace the default mapping of that field.
        if (c.clave)
            it->conexion.campos.push_back(c);
        else
            it->renombrados.insert(fold(c.campo), c);
    }

    // After the keys, every field of the mapping's range, the object's own
    // keys left out, each to its same-named column unless a row renames it.
    QHash<CaselessKey, Conexion> conexiones;
    for (Definicion& d : definiciones) {
        Conexion& c = d.conexion;
        const QList<QPair<QString, QString>> campos = diccionario.value(fold(c.objeto));
        // An empty bound takes the default, the range's first or last field; a name not among the
        // object's fields throws. With fields A, B, C, D, desde B and no hasta, the range is
        // positions 1 to 3, B to D.
        auto posicion = [&](const QString& campo, int predeterminada) {
            if (campo.isEmpty()) return predeterminada;
            for (int i = 0; i < campos.size(); ++i)
                if (fold(campos[i].first) == fold(campo)) return i;
            throw RuntimeError(
                QStringLiteral("La conexión '%1' nombra un campo que no existe: '%2'").arg(c.nombre, campo));
        };
        const int desde = posicion(d.desde, 0);
        // An object missing from the dictionary gives an empty list and hasta -1, so no field is
        // added.
        const int hasta = posicion(d.hasta, static_cast<int>(campos.size()) - 1);
        // Keys of the mapping's own object are already in campos and are not repeated; a key taken
        // from another object does not exclude a same-named field of this one.
        QSet<CaselessKey> clavesPropias;
        for (const Campo& k : c.campos)
            if (fold(k.objeto) == fold(c.objeto)) clavesPropias.insert(fold(k.campo));
        for (int i = desde; i <= hasta; ++i) {
            const CaselessKey campo = fold(campos[i].first);
            if (clavesPropias.contains(campo)) continue;
            if (d.renombrados.contains(campo)) {
                // take removes the rename, so whatever is left afterwards named a field outside
                // the range, a field absent from the object, or one of the object's own keys.
                c.campos.push_back(d.renombrados.take(campo));
                continue;
            }
            Campo nuevo;
            nuevo.objeto = c.objeto;
            nuevo.campo = campos[i].first;
            nuevo.columna = Database::checkedIdentifier(campos[i].first);
            // For a field that no row renames, only the dictionary type ENTERO binds as a number.
            nuevo.numero = campos[i].second == QLatin1String("ENTERO");
            c.campos.push_back(nuevo);
        }
        // A leftover rename is an error, and begin() reports just one of them, in no set order.
        if (!d.renombrados.isEmpty())
            throw RuntimeError(QStringLiteral("La conexión '%1' renombra un campo fuera de los suyos: '%2'")
                                   .arg(c.nombre, d.renombrados.begin()->campo));
        // Whether each field is of the mapping's own object, told once here.
        for (Campo& campo : c.campos)
            campo.propio = fold(campo.objeto) == fold(c.objeto);
        conexiones.insert(fold(c.nombre), c);
    }
    QStringList inicio;
    QueryResult sentencias =
        db->query(QStringLiteral("SELECT SENTENCIA FROM SENTENCIAS_INICIO ORDER BY ORDEN"));
    for (const auto& f : sentencias.rows)
        inicio << f[0].toText();
    QList<TablaClave> tablasClave;
    for (const auto& f :
         db->query(QStringLiteral("SELECT TABLA, COLUMNA_NIF, DECLARACION FROM TABLAS_CLAVE ORDER BY TABLA"))
             .rows)
        tablasClave.append({Database::checkedIdentifier(f[0].toText()),
                            Database::checkedIdentifier(f[1].toText()), f[2].toInt() != 0});
    // The start-up statements and key tables are read even when this returns false, so a missing
    // table throws in either case.
    if (conexiones.isEmpty()) return false;
    m_conexiones = std::move(conexiones);
    m_inicio = inicio;
    m_tablasClave = tablasClave;
    return true;
}

// The pointer refers into m_conexiones and stays valid only until that hash changes, that is,
// until the next successful booInicializar; it is null for an unknown name.
const GestorConexionesSQLBD::Conexion* GestorConexionesSQLBD::conexion(const QString& nombre) const {
    auto it = m_conexiones.constFind(fold(nombre));
    return it == m_conexiones.constEnd() ? nullptr : &*it;
}

// Returns false instead of throwing when the statement cannot be built. That happens for an
// unknown connection, a write on a read-only one, an object missing from colDatos, or no key or
// column where one is needed. fila, when given, supplies the values of one row of the mapping's
// object.
bool GestorConexionesSQLBD::construir(Operacion op, const QString& nombre, const DataSet& colDatos,
                                      const GestorObjetos& gestor, SentenciaSQL& sentencia,
                                      const DataObject* fila) const {
    const Conexion* c = conexion(nombre);
    if (!c) return false;
    const bool lectura = op == Operacion::Consultar || op == Operacion::ConsultarFilas;
    if (c->soloLectura && !lectura) return false;
    // A set of rows is addressed by its key without the row key.
    const bool conjunto = op == Operacion::ConsultarFilas || op == Operacion::BorrarFilas;

    // The value of a row, bound as the column wants it.
    auto valor = [&](const Campo& campo, Value& resultado) {
        // From the row come its own non-key fields and its order key. Other keys, those of parent
        // objects, come from the object of that name in colDatos. Values become an integer or text
        // as the field's numero says.
        Value v;
        if (fila && (!campo.clave || campo.orden) && campo.propio) {
            gestor.ObtenerValor(campo.objeto, campo.campo, v, *fila);
            resultado = campo.numero ? Value(v.toInt()) : Value(v.toText());
            return true;
        }
        if (!colDatos.hasObject(campo.objeto)) return false;
        DataObjectPtr objeto = colDatos.object(campo.objeto);
        gestor.ObtenerValor(campo.objeto, campo.campo, v, *objeto);
        resultado = campo.numero ? Value(v.toInt()) : Value(v.toText());
        return true;
    };

    QStringList condiciones;
    std::vector<Value> valoresClave;
    // Key columns are remembered so that an update never assigns a column that also serves in its
    // WHERE.
    QSet<CaselessKey> columnasClave;
    QStringList orden;
    for (const Campo& campo : c->campos) {
        if (!campo.clave) continue;
        // For sets, the row-order key goes to ORDER BY instead of WHERE: keys K1, K2 and order key
        // L give WHERE K1 = ? AND K2 = ? ORDER BY L, while single-record operations also compare
        // L.
        if (conjunto && campo.orden) {
            orden << campo.columna;
            continue;
        }
        Value v;
        if (!valor(campo, v)) return false;
        condiciones << campo.columna + QStringLiteral(" = ?");
        valoresClave.push_back(v);
        columnasClave.insert(fold(campo.columna));
    }
    // Empty when the mapping has no key to compare, which means a refusal for updates and deletes
    // but a whole-table read for Consultar.
    const QString donde = condiciones.join(QStringLiteral(" AND "));

    switch (op) {
    case Operacion::Insertar: {
        QStringList columnas;
        std::vector<Value> valores;
        // A column that two fields map to is written once, with the first field's value.
        QSet<CaselessKey> vistas;
        for (const Campo& campo : c->campos) {
            if (vistas.contains(fold(campo.columna))) continue;
            Value v;
            if (!valor(campo, v)) return false;
            vistas.insert(fold(campo.columna));
            columnas << campo.columna;
            valores.push_back(v);
        }
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        sentencia = SentenciaSQL(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(c->tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            valores);
        return true;
    }
    case Operacion::Actualizar: {
        // Without a key condition the UPDATE would change every row, so it is not built.
        if (condiciones.isEmpty()) return false;
        QStringList asignaciones;
        std::vector<Value> valores;
        for (const Campo& campo : c->campos) {
            if (campo.clave || columnasClave.contains(fold(campo.columna))) continue;
            Value v;
            if (!valor(campo, v)) return false;
            asignaciones << campo.columna + QStringLiteral(" = ?");
            valores.push_back(v);
        }
        if (asignaciones.isEmpty()) return false;
        // Values follow the placeholders in the text: the SET values first, then the key values of
        // the WHERE. The final true marks a single-record statement, so a change of no row is
        // reported as failure 3021.
        valores.insert(valores.end(), valoresClave.begin(), valoresClave.end());
        sentencia = SentenciaSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                     .arg(c->tabla, asignaciones.join(QStringLiteral(", ")), donde),
                                 valores, true);
        return true;
    }
    case Operacion::Borrar:
        // Refused without a key condition, which would empty the table.
        if (condiciones.isEmpty()) return false;
        sentencia =
            SentenciaSQL(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c->tabla, donde), valoresClave, true);
        return true;
    case Operacion::BorrarFilas:
        // A set may hold no row: deleting none is no failure.
        if (condiciones.isEmpty() || orden.isEmpty()) return false;
        sentencia =
            SentenciaSQL(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c->tabla, donde), valoresClave);
        return true;
    // The columns are those of fields of the mapping's own object, in campos order, which is the
    // order CargarFilas uses to read each result row back by position.
    case Operacion::ConsultarFilas: {
        // Every column of the row's object, its keys included, in mapping order.
        QStringList columnas;
        for (const Campo& campo : c->campos)
            if (campo.propio) columnas << campo.columna;
        if (condiciones.isEmpty() || orden.isEmpty()) return false;
        sentencia = SentenciaSQL(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(columnas.join(QStringLiteral(", ")), c->tabla, donde, orden.join(QStringLiteral(", "))),
            valoresClave);
        return true;
    }
    // Reads only the non-key columns, in the same order in which CargarFila assigns them from the
    // result row.
    case Operacion::Consultar: {
        QStringList columnas;
        for (const Campo& campo : c->campos)
            if (!campo.clave) columnas << campo.columna;
        if (columnas.isEmpty()) return false;
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columnas.join(QStringLiteral(", ")), c->tabla);
        if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde;
        sentencia = SentenciaSQL(sql, valoresClave);
        return true;
    }
    }
    // Reached only for an Operacion value outside the cases above.
    return false;
}

// Each wrapper appends the built statement to sentencias as a Value. When construir refuses,
// nothing is appended and the refusal becomes the false result, or ok for the two SQLConsultar
// methods.
bool GestorConexionesSQLBD::booSQLInsertar(const QString& strConexion, const DataSet& colDatos,
                                           const GestorObjetos& gestor, Collection& sentencias) {
    SentenciaSQL s;
    if (!construir(Operacion::Insertar, strConexion, colDatos, gestor, s)) return false;
    sentencias.add(SentenciaSQL::comoValor(s));
    return true;
}

bool GestorConexionesSQLBD::booSQLActualizar(const QString& strConexion, const DataSet& colDatos,
                                             const GestorObjetos& gestor, Collection& sentencias) {
    SentenciaSQL s;
    if (!construir(Operacion::Actualizar, strConexion, colDatos, gestor, s)) return false;
    sentencias.add(SentenciaSQL::comoValor(s));
    return true;
}

bool GestorConexionesSQLBD::booSQLBorrar(const QString& strConexion, const DataSet& colDatos,
                                         const GestorObjetos& gestor, Collection& sentencias) {
    SentenciaSQL s;
    if (!construir(Operacion::Borrar, strConexion, colDatos, gestor, s)) return false;
    sentencias.add(SentenciaSQL::comoValor(s));
    return true;
}

void GestorConexionesSQLBD::SQLConsultar(const QString& strConexion, const DataSet& colDatos,
                                         const GestorObjetos& gestor, Collection& sentencias, bool& ok) {
    SentenciaSQL s;
    ok = construir(Operacion::Consultar, strConexion, colDatos, gestor, s);
    if (ok) sentencias.add(SentenciaSQL::comoValor(s));
}

// Assigns a Consultar result row to the objects in colDatos: the n-th non-key field takes item n
// of the row, counting from 1. Extra columns are ignored, and a short row throws after the earlier
// fields have been assigned.
void GestorConexionesSQLBD::CargarFila(const QString& strConexion, const Collection& fila, DataSet& colDatos,
                                       const GestorObjetos& gestor) {
    const Conexion* c = conexion(strConexion);
    if (!c) throw RuntimeError(QStringLiteral("La conexión '%1' no está definida").arg(strConexion), 5);
    int posicion = 0;
    // The fields of a mapping come object after object: each object is
    // looked up in the set when the field's object changes.
    const QString* nombreObjeto = nullptr;
    DataObjectPtr objeto;
    for (const Campo& campo : c->campos) {
        if (campo.clave) continue;
        ++posicion;
        if (posicion > fila.count())
            throw RuntimeError(QStringLiteral("La fila no tiene la columna %1 de la conexión '%2'")
                                   .arg(campo.columna, c->nombre));
        // The stored pointer refers to the field's own objeto inside the connection, so it stays
        // valid through the loop; an object is fetched only when consecutive fields change object.
        if (!nombreObjeto || *nombreObjeto != campo.objeto) {
            objeto = colDatos.object(campo.objeto);
            nombreObjeto = &campo.objeto;
        }
        gestor.AsignarValor(campo.objeto, campo.campo, fila.item(posicion), *objeto);
    }
}

void GestorConexionesSQLBD::ObtenerSentenciasInicio(Collection& sentencias) {
    for (const QString& s : m_inicio)
        sentencias.add(Value(s));
}

// Column of a non-key field, matched without regard to case. It gives an empty text when the
// connection or the field is unknown, whereas the two lookups below throw error 5.
QString GestorConexionesSQLBD::strDescriptorCampoLista(const QString& strConexion, const QString& strObjeto,
                                                       const QString& strCampo) const {
    const Conexion* c = conexion(strConexion);
    if (!c) return QString();
    for (const Campo& campo : c->campos)
        if (!campo.clave && fold(campo.objeto) == fold(strObjeto) && fold(campo.campo) == fold(strCampo))
            return campo.columna;
    return QString();
}

QString GestorConexionesSQLBD::strTablaLista(const QString& strConexion) const {
    const Conexion* c = conexion(strConexion);
    if (!c) throw RuntimeError(QStringLiteral("La conexión '%1' no está definida").arg(strConexion), 5);
    return c->tabla;
}

// Every key column in mapping order, the row-order key included.
QStringList GestorConexionesSQLBD::lstColumnasClaveLista(const QString& strConexion) const {
    const Conexion* c = conexion(strConexion);
    if (!c) throw RuntimeError(QStringLiteral("La conexión '%1' no está definida").arg(strConexion), 5);
    QStringList columnas;
    for (const Campo& campo : c->campos)
        if (campo.clave) columnas << campo.columna;
    return columnas;
}

void GestorConexionesSQLBD::SQLConsultarFilas(const QString& strConexion, const DataSet& colDatos,
                                              const GestorObjetos& gestor, Collection& sentencias, bool& ok) {
    SentenciaSQL s;
    ok = construir(Operacion::ConsultarFilas, strConexion, colDatos, gestor, s);
    if (ok) sentencias.add(SentenciaSQL::comoValor(s));
}

// Each ConsultarFilas result row becomes a new object of the mapping's object, its own fields
// taken by position in the order of that SELECT. The loaded list replaces the object's rows in
// colDatos, and is empty when no row came back.
void GestorConexionesSQLBD::CargarFilas(const QString& strConexion, const Collection& filas,
                                        DataSet& colDatos, const GestorObjetos& gestor) {
    const Conexion* c = conexion(strConexion);
    if (!c) throw RuntimeError(QStringLiteral("La conexión '%1' no está definida").arg(strConexion), 5);
    DataRows cargadas;
    for (int i = 1; i <= filas.count(); ++i) {
        const Collection& fila = *filas.objectAt<Collection>(i);
        DataObjectPtr objeto = gestor.objNuevoObjeto(c->objeto);
        int posicion = 0;
        for (const Campo& campo : c->campos) {
            if (!campo.propio) continue;
            if (++posicion > fila.count())
                throw RuntimeError(QStringLiteral("La fila no tiene la columna %1 de la conexión '%2'")
                                       .arg(campo.columna, c->nombre));
            gestor.AsignarValor(campo.objeto, campo.campo, fila.item(posicion), *objeto);
        }
        cargadas.push_back(objeto);
    }
    colDatos.rows(c->objeto) = std::move(cargadas);
}

// GuardarFilas stores a whole set: first a DELETE of the set's rows, then one INSERT for each row
// of the mapping's object in colDatos, each built from that row. A step that cannot be built
// returns false.
bool GestorConexionesSQLBD::construirPaso(const Paso& paso, const DataSet& colDatos,
                                          const GestorObjetos& gestor, Collection& sentencias) const {
    SentenciaSQL s;
    auto agregar = [&](Operacion op, const DataObject* fila = nullptr) {
        if (!construir(op, paso.strConexion, colDatos, gestor, s, fila)) return false;
        sentencias.add(SentenciaSQL::comoValor(s));
        return true;
    };
    switch (paso.accion) {
    case Accion::Insertar:
        return agregar(Operacion::Insertar);
    case Accion::Actualizar:
        return agregar(Operacion::Actualizar);
    case Accion::Borrar:
        return agregar(Operacion::Borrar);
    case Accion::BorrarFilas:
        return agregar(Operacion::BorrarFilas);
    case Accion::GuardarFilas: {
        const Conexion* c = conexion(paso.strConexion);
        if (!c || !agregar(Operacion::BorrarFilas)) return false;
        for (const DataObjectPtr& fila : colDatos.rows(c->objeto))
            if (!agregar(Operacion::Insertar, fila.get())) return false;
        return true;
    }
    }
    return false;
}

// Every statement is built before any runs, so a step that cannot be built throws with nothing
// executed. The statements then run in order through bd.booEjecutar inside one transaction, and
// commit is reached only if all of them succeed; the first failure returns false.
bool GestorConexionesSQLBD::booGuardar(const std::vector<Paso>& pasos, const DataSet& colDatos,
                                       const GestorObjetos& gestor, ConexionBD& bd) {
    Collection sentencias;
    for (const Paso& paso : pasos)
        if (!construirPaso(paso, colDatos, gestor, sentencias))
            throw RuntimeError(QStringLiteral("No se pueden construir las sentencias de la conexión '%1'")
                                   .arg(paso.strConexion));
    Database::Transaction unidad(*bd.dbBaseDatos());
    for (int i = 1; i <= sentencias.count(); ++i)
        if (!bd.booEjecutar(SentenciaSQL::desde(sentencias.item(i)), true, false)) return false;
    unidad.commit();
    return true;
}

// Sorted with QStringList::sort, which compares with case sensitivity, because the hash keeps no
// order.
QStringList GestorConexionesSQLBD::lstConexiones() const {
    QStringList r;
    for (const Conexion& c : m_conexiones)
        r << c.nombre;
    r.sort();
    return r;
}

// Object and field of each mapped field in campos order, keys first; empty for an unknown
// connection.
QList<QPair<QString, QString>> GestorConexionesSQLBD::lstCamposConexion(const QString& strConexion) const {
    QList<QPair<QString, QString>> r;
    if (const Conexion* c = conexion(strConexion))
        for (const Campo& campo : c->campos)
            r << qMakePair(campo.objeto, campo.campo);
    return r;
}

// Gives 0 when T_VERSION or its ESQUEMA row is missing. After trimming blanks, the value must be
// all digits and fit an int: ' 3 ' gives 3, while '3a', '-1', an empty value or an overflowing
// digit string give kVersionEsquemaDanada.
int intVersionEsquema(Database& bd) {
    if (bd.tableColumns(QStringLiteral("T_VERSION")).isEmpty()) return 0;
    const QueryResult r = bd.query(QStringLiteral("SELECT VALOR FROM T_VERSION WHERE CLAVE = ?"),
                                   {Value(QStringLiteral("ESQUEMA"))});
    if (r.rows.empty()) return 0;
    // The program writes the marker as a small number in digits alone;
    // anything else (a fraction, a sign, letters, an empty or null value,
    // digits beyond any version number) was not written by any build of it.
    const Value& v = r.rows.front().front();
    const QString t = v.isEmpty() ? QString() : trimBlanks(v.toText());
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return kVersionEsquemaDanada;
    bool ok = false;
    const int version = t.toInt(&ok);
    return ok ? version : kVersionEsquemaDanada;
}

QString strComprobarVersionEsquema(Database& bd, const QString& strNombre, const QString& strIdioma) {
    return strComprobarVersionEsquema(intVersionEsquema(bd), strNombre, strIdioma);
}

// An empty text means usable, for versions 0 up to kVersionEsquemaUsuario. A negative value yields
// the damaged-marker message; a larger one yields the newer-program message naming both the
// database's version and the program's.
QString strComprobarVersionEsquema(int version, const QString& strNombre, const QString& strIdioma) {
    if (version >= 0 && version <= kVersionEsquemaUsuario) return QString();
    if (version < 0)
        return textFor(strIdioma,
                       QStringLiteral("La base de datos '%1' está dañada: su marca de versión de datos no es "
                                      "un número entero. No se puede utilizar con este programa y no se ha "
                                      "modificado."),
                       QStringLiteral("'%1' datu-basea hondatuta dago: datuen bertsio-marka ez da zenbaki "
                                      "osoa. Ezin da programa honekin erabili, eta ez da aldatu."))
            .arg(strNombre);
    return textFor(strIdioma,
                   QStringLiteral("La base de datos '%1' es de una versión más reciente del programa "
                                  "(versión de datos %2; este programa trabaja con la %3). "
                                  "No se puede utilizar con este programa y no se ha modificado."),
                   QStringLiteral("'%1' datu-basea programaren bertsio berriago batekoa da "
                                  "(datuen %2. bertsioa; programa honek %3. bertsioarekin lan egiten du). "
                                  "Ezin da programa honekin erabili, eta ez da aldatu."))
        .arg(strNombre, QString::number(version), QString::number(kVersionEsquemaUsuario));
}

// Names schema triggers that already exist under that name, in any case, but whose stored text
// differs. Triggers not yet in the database, and statements whose name the pattern does not match,
// are left out. The comparison is exact, so a difference in spacing alone also marks a trigger.
QStringList lstDisparadoresAnticuados(Database& bd, const QStringList& esquema) {
    // SQLite keeps a trigger's text from its name on, behind "CREATE TRIGGER ".
    static const QRegularExpression crear(
        QStringLiteral("^CREATE\\s+TRIGGER\\s+IF\\s+NOT\\s+EXISTS\\s+([A-Za-z0-9_]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<CaselessKey, QString> suyos;
    for (const auto& f :
         bd.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'")).rows)
        suyos.insert(fold(f[0].toText()), f[1].toText());
    QStringList anticuados;
    for (const QString& sentencia : esquema) {
        const QRegularExpressionMatch m = crear.match(sentencia);
        if (!m.hasMatch()) continue;
        const auto it = suyos.constFind(fold(m.captured(1)));
        // A statement 'CREATE TRIGGER IF NOT EXISTS T1 AFTER ...' is compared with the stored text
        // 'CREATE TRIGGER T1 AFTER ...'.
        if (it != suyos.cend() &&
            *it != QStringLiteral("CREATE TRIGGER ") + sentencia.mid(m.capturedStart(1)))
            anticuados << m.captured(1);
    }
    return anticuados;
}

// Lists ALTER TABLE statements that add to existing tables the columns the schema declares and the
// database lacks; tables the database does not have, whose column list is empty, are skipped.
QStringList lstColumnasNuevas(Database& bd, const QStringList& esquema) {
    // The schema built where it cannot touch anything: a database in memory.
    sqlite3* memoria = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails, and sqlite3_close releases it;
    // closing a null handle does nothing.
    if (sqlite3_open_v2(":memory:", &memoria, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(memoria);
        throw RuntimeError(QStringLiteral("No se pudo abrir una base de datos en memoria"));
    }
    // From here on, the handle is closed on every exit, including the throw below.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> cierre(memoria, sqlite3_close);
    // A statement that fails here fails in the start-up batch too, which says so.
    for (const QString& sentencia : esquema)
        sqlite3_exec(memoria, sentencia.toUtf8().constData(), nullptr, nullptr, nullptr);
    // Runs one query with an optional text parameter, where a null QByteArray means none, and
    // returns its first two columns as pairs. A query that does not prepare gives an empty list.
    // SQLITE_TRANSIENT makes SQLite copy the parameter bytes.
    auto filas = [](sqlite3* db, const char* sql, const QByteArray& parametro) {
        std::vector<std::pair<QString, QString>> r;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return r;
        if (!parametro.isNull()) sqlite3_bind_text(st, 1, parametro.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            r.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
        return r;
    };
    QStringList sentencias;
    for (const auto& [tabla, creacion] :
         filas(memoria, "SELECT name, sql FROM sqlite_master WHERE type = 'table'", QByteArray())) {
        const QStringList suyas = bd.tableColumns(tabla);
        if (suyas.isEmpty()) continue;
        for (const auto& [columna, tipo] :
             filas(memoria, "SELECT name, type FROM pragma_table_info(?)", tabla.toUtf8())) {
            bool tiene = false;
            for (const QString& c : suyas)
                tiene = tiene || c.compare(columna, Qt::CaseInsensitive) == 0;
            if (tiene) continue;
            // The schema writes one column a line: its declaration as written.
            const QRegularExpression linea(
                QStringLiteral("^\\s*%1\\s+([^\\n]*?),?\\s*$").arg(QRegularExpression::escape(columna)),
                QRegularExpression::MultilineOption);
            // For a line '    IMPORTE REAL DEFAULT 0,' the pattern captures 'REAL DEFAULT 0',
            // without the leading blanks, the name or the trailing comma. A missing column whose
            // declaration is not found this way throws.
            const auto m = linea.match(creacion);
            if (!m.hasMatch())
                throw RuntimeError(
                    QStringLiteral("La columna %1 de %2 no se encuentra en el esquema").arg(columna, tabla));
            // The table and column names pass through Database::checkedIdentifier, while the
            // declaration is copied as the schema wrote it.
            sentencias << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(Database::checkedIdentifier(tabla), Database::checkedIdentifier(columna),
                                   m.captured(1));
        }
    }
    return sentencias;
}

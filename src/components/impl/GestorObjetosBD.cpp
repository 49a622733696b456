/*
 * Loads a data dictionary table into one definition per object, each with its ordered fields and a
 * template object holding every field at its initial value. Objects are then created by copying
 * that template, and values are read and written by field name, converted to the field's type on
 * write. Look-ups of objects and fields go through thread-local caches keyed by instance and load
 * number, so nothing cached from an earlier load is reused. booInicializar must succeed first;
 * until then, every look-up of an object throws.
 */
#include "GestorObjetosBD.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace {
// Objects and fields are keyed without regard to case.
CaselessKey fold(const QString& s) {
    return CaselessKey(s);
}

// Any TIPO outside this list stops the load.
const QStringList& tiposValidos() {
    static const QStringList tipos = {"IMPORTE",    "TEXTO", "MARCA", "EPIGRAFE",
                                      "PORCENTAJE", "REAL",  "ENTERO"};
    return tipos;
}
} // namespace

// These three types are all stored as Currency.
bool GestorObjetosBD::booTipoImporte(const QString& t) {
    return t == QLatin1String("IMPORTE") || t == QLatin1String("PORCENTAJE") || t == QLatin1String("REAL");
}

Value GestorObjetosBD::valorInicial(const QString& t) {
    if (booTipoImporte(t)) return Value(Currency());
    if (t == QLatin1String("ENTERO")) return Value(std::int32_t(0));
    return Value(QString());
}

// Blank text gives the type's initial value, and other text is trimmed before conversion. For
// example, " 12 " for ENTERO becomes 12. Object values are refused with error 13.
Value GestorObjetosBD::valorTipado(const QString& t, const Value& v) {
    if (v.isObject()) throw RuntimeError(QStringLiteral("No se puede asignar un objeto a un campo"), 13);
    if (booTipoImporte(t)) {
        if (v.isText() && trimBlanks(v.toText()).isEmpty()) return Value(Currency());
        if (v.isText()) return Value(Currency::fromPlainText(trimBlanks(v.toText())));
        return Value(v.toCurrency());
    }
    if (t == QLatin1String("ENTERO")) {
        if (v.isText() && trimBlanks(v.toText()).isEmpty()) return Value(std::int32_t(0));
        if (v.isText()) return Value(Value(trimBlanks(v.toText())).toInt());
        return Value(v.toInt());
    }
    return Value(v.toText());
}

// The table name is checked before it is put into the query. The new dictionary replaces the old
// one only at the end, so a throw on a bad type or a repeated field, or an empty table, leaves the
// earlier dictionary in use.
bool GestorObjetosBD::booInicializar(Database& bd, const QString& strTabla) {
    const QString tabla = Database::checkedIdentifier(strTabla);
    QHash<CaselessKey, Objeto> objetos;
    QStringList orden;
    QueryResult r =
        bd.query(QStringLiteral("SELECT OBJETO, CAMPO, TIPO, DECIMALES, CASILLA, CODIGO, ATRIBUTO, "
                                "LONGITUD, TXT_CAS, TXT_EUS FROM %1 ORDER BY OBJETO, ORDEN")
                     .arg(tabla));
    for (const auto& fila : r.rows) {
        const QString nombreObjeto = fila[0].toText();
        Campo c;
        c.nombre = fila[1].toText();
        c.tipo = fila[2].toText().toUpper();
        c.decimales = fila[3].toInt();
        c.casilla = fila[4].toInt();
        c.codigo = fila[5].toInt();
        c.atributo = fila[6].toText();
        c.longitud = fila[7].toInt();
        c.txtCas = fila[8].toText();
        c.txtEus = fila[9].toText();
        // Only fields with a positive code get a key. For example, code 14 gives "K_14".
        if (c.codigo > 0) c.claveCodigo = QStringLiteral("K_%1").arg(c.codigo);
        if (!tiposValidos().contains(c.tipo))
            throw RuntimeError(
                QStringLiteral("Tipo '%1' no válido en %2.%3").arg(c.tipo, nombreObjeto, c.nombre));
        const CaselessKey clave = fold(nombreObjeto);
        // Object names that differ only in case merge under the first spelling read. m_orden
        // records each object at its first row, in the query's ORDER BY OBJETO order.
        if (!objetos.contains(clave)) {
            Objeto o;
            o.nombre = nombreObjeto;
            objetos.insert(clave, o);
            orden << nombreObjeto;
        }
        Objeto& o = objetos[clave];
        if (o.indice.contains(fold(c.nombre)))
            throw RuntimeError(QStringLiteral("Campo repetido %1.%2").arg(nombreObjeto, c.nombre));
        // The index equals the field's position in campos and in the template built below.
        c.indice = static_cast<int>(o.campos.size());
        o.indice.insert(fold(c.nombre), c.indice);
        o.campos.push_back(c);
    }
    if (objetos.isEmpty()) return false;
    for (Objeto& o : objetos) {
        auto nuevo = std::make_shared<DataObject>();
        nuevo->reserve(static_cast<int>(o.campos.size()));
        // Fields are added in definition order, so the field with index i sits at entry i of every
        // copy; valorEnSuSitio relies on this.
        for (const Campo& c : o.campos)
            nuevo->add(valorInicial(c.tipo), c.nombre);
        o.nuevo = std::move(nuevo);
    }
    // The counter is shared by all instances and gives each successful load a number no other load
    // had. A cache entry from an earlier load, or from another instance, therefore never matches.
    static std::atomic<quint64> cargas{0};
    m_objetos = std::move(objetos);
    m_orden = orden;
    m_carga = ++cargas;
    return true;
}

const GestorObjetosBD::Objeto& GestorObjetosBD::objeto(const QString& strObjeto) const {
    // Field after field is asked of the same object: the last one found on
    // this thread is tried first, by its exact name, before the hash.
    struct Ultimo {
        const GestorObjetosBD* gestor = nullptr;
        quint64 carga = 0;
        QString nombre;
        const Objeto* objeto = nullptr;
    };
    thread_local Ultimo ultimo;
    // The cached name is compared exactly, case included. A differently cased name goes through
    // the case-insensitive hash. The cached pointer is used only while m_carga is unchanged.
    if (ultimo.gestor == this && ultimo.carga == m_carga && ultimo.nombre == strObjeto) return *ultimo.objeto;
    auto it = m_objetos.constFind(fold(strObjeto));
    if (it == m_objetos.constEnd())
        throw RuntimeError(QStringLiteral("El objeto '%1' no está definido").arg(strObjeto), 5);
    ultimo.gestor = this;
    ultimo.carga = m_carga;
    ultimo.nombre = strObjeto;
    ultimo.objeto = &*it;
    return *it;
}

const GestorObjetosBD::Campo& GestorObjetosBD::campo(const QString& strObjeto,
                                                     const QString& strCampo) const {
    const Objeto& o = objeto(strObjeto);
    // A field asked for again in the very text it was asked in before (the
    // names the record mappings, the boxes and the rules keep, literals) is
    // found without hashing: the slot holds that text, so while it is there
    // no other text can be at its address. A definition is told apart by its
    // object's address and the loading it belongs to.
    struct Visto {
        const Objeto* objeto = nullptr;
        quint64 carga = 0;
        QString nombre;
        const Campo* campo = nullptr;
    };
    constexpr std::size_t kVistos = 2048;
    thread_local std::array<Visto, kVistos> vistos;
    // The slot is chosen from the address of the name's character data and of the definition. A
    // hit needs that same data pointer and size, not just equal text.
    const auto direccion = reinterpret_cast<std::uintptr_t>(strCampo.constData());
    Visto& visto = vistos[((direccion >> 4) ^ (reinterpret_cast<std::uintptr_t>(&o) >> 6)) % kVistos];
    if (visto.objeto == &o && visto.carga == m_carga && visto.nombre.constData() == strCampo.constData() &&
        visto.nombre.size() == strCampo.size())
        return *visto.campo;
    auto it = o.indice.constFind(fold(strCampo));
    // An unknown field throws with error number 5.
    if (it == o.indice.constEnd())
        throw RuntimeError(
            QStringLiteral("El campo '%1' no está definido en el objeto '%2'").arg(strCampo, o.nombre), 5);
    const Campo& c = o.campos[static_cast<size_t>(*it)];
    // A text made for this one call (held by nobody else) would only push a
    // kept name out of its slot.
    if (strCampo.isDetached()) return c;
    visto.objeto = &o;
    visto.carga = m_carga;
    visto.nombre = strCampo;
    visto.campo = &c;
    return c;
}

const Value* GestorObjetosBD::valorEnSuSitio(const DataObject& objeto, const Campo& c) {
    // An object copied from the definition's new object shares the field
    // names' text: the same text at the field's position is that field's
    // item, the one a look-up by its name finds.
    if (c.indice >= objeto.count()) return nullptr;
    // Compares the entry key's data pointer with the definition's name, not its characters, so
    // only keys copied from the template match.
    const Collection::Entry& e = **(objeto.entries().begin() + c.indice);
    if (e.key.constData() != c.nombre.constData() || e.key.size() != c.nombre.size()) return nullptr;
    return &e.value;
}

void GestorObjetosBD::CrearObjeto(const QString& strObjeto, DataObject& destino) const {
    const Objeto& o = objeto(strObjeto);
    // Whatever destino held is dropped before the template's items are copied in.
    destino.clear();
    o.nuevo->copyItemsTo(destino);
}

void GestorObjetosBD::ObtenerValor(const QString& strObjeto, const QString& strCampo, Value& valor,
                                   const DataObject& obj) const {
    const Campo& c = campo(strObjeto, strCampo);
    const Value* v = valorEnSuSitio(obj, c);
    // Fallback: the field kept elsewhere, found by its defined name. Absent from both places, it
    // throws with error 5.
    if (!v) v = obj.find(c.nombre);
    if (!v)
        throw RuntimeError(QStringLiteral("El objeto '%1' no contiene el campo '%2'")
                               .arg(objeto(strObjeto).nombre, c.nombre),
                           5);
    valor = *v;
}

void GestorObjetosBD::AsignarValor(const QString& strObjeto, const QString& strCampo, const Value& valor,
                                   DataObject& obj) const {
    const Campo& c = campo(strObjeto, strCampo);
    Value tipado;
    // A conversion failure is reported with error 6 if the conversion gave 6, and with 13 for
    // anything else.
    try {
        tipado = valorTipado(c.tipo, valor);
    } catch (const RuntimeError& e) {
        // A number beyond its type's range keeps its error number (6): the
        // screens refuse it at its box.
        throw RuntimeError(QStringLiteral("Valor no válido para %1.%2: %3")
                               .arg(objeto(strObjeto).nombre, c.nombre, e.description()),
                           e.number() == 6 ? 6 : 13);
    }
    // At its own position, the value is overwritten in place. setAt is given c.indice + 1 for the
    // entry that valorEnSuSitio read at c.indice. Otherwise set stores it under the defined name.
    if (valorEnSuSitio(obj, c))
        obj.setAt(c.indice + 1, tipado);
    else
        obj.set(c.nombre, tipado);
}

void GestorObjetosBD::CopiarObjeto(const QString& strObjeto, const DataSet& colDatos,
                                   DataSet& destino) const {
    const Objeto& o = objeto(strObjeto);
    // The object is taken from colDatos under the definition's spelling of the name, and its copy
    // is stored in destino under that same name.
    DataObjectPtr original = colDatos.object(o.nombre);
    destino.set(o.nombre, Value(original->copy()));
}

void GestorObjetosBD::colNombresCampos(const QString& strObjeto, Collection& nombres) const {
    // Each name is both the value and its key.
    for (const Campo& c : objeto(strObjeto).campos)
        nombres.add(Value(c.nombre), c.nombre);
}

QStringList GestorObjetosBD::lstNombresCampos(const QString& strObjeto) const {
    QStringList r;
    for (const Campo& c : objeto(strObjeto).campos)
        r << c.nombre;
    return r;
}

QString GestorObjetosBD::strEtiquetaCampo(const QString& strObjeto, const QString& strCampo,
                                          const QString& strIdioma) const {
    const Campo& c = campo(strObjeto, strCampo);
    // The TXT_EUS label is used only when basqueWhenE accepts the language and that label is not
    // empty; otherwise TXT_CAS.
    if (basqueWhenE(strIdioma) && !c.txtEus.isEmpty()) return c.txtEus;
    return c.txtCas;
}

int GestorObjetosBD::lngCasillaCampo(const QString& o, const QString& c) const {
    return campo(o, c).casilla;
}
int GestorObjetosBD::intDecimalesCampo(const QString& o, const QString& c) const {
    return campo(o, c).decimales;
}
QString GestorObjetosBD::strTipoCampo(const QString& o, const QString& c) const {
    return campo(o, c).tipo;
}
QString GestorObjetosBD::strAtributoCampo(const QString& o, const QString& c) const {
    return campo(o, c).atributo;
}
int GestorObjetosBD::lngCodigoCampo(const QString& o, const QString& c) const {
    return campo(o, c).codigo;
}
int GestorObjetosBD::intLongitudCampo(const QString& o, const QString& c) const {
    return campo(o, c).longitud;
}

// These two checks never throw and ignore case.
bool GestorObjetosBD::booExisteObjeto(const QString& strObjeto) const {
    return m_objetos.contains(fold(strObjeto));
}

bool GestorObjetosBD::booExisteCampo(const QString& strObjeto, const QString& strCampo) const {
    auto it = m_objetos.constFind(fold(strObjeto));
    return it != m_objetos.constEnd() && it->indice.contains(fold(strCampo));
}

QStringList GestorObjetosBD::lstObjetos() const {
    return m_orden;
}

bool GestorObjetosBD::booAgregarValoresCodigo(const DataObject& obj, const QString& strObjeto,
                                              Collection& destino, bool booReemplazar) const {
    const Objeto& o = objeto(strObjeto);
    bool completo = true;
    // Only fields with a positive code are copied, under their "K_" key. A field missing from obj,
    // or a key that addIfAbsent refuses without booReemplazar, makes the result false, but the
    // loop carries on with the remaining fields.
    for (const Campo& c : o.campos) {
        if (c.codigo <= 0) continue;
        const Value* v = valorEnSuSitio(obj, c);
        if (!v) v = obj.find(c.nombre);
        if (!v) {
            completo = false;
            continue;
        }
        if (booReemplazar)
            destino.set(c.claveCodigo, *v);
        else if (!destino.addIfAbsent(*v, c.claveCodigo))
            completo = false;
    }
    return completo;
}

void GestorObjetosBD::VolcarObjeto(const QString& strObjeto, const DataObject& obj, Collection& listado,
                                   const QString& strIdioma) const {
    const Objeto& o = objeto(strObjeto);
    // One line per defined field, as "NAME (label) = value". The value is empty when obj lacks the
    // field.
    for (const Campo& c : o.campos) {
        const Value* v = obj.find(c.nombre);
        const QString etiqueta = basqueWhenE(strIdioma) && !c.txtEus.isEmpty() ? c.txtEus : c.txtCas;
        listado.add(
            Value(QStringLiteral("%1 (%2) = %3").arg(c.nombre, etiqueta, v ? v->toText() : QString())));
    }
}

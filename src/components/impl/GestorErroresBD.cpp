/*
 * Loads error messages, object descriptions and field captions from a reference database into
 * in-memory tables and answers lookups on them. booInicializar must run first: it fills the three
 * hashes that the other methods read, and it replaces them only when the load finds at least one
 * error. The error table is held through a shared pointer, so each error list handed out keeps the
 * definitions it was created with.
 */
#include "GestorErroresBD.h"

#include "core/Database.h"
#include "core/RuntimeError.h"

namespace {
// Key of the field captions: "object/field" case-folded, so lookups ignore case.
QString claveCampo(const QString& objeto, const QString& campo) {
    return (objeto + QLatin1Char('/') + campo).toCaseFolded();
}
} // namespace

bool GestorErroresBD::booInicializar() {
    // Table names pass through Database::checkedIdentifier before being spliced into the query
    // text.
    const QString errores = Database::checkedIdentifier(strListaErrores);
    const QString maestro = Database::checkedIdentifier(strMaestroObjetos);
    const QString objetos = Database::checkedIdentifier(strObjetos);
    Database db;
    db.open(strRutaBD, Database::OpenMode::ReadOnly);

    auto lista = std::make_shared<QHash<int, MensajeErrorPtr>>();
    for (const auto& f :
         db.query(QStringLiteral("SELECT CODIGO, TIPO, TXT_CAS, TXT_EUS FROM %1").arg(errores)).rows) {
        auto m = std::make_shared<MensajeError>();
        m->lngCodigo = f[0].toInt();
        m->booAviso = f[1].toText() == QLatin1String("A");
        m->strDesCas = f[2].toText();
        m->strDesEus = f[3].toText();
        // A repeated CODIGO replaces the earlier row.
        lista->insert(m->lngCodigo, m);
    }
    QHash<QString, Textos> descObjetos;
    for (const auto& f :
         db.query(QStringLiteral("SELECT OBJETO, TXT_CAS, TXT_EUS FROM %1").arg(maestro)).rows)
        descObjetos.insert(f[0].toText().toCaseFolded(), Textos{f[1].toText(), f[2].toText()});
    QHash<QString, Textos> descCampos;
    for (const auto& f :
         db.query(QStringLiteral("SELECT OBJETO, CAMPO, TXT_CAS, TXT_EUS FROM %1").arg(objetos)).rows)
        descCampos.insert(claveCampo(f[0].toText(), f[1].toText()), Textos{f[2].toText(), f[3].toText()});
    // Everything is built in locals first, so with no errors loaded the previous tables stay as
    // they were.
    if (lista->isEmpty()) return false;
    m_errores = lista;
    m_objetos = std::move(descObjetos);
    m_campos = std::move(descCampos);
    return true;
}

ListaErroresPtr GestorErroresBD::objNuevaListaErrores() const {
    // The list keeps the definitions alive: it may outlive a reinitialisation.
    auto errores = m_errores;
    // Codes not in the table count as not being warnings.
    return std::make_shared<ListaErrores>([errores](int codigo) {
        auto it = errores->constFind(codigo);
        return it != errores->constEnd() && (*it)->booAviso;
    });
}

MensajeErrorPtr GestorErroresBD::objMensajeError(int lngCodigo) const {
    auto it = m_errores->constFind(lngCodigo);
    if (it == m_errores->constEnd())
        throw RuntimeError(QStringLiteral("No existe el error %1").arg(lngCodigo), 5);
    return *it;
}

DescripcionCampoPtr GestorErroresBD::objDescripcionCampo(const QString& strObjeto,
                                                         const QString& strCampo) const {
    auto d = std::make_shared<DescripcionCampo>();
    const Textos* t = nullptr;
    // "$GENERAL" asks for the object's own description; a name with no entry yields a description
    // left as constructed.
    if (strCampo == QLatin1String("$GENERAL")) {
        auto it = m_objetos.constFind(strObjeto.toCaseFolded());
        if (it != m_objetos.constEnd()) t = &*it;
    } else {
        auto it = m_campos.constFind(claveCampo(strObjeto, strCampo));
        if (it != m_campos.constEnd()) t = &*it;
    }
    if (t) {
        d->strDesCas = t->cas;
        d->strDesEus = t->eus;
    }
    return d;
}

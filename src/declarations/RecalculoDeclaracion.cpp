#include "RecalculoDeclaracion.h"

#include "components/GestorIVA.h"
#include "components/GestorObjetos.h"
#include "core/TablasDeclaracion.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"

#include <vector>

namespace {

// The values of one object of the return's tables, in field order, with
// the field names, as they were at one moment.
struct Foto {
    QString objeto; // the data object's name (of the dictionary)
    std::vector<std::pair<QString, Value>> campos;
};

void fotografiar(const QString& objeto, const DataObject& o, std::vector<Foto>& fotos) {
    Foto f{objeto, {}};
    f.campos.reserve(static_cast<std::size_t>(o.count()));
    for (const auto& e : o.entries())
        f.campos.emplace_back(e->key, e->value);
    fotos.push_back(std::move(f));
}

// Every object and row of the tables the model stores.
std::vector<Foto> fotografiar(const DataSet& colDatos, const QString& strModelo) {
    std::vector<Foto> fotos;
    for (const TablasDeclaracion::Tabla* t : TablasDeclaracion::tablasModelo(strModelo)) {
        if (t->objeto.isEmpty()) continue;
        if (colDatos.hasObject(t->objeto)) fotografiar(t->objeto, *colDatos.object(t->objeto), fotos);
        for (const DataObjectPtr& fila : colDatos.rows(t->objeto))
            fotografiar(t->objeto, *fila, fotos);
    }
    return fotos;
}

// Whether the store writes the two values of a field alike: a whole
// number as its number, anything else as its text. A value the store
// could not write is no figure it keeps: it counts as changed.
bool mismoValorGuardado(const GestorObjetos& objetos, const QString& objeto, const QString& campo,
                        const Value& antes, const Value& despues) {
    if (antes == despues) return true;
    try {
        if (objetos.strTipoCampo(objeto, campo) == QLatin1String("ENTERO"))
            return antes.toInt() == despues.toInt();
        return antes.toText() == despues.toText();
    } catch (...) {
        return false;
    }
}

} // namespace

bool booRecalculoCambiaLoGuardado(DataSet& colDatos) {
    VarGlobal& g = varGlobal();
    const GestorObjetos& objetos = *g.objGestorObjetos;
    const QString declaracion = QStringLiteral("DECLARACION");
    const QString modelo = trimBlanks(
        objetos.vntValor(declaracion, QStringLiteral("MODELO"), *colDatos.object(declaracion)).toText());
    const std::vector<Foto> antes = fotografiar(colDatos, modelo);
    g.objGestorIVA->RecalcularDeclaracion(colDatos);
    const std::vector<Foto> despues = fotografiar(colDatos, modelo);
    if (antes.size() != despues.size()) return true;
    for (std::size_t i = 0; i < antes.size(); ++i) {
        const Foto &a = antes[i], &d = despues[i];
        if (a.objeto != d.objeto || a.campos.size() != d.campos.size()) return true;
        for (std::size_t j = 0; j < a.campos.size(); ++j) {
            const auto& [campo, valor] = a.campos[j];
            if (campo != d.campos[j].first ||
                !mismoValorGuardado(objetos, a.objeto, campo, valor, d.campos[j].second))
                return true;
        }
    }
    return false;
}

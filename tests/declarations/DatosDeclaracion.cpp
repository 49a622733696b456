/*
 * Builds the test returns through the program's global object manager, so every field is set as
 * the program itself would set it. Declarante makes the declarant record, and NuevoConjunto puts
 * it in a set beside a blank DECLARACION and CABECERA. ConjuntoGuardado starts from that set and
 * fills in the year, period and situation of a stored return. Campo reads a field back as text.
 */
#include "DatosDeclaracion.h"

#include "forms/VarGlobal.h"

namespace {
// Dereferences the global manager, so that manager must exist before any builder here is called.
const GestorObjetos& objetos() {
    return *varGlobal().objGestorObjetos;
}
} // namespace

DataObjectPtr Declarante(const QString& nif, const QString& situacion, const QString& nombre) {
    const auto d = objetos().objNuevoObjeto(QStringLiteral("DECLARANTE"));
    objetos().AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), Value(nif), *d);
    objetos().AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE"), Value(nombre), *d);
    // The situation is a suffix of the field name: "RES" sets SIT_TRIB_RES to "S".
    objetos().AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("SIT_TRIB_") + situacion, Value("S"),
                           *d);
    return d;
}

DataSetPtr NuevoConjunto(const DataObjectPtr& declarante) {
    auto set = DataSet::create();
    set->addObject(declarante, QStringLiteral("DECLARANTE"));
    for (const char* nombre : {"DECLARACION", "CABECERA"})
        set->addObject(objetos().objNuevoObjeto(QLatin1String(nombre)), QLatin1String(nombre));
    return set;
}

DataSetPtr ConjuntoGuardado(const DataObjectPtr& declarante, int ejercicio, const QString& periodo,
                            const QString& situacion) {
    auto set = NuevoConjunto(declarante);
    // Writes into the DECLARACION object that NuevoConjunto has just added.
    DataObject& d = *set->object(QStringLiteral("DECLARACION"));
    objetos().AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), Value(ejercicio), d);
    objetos().AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("PERIODO"), Value(periodo), d);
    const QString campos[] = {QStringLiteral("GRANEMP"), QStringLiteral("EXP"), QStringLiteral("RES"),
                              QStringLiteral("SIMP")};
    const QString situaciones[] = {QStringLiteral("GE"), QStringLiteral("EXP"), QStringLiteral("RES"),
                                   QStringLiteral("SIMP")};
    // Matches by position in the two arrays: "GE" sets ST_GRANEMP, while "EXP" sets ST_EXP. A
    // situation outside the list sets no flag.
    for (int i = 0; i < 4; ++i)
        if (situaciones[i] == situacion)
            objetos().AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("ST_") + campos[i],
                                   Value("S"), d);
    return set;
}

QString Campo(const DataSet& datos, const QString& objeto, const QString& campo) {
    // The object is dereferenced, so it must be in the set.
    return objetos().vntValor(objeto, campo, *datos.object(objeto)).toText();
}

// The check of a return's header and the filing checks of models 390, 310
// and 391, and the helpers of the filing data file: whether the bank account goes into it, the bank fields
// made ready, and the two amounts that keep a return from Internet filing.
#include "CodigosError.h"
#include "GestorIVAMotor.h"
#include "MotorInterno.h"

#include "core/Text.h"

namespace {

// A grave finding of a filing check, keyed as the filing object reads it.
void grave(Collection& hallazgos, int codigo, const QString& objeto, const QString& campo) {
    auto h = std::make_shared<Collection>();
    h->add(Value(objeto), QStringLiteral("OBJ"));
    h->add(Value(campo), QStringLiteral("CMP2"));
    h->add(Value(QStringLiteral("GRAVE")), QStringLiteral("TIP"));
    h->add(Value(QString::number(codigo)), QStringLiteral("COD"));
    hallazgos.add(Value(h));
}

// The periods a model is filed for: the quarters, or the year.
bool periodoDelModelo(const QString& strModelo, const QString& strPeriodo) {
    if (strModelo == QLatin1String("310"))
        return strPeriodo.size() == 1 && strPeriodo >= QLatin1String("1") && strPeriodo <= QLatin1String("4");
    return strPeriodo == QLatin1String("0");
}
} // namespace

bool GestorIVAMotor::booValidarCabecera(const QString& strModelo, DataSet& colDatos,
                                        CollectionPtr& hallazgos) {
    if (!hallazgos) hallazgos = std::make_shared<Collection>();
    const QString& dec = m_nombres[Declaracion];
    const QString& decl = m_nombres[Declarante];
    if (textoCampo(colDatos, decl, QStringLiteral("NIF")).isEmpty())
        grave(*hallazgos, CodigosError::FaltaNif, decl, QStringLiteral("NIF"));
    const int ejercicio = objetos().vntValor(dec, QStringLiteral("EJERCICIO"), *colDatos.object(dec)).toInt();
    if (ejercicio < 2005 || ejercicio > 2007)
        grave(*hallazgos, CodigosError::EjercicioNoAdmitido, dec, QStringLiteral("EJERCICIO"));
    if (textoCampo(colDatos, dec, QStringLiteral("MODELO")) != strModelo ||
        !periodoDelModelo(strModelo, textoCampo(colDatos, dec, QStringLiteral("PERIODO"))))
        grave(*hallazgos, CodigosError::PeriodoNoAdmitido, dec, QStringLiteral("PERIODO"));
    // The model's own data must be there to be filed.
    if (!colDatos.hasObject(strObjetoModelo(strModelo)))
        grave(*hallazgos, CodigosError::PeriodoNoAdmitido, dec, QStringLiteral("MODELO"));
    return hallazgos->isEmpty();
}

bool GestorIVAMotor::booValidarCadena(const QString& strModelo, DataSet& colDatos, CollectionPtr& hallazgos,
                                      const char* operacion) {
    if (!booValidarCabecera(strModelo, colDatos, hallazgos)) return false;
    QStringList paginas = cadenaPantallas(strModelo);
    paginas.removeAll(QStringLiteral("F_PERIODO")); // the header's check above
    return booValidarPaginas(paginas, colDatos, hallazgos, operacion);
}

// The annual summary: its header, then the checks of every page of its
// chain in chain order (the annual information's read the return's pro-rata
// lines that the filing loads into the set).
bool GestorIVAMotor::booValidar390(DataSet& colDatos, CollectionPtr& hallazgos) {
    return booValidarCadena(QStringLiteral("390"), colDatos, hallazgos, "booValidar390");
}

// The simplified regime's returns; on model 391 the invoice series too, the
// last page of its chain.
bool GestorIVAMotor::booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) {
    return booValidarCadena(QStringLiteral("310"), colDatos, hallazgos, "booValidar310");
}

bool GestorIVAMotor::booValidar391(DataSet& colDatos, CollectionPtr& hallazgos) {
    return booValidarCadena(QStringLiteral("391"), colDatos, hallazgos, "booValidar391");
}

bool GestorIVAMotor::booIncluirCuenta(const DataSet& colDatos, const QString& strDestino,
                                      bool& booCuenta) const {
    (void)strDestino;
    // The account goes with a payment due; it is kept when the declarant
    // names a bank entity (not blank, not all zeros).
    const QString strModelo = textoCampo(colDatos, m_nombres[Declaracion], QStringLiteral("MODELO"));
    const bool booIngresar = booResultadoAIngresar(strModelo, colDatos);
    QString entidad = textoCampo(colDatos, m_nombres[Declarante], QStringLiteral("CODENT"));
    entidad.remove(QLatin1Char('0'));
    booCuenta = booIngresar && !entidad.isEmpty();
    return booIngresar;
}

void GestorIVAMotor::PrepararCuenta(DataSet& colDatos) {
    const QString& decl = m_nombres[Declarante];
    for (const char* campo : {"CODENT", "CODSUC", "DIGCON", "NUMCTA"})
        escribir(colDatos, decl, QLatin1String(campo),
                 Value(textoCampo(colDatos, decl, QLatin1String(campo))));
}

void GestorIVAMotor::CalcularIntDemVarVal(const DataSet& colDatos, Currency& curIntDem, Currency& curVarVal,
                                          bool& ok) const {
    curIntDem = curVarVal = Currency();
    ok = false;
    const QString strModelo = textoCampo(colDatos, m_nombres[Declaracion], QStringLiteral("MODELO"));
    const QString strObjeto = strObjetoModelo(strModelo);
    if (strObjeto.isEmpty() || !colDatos.hasObject(strObjeto)) return;
    const DataObject& objeto = *colDatos.object(strObjeto);
    auto importe = [&](const char* campo) {
        return objetos().booExisteCampo(strObjeto, QLatin1String(campo))
                   ? objetos().vntValor(strObjeto, QLatin1String(campo), objeto).toCurrency()
                   : Currency();
    };
    if (strObjeto == m_nombres[Dec310]) {
        curIntDem = importe("INT_DEMORA_1");
    } else if (strObjeto == m_nombres[Dec391]) {
        curIntDem = importe("INTERESES_DEMORA_2"); // box 134; 133 is the surcharge
    } else if (strObjeto == m_nombres[Dec390]) {
        curIntDem = importe("INTDEM"); // box 65; 64 is the surcharge
    } else {
        curIntDem = importe("INT_DEM");
        curVarVal = importe("VAR_VAL");
    }
    // Interest left from a time when the result was to pay does not count
    // while the result is not.
    if (!booRecargosCuentan(strModelo, colDatos)) curIntDem = Currency();
    ok = true;
}

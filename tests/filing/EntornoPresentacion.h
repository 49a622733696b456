#pragma once

// The filing object's fixture: the program's real components on copies of
// the generated databases (with a few test fields added to the dictionary
// and to the user database's model-300 table), the record format loaded, a
// tax component whose answers on payment, bank and model-300 validation are
// scripted, and the prompts fake.

#include "components/impl/GestorFicherosBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "core/Database.h"
#include "forms/VarGlobal.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class IVAPrueba : public GestorIVAMotor {
public:
    IVAPrueba();
    bool booResultadoAIngresar(const QString& strModelo, const DataSet& colDatos,
                               QString& strTexto) const override;
    bool booIncluirCuenta(const DataSet& colDatos, const QString& strDestino, bool& booCuenta) const override;
    void PrepararCuenta(DataSet& colDatos) override;
    bool booValidar300(DataSet& colDatos, CollectionPtr& hallazgos) override;
    // The component's own model-390 validation, keeping a copy of the return.
    bool booValidar390(DataSet& colDatos, CollectionPtr& hallazgos) override;
    // Model 310: the component's own validation, its return kept as validada300 is.
    bool booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) override;
    // Model 391: the component's own validation, its return kept as validada390 is.
    bool booValidar391(DataSet& colDatos, CollectionPtr& hallazgos) override;
    void CalcularIntDemVarVal(const DataSet& colDatos, Currency& a, Currency& b, bool& ok) const override;
    // The recalculation of a return of this NIF fails, as one whose rules
    // are not written yet does.
    void RecalcularDeclaracion(DataSet& colDatos) override;
    QString strNifQueFalla;

    bool booIngresar = false;
    // The component's own answer, from the return's summary, instead of booIngresar.
    bool booIngresarDelResumen = false;
    // Runs once, at the next question whether a payment is due (a filing
    // run asks it as soon as it has read its return).
    mutable std::function<void()> alPreguntarIngreso;
    // Both flags of booIncluirCuenta, when scripted.
    std::optional<std::pair<bool, bool>> cuenta;
    int intPrepararCuenta = 0;
    // Model-300 validation: the findings (TIP, COD, OBJ, CMP2) and the result.
    struct Hallazgo {
        const char* tip;
        const char* cod;
        const char* obj;
        const char* cmp2;
    };
    std::vector<Hallazgo> hallazgos300;
    bool booPasa300 = true;
    // The component's own model-300 validation instead of the script.
    bool booValidar300Propia = false;
    int intValidar300 = 0;
    // A copy of the last return handed to the model-300 (or model-310) validation.
    DataSetPtr validada300;
    DataSetPtr validada390;
    std::optional<std::pair<Currency, Currency>> intDemVarVal;
    int intCalcularIntDem = 0;
};

struct EntornoPresentacion {
    EntornoPresentacion();
    ~EntornoPresentacion();

    // A new return of a model: DECLARANTE, DECLARACION (key set), the model
    // object, FACTURAS and CABECERA.
    DataSetPtr declaracion(const QString& strModelo, const QString& strPeriodo = QStringLiteral("1"));
    void poner(DataSet& d, const QString& objeto, const QString& campo, const Value& v);
    QString fichero() const { return carpeta.file(QStringLiteral("ORVDAT.TXT")); }
    QByteArray contenido() const;

    TempProgramFolder carpeta;
    FakePrompts prompts;
    std::unique_ptr<VarGlobal> globales;
    std::shared_ptr<IVAPrueba> iva;
    std::shared_ptr<GestorFicherosBD> ficheros;
    std::unique_ptr<Database> usuario; // a connection of the test's own
};

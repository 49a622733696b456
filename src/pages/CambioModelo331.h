#pragma once

// The switch of a return between models 330 and 331 on a page. A page sees
// its record through this switch: until the page switches, it is the
// record itself; once switched in memory, the record's model is the new
// one, and the page's store deletes the stored return and inserts the
// switched one under the next free number of the new model, as one unit.
// Nothing is deleted before that store, so a page left without storing
// leaves the stored return and the record's key as they were.

#include "RegistroDeclaracion.h"

#include <QString>
#include <memory>

class CambioModelo331 : public RegistroDeclaracion {
public:
    explicit CambioModelo331(RegistroDeclaracionPtr registro);

    // The switch over the page's record: the one already in place, or a new
    // one that takes the record's place in registro.
    static std::shared_ptr<CambioModelo331> sobre(RegistroDeclaracionPtr& registro);

    // The accrued-tax and deductible-tax pages before validating: a model-331
    // return that, recalculated as the quarterly adjustments screen, gives no
    // refund is switched to 330 in memory (registro becomes the switch).
    // False when the switch failed (shown). Failures of the tax component
    // reach the caller.
    static bool booAntesDeValidar(RegistroDeclaracionPtr& registro, const DataSetPtr& colDatos);

    // Switches colDatos in memory from the page's model to the other one
    // and reads the new model back from it. False when the switch failed.
    bool booCambiar(const DataSetPtr& colDatos);
    // Whether the page has switched since the last store; it stays so after
    // switching back, since the stored return is still replaced.
    bool booCambiado() const { return m_booCambiado; }

    // The page's model: the new one once switched.
    QString strModelo() const override;
    // Once switched: the stored return replaced by colDatos under the new
    // model (booAlta does not apply). Otherwise the record's own store.
    bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override;
    bool booRecargar(const DataSetPtr& destino, const DataSetPtr& conClave) override;
    bool booCambioModelo_MEM(const DataSetPtr& colDatos, const QString& strModeloActual) override;
    bool booGuardarCambioModelo(const DataSetPtr& colDatos, const QString& strModeloNuevo,
                                const QString& strIdioma) override;
    DataRows filasProrrata() override;
    bool booExistenProrratas() override;
    bool VaciarProrratas() override;
    bool booGuardarSinProrratas(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override;

private:
    RegistroDeclaracionPtr m_registro;
    QString m_strModelo;
    bool m_booCambiado = false;
};

#include "clsDeclaracion.h"

#include "core/RuntimeError.h"

namespace {

[[noreturn]] void noImplementado(const char* operacion) {
    throw RuntimeError(QStringLiteral("No implementado: clsDeclaracion::%1").arg(QLatin1String(operacion)));
}

// The pages' view of the editor's record: its model and its store.
class RegistroPaginas : public RegistroDeclaracion {
public:
    explicit RegistroPaginas(clsDeclaracionPtr objDeclaracion)
        : m_objDeclaracion(std::move(objDeclaracion)) {}
    QString strModelo() const override { return m_objDeclaracion->strModelo; }
    bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override {
        return m_objDeclaracion->booMEM_BAS(colDatos, booAlta, strIdioma);
    }

private:
    clsDeclaracionPtr m_objDeclaracion;
};

} // namespace

RegistroDeclaracionPtr registroPaginas(const clsDeclaracionPtr& objDeclaracion) {
    if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    return std::make_shared<RegistroPaginas>(objDeclaracion);
}

bool clsDeclaracion::booNUEVA(const DataSetPtr&) {
    noImplementado("booNUEVA");
}
bool clsDeclaracion::booBAS_MEM(const DataSetPtr&, const DataObjectPtr&, const Collection&) {
    noImplementado("booBAS_MEM");
}
bool clsDeclaracion::booMEM_BAS(const DataSetPtr&, bool, const QString&) {
    noImplementado("booMEM_BAS");
}
bool clsDeclaracion::booELIMINAR(const DataSetPtr&, const QString&, int) {
    noImplementado("booELIMINAR");
}
bool clsDeclaracion::booCambioModelo_MEM(const DataSetPtr&, const QString&) {
    noImplementado("booCambioModelo_MEM");
}
bool clsDeclaracion::CalcularSecuencia(const DataSetPtr&) {
    noImplementado("CalcularSecuencia");
}
bool clsDeclaracion::booALTA_SECUENCIA(const DataSetPtr&, const QString&) {
    noImplementado("booALTA_SECUENCIA");
}
bool clsDeclaracion::VaciarProrratas() {
    noImplementado("VaciarProrratas");
}

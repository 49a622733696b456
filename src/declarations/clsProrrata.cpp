#include "clsProrrata.h"

#include "core/RuntimeError.h"

namespace {

[[noreturn]] void noImplementado(const char* operacion) {
    throw RuntimeError(QStringLiteral("No implementado: clsProrrata::%1").arg(QLatin1String(operacion)));
}

} // namespace

bool clsProrrata::booNuevo(DataObject&) {
    noImplementado("booNuevo");
}
bool clsProrrata::booBAS_MEM(const DataObjectPtr&, int, const QString&, int, int) {
    noImplementado("booBAS_MEM");
}
bool clsProrrata::booMEM_BAS(const DataSetPtr&, bool, const QString&) {
    noImplementado("booMEM_BAS");
}
bool clsProrrata::booELIMINAR(const DataObjectPtr&, const QString&) {
    noImplementado("booELIMINAR");
}

#include "components/GestorGrid.h"

#include "core/RuntimeError.h"

namespace {

[[noreturn]] void noEscrito(const char* operacion) {
    throw RuntimeError(QStringLiteral("No implementado: GestorGrid.%1").arg(QLatin1String(operacion)));
}

// Every operation fails plainly until the component is written.
class GestorGridImpl final : public GestorGrid {
public:
    void MarcarColumna(int) override { noEscrito("MarcarColumna"); }
    void AgregarBotonSeleccion(const QString&, int) override { noEscrito("AgregarBotonSeleccion"); }
    void AgregarBotonSeleccion(QAbstractButton*) override { noEscrito("AgregarBotonSeleccion"); }
    void FormatearColumna(int, int, int) override { noEscrito("FormatearColumna"); }
    void AgregarFiltro(const QString&, const QString&, const Value&, const QString&) override {
        noEscrito("AgregarFiltro");
    }
    void QuitarFiltro(const QString&) override { noEscrito("QuitarFiltro"); }
    void Inicializar(GestorPantallasPtr, GestorConexionesSQLPtr, ConexionBDPtr, GestorObjetosPtr, QWidget*,
                     const QString&, const QString&, const QString&, QTableView*) override {
        noEscrito("Inicializar");
    }
    QString strIdioma() const override { noEscrito("strIdioma"); }
    void strIdioma(const QString&) override { noEscrito("strIdioma"); }
    void LimpiarClavesSeleccion() override { noEscrito("LimpiarClavesSeleccion"); }
    void AgregarClaveSeleccion(const Value&) override { noEscrito("AgregarClaveSeleccion"); }
    void CargarFilas(const QStringList&, int&) override { noEscrito("CargarFilas"); }
    int lngNumeroFilas() const override { noEscrito("lngNumeroFilas"); }
    int lngFilaSeleccionada() const override { noEscrito("lngFilaSeleccionada"); }
    DataObjectPtr colFilas(int) const override { noEscrito("colFilas"); }
    void CambiarSeleccion(QTableView*, int) override { noEscrito("CambiarSeleccion"); }
};

} // namespace

std::unique_ptr<GestorGrid> nuevoGestorGrid() {
    return std::make_unique<GestorGridImpl>();
}

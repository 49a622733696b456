/*
 * Wraps a page's return record so that its model can be switched in memory and the switch stored
 * later. sobre puts the wrapper in the caller's pointer. booAntesDeValidar decides whether to
 * switch and calls booCambiar, which records the new model and sets the flag. booMEM_BAS then
 * stores through the record's own path or through booGuardarCambioModelo. The other methods pass
 * straight to the wrapped record.
 */
#include "CambioModelo331.h"

#include "forms/VarGlobal.h"

CambioModelo331::CambioModelo331(RegistroDeclaracionPtr registro) : m_registro(std::move(registro)) {
    // Every forwarding method dereferences m_registro unchecked, so a null record is refused here
    // with error 91.
    if (!m_registro) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
}

std::shared_ptr<CambioModelo331> CambioModelo331::sobre(RegistroDeclaracionPtr& registro) {
    // An existing switch is reused, so its flag and model survive and a switch is never wrapped in
    // another.
    if (auto cambio = std::dynamic_pointer_cast<CambioModelo331>(registro)) return cambio;
    auto cambio = std::make_shared<CambioModelo331>(registro);
    registro = cambio;
    return cambio;
}

bool CambioModelo331::booAntesDeValidar(RegistroDeclaracionPtr& registro, const DataSetPtr& colDatos) {
    // A record already switched reports its new model here, so a switched return is not switched
    // twice.
    if (!registro || registro->strModelo() != QLatin1String("331")) return true;
    if (!colDatos) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    GestorIVA& iva = *varGlobal().objGestorIVA;
    // The recalculation must come first: booSinDevolucion reads its result from colDatos.
    iva.CalcularPantalla(*colDatos, QStringLiteral("F_REGU2"));
    if (!iva.booSinDevolucion(*colDatos)) return true;
    return sobre(registro)->booCambiar(colDatos);
}

bool CambioModelo331::booCambiar(const DataSetPtr& colDatos) {
    // strModelo() is the model in force, the new one after an earlier switch, so switching back
    // starts from it.
    if (!m_registro->booCambioModelo_MEM(colDatos, strModelo())) return false;
    // The new model is read back from DECLARACION.MODELO, as the record's switch left it.
    m_strModelo = colDatos->object(QStringLiteral("DECLARACION"))->field(QStringLiteral("MODELO")).toText();
    m_booCambiado = true;
    return true;
}

QString CambioModelo331::strModelo() const {
    return m_booCambiado ? m_strModelo : m_registro->strModelo();
}

bool CambioModelo331::booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) {
    if (!m_booCambiado) return m_registro->booMEM_BAS(colDatos, booAlta, strIdioma);
    // A failed store keeps the switch, so that the next store tries again.
    if (!m_registro->booGuardarCambioModelo(colDatos, m_strModelo, strIdioma)) return false;
    m_booCambiado = false;
    return true;
}

bool CambioModelo331::booRecargar(const DataSetPtr& destino, const DataSetPtr& conClave) {
    return m_registro->booRecargar(destino, conClave);
}

bool CambioModelo331::booCambioModelo_MEM(const DataSetPtr& colDatos, const QString& strModeloActual) {
    return m_registro->booCambioModelo_MEM(colDatos, strModeloActual);
}

bool CambioModelo331::booGuardarCambioModelo(const DataSetPtr& colDatos, const QString& strModeloNuevo,
                                             const QString& strIdioma) {
    return m_registro->booGuardarCambioModelo(colDatos, strModeloNuevo, strIdioma);
}

DataRows CambioModelo331::filasProrrata() {
    return m_registro->filasProrrata();
}

bool CambioModelo331::booExistenProrratas() {
    return m_registro->booExistenProrratas();
}

bool CambioModelo331::VaciarProrratas() {
    return m_registro->VaciarProrratas();
}

bool CambioModelo331::booGuardarSinProrratas(const DataSetPtr& colDatos, bool booAlta,
                                             const QString& strIdioma) {
    return m_registro->booGuardarSinProrratas(colDatos, booAlta, strIdioma);
}

/*
 * VarGlobal objects form a stack: each constructor remembers the current object and takes its
 * place, and the destructor gives it back, so a test's own VarGlobal hides the one from main()
 * until the test's is destroyed.
 */
#include "VarGlobal.h"

namespace {
VarGlobal* g_actual = nullptr;
}

namespace VarGlobalDetalle {
void NoDisponible(const char* nombre) {
    // The error of an object variable that is not set.
    throw RuntimeError(QStringLiteral("Variable de objeto no establecida: %1").arg(QLatin1String(nombre)),
                       91);
}
} // namespace VarGlobalDetalle

VarGlobal::VarGlobal() : m_anterior(g_actual) {
    g_actual = this;
}

VarGlobal::~VarGlobal() {
    if (g_actual == this) g_actual = m_anterior;
}

FormularioPrincipal& VarGlobal::frmPrincipal() const {
    if (!m_frmPrincipal) VarGlobalDetalle::NoDisponible("frmPrincipal");
    return *m_frmPrincipal;
}

VarGlobal& varGlobal() {
    // With no VarGlobal alive, this throws like reading an unset global.
    if (!g_actual) VarGlobalDetalle::NoDisponible("VarGlobal");
    return *g_actual;
}

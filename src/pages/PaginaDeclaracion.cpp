#include "PaginaDeclaracion.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QLabel>

PaginaDeclaracion::PaginaDeclaracion(const QString& strNombrePantalla, QWidget* parent)
    : DataScreen(strNombrePantalla, parent) {
    ajustes.botones = {
        {0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {4, Rol::Ayuda}};
}

void PaginaDeclaracion::beforeLoad() {
    if (pagina.booPantalla390 && strModelo() == QLatin1String("390")) {
        setNombrePantalla(strNombrePantalla() + QStringLiteral("_390"));
        pagina.strNombreObjeto = QStringLiteral("DEC_390");
    }
}

void PaginaDeclaracion::loadExtra() {
    if (!pagina.booSituacionAlFinal) PonerSituacion();
    if (!pagina.camposLineaAyuda.empty()) {
        m_lineaAyuda =
            qobject_cast<QLabel*>(GrupoControles::buscar(this, QStringLiteral("LblInformativa"), 0));
        if (m_lineaAyuda) m_lineaAyuda->setStyleSheet(QStringLiteral("color: blue"));
        for (ctlTextBox* c : GrupoControles::miembros<ctlTextBox>(this, QStringLiteral("txt")))
            connect(c, &ctlTextBox::GotFocus, this, [this, c] { ActualizarLineaAyuda(c); });
    }
    loadPage();
}

void PaginaDeclaracion::afterLoad() {
    if (pagina.booSituacionAlFinal) PonerSituacion();
    if (m_lineaAyuda) m_lineaAyuda->clear();
    afterLoadPage();
}

void PaginaDeclaracion::PonerSituacion() {
    if (auto* l = qobject_cast<QLabel*>(GrupoControles::buscar(this, QStringLiteral("LblDat"), 3)))
        l->setText(QARNO_MAIN::strSituacionTributaria(*colDatos, strIdioma));
}

void PaginaDeclaracion::ActualizarLineaAyuda(ctlTextBox* c) {
    trappedVoid(QStringLiteral("Ayuda interactiva"), [&] {
        if (!m_lineaAyuda) return;
        for (const auto& [objeto, campo] : pagina.camposLineaAyuda) {
            if (caja(objeto, campo) != c) continue;
            m_lineaAyuda->setText(QARNO_MAIN::strObtenerMensaje(pagina.strGrupoLineaAyuda,
                                                                pagina.intMensajeLineaAyuda, strIdioma));
            return;
        }
        m_lineaAyuda->clear();
    });
}

bool PaginaDeclaracion::beforeLeave(int) {
    if (m_lineaAyuda) m_lineaAyuda->clear();
    return true;
}

QString PaginaDeclaracion::strModelo() const {
    return objDeclaracion ? objDeclaracion->strModelo() : QString();
}

void PaginaDeclaracion::Bloquear(const QString& objeto, const QString& campo, bool ajustar) {
    GestorPantallas& p = *varGlobal().objGestorPantallas;
    p.BloquearCampo(objeto, campo, this, strNombrePantalla());
    if (ajustar) p.AjustarCampo(objeto, campo, this, strNombrePantalla());
}

void PaginaDeclaracion::Desbloquear(const QString& objeto, const QString& campo) {
    varGlobal().objGestorPantallas->DesbloquearCampo(objeto, campo, this, strNombrePantalla());
}

bool PaginaDeclaracion::booGuardar(Rol) {
    if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    // A store that failed keeps the page open with its flags as they were,
    // so that the user can try again or cancel.
    if (!objDeclaracion->booMEM_BAS(colDatos, booALTA, strIdioma)) return false;
    colDatosGuardados = pagina.booCopiaGuardada ? colDatos->copy() : colDatos;
    return true;
}

void PaginaDeclaracion::cerrarAceptado(Rol rol) {
    booAceptar = true;
    booSiguiente = rol == Rol::Siguiente;
    booAnterior = rol == Rol::Anterior;
    DataScreen::cerrarAceptado(rol);
}

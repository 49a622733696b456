#include "PaginaDeclaracion.h"

#include "CambioModelo331.h"
#include "EstadosPagina.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QLabel>

namespace {

using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

// The header panel: the declarant and the tax situation, then the general
// regime's period and its dates, or the simplified regime's main activity
// (code and description), year and period. The screen component finds the
// value labels as LblDat or lblDat alike.
const FilaDiseno kCabecera[] = {
    {"pnlRetenedor", -1, Tipo::Panel, nullptr, celda(0, 0)},
    {"Lbl", 1, Tipo::Etiqueta, "pnlRetenedor", celda(0, 0)},
    {"LblDat", 1, Tipo::Etiqueta, "pnlRetenedor", celda(0, 1)},
    {"Lbl", 2, Tipo::Etiqueta, "pnlRetenedor", celda(0, 2)},
    {"LblDat", 2, Tipo::Etiqueta, "pnlRetenedor", celda(0, 3, 1, 3, 4800)},
    {"Lbl", 3, Tipo::Etiqueta, "pnlRetenedor", celda(1, 0)},
    {"LblDat", 3, Tipo::Etiqueta, "pnlRetenedor", celda(1, 1, 1, 5)},
};
const FilaDiseno kPeriodoGeneral[] = {
    {"Lbl", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 0)},
    {"LblDat", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 1)},
    {"Lbl", 5, Tipo::Etiqueta, "pnlRetenedor", celda(2, 2)},
    {"LblDat", 5, Tipo::Etiqueta, "pnlRetenedor", celda(2, 3)},
    {"Lbl", 6, Tipo::Etiqueta, "pnlRetenedor", celda(2, 4)},
    {"LblDat", 6, Tipo::Etiqueta, "pnlRetenedor", celda(2, 5)},
};
// The general header's main activity, below the period.
const FilaDiseno kActividadGeneral[] = {
    {"lbl", 15, Tipo::Etiqueta, "pnlRetenedor", celda(3, 0)},
    {"LblDat", 7, Tipo::Etiqueta, "pnlRetenedor", celda(3, 1)},
    {"LblDat", 0, Tipo::Etiqueta, "pnlRetenedor", celda(3, 2, 1, 4, 4800)},
};
const FilaDiseno kActividadYPeriodo[] = {
    {"Lbl", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 0)},
    {"lblDat", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 1)},
    {"lblDat", 0, Tipo::Etiqueta, "pnlRetenedor", celda(2, 2, 1, 4, 4800)},
    {"Lbl", 5, Tipo::Etiqueta, "pnlRetenedor", celda(3, 0)},
    {"lblDat", 5, Tipo::Etiqueta, "pnlRetenedor", celda(3, 1)},
    {"Lbl", 6, Tipo::Etiqueta, "pnlRetenedor", celda(3, 2)},
    {"lblDat", 6, Tipo::Etiqueta, "pnlRetenedor", celda(3, 3)},
};

// The header, the frame fra_0 that holds the page's boxes, the page's rows
// (those with no parent go in the page's grid, rows 2 to 4), the help line
// and the button bar. The focus follows the rows' order.
Diseno::Controles Construir(QWidget* pagina, std::span<const FilaDiseno> propias, const MarcoPagina& m) {
    std::vector<FilaDiseno> filas(std::begin(kCabecera), std::end(kCabecera));
    if (m.cabecera == MarcoPagina::Cabecera::General) {
        filas.insert(filas.end(), std::begin(kPeriodoGeneral), std::end(kPeriodoGeneral));
        if (m.actividadPrincipal)
            filas.insert(filas.end(), std::begin(kActividadGeneral), std::end(kActividadGeneral));
    } else
        filas.insert(filas.end(), std::begin(kActividadYPeriodo), std::end(kActividadYPeriodo));
    filas.push_back({"fra", 0, Tipo::Marco, nullptr, celda(1, 0)});
    filas.insert(filas.end(), propias.begin(), propias.end());
    if (m.lineaAyuda) filas.push_back({"LblInformativa", 0, Tipo::Etiqueta, nullptr, celda(5, 0)});
    filas.push_back({"pnlBotones", -1, Tipo::Panel, nullptr, celda(6, 0)});
    int columna = 0;
    for (int i : m.barra)
        filas.push_back({"Cmd", i, Tipo::Boton, "pnlBotones", celda(0, columna++)});
    return Diseno::Construir(pagina, filas, {}, Diseno::Foco::PorFilas);
}

} // namespace

PaginaDeclaracion::PaginaDeclaracion(const QString& strNombrePantalla, std::span<const FilaDiseno> filas,
                                     MarcoPagina marco, QWidget* parent)
    : DataScreen(strNombrePantalla, parent), m_marco(std::move(marco)) {
    ajustes.botones = {
        {0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {4, Rol::Ayuda}};
    setControles(Construir(this, filas, m_marco));
    // The screen's binding writes the period's code into the header; every
    // showing puts its description back.
    setPasoFinalMemPan([this] {
        aplicarEstados();
        PonerPeriodo();
    });
}

void PaginaDeclaracion::aplicarEstados() {
    if (pagina.estados) pagina.estados->Aplicar();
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
    PonerPeriodo();
    if (m_lineaAyuda) m_lineaAyuda->clear();
    if (m_marco.actividadPrincipal && pagina.modelosSinActividad.contains(strModelo()))
        for (const auto& [grupo, indice] : {std::pair{"lbl", 15}, {"LblDat", 7}, {"LblDat", 0}})
            if (QWidget* w =
                    qobject_cast<QWidget*>(GrupoControles::buscar(this, QLatin1String(grupo), indice)))
                w->setVisible(false);
    afterLoadPage();
}

void PaginaDeclaracion::PonerSituacion() {
    if (auto* l = qobject_cast<QLabel*>(GrupoControles::buscar(this, QStringLiteral("LblDat"), 3)))
        l->setText(QARNO_MAIN::strSituacionTributaria(*colDatos, strIdioma));
}

void PaginaDeclaracion::PonerPeriodo() {
    // The period by its description in the page's language ("1er TRIMESTRE",
    // "FEBRERO"); its dates are the screen's labels bound to the return.
    const int indice = m_marco.cabecera == MarcoPagina::Cabecera::General ? 4 : 6;
    auto* l = qobject_cast<QLabel*>(GrupoControles::buscar(this, QStringLiteral("LblDat"), indice));
    const QString objeto = QStringLiteral("DECLARACION");
    if (!l || !colDatos || !colDatos->hasObject(objeto)) return;
    VarGlobal& g = varGlobal();
    const QString codigo = trimBlanks(
        g.objGestorObjetos->vntValor(objeto, QStringLiteral("PERIODO"), *colDatos->object(objeto)).toText());
    const Value* v =
        g.colListas->object<Collection>(QStringLiteral("PERIODOS"))->find(QStringLiteral("K_") + codigo);
    const CollectionPtr periodo = v ? v->as<Collection>() : nullptr;
    l->setText(periodo ? textFor(strIdioma, periodo->text(QStringLiteral("DES_CAS")),
                                 periodo->text(QStringLiteral("DES_EUS")))
                       : codigo);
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

bool PaginaDeclaracion::preValidate() {
    return !pagina.booCambio331AlAceptar || CambioModelo331::booAntesDeValidar(objDeclaracion, workingSet());
}

bool PaginaDeclaracion::store(Rol rol, const DataSetPtr& datos) {
    if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    // A store that failed keeps the page open with its flags as they were,
    // so that the user can try again or cancel.
    if (!guardarRegistro(datos)) return false;
    // A page that stays open hands back what was stored, not what is typed after.
    const bool copia = pagina.booCopiaGuardada || rol == Rol::Detalle;
    colDatosGuardados = copia ? datos->copy() : datos;
    if (rol == Rol::Detalle) booAceptar = true;
    return true;
}

bool PaginaDeclaracion::guardarRegistro(const DataSetPtr& datos) {
    return objDeclaracion->booMEM_BAS(datos, booALTA, strIdioma);
}

void PaginaDeclaracion::closeAccepted(Rol rol) {
    booAceptar = true;
    booSiguiente = rol == Rol::Siguiente;
    booAnterior = rol == Rol::Anterior;
    DataScreen::closeAccepted(rol);
}

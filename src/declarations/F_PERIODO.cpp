/*
 * Builds the period dialog from a twips layout table and drives the choice of a return's tax year
 * and period. Loading either copies the declarant's tax situation into a new return or reads the
 * stored year and period, then fills the year list. Choosing a year rebuilds the period list, and
 * choosing a period recomputes the start and end dates and writes them into the date boxes. The
 * selected, initial and date strings are state that the handlers update and that panMemExtra
 * writes back only when the year or the period changed. m_booCargando keeps the combo handlers
 * silent until afterLoad clears it.
 */
#include "F_PERIODO.h"

#include "ReglasPeriodo.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/AnchosRejilla.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/FuncConversionYColecciones.h"
#include "library/ctlTextBox.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Names of the two objects in colDatos from which values are read and to which they are written.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");

// Design in twips, in the order the focus moves: the tax situation, the
// year and the period, the two dates, the buttons.
using Diseno::Tipo;
using Diseno::twips;
// Rows whose parent is "pnl_1" are placed inside panel pnl[1]. Hiding that panel in loadExtra
// therefore also hides its label and the four options.
const Diseno::FilaDiseno kDiseno[] = {
    {"lblTitulo", 0, Tipo::Etiqueta, nullptr, twips(120, 120, 6240, 315)},
    {"lblDat", 0, Tipo::Etiqueta, nullptr, twips(120, 540, 6240, 315)},
    {"pnl", 1, Tipo::Panel, nullptr, twips(120, 960, 6240, 1560)},
    {"lbl", 4, Tipo::Etiqueta, "pnl_1", twips(60, 30, 6000, 240)},
    {"opt", 0, Tipo::Opcion, "pnl_1", twips(240, 300, 5880, 285)},
    {"opt", 1, Tipo::Opcion, "pnl_1", twips(240, 600, 5880, 285)},
    {"opt", 2, Tipo::Opcion, "pnl_1", twips(240, 900, 5880, 285)},
    {"opt", 3, Tipo::Opcion, "pnl_1", twips(240, 1200, 5880, 285)},
    {"lbl", 0, Tipo::Etiqueta, nullptr, twips(120, 2640, 1500, 240)},
    {"cbo", 1, Tipo::Combo, nullptr, twips(120, 2880, 1200, 315)},
    {"lbl", 1, Tipo::Etiqueta, nullptr, twips(1560, 2640, 2640, 240)},
    {"cbo", 0, Tipo::Combo, nullptr, twips(1560, 2880, 2640, 315)},
    {"lbl", 2, Tipo::Etiqueta, nullptr, twips(120, 3360, 2000, 240)},
    {"txt", 0, Tipo::Caja, nullptr, twips(120, 3600, 1440, 315)},
    {"lbl", 3, Tipo::Etiqueta, nullptr, twips(2280, 3360, 2000, 240)},
    {"txt", 1, Tipo::Caja, nullptr, twips(2280, 3600, 1440, 315)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(2520, 4200, 1440, 405)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(4080, 4200, 1440, 405)},
    {"Cmd", 2, Tipo::Boton, nullptr, twips(5955, 4200, 405, 405)},
};

// Fills a combo box without raising its handler; nothing stays selected.
void Rellenar(QComboBox* c, const std::function<void()>& agregar) {
    // While the blocker lives, clearing and adding items raise no currentIndexChanged, so
    // cbo_Click never sees the intermediate indexes.
    const QSignalBlocker bloqueo(c);
    c->clear();
    agregar();
    // Adding the first item to an empty combo makes it current. Resetting to -1, still under the
    // blocker, leaves the list with no selection.
    c->setCurrentIndex(-1);
}

// Selects an entry as a user's choice would: the handler runs.
void Elegir(QComboBox* c, int indice) {
    {
        // Going to -1 silently first guarantees that the next call changes the index and so emits
        // the signal. For example, choosing index 0 while 0 is already current would otherwise run
        // no handler.
        const QSignalBlocker bloqueo(c);
        c->setCurrentIndex(-1);
    }
    c->setCurrentIndex(indice);
}

} // namespace

F_PERIODO::F_PERIODO(QWidget* parent) : DataScreen(QStringLiteral("F_PERIODO"), parent) {
    // No close box: the dialog closes through Aceptar or Cancelar (Esc cancels).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Maps each Cmd index to its role: 0 accepts, 1 cancels, 2 opens help at the "PERIODO" marker.
    ajustes.botones = {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Ayuda}};
    ajustes.strMarcadorAyuda = QStringLiteral("PERIODO");
    ajustes.strTituloCarga = QStringLiteral("Load");
    ajustes.strTituloBotones = QStringLiteral("[F_PERIODO]:Cmd_Click");
    // The two date fields of the return are listed as locked. Their boxes are filled only by
    // ActualizarFechas from the chosen period.
    ajustes.bloqueados = {{kDeclaracion, QStringLiteral("FEC_INI")},
                          {kDeclaracion, QStringLiteral("FEC_FIN")}};
    // The widest layout row ends at 120 + 6240 = 6360 twips, so a width of 6480 leaves a 120
    // margin. The buttons end at 4200 + 405 = 4605, below which 4740 leaves 135.
    setFixedSize(twipsToPixels(6480), twipsToPixels(4740));

    const Diseno::Controles c = Diseno::Construir(this, kDiseno, {}, Diseno::Foco::PorFilas);
    lblTitulo[0] = c.control<QLabel>(QStringLiteral("lblTitulo"), 0);
    lblTitulo[0]->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 128); color: white; padding-left: 4px;"));
    QFont titulo = lblTitulo[0]->font();
    titulo.setBold(true);
    lblTitulo[0]->setFont(titulo);
    lblDat[0] = c.control<QLabel>(QStringLiteral("lblDat"), 0);
    lblDat[0]->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192); border: 1px solid gray;"));
    pnl[1] = c.control<QFrame>(QStringLiteral("pnl"), 1);
    for (int i = 0; i < 2; ++i) {
        cbo[i] = c.control<QComboBox>(QStringLiteral("cbo"), i);
        cbo[i]->setEditable(false);
        // Each combo reports its own index to cbo_Click, where 0 is the period and 1 is the year.
        connect(cbo[i], &QComboBox::currentIndexChanged, this, [this, i] { cbo_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        opt[i] = c.control<QRadioButton>(QStringLiteral("opt"), i);
        // Also when the screen component sets the option.
        connect(opt[i], &QRadioButton::toggled, this, [this, i](bool marcada) {
            // toggled fires for both the option being checked and the one losing the check.
            // Filtering on marcada runs opt_Click once, for the newly checked option.
            if (marcada) opt_Click(i);
        });
    }
    for (int i = 0; i < 3; ++i)
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
    Cmd[2]->setText(QStringLiteral("?"));
}

F_PERIODO::~F_PERIODO() = default;

QString F_PERIODO::strTituloDialogo() const {
    // For a stored return, loadExtra replaces this label's text, so the caption follows that
    // choice.
    return lblTitulo[0]->text();
}

// ---- Loading

void F_PERIODO::loadExtra() {
    // The longest name the declarant's name box holds shows whole: the
    // title line and the tax situation widen with it, the dialog grows and
    // its buttons keep to its right edge.
    Diseno::intEnsancharAlCampo(lblDat[0], kDeclarante, QStringLiteral("NOMBRE"),
                                {{lblTitulo[0], pnl[1]}, {Cmd[0], Cmd[1], Cmd[2]}});
    VarGlobal& g = varGlobal();
    const DataObject& declaracion = *colDatos->object(kDeclaracion);
    // A new return takes its six tax-situation fields from the declarant; the last four are stored
    // under different field names in the return.
    if (booALTA) {
        const std::pair<const char*, const char*> copias[] = {
            {"SIT_TRIB_CAS", "SIT_TRIB_CAS"}, {"SIT_TRIB_EUS", "SIT_TRIB_EUS"}, {"SIT_TRIB_GE", "ST_GRANEMP"},
            {"SIT_TRIB_EXP", "ST_EXP"},       {"SIT_TRIB_RES", "ST_RES"},       {"SIT_TRIB_SIMP", "ST_SIMP"}};
        for (const auto& [desde, hasta] : copias)
            TraspasarDeclaranteDeclaracion(QLatin1String(desde), QLatin1String(hasta));
        // With empty initial values, any year and period chosen differ from them, so panMemExtra
        // writes them together with the dates.
        m_strEjercicioInicial.clear();
        m_strPeriodoInicial.clear();
        const bool simplificado =
            g.objGestorObjetos->vntValor(kDeclaracion, QStringLiteral("ST_SIMP"), declaracion).toText() ==
            QLatin1String("S");
        // No year is selected yet, so CargarEjercicios picks the first one. cbo_Click ignores that
        // pick while loading, so the selected year is read back on the next line.
        CargarEjercicios(ReglasPeriodo::ejerciciosNuevo(simplificado));
        m_strEjercicioSeleccionado = cbo[1]->currentText();
    } else {
        const Value ejercicio =
            g.objGestorObjetos->vntValor(kDeclaracion, QStringLiteral("EJERCICIO"), declaracion);
        // Converting to int and back gives a plain decimal string, which is what findText in
        // CargarEjercicios must match exactly.
        m_strEjercicioSeleccionado = m_strEjercicioInicial = QString::number(ejercicio.toInt());
        m_strPeriodoSeleccionado = m_strPeriodoInicial =
            g.objGestorObjetos->vntValor(kDeclaracion, QStringLiteral("PERIODO"), declaracion).toText();
        const bool simplificado =
            g.objGestorObjetos->vntValor(kDeclaracion, QStringLiteral("ST_SIMP"), declaracion).toText() ==
            QLatin1String("S");
        // The offered years for a stored return depend on its stored period and on whether ST_SIMP
        // is "S".
        CargarEjercicios(ReglasPeriodo::ejerciciosGuardado(m_strPeriodoInicial, simplificado));
        // The title message chosen depends only on whether the stored period is "0".
        lblTitulo[0]->setText(QARNO_MAIN::strObtenerMensaje(
            QStringLiteral("PAN"), m_strPeriodoInicial == QLatin1String("0") ? 39 : 40, strIdioma));
        // A stored return keeps its tax situation.
        pnl[1]->setVisible(false);
    }
}

void F_PERIODO::afterMemPan() {
    // Setting the option has filled the period list; the return's period is chosen in it.
    if (m_booCargando && !m_strPeriodoSeleccionado.isEmpty()) SeleccionarPeriodo();
}

void F_PERIODO::afterLoad() {
    // From here on, combo changes reach cbo_Click.
    m_booCargando = false;
    // The title line also titles the dialog's own message boxes.
    setWindowTitle(strTituloDialogo());
}

void F_PERIODO::TraspasarDeclaranteDeclaracion(const QString& strCampoDeclarante,
                                               const QString& strCampoDeclaracion) {
    trappedVoid(QStringLiteral("Traspasar Declarante Declaración"), [&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        // The value is read from the declarant object under one field name and assigned to the
        // return under the other name, for example from SIT_TRIB_GE to ST_GRANEMP.
        const Value v = objetos.vntValor(kDeclarante, strCampoDeclarante, *colDatos->object(kDeclarante));
        objetos.AsignarValor(kDeclaracion, strCampoDeclaracion, v, *colDatos->object(kDeclaracion));
    });
}

// ---- The lists and the options

void F_PERIODO::CargarEjercicios(const QList<int>& ejercicios) {
    trappedVoid(QStringLiteral("Cargar ejercicios"), [&] {
        Rellenar(cbo[1], [&] {
            for (int e : ejercicios)
                cbo[1]->addItem(QString::number(e));
        });
        // The previous year is kept when the new list still offers it; otherwise the first year is
        // chosen. For example, a selection of "2023" in a list of 2024, 2023 gives index 1.
        const int indice = cbo[1]->findText(m_strEjercicioSeleccionado);
        // An empty list leaves the combo at -1 and the stored selection untouched. Otherwise
        // Elegir runs cbo_Click(1), which rebuilds the periods unless loading.
        if (cbo[1]->count() > 0) Elegir(cbo[1], indice >= 0 ? indice : 0);
    });
}

void F_PERIODO::CargarPeriodos() {
    trappedVoid(QStringLiteral("Cargar periodos"), [&] {
        const Collection& listas = *varGlobal().colListas;
        // The periods offered depend on both lists, the selected year, the monthly flag, whether
        // opt[3] is checked, new versus stored, the initial period and the language.
        const QList<ReglasPeriodo::Periodo> periodos = ReglasPeriodo::periodos(
            *listas.object<Collection>(QStringLiteral("PERIODOS")),
            *listas.object<Collection>(QStringLiteral("INI_PER")), m_strEjercicioSeleccionado, m_booMensual,
            opt[3]->isChecked(), booALTA, m_strPeriodoInicial, strIdioma);
        // The period code itself is the entry's data.
        Rellenar(cbo[0], [&] {
            for (const ReglasPeriodo::Periodo& p : periodos)
                cbo[0]->addItem(p.strTexto, p.strCodigo);
        });
        // The previously chosen period is chosen again if the new list still has it.
        SeleccionarPeriodo();
    });
}

void F_PERIODO::SeleccionarPeriodo() {
    try {
        // The period is found by its code, the item data, not by its shown text.
        const int indice =
            m_strPeriodoSeleccionado.isEmpty() ? -1 : cbo[0]->findData(m_strPeriodoSeleccionado);
        if (indice < 0) {
            // A period the list no longer offers is forgotten, and the combo stays unselected from
            // Rellenar.
            m_strPeriodoSeleccionado.clear();
            return;
        }
        // Elegir raises cbo_Click(0), which records the code and refreshes the dates, except while
        // loading.
        Elegir(cbo[0], indice);
    } catch (...) {
    }
}

void F_PERIODO::ActualizarFechas() {
    trappedVoid(QStringLiteral("Actualizar fechas"), [&] {
        const Collection& listas = *varGlobal().colListas;
        // fechas computes the two date strings into m_strFechaInicio and m_strFechaFin from the
        // period and year codes and the INI_PER and FIN_PER lists.
        ReglasPeriodo::fechas(*listas.object<Collection>(QStringLiteral("INI_PER")),
                              *listas.object<Collection>(QStringLiteral("FIN_PER")), m_strPeriodoSeleccionado,
                              m_strEjercicioSeleccionado, m_strFechaInicio, m_strFechaFin);
        // A date box is written only if caja finds one bound to the field.
        if (ctlTextBox* c = caja(kDeclaracion, QStringLiteral("FEC_INI"))) c->Text(m_strFechaInicio);
        if (ctlTextBox* c = caja(kDeclaracion, QStringLiteral("FEC_FIN"))) c->Text(m_strFechaFin);
    });
}

void F_PERIODO::cbo_Click(int index) {
    // While loading, loadExtra and afterMemPan make the selections themselves, so the handler does
    // nothing.
    if (m_booCargando) return;
    trappedVoid(windowTitle(), [&] {
        if (index == 1) {
            m_strEjercicioSeleccionado = cbo[1]->currentText();
            // Options 0 and 1 mean monthly, and the period list is built from that.
            m_booMensual = opt[0]->isChecked() || opt[1]->isChecked();
            CargarPeriodos();
            // The dates are refreshed here only for a year other than the loaded one. A reselected
            // period has already refreshed them through its own handler.
            if (m_strEjercicioSeleccionado != m_strEjercicioInicial) ActualizarFechas();
            // A single offered period that is not selected is chosen, which runs the period branch
            // below.
            if (cbo[0]->count() == 1 && cbo[0]->currentIndex() != 0) Elegir(cbo[0], 0);
            return;
        }
        const int i = cbo[0]->currentIndex();
        m_strPeriodoSeleccionado = i < 0 ? QString() : cbo[0]->itemData(i).toString();
        ActualizarFechas();
        // Choosing period "4" or "D" shows an information message after the dates are updated.
        if (m_strPeriodoSeleccionado == QLatin1String("4") || m_strPeriodoSeleccionado == QLatin1String("D"))
            msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 41, strIdioma), Msg::Information,
                   strTituloDialogo());
    });
}

void F_PERIODO::opt_Click(int index) {
    trappedVoid(QStringLiteral("opt_Click"), [&] {
        // Options 0 and 1 set monthly, and options 2 and 3 clear it.
        if (index == 0 || index == 1) m_booMensual = true;
        if (index == 2 || index == 3) m_booMensual = false;
        // The year list is refilled only when ejerciciosOpcion yields a list for this option.
        if (const auto anios = ReglasPeriodo::ejerciciosOpcion(index, booALTA, m_strPeriodoSeleccionado))
            CargarEjercicios(*anios);
        CargarPeriodos();
        // While loading, the dates are left as they are and afterMemPan chooses the period.
        if (!m_booCargando) ActualizarFechas();
    });
}

// ---- Aceptar

bool F_PERIODO::beforeLeave(int) {
    // The date boxes are read-only: leaving them changes nothing.
    return false;
}

void F_PERIODO::panMemExtra() {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    DataObject& declaracion = *colDatos->object(kDeclaracion);
    bool escrito = false;
    // Each field is written only when it differs from the loaded value.
    if (m_strPeriodoSeleccionado != m_strPeriodoInicial) {
        objetos.AsignarValor(kDeclaracion, QStringLiteral("PERIODO"), Value(m_strPeriodoSeleccionado),
                             declaracion);
        escrito = true;
    }
    // The years are compared as integers of the trimmed text, so " 2024" and "2024" count as
    // equal.
    if (trimBlanks(m_strEjercicioSeleccionado).toInt() != trimBlanks(m_strEjercicioInicial).toInt()) {
        objetos.AsignarValor(kDeclaracion, QStringLiteral("EJERCICIO"),
                             Value(FuncConversionYColecciones::lngPAN_MEM(m_strEjercicioSeleccionado)),
                             declaracion);
        escrito = true;
    }
    // The dates are written only together with a changed year or period, so an unchanged return
    // keeps its stored dates.
    if (!escrito) return;
    objetos.AsignarValor(kDeclaracion, QStringLiteral("FEC_INI"), Value(m_strFechaInicio), declaracion);
    objetos.AsignarValor(kDeclaracion, QStringLiteral("FEC_FIN"), Value(m_strFechaFin), declaracion);
}

void F_PERIODO::focusError(const QString& objeto, const QString& campo) {
    // The year and the period are chosen in lists that no field binds.
    if (objeto.compare(kDeclaracion, Qt::CaseInsensitive) == 0) {
        // The year and period errors send the focus to their combos; every other field goes to the
        // base handling.
        if (campo.compare(QLatin1String("PERIODO"), Qt::CaseInsensitive) == 0) return cbo[0]->setFocus();
        if (campo.compare(QLatin1String("EJERCICIO"), Qt::CaseInsensitive) == 0) return cbo[1]->setFocus();
    }
    DataScreen::focusError(objeto, campo);
}

bool F_PERIODO::acceptScreen(Rol rol) {
    // Keeps the caller's set so it can be put back after the base accept runs.
    const DataSetPtr original = colDatos;
    if (!booALTA) {
        // A stored return is handed back as loaded afresh, never as a partial set.
        if (!recargar)
            throw RuntimeError(QStringLiteral("No implementado: la recarga de una declaración guardada"));
        auto nuevo = DataSet::create();
        // The declarant and return objects of the current set are the key for the reload. On
        // failure the user is told and the dialog stays open.
        if (!recargar(*nuevo, colDatos->object(kDeclarante), colDatos->object(kDeclaracion))) {
            msgBox(textFor(strIdioma, QStringLiteral("No se ha podido cargar la declaración."),
                           QStringLiteral("Ezin izan da aitorpena kargatu.")),
                   Msg::Exclamation, strTituloDialogo());
            return false;
        }
        // The base validation and store then work on the freshly loaded set.
        colDatos = nuevo;
    }
    const bool ok = DataScreen::acceptScreen(rol);
    // A stored return's fresh set is handed back in colDatosGuardados alone.
    colDatos = original;
    return ok;
}

bool F_PERIODO::store(Rol, const DataSetPtr&) {
    booAceptar = true;
    // This hands back whichever set colDatos holds at that moment: the new return's own set, or
    // the freshly loaded one.
    colDatosGuardados = colDatos;
    return true;
}

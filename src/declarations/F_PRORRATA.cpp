/*
 * Builds the pro-rata line editor on a grid layout and ties its boxes to a single "PRORRATA"
 * object in colDatos. beforeLoad adds a blank object when the set has none, which marks the line
 * as new. Leaving a box checks codes against lists, reformats amounts and recomputes the
 * percentage from the two amounts. On Aceptar, an amount box still holding the focus is judged
 * first, then preValidate gives a new line its return's key and next order number, and store
 * refuses a repeated line before saving through clsProrrata.
 */
#include "F_PRORRATA.h"

#include "components/GestorErrores.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/FuncConversionYColecciones.h"
#include "library/ctlTextBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Diseno::celda;
using Diseno::Tipo;
using FuncConversionYColecciones::curPAN_MEM;
using FuncConversionYColecciones::SepararNumeroEnPartes;
using FuncConversionYColecciones::strCurrencyMEM_PAN;
using FuncConversionYColecciones::strSeparadorDecimal;

// The object name under which the line lives in colDatos and under which its field properties are
// looked up.
const QString kObjeto = QStringLiteral("PRORRATA");

// In Tab order: activity code, description, total, deductible, type; the
// percentage is computed and never takes the focus.
const Diseno::FilaDiseno kDiseno[] = {
    {"lblCte", 1, Tipo::Etiqueta, nullptr, celda(0, 0)},
    {"lbl", 0, Tipo::Etiqueta, nullptr, celda(0, 1)},
    {"txt", 0, Tipo::Caja, nullptr, celda(0, 2, 1, 1, 1000)},
    {"cmdL", 0, Tipo::Boton, nullptr, celda(0, 3)},
    {"lblCte", 0, Tipo::Etiqueta, nullptr, celda(1, 0)},
    {"lbl", 5, Tipo::Etiqueta, nullptr, celda(1, 1)},
    {"txt", 5, Tipo::Caja, nullptr, celda(1, 2, 1, 2, 3600)},
    {"lblCte", 2, Tipo::Etiqueta, nullptr, celda(2, 0)},
    {"lbl", 1, Tipo::Etiqueta, nullptr, celda(2, 1)},
    {"txt", 1, Tipo::Caja, nullptr, celda(2, 2, 1, 1, 2400)},
    {"lblCte", 3, Tipo::Etiqueta, nullptr, celda(3, 0)},
    {"lbl", 2, Tipo::Etiqueta, nullptr, celda(3, 1)},
    {"txt", 2, Tipo::Caja, nullptr, celda(3, 2, 1, 1, 2400)},
    {"lblCte", 4, Tipo::Etiqueta, nullptr, celda(4, 0)},
    {"lbl", 3, Tipo::Etiqueta, nullptr, celda(4, 1)},
    {"txt", 3, Tipo::Caja, nullptr, celda(4, 2, 1, 1, 400)},
    {"cmdL", 1, Tipo::Boton, nullptr, celda(4, 3)},
    {"lblCte", 5, Tipo::Etiqueta, nullptr, celda(5, 0)},
    {"lbl", 4, Tipo::Etiqueta, nullptr, celda(5, 1)},
    {"txt", 4, Tipo::Caja, nullptr, celda(5, 2, 1, 1, 1200)},
    {"Cmd", 0, Tipo::Boton, nullptr, celda(6, 2)},
    {"Cmd", 1, Tipo::Boton, nullptr, celda(6, 3)},
};

} // namespace

F_PRORRATA::F_PRORRATA(QWidget* parent) : DataScreen(QStringLiteral("F_PRORRATA"), parent) {
    setWindowTitle(QStringLiteral("Línea de prorrata"));
    // No rules recalculate a pro-rata line: the percentage is the window's own.
    ajustes.booCalcular = false;
    // The titles of this window's failure boxes; the load's is the caption.
    ajustes.booBotonesSinTitulo = true;
    ajustes.strTituloSalida = QStringLiteral("txt_lost_focus");
    ajustes.strTituloPanMem = QStringLiteral("PAN_MEM");
    ajustes.strTituloMemPan = QStringLiteral("MEM_PAN");
    const Diseno::Controles c = Diseno::Construir(this, kDiseno, {}, Diseno::Foco::PorFilas);
    for (int i = 0; i < 6; ++i) {
        lbl[i] = c.control<QLabel>(QStringLiteral("lbl"), i);
        lblCte[i] = c.control<QLabel>(QStringLiteral("lblCte"), i);
        txt[i] = c.control<ctlTextBox>(QStringLiteral("txt"), i);
        // lblCte[0] keeps its built text, while the others are numbered 1 to 5.
        if (i > 0) lblCte[i]->setText(QString::number(i));
    }
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        cmdL[i] = c.control<QPushButton>(QStringLiteral("cmdL"), i);
        cmdL[i]->setText(QStringLiteral("..."));
        // Click focus keeps the look-up buttons out of the Tab order, so Tab moves from box to
        // box.
        cmdL[i]->setFocusPolicy(Qt::ClickFocus);
        connect(cmdL[i], &QPushButton::clicked, this, [this, i] { cmdL_Click(i); });
    }
    // The amounts keep every decimal typed for the leave step to judge.
    txt[1]->booCortarDecimales = false;
    txt[2]->booCortarDecimales = false;
    // The percentage is always computed: shown, never typed, and read as
    // easily as the boxes typed in (black on its light yellow).
    txt[4]->setEnabled(false);
    txt[4]->lngBackColor(0xC0FFFF); // light yellow (blue 192, green 255, red 255)
    QPalette paleta = txt[4]->txt()->palette();
    // A disabled box would normally grey its text; copying the active text colour into the
    // disabled group keeps the percentage in the normal colour.
    paleta.setColor(QPalette::Disabled, QPalette::Text, paleta.color(QPalette::Active, QPalette::Text));
    txt[4]->txt()->setPalette(paleta);
    Diseno::Centrar(this);
}

F_PRORRATA::~F_PRORRATA() = default;

void F_PRORRATA::beforeLoad() {
    // With no set supplied, an empty one is made, which makes the line new.
    if (!colDatos) colDatos = DataSet::create();
    m_booAlta = !colDatos->hasObject(kObjeto);
    if (m_booAlta) {
        auto linea = std::make_shared<DataObject>();
        // The fresh object goes through clsProrrata().booNuevo before it is added under kObjeto.
        clsProrrata().booNuevo(*linea);
        colDatos->addObject(linea, kObjeto);
    }
}

bool F_PRORRATA::booImporteAdmitido(const QString& texto, int enteras, int decimales) {
    return trapped(QStringLiteral("Formatear importe"), false, [&] {
        QString signo, entera, fraccion;
        // Every decimal typed: the split keeps them all.
        SepararNumeroEnPartes(texto, strSeparadorDecimal(), signo, entera, fraccion, 0);
        // Leading zeros of the integer part do not count as digits.
        qsizetype inicio = 0;
        while (inicio < entera.size() && entera[inicio] == QLatin1Char('0'))
            ++inicio;
        // Trailing zeros of the fraction do not count as decimals.
        qsizetype fin = fraccion.size();
        while (fin > 0 && fraccion[fin - 1] == QLatin1Char('0'))
            --fin;
        // For example, "007,50" with 2 integer digits and 1 decimal allowed has one significant
        // integer digit and fin 1, so it is admitted. If anything throws, the trap returns false.
        return entera.size() - inicio <= enteras && fin <= decimales;
    });
}

QString F_PRORRATA::strPorcentaje(const QString& total, const QString& deducible) {
    return trapped(QStringLiteral("strPorcentaje"), QString(), [&] {
        // The tax component computes it; none when the deductible amount is no share of the total.
        const std::optional<Currency> porcentaje =
            varGlobal().objGestorIVA->curPorcentajeProrrata(curPAN_MEM(total, 2), curPAN_MEM(deducible, 2));
        // Formatted to 3 decimals; no result, or any error caught by the trap, gives an empty box.
        return porcentaje ? strCurrencyMEM_PAN(*porcentaje, true, 3, false) : QString();
    });
}

bool F_PRORRATA::booCodigoValido(int index, const QString& lista, int busqueda) {
    VarGlobal& g = varGlobal();
    const ListaErroresPtr errores = g.objGestorErrores->objNuevaListaErrores();
    bool ok = false;
    // ValidarCodigoLista sets ok when the box's text is a code of the named list.
    g.objGestorIVA->ValidarCodigoLista(txt[index]->Text(), *errores, lista, ok);
    if (ok) return true;
    // A rejected code empties the box and hands listaTrasRechazo a callback that opens look-up
    // busqueda, 0 for activities and 1 for types.
    txt[index]->Text(QString());
    listaTrasRechazo(txt[index], [this, busqueda] { cmdL_Click(busqueda); });
    return false;
}

bool F_PRORRATA::beforeLeave(int index) {
    // One flag serves every box: the box left is processed when anything changed.
    if (!booCambios()) return false;
    // Boxes 0 and 3 are codes, 1 and 2 are amounts, and 4 is the percentage reformatted to 3
    // decimals. The description box, 5, needs no step.
    switch (index) {
    case 0:
        booCodigoValido(0, QStringLiteral("CNAE"), 0);
        break;
    case 3:
        booCodigoValido(3, QStringLiteral("TIPO_PRORRATA"), 1);
        break;
    case 1:
    case 2:
        SalirImporte(index);
        break;
    case 4:
        txt[4]->Text(strCurrencyMEM_PAN(curPAN_MEM(txt[4]->Text(), 3), true, 3, false));
        break;
    default:
        break;
    }
    // Clears the change mark so the next box left starts with no changes.
    marcarCambios(false);
    // The screen moves to memory only on Aceptar.
    return false;
}

void F_PRORRATA::SalirImporte(int index) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const QString campo = index == 1 ? QStringLiteral("PR_IM_OP") : QStringLiteral("PR_IM_DED");
    // The line keeps what its field holds: the field's length less its
    // decimals in integer digits, as the data file writes them.
    const int decimales = objetos.intDecimalesCampo(kObjeto, campo);
    // For example, a field of length 13 with 2 decimals allows 11 integer digits.
    const int enteras = objetos.intLongitudCampo(kObjeto, campo) - decimales;
    ctlTextBox& caja = *txt[index];
    // The flag is kept for acceptScreen, which reads it after running the leave path.
    m_booImporteRechazado = !booImporteAdmitido(caja.Text(), enteras, decimales);
    caja.Text(m_booImporteRechazado ? caja.strValorGotFocus
                                    : strCurrencyMEM_PAN(curPAN_MEM(caja.Text(), 2), true, 2, false));
    // The percentage is recomputed even after a refusal, from the restored text.
    txt[4]->Text(strPorcentaje(txt[1]->Text(), txt[2]->Text()));
    if (m_booImporteRechazado)
        Rechazar(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 79, strIdioma)
                     .arg(objetos.strEtiquetaCampo(kObjeto, campo, strIdioma), QString::number(enteras),
                          QString::number(decimales)),
                 kObjeto, campo);
}

bool F_PRORRATA::acceptScreen(Rol rol) {
    for (int i : {1, 2}) {
        // Only an amount box that has the focus and has changes is judged here.
        if (focusWidget() != txt[i]->txt() || !booCambios()) continue;
        m_booImporteRechazado = false;
        txt_LostFocus(i);
        // A refused amount keeps the window open without running the base accept.
        if (m_booImporteRechazado) return false;
    }
    return DataScreen::acceptScreen(rol);
}

void F_PRORRATA::cmdL_Click(int index) {
    trappedVoid(QStringLiteral("cmdL_click"), [&] {
        VarGlobal& g = varGlobal();
        const bool cnae = index == 0;
        const auto lista =
            g.colListas->object<Collection>(cnae ? QStringLiteral("CNAE") : QStringLiteral("TIPO_PRORRATA"));
        // The title of the look-up window is chosen by the language.
        const QString titulo = cnae ? textFor(strIdioma, QStringLiteral("CNAE"), QStringLiteral("EJSN"))
                                    : textFor(strIdioma, QStringLiteral("TIPO"), QStringLiteral("MOTA"));
        QString codigo, descripcion;
        // Cancelling the look-up leaves the box untouched.
        if (!g.objGestorPantallas->booSeleccionarDeLista(*lista, strIdioma, codigo, descripcion, titulo))
            return;
        // The code goes into box 0 for activities or box 3 for types, and that box takes the
        // focus.
        ctlTextBox* c = txt[cnae ? 0 : 3];
        c->Text(codigo);
        c->SetFocus();
    });
}

int F_PRORRATA::lngCalcularOrden() {
    return trapped(QStringLiteral("Calcular orden"), 0, [&] {
        // Without a return no order can be computed. The trap then turns this error, and any
        // other, into 0.
        if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        return clsProrrata::lngSiguienteOrden(objDeclaracion->strNif, objDeclaracion->lngEjercicio,
                                              objDeclaracion->lngSecuencia);
    });
}

bool F_PRORRATA::preValidate() {
    // A stored line keeps its key and order number.
    if (!m_booAlta) return true;
    // A new line's number must be unique in its return: without it nothing goes on.
    const int orden = lngCalcularOrden();
    // An order below 1, including the trap's 0, stops the accept.
    if (orden < 1) return false;
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    DataObject& linea = *colDatos->object(kObjeto);
    // The new line takes the return's NIF, year and sequence, then its own order number.
    objetos.AsignarValor(kObjeto, QStringLiteral("NIF"), Value(objDeclaracion->strNif), linea);
    objetos.AsignarValor(kObjeto, QStringLiteral("EJERCICIO"), Value(objDeclaracion->lngEjercicio), linea);
    objetos.AsignarValor(kObjeto, QStringLiteral("SECUENCIA"), Value(objDeclaracion->lngSecuencia), linea);
    objetos.AsignarValor(kObjeto, QStringLiteral("PR_ORDEN"), Value(orden), linea);
    return true;
}

bool F_PRORRATA::booRepetida(ListaErrores& errores) {
    return trapped(QStringLiteral("Repetida"), false, [&] {
        if (!clsProrrata::booRepetida(*colDatos->object(kObjeto))) return false;
        // The error is recorded against the line as a whole, under "$GENERAL", for MostrarError to
        // show.
        errores.AgregarError(112, kObjeto, 0, QStringLiteral("$GENERAL"));
        return true;
    });
}

bool F_PRORRATA::store(Rol, const DataSetPtr&) {
    const ListaErroresPtr errores = varGlobal().objGestorErrores->objNuevaListaErrores();
    if (booRepetida(*errores)) {
        QString objeto, campo;
        // MostrarError shows the list under the window's caption; the object and field it fills
        // are not used here.
        QARNO_MAIN::MostrarError(errores, strIdioma, windowTitle(), objeto, campo);
        return false;
    }
    // A line that could not be stored keeps the window open; the record has told the user.
    return clsProrrata().booMEM_BAS(colDatos, m_booAlta, strIdioma);
}

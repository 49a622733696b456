#include "F_DECLARANTE.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

const QString kObjeto = QStringLiteral("DECLARANTE");

// Design of the screen, in twips. Boxes and their labels by frame; a label
// stands 240 twips above its box.
struct Caja {
    int indice;
    int marco;
    int left, top, width;
    int etiqueta; // index of its label, -1 when it has none of its own
    int anchoEtiqueta = 0;
};
constexpr int kAltoCaja = 315;
constexpr int kAltoEtiqueta = 240;

// In the order the focus moves through them.
const Caja kCajas[] = {
    {0, 0, 180, 540, 1500, 0},     {1, 0, 1860, 540, 7200, 1},          {2, 0, 180, 1200, 540, 2, 900},
    {3, 0, 1140, 1200, 3900, 3},   {4, 0, 5160, 1200, 840, 4},          {6, 0, 6120, 1200, 900, 6},
    {7, 0, 7140, 1200, 900, 7},    {8, 0, 8160, 1200, 900, 8},          {9, 0, 180, 1860, 2400, 9},
    {10, 0, 3000, 1860, 3300, 10}, {11, 0, 6420, 1860, 1140, 11, 1260}, {12, 0, 7680, 1860, 1380, 12},
    {17, 0, 180, 2520, 8880, 14},  {16, 1, 2640, 1560, 900, 20, 1000},  {18, 1, 3660, 1560, 900, 22},
    {19, 1, 4680, 1560, 600, 23},  {20, 1, 5400, 1560, 2100, 24},       {13, 2, 180, 540, 540, 15, 900},
    {14, 2, 1200, 540, 1080, 16},  {15, 2, 2760, 540, 6300, 17},
};

// The look-up buttons stand right of their boxes.
struct Busqueda {
    int indice;
    int caja; // the box after which it follows
};
const Busqueda kBusquedas[] = {{0, 2}, {1, 9}, {2, 13}, {3, 14}};

// A section code whose numeric value is 0.
bool booSeccionCero(const QString& codigo) {
    bool ok = false;
    const int n = trimBlanks(codigo).toInt(&ok);
    return ok && n == 0;
}

// The leave checks go on past a failed step without a message.
template <class F> void sinAviso(F&& paso) {
    try {
        paso();
    } catch (...) {
    }
}

// The pick lists of the address: the list, its title, the box and whether the box shows the code.
struct ListaDireccion {
    const char* lista;
    const char* tituloC;
    const char* tituloE;
    const char* campo;
    bool muestraCodigo;
};
const ListaDireccion kListas[] = {{"SIGLAS", "Siglas", "Siglak", "SIGLAS", true},
                                  {"PROVINCIAS", "Provincias", "Probintziak", "PROVINCIA", false}};

} // namespace

F_DECLARANTE::F_DECLARANTE(QWidget* parent) : DataScreen(QStringLiteral("F_DECLARANTE"), parent) {
    colDatos = DataSet::create();
    ajustes.botones = {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Ayuda}};
    ajustes.strMarcadorAyuda = QStringLiteral("DATDEC");
    ajustes.strTituloCarga = QStringLiteral("Carga de Pantalla");
    ajustes.strTituloBotones = QStringLiteral("Acción");
    ajustes.bloqueados = {{kObjeto, QStringLiteral("ACT_DES")}};
    setFixedSize(twipsToPixels(9480), twipsToPixels(7260));

    const int marcos[3][4] = {{120, 120, 9240, 3000}, {120, 3240, 9240, 1980}, {120, 5340, 9240, 1140}};
    for (int i = 0; i < 3; ++i) {
        fra[i] = new QGroupBox(this);
        Diseno::Colocar(fra[i], QStringLiteral("fra"), i, marcos[i][0], marcos[i][1], marcos[i][2],
                        marcos[i][3]);
    }

    auto etiqueta = [](QWidget* padre, int indice, int left, int top, int width) {
        auto* l = new QLabel(padre);
        Diseno::Colocar(l, QStringLiteral("lbl"), indice, left, top, width, kAltoEtiqueta);
        return l;
    };

    // Boxes first in the order of the focus, the tax-situation options
    // before the bank account; each look-up button right after its box.
    auto crearCaja = [&](const Caja& c) {
        auto* caja = new ctlTextBox(fra[c.marco]);
        Diseno::Colocar(caja, QStringLiteral("txt"), c.indice, c.left, c.top, c.width, kAltoCaja);
        m_txt[c.indice] = caja;
        // A label may reach past a narrow box, up to the next one.
        if (c.etiqueta >= 0)
            etiqueta(fra[c.marco], c.etiqueta, c.left, c.top - kAltoEtiqueta, qMax(c.width, c.anchoEtiqueta));
        for (const Busqueda& b : kBusquedas) {
            if (b.caja != c.indice) continue;
            cmdL[b.indice] = new QPushButton(QStringLiteral("..."), fra[c.marco]);
            Diseno::Colocar(cmdL[b.indice], QStringLiteral("cmdL"), b.indice, c.left + c.width + 15, c.top,
                            300, kAltoCaja);
            // Reached with the mouse; the Tab key goes from box to box.
            cmdL[b.indice]->setFocusPolicy(Qt::ClickFocus);
            const int n = b.indice;
            connect(cmdL[n], &QPushButton::clicked, this, [this, n] { cmdL_Click(n); });
        }
    };
    for (const Caja& c : kCajas) {
        if (c.marco == 1) break;
        crearCaja(c);
    }

    etiqueta(fra[1], 18, 180, 300, 3000);
    const int opciones[4][3] = {{180, 600, 4500}, {180, 900, 4500}, {4800, 600, 4200}, {4800, 900, 4200}};
    for (int i = 0; i < 4; ++i) {
        opt[i] = new QRadioButton(fra[1]);
        Diseno::Colocar(opt[i], QStringLiteral("opt"), i, opciones[i][0], opciones[i][1], opciones[i][2],
                        285);
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
    }
    etiqueta(fra[1], 19, 180, 1590, 2400);
    for (const Caja& c : kCajas)
        if (c.marco >= 1) crearCaja(c);

    imgAviso = new QLabel(this);
    Diseno::Colocar(imgAviso, QStringLiteral("imgAviso"), -1, 120, 6660, 480, 480);
    imgAviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(imgAviso->size()));
    lblAviso[0] = new QLabel(this);
    Diseno::Colocar(lblAviso[0], QStringLiteral("lblAviso"), 0, 660, 6600, 5400, 600);
    lblAviso[0]->setWordWrap(true);

    const int botones[3][3] = {{6240, 6660, 1200}, {7560, 6660, 1200}, {8880, 6660, 405}};
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = new QPushButton(this);
        Diseno::Colocar(Cmd[i], QStringLiteral("Cmd"), i, botones[i][0], botones[i][1], botones[i][2], 405);
    }
    Cmd[2]->setText(QStringLiteral("?"));
}

F_DECLARANTE::~F_DECLARANTE() = default;

ctlTextBox* F_DECLARANTE::txt(int i) const {
    return i >= 0 && i < 21 ? m_txt[i] : nullptr;
}

void F_DECLARANTE::loadExtra() {
    if (booSoloVer) {
        fra[0]->setEnabled(false);
        fra[1]->setEnabled(false);
        Cmd[0]->setEnabled(false);
    }
    if (colDatos->count() > 0) {
        // The NIF of a stored declarant changes only through its own dialog.
        varGlobal().objGestorPantallas->BloquearCampo(kObjeto, QStringLiteral("NIF"), this,
                                                      strNombrePantalla());
        return;
    }
    auto registro = std::make_shared<DataObject>(kObjeto);
    m_objDeclarante.booNuevo(*registro);
    colDatos->addObject(registro, kObjeto);
    m_booNuevo = true;
}

void F_DECLARANTE::afterLoad() {
    if (m_booNuevo) {
        opt[2]->setChecked(true);
        opt_Click(2);
    }
    // The epigraph is completed and described as if its box had been left.
    const int indice = intIndice(kObjeto, QStringLiteral("ACT_EPI"));
    if (indice >= 0) txt_LostFocus(indice);
}

bool F_DECLARANTE::booGuardar(Rol) {
    return m_objDeclarante.booMEM_BAS(colDatos, m_booNuevo, strIdioma);
}

void F_DECLARANTE::opt_Click(int index) {
    trappedVoid(QStringLiteral("opt_Click"), [&] {
        if (index != 3) return;
        ctlTextBox* epigrafe = caja(QStringLiteral("ACT_EPI"));
        if (!epigrafe || epigrafe->Text().isEmpty()) return;
        VarGlobal& g = varGlobal();
        bool permitido = false;
        g.objGestorIVA->ComprobarEpigrafeSimplificado(*colDatos, permitido);
        if (permitido) return;
        if (msgBox(g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 59, strIdioma),
                   Msg::YesNo | Msg::Question, windowTitle()) == Msg::Yes)
            cmdL_Click(2);
    });
}

// ---- Look-ups

void F_DECLARANTE::SeccionElegida(bool booCero) {
    GestorPantallas& pantallas = *varGlobal().objGestorPantallas;
    if (booCero) {
        // Section "0" has no epigraphs: the user describes the activity.
        if (ctlTextBox* c = caja(QStringLiteral("ACT_EPI"))) c->Text(QStringLiteral("000000"));
        pantallas.DesbloquearCampo(kObjeto, QStringLiteral("ACT_DES"), this, strNombrePantalla());
    } else {
        pantallas.BloquearCampo(kObjeto, QStringLiteral("ACT_DES"), this, strNombrePantalla());
    }
}

void F_DECLARANTE::cmdL_Click(int index) {
    // The look-ups report their failures in a box without a title.
    trappedVoid(QString(), [&] {
        VarGlobal& g = varGlobal();
        GestorPantallas& pantallas = *g.objGestorPantallas;
        QString codigo, descripcion;
        const bool simplificado = opt[3]->isChecked();
        if (index == 0 || index == 1) {
            const ListaDireccion& l = kListas[index];
            const auto lista = g.colListas->object<Collection>(QLatin1String(l.lista));
            if (!pantallas.booSeleccionarDeLista(
                    *lista, strIdioma, codigo, descripcion,
                    textFor(strIdioma, QString::fromUtf8(l.tituloC), QString::fromUtf8(l.tituloE))))
                return;
            if (ctlTextBox* c = caja(QLatin1String(l.campo))) {
                c->Text(l.muestraCodigo ? codigo : descripcion);
                c->strCodigo(codigo);
                c->SetFocus();
            }
        } else if (index == 2) {
            if (simplificado) {
                // The simplified regime has one section: no list to choose from.
                codigo = QStringLiteral("1");
            } else if (!pantallas.booSeleccionarDeLista(
                           *g.colListas->object<Collection>(QStringLiteral("SECCIONES")), strIdioma, codigo,
                           descripcion,
                           g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 64, strIdioma))) {
                return;
            }
            if (ctlTextBox* c = caja(QStringLiteral("ACT_CL"))) {
                c->Text(codigo);
                c->SetFocus();
            }
            if (!trimBlanks(codigo).isEmpty())
                for (const char* campo : {"ACT_EPI", "ACT_DES"})
                    if (ctlTextBox* c = caja(QLatin1String(campo))) c->Text(QString());
            SeccionElegida(booSeccionCero(codigo));
            if (simplificado) cmdL_Click(3);
        } else if (index == 3) {
            ctlTextBox* seccionCaja = caja(QStringLiteral("ACT_CL"));
            const QString seccion = seccionCaja ? seccionCaja->Text() : QString();
            if (simplificado && seccion != QLatin1String("1") && seccionCaja)
                seccionCaja->Text(QStringLiteral("1"));
            CollectionPtr lista;
            if (!g.objGestorIVA->booListaEpigrafes(seccion, lista, true, simplificado) || !lista) return;
            const QString titulo =
                simplificado ? g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 63, strIdioma)
                             : g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 62, strIdioma) +
                                   QLatin1Char(' ') + seccion;
            if (!pantallas.booSeleccionarDeLista(*lista, strIdioma, codigo, descripcion, titulo)) return;
            for (const auto& [campo, valor] :
                 {std::pair{"ACT_EPI", codigo}, std::pair{"ACT_DES", descripcion}})
                if (ctlTextBox* c = caja(QLatin1String(campo))) {
                    c->Text(valor);
                    c->SetFocus();
                }
        }
    });
}

// ---- Leave checks

// A code that its list refuses empties the box and opens the pick list once the check is over.
bool F_DECLARANTE::booCodigoValido(ctlTextBox* c, const QString& lista, int busqueda) {
    VarGlobal& g = varGlobal();
    ListaErroresPtr errores;
    sinAviso([&] { errores = g.objGestorErrores->objNuevaListaErrores(); });
    if (!errores) errores = std::make_shared<ListaErrores>();
    bool ok = false;
    g.objGestorIVA->ValidarCodigoLista(c->Text(), *errores, lista, ok);
    if (ok) return true;
    c->Text(QString());
    despues([this, busqueda] { cmdL_Click(busqueda); });
    return false;
}

bool F_DECLARANTE::beforeLeave(int index) {
    ctlTextBox* c = txt(index);
    if (!c) return false;
    VarGlobal& g = varGlobal();
    // The box is the one bound to that field.
    auto es = [&](const char* campo) { return caja(QLatin1String(campo)) == c; };
    // The NIF is padded with zeros; a new declarant may not take a stored one's.
    if (es("NIF")) {
        QString texto = c->Text();
        while (texto.length() < 9)
            texto.prepend(QLatin1Char('0'));
        sinAviso([&] { c->Text(texto); });
        if (!m_booNuevo) return false;
        bool existe = false;
        sinAviso([&] {
            Collection filas;
            existe =
                g.objBDEscritura->booConsultar(
                    SentenciaSQL(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {Value(texto)}),
                    filas) &&
                filas.count() >= 1;
        });
        if (!existe) return false;
        sinAviso([&] {
            msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 4, strIdioma), Msg::Information,
                   windowTitle());
        });
        sinAviso([&] { c->Text(QString()); });
        sinAviso([&] { c->SetFocus(); });
        return false;
    }
    // The address codes are checked against their lists, without a recalculation.
    if (es("SIGLAS")) {
        sinAviso([&] { booCodigoValido(c, QStringLiteral("SIGLAS"), 0); });
        return false;
    }
    if (es("PROVINCIA")) {
        sinAviso([&] {
            if (trimBlanks(c->Text()).toUpper() == QLatin1String("VENZARA"))
                c->Text(QStringLiteral("VENZARO"));
        });
        sinAviso([&] { booCodigoValido(c, QStringLiteral("PROVINCIA"), 1); });
        return false;
    }
    if (es("ACT_CL")) {
        sinAviso([&] { booCodigoValido(c, QStringLiteral("SECCION"), 2); });
        sinAviso([&] { SeccionElegida(c->Text() == QLatin1String("0")); });
    } else if (es("ACT_EPI")) {
        // The epigraph is completed to five digits and described, or refused with its pick list.
        sinAviso([&] {
            QString texto = c->Text();
            while (texto.length() < 5)
                texto.append(QLatin1Char('0'));
            c->Text(texto);
            ctlTextBox* s = caja(QStringLiteral("ACT_CL"));
            ctlTextBox* descripcion = caja(QStringLiteral("ACT_DES"));
            const QString sec = s ? s->Text() : QString();
            if (sec == QLatin1String("0")) {
                if (descripcion) {
                    descripcion->Enabled(true);
                    descripcion->SetFocus();
                }
                return;
            }
            QString des;
            bool ok = false;
            g.objGestorIVA->booValidarEpigrafe(sec, sec + texto, des, ok);
            if (!ok) {
                c->Text(QString());
                des.clear();
                despues([this] { cmdL_Click(3); });
            }
            if (descripcion) descripcion->Text(des);
        });
    }
    return true;
}

#include "F_DECLARANTE.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/EnterAsTab.h"
#include "library/ctlTextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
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

// The leave-check goes on past a failed step without a message.
template <class F> void sinAviso(F&& paso) {
    try {
        paso();
    } catch (...) {
    }
}

} // namespace

F_DECLARANTE::F_DECLARANTE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_DECLARANTE"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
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
        const int indice = c.indice;
        connect(caja, &ctlTextBox::Change, this, [this] { m_booCambiado = true; });
        connect(caja, &ctlTextBox::LostFocus, this, [this, indice] { txt_LostFocus(indice); });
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
        // Enter moves to the next box and never presses a button.
        Cmd[i]->setAutoDefault(false);
        Cmd[i]->setDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Cmd[2]->setText(QStringLiteral("?"));

    new EnterAsTab(this);
}

F_DECLARANTE::~F_DECLARANTE() = default;

ctlTextBox* F_DECLARANTE::txt(int i) const {
    return i >= 0 && i < 21 ? m_txt[i] : nullptr;
}

void F_DECLARANTE::showEvent(QShowEvent* event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_DECLARANTE::Form_Load() {
    StepRunner pasos(QStringLiteral("Carga de Pantalla"));
    VarGlobal& g = varGlobal();
    pasos.step([&] {
        g.objGestorPantallas->colPantallasInicio(m_strPantalla)
            ->booInicializarPantalla(this, strIdioma, true);
    });
    pasos.step(
        [&] { g.objGestorPantallas->ConfigurarCampos(this, *g.objGestorObjetos, m_strPantalla, strIdioma); });
    pasos.step([&] {
        g.objGestorPantallas->BloquearCampo(kObjeto, QStringLiteral("ACT_DES"), this, m_strPantalla);
    });
    pasos.step([&] {
        if (!booSoloVer) return;
        fra[0]->setEnabled(false);
        fra[1]->setEnabled(false);
        Cmd[0]->setEnabled(false);
    });
    pasos.step([&] {
        if (colDatos->count() > 0) {
            // The NIF of a stored declarant changes only through its own dialog.
            g.objGestorPantallas->BloquearCampo(kObjeto, QStringLiteral("NIF"), this, m_strPantalla);
        } else {
            auto registro = std::make_shared<DataObject>(kObjeto);
            m_objDeclarante.booNuevo(*registro);
            colDatos->addObject(registro, kObjeto);
            m_booNuevo = true;
        }
    });
    pasos.step([&] { MEM_PAN(); });
    pasos.step([&] {
        if (!m_booNuevo) return;
        opt[2]->setChecked(true);
        opt_Click(2);
    });
    // The epigraph is completed and described as if its box had been left.
    pasos.step([&] {
        const int indice = intIndice(QStringLiteral("ACT_EPI"));
        if (indice >= 0) txt_LostFocus(indice);
    });
}

void F_DECLARANTE::Cmd_Click(int index) {
    trappedVoid(QStringLiteral("Acción"), [&] {
        VarGlobal& g = varGlobal();
        switch (index) {
        case 0: {
            PAN_MEM();
            const ListaErroresPtr errores = g.objGestorErrores->objNuevaListaErrores();
            if (g.objGestorIVA->booValidarPantalla(*colDatos, *errores, m_strPantalla, nullptr)) {
                if (m_objDeclarante.booMEM_BAS(colDatos, m_booNuevo, strIdioma)) {
                    m_booCerrando = true;
                    QDialog::accept();
                }
                return;
            }
            QString objeto, campo;
            QARNO_MAIN::MostrarError(errores, strIdioma, windowTitle(), objeto, campo);
            if (QARNO_MAIN::booExisteControl(objeto, campo, m_strPantalla))
                g.objGestorPantallas->EnfocarCampo(objeto, campo, this, m_strPantalla);
            return;
        }
        case 1:
            m_booCerrando = true;
            QDialog::reject();
            return;
        case 2:
            g.frmPrincipal().MostrarAyuda(QStringLiteral("IVA"), QStringLiteral("DATDEC"));
            return;
        default:
            return;
        }
    });
}

void F_DECLARANTE::reject() {
    Cmd_Click(1);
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
        const int respuesta =
            msgBox(g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 59, strIdioma),
                   Msg::YesNo | Msg::Question, windowTitle());
        if (respuesta != Msg::Yes) return;
        m_booSimplificado = true;
        cmdL_Click(2);
    });
}

void F_DECLARANTE::PAN_MEM() {
    StepRunner pasos(QStringLiteral("PAN->MEM"));
    VarGlobal& g = varGlobal();
    pasos.step([&] {
        g.objGestorPantallas->colPantallas(m_strPantalla)
            ->booPAN_MEM(this, colDatos, g.objGestorObjetos.ref(), strIdioma);
    });
    pasos.step([&] { g.objGestorIVA->CalcularPantalla(*colDatos, m_strPantalla); });
}

void F_DECLARANTE::MEM_PAN() {
    StepRunner pasos(QStringLiteral("MEM->PAN"));
    VarGlobal& g = varGlobal();
    pasos.step([&] {
        g.objGestorPantallas->colPantallas(m_strPantalla)
            ->boomem_pan(this, colDatos, g.objGestorObjetos.ref(), strIdioma);
    });
    // What the transfer itself wrote into the boxes is no change of the user's.
    m_booCambiado = false;
}

ctlTextBox* F_DECLARANTE::caja(const QString& strCampo) {
    QWidget* control = nullptr;
    if (!varGlobal().objGestorPantallas->booObtenerControl(this, m_strPantalla, kObjeto, strCampo, control))
        return nullptr;
    return qobject_cast<ctlTextBox*>(control);
}

int F_DECLARANTE::intIndice(const QString& strCampo) {
    ctlTextBox* c = caja(strCampo);
    return c ? GrupoControles::intIndice(c) : -1;
}

void F_DECLARANTE::PedirBusqueda(int index) {
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            if (!m_booCerrando && isVisible()) cmdL_Click(index);
        },
        Qt::QueuedConnection);
}

// ---- Look-ups

void F_DECLARANTE::cmdL_Click(int index) {
    // The look-ups report their failures in a box without a title.
    trappedVoid(QString(), [&] {
        VarGlobal& g = varGlobal();
        GestorPantallas& pantallas = *g.objGestorPantallas;
        const Collection& listas = *g.colListas;
        QString codigo, descripcion;
        switch (index) {
        case 0: {
            const auto lista = listas.object<Collection>(QStringLiteral("SIGLAS"));
            if (!pantallas.booSeleccionarDeLista(
                    *lista, strIdioma, codigo, descripcion,
                    textFor(strIdioma, QStringLiteral("Siglas"), QStringLiteral("Siglak"))))
                return;
            if (ctlTextBox* c = caja(QStringLiteral("SIGLAS"))) {
                c->Text(codigo);
                c->strCodigo(codigo);
                c->SetFocus();
            }
            return;
        }
        case 1: {
            const auto lista = listas.object<Collection>(QStringLiteral("PROVINCIAS"));
            if (!pantallas.booSeleccionarDeLista(
                    *lista, strIdioma, codigo, descripcion,
                    textFor(strIdioma, QStringLiteral("Provincias"), QStringLiteral("Probintziak"))))
                return;
            if (ctlTextBox* c = caja(QStringLiteral("PROVINCIA"))) {
                c->Text(descripcion);
                c->strCodigo(codigo);
                c->SetFocus();
            }
            return;
        }
        case 2: {
            const QString titulo = g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 64, strIdioma);
            m_booSimplificado = opt[3]->isChecked();
            if (m_booSimplificado) {
                // The simplified regime has one section: no list to choose from.
                codigo = QStringLiteral("1");
            } else {
                const auto lista = listas.object<Collection>(QStringLiteral("SECCIONES"));
                if (!pantallas.booSeleccionarDeLista(*lista, strIdioma, codigo, descripcion, titulo)) return;
            }
            if (ctlTextBox* c = caja(QStringLiteral("ACT_CL"))) {
                c->Text(codigo);
                c->SetFocus();
            }
            if (!trimBlanks(codigo).isEmpty()) {
                if (ctlTextBox* c = caja(QStringLiteral("ACT_EPI"))) c->Text(QString());
                if (ctlTextBox* c = caja(QStringLiteral("ACT_DES"))) c->Text(QString());
            }
            if (booSeccionCero(codigo)) {
                // Section "0" has no epigraphs: the user describes the activity.
                if (ctlTextBox* c = caja(QStringLiteral("ACT_EPI"))) c->Text(QStringLiteral("000000"));
                pantallas.DesbloquearCampo(kObjeto, QStringLiteral("ACT_DES"), this, m_strPantalla);
            } else {
                pantallas.BloquearCampo(kObjeto, QStringLiteral("ACT_DES"), this, m_strPantalla);
            }
            if (m_booSimplificado) cmdL_Click(3);
            return;
        }
        case 3: {
            m_booSimplificado = opt[3]->isChecked();
            ctlTextBox* seccionCaja = caja(QStringLiteral("ACT_CL"));
            const QString seccion = seccionCaja ? seccionCaja->Text() : QString();
            if (m_booSimplificado && seccion != QLatin1String("1") && seccionCaja)
                seccionCaja->Text(QStringLiteral("1"));
            CollectionPtr lista;
            if (!g.objGestorIVA->booListaEpigrafes(seccion, lista, true, m_booSimplificado) || !lista) return;
            const QString titulo =
                m_booSimplificado
                    ? g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 63, strIdioma)
                    : g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 62, strIdioma) +
                          QLatin1Char(' ') + seccion;
            if (!pantallas.booSeleccionarDeLista(*lista, strIdioma, codigo, descripcion, titulo)) return;
            if (ctlTextBox* c = caja(QStringLiteral("ACT_EPI"))) {
                c->Text(codigo);
                c->SetFocus();
            }
            if (ctlTextBox* c = caja(QStringLiteral("ACT_DES"))) {
                c->Text(descripcion);
                c->SetFocus();
            }
            return;
        }
        default:
            return;
        }
    });
}

// ---- Leave-check

void F_DECLARANTE::txt_LostFocus(int index) {
    // A check that moves the focus or opens a box does not run itself again.
    if (m_comprobando.contains(index)) return;
    m_comprobando.insert(index);
    struct Fin {
        QSet<int>& s;
        int i;
        ~Fin() { s.remove(i); }
    } fin{m_comprobando, index};

    VarGlobal& g = varGlobal();
    ListaErroresPtr errores;
    sinAviso([&] { errores = g.objGestorErrores->objNuevaListaErrores(); });
    if (!errores) errores = std::make_shared<ListaErrores>();
    auto comprobarCodigo = [&](ctlTextBox* c, const QString& lista, int busqueda) {
        bool ok = false;
        g.objGestorIVA->ValidarCodigoLista(c->Text(), *errores, lista, ok);
        if (ok) return;
        c->Text(QString());
        PedirBusqueda(busqueda);
    };

    const int nif = intIndice(QStringLiteral("NIF"));
    const int siglas = intIndice(QStringLiteral("SIGLAS"));
    const int provincia = intIndice(QStringLiteral("PROVINCIA"));
    const int seccion = intIndice(QStringLiteral("ACT_CL"));
    const int epigrafe = intIndice(QStringLiteral("ACT_EPI"));
    ctlTextBox* c = m_txt[qBound(0, index, 20)];
    if (!c) return;

    if (index == nif) {
        QString texto = c->Text();
        while (texto.length() < 9)
            texto.prepend(QLatin1Char('0'));
        sinAviso([&] { c->Text(texto); });
        if (!m_booNuevo) return;
        bool existe = false;
        sinAviso([&] {
            Collection filas;
            existe =
                g.objBDEscritura->booConsultar(
                    SentenciaSQL(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {Value(texto)}),
                    filas) &&
                filas.count() >= 1;
        });
        if (!existe) return;
        sinAviso([&] {
            msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 4, strIdioma), Msg::Information,
                   windowTitle());
        });
        sinAviso([&] { c->Text(QString()); });
        sinAviso([&] { c->SetFocus(); });
        return;
    }
    if (index == siglas) {
        sinAviso([&] { comprobarCodigo(c, QStringLiteral("SIGLAS"), 0); });
        return;
    }
    if (index == provincia) {
        sinAviso([&] {
            if (trimBlanks(c->Text()).toUpper() == QLatin1String("VENZARA"))
                c->Text(QStringLiteral("VENZARO"));
        });
        sinAviso([&] { comprobarCodigo(c, QStringLiteral("PROVINCIA"), 1); });
        return;
    }
    if (index == seccion) {
        sinAviso([&] { comprobarCodigo(c, QStringLiteral("SECCION"), 2); });
        sinAviso([&] {
            if (c->Text() == QLatin1String("0")) {
                g.objGestorPantallas->DesbloquearCampo(kObjeto, QStringLiteral("ACT_DES"), this,
                                                       m_strPantalla);
                if (ctlTextBox* e = caja(QStringLiteral("ACT_EPI"))) e->Text(QStringLiteral("000000"));
            } else {
                g.objGestorPantallas->BloquearCampo(kObjeto, QStringLiteral("ACT_DES"), this, m_strPantalla);
            }
        });
    } else if (index == epigrafe) {
        sinAviso([&] {
            QString texto = c->Text();
            while (texto.length() < 5)
                texto.append(QLatin1Char('0'));
            c->Text(texto);
            ctlTextBox* s = caja(QStringLiteral("ACT_CL"));
            ctlTextBox* descripcion = caja(QStringLiteral("ACT_DES"));
            const QString sec = s ? s->Text() : QString();
            if (sec != QLatin1String("0")) {
                QString des;
                bool ok = false;
                g.objGestorIVA->booValidarEpigrafe(sec, sec + texto, des, ok);
                if (ok) {
                    if (descripcion) descripcion->Text(des);
                } else {
                    c->Text(QString());
                    if (descripcion) descripcion->Text(QString());
                    PedirBusqueda(3);
                }
            } else if (descripcion) {
                descripcion->Enabled(true);
                descripcion->SetFocus();
            }
        });
    }
    // Any change since the screen was last filled: recalculate and show the result.
    if (m_booCambiado) {
        sinAviso([&] { PAN_MEM(); });
        sinAviso([&] { MEM_PAN(); });
    }
}

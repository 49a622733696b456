#include "F_DECLARANTE.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/AnchosRejilla.h"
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

// Design of the screen, in twips, in the order the focus moves: the boxes
// of each frame with their labels (240 twips above), each look-up button
// right of its box, the tax-situation options before the bank account. The
// captions of a row keep to their boxes, which stand apart, so that in
// either language each caption ends clear of the next one.
using Diseno::Tipo;
using Diseno::twips;
const Diseno::FilaDiseno kDiseno[] = {
    {"fra", 0, Tipo::Marco, nullptr, twips(120, 120, 9240, 3000)},
    {"fra", 1, Tipo::Marco, nullptr, twips(120, 3240, 9240, 1980)},
    {"fra", 2, Tipo::Marco, nullptr, twips(120, 5340, 9240, 1140)},
    {"txt", 0, Tipo::Caja, "fra_0", twips(180, 540, 1500, 315)},
    {"lbl", 0, Tipo::Etiqueta, "fra_0", twips(180, 300, 1500, 240)},
    {"txt", 1, Tipo::Caja, "fra_0", twips(1860, 540, 7200, 315)},
    {"lbl", 1, Tipo::Etiqueta, "fra_0", twips(1860, 300, 7200, 240)},
    {"txt", 2, Tipo::Caja, "fra_0", twips(180, 1200, 540, 315)},
    {"lbl", 2, Tipo::Etiqueta, "fra_0", twips(180, 960, 900, 240)},
    {"cmdL", 0, Tipo::Boton, "fra_0", twips(735, 1200, 300, 315)},
    {"txt", 3, Tipo::Caja, "fra_0", twips(1140, 1200, 3900, 315)},
    {"lbl", 3, Tipo::Etiqueta, "fra_0", twips(1140, 960, 3900, 240)},
    {"txt", 4, Tipo::Caja, "fra_0", twips(5160, 1200, 840, 315)},
    {"lbl", 4, Tipo::Etiqueta, "fra_0", twips(5160, 960, 840, 240)},
    {"txt", 6, Tipo::Caja, "fra_0", twips(6120, 1200, 900, 315)},
    {"lbl", 6, Tipo::Etiqueta, "fra_0", twips(6120, 960, 900, 240)},
    {"txt", 7, Tipo::Caja, "fra_0", twips(7140, 1200, 900, 315)},
    {"lbl", 7, Tipo::Etiqueta, "fra_0", twips(7140, 960, 900, 240)},
    {"txt", 8, Tipo::Caja, "fra_0", twips(8160, 1200, 900, 315)},
    {"lbl", 8, Tipo::Etiqueta, "fra_0", twips(8160, 960, 900, 240)},
    {"txt", 9, Tipo::Caja, "fra_0", twips(180, 1860, 2400, 315)},
    {"lbl", 9, Tipo::Etiqueta, "fra_0", twips(180, 1620, 2400, 240)},
    {"cmdL", 1, Tipo::Boton, "fra_0", twips(2595, 1860, 300, 315)},
    {"txt", 10, Tipo::Caja, "fra_0", twips(3000, 1860, 3180, 315)},
    {"lbl", 10, Tipo::Etiqueta, "fra_0", twips(3000, 1620, 3180, 240)},
    {"txt", 11, Tipo::Caja, "fra_0", twips(6300, 1860, 1260, 315)},
    {"lbl", 11, Tipo::Etiqueta, "fra_0", twips(6300, 1620, 1260, 240)},
    {"txt", 12, Tipo::Caja, "fra_0", twips(7680, 1860, 1380, 315)},
    {"lbl", 12, Tipo::Etiqueta, "fra_0", twips(7680, 1620, 1380, 240)},
    {"txt", 17, Tipo::Caja, "fra_0", twips(180, 2520, 8880, 315)},
    {"lbl", 14, Tipo::Etiqueta, "fra_0", twips(180, 2280, 8880, 240)},
    {"lbl", 18, Tipo::Etiqueta, "fra_1", twips(180, 300, 3000, 240)},
    {"opt", 0, Tipo::Opcion, "fra_1", twips(180, 600, 4500, 285)},
    {"opt", 1, Tipo::Opcion, "fra_1", twips(180, 900, 4500, 285)},
    {"opt", 2, Tipo::Opcion, "fra_1", twips(4800, 600, 4200, 285)},
    {"opt", 3, Tipo::Opcion, "fra_1", twips(4800, 900, 4200, 285)},
    {"lbl", 19, Tipo::Etiqueta, "fra_1", twips(180, 1590, 2400, 240)},
    {"txt", 16, Tipo::Caja, "fra_1", twips(2640, 1560, 1080, 315)},
    {"lbl", 20, Tipo::Etiqueta, "fra_1", twips(2640, 1320, 1080, 240)},
    {"txt", 18, Tipo::Caja, "fra_1", twips(3840, 1560, 900, 315)},
    {"lbl", 22, Tipo::Etiqueta, "fra_1", twips(3840, 1320, 900, 240)},
    {"txt", 19, Tipo::Caja, "fra_1", twips(4860, 1560, 600, 315)},
    {"lbl", 23, Tipo::Etiqueta, "fra_1", twips(4860, 1320, 600, 240)},
    {"txt", 20, Tipo::Caja, "fra_1", twips(5580, 1560, 2100, 315)},
    {"lbl", 24, Tipo::Etiqueta, "fra_1", twips(5580, 1320, 2100, 240)},
    {"txt", 13, Tipo::Caja, "fra_2", twips(180, 540, 540, 315)},
    {"lbl", 15, Tipo::Etiqueta, "fra_2", twips(180, 300, 900, 240)},
    {"cmdL", 2, Tipo::Boton, "fra_2", twips(735, 540, 300, 315)},
    {"txt", 14, Tipo::Caja, "fra_2", twips(1200, 540, 1080, 315)},
    {"lbl", 16, Tipo::Etiqueta, "fra_2", twips(1200, 300, 1080, 240)},
    {"cmdL", 3, Tipo::Boton, "fra_2", twips(2295, 540, 300, 315)},
    {"txt", 15, Tipo::Caja, "fra_2", twips(2760, 540, 6300, 315)},
    {"lbl", 17, Tipo::Etiqueta, "fra_2", twips(2760, 300, 6300, 240)},
    {"imgAviso", -1, Tipo::Etiqueta, nullptr, twips(120, 6660, 480, 480)},
    {"lblAviso", 0, Tipo::Etiqueta, nullptr, twips(660, 6600, 5400, 600)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(6240, 6660, 1200, 405)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(7560, 6660, 1200, 405)},
    {"Cmd", 2, Tipo::Boton, nullptr, twips(8880, 6660, 405, 405)},
};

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

F_DECLARANTE::F_DECLARANTE(QWidget* parent)
    : DataScreen(QStringLiteral("F_DECLARANTE"), kDiseno, Diseno::Foco::PorFilas, parent) {
    colDatos = DataSet::create();
    ajustes.botones = {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Ayuda}};
    ajustes.strMarcadorAyuda = QStringLiteral("DATDEC");
    ajustes.strTituloCarga = QStringLiteral("Carga de Pantalla");
    ajustes.strTituloBotones = QStringLiteral("Acción");
    ajustes.bloqueados = {{kObjeto, QStringLiteral("ACT_DES")}};
    setFixedSize(twipsToPixels(9480), twipsToPixels(7260));

    const Diseno::Controles& c = controles();
    for (int i = 0; i < 4; ++i) {
        cmdL[i] = c.control<QPushButton>(QStringLiteral("cmdL"), i);
        cmdL[i]->setText(QStringLiteral("..."));
        // Reached with the mouse; the Tab key goes from box to box.
        cmdL[i]->setFocusPolicy(Qt::ClickFocus);
        connect(cmdL[i], &QPushButton::clicked, this, [this, i] { cmdL_Click(i); });
        opt[i] = c.control<QRadioButton>(QStringLiteral("opt"), i);
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        fra[i] = c.control<QGroupBox>(QStringLiteral("fra"), i);
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
    }
    Cmd[2]->setText(QStringLiteral("?"));
    imgAviso = c.control<QLabel>(QStringLiteral("imgAviso"));
    imgAviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(imgAviso->size()));
    lblAviso[0] = c.control<QLabel>(QStringLiteral("lblAviso"), 0);
    lblAviso[0]->setWordWrap(true);
}

F_DECLARANTE::~F_DECLARANTE() = default;

void F_DECLARANTE::loadExtra() {
    // The name's box shows the longest name it holds whole: its caption and
    // the frames below widen with it, the screen grows and its buttons keep
    // to its right edge.
    Diseno::intEnsancharAlCampo(
        txt(1), kObjeto, QStringLiteral("NOMBRE"),
        {{controles().control<QLabel>(QStringLiteral("lbl"), 1), fra[1], fra[2]}, {Cmd[0], Cmd[1], Cmd[2]}});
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

bool F_DECLARANTE::store(Rol, const DataSetPtr&) {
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
            CollectionPtr lista;
            if (!g.objGestorIVA->booListaEpigrafes(seccion, lista, true, simplificado) || !lista) return;
            const QString titulo =
                simplificado ? g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 63, strIdioma)
                             : g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 62, strIdioma) +
                                   QLatin1Char(' ') + seccion;
            if (!pantallas.booSeleccionarDeLista(*lista, strIdioma, codigo, descripcion, titulo)) return;
            // The simplified regime's epigraphs are of section "1": the
            // section comes with the one picked. A look-up that ends without
            // a pick (no list, or the list closed) leaves the activity as it
            // stands, an empty one too.
            if (simplificado && seccion != QLatin1String("1") && seccionCaja)
                seccionCaja->Text(QStringLiteral("1"));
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
    listaTrasRechazo(c, [this, busqueda] { cmdL_Click(busqueda); });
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
        if (!clsDeclarante::booExisteNif(texto)) return false;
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
                // Without a section there is no list to choose from: nothing
                // comes, and nothing waits for it (a button or its key acts).
                if (!trimBlanks(sec).isEmpty()) listaTrasRechazo(c, [this] { cmdL_Click(3); });
            }
            // The epigraph's description as stored, in either language, is
            // kept as the data it is: a declarant opened in the other
            // language is stored as it was.
            auto laNombra = [&](const QString& idioma) {
                QString en;
                return g.objGestorIVA->booValidarEpigrafe(sec, sec + texto, en, idioma) &&
                       en == descripcion->Text();
            };
            if (descripcion && !(ok && (laNombra(QStringLiteral("C")) || laNombra(QStringLiteral("E")))))
                descripcion->Text(des);
        });
    }
    return true;
}

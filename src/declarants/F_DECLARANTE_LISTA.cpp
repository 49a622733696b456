#include "F_DECLARANTE_LISTA.h"

#include "FiltroDeclarantes.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "forms/AnchosRejilla.h"
#include "forms/Diseno.h"
#include "forms/Emblema.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/BFG_BAS.h"
#include "listcontrol/ListSettings.h"
#include "listcontrol/ctrlLista.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The frame that holds every control, in twips.
constexpr int kAnchoMarco = 12055;
constexpr int kAltoMarco = 5925;
constexpr int kAltoBoton = 405;
// The list's width: its columns of the NIF, the name and the tax situation
// (wide enough for the longest situation of either language).
constexpr int kAnchoLista = 9940;
// What stands right of the list moves with its width.
constexpr int kDerecha = kAnchoLista - 6840;
// The list's column of the declarant's name (column 0 holds the record number).
constexpr int kColumnaNombre = 2;

// The design, in twips, in the order the focus moves. The situation filter
// is wide enough for its longest entry in either language; the buttons down
// the right of the list are a little wider than the design's 1200 twips, so
// that every caption fits. The list area is kAnchoLista by 3235 twips: a
// page holds the header and 13 declarants.
using Diseno::Tipo;
using Diseno::twips;
const Diseno::FilaDiseno kDiseno[] = {
    {"Fra", 0, Tipo::Panel, nullptr, twips(90, 90, kAnchoMarco, kAltoMarco)},
    {"imgEscudo", -1, Tipo::Etiqueta, "Fra_0", twips(20, 100, 320, 315)},
    {"lblTitulo", 0, Tipo::Etiqueta, "Fra_0", twips(340, 100, 8590 + kDerecha, 315)},
    {"lbl", 0, Tipo::Etiqueta, "Fra_0", twips(240, 600, 1695, 240)},
    {"lbl", 1, Tipo::Etiqueta, "Fra_0", twips(2070, 600, 1695, 240)},
    {"lbl", 2, Tipo::Etiqueta, "Fra_0", twips(3870, 600, 3000, 240)},
    {"cbo", 0, Tipo::Combo, "Fra_0", twips(240, 840, 1095, 315)},
    {"cbo", 1, Tipo::Combo, "Fra_0", twips(2070, 840, 1095, 315)},
    {"cbo", 2, Tipo::Combo, "Fra_0", twips(3870, 840, 5400, 315)},
    {"lstDeclarantes", -1, Tipo::Propio, "Fra_0", twips(180, 1320, 7155 + kDerecha, 4335)},
    {"Cmd", 0, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 1380, 1365, kAltoBoton)},
    {"Cmd", 1, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 1830, 1365, kAltoBoton)},
    {"Cmd", 5, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 2280, 1365, kAltoBoton)},
    {"Cmd", 2, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 2730, 1365, kAltoBoton)},
    {"Cmd", 3, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 3300, 1365, kAltoBoton)},
    {"Cmd", 6, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 3750, 1365, kAltoBoton)},
    {"Cmd", 11, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 4200, 1365, kAltoBoton)},
    {"Cmd", 4, Tipo::Boton, "Fra_0", twips(7560 + kDerecha, 5310, 1365, kAltoBoton)},
    {"Cmd", 7, Tipo::Boton, "Fra_0", twips(5040 + kDerecha, 1330, 405, 315)},
};

} // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(QWidget* parent) : VentanaHija(QStringLiteral("MnuVacio"), parent) {
    setObjectName(QStringLiteral("F_DECLARANTE_LISTA"));
    setWindowTitle(QStringLiteral("Declarantes"));
    // Its pop-up menu: the letters for the selected declarant.
    mnuOtrasOpciones = AgregarMenu(QStringLiteral("mnuOtrasOpciones"), false);
    for (int i = 1; i <= 3; ++i) {
        mnuDocAdjuntos[i] = mnuOtrasOpciones->addAction(QString());
        mnuDocAdjuntos[i]->setObjectName(GrupoControles::strNombre(QStringLiteral("mnuDocAdjuntos"), i));
    }

    ListSettings ajustes;
    ajustes.set(QStringLiteral("WidthLista"), kAnchoLista);
    ajustes.set(QStringLiteral("HeightLista"), 3235);
    const Diseno::Controles c = Diseno::Construir(
        this, kDiseno,
        [&](const Diseno::FilaDiseno&, QWidget* padre) { return new ctrlLista(padre, &ajustes); },
        Diseno::Foco::PorFilas);
    Fra[0] = c.control<QFrame>(QStringLiteral("Fra"), 0);
    // The design's small type: the button captions fit their 1200 twips.
    QFont letra = Fra[0]->font();
    letra.setPointSize(8);
    Fra[0]->setFont(letra);

    imgEscudo = c.control<QLabel>(QStringLiteral("imgEscudo"));
    imgEscudo->setPixmap(pixEmblema(imgEscudo->size()));
    lblTitulo[0] = c.control<QLabel>(QStringLiteral("lblTitulo"), 0);
    lblTitulo[0]->setAutoFillBackground(true);
    lblTitulo[0]->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 128); color: white; padding-left: 4px;"));
    QFont titulo = lblTitulo[0]->font();
    titulo.setPointSize(12);
    titulo.setBold(true);
    lblTitulo[0]->setFont(titulo);

    for (int i = 0; i < 3; ++i) {
        lbl[i] = c.control<QLabel>(QStringLiteral("lbl"), i);
        cbo[i] = c.control<QComboBox>(QStringLiteral("cbo"), i);
        cbo[i]->setEditable(false);
        connect(cbo[i], &QComboBox::currentIndexChanged, this, [this, i] { cbo_Click(i); });
    }

    lstDeclarantes = c.control<ctrlLista>(QStringLiteral("lstDeclarantes"));
    lstDeclarantes->BeforePrint = [this] { lstDeclarantes_BeforePrint(); };
    connect(lstDeclarantes, &ctrlLista::DblClick, this, [this] { lstDeclarantes_DblClick(); });

    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 11})
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
    Cmd[7]->setText(QStringLiteral("?"));
    for (QPushButton* b : Cmd) {
        if (!b) continue;
        b->setAutoDefault(false);
        const int i = GrupoControles::intIndice(b);
        connect(b, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Cmd[7]->raise();
}

F_DECLARANTE_LISTA::~F_DECLARANTE_LISTA() = default;

// ---- Loading, activation, size and closing

void F_DECLARANTE_LISTA::showEvent(QShowEvent* event) {
    const bool primeraVez = !booCargado();
    VentanaHija::showEvent(event);
    if (!primeraVez) return;
    // Inside the main window the child frame tells when the window becomes active.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        connect(marco, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
                    if (!(antes & Qt::WindowActive) && (ahora & Qt::WindowActive)) Form_Activate();
                });
        if (marco->mdiArea() && marco->mdiArea()->activeSubWindow() == marco) Form_Activate();
    } else if (isActiveWindow()) {
        Form_Activate();
    }
}

bool F_DECLARANTE_LISTA::event(QEvent* e) {
    // A window of its own (no main window) is activated as any top-level window.
    if (e->type() == QEvent::WindowActivate && isWindow() && booCargado()) Form_Activate();
    return VentanaHija::event(e);
}

void F_DECLARANTE_LISTA::Form_Load() {
    StepRunner pasos(QStringLiteral("Carga Formulario"));
    VarGlobal& g = varGlobal();
    pasos.step([&] {
        g.objGestorPantallas->colPantallasInicio(QStringLiteral("F_DECLARANTE_LISTA"))
            ->booInicializarPantalla(this, strIdioma, true);
    });
    pasos.step([&] {
        ctrlLista& l = *lstDeclarantes;
        l.setBDRead(g.objBDLectura->dbBaseDatos());
        l.setBDWrite(g.objBDEscritura->dbBaseDatos());
        l.setObjFormulario(this);
        l.setIdioma(strIdioma);
        l.ConfigurarLista(QStringLiteral("LST01_ITEM"));
        // The buttons that need a declarant are off while the list is empty.
        for (int i : {1, 2, 3, 5, 6, 11})
            l.AddControlDependiente(QStringLiteral("Cmd"), i);
        l.setVisibleNReg(true);
        l.setVisibleSel(false);
        l.setFicheroINI(ProgramPaths::iniPath());
        l.booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr, QStringLiteral("ASC"));
        // The tax situation of the other language only narrows to nothing; its texts stay.
        l.OcultarColumna(spanishWhenC(strIdioma) ? 4 : 3, false);
    });
    pasos.step([&] { AjustarAnchoNombre(); });
    pasos.step([&] { lstDeclarantes->CargarDatos(); });
    pasos.step([&] { CargarValoresCombo(); });
    pasos.step([&] {
        if (colAcotacion && colAcotacion->count() > 0) RestaurarFiltros();
    });
    // The new-declarant screen opens once the list is on screen.
    pasos.step([&] {
        if (booNuevo) QTimer::singleShot(0, this, [this] { Cmd_Click(0); });
    });
}

void F_DECLARANTE_LISTA::Form_Activate() {
    try {
        lstDeclarantes->setStrNumRegistros(
            trimBlanks(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 74, strIdioma)));
    } catch (...) {
    }
    if (!booPrimeraActivacion) return;
    booPrimeraActivacion = false;
    if (strNifSeleccionado.isEmpty()) return;
    QTimer::singleShot(100, this, [this] {
        try {
            PosicionarNif(strNifSeleccionado);
        } catch (...) {
        }
    });
}

// The name column shows the longest name the declarant's name box takes:
// where the definition's width is too narrow for it in the list's font, the
// column widens, and the list, the frame and the title bar with it; what
// stands right of the list moves with its edge.
void F_DECLARANTE_LISTA::AjustarAnchoNombre() {
    ctrlLista& l = *lstDeclarantes;
    const int necesita = Diseno::intAnchoCelda(
        l.grdLista(), Diseno::strTextoMayor(QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE")));
    const int falta = necesita - l.ColWidth(kColumnaNombre);
    if (falta <= 0) return;
    l.setColWidth(kColumnaNombre, necesita);
    l.setWidthLista(l.WidthLista() + falta);
    Diseno::Arrastre arrastre{{lblTitulo[0]}, {}};
    for (QPushButton* b : Cmd)
        if (b) arrastre.mover.push_back(b);
    Diseno::Ensanchar(lstDeclarantes, falta, arrastre);
    Form_Resize();
}

void F_DECLARANTE_LISTA::resizeEvent(QResizeEvent* event) {
    VentanaHija::resizeEvent(event);
    Form_Resize();
}

void F_DECLARANTE_LISTA::Form_Resize() {
    trappedVoid(QStringLiteral("Form_Resize"), [&] {
        const int ancho = pixelsToTwips(width());
        const int alto = pixelsToTwips(height());
        // Centred, a button's height above the middle; never pushed out at the top or left.
        const int left = qMax(0, (ancho - Diseno::intWidth(Fra[0])) / 2);
        const int top = qMax(0, (alto - kAltoMarco) / 2 - kAltoBoton);
        Diseno::Mover(Fra[0], left, top);
    });
}

void F_DECLARANTE_LISTA::closeEvent(QCloseEvent* event) {
    try {
        lstDeclarantes->Terminar();
    } catch (...) {
    }
    VentanaHija::closeEvent(event);
}

void F_DECLARANTE_LISTA::lstDeclarantes_BeforePrint() {
    try {
        lstDeclarantes->setTipoImpresion(0);
        lstDeclarantes->setStrTituloImpresion(lblTitulo[0]->text());
        lstDeclarantes->setStrTituloModelo(QStringLiteral("IVA"));
        lstDeclarantes->setStrSubTituloImpresion(QString());
        lstDeclarantes->setIntTamanoFuenteImpresion(9);
    } catch (...) {
    }
}

// ---- Filter boxes

QString F_DECLARANTE_LISTA::strColumna(int index) const {
    switch (index) {
    case 0:
        return QStringLiteral("NOMBRE_DESDE");
    case 1:
        return QStringLiteral("NOMBRE_HASTA");
    default:
        return FiltroDeclarantes::strColumnaSituacion(strIdioma);
    }
}

QString F_DECLARANTE_LISTA::strOperador(int index) const {
    return index == 0 ? QStringLiteral(">=") : index == 1 ? QStringLiteral("<=") : QStringLiteral("=");
}

void F_DECLARANTE_LISTA::CargarValoresCombo() {
    trappedVoid(QStringLiteral("Cargar valores combo"), [&] {
        QString recordado[3];
        bool tenia[3] = {false, false, false};
        bool alguno = false;
        for (int i = 0; i < 3; ++i) {
            const QSignalBlocker bloqueo(cbo[i]);
            if (cbo[i]->count() > 0) {
                recordado[i] = cbo[i]->currentText();
                tenia[i] = alguno = true;
            }
            cbo[i]->clear();
        }
        Database& bd = *varGlobal().objBDEscritura->dbBaseDatos();
        // The situation filter from the index of the situations, so that a
        // large register is not read through before the list's first page shows.
        CargarCombo(2, [&] { return FiltroDeclarantes::SituacionesRegistradas(bd, strIdioma); });
        const auto letras = [&] {
            Collection filas;
            QStringList valores;
            if (BFG_BAS::booBAS_CargarColeccion(
                    bd, filas,
                    QStringLiteral("SELECT CODIGO FROM ABECEDARIO ORDER BY CODIGO COLLATE SPANISH"), 0,
                    QString()))
                for (int i = 1; i <= filas.count(); ++i)
                    valores << filas.objectAt<Collection>(i)->item(1).toText();
            return valores;
        };
        CargarCombo(0, letras);
        CargarCombo(1, letras);
        for (int i = 0; i < 3; ++i) {
            // A remembered entry that is gone falls back to the first one, so
            // that no filter the box cannot show stays in force.
            int indice = alguno && tenia[i] ? cbo[i]->findText(recordado[i]) : 0;
            if (indice < 0) indice = 0;
            {
                const QSignalBlocker bloqueo(cbo[i]);
                cbo[i]->setCurrentIndex(indice);
            }
            cbo_Click(i);
        }
    });
}

// "(Todos)" and the values, in their order.
void F_DECLARANTE_LISTA::CargarCombo(int index, const std::function<QStringList()>& valores) {
    trappedVoid(QStringLiteral("Cargar combo"), [&] {
        const QSignalBlocker bloqueo(cbo[index]);
        cbo[index]->addItem(textFor(strIdioma, QStringLiteral("(Todos)"), QStringLiteral("(Denak)")));
        cbo[index]->addItems(valores());
    });
}

void F_DECLARANTE_LISTA::cbo_Click(int index) {
    trappedVoid(QStringLiteral("Selección combo"), [&] {
        if (index < 0 || index > 2 || cbo[index]->currentIndex() < 0) return;
        const bool quitar = cbo[index]->currentIndex() == 0;
        const QString valor = cbo[index]->currentText();
        const QString campo = strColumna(index);
        const bool reemplazar = booFiltro[index];
        // "(Todos)" in a box that filters nothing changes nothing.
        if (!reemplazar && quitar) return;
        booFiltro[index] = !quitar;
        if (reemplazar || quitar)
            if (colAcotacion->contains(campo)) colAcotacion->remove(campo);
        if (!quitar) GuardarFiltro(FiltroDeclarantes::NuevoFiltro(valor, campo, strOperador(index)), campo);
        lstDeclarantes->setStrSQLWhere(strComponerSQLFiltro());
        lstDeclarantes->CargarDatos();
        PosicionarNif(strNifSeleccionado);
    });
}

void F_DECLARANTE_LISTA::RestaurarFiltros() {
    try {
        const QString claves[3] = {strColumna(0), strColumna(1), strColumna(2)};
        // A filter that no box can show any more is dropped rather than left
        // narrowing the list unseen: one of another language's column, or a
        // value that is no longer among its box's entries.
        QStringList quitar;
        for (const auto& e : colAcotacion->entries()) {
            int caja = -1;
            for (int i = 0; i < 3; ++i)
                if (e->key.compare(claves[i], Qt::CaseInsensitive) == 0) caja = i;
            QString valor;
            try {
                valor = e->value.as<Collection>()->text(QStringLiteral("VALOR"));
            } catch (...) {
                caja = -1;
            }
            if (caja < 0 || cbo[caja]->findText(valor) <= 0) quitar << e->key;
        }
        for (const QString& k : quitar)
            colAcotacion->remove(k);
        for (int i = 0; i < 3; ++i) {
            const Value* filtro = colAcotacion->find(claves[i]);
            if (!filtro) continue;
            const int indice = cbo[i]->findText(filtro->as<Collection>()->text(QStringLiteral("VALOR")));
            {
                const QSignalBlocker bloqueo(cbo[i]);
                cbo[i]->setCurrentIndex(indice);
            }
            cbo_Click(i);
        }
    } catch (...) {
    }
}

void F_DECLARANTE_LISTA::GuardarFiltro(const CollectionPtr& filtro, const QString& strCampo) {
    try {
        if (colAcotacion->contains(strCampo)) colAcotacion->remove(strCampo);
        colAcotacion->add(Value(filtro), strCampo);
    } catch (...) {
    }
}

QString F_DECLARANTE_LISTA::strComponerSQLFiltro() {
    return trapped(QStringLiteral("Componer SQL filtro"), QString(),
                   [&] { return FiltroDeclarantes::strComponerSQLFiltro(*colAcotacion); });
}

void F_DECLARANTE_LISTA::PosicionarNif(const QString& strNif) {
    if (strNif.isEmpty()) return;
    auto seleccion = std::make_shared<Collection>();
    lstDeclarantes->InicializarColeccionSeleccion(seleccion);
    lstDeclarantes->ModificarCampoElementoSel(seleccion, QStringLiteral("NIF"), Value(strNif));
    lstDeclarantes->Posicionar(seleccion);
}

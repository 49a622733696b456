/*
 * The program's main window. The constructor builds the menu bar with placeholder captions and
 * wires each entry to a handler. It also installs an application-wide F1 filter and follows the
 * MDI area's active child, so that the bar and the caption track that child. Show must be called
 * to load the window: it registers the window as the global main form, hands the area to
 * VentanaHija and runs Form_Load, which sets the texts, the language marks and which entries are
 * enabled according to serviciosPrograma(). The first activation defers the start-up notices to
 * the event loop. Closing is refused while children remain; otherwise it releases the globals
 * through QARNO_MAIN, and language changes run through CambiarIdioma into the texts, the tax
 * component, the concepts and the INI file.
 */
#include "Mdi.h"

#include "F_ATTCON.h"
#include "F_ESCUDO.h"
#include "F_INFOR.h"
#include "Main.h"
#include "components/GrupoControles.h"
#include "components/VisorAyuda.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/StandardTexts.h"
#include "core/Text.h"
#include "forms/Emblema.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VentanaHija.h"
#include "installation/clsGestorRed.h"
#include "library/BFG_FIC.h"
#include "library/BFG_FINI.h"
#include "library/B_Utilidades_Comun.h"
#include "pages/PaginaDeclaracion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

// The title of the box that refuses to close the program while child windows are open.
const QString kTitulo = QStringLiteral("Orvandia");

// The given menu or bar owns the new action. Its object name is built from the group and the
// index, which gives each entry an identity apart from its caption, since the caption starts as a
// placeholder. Entries outside an indexed group pass -1.
QAction* entrada(QWidget* menu, const QString& grupo, int indice, const QString& texto) {
    auto* accion = new QAction(texto, menu);
    accion->setObjectName(GrupoControles::strNombre(grupo, indice));
    menu->addAction(accion);
    return accion;
}

// The top-level menu is parented to the bar, so it goes when the window goes.
QMenu* menuPrincipal(QMenuBar* barra, const QString& nombre, const QString& texto) {
    auto* menu = new QMenu(texto, barra);
    menu->setObjectName(nombre);
    barra->addMenu(menu);
    return menu;
}

// F1 in any window of the program, modal ones included, calls back with
// the widget that had the key.
class TeclaAyuda : public QObject {
public:
    // The filter is installed on qApp rather than on the window, so it sees key presses in every
    // top-level window, including modal dialogs that are not children of the main window. It stays
    // installed for as long as its parent lives.
    TeclaAyuda(QObject* parent, std::function<void(QWidget*)> ayuda)
        : QObject(parent), m_ayuda(std::move(ayuda)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Only F1 key presses with no modifier that reach a widget are claimed. Every other event
        // passes on untouched.
        if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier) return false;
        // Auto-repeats are swallowed without calling back, so holding F1 opens help only once.
        // Returning true means the widget itself never sees F1.
        if (!tecla->isAutoRepeat()) m_ayuda(static_cast<QWidget*>(objeto));
        return true;
    }

private:
    std::function<void(QWidget*)> m_ayuda;
};

} // namespace

Mdi::Mdi(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDI"));
    // WA_DeleteOnClose is what makes the pointer that Main returns delete itself when the window
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("MDI_"));
    // The program's icon, drawn once where the program has set it.
    setWindowIcon(QApplication::windowIcon().isNull() ? iconoPrograma() : QApplication::windowIcon());
    // The filter is parented to this window, so F1 is no longer intercepted once the window is
    // gone.
    new TeclaAyuda(this, [this](QWidget* w) {
        // On a return page F1 opens the page's own help section, as its help
        // button does; anywhere else, the help file.
        auto* pagina = qobject_cast<PaginaDeclaracion*>(w->window());
        // A non-negative index means the page has a help button. Any other window has no page,
        // gets -1 and falls back to the help file.
        const int boton = pagina ? pagina->intBoton(DataScreen::Rol::Ayuda) : -1;
        if (boton >= 0)
            pagina->Cmd_Click(boton);
        else
            MostrarFicheroAyuda();
    });

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea);

    // Design captions are placeholders: the screen "MDI" sets the texts.
    QMenuBar* barra = menuBar();
    const QString dec = QStringLiteral("mnuDec");
    MnuDeclarante = menuPrincipal(barra, QStringLiteral("MnuDeclarante"), QStringLiteral("&Declarante_"));
    mnuDec[0] = entrada(MnuDeclarante, dec, 0, QStringLiteral("&Nuevo_"));
    mnuDec[1] = entrada(MnuDeclarante, dec, 1, QStringLiteral("&Abrir_"));
    // Entry 2 is only a separator. TextosPantalla clears its "-" caption again after the screen
    // texts are applied.
    mnuDec[2] = entrada(MnuDeclarante, dec, 2, QStringLiteral("-"));
    mnuDec[2]->setSeparator(true);
    mnuDec[3] = entrada(MnuDeclarante, dec, 3, QStringLiteral("&Salir_"));

    mnuUtil = menuPrincipal(barra, QStringLiteral("mnuUtil"), QStringLiteral("&Utilidades_"));
    mnuHacerCop =
        entrada(mnuUtil, QStringLiteral("mnuHacerCop"), -1, QStringLiteral("Hacer copia de seguridad_"));
    mnuRecuperarCop = entrada(mnuUtil, QStringLiteral("mnuRecuperarCop"), -1,
                              QStringLiteral("Recuperar Copia de Seguridad_"));
    // Idioma is a submenu of Utilidades, not a top-level entry.
    mnuIdioma = new QMenu(QStringLiteral("Idioma_"), mnuUtil);
    mnuIdioma->setObjectName(QStringLiteral("mnuIdioma"));
    mnuUtil->addMenu(mnuIdioma);
    mnuIdCas = entrada(mnuIdioma, QStringLiteral("mnuIdCas"), -1, QStringLiteral("Castellano"));
    mnuIdEus = entrada(mnuIdioma, QStringLiteral("mnuIdEus"), -1, QStringLiteral("Euskera"));
    // The two language entries are checkable but belong to no action group. Form_Load and
    // CambiarIdioma keep exactly one of them checked by hand.
    mnuIdCas->setCheckable(true);
    mnuIdEus->setCheckable(true);

    // Impresión/Internet sits directly on the bar as a plain action with no menu; Normativa does
    // the same below.
    mnuInternet = entrada(barra, QStringLiteral("mnuInternet"), -1, QStringLiteral("Impresión/Internet_"));

    mnuOtrasOpciones =
        menuPrincipal(barra, QStringLiteral("mnuOtrasOpciones"), QStringLiteral("Otras opciones_"));
    mnuEscrito = entrada(mnuOtrasOpciones, QStringLiteral("mnuEscrito"), -1,
                         QStringLiteral("Escrito de Rectificación_"));
    mnuRequer = entrada(mnuOtrasOpciones, QStringLiteral("mnuRequer"), -1,
                        QStringLiteral("Contestación a Requerimiento_"));
    mnuRecurso =
        entrada(mnuOtrasOpciones, QStringLiteral("mnuRecurso"), -1, QStringLiteral("Recurso de Reposición_"));

    mnuAyuda = menuPrincipal(barra, QStringLiteral("mnuAyuda"), QStringLiteral("Ayuda_"));
    mnuAyInd = entrada(mnuAyuda, QStringLiteral("mnuAyInd"), -1, QStringLiteral("Indice_"));
    mnuAyCons = entrada(mnuAyuda, QStringLiteral("mnuAyCons"), -1, QStringLiteral("Atención a consultas_"));
    mnuAyActualizar = entrada(mnuAyuda, QStringLiteral("mnuAyActualizar"), -1, QStringLiteral("Actualizar_"));

    mnuNorm = entrada(barra, QStringLiteral("mnuNorm"), -1, QStringLiteral("Normativa_"));

    // This is captured after every top-level entry has been added. ActualizarMenus takes these
    // actions off the bar and puts them back as a set, so an entry added to the bar later would
    // not be among them.
    m_menusPrincipales = barra->actions();

    // Declarante: failures of these three entries are not reported.
    connect(mnuDec[0], &QAction::triggered, this, [this] {
        try {
            ListaDeclarantes(true, QString(), nullptr);
        } catch (...) {
        }
    });
    connect(mnuDec[1], &QAction::triggered, this, [this] {
        try {
            ListaDeclarantes(false, QString(), nullptr);
        } catch (...) {
        }
    });
    // close() goes through closeEvent, which refuses while child windows are open.
    connect(mnuDec[3], &QAction::triggered, this, [this] { close(); });

    // Each entry's handler runs inside trappedVoid under the given title. The service is looked up
    // at click time, so a service set after construction is still used, and an empty one does
    // nothing.
    auto servicio = [this](QAction* accion, const QString& titulo, auto llamada) {
        connect(accion, &QAction::triggered, this,
                [this, titulo, llamada] { trappedVoid(titulo, [&] { llamada(*this); }); });
    };
    servicio(mnuHacerCop, QStringLiteral("Hacer copia seguridad"), [](Mdi& mdi) {
        if (auto& s = serviciosPrograma().HacerCopiaSeguridad) s(mdi);
    });
    servicio(mnuRecuperarCop, QStringLiteral("Recuperar Copia Seguridad"), [](Mdi& mdi) {
        if (auto& s = serviciosPrograma().RecuperarCopiaSeguridad) s(mdi);
    });
    servicio(mnuInternet, QStringLiteral("Menu Impresión/Internet"), [](Mdi& mdi) {
        if (auto& s = serviciosPrograma().ListaPresentaciones) s(mdi);
    });
    servicio(mnuEscrito, QStringLiteral("mnuEscrito"), [](Mdi& mdi) {
        // These three services take only the window's language, not the window itself.
        if (auto& s = serviciosPrograma().EscritoRectificacion) s(mdi.strIdioma());
    });
    servicio(mnuRequer, QStringLiteral("mnuRequer"), [](Mdi& mdi) {
        if (auto& s = serviciosPrograma().ContestacionRequerimiento) s(mdi.strIdioma());
    });
    servicio(mnuRecurso, QStringLiteral("mnuRecurso"), [](Mdi& mdi) {
        if (auto& s = serviciosPrograma().RecursoReposicion) s(mdi.strIdioma());
    });
    servicio(mnuAyCons, QStringLiteral("menu ayuda"), [](Mdi& mdi) {
        // The dialog is modal: exec blocks until the consultation box closes, and the box is
        // destroyed when the lambda returns.
        F_ATTCON frm(&mdi);
        frm.strIdioma = mdi.strIdioma();
        frm.exec();
    });
    // Form_Load hides this entry, so the handler runs only if something shows the entry again.
    connect(mnuAyActualizar, &QAction::triggered, this, [this] { mnuActualizar_Click(); });

    // The codes "C" and "E" are the only two values the strIdioma setter produces.
    connect(mnuIdCas, &QAction::triggered, this, [this] { CambiarIdioma(QStringLiteral("C")); });
    connect(mnuIdEus, &QAction::triggered, this, [this] { CambiarIdioma(QStringLiteral("E")); });

    // Help: the entries themselves report nothing; MostrarAyuda reports its own failures.
    connect(mnuAyInd, &QAction::triggered, this, [this] {
        try {
            MostrarAyuda(QStringLiteral("IVA"), QString());
        } catch (...) {
        }
    });
    connect(mnuNorm, &QAction::triggered, this, [this] {
        try {
            MostrarAyuda(QStringLiteral("Normativa"), QString());
        } catch (...) {
        }
    });

    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activa) {
        // The dynamic property marks a sub-window once it is hooked, so activating it again does
        // not stack more destroyed connections.
        if (activa && !activa->property("menusVigilados").toBool()) {
            // When a child goes, the menus follow whatever is left.
            activa->setProperty("menusVigilados", true);
            connect(activa, &QObject::destroyed, this, [this] {
                // The update waits for the next turn of the event loop, after the destruction has
                // finished, so the area's list no longer holds the window that went.
                QTimer::singleShot(0, this, [this] {
                    ActualizarMenus(nullptr);
                    ActualizarTitulo();
                });
            });
        }
        ActualizarMenus(activa);
        // After the child frame's own change of the caption, which names the
        // child it was maximised over, or none once that one has gone.
        QTimer::singleShot(0, this, [this] { ActualizarTitulo(); });
    });
}

Mdi::~Mdi() {
    // The child frames go after this part of the window: they must not call back into it.
    mdiArea->disconnect(this);
    // Each frame is disconnected as well, so its destroyed signal no longer reaches this window
    // while the base classes tear the frames down.
    for (QMdiSubWindow* marco : mdiArea->subWindowList())
        marco->disconnect(this);
    // The shared area is cleared only if it is still this window's, so the area of another main
    // window is left alone.
    if (VentanaHija::Area() == mdiArea) VentanaHija::EstablecerArea(nullptr);
    try {
        VarGlobal& g = varGlobal();
        // The global main form follows the same rule. varGlobal may throw, so the destructor
        // swallows everything.
        if (g.booHayFrmPrincipal() && &g.frmPrincipal() == static_cast<FormularioPrincipal*>(this))
            g.setFrmPrincipal(nullptr);
    } catch (...) {
    }
}

void Mdi::strIdioma(const QString& valor) {
    // For example, " e " becomes "E", while "EUS" and "" both become "C". The standard texts then
    // switch to the same language.
    m_strIdioma =
        trimBlanks(valor).toUpper() == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("C");
    setStandardTextsLanguage(m_strIdioma);
}

void Mdi::Show() {
    // Loading happens only on the first call; later calls only show the window maximised again.
    if (!m_cargado) {
        m_cargado = true;
        try {
            varGlobal().setFrmPrincipal(this);
        } catch (...) {
        }
        VentanaHija::EstablecerArea(mdiArea);
        Form_Load();
        // The whole screen also where no window manager maximises windows.
        if (QScreen* pantalla = screen()) setGeometry(pantalla->availableGeometry());
    }
    showMaximized();
}

// The screen definition "MDI" also carries the menu captions, replacing the placeholders set in
// the constructor.
void Mdi::TextosPantalla(const QString& idioma) {
    varGlobal()
        .objGestorPantallas->colPantallasInicio(QStringLiteral("MDI"))
        ->booInicializarPantalla(this, idioma, false);
    // The definitions write "-" for the separator, which is drawn as a line, not as a text.
    mnuDec[2]->setText(QString());
}

void Mdi::Form_Load() {
    // The caption is read back after the version is put into it. It becomes m_strTitulo, the base
    // that ActualizarTitulo builds on; until this step runs, ActualizarTitulo leaves the caption
    // alone.
    StepRunner pasos(QStringLiteral("MDI:Load"));
    pasos.step([&] { TextosPantalla(m_strIdioma); });
    pasos.step([&] {
        B_Utilidades_Comun::PonerVersionEnTitulo(this);
        m_strTitulo = windowTitle();
    });
    pasos.step([&] {
        mnuIdCas->setChecked(m_strIdioma == QLatin1String("C"));
        // The Euskera mark is set as the negation of the Castellano mark, so exactly one of them
        // is checked.
        mnuIdEus->setChecked(!mnuIdCas->isChecked());
    });
    pasos.step([&] { varGlobal().objGestorIVA->FijarIdioma(m_strIdioma); });
    pasos.step([&] { mnuAyActualizar->setVisible(false); });
    // Entries whose windows another part of the program provides are offered
    // once that part is there.
    pasos.step([&] {
        const ServiciosPrograma& s = serviciosPrograma();
        // An entry with no service behind it stays visible but greyed. Both declarant entries
        // depend on the same list factory.
        mnuDec[0]->setEnabled(bool(s.nuevaListaDeclarantes));
        mnuDec[1]->setEnabled(bool(s.nuevaListaDeclarantes));
        mnuHacerCop->setEnabled(bool(s.HacerCopiaSeguridad));
        mnuRecuperarCop->setEnabled(bool(s.RecuperarCopiaSeguridad));
        mnuInternet->setEnabled(bool(s.ListaPresentaciones));
        mnuEscrito->setEnabled(bool(s.EscritoRectificacion));
        mnuRequer->setEnabled(bool(s.ContestacionRequerimiento));
        mnuRecurso->setEnabled(bool(s.RecursoReposicion));
    });
}

bool Mdi::event(QEvent* e) {
    // Both activation and first show go through Form_Activate, which acts only once, so whichever
    // event comes first starts the notices.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Form_Activate();
    return QMainWindow::event(e);
}

void Mdi::Form_Activate() {
    // booActivado is never reset, so the notices appear only at the first activation of this
    // window.
    if (booActivado) return;
    booActivado = true;
    // After the window is on screen, so that the notice opens over it.
    QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
}

// Each screen runs as its own step. The shield notice is always shown. The information screen is
// shown only when the INI's Instalacion/Mostrar value, trimmed and upper-cased, is "S": " s "
// shows it, while a missing key, which reads as an empty default, skips it.
void Mdi::PrimeraActivacion() {
    StepRunner pasos(QStringLiteral("MDI activate"));
    pasos.step([&] {
        // Both languages' texts are handed to the notice; no language is passed to it here.
        F_ESCUDO frm(this);
        frm.strMsgCas1 = QStringLiteral("Este programa ha sido elaborado con la finalidad de facilitarle la "
                                        "confección de su declaración del Impuesto sobre el Valor Añadido.");
        frm.strMsgEus1 = QStringLiteral("Programa hau Balio Erantsiaren gaineko Zergaren aitorpena errazteko "
                                        "asmoz egina izan da.");
        frm.strTituloCas = QStringLiteral("I.V.A.-Impuesto sobre el Valor Añadido 2005-2007");
        frm.strTituloEus = QStringLiteral("B.E.Z.-Balio Erantsiaren Gaineko Zerga 2005-2007");
        frm.exec();
    });
    QString mostrar;
    pasos.step([&] {
        mostrar = BFG_FINI::strLeerINI(ProgramPaths::iniPath(), QStringLiteral("Instalacion"),
                                       QStringLiteral("Mostrar"), QString());
    });
    pasos.step([&] {
        if (trimBlanks(mostrar).toUpper() != QLatin1String("S")) return;
        F_INFOR frm(this);
        frm.strIdioma = m_strIdioma;
        frm.exec();
    });
}

void Mdi::closeEvent(QCloseEvent* e) {
    bool hayHijas = false;
    // If the check itself throws before hayHijas is set, hayHijas stays false and the window
    // closes.
    trappedVoid(QStringLiteral("MDI query unload"), [&] {
        hayHijas = !mdiArea->subWindowList().isEmpty();
        if (hayHijas)
            msgBox(
                textFor(m_strIdioma,
                        QStringLiteral("Si desea terminar el programa cierre todas las pantallas y escoja la "
                                       "opción Salir en el menú Declarante"),
                        QStringLiteral("Programa utzi nahi baduzu, itxi pantaila guztiak eta hauta ezazu "
                                       "Irten Aitortzailea menuan")),
                Msg::OkOnly, kTitulo);
    });
    // With children open the close is ignored: the window stays and nothing is released.
    if (hayHijas) {
        e->ignore();
        return;
    }
    e->accept();
    // Unload: the global objects go with the main window; failures are not reported.
    if (VentanaHija::Area() == mdiArea) VentanaHija::EstablecerArea(nullptr);
    try {
        varGlobal().setFrmPrincipal(nullptr);
    } catch (...) {
    }
    try {
        QARNO_MAIN::LiberarObjetosGlobales();
    } catch (...) {
    }
}

void Mdi::ListaDeclarantes(bool p_booNuevo, const QString& p_strNif, CollectionPtr p_colAcotacion) {
    StepRunner pasos(QStringLiteral("Lista declarantes"));
    // The DECLARANTE lock is released, with an empty key, before a new list is made. When no list
    // factory is set, lista stays null and nothing is shown.
    pasos.step([&] { varGlobal().objGestorRed->Desbloquear(QStringLiteral("DECLARANTE"), QString()); });
    VentanaHija* lista = nullptr;
    pasos.step([&] {
        const auto& nueva = serviciosPrograma().nuevaListaDeclarantes;
        if (!nueva) return;
        ServiciosPrograma::ListaDeclarantes p;
        p.strIdioma = m_strIdioma;
        p.booNuevo = p_booNuevo;
        p.strNifSeleccionado = p_strNif;
        // The restricting collection is moved into the parameters rather than shared.
        p.colAcotacion = std::move(p_colAcotacion);
        lista = nueva(p);
    });
    pasos.step([&] {
        if (lista) lista->Mostrar();
    });
}

void Mdi::MostrarAyuda(const QString& p_strDocumento, const QString& p_strMarcador) {
    // The help folder is always the program folder's _HTML and the format is always HTML. The
    // document and the bookmark come from the caller, and the language comes from the window.
    trappedVoid(QStringLiteral("Mostrar ayuda"), [&] {
        std::unique_ptr<VisorAyuda> visor = nuevoVisorAyuda();
        visor->strCarpetaAyuda =
            BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), QStringLiteral("_HTML"));
        visor->MostrarDocumento(p_strDocumento, m_strIdioma, p_strMarcador, QStringLiteral("HTML"));
    });
}

// The application's help file that start-up set, or its twin in the window's language.
void Mdi::MostrarFicheroAyuda() {
    trappedVoid(QStringLiteral("Mostrar ayuda"), [&] {
        // For example, ".../_HTML/NORMATIVA_C.HTML" gives the document "NORMATIVA", the folder
        // ".../_HTML" and the suffix "HTML", and the viewer receives the window's language with
        // them. A base name without "_C" is passed unchanged.
        const QString fichero = QARNO_MAIN::strFicheroAyuda();
        if (fichero.isEmpty()) return; // none set: F1 does nothing
        const QFileInfo info(fichero);
        QString documento = info.completeBaseName(); // "NORMATIVA_C"
        if (documento.endsWith(QLatin1String("_C"), Qt::CaseInsensitive)) documento.chop(2);
        std::unique_ptr<VisorAyuda> visor = nuevoVisorAyuda();
        visor->strCarpetaAyuda = info.path();
        visor->MostrarDocumento(documento, m_strIdioma, QString(), info.suffix());
    });
}

void Mdi::CambiarIdioma(const QString& idioma) {
    // The marks are reset even when the language does not change, because clicking a checked
    // checkable action unchecks it.
    const bool castellano = idioma == QLatin1String("C");
    StepRunner pasos(castellano ? QStringLiteral("menu castellano") : QStringLiteral("menu euskera"));
    pasos.step([&] {
        mnuIdCas->setChecked(castellano);
        mnuIdEus->setChecked(!castellano);
    });
    // Only a real change redoes the texts, the caption, the tax component's language and the
    // concepts; choosing the current language does none of these.
    if (m_strIdioma != idioma) {
        // The value is assigned directly, not through the normalising setter, so callers must pass
        // "C" or "E".
        pasos.step([&] { m_strIdioma = idioma; });
        pasos.step([&] { setStandardTextsLanguage(idioma); });
        pasos.step([&] { TextosPantalla(idioma); });
        pasos.step([&] {
            // The caption is rebuilt from the new texts and stored again as the base caption. The
            // active child's part is not added back here.
            B_Utilidades_Comun::PonerVersionEnTitulo(this);
            m_strTitulo = windowTitle();
        });
        pasos.step([&] { varGlobal().objGestorIVA->FijarIdioma(idioma); });
        pasos.step([&] {
            if (auto& cargar = serviciosPrograma().CargarConceptos) cargar(idioma);
        });
    }
    // Written at every use of either entry: the next start reads it.
    pasos.step([&] {
        // The file is "<executable>.INI" in the program folder, with section Opciones and key
        // Idioma.
        B_Utilidades_Comun::EscribirValorINI(ProgramPaths::programFolder(),
                                             ProgramPaths::executableName() + QStringLiteral(".INI"),
                                             QStringLiteral("Opciones"), QStringLiteral("Idioma"), idioma);
    });
}

void Mdi::mnuActualizar_Click() {
    bool descargarse = false;
    trappedVoid(QStringLiteral("mnuActualizar"), [&] {
        // The updater's result says whether the program must close. If the updater fails,
        // descargarse stays false and the program does not close.
        if (auto& actualizar = serviciosPrograma().Actualizador) descargarse = actualizar(*this, m_strIdioma);
    });
    // This close still goes through closeEvent, which refuses while children are open.
    if (descargarse) close();
}

void Mdi::ActualizarMenus(QMdiSubWindow* activa) {
    // The active window is chosen in this order: the given window if the area lists it, then the
    // area's current window if listed, then the last listed window, then none. For example, after
    // a child closes with two left and none current, the last of the two is chosen.
    const QList<QMdiSubWindow*> hijas = mdiArea->subWindowList();
    if (!activa || !hijas.contains(activa)) activa = mdiArea->currentSubWindow();
    if (activa && !hijas.contains(activa)) activa = nullptr;
    if (!activa && !hijas.isEmpty()) activa = hijas.last();

    // The menus that are not shown leave the bar instead of being hidden: a
    // hidden menu keeps its Alt+key, which then makes the same key of a
    // button of the child window only move the focus instead of pressing it.
    QMenuBar* barra = menuBar();
    // QPointer is used because a child's menus can be deleted with the child before this runs;
    // null entries are skipped.
    for (const QPointer<QAction>& a : std::as_const(m_menusHija))
        if (a) barra->removeAction(a);
    m_menusHija.clear();
    for (QAction* a : std::as_const(m_menusPrincipales))
        barra->removeAction(a);
    // With no child, the main menus come back. A child that is not a VentanaHija leaves the bar
    // empty.
    if (!activa) {
        barra->addActions(m_menusPrincipales);
        return;
    }
    if (auto* hija = qobject_cast<VentanaHija*>(activa->widget()))
        for (QMenu* m : hija->Menus()) {
            barra->addAction(m->menuAction());
            m_menusHija.append(m->menuAction());
        }
}

void Mdi::ActualizarTitulo() {
    if (m_strTitulo.isEmpty()) return; // not loaded yet
    // For example, a base of "T" and an active child captioned "Lista" give "T - [Lista]". A child
    // with an empty caption, or no child, gives just "T".
    QString titulo = m_strTitulo;
    const QList<QMdiSubWindow*> hijas = mdiArea->subWindowList();
    QMdiSubWindow* activa = mdiArea->currentSubWindow();
    if (!activa && !hijas.isEmpty()) activa = hijas.last();
    if (activa && activa->widget() && !activa->widget()->windowTitle().isEmpty())
        titulo += QStringLiteral(" - [%1]").arg(activa->widget()->windowTitle());
    if (windowTitle() != titulo) setWindowTitle(titulo);
}

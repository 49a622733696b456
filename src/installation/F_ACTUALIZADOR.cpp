/*
 * Builds the update screen from a fixed layout table, fills it on first show through the screen
 * manager, and turns its two buttons into either closing or handing over to the updater. Clicking
 * the link label sends its text, the page address built from the INI setting, to
 * booAbrirConProgramaAsociado, which accepts only http or https addresses that have a host.
 * Handing over first takes exclusive access through the network manager, then writes a parameter
 * file and starts the updater through the replaceable lanzar function. When any of that fails,
 * access goes back to shared.
 */
#include "F_ACTUALIZADOR.h"

#include "clsGestorRed.h"

#include "components/FicherosTemporales.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/Emblema.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FIC.h"
#include "library/B_Utilidades_Comun.h"
#include "library/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

namespace {
using namespace Diseno;
// Sizes are in twips; kInner leaves a 240-twip margin on each side, so the 8400 - 480 = 7920 wide
// content spans 240 to 8160.
constexpr int kWidth = 8400, kHeight = 5700;
constexpr int kInner = kWidth - 480;
// Each row names a control, its index (-1 for a single control), its kind, its parent and its twip
// rectangle. The buttons start at 5400 and 6840 and are each 1320 wide, so the second ends at
// 8160, the same right edge as kInner.
const FilaDiseno kDiseno[] = {
    {"Frame1", -1, Tipo::Panel, nullptr, twips(0, 0, kWidth, 735)},
    {"Image1", -1, Tipo::Etiqueta, "Frame1", twips(150, 135, 465, 465)},
    {"Lbl", 3, Tipo::Etiqueta, "Frame1", twips(780, 120, kWidth - 900, 495)},
    {"Lbl", 0, Tipo::Etiqueta, nullptr, twips(240, 855, kInner, 675)},
    {"Lbl", 1, Tipo::Etiqueta, nullptr, twips(240, 1590, kInner, 450)},
    {"Lbl", 2, Tipo::Etiqueta, nullptr, twips(240, 2100, kInner, 255)},
    {"Lbl", 4, Tipo::Etiqueta, nullptr, twips(240, 2400, kInner, 255)},
    {"Frame2", -1, Tipo::Panel, nullptr, twips(240, 2790, kInner, 2235)},
    {"Lbl", 5, Tipo::Etiqueta, "Frame2", twips(120, 90, kInner - 240, 285)},
    {"Lbl", 6, Tipo::Etiqueta, "Frame2", twips(120, 435, kInner - 240, 675)},
    {"Lbl", 7, Tipo::Etiqueta, "Frame2", twips(120, 1170, kInner - 240, 285)},
    {"Lbl", 8, Tipo::Etiqueta, "Frame2", twips(120, 1515, kInner - 240, 285)},
    {"Lbl", 9, Tipo::Etiqueta, "Frame2", twips(120, 1860, kInner - 240, 285)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(kWidth - 3000, 5175, 1320, 375)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(kWidth - 1560, 5175, 1320, 375)},
};
// Updater file name, joined to the program folder when launching.
const QString kActualizador = QStringLiteral("DEDIVE.EXE");
} // namespace

F_ACTUALIZADOR::F_ACTUALIZADOR(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("F_ACTUALIZADOR"));
    setModal(true);
    Dimensionar(this, kWidth, kHeight);
    // Construir creates every row of kDiseno; the lookups below must use the same names and
    // indices as the table.
    const Controles c = Construir(this, kDiseno);
    Frame1 = c.control<QFrame>(QStringLiteral("Frame1"));
    Frame2 = c.control<QFrame>(QStringLiteral("Frame2"));
    Image1 = c.control<QLabel>(QStringLiteral("Image1"));
    for (int i = 0; i < 10; ++i) {
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
        Lbl[i]->setWordWrap(true);
        // Every label reports to eventFilter, which routes a left click to Lbl_Click; only Lbl[4]
        // acts on it.
        Lbl[i]->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        // Capturing i by value gives each button its own index.
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Frame1->setAutoFillBackground(true);
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background-color: white; }"));
    Frame2->setFrameShape(QFrame::Box);
    // The emblem is drawn at the size the layout gave Image1, so this must come after Construir.
    Image1->setPixmap(pixEmblema(Image1->size()));
    QFont negrita = Lbl[3]->font();
    negrita.setBold(true);
    Lbl[3]->setFont(negrita);
    Lbl[5]->setFont(negrita);
    QFont enlace = Lbl[4]->font();
    enlace.setUnderline(true);
    Lbl[4]->setFont(enlace);
    Lbl[4]->setStyleSheet(QStringLiteral("color: blue;"));
    Lbl[4]->setCursor(Qt::PointingHandCursor);
    // The link label stays on one line, undoing the word wrap set in the loop above.
    Lbl[4]->setWordWrap(false);
    // Default launcher; since lanzar is a public member, it can be swapped at any time before the
    // update button is pressed.
    lanzar = [](const QString& programa, const QStringList& argumentos, bool esperar) {
        return B_Utilidades_Comun::booLanzarProceso(programa, argumentos, esperar);
    };
}

QString F_ACTUALIZADOR::strDireccionActualizacion() {
    // Only the host comes from the INI file, with a built-in default when the key is missing; the
    // scheme, path and query are fixed here, and QUrl assembles and encodes them.
    const QString servidor =
        IniFile::read(ProgramPaths::iniPath(), QStringLiteral("Actualizacion"), QStringLiteral("ServidorWeb"),
                      QStringLiteral("www.orvandia.example"));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(servidor);
    url.setPath(QStringLiteral("/home2/Temas/DetalleTema.asp"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("Tem_Codigo"), QStringLiteral("1975"));
    url.setQuery(consulta);
    return url.toString();
}

bool F_ACTUALIZADOR::booAbrirConProgramaAsociado(const QString& p_strFichero) {
    return trapped(QStringLiteral("Abrir con programa asociado"), false, [&] {
        // StrictMode makes a malformed address invalid rather than repaired, so the check below
        // sees it.
        const QUrl url(p_strFichero, QUrl::StrictMode);
        const QString esquema = url.scheme().toLower();
        // Only a web page: an address of another kind could start a program.
        if (!url.isValid() || url.host().isEmpty() ||
            (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
            throw RuntimeError(
                QStringLiteral("La dirección '%1' no es la de una página web. / '%1' helbidea ez da "
                               "web-orri batena.")
                    .arg(p_strFichero));
        // Reached only for a valid http or https address with a host. A refused address throws
        // inside trapped, which then returns its fallback false.
        prompts().openAddress(url.toString());
        return true;
    });
}

void F_ACTUALIZADOR::showEvent(QShowEvent* event) {
    // Form_Load runs on the first show only, so fields assigned between construction and showing,
    // such as strIdioma, are already in place.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ACTUALIZADOR::Form_Load() {
    trappedVoid(QStringLiteral("Form load"), [&] {
        varGlobal()
            .objGestorPantallas->colPantallasInicio(QStringLiteral("F_ACTUALIZADOR"))
            ->booInicializarPantalla(this, strIdioma, true);
        // Set after the screen manager's initialisation, so whatever that put in Lbl[4] is
        // replaced by the live address.
        Lbl[4]->setText(strDireccionActualizacion());
    });
}

bool F_ACTUALIZADOR::eventFilter(QObject* watched, QEvent* event) {
    // A release of the left button counts as a click; the event is still passed on, not consumed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 10; ++i)
            if (watched == Lbl[i]) Lbl_Click(i);
    }
    return QDialog::eventFilter(watched, event);
}

void F_ACTUALIZADOR::Lbl_Click(int index) {
    if (index != 4) return;
    // The label's text is the address set in Form_Load.
    trappedVoid(QStringLiteral("lbl_click"), [&] { booAbrirConProgramaAsociado(Lbl[4]->text()); });
}

void F_ACTUALIZADOR::Cmd_Click(int index) {
    trappedVoid(QStringLiteral("cmd_click"), [&] {
        if (index == 1) {
            // The second button closes without touching network access.
            done(QDialog::Rejected);
            return;
        }
        clsGestorRed& red = *varGlobal().objGestorRed;
        // Exclusive access must be held before the updater starts. When it cannot be had, a
        // message is shown and the screen stays open.
        if (!red.booConectarAccesoExclusivo()) {
            msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 6, strIdioma), Msg::Information,
                   windowTitle());
            return;
        }
        if (booLanzarActualizador()) {
            // The exclusive access stays: the program ends next.
            booDescargarse = true;
            done(QDialog::Accepted);
        } else {
            // Nothing started: the other copies may start again, and the screen stays.
            red.booConectarAccesoCompartido();
        }
    });
}

bool F_ACTUALIZADOR::booLanzarActualizador() {
    // Declared outside the trapped block, so the cleanup below still knows the parameter file's
    // name after a failure.
    QString parametros;
    const bool ok = trapped(QStringLiteral("Actualizar"), false, [&] {
        // A new temporary file with the given prefix becomes the parameter file.
        parametros = nuevoFicherosTemporales()->strNuevoFicheroTemporal(QString(), QStringLiteral("ORV"), 0);
        const QString descripcion = QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 10, strIdioma);
        // The three description keys all receive the same message text.
        const std::pair<const char*, QString> claves[] = {
            {"AppCodigo", QStringLiteral("QJ06")},
            {"AppDescripcion", descripcion},
            {"AppDesCas", descripcion},
            {"AppDesEus", descripcion},
            {"Idioma", strIdioma},
            {"WebActualizacion", Lbl[4]->text()},
            // The name of the program INI file as it is on disk.
            {"AppIni", QFileInfo(ProgramPaths::iniPath()).fileName()},
        };
        // Any key that cannot be written aborts the whole hand-over, with a message naming the key
        // and the file.
        for (const auto& [clave, valor] : claves)
            if (!IniFile::write(parametros, QStringLiteral("Parametros"), QLatin1String(clave), valor))
                throw RuntimeError(
                    textFor(strIdioma,
                            QStringLiteral("No se ha podido escribir '%1' en el archivo de parámetros '%2'."),
                            QStringLiteral("Ezin izan da '%1' idatzi '%2' parametro-fitxategian."))
                        .arg(QLatin1String(clave), parametros));
        const QString programa = BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), kActualizador);
        // The parameter file is the only argument; false starts the updater without waiting for it
        // to end.
        if (!lanzar(programa, {parametros}, false))
            throw RuntimeError(
                textFor(strIdioma,
                        QStringLiteral("No se ha podido iniciar el programa de actualización '%1'."),
                        QStringLiteral("Ezin izan da '%1' eguneratze-programa abiarazi."))
                    .arg(programa));
        return true;
    });
    // On failure a partly written parameter file is deleted; when no name was obtained, there is
    // nothing to delete.
    if (!ok && !parametros.isEmpty()) QFile::remove(parametros);
    return ok;
}

/*
 * A modal folder chooser. The constructor builds the controls from the layout table and connects
 * their signals, and the first show fills the drive combo and opens the starting folder.
 * abrirCarpeta is the one place that fills the list and sets m_carpeta, and the drive change, list
 * click and button handlers all go through it. Each handler runs inside trappedVoid, so a
 * RuntimeError thrown there ends only that action. QSignalBlocker surrounds every change the code
 * makes to the combo, so DriveListBox_Change runs only for the user's own choice.
 */
#include "F_SELECDIRECT.h"

#include "components/UtilidadesGlobales.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "library/BFG_FIC.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>

namespace {
using namespace Diseno;
// The buttons are wide enough for "Crear Carpeta" on one line.
constexpr int kWidth = 4860, kHeight = 4305;
// Shared by the path label's row and mostrarRuta, so the shortened path is measured against the
// width the label actually has.
constexpr int kAnchoRuta = 2955; // the path line inside the frame
// Each row gives a name, an index (-1 for a single control), a kind, an optional container and a
// twips rectangle; the two rows naming "Fra" go inside the frame.
const FilaDiseno kDiseno[] = {
    {"Lbl", 0, Tipo::Etiqueta, nullptr, twips(120, 90, 3075, 255)},
    {"Fra", -1, Tipo::Panel, nullptr, twips(120, 360, 3075, 2775)},
    {"Lbl", 1, Tipo::Etiqueta, "Fra", twips(60, 60, kAnchoRuta, 225)},
    {"Dir", -1, Tipo::Lista, "Fra", twips(60, 330, 2955, 2370)},
    {"Lbl", 2, Tipo::Etiqueta, nullptr, twips(120, 3240, 3075, 255)},
    {"DriveListBox", -1, Tipo::Combo, nullptr, twips(120, 3510, 3075, 315)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(3300, 360, 1455, 375)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(3300, 810, 1455, 375)},
    {"Cmd", 2, Tipo::Boton, nullptr, twips(3300, 1260, 1455, 375)},
};

// Any type starting with "cgroup" also matches, so both "cgroup" and "cgroup2" mounts are left out
// of the drive list.
bool isPseudoFileSystem(const QByteArray& type) {
    static const QSet<QByteArray> pseudo = {"proc",    "sysfs",    "devtmpfs",   "devpts",  "mqueue",
                                            "tracefs", "debugfs",  "securityfs", "pstore",  "bpf",
                                            "fusectl", "configfs", "autofs",     "overlay", "nsfs"};
    return pseudo.contains(type) || type.startsWith("cgroup");
}

// Rejects separators, NUL, "." and "..", so a new folder can only be made one level inside the
// open folder.
bool isFolderName(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}
} // namespace

// Example: "/home/ana/docs/x" that never fits gives "/../ana/docs/x", then "/../../docs/x", then
// "/../../../x". A path with no '/' comes back unchanged.
QString shortenPath(const QString& path, const std::function<bool(const QString&)>& fits) {
    const qsizetype first = path.indexOf(QLatin1Char('/'));
    if (first < 0) return path;
    QString front = path.left(first + 1);
    QString rest = path.mid(first + 1);
    QString shown = path;
    // The loop can stop with text that still does not fit, once only the last name is left.
    while (!fits(shown)) {
        const qsizetype sep = rest.indexOf(QLatin1Char('/'));
        if (sep < 0) break;
        rest = rest.mid(sep + 1);
        front += QStringLiteral("../");
        shown = front + rest;
    }
    return shown;
}

QStringList F_SELECDIRECT::driveRoots() {
    // Home and root always come first, at indexes 0 and 1. A volume whose root is already listed,
    // such as "/", is not added again.
    QStringList roots{QDir::homePath(), QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || isPseudoFileSystem(volume.fileSystemType())) continue;
        if (!roots.contains(volume.rootPath())) roots << volume.rootPath();
    }
    return roots;
}

// Form_Load waits until the first show, so strIdioma and strArchivoDefecto set by the caller after
// construction are used.
F_SELECDIRECT::F_SELECDIRECT(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_utilidades(nuevoUtilidadesGlobales()) {
    setObjectName(QStringLiteral("F_SELECDIRECT"));
    setModal(true);
    Dimensionar(this, kWidth, kHeight);
    const Controles c = Construir(this, kDiseno);
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (int i : {0, 2}) {
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
        Lbl[i]->setFont(bold);
    }
    Fra = c.control<QFrame>(QStringLiteral("Fra"));
    Fra->setFrameShape(QFrame::Box);
    Lbl[1] = c.control<QLabel>(QStringLiteral("Lbl"), 1);
    QFont small = font();
    small.setPointSizeF(6.75);
    Lbl[1]->setFont(small);
    Dir = c.control<QListWidget>(QStringLiteral("Dir"));
    DriveListBox = c.control<QComboBox>(QStringLiteral("DriveListBox"));
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    connect(Dir, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Dir_Click(item); });
    // currentIndexChanged also fires when the code sets the index, which is why each programmatic
    // change is wrapped in a QSignalBlocker.
    connect(DriveListBox, &QComboBox::currentIndexChanged, this, [this] { DriveListBox_Change(); });
}

F_SELECDIRECT::~F_SELECDIRECT() = default;

void F_SELECDIRECT::showEvent(QShowEvent* event) {
    // Runs only once, so showing the dialog again keeps the folder that was open last.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_SELECDIRECT::establecerTextos() {
    // Any language other than "C" (in any case) gets the Basque texts.
    const bool cas = strIdioma.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    setWindowTitle(cas ? QStringLiteral("Seleccionar directorio") : QStringLiteral("Aukeratu Direktorioa"));
    Lbl[0]->setText(cas ? QStringLiteral("Unidad o carpeta destino:")
                        : QStringLiteral("Destinoko unitatea edo karpeta:"));
    Lbl[2]->setText(cas ? QStringLiteral("Unidades") : QStringLiteral("Unitateak"));
    Cmd[0]->setText(cas ? QStringLiteral("Seleccionar") : QStringLiteral("Aukeratu"));
    Cmd[1]->setText(cas ? QStringLiteral("Cancelar") : QStringLiteral("Utzi"));
    Cmd[2]->setText(cas ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"));
}

void F_SELECDIRECT::Form_Load() {
    trappedVoid(QStringLiteral("Form Load"), [&] {
        establecerTextos();
        {
            // Without the blocker, clearing and refilling the combo would fire DriveListBox_Change
            // and open a drive root before the default folder.
            const QSignalBlocker quiet(DriveListBox);
            DriveListBox->clear();
            DriveListBox->addItems(driveRoots());
        }
        EstablecerUnidad(strArchivoDefecto, true);
    });
}

void F_SELECDIRECT::EstablecerUnidad(const QString& ruta, bool booCarpeta) {
    QString carpeta =
        m_utilidades->booCadenaVacia(ruta) ? QDir::homePath() : QDir::cleanPath(trimBlanks(ruta));
    // The drive of a folder: the longest drive root that contains it.
    int unidad = 0;
    qsizetype longest = -1;
    for (int i = 0; i < DriveListBox->count(); ++i) {
        const QString root = DriveListBox->itemText(i);
        const bool contains = carpeta == root || carpeta.startsWith(m_utilidades->strConBarraFinal(root));
        if (contains && root.size() > longest) {
            unidad = i;
            longest = root.size();
        }
    }
    {
        const QSignalBlocker quiet(DriveListBox);
        DriveListBox->setCurrentIndex(unidad);
    }
    m_unidad = unidad;
    // With booCarpeta false, only the drive's root is opened, not the folder itself.
    if (!booCarpeta) carpeta = DriveListBox->itemText(unidad);
    // On failure the list shows the drive's root before the error is raised, so it is not left on
    // the old folder.
    if (!abrirCarpeta(carpeta)) {
        abrirCarpeta(DriveListBox->itemText(unidad));
        throw RuntimeError(QStringLiteral("No se encuentra la ruta de acceso '") + carpeta +
                           QStringLiteral("'."));
    }
}

bool F_SELECDIRECT::abrirCarpeta(const QString& ruta) {
    const QString carpeta = QDir::cleanPath(ruta);
    QDir dir(carpeta);
    // Returns before clearing anything, so a failed open leaves the list and m_carpeta as they
    // were.
    if (!dir.exists() || !dir.isReadable()) return false;
    const QStringList hijas = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    Dir->clear();
    // Every item keeps its full path in UserRole, and ".." keeps the parent's path, so Dir_Click
    // just opens whatever the item holds.
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), Dir);
        up->setData(Qt::UserRole, QFileInfo(carpeta).absolutePath());
    }
    for (const QString& hija : hijas) {
        auto* item = new QListWidgetItem(hija, Dir);
        item->setData(Qt::UserRole, dir.filePath(hija));
    }
    m_carpeta = carpeta;
    mostrarRuta(carpeta);
    return true;
}

void F_SELECDIRECT::mostrarRuta(const QString& ruta) {
    const QFontMetrics metrics(Lbl[1]->font());
    // The fit test compares pixels, so the twips width is converted first.
    const int ancho = twipsToPixels(kAnchoRuta);
    Lbl[1]->setText(
        shortenPath(ruta, [&](const QString& s) { return metrics.horizontalAdvance(s) <= ancho; }));
    Lbl[1]->setToolTip(ruta);
}

void F_SELECDIRECT::DriveListBox_Change() {
    trappedVoid(QStringLiteral("Drive Change "), [&] {
        const QString root = DriveListBox->currentText();
        // The combo is set back to m_unidad with its signals blocked, so the restore does not run
        // this handler again.
        if (!abrirCarpeta(root)) {
            // A drive that cannot be read: the list stays where it was.
            const QSignalBlocker quiet(DriveListBox);
            DriveListBox->setCurrentIndex(m_unidad);
            throw RuntimeError(QStringLiteral("La unidad '") + root +
                               QStringLiteral("' no está disponible."));
        }
        // m_unidad changes only after the drive opened, so it always names the drive of the folder
        // in the list.
        m_unidad = DriveListBox->currentIndex();
    });
}

void F_SELECDIRECT::Dir_Click(QListWidgetItem* item) {
    trappedVoid(QStringLiteral("Dir List Box"), [&] {
        const QString ruta = item->data(Qt::UserRole).toString();
        if (!abrirCarpeta(ruta))
            throw RuntimeError(QStringLiteral("No se encuentra la ruta de acceso '") + ruta +
                               QStringLiteral("'."));
    });
}

void F_SELECDIRECT::Cmd_Click(int index) {
    trappedVoid(QStringLiteral("Click Boton"), [&] {
        switch (index) {
        case 0:
            booAceptado = true;
            // m_carpeta is the last folder that opened successfully; before the first show it is
            // empty.
            strPath = m_carpeta;
            accept();
            break;
        case 1:
            reject();
            break;
        case 2: {
            const bool cas = strIdioma.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
            const QString nombre = prompts().input(
                cas ? QStringLiteral("Escriba el nombre de la nueva carpeta")
                    : QStringLiteral("Idatzi karpeta berriaren izena"),
                cas ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"), QString());
            // A blank name cancels quietly, without an error.
            if (m_utilidades->booCadenaVacia(nombre)) return;
            const QString nueva = m_utilidades->strConBarraFinal(m_carpeta) + nombre;
            // One level inside the open folder, and nowhere else.
            if (isFolderName(nombre)) BFG_FIC::CrearDirectorio(nueva);
            if (!isFolderName(nombre) || !abrirCarpeta(nueva))
                throw RuntimeError(QStringLiteral("No se encuentra la ruta de acceso '") + nueva +
                                   QStringLiteral("'."));
            break;
        }
        }
    });
}

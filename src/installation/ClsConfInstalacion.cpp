#include "ClsConfInstalacion.h"

#include "F_RED.h"
#include "F_RUTA_BD.h"
#include "NetworkGate.h"
#include "SafeFiles.h"
#include "core/Codec.h"
#include "core/CursorEspera.h"
#include "core/ErrorTrap.h"
#include "core/LockedFile.h"
#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "library/BFG_FIC.h"
#include "library/BFG_FINI.h"
#include "library/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kSeccion = QStringLiteral("Instalacion");
// The network database; its gate guards the first installation of a folder.
const QString kBaseDatosRed = QStringLiteral("QARNON06.MDB");
// How long an installation waits for another workstation installing into the same folder.
constexpr int kEsperaInstalacionMs = 15000;

QString crlf() {
    return QString::fromLatin1(kCrLf);
}

QByteArray header(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

} // namespace

bool DialogInstallUi::askNetwork() {
    F_RED form;
    form.exec();
    return form.booRed;
}

std::optional<QString> DialogInstallUi::askNetworkFolder() {
    F_RUTA_BD form;
    form.strIdioma = strIdioma;
    form.exec();
    if (!form.booAceptado) return std::nullopt;
    return form.strRuta;
}

ClsConfInstalacion::ClsConfInstalacion() = default;
ClsConfInstalacion::~ClsConfInstalacion() = default;

void ClsConfInstalacion::AgregarArchivosRed(const QString& p_strArchivo) {
    trappedVoid(QStringLiteral("Agregar Archivo Red"), [&] {
        if (!trimBlanks(p_strArchivo).isEmpty()) m_archivosRed << trimBlanks(p_strArchivo);
    });
}

bool ClsConfInstalacion::booPrimeraVez() const {
    return trimBlanks(BFG_FINI::strLeerINI(strFicheroIni, kSeccion, QStringLiteral("PrimeraVez"),
                                           QStringLiteral("S")))
               .toUpper() == QLatin1String("S");
}

QString ClsConfInstalacion::strTipoInstalacion() const {
    return trimBlanks(BFG_FINI::strLeerINI(strFicheroIni, kSeccion, QStringLiteral("TipoInstalacion"),
                                           QStringLiteral("LOCAL")))
        .toUpper();
}

// The folder's name is used as written: paths on this system tell case apart.
QString ClsConfInstalacion::strCarpetaTrabajo() const {
    if (strTipoInstalacion() == QLatin1String("LOCAL")) return ProgramPaths::programFolder();
    return trimBlanks(BFG_FINI::strLeerINI(strFicheroIni, kSeccion, QStringLiteral("CarpetaRed"),
                                           ProgramPaths::programFolder()));
}

QString ClsConfInstalacion::strCarpetaNoAdmitida(const QString& carpeta, bool booRed,
                                                 const QString& strIdioma) {
    QString motivo;
    if (!Cp1252::canEncode(carpeta)) {
        QString ajenos;
        for (const QChar c : carpeta)
            if (!Cp1252::canEncode(QString(c)) && !ajenos.contains(c)) ajenos += c;
        motivo = textFor(strIdioma, QStringLiteral("su ruta contiene caracteres que no admite (%1)"),
                         QStringLiteral("bideak onartzen ez dituen karaktereak ditu (%1)"))
                     .arg(ajenos);
    } else if (booRed && carpeta.size() > kLongitudIni) {
        motivo = textFor(strIdioma, QStringLiteral("su ruta tiene más de %1 caracteres"),
                         QStringLiteral("bideak %1 karaktere baino gehiago ditu"))
                     .arg(kLongitudIni);
    }
    if (motivo.isEmpty()) return {};
    if (booRed)
        return textFor(
                   strIdioma,
                   QStringLiteral("La carpeta %1 no se puede guardar en la configuración del programa: %2. "
                                  "Indique otra carpeta."),
                   QStringLiteral("%1 karpeta ezin da programaren konfigurazioan gorde: %2. "
                                  "Adierazi beste karpeta bat."))
            .arg(carpeta, motivo);
    return textFor(strIdioma,
                   QStringLiteral("La carpeta del programa %1 no se puede guardar en la configuración del "
                                  "programa: %2. Elija la instalación en red o instale el programa en otra "
                                  "carpeta."),
                   QStringLiteral("Programaren %1 karpeta ezin da programaren konfigurazioan gorde: %2. "
                                  "Aukeratu sareko instalazioa edo instalatu programa beste karpeta batean."))
        .arg(carpeta, motivo);
}

bool ClsConfInstalacion::booCompletarInstalacion() {
    if (!booPrimeraVez()) return true;
    // The language of the start, for the messages of our own checks.
    const QString idioma = BFG_FINI::strLeerINI(strFicheroIni, QStringLiteral("Opciones"),
                                                QStringLiteral("Idioma"), QStringLiteral("C"));
    if (!m_ui) {
        if (!m_dialogs) m_dialogs = std::make_unique<DialogInstallUi>();
        m_dialogs->strIdioma = idioma;
        m_ui = m_dialogs.get();
    }
    StepRunner steps(QStringLiteral("Completar Instalacion"), true);
    bool red = false;
    QString ruta;
    steps.step([&] {
        for (;;) {
            red = m_ui->askNetwork();
            if (!red) {
                // The working folder is the program folder, which start-up writes
                // into the INI file: one the file cannot hold is refused here, once.
                const QString problema = strCarpetaNoAdmitida(ProgramPaths::programFolder(), false, idioma);
                if (problema.isEmpty()) return;
                msgBox(problema, Msg::Information, QStringLiteral("Completar Instalacion"));
                continue;
            }
            for (;;) {
                const std::optional<QString> elegida = m_ui->askNetworkFolder();
                if (!elegida) break; // cancelled: the installation type is asked again
                ruta = *elegida;
                // The folder dialog refuses such a folder itself; this guards every other way in.
                const QString problema = strCarpetaNoAdmitida(ruta, true, idioma);
                if (!problema.isEmpty()) {
                    msgBox(problema, Msg::Information, QStringLiteral("Buscar Base de Datos"));
                    continue;
                }
                // A folder that is not complete may be in the middle of another
                // workstation's installation: look again while holding its gate.
                NetworkGate gate;
                const QString puerta = NetworkGate::pathFor(BFG_FIC::strComponerRuta(ruta, kBaseDatosRed));
                const bool puertaNueva = !QFileInfo::exists(puerta);
                // A refused folder keeps no gate of ours: removed while it is held
                // exclusive, when no other copy can be using it.
                auto soltarPuertaRechazada = [&] {
                    if (puertaNueva && gate.isExclusive()) QFile::remove(puerta);
                    gate.release();
                };
                FolderState estado = folderState(ruta);
                if (estado != FolderState::All && gate.open(BFG_FIC::strComponerRuta(ruta, kBaseDatosRed))) {
                    if (gate.waitExclusive(kEsperaInstalacionMs)) {
                        removeLeftoverTemporaries(ruta);
                        estado = folderState(ruta);
                    } else if (estado == FolderState::None) {
                        reportError(QStringLiteral("Instalar Archivos de Red"),
                                    QStringLiteral("La carpeta ") + ruta +
                                        QStringLiteral(" está siendo utilizada por otro puesto."));
                        break;
                    }
                }
                if (estado == FolderState::Some) {
                    soltarPuertaRechazada();
                    msgBox(QStringLiteral("La ruta indicada: ") + ruta + QStringLiteral(" no es válida."),
                           Msg::Information, QStringLiteral("ORV"));
                    continue;
                }
                if (booInstalarArchivosRed(ruta)) return;
                soltarPuertaRechazada();
                break;
            }
        }
    });
    steps.step([&] {
        const QString tipo = red ? QStringLiteral("RED") : QStringLiteral("LOCAL");
        const QString carpeta = red ? ruta : QString();
        BFG_FINI::EscribirINI(strFicheroIni, kSeccion, QStringLiteral("TipoInstalacion"), tipo);
        BFG_FINI::EscribirINI(strFicheroIni, kSeccion, QStringLiteral("CarpetaRed"), carpeta);
        // A write that silently did nothing would repeat this dialogue at every start.
        const bool escrito = IniFile::read(strFicheroIni, kSeccion, QStringLiteral("TipoInstalacion"),
                                           QStringLiteral("?")) == tipo &&
                             IniFile::contains(strFicheroIni, kSeccion, QStringLiteral("CarpetaRed"));
        if (!escrito)
            throw RuntimeError(QStringLiteral("No se puede escribir en el archivo '") + strFicheroIni +
                               QStringLiteral("'."));
    });
    return !steps.failed();
}

// A file counts as installed when it is there and begins as its template
// does (a database, not a truncated or foreign file).
bool ClsConfInstalacion::isInstalledCopy(const QString& destino, const QString& plantilla) const {
    if (!QFileInfo(destino).isFile()) return false;
    const QByteArray esperado = header(plantilla);
    return esperado.isEmpty() || header(destino) == esperado;
}

ClsConfInstalacion::FolderState ClsConfInstalacion::folderState(const QString& carpeta) const {
    int instalados = 0, presentes = 0;
    for (const QString& archivo : m_archivosRed) {
        const QString destino = BFG_FIC::strComponerRuta(carpeta, BFG_FIC::strExtraerFichero(archivo));
        if (QFileInfo::exists(destino)) ++presentes;
        if (isInstalledCopy(destino, archivo)) ++instalados;
    }
    if (instalados == m_archivosRed.size()) return FolderState::All;
    return presentes == 0 ? FolderState::None : FolderState::Some;
}

bool ClsConfInstalacion::booInstalarArchivosRed(const QString& carpeta) {
    QStringList hechos;
    const bool ok = trapped(QStringLiteral("Instalar Archivos de Red"), false, [&] {
        const CursorEspera espera;
        for (const QString& archivo : m_archivosRed) {
            const QString destino = BFG_FIC::strComponerRuta(carpeta, BFG_FIC::strExtraerFichero(archivo));
            if (BFG_FIC::booExisteFichero(destino)) {
                m_booPrimerPuesto = false; // another workstation installed here first
                continue;
            }
            bool hecho = false;
            if (!booCopiarArchivoRed(archivo, destino, hecho)) return false;
            if (hecho)
                hechos << destino;
            else
                m_booPrimerPuesto = false;
        }
        return true;
    });
    // A folder is left untouched or complete: what this attempt made goes again.
    if (!ok)
        for (const QString& destino : hechos)
            QFile::remove(destino);
    return ok;
}

bool ClsConfInstalacion::booCopiarArchivoRed(const QString& origen, const QString& destino, bool& hecho) {
    int error = 0;
    const SafeFiles::CopyResult r = SafeFiles::copyNoReplace(origen, destino, &error);
    hecho = r == SafeFiles::CopyResult::Copied;
    if (r != SafeFiles::CopyResult::Failed) return true;
    // The installation's boxes are worded in Spanish only: so is the system's reason in them.
    msgBox(describeSystemError(error, QStringLiteral("C")) + crlf() + QStringLiteral("Origen: ") + origen +
               crlf() + QStringLiteral("Destino: ") + destino,
           Msg::Information, QStringLiteral("Copiar Archivo de Red"));
    return false;
}

// Temporary files of an earlier attempt that died half-way; only called
// while this attempt holds the folder's gate, so none belongs to a live copy.
void ClsConfInstalacion::removeLeftoverTemporaries(const QString& carpeta) const {
    QDir dir(carpeta);
    for (const QString& archivo : m_archivosRed) {
        const QRegularExpression temp(QStringLiteral("^\\.") +
                                      QRegularExpression::escape(BFG_FIC::strExtraerFichero(archivo)) +
                                      QStringLiteral("\\.tmp[0-9a-f]{8}$"));
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
            if (temp.match(name).hasMatch()) dir.remove(name);
    }
}

/*
 * Copies the installation files that the program INI file lists to each destination that does not
 * exist yet, after turning each name's leading folder marker into the program, system or Windows
 * folder. booCompletarInstalacion reads the group count, resolves each group's NombreOrigen once,
 * then walks NombreDestino1 onward up to the first blank one, recording in m_fallidos each
 * destination it could not make. booPrepararInstalacion runs help distribution and then this copy
 * as two steps of one StepRunner.
 */
#include "clsInstalacion.h"

#include "SafeFiles.h"
#include "clsGenerarAyuda.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "core/Version.h"
#include "library/BFG_FIC.h"
#include "library/B_Utilidades_Comun.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <limits>

namespace {

const QString kTitulo = QStringLiteral("Completar Instalación");

// A whole number in the range of a 16-bit integer: blanks, an optional sign, digits.
int wholeNumber16(const QString& text) {
    // The pattern is matched on the trimmed text, so " 3 " gives 3 while "3.0" or "3a" throws.
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = trimBlanks(text);
    if (!re.match(t).hasMatch())
        throw RuntimeError(QStringLiteral("El valor '") + text +
                           QStringLiteral("' de ArchivosInstalacion no es un número entero."));
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // Too many digits for a 64-bit value leave ok false; "40000" parses but is above 32767, so
    // both throw the range error.
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        throw RuntimeError(QStringLiteral("El valor '") + text +
                           QStringLiteral("' de ArchivosInstalacion está fuera del intervalo permitido."));
    return static_cast<int>(v);
}

} // namespace

clsInstalacion::clsInstalacion()
    : m_marcadores{QStringLiteral("($APPPATH)"), QStringLiteral("($SYSPATH)"), QStringLiteral("($WINPATH)")} {
}

// The index follows the order of m_marcadores: 0 is ($APPPATH), 1 is ($SYSPATH), and any other
// value is ($WINPATH).
QString clsInstalacion::markerFolder(int index) const {
    switch (index) {
    case 0:
        return ProgramPaths::programFolder();
    case 1:
        return BFG_FIC::strDirectorioSystem();
    default:
        return BFG_FIC::strDirectorioWindows();
    }
}

QString clsInstalacion::strResolverFichero(QString& p_strFichero) {
    return trapped(QStringLiteral("Resolver Fichero"), QString(), [&]() -> QString {
        p_strFichero = trimBlanks(p_strFichero);
        for (int i = 0; i < m_marcadores.size(); ++i) {
            // The match ignores case, so "($apppath)" counts too; the first marker that matches
            // decides the folder.
            if (!p_strFichero.startsWith(m_marcadores[i], Qt::CaseInsensitive)) continue;
            p_strFichero = trimBlanks(p_strFichero.mid(m_marcadores[i].size()));
            // The INI file can only name places inside the marker's folder.
            const QString carpeta = markerFolder(i);
            QString resto = p_strFichero;
            // One leading separator is dropped, so "($APPPATH)\Datos\A.TXT" becomes "Datos\A.TXT"
            // under the program folder.
            if (resto.startsWith(QLatin1Char('\\')) || resto.startsWith(QLatin1Char('/'))) resto.remove(0, 1);
            const QString ruta = SafeFiles::inside(carpeta, resto);
            if (ruta.isEmpty() || !SafeFiles::resolvesInside(carpeta, ruta)) return QString();
            return ruta;
        }
        return QString(); // no marker: a place that depends on how the program was started
    });
}

bool clsInstalacion::booCompletarInstalacion() {
    // Cleared before the trapped body, so the list holds only this run's failures even when the
    // body throws early.
    m_fallidos.clear();
    return trapped(kTitulo, false, [&] {
        const QString carpeta = ProgramPaths::programFolder();
        const QString ini = ProgramPaths::executableName() + QStringLiteral(".INI");
        auto leer = [&](const QString& seccion, const QString& clave, const QString& defecto) {
            return B_Utilidades_Comun::strLeerValorINI(carpeta, ini, seccion, clave, defecto);
        };
        const int grupos =
            wholeNumber16(leer(QStringLiteral("Configuracion"), QStringLiteral("ArchivosInstalacion"), "0"));
        for (int i = 1; i <= grupos; ++i) {
            const QString seccion = QStringLiteral("ArchivosInstalacion%1").arg(i);
            QString origen = leer(seccion, QStringLiteral("NombreOrigen"), QString());
            const QString rutaOrigen = strResolverFichero(origen);
            // At most 99 destinations per group.
            for (int j = 1; j <= 99; ++j) {
                QString destino = leer(seccion, QStringLiteral("NombreDestino%1").arg(j), QString());
                if (trimBlanks(destino).isEmpty()) break;
                const QString rutaDestino = strResolverFichero(destino);
                // A destination that already exists is left as it is and never counted as failed.
                if (!rutaDestino.isEmpty() && BFG_FIC::booExisteFichero(rutaDestino)) continue;
                // A failed copy is passed over without a message; it is tried again next start.
                if (rutaOrigen.isEmpty() || rutaDestino.isEmpty() ||
                    SafeFiles::copyNoReplace(rutaOrigen, rutaDestino) == SafeFiles::CopyResult::Failed)
                    m_fallidos << (rutaDestino.isEmpty() ? destino : rutaDestino);
            }
        }
        return true;
    });
}

bool booPrepararInstalacion(bool& p_booPrimeraVez, bool& p_booNoImportar, bool& p_booPrimerPuesto) {
    Q_UNUSED(p_booPrimeraVez);
    Q_UNUSED(p_booPrimerPuesto);
    StepRunner step(kTitulo);
    step.step([] {
        clsGenerarAyuda ayuda;
        // A build with a revision above 0 passes true.
        ayuda.DistribuirAyuda(Version::revision > 0);
    });
    step.check([] {
        clsInstalacion instalacion;
        return instalacion.booCompletarInstalacion();
    });
    // Set to false whatever the two steps did.
    p_booNoImportar = false;
    return !step.failed();
}

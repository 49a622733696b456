/*
 * Reads and writes INI values through the LibraryInternal profile routines inside plainTrap, which
 * shows any exception in a plain OK box titled with the application's title. strCarpetaRedPrograma
 * chains those reads. It finds the program's entry in the family file of the Windows folder, takes
 * that entry's folder, then reads the program's own INI to choose between that folder and its
 * network folder.
 */
#include "BFG_FINI.h"

#include "BFG_FIC.h"
#include "LibraryInternal.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"

namespace {
const QString kApplicationTitle = QStringLiteral("Orvandia");

// A plain box (OK, no icon) titled with the application's title.
template <class F> void plainTrap(F&& body) {
    try {
        body();
    } catch (...) {
        msgBox(describeException(std::current_exception()), Msg::OkOnly, kApplicationTitle);
    }
}
} // namespace

namespace BFG_FINI {

QString strLeerINI(const QString& iniPath, const QString& section, const QString& key,
                   const QString& defaultValue) {
    QString result;
    plainTrap([&] {
        // 256 is the read limit, and the value is trimmed; after an exception the result stays
        // empty rather than taking the default.
        result = trimBlanks(LibraryInternal::readProfileString(iniPath, section, key, defaultValue, 256));
    });
    return result;
}

void EscribirINI(const QString& iniPath, const QString& section, const QString& key, const QString& value) {
    plainTrap([&] { LibraryInternal::writeProfileString(iniPath, section, key, value); });
}

QString strCarpetaRedPrograma(const QString& programCode, const QString& iniFileName) {
    // A failure anywhere in the chain yields an empty string.
    return trapped(QStringLiteral("Carpeta Red"), QString(), [&] {
        const QString familyIni =
            BFG_FIC::strComponerRuta(BFG_FIC::strDirectorioWindows(), QStringLiteral("ORV.INI"));
        const QString entry = strLeerINI(familyIni, QStringLiteral("KELDARA"), programCode, QString());
        if (trimBlanks(entry).isEmpty()) return QString();
        // The entry is a file path; its folder part is kept with its final separator.
        const QString folder = BFG_FIC::strExtraerRuta(entry);
        const QString programIni = BFG_FIC::strComponerRuta(folder, iniFileName);
        const QString type = strLeerINI(programIni, QStringLiteral("Instalacion"),
                                        QStringLiteral("TipoInstalacion"), QString());
        // The type is compared trimmed and upper-cased, so "red" also selects the network folder.
        if (trimBlanks(type).toUpper() == QLatin1String("RED"))
            return strLeerINI(programIni, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"),
                              QString());
        return folder;
    });
}

} // namespace BFG_FINI

#include "clsObtenerBdAnterior.h"

#include "F_BUSCAR_BD.h"
#include "F_IMPORTAR.h"

#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/BFG_BAS.h"
#include "library/BFG_FIC.h"
#include "library/BFG_FINI.h"
#include "library/IniFile.h"
#include "library/QtPrompts.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

QString strRutaInstalacionAnterior() {
    return IniFile::read(ProgramPaths::iniPath(), QStringLiteral("Instalacion"),
                         QStringLiteral("RutaEjercicioAnterior"), QStringLiteral("C:\\ORV\\ZID_AVU\\2006"));
}

namespace {
// The previous installation may have been made where file names ignore case:
// its database is looked up so. The name found is used as it is on disk.
QString conNombreEnDisco(const QString& ruta) {
    if (BFG_FIC::booExisteFichero(ruta)) return ruta;
    const QFileInfo buscado(ruta);
    for (const QString& nombre : buscado.dir().entryList(QDir::Files))
        if (nombre.compare(buscado.fileName(), Qt::CaseInsensitive) == 0)
            return buscado.dir().filePath(nombre);
    return ruta;
}
} // namespace

QString clsObtenerBdAnterior::strRutaAplicacion(const QString& codigo) {
    return trapped(QStringLiteral("Ruta Aplicacion"), QString(), [&] {
        const QString carpeta = BFG_FINI::strCarpetaRedPrograma(codigo, strFicheroIni);
        if (trimBlanks(carpeta).isEmpty()) return QString();
        return conNombreEnDisco(BFG_FIC::strComponerRuta(carpeta, strBaseDatosEscritura));
    });
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(QString& p_strBD) {
    p_strBD.clear();
    QString encontrada;
    trappedVoid(QStringLiteral("Fichero Mdb Anterior"), [&] {
        while (!colCodigos.isEmpty()) {
            const QString ruta = strRutaAplicacion(colCodigos.takeFirst());
            if (ruta.isEmpty()) continue;
            // An installation that is found ends the search, with or without its database.
            if (BFG_FIC::booExisteFichero(ruta)) encontrada = ruta;
            break;
        }
        if (!trimBlanks(encontrada).isEmpty() || booOmitirPregunta) return;
        if (!BFG_BAS::booPreguntarRecuperarSinInstalacion(strIdioma)) return;
        // Above the start-up splash, which stays on top, like every box of start-up.
        F_BUSCAR_BD frm(dialogParent());
        keepAboveParent(&frm);
        frm.strAplicacion = strTituloAplicacion;
        frm.strIdioma = strIdioma;
        frm.strBDE = BFG_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
        frm.exec();
        encontrada = frm.booAceptado ? frm.strBDE : QString();
    });
    p_strBD = encontrada;
    return !encontrada.isEmpty();
}

void RecuperarDatosEjercicioAnterior(const QString& strIdioma) {
    trappedVoid(QStringLiteral("Recuperar datos ejercicio anterior"), [&] {
        clsObtenerBdAnterior buscador;
        buscador.strBaseDatosEscritura = QStringLiteral("QARNOW05.MDB");
        buscador.strFicheroIni = QStringLiteral("QARNO05.INI");
        buscador.strRutaInstalacionDefecto = strRutaInstalacionAnterior();
        buscador.strTituloAplicacion = QStringLiteral("Razavi ZED");
        buscador.colCodigos << QStringLiteral("QJ05");
        buscador.strIdioma = strIdioma;
        QString bd;
        if (!buscador.booObtenerBdEjAnterior(bd)) return;

        F_IMPORTAR frm(dialogParent());
        keepAboveParent(&frm);
        frm.strIdioma = strIdioma;
        frm.strBaseDestino =
            BFG_FIC::strComponerRuta(varGlobal().strRutaTrabajo(), QStringLiteral("QARNOW06.MDB"));
        frm.strNFBDAnterior = bd;
        // Start-up goes on when the dialog has closed: its finished signal
        // ends this wait, and its clicks are handled meanwhile.
        QEventLoop espera;
        QObject::connect(&frm, &QDialog::finished, &espera, &QEventLoop::quit);
        frm.setWindowModality(Qt::ApplicationModal);
        frm.show();
        if (frm.booActivo) espera.exec();
    });
}

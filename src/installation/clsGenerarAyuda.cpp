#include "clsGenerarAyuda.h"

#include "SafeFiles.h"
#include "core/Codec.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "library/BFG_FIC.h"
#include "library/BFG_STR.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString crlf() {
    return QString::fromLatin1(kCrLf);
}

// A name refused from the list is reported as the file library reports a failed copy.
void reportCopy(const QString& origen, const QString& destino, const QString& description) {
    msgBox(QStringLiteral("Origen: ") + origen + crlf() + QStringLiteral("Destino: ") + destino + crlf() +
               QStringLiteral("Error: ") + description,
           Msg::Information, QStringLiteral("Funciones generales de ficheros:booCopiarFichero"));
}

// Lines of the list: UTF-8 when it is valid, Windows-1252 otherwise; CR LF
// or LF line ends; the end of the last line is not one more, empty line.
QStringList listLines(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = Cp1252::decode(bytes);
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.back().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

// The number in three digits: the list never has more lines than that.
QString pieceName(int n) {
    return QStringLiteral("AYUDA") +
           BFG_STR::strJustificar(QString::number(n), BFG_STR::kTipoNumero, BFG_STR::kAlinearDerecha, 3) +
           QStringLiteral(".DAT");
}

} // namespace

clsGenerarAyuda::clsGenerarAyuda()
    : m_carpetaAyuda(BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), QStringLiteral("_HTML"))),
      m_colFicheros(std::make_shared<Collection>()) {}

void clsGenerarAyuda::DistribuirAyuda(bool p_booBorrar) {
    trappedVoid(QStringLiteral("Distribuir Ayuda"), [&] {
        const QString lista = BFG_FIC::strComponerRuta(m_carpetaAyuda, QStringLiteral("Ayuda.txt"));
        const QString marcador = BFG_FIC::strComponerRuta(m_carpetaAyuda, QStringLiteral("AyudaLog.txt"));
        const QString base = BFG_FIC::strComponerRuta(m_carpetaAyuda, QStringLiteral("AYUDA"));
        if (p_booBorrar && BFG_FIC::booExisteFichero(marcador)) BFG_FIC::booBorrarFichero(marcador);
        if (BFG_FIC::booExisteFichero(marcador)) return; // distributed before
        BFG_FIC::CrearDirectorio(base);
        booRecuperarFicheros(lista, marcador);
    });
}

bool clsGenerarAyuda::booRecuperarFicheros(const QString& strLista, const QString& strMarcador) {
    const bool leida = trappedVoid(QStringLiteral("booRecuperarFicheros"), [&] { readList(strLista); });
    const bool completa = RecomponerFicheros();
    if (!leida || !completa) return false; // no marker: the next start tries again
    return BFG_FIC::booCopiarFichero(strLista, strMarcador);
}

void clsGenerarAyuda::readList(const QString& strLista) {
    m_colFicheros->clear();
    QFile file(strLista);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(QStringLiteral("No se puede abrir el archivo '") + strLista +
                           QStringLiteral("'."));
    const QStringList lines = listLines(file.readAll());
    if (lines.size() > kMaxPiezas)
        throw RuntimeError(QStringLiteral("La lista de ayuda tiene %1 líneas; el máximo es %2.")
                               .arg(lines.size())
                               .arg(kMaxPiezas));
    QString subruta;
    for (int n = 1; n <= lines.size(); ++n) {
        const QString& line = lines[n - 1];
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        QString nombre;
        if (bar >= 0) {
            subruta = trimBlanks(line.left(bar));
            nombre = trimBlanks(line.mid(bar + 1));
        } else {
            nombre = trimBlanks(line); // keeps the sub-folder of the line before
        }
        auto entry = std::make_shared<Collection>();
        entry->add(subruta, QStringLiteral("SUBRUTA"));
        entry->add(nombre, QStringLiteral("NOMBRE_FICHERO"));
        m_colFicheros->add(entry, QStringLiteral("K_%1").arg(n));
        if (bar < 0)
            throw RuntimeError(
                QStringLiteral("La línea %1 de la lista de ayuda no tiene el separador '|'.").arg(n));
    }
}

// The last line first, so that of two lines naming one target the earlier
// line's piece remains.
bool clsGenerarAyuda::RecomponerFicheros() {
    bool completa = true;
    for (int n = m_colFicheros->count(); n >= 1; --n) {
        const bool ok = trapped(QStringLiteral("RecomponerFicheros"), false, [&] {
            auto entry = m_colFicheros->object<Collection>(QStringLiteral("K_%1").arg(n));
            const QString subruta = entry->text(QStringLiteral("SUBRUTA"));
            const QString nombre = entry->text(QStringLiteral("NOMBRE_FICHERO"));
            const QString origen = BFG_FIC::strComponerRuta(m_carpetaAyuda, pieceName(n));
            const QString fragmento = subruta.isEmpty() ? nombre : subruta + QLatin1Char('/') + nombre;
            // A name from the list can only lead to a place inside the help folder.
            const QString destino = SafeFiles::inside(m_carpetaAyuda, fragmento);
            if (destino.isEmpty() || !SafeFiles::resolvesInside(m_carpetaAyuda, destino)) {
                reportCopy(origen, BFG_FIC::strComponerRuta(m_carpetaAyuda, fragmento),
                           QStringLiteral("La ruta de destino no es válida."));
                return false;
            }
            // Every missing level, also those a later line would have made.
            BFG_FIC::booCrearRuta(QFileInfo(destino).absolutePath());
            if (!SafeFiles::resolvesInside(m_carpetaAyuda, destino)) {
                reportCopy(origen, destino, QStringLiteral("La ruta de destino no es válida."));
                return false;
            }
            // Into a temporary file, then renamed over the target: a link there is replaced, not followed.
            return BFG_FIC::booCopiarFichero(origen, destino);
        });
        completa = completa && ok;
    }
    return completa;
}

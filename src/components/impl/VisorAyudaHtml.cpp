#include "VisorAyudaHtml.h"

#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

std::unique_ptr<VisorAyuda> nuevoVisorAyuda() {
    return std::make_unique<VisorAyudaHtml>();
}

namespace {

const QString kNombreVentana = QStringLiteral("VisorAyuda");

// Names that go into a file name or a link: letters, digits and "_" only,
// so a document name can never lead outside the help folder.
bool esNombreSimple(const QString& nombre, bool vacioPermitido) {
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_]*$"));
    return (vacioPermitido || !nombre.isEmpty()) && simple.match(nombre).hasMatch();
}

// The file of the folder with that name, compared without regard to case
// (the documents are installed in upper case); "" when there is none.
QString buscarFichero(const QString& carpeta, const QString& nombre) {
    const QString directo = ProgramPaths::join(carpeta, nombre);
    if (QFileInfo(directo).isFile()) return directo;
    const QDir dir(carpeta);
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return QString();
}

// The window of the help documents: a browser that follows the links inside
// the help folder and hands any other address to the desktop.
class VentanaAyuda : public QWidget {
public:
    explicit VentanaAyuda(QWidget* propietario) : QWidget(propietario, Qt::Window) {
        setObjectName(kNombreVentana);
        setAttribute(Qt::WA_DeleteOnClose);
        navegador = new QTextBrowser(this);
        navegador->setObjectName(QStringLiteral("txtAyuda"));
        navegador->setOpenLinks(false);
        auto* capa = new QVBoxLayout(this);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(navegador);
        resize(760, 560);
        connect(navegador, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Seguir(url); });
        connect(navegador, &QTextBrowser::sourceChanged, this,
                [this] { setWindowTitle(navegador->documentTitle()); });
    }

    QTextBrowser* navegador;

private:
    void Seguir(const QUrl& url) {
        const QUrl destino = navegador->source().resolved(url);
        if (destino.isLocalFile()) {
            navegador->setSource(destino);
            return;
        }
        prompts().openAddress(url.toString());
    }
};

} // namespace

QString VisorAyudaHtml::strFicheroDocumento(const QString& strCarpeta, const QString& strDocumento,
                                            const QString& strIdioma, const QString& strTipo) {
    const QString documento = trimBlanks(strDocumento).toUpper();
    const QString tipo = trimBlanks(strTipo).toUpper();
    if (!esNombreSimple(documento, false) || !esNombreSimple(tipo, false))
        throw RuntimeError(QStringLiteral("Documento de ayuda no válido: '%1'").arg(strDocumento));
    const QString idioma =
        basqueWhenE(trimBlanks(strIdioma).toUpper()) ? QStringLiteral("E") : QStringLiteral("C");
    const QString nombre = documento + QLatin1Char('_') + idioma + QLatin1Char('.') + tipo;
    QString fichero = buscarFichero(strCarpeta, nombre);
    if (fichero.isEmpty() && idioma != QLatin1String("C"))
        fichero = buscarFichero(strCarpeta, documento + QStringLiteral("_C.") + tipo);
    if (fichero.isEmpty())
        throw RuntimeError(QStringLiteral("No se encuentra el documento de ayuda '%1'")
                               .arg(ProgramPaths::join(strCarpeta, nombre)),
                           53);
    return fichero;
}

QTextBrowser* VisorAyudaHtml::navegadorAbierto(QWidget* propietario) {
    const QWidgetList candidatos =
        propietario ? propietario->findChildren<QWidget*>(kNombreVentana, Qt::FindDirectChildrenOnly)
                    : QApplication::topLevelWidgets();
    for (QWidget* w : candidatos)
        if (w->objectName() == kNombreVentana && w->parentWidget() == propietario)
            if (auto* v = dynamic_cast<VentanaAyuda*>(w)) return v->navegador;
    return nullptr;
}

void VisorAyudaHtml::MostrarDocumento(const QString& strDocumento, const QString& strIdioma,
                                      const QString& strMarcador, const QString& strTipo) {
    const QString fichero = strFicheroDocumento(strCarpetaAyuda, strDocumento, strIdioma, strTipo);
    const QString marcador = trimBlanks(strMarcador);
    if (!esNombreSimple(marcador, true))
        throw RuntimeError(QStringLiteral("Marcador de ayuda no válido: '%1'").arg(strMarcador));

    // A modal page opens help beside itself; otherwise the active window owns it.
    QWidget* propietario = QApplication::activeModalWidget();
    if (!propietario) propietario = QApplication::activeWindow();
    if (propietario && propietario->objectName() == kNombreVentana) propietario = propietario->parentWidget();

    QTextBrowser* navegador = navegadorAbierto(propietario);
    if (!navegador) {
        auto* ventana = new VentanaAyuda(propietario);
        // Centred on the screen, like the notice and the dialogs.
        QScreen* pantalla = propietario ? propietario->screen() : QGuiApplication::primaryScreen();
        if (pantalla) ventana->move(pantalla->availableGeometry().center() - ventana->rect().center());
        navegador = ventana->navegador;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(fichero).absoluteFilePath());
    if (!marcador.isEmpty()) url.setFragment(marcador);
    navegador->setSource(url);
    QWidget* ventana = navegador->window();
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    if (!marcador.isEmpty()) LlevarArriba(navegador, marcador);
}

void VisorAyudaHtml::LlevarArriba(QTextBrowser* navegador, const QString& marcador) {
    // Room after the text as high as the window: the last section too can
    // reach the top. Scrolled once the window is laid out at its size.
    QTextFrameFormat formato = navegador->document()->rootFrame()->frameFormat();
    formato.setBottomMargin(std::max<qreal>(formato.bottomMargin(), navegador->viewport()->height()));
    navegador->document()->rootFrame()->setFrameFormat(formato);
    navegador->scrollToAnchor(marcador);
}

/*
 * Sends the listing to a printer or a PDF file through QPainter, one line at a time. begin picks
 * the destination and builds the printer, the painter and the font. line draws each line and
 * starts a new page when the line would not fit, and end closes the painter. Once begin fails or
 * end has run, line does nothing because the painter is gone.
 */
#include "ListPrinter.h"

#include "core/Prompts.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {
// The size of the host that prints with none set.
constexpr int kTamanoPorDefecto = 9;
} // namespace

QtListPrinter::QtListPrinter(QString pdfPath) : m_pdfPath(std::move(pdfPath)) {}

QtListPrinter::~QtListPrinter() {
    // Ends a document still being painted when end was never called.
    if (m_painter && m_painter->isActive()) m_painter->end();
}

ListPrinter::Inicio QtListPrinter::begin(const QString& docName, bool landscape, int fontSize,
                                         QString& error) {
    QString pdf = m_pdfPath;
    QPrinterInfo impresora;
    if (pdf.isEmpty()) {
        impresora = QPrinterInfo::defaultPrinter();
        if (impresora.isNull()) {
            // No printer set up: the listing goes to a PDF the user names.
            const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            QString nombre = docName;
            // Characters not allowed in Windows file names become "_" in the suggested file name;
            // the dialog title keeps the name as given.
            for (QChar& c : nombre)
                if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
            pdf = prompts().saveFile(docName, QDir(carpeta).filePath(nombre + QStringLiteral(".pdf")),
                                     QStringLiteral("PDF (*.pdf)"));
            // Cancelling the dialog creates no printer or painter.
            if (pdf.isEmpty()) return Inicio::Cancelado;
        }
    }
    m_printer = pdf.isEmpty() ? std::make_unique<QPrinter>(impresora, QPrinter::HighResolution)
                              : std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdf.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdf);
    }
    m_printer->setDocName(docName);
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_painter = std::make_unique<QPainter>();
    if (!m_printer->isValid() || !m_painter->begin(m_printer.get())) {
        error =
            pdf.isEmpty()
                ? QStringLiteral("No se puede imprimir en la impresora '%1'.").arg(impresora.printerName())
                : QStringLiteral("No se puede crear el archivo '%1'.").arg(QDir::toNativeSeparators(pdf));
        // Both are dropped on failure, so later line and end calls do nothing.
        m_painter.reset();
        m_printer.reset();
        return Inicio::Fallo;
    }
    // A fixed-pitch font: Courier New where there is one, else Courier.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A size of zero or less takes the default of 9 points.
    font.setPointSize(fontSize > 0 ? fontSize : kTamanoPorDefecto);
    m_painter->setFont(font);
    // The family actually matched is checked, since the font may resolve to another family when
    // Courier New is absent.
    if (!m_painter->fontInfo().family().toUpper().startsWith(QLatin1String("COURIER NEW"))) {
        font.setFamily(QStringLiteral("Courier"));
        m_painter->setFont(font);
    }
    m_family = m_painter->fontInfo().family();
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_y = 0;
    m_pages = 1;
    return Inicio::Listo;
}

void QtListPrinter::line(bool bold, const QString& text) {
    if (!m_painter) return;
    QFont font = m_painter->font();
    if (font.bold() != bold) {
        font.setBold(bold);
        m_painter->setFont(font);
    }
    // Metrics are taken on the printer so that the line height is in the printer's device units.
    const QFontMetrics metrics(m_painter->font(), m_printer.get());
    const int alto = metrics.lineSpacing();
    // The printer's page area starts at the painter's origin.
    const int altoPagina = m_painter->viewport().height();
    // A page is started only after something is printed on the current one. A line taller than the
    // page is drawn there instead of leaving a blank page.
    if (m_y > 0 && m_y + alto > altoPagina) {
        m_printer->newPage();
        ++m_pages;
        m_y = 0;
    }
    m_painter->drawText(0, m_y + metrics.ascent(), text);
    m_y += alto;
}

bool QtListPrinter::end(QString& error) {
    // Without a painter, after a failed begin or a second end, returns false and leaves error
    // untouched.
    if (!m_painter) return false;
    const bool ok = m_painter->end();
    m_painter.reset();
    if (!ok) error = QStringLiteral("No se pudo terminar la impresión.");
    return ok;
}

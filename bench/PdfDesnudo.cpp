// A bare Qt PDF: the floor under the print module's printing, run as a
// process of its own beside the module (bench_qjkort06). The same printer
// set-up as the module's (high resolution, A4, a PDF file) and, on each of
// the pages, what a page of a form holds: a bold heading over a rule, then
// lines of 9-point text, each a label and an amount in cells, and a rule
// after every ten lines, in the module's font; the C library's heap kept as
// the module keeps it (without, each page pays for giving the heap back).
// Usage: bench_pdf_desnudo <file.pdf> <pages> [lines per page, default 16:
// what a page of the module's forms of the benchmark's returns holds]
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <malloc.h>

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) return 2;
    const int paginas = args[2].toInt();
    const int lineas = args.size() > 3 ? args[3].toInt() : 16;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(args[1]);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    QPainter p;
    if (!p.begin(&impresora)) return 1;
    QFont titulo(QStringLiteral("DejaVu Sans"));
    titulo.setPointSize(10);
    titulo.setBold(true);
    QFont texto(QStringLiteral("DejaVu Sans"));
    texto.setPointSize(9);
    for (int pagina = 0; pagina < paginas; ++pagina) {
        if (pagina > 0) impresora.newPage();
        QRect area = impresora.pageLayout().paintRectPixels(impresora.resolution());
        area.moveTo(0, 0);
        int y = 0;
        p.setFont(titulo);
        const int altoTitulo = QFontMetrics(titulo, &impresora).height();
        p.drawText(QRect(0, y, area.width(), altoTitulo), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Página %1").arg(pagina + 1));
        y += altoTitulo;
        p.drawLine(0, y, area.right(), y);
        p.setFont(texto);
        const int alto = QFontMetrics(texto, &impresora).height();
        for (int l = 0; l < lineas; ++l) {
            y += alto;
            p.drawText(
                QRect(0, y, area.width() * 3 / 4, alto), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("[%1] Casilla de la línea %2").arg(l + 1, 3, 10, QLatin1Char('0')).arg(l));
            p.drawText(QRect(area.width() * 3 / 4, y, area.width() / 4, alto),
                       Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1,%2").arg(pagina * 1000 + l).arg(l % 100, 2, 10, QLatin1Char('0')));
            if (l % 10 == 9) p.drawLine(0, y + alto, area.right(), y + alto);
        }
    }
    return p.end() ? 0 : 1;
}

/*
 * Tests how clsGenerarAyuda::DistribuirAyuda copies the numbered help pieces AYUDAnnn.DAT in _HTML
 * to the paths named by the lines of Ayuda.txt, where line n takes piece n. HelpFolder builds a
 * temporary program folder with an _HTML folder, writes the pieces and the list into it, and reads
 * the results back. AyudaLog.txt works as the marker: the tests expect it to be written as a byte
 * copy of the list only after a run with no errors. While the marker is present, nothing is
 * distributed unless borrar is true. Each test sets up FakePrompts before distributing, so message
 * boxes are checked instead of shown.
 */
#include "QtPrinters.h"
#include "installation/clsGenerarAyuda.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A program folder whose _HTML holds numbered pieces and a list.
struct HelpFolder {
    TempProgramFolder program;
    // html is built from program, so program must stay declared first, because members are
    // initialised in declaration order.
    QString html = program.file("_HTML");

    HelpFolder() { QDir().mkpath(html); }
    QString file(const QString& relative) const { return html + "/" + relative; }
    void piece(int n, const QByteArray& bytes) const {
        // The number is taken modulo 1000 and padded to three digits, so piece 7 is AYUDA007.DAT
        // and 1000 would wrap to AYUDA000.DAT; 999 is therefore the last usable piece.
        program.writeFile(QStringLiteral("_HTML/AYUDA%1.DAT").arg(n % 1000, 3, 10, QLatin1Char('0')), bytes);
    }
    void list(const QByteArray& bytes) const { program.writeFile("_HTML/Ayuda.txt", bytes); }
    QByteArray read(const QString& relative) const {
        QFile f(file(relative));
        // An absent file reads as "<missing>" rather than as empty bytes, so it can never compare
        // equal to an empty file such as the empty marker.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool marker() const { return QFile::exists(file("AyudaLog.txt")); }
};

// Each call builds a fresh clsGenerarAyuda, so only the files on disk carry over between runs.
void distribute(bool borrar) {
    clsGenerarAyuda ayuda;
    ayuda.DistribuirAyuda(borrar);
}

} // namespace

TEST(GenerarAyuda, PiecesGoWhereTheirLinesSay) {
    HelpFolder h;
    for (int n = 1; n <= 6; ++n)
        h.piece(n, "piece " + QByteArray::number(n));
    h.list("S|F.htm\r\n"
           "|top.htm\r\n"
           "  sub dir  |  name.htm  \r\n"
           "S|a|b.htm\r\n"
           "A\\B|deep.htm\r\n" // both levels are made, though A comes from no earlier line
           "S|F.htm\r\n");     // a later duplicate: the earlier line's piece remains
    FakePrompts prompts;
    distribute(false);
    EXPECT_EQ(h.read("S/F.htm"), "piece 1");
    EXPECT_EQ(h.read("top.htm"), "piece 2");
    EXPECT_EQ(h.read("sub dir/name.htm"), "piece 3");
    EXPECT_EQ(h.read("S/a|b.htm"), "piece 4");
    EXPECT_EQ(h.read("A/B/deep.htm"), "piece 5");
    EXPECT_TRUE(QFileInfo(h.file("AYUDA")).isDir());
    // The marker holds the list's exact bytes, with the \r\n line ends included.
    EXPECT_EQ(h.read("AyudaLog.txt"), h.read("Ayuda.txt"));
    EXPECT_EQ(h.read("AYUDA001.DAT"), "piece 1"); // pieces are copied, not moved
    // Copies are expected to go through temporary files, and none of them may be left beside the
    // pages.
    EXPECT_TRUE(QDir(h.file("S")).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
}

TEST(GenerarAyuda, TheMarkerDecidesWhetherAnythingHappens) {
    HelpFolder h;
    h.piece(1, "new");
    h.list("S|F.htm\n");
    h.program.writeFile("_HTML/AyudaLog.txt", "old list");
    FakePrompts prompts;
    distribute(false);
    // With a marker present and borrar false, the run does nothing at all.
    EXPECT_FALSE(QFileInfo::exists(h.file("AYUDA"))); // not even the base folder is made
    EXPECT_FALSE(QFileInfo::exists(h.file("S")));

    distribute(true); // a test build: redistribute and write a new marker
    EXPECT_EQ(h.read("S/F.htm"), "new");
    EXPECT_EQ(h.read("AyudaLog.txt"), "S|F.htm\n");

    h.piece(1, "newer");
    distribute(false);
    // The borrar run wrote the marker again, so this run skips distribution and the page keeps the
    // old piece.
    EXPECT_EQ(h.read("S/F.htm"), "new");
}

TEST(GenerarAyuda, AnEmptyListWritesAnEmptyMarker) {
    HelpFolder h;
    // An empty list is a complete run with nothing to copy, so an empty marker is still written.
    h.list("");
    FakePrompts prompts;
    distribute(false);
    EXPECT_TRUE(h.marker());
    EXPECT_EQ(h.read("AyudaLog.txt"), "");
}

TEST(GenerarAyuda, ALineWithoutSeparatorStopsTheReadingAndLeavesNoMarker) {
    HelpFolder h;
    for (int n = 1; n <= 3; ++n)
        h.piece(n, "piece " + QByteArray::number(n));
    h.list("S|one.htm\r\n  two.htm \r\nS|three.htm\r\n");
    FakePrompts prompts;
    prompts.expectMessage("La línea 2 de la lista de ayuda no tiene el separador '|'.");
    distribute(false);
    EXPECT_EQ(prompts.last().title, "booRecuperarFicheros");
    EXPECT_EQ(h.read("S/one.htm"), "piece 1");
    EXPECT_EQ(h.read("S/two.htm"), "piece 2"); // the sub-folder of the line before
    EXPECT_FALSE(QFile::exists(h.file("S/three.htm")));
    EXPECT_FALSE(h.marker());
}

TEST(GenerarAyuda, AMissingListOrPieceLeavesNoMarkerSoTheNextStartTriesAgain) {
    HelpFolder h;
    FakePrompts prompts;
    prompts.expectMessage("No se puede abrir el archivo '" + h.file("Ayuda.txt") + "'.");
    distribute(false);
    EXPECT_EQ(prompts.last().title, "booRecuperarFicheros");
    EXPECT_FALSE(h.marker());

    h.list("|a.htm\n|b.htm\n");
    h.piece(1, "a");
    // The failed copy is reported with both its source and its destination.
    prompts.expectMessage("Origen: " + h.file("AYUDA002.DAT") + "\r\nDestino: " + h.file("b.htm") +
                          "\r\nError: ");
    distribute(false);
    EXPECT_EQ(prompts.last().title, "Funciones generales de ficheros:booCopiarFichero");
    EXPECT_EQ(h.read("a.htm"), "a"); // the other pieces still go
    EXPECT_FALSE(h.marker());

    // Once the missing piece exists, the run completes and writes the marker.
    h.piece(2, "b");
    distribute(false);
    EXPECT_EQ(h.read("b.htm"), "b");
    EXPECT_TRUE(h.marker());
}

TEST(GenerarAyuda, NamesLeadingOutsideTheHelpFolderAreRefused) {
    TempProgramFolder outsideHolder;
    HelpFolder h;
    QDir().mkpath(h.program.file("elsewhere"));
    QFile::link(h.program.file("elsewhere"), h.file("link")); // a planted link to outside
    // Each line tries a different way out: parent steps, an absolute Unix path, an absolute
    // Windows path, parent steps written with backslashes, the planted link, and an empty name.
    const char* lines[] = {"..|escape.htm",
                           "|../escape.htm",
                           "/tmp|escape.htm",
                           "C:\\x|escape.htm",
                           "a\\..\\..|escape.htm",
                           "link|escape.htm",
                           "|"};
    QByteArray list;
    for (const char* l : lines)
        list += QByteArray(l) + "\r\n";
    h.list(list);
    for (int n = 1; n <= 7; ++n)
        h.piece(n, "x");
    FakePrompts prompts;
    prompts.allowUnexpected(true);
    distribute(false);
    // Each of the seven lines is refused with its own box, and the run goes on past each refusal.
    EXPECT_EQ(prompts.messageCount(), 7);
    for (const auto& call : prompts.calls())
        EXPECT_TRUE(call.text.endsWith("Error: La ruta de destino no es válida."));
    EXPECT_FALSE(QFile::exists(h.program.file("escape.htm")));
    EXPECT_FALSE(QFile::exists(h.program.file("elsewhere/escape.htm")));
    EXPECT_FALSE(h.marker());
}

TEST(GenerarAyuda, ASymlinkedTargetIsReplacedNotFollowed) {
    HelpFolder h;
    h.program.writeFile("precious.txt", "keep");
    QFile::link(h.program.file("precious.txt"), h.file("page.htm"));
    h.piece(1, "help");
    h.list("|page.htm\n");
    FakePrompts prompts;
    distribute(false);
    EXPECT_EQ(h.read("page.htm"), "help");
    EXPECT_FALSE(QFileInfo(h.file("page.htm")).isSymLink());
    QFile precious(h.program.file("precious.txt"));
    precious.open(QIODevice::ReadOnly);
    // The link is replaced by a regular file, and the file it pointed to keeps its contents.
    EXPECT_EQ(precious.readAll(), "keep");
}

TEST(GenerarAyuda, ListsLongerThanThePieceNumbersAreRefused) {
    // 999 lines fit the three-digit piece numbers; 1000 lines is one too many.
    for (int lines : {999, 1000}) {
        HelpFolder h;
        QByteArray list;
        for (int n = 1; n <= lines; ++n)
            list += QByteArray("|p") + QByteArray::number(n) + ".htm\n";
        h.list(list);
        h.piece(999, "last");
        FakePrompts prompts;
        prompts.allowUnexpected(true); // the pieces not given here are reported as failed copies
        distribute(false);
        const auto& calls = prompts.calls();
        if (lines == 999) {
            EXPECT_EQ(h.read("p999.htm"), "last"); // read to its end and distributed
            EXPECT_EQ(prompts.messageCount(), 998);
        } else {
            ASSERT_EQ(prompts.messageCount(), 1); // refused whole: nothing is copied
            EXPECT_EQ(calls[0].text, "La lista de ayuda tiene 1000 líneas; el máximo es 999.");
            EXPECT_EQ(calls[0].title, "booRecuperarFicheros");
            EXPECT_FALSE(QFile::exists(h.file("p999.htm")));
        }
        // No marker in either case: the failed copies prevent it in the first, and the refusal in
        // the second.
        EXPECT_FALSE(h.marker());
    }
}

TEST(GenerarAyuda, ListInWindows1252IsRead) {
    HelpFolder h;
    h.piece(1, "x");
    h.list("A\xF1o|P\xE1gina.htm\r\n"); // "Año|Página.htm" in Windows-1252
    FakePrompts prompts;
    distribute(false);
    EXPECT_EQ(h.read(QStringLiteral("Año/Página.htm")), "x");
}

TEST(GenerarAyuda, TheShippedListIsWellFormed) {
    QFile f(sourcePath("data/help/Ayuda.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QList<QByteArray> lines = bytes.split('\n');
    // A final newline leaves an empty last element after the split. It is dropped so it is neither
    // counted nor checked for a separator.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    EXPECT_LE(lines.size(), clsGenerarAyuda::kMaxPiezas);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.contains('|')) << line.toStdString();
}

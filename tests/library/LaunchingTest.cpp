// Starting outside programs, Enter as Tab and the version in a caption.
#include "core/Version.h"
#include "library/B_Utilidades_Comun.h"
#include "library/EnterAsTab.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace B_Utilidades_Comun;

namespace {
// Raw bytes of a file, so the helper's output is compared exactly, newlines included.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The helper program, installed under a folder whose name has blanks.
class LaunchFolder : public TempProgramFolder {
public:
    // Both the folder and the program name hold blanks, so the launch tests show that quoted paths
    // are kept whole; each fixture copies the helper into its own temporary folder.
    LaunchFolder() {
        QDir(path()).mkpath("Archivos de programa/mi herramienta");
        m_program = file("Archivos de programa/mi herramienta/ayudante de prueba");
        QFile::copy(QStringLiteral(ORV_TEST_LIBRARY_HELPER), m_program);
    }
    const QString& program() const { return m_program; }

private:
    QString m_program;
};

// Polls every 10 ms for up to 20 seconds; the check after the loop still counts a file that
// appeared at the deadline.
bool waitForFile(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < 20000)
        QThread::msleep(10);
    return QFile::exists(path);
}

void press(QWidget* widget, int key) {
    // The event carries the text "\r" only for Key_Return; Key_Enter is sent with no text.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "");
    // sendEvent delivers the key at once, and processEvents then runs what it queued, such as
    // focus changes, before the test looks.
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
}

// A shown, active window with two line edits, the focus on the first.
struct TwoBoxes {
    // form is declared before the three pointers because their initializers give it as parent; the
    // dialog owns and deletes them.
    QDialog form;
    QLineEdit* first = new QLineEdit(&form);
    QLineEdit* second = new QLineEdit(&form);
    QPushButton* ok = new QPushButton("Aceptar", &form);
    TwoBoxes() {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(ok);
        // OK is the default button, so an unfiltered Return on the dialog would accept it; the
        // filter test checks that this does not happen.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
        form.show();
        // Showing, activating and one processEvents round are needed for hasFocus to report true
        // on the first box.
        form.activateWindow();
        first->setFocus();
        QApplication::processEvents();
    }
};
} // namespace

TEST(ProgramLaunching, ABlankLineStartsNothing) {
    FakePrompts fake;
    // An empty or blank command line starts nothing yet counts as success, for both overloads and
    // with or without waiting.
    EXPECT_TRUE(booLanzarProceso("", true));
    EXPECT_TRUE(booLanzarProceso("   ", false));
    EXPECT_TRUE(booLanzarProceso(" ", QStringList{"x"}, true));
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(ProgramLaunching, AMissingProgramIsReported) {
    LaunchFolder folder;
    FakePrompts fake;
    const QString missing = folder.file("no hay/programa");
    for (bool wait : {true, false}) {
        // The program path given inside quotes is reported in full, blanks included, both when
        // waiting and when not.
        fake.expectMessage("No se ha encontrado el archivo: " + missing);
        EXPECT_FALSE(booLanzarProceso("\"" + missing + "\" x", wait));
        EXPECT_EQ(fake.last().title, "booLanzarProceso");
        EXPECT_EQ(fake.last().style, Msg::Information);
    }
    fake.expectMessage("No se ha encontrado el archivo");
    // An empty quoted program name is reported too.
    EXPECT_FALSE(booLanzarProceso("\"\"", true));
}

TEST(ProgramLaunching, ProgramPathsAndArgumentsMayHoldBlanks) {
    LaunchFolder folder;
    FakePrompts fake;
    const QString out = folder.file("salida con blancos.txt");
    // On a command line, quotes keep blanks inside one argument, and the double blank before "dos"
    // separates arguments without making an empty one; the helper's args mode writes one argument
    // a line.
    EXPECT_TRUE(
        booLanzarProceso("\"" + folder.program() + "\" args \"" + out + "\" \"un argumento\"  dos", true));
    EXPECT_EQ(readBytes(out), "un argumento\ndos\n");
    // No shell sees the arguments.
    EXPECT_TRUE(booLanzarProceso(folder.program(), {"args", out, "a \"b\" c", "$(touch x); ñ", ""}, true));
    EXPECT_EQ(readBytes(out), "a \"b\" c\n$(touch x); \xC3\xB1\n\n");
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(ProgramLaunching, WaitingBlocksUntilTheProgramHasEnded) {
    LaunchFolder folder;
    FakePrompts fake;
    const QString flag = folder.file("terminado");
    // The helper creates the flag only after a 300 ms pause, so the flag being there on return
    // shows the call waited.
    EXPECT_TRUE(booLanzarProceso("\"" + folder.program() + "\" touch-after 300 \"" + flag + "\"", true));
    EXPECT_TRUE(QFile::exists(flag));
}

TEST(ProgramLaunching, WithoutWaitingItReturnsAtOnce) {
    LaunchFolder folder;
    FakePrompts fake;
    const QString go = folder.file("adelante"), flag = folder.file("terminado");
    // The program ends only after this test has looked.
    EXPECT_TRUE(booLanzarProceso(folder.program(), {"touch-when", go, flag}, false));
    EXPECT_FALSE(QFile::exists(flag));
    folder.writeFile("adelante", "");
    // Creating the go file lets the helper finish; waitForFile allows 20 seconds, about the length
    // of the helper's own polling of 2000 steps of 10 ms.
    EXPECT_TRUE(waitForFile(flag));
}

TEST(EnterAsTab, EnviarTeclaTabMovesTheFocusOn) {
    FakePrompts fake;
    TwoBoxes boxes;
    ASSERT_TRUE(boxes.first->hasFocus());
    // EnviarTecla_Tab takes the key code by reference; 13 is cleared to 0 so the key is not typed
    // into the box.
    std::int16_t keyAscii = 13;
    EnviarTecla_Tab(keyAscii);
    EXPECT_EQ(keyAscii, 0);
    // Already moved: a key read next goes to the second box.
    EXPECT_TRUE(boxes.second->hasFocus());
    EXPECT_EQ(boxes.first->text(), "");
}

TEST(EnterAsTab, TheFilterTurnsReturnIntoTabOnItsFormOnly) {
    FakePrompts fake;
    TwoBoxes boxes;
    // The filter is parented to the form, which owns it, and it acts only on that form.
    new EnterAsTab(&boxes.form);
    int returns = 0;
    QObject::connect(boxes.first, &QLineEdit::returnPressed, [&] { ++returns; });
    // Return and keypad Enter both move the focus on; on the OK button Return moves it round to
    // the first box instead of pressing the default button, and returnPressed never fires.
    press(boxes.first, Qt::Key_Return);
    EXPECT_TRUE(boxes.second->hasFocus());
    press(boxes.second, Qt::Key_Enter);
    EXPECT_TRUE(boxes.ok->hasFocus());
    press(boxes.ok, Qt::Key_Return);
    EXPECT_EQ(returns, 0);
    EXPECT_TRUE(boxes.form.isVisible()); // the default button was not pressed
    EXPECT_EQ(boxes.form.result(), 0);
    EXPECT_TRUE(boxes.first->hasFocus()); // the focus went round

    // Another window keeps its Enter.
    TwoBoxes other;
    QObject::connect(other.first, &QLineEdit::returnPressed, [&] { ++returns; });
    press(other.first, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
}

TEST(CaptionVersion, AppendsTheVersionToTheCaption) {
    struct Case {
        int major, minor, revision;
        const char* expected;
    } cases[] = {{1, 2, 0, " (v1.2)"},
                 {1, 2, 3, " (Test v1.2.3)"},
                 {6, 0, 0, " (v6.0)"},
                 {10, 11, 12, " (Test v10.11.12)"}};
    // With revision 0 the suffix shows major and minor only; any other revision adds "Test" and
    // all three numbers.
    for (const auto& c : cases)
        EXPECT_EQ(versionSuffix(c.major, c.minor, c.revision), c.expected);

    QWidget window;
    window.setWindowTitle("Orvandia");
    const QString suffix = versionSuffix(Version::major, Version::minor, Version::revision);
    // Each call appends the suffix again, with no check for one already there, and a null widget
    // is accepted.
    PonerVersionEnTitulo(&window);
    EXPECT_EQ(window.windowTitle(), "Orvandia" + suffix);
    PonerVersionEnTitulo(&window);
    EXPECT_EQ(window.windowTitle(), "Orvandia" + suffix + suffix);
    PonerVersionEnTitulo(nullptr);
}

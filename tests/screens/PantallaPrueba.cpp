/*
 * Builds the "F_PRUEBA" test form and the environment its screen tests run in. The form creates
 * every control under a name from GrupoControles::strNombre, and each accessor looks it up again
 * by that group and index. EntornoPantallas loads the reference and fixture SQL into a temporary
 * database, then opens the connection, the data dictionary and the screen definitions, throwing if
 * any step fails. teclear and mostrarActiva drive input and window activation for the tests.
 */
#include "PantallaPrueba.h"

#include "components/GrupoControles.h"

#include <QDir>
#include <QGridLayout>
#include <QTest>
#include <stdexcept>

namespace {
// Reference files matching "4*.sql" come in name order, so loading order is fixed; the two fixture
// files always go last.
QStringList ficherosDefinicion() {
    QStringList r;
    const QDir dir(sourcePath(QStringLiteral("data/reference")));
    for (const QString& f : dir.entryList({QStringLiteral("4*.sql")}, QDir::Files, QDir::Name))
        r << QStringLiteral("data/reference/") + f;
    r << QStringLiteral("tests/screens/pantalla_prueba.sql")
      << QStringLiteral("tests/screens/objetos_prueba.sql");
    return r;
}
} // namespace

FormPrueba::FormPrueba() {
    auto* grid = new QGridLayout(this);
    // The accessors below rebuild these names from the same group and index, so the group strings
    // must match theirs exactly.
    auto nombrar = [](QObject* o, const QString& grupo, int i) {
        o->setObjectName(GrupoControles::strNombre(grupo, i));
    };
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QStringLiteral("#"), this);
        nombrar(l, QStringLiteral("lbl"), i);
        grid->addWidget(l, 0, i);
    }
    for (int i = 0; i < 6; ++i) {
        auto* t = new ctlTextBox(this);
        nombrar(t, QStringLiteral("txt"), i);
        grid->addWidget(t, 1 + i, 0);
    }
    auto* c = new QCheckBox(QStringLiteral("#"), this);
    nombrar(c, QStringLiteral("chk"), 0);
    grid->addWidget(c, 7, 0);
    auto* marco = new QGroupBox(QStringLiteral("#"), this);
    nombrar(marco, QStringLiteral("fra"), 0);
    // The radio buttons are children of the group box, not of the dialog, and sit in one row
    // inside it.
    auto* marcoLayout = new QGridLayout(marco);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::number(i + 1), marco);
        nombrar(r, QStringLiteral("opt"), i);
        marcoLayout->addWidget(r, 0, i);
    }
    grid->addWidget(marco, 8, 0);
    auto* dato = new QLabel(this);
    nombrar(dato, QStringLiteral("LblDat"), 0);
    grid->addWidget(dato, 9, 0);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QStringLiteral("#"), this);
        // Without this, Return typed in a box could press a button as the dialog's default.
        b->setAutoDefault(false);
        nombrar(b, QStringLiteral("Cmd"), i);
        grid->addWidget(b, 10, i);
    }
    otro = new QLineEdit(this);
    otro->setObjectName(QStringLiteral("otro"));
    grid->addWidget(otro, 11, 0);
}

ctlTextBox* FormPrueba::txt(int i) const {
    return GrupoControles::control<ctlTextBox>(this, "txt", i);
}
QCheckBox* FormPrueba::chk(int i) const {
    return GrupoControles::control<QCheckBox>(this, "chk", i);
}
QRadioButton* FormPrueba::opt(int i) const {
    return GrupoControles::control<QRadioButton>(this, "opt", i);
}
QLabel* FormPrueba::lbl(int i) const {
    return GrupoControles::control<QLabel>(this, "lbl", i);
}
QLabel* FormPrueba::LblDat(int i) const {
    return GrupoControles::control<QLabel>(this, "LblDat", i);
}
QPushButton* FormPrueba::Cmd(int i) const {
    return GrupoControles::control<QPushButton>(this, "Cmd", i);
}
QGroupBox* FormPrueba::fra(int i) const {
    return GrupoControles::control<QGroupBox>(this, "fra", i);
}

// ASCII runs are buffered and flushed before each other character and at the end, keeping order;
// "añb" becomes keyClicks "a", one event carrying "ñ", then keyClicks "b".
void teclear(ctlTextBox& caja, const QString& texto) {
    QString ascii;
    auto soltar = [&] {
        if (!ascii.isEmpty()) QTest::keyClicks(caja.txt(), ascii);
        ascii.clear();
    };
    for (QChar c : texto) {
        if (c.unicode() < 128) {
            ascii += c;
            continue;
        }
        soltar();
        QTest::sendKeyEvent(QTest::Click, caja.txt(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    soltar();
}

void mostrarActiva(QWidget& w) {
    w.show();
    w.activateWindow();
    // Throwing stops the test instead of letting it send focus or keys to an inactive window.
    if (!QTest::qWaitForWindowActive(&w)) throw std::runtime_error("the window did not become active");
}

// Each step uses the one before it: the connection opens bd's file, and the dictionary and screens
// are read through that connection.
EntornoPantallas::EntornoPantallas() : bd(ficherosDefinicion()) {
    if (!conexion->booAbrir(bd.path(), 0, true)) throw std::runtime_error("cannot open the test database");
    if (!objetos->booInicializar(*conexion->dbBaseDatos(), QStringLiteral("OBJETOS")))
        throw std::runtime_error("no data dictionary");
    if (!pantallas->booInicializar(*conexion)) throw std::runtime_error("no screen definitions");
}

DataSetPtr EntornoPantallas::datosNuevos() const {
    auto datos = DataSet::create();
    datos->addObject(objetos->objNuevoObjeto(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
    datos->addObject(objetos->objNuevoObjeto(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
    return datos;
}

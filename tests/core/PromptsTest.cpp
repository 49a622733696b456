// Every question passes one front: it is counted, and a box asked for while
// the hourglass is up comes with the normal cursor, the hourglass back after it.
#include "core/Prompts.h"
#include "core/CursorEspera.h"
#include "support/FakePrompts.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {
bool relojPuesto() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}
} // namespace

TEST(Prompts, CadaPreguntaSeCuentaYSaleSinElRelojQueVuelveTrasElla) {
    FakePrompts fake;
    fake.allowUnexpected(true);
    const unsigned long antes = promptsAsked();
    {
        const CursorEspera espera;
        ASSERT_TRUE(relojPuesto());
        msgBox(QStringLiteral("Uno"), Msg::Information, QStringLiteral("T"));
        EXPECT_TRUE(relojPuesto());
        prompts().chooseFromList(QStringLiteral("Lista"), {QStringLiteral("a")}, -1);
        prompts().saveFile(QStringLiteral("Guardar"), QString(), QString());
        prompts().chooseFolder(QStringLiteral("Carpeta"), QString());
        EXPECT_TRUE(relojPuesto());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Without an hourglass nothing is put up.
    msgBox(QStringLiteral("Dos"), Msg::Information, QStringLiteral("T"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(fake.calls().size(), 5u);
    for (const auto& c : fake.calls())
        EXPECT_FALSE(c.reloj) << c.kind.toStdString();
    EXPECT_EQ(promptsAsked() - antes, 5u);
    // An implementation that passes questions on reaches the installed one.
    EXPECT_EQ(&installedPrompts(), &fake);
}

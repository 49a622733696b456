/*
 * Tests how StepRunner and trapped deal with thrown errors, and how FakePrompts answers message
 * boxes. A StepRunner runs its steps in order and keeps a failed flag. Each throw is reported
 * once, in an information box titled with the runner's name. In the mode asked for at
 * construction, a failure skips the later steps without any box. trapped reports under its title
 * and returns the given failure value. FakePrompts raises a test failure when a box was not
 * scripted or a scripted message never arrives.
 */
#include "core/ErrorTrap.h"
#include "support/FakePrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(StepRunner, GoesOnAfterAFailingStepAndKeepsTheFlag) {
    FakePrompts fake;
    // The script must match the text that the second step throws, or the box counts as unexpected.
    fake.expectMessage("primero falla");
    StepRunner steps("Main");
    std::vector<int> ran;
    // The third step still runs after the second one throws, so ran ends as {1, 3}.
    steps.run({
        [&] { ran.push_back(1); },
        [&] { throw RuntimeError("primero falla"); },
        [&] { ran.push_back(3); },
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(steps.failed());
    ASSERT_EQ(fake.messageCount(), 1);
    EXPECT_EQ(fake.last().title, "Main");
    EXPECT_EQ(fake.last().style, Msg::Information);
}

TEST(StepRunner, SkipsLaterStepsWhenAskedAndChecksStaySilent) {
    FakePrompts fake;
    // The true argument selects the mode where a failed check or step makes the following steps be
    // skipped.
    StepRunner steps("Main", true);
    bool later = false;
    // A check whose predicate returns false fails without a box, as the zero message count below
    // confirms.
    EXPECT_FALSE(steps.check([] { return false; }));
    EXPECT_FALSE(steps.step([&] { later = true; }));
    EXPECT_FALSE(later);
    EXPECT_TRUE(steps.failed());
    EXPECT_EQ(fake.messageCount(), 0);
}

TEST(Trapped, ReturnsTheFailureValueAfterReporting) {
    FakePrompts fake;
    fake.expectMessage("mal");
    // The callable throws, so trapped shows "mal" under the given title and hands back -1.
    int r = trapped(QStringLiteral("Cargar Grid"), -1, []() -> int { throw RuntimeError("mal"); });
    EXPECT_EQ(r, -1);
    EXPECT_EQ(fake.last().title, "Cargar Grid");
    // When nothing is thrown, the callable's own result, 4, comes back instead of the failure
    // value.
    EXPECT_EQ(trapped(QStringLiteral("x"), -1, [] { return 4; }), 4);
}

namespace {
// Each helper raises its failure inside itself, so EXPECT_NONFATAL_FAILURE can catch it.
void unexpectedBox() {
    FakePrompts fake;
    msgBox("¿Seguro?", Msg::YesNo + Msg::Question, "Orvandia");
}
void unusedScript() {
    FakePrompts fake;
    fake.expectMessage("nunca");
}
} // namespace

TEST(FakePromptsTest, AnUnexpectedBoxFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(unexpectedBox(), "Unexpected message");
    EXPECT_NONFATAL_FAILURE(unusedScript(), "never came");
}

TEST(FakePromptsTest, ScriptedAnswersAndDefaultButtons) {
    FakePrompts fake;
    // The second argument is the scripted answer returned for this box.
    fake.expectMessage("¿Borrar?", Msg::No);
    EXPECT_EQ(msgBox("¿Borrar?", Msg::YesNo, "Orvandia"), Msg::No);
    fake.allowUnexpected(true);
    // With unexpected boxes allowed, the default button answers: DefaultButton2 on YesNo gives No,
    // while plain YesNo gives Yes.
    EXPECT_EQ(msgBox("x", Msg::YesNo + Msg::DefaultButton2, "t"), Msg::No);
    EXPECT_EQ(msgBox("x", Msg::YesNo, "t"), Msg::Yes);
}

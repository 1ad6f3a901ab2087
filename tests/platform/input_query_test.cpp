/*
 * Checks that InputQuery and InputBox send one input-query request to the scripted responder and
 * act on its answer. Ok with a Value field replaces the text, Ok without one keeps the proposed
 * text, and Cancel leaves the text as it was. Each request carries the caption, the prompt and the
 * proposed text as its Value field.
 */
#include "platform/forms/input_query.h"

#include <gtest/gtest.h>

#include "scripted_responder.h"

namespace {

TEST(InputQuery, TheResponderConfirmsATextOrCancels)
{
    struct TCase {
        TModalAnswer Answer;
        bool Confirmed;
        const char* Value;
    };
    const TCase cases[] = {
        {{mrOk, {{"Value", "Ход 2"}}}, true, "Ход 2"},
        {{mrOk, {}}, true, "Ход 1"},  // the proposed text confirmed
        {{mrCancel, {{"Value", "Ход 2"}}}, false, "Ход 1"},
    };
    for (const TCase& c : cases) {
        TScriptedResponder answers;
        answers.Answers.push_back(c.Answer);
        std::string value = "Ход 1";
        EXPECT_EQ(InputQuery("Переименовать журнал", "Новое имя:", value), c.Confirmed);
        EXPECT_EQ(value, c.Value);
        ASSERT_EQ(answers.Requests.size(), 1u);
        const TModalRequest& asked = answers.Requests[0];
        EXPECT_EQ(asked.Kind, TModalKind::InputQuery);
        EXPECT_EQ(asked.Caption, "Переименовать журнал");
        EXPECT_EQ(asked.Text, "Новое имя:");
        // The field sent is the text as it stood before the answer, whatever the answer turned out
        // to be.
        EXPECT_EQ(asked.Fields, (std::map<std::string, std::string>{{"Value", "Ход 1"}}));
    }
}

TEST(InputQuery, TheInputBoxGivesTheDefaultWhenCancelled)
{
    TScriptedResponder answers;
    answers.Answers = {{mrOk, {{"Value", "12"}}}, {mrCancel, {{"Value", "13"}}}};
    EXPECT_EQ(InputBox("Номер", "Номер точки:", "1"), "12");
    // The second scripted answer is Cancel, so its Value of 13 is ignored and the default 1 comes
    // back.
    EXPECT_EQ(InputBox("Номер", "Номер точки:", "1"), "1");
    EXPECT_EQ(answers.Requests.size(), 2u);
}

} // namespace

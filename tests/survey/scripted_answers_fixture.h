#pragma once
// A test whose message boxes are answered by a script: each box's text is
// kept in Asked and its answer taken from the front of Answers, the box
// closing without a button (Cancel) once they run out. CheckRequest sees
// every request first, for the checks a test makes on all its boxes.

#include "platform/forms/modal_responder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class ScriptedAnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Previous = SetModalResponder([this](const TModalRequest& Request) {
            CheckRequest(Request);
            Asked.push_back(Request.Text);
            TModalAnswer answer;
            if (!Answers.empty()) {
                answer.Result = Answers.front();
                Answers.pop_front();
            }
            return answer;
        });
    }
    void TearDown() override { SetModalResponder(Previous); }

    virtual void CheckRequest(const TModalRequest& /*Request*/) {}

    std::deque<TModalResult> Answers;
    std::vector<std::string> Asked;

private:
    TModalResponder Previous;
};

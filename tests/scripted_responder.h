#pragma once
// A modal responder for tests: records every request and answers each with
// the next scripted answer (mrCancel when the script has run out). Before
// answering it runs BeforeAnswer, where a test acts on the form being shown
// as its user would (ShownForm finds it).

#include "platform/forms/modal_responder.h"

#include <QApplication>

#include <deque>
#include <functional>
#include <vector>

class TScriptedResponder {
public:
    TScriptedResponder() : previous_(SetModalResponder([this](const TModalRequest& request) {
          Requests.push_back(request);
          if (BeforeAnswer)
              BeforeAnswer(request);
          if (Answers.empty())
              return TModalAnswer{};
          TModalAnswer answer = Answers.front();
          Answers.pop_front();
          return answer;
      }))
    {
    }
    ~TScriptedResponder() { SetModalResponder(previous_); }
    TScriptedResponder(const TScriptedResponder&) = delete;
    TScriptedResponder& operator=(const TScriptedResponder&) = delete;

    std::deque<TModalAnswer> Answers;
    std::vector<TModalRequest> Requests;
    std::function<void(const TModalRequest&)> BeforeAnswer;

private:
    TModalResponder previous_;
};

// A live top-level window of class Form; nullptr when there is none.
template <class Form>
Form* ShownForm()
{
    Form* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<Form*>(widget))
            found = form;
    return found;
}

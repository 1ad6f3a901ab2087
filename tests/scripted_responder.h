#pragma once
// A modal responder for tests: records every request and answers each with
// the next scripted answer (mrCancel when the script has run out).

#include "platform/modal_responder.h"

#include <deque>
#include <vector>

class TScriptedResponder {
public:
    TScriptedResponder() : previous_(SetModalResponder([this](const TModalRequest& request) {
          Requests.push_back(request);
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

private:
    TModalResponder previous_;
};

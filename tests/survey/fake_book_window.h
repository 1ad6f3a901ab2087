#pragma once
// The book window's part in the reference questions, for tests: it exists
// and keeps its yes-to-all flag.

#include "survey/editor_hooks.h"

class FakeBookWindow : public TSurveyEditorHooks {
public:
    bool BookWindowExists() override { return true; }
    bool GetReferencesYesToAll() override { return YesToAll; }
    void SetReferencesYesToAll(bool Value) override { YesToAll = Value; }
    bool YesToAll = false;
};

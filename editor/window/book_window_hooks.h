#pragma once
// What the survey model asks of the book window, answered by the window
// when there is one (installed by the program's start-up).

#include "survey/editor_hooks.h"

class TBookWindowHooks : public TSurveyEditorHooks {
public:
    bool BookWindowExists() override;
    bool GetReferencesYesToAll() override;
    void SetReferencesYesToAll(bool Value) override;
    void UpdateCaption() override;
    // The "Инверсия хода" dialog (inverse_traverse_dialog.h).
    bool InverseFieldTraverseDialog(bool& ByBackMeasurements, bool& PreferCoordinates, double& VaneHeight) override;
};

// The hooks the program installs.
TBookWindowHooks& BookWindowHooks();

#pragma once
// What the survey model asks of the editor window above it. The model may
// not depend on the editor, so the editor derives from TSurveyEditorHooks
// and installs its object at start-up; until then (and in tests that
// install nothing) the null behaviour of this base class answers: no
// window, no remembered answer, nothing to update, every dialog cancelled.

class TSurveyEditorHooks {
public:
    virtual ~TSurveyEditorHooks();

    // Whether the survey-book window exists.
    virtual bool BookWindowExists();
    // The window's "yes to all" answer to the reference-removal questions.
    virtual bool GetReferencesYesToAll();
    virtual void SetReferencesYesToAll(bool Value);
    // Rebuilds the window caption from the current book (after a save or
    // load).
    virtual void UpdateCaption();
    // The "Инверсия хода" dialog: True when confirmed, with the choices in
    // the arguments; False on Cancel, the arguments unchanged. A negative
    // VaneHeight is shown but cannot be edited.
    virtual bool InverseFieldTraverseDialog(bool& ByBackMeasurements, bool& PreferCoordinates,
                                            double& VaneHeight);
};

// The installed hooks, or the null ones when none are installed.
TSurveyEditorHooks& SurveyEditorHooks();
// Installs Hooks (not owned; nullptr returns to the null hooks).
void InstallSurveyEditorHooks(TSurveyEditorHooks* Hooks);

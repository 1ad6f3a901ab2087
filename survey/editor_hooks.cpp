/*
 * Keeps a single installed hooks pointer and falls back to a static base instance whose methods
 * answer false or do nothing, so SurveyEditorHooks always returns a usable object and never null.
 */
#include "survey/editor_hooks.h"

namespace {

TSurveyEditorHooks NullHooks;
TSurveyEditorHooks* Installed = nullptr;

} // namespace

TSurveyEditorHooks::~TSurveyEditorHooks() = default;

bool TSurveyEditorHooks::BookWindowExists() { return false; }

bool TSurveyEditorHooks::GetReferencesYesToAll() { return false; }

void TSurveyEditorHooks::SetReferencesYesToAll(bool) {}

void TSurveyEditorHooks::UpdateCaption() {}

bool TSurveyEditorHooks::InverseFieldTraverseDialog(bool&, bool&, double&) { return false; }

TSurveyEditorHooks& SurveyEditorHooks() { return Installed ? *Installed : NullHooks; }

void InstallSurveyEditorHooks(TSurveyEditorHooks* Hooks) { Installed = Hooks; }

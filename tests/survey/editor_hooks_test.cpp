/*
 * Before any install, SurveyEditorHooks() returns hooks that report no window, ignore the
 * yes-to-all flag, and refuse the inverse dialog while leaving its arguments as they were.
 * Installing a FakeBookWindow routes the calls to it, and installing nullptr brings the inert
 * hooks back.
 */
#include "survey/editor_hooks.h"

#include "fake_book_window.h"

#include <gtest/gtest.h>

TEST(SurveyEditorHooks, NullUntilInstalled)
{
    TSurveyEditorHooks& hooks = SurveyEditorHooks();
    EXPECT_FALSE(hooks.BookWindowExists());
    hooks.SetReferencesYesToAll(true);
    EXPECT_FALSE(hooks.GetReferencesYesToAll());
    bool byBack = true, preferCoordinates = false;
    double vane = 1.6;
    EXPECT_FALSE(hooks.InverseFieldTraverseDialog(byBack, preferCoordinates, vane));
    EXPECT_TRUE(byBack);
    EXPECT_FALSE(preferCoordinates);
    EXPECT_EQ(vane, 1.6);
}

TEST(SurveyEditorHooks, InstalledHooksAnswer)
{
    FakeBookWindow editor;
    InstallSurveyEditorHooks(&editor);
    EXPECT_TRUE(SurveyEditorHooks().BookWindowExists());
    SurveyEditorHooks().SetReferencesYesToAll(true);
    EXPECT_TRUE(editor.YesToAll);
    // The hooks are global, so the test uninstalls them before it ends.
    InstallSurveyEditorHooks(nullptr);
    EXPECT_FALSE(SurveyEditorHooks().BookWindowExists());
}

/*
 * Checks how dialogs and forms are centred. CentreRect takes its reference rectangle from the
 * replaceable CentringSources: a centring window, the active form, the main form when no form is
 * active, or else the screen. It centres the requested size on that rectangle and keeps the result
 * within the full-screen area. The fixture saves the sources and replaces them with lambdas that
 * read its Active and Main members and report fixed screen sizes; on tear-down it restores them
 * and clears CentringWindow. Later tests install the real hooks for modal forms and file dialogs,
 * then remove them, and replace the wait-for-message callback.
 */
#include "controls/windows/form_centring.h"
#include "platform/system/application.h"
#include "platform/forms/file_dialogs.h"
#include "tests/gui_application_environment.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Centring against fixed sources: a 1280 x 1024 screen whose full-screen
// client area is 1280 x 1000, and the active form chosen by the test.
class FormCentring : public testing::Test {
protected:
    void SetUp() override
    {
        Saved = CentringSources();
        // The lambdas capture the fixture and read Active and Main at each call, so a test changes
        // the reference just by assigning them.
        CentringSources().ActiveForm = [this] { return Active; };
        CentringSources().MainForm = [this] { return Main; };
        CentringSources().ScreenSize = [] { return TSize{1280, 1024}; };
        CentringSources().FullScreenSize = [] { return TSize{1280, 1000}; };
        // Centring 400 x 300 on this 1000 x 800 form at (100, 50) gives (100 + 300, 50 + 250) =
        // (400, 300).
        Window.SetBounds(100, 50, 1000, 800);
    }
    void TearDown() override
    {
        CentringSources() = Saved;
        CentringWindow = nullptr;
    }

    TCentringSources Saved;
    TForm Window{nullptr};
    TForm* Active = nullptr;
    TForm* Main = nullptr;
};

struct TCentreCase {
    const char* What;
    bool OverWindow;
    int W, H;
    int Left, Top;
};

TEST_F(FormCentring, CentreRectTable)
{
    // Traced: an odd size truncates, (1000 - 401) / 2 = 299, plus 100 gives 399; -1 / 2 is 0 in
    // integer division; a rectangle too large goes negative and is clamped to 0; with no form the
    // screen gives (1280 - 400) / 2 = 440 and (1024 - 300) / 2 = 362, using the 1024 height rather
    // than 1000.
    const TCentreCase cases[] = {
        {"over the window", true, 400, 300, 400, 300},
        {"odd width truncates", true, 401, 301, 399, 299},
        {"wider by one: (1000 - 1001) div 2 is 0", true, 1001, 300, 100, 300},
        {"larger than the screen", true, 2000, 1500, 0, 0},
        {"no form: the screen's centre", false, 400, 300, 440, 362},
    };
    for (const TCentreCase& c : cases) {
        Active = c.OverWindow ? &Window : nullptr;
        // Starting at -1 shows whether both outputs are written.
        int left = -1, top = -1;
        CentreRect(c.W, c.H, left, top);
        EXPECT_EQ(left, c.Left) << c.What;
        EXPECT_EQ(top, c.Top) << c.What;
    }
}

TEST_F(FormCentring, MainFormWhenNoFormIsActiveAndCentringWindowFirst)
{
    Main = &Window;
    int left = 0, top = 0;
    CentreRect(400, 300, left, top);
    EXPECT_EQ(left, 400);
    EXPECT_EQ(top, 300);
    // Near the screen's right and bottom edges: pushed back inside.
    Window.SetBounds(1000, 700, 1000, 800);
    CentreRect(400, 300, left, top);
    EXPECT_EQ(left, 1280 - 400);
    EXPECT_EQ(top, 1000 - 300);
    Window.SetBounds(100, 50, 1000, 800);

    QWidget other;
    // A centring window takes precedence over the main form; its 600 x 400 rectangle at the origin
    // centres 400 x 300 at (100, 50).
    CentringWindow = &other;
    CentringSources().WindowRect = [](QWidget*) { return std::optional<TRect>(TRect{0, 0, 600, 400}); };
    CentreRect(400, 300, left, top);
    EXPECT_EQ(left, 100);
    EXPECT_EQ(top, 50);
    // A window rectangle that cannot be read falls back to the forms.
    CentringSources().WindowRect = [](QWidget*) { return std::optional<TRect>(); };
    CentreRect(400, 300, left, top);
    EXPECT_EQ(left, 400);
}

TEST_F(FormCentring, FormPositionAsksForCentringOnlyWhenCentred)
{
    Active = &Window;
    TForm form(nullptr);
    form.SetBounds(7, 9, 400, 300);
    int left = 0, top = 0;
    // With the form's default position nothing is centred, and the form's own left and top come
    // back.
    CentreFormPosition(form, left, top);
    EXPECT_EQ(left, 7);
    EXPECT_EQ(top, 9);
    for (TPosition position : {poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter}) {
        form.SetPosition(position);
        CentreFormPosition(form, left, top);
        EXPECT_EQ(left, 400);
        EXPECT_EQ(top, 300);
    }
}

TEST_F(FormCentring, ModalFormCentredOnThePreviousWindowWhileShown)
{
    // The real sources are used with a 4000 x 4000 full screen, so clamping cannot shift the
    // dialog off its frame-based centre.
    CentringSources() = DefaultCentringSources();
    CentringSources().FullScreenSize = [] { return TSize{4000, 4000}; };
    InstallFormCentring();
    Window.Show();
    Window.activateWindow();
    QApplication::setActiveWindow(&Window);
    QCoreApplication::processEvents();
    // The modal hook centres on the active window, so the test cannot go on without activation.
    ASSERT_EQ(QApplication::activeWindow(), &Window);

    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 400, 300);
    dialog.SetPosition(poScreenCenter);
    QWidget* seen = nullptr;
    // Records the centring window while the dialog is shown and sets a modal result, so ShowModal
    // returns at once.
    dialog.OnShow = [&](TObject*) {
        seen = CentringWindow.data();
        dialog.SetModalResult(mrOk);
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(seen, &Window);
    // The centring window is cleared once the modal form has closed.
    EXPECT_EQ(CentringWindow.data(), nullptr);
    const QRect frame = Window.frameGeometry();
    EXPECT_EQ(dialog.Left(), frame.left() + (frame.width() - 400) / 2);
    EXPECT_EQ(dialog.Top(), frame.top() + (frame.height() - 300) / 2);
    Window.Hide();
    // The hooks installed above are removed so that later tests run without them.
    SetFormCentringHook(nullptr);
    SetModalShowHook(nullptr);
    SetCommonDialogPlacementHook(nullptr);
}

TEST_F(FormCentring, FileDialogsArePlacedByTheHook)
{
    int askedWidth = 0, askedHeight = 0;
    SetCommonDialogPlacementHook([&](int width, int height, int& left, int& top) {
        askedWidth = width;
        askedHeight = height;
        left = 123;
        top = 45;
    });
    QPoint shownAt;
    // A zero-delay timer fires inside the dialog's modal loop, records where the dialog appeared
    // and closes it, so the prompt returns false.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shownAt = dialog->pos();
            dialog->close();
        }
    });
    std::string name;
    EXPECT_FALSE(PromptForOpenFileName({}, name));
    EXPECT_GT(askedWidth, 0);
    EXPECT_GT(askedHeight, 0);
    EXPECT_EQ(shownAt, QPoint(123, 45));
    SetCommonDialogPlacementHook(nullptr);
}

TEST(WaitForMessage, TheCallbackTakesThePlaceOfTheWait)
{
    int calls = 0;
    // With a callback set, WaitForMessage calls it once instead of waiting; it is reset afterwards
    // so that other tests are unaffected.
    WaitForMessageProc = [&] { ++calls; };
    WaitForMessage();
    EXPECT_EQ(calls, 1);
    WaitForMessageProc = nullptr;
}

} // namespace

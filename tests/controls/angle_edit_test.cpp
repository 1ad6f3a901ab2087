/*
 * Tests an angle edit built from degree, minute and second fields. They cover how angles are
 * wrapped into a range, shown and read back, how keys move focus and step the focused part, when a
 * change is reported, and what text is committed. Further tests check the dial's mouse mapping,
 * quick angles, segment distance, the popup panel's drawing and label placement, and the
 * calculator button. The fixture fixes "." as the decimal separator and builds a form holding the
 * angle edit and a plain edit that can take focus away. It shows the form with focus on the angle
 * edit, and teardown deletes the form, runs pending events and restores the separator.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include "controls/edits/angle_panel.h"
#include "foundation/numbers/values.h"
#include "platform/drawing/system_colors.h"
#include "platform/widgets/edit.h"
#include "platform/text/locale_format.h"
#include "platform/system/registry.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

class AngleEditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed separator keeps expected texts such as "12 20 44.444" independent of the locale.
        SetDecimalSeparatorOverride(".");
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = new TAngleEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 140, 21);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 100, 120, 21);
        // Other only takes focus, so that leaving the angle edit as a whole can be tested.
        ShowWithFocus(*Form, *Edit);
    }
    void TearDown() override
    {
        delete Form;
        // Lets events queued by destroying the widgets run before the next test starts.
        QCoreApplication::processEvents();
        SetDecimalSeparatorOverride(std::nullopt);
    }
    // The three texts: degrees, minutes, seconds.
    std::string Shown() const
    {
        // The parts are joined with spaces, as in "12 20 44.444".
        return Edit->EditText() + " " + Edit->MinutesEdit()->EditText() + " " + Edit->SecondsEdit()->EditText();
    }

    TForm* Form = nullptr;
    TAngleEdit* Edit = nullptr;
    TEdit* Other = nullptr;
};

using AngleEdit = AngleEditFixture;

TEST_F(AngleEdit, SetAngleTable)
{
    // Expected readings worked out with fractions: degrees + minutes / 60 +
    // seconds / 3600 of the shown parts.
    struct TCase {
        TAngleRange Range;
        long double Angle;
        const char* Shown;
        long double ReadBack;
    };
    // ar0_360 wraps 370 to 10 and -10 to 350 but keeps 360, while ar90_90 turns 100 into -80.
    // 29.99999 carries up through the seconds to 30 00 00. For 12.3456789, 0.3456789 * 60 =
    // 20.7407 minutes and 0.7407 * 60 = 44.444 seconds. That reads back as 12 + 20/60 +
    // 44.444/3600 = 12.3456788889.
    const TCase cases[] = {
        {ar0_360, 370, "10 00 00", 10},
        {ar0_360, -10, "350 00 00", 350},
        {ar0_360, 360, "360 00 00", 360},
        {ar90_90, 100, "-80 00 00", -80},
        {ar90_90, -90, "-90 00 00", -90},
        {ar90_90, 90, "90 00 00", 90},
        {arUnlimited, -0.5L, "-0 30 00", -0.5L},
        {arUnlimited, 29.99999L, "30 00 00", 30},
        {arUnlimited, 12.3456789L, "12 20 44.444", 12.345678888888889L},
        {arUnlimited, 29 + 59 / 60.0L + 59.85L / 3600, "29 59 59.85", 29 + 59 / 60.0L + 59.85L / 3600},
        {arUnlimited, 12.5L + 59.999L / 3600, "12 30 59.999", 12.5L + 59.999L / 3600},
        {arUnlimited, 5 + 5.5L / 3600, "5 00 05.5", 5 + 5.5L / 3600},
    };
    for (const TCase& c : cases) {
        Edit->SetRange(c.Range);
        Edit->SetAngle(c.Angle);
        EXPECT_EQ(Shown(), c.Shown) << double(c.Angle);
        EXPECT_NEAR(double(Edit->GetAngle()), double(c.ReadBack), 1e-12) << double(c.Angle);
    }
}

TEST_F(AngleEdit, DegreesOnlyKeepTheWholeAngle)
{
    // With degree precision the minutes field gets zero width and is disabled. GetAngle still
    // returns 45.5, so the hidden fraction is kept.
    Edit->SetPrecision(apDegrees);
    Edit->SetAngle(45.5L);
    EXPECT_EQ(Edit->EditText(), "45");
    EXPECT_EQ(Edit->MinutesEdit()->Width(), 0);
    EXPECT_FALSE(Edit->MinutesEdit()->Enabled());
    EXPECT_EQ(Edit->GetAngle(), 45.5L);
}

TEST_F(AngleEdit, CommitTextHoldsEveryPart)
{
    Edit->SetAngle(12.3456789L);
    Edit->CheckModified(mrExit);
    // The parts are joined by NUL characters, and the length 12 counts 2 + 1 + 2 + 1 + 6. The
    // literal is split so that "\0" is not read together with the following digit.
    std::string expected("12\0" "20\0" "44.444", 12);
    EXPECT_EQ(Edit->CommittedText(), expected);
}

TEST_F(AngleEdit, RadiansAndNoValue)
{
    // pi/2 radians shows as 90 degrees.
    Edit->SetRadians(std::numbers::pi_v<long double> / 2);
    EXPECT_EQ(Shown(), "90 00 00");
    EXPECT_NEAR(double(Edit->GetRadians()), std::numbers::pi / 2, 1e-15);
    // Without AllowNone a NAN shows as 0 00 00. With it, both UndefinedValue and NAN set the none
    // state, and GetRadiansOrUndefined then returns UndefinedValue.
    Edit->SetRadians(NAN);
    EXPECT_EQ(Shown(), "0 00 00");
    Edit->SetAllowNone(true);
    Edit->SetRadians(UndefinedValue);
    EXPECT_TRUE(Edit->GetNone());
    EXPECT_EQ(Edit->GetRadiansOrUndefined(), UndefinedValue);
    Edit->SetAngle(1);
    Edit->SetRadians(NAN);
    EXPECT_TRUE(Edit->GetNone());
}

TEST_F(AngleEdit, SpaceMovesThroughTheParts)
{
    // Space moves forward one field, and Left in the seconds field moves back to minutes.
    PressKey(Edit->NativeWidget(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(Edit->MinutesEdit()->Focused());
    PressKey(Edit->MinutesEdit()->NativeWidget(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(Edit->SecondsEdit()->Focused());
    PressKey(Edit->SecondsEdit()->NativeWidget(), Qt::Key_Left);
    EXPECT_TRUE(Edit->MinutesEdit()->Focused());
}

TEST_F(AngleEdit, StepsFollowTheFocusedPart)
{
    // Up on the degrees adds 1 and PageUp on the minutes adds 10 minutes. Ctrl+PageUp under ar0_90
    // ends at 90 00 00, the top of that range.
    Edit->SetAngle(10);
    PressKey(Edit->NativeWidget(), Qt::Key_Up);
    EXPECT_EQ(Shown(), "11 00 00");
    Edit->MinutesEdit()->SetFocus();
    QCoreApplication::processEvents();
    PressKey(Edit->MinutesEdit()->NativeWidget(), Qt::Key_PageUp);
    EXPECT_EQ(Shown(), "11 10 00");
    Edit->SetRange(ar0_90);
    PressKey(Edit->MinutesEdit()->NativeWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "90 00 00");
}

TEST_F(AngleEdit, LeavingAFieldInsideReportsNothing)
{
    // Moving focus between the inner fields reports nothing. Only leaving for Other reports, once,
    // with mrExit.
    std::vector<TModifyReason> reports;
    Edit->OnModify = [&](TObject*, TModifyReason reason) { reports.push_back(reason); };
    Edit->MinutesEdit()->SetFocus();
    QCoreApplication::processEvents();
    TypeInto(Edit->MinutesEdit()->NativeWidget(), "5");
    Edit->SecondsEdit()->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.empty());
    Other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, std::vector<TModifyReason>{mrExit});
}

TEST(AngleDial, MouseMapping)
{
    // The arguments are the point, the dial centre, the origin and the range. A point right of the
    // centre gives 90 from the top clockwise and 0 from the right counter-clockwise. Below the
    // centre ar0_90 gives 90, and at the left ar180_180 gives -90 where unlimited gives 270.
    EXPECT_EQ(DialAngleAt(80, 40, 50, 40, aoTopCW, arUnlimited), 90);
    EXPECT_EQ(DialAngleAt(80, 40, 50, 40, aoRightCCW, arUnlimited), 0);
    EXPECT_EQ(DialAngleAt(50, 70, 50, 40, aoTopCW, ar0_90), 90);
    EXPECT_EQ(DialAngleAt(20, 40, 50, 40, aoTopCW, ar180_180), -90);
    EXPECT_EQ(DialAngleAt(20, 40, 50, 40, aoTopCW, arUnlimited), 270);
    // 30 degrees and a bit: rounded to ten arc minutes.
    long double a = DialAngleAt(50 + 50, 40 - 86, 50, 40, aoTopCW, arUnlimited);
    EXPECT_NEAR(double(a), 30.166666666666668, 1e-12);
}

TEST(AngleDial, QuickAnglesByRange)
{
    // Each range offers four quick angles, and ar0_360 stops at 270.
    EXPECT_EQ(QuickAngles(ar0_90), (std::vector<int>{0, 30, 45, 90}));
    EXPECT_EQ(QuickAngles(ar0_180), (std::vector<int>{0, 45, 90, 180}));
    EXPECT_EQ(QuickAngles(ar90_90), (std::vector<int>{-45, 0, 45, 90}));
    EXPECT_EQ(QuickAngles(ar180_180), (std::vector<int>{-90, 0, 90, 180}));
    EXPECT_EQ(QuickAngles(ar0_360), (std::vector<int>{0, 90, 180, 270}));
}

TEST(AngleDial, DistanceToSegmentTable)
{
    EXPECT_DOUBLE_EQ(DistanceToSegment(2, 1, 0, 0, 4, 0), 1);   // over the segment
    EXPECT_DOUBLE_EQ(DistanceToSegment(7, 4, 0, 0, 4, 0), 5);   // beyond E
    EXPECT_DOUBLE_EQ(DistanceToSegment(-3, 4, 0, 0, 4, 0), 5);  // before Q
    EXPECT_DOUBLE_EQ(DistanceToSegment(3, 4, 0, 0, 0.5, 0), 5); // too short: to Q
}

TEST_F(AngleEdit, TheDialShowsTheNeedleAndSetsTheAngle)
{
    Edit->SetAngle(90);
    // F4 drops down the panel holding the dial, the quick buttons and the calculator button.
    PressKey(Edit->NativeWidget(), Qt::Key_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    auto* panel = dynamic_cast<TAnglePanel*>(Edit->PopupControl());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), 130);
    EXPECT_EQ(panel->Height(), 149);
    ASSERT_EQ(panel->QuickButtons().size(), 4u);
    EXPECT_EQ(panel->QuickButtons()[3]->Caption(), "270°");
    TAngleSelector* dial = panel->Dial();
    Application()->RepaintAllForms();
    QImage image = dial->grab().toImage();
    image.save(PicturePath("angle_dial.png"));
    panel->grab().save(PicturePath("angle_panel.png"));
    Edit->grab().save(PicturePath("angle_edit.png"));
    int cx = dial->Width() / 2, cy = dial->Height() / 2;
    // The needle for 90 degrees covers the pixel 15 to the right of the centre, and that pixel is
    // black.
    EXPECT_EQ(image.pixelColor(cx + 15, cy), QColor(Qt::black));
    // A press 20 pixels below the centre sets 180 at once, and the release closes the popup.
    QPoint below(cx, cy + 20);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(below), QPointF(dial->mapToGlobal(below)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dial, &press);
    EXPECT_EQ(Edit->GetAngle(), 180);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(below), QPointF(dial->mapToGlobal(below)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dial, &release);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Edit->DroppedDown());
}

} // namespace

// Every label of the dial keeps a pixel of air to the ring and stays inside
// the dial, for every range and origin, measured with the font's metrics;
// Qt shows the same picture scaled by 1.25 at 120 dpi.
TEST_F(AngleEdit, TheDialsLabelsStandClearOfTheRing)
{
    Edit->SetAngle(30);
    for (const TAngleOrigin origin : {aoTopCW, aoRightCCW})
        for (const TAngleRange range : {arUnlimited, ar0_360, ar0_90, ar0_180, ar90_90, ar180_180}) {
            // The trace names the origin and range as numbers, so a failure shows which
            // combination broke.
            SCOPED_TRACE(std::to_string(int(origin)) + "/" + std::to_string(int(range)));
            Edit->SetOrigin(origin);
            Edit->SetRange(range);
            PressKey(Edit->NativeWidget(), Qt::Key_F4);
            ASSERT_TRUE(Edit->DroppedDown());
            auto* panel = dynamic_cast<TAnglePanel*>(Edit->PopupControl());
            ASSERT_NE(panel, nullptr);
            TAngleSelector* dial = panel->Dial();
            Application()->RepaintAllForms();
            dial->grab();
            const int w = dial->Width(), h = dial->Height();
            // r is the ring radius, 13 pixels inside the smaller half-size of the dial.
            const int cx = w / 2, cy = h / 2, r = std::min(cx, cy) - 13;
            ASSERT_FALSE(dial->DrawnLabels().empty());
            for (const auto& [text, box] : dial->DrawnLabels()) {
                SCOPED_TRACE(text);
                EXPECT_GE(box.Left, 0);
                EXPECT_GE(box.Top, 0);
                EXPECT_LE(box.Right, w);
                EXPECT_LE(box.Bottom, h);
                // The ring is shaded out to R + 2; the cell's nearest pixel
                // lies beyond that.
                const int x = std::clamp(cx, box.Left, box.Right - 1), y = std::clamp(cy, box.Top, box.Bottom - 1);
                EXPECT_GE(std::hypot(x - cx, y - cy), r + 2.0);
            }
            if (origin == aoTopCW && range == arUnlimited)
                for (const double ratio : {1.0, 1.25}) {
                    // Each image is sized by the ratio and carries that device pixel ratio, with
                    // 1.25 standing for 120 dpi.
                    QImage image((QSizeF(dial->size()) * ratio).toSize(), QImage::Format_ARGB32);
                    image.setDevicePixelRatio(ratio);
                    dial->render(&image);
                    image.save(PicturePath(ratio == 1 ? "angle_dial_96dpi.png" : "angle_dial_120dpi.png"));
                }
            // Closing the popup lets the next F4 build it afresh for the new origin and range.
            Edit->CloseUp(false);
        }
}

TEST_F(AngleEdit, TheCalculatorButtonOpensTheDialogOnTheAngle)
{
    // Registry settings go to a temporary ini file, which is removed at the end.
    const std::string settings = std::filesystem::temp_directory_path() / "kelvo-angle-calculator.ini";
    SetRegistryFileOverride(TRegistryHive::CurrentUser, settings);
    // The responder answers the dialog in order: first OK with the expression text, then Cancel.
    // It also records each request.
    TScriptedResponder responder;
    Edit->SetAngle(30.5);
    // Each call drops the panel, clicks the enabled calculator button and expects the popup to be
    // closed once events have run.
    auto open = [this] {
        PressKey(Edit->NativeWidget(), Qt::Key_F4);
        auto* panel = dynamic_cast<TAnglePanel*>(Edit->PopupControl());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->CalculatorButton()->Enabled());
        panel->CalculatorButton()->Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Edit->DroppedDown());
    };
    // 30.5 + 90.25 = 120.75 degrees, which shows as 120 45 00.
    responder.Answers.push_back({mrOk, {{"EditExpression", "30.5 + 90.25"}}});
    open();
    EXPECT_EQ(Shown(), "120 45 00");
    EXPECT_EQ(double(Edit->GetAngle()), 120.75);
    // Cancel leaves the angle as it was, and both dialogs are counted as requests.
    responder.Answers.push_back({mrCancel, {}});
    open();
    EXPECT_EQ(Shown(), "120 45 00");
    ASSERT_EQ(responder.Requests.size(), 2u);
    SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
    std::filesystem::remove(settings);
}

// The coordinate-system dialog answered through the modal responder: OK
// without a change, a rotation, a change of axes and Отмена. The model point
// at the view centre must stay at the centre.

#include "container_fixture.h"
#include "test_folders.h"

#include "containers/coordinate_system_form.h"
#include "containers/view_animation.h"
#include "controls/images/image_list_box.h"
#include "platform/widgets/check_box.h"
#include "platform/forms/modal_responder.h"

#include <numbers>

namespace {

// Fixture for the dialog cases. With a 200 x 100 client at scale 2 and origin (10, 80), the
// visible area is 100 x 50 and its centre is flat (60, 55). SetUp stores the model point at that
// centre so the cases can check that it is kept.
class CoordinateSystemDialog : public testing::Test {
protected:
    void SetUp() override
    {
        AnimationStyle = 0;
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 200, 100);
        Container.SetViewScale(2);
        Container.SetViewOrigin({10, 80});
        Container.SetSystemAxes(saXup_Yright);
        // Flat centre (60, 55) is model (55, 60) in these axes.
        Center = Container.GetTransformator(0).FlatPointToModel(Container.GetViewCenter());
    }
    void TearDown() override
    {
        // The responder lambda captures this, so it is removed before the fixture goes away.
        SetModalResponder({});
        AnimationStyle = 2;
    }
    // Answers the dialog with Result and Fields, keeping what it was shown.
    void Answer(TModalResult Result, std::map<std::string, std::string> Fields = {})
    {
        // Each dialog shown is recorded as caption|text. It is then answered with Result and with
        // Fields, which give control values by name.
        SetModalResponder([this, Result, Fields](const TModalRequest& Request) {
            Requests.push_back(Request.Caption + "|" + Request.Text);
            return TModalAnswer{Result, Fields};
        });
    }
    void ExpectCenterKept()
    {
        // Maps the current view centre back through the current axes and rotation; it must match
        // the model point stored by SetUp.
        const TModelPoint at = Container.GetTransformator(0).FlatPointToModel(Container.GetViewCenter());
        EXPECT_NEAR(at.X, Center.X, 1e-9);
        EXPECT_NEAR(at.Y, Center.Y, 1e-9);
    }
    TCustomContainer Container{nullptr};
    TModelPoint Center{};
    std::vector<std::string> Requests;
};

TEST_F(CoordinateSystemDialog, OkWithoutChangeLeavesTheView)
{
    ASSERT_NEAR(Center.X, 55, 1e-12);
    ASSERT_NEAR(Center.Y, 60, 1e-12);
    Answer(mrOk);
    // The test expects exactly one request, whose text is the form's class name.
    EXPECT_TRUE(EditCoordinateSystem(&Container));
    EXPECT_EQ(Requests, std::vector<std::string>{"Настройка системы координат|TCoordinateSystemForm"});
    EXPECT_EQ(Container.SystemAxes(), saXup_Yright);
    EXPECT_EQ(Container.SystemAxesRotation(), 0);
    // Exact equality: an OK without changes leaves the origin untouched rather than recomputing
    // it.
    EXPECT_EQ(Container.ViewOrigin().X, 10);
    EXPECT_EQ(Container.ViewOrigin().Y, 80);
}

// Model (55, 60) -> standard (60, 55) -> turned by 30 degrees:
// (60 cos 30 - 55 sin 30, 60 sin 30 + 55 cos 30) = (24.4615, 77.6314).
TEST_F(CoordinateSystemDialog, RotationTurnsAboutTheCentre)
{
    Answer(mrOk, {{"AngleEditSystemAxes", "30"}});
    EXPECT_TRUE(EditCoordinateSystem(&Container));
    // The angle is entered in degrees and kept in radians: 30 degrees is pi / 6.
    EXPECT_NEAR(Container.SystemAxesRotation(), std::numbers::pi / 6, 1e-12);
    EXPECT_EQ(Container.SystemAxes(), saXup_Yright);
    EXPECT_NEAR(Container.GetViewCenter().X, 24.461524227066, 1e-9);
    EXPECT_NEAR(Container.GetViewCenter().Y, 77.631397208144, 1e-9);
    EXPECT_EQ(Container.ViewScale(), 2);
    ExpectCenterKept();
}

TEST_F(CoordinateSystemDialog, AxesChangeRecentresAndRedraws)
{
    Container.DrawContentNow();
    // In this dialog RadioButton3 selects saXleft_Yup.
    Answer(mrOk, {{"RadioButton3", "1"}});
    EXPECT_TRUE(EditCoordinateSystem(&Container));
    EXPECT_EQ(Container.SystemAxes(), saXleft_Yup);
    // X to the left: model (55, 60) is flat (-55, 60).
    EXPECT_NEAR(Container.GetViewCenter().X, -55, 1e-9);
    EXPECT_NEAR(Container.GetViewCenter().Y, 60, 1e-9);
    // A change of axes leaves a refresh pending even right after DrawContentNow.
    EXPECT_TRUE(Container.IsRefreshPending());
    ExpectCenterKept();
}

TEST_F(CoordinateSystemDialog, CancelChangesNothing)
{
    Answer(mrCancel, {{"RadioButton8", "1"}, {"AngleEditSystemAxes", "45"}});
    // Cancel returns false, and none of the answered field values are applied.
    EXPECT_FALSE(EditCoordinateSystem(&Container));
    EXPECT_EQ(Container.SystemAxes(), saXup_Yright);
    EXPECT_EQ(Container.SystemAxesRotation(), 0);
    EXPECT_EQ(Container.ViewOrigin().X, 10);
    EXPECT_EQ(Container.ViewOrigin().Y, 80);
}

TEST(CoordinateSystemForm, ButtonsShowTheAxesAndTheirIcons)
{
    TCoordinateSystemForm form(nullptr);
    EXPECT_EQ(form.ClientWidth(), 376);
    EXPECT_EQ(form.ClientHeight(), 184);
    EXPECT_EQ(form.RadioButtons[4]->Caption(), "X - вверх, Y - вправо");
    EXPECT_EQ(form.Icons[4]->ImageIndex(), 1741);
    EXPECT_EQ(form.Icons[7]->ImageIndex(), 1747);
    // A new form starts with saXright_Yup checked.
    EXPECT_EQ(form.CheckedAxes(), saXright_Yup);
    form.Show();
    // Processes pending events so that grab() captures the painted form.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().save(PicturePath("coordinate_system_form.png")));
    form.CheckAxes(saXdown_Yleft);
    EXPECT_EQ(form.CheckedAxes(), saXdown_Yleft);
    // Checking another set of axes clears button 0, so only one button is checked at a time.
    EXPECT_FALSE(form.RadioButtons[0]->Checked());
}

} // namespace

// The colour selector: its popup grid with the separator rows, the
// palette rule, the events of a choice, the shared custom colours kept in
// the settings, the hexadecimal read-out, and the popup's placement and
// life among several selectors.

#include "gui_application_environment.h"
#include "scratch_folder.h"

#include "edit_input.h"
#include "test_folders.h"

#include "controls/colours/color_dialog.h"
#include "controls/colours/color_selector.h"
#include "controls/trees/selector_pictures.h"
#include "foundation/storage/storage.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"
#include "platform/forms/forms.h"
#include "platform/forms/modal_responder.h"
#include "platform/forms/popup_window.h"
#include "platform/system/application.h"
#include "platform/drawing/resources.h"
#include "platform/drawing/screen_image.h"
#include "platform/system/registry.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every event names the left button as its cause. The held-buttons set is left only for a press
// and empty for moves and releases, so a release reads as the button just coming up. The global
// position is mapped from the widget, so code that converts between widgets through screen
// coordinates sees a consistent point.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint p)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(p), QPointF(widget->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Each test gets a fresh form at screen (100, 100), 300 x 200, holding one 64 x 21 selector at
// (10, 10). The current-user registry is redirected into the scratch folder and both screen
// rectangles are fixed at 800 x 600. TearDown undoes these in the reverse order.
class ColorSelectorTest : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // Anything written to the current-user registry during a test lands in the scratch folder
        // rather than in a shared file.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
        // The placement test relies on the 800 px width and 600 px height set here.
        SetScreenRectOverride(TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600});
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Selector = MakeSelector(10, 10);
        Events.clear();
    }
    void TearDown() override
    {
        // The form goes first; every selector was made with the form as owner, so deleting it
        // removes them too.
        delete Form;
        SetScreenRectOverride(std::nullopt, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // Each selector is 64 x 21. Its change entry logs Selector's colour as a decimal, so choosing
    // 0x0000FF logs "change 255". The close-up entry logs whether a choice was made.
    TColorSelector* MakeSelector(int x, int y)
    {
        auto* selector = new TColorSelector(Form);
        selector->SetParent(Form);
        selector->SetBounds(x, y, 64, 21);
        selector->OnChange = [this](TObject* sender) {
            Events.push_back(Name(sender) + " change " + std::to_string(Selector->Color()));
        };
        selector->OnCloseUp = [this](TObject* sender, bool selected) {
            Events.push_back(Name(sender) + (selected ? " closeup true" : " closeup false"));
        };
        return selector;
    }
    // Anything other than the fixture's own Selector is logged as "second".
    std::string Name(TObject* sender) const { return sender == Selector ? "first" : "second"; }

    // A release on the popup at the centre of cell (Col, Row).
    void ClickCell(TColorSelector& selector, int col, int row)
    {
        TRect cell;
        // The cell rectangle is in popup coordinates, matching the release sent to PopupControl;
        // integer halving picks the centre.
        selector.GetCellRect(col, row, cell);
        SendMouse(selector.PopupControl(), QEvent::MouseButtonRelease,
                  QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    }

    TForm* Form = nullptr;
    TColorSelector* Selector = nullptr;
    std::vector<std::string> Events;
};

TEST_F(ColorSelectorTest, GridRowsShiftBelowTheSeparators)
{
    struct TCase {
        int Row, Top, Bottom;
    };
    // 13 px per row; rows below a separator 10 px higher than the plain
    // rule, the separators themselves empty.
    for (const TCase& c : {TCase{0, 4, 13}, TCase{1, 17, 26}, TCase{2, 30, 29}, TCase{3, 33, 42}, TCase{14, 176, 185},
                           TCase{15, 189, 188}, TCase{16, 192, 201}, TCase{17, 205, 214}}) {
        // Row 0 spans 4..13 and row 1 spans 17..26, 13 px apart. Row 3 starts at 33, not 43,
        // because separator row 2 collapses to Top 30, Bottom 29, so it covers no pixels.
        TRect r;
        Selector->GetCellRect(0, c.Row, r);
        EXPECT_EQ(r.Top, c.Top) << c.Row;
        EXPECT_EQ(r.Bottom, c.Bottom) << c.Row;
    }
    struct THit {
        int X, Y, Col, Row;
    };
    // Hits at y 27 and 29 fall in the gap after row 1 and still count as row 1. y 30 already gives
    // row 3, and y 191 gives row 16, so CellAtPoint never returns the separator rows 2 or 15 in
    // these cases. y 185 is row 14's bottom edge and counts as row 14.
    for (const THit& h : {THit{2, 2, 0, 0}, THit{14, 27, 0, 1}, THit{5, 29, 0, 1}, THit{5, 30, 0, 3},
                          THit{5, 43, 0, 4}, THit{5, 183, 0, 14}, THit{5, 185, 0, 14}, THit{5, 191, 0, 16},
                          THit{194, 213, 14, 17}}) {
        int col = -1, row = -1;
        Selector->CellAtPoint(h.X, h.Y, col, row);
        EXPECT_EQ(col, h.Col) << h.X << "," << h.Y;
        EXPECT_EQ(row, h.Row) << h.X << "," << h.Y;
    }
    Form->Show();
    Selector->DropDown();
    // The popup window and the control inside it share the 199 px width; the window is 218 high,
    // taller than row 17's bottom at 214.
    EXPECT_EQ(Selector->PopupWindow()->width(), 199);
    EXPECT_EQ(Selector->PopupWindow()->height(), 218);
    EXPECT_EQ(Selector->PopupControl()->Width(), 199);
}

TEST_F(ColorSelectorTest, SwatchesFollowTheShadingRule)
{
    struct TCase {
        int Col, Row;
        TColor Color;
    };
    // Worked out by hand: hue rows darken $FF to $20 * (k + 1) and $80 to
    // $10 * (k + 1); lighten 0 to v = $20 * (k - 7), $80 to $80 + v / 2.
    for (const TCase& c : {TCase{0, 0, 0x000000}, TCase{4, 0, 0xFF0000}, TCase{14, 0, 0x808080},
                           TCase{0, 1, 0x101010}, TCase{14, 1, 0xF0F0F0}, TCase{0, 4, 0x001020},
                           TCase{7, 4, 0x0080FF}, TCase{14, 4, 0xE0F0FF}, TCase{3, 12, 0x800040},
                           TCase{10, 6, 0x60FFB0}, TCase{0, 3, 0x000020}, TCase{14, 14, 0xF0E0FF}}) {
        EXPECT_EQ(Selector->GetSwatchColor(c.Col, c.Row), c.Color) << c.Col << "," << c.Row;
    }
    // The custom colour slots fill rows 16 and 17, eight to a row: slot 0 is (0, 16) and slot 9 is
    // (1, 17).
    CustomColors()[0] = 0x123456;
    CustomColors()[9] = 0x654321;
    EXPECT_EQ(Selector->GetSwatchColor(0, 16), 0x123456u);
    EXPECT_EQ(Selector->GetSwatchColor(1, 17), 0x654321u);
    // CustomColors() returns one shared array, so it is reset to white for the tests that follow.
    CustomColors().fill(0xFFFFFF);
}

TEST_F(ColorSelectorTest, ChoosingASwatchClosesThenChanges)
{
    Form->Show();
    Selector->DropDown();
    // Choosing the colour already held fires the close-up with true but no change.
    ClickCell(*Selector, 0, 0);  // black, the colour it has
    EXPECT_EQ(Events, (std::vector<std::string>{"first closeup true"}));
    EXPECT_FALSE(Selector->DroppedDown());

    Events.clear();
    Selector->DropDown();
    ClickCell(*Selector, 1, 0);
    // When the colour does differ, the close-up fires before the change; 0x0000FF logs as 255.
    EXPECT_EQ(Events, (std::vector<std::string>{"first closeup true", "first change 255"}));
    EXPECT_EQ(Selector->Color(), 0x0000FFu);

    Events.clear();
    Selector->DropDown();
    ClickCell(*Selector, 2, 0);
    ClickCell(*Selector, 3, 0);  // a second release after the popup closed counts for nothing
    EXPECT_EQ(Selector->Color(), 0x00FF00u);
}

// Without AllowNone, cell (14, 0) is an ordinary grey swatch; with it, that cell means no colour
// at all.
TEST_F(ColorSelectorTest, TheNoneCellNeedsAllowNone)
{
    Form->Show();
    Selector->DropDown();
    ClickCell(*Selector, 14, 0);
    EXPECT_EQ(Selector->Color(), 0x808080u);
    Selector->SetAllowNone(true);
    Selector->DropDown();
    ClickCell(*Selector, 14, 0);
    EXPECT_TRUE(Selector->None());
    EXPECT_EQ(Selector->Color(), clNone);
    Selector->SetAllowNone(false);
    // Clearing AllowNone turns the none state into clBlack, not the grey chosen earlier.
    EXPECT_EQ(Selector->Color(), clBlack);
}

TEST_F(ColorSelectorTest, UndefinedShowsAQuestionMarkUntilNoneIsCleared)
{
    Selector->SetUndefined(true);
    // While undefined, Color reads all ones, 0xFFFFFFFF.
    EXPECT_EQ(Selector->Color(), 0xFFFFFFFFu);
    EXPECT_TRUE(Selector->Undefined());
    Selector->SetNone(true);  // without AllowNone nothing happens
    EXPECT_TRUE(Selector->Undefined());
    // Clearing None also clears the undefined state, leaving clBlack.
    Selector->SetNone(false);
    EXPECT_EQ(Selector->Color(), clBlack);
    Selector->SetColor(clBtnFace);
    Selector->SetUndefined(false);
    EXPECT_EQ(Selector->Color(), clBlack);
}

// OpenSelector() tracks the one open selector across all instances, and the application's hints
// stay off while any popup is open.
TEST_F(ColorSelectorTest, DropButtonTogglesAndOnlyOneSelectorIsOpen)
{
    TColorSelector* second = MakeSelector(10, 60);
    ShowWithFocus(*Form, *Selector);
    // ShowHint is read from the application object, so one must exist first.
    ASSERT_NE(QApplication::instance(), nullptr);
    EXPECT_TRUE(Application()->ShowHint());
    Selector->Button()->Click();
    EXPECT_TRUE(Selector->DroppedDown());
    EXPECT_EQ(OpenSelector(), Selector);
    EXPECT_FALSE(Application()->ShowHint());
    Selector->Button()->Click();
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_EQ(OpenSelector(), nullptr);
    EXPECT_TRUE(Application()->ShowHint());
    EXPECT_EQ(Events, (std::vector<std::string>{"first closeup false"}));

    Events.clear();
    Selector->DropDown();
    // Opening the second selector closes the first, which logs a close-up without a choice. The
    // second's own close-up does not appear because it never closes before being deleted.
    second->DropDown();
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_TRUE(second->DroppedDown());
    EXPECT_EQ(OpenSelector(), second);
    EXPECT_EQ(Events, (std::vector<std::string>{"first closeup false"}));
    // Deleting an open selector clears OpenSelector and brings the hints back.
    delete second;
    EXPECT_EQ(OpenSelector(), nullptr);
    EXPECT_TRUE(Application()->ShowHint());
}

TEST_F(ColorSelectorTest, FaceHandsTheMouseToThePopup)
{
    Form->Show();
    QWidget* face = Selector->Face();
    // In the default style, a press on the face alone opens the popup.
    SendMouse(face, QEvent::MouseButtonPress, QPoint(5, 5));
    ASSERT_TRUE(Selector->DroppedDown());
    // Dragged on from the face into the popup, which lies under it: the
    // popup follows, and the release there chooses.
    TRect cell;
    Selector->GetCellRect(1, 0, cell);
    const QPoint inPopup((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    // The popup point is taken to screen coordinates and back into the face's coordinates, so the
    // move and release can be sent to the face while landing over cell (1, 0).
    const QPoint onFace = face->mapFromGlobal(Selector->PopupControl()->mapToGlobal(inPopup));
    SendMouse(face, QEvent::MouseMove, onFace);
    EXPECT_EQ(Selector->FocusedCol(), 1);
    EXPECT_EQ(Selector->FocusedRow(), 0);
    SendMouse(face, QEvent::MouseButtonRelease, onFace);
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_EQ(Selector->Color(), 0x0000FFu);
    EXPECT_EQ(Events, (std::vector<std::string>{"first closeup true", "first change 255"}));

    // As a push button the face only fires OnChange; the button opens.
    Events.clear();
    // In ssDropDown, a press on the face does not open the popup; only the button does.
    Selector->SetStyle(ssDropDown);
    SendMouse(face, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_FALSE(Selector->DroppedDown());
    SendMouse(face, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(Events, (std::vector<std::string>{"first change 255"}));
    Selector->Button()->Click();
    EXPECT_TRUE(Selector->DroppedDown());
}

// The pictures are saved for inspection only. The one real check is that the popup keeps its 199
// px width after themes are switched off again.
TEST_F(ColorSelectorTest, ThemedLook)
{
    SetThemesEnabled(true);
    Selector->SetColor(0x00FF80);
    Form->Show();
    Selector->DropDown();
    QApplication::processEvents();
    const QImage& shown = TScreenImage::Of(Selector->PopupControl()).Image();
    shown.scaled(shown.size() * 2).save(PicturePath("colour_selector_popup_themed.png"));
    Selector->CloseUp(false);
    Selector->grab().toImage().scaled(64 * 4, 21 * 4).save(PicturePath("colour_selector_face_themed.png"));
    Selector->SetEnabled(false);
    Selector->grab().toImage().scaled(64 * 4, 21 * 4).save(PicturePath("colour_selector_disabled_themed.png"));
    SetThemesEnabled(false);
    EXPECT_EQ(Selector->PopupWindow()->width(), 199);
}

// F4 and Alt+Down both open the popup, and Escape closes it. Disabling an open selector also
// closes it, so two close-ups without a choice are logged.
TEST_F(ColorSelectorTest, KeysOpenAndEscapeCloses)
{
    ShowWithFocus(*Form, *Selector);
    PressKey(Selector, Qt::Key_F4);
    EXPECT_TRUE(Selector->DroppedDown());
    PressKey(Selector, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(Selector->DroppedDown());
    PressKey(Selector, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(Selector->DroppedDown());
    Selector->SetEnabled(false);
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_EQ(Events, (std::vector<std::string>{"first closeup false", "first closeup false"}));
}

TEST_F(ColorSelectorTest, HandledDropDownGivesTheHintsBack)
{
    // An OnDropDown that sets handled keeps the popup shut, and the hints must not stay switched
    // off.
    Selector->OnDropDown = [](TObject*, bool& handled) { handled = true; };
    Form->Show();
    Selector->DropDown();
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_TRUE(Application()->ShowHint());
}

// Each case moves the form, opens the popup, compares its screen position and closes it again, so
// every DropDown starts from a closed popup.
TEST_F(ColorSelectorTest, PopupOpensUpwardAtTheBottomAndMovesLeftAtTheRight)
{
    struct TCase {
        TRect Form;
        bool Upward, AtRightEdge;
    };
    // The selector lies at (10, 10) in the form's client area, its face 21
    // high; the popup is 199 x 218 and the screen 800 wide.
    for (const TCase& c : {TCase{{100, 100, 400, 300}, false, false}, TCase{{100, 450, 400, 600}, true, false},
                           TCase{{700, 100, 800, 300}, false, true}}) {
        // The case rectangle is stored as edges, so {100, 100, 400, 300} becomes a 300 x 200 form.
        Form->SetBounds(c.Form.Left, c.Form.Top, c.Form.Width(), c.Form.Height());
        Form->Show();
        const TPoint origin = Selector->Face()->ClientOrigin();
        Selector->DropDown();
        // At the right edge the popup is pinned at 800 - 199 = 601. Upward, its top is the face
        // top minus 218; otherwise it sits directly under the 21 px face.
        const QPoint expected(c.AtRightEdge ? 800 - 199 : origin.X, c.Upward ? origin.Y - 218 : origin.Y + 21);
        EXPECT_EQ(Selector->PopupWindow()->pos(), expected) << origin.X << "," << origin.Y;
        Selector->CloseUp(false);
    }
}

TEST_F(ColorSelectorTest, FaceKeepsItsHeightAndPlacesTheButton)
{
    EXPECT_EQ(Selector->Height(), 21);
    Selector->SetHeight(40);
    // The height does not follow SetHeight while a border is shown.
    EXPECT_EQ(Selector->Height(), 21);
    const int s = GetSystemMetrics(SM_CXVSCROLL);
    // The button panel takes the scroll-bar width s inside the 2 px border; if s were 17, it would
    // span 45..62 across and 2..19 down.
    EXPECT_EQ(Selector->ButtonPanel()->BoundsRect(), (TRect{64 - s - 2, 2, 62, 19}));
    TRect value;
    Selector->GetValueRect(value);
    // The value area starts 3 px in and stops 2 px short of the button, for example at 43 when s
    // is 17.
    EXPECT_EQ(value, (TRect{3, 3, 64 - s - 4, 18}));
    Selector->SetBorderStyle(bsNone);
    // Without a border the face shrinks by 2 px on each side, from 21 to 17, and the button runs
    // flush to the edges.
    EXPECT_EQ(Selector->Height(), 17);
    EXPECT_EQ(Selector->ButtonPanel()->BoundsRect(), (TRect{64 - s, 0, 64, 17}));
}

TEST_F(ColorSelectorTest, OtherColourMovesTheResultToTheFrontEvenWhenCancelled)
{
    // Slot i starts as 0x010101 * (i + 1), so slot 5 holds 0x060606 and slot 15 holds 0x101010.
    auto& colors = CustomColors();
    for (int i = 0; i < 16; ++i)
        colors[i] = TColor(0x010101 * (i + 1));
    // Every modal request is answered with mrCancel, so the colour dialog returns at once. The
    // previous responder is put back further down.
    TModalResponder previous = SetModalResponder([](const TModalRequest&) { return TModalAnswer{mrCancel, {}}; });
    TColor result = 0;
    // Even when cancelled, the call hands back the colour it was given and moves it to slot 0.
    // Slots 0..4 shift down by one, and slots 6..15 keep their places.
    EXPECT_FALSE(SelectOtherColor(0x060606, result));  // custom colour 5
    EXPECT_EQ(result, 0x060606u);
    std::vector<TColor> expected{0x060606, 0x010101, 0x020202, 0x030303, 0x040404, 0x050505};
    for (int i = 6; i < 16; ++i)
        expected.push_back(TColor(0x010101 * (i + 1)));
    EXPECT_EQ(std::vector<TColor>(colors.begin(), colors.end()), expected);

    // A colour not in the list goes to slot 0 and pushes out the last entry, 0x101010. 0x0F0F0F
    // then sits in slot 15.
    EXPECT_FALSE(SelectOtherColor(0xABCDEF, result));  // a new one pushes the last out
    EXPECT_EQ(colors[0], 0xABCDEFu);
    EXPECT_EQ(colors[1], 0x060606u);
    EXPECT_EQ(colors[15], 0x0F0F0Fu);

    // The button area runs the dialog; a cancelled one keeps the colour.
    Form->Show();
    Selector->SetColor(0x112233);
    Events.clear();
    Selector->DropDown();
    // Cell (10, 17) lies past the eight custom swatches of row 17, in the area that runs the
    // dialog.
    ClickCell(*Selector, 10, 17);
    EXPECT_EQ(Selector->Color(), 0x112233u);
    // The cancelled dialog still puts the selector's current colour at the front of the custom
    // list. The selector logs a close-up with a choice but no change.
    EXPECT_EQ(colors[0], 0x112233u);
    EXPECT_EQ(Events, (std::vector<std::string>{"first closeup true"}));
    SetModalResponder(previous);

    // What was saved reads back, masked to 24 bits.
    TStorage storage(nullptr);
    storage.Plugin = false;
    // Slot 0 is stored under the key "Color #1", so slot 15 is "Color #16".
    EXPECT_EQ(storage.ReadSectionInteger("Custom colors", "Color #1", 0), 0x112233);
    storage.WriteSectionInteger("Custom colors", "Color #16", int32_t(0x7F445566));
    colors.fill(0);
    // The high byte written into slot 15 is dropped on loading, so 0x7F445566 reads back as
    // 0x445566.
    LoadCustomColors();
    EXPECT_EQ(colors[0], 0x112233u);
    EXPECT_EQ(colors[1], 0xABCDEFu);
    EXPECT_EQ(colors[15], 0x445566u);
    colors.fill(0xFFFFFF);
}

TEST_F(ColorSelectorTest, ReadoutShowsTheFocusedSwatchInHexadecimal)
{
    // Each glyph index is one hex digit, red's two digits first. RGB(0x12, 0xAB, 0x0F) gives 1, 2
    // | 10, 11 | 0, 15. With no colour, every box shows glyph 16.
    EXPECT_EQ(ColorReadoutGlyphs(0xFFFFFF), (std::array<int, 6>{15, 15, 15, 15, 15, 15}));
    EXPECT_EQ(ColorReadoutGlyphs(RGB(0x12, 0xAB, 0x0F)), (std::array<int, 6>{1, 2, 10, 11, 0, 15}));
    EXPECT_EQ(ColorReadoutGlyphs(std::nullopt), (std::array<int, 6>{16, 16, 16, 16, 16, 16}));

    Selector->SetAllowNone(true);
    Selector->SetColor(0x0080FF);
    Form->Show();
    Selector->DropDown();
    QApplication::processEvents();
    const QImage& shown = TScreenImage::Of(Selector->PopupControl()).Image();
    // The pixel is sampled before the focus moves, so the inversion can be checked against its old
    // value.
    const QRgb edge = shown.pixel(94, 44);
    TRect cell;
    Selector->GetCellRect(7, 4, cell);
    SendMouse(Selector->PopupControl(), QEvent::MouseMove, QPoint(cell.Left + 2, cell.Top + 2));
    EXPECT_EQ(Selector->FocusedCol(), 7);
    EXPECT_EQ(Selector->FocusedRow(), 4);
    QApplication::processEvents();
    // The focus frame 2 px around the cell inverts the edge under it.
    EXPECT_EQ(shown.pixel(94, 44) & 0xFFFFFF, ~edge & 0xFFFFFF);
    // Over the button nothing moves.
    SendMouse(Selector->PopupControl(), QEvent::MouseMove, QPoint(150, 205));
    EXPECT_EQ(Selector->FocusedCol(), 7);
    QApplication::processEvents();
    // $0080FF: red FF, green 80, blue 00, each box a glyph of the strip.
    const QImage& strip = OtherColorPicture().Image();
    const int digits[6] = {15, 15, 8, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        // The boxes are 6 px apart, with a further 7 px after each pair. Box 2 starts at 108 + 28
        // + 12 + 7 = 155.
        const int x = 108 + 28 + 6 * i + 7 * (i / 2), y = 192 + 2;
        // Glyph d lies in the strip at x = 5 * d and from y 22, 5 x 8 px. Pixels are compared only
        // as dark or light around a grey level of 128.
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 5; ++dx)
                EXPECT_EQ(qGray(strip.pixel(digits[i] * 5 + dx, 22 + dy)) < 128, qGray(shown.pixel(x + dx, y + dy)) < 128)
                    << "box " << i << " at " << dx << "," << dy;
    }
    // The read-out and the focus frame are drawn outside painting, into
    // what the popup shows.
    shown.scaled(shown.size() * 2).save(PicturePath("colour_selector_popup.png"));
    Selector->CloseUp(false);
    Selector->grab().toImage().scaled(64 * 4, 21 * 4).save(PicturePath("colour_selector_face.png"));
    Selector->SetUndefined(true);
    Selector->grab().toImage().scaled(64 * 4, 21 * 4).save(PicturePath("colour_selector_undefined.png"));
}

// Both "other colour" pictures are 87 x 30 and transparent, and the combo arrow is 7 x 4. An
// unknown name throws EResNotFound rather than returning null.
TEST(SelectorPictures, OtherColourPictureHoldsTheGlyphStrip)
{
    for (const char* name : {"CS_OTHERCOLOR_RU", "CS_OTHERCOLOR_EN"}) {
        auto picture = MakeSelectorPicture(name);
        EXPECT_EQ(picture->GetWidth(), 87);
        EXPECT_EQ(picture->GetHeight(), 30);
        EXPECT_TRUE(picture->Transparent);
        picture->Image().scaled(87 * 4, 30 * 4).save(PicturePath(QString(name) + ".png"));
    }
    auto arrow = MakeSelectorPicture("CS_COMBO");
    EXPECT_EQ(arrow->GetWidth(), 7);
    EXPECT_EQ(arrow->GetHeight(), 4);
    EXPECT_THROW(MakeSelectorPicture("CS_NOTHING"), EResNotFound);
}

} // namespace

/*
 * Checks owner drawing in TComboBox. The fixture sets a fixed owner-draw style and a draw handler
 * that logs each call's index, rectangle, state and preset brush colour, then fills the rectangle
 * with a colour per entry. Tests grab the widget or its popup into images and compare pixels with
 * those colours, so they can tell which areas the handler painted. The face, the popup entries and
 * variable-height measuring are covered in turn.
 */
#include "gui_application_environment.h"
#include "test_folders.h"

#include "platform/widgets/combo_box.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/system_colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TDrawCall {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
    TColor Brush;
};

const TColor EntryColours[] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)};

// Builds a QColor from the red, green and blue parts of a TColor so pixels can be compared.
QColor Qt(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

class OwnerDrawnCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        Combo.SetStyle(csOwnerDrawFixed);
        Combo.SetItems({"one", "two", "three"});
        Combo.SetItemIndex(1);
        Combo.SetItemHeight(15);
        Combo.SetBounds(0, 0, 150, 21);
        Combo.OnDrawItem = [this](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
            EXPECT_EQ(control, &Combo);
            TCanvas& canvas = *Combo.Canvas();
            // The brush colour is logged before the fill, so it records what the combo preset for
            // this entry.
            Calls.push_back({index, rect, state, canvas.Brush.Color});
            canvas.Brush.Color = EntryColours[index];
            canvas.FillRect(rect);
        };
    }
    TComboBox Combo{nullptr};
    std::vector<TDrawCall> Calls;
};

TEST_F(OwnerDrawnCombo, FaceIsDrawnByTheOwner)
{
    Combo.show();
    QImage shot = Combo.Box()->grab().toImage();
    ASSERT_FALSE(Calls.empty());
    const TDrawCall& face = Calls.back();
    EXPECT_EQ(face.Index, 1);
    // The face call carries odComboBoxEdit and a rectangle wider than 50 pixels, and its centre
    // pixel must show the colour of entry 1.
    EXPECT_TRUE(face.State & odComboBoxEdit);
    EXPECT_GT(face.Rect.Right - face.Rect.Left, 50);
    EXPECT_EQ(shot.pixelColor((face.Rect.Left + face.Rect.Right) / 2, (face.Rect.Top + face.Rect.Bottom) / 2),
              Qt(EntryColours[1]));

    // Nothing chosen: the face is filled with the window colour, the owner not asked.
    Calls.clear();
    Combo.SetItemIndex(-1);
    shot = Combo.Box()->grab().toImage();
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(shot.pixelColor(face.Rect.Left + 5, (face.Rect.Top + face.Rect.Bottom) / 2),
              Qt(ColorToRGB(clWindow)));
}

TEST_F(OwnerDrawnCombo, ListEntriesAreDrawnByTheOwner)
{
    Combo.show();
    Combo.Box()->showPopup();
    QAbstractItemView* view = Combo.Box()->view();
    // Calls made while showing the face and opening the popup are dropped, so only the viewport
    // grab is counted.
    Calls.clear();
    QImage shot = view->viewport()->grab().toImage();
    shot.save(PicturePath("combo_owner_list.png"));
    Combo.Box()->hidePopup();
    ASSERT_EQ(Calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TDrawCall& call = Calls[size_t(i)];
        EXPECT_EQ(call.Index, i);
        EXPECT_FALSE(call.State & odComboBoxEdit);
        EXPECT_EQ(call.Rect.Bottom - call.Rect.Top, 15);
        EXPECT_EQ(call.Rect.Top, view->visualRect(view->model()->index(i, 0)).top());
        // The chosen entry starts on the highlight, the others on the window colour.
        EXPECT_EQ(bool(call.State & odSelected), i == 1);
        EXPECT_EQ(call.Brush, i == 1 ? clHighlight : clWindow);
        // Offset 4, 7 lies inside a 15-pixel row, so this checks the handler's own fill.
        EXPECT_EQ(shot.pixelColor(call.Rect.Left + 4, call.Rect.Top + 7), Qt(EntryColours[i]));
    }
}

TEST_F(OwnerDrawnCombo, VariableEntriesAreMeasuredByTheOwner)
{
    Combo.SetStyle(csOwnerDrawVariable);
    Combo.OnMeasureItem = [](TWinControl*, int index, int& height) {
        // The handler starts from ItemHeight, 15, and sets heights of 10, 15 and 20 for entries 0
        // to 2.
        EXPECT_EQ(height, 15);
        height = 10 + 5 * index;
    };
    Combo.show();
    Combo.Box()->showPopup();
    QAbstractItemView* view = Combo.Box()->view();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->visualRect(view->model()->index(i, 0)).height(), 10 + 5 * i);
    Combo.Box()->hidePopup();
}

} // namespace

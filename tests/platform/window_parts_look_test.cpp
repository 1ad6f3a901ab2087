/*
 * Builds one form holding a flat tool bar of action-bound buttons, a status panel, a left panel
 * with a splitter, and a page control. The active sheet carries a group box with a notebook, a
 * progress bar, a paint box and a stretched image. The test saves a grab of the shown form as
 * window_parts.png. It then checks a few results of the build: the active pages, the progress
 * fill, a checked button, the splitter's neighbour, the image's placement and the button count.
 */
#include "gui_application_environment.h"
#include "test_folders.h"

#include "platform/forms/actions.h"
#include "platform/widgets/bevel.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/image_list.h"
#include "platform/forms/forms.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/forms/menus.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/splitter.h"
#include "platform/widgets/tool_button.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Four 16 x 16 pictures drawn in code: a square, a disc, a cross, a bar.
void DrawPictures(TCustomImageList& images)
{
    // The 64-pixel strip holds four 16-pixel cells side by side, which the 16 by 16 list takes as
    // pictures 0 to 3.
    TBitmap strip;
    strip.SetSize(64, 16);
    TCanvas& c = strip.Canvas();
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, 64, 16});
    c.Brush.Color = clNavy;
    c.FillRect({3, 3, 13, 13});
    c.Brush.Color = clGreen;
    c.Pen.Color = clGreen;
    c.Ellipse(18, 2, 30, 14);
    c.Brush.Color = clMaroon;
    c.FillRect({39, 2, 41, 14});
    c.FillRect({34, 7, 46, 9});
    c.Brush.Color = clTeal;
    c.FillRect({50, 10, 62, 14});
    // White, the background colour, is the mask colour, so it becomes transparent in each picture.
    images.AddMasked(strip, clWhite);
}

// One form holding every window part, saved as window_parts.png.
TEST(WindowPartsLook, OneFormWithEveryPart)
{
    TForm form(nullptr);
    form.SetCaption("Части окна");
    form.SetClientSize(560, 400);
    TCustomImageList images(16, 16);
    DrawPictures(images);

    auto* actions = new TActionList(&form);
    // AutoCheck and the starting checked state both follow checked, so only the first button
    // starts down.
    auto makeAction = [&](const char* caption, int image, bool checked) {
        auto* action = new TAction(actions);
        action->SetCaption(caption);
        action->Hint = caption;
        action->ImageIndex = image;
        action->AutoCheck = checked;
        action->SetChecked(checked);
        return action;
    };
    // PlaceControl takes the owner, the parent, a name, then left, top, width and height.
    auto* bar = PlaceControl<TToolBar>(&form, &form, "ToolBar1", 0, 0, 560, 26);
    bar->SetAlign(alTop);
    bar->SetFlat(true);
    bar->SetImages(&images);
    auto* menu = new TPopupMenu(&form);
    auto addButton = [&](TToolButtonStyle style, TAction* action) {
        auto* button = new TToolButton(&form);
        button->SetStyle(style);
        button->SetAction(action);
        button->SetParent(bar);
        button->Show();
        return button;
    };
    auto* draw = addButton(tbsCheck, makeAction("Рисовать ходы", 0, true));
    addButton(tbsCheck, makeAction("Рисовать точки", 1, false));
    addButton(tbsSeparator, nullptr);
    addButton(tbsDropDown, makeAction("Импорт", 2, false))->SetDropdownMenu(menu);
    addButton(tbsDivider, nullptr);
    addButton(tbsButton, makeAction("Обновить", 3, false));

    auto* status = PlaceControl<TPanel>(&form, &form, "Panel11", 0, 380, 560, 20);
    status->SetAlign(alBottom);
    status->SetBevelOuter(bvLowered);
    status->SetAlignment(taLeftJustify);
    status->SetCaption(" X = 1234.500; Y = 678.250");

    auto* left = PlaceControl<TPanel>(&form, &form, "Panel1", 0, 26, 150, 300);
    left->SetAlign(alLeft);
    left->SetBevelInner(bvLowered);
    left->SetBorderWidth(2);
    left->SetCaption("Левая панель");
    // The splitter is aligned left after the left panel, so it sits against that panel, and the
    // final check expects that panel as its neighbour.
    auto* splitter = PlaceControl<TSplitter>(&form, &form, "Splitter1", 150, 26, 4, 300);
    splitter->SetAlign(alLeft);
    auto* right = PlaceControl<TPanel>(&form, &form, "Panel10", 160, 26, 100, 100);
    // alClient gives the right panel whatever space the bar, the status line, the left panel and
    // the splitter leave.
    right->SetAlign(alClient);
    right->SetBevelOuter(bvNone);
    right->SetBorderWidth(4);

    auto* pages = PlaceControl<TPageControl>(&form, right, "PageControl", 0, 0, 100, 330);
    pages->SetAlign(alClient);
    TTabSheet* sheets[3];
    const char* captions[] = {"Параметры хода", "Станции хода", "Съемки"};
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TTabSheet(&form);
        sheets[i]->SetCaption(captions[i]);
        sheets[i]->SetPageControl(pages);
    }
    // Shows the second sheet, which becomes the parent of the controls placed below.
    pages->SetActivePageIndex(1);
    TTabSheet* sheet = sheets[1];

    auto* group = PlaceControl<TGroupBox>(&form, sheet, "GroupBox3", 8, 8, 180, 110);
    group->SetCaption("Параметры");
    auto* book = PlaceControl<TNotebook>(&form, group, "Notebook1", 0, 0, 10, 10);
    book->SetAlign(alClient);
    for (const char* name : {"Angle", "Distance"})
        book->AddPage(name);
    // Distance is the second page added, so PageIndex reads 1 at the end.
    book->SetActivePage("Distance");
    auto* label = PlaceControl<TLabel>(&form, book->Page(1), "Label1", 8, 8, 150, 16);
    label->SetCaption("Страница «Distance»");
    PlaceControl<TBevel>(&form, book->Page(1), "Bevel1", 8, 30, 150, 40);

    auto* progress = PlaceControl<TProgressBar>(&form, sheet, "ProgressBar1", 8, 128, 180, 17);
    progress->SetPosition(40);

    auto* paint = PlaceControl<TPaintBox>(&form, sheet, "PaintBox1", 200, 8, 150, 110);
    // Repaints the whole box on each paint: a white ground, an aqua ellipse inset by 10 pixels,
    // then the text drawn with a clear brush so the ellipse shows through.
    paint->OnPaint = [paint](TObject*) {
        TCanvas& c = *paint->Canvas();
        c.Brush.Color = clWhite;
        c.FillRect({0, 0, paint->Width(), paint->Height()});
        c.Pen.Color = clBlue;
        c.Brush.Color = clAqua;
        c.Ellipse(10, 10, paint->Width() - 10, paint->Height() - 10);
        c.Brush.Style = bsClear;
        c.TextOut(40, 48, "PaintBox1");
    };
    auto* image = PlaceControl<TImage>(&form, sheet, "Image", 200, 128, 150, 110);
    TBitmap picture;
    // Takes picture 1, the green disc, as the image's bitmap.
    images.GetBitmap(1, picture);
    image->Picture().Assign(&picture);
    // With stretch, proportional and centre all set, the 16 by 16 disc scales to the box height of
    // 110 by 110 and sits (150 - 110) / 2 = 20 pixels from the left, which gives DestRect 20, 0,
    // 130, 110.
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);

    form.Show();
    form.grab().save(PicturePath("window_parts.png"));

    EXPECT_EQ(pages->ActivePage(), sheet);
    EXPECT_EQ(book->PageIndex(), 1);
    // The bar's inner width is 180 - 4 = 176, and 40 percent of it in integer arithmetic is 70
    // pixels.
    EXPECT_EQ(progress->FilledWidth(), (180 - 4) * 40 / 100);
    EXPECT_TRUE(draw->Down());
    EXPECT_EQ(splitter->Neighbour(), left);
    EXPECT_EQ(image->DestRect(), (TRect{20, 0, 130, 110}));
    // Six buttons, counting the separator and the divider.
    EXPECT_EQ(bar->ButtonCount(), 6);
}

} // namespace

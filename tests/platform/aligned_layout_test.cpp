#include "gui_application_environment.h"

#include "platform/forms/forms.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/panel.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <functional>

namespace {

// Four edges and the client in one panel whose bevels (1 + 1) and border
// (3) keep 5 pixels on every side; each step changes something and lists
// the bounds all five children must have then, worked out by hand.
TEST(AlignedLayout, EdgesThenClientInsideTheBorders)
{
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(3);
    panel->SetBounds(0, 0, 200, 150);
    enum { Top, Bottom, Left, Right, Client };
    std::array<TPanel*, 5> child{};
    const TAlign aligns[] = {alTop, alBottom, alLeft, alRight, alClient};
    const TRect sizes[] = {{0, 0, 10, 20}, {0, 0, 10, 10}, {0, 0, 30, 10}, {0, 0, 40, 10}, {0, 0, 10, 10}};
    // Made in an order other than VCL's, which the layout must not follow.
    for (int i : {Client, Right, Left, Bottom, Top}) {
        child[i] = PlaceControl<TPanel>(&form, panel, "", 0, 0, sizes[i].Right, sizes[i].Bottom);
        child[i]->SetAlign(aligns[i]);
    }
    struct TStep {
        const char* What;
        std::function<void()> Do;
        std::array<TRect, 5> Bounds;  // top, bottom, left, right, client
    };
    const TRect gone{};
    const TStep steps[] = {
        {"placed", [] {}, {{{5, 5, 195, 25}, {5, 135, 195, 145}, {5, 25, 35, 135}, {155, 25, 195, 135}, {35, 25, 155, 135}}}},
        {"parent resized", [&] { panel->SetBounds(0, 0, 300, 100); },
         {{{5, 5, 295, 25}, {5, 85, 295, 95}, {5, 25, 35, 85}, {255, 25, 295, 85}, {35, 25, 255, 85}}}},
        {"top hidden", [&] { child[Top]->Hide(); },
         {{{5, 5, 295, 25}, {5, 85, 295, 95}, {5, 5, 35, 85}, {255, 5, 295, 85}, {35, 5, 255, 85}}}},
        {"no border", [&] { panel->SetBorderWidth(0); },
         {{{5, 5, 295, 25}, {2, 88, 298, 98}, {2, 2, 32, 88}, {258, 2, 298, 88}, {32, 2, 258, 88}}}},
        {"left freed", [&] { delete child[Left]; child[Left] = nullptr; },
         {{{5, 5, 295, 25}, {2, 88, 298, 98}, gone, {258, 2, 298, 88}, {2, 2, 258, 88}}}},
    };
    for (const TStep& step : steps) {
        step.Do();
        for (int i = 0; i < 5; ++i) {
            if (child[i]) {
                EXPECT_EQ(child[i]->BoundsRect(), step.Bounds[i]) << step.What << ", child " << i;
            }
        }
    }
}

TEST(AlignedLayout, ControlsOfOneEdgeKeepTheirOrder)
{
    TForm form(nullptr);
    form.SetClientSize(100, 100);
    auto* lower = PlaceControl<TPanel>(&form, &form, "", 0, 50, 10, 20);
    auto* upper = PlaceControl<TPanel>(&form, &form, "", 0, 10, 10, 30);
    upper->SetAlign(alTop);
    lower->SetAlign(alTop);
    EXPECT_EQ(upper->BoundsRect(), (TRect{0, 0, 100, 30}));
    EXPECT_EQ(lower->BoundsRect(), (TRect{0, 30, 100, 50}));
}

// Freeing a child lays out the rest again, but not while the parent itself
// is being freed: their handlers may use what has gone already.
TEST(AlignedLayout, FreeingAChildReflowsUnlessTheParentGoes)
{
    TForm form(nullptr);
    form.SetClientSize(100, 100);
    int resized = 0;
    auto build = [&] {
        auto* parent = PlaceControl<TPanel>(&form, &form, "", 0, 0, 100, 100);
        parent->SetBevelOuter(bvNone);
        auto* client = PlaceControl<TPanel>(&form, parent, "", 0, 0, 10, 10);
        client->SetAlign(alClient);
        client->OnResize = [&](TObject*) { ++resized; };
        auto* top = PlaceControl<TPanel>(&form, parent, "", 0, 0, 10, 30);
        top->SetAlign(alTop);
        return std::pair{parent, top};
    };
    form.Show();
    auto [first, top] = build();
    resized = 0;
    delete top;
    EXPECT_EQ(resized, 1);
    auto second = build().first;
    resized = 0;
    delete second;
    EXPECT_EQ(resized, 0);
    delete first;
}

// A group box keeps its frame and the caption line free.
TEST(AlignedLayout, GroupBoxKeepsFrameAndCaptionClear)
{
    TForm form(nullptr);
    auto* box = PlaceControl<TGroupBox>(&form, &form, "GroupBox1", 0, 0, 200, 100);
    box->SetCaption("Параметры");
    auto* inside = PlaceControl<TPanel>(&form, box, "", 0, 0, 10, 10);
    inside->SetAlign(alClient);
    TRect r = inside->BoundsRect();
    EXPECT_EQ(r.Left, 2);
    EXPECT_EQ(r.Right, 198);
    EXPECT_EQ(r.Bottom, 98);
    EXPECT_GE(r.Top, 2 + box->fontMetrics().height() - 2);
    EXPECT_LE(r.Top, 2 + box->fontMetrics().height() + 2);
}

} // namespace

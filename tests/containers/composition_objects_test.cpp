// The automation objects of a composition, its bookmarks and standard
// scales, and the zoom-in mode's place through its handler object.

#include "container_fixture.h"
#include "counting_container.h"

#include "containers/composition.h"
#include "containers/composition_objects.h"
#include "containers/navigation_modes.h"
#include "foundation/automation/geometry_conversions.h"
#include "typelib/container_interfaces.h"
#include "typelib/container_mode_interfaces.h"

#include <optional>

namespace {

// Two counting containers share one composition, so a test can see which of them was redrawn. The
// composition's automation object is taken only after both are attached.
class CompositionObjects : public testing::Test {
protected:
    void SetUp() override
    {
        // Each container is shown at 100 by 80 and drawn once, so later draw counts start from a
        // container that has already been painted.
        for (TCountingContainer* c : {&First, &Second}) {
            c->SetComposition(&*Composition);
            ShowContainer(*c, 100, 80);
            c->DrawContentNow();
        }
        // Gives First a scale and origin of its own, so the centre a bookmark copies comes from
        // these settings rather than from the defaults.
        First.SetViewScale(2);
        First.SetViewOrigin({10, 60});
        Object = Composition->GetInterface();
    }

    // Members are destroyed in reverse order, so the interface pointer goes first, then the
    // composition, and the containers last.
    TCountingContainer First{nullptr};
    TCountingContainer Second{nullptr};
    // Held in an optional so that a test can destroy the composition while its automation object
    // is still referenced.
    std::optional<TComposition> Composition{std::in_place};
    ComPtr<IComposition> Object;
};

TEST_F(CompositionObjects, ABookmarksCentreIsACopy)
{
    ComPtr<IContainerBookmark> bookmark;
    ASSERT_EQ(Object->AddBookmark(First.GetInterface().Get(), bookmark.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(bookmark);
    const TFlatPoint shown = First.GetViewCenter();
    ComPtr<IModelPoint> centre;
    ASSERT_EQ(bookmark->Get_Center(centre.ReleaseAndGetAddressOf()), S_OK);
    TModelPoint p{};
    IModelPointToModelPoint(centre.Get(), p);
    EXPECT_EQ(p.X, shown.X);
    EXPECT_EQ(p.Y, shown.Y);
    // Changing the point object the bookmark hands out must not reach the bookmark stored in the
    // composition.
    centre->Set_X(999);
    EXPECT_EQ(Composition->GetBookmark(0)->ViewCenter.X, shown.X);
    std::u16string name;
    bookmark->Get_Name(&name);
    EXPECT_EQ(name, u"Закладка 1");
    ComPtr<IContainerBookmark> again;
    Object->Get_Bookmark(0, again.ReleaseAndGetAddressOf());
    // Equal pointers show that asking for bookmark 0 gives back the object AddBookmark returned,
    // not a new one.
    EXPECT_EQ(again, bookmark);
}

// After DeleteBookmark the caller's reference still answers with S_OK. Scale reads 1 instead of
// the -3 set before, the name reads empty, and even Set_Center with null succeeds.
TEST_F(CompositionObjects, ADeletedBookmarkAnswersNeutrally)
{
    ComPtr<IContainerBookmark> bookmark;
    ASSERT_EQ(Object->AddBookmark(First.GetInterface().Get(), bookmark.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(bookmark->Set_Scale(-3), S_OK);
    EXPECT_EQ(Composition->GetBookmark(0)->ViewScale, -3);
    ASSERT_EQ(Object->DeleteBookmark(0), S_OK);
    double scale = 0;
    std::u16string name = u"x";
    EXPECT_EQ(bookmark->Get_Scale(&scale), S_OK);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(bookmark->Get_Name(&name), S_OK);
    EXPECT_EQ(name, u"");
    EXPECT_EQ(bookmark->Set_Center(nullptr), S_OK);
}

// Neither a null container nor one whose object has been destroyed yields a bookmark. AddBookmark
// still reports S_OK, and nothing is added to the count.
TEST_F(CompositionObjects, BookmarksNeedALiveContainer)
{
    ComPtr<IContainerBookmark> bookmark;
    EXPECT_EQ(Object->AddBookmark(nullptr, bookmark.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(bookmark);
    // The interface outlives the container it was taken from, which reset destroys.
    std::optional<TCustomContainer> gone(std::in_place, nullptr);
    const ComPtr<ICustomContainer> detached = gone->GetInterface();
    gone.reset();
    EXPECT_EQ(Object->AddBookmark(detached.Get(), bookmark.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(bookmark);
    int32_t count = -1;
    Object->Get_BookmarkCount(&count);
    EXPECT_EQ(count, 0);
    // With no bookmark added, index 0 is out of range, so going to it fails.
    EXPECT_TRUE(FAILED(Object->GoToBookmark(First.GetInterface().Get(), 0)));
}

TEST_F(CompositionObjects, AScaleShowsItsShortcutOnlyWithinTheTable)
{
    ComPtr<IStandardScale> scale;
    ASSERT_EQ(Object->AddStandardScale(scale.ReleaseAndGetAddressOf()), S_OK);
    int32_t count = 0;
    Object->Get_StandardScaleCount(&count);
    // A composition starts with one standard scale, so the added one is second, at index 1.
    EXPECT_EQ(count, 2);
    struct TCase {
        int32_t HotKey;
        bool Shortcut;
        std::u16string Ending;
    };
    // Only hot key 3 gets a shortcut and a bracketed ending. 0, 42 and -1 give no shortcut and no
    // bracket.
    const TCase cases[] = {{3, true, u"(Ctrl+3)"}, {0, false, u""}, {42, false, u""}, {-1, false, u""}};
    for (const TCase& c : cases) {
        ASSERT_EQ(scale->Set_HotKey(c.HotKey), S_OK);
        std::u16string text;
        int32_t shortCut = -1;
        scale->Get_Text(&text);
        scale->Get_ShortCut(&shortCut);
        EXPECT_EQ(shortCut != 0, c.Shortcut) << c.HotKey;
        EXPECT_EQ(text.find(u'(') != std::u16string::npos, c.Shortcut) << c.HotKey;
        EXPECT_TRUE(text.ends_with(c.Ending)) << c.HotKey;
    }
    // After the delete, the caller's object answers with the neutral scale 1. A second delete at
    // index 1 fails because only one scale is left.
    ASSERT_EQ(Object->DeleteStandardScale(1), S_OK);
    double value = 0;
    EXPECT_EQ(scale->Get_Scale(&value), S_OK);
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(FAILED(Object->DeleteStandardScale(1)));
}

TEST_F(CompositionObjects, BackColorRedrawsOnlyContainersOfAnotherColour)
{
    const int32_t shared = int32_t(First.Color());
    // Second is given another colour, so only it differs from the colour about to be set.
    Second.SetColor(clYellow);
    First.DrawContentNow();
    Second.DrawContentNow();
    // The counts are taken after both were drawn, so any later increase comes from the colour
    // change alone.
    const int before[] = {First.Calls(), Second.Calls()};
    ASSERT_EQ(Object->Set_BackColor(shared), S_OK);
    First.DrawContentNow();
    Second.DrawContentNow();
    EXPECT_EQ(First.Calls(), before[0]);
    EXPECT_GT(Second.Calls(), before[1]);
    EXPECT_EQ(Second.Color(), TColor(shared));

    // Setting the colour both containers already have must redraw neither.
    const int again[] = {First.Calls(), Second.Calls()};
    ASSERT_EQ(Object->Set_BackColor(shared), S_OK);
    First.DrawContentNow();
    Second.DrawContentNow();
    EXPECT_EQ(First.Calls(), again[0]);
    EXPECT_EQ(Second.Calls(), again[1]);
}

TEST_F(CompositionObjects, SettingsAndNeutralValues)
{
    // As the two cases show, 0x100 counts as false and 0x101 as true, so the value is not simply
    // tested for nonzero.
    ASSERT_EQ(Object->Set_StoredFlag1(0x100), S_OK);
    EXPECT_FALSE(Composition->StoredFlag1);
    ASSERT_EQ(Object->Set_StoredFlag1(0x101), S_OK);
    EXPECT_TRUE(Composition->StoredFlag1);
    // The out-of-range axes value 8 is refused with E_INVALIDARG and leaves the default
    // saXright_Yup in place.
    EXPECT_EQ(Object->Set_SystemAxes(8), E_INVALIDARG);
    EXPECT_EQ(Composition->SystemAxes(), saXright_Yup);
    ComPtr<ICustomContainer> main;
    ASSERT_EQ(Object->Get_MainContainer(main.ReleaseAndGetAddressOf()), S_OK);
    // First, attached before Second in SetUp, is the one returned as main.
    EXPECT_EQ(main, First.GetInterface());

    // Once the composition is destroyed, the object still answers with neutral values: a white
    // back colour and no containers.
    Composition.reset();
    int32_t color = 0, count = 5;
    EXPECT_EQ(Object->Get_BackColor(&color), S_OK);
    EXPECT_EQ(color, 0xFFFFFF);
    EXPECT_EQ(Object->Get_ContainerCount(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(CompositionObjects, TheZoomInModeSortsIntoGroup20Order10)
{
    // The zoom-in handler is created through First and reports group 20, order 10. It has no
    // events object to give.
    TContainerModeHandler* zoom = First.AddModeHandler(ModeHandlerClass<TContainerModeZoomIn>(), 0);
    const ComPtr<IContainerModeHandler> handler = zoom->GetInterface();
    int32_t group = 0, order = 0;
    ASSERT_EQ(handler->GetGroupAndOrder(&group, &order), S_OK);
    EXPECT_EQ(group, 20);
    EXPECT_EQ(order, 10);
    ComPtr<IContainerModeEvents> events;
    ASSERT_EQ(handler->Get_Events(events.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(events);
}

} // namespace

// The automation object of a container's mode handler: what it reads of
// the handler, the in/out description, and its neutral answers once the
// handler is gone.

#include "gui_application_environment.h"

#include "containers/container_mode_com.h"
#include "containers/custom_container.h"
#include "platform/drawing/bitmap.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A mode that describes itself and remembers what it was handed.
class TDescribedMode : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    // Keeps the incoming caption in Seen and replaces or edits each out value, so the test sees
    // both what reached the handler and what came back.
    void GetDescription(std::string& Caption, std::string& Hint, std::string&, int& ImageIndex, bool& Enabled,
                        TShortCut& ShortCut, int& Group, int& Order) override
    {
        Seen = Caption;
        Caption = "Измерение";
        Hint += "!";
        ImageIndex = 354;
        // Shows that the object turned the WordBool into a bool: a raw 1 arrives as true and comes
        // back as 0.
        Enabled = !Enabled;
        ShortCut = 0x8000 | 77;
        Group = 30;
        Order = 10;
    }
    // Fills the given rectangle red so the test can find the drawn area in a bitmap.
    void DrawItemImage(int, int, TCanvas& Canvas, const TRect& Rect) override
    {
        Canvas.Brush.Color = clRed;
        Canvas.FillRect(Rect);
    }
    std::string Seen;
};

class ModeHandlerObject : public testing::Test {
protected:
    void SetUp() override
    {
        Mode = Container->AddModeHandler(ModeHandlerClass<TDescribedMode>(), 0);
        Object = Mode->GetInterface();
    }

    // Optional so that a test can destroy the container while Object still holds the interface.
    std::optional<TCustomContainer> Container{std::in_place, nullptr};
    TContainerModeHandler* Mode = nullptr;
    ComPtr<IContainerModeHandler> Object;
};

TEST_F(ModeHandlerObject, PassesTheDescriptionInAndOut)
{
    // Cyrillic text checks the conversion both ways: "Было" arrives in Seen as a std::string, and
    // the hint comes back with "!" appended.
    std::u16string caption = u"Было", hint = u"Подсказка", twoLine;
    int32_t image = 1, shortCut = 0, group = 0, order = 0;
    WordBool enabled = WordBool::FromRaw(1);
    ASSERT_EQ(Object->GetDescription(&caption, &hint, &twoLine, &image, &enabled, &shortCut, &group, &order), S_OK);
    EXPECT_EQ(static_cast<TDescribedMode*>(Mode)->Seen, "Было");
    EXPECT_EQ(caption, u"Измерение");
    EXPECT_EQ(hint, u"Подсказка!");
    EXPECT_EQ(image, 354);
    EXPECT_EQ(enabled.Value, 0);
    EXPECT_EQ(shortCut, 0x8000 | 77);
    int32_t g = 0, o = 0;
    ASSERT_EQ(Object->GetGroupAndOrder(&g, &o), S_OK);
    EXPECT_EQ(g, 30);
    EXPECT_EQ(o, 10);
}

TEST_F(ModeHandlerObject, ReadsTheHandler)
{
    // Both start true, so a false answer must come from the call.
    WordBool current = VARIANT_TRUE, items = VARIANT_TRUE;
    ASSERT_EQ(Object->Get_IsCurrent(&current), S_OK);
    EXPECT_FALSE(bool(current));
    // With group 2 and item 3 the mode becomes current; IsCurrent then reports -1 (VARIANT_TRUE)
    // and the indices read back.
    Container->SetModeHandler(Mode, 2, 3);
    ASSERT_EQ(Object->Get_IsCurrent(&current), S_OK);
    EXPECT_EQ(current.Value, -1);
    int32_t group = 0, item = 0;
    Object->Get_GroupIndex(&group);
    Object->Get_ItemIndex(&item);
    EXPECT_EQ(group, 2);
    EXPECT_EQ(item, 3);
    ASSERT_EQ(Object->Get_HasItems(&items), S_OK);
    EXPECT_FALSE(bool(items));
    std::u16string name;
    ASSERT_EQ(Object->Get_Name(&name), S_OK);
    EXPECT_EQ(name, u"DescribedMode");
    ComPtr<IContainerModeEvents> events;
    ASSERT_EQ(Object->Get_Events(events.ReleaseAndGetAddressOf()), S_OK);
    // No event sink has been set, so Events yields a null pointer with S_OK.
    EXPECT_FALSE(events);
    OLE_HANDLE handle = 0;
    ASSERT_EQ(Object->Get_Handle(&handle), S_OK);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(Mode->GetInterface(), Object);
}

TEST_F(ModeHandlerObject, DrawsOnALiveDeviceContextOnly)
{
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    ASSERT_EQ(Object->DrawItemImage(0, 0, bitmap.Canvas().GetHandle(), 2, 2, 6, 6), S_OK);
    EXPECT_EQ(bitmap.Canvas().GetPixels(3, 3), clRed);
    EXPECT_EQ(bitmap.Canvas().GetPixels(7, 7), clWhite);
    // A value that is no live device context is refused with E_INVALIDARG instead of being drawn
    // on.
    EXPECT_EQ(Object->DrawItemImage(0, 0, 0x7FFFFFF0, 0, 0, 4, 4), E_INVALIDARG);
}

TEST_F(ModeHandlerObject, AnswersNeutrallyOnceTheHandlerIsGone)
{
    // Destroys the container and the handler with it, while Object is still held.
    Container.reset();
    // Every out value starts non-neutral, so each neutral answer is seen to be written: group -1,
    // count 0, an empty name, false and handle 0, all with S_OK.
    int32_t group = 0, count = 5;
    std::u16string name = u"x";
    WordBool checked = VARIANT_TRUE;
    OLE_HANDLE handle = 7;
    EXPECT_EQ(Object->Get_GroupIndex(&group), S_OK);
    EXPECT_EQ(group, -1);
    EXPECT_EQ(Object->Get_ItemGroupCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Object->Get_Name(&name), S_OK);
    EXPECT_EQ(name, u"");
    EXPECT_EQ(Object->Get_IsItemChecked(&checked), S_OK);
    EXPECT_FALSE(bool(checked));
    EXPECT_EQ(Object->Get_Handle(&handle), S_OK);
    EXPECT_EQ(handle, 0);
}

} // namespace

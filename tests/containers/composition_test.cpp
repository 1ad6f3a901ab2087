// A composition: its transformation step, modification, standard scales,
// bookmarks, the containers attached to it and its stored record. The
// bytes of a new composition's record were worked out with Python's
// struct.pack('<i??ididdBiIBd', 1, 0, 0, 1, 1.0, 1, 1e-33, 1e33, 1, 0,
// 0x80000005, 0, 0.0).

#include "container_fixture.h"

#include "containers/composition.h"
#include "containers/navigation_modes.h"
#include "containers/quick_info_mode.h"
#include "containers/view_animation.h"
#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include <cmath>
#include <numbers>

namespace {

// The saved record of a default composition, in the lowercase hex that Hex produces, so a failing
// comparison prints readable bytes.
const char NewCompositionRecord[] = "01000000000001000000000000000000f03f010000005c1fba77e9c414399cc94622e3a6c846"
                                    "010000000005000080000000000000000000";

// Writes two lowercase hex digits per byte, high nibble first, for every byte from offset 0 up to
// the stream's size.
std::string Hex(TMemoryStream& Stream)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int64_t i = 0; i < Stream.GetSize(); ++i) {
        const uint8_t byte = Stream.Memory()[i];
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Saved gives hex for comparison, and Bytes gives the raw record for Load and for the damaged
// copies.
std::string Saved(TComposition& Composition)
{
    TMemoryStream stream;
    Composition.SaveToStream(stream);
    return Hex(stream);
}

void Load(TComposition& Composition, const std::string& Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
    // The stream must be rewound after writing, or LoadFromStream would start at the end with
    // nothing left to read.
    stream.SetPosition(0);
    Composition.LoadFromStream(stream);
}

std::string Bytes(TComposition& Composition)
{
    TMemoryStream stream;
    Composition.SaveToStream(stream);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.GetSize()));
}

// A composition with every stored field away from its default.
void FillComposition(TComposition& C)
{
    C.StoredFlag1 = true;
    C.StoredFlag2 = true;
    // UnstoredFlag is set as well, so the round trip can show that it is not carried over.
    C.UnstoredFlag = true;
    C.StandardScales.front()->Scale = 0.002;
    C.StandardScales.push_back(std::make_unique<TStandardScale>(TStandardScale{0.0005, 10}));
    C.MinScale = 1e-6;
    C.MaxScale = 50;
    C.SetShowScrollBars(false);
    // A bookmark added without a container is blank, so each of its fields is set by hand below.
    C.AddBookmark(nullptr);
    C.Bookmarks.back()->ViewCenter = {1234.5, -0.25};
    C.Bookmarks.back()->ViewScale = 0.01;
    C.Bookmarks.back()->Name = "Мост через Обь";
    C.Bookmarks.back()->Number = 7;
    C.BackColor = 0x123456;
    C.SetSystemAxes(saXup_Yright);
    C.SetSystemAxesRotation(0.5);
}

// The container shows no scroll bars, so its client area is the full 200 by 100 used in the centre
// arithmetic below. AnimationStyle is 0 during each test and 2 afterwards, and GoToBookmark's
// result is checked right after the call.
class CompositionTest : public testing::Test {
protected:
    void SetUp() override
    {
        AnimationStyle = 0;
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 200, 100);
    }
    void TearDown() override { AnimationStyle = 2; }
    TCustomContainer Container{nullptr};
};

TEST(CompositionRecord, NewCompositionIsFiftySixBytes)
{
    TComposition composition;
    // A default composition must save byte for byte as NewCompositionRecord, so any change to the
    // record's layout or defaults fails here.
    EXPECT_EQ(Saved(composition), NewCompositionRecord);
}

TEST(CompositionRecord, RoundTripKeepsEveryStoredField)
{
    TComposition source;
    FillComposition(source);
    TComposition copy;
    Load(copy, Bytes(source));
    // Equal saved bytes cover every stored field at once. The checks after this name the fields
    // one by one, so a failure says which field went wrong.
    EXPECT_EQ(Saved(copy), Saved(source));
    EXPECT_TRUE(copy.StoredFlag1);
    EXPECT_TRUE(copy.StoredFlag2);
    // UnstoredFlag was true in the source but is absent from the record, so the loaded copy keeps
    // false.
    EXPECT_FALSE(copy.UnstoredFlag);
    ASSERT_EQ(copy.StandardScales.size(), 2u);
    EXPECT_EQ(copy.StandardScales[1]->Scale, 0.0005);
    EXPECT_EQ(copy.StandardScales[1]->HotKey, 10);
    EXPECT_EQ(copy.MinScale, 1e-6);
    EXPECT_EQ(copy.MaxScale, 50);
    EXPECT_FALSE(copy.ShowScrollBars());
    ASSERT_EQ(copy.GetBookmarkCount(), 1);
    EXPECT_EQ(copy.GetBookmark(0)->ViewCenter.X, 1234.5);
    EXPECT_EQ(copy.GetBookmark(0)->ViewCenter.Y, -0.25);
    EXPECT_EQ(copy.GetBookmark(0)->ViewScale, 0.01);
    EXPECT_EQ(copy.GetBookmark(0)->Name, "Мост через Обь");
    EXPECT_EQ(copy.GetBookmark(0)->Number, 7);
    EXPECT_EQ(copy.BackColor, 0x123456u);
    EXPECT_EQ(copy.SystemAxes(), saXup_Yright);
    EXPECT_EQ(copy.SystemAxesRotation(), 0.5);
    EXPECT_DOUBLE_EQ(copy.RotationCos(), std::cos(0.5));
    // Loading marks the composition modified.
    EXPECT_TRUE(copy.Modified());
}

// A newer version, a record cut anywhere and a name longer than what is
// left all fail, and the composition keeps what it had.
TEST(CompositionRecord, FailedLoadLeavesTheCompositionAsItWas)
{
    TComposition source;
    FillComposition(source);
    const std::string good = Bytes(source);
    std::string newer = good;
    // Byte 0 is the low byte of the leading little-endian version, so 2 makes the record claim a
    // newer version than the reader accepts.
    newer[0] = 2;
    std::string longName = good;
    // The name's length field follows the bookmark's three doubles.
    const size_t nameAt = good.find("\x0e\x00\x00\x00", 0, 4);
    ASSERT_NE(nameAt, std::string::npos);
    // The length 14 is found as little-endian bytes and replaced with 0x00100000, so the name
    // claims far more bytes than the record holds.
    longName.replace(nameAt, 4, std::string("\x00\x00\x10\x00", 4));

    TComposition target;
    // This is the target's record before any failed load. Every failure below must leave it equal.
    const std::string before = Saved(target);
    try {
        Load(target, newer);
        ADD_FAILURE() << "a newer version was read";
    } catch (const EVersionMismatch& error) {
        EXPECT_NE(std::string(error.what()).find("композиция"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Saved(target), before);
    // The cuts fall at the very start, inside the version, further into the fields, inside the
    // name's length field, and just before the last byte.
    for (size_t cut : {size_t(0), size_t(3), size_t(30), nameAt + 2, good.size() - 1}) {
        EXPECT_THROW(Load(target, good.substr(0, cut)), EStreamError) << cut;
        EXPECT_EQ(Saved(target), before) << cut;
    }
    EXPECT_THROW(Load(target, longName), EStreamError);
    EXPECT_EQ(Saved(target), before);
    // A failed load must not mark the composition modified either.
    EXPECT_FALSE(target.Modified());
}

// OnModified fires only on the change from unmodified to modified. Setting rotation to its current
// 0 does nothing, and further changes while modified stay silent. After SetModified(false), the
// next change fires again.
TEST(CompositionState, ModifiedFiresOnlyWhenItTurnsTrue)
{
    TComposition composition;
    int fired = 0;
    composition.OnModified = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &composition);
        ++fired;
    };
    composition.SetSystemAxesRotation(0);
    EXPECT_EQ(fired, 0);
    composition.SetSystemAxesRotation(1);
    EXPECT_EQ(fired, 1);
    composition.SetSystemAxes(saXleft_Ydown);
    composition.SetShowScrollBars(false);
    EXPECT_EQ(fired, 1);
    composition.SetModified(false);
    composition.SetShowScrollBars(true);
    EXPECT_EQ(fired, 2);
}

TEST(CompositionState, StandardScaleTexts)
{
    TComposition composition;
    ASSERT_EQ(composition.StandardScales.size(), 1u);
    EXPECT_EQ(composition.StandardScales[0]->GetText(), "1:1 (Ctrl+1)");
    struct TCase {
        double Scale;
        int HotKey;
        TShortCut ShortCut;
        const char* Text;
    };
    // A scale below 1 shows as 1:N and one above 1 as N:1; for example, 1 / 0.002 gives 1:500. Hot
    // key 3 maps to Ctrl+3 and 10 to Ctrl+0, while 0, 11 and -1 give no shortcut and no bracket.
    for (const TCase& c : {TCase{0.002, 0, 0, "1:500"}, TCase{0.001, 10, scCtrl | '0', "1:1000 (Ctrl+0)"},
                           TCase{0.5, 11, 0, "1:2"}, TCase{0.5, -1, 0, "1:2"}, TCase{4, 3, scCtrl | '3', "4:1 (Ctrl+3)"}}) {
        const TStandardScale scale{c.Scale, c.HotKey};
        EXPECT_EQ(scale.GetShortCut(), c.ShortCut) << c.Text;
        EXPECT_EQ(scale.GetText(), c.Text);
    }
}

// saXup_Yright takes model (x, y) to standard (y, x); a quarter turn then
// takes (X, Y) to (-Y, X): model (1, 2) -> (2, 1) -> (-1, 2).
TEST_F(CompositionTest, StepTurnsTheModelOnlyWhenNotNeutral)
{
    // With default axes and no rotation the composition adds no step, so the container maps model
    // points unchanged.
    TComposition composition;
    TTransformationStepList steps;
    composition.FillSteps(0, steps);
    EXPECT_TRUE(steps.empty());
    Container.SetComposition(&composition);
    const TFlatPoint same = Container.GetTransformator(0).ModelPointToFlat({1, 2});
    EXPECT_EQ(same.X, 1);
    EXPECT_EQ(same.Y, 2);
    composition.SetSystemAxes(saXup_Yright);
    composition.SetSystemAxesRotation(std::numbers::pi / 2);
    // Mirrored axes with a quarter turn make the composition add exactly one step.
    composition.FillSteps(5, steps);
    EXPECT_EQ(steps.size(), 1u);
    const TFlatPoint turned = Container.GetTransformator(0).ModelPointToFlat({1, 2});
    EXPECT_NEAR(turned.X, -1, 1e-12);
    EXPECT_NEAR(turned.Y, 2, 1e-12);
    const TModelPoint back = Container.GetTransformator(0).FlatPointToModel(turned);
    EXPECT_NEAR(back.X, 1, 1e-12);
    EXPECT_NEAR(back.Y, 2, 1e-12);
    // Model angle 0 runs along model X, which is standard Y (pi/2), turned
    // by a further quarter: pi. The step undoes its own turn.
    TCompositionTransformationStep& step = *static_cast<TCompositionTransformationStep*>(steps[0]);
    const double angle = step.ForwardAngle({0, 0}, 0);
    EXPECT_NEAR(std::remainder(angle - std::numbers::pi, 2 * std::numbers::pi), 0, 1e-12);
    EXPECT_NEAR(std::remainder(step.BackwardAngle({0, 0}, angle), 2 * std::numbers::pi), 0, 1e-12);
    // Swapping model x and y mirrors the plane, and the quarter turn does not undo that.
    EXPECT_TRUE(step.IsMirrored());
    Container.SetComposition(nullptr);
}

// Attaching puts the container in quick-info mode, and detaching returns it to pan mode, whether
// the container detaches itself or the composition is destroyed. A container destroyed while
// attached drops out of the composition's list.
TEST_F(CompositionTest, AttachingMakesQuickInfoCurrentAndDetachingPan)
{
    auto composition = std::make_unique<TComposition>();
    Container.SetComposition(composition.get());
    ASSERT_NE(Container.ModeHandler(), nullptr);
    EXPECT_TRUE(Container.ModeHandler()->IsClass(ModeHandlerClass<TContainerModeQuickInfo>()));
    EXPECT_EQ(composition->FirstContainer(), &Container);
    Container.SetComposition(nullptr);
    EXPECT_TRUE(Container.ModeHandler()->IsClass(ModeHandlerClass<TContainerModePan>()));
    EXPECT_EQ(composition->GetContainerCount(), 0);

    // Either side may go first.
    Container.SetComposition(composition.get());
    composition.reset();
    EXPECT_EQ(Container.Composition(), nullptr);
    EXPECT_TRUE(Container.ModeHandler()->IsClass(ModeHandlerClass<TContainerModePan>()));
    TComposition shared;
    {
        TCustomContainer other(nullptr);
        other.SetComposition(&shared);
        Container.SetComposition(&shared);
        EXPECT_EQ(shared.GetContainerCount(), 2);
    }
    // The inner container's destructor took it out of the list, leaving Container at index 0.
    EXPECT_EQ(shared.GetContainerCount(), 1);
    EXPECT_EQ(shared.GetContainer(0), &Container);
    Container.SetComposition(nullptr);
}

// After the second of three bookmarks is deleted, the next one added again gets the lowest free
// name and number, 2.
TEST_F(CompositionTest, BookmarksTakeTheFirstFreeNameAndNumber)
{
    TComposition composition;
    Container.SetViewScale(2);
    Container.SetViewOrigin({10, 80});
    for (int i = 0; i < 3; ++i)
        composition.AddBookmark(&Container);
    EXPECT_EQ(composition.GetBookmark(2)->Name, "Закладка 3");
    EXPECT_EQ(composition.GetBookmark(2)->Number, 3);
    // The client centre (100, 50) lies 50 and 25 flat units from the origin.
    EXPECT_EQ(composition.GetBookmark(0)->ViewCenter.X, 60);
    // X adds and Y subtracts: 10 + 50 = 60 and 80 - 25 = 55.
    EXPECT_EQ(composition.GetBookmark(0)->ViewCenter.Y, 55);
    EXPECT_EQ(composition.GetBookmark(0)->ViewScale, 2);
    composition.DeleteBookmark(1);
    TContainerBookmark* added = composition.AddBookmark(&Container);
    EXPECT_EQ(added->Name, "Закладка 2");
    EXPECT_EQ(added->Number, 2);
    // A bookmark made without a container gets no name and number 0.
    TContainerBookmark* blank = composition.AddBookmark(nullptr);
    EXPECT_EQ(blank->Name, "");
    EXPECT_EQ(blank->Number, 0);

    added->ViewCenter = {500, 500};
    added->ViewScale = 4;
    // Index 2 is the re-added bookmark: it went to the end of the list, not back to the deleted
    // one's place, where the third bookmark's scale 2 would have been found instead.
    composition.GoToBookmark(&Container, 2);
    EXPECT_EQ(Container.ViewScale(), 4);
    EXPECT_EQ(Container.GetViewCenter().X, 500);
    EXPECT_EQ(Container.GetViewCenter().Y, 500);
    composition.ClearBookmarks();
    EXPECT_EQ(composition.GetBookmarkCount(), 0);
}

} // namespace

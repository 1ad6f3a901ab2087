/*
 * Checks a figure's update protocol: nested BeginUpdate/EndUpdate pairs, the before and after
 * announcements and the undo image they send to the owning set, and refusals by read-only sets,
 * protected figures and unbalanced or too-deep nesting. One flag word stores the nesting depth,
 * the cache bits and the protected, hidden and selected states. That word is saved after a version
 * number, and loading takes back only the hidden bit. TProtocolScene provides a figure in a
 * recording set with undo on, one in a read-only TViewSet and one in no set, so each table case
 * can pick its target. Assign, Clone, user data and the flat-to-model transform through steps are
 * covered last.
 */
#include <gtest/gtest.h>

#include "foundation/geometry/coordinate_transformator.h"
#include "foundation/undo_manager.h"
#include "hex_bytes.h"
#include "platform/files/memory_stream.h"
#include "recording_figure_set.h"

namespace {

// A read-only view over figures it owns.
class TViewSet : public TFigureSet {
public:
    TViewSet() : TFigureSet(nullptr) {}
    ~TViewSet() override
    {
        // The destroying state is held for the scope's lifetime while the owned figures are
        // deleted.
        TStateScope destroying(*this, TFigureSetState::fsDestroying);
        for (TFigure* figure : Figures)
            delete figure;
    }
    TFigure* Hold(TFigure* Figure)
    {
        // The figure is linked with index GetCount() before the push, so its index equals the
        // position it then takes.
        LinkFigure(*Figure, GetCount());
        Figures.push_back(Figure);
        return Figure;
    }
    int GetCount() const override { return int(Figures.size()); }
    TFigure* GetFigure(int Index) const override { return Figures.at(Index); }

    std::vector<TFigure*> Figures;
};

// A recording set with one figure and an empty log; undo is switched on
// after the figure was added.
TRecordingSet& SetWithOneFigure(TTestBase& Base)
{
    TRecordingSet& set = Base.AddSet();
    AddFigures(set, 1);
    set.Log.clear();
    // Undo is enabled only after the add, so history starts empty and an edit's block is the only
    // entry.
    Base.SetUndoEnabled(true);
    return set;
}

// Figure 0 of a recording set with undo on, a figure in a read-only view,
// and a figure in no set.
struct TProtocolScene {
    TTestBase base;
    // Members initialise in order: the set needs base, and figure refers to the set's only figure.
    TRecordingSet& set = SetWithOneFigure(base);
    TTestFigure& figure = FigureAt(set, 0);
    TViewSet view;
    TTestFigure& viewed = *static_cast<TTestFigure*>(view.Hold(new TTestFigure));
    std::unique_ptr<TTestFigure> loose = std::make_unique<TTestFigure>();
};

class FigureProtocol : public testing::Test, protected TProtocolScene {};

// A stream holding the base image: version, then the flag word.
TMemoryStream BaseImage(int32_t Version, uint32_t Flags)
{
    TMemoryStream image;
    StreamWriteInteger(image, Version);
    StreamWriteCardinal(image, Flags);
    // Rewound so that loading starts at the version.
    image.SetPosition(0);
    return image;
}

TEST(FigureProtocolTable, NotificationsUndoAndNesting)
{
    // The figure a case acts on: in the recording set, in the read-only
    // view, in no set.
    enum TTarget { InSet, InView, Loose };
    // A log entry "changed i p k" gives the figure index, the phase (0 before, 1 after) and the
    // change kind; "image i" is the undo image saved at the outermost begin.
    struct Case {
        const char* Name;
        TTarget Target;
        std::function<void(TProtocolScene&)> Act;
        TLog Log;           // of the recording set
        int UpdateCount;    // of the target figure afterwards
        const char* Error;  // raised, or ""
    };
    const std::vector<Case> cases = {
        {"nested pairs announce once and record one image",
         InSet, [](TProtocolScene& F) {
             // Only the outer pair announces: kind 4 before, the image, mask 16, then kind 4
             // after.
             F.figure.BeginUpdate("Изменение", true, false, false);
             F.figure.BeginUpdate("Изменение", true, false, false);
             F.figure.EndUpdate(true, false, false);
             F.figure.EndUpdate(true, false, false);
         },
         {"changed 0 0 4", "image 0", "modified 16", "changed 0 1 4"}, 0, ""},
        {"kinds announced 4, 5, 6 before and 6, 5, 4 after",
         InSet, [](TProtocolScene& F) {
             // Kinds 4, 5 and 6 map to masks 16, 32 and 64. After phases come in reverse order,
             // each preceded by its mask.
             F.figure.BeginUpdate("Изменение", true, true, true);
             F.figure.EndUpdate(true, true, true);
         },
         {"changed 0 0 4", "changed 0 0 5", "changed 0 0 6", "image 0", "modified 64", "changed 0 1 6", "modified 32",
          "changed 0 1 5", "modified 16", "changed 0 1 4"},
         0, ""},
        {"an open pair has announced only its before phase",
         InSet, [](TProtocolScene& F) { F.figure.BeginUpdate("Изменение", false, true, false); },
         {"changed 0 0 5", "image 0"}, 1, ""},
        {"a pair without change flags announces nothing and records no image",
         InSet, [](TProtocolScene& F) {
             // With every change flag false the pair stays silent and saves no image.
             F.figure.BeginUpdate("Изменение", false, false, false);
             F.figure.EndUpdate(false, false, false);
         },
         {}, 0, ""},
        {"selection announces kind 1 in both phases",
         InSet, [](TProtocolScene& F) { F.figure.SetSelected(true); },
         {"changed 0 0 1", "modified 2", "changed 0 1 1"}, 0, ""},
        {"selection set to its value announces nothing",
         InSet, [](TProtocolScene& F) { F.figure.SetSelected(false); }, {}, 0, ""},
        {"visibility announces kind 0 in both phases",
         InSet, [](TProtocolScene& F) { F.figure.SetVisible(false); },
         {"changed 0 0 0", "modified 1", "changed 0 1 0"}, 0, ""},
        {"a read-only set refuses and leaves the count",
         InSet, [](TProtocolScene& F) {
             F.set.SetReadOnly(true);
             // The refusal comes before the count is raised, so it stays 0.
             F.figure.BeginUpdate("Изменение", true, false, false);
         },
         {}, 0, FigureSetReadOnlyText},
        {"a read-only set refuses an inner change of a figure",
         InSet, [](TProtocolScene& F) {
             F.set.SetReadOnly(true);
             F.figure.Change(fpBefore, fkXY);
         },
         {}, 0, FigureSetReadOnlyText},
        {"an unbalanced EndUpdate raises and leaves 0",
         InSet, [](TProtocolScene& F) { F.figure.EndUpdate(true, false, false); }, {}, 0, FigureEndUpdateWithoutBeginText},
        {"a protected figure refuses its changes",
         InSet, [](TProtocolScene& F) {
             F.figure.SetProtected(true);
             F.figure.SetPoint({5, 5});
         },
         {}, 0, FigureProtectedText},
        {"view: a set that cannot change refuses an update",
         InView, [](TProtocolScene& F) { F.viewed.BeginUpdate("Изменение", false, false, false); }, {}, 0,
         FigureSetReadOnlyText},
        {"view: it refuses a geometry announcement",
         InView, [](TProtocolScene& F) { F.viewed.Change(fpBefore, fkZ); }, {}, 0, FigureSetReadOnlyText},
        {"view: visibility may change in any set",
         InView, [](TProtocolScene& F) { F.viewed.SetVisible(false); }, {}, 0, ""},
        {"loose: a figure in no set only counts",
         Loose, [](TProtocolScene& F) {
             // A figure in no set keeps counting but announces nothing, so two begins leave 2.
             F.loose->BeginUpdate("Изменение", true, true, true);
             F.loose->BeginUpdate("Изменение", true, true, true);
         },
         {}, 2, ""},
        {"loose: 65535 nested updates are the most",
         Loose, [](TProtocolScene& F) {
             // The count stops at 65535: the next begin raises and leaves the count there.
             for (int i = 0; i < 65535; ++i)
                 F.loose->BeginUpdate("Изменение", false, false, false);
             F.loose->BeginUpdate("Изменение", false, false, false);
         },
         {}, 65535, FigureTooManyBeginUpdatesText},
        {"loose: an unbalanced EndUpdate raises",
         Loose, [](TProtocolScene& F) { F.loose->EndUpdate(false, false, false); }, {}, 0,
         FigureEndUpdateWithoutBeginText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh scene, so no state carries over between cases.
        TProtocolScene fixture;
        EXPECT_EQ(ErrorOf([&] { c.Act(fixture); }), c.Error);
        EXPECT_EQ(fixture.set.Log, c.Log);
        const TTestFigure& target =
            c.Target == InSet ? fixture.figure : c.Target == InView ? fixture.viewed : *fixture.loose;
        EXPECT_EQ(target.UpdateCount(), c.UpdateCount);
    }
}

TEST_F(FigureProtocol, VisibilityAndSelectionAreNotRecordedForUndo)
{
    TUndoManager& undo = *base.GetUndoManager();
    // Selection and visibility changes are announced but put nothing into the undo history.
    figure.SetSelected(true);
    figure.SetVisible(false);
    EXPECT_TRUE(undo.History().empty());
    EXPECT_TRUE(figure.Selected());
    EXPECT_FALSE(figure.Visible());
}

TEST_F(FigureProtocol, AnEditIsOneUndoBlockNamedByItsCaption)
{
    // A single SetPoint opens and closes one undo level, leaving one block named by the edit's
    // caption and nesting back at 0.
    figure.SetPoint({1, 2});
    TUndoManager& undo = *base.GetUndoManager();
    ASSERT_EQ(undo.History().size(), 1u);
    EXPECT_EQ(undo.History()[0]->Name(), "Перемещение точки");
    EXPECT_EQ(undo.Nesting(), 0);
    EXPECT_FALSE(set.IsUpdating());
}

TEST(FigureFlags, TheFlagWordHoldsNestingCachesAndStates)
{
    TTestFigure figure;
    // Nesting 1 sits in the low bits, ValidateCache(n) sets bit 24 + n, and protected, hidden and
    // selected take bits 29, 30 and 31.
    figure.BeginUpdate("", false, false, false);
    figure.ValidateCache(0);
    figure.ValidateCache(4);
    figure.SetProtected(true);
    figure.SetVisible(false);
    figure.SetSelected(true);
    EXPECT_EQ(figure.Flags(), 0x00000001u | (1u << 28) | (1u << 24) | (1u << 29) | (1u << 30) | (1u << 31));
    EXPECT_TRUE(figure.IsCacheValid(4));
    EXPECT_FALSE(figure.IsCacheValid(1));
    figure.InvalidateCache(4);
    EXPECT_FALSE(figure.IsCacheValid(4));
}

TEST(FigureFlags, AfterChangesInvalidateTheCachesOfTheirKind)
{
    TTestFigure figure;
    for (int n = 0; n < 3; ++n)
        figure.ValidateCache(n);
    // Before phases leave the caches alone. An after phase of fkXY clears cache 0, one of fkZ
    // clears cache 1, and one of fkM leaves cache 2 set.
    figure.Change(fpBefore, fkXY);
    figure.Change(fpBefore, fkZ);
    EXPECT_TRUE(figure.IsCacheValid(0) && figure.IsCacheValid(1));
    figure.Change(fpAfter, fkXY);
    EXPECT_FALSE(figure.IsCacheValid(0));
    EXPECT_TRUE(figure.IsCacheValid(1));
    figure.Change(fpAfter, fkZ);
    EXPECT_FALSE(figure.IsCacheValid(1));
    figure.Change(fpAfter, fkM);
    EXPECT_TRUE(figure.IsCacheValid(2));
}

TEST(FigureFlags, AFigureInNoSetDropsItsCachesWhenItsUpdateCloses)
{
    TTestFigure figure;
    figure.ValidateCache(0);
    figure.ValidateCache(1);
    // For a figure in no set, cache 0 is cleared only when the outer EndUpdate closes; cache 1
    // stays valid.
    figure.BeginUpdate("", true, false, false);
    figure.BeginUpdate("", true, false, false);
    figure.EndUpdate(true, false, false);
    EXPECT_TRUE(figure.IsCacheValid(0));
    figure.EndUpdate(true, false, false);
    EXPECT_FALSE(figure.IsCacheValid(0));
    EXPECT_TRUE(figure.IsCacheValid(1));
}

TEST(FigureImage, IsTheVersionAndTheFlagWord)
{
    TTestFigure figure;
    figure.SetSelected(true);
    figure.BeginUpdate("", false, false, false);
    TMemoryStream image;
    // Called on the base class, so only the base image is written: version 1, then the flag word
    // 0x80000001 (selected, nesting 1), each as little-endian bytes.
    figure.TFigure::SaveToStream(image);
    EXPECT_EQ(HexOf(image.Memory(), image.GetSize()), "01 00 00 00 01 00 00 80");
}

TEST(FigureImage, LoadingAppliesOnlyTheHiddenBit)
{
    TTestFigure figure;
    TMemoryStream hidden = BaseImage(1, 0xE0000003);  // protected, hidden, selected, nesting 3
    // Only the hidden bit is taken from the flags; the protection, selection and nesting in the
    // image are ignored.
    figure.TFigure::LoadFromStream(hidden);
    EXPECT_FALSE(figure.Visible());
    EXPECT_FALSE(figure.Protected());
    EXPECT_FALSE(figure.Selected());
    EXPECT_EQ(figure.UpdateCount(), 0);

    figure.SetSelected(true);
    TMemoryStream shown = BaseImage(1, 0);
    // A zero word shows the figure again and keeps the selection made before loading.
    figure.TFigure::LoadFromStream(shown);
    EXPECT_TRUE(figure.Visible());
    EXPECT_TRUE(figure.Selected());
}

TEST_F(FigureProtocol, ANewerImageRaisesBeforeAnythingChanges)
{
    figure.SetVisible(false);
    set.Log.clear();
    TMemoryStream image = BaseImage(2, 0);
    // Version 2 is refused with EVersionMismatch before any update opens, so the hidden state, the
    // log and the count stay as they were.
    EXPECT_THROW(figure.TFigure::LoadFromStream(image), EVersionMismatch);
    EXPECT_FALSE(figure.Visible());
    EXPECT_TRUE(set.Log.empty());
    EXPECT_EQ(figure.UpdateCount(), 0);
}

TEST_F(FigureProtocol, AssignCopiesThroughTheImageAsOneChange)
{
    TTestFigure source;
    source.P = {3, 4};
    source.H = 5;
    // Assign runs one update flagged for all three kinds and copies through the source's image,
    // recorded as one undo block.
    figure.Assign(&source);
    EXPECT_EQ(figure.P.X, 3);
    EXPECT_EQ(figure.P.Y, 4);
    EXPECT_EQ(figure.H, 5);
    // Every kind is announced; the image before the copy is recorded once.
    EXPECT_EQ(set.Log, (TLog{"changed 0 0 4", "changed 0 0 5", "changed 0 0 6", "image 0", "modified 64",
                             "changed 0 1 6", "modified 32", "changed 0 1 5", "modified 16", "changed 0 1 4"}));
    ASSERT_EQ(base.GetUndoManager()->History().size(), 1u);
    EXPECT_EQ(base.GetUndoManager()->History()[0]->Name(), AssignFigureCaption);
}

TEST_F(FigureProtocol, AssignFromAnotherClassRaisesAndChangesNothing)
{
    TOtherFigure other;
    other.P = {7, 7};
    // A source of another class is refused before any update opens, and a null source does
    // nothing.
    EXPECT_EQ(ErrorOf([&] { figure.Assign(&other); }), FigureOtherClassText);
    EXPECT_EQ(figure.P.X, 0);
    EXPECT_TRUE(set.Log.empty());
    EXPECT_EQ(figure.UpdateCount(), 0);
    figure.Assign(nullptr);
    EXPECT_TRUE(set.Log.empty());
}

TEST_F(FigureProtocol, CloneInTheSetAppendsACopy)
{
    figure.P = {2, 3};
    // Clone(true) of a figure held by a set appends the copy to that set, as an undo block of its
    // own.
    TFigure* copy = figure.Clone(true);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetFigure(1), copy);
    EXPECT_EQ(FigureAt(set, 1).P.Y, 3);
    EXPECT_EQ(base.GetUndoManager()->History().back()->Name(), CloneFigureCaption);
}

TEST_F(FigureProtocol, CloneOutsideTheSetMakesAFigureOfTheSameClass)
{
    TOtherFigure other;
    other.P = {4, 1};
    // A figure in no set clones to a figure of the same dynamic class and no set; Clone(false)
    // keeps the copy out of the set even for a held figure.
    std::unique_ptr<TFigure> copy(other.Clone(true));
    ASSERT_NE(dynamic_cast<TOtherFigure*>(copy.get()), nullptr);
    EXPECT_EQ(copy->Set(), nullptr);
    EXPECT_EQ(static_cast<TOtherFigure&>(*copy).P.X, 4);
    std::unique_ptr<TFigure> loose(figure.Clone(false));
    EXPECT_EQ(loose->Set(), nullptr);
    EXPECT_EQ(set.GetCount(), 1);
}

TEST_F(FigureProtocol, DataLivesInTheSet)
{
    int value = 0;
    // Data is stored in the set's entry, so a figure in no set ignores SetData and reports null.
    figure.SetData(&value);
    EXPECT_EQ(figure.Data(), &value);
    EXPECT_EQ(set.GetFigureData(0), &value);
    loose->SetData(&value);
    EXPECT_EQ(loose->Data(), nullptr);
}

// Adds 100 to X and Y on the way from model to flat.
class TShiftStep : public TTransformationStep {
public:
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].X + 100, Source[i].Y + 100};
    }
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].X - 100, Source[i].Y - 100};
    }
};

class TShiftingTransformator : public TCoordinateTransformator {
public:
    // Supplies the shift step as the transformator's whole chain.
    void FillSteps(TTransformationStepList& List) override { List.push_back(&step); }
    TShiftStep step;
};

TEST_F(FigureProtocol, FlatToModelTransformsOnlyThroughSteps)
{
    figure.P = {150, 120};
    TCoordinateTransformator plain;
    // A transformator with no steps, or a null one, leaves the point unchanged and announces
    // nothing. The shifting one applies Backward, turning (150, 120) into (50, 20).
    figure.FlatToModel(&plain);
    figure.FlatToModel(nullptr);
    EXPECT_EQ(figure.P.X, 150);
    EXPECT_TRUE(set.Log.empty());
    TShiftingTransformator shifting;
    figure.FlatToModel(&shifting);
    EXPECT_EQ(figure.P.X, 50);
    EXPECT_EQ(figure.P.Y, 20);
}

TEST(FigureBaseClass, DefaultsOfTheBase)
{
    TTestFigure figure;
    EXPECT_EQ(figure.GetCaption(), "Фигура");
    // A figure in no set has index -1, an undefined distance, no adjust points (an out-of-range
    // request yields kind 0) and no undo manager.
    EXPECT_EQ(figure.Index(), -1);
    EXPECT_EQ(figure.DistanceTo({1, 1}, 0), UndefinedValue);
    EXPECT_EQ(figure.GetAdjustPointCount(), 0);
    EXPECT_TRUE(figure.GetAdjustPoints().empty());
    EXPECT_EQ(figure.GetAdjustPoint(3).Kind, 0);
    EXPECT_EQ(figure.GetUndoManager(), nullptr);
}

}  // namespace

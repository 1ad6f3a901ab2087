#include "book_window_fixture.h"

#include "controls/grids/rich_grid.h"
#include "editor/window/book_window_settings.h"
#include "exchange/report_columns.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/storage/storage.h"
#include "platform/drawing/system_metrics.h"
#include "platform/system/registry.h"
#include "platform/text/text_fit.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

// Every setting the window stores, to compare and to reset.
struct TSettings {
    TColumnLayout Stations, SurveyPoints;
    uint16_t XY;
    uint8_t H;
    uint16_t Pick;
    TColor Colors[4];
    uint8_t Precision;
    int8_t AngleMode;
    uint8_t Labels;
    bool GotoNext;

    static TSettings Current()
    {
        return {StationColumnLayouts, SurveyPointColumnLayouts, XYReportColumns, HReportColumns, PickReportColumns,
                {SurveyPointColor, SurveyLinesColor, TraverseColor, CorrectTraverseColor}, DefaultNumberPrecision,
                DefaultAngleMode, LabelParams, GotoNextCellByVKReturn};
    }
    void Apply() const
    {
        StationColumnLayouts = Stations;
        SurveyPointColumnLayouts = SurveyPoints;
        XYReportColumns = XY;
        HReportColumns = H;
        PickReportColumns = Pick;
        SurveyPointColor = Colors[0];
        SurveyLinesColor = Colors[1];
        TraverseColor = Colors[2];
        CorrectTraverseColor = Colors[3];
        DefaultNumberPrecision = Precision;
        DefaultAngleMode = AngleMode;
        LabelParams = Labels;
        GotoNextCellByVKReturn = GotoNext;
    }
};

const TSettings Defaults = {DefaultStationColumnLayouts,
                            DefaultSurveyPointColumnLayouts,
                            0xFFFF,
                            0xFF,
                            0x01FF,
                            {0x0000FF, 0x808080, 0xFF0000, 0x00FF00},
                            2,
                            6,
                            1,
                            true};

std::string LayoutText(const TColumnLayout& Layout)
{
    const TColumnLayoutBytes bytes = ColumnLayoutToBytes(Layout);
    return {bytes.begin(), bytes.end()};
}

std::vector<int> Widths(TRichGrid& Grid)
{
    std::vector<int> widths;
    for (int i = 0; i < Grid.GetColumnCount(); ++i)
        widths.push_back(Grid.Columns().FindByID(i)->Width());
    return widths;
}

class BookWindowStorage : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        Defaults.Apply();
        OpenWindow();
    }
    void TearDown() override
    {
        BookWindowTest::TearDown();
        Defaults.Apply();
    }
    TStorage& Storage() { return *Window().Storage; }
};

TEST_F(BookWindowStorage, EveryValueComesBack)
{
    TSettings changed = Defaults;
    changed.Stations[ckDx] = {1, 0, -1, 0};
    changed.Stations[ckNumber].Order = 40;
    changed.SurveyPoints[ckType] = {1, 0, -1, 2};
    changed.XY = 0x1234;
    changed.H = 0x56;
    changed.Pick = 0x0107;
    changed.Colors[0] = 0x010203;
    changed.Colors[1] = 0x80000005;
    changed.Colors[2] = 0x0A0B0C;
    changed.Colors[3] = 0;
    changed.Precision = 4;
    changed.AngleMode = 8;
    changed.Labels = 6;
    changed.GotoNext = false;
    changed.Apply();
    SetupGridColumns(StationColumnLayouts, *Window().PointsRichGrid, Window().StationColumns);
    Window().PointsRichGrid->Columns().FindByID(0)->SetWidth(77);
    Window().StartPointsGrid->Columns().FindByID(2)->SetWidth(55);
    Window().EndPointsGrid->Columns().FindByID(5)->SetWidth(66);
    Window().StorageSave(nullptr);
    // The shown columns' widths went into the layouts.
    const TSettings saved = TSettings::Current();
    EXPECT_EQ(saved.Stations[ckDx].Width, 77);

    Defaults.Apply();
    Window().StartPointsGrid->Columns().FindByID(2)->SetWidth(20);
    Window().StorageRestore(nullptr);
    const TSettings restored = TSettings::Current();
    EXPECT_EQ(LayoutText(restored.Stations), LayoutText(saved.Stations));
    EXPECT_EQ(LayoutText(restored.SurveyPoints), LayoutText(saved.SurveyPoints));
    EXPECT_EQ(restored.XY, changed.XY);
    EXPECT_EQ(restored.H, changed.H);
    EXPECT_EQ(restored.Pick, changed.Pick);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(restored.Colors[i], changed.Colors[i]);
    EXPECT_EQ(restored.Precision, 4);
    EXPECT_EQ(restored.AngleMode, 8);
    EXPECT_EQ(restored.Labels, 6);
    EXPECT_FALSE(restored.GotoNext);
    EXPECT_EQ(Window().StationColumns.front(), ckDx);
    EXPECT_EQ(Window().StartPointsGrid->Columns().FindByID(2)->Width(), 55);
    EXPECT_EQ(Window().EndPointsGrid->Columns().FindByID(2)->Width(), 55);
}

// What a restore makes of stored values that are missing, of the wrong
// size or out of range. Values are stored over the defaults, then the
// settings in use are changed before the restore.
TEST_F(BookWindowStorage, BadValuesFollowTheRules)
{
    TColumnLayout stored{};
    for (auto& record : stored)
        record = {1, 1, 42, 9};
    const TColumnLayoutBytes storedBytes = ColumnLayoutToBytes(stored);
    TSettings current = Defaults;
    current.Colors[0] = 0x111111;
    current.Colors[2] = 0x222222;
    current.Precision = 3;
    current.AngleMode = 7;
    current.Labels = 2;
    current.Stations[ckX].Width = 123;

    struct TCase {
        const char* Name;
        std::function<void(TStorage&)> Store;
        std::function<void(const TSettings&)> Check;
    };
    const std::vector<TCase> cases = {
        {"nothing stored",
         [](TStorage&) {},
         [&](const TSettings& s) {
             EXPECT_EQ(LayoutText(s.Stations), LayoutText(current.Stations));
             EXPECT_EQ(s.Colors[0], 0x0000FFu);  // a missing integer gives its default
             EXPECT_EQ(s.Precision, 3);
             EXPECT_EQ(s.Labels, 2);
         }},
        {"a layout of 100 bytes overwrites its first 100",
         [&](TStorage& st) { st.WriteBinary("TraversePointsColumns", storedBytes.data(), 100); },
         [&](const TSettings& s) {
             const std::string bytes = LayoutText(s.Stations);
             EXPECT_EQ(bytes.substr(0, 100), LayoutText(stored).substr(0, 100));
             EXPECT_EQ(bytes.substr(100), LayoutText(current.Stations).substr(100));
         }},
        {"a layout of 218 bytes is ignored",
         [&](TStorage& st) {
             std::vector<uint8_t> longer(storedBytes.begin(), storedBytes.end());
             longer.push_back(0);
             st.WriteBinary("SurveyPointsColumns", longer.data(), int32_t(longer.size()));
             st.WriteInteger("SurveyPointColor", 0x333333);
         },
         [&](const TSettings& s) {
             EXPECT_EQ(LayoutText(s.SurveyPoints), LayoutText(current.SurveyPoints));
             EXPECT_EQ(s.Colors[0], 0x333333u);
         }},
        {"a start grid block of 25 bytes ends the restore",
         [&](TStorage& st) {
             const std::vector<uint8_t> block(25, 0);
             st.WriteBinary("TraversePointsColumns", storedBytes.data(), ColumnLayoutSize);
             st.WriteBinary("StartPointsGrid", block.data(), 25);
             st.WriteInteger("SurveyPointColor", 0x333333);
         },
         [&](const TSettings& s) {
             EXPECT_EQ(LayoutText(s.Stations), LayoutText(stored));
             EXPECT_EQ(s.Colors[0], 0x111111u);
             EXPECT_EQ(s.Precision, 3);
         }},
        {"integers out of range keep the current values",
         [](TStorage& st) {
             st.WriteInteger("RoundLengthDigits", 16);
             st.WriteInteger("RoundAngleMode", 10);
             const uint8_t labels = 0xFF;
             st.WriteBinary("LabelParams", &labels, 1);
         },
         [](const TSettings& s) {
             EXPECT_EQ(s.Precision, 3);
             EXPECT_EQ(s.AngleMode, 7);
             EXPECT_EQ(s.Labels, 7);
         }},
        {"negative rounding values keep the current values",
         [](TStorage& st) {
             st.WriteInteger("RoundLengthDigits", -1);
             st.WriteInteger("RoundAngleMode", -1);
         },
         [](const TSettings& s) {
             EXPECT_EQ(s.Precision, 3);
             EXPECT_EQ(s.AngleMode, 7);
         }},
        {"rounding values in range are taken",
         [](TStorage& st) {
             st.WriteInteger("RoundLengthDigits", 15);
             st.WriteInteger("RoundAngleMode", 0);
         },
         [](const TSettings& s) {
             EXPECT_EQ(s.Precision, 15);
             EXPECT_EQ(s.AngleMode, 0);
         }},
    };
    int index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A window of its own over an empty registry.
        CloseWindow();
        const std::string hive = Path("user" + std::to_string(++index) + ".ini");
        SetRegistryFileOverride(TRegistryHive::CurrentUser, hive);
        Defaults.Apply();
        OpenWindow();
        c.Store(Storage());
        current.Apply();
        Window().StorageRestore(nullptr);
        c.Check(TSettings::Current());
    }
}

// Widths stored in pixels of a narrower desktop font (20 for every
// column, less than most captions need) come back no narrower than the
// stations grid's captions in this machine's font, "Номер" no narrower than
// the begin and end points' names in the current row's bold; a width wider
// than these comes back as stored.
TEST_F(BookWindowStorage, StoredWidthsComeBackNoNarrowerThanTheCaptions)
{
    TColumnLayout stored = DefaultStationColumnLayouts;
    stored[ckBackLength].Visible = 1;
    for (auto& record : stored)
        record.Width = 20;
    stored[ckX].Width = 400;
    const TColumnLayoutBytes bytes = ColumnLayoutToBytes(stored);
    Storage().WriteBinary("TraversePointsColumns", bytes.data(), ColumnLayoutSize);
    Window().StorageRestore(nullptr);
    TRichGrid& grid = *Window().PointsRichGrid;
    ASSERT_EQ(int(Window().StationColumns.size()), grid.GetColumnCount());
    for (int i = 0; i < grid.GetColumnCount(); ++i) {
        TListColumn& column = *grid.Columns().FindByID(i);
        SCOPED_TRACE(column.Caption());
        const TColumnKind kind = Window().StationColumns[size_t(i)];
        int least = std::max(20, CaptionFitWidth(column));
        if (kind == ckNumber)
            least = std::max(least, CurrentRowFitWidth(grid, i, StationNumberTexts()));
        EXPECT_EQ(column.Width(), kind == ckX ? 400 : least);
    }
}

// Without a stored end grid the end grid repeats the start grid's widths.
TEST_F(BookWindowStorage, AMissingEndGridRepeatsTheStartGrid)
{
    const std::array<int32_t, 6> widths = {100, 90, 0, -1, 80, 70};
    std::array<uint8_t, 24> block{};
    for (size_t i = 0; i < 6; ++i)
        for (size_t b = 0; b < 4; ++b)
            block[4 * i + b] = uint8_t(uint32_t(widths[i]) >> (8 * b));
    Storage().WriteBinary("StartPointsGrid", block.data(), 24);
    for (TRichGrid* grid : {Window().StartPointsGrid, Window().EndPointsGrid})
        for (int i = 0; i < 6; ++i)
            grid->Columns().FindByID(i)->SetWidth(50);
    Window().StorageRestore(nullptr);
    // A stored 0 is a width, held at the columns' minimum of 10; -1 leaves
    // the column as it was.
    EXPECT_EQ(Widths(*Window().StartPointsGrid), (std::vector<int>{100, 90, 10, 50, 80, 70}));
    EXPECT_EQ(Widths(*Window().EndPointsGrid), (std::vector<int>{100, 90, 10, 50, 80, 70}));
    EXPECT_EQ(StartEndGridWidths, widths);
}

// A window never placed before goes to the work area's right edge (here
// left of a 40-pixel panel), 100 pixels down, in its own size: a window not
// yet framed keeps room for a sizeable frame's borders, 4 pixels a side, so
// that its frame ends at 1560. A stored dock mode keeps its two low bits.
TEST_F(BookWindowStorage, PlacementDefaults)
{
    SetScreenRectOverride(TRect{0, 0, 1600, 1000}, TRect{0, 0, 1560, 960});
    CloseWindow();
    SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("placement.ini"));
    GeodesyAdapter = std::make_shared<TGeodesyAdapter>();
    GeodesyAdapter->CreateEditor(std::make_unique<TGeodesyBook>(), true, true);
    Window().SetBounds(0, 0, 700, 500);
    EXPECT_EQ(Window().StoredBounds(), (TRect{852, 100, 1552, 600}));
    EXPECT_EQ(Window().StoredDockMode(), 0);
    Storage().WriteInteger("DockMode", 7);
    Storage().WriteInteger("FloatLeft", 20);
    Storage().WriteInteger("FloatHeight", 400);
    EXPECT_EQ(Window().StoredBounds(), (TRect{20, 100, 720, 500}));
    EXPECT_EQ(Window().StoredDockMode(), 3);
    // A place whose top edge the work area does not reach gives way to the
    // default one; one partly on the screen below its top is kept.
    Storage().WriteInteger("FloatLeft", -748);
    Storage().WriteInteger("FloatTop", -530);
    EXPECT_EQ(Window().StoredBounds(), (TRect{852, 100, 1552, 600}));
    Storage().WriteInteger("FloatLeft", -600);
    Storage().WriteInteger("FloatTop", 50);
    EXPECT_EQ(Window().StoredBounds(), (TRect{-600, 50, 100, 450}));
    Storage().WriteInteger("FloatTop", 960);
    EXPECT_EQ(Window().StoredBounds(), (TRect{852, 100, 1552, 600}));
    SetScreenRectOverride(std::nullopt, std::nullopt);
}

// A window closed maximised opens maximised again, and keeps the place it
// returns to.
TEST_F(BookWindowStorage, AWindowClosedMaximizedOpensMaximizedOverItsPlace)
{
    Window().SetBounds(60, 80, 700, 400);
    Window().SetWindowState(wsMaximized);
    QCoreApplication::processEvents();
    CloseWindow();
    OpenWindow();
    EXPECT_EQ(Window().WindowState(), wsMaximized);
    EXPECT_EQ(Window().RestoredBoundsRect(), (TRect{60, 80, 760, 480}));
}

} // namespace

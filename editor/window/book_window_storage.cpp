// The book window's placement and the settings it keeps in its storage:
// column layouts and widths, Excel export columns, colours, rounding, label
// contents and the Return key.

#include "editor/window/geodesy_book_form.h"

#include "controls/grids/rich_grid.h"
#include "editor/window/book_window_settings.h"
#include "editor/window/geodesy_adapter.h"
#include "exchange/report_columns.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/storage/storage.h"
#include "platform/drawing/system_metrics.h"
#include "platform/system/registry.h"
#include "platform/forms/window_placement.h"

#include <algorithm>
#include <array>

namespace {

// Little-endian bytes of integers, the stored form of the blocks.
template <size_t N>
std::array<uint8_t, 4 * N> IntegerBytes(const std::array<int32_t, N>& Values)
{
    std::array<uint8_t, 4 * N> bytes{};
    for (size_t i = 0; i < N; ++i)
        for (size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = uint8_t(uint32_t(Values[i]) >> (8 * b));
    return bytes;
}

template <size_t N>
std::array<int32_t, N> IntegersOf(const std::array<uint8_t, 4 * N>& Bytes)
{
    std::array<int32_t, N> values{};
    for (size_t i = 0; i < N; ++i) {
        uint32_t v = 0;
        for (size_t b = 0; b < 4; ++b)
            v |= uint32_t(Bytes[4 * i + b]) << (8 * b);
        values[i] = int32_t(v);
    }
    return values;
}

// A bit set of Size bytes (1 or 2), little-endian, written and read as a
// block; a missing value leaves it as it is.
template <class T>
void WriteBits(TStorage& Storage, const std::string& Name, T Bits)
{
    std::array<uint8_t, sizeof(T)> bytes{};
    for (size_t b = 0; b < sizeof(T); ++b)
        bytes[b] = uint8_t(Bits >> (8 * b));
    Storage.WriteBinary(Name, bytes.data(), int32_t(bytes.size()));
}

template <class T>
void ReadBits(TStorage& Storage, const std::string& Name, T& Bits)
{
    std::array<uint8_t, sizeof(T)> bytes{};
    for (size_t b = 0; b < sizeof(T); ++b)
        bytes[b] = uint8_t(Bits >> (8 * b));
    Storage.ReadBinary(Name, bytes.data(), int32_t(bytes.size()));
    T value = 0;
    for (size_t b = 0; b < sizeof(T); ++b)
        value = T(value | T(bytes[b]) << (8 * b));
    Bits = value;
}

// The current widths of the shown columns go into their kinds' records.
void TakeColumnWidths(TColumnLayout& Layout, TRichGrid& Grid, const TColumnKindList& Kinds)
{
    for (int i = 0; i < int(Kinds.size()) && i < Grid.GetColumnCount(); ++i)
        Layout[Kinds[size_t(i)]].Width = Grid.Columns().FindByID(i)->Width();
}

void WriteLayout(TStorage& Storage, const std::string& Name, const TColumnLayout& Layout)
{
    const TColumnLayoutBytes bytes = ColumnLayoutToBytes(Layout);
    Storage.WriteBinary(Name, bytes.data(), ColumnLayoutSize);
}

// A stored layout; a value that cannot be read leaves Layout as it is.
void ReadLayout(TStorage& Storage, const std::string& Name, TColumnLayout& Layout)
{
    TColumnLayoutBytes bytes = ColumnLayoutToBytes(Layout);
    try {
        Storage.ReadBinary(Name, bytes.data(), ColumnLayoutSize);
    } catch (const ERegistryException&) {
        return;
    }
    Layout = ColumnLayoutFromBytes(bytes);
}

constexpr int GridWidthCount = 6;

std::array<int32_t, GridWidthCount> GridWidths(TRichGrid& Grid)
{
    std::array<int32_t, GridWidthCount> widths{};
    for (int i = 0; i < GridWidthCount; ++i)
        widths[size_t(i)] = i < Grid.GetColumnCount() ? Grid.Columns().FindByID(i)->Width() : -1;
    return widths;
}

// StartEndGridWidths read under Grid's name; each stored width of 0 or
// more is applied.
void RestoreGridWidths(TStorage& Storage, TRichGrid& Grid)
{
    auto bytes = IntegerBytes(StartEndGridWidths);
    Storage.ReadBinary(Grid.Name(), bytes.data(), int32_t(bytes.size()));
    StartEndGridWidths = IntegersOf<GridWidthCount>(bytes);
    for (int i = 0; i < GridWidthCount && i < Grid.GetColumnCount(); ++i)
        if (StartEndGridWidths[size_t(i)] >= 0)
            Grid.Columns().FindByID(i)->SetWidth(StartEndGridWidths[size_t(i)]);
}

} // namespace

TRect TGeodesyBookForm::StoredBounds() const
{
    // A window never placed stands with its frame at the work area's right
    // edge, 100 pixels down.
    const TRect area = WorkAreaRect();
    const int left = std::max(area.Left, area.Right - FrameWidth(*this) - Width());
    const TRect placed = Bounds(left, 100, Width(), Height());
    const TRect stored = Bounds(Storage->ReadInteger("FloatLeft", placed.Left), Storage->ReadInteger("FloatTop", placed.Top),
                                Storage->ReadInteger("FloatWidth", placed.Width()),
                                Storage->ReadInteger("FloatHeight", placed.Height()));
    // A place stored on a larger or another screen would leave the window's
    // title out of reach: it goes where a new one goes unless its top edge
    // lies on the work area.
    const bool reachable =
        stored.Right > area.Left && stored.Left < area.Right && stored.Top >= area.Top && stored.Top < area.Bottom;
    return reachable ? stored : placed;
}

bool TGeodesyBookForm::StoredMaximized() const
{
    return Storage->ReadInteger("ShowCmd", SW_SHOWNORMAL) == SW_SHOWMAXIMIZED;
}

uint8_t TGeodesyBookForm::StoredDockMode() const { return uint8_t(Storage->ReadInteger("DockMode", 0) & 3); }

bool TGeodesyBookForm::HasStoredPlacement() const { return Storage->ReadInteger("FloatWidth", -1) >= 0; }

void TGeodesyBookForm::ShowEditor(bool Modal)
{
    if (Adapter)
        Adapter->SetForm(this);
    SetBoundsRect(StoredBounds());
    // A window closed maximised, or never placed, opens maximised. A shown
    // window is maximised only once it has its frame, so that the place it
    // returns to is the stored one.
    const bool maximized = StoredMaximized() || !HasStoredPlacement();
    DockMode = StoredDockMode();
    ShownModal = Modal;
    if (!Modal && Adapter)
        Adapter->Dock(DockMode);
    if (Modal) {
        if (maximized)
            SetWindowState(wsMaximized);
        ShowModal();
        return;
    }
    Show();
    if (maximized)
        SetWindowState(wsMaximized);
}

void TGeodesyBookForm::StorageSave(TObject*)
{
    TStorage& s = *Storage;
    // A maximised window keeps the place it returns to; the storage keeps
    // its show state with the placement of every form.
    const TRect restored = RestoredBoundsRect();
    if (!Floating()) {
        const TPoint corner = ClientToScreen({0, 0});
        s.WriteInteger("FloatLeft", corner.X);
        s.WriteInteger("FloatTop", corner.Y);
    } else {
        s.WriteInteger("FloatLeft", restored.Left);
        s.WriteInteger("FloatTop", restored.Top);
    }
    s.WriteInteger("FloatWidth", Floating() ? restored.Width() : UndockWidth());
    s.WriteInteger("FloatHeight", Floating() ? restored.Height() : UndockHeight());
    if (Adapter)
        s.WriteInteger("DockMode", Adapter->GetDockMode());

    TakeColumnWidths(StationColumnLayouts, *PointsRichGrid, StationColumns);
    WriteLayout(s, "TraversePointsColumns", StationColumnLayouts);
    TakeColumnWidths(SurveyPointColumnLayouts, *SurveyPointRichGrid, SurveyPointColumns);
    WriteLayout(s, "SurveyPointsColumns", SurveyPointColumnLayouts);
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid}) {
        const auto bytes = IntegerBytes(GridWidths(*grid));
        s.WriteBinary(grid->Name(), bytes.data(), int32_t(bytes.size()));
    }

    WriteBits(s, "XYReportColumns", XYReportColumns);
    WriteBits(s, "HReportColumns", HReportColumns);
    WriteBits(s, "PickReportColumns", PickReportColumns);
    s.WriteInteger("SurveyPointColor", int32_t(SurveyPointColor));
    s.WriteInteger("SurveyLinesColor", int32_t(SurveyLinesColor));
    s.WriteInteger("TraverseColor", int32_t(TraverseColor));
    s.WriteInteger("CorrectTraverseColor", int32_t(CorrectTraverseColor));
    s.WriteInteger("RoundLengthDigits", DefaultNumberPrecision);
    s.WriteInteger("RoundAngleMode", DefaultAngleMode);
    WriteBits(s, "LabelParams", LabelParams);
    s.WriteBool("GotoNextCellByVKReturn", GotoNextCellByVKReturn);
}

void TGeodesyBookForm::StorageRestore(TObject*)
{
    TStorage& s = *Storage;
    ReadLayout(s, "TraversePointsColumns", StationColumnLayouts);
    ReadLayout(s, "SurveyPointsColumns", SurveyPointColumnLayouts);
    SetupGridColumns(StationColumnLayouts, *PointsRichGrid, StationColumns, StationNumberTexts());
    SetupGridColumns(SurveyPointColumnLayouts, *SurveyPointRichGrid, SurveyPointColumns);

    // A value that cannot be read ends the restoring here; what was not
    // read yet keeps its current value.
    try {
        RestoreGridWidths(s, *StartPointsGrid);
        RestoreGridWidths(s, *EndPointsGrid);
        StartPointsGridColumnResized(StartPointsGrid, 0);

        ReadBits(s, "XYReportColumns", XYReportColumns);
        ReadBits(s, "HReportColumns", HReportColumns);
        ReadBits(s, "PickReportColumns", PickReportColumns);

        SurveyPointColor = TColor(s.ReadInteger("SurveyPointColor", 0x0000FF));
        SurveyLinesColor = TColor(s.ReadInteger("SurveyLinesColor", 0x808080));
        TraverseColor = TColor(s.ReadInteger("TraverseColor", 0xFF0000));
        CorrectTraverseColor = TColor(s.ReadInteger("CorrectTraverseColor", 0x00FF00));

        // A stored value out of range keeps the current one.
        if (const int32_t digits = s.ReadInteger("RoundLengthDigits", DefaultNumberPrecision);
            IsStoredNumberPrecision(digits))
            DefaultNumberPrecision = uint8_t(digits);
        if (const int32_t mode = s.ReadInteger("RoundAngleMode", DefaultAngleMode); IsStoredAngleMode(mode))
            DefaultAngleMode = int8_t(mode);

        ReadBits(s, "LabelParams", LabelParams);
        LabelParams &= LabelParamsMask;
        GotoNextCellByVKReturn = s.ReadBool("GotoNextCellByVKReturn", true);
    } catch (const ERegistryException&) {
    }
}

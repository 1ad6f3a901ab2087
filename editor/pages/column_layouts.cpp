#include "editor/pages/column_layouts.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/value_room.h"
#include "platform/system/exceptions.h"
#include "platform/text/text_fit.h"
#include "survey/custom_survey_point.h"

#include <algorithm>

namespace {

constexpr int MinColumnWidth = 10;

// The values a column of Kind keeps room for by default: a zone coordinate
// in the coordinate columns, the widest angle in the angle columns, none
// in the others.
std::vector<std::string> RoomyCellTexts(TColumnKind Kind)
{
    switch (Kind) {
    case ckX:
    case ckY:
    case ckH:
    case ckLinkX:
    case ckLinkY:
    case ckLinkH: return RoomyCoordinateTexts();
    case ckAngle:
    case ckVertAngle:
    case ckBackVertAngle:
    case ckFa:
    case ckCorrectedAngle:
    case ckDirAngle:
    case ckCorrectedDirAngle: return RoomyAngleTexts();
    default: return {};
    }
}

// The default flags by kind: shown in the stations grid, shown in the
// survey-points grid, editable (alike in both).
struct TDefaultFlags {
    bool Station, SurveyPoint, Editable;
};
constexpr std::array<TDefaultFlags, ColumnKindCount> DefaultFlags = {{
    {true, true, true},     // Номер
    {true, true, true},     // Угол
    {true, true, true},     // Расстояние
    {false, false, true},   // Обр. расстояние
    {true, true, true},     // Верт. угол
    {false, false, true},   // Обр. верт. угол
    {true, false, true},    // Высота прибора
    {true, true, true},     // Высота наведения
    {false, false, true},   // Высота обр. рейки
    {false, false, false},  // Fa
    {false, false, false},  // Испр. угол
    {false, false, false},  // Дир. угол
    {false, false, false},  // Дир. угол испр.
    {false, false, false},  // Dl
    {false, false, false},  // Обр. Dl
    {false, false, false},  // Dx
    {false, false, false},  // Fx
    {false, false, false},  // Dx испр.
    {false, false, false},  // Dy
    {false, false, false},  // Fy
    {false, false, false},  // Dy испр.
    {false, false, false},  // Dh
    {false, false, false},  // Fh
    {false, false, false},  // Dh испр.
    {true, true, false},    // X
    {true, true, false},    // Y
    {true, true, false},    // H
    {true, false, false},   // X увяз.
    {true, false, false},   // Y увяз.
    {true, false, false},   // H увяз.
    {false, false, true},   // Тип
}};

// A default layout: every width -1, every order the kind itself but the
// survey points' "Тип", which sorts after all others.
TColumnLayout MakeDefaultLayout(bool SurveyPoints)
{
    TColumnLayout layout;
    for (int kind = 0; kind < ColumnKindCount; ++kind) {
        const TDefaultFlags& flags = DefaultFlags[size_t(kind)];
        layout[kind] = {uint8_t(SurveyPoints ? flags.SurveyPoint : flags.Station), uint8_t(flags.Editable), -1,
                        uint8_t(kind)};
    }
    if (SurveyPoints)
        layout[ckType].Order = ColumnKindCount;
    return layout;
}

// Inserts and removes the grid's rows and columns without repainting each.
class TGridUpdateScope {
public:
    explicit TGridUpdateScope(TRichGrid& Grid) : grid_(Grid) { grid_.Items().BeginUpdate(); }
    ~TGridUpdateScope() { grid_.Items().EndUpdate(); }
    TGridUpdateScope(const TGridUpdateScope&) = delete;
    TGridUpdateScope& operator=(const TGridUpdateScope&) = delete;

private:
    TRichGrid& grid_;
};

TAlignment ColumnAlignment(TColumnKind Kind)
{
    switch (Kind) {
    case ckNumber: return taCenter;
    case ckType: return taLeftJustify;
    default: return taRightJustify;
    }
}

} // namespace

const TColumnLayout DefaultStationColumnLayouts = MakeDefaultLayout(false);
const TColumnLayout DefaultSurveyPointColumnLayouts = MakeDefaultLayout(true);
TColumnLayout StationColumnLayouts = DefaultStationColumnLayouts;
TColumnLayout SurveyPointColumnLayouts = DefaultSurveyPointColumnLayouts;

TColumnLayoutBytes ColumnLayoutToBytes(const TColumnLayout& Layout)
{
    TColumnLayoutBytes bytes{};
    for (int kind = 0; kind < ColumnKindCount; ++kind) {
        uint8_t* record = bytes.data() + kind * ColumnLayoutRecordSize;
        const TColumnLayoutRecord& r = Layout[kind];
        const auto width = uint32_t(r.Width);
        record[0] = r.Visible;
        record[1] = r.Editable;
        for (int i = 0; i < 4; ++i)
            record[2 + i] = uint8_t(width >> (8 * i));
        record[6] = r.Order;
    }
    return bytes;
}

TColumnLayout ColumnLayoutFromBytes(const TColumnLayoutBytes& Bytes)
{
    TColumnLayout layout;
    for (int kind = 0; kind < ColumnKindCount; ++kind) {
        const uint8_t* record = Bytes.data() + kind * ColumnLayoutRecordSize;
        uint32_t width = 0;
        for (int i = 0; i < 4; ++i)
            width |= uint32_t(record[2 + i]) << (8 * i);
        layout[kind] = {record[0], record[1], int32_t(width), record[6]};
    }
    return layout;
}

std::vector<std::string> StationNumberTexts() { return {RoleCaption(prBeginPoint), RoleCaption(prEndPoint)}; }

int CurrentRowFitWidth(TRichGrid& Grid, int Column, const std::vector<std::string>& Texts)
{
    // The current row is drawn bold, the widest of the row's looks.
    TFont bold = Grid.Font();
    bold.Style = fsBold;
    int width = 0;
    for (const std::string& text : Texts)
        width = std::max(width, Grid.CellFitWidth(Column, text, bold));
    return width;
}

TColumnKind GetColumnKind(const TColumnKindList& Columns, int Index)
{
    if (Index < 0 || Index >= int(Columns.size()))
        RaiseListIndexError(Index);
    return Columns[size_t(Index)];
}

void SetupGridColumns(const TColumnLayout& Layout, TRichGrid& Grid, TColumnKindList& Kinds,
                      const std::vector<std::string>& NumberTexts)
{
    TGridUpdateScope update(Grid);
    Kinds.clear();
    for (int kind = 0; kind < ColumnKindCount; ++kind)
        if (Layout[kind].Visible != 0)
            Kinds.push_back(TColumnKind(kind));
    std::stable_sort(Kinds.begin(), Kinds.end(),
                     [&](TColumnKind a, TColumnKind b) { return Layout[a].Order < Layout[b].Order; });
    Grid.SetColumnCount(int(Kinds.size()));
    for (int i = 0; i < int(Kinds.size()); ++i) {
        const TColumnKind kind = Kinds[size_t(i)];
        TListColumn* column = Grid.Columns().FindByID(i);
        column->SetAlignment(ColumnAlignment(kind));
        column->SetCaption(std::string(ColumnCaptions[kind]));
        // A stored width is pixels of the font it was taken in: under a
        // wider font it comes back no narrower than the caption and the
        // begin and end points' names. The grid's own width also grows to
        // show the values the column keeps room for.
        const bool stored = Layout[kind].Width > 0;
        int width = std::max(stored ? Layout[kind].Width : column->Width(), CaptionFitWidth(*column));
        if (kind == ckNumber)
            width = std::max(width, CurrentRowFitWidth(Grid, i, NumberTexts));
        if (!stored)
            width = std::max(width, WidestOf(RoomyCellTexts(kind), [&](const std::string& text) {
                                 return Grid.CellFitWidth(i, text, Grid.Font());
                             }));
        column->SetWidth(width);
        column->SetMinWidth(MinColumnWidth);
    }
}

#pragma once
// The columns of the book window's two point grids: the stations grid shows
// a user-chosen subset of the 31 column kinds in a user-chosen order, the
// survey-points grid likewise. A layout holds one record per kind; the
// grid's columns are rebuilt from it, and the window keeps per grid the
// kinds it shows in display order, through which every cell maps its
// column to a kind.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TRichGrid;

enum TColumnKind : uint8_t {
    ckNumber,               // "Номер"
    ckAngle,                // "Угол"
    ckLength,               // "Расстояние"
    ckBackLength,           // "Обр. расстояние"
    ckVertAngle,            // "Верт. угол"
    ckBackVertAngle,        // "Обр. верт. угол"
    ckInstrumentHeight,     // "Высота прибора"
    ckVaneHeight,           // "Высота наведения"
    ckBackVaneHeight,       // "Высота обр. рейки"
    ckFa,                   // angular correction
    ckCorrectedAngle,       // "Испр. угол"
    ckDirAngle,             // "Дир. угол"
    ckCorrectedDirAngle,    // "Дир. угол испр."
    ckDl,                   // horizontal length
    ckBackDl,               // back horizontal length
    ckDx,
    ckFx,
    ckCorrectedDx,
    ckDy,
    ckFy,
    ckCorrectedDy,
    ckDh,
    ckFh,
    ckCorrectedDh,
    ckX,
    ckY,
    ckH,
    ckLinkX,                // "X увяз.": coordinates of the linked point
    ckLinkY,
    ckLinkH,
    ckType,                 // "Тип": the point code
};
inline constexpr int ColumnKindCount = 31;

// Whether the kind's values are distances, which are never negative.
constexpr bool IsDistanceKind(int Kind)
{
    return Kind == ckLength || Kind == ckBackLength || Kind == ckDl || Kind == ckBackDl;
}

inline constexpr std::array<std::string_view, ColumnKindCount> ColumnCaptions = {
    "Номер", "Угол", "Расстояние", "Обр. расстояние", "Верт. угол", "Обр. верт. угол", "Высота прибора",
    "Высота наведения", "Высота обр. рейки", "Fa", "Испр. угол", "Дир. угол", "Дир. угол испр.", "Dl", "Обр. Dl",
    "Dx", "Fx", "Dx испр.", "Dy", "Fy", "Dy испр.", "Dh", "Fh", "Dh испр.", "X", "Y", "H", "X увяз.", "Y увяз.",
    "H увяз.", "Тип",
};

// How one kind is shown. Width -1 or 0 leaves the grid's own width.
struct TColumnLayoutRecord {
    uint8_t Visible = 0;   // 0/1
    uint8_t Editable = 0;  // 0/1: cells may be edited (as far as the cell rules allow)
    int32_t Width = -1;    // pixels
    uint8_t Order = 0;     // shown columns are sorted by it
};

// One record per kind, in kind order.
using TColumnLayout = std::array<TColumnLayoutRecord, ColumnKindCount>;

// The stored form: per kind 7 bytes, Visible, Editable, Width as a
// little-endian 32-bit integer, Order; 217 bytes in all.
inline constexpr int ColumnLayoutRecordSize = 7;
inline constexpr int ColumnLayoutSize = ColumnKindCount * ColumnLayoutRecordSize;
using TColumnLayoutBytes = std::array<uint8_t, ColumnLayoutSize>;
TColumnLayoutBytes ColumnLayoutToBytes(const TColumnLayout& Layout);
TColumnLayout ColumnLayoutFromBytes(const TColumnLayoutBytes& Bytes);

// The layouts a new installation starts with (every width -1, orders equal
// to the kinds but the survey points' "Тип", which sorts last with 31).
extern const TColumnLayout DefaultStationColumnLayouts;
extern const TColumnLayout DefaultSurveyPointColumnLayouts;
// The layouts in use, the defaults at start.
extern TColumnLayout StationColumnLayouts;
extern TColumnLayout SurveyPointColumnLayouts;

// The kinds a grid shows, in display order.
using TColumnKindList = std::vector<TColumnKind>;

// The kind shown in display column Index.
TColumnKind GetColumnKind(const TColumnKindList& Columns, int Index);

// Rebuilds Grid's columns from Layout: Kinds becomes the visible kinds
// sorted by Order (kinds of equal Order keep kind order); column i shows
// Kinds[i] with its caption, centred for "Номер", left-aligned for "Тип"
// and right-aligned otherwise, the layout's width when above 0 (else the
// grid's own width, the coordinate and angle columns at least as wide as
// the values of editor/pages/value_room.h), in either case at least the
// width that shows the caption whole and, for "Номер", each of NumberTexts
// whole in bold, as the current row's number is drawn, and a minimum width
// of 10 pixels.
void SetupGridColumns(const TColumnLayout& Layout, TRichGrid& Grid, TColumnKindList& Kinds,
                      const std::vector<std::string>& NumberTexts = {});

// The width Column needs to show each of Texts whole in the current row's
// bold look.
int CurrentRowFitWidth(TRichGrid& Grid, int Column, const std::vector<std::string>& Texts);

// What the stations grid's "Номер" column shows for an unnamed begin and
// end point.
std::vector<std::string> StationNumberTexts();

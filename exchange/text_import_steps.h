#pragma once
// Steps the text import's modes share: the target traverse, the run of
// rows over the reader, and a clean-up that runs also after a failure.

#include "exchange/import_frame_state.h"
#include "exchange/import_text_engine.h"
#include "foundation/geometry/geometry_records.h"

#include <cmath>

class TCustomGeoPoint;
class TExchangeHost;
class TFieldTraverse;

// The finest angle mode: imported angles keep every digit the file has.
inline constexpr int ImportAngleMode = 9;

inline bool FileFromZenith(const TImportFrameState& Frame) { return Frame.VertAnglesItemIndex == 1; }
inline bool ExactAnglesAndLengths(const TImportFrameState& Frame) { return Frame.PrecItemIndex == 1; }
inline bool HasNaN(const TModelPoint& P) { return std::isnan(P.X) || std::isnan(P.Y); }

// The height a point stands at: its own, else the computed one; NaN for none.
double KnownHeight(TCustomGeoPoint& Point);

// The traverse stations go into: a new one (its angle conventions and its
// kind from the frame), or the current one, which keeps its own kind: the
// frame's kind buttons are for a new traverse only. Without a current
// traverse a new one is made whatever the frame says. Made tells which.
TFieldTraverse* TargetTraverse(TExchangeHost& Host, TImportFrameState& Frame, bool& Made);

// Runs Body, then Cleanup, also when Body fails.
template <class TBody, class TCleanup>
void WithCleanup(TBody&& Body, TCleanup&& Cleanup)
{
    try {
        Body();
    } catch (...) {
        Cleanup();
        throw;
    }
    Cleanup();
}

// Opens the reader and hands every row to Row.
template <class TRow>
void ForEachRow(TImportTextEngine& Reader, TRow&& Row)
{
    if (Reader.OpenImportFile() <= 0)
        return;
    Row();
    while (!Reader.ImportEof()) {
        Reader.ReadNextLine();
        Row();
    }
}

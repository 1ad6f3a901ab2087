#pragma once
// The frame drag: a drag on the selection frame of a layered container
// becomes an affine map of the flat plane. The press picks what the drag
// does: inside the frame (when moving is allowed) or on a stretch handle
// it moves or stretches, on a rotate handle it turns about the frame's
// centre, on a shear handle it slants the frame keeping the opposite edge.

#include "foundation/geometry/geometry_records.h"

#include <cstdint>

class TCustomContainer;

// x' = A x + B y + C, y' = D x + E y + F.
struct TAffineMatrix {
    double A = 1, B = 0, C = 0, D = 0, E = 1, F = 0;
};

// The image of P under M.
inline TFlatPoint ApplyMatrix(const TAffineMatrix& M, const TFlatPoint& P)
{
    return {M.A * P.X + M.B * P.Y + M.C, M.D * P.X + M.E * P.Y + M.F};
}

// What a frame drag does: 0 nothing, 1 move or stretch, 2 rotate, 3 shear.
enum TFrameAction : uint8_t { faNone, faStretch, faRotate, faShear };

// The action of a press on Handle (-1: inside, a move).
TFrameAction FrameActionOfHandle(int Handle);

// One position of a frame drag.
struct TFrameDragStep {
    TAffineMatrix Matrix;
    // The dragged device rectangle of a move or a stretch.
    TRect Rect{0, 0, 0, 0};
    // The step cannot be expressed (a frame without width or height, the
    // pointer at the centre of a rotation, a stretch to a line): the
    // matrix is the identity and the drag would change nothing.
    bool Collapsed = false;
};

// The map that takes Frame (flat coordinates of View) from the press at
// device point S on Handle (-1 for a move) to the pointer at device point
// P; Ctrl keeps the proportions of a stretch.
TFrameDragStep FrameDragStep(const TCustomContainer& View, const TFlatRect& Frame, int Handle, const TPoint& S,
                             const TPoint& P, bool Ctrl);

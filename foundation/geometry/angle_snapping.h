#pragma once
// Snapping a dragged point to whole steps of direction, as drawing tools do
// while a modifier key is held. The point keeps its distance from the centre
// of rotation; only its direction changes. P is left unchanged when
// StepDegrees <= 0 or the arithmetic fails.

#include "foundation/geometry/geometry_records.h"

// Moves P on its circle around Centre to the nearest direction that is a
// multiple of StepDegrees from the X axis. A candidate must be nearer to P
// than the circle's radius to be taken; when none is, P goes to direction 0.
void SnapToAngleStep(const TModelPoint& Centre, TModelPoint& P, int StepDegrees);

// Moves P around Vertex so that its direction differs from the direction
// Previous -> Vertex by a multiple of StepDegrees, choosing the nearest such
// point. The direction straight back toward Previous is taken only with
// AllowReversal.
void SnapToRelativeAngleStep(const TModelPoint& Previous, const TModelPoint& Vertex,
                             TModelPoint& P, bool AllowReversal, int StepDegrees);

#pragma once
// Fitting a view to its points so that their markers and labels show
// whole: the points' extent is fitted into the view less margins, in
// device pixels, that the markers take on every side and the labels on
// their right and below. The plan and the profile draw a point's label
// 5 pixels right of it with its top at the point.

#include "foundation/geometry/geometry_records.h"

#include <string>
#include <vector>

class TCanvas;

// Room in device pixels kept around a fitted extent.
struct TFitMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The margins that markers and Labels (measured in Canvas's font) need.
TFitMargins LabelledPointMargins(TCanvas& Canvas, const std::vector<std::string>& Labels);

// The flat rectangle that, fitted into a view of ClientWidth x ClientHeight
// pixels as TCustomContainer::ZoomToRect fits a rectangle, puts Extent
// Margins pixels inside the view's edges (centred along the roomier
// direction). Extent itself when it is a single point or the view has no
// room beside the margins.
TFlatRect RectWithMargins(const TFlatRect& Extent, int ClientWidth, int ClientHeight, const TFitMargins& Margins);

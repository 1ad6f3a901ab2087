#pragma once
// The world map of the projection previews: the outlines of the land and a
// graticule in degrees (X longitude, Y latitude), read once from the
// program's compressed resource "WorldMap" and shared by every preview.
//
// The resource, once inflated, holds: an Integer count of areas and, per
// area, a polygon shape record (graphics/shape_records.h) and an Integer
// colour index into WorldMapColors; an Integer count of the major graticule
// segments (the 10-degree pieces of the 30-degree graticule) and their
// two-point polyline records; the same for the minor segments (the other
// lines of the 10-degree graticule).

#include "graphics/shape_multipart.h"
#include "platform/drawing/colors.h"
#include "platform/drawing/point_rect.h"
#include "platform/files/stream.h"

#include <iterator>
#include <memory>
#include <vector>

class TCanvas;
class TProjection;

// The fill colour of each area's colour index.
inline constexpr TColor WorldMapColors[] = {0x404040, clRed, clYellow, clGreen, clBlue, clFuchsia};
inline constexpr int WorldMapColorCount = int(std::size(WorldMapColors));

// The name of the program's resource that holds the map.
inline constexpr const char* WorldMapResourceName = "WorldMap";

class TWorldMap {
public:
    // Reads the program's resource. A missing or damaged resource raises
    // (EResNotFound, the stream read error, or the shape reader's
    // unsupported-format error) and no map is made.
    TWorldMap();
    // Reads the compressed map that Compressed holds from its position on.
    explicit TWorldMap(TStream& Compressed);

    std::vector<std::unique_ptr<TShapeMultipart>> Areas;
    std::vector<int> AreaColors;  // the colour index of each area
    std::vector<std::unique_ptr<TShapeMultipart>> MajorGridLines;
    std::vector<std::unique_ptr<TShapeMultipart>> MinorGridLines;

private:
    void Read(TStream& Compressed);
};

// The shared map, read on the first call and kept until the program ends;
// a failed read raises and is tried again at the next call.
const TWorldMap& GetWorldMap();

// Fills Rect with clWindow and, with a projection, draws the map converted
// by it (minor grid, major grid, then the land), fitted so that the image
// of the projection's whole domain (TransformRect of the empty rectangle)
// fills Rect. An exception of that TransformRect propagates after the fill;
// a figure that cannot be converted or drawn is left out, and so is one
// with a point that lands on no pixel (not finite).
void DrawWorldMap(const TWorldMap& Map, TCanvas& Canvas, const TRect& Rect, const TProjection* Projection);

#pragma once
// Shape types: the geometry type codes of ESRI shapefiles that shape figures
// take. The program knows twelve of them (no null shape, no multipatch);
// the Z types carry a measure too.

#include <cstdint>
#include <string>

using TShapeType = uint8_t;

inline constexpr TShapeType stPoint = 1;
inline constexpr TShapeType stPolyLine = 3;
inline constexpr TShapeType stPolygon = 5;
inline constexpr TShapeType stMultiPoint = 8;
inline constexpr TShapeType stPointZ = 11;
inline constexpr TShapeType stPolyLineZ = 13;
inline constexpr TShapeType stPolygonZ = 15;
inline constexpr TShapeType stMultiPointZ = 18;
inline constexpr TShapeType stPointM = 21;
inline constexpr TShapeType stPolyLineM = 23;
inline constexpr TShapeType stPolygonM = 25;
inline constexpr TShapeType stMultiPointM = 28;

// Whether Type is one of the twelve codes.
bool IsKnownShapeType(TShapeType Type);

// The caption of a type, chosen by the code with its top bit cleared; a
// code outside the table gets the caption of MultiPointZ.
std::string ShapeTypeCaption(TShapeType Type);

// The plain type of a family: PolyLine, Polygon or MultiPoint for their
// M and Z types, Point for every other code.
TShapeType TShapeTypeBase(TShapeType Type);

bool ShapeTypeHasM(TShapeType Type);
bool ShapeTypeHasZ(TShapeType Type);
bool IsPolylineShapeType(TShapeType Type);
bool IsPolygonShapeType(TShapeType Type);

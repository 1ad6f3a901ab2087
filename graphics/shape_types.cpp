/*
 * Classifies the twelve shape type codes. TShapeTypeBase folds each family into its plain code,
 * and the other predicates are built on it or on explicit lists of codes.
 */
#include "graphics/shape_types.h"

bool IsKnownShapeType(TShapeType Type)
{
    // A base other than Point already proves the code is one of the nine line, polygon or
    // multipoint codes. A Point base also catches unknown codes, so among those only 1, 11 and 21
    // pass. Example: 2 has base Point and fails.
    return TShapeTypeBase(Type) != stPoint || Type == stPoint || Type == stPointZ || Type == stPointM;
}

std::string ShapeTypeCaption(TShapeType Type)
{
    switch (Type & 0x7F) {
    case stPoint: return "Точка";
    case stPolyLine: return "Полилиния";
    case stPolygon: return "Полигон";
    case stMultiPoint: return "Мультиточка";
    case stPointZ: return "Точка трёхмерная";
    case stPolyLineZ: return "Полилиния трёхмерная";
    case stPolygonZ: return "Полигон трёхмерный";
    case stPointM: return "Точка с мерой";
    case stPolyLineM: return "Полилиния с мерой";
    case stPolygonM: return "Полигон с мерой";
    case stMultiPointM: return "Мультиточка с мерой";
    default: return "Мультиточка трёхмерная";
    }
}

TShapeType TShapeTypeBase(TShapeType Type)
{
    switch (Type) {
    case stPolyLine:
    case stPolyLineZ:
    case stPolyLineM:
        return stPolyLine;
    case stPolygon:
    case stPolygonZ:
    case stPolygonM:
        return stPolygon;
    case stMultiPoint:
    case stMultiPointZ:
    case stMultiPointM:
        return stMultiPoint;
    default:
        return stPoint;
    }
}

bool ShapeTypeHasM(TShapeType Type)
{
    // Every Z type counts as having M, so 13 gives true.
    return ShapeTypeHasZ(Type) || Type == stPointM || Type == stPolyLineM || Type == stPolygonM ||
           Type == stMultiPointM;
}

bool ShapeTypeHasZ(TShapeType Type)
{
    return Type == stPointZ || Type == stPolyLineZ || Type == stPolygonZ || Type == stMultiPointZ;
}

bool IsPolylineShapeType(TShapeType Type)
{
    return TShapeTypeBase(Type) == stPolyLine;
}

bool IsPolygonShapeType(TShapeType Type)
{
    return TShapeTypeBase(Type) == stPolygon;
}

#pragma once
// Additional points in a book file: each record is preceded by one byte, the
// code of the point's class, so that a reader knows what to create.

#include <cstdint>

class TAdditionalPoint;
class TFieldTraverse;
class TStream;

// The class codes of the file; they differ from the kinds the dialogs and
// the automation layer number.
enum TAdditionalPointFileCode : uint8_t {
    apcMeasurePoint = 0,       // TMeasureAddPoint
    apcFrom3Point = 1,         // TFrom3AddPoint
    apcIntersectionPoint = 2,  // TIntersectionAddPoint
    apcKnownPoint = 3,         // TKnownAddPoint
};

// Writes the class code of Point's exact class and then its record; a point
// of any other class fails with "Ошибка при сохранении дополнительных точек".
void SaveAdditionalPoint(const TAdditionalPoint& Point, TStream& Stream);

// Reads a class code, creates a bare point of that class for Traverse,
// reads its record into it and then appends it to the traverse's
// AdditionalPoints; returns the point. A damaged record appends nothing; a
// code outside the table fails with the stream's read error before anything
// is created.
TAdditionalPoint* LoadAdditionalPoint(TStream& Stream, TFieldTraverse& Traverse);

#include "survey/additional_point_file.h"

#include "foundation/streams/stream_values.h"
#include "platform/system/exceptions.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"

#include <array>
#include <memory>
#include <typeinfo>

namespace {

// A class of the file: its code, the class itself, and how a bare point of
// it is made for a traverse.
struct TFileClass {
    TAdditionalPointFileCode Code;
    const std::type_info& Type;
    std::unique_ptr<TAdditionalPoint> (*Create)(TFieldTraverse& Traverse);
};

template <typename T>
std::unique_ptr<TAdditionalPoint> Create(TFieldTraverse& Traverse)
{
    return std::make_unique<T>(&Traverse, Traverse.Book);
}

// An intersection reads its kind from its record; it is made as the first.
std::unique_ptr<TAdditionalPoint> CreateIntersection(TFieldTraverse& Traverse)
{
    return std::make_unique<TIntersectionAddPoint>(0, &Traverse, Traverse.Book);
}

const std::array<TFileClass, 4>& FileClasses()
{
    static const std::array<TFileClass, 4> classes{{
        {apcMeasurePoint, typeid(TMeasureAddPoint), Create<TMeasureAddPoint>},
        {apcFrom3Point, typeid(TFrom3AddPoint), Create<TFrom3AddPoint>},
        {apcIntersectionPoint, typeid(TIntersectionAddPoint), CreateIntersection},
        {apcKnownPoint, typeid(TKnownAddPoint), Create<TKnownAddPoint>},
    }};
    return classes;
}

} // namespace

void SaveAdditionalPoint(const TAdditionalPoint& Point, TStream& Stream)
{
    // The exact class decides: a class derived from one of the table's is
    // not one of them.
    for (const TFileClass& c : FileClasses())
        if (typeid(Point) == c.Type) {
            StreamWriteByte(Stream, c.Code);
            Point.SaveToStream(Stream);
            return;
        }
    throw Exception("Ошибка при сохранении дополнительных точек");
}

TAdditionalPoint* LoadAdditionalPoint(TStream& Stream, TFieldTraverse& Traverse)
{
    const uint8_t code = StreamReadByte(Stream);
    for (const TFileClass& c : FileClasses())
        if (code == c.Code) {
            // Read first, append after: a damaged record leaves the traverse
            // as it was.
            std::unique_ptr<TAdditionalPoint> point = c.Create(Traverse);
            point->LoadFromStream(Stream);
            return AppendAdditionalPoint(std::move(point));
        }
    RaiseStreamReadError();
}

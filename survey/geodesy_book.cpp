#include "survey/geodesy_book.h"

#include "platform/exceptions.h"
#include "survey/field_traverse.h"

#include <algorithm>
#include <limits>

TGeodesyBook::TGeodesyBook() = default;

TGeodesyBook::~TGeodesyBook() { NotifyFieldTraversesClearing(); }

TFieldTraverse* TGeodesyBook::GetFieldTraverse(int Index) const
{
    if (Index < 0 || Index >= GetFieldTraverseCount())
        RaiseListIndexError(Index);
    return FieldTraverses[Index].get();
}

int TGeodesyBook::GetFieldTraverseCount() const { return static_cast<int>(FieldTraverses.size()); }

int TGeodesyBook::IndexOfFieldTraverse(const TFieldTraverse* Traverse) const
{
    const auto it = std::find_if(FieldTraverses.begin(), FieldTraverses.end(),
                                 [Traverse](const auto& t) { return t.get() == Traverse; });
    return it == FieldTraverses.end() ? -1 : static_cast<int>(it - FieldTraverses.begin());
}

TFieldTraverse* TGeodesyBook::AddFieldTraverse()
{
    FieldTraverses.push_back(std::make_unique<TFieldTraverse>(this));
    return FieldTraverses.back().get();
}

void TGeodesyBook::SetSystemAxes(TSystemAxes Axes) { SystemAxes = Axes; }

int32_t TGeodesyBook::NextId()
{
    if (LastId == std::numeric_limits<int32_t>::max())
        throw Exception("Исчерпаны идентификаторы точек журнала");
    return ++LastId;
}

/*
 * Gives TAutoCadDrawing bounds-checked, owning slots for its variables and entities, sizes the
 * spline and leader arrays together with their count fields, builds text entities and converts
 * names for DXF. Both slot kinds share two templates that raise a list index error for any index
 * outside 0 to size - 1. Setting a slot swaps the new object in and returns the old one, which the
 * caller then owns.
 */
#include "exchange/dxf_drawing.h"

#include "exchange/dxf_names.h"
#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"

namespace {

template <class T>
std::unique_ptr<T> ExchangeSlot(std::vector<std::unique_ptr<T>>& Slots, int Index, std::unique_ptr<T> Object)
{
    if (Index < 0 || Index >= int(Slots.size()))
        RaiseListIndexError(Index);
    // After the swap, Object holds the slot's previous occupant, possibly null, so returning it
    // hands ownership back instead of freeing it here.
    Slots[size_t(Index)].swap(Object);
    return Object;
}

template <class T>
T* SlotAt(const std::vector<std::unique_ptr<T>>& Slots, int Index)
{
    if (Index < 0 || Index >= int(Slots.size()))
        RaiseListIndexError(Index);
    return Slots[size_t(Index)].get();
}

// A new array of Count elements; a negative count gives none.
template <class T>
void Reallocate(std::vector<T>& Array, int32_t& Field, int32_t Count)
{
    // The field keeps Count as given while the array size is clamped at zero; assign replaces
    // every element with a value-initialised one, so Count 3 gives three zero knots or points.
    Field = Count;
    Array.assign(size_t(std::max(Count, 0)), T{});
}

} // namespace

void TAutoCadDrawing::SetVariableCount(int Count)
{
    // A negative count empties the list and frees every object in it.
    Variables.resize(size_t(std::max(Count, 0)));
}

TAutoCADDrawingVariable* TAutoCadDrawing::GetVariable(int Index) const
{
    return SlotAt(Variables, Index);
}

std::unique_ptr<TAutoCADDrawingVariable> TAutoCadDrawing::SetVariable(int Index,
                                                                      std::unique_ptr<TAutoCADDrawingVariable> Variable)
{
    return ExchangeSlot(Variables, Index, std::move(Variable));
}

void TAutoCadDrawing::SetEntityCount(int Count)
{
    Entities.resize(size_t(std::max(Count, 0)));
}

TEntity* TAutoCadDrawing::GetEntity(int Index) const
{
    return SlotAt(Entities, Index);
}

std::unique_ptr<TEntity> TAutoCadDrawing::SetEntity(int Index, std::unique_ptr<TEntity> Entity)
{
    return ExchangeSlot(Entities, Index, std::move(Entity));
}

void TSplineEntity::SetKnotCount(int32_t Count) { Reallocate(Knots, KnotCount, Count); }
void TSplineEntity::SetControlPointCount(int32_t Count) { Reallocate(ControlPoints, ControlPointCount, Count); }
void TSplineEntity::SetFitPointCount(int32_t Count) { Reallocate(FitPoints, FitPointCount, Count); }
void TLeaderEntity::SetVertexCount(int32_t Count) { Reallocate(Vertices, VertexCount, Count); }

std::unique_ptr<TTextEntity> NewTextEntity(const TModelPoint& Point, const std::string& Text, int32_t HorzAlign,
                                           double Height, double Rotation, int32_t VertAlign)
{
    auto entity = std::make_unique<TTextEntity>();
    entity->StartPoint = {Point.X, Point.Y, 0};
    entity->EndPoint = entity->StartPoint;
    entity->Text = Text;
    entity->HorzAlign = HorzAlign;
    entity->Height = Height;
    entity->Rotation = Rotation;
    entity->VertAlign = VertAlign;
    return entity;
}

std::string MakeDxfName(const std::string& Name)
{
    // The name is converted to ANSI for the character filter and then back to UTF-8, the encoding
    // the drawing keeps its texts in.
    return AnsiToUtf8(AnsiDxfName(Utf8ToAnsi(Name)));
}

/*
 * Implements the parallelogram members once for both record kinds, picking the geometry functions
 * for each record through a table of constants. Every reading member runs inside ReadRecord and
 * every changing one inside ChangeRecord, so a raise from a geometry function or a corner read
 * fails the member and skips the write-back. Corners 0 to 2 are handed out with this object as
 * their owner; a corner's write-back calls CornerChanged with the corner index as tag, and
 * CornerChanged stores the point straight into the record. The two explicit instantiations at the
 * end are the only ones other files can use.
 */
#include "foundation/automation/parallelogram_objects.h"

#include "foundation/automation/automation_errors.h"
#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/owner_callback.h"
#include "foundation/geometry/parallelograms.h"

namespace {

// The operations of each kind of parallelogram.
template <class TRecord>
struct TParallelogramOps;

// Functions for integer-cornered parallelograms. Each of the fourteen names is used by some
// member, and the explicit instantiation compiles all members, so a record kind needs every one.
template <>
struct TParallelogramOps<TParallelogram> {
    static constexpr auto NewCorner = &PointToIPoint;
    static constexpr auto ReadCorner = &IPointToPoint;
    static constexpr auto FourthCorner = &ParallelogramCorner;
    static constexpr auto Width = &ParallelogramWidth;
    static constexpr auto Height = &ParallelogramHeight;
    static constexpr auto Rotation = &ParallelogramRotation;
    static constexpr auto Skew = &ParallelogramSkew;
    static constexpr auto SetWidth = &SetParallelogramWidth;
    static constexpr auto SetHeight = &SetParallelogramHeight;
    static constexpr auto SetRotation = &SetParallelogramRotation;
    static constexpr auto SetSkew = &SetParallelogramSkew;
    static constexpr auto Square = &ParallelogramSquare;
    static constexpr auto Distance = &DistanceToParallelogram;
    static constexpr auto Inside = &PointInParallelogram;
};

// The same names for model parallelograms, with model points as corners.
template <>
struct TParallelogramOps<TModelParallelogram> {
    static constexpr auto NewCorner = &ModelPointToIModelPoint;
    static constexpr auto ReadCorner = &IModelPointToModelPoint;
    static constexpr auto FourthCorner = &ModelParallelogramCorner;
    static constexpr auto Width = &ModelParallelogramWidth;
    static constexpr auto Height = &ModelParallelogramHeight;
    static constexpr auto Rotation = &ModelParallelogramRotation;
    static constexpr auto Skew = &ModelParallelogramSkew;
    static constexpr auto SetWidth = &SetModelParallelogramWidth;
    static constexpr auto SetHeight = &SetModelParallelogramHeight;
    static constexpr auto SetRotation = &SetModelParallelogramRotation;
    static constexpr auto SetSkew = &SetModelParallelogramSkew;
    static constexpr auto Square = &ModelParallelogramSquare;
    static constexpr auto Distance = &DistanceToModelParallelogram;
    static constexpr auto Inside = &PointInModelParallelogram;
};

// Stored corner Index (0 to 2) of R.
template <class TRecord>
auto& StoredCorner(TRecord& R, int32_t Index)
{
    // Any Index other than 0 or 1 gives P2, so callers must check the range first.
    return Index == 0 ? R.P0 : Index == 1 ? R.P1 : R.P2;
}

// Last is inclusive: Get_Corner passes 3 and Set_Corner 2, so Index 3 raises only for a put.
void CheckCornerIndex(int32_t Index, int32_t Last)
{
    if (Index < 0 || Index > Last)
        RaisePointIndexOutOfRange();
}

} // namespace

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Get_MainCorner(ICorner** Value)
{
    using Ops = TParallelogramOps<TRecord>;
    // Tag 0 and no write-back make this a detached copy of P1.
    return this->ReadRecord([&](const TRecord& r) { *Value = Ops::NewCorner(r.P1, 0, nullptr).Detach(); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Set_MainCorner(ICorner* Value)
{
    using Ops = TParallelogramOps<TRecord>;
    // ReadCorner writes P1 only when both coordinates were read; a failing read raises out of the
    // lambda, so DoChange is skipped. A nil Value still reaches DoChange, with the unchanged
    // record.
    return this->ChangeRecord([&](TRecord& r) {
        if (Value != nullptr)
            Ops::ReadCorner(Value, r.P1);
    });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::_Set_MainCorner(ICorner** Value)
{
    // A null pointer-to-pointer counts as a nil corner, which changes nothing.
    return Set_MainCorner(Value != nullptr ? *Value : nullptr);
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Get_Corner(int32_t Index, ICorner** Value)
{
    using Ops = TParallelogramOps<TRecord>;
    return this->ReadRecord([&](const TRecord& r) {
        // Checked before anything is built, so an index of 4 or -1 raises and *Value is left
        // untouched.
        CheckCornerIndex(Index, 3);
        // Corner 3 is computed from the record each time, so it is handed out with no write-back;
        // changing it cannot reach the parallelogram.
        if (Index == 3) {
            *Value = Ops::NewCorner(Ops::FourthCorner(r), 0, nullptr).Detach();
            return;
        }
        // The corner's write-back holds this reference, which keeps the parallelogram alive while
        // the corner lives. With Index as tag, a later put on the corner reaches CornerChanged;
        // for example, Index 2 stores into P2.
        const ComPtr<TParallelogramObject> self(this);
        *Value = Ops::NewCorner(StoredCorner(r, Index), Index,
                                BindToOwner(self, &TParallelogramObject::CornerChanged))
                     .Detach();
    });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Set_Corner(int32_t Index, ICorner* Value)
{
    using Ops = TParallelogramOps<TRecord>;
    return this->ChangeRecord([&](TRecord& r) {
        // The index is checked even for a nil Value, so Set_Corner(3, nil) raises.
        CheckCornerIndex(Index, 2);
        if (Value != nullptr)
            Ops::ReadCorner(Value, StoredCorner(r, Index));
    });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::_Set_Corner(int32_t Index, ICorner** Value)
{
    return Set_Corner(Index, Value != nullptr ? *Value : nullptr);
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Get_Width(double* Value)
{
    // Computed by the record's Width function on each get; nothing derived is kept.
    return this->ReadRecord([&](const TRecord& r) { *Value = TParallelogramOps<TRecord>::Width(r); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Set_Width(double Value)
{
    // The Set function rebuilds the corners in place, and DoChange then sees the whole new record.
    return this->ChangeRecord([&](TRecord& r) { TParallelogramOps<TRecord>::SetWidth(r, Value); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Get_Height(double* Value)
{
    return this->ReadRecord([&](const TRecord& r) { *Value = TParallelogramOps<TRecord>::Height(r); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Set_Height(double Value)
{
    return this->ChangeRecord([&](TRecord& r) { TParallelogramOps<TRecord>::SetHeight(r, Value); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Get_Rotation(double* Value)
{
    return this->ReadRecord([&](const TRecord& r) { *Value = TParallelogramOps<TRecord>::Rotation(r); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Set_Rotation(double Value)
{
    return this->ChangeRecord([&](TRecord& r) { TParallelogramOps<TRecord>::SetRotation(r, Value); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Get_Skew(double* Value)
{
    return this->ReadRecord([&](const TRecord& r) { *Value = TParallelogramOps<TRecord>::Skew(r); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Set_Skew(double Value)
{
    return this->ChangeRecord([&](TRecord& r) { TParallelogramOps<TRecord>::SetSkew(r, Value); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::Get_Square(double* Value)
{
    return this->ReadRecord([&](const TRecord& r) { *Value = TParallelogramOps<TRecord>::Square(r); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::DistanceTo(double X, double Y, double InsideDistance,
                                                              double* Value)
{
    // X and Y are brace-built into the function's point argument.
    return this->ReadRecord(
        [&](const TRecord& r) { *Value = TParallelogramOps<TRecord>::Distance({X, Y}, r, InsideDistance); });
}

template <class I, class ICorner, class TRecord>
HRESULT TParallelogramObject<I, ICorner, TRecord>::IsInside(double X, double Y, WordBool* Value)
{
    return this->ReadRecord([&](const TRecord& r) { *Value = TParallelogramOps<TRecord>::Inside({X, Y}, r); });
}

template <class I, class ICorner, class TRecord>
void TParallelogramObject<I, ICorner, TRecord>::CornerChanged(const TCorner& Point, int32_t Tag)
{
    // Tags outside 0 to 2 are ignored. The point is stored without DoChange, so the
    // parallelogram's own write-back is not called for corner edits.
    if (Tag >= 0 && Tag <= 2)
        StoredCorner(this->Record(), Tag) = Point;
}

// These match the extern declarations in the header, so only these two combinations are compiled.
template class TParallelogramObject<IParallelogram, IPoint, TParallelogram>;
template class TParallelogramObject<IModelParallelogram, IModelPoint, TModelParallelogram>;

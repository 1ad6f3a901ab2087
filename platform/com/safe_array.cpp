/*
 * Stores an array as its element type, its per-dimension bounds and one flat vector of OleVariant
 * elements, with the last dimension varying fastest. The constructor checks the type and bounds
 * and fills every element with the type's empty value. Offset turns one index per dimension into a
 * flat position for GetElement and PutElement, and PutElement converts each value to the element
 * type.
 */
#include "platform/com/safe_array.h"

#include "platform/com/ole_errors.h"

namespace {

// More elements than any array of the program needs; a bound beyond it is
// refused rather than allocated.
constexpr size_t MaxElements = size_t(1) << 28;

bool IsElementType(VARTYPE type)
{
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_VARIANT:
    case VT_UNKNOWN:
    case VT_UI1: return true;
    }
    return false;
}

// The value a new element of the type holds.
OleVariant EmptyElement(VARTYPE type)
{
    OleVariant v;
    if (type == VT_VARIANT)
        return v;
    // Built directly because VariantChangeType converts to VT_ERROR only from an error variant and
    // would leave V empty.
    if (type == VT_ERROR)
        return OleVariant::Error(S_OK);
    // Converting an empty variant gives 0, false, an empty text, date 0 or a null interface,
    // depending on Type.
    VariantChangeType(v, OleVariant(), type);
    return v;
}

} // namespace

TSafeArray::TSafeArray(VARTYPE elementType, std::vector<SAFEARRAYBOUND> bounds)
    : FElementType(elementType), FBounds(std::move(bounds))
{
    if (!IsElementType(elementType))
        throw EOleSysError(DISP_E_BADVARTYPE);
    if (FBounds.empty())
        throw EOleSysError(E_INVALIDARG);
    size_t count = 1;
    for (const SAFEARRAYBOUND& b : FBounds) {
        // Refuses a dimension whose upper bound does not fit in int32, e.g. lower bound INT32_MAX
        // with 2 elements; a count of 0 is allowed and makes the array empty.
        if (static_cast<int64_t>(b.lLbound) + b.cElements - 1 > INT32_MAX)
            throw EOleSysError(E_INVALIDARG);
        count *= b.cElements;
        // Checked after every factor, so a huge bound is refused before any element is allocated.
        if (count > MaxElements)
            throw EOleSysError(E_OUTOFMEMORY);
    }
    FElements.assign(count, EmptyElement(elementType));
}

HRESULT TSafeArray::GetLBound(uint32_t dim, int32_t* bound) const
{
    if (bound == nullptr)
        return E_POINTER;
    if (dim < 1 || dim > FBounds.size())
        return DISP_E_BADINDEX;
    *bound = FBounds[dim - 1].lLbound;
    return S_OK;
}

HRESULT TSafeArray::GetUBound(uint32_t dim, int32_t* bound) const
{
    if (bound == nullptr)
        return E_POINTER;
    if (dim < 1 || dim > FBounds.size())
        return DISP_E_BADINDEX;
    *bound = static_cast<int32_t>(FBounds[dim - 1].lLbound + static_cast<int64_t>(FBounds[dim - 1].cElements) - 1);
    return S_OK;
}

std::ptrdiff_t TSafeArray::Offset(std::span<const int32_t> indices) const
{
    if (indices.size() != FBounds.size())
        return -1;
    std::ptrdiff_t offset = 0;
    for (size_t d = 0; d < FBounds.size(); ++d) {
        const int64_t i = static_cast<int64_t>(indices[d]) - FBounds[d].lLbound;
        if (i < 0 || i >= FBounds[d].cElements)
            return -1;
        // For bounds 1..2 and 0..2, indices {2, 1} give 1 after the first step and 1*3+1 = 4 after
        // the second.
        offset = offset * FBounds[d].cElements + static_cast<std::ptrdiff_t>(i);
    }
    return offset;
}

HRESULT TSafeArray::GetElement(std::span<const int32_t> indices, OleVariant& value) const
{
    const std::ptrdiff_t at = Offset(indices);
    if (at < 0)
        return DISP_E_BADINDEX;
    value = FElements[static_cast<size_t>(at)];
    return S_OK;
}

HRESULT TSafeArray::PutElement(std::span<const int32_t> indices, const OleVariant& value)
{
    const std::ptrdiff_t at = Offset(indices);
    if (at < 0)
        return DISP_E_BADINDEX;
    // On a failed conversion the element keeps its old value and the failure code is returned.
    return VariantChangeType(FElements[static_cast<size_t>(at)], value, FElementType);
}

OleVariant VarArrayCreate(std::initializer_list<std::pair<int32_t, int32_t>> bounds, VARTYPE elementType)
{
    std::vector<SAFEARRAYBOUND> b;
    for (const auto& [low, high] : bounds) {
        if (static_cast<int64_t>(high) < static_cast<int64_t>(low) - 1)
            throw EOleSysError(E_INVALIDARG);
        // The count is high - low + 1 in 64 bits; (1, 3) gives 3 elements from 1, and (5, 4) gives
        // an empty dimension.
        b.push_back({static_cast<uint32_t>(static_cast<int64_t>(high) - low + 1), low});
    }
    return OleVariant(TSafeArray(elementType, std::move(b)));
}

OleVariant VarArrayOf(const std::vector<OleVariant>& values)
{
    TSafeArray array(VT_VARIANT, {{static_cast<uint32_t>(values.size()), 0}});
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        // The result is not checked: conversion to VT_VARIANT only copies the value.
        array.PutElement({&index, 1}, values[i]);
    }
    return OleVariant(std::move(array));
}

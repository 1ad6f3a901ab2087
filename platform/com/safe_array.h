#pragma once
// TSafeArray: the array of automation (SAFEARRAY): one or more dimensions,
// each with its own lower bound, of elements of one variant type (VT_VARIANT
// elements hold any value). Elements are addressed by one index per
// dimension, first dimension first; a value put into an element is converted
// to the element type.

#include "platform/com/hresult.h"
#include "platform/com/variant.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

struct SAFEARRAYBOUND {
    uint32_t cElements = 0;
    int32_t lLbound = 0;
};

class TSafeArray {
public:
    // Raises EOleSysError (DISP_E_BADVARTYPE) for an element type that an
    // array cannot hold, E_INVALIDARG for no dimensions.
    TSafeArray(VARTYPE elementType, std::vector<SAFEARRAYBOUND> bounds);

    VARTYPE ElementType() const { return FElementType; }
    uint32_t DimCount() const { return static_cast<uint32_t>(FBounds.size()); }
    // Bounds of dimension Dim (1 = the first); DISP_E_BADINDEX for another Dim.
    HRESULT GetLBound(uint32_t dim, int32_t* bound) const;
    HRESULT GetUBound(uint32_t dim, int32_t* bound) const;
    size_t ElementCount() const { return FElements.size(); }

    // DISP_E_BADINDEX for indices outside the bounds or of the wrong count.
    HRESULT GetElement(std::span<const int32_t> indices, OleVariant& value) const;
    HRESULT PutElement(std::span<const int32_t> indices, const OleVariant& value);

private:
    // Position of an element in FElements, or -1.
    std::ptrdiff_t Offset(std::span<const int32_t> indices) const;

    VARTYPE FElementType;
    std::vector<SAFEARRAYBOUND> FBounds;
    std::vector<OleVariant> FElements;
};

// A variant holding a new array with the given (low, high) bounds per
// dimension, every element the empty value of ElementType.
OleVariant VarArrayCreate(std::initializer_list<std::pair<int32_t, int32_t>> bounds, VARTYPE elementType);

// A variant holding a one-dimensional VT_VARIANT array of Values, from 0.
OleVariant VarArrayOf(const std::vector<OleVariant>& values);

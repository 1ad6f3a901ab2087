/*
 * Implements OleVariant's storage: a type code, a union for numbers, error codes and by-reference
 * pointers, a text, an interface pointer and an owned array, with the type code telling which
 * member is meaningful. Copying clones the array, and moving leaves the source VT_EMPTY.
 * By-reference variants keep a raw pointer in the union, which Dereferenced and SetReferenced read
 * and write through. Every typed accessor goes through Converted, which calls VariantChangeType
 * and throws its failure code, then reads the member the target type fills.
 */
#include "platform/com/variant.h"

#include "platform/com/ole_errors.h"
#include "platform/com/safe_array.h"
#include "platform/text/wide_string.h"

#include <utility>

OleVariant::OleVariant(int16_t value) : FType(VT_I2) { FScalar.I2 = value; }
OleVariant::OleVariant(int32_t value) : FType(VT_I4) { FScalar.I4 = value; }
OleVariant::OleVariant(uint8_t value) : FType(VT_UI1) { FScalar.UI1 = value; }
OleVariant::OleVariant(float value) : FType(VT_R4) { FScalar.R4 = value; }
OleVariant::OleVariant(double value) : FType(VT_R8) { FScalar.R8 = value; }
OleVariant::OleVariant(bool value) : OleVariant(WordBool(value)) {}
// True is stored as -1 and false as 0 in the I2 member.
OleVariant::OleVariant(WordBool value) : FType(VT_BOOL) { FScalar.I2 = value ? -1 : 0; }
OleVariant::OleVariant(DATE value) : FType(VT_DATE) { FScalar.R8 = value.Value; }
OleVariant::OleVariant(std::u16string value) : FType(VT_BSTR), FString(std::move(value)) {}
// A null pointer gives an empty text, not a null variant.
OleVariant::OleVariant(const char16_t* value) : OleVariant(std::u16string(value ? value : u"")) {}
OleVariant::OleVariant(IDispatch* value) : FType(VT_DISPATCH), FInterface(value) {}
OleVariant::OleVariant(IUnknown* value) : FType(VT_UNKNOWN), FInterface(value) {}

// The array moves onto the heap, and its element type sits in FType beside the VT_ARRAY flag, e.g.
// VT_ARRAY | VT_I4.
OleVariant::OleVariant(TSafeArray value)
    : FType(VT_ARRAY | value.ElementType()), FArray(new TSafeArray(std::move(value)))
{
}

void TSafeArrayDeleter::operator()(TSafeArray* array) const { delete array; }

OleVariant::OleVariant(const OleVariant& other) { CopyFrom(other); }

// FType is exchanged to VT_EMPTY so the moved-from variant reads as empty; the union is plain data
// and is copied.
OleVariant::OleVariant(OleVariant&& other) noexcept
    : FType(std::exchange(other.FType, VT_EMPTY)), FScalar(other.FScalar), FString(std::move(other.FString)),
      FInterface(std::move(other.FInterface)), FArray(std::move(other.FArray))
{
}

OleVariant& OleVariant::operator=(const OleVariant& other)
{
    if (this != &other) {
        // Copying into a temporary first means that if cloning the array or text throws, *this
        // keeps its old value.
        OleVariant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

OleVariant& OleVariant::operator=(OleVariant&& other) noexcept
{
    if (this != &other) {
        FType = std::exchange(other.FType, VT_EMPTY);
        FScalar = other.FScalar;
        FString = std::move(other.FString);
        FInterface = std::move(other.FInterface);
        FArray = std::move(other.FArray);
    }
    return *this;
}

OleVariant::~OleVariant() = default;

// Called from the copy constructor, where FArray starts null, so nothing is left when Other has no
// array; an array is cloned, not shared.
void OleVariant::CopyFrom(const OleVariant& other)
{
    FType = other.FType;
    FScalar = other.FScalar;
    FString = other.FString;
    FInterface = other.FInterface;
    if (other.FArray)
        FArray.reset(new TSafeArray(*other.FArray));
}

void OleVariant::Clear() { *this = OleVariant(); }

OleVariant OleVariant::FromUtf8(std::string_view text) { return OleVariant(Utf8ToWide(text)); }

OleVariant OleVariant::Null()
{
    OleVariant v;
    v.FType = VT_NULL;
    return v;
}

OleVariant OleVariant::Error(HRESULT code)
{
    OleVariant v;
    v.FType = VT_ERROR;
    v.FScalar.Code = code;
    return v;
}

OleVariant OleVariant::Missing() { return Error(DISP_E_PARAMNOTFOUND); }

bool OleVariant::IsMissing() const { return FType == VT_ERROR && FScalar.Code == DISP_E_PARAMNOTFOUND; }

// Type is the target's plain type; VT_BYREF is added here, and the pointer goes into the union
// without taking ownership.
OleVariant OleVariant::MakeRef(VARTYPE type, void* target)
{
    OleVariant v;
    v.FType = VT_BYREF | type;
    v.FScalar.Ref = target;
    return v;
}

OleVariant OleVariant::ByRef(int16_t* target) { return MakeRef(VT_I2, target); }
OleVariant OleVariant::ByRef(int32_t* target) { return MakeRef(VT_I4, target); }
OleVariant OleVariant::ByRef(uint8_t* target) { return MakeRef(VT_UI1, target); }
OleVariant OleVariant::ByRef(float* target) { return MakeRef(VT_R4, target); }
OleVariant OleVariant::ByRef(double* target) { return MakeRef(VT_R8, target); }
OleVariant OleVariant::ByRef(WordBool* target) { return MakeRef(VT_BOOL, target); }
OleVariant OleVariant::ByRef(DATE* target) { return MakeRef(VT_DATE, target); }
OleVariant OleVariant::ByRef(std::u16string* target) { return MakeRef(VT_BSTR, target); }
OleVariant OleVariant::ByRef(IDispatch** target) { return MakeRef(VT_DISPATCH, target); }
OleVariant OleVariant::ByRef(IUnknown** target) { return MakeRef(VT_UNKNOWN, target); }
OleVariant OleVariant::ByRef(OleVariant* target) { return MakeRef(VT_VARIANT, target); }

OleVariant OleVariant::Dereferenced() const
{
    if (!IsByRef())
        return *this;
    void* ref = FScalar.Ref;
    // The masked type decides how the target is read; each case builds a new value variant, e.g.
    // VT_BYREF|VT_I4 over an int32 holding 7 gives a VT_I4 of 7.
    switch (FType & VT_TYPEMASK) {
    case VT_I2: return *static_cast<int16_t*>(ref);
    case VT_I4: return *static_cast<int32_t*>(ref);
    case VT_UI1: return *static_cast<uint8_t*>(ref);
    case VT_R4: return *static_cast<float*>(ref);
    case VT_R8: return *static_cast<double*>(ref);
    case VT_BOOL: return *static_cast<WordBool*>(ref);
    case VT_DATE: return *static_cast<DATE*>(ref);
    case VT_BSTR: return *static_cast<std::u16string*>(ref);
    case VT_DISPATCH: return *static_cast<IDispatch**>(ref);
    case VT_UNKNOWN: return *static_cast<IUnknown**>(ref);
    // A variant target is dereferenced again, so a by-reference variant inside it is followed to
    // its final value.
    case VT_VARIANT: return static_cast<OleVariant*>(ref)->Dereferenced();
    }
    // Reached for masked types that have no case here; the result is empty.
    return OleVariant();
}

HRESULT OleVariant::SetReferenced(const OleVariant& value) const
{
    if (!IsByRef())
        return DISP_E_TYPEMISMATCH;
    const VARTYPE type = FType & VT_TYPEMASK;
    void* ref = FScalar.Ref;
    // A variant target takes the value after any reference in Value has been followed, so it never
    // ends up pointing at the caller's storage.
    if (type == VT_VARIANT) {
        *static_cast<OleVariant*>(ref) = value.Dereferenced();
        return S_OK;
    }
    OleVariant v;
    // Converts before touching the target, so a failed conversion, e.g. text "abc" into an int32
    // target, leaves the target as it was.
    const HRESULT hr = VariantChangeType(v, value, type);
    if (FAILED(hr))
        return hr;
    switch (type) {
    case VT_I2: *static_cast<int16_t*>(ref) = v.FScalar.I2; break;
    case VT_I4: *static_cast<int32_t*>(ref) = v.FScalar.I4; break;
    case VT_UI1: *static_cast<uint8_t*>(ref) = v.FScalar.UI1; break;
    case VT_R4: *static_cast<float*>(ref) = v.FScalar.R4; break;
    case VT_R8: *static_cast<double*>(ref) = v.FScalar.R8; break;
    case VT_BOOL: *static_cast<WordBool*>(ref) = WordBool::FromRaw(v.FScalar.I2); break;
    case VT_DATE: static_cast<DATE*>(ref)->Value = v.FScalar.R8; break;
    case VT_BSTR: *static_cast<std::u16string*>(ref) = std::move(v.FString); break;
    case VT_DISPATCH: {
        // The target owns one reference: drop the old one, hand over the new.
        IDispatch*& target = *static_cast<IDispatch**>(ref);
        // Attach wraps the old pointer and Reset releases it; Detach then moves V's reference into
        // the target, so V's destructor does not release it.
        ComPtr<IDispatch>::Attach(target).Reset();
        target = static_cast<IDispatch*>(v.FInterface.Detach());
        break;
    }
    case VT_UNKNOWN: {
        IUnknown*& target = *static_cast<IUnknown**>(ref);
        ComPtr<IUnknown>::Attach(target).Reset();
        target = v.FInterface.Detach();
        break;
    }
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

OleVariant OleVariant::Converted(VARTYPE type) const
{
    OleVariant v;
    const HRESULT hr = VariantChangeType(v, *this, type);
    // The exception carries the conversion's HRESULT, e.g. DISP_E_OVERFLOW for 300 read through
    // AsByte.
    if (FAILED(hr))
        throw EOleSysError(hr);
    return v;
}

int16_t OleVariant::AsInt16() const { return Converted(VT_I2).FScalar.I2; }
int32_t OleVariant::AsInt32() const { return Converted(VT_I4).FScalar.I4; }
uint8_t OleVariant::AsByte() const { return Converted(VT_UI1).FScalar.UI1; }
float OleVariant::AsSingle() const { return Converted(VT_R4).FScalar.R4; }
double OleVariant::AsDouble() const { return Converted(VT_R8).FScalar.R8; }
DATE OleVariant::AsDate() const { return DATE{Converted(VT_DATE).FScalar.R8}; }
WordBool OleVariant::AsWordBool() const { return WordBool::FromRaw(Converted(VT_BOOL).FScalar.I2); }
std::u16string OleVariant::AsString() const { return Converted(VT_BSTR).FString; }
std::string OleVariant::AsUtf8() const { return WideToUtf8(AsString()); }
// Succeeds only for a VT_ERROR variant, because no other type converts to VT_ERROR.
HRESULT OleVariant::AsError() const { return Converted(VT_ERROR).FScalar.Code; }

ComPtr<IDispatch> OleVariant::AsDispatch() const
{
    // A VT_DISPATCH variant's FInterface was stored from an IDispatch pointer, so this cast down
    // returns that same interface.
    return static_cast<IDispatch*>(Converted(VT_DISPATCH).FInterface.Get());
}

ComPtr<IUnknown> OleVariant::AsUnknown() const { return Converted(VT_UNKNOWN).FInterface; }

TSafeArray* OleVariant::Array() { return FArray.get(); }
const TSafeArray* OleVariant::Array() const { return FArray.get(); }

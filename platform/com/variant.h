#pragma once
// OleVariant: the self-describing value of automation (VARIANT). It holds one
// value of the types below and converts between them by the rules of OLE
// automation (VariantChangeType): numbers round to integers half to even and
// fail with DISP_E_OVERFLOW out of range; texts parse as numbers (the
// locale's decimal separator or "."), as "True"/"False" or as dates; an empty
// variant is 0, false or "". Values are copied deeply (texts and arrays) or
// shared by reference (interfaces). A VT_BYREF variant points to storage the
// caller owns and reads and writes through it.

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/hresult.h"
#include "platform/com/word_bool.h"
#include "platform/text/date_time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using VARTYPE = uint16_t;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_I1 = 16;
inline constexpr VARTYPE VT_UI1 = 17;
// Codes of automation types that an OleVariant does not hold but a client
// may name.
inline constexpr VARTYPE VT_UI2 = 18;
inline constexpr VARTYPE VT_UI4 = 19;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_VECTOR = 0x1000;
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

// An automation date (VT_DATE): days since 30.12.1899, as TDateTime. A type
// of its own so that the dispatch tables tell it from a Double.
struct DATE {
    TDateTime Value = 0;
};

class TSafeArray;

// Frees an array (defined where TSafeArray is complete).
struct TSafeArrayDeleter {
    void operator()(TSafeArray* array) const;
};

class OleVariant {
public:
    OleVariant() = default;
    OleVariant(int16_t value);
    OleVariant(int32_t value);
    OleVariant(uint8_t value);
    OleVariant(float value);
    OleVariant(double value);
    OleVariant(bool value);
    OleVariant(WordBool value);
    OleVariant(DATE value);
    OleVariant(std::u16string value);
    OleVariant(const char16_t* value);
    OleVariant(const char*) = delete;  // say u"..." or FromUtf8
    // An interface reference (VT_DISPATCH or VT_UNKNOWN; a null one too).
    OleVariant(IDispatch* value);
    OleVariant(IUnknown* value);
    template <class I>
    OleVariant(const ComPtr<I>& value) : OleVariant(value.Get())
    {
    }
    // A safe array (VT_ARRAY with the array's element type).
    OleVariant(TSafeArray value);

    OleVariant(const OleVariant& other);
    OleVariant(OleVariant&& other) noexcept;
    OleVariant& operator=(const OleVariant& other);
    OleVariant& operator=(OleVariant&& other) noexcept;
    ~OleVariant();

    static OleVariant FromUtf8(std::string_view text);
    static OleVariant Null();
    static OleVariant Error(HRESULT code);
    // The marker of an omitted optional argument (VT_ERROR, DISP_E_PARAMNOTFOUND).
    static OleVariant Missing();

    // By-reference variants (VT_BYREF | type) over storage the caller owns
    // and keeps alive while the variant is used.
    static OleVariant ByRef(int16_t* target);
    static OleVariant ByRef(int32_t* target);
    static OleVariant ByRef(uint8_t* target);
    static OleVariant ByRef(float* target);
    static OleVariant ByRef(double* target);
    static OleVariant ByRef(WordBool* target);
    static OleVariant ByRef(DATE* target);
    static OleVariant ByRef(std::u16string* target);
    static OleVariant ByRef(IDispatch** target);
    static OleVariant ByRef(IUnknown** target);
    static OleVariant ByRef(OleVariant* target);

    VARTYPE Type() const { return FType; }
    bool IsEmpty() const { return FType == VT_EMPTY; }
    bool IsNull() const { return FType == VT_NULL; }
    bool IsByRef() const { return (FType & VT_BYREF) != 0; }
    bool IsArray() const { return (FType & VT_ARRAY) != 0; }
    bool IsMissing() const;

    // The value converted to a type; raise EOleSysError (DISP_E_TYPEMISMATCH,
    // DISP_E_OVERFLOW) when the conversion fails.
    int16_t AsInt16() const;
    int32_t AsInt32() const;
    uint8_t AsByte() const;
    float AsSingle() const;
    double AsDouble() const;
    DATE AsDate() const;
    WordBool AsWordBool() const;
    bool AsBool() const { return bool(AsWordBool()); }
    std::u16string AsString() const;
    std::string AsUtf8() const;
    ComPtr<IDispatch> AsDispatch() const;
    ComPtr<IUnknown> AsUnknown() const;
    // The code of a VT_ERROR variant.
    HRESULT AsError() const;

    // The array of a VT_ARRAY variant; null for any other.
    TSafeArray* Array();
    const TSafeArray* Array() const;

    // A VT_BYREF variant's target as a value of its own; any other variant
    // unchanged.
    OleVariant Dereferenced() const;
    // Writes Value, converted to the target's type, through a VT_BYREF
    // variant (DISP_E_TYPEMISMATCH for a variant that is not by reference).
    HRESULT SetReferenced(const OleVariant& value) const;

    void Clear();

private:
    friend HRESULT VariantChangeType(OleVariant& dest, const OleVariant& source, VARTYPE type);

    static OleVariant MakeRef(VARTYPE type, void* target);
    void CopyFrom(const OleVariant& other);
    // Converts to Type, raising on failure.
    OleVariant Converted(VARTYPE type) const;

    VARTYPE FType = VT_EMPTY;
    union {
        int16_t I2;
        int32_t I4;
        uint8_t UI1;
        float R4;
        double R8;
        HRESULT Code;
        void* Ref;
    } FScalar{};
    std::u16string FString;
    ComPtr<IUnknown> FInterface;
    std::unique_ptr<TSafeArray, TSafeArrayDeleter> FArray;
};

// Dest := Source converted to Type (a plain type, VT_VARIANT, or an array type
// equal to the source's). Dest is left unchanged when the conversion fails.
HRESULT VariantChangeType(OleVariant& dest, const OleVariant& source, VARTYPE type);

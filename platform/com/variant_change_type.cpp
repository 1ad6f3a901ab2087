// The conversion rules of OleVariant (VariantChangeType) and the texts they
// read and write: numbers in general format with the locale's decimal
// separator, "True"/"False", and dates as "dd.mm.yyyy h:mm:ss".

#include "platform/com/variant.h"

#include "platform/com/safe_array.h"
#include "platform/text/decimal_reader.h"
#include "platform/text/float_text.h"
#include "platform/text/rounding.h"
#include "platform/text/trim.h"
#include "platform/text/wide_string.h"

#include <QDate>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// The source of a conversion, its value taken out of the variant.
struct TValue {
    VARTYPE Type = VT_EMPTY;
    // Booleans arrive as -1 or 0; VT_EMPTY leaves 0, which is how an empty variant reads as 0 and
    // false.
    int64_t Int = 0;     // VT_I2, VT_I4, VT_UI1, VT_BOOL
    double Real = 0;     // VT_R4, VT_R8, VT_DATE
    std::u16string Text; // VT_BSTR
    ComPtr<IUnknown> Interface;
    HRESULT Code = 0;    // VT_ERROR
};

// VT_EMPTY counts as integral, so it converts to numbers through Int, which stays 0.
bool IsIntegral(VARTYPE t) { return t == VT_EMPTY || t == VT_I2 || t == VT_I4 || t == VT_UI1 || t == VT_BOOL; }
bool IsReal(VARTYPE t) { return t == VT_R4 || t == VT_R8 || t == VT_DATE; }

// Dates that a VT_DATE can hold: the years 100 to 9999.
constexpr double MinDate = -657434.0;
// ToDate accepts values from MinDate up to but not including MaxDate.
constexpr double MaxDate = 2958466.0;

// Reads a number: blanks around it, a sign, digits with at most one decimal
// point (the locale's separator or ".") that may stand at either end of them,
// an exponent. DISP_E_TYPEMISMATCH for other text, DISP_E_OVERFLOW for a
// number beyond the Double range; one too small for it reads as zero.
HRESULT ParseNumber(std::u16string_view text, double& value)
{
    switch (ReadDecimal(WideToUtf8(text), value, TDecimalPoint::DigitsEitherSide)) {
    case TDecimalRead::Number:
    case TDecimalRead::Underflow: return S_OK;
    case TDecimalRead::Overflow: return DISP_E_OVERFLOW;
    case TDecimalRead::NotNumber: break;
    }
    return DISP_E_TYPEMISMATCH;
}

std::optional<bool> ParseBoolean(std::u16string_view text)
{
    // Blanks are trimmed and ASCII letters lowered, so " TRUE " and "False" both match.
    std::string s = Trim(WideToUtf8(text));
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    return std::nullopt;
}

// Reads the unsigned decimal number at S[I], advancing I; -1 when none.
int ReadInt(const std::string& s, size_t& i, size_t maxDigits)
{
    int value = 0;
    size_t n = 0;
    for (; i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++n)
        value = value * 10 + (s[i] - '0');
    return n == 0 ? -1 : value;
}

// Reads "d.m.yyyy" or "yyyy-m-d", optionally followed by " h:mm" or
// " h:mm:ss".
std::optional<double> ParseDate(std::u16string_view text)
{
    const std::string s = Trim(WideToUtf8(text));
    size_t i = 0;
    TDateTimeParts parts;
    const int first = ReadInt(s, i, 4);
    if (first < 0 || i >= s.size())
        return std::nullopt;
    // The separator is whatever follows the first number, and the second number must be followed
    // by the same character; only '.' or '-' is accepted below.
    const char sep = s[i++];
    const int second = ReadInt(s, i, 2);
    if (second < 0 || i >= s.size() || s[i++] != sep)
        return std::nullopt;
    const int third = ReadInt(s, i, 4);
    if (third < 0)
        return std::nullopt;
    // The separator sets the field order: "31.12.2023" and "2023-12-31" both give day 31, month
    // 12, year 2023.
    if (sep == '.')
        parts.Day = first, parts.Month = second, parts.Year = third;
    else if (sep == '-')
        parts.Year = first, parts.Month = second, parts.Day = third;
    else
        return std::nullopt;
    // Years below 100 are refused rather than widened, so "1.1.99" is not a date.
    if (!QDate::isValid(parts.Year, parts.Month, parts.Day) || parts.Year < 100)
        return std::nullopt;
    // A date without a time part means midnight.
    parts.Hour = parts.Minute = parts.Second = 0;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T')
            return std::nullopt;
        // Any run of blanks or 'T' may separate date and time, so "2023-12-31T08:05" gives
        // 8:05:00.
        while (i < s.size() && (s[i] == ' ' || s[i] == 'T'))
            ++i;
        parts.Hour = ReadInt(s, i, 2);
        if (parts.Hour < 0 || parts.Hour > 23 || i >= s.size() || s[i++] != ':')
            return std::nullopt;
        parts.Minute = ReadInt(s, i, 2);
        if (parts.Minute < 0 || parts.Minute > 59)
            return std::nullopt;
        if (i < s.size()) {
            if (s[i++] != ':')
                return std::nullopt;
            parts.Second = ReadInt(s, i, 2);
            if (parts.Second < 0 || parts.Second > 59)
                return std::nullopt;
        }
        // Anything after the minutes or seconds makes the whole text invalid, e.g. "8:05:00 pm".
        if (i != s.size())
            return std::nullopt;
    }
    return EncodeDateTime(parts);
}

std::u16string FormatDate(double value)
{
    const TDateTimeParts p = DecodeDateTime(value);
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", p.Day, p.Month, p.Year);
    std::string out = text;
    // The time is added only when it is not midnight, with the hour unpadded, e.g. "31.12.2023
    // 8:05:00"; ParseDate reads this form back.
    if (p.Hour != 0 || p.Minute != 0 || p.Second != 0) {
        std::snprintf(text, sizeof text, " %d:%02d:%02d", p.Hour, p.Minute, p.Second);
        out += text;
    }
    return Utf8ToWide(out);
}

HRESULT ToReal(const TValue& v, double& out)
{
    // Empty and boolean sources read as numbers too: empty is 0 and true is -1.
    if (IsIntegral(v.Type)) {
        out = static_cast<double>(v.Int);
        return S_OK;
    }
    if (IsReal(v.Type)) {
        out = v.Real;
        return S_OK;
    }
    // Null, error and interface sources end in DISP_E_TYPEMISMATCH.
    if (v.Type == VT_BSTR)
        return ParseNumber(v.Text, out);
    return DISP_E_TYPEMISMATCH;
}

// Integers in [Low, High]; reals and texts round half to even.
HRESULT ToInteger(const TValue& v, int64_t low, int64_t high, int64_t& out)
{
    if (IsIntegral(v.Type)) {
        out = v.Int;
    } else {
        double x = 0;
        const HRESULT hr = ToReal(v, x);
        if (FAILED(hr))
            return hr;
        // NaN has no integer value, so it is reported as overflow.
        if (std::isnan(x))
            return DISP_E_OVERFLOW;
        out = RoundToInt64(x);
    }
    // 2.5 to VT_I2 gives 2 and 3.5 gives 4; 40000 to VT_I2, or true (-1) to VT_UI1, fails with
    // DISP_E_OVERFLOW.
    return out < low || out > high ? DISP_E_OVERFLOW : S_OK;
}

HRESULT ToBoolean(const TValue& v, bool& out)
{
    if (v.Type == VT_BSTR) {
        // The words are tried first, and other text falls through to ParseNumber: "0" is false,
        // "2.5" is true and "yes" gives DISP_E_TYPEMISMATCH.
        if (const std::optional<bool> b = ParseBoolean(v.Text)) {
            out = *b;
            return S_OK;
        }
    }
    double x = 0;
    const HRESULT hr = ToReal(v, x);
    if (SUCCEEDED(hr))
        out = x != 0;
    return hr;
}

HRESULT ToText(const TValue& v, std::u16string& out)
{
    switch (v.Type) {
    case VT_EMPTY: out.clear(); return S_OK;
    case VT_I2:
    case VT_I4:
    case VT_UI1: out = Utf8ToWide(std::to_string(v.Int)); return S_OK;
    // Any nonzero Int gives "True", not only -1.
    case VT_BOOL: out = v.Int != 0 ? u"True" : u"False"; return S_OK;
    case VT_R4: out = Utf8ToWide(FloatToStrF(v.Real, ffGeneral, 7, 0)); return S_OK;
    case VT_R8: out = Utf8ToWide(FloatToStrF(v.Real, ffGeneral, 15, 0)); return S_OK;
    case VT_DATE: out = FormatDate(v.Real); return S_OK;
    case VT_BSTR: out = v.Text; return S_OK;
    }
    // VT_NULL, VT_ERROR and interfaces have no text form.
    return DISP_E_TYPEMISMATCH;
}

HRESULT ToDate(const TValue& v, double& out)
{
    // Text becomes a date only through ParseDate: the text "45000" is DISP_E_TYPEMISMATCH, while
    // the number 45000 is accepted.
    if (v.Type == VT_BSTR) {
        const std::optional<double> d = ParseDate(v.Text);
        if (!d)
            return DISP_E_TYPEMISMATCH;
        out = *d;
        return S_OK;
    }
    const HRESULT hr = ToReal(v, out);
    if (FAILED(hr))
        return hr;
    // Numbers outside the range, and NaN, fail the comparison and give DISP_E_OVERFLOW.
    return out >= MinDate && out < MaxDate ? S_OK : DISP_E_OVERFLOW;
}

HRESULT ToInterface(const TValue& v, const IID& iid, ComPtr<IUnknown>& out)
{
    // An empty variant and a null interface both convert to a null pointer without any query.
    if (v.Type == VT_EMPTY || ((v.Type == VT_DISPATCH || v.Type == VT_UNKNOWN) && !v.Interface)) {
        out.Reset();
        return S_OK;
    }
    if (v.Type != VT_DISPATCH && v.Type != VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;
    void* p = nullptr;
    // The query also narrows a VT_UNKNOWN to IDispatch; an object without that interface gives
    // DISP_E_TYPEMISMATCH, not E_NOINTERFACE.
    if (FAILED(v.Interface->QueryInterface(iid, &p)))
        return DISP_E_TYPEMISMATCH;
    // The pointer QueryInterface gives is of the asked interface; both
    // IDispatch and IUnknown start with the IUnknown functions.
    out = iid == IDispatch::Iid ? ComPtr<IUnknown>::Attach(static_cast<IDispatch*>(p))
                                : ComPtr<IUnknown>::Attach(static_cast<IUnknown*>(p));
    return S_OK;
}

} // namespace

HRESULT VariantChangeType(OleVariant& dest, const OleVariant& source, VARTYPE type)
{
    // Src is a dereferenced copy, so a by-reference source is read through its pointer and Dest
    // may be the same object as Source.
    const OleVariant src = source.Dereferenced();
    if ((type & VT_BYREF) != 0)
        return DISP_E_BADVARTYPE;
    // VT_VARIANT copies the already dereferenced value unchanged, and VT_EMPTY clears Dest.
    if (type == VT_VARIANT || type == VT_EMPTY) {
        dest = type == VT_VARIANT ? src : OleVariant();
        return S_OK;
    }
    if (src.IsArray() || (type & VT_ARRAY) != 0) {
        // Arrays convert only to their exact type: VT_ARRAY|VT_I4 to VT_ARRAY|VT_R8 fails, and no
        // element is ever converted.
        if (src.FType != type)
            return DISP_E_TYPEMISMATCH;
        dest = src;
        return S_OK;
    }

    TValue v;
    v.Type = src.FType;
    // VT_EMPTY and VT_NULL have no case and keep TValue's defaults; booleans share the I2 member
    // with VT_I2.
    switch (src.FType) {
    case VT_I2:
    case VT_BOOL: v.Int = src.FScalar.I2; break;
    case VT_I4: v.Int = src.FScalar.I4; break;
    case VT_UI1: v.Int = src.FScalar.UI1; break;
    case VT_R4: v.Real = src.FScalar.R4; break;
    case VT_R8:
    case VT_DATE: v.Real = src.FScalar.R8; break;
    case VT_BSTR: v.Text = src.FString; break;
    case VT_DISPATCH:
    case VT_UNKNOWN: v.Interface = src.FInterface; break;
    case VT_ERROR: v.Code = src.FScalar.Code; break;
    }

    HRESULT hr = S_OK;
    // Each failure returns before the final move into Dest, which is how Dest stays unchanged.
    OleVariant result;
    switch (type) {
    case VT_NULL:
        if (v.Type != VT_NULL)
            return DISP_E_TYPEMISMATCH;
        result = OleVariant::Null();
        break;
    case VT_ERROR:
        if (v.Type != VT_ERROR)
            return DISP_E_TYPEMISMATCH;
        result = OleVariant::Error(v.Code);
        break;
    case VT_I2:
    case VT_I4:
    case VT_UI1: {
        int64_t i = 0;
        if (type == VT_I2)
            hr = ToInteger(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), i);
        else if (type == VT_I4)
            hr = ToInteger(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), i);
        else
            hr = ToInteger(v, 0, 255, i);
        if (FAILED(hr))
            return hr;
        if (type == VT_I2)
            result = static_cast<int16_t>(i);
        else if (type == VT_I4)
            result = static_cast<int32_t>(i);
        else
            result = static_cast<uint8_t>(i);
        break;
    }
    case VT_R4:
    case VT_R8: {
        double x = 0;
        if (FAILED(hr = ToReal(v, x)))
            return hr;
        if (type == VT_R8) {
            result = x;
        } else {
            // Finite values beyond the float range fail, e.g. 1e39; infinities and NaN pass
            // through the cast.
            if (std::isfinite(x) && std::abs(x) > std::numeric_limits<float>::max())
                return DISP_E_OVERFLOW;
            result = static_cast<float>(x);
        }
        break;
    }
    case VT_DATE: {
        double x = 0;
        if (FAILED(hr = ToDate(v, x)))
            return hr;
        result = DATE{x};
        break;
    }
    case VT_BOOL: {
        bool b = false;
        if (FAILED(hr = ToBoolean(v, b)))
            return hr;
        result = b;
        break;
    }
    case VT_BSTR: {
        std::u16string text;
        if (FAILED(hr = ToText(v, text)))
            return hr;
        result = std::move(text);
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        ComPtr<IUnknown> p;
        // A VT_DISPATCH target asks the source for IDispatch, so a VT_UNKNOWN object that lacks it
        // fails here.
        if (FAILED(hr = ToInterface(v, type == VT_DISPATCH ? IDispatch::Iid : IUnknown::Iid, p)))
            return hr;
        // Building from an IDispatch pointer is what gives the result the type VT_DISPATCH.
        if (type == VT_DISPATCH)
            result = static_cast<IDispatch*>(p.Get());
        else
            result = p.Get();
        break;
    }
    // Codes an OleVariant does not hold, such as VT_I1, VT_UI2 or VT_I8, give DISP_E_BADVARTYPE.
    default: return DISP_E_BADVARTYPE;
    }
    dest = std::move(result);
    return S_OK;
}

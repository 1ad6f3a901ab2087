#pragma once
// The program's text formatter: Format("Пункт %s: %.3f м", {name, length}).
//
// A pattern is literal text with directives
//   "%" [index ":"] ["-"] [width] ["." precision] type
// and "%%" for a percent sign. Arguments are taken in order; an index
// (from 0) jumps to that argument and the following directives go on from
// there. "-" pads on the right instead of the left; width is the least
// number of characters (never cuts). Index, width and precision may be "*":
// the next argument, an integer, gives the number (a negative width or
// precision counts as none). Types, in either case:
//   d  integer in decimal; precision = least digits, zeros in front
//   u  integer in decimal as unsigned (32 bits for int arguments)
//   x  integer in upper-case hexadecimal, precision as for d; negative
//      values as unsigned ("FFFFFFFF" for an int -1)
//   e  float "-d.ddd...E+ddd"; precision = significant digits (15)
//   f  float "-ddd.ddd"; precision = decimals (2)
//   g  float, shorter of fixed and scientific; precision = digits (15)
//   n  float as f with group separators
//   m  float as money in the locale's currency format; precision = decimals
//      (the locale's)
//   p  pointer as 16 upper-case hexadecimal digits
//   s  string or character; precision = most characters kept
// Floats use the user's decimal separator. Widths and precisions count
// characters, not bytes.
//
// Patterns may come from users and files: any mismatch (missing argument,
// wrong argument type, unknown directive, a width or precision above
// MaxFormatFieldSize) raises EConvertError, whatever the pattern.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Largest width or precision a directive may ask for.
constexpr int MaxFormatFieldSize = 4096;

// One argument of Format: an integer, a float, a string or a pointer.
// Built implicitly from the value, so that argument lists are brace lists.
class FormatArg {
public:
    enum class TKind {
        Integer, // 32-bit signed
        Int64,
        UInt64,
        Float,
        String,
        Pointer,
    };

    FormatArg(int Value) : kind_(TKind::Integer), bits_(static_cast<std::uint64_t>(static_cast<std::int64_t>(Value))) {}
    FormatArg(unsigned Value) : kind_(TKind::Int64), bits_(Value) {}
    FormatArg(long Value) : kind_(TKind::Int64), bits_(static_cast<std::uint64_t>(Value)) {}
    FormatArg(long long Value) : kind_(TKind::Int64), bits_(static_cast<std::uint64_t>(Value)) {}
    FormatArg(unsigned long Value) : kind_(TKind::UInt64), bits_(Value) {}
    FormatArg(unsigned long long Value) : kind_(TKind::UInt64), bits_(Value) {}
    FormatArg(double Value) : kind_(TKind::Float), float_(Value) {}
    FormatArg(long double Value) : kind_(TKind::Float), float_(Value) {}
    FormatArg(char Value) : kind_(TKind::String), text_(1, Value) {}
    // A null C string is the empty string.
    FormatArg(const char* Value) : kind_(TKind::String), text_(Value ? Value : "") {}
    FormatArg(std::string Value) : kind_(TKind::String), text_(std::move(Value)) {}
    FormatArg(std::string_view Value) : kind_(TKind::String), text_(Value) {}
    FormatArg(const void* Value) : kind_(TKind::Pointer), bits_(reinterpret_cast<std::uintptr_t>(Value)) {}
    FormatArg(std::nullptr_t) : kind_(TKind::Pointer) {}
    // No directive takes a Boolean: say which text it should be.
    FormatArg(bool) = delete;

    TKind Kind() const { return kind_; }
    // An integer or pointer argument as 64 bits (two's complement).
    std::uint64_t Bits() const { return bits_; }
    long double Float() const { return float_; }
    const std::string& Text() const { return text_; }

private:
    TKind kind_;
    std::uint64_t bits_ = 0;
    long double float_ = 0;
    std::string text_;
};

// Pattern with its directives replaced by the formatted Args.
std::string Format(std::string_view Pattern, std::initializer_list<FormatArg> Args);
std::string Format(std::string_view Pattern, std::span<const FormatArg> Args);

/*
 * Expands a Format pattern in one left-to-right pass: TFormatter copies literal text, reads each
 * directive into a TDirective, converts the argument that directive selects by its type, and pads
 * the result with blanks to the width. All steps share two cursors, at_ in the pattern and next_
 * in the arguments. So a directive is read in full, including any "*" counts that consume
 * arguments and any index that moves next_, before NextArg takes its value. Every mismatch ends in
 * Invalid, which throws EConvertError.
 */
#include "platform/text/format.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

#include "platform/system/exceptions.h"
#include "platform/text/float_decimal.h"
#include "platform/text/float_text.h"
#include "platform/text/locale_format.h"
#include "platform/text/utf8_text.h"

namespace {

std::string Hex(std::uint64_t Value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[Value % 16]);
        Value /= 16;
    } while (Value != 0);
    return text;
}

std::string ZeroPadded(std::string Digits, int Least)
{
    if (static_cast<int>(Digits.size()) < Least)
        Digits.insert(0, Least - Digits.size(), '0');
    return Digits;
}

struct TDirective {
    bool LeftJustify = false;
    int Width = 0;
    std::optional<int> Precision;
    char Type = 0; // lower case
};

// One run over a pattern, taking arguments as the directives ask.
class TFormatter {
public:
    TFormatter(std::string_view pattern, std::span<const FormatArg> args) : pattern_(pattern), args_(args) {}

    std::string Run()
    {
        std::string out;
        while (at_ < pattern_.size()) {
            // find gives npos when no '%' is left; min turns that into the end, so the rest is
            // copied as literal text.
            const size_t percent = std::min(pattern_.find('%', at_), pattern_.size());
            out.append(pattern_.substr(at_, percent - at_));
            at_ = percent;
            if (at_ == pattern_.size())
                break;
            ++at_;
            if (Peek() == '%') {
                ++at_;
                out += '%';
                continue;
            }
            const TDirective directive = ReadDirective();
            // A '%' that ends the pattern leaves Type 0, so it raises EConvertError either in
            // NextArg or in Convert, like any other bad directive.
            std::string text = Convert(directive, NextArg());
            // Widths count characters, so the length comes from Utf8Length, not size(); a longer
            // text is never cut.
            const size_t length = Utf8Length(text);
            if (length < static_cast<size_t>(directive.Width)) {
                const std::string blanks(directive.Width - length, ' ');
                text = directive.LeftJustify ? text + blanks : blanks + text;
            }
            out += text;
        }
        return out;
    }

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError("Format '" + std::string(pattern_) + "' invalid or incompatible with argument");
    }

    char Peek() const { return at_ < pattern_.size() ? pattern_[at_] : '\0'; }

    const FormatArg& NextArg()
    {
        if (next_ >= args_.size())
            Invalid();
        return args_[next_++];
    }

    // Digits or "*" (the next argument); nullopt when neither stands here.
    // Numbers beyond the int range are held at its end.
    std::optional<long long> ReadCount()
    {
        if (Peek() == '*') {
            ++at_;
            const FormatArg& arg = NextArg();
            switch (arg.Kind()) {
            case FormatArg::TKind::Integer:
            case FormatArg::TKind::Int64:
                // A "*" argument of any integer kind is held inside the int range; a negative one
                // stays negative and later means no width or precision, or an invalid index.
                return std::clamp<long long>(static_cast<std::int64_t>(arg.Bits()), INT_MIN, INT_MAX);
            case FormatArg::TKind::UInt64:
                return std::min<std::uint64_t>(arg.Bits(), INT_MAX);
            default:
                Invalid();
            }
        }
        if (!std::isdigit(static_cast<unsigned char>(Peek())))
            return std::nullopt;
        long long value = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek())))
            value = std::min<long long>(value * 10 + (pattern_[at_++] - '0'), INT_MAX);
        return value;
    }

    // A width or precision: negative is none; too large is an error.
    int FieldSize(long long Count) const
    {
        // Counts above MaxFormatFieldSize throw, so "%5000s" is refused, while a "*" width of -3
        // gives width 0.
        if (Count > MaxFormatFieldSize)
            Invalid();
        return static_cast<int>(std::max(Count, 0LL));
    }

    TDirective ReadDirective()
    {
        TDirective directive;
        std::optional<long long> count = ReadCount();
        // A count followed by ':' is an index, not a width; it must name an existing argument and
        // moves next_ there, so "%1:s %s" takes arguments 1 and 2.
        if (count && Peek() == ':') {
            ++at_;
            if (*count < 0 || static_cast<unsigned long long>(*count) >= args_.size())
                Invalid();
            next_ = static_cast<size_t>(*count);
            count.reset();
        }
        // Only when the first count was an index, or absent, can "-" and a width follow; in "%5-d"
        // the "-" is read as the type and refused.
        if (!count) {
            if (Peek() == '-') {
                ++at_;
                directive.LeftJustify = true;
            }
            count = ReadCount();
        }
        directive.Width = FieldSize(count.value_or(0));
        if (Peek() == '.') {
            ++at_;
            // An empty count reads 0, so "%.d" means precision 0; a negative "*" precision leaves
            // Precision unset and the type's default applies.
            const long long precision = ReadCount().value_or(0);
            if (precision >= 0)
                directive.Precision = FieldSize(precision);
        }
        directive.Type = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
        if (at_ < pattern_.size())
            ++at_;
        return directive;
    }

    std::string Convert(const TDirective& Directive, const FormatArg& Arg) const
    {
        const FormatArg::TKind kind = Arg.Kind();
        const bool integer = kind == FormatArg::TKind::Integer || kind == FormatArg::TKind::Int64
            || kind == FormatArg::TKind::UInt64;
        const int precision = Directive.Precision.value_or(0);
        switch (Directive.Type) {
        case 'd':
        case 'u':
        case 'x': {
            if (!integer)
                Invalid();
            std::uint64_t magnitude = Arg.Bits();
            // Only 'd' on a signed kind prints a sign; UInt64 values and the 'u' and 'x' types
            // print the raw bits.
            const bool negative = Directive.Type == 'd' && kind != FormatArg::TKind::UInt64
                && static_cast<std::int64_t>(magnitude) < 0;
            // Unsigned negation gives the magnitude even for the least int64 (0 - 2^63 wraps to
            // 2^63); an int argument is stored sign-extended, so for 'u' and 'x' it is masked to
            // 32 bits, making -1 "FFFFFFFF" rather than sixteen F's.
            if (negative)
                magnitude = 0 - magnitude;
            else if (kind == FormatArg::TKind::Integer && Directive.Type != 'd')
                magnitude &= 0xFFFFFFFFu;
            const std::string digits = Directive.Type == 'x' ? Hex(magnitude) : std::to_string(magnitude);
            // Zeros pad after the sign: -42 with "%.5d" gives "-00042".
            return (negative ? "-" : "") + ZeroPadded(digits, precision);
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm':
            if (kind != FormatArg::TKind::Float)
                Invalid();
            return FloatText(Directive, Arg.Float());
        case 'p':
            if (kind != FormatArg::TKind::Pointer)
                Invalid();
            return ZeroPadded(Hex(Arg.Bits()), std::max<int>(precision, sizeof(void*) * 2));
        case 's':
            if (kind != FormatArg::TKind::String)
                Invalid();
            // Precision cuts at the character boundary Utf8Advance finds, not at a byte count.
            return Directive.Precision ? Arg.Text().substr(0, Utf8Advance(Arg.Text(), 0, size_t(precision))) : Arg.Text();
        default:
            Invalid();
        }
    }

    static std::string FloatText(const TDirective& Directive, long double Value)
    {
        const std::optional<int> precision = Directive.Precision;
        switch (Directive.Type) {
        case 'e':
            // 'e' and 'g' ask for at least three exponent digits, so 'g' of 1.5E20 reads "1.5E020"
            // with a '.' separator.
            return FloatToStrF(Value, ffExponent, precision.value_or(15), 3);
        case 'g':
            return FloatToStrF(Value, ffGeneral, precision.value_or(15), 3);
        case 'n':
            return FloatToStrF(Value, ffNumber, MaxFloatPrecision, precision.value_or(2));
        case 'm':
            return FloatToStrF(Value, ffCurrency, MaxFloatPrecision, precision.value_or(CurrencyFormat().Decimals));
        default:
            return FloatToStrF(Value, ffFixed, MaxFloatPrecision, precision.value_or(2));
        }
    }

    std::string_view pattern_;
    std::span<const FormatArg> args_;
    size_t at_ = 0;
    size_t next_ = 0;
};

} // namespace

std::string Format(std::string_view Pattern, std::initializer_list<FormatArg> Args)
{
    return Format(Pattern, std::span<const FormatArg>(Args.begin(), Args.size()));
}

std::string Format(std::string_view Pattern, std::span<const FormatArg> Args)
{
    return TFormatter(Pattern, Args).Run();
}

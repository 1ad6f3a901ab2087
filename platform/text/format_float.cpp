/*
 * Formats a number through a picture pattern of up to three ';' sections, for positive, negative
 * and zero values. FormatFloat chooses a section, and ReadPicture parses it into tokens and place
 * counts. NumberFor rounds the magnitude into the integer, fraction and exponent digits that
 * picture can show, and Render walks the tokens again to place those digits, literals and
 * separators. A value that rounds to zero is rerun through the zero section; empty patterns,
 * infinities, NaN and numbers with too many integer digits fall back to the general format.
 */
#include "platform/text/format_float.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/text/float_decimal.h"
#include "platform/text/float_text.h"
#include "platform/text/locale_format.h"

namespace {

// Significant digits shown outside scientific notation.
constexpr int PictureDigits = 15;
// More integer digits than these switch to the general format.
constexpr int MaxPictureIntegerDigits = 18;
constexpr int NoDecimalLimit = std::numeric_limits<int>::max();

struct TToken {
    enum TKind { Literal, IntegerPlace, Point, FractionPlace, Exponent } Kind;
    std::string Text;          // Literal: the text; Exponent: "E" or "e"
    bool AlwaysSigned = false; // Exponent: "E+"
    int Digits = 0;            // Exponent: least digits
};

// One section of a pattern, read into its parts.
struct TPicture {
    std::vector<TToken> Tokens;
    int IntegerPlaces = 0;
    int LeastIntegerDigits = 0;  // from the leftmost "0" before the point
    int FractionPlaces = 0;
    int LeastFractionDigits = 0; // up to the rightmost "0" after the point
    bool Grouped = false;
    bool Scientific = false;
};

void AddLiteral(TPicture& Picture, std::string_view Text)
{
    if (Picture.Tokens.empty() || Picture.Tokens.back().Kind != TToken::Literal)
        Picture.Tokens.push_back({TToken::Literal, {}});
    Picture.Tokens.back().Text.append(Text);
}

TPicture ReadPicture(std::string_view Section)
{
    TPicture picture;
    bool point = false;
    for (size_t i = 0; i < Section.size(); ++i) {
        const char c = Section[i];
        if (c == '\'' || c == '"') {
            // An unclosed quote runs to the end of the section.
            const size_t close = std::min(Section.find(c, i + 1), Section.size());
            AddLiteral(picture, Section.substr(i + 1, close - i - 1));
            i = close;
        } else if (picture.Scientific) {
            AddLiteral(picture, Section.substr(i, 1));
        } else if (c == '0' || c == '#') {
            if (point) {
                ++picture.FractionPlaces;
                if (c == '0')
                    picture.LeastFractionDigits = picture.FractionPlaces;
                picture.Tokens.push_back({TToken::FractionPlace, {}});
            } else {
                ++picture.IntegerPlaces;
                picture.Tokens.push_back({TToken::IntegerPlace, std::string(1, c)});
            }
        } else if (c == '.') {
            // Only the first '.' becomes a Point token; later ones are dropped, but the '0' and
            // '#' after them still count as fraction places.
            if (!point)
                picture.Tokens.push_back({TToken::Point, {}});
            point = true;
        } else if (c == ',') {
            // A ',' anywhere only turns grouping on; its position does not matter and it writes
            // nothing.
            picture.Grouped = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < Section.size()
                   && (Section[i + 1] == '+' || Section[i + 1] == '-')) {
            TToken exponent{TToken::Exponent, std::string(1, c), Section[i + 1] == '+'};
            i += 2;
            // Up to four '0's set the least exponent digits, and any further '0' becomes literal
            // text; "E-" signs only negative exponents.
            while (i < Section.size() && Section[i] == '0' && exponent.Digits < 4) {
                ++exponent.Digits;
                ++i;
            }
            --i;
            picture.Tokens.push_back(exponent);
            picture.Scientific = true;
        } else {
            AddLiteral(picture, Section.substr(i, 1));
        }
    }
    // The least integer digits run from the leftmost "0" to the point.
    int place = picture.IntegerPlaces;
    // Each '#' left of the leftmost '0' lowers place by one: "#,##0" has four integer places and
    // three '#' before the '0', so LeastIntegerDigits is 1.
    for (const TToken& token : picture.Tokens) {
        if (token.Kind != TToken::IntegerPlace)
            continue;
        if (token.Text == "0") {
            picture.LeastIntegerDigits = place;
            break;
        }
        --place;
    }
    return picture;
}

// The digits a picture shows for a magnitude.
struct TPictureNumber {
    std::string Integer;  // all integer digits, at least the least ones
    std::string Fraction; // the fraction digits shown
    int Exponent = 0;
    bool Zero = false;    // rounded to zero
    bool TooLong = false; // too many integer digits for the picture
};

char DigitAt(const TFloatRec& Rec, long long Place)
{
    return Place >= 0 && Place < static_cast<long long>(Rec.Digits.size()) ? Rec.Digits[Place] : '0';
}

TPictureNumber NumberFor(const TPicture& Picture, long double Magnitude)
{
    TPictureNumber number;
    TFloatRec rec;
    // Digits of rec before the point: in scientific notation the mantissa
    // has one per integer place (a zero gets at most one).
    long long split = 0;
    if (Picture.Scientific) {
        rec = FloatToDecimal(Magnitude, Picture.IntegerPlaces + Picture.FractionPlaces, NoDecimalLimit);
        // In scientific form the mantissa has exactly IntegerPlaces integer digits and the
        // exponent takes the rest: 1234.5 in "00.0E+0" rounds to "123" with Exponent 4, giving
        // Integer "12", Fraction "3" and exponent 2, so "12.3E+2".
        split = rec.Digits.empty() ? std::min(Picture.IntegerPlaces, 1) : Picture.IntegerPlaces;
        if (!rec.Digits.empty())
            number.Exponent = rec.Exponent - Picture.IntegerPlaces;
    } else {
        // Outside scientific form the value is rounded to 15 significant digits and to the
        // picture's fraction places, then split at its own exponent, so Integer may be empty for
        // values below 1.
        rec = FloatToDecimal(Magnitude, PictureDigits, Picture.FractionPlaces);
        if (rec.Exponent > MaxPictureIntegerDigits) {
            number.TooLong = true;
            return number;
        }
        split = rec.Exponent;
    }
    number.Zero = rec.Digits.empty();
    for (long long i = 0; i < split; ++i)
        number.Integer += DigitAt(rec, i);
    if (static_cast<int>(number.Integer.size()) < Picture.LeastIntegerDigits)
        number.Integer.insert(0, Picture.LeastIntegerDigits - number.Integer.size(), '0');
    // Fraction places past the last '0' show only up to the last nonzero digit: 1.2 in "0.0##"
    // gets fraction "200", cut to "2", while 1.25 keeps "25".
    int shown = Picture.LeastFractionDigits;
    for (int i = 0; i < Picture.FractionPlaces; ++i) {
        number.Fraction += DigitAt(rec, split + i);
        if (number.Fraction.back() != '0')
            shown = std::max(shown, i + 1);
    }
    number.Fraction.resize(shown);
    return number;
}

std::string ExponentText(const TToken& Token, int Exponent)
{
    std::string text = Token.Text;
    if (Exponent < 0)
        text += '-';
    else if (Token.AlwaysSigned)
        text += '+';
    const std::string digits = std::to_string(std::abs(Exponent));
    text.append(std::max<size_t>(Token.Digits, digits.size()) - digits.size(), '0');
    return text + digits;
}

std::string Render(const TPicture& Picture, const TPictureNumber& Number)
{
    const std::string group = Picture.Grouped && !Picture.Scientific ? GroupSeparator() : "";
    const int length = static_cast<int>(Number.Integer.size());
    std::string out;
    // Integer digits from place From down to place To (place 0 = units).
    auto putIntegers = [&](int from, int to) {
        for (int place = from; place >= to; --place) {
            out += Number.Integer[length - 1 - place];
            // Places count from the units digit, so a separator follows places 3, 6 and so on:
            // Integer "1234567" with a blank separator renders "1 234 567".
            if (place > 0 && place % 3 == 0)
                out += group;
        }
    };
    bool extraPut = false;
    int place = Picture.IntegerPlaces;
    size_t fraction = 0;
    for (const TToken& token : Picture.Tokens) {
        switch (token.Kind) {
        case TToken::Literal:
            out += token.Text;
            break;
        case TToken::IntegerPlace:
            --place;
            // Digits at places the picture lacks go out in full at its first integer place: 1234
            // in "0" writes "123" here and "4" at the '0'.
            if (!extraPut) {
                putIntegers(length - 1, Picture.IntegerPlaces);
                extraPut = true;
            }
            // A '#' place beyond the number's digits writes nothing; '0' places always have a
            // digit because Integer was padded to LeastIntegerDigits.
            if (place < length)
                putIntegers(place, place);
            break;
        case TToken::Point:
            if (!extraPut) {
                // With no integer places before the point, every integer digit goes out here, so
                // ".##" shows 12.5 as "12.5".
                putIntegers(length - 1, 0);
                extraPut = true;
            }
            // The separator appears only when some fraction digit shows, so 3 in "0.##" reads "3".
            if (!Number.Fraction.empty())
                out += DecimalSeparator();
            break;
        case TToken::FractionPlace:
            if (fraction < Number.Fraction.size())
                out += Number.Fraction[fraction];
            ++fraction;
            break;
        case TToken::Exponent:
            out += ExponentText(token, Number.Exponent);
            break;
        }
    }
    return out;
}

// The pattern's sections, at most three (a fourth is ignored); a quoted
// ";" does not separate.
std::vector<std::string_view> Sections(std::string_view Pattern)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < Pattern.size(); ++i) {
        const char c = Pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(Pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(Pattern.substr(start));
    if (sections.size() > 3)
        sections.resize(3);
    return sections;
}

} // namespace

std::string FormatFloat(std::string_view Pattern, long double Value)
{
    const std::vector<std::string_view> sections = Sections(Pattern);
    const auto general = [Value] { return FloatToStrF(Value, ffGeneral, PictureDigits, 0); };
    // sections[0] always exists, since Sections pushes the text after the last ';' even when it is
    // empty.
    if (sections[0].empty() || !std::isfinite(Value))
        return general();
    const bool hasNegative = sections.size() > 1 && !sections[1].empty();
    const bool hasZero = sections.size() > 2 && !sections[2].empty();

    size_t section = 0;
    if (Value < 0 && hasNegative)
        section = 1;
    else if (Value == 0 && hasZero)
        section = 2;
    TPicture picture = ReadPicture(sections[section]);
    TPictureNumber number = NumberFor(picture, std::fabs(Value));
    if (number.TooLong)
        return general();
    // A value rounding to zero, such as -0.001 in "0.00;(0.00);zero", switches to the zero section
    // ("zero"), or without one to the first section with 0 ("0.00"), so no minus is shown.
    if (number.Zero && section != 2) {
        section = hasZero ? 2 : 0;
        picture = ReadPicture(sections[section]);
        number = NumberFor(picture, 0);
    }
    // Only the first section gets a minus sign; a negative section writes its own marks, so -1.5
    // in "0.00;(0.00)" reads "(1.50)".
    const bool minus = section == 0 && Value < 0 && !number.Zero;
    return (minus ? "-" : "") + Render(picture, number);
}

#pragma once
// Numbers as text by a picture pattern: FormatFloat("#,##0.00", 1234.5)
// gives "1 234,50" in a Russian locale.
//
// Pattern characters:
//   0    a digit; "0" where the number has none
//   #    a digit where the number has one, else nothing
//   .    the decimal separator (the user's); later "." are ignored
//   ,    asks for group separators (the user's) between each three integer
//        digits; where and how often it stands does not matter
//   E+ E- e+ e-  scientific notation, the exponent with at least as many
//        digits as "0" follow (up to four); "E+" always signs the exponent,
//        "E-" only when it is negative; whatever follows is literal text
//   'x' "x"      literal text; any other character is literal too
//   ;    separates the sections for positive values, negative values and
//        zero
//
// The number is rounded (half away from zero) to as many decimals as there
// are placeholders after the point, or to a whole number without a point.
// The leftmost "0" before the point and the rightmost "0" after it bound the
// digits always shown; integer digits beyond the placeholders come out
// before the first of them. Outside scientific notation 15 significant
// digits are shown, the rest read "0".
//
// Sections: one applies to all values; with two, the second is for negative
// values; with three, the third is for zero. An empty negative or zero
// section means the first one. The negative section shows the magnitude (its
// text carries the sign); the first section shows a negative value with a
// minus in front. A value that rounds to zero is shown by the zero section
// (as 0) or, without one, by the first section without a minus. An empty
// first section or pattern, a value with more than 18 integer digits outside
// scientific notation, infinities and NaN come in the general format
// (FloatToStrF ffGeneral with 15 digits).

#include <string>
#include <string_view>

std::string FormatFloat(std::string_view Pattern, long double Value);

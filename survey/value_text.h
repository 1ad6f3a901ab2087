#pragma once
// The text rules of the model's grid and export accessors, in one place.
//
// Numbers show at the default number precision, angles at the default angle
// mode with zero-padded minutes and seconds; both give the empty text for
// an empty value. Typed text is trimmed; the empty text means "clear".

#include <string>

// The text of a length, coordinate or height; empty for NaN or UndefinedValue.
std::string NumberText(double Value);
// The text of an angle; empty for an undefined angle.
std::string AngleText(double Angle);

// The number in Text, the Double nearest to it: NaN for the empty text, 0
// for text that is no number.
double NumberFromText(const std::string& Text);
// The number a user typed, the Double nearest to it: NaN for the empty
// text; text that is no number raises EConvertError naming it, so that a
// typo is refused instead of read as 0.
double TypedNumber(const std::string& Text);
// The distance a user typed: as TypedNumber, and a negative number is
// refused with the same error, since no distance is negative.
double TypedLength(const std::string& Text);
// The angle in Text: EmptyValue for the empty text; raises EAngleError for
// text that is no angle.
double AngleFromText(const std::string& Text, double EmptyValue);

#pragma once
// Font faces: which installed face stands for a face name the program asks
// for, and the font a canvas draws with.
//
// Faces of the other system map onto what is installed: "MS Sans Serif" to
// "Microsoft Sans Serif", "Lucida Console" and "Courier New" to the
// fixed-pitch face; a face that is not installed becomes the sans-serif one.

#include <QFont>
#include <QString>

#include <string>

struct TFont;

// The face of the captions that controls draw in code: "Microsoft Sans
// Serif", or "Tahoma" when that family is not installed.
std::string DefaultFontName();

// Whether a font family of that name is installed (case-insensitive).
bool IsFontInstalled(const std::string& Name);

// Whether Name is installed or one of the faces mapped onto an installed one.
bool IsFontFaceKnown(const std::string& Name);

// The installed family that draws the face Name.
QString FontFamilyFor(const std::string& Name);

// The Qt font of Font, sized in pixels.
QFont ToQFont(const TFont& Font);

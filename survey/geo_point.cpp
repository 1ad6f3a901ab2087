/*
 * Supplies the base behaviour of a book point. The identifier comes from the book at construction,
 * or is -1 without one, and the setters just store. The getters form a chain: corrected values
 * defer to GetCalcPosition or GetCalcHeight, GetCalcPosition defers to GetPosition, and that
 * returns the stored position. Overriding one link in a derived class therefore changes every
 * getter above it, including the X, Y and height texts.
 */
#include "survey/geo_point.h"

#include "survey/value_text.h"
#include "survey/geodesy_book.h"

TCustomGeoPoint::TCustomGeoPoint(TGeodesyBook* Book)
    : Id(Book ? Book->NextId() : -1)
{
}

TCustomGeoPoint::~TCustomGeoPoint() = default;

void TCustomGeoPoint::SetPosition(const TModelPoint& P) { Position = P; }

void TCustomGeoPoint::SetHeight(double H) { Height = H; }

TModelPoint TCustomGeoPoint::GetCalcPosition() { return GetPosition(); }

double TCustomGeoPoint::GetCalcHeight() { return Height; }

TModelPoint TCustomGeoPoint::GetCorrectedPosition() { return GetCalcPosition(); }

TModelPoint TCustomGeoPoint::GetPosition() { return Position; }

double TCustomGeoPoint::GetCorrectedX() { return GetCalcPosition().X; }

double TCustomGeoPoint::GetCorrectedY() { return GetCalcPosition().Y; }

double TCustomGeoPoint::GetCorrectedH() { return GetCalcHeight(); }

std::string TCustomGeoPoint::GetDisplayName() const { return Number; }

void TCustomGeoPoint::SetNumber(const std::string& Text) { Number = Text; }

std::string TCustomGeoPoint::GetXText() { return NumberText(GetCalcPosition().X); }

std::string TCustomGeoPoint::GetYText() { return NumberText(GetCalcPosition().Y); }

std::string TCustomGeoPoint::GetHeightText() { return NumberText(GetCalcHeight()); }

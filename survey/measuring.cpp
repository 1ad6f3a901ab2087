/*
 * Gives the measuring its book and default bodies for two virtual accessors.
 */
#include "survey/measuring.h"

TMeasuring::TMeasuring(TGeodesyBook* Book)
    : Book(Book)
{
}

TMeasuring::~TMeasuring() = default;

void TMeasuring::SetVertAnglesAreFromZenith(bool) {}

double TMeasuring::GetHorzAngleCorrection() const { return HorzAngleCorrection; }

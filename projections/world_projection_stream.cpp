// The stored record of a world projection: the base record, then version 6
// with the figure of the earth and each parameter group behind a flag.
// Older records (versions 1 to 5) carry values that are no longer used; the
// reader skips them.

#include "projections/world_projection.h"

#include "foundation/streams/stream_values.h"

namespace {

constexpr int32_t WorldStreamVersion = 6;

void WriteGroup(TStream& Stream, bool Uses, std::initializer_list<double> Values)
{
    StreamWriteBoolean(Stream, Uses);
    if (Uses)
        for (double v : Values)
            StreamWriteDouble(Stream, v);
}

// Reads a group's Doubles into the fields; from version 4 on they follow a
// flag and are absent when it is off, before that they are always there.
void ReadGroup(TStream& Stream, int32_t Version, std::initializer_list<double*> Fields)
{
    if (Version >= 4 && !StreamReadBoolean(Stream))
        return;
    for (double* field : Fields)
        *field = StreamReadDouble(Stream);
}

void SkipDoubles(TStream& Stream, int Count) { StreamSkip(Stream, Count * 8); }

void SkipInteger(TStream& Stream) { StreamSkip(Stream, 4); }

} // namespace

void TWorldProjection::SaveToStream(TStream& Stream) const
{
    TProjection::SaveToStream(Stream);
    StreamWriteVersion(Stream, WorldStreamVersion);
    StreamWriteBoolean(Stream, IsSphere);
    if (IsSphere) {
        StreamWriteExtended(Stream, SphereRadius);
    } else {
        StreamWriteExtended(Stream, SemiMajorAxis);
        StreamWriteExtended(Stream, SemiMinorAxis);
    }
    WriteGroup(Stream, UsesCentralMeridian, {CentralMeridian});
    WriteGroup(Stream, UsesScaleFactor, {ScaleFactor});
    WriteGroup(Stream, UsesStandardParallel, {StandardParallel});
    WriteGroup(Stream, UsesParallels, {SouthParallel, NorthParallel});
    WriteGroup(Stream, UsesPolarRadius, {PolarRadius});
    WriteGroup(Stream, UsesImageRotation, {ImageRotation});
    WriteGroup(Stream, UsesCoefficients, {K1, K2});
    WriteGroup(Stream, UsesNewPole, {PoleLatitude, PoleLongitude});
}

void TWorldProjection::LoadFromStream(TStream& Stream)
{
    TProjection::LoadFromStream(Stream);
    int32_t v = 0;
    StreamReadVersion(Stream, v, WorldStreamVersion, "проекция");
    if (v <= 3)
        SkipInteger(Stream);
    if (v <= 2) {
        SemiMajorAxis = StreamReadExtended(Stream);
        SemiMinorAxis = StreamReadExtended(Stream);
        SkipInteger(Stream);
        SphereRadius = StreamReadExtended(Stream);
    } else {
        if (v == 3)
            SkipInteger(Stream);
        if (StreamReadBoolean(Stream)) {
            SphereRadius = StreamReadExtended(Stream);
        } else {
            SemiMajorAxis = StreamReadExtended(Stream);
            SemiMinorAxis = StreamReadExtended(Stream);
        }
    }
    ReadGroup(Stream, v, {&CentralMeridian});
    if (v <= 2)
        SkipDoubles(Stream, 2);
    ReadGroup(Stream, v, {&ScaleFactor});
    if (v <= 2)
        SkipDoubles(Stream, 2);
    ReadGroup(Stream, v, {&StandardParallel});
    ReadGroup(Stream, v, {&SouthParallel, &NorthParallel});
    if (v == 1)
        SkipDoubles(Stream, 1);
    ReadGroup(Stream, v, {&PolarRadius});
    if (v >= 6)
        ReadGroup(Stream, v, {&ImageRotation});
    if (v >= 4) {
        ReadGroup(Stream, v, {&K1, &K2});
        ReadGroup(Stream, v, {&PoleLatitude, &PoleLongitude});
    }
}

// The records of the points in a book file: the geo point record, the
// survey point part after it and the traverse point part after that. Every
// part starts with its own version; older versions lack the fields added
// later, which then keep the values a new point has.

#include "foundation/streams/stream_values.h"
#include "survey/custom_survey_point.h"
#include "survey/geo_point.h"
#include "survey/stored_enums.h"
#include "survey/traverse_point.h"

namespace {

// Each LoadFromStream passes its part's constant to StreamReadVersion; so far only the geo point
// part reads fields that depend on the stored version.
constexpr int32_t GeoPointVersion = 2;        // 2: KindDescription
constexpr int32_t SurveyPointVersion = 1;
constexpr int32_t TraversePointVersion = 1;

// The survey point part uses GeoPointName for its own version check too.
constexpr const char* GeoPointName = "съемочная точка";
constexpr const char* TraversePointName = "точка теодолитного хода";

} // namespace

// The field order here is the record layout; LoadFromStream reads it in the same order, and the
// derived parts write theirs after it.
void TCustomGeoPoint::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, GeoPointVersion);
    StreamWriteInteger(Stream, Id);
    StreamWriteDouble(Stream, Position.X);
    StreamWriteDouble(Stream, Position.Y);
    StreamWriteString(Stream, Number);
    StreamWriteDouble(Stream, Height);
    // A version 1 record ends after KindCode.
    StreamWriteInteger(Stream, KindCode);
    StreamWriteString(Stream, KindDescription);
}

void TCustomGeoPoint::LoadFromStream(TStream& Stream)
{
    int32_t version;
    StreamReadVersion(Stream, version, GeoPointVersion, GeoPointName);
    // The Id is stored so that links saved as ids, such as LinkedPointId, survey stations and
    // range links, can find this point again.
    Id = StreamReadInteger(Stream);
    Position.X = StreamReadDouble(Stream);
    Position.Y = StreamReadDouble(Stream);
    StreamReadString(Stream, Number);
    Height = StreamReadDouble(Stream);
    KindCode = StreamReadInteger(Stream);
    // Clearing KindDescription for a version 1 record stops an object that is loaded again from
    // keeping an older description.
    if (version >= 2)
        StreamReadString(Stream, KindDescription);
    else
        KindDescription.clear();
}

void TCustomSurveyPoint::SaveToStream(TStream& Stream) const
{
    TCustomGeoPoint::SaveToStream(Stream);
    StreamWriteVersion(Stream, SurveyPointVersion);
    StreamWriteDouble(Stream, DirAngle);
    StreamWriteDouble(Stream, Length);
    StreamWriteDouble(Stream, VertAngle);
    StreamWriteDouble(Stream, HorzAngle);
    // Role is stored as a single byte, so every role value must fit in a byte.
    StreamWriteByte(Stream, Role);
    StreamWriteDouble(Stream, VaneHeight);
}

void TCustomSurveyPoint::LoadFromStream(TStream& Stream)
{
    TCustomGeoPoint::LoadFromStream(Stream);
    int32_t version;
    StreamReadVersion(Stream, version, SurveyPointVersion, GeoPointName);
    DirAngle = StreamReadDouble(Stream);
    Length = StreamReadDouble(Stream);
    VertAngle = StreamReadDouble(Stream);
    HorzAngle = StreamReadDouble(Stream);
    // The role steers the walks along a traverse; no other value may enter.
    Role = StreamReadEnumByte(Stream, prAimingEndPoint);
    VaneHeight = StreamReadDouble(Stream);
}

// A traverse point record is the geo point part, then the survey point part, then this part, each
// with its own version.
void TTraversePoint::SaveToStream(TStream& Stream) const
{
    TCustomSurveyPoint::SaveToStream(Stream);
    StreamWriteVersion(Stream, TraversePointVersion);
    StreamWriteDouble(Stream, InstrumentHeight);
    StreamWriteDouble(Stream, BackLength);
    StreamWriteDouble(Stream, BackVertAngle);
    StreamWriteDouble(Stream, BackVaneHeight);
    // The F values and the Corrected coordinates are written as they stand, so a loaded point
    // shows them without recalculation.
    StreamWriteDouble(Stream, Fa);
    StreamWriteDouble(Stream, Fx);
    StreamWriteDouble(Stream, Fy);
    StreamWriteDouble(Stream, Fh);
    StreamWriteDouble(Stream, CorrectedX);
    StreamWriteDouble(Stream, CorrectedY);
    StreamWriteDouble(Stream, CorrectedH);
    // The link is stored as the linked point's id, not as a pointer.
    StreamWriteInteger(Stream, StoredPointId(LinkedPoint));
}

void TTraversePoint::LoadFromStream(TStream& Stream)
{
    TCustomSurveyPoint::LoadFromStream(Stream);
    int32_t version;
    StreamReadVersion(Stream, version, TraversePointVersion, TraversePointName);
    InstrumentHeight = StreamReadDouble(Stream);
    BackLength = StreamReadDouble(Stream);
    BackVertAngle = StreamReadDouble(Stream);
    BackVaneHeight = StreamReadDouble(Stream);
    Fa = StreamReadDouble(Stream);
    Fx = StreamReadDouble(Stream);
    Fy = StreamReadDouble(Stream);
    Fh = StreamReadDouble(Stream);
    CorrectedX = StreamReadDouble(Stream);
    CorrectedY = StreamReadDouble(Stream);
    CorrectedH = StreamReadDouble(Stream);
    // Only the id is kept after loading; the pointer stays null until LinkedPointId is resolved
    // against the book's loaded points.
    LinkedPoint = nullptr;
    LinkedPointId = StreamReadInteger(Stream);
}

// The records of the measurings in a book file: the measuring record that
// begins every survey and traverse record, and the survey part after it.

#include "foundation/streams/stream_values.h"
#include "survey/measuring.h"
#include "survey/record_counts.h"
#include "survey/survey.h"

namespace {

// Version 1 records end after AnglesAreLeft, so raising this needs a matching version check in
// LoadFromStream for the new field.
constexpr int32_t MeasuringVersion = 3;  // 2: Visible, 3: FixedXYZ
constexpr int32_t SurveyVersion = 1;

// These names go to StreamReadVersion together with the version each part expects.
constexpr const char* MeasuringName = "геодезическое измерение";
constexpr const char* SurveyName = "пикетажная съемка";

} // namespace

// The field order is the record layout; LoadFromStream reads it in the same order, and TSurvey
// appends its own part after it.
void TMeasuring::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, MeasuringVersion);
    StreamWriteString(Stream, Name);
    StreamWriteDouble(Stream, HorzAngleCorrection);
    StreamWriteDouble(Stream, VertAngleCorrection);
    StreamWriteDouble(Stream, LengthCorrection);
    StreamWriteBoolean(Stream, AnglesAreLeft);
    StreamWriteBoolean(Stream, Visible);
    StreamWriteBoolean(Stream, FixedXYZ);
}

void TMeasuring::LoadFromStream(TStream& Stream, bool /*DropLinks*/)
{
    int32_t version;
    // The stored version decides which of the later fields follow.
    StreamReadVersion(Stream, version, MeasuringVersion, MeasuringName);
    StreamReadString(Stream, Name);
    HorzAngleCorrection = StreamReadDouble(Stream);
    VertAngleCorrection = StreamReadDouble(Stream);
    LengthCorrection = StreamReadDouble(Stream);
    AnglesAreLeft = StreamReadBoolean(Stream);
    // Example: a version 2 record reads Visible but not FixedXYZ, which becomes false; a version 1
    // record loads visible and not fixed.
    Visible = version >= 2 ? StreamReadBoolean(Stream) : true;
    FixedXYZ = version >= 3 ? StreamReadBoolean(Stream) : false;
}

void TSurvey::SaveToStream(TStream& Stream) const
{
    // The measuring part comes first with its own version, then the survey part with
    // SurveyVersion, so each can gain fields on its own.
    TMeasuring::SaveToStream(Stream);
    StreamWriteVersion(Stream, SurveyVersion);
    StreamWriteDouble(Stream, Limb);
    StreamWriteDouble(Stream, InstrumentHeight);
    // The stations are stored as point ids; LoadFromStream keeps only these ids, not pointers.
    StreamWriteInteger(Stream, StoredPointId(FromStation));
    StreamWriteInteger(Stream, StoredPointId(AimingStation));
    // The count comes before the points so that loading knows how many point records follow.
    StreamWriteInteger(Stream, GetSurveyPointCount());
    for (const auto& point : SurveyPoints)
        point->SaveToStream(Stream);
}

void TSurvey::LoadFromStream(TStream& Stream, bool DropLinks)
{
    TMeasuring::LoadFromStream(Stream, DropLinks);
    int32_t version;
    StreamReadVersion(Stream, version, SurveyVersion, SurveyName);
    Limb = StreamReadDouble(Stream);
    InstrumentHeight = StreamReadDouble(Stream);
    // Pointers are cleared here; the stations are found again from FromStationId and
    // AimingStationId once the book's points are loaded.
    FromStation = nullptr;
    AimingStation = nullptr;
    FromStationId = StreamReadInteger(Stream);
    AimingStationId = StreamReadInteger(Stream);
    // With DropLinks the ids are still read, keeping the stream in step, and then discarded, so
    // the survey loads with no stations.
    if (DropLinks) {
        FromStationId = NoPointId;
        AimingStationId = NoPointId;
    }
    const int32_t count = StreamReadRecordCount(Stream);
    for (int32_t i = 0; i < count; ++i) {
        // Each point is made with this survey as its owner and then reads its own record.
        auto point = std::make_unique<TSurveyPoint>(this, Book);
        point->LoadFromStream(Stream);
        // Only survey points belong in a survey.
        if (point->Role != prSurveyPoint)
            RaiseStreamReadError();
        // A point is added only after the role check passes; if the check raises, the unique_ptr
        // frees the point.
        SurveyPoints.push_back(std::move(point));
    }
}

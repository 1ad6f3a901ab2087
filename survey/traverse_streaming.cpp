// The record of a field traverse in a book file: the measuring record, the
// traverse's values, its four special points, its stations, surveys and
// additional points, and (from version 2) its look on the plan.

#include "foundation/streams/stream_values.h"
#include "survey/additional_point.h"
#include "survey/additional_point_file.h"
#include "survey/field_traverse.h"
#include "survey/record_counts.h"
#include "survey/stored_enums.h"

#include <bit>
#include <memory>
#include <vector>

namespace {

constexpr int32_t TraverseVersion = 2;  // 2: Color and LineWidth

constexpr const char* TraverseName = "теодолитный ход";

// Reads a traverse point's record into Point, which must keep the role its
// place in the traverse gives it: the walks along the chain go by role.
void LoadTraversePoint(TTraversePoint& Point, TStream& Stream, TPointRole Role)
{
    Point.LoadFromStream(Stream);
    if (Point.Role != Role)
        RaiseStreamReadError();
}

} // namespace

void TFieldTraverse::SaveToStream(TStream& Stream) const
{
    TMeasuring::SaveToStream(Stream);
    StreamWriteVersion(Stream, TraverseVersion);
    StreamWriteDouble(Stream, Date);
    StreamWriteBoolean(Stream, IsAimingDirAngle);
    StreamWriteBoolean(Stream, VertAnglesAreFromZenith);
    StreamWriteDouble(Stream, AngleDiscrepancyLimit);
    StreamWriteDouble(Stream, LengthDiscrepancyLimit);
    StreamWriteDouble(Stream, HeightDiscrepancyLimit);
    StreamWriteDouble(Stream, AbsLengthDiscrepancy);
    StreamWriteDouble(Stream, AngleDiscrepancy);
    StreamWriteDouble(Stream, HeightDiscrepancy);
    StreamWriteDouble(Stream, RelativeLengthDiscrepancy);
    StreamWriteByte(Stream, FieldTraverseType);
    StreamWriteDouble(Stream, FullLength);
    AimingBeginPoint->SaveToStream(Stream);
    BeginPoint->SaveToStream(Stream);
    EndPoint->SaveToStream(Stream);
    AimingEndPoint->SaveToStream(Stream);
    StreamWriteInteger(Stream, GetStationCount());
    for (const auto& station : Stations)
        station->SaveToStream(Stream);
    StreamWriteInteger(Stream, GetSurveyCount());
    for (const auto& survey : Surveys)
        survey->SaveToStream(Stream);
    StreamWriteInteger(Stream, GetAdditionalPointCount());
    for (const auto& point : AdditionalPoints) {
        // A point whose position waits to be recomputed is computed first:
        // the record holds the place its measurements give, not the one it
        // had before its base points moved.
        point->GetPosition();
        SaveAdditionalPoint(*point, Stream);
    }
    StreamWriteInteger(Stream, std::bit_cast<int32_t>(Color));
    StreamWriteInteger(Stream, LineWidth);
}

void TFieldTraverse::LoadFromStream(TStream& Stream, bool DropLinks)
{
    TMeasuring::LoadFromStream(Stream, DropLinks);
    int32_t version;
    StreamReadVersion(Stream, version, TraverseVersion, TraverseName);
    Date = StreamReadDouble(Stream);
    IsAimingDirAngle = StreamReadBoolean(Stream);
    VertAnglesAreFromZenith = StreamReadBoolean(Stream);
    AngleDiscrepancyLimit = StreamReadDouble(Stream);
    LengthDiscrepancyLimit = StreamReadDouble(Stream);
    HeightDiscrepancyLimit = StreamReadDouble(Stream);
    AbsLengthDiscrepancy = StreamReadDouble(Stream);
    AngleDiscrepancy = StreamReadDouble(Stream);
    HeightDiscrepancy = StreamReadDouble(Stream);
    RelativeLengthDiscrepancy = StreamReadDouble(Stream);
    // Stored as it is: the end links come with the points, not from the type.
    FieldTraverseType = StreamReadEnumByte(Stream, FieldTraverseHanging);
    FullLength = StreamReadDouble(Stream);

    LoadTraversePoint(*AimingBeginPoint, Stream, prAimingBeginPoint);
    LoadTraversePoint(*BeginPoint, Stream, prBeginPoint);
    LoadTraversePoint(*EndPoint, Stream, prEndPoint);
    LoadTraversePoint(*AimingEndPoint, Stream, prAimingEndPoint);

    // The stored stations replace the list once all are read; they are made
    // without the book, so they use up no identifiers, and read their own.
    const int32_t stationCount = StreamReadRecordCount(Stream);
    if (stationCount > 0) {
        std::vector<std::unique_ptr<TTraversePoint>> stations;
        for (int32_t i = 0; i < stationCount; ++i) {
            TTraversePoint* source = stations.empty() ? BeginPoint.get() : stations.back().get();
            stations.push_back(std::make_unique<TTraversePoint>(source, nullptr, prStation, this));
            LoadTraversePoint(*stations.back(), Stream, prStation);
        }
        Stations = std::move(stations);
        EndPoint->SetSourceStation(Stations.back().get());
    }

    const int32_t surveyCount = StreamReadRecordCount(Stream);
    for (int32_t i = 0; i < surveyCount; ++i) {
        auto survey = std::make_unique<TSurvey>(Book, this);
        survey->LoadFromStream(Stream, false);
        Surveys.push_back(std::move(survey));
    }

    const int32_t pointCount = StreamReadRecordCount(Stream);
    for (int32_t i = 0; i < pointCount; ++i)
        LoadAdditionalPoint(Stream, *this);

    if (version >= 2) {
        Color = std::bit_cast<TColor>(StreamReadInteger(Stream));
        LineWidth = StreamReadInteger(Stream);
    }
}

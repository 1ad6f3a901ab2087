#pragma once
// TSurvey: a picket survey made from one standing point of a traverse,
// oriented on an aiming point, with its own list of survey points. It
// recomputes its points when the traverse changes and passes the change on
// to the surveys of later traverses that stand on or aim at its points.

#include "survey/measuring.h"
#include "survey/stored_links.h"
#include "survey/survey_point.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TFieldTraverse;

class TSurvey : public TMeasuring {
public:
    // A survey of Traverse; its creator adds it to the traverse's Surveys.
    // Readings are entered as left angles.
    TSurvey(TGeodesyBook* Book, TFieldTraverse* Traverse);
    ~TSurvey() override;

    TFieldTraverse* Traverse;
    TCustomGeoPoint* AimingStation = nullptr;  // the orientation point
    double Limb = 0;            // circle reading on the aiming station, radians
    double InstrumentHeight = NaN;
    std::vector<std::unique_ptr<TSurveyPoint>> SurveyPoints;
    // The stations' identifiers as read from a file, until the book
    // resolves them; -1 for none.
    int32_t FromStationId = -1;
    int32_t AimingStationId = -1;

    // The traverse's answer.
    bool GetVertAnglesAreFromZenith() const override;
    // The horizontal correction less the limb reading, so that angles are
    // counted from the aiming direction.
    double GetHorzAngleCorrection() const override;
    TComClass<TMeasuring> GetComClass() override;

    // The measuring record, then the limb, the instrument height, the
    // identifiers of the two stations and the points; points read are
    // appended. Read stations stay identifiers (FromStationId,
    // AimingStationId) until resolved.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream, bool DropLinks) override;
    // Sets both stations to what Lookup finds for the stored identifiers
    // (none when nothing is found) and forgets the identifiers. The
    // instrument height is kept as read.
    void ResolveStoredLinks(const TPointLookup& Lookup);

    TCustomGeoPoint* GetFromStation() const { return FromStation; }
    // Sets the standing point; the survey takes over the station's
    // instrument height while it has none of its own.
    void SetFromStation(TCustomGeoPoint* Point);

    TSurveyPoint* GetSurveyPoint(int Index) const;
    int GetSurveyPointCount() const;
    // Appends a new empty point and returns it.
    TSurveyPoint* AddSurveyPoint();

    // The direction its points' horizontal angles are turned from: from the
    // aiming station to the standing station, or without their positions
    // the traverse's own orientation; undefined when there is none.
    double GetOrientation();

    // Recomputes every point of the survey and what depends on them.
    // Without a standing point the points have no place (no position, no
    // height). A survey that computes from coordinates only keeps every
    // point's position and height and derives its measurements from them.
    void Recalculate();
    // Recomputes what depends on Point: the surveys of later traverses that
    // stand on or aim at it and the additional points linked to it. Points
    // are matched by Id. Followers are recalculated once each, in book
    // order, at the end of the outermost recalculation.
    void RecalculateDependents(TCustomGeoPoint* Point);

private:
    TCustomGeoPoint* FromStation = nullptr;
    // The orientation worked out once while Recalculate places the points,
    // when nothing it does can move the two stations.
    std::optional<double> FHeldOrientation;
    // The standing station's height and the instrument height the last
    // Recalculate placed the points with: a height a level sight offered
    // then follows when either changes, while a height given stands.
    struct TSightBasis {
        double StationHeight;
        double InstrumentHeight;
    };
    std::optional<TSightBasis> FSightBasis;
};

#pragma once
// TFieldTraverse: one field (theodolite) traverse of a survey book. The
// chain of stations from a begin point to an end point with their
// orientation points, the picket surveys made from its stations, the
// additional points fixed from its points, its type, the misclosures of the
// last adjustment with their limits, and its look on the plan.
//
// The station list holds the intermediate stations followed by one last
// element, the measured leg into the end point: its position is the end
// point as the measurements give it, while the end point itself holds the
// known coordinates. The user sees the list's count minus 1 stations.

#include "platform/drawing/colors.h"
#include "platform/text/date_time.h"
#include "survey/additional_point.h"
#include "survey/measuring.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"

#include "typelib/enums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The five types of a traverse are FieldTraverseConstants (typelib/enums.h):
// opened (known points to known points), locked (a polygon ending on its
// orientation point), closed (returning to its begin point), without
// adjoining angles (turned to fit the end) and hanging (no known end).

// An entry of a list of standing points offered to the user.
struct TStationListItem {
    std::string Text;
    TTraversePoint* Point;
};

class TFieldTraverse : public TMeasuring {
public:
    // A traverse with its four special points and one station, named
    // "Ход № " and the number it will have in Book ("Ход" without a book).
    // The creator adds it to the book.
    explicit TFieldTraverse(TGeodesyBook* Book);
    ~TFieldTraverse() override;

    TDateTime Date = 0;
    std::vector<std::unique_ptr<TTraversePoint>> Stations;
    std::vector<std::unique_ptr<TSurvey>> Surveys;
    std::unique_ptr<TTraversePoint> AimingBeginPoint;
    std::unique_ptr<TTraversePoint> BeginPoint;
    std::unique_ptr<TTraversePoint> EndPoint;
    std::unique_ptr<TTraversePoint> AimingEndPoint;
    std::vector<std::unique_ptr<TAdditionalPoint>> AdditionalPoints;
    bool IsAimingDirAngle = false;  // orientation given as direction angles
    bool VertAnglesAreFromZenith = false;
    double AbsLengthDiscrepancy = NaN;
    double AngleDiscrepancy = UndefinedValue;
    double HeightDiscrepancy = NaN;
    double RelativeLengthDiscrepancy = NaN;  // N of the relative misclosure 1/N
    double AngleDiscrepancyLimit = 1.0;      // minutes per square root of the angle count
    double LengthDiscrepancyLimit = 2000;    // the smallest allowed N
    double HeightDiscrepancyLimit = 50.0;    // millimetres per square root of kilometres
    double FullLength = 0;
    TColor Color = 0xFF0000;                 // blue
    int32_t LineWidth = 1;

    bool GetVertAnglesAreFromZenith() const override;
    void SetVertAnglesAreFromZenith(bool Value) override;
    TComClass<TMeasuring> GetComClass() override;

    // The measuring record, then the traverse's values, its points, surveys
    // and additional points. Reading expects the traverse as its
    // constructor made it: stored stations replace the one it has, surveys
    // and additional points are appended. References stay stored
    // identifiers until the book resolves them; DropLinks is not passed on
    // (the surveys of a traverse keep theirs).
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream, bool DropLinks) override;

    TTraversePoint* GetStation(int Index) const;
    // The count of the station list, the leg into the end point included.
    int GetStationCount() const;
    // Appends a new station measured from the last element (the begin point
    // when the list is empty); the end point is then measured from it.
    TTraversePoint* AddStation();
    // Links every point to its source again after the list changed:
    // aiming begin none, begin the aiming begin, each station the one
    // before (the first the begin point), the end point the last element,
    // the aiming end point the end point.
    void RelinkSources();

    TSurvey* GetSurvey(int Index) const;
    int GetSurveyCount() const;
    // Appends a new survey of this traverse and returns it.
    TSurvey* AddSurvey();
    TAdditionalPoint* GetAdditionalPoint(int Index) const;
    int GetAdditionalPointCount() const;

    // Calls Proc for the aiming begin, begin, end and aiming end points,
    // every station, every survey point (surveys in order) and every
    // additional point, in this order.
    void ForEachPoint(const std::function<void(TCustomGeoPoint*)>& Proc);

    FieldTraverseConstants GetFieldTraverseType() const { return FieldTraverseType; }
    // Sets the type and wires the end points for it; nothing when Kind is
    // the current type. A kind outside 0..4 is refused with an error.
    void SetFieldTraverseType(int Kind);

    // The standing points a survey may use, with their display names
    // (followed by " (" + Name + ")" when WithTraverseName is set).
    void FillStationList(std::vector<TStationListItem>& List, bool WithTraverseName);

    // The points whose references are asked about and removed when the
    // traverse is deleted: aiming begin, begin, aiming end, end, the
    // stations, the survey points, the additional points.
    std::vector<TCustomGeoPoint*> GetReferencedPoints();
    // Removes every reference from the traverses of Book to the points of
    // this traverse.
    void RemoveReferences(TGeodesyBook* Book);
    // Asks about the references from the other traverses of Book to each of
    // those points in turn (ConfirmPointReferencesRemoval); False at the
    // first point answered False, else the last answer. Cancel raises EAbort.
    bool ConfirmReferencesRemoval(TGeodesyBook* Book);
    // Points every reference to OldPoint within this traverse to NewPoint,
    // in a pass of its own (point_replacement.h).
    void ReplacePointReferences(TCustomGeoPoint* OldPoint, TCustomGeoPoint* NewPoint);
    // Reverses the traverse after asking how through the editor's dialog:
    // the ends change places, the stations run backwards, references follow
    // their points; the caller recalculates. Returns whether it reversed:
    // without stations or with the dialog cancelled nothing changes. An end
    // without coordinates after a begin with them raises Exception first.
    bool Inverse();

    // Marks dirty every range additional point of this traverse that has a
    // range point linked to a point with one of the identifiers Ids.
    void InvalidateRangeLinksTo(const std::vector<int32_t>& Ids);

    // Recalculation and closures (traverse_recalc.cpp and the three
    // adjustment files). Recalculate recomputes the stations from FromPoint
    // on from their measurements (unless FixedXYZ), runs the angular,
    // coordinate and height closures, recomputes the surveys and additional
    // points that hang on those stations, and then every later traverse of
    // the book, in book order. FromPoint is a point of this traverse; any
    // other point recomputes from the first station.
    void Recalculate(TCustomGeoPoint* FromPoint);
    // Angular closure over the angles of the stations from FirstIndex on
    // and of the aiming end point: AngleDiscrepancy and each point's Fa.
    // Returns whether a misclosure was computed.
    bool AdjustAngles(int FirstIndex);
    // Coordinate closure: the stations' Fx, Fy and corrected coordinates,
    // AbsLengthDiscrepancy and RelativeLengthDiscrepancy. With SkipEnd the
    // end point need not have coordinates. Returns whether corrections
    // were computed.
    bool AdjustCoordinates(bool SkipEnd);
    // Height closure: the stations' Fh and corrected heights,
    // HeightDiscrepancy and FullLength.
    void AdjustHeights();

private:
    FieldTraverseConstants FieldTraverseType = FieldTraverseOpened;
};

// Recalculates the whole book: its first traverse from the first station,
// which goes on through every later traverse.
void RecalculateBook(TGeodesyBook& Book);

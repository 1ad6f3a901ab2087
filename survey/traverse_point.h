#pragma once
// TTraversePoint: a point of a field traverse, an intermediate station or
// one of the four special points (begin, aiming begin, end, aiming end).
// Besides the forward measurements it carries the back sight taken from it
// to the previous point, the instrument height set up on it, the
// corrections the traverse adjustment gives it, the adjusted coordinates and
// height, and an optional link to a point (usually of another traverse)
// whose adjusted position and height it takes over.
//
// Every traverse point measures from its SourceStation, the previous point
// of the chain: aiming begin, begin, the stations, end, aiming end.

#include "survey/custom_survey_point.h"
#include "survey/stored_links.h"

#include <cstdint>

class TFieldTraverse;

class TTraversePoint : public TCustomSurveyPoint {
public:
    // A point of Traverse measured from SourceStation (nullptr for none); it
    // takes the next identifier of Book.
    TTraversePoint(TTraversePoint* SourceStation, TGeodesyBook* Book, TPointRole Role,
                   TFieldTraverse* Traverse);

    double InstrumentHeight = NaN;
    double BackLength = NaN;               // slope length back to the source station
    double BackVertAngle = UndefinedValue; // vertical angle of that back sight
    double BackVaneHeight = NaN;           // target height on the source for the back sight
    double Fa = UndefinedValue;            // angular correction of the horizontal angle
    double Fx = NaN;                       // coordinate corrections of the leg into the point
    double Fy = NaN;
    double Fh = NaN;                       // height correction of that leg
    TFieldTraverse* Traverse;
    double CorrectedX = NaN;               // adjusted coordinates and height
    double CorrectedY = NaN;
    double CorrectedH = NaN;
    // The identifier of the linked point as read from a file, until the
    // book resolves it into LinkedPoint; -1 for none.
    int32_t LinkedPointId = -1;

    // The point whose adjusted position and height this point takes over.
    TTraversePoint* GetLinkedPoint() const { return LinkedPoint; }
    // Links the point; a link that would close a cycle (the point itself
    // included) is refused with an error and the link stays as it was.
    void SetLinkedPoint(TTraversePoint* Point);
    // The far end of the link chain: the point itself when unlinked.
    TTraversePoint* GetLinkEnd();
    // Links the point to the one Lookup finds for LinkedPointId (unlinked
    // when none does) and forgets the identifier; a cyclic link is refused
    // as SetLinkedPoint refuses it.
    void ResolveStoredLink(const TPointLookup& Lookup);

    // Runs the inherited back-computation, then the back vertical angle
    // from the height.
    void SetHeight(double H) override;
    // The survey point record followed by the station's own values and the
    // linked point's identifier.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
    // The link chain's end: its adjusted position, or this point's own.
    TModelPoint GetCalcPosition() override;
    // The link chain's end: its adjusted height when known, else its height.
    double GetCalcHeight() override;
    TModelPoint GetCorrectedPosition() override;
    // CorrectedX, Y, H, or the calculated value while that is NaN.
    double GetCorrectedX() override;
    double GetCorrectedY() override;
    double GetCorrectedH() override;

    TCustomGeoPoint* GetSourceStation() const override;
    // Point must be a traverse point (or nullptr).
    void SetSourceStation(TCustomGeoPoint* Point) override;
    // By role: the begin and aiming end points derive the leg direction from
    // coordinates unless the traverse gives direction angles.
    double GetDirAngle() override;
    double GetCorrectedLength() const override;
    // The source's direction angle.
    double GetBaseDirAngle() override;
    // The corrected vertical angle; without one, the angle of the height
    // difference over the slope length.
    double GetCorrectedVertAngle() override;
    // The source's instrument height.
    double GetInstrumentHeight() const override;
    // The chain aiming begin, begin, Stations[0 .. count - 2], end, aiming
    // end; nullptr after the aiming end.
    TCustomSurveyPoint* GetNextPoint() const override;
    TMeasuring* GetMeasuring() const override;
    // TCLinkedTraversePoint for the two aiming points, TCTraversePoint for
    // the others.
    TComClass<TCustomGeoPoint> GetComClass() override;
    // The mean of the forward and back horizontal lengths, or the one known.
    double GetHorzLength() override;
    // Sets the forward and back slope lengths from a horizontal length.
    void SetHorzLength(double L) override;

    // The back vertical angle as a corrected elevation; empty when empty.
    double GetCorrectedBackVertAngle() const;
    // The horizontal length of the back sight and its inverse.
    double GetBackHorzLength() const;
    void SetBackHorzLength(double L);
    // The coordinate increments of the leg before the coordinate correction;
    // the NaN pair without a source or with an unknown coordinate.
    TModelPoint GetDXDY();
    // The direction of the adjusted leg.
    double GetCorrectedDirAngle();
    // Stores the angular correction, rounded to whole seconds, and
    // recomputes the angle-corrected coordinates.
    void SetFa(double A);
    // Recomputes the angle-corrected coordinates from the angle with its
    // correction Fa and the corrected leg before this point.
    void LayOutCorrectedLeg();

    // Texts of the station-only values.
    std::string GetBackLengthText() const;
    void SetBackLengthText(const std::string& Text);
    std::string GetBackVertAngleText() const;
    void SetBackVertAngleText(const std::string& Text);
    std::string GetInstrumentHeightText() const;
    void SetInstrumentHeightText(const std::string& Text);
    std::string GetBackVaneHeightText() const;
    void SetBackVaneHeightText(const std::string& Text);
    std::string GetDXText();
    std::string GetDYText();

protected:
    // The mean of the forward and back levelling.
    double MeasuredHeight(double ForwardHeight, double BaseHeight) override;
    // Walks the chain after this point; the end point's share goes to the
    // last element of the station list, which holds the computed end.
    void CarryHeightChange(double Delta) override;

private:
    TTraversePoint* LinkedPoint = nullptr;
    TTraversePoint* SourceStation = nullptr;

    // Whether this point is the last element of its traverse's station list.
    bool IsLastStation() const;
};

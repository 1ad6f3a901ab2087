#pragma once
// TCustomSurveyPoint: a point fixed by measurements from a standing station
// (direction angle, horizontal angle, vertical angle, slope length, target
// height). Measurements and coordinates are kept consistent both ways:
// setting a measurement recomputes the position and height, setting a
// position or height recomputes the measurements.
//
// Angles are radians. A direction angle runs from the X axis towards the Y
// axis (in the book's default axes, the bearing from north). The horizontal
// angle is the right-hand angle at the station, turned clockwise from the
// back direction, so a new leg runs at base direction + pi - angle. The
// stored HorzAngle is the reading as taken; the measuring's correction and
// the mirroring of left angles make the effective angle (GetHorzAngle).

#include "survey/geo_point.h"

#include <cstdint>
#include <optional>
#include <string>

class TMeasuring;

// What a point is within its container.
enum TPointRole : uint8_t {
    prSurveyPoint = 0,      // a point of a picket survey
    prStation = 1,          // an element of a traverse's station list
    prBeginPoint = 2,       // the four special points of a traverse
    prAimingBeginPoint = 3,
    prEndPoint = 4,
    prAimingEndPoint = 5,
};

// The name an unnamed special point of a traverse shows ("Начальная точка
// стояния"...); empty for the other roles.
std::string RoleCaption(TPointRole Role);

class TCustomSurveyPoint : public TCustomGeoPoint {
public:
    explicit TCustomSurveyPoint(TGeodesyBook* Book);

    double DirAngle = UndefinedValue;   // direction of the leg station -> point
    double VertAngle = UndefinedValue;  // elevation, or zenith distance when the measuring says so
    double HorzAngle = UndefinedValue;  // as read, before correction and mirroring
    TPointRole Role = prSurveyPoint;
    double VaneHeight = NaN;            // target height above the point
    double Length = NaN;                // measured slope length

    // Stores P and back-computes direction, lengths and horizontal angle
    // from the standing station; with FixedXYZ the given P stands.
    void SetPosition(const TModelPoint& P) override;
    // Stores H and back-computes the vertical angle; with FixedXYZ the
    // given H stands.
    void SetHeight(double H) override;
    // Stands the point at P, a place given for it along with its height
    // (read from a file): the vertical angle is worked back from the height
    // difference to the standing station over the horizontal distance, when
    // both heights are known, then direction, lengths and reading from P at
    // that angle (SetPosition). A recalculation then puts the point at P and
    // at its height again, the horizontal distance kept as P gives it.
    void SetGivenPlace(const TModelPoint& P);
    // The geo point record followed by the measurements and the role; a
    // role outside TPointRole fails the reading.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
    // The number, or for an unnamed special point of a traverse its role.
    std::string GetDisplayName() const override;

    // The point the measurements are taken from; nullptr when none.
    virtual TCustomGeoPoint* GetSourceStation() const = 0;
    virtual void SetSourceStation(TCustomGeoPoint* Point);
    // The effective direction angle of the leg into the point.
    virtual double GetDirAngle() = 0;
    // The slope length with the measuring's length correction.
    virtual double GetCorrectedLength() const = 0;
    // The direction from which the horizontal angle is turned.
    virtual double GetBaseDirAngle() = 0;
    // The vertical angle as a corrected elevation.
    virtual double GetCorrectedVertAngle() = 0;
    // The instrument height at the standing station.
    virtual double GetInstrumentHeight() const = 0;
    // The next point along a traverse; nullptr for others.
    virtual TCustomSurveyPoint* GetNextPoint() const;
    // The survey or traverse the point belongs to; nullptr when none.
    virtual TMeasuring* GetMeasuring() const = 0;
    // The horizontal length of the leg; NaN when unknown.
    virtual double GetHorzLength();
    // Sets the slope length from a horizontal length at the current
    // vertical angle (0 when the angle is a right angle).
    virtual void SetHorzLength(double L);

    // The position of the standing station used for the polar step: the
    // adjusted coordinates for a survey point, GetCalcPosition otherwise.
    TModelPoint GetSourcePosition();
    // The effective horizontal angle: corrected, mirrored for left angles.
    double GetHorzAngle() const;
    // Height minus the standing station's; NaN when either is unknown.
    double GetDH();

    // The four special points of a traverse (begin, end and their aiming
    // points) stand where their coordinates and heights were given: the
    // measurements derived from them follow them, and no measurement moves
    // them or recomputes their heights.
    bool KeepsGivenPlace() const;

    // Whether the measuring reads vertical angles as zenith distances.
    bool VertAnglesAreFromZenith() const;
    // A stored vertical angle as a corrected elevation: the vertical
    // correction added, turned from a zenith distance when the measuring
    // says so. StoredVertAngle is the inverse.
    double ElevationOf(double Stored) const;
    double StoredVertAngle(double Elevation) const;

    // The measurement setters; each recomputes what depends on it.
    void SetDirAngle(double A);
    void SetHorzAngle(double A);  // A is an effective angle, as GetHorzAngle gives it
    void SetLength(double L);
    void SetVertAngle(double V);
    void SetVaneHeight(double V);
    // Clears the height of a point without a length when it is the one a
    // level sight offered from a station of BaseHeight with
    // InstrumentHeight, so that the next placing offers it anew; a height
    // given for the point stays.
    void ForgetOfferedHeight(double BaseHeight, double InstrumentHeight);
    // Places the point anew from its measurements after its station or
    // orientation moved: the same as setting its horizontal angle (without
    // one, its length) and then its vertical angle again.
    void PlaceFromMeasurements();
    // Sets the height difference to the standing station; without a
    // horizontal length the change is carried along the traverse.
    void SetDH(double dh);
    // The horizontal length from the stored slope length, without the
    // length correction, and its inverse.
    double GetMeasuredHorzLength();
    void SetMeasuredHorzLength(double L);

    // Texts of the grids and exports. Getters give the empty text for an
    // empty value; setters take trimmed text, the empty text clears, numbers
    // that do not parse read as 0, angles that do not parse raise EAngleError.
    // What is typed for a picket stands: coordinates and a height as typed,
    // a height given for it also through a change of its place or target
    // height, the readings worked back to give them.
    void SetXText(const std::string& Text);
    void SetYText(const std::string& Text);
    void SetHeightText(const std::string& Text);
    std::string GetVaneHeightText() const;
    void SetVaneHeightText(const std::string& Text);
    std::string GetDirAngleText() const;
    void SetDirAngleText(const std::string& Text);
    std::string GetHorzAngleText() const;
    void SetHorzAngleText(const std::string& Text);
    std::string GetLengthText() const;
    void SetLengthText(const std::string& Text);
    std::string GetVertAngleText() const;
    void SetVertAngleText(const std::string& Text);

protected:
    // Whether Direction, as the reading gives it from the base direction,
    // is the point's own direction, worked back from a place or direction
    // given for it: such a reading holds more than the angle step shows and
    // gives the stored direction back to rounding noise. That direction
    // stands unrounded, so the point stays where it was given; any other is
    // rounded to the angle step as the grids show it.
    bool GivesOwnDirection(double Direction) const;
    // The height a sight from Station starts from: the adjusted one for a
    // picket, the computed one for a traverse leg.
    double SightBaseHeight(TCustomGeoPoint& Station) const;
    // The forward height sin(v) L + B + d that the sight at the vertical
    // angle gives: B the standing station's height, d instrument height
    // minus target height; a level sight (v = 0, or no vertical angle)
    // gives one even without a length. None when there is no standing
    // station or L, the instrument or the target height is unknown.
    std::optional<double> SightHeight();
    // The same sight from a station of BaseHeight with InstrumentHeight.
    std::optional<double> SightHeightFrom(double BaseHeight, double InstrumentHeight);
    // The height that a measured vertical angle gives, from the forward
    // height sin(v) L + B + d; traverse points average it with the back
    // levelling. BaseHeight is B.
    virtual double MeasuredHeight(double ForwardHeight, double BaseHeight);
    // Adds Delta to the heights of the points after this one along a
    // traverse; nothing for other points.
    virtual void CarryHeightChange(double Delta);

    // What the owning measuring says; neutral values without one.
    double HorzAngleCorrection() const;
    double VertAngleCorrection() const;
    double LengthCorrection() const;
    bool AnglesAreLeft() const;
    bool FixedXYZ() const;

private:
    // SetHorzAngle's angles: stores the reading and the direction it gives,
    // rounded to the angle step unless the point already has it, and gives
    // the direction to place the point along (unrounded), or none when the
    // point is left where it is or cleared.
    std::optional<double> TurnHorzAngle(double A);
    // The reading that gives the right-hand angle Effective: mirrored for
    // left angles, then the correction off, the inverse of GetHorzAngle.
    // Not brought into a turn.
    long double ReadingFor(long double Effective) const;
    // The position at the horizontal length along Direction from the
    // standing station; no position when either is unknown.
    void PlaceAlong(double Direction);
    // Whether the point's height was given for it rather than read: a
    // vertical angle worked back from it, or a height the readings do not
    // give (a level sight's offered height is the one they give).
    bool HasGivenHeight();
    // Keeps the height as it stands at the point's place: the vertical
    // angle and the lengths worked back from both (SetGivenPlace), the
    // place kept to the last digit. Without a place no reading can carry
    // the height, and it simply stands.
    void StandAtGivenHeight();
    // Places the point at P as typed (SetPosition), a picket with a given
    // height at that height (SetGivenPlace).
    void SetTypedPosition(const TModelPoint& P);
};

#pragma once
// TMeasuring: what a field traverse and a picket survey share, the set of
// observations taken under one convention: the corrections added to every
// horizontal angle, vertical angle and slope length, the sense of the
// horizontal angles, visibility on the plan and the switch that makes given
// coordinates win over the measurements.

#include <string>

class TGeodesyBook;
class TStream;

class TMeasuring {
public:
    explicit TMeasuring(TGeodesyBook* Book);
    virtual ~TMeasuring();
    TMeasuring(const TMeasuring&) = delete;
    TMeasuring& operator=(const TMeasuring&) = delete;

    TGeodesyBook* Book;
    std::string Name;
    double HorzAngleCorrection = 0;  // radians, added to every horizontal angle
    double VertAngleCorrection = 0;  // radians, added to every vertical angle
    double LengthCorrection = 0;     // added to every slope length
    bool AnglesAreLeft = false;      // horizontal angles read counter-clockwise
    bool Visible = true;
    bool FixedXYZ = false;           // compute only from the coordinates

    // Whether vertical angles are zenith distances rather than elevations.
    virtual bool GetVertAnglesAreFromZenith() const = 0;
    virtual void SetVertAnglesAreFromZenith(bool Value);
    // The correction added to every measured horizontal angle.
    virtual double GetHorzAngleCorrection() const;

    // Writes, respectively reads, the measuring's record of the book file;
    // a survey or traverse appends its own part. DropLinks makes a survey
    // forget the stations it read (for surveys pasted outside their book).
    virtual void SaveToStream(TStream& Stream) const;
    virtual void LoadFromStream(TStream& Stream, bool DropLinks);
};

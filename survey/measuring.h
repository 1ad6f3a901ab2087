#pragma once
// TMeasuring: what a field traverse and a picket survey share, the set of
// observations taken under one convention: the corrections added to every
// horizontal angle, vertical angle and slope length, the sense of the
// horizontal angles, visibility on the plan and the switch that makes given
// coordinates win over the measurements.

#include "foundation/automation/com_object_link.h"
#include "platform/com/com_ptr.h"

#include <string>

class IMeasuring;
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

    // The weak link to the measuring's automation object (which it does not
    // keep alive), and the measuring's automation handle.
    TComObjectLink ComObject{this};
    // The class of the automation object: TCSurvey, TCFieldTraverse.
    virtual TComClass<TMeasuring> GetComClass() = 0;
    // The measuring's automation object, made on the first request and the
    // same while it lives.
    ComPtr<IMeasuring> GetComObject();

    // Writes, respectively reads, the measuring's record of the book file;
    // a survey or traverse appends its own part. DropLinks makes a survey
    // forget the stations it read (for surveys pasted outside their book).
    virtual void SaveToStream(TStream& Stream) const;
    virtual void LoadFromStream(TStream& Stream, bool DropLinks);
};

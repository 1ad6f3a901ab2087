#pragma once
// TProjection: the protocol every map projection and planar transformation
// of the library follows, and its base behaviour (a plain shift by the
// offsets).
//
// A host picks a class from ProjectionClasses (projection_classes.h), reads
// its texts for a chooser, creates it (the new projection takes the
// remembered defaults, parameter_defaults.h), fills a TPropertyList with
// FillParameters, passes each row the user changed to ApplyParameter, then
// converts points with Forward and Inverse (or shapes through
// TCProjectionProjectConvertor), and stores it with SaveToStream /
// LoadFromStream.
//
// Geographic coordinates are degrees, X the longitude and Y the latitude;
// plane coordinates are metres. Every persistent class writes its own
// version first, then the record of its base, then its fields.

#include "foundation/geometry/geometry_records.h"
#include "platform/drawing/point_rect.h"
#include "platform/files/stream.h"

#include <cstdint>
#include <string>

class TCanvas;
class TProperty;
class TPropertyList;

struct TProjectionInfo {
    std::string Caption;     // short name for a chooser
    std::string Description; // one or more sentences
    int ImageIndex = -1;     // picture in the shared image list; -1 for none
};

class TProjection {
public:
    // Offsets from the remembered defaults.
    TProjection();
    virtual ~TProjection() = default;
    TProjection(const TProjection&) = delete;
    TProjection& operator=(const TProjection&) = delete;

    // Added to every projected point; not stored by SaveToStream.
    double OffsetX = 0;
    double OffsetY = 0;

    // --- Conversions ----------------------------------------------------
    // Count points of Src into Dst, which may be the same array; a Count of
    // 0 or less does nothing. Forward takes geographic points to the plane,
    // Inverse the plane back.
    virtual void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const;
    virtual void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const;
    // The image of a source rectangle; the empty rectangle stands for the
    // whole domain and gives EmptyModelRect here.
    virtual TModelRect TransformRect(const TModelRect& Src) const;
    virtual int GetCategory() const;
    // Where Forward is defined; EmptyModelRect for no bounded domain.
    virtual TModelRect GetDomain() const;
    virtual double GetScale() const;
    virtual double GetPointAngle(const TModelPoint& Point) const;
    virtual double GetPointScaleX(const TModelPoint& Point) const;
    virtual double GetPointScaleY(const TModelPoint& Point) const;

    // --- Texts for a chooser ----------------------------------------------
    virtual TProjectionInfo GetInfo() const;
    virtual bool CanDrawPreview() const;
    // A small picture of the projection into Rect of Canvas; nothing here.
    virtual void DrawPreview(TCanvas& Canvas, const TRect& Rect) const;
    virtual std::string GetGroupName() const;
    virtual std::string GetKindName() const;
    virtual std::string GetCharacterName() const;
    virtual bool IsGeographic() const;
    virtual uint8_t GetTypeCode(uint8_t Default) const;

    // --- Parameters and storage -------------------------------------------
    // Sets the list to the rows of this projection's values.
    virtual void FillParameters(TPropertyList& List) const;
    // Takes back one row: remembers it as the default of its id, then
    // stores it in the projection. A text that is no number raises and
    // changes nothing.
    virtual void ApplyParameter(const TProperty& Prop);
    virtual void SaveToStream(TStream& Stream) const;
    virtual void LoadFromStream(TStream& Stream);
};

// Forward of one point; Dst = Src without a projection.
TModelPoint ForwardPoint(const TProjection* Projection, const TModelPoint& Src);

// The extent of the image of the rectangle's outline (a polygon along its
// sides, each cut into 65 pieces, converted point by point); EmptyModelRect
// for an empty source, the source itself without a projection.
TModelRect TransformRectByOutline(const TProjection* Projection, const TModelRect& Src);

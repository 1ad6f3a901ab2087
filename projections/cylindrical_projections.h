#pragma once
// The cylindrical projections: the transverse ones (Cassini, the spherical
// transverse Mercator, Gauss-Krüger in two forms, UTM) and the normal ones
// (conformal, equal-area, equidistant, perspective and arbitrary).
//
// Each sets its figure and flags in its constructor and gives its texts and
// Forward, and Inverse where its formula turns back in closed form; the
// rest is the world base's (its numeric inverse too). Forward validates
// the figure first, so a wrong sphere or ellipsoid raises before any point
// is converted; points beyond a clamp are projected as if they lay on it.

#include "projections/world_projection.h"

// --- Transverse ----------------------------------------------------------------

// Cassini-Soldner on the sphere; |lon - lon0| clamped to 45 degrees.
class TCassiniCylinderProjection : public TWorldProjection {
public:
    TCassiniCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form on the transverse sphere.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Transverse Mercator on the sphere; |lon - lon0| clamped to 45 degrees.
class TTransverseCylinderProjection : public TWorldProjection {
public:
    TTransverseCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form on the transverse sphere.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Transverse Mercator on the ellipsoid by the Gauss-Krüger series to the
// fifth power of the longitude difference (clamped to 45 degrees), scaled
// by GetCentralScaleFactor; no false easting or northing.
class TGaussKrugerProjection : public TWorldProjection {
public:
    TGaussKrugerProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // The footpoint series, refined.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    // Scale on the central meridian: 1.
    virtual double GetCentralScaleFactor() const;

private:
    auto PointMap() const;
};

// Transverse Mercator by Krüger's series in n to the third order, good for
// longitude differences up to 60 degrees (the clamp); no scale factor.
class TWideGaussKrugerProjection : public TGaussKrugerProjection {
public:
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // The world base's search: the footpoint series is not this map's.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Gauss-Krüger with the scale 0.9996 on the central meridian.
class TUTMProjection : public TGaussKrugerProjection {
public:
    TProjectionInfo GetInfo() const override;
    double GetCentralScaleFactor() const override;
};

// --- Normal ---------------------------------------------------------------------

// Mercator on the ellipsoid, true to scale on the standard parallel; y is
// kept within 10 radii of that parallel from the offset.
class TConformalCylinderProjection : public TWorldProjection {
public:
    TConformalCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form: y is the isometric latitude times r0.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Cylindrical equal-area with a standard parallel.
class TAuthalicCylinderProjection : public TWorldProjection {
public:
    TAuthalicCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Cylindrical equal-area, true to scale on the equator.
class TIsoCylinderProjection : public TWorldProjection {
public:
    TIsoCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Equidistant along the meridians, true to scale on the standard parallel.
class TEquidistantCylinderProjection : public TWorldProjection {
public:
    TEquidistantCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Plate carrée.
class TSquareEquidistantCylinderProjection : public TWorldProjection {
public:
    TSquareEquidistantCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Urmaev's arbitrary cylindrical projection (scales 1, 1.5 and 2 along the
// parallels 0, 60 and 80).
class TUrmaevCylinderProjection : public TWorldProjection {
public:
    TUrmaevCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Central cylindrical; latitude clamped to 89.9 degrees and y to 20 radii.
class TWetchCylinderProjection : public TWorldProjection {
public:
    TWetchCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Braun's stereographic cylindrical.
class TBrownCylinderProjection : public TWorldProjection {
public:
    TBrownCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Gall's stereographic cylindrical with a standard parallel.
class THollCylinderProjection : public TWorldProjection {
public:
    THollCylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// A weighted mean of a positive and a negative perspective image, projected
// from a front and a back point.
class TComboPerspectiveCylinderProjection : public TWorldProjection {
public:
    // The four values from the remembered defaults of ids 15 to 18.
    TComboPerspectiveCylinderProjection();

    double PerspectiveK1 = 0; // weight of the positive image (id 15)
    double PerspectiveK2 = 0; // weight of the negative image (id 16)
    double FrontPoint = 0;    // metres (id 17)
    double BackPoint = 0;     // metres (id 18)

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    void FillParameters(TPropertyList& List) const override;
    void ApplyParameter(const TProperty& Prop) override;
    // Version 1, the world record, then K1, K2, front and back point.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

private:
    auto PointMap() const;
};

// Registers the fifteen classes, transverse ones first.
void RegisterCylindricalProjections();

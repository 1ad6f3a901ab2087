#pragma once
// The conic projections that are not conformal: equal-area ones, ones
// equidistant along the meridians, and a perspective one.
//
// Each maps a point to the polar radius rho and the angle
// delta = (L - L0) alpha about the apex of the cone, which lies at the
// polar radius P:
//     x = rho sin delta + OffsetX,  y = P - rho cos delta + OffsetY.
// Each Forward validates its figure, works out the cone constant alpha and
// its constant C once per call, and puts a stated substitute wherever a
// formula has no value, so that it never stops on a point. Where the cone
// faces south (a southern reference latitude) rho is negated and the map
// opens downwards. The inverse is the world base's numeric one.

#include "projections/world_projection.h"

// Equal-area conic on the sphere with the control coefficients K1 (the cone
// constant) and K2.
class TAuthalicConicProjection : public TWorldProjection {
public:
    TAuthalicConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Albers' equal-area conic with one standard parallel.
class TAuthalic1ConicProjection : public TWorldProjection {
public:
    TAuthalic1ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Albers' equal-area conic true along the south and north parallels.
class TAuthalic2ConicProjection : public TWorldProjection {
public:
    TAuthalic2ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equal-area conic with equal distortions on the edge and middle parallels.
class TAuthalic3ConicProjection : public TWorldProjection {
public:
    TAuthalic3ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equidistant conic with the control coefficients: K1 moves the equator,
// K2 / 100 is the cone constant.
class TEquidistantConicProjection : public TWorldProjection {
public:
    TEquidistantConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equidistant conic true along the standard parallel.
class TEquidistant1ConicProjection : public TWorldProjection {
public:
    TEquidistant1ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equidistant conic with equal distortions on the edge parallels; its cone
// constant is the sine of the standard parallel.
class TEquidistant2ConicProjection : public TWorldProjection {
public:
    TEquidistant2ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equidistant conic true along the south and north parallels.
class TEquidistant3ConicProjection : public TWorldProjection {
public:
    TEquidistant3ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equidistant conic with equal distortions on the edge and middle parallels.
class TEquidistant4ConicProjection : public TWorldProjection {
public:
    TEquidistant4ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equidistant conic keeping the area of the belt between the south and
// north parallels.
class TEquidistant5ConicProjection : public TWorldProjection {
public:
    TEquidistant5ConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Perspective conic on the cone tangent along the standard parallel, seen
// from a point at the distance D beyond the earth's axis (a negative
// image). At D = 0 it is the central perspective of the tangent cone.
class TPerspectiveConicProjection : public TWorldProjection {
public:
    TPerspectiveConicProjection();

    double ProjectionPointDistance = 10000000; // the viewpoint's distance from the axis, metres (id 31)

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // The world base's rows, then D.
    void FillParameters(TPropertyList& List) const override;
    // Id 31 sets D; every id then goes to the world base.
    void ApplyParameter(const TProperty& Prop) override;
    // Version 1, the world record, then D.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

private:
    auto PointMap() const;
};

// Registers the eleven classes.
void RegisterConicProjections();

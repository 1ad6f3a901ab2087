#pragma once
// The pseudoconic and polyconic projections. Pseudoconic maps draw the
// parallels as concentric arcs (Bonne's equal-area map and the heart-shaped
// Stab-Werner map); polyconic maps draw each parallel as an arc of its own
// cone touching the earth along it. All sample their image rectangle on the
// 16 x 16 grid; the inverse is the world base's numeric one. Each Forward
// validates its figure and never stops on a point: where a formula has no
// value it puts the stated substitute in its place.

#include "projections/world_projection.h"

// Bonne's equal-area pseudoconic projection on the ellipsoid, true along
// the standard parallel and the central meridian; the apex of the
// parallels' arcs lies at the polar radius.
class TBonnPseudoconicProjection : public TWorldProjection {
public:
    TBonnPseudoconicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// The Stab-Werner (heart-shaped) projection of the sphere: Bonne's with
// the north pole as the standard parallel, the pole at the offsets.
class THeartPseudoconicProjection : public TWorldProjection {
public:
    THeartPseudoconicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Lagrange's conformal polyconic projection: parallels and meridians are
// circles. K1 is the scale at the centre (at least 1e-10), K2 the shape of
// the isocols (at least 0.0001; 1 gives the stereographic projection).
class TLagrangePolyconicProjection : public TWorldProjection {
public:
    TLagrangePolyconicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// The simple (American) polyconic projection, true along the central
// meridian and every parallel.
class TSimplePolyconicProjection : public TWorldProjection {
public:
    TSimplePolyconicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// The modified simple polyconic projection of a belt between the south
// and north parallels, by its series in the longitude; the scale factor
// multiplies the ordinate only.
class TModifiedPolyconicProjection : public TWorldProjection {
public:
    TModifiedPolyconicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// The equal-area polyconic projection; a point whose computation faults
// goes to (0, 0) without the offsets.
class TAuthalicPolyconicProjection : public TWorldProjection {
public:
    TAuthalicPolyconicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// The orthogonal (rectangular) polyconic projection: meridians cross the
// parallels at right angles. A point whose computation faults goes to
// (0, 0) without the offsets.
class TOrthogonalPolyconicProjection : public TWorldProjection {
public:
    TOrthogonalPolyconicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Registers the seven classes.
void RegisterPolyconicProjections();

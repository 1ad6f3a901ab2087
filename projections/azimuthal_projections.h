#pragma once
// The azimuthal projections: the hemisphere about a new pole drawn as a
// disc, each point at its azimuth Az from the pole and at the distance
// RadialDistance(Z) of its polar distance Z from the centre:
//     x = rho sin(Az + theta) + OffsetX,  y = rho cos(Az + theta) + OffsetY,
// theta the image rotation. Points farther than 90 degrees from the pole
// fall onto the rim. The inverse turns the disc back in closed form through
// PolarDistance, the inverse of RadialDistance (the oval map's inverse is
// the world base's numeric one).

#include "projections/world_projection.h"

// Postel's azimuthal equidistant projection, the base of the family:
// rho = R Z, with R the sphere radius (the listed figure is the ellipsoid,
// whose eccentricity shapes only the polar distance).
class TAzimuthalProjection : public TWorldProjection {
public:
    // The world base's values, then the image rotation and the new pole
    // offered, the 16 x 16 sampling grid and the remembered rotation.
    TAzimuthalProjection();

    TProjectionInfo GetInfo() const override;
    // Validates the ellipsoid, then converts point by point; a fault of
    // RadialDistance puts the point at the centre.
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // The new pole, the centre of the map.
    TModelPoint SearchStart() const override;
    // The distance from the centre (metres) of the polar distance Z
    // (radians, at most pi/2).
    virtual double RadialDistance(double Z) const;
    // Its inverse: the polar distance (radians) of the distance Rho from
    // the centre; pi/2 where Rho lies on or beyond the rim.
    virtual double PolarDistance(double Rho) const;
    // In closed form: the distance and angle from the centre give the
    // polar distance and azimuth, the pole turns them back into a latitude
    // and longitude. Exact on the sphere (a = b); with an eccentricity the
    // pole's first-order correction is refined.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Postel's projection true along the standard parallel: rho = R Z k with
// k = sin Zs / Zs, Zs the polar distance of the standard parallel.
class TAzimuthal1Projection : public TAzimuthalProjection {
public:
    TAzimuthal1Projection();

    // k, worked out by each Forward (1 where Zs = 0).
    mutable double RadialFactor = 1;

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;

private:
    void SetRadialFactor() const;
};

// Conformal polar projection of the ellipsoid with scale 1 on the standard
// parallel: rho = C / V(90 - Z), V the polar isometric factor.
class TPoleConformalAzimuthalProjection : public TAzimuthalProjection {
public:
    TPoleConformalAzimuthalProjection();

    // C = r(phi0) V(phi0) and the eccentricity, worked out by each Forward.
    mutable double RadialConstant = 0;
    mutable double EllipsoidEccentricity = 0;

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;

private:
    void SetRadialConstant() const;
};

// Conformal projection of the ellipsoid for roundish territories about the
// standard parallel and the central meridian. It ignores the new pole and
// the image rotation.
class TOvalConformalAzimuthalProjection : public TAzimuthalProjection {
public:
    TOvalConformalAzimuthalProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // (CentralMeridian, StandardParallel), the centre of this map.
    TModelPoint SearchStart() const override;
    // The world base's search: this map is not drawn about the pole.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Conformal projection in oblique polar coordinates about the new pole,
// true along the almucantar of the standard parallel's polar distance:
// rho = 2 N(pole latitude) q tan(Z / 2), q = cos^2(Zs / 2).
class TEllipsoidConformalAzimuthalProjection : public TAzimuthalProjection {
public:
    TEllipsoidConformalAzimuthalProjection();

    // 2 N(pole latitude) q, worked out by each Forward.
    mutable double RadialConstant = 0;

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;

private:
    void SetRadialConstant() const;
};

// Conformal projection of the sphere: rho = 2R tan(Z / 2).
class TSphereConformalAzimuthalProjection : public TAzimuthalProjection {
public:
    TSphereConformalAzimuthalProjection();
    TProjectionInfo GetInfo() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;
};

// Lambert's azimuthal equal-area projection of the sphere:
// rho = 2 k R sin(Z / 2).
class TAuthalicAzimuthalProjection : public TAzimuthalProjection {
public:
    TAuthalicAzimuthalProjection();

    // k: 1 here, set by each Forward of the descendant.
    mutable double RadialFactor = 1;

    TProjectionInfo GetInfo() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;
};

// Lambert's equal-area projection true along the standard parallel:
// k = cos(Zs / 2), at least 1e-5.
class TAuthalic1AzimuthalProjection : public TAuthalicAzimuthalProjection {
public:
    TAuthalic1AzimuthalProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    void SetRadialFactor() const;
};

// The gnomonic projection: rho = R tan Z up to Z = 45 degrees, R beyond.
class TGnomonicAzimuthalProjection : public TAzimuthalProjection {
public:
    TGnomonicAzimuthalProjection();
    TProjectionInfo GetInfo() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;
};

// The stereographic projection: rho = 2R tan(Z / 2).
class TStereographicAzimuthalProjection : public TAzimuthalProjection {
public:
    TStereographicAzimuthalProjection();
    TProjectionInfo GetInfo() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;
};

// The orthographic projection: rho = R sin Z.
class TOrthographicAzimuthalProjection : public TAzimuthalProjection {
public:
    TOrthographicAzimuthalProjection();
    TProjectionInfo GetInfo() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;
};

// La Hire's perspective projection from 1 + sqrt(2)/2 radii behind the
// centre: rho = R sin Z / (cos Z + 1 + sin 45).
class TLairAzimuthalProjection : public TAzimuthalProjection {
public:
    TLairAzimuthalProjection();
    TProjectionInfo GetInfo() const override;
    double RadialDistance(double Z) const override;
    double PolarDistance(double Rho) const override;
};

// Registers the twelve classes.
void RegisterAzimuthalProjections();

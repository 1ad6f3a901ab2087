#pragma once
// The conformal conic projections on the ellipsoid: a general one with a
// scale factor, Lambert's, the one on the tangent cone, and the family with
// equal distortions on its bounding parallels with four fixed variants.
//
// Each maps a point to the polar radius rho and the angle
// delta = (L - L0) alpha about the apex of the cone:
//     x = rho sin delta + OffsetX,  y = A - rho cos delta + OffsetY,
// with the cone constant alpha and the apex ordinate A of the class. Each
// Forward validates the ellipsoid, works out its constants once per call
// and never stops on a point: where a formula has no value it puts the apex
// or the limit radius in its place. The inverse is the world base's
// numeric one, Lambert's in closed form.

#include "projections/world_projection.h"

// Conformal conic with a standard parallel and a scale factor; the apex
// lies at k0 times the polar radius.
class TConformalConicProjection : public TWorldProjection {
public:
    TConformalConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Lambert's conformal conic with one standard parallel; the equator on the
// central meridian lies at the offsets.
class TLambertConformalConicProjection : public TWorldProjection {
public:
    TLambertConformalConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form: the polar radius gives the isometric latitude, the
    // angle the longitude.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Conformal conic on the cone tangent along the standard parallel.
class TConeConformalConicProjection : public TWorldProjection {
public:
    TConeConformalConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Conformal conic with equal distortions on the south and north parallels.
// South of the equator (a negative mean of the two) the map opens downwards.
class TEquidistortionConformalConicProjection : public TWorldProjection {
public:
    TEquidistortionConformalConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// As the previous one, with its scale taken on the standard parallel.
class TEquidistortion1ConformalConicProjection : public TWorldProjection {
public:
    TEquidistortion1ConformalConicProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Equal distortions on two principal parallels derived from the south and
// north parallels by the coefficient K:
//     phi1 = phiS + (phiN - phiS) / K,  phi2 = phiS - (phiN - phiS) / K.
class TEquidistortion2ConformalConicProjection : public TWorldProjection {
public:
    TEquidistortion2ConformalConicProjection();

    double CoefficientK = 7;
    // The variants fix K and do not list it.
    bool HidesCoefficientK = false;

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // The world base's rows, then K (id 15) unless hidden.
    void FillParameters(TPropertyList& List) const override;
    // Id 15 sets K, also when hidden; every id then goes to the world base.
    void ApplyParameter(const TProperty& Prop) override;
    // Version 1, the world record, then K.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

private:
    auto PointMap() const;
};

// The variants for a rectangular (K = 5), oval (4) and rhomboid (3)
// territory and the one of least distortions (7).
class TEquidistortion2RectConformalConicProjection : public TEquidistortion2ConformalConicProjection {
public:
    TEquidistortion2RectConformalConicProjection();
    TProjectionInfo GetInfo() const override;
};

class TEquidistortion2OvalConformalConicProjection : public TEquidistortion2ConformalConicProjection {
public:
    TEquidistortion2OvalConformalConicProjection();
    TProjectionInfo GetInfo() const override;
};

class TEquidistortion2RhombConformalConicProjection : public TEquidistortion2ConformalConicProjection {
public:
    TEquidistortion2RhombConformalConicProjection();
    TProjectionInfo GetInfo() const override;
};

class TEquidistortion2MinConformalConicProjection : public TEquidistortion2ConformalConicProjection {
public:
    TEquidistortion2MinConformalConicProjection();
    TProjectionInfo GetInfo() const override;
};

// Registers the ten classes.
void RegisterConformalConicProjections();

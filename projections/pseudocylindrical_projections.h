#pragma once
// The pseudocylindrical projections: parallels are straight horizontal
// lines, meridians curves. Equal-area sinusoidal and elliptic maps, equal-
// area maps with control coefficients, arbitrary maps of the Russian
// school and the trapezoidal projection.
//
// None of them subtracts a central meridian: x grows with the longitude
// itself. All but the trapezoidal one work on the sphere. Each Forward
// validates the figure first; an arithmetic fault of a point raises from
// Forward unless the class names a substitute for it.

#include "projections/world_projection.h"

// Sanson-Flamsteed sinusoidal projection.
class TPointSinusoidalConformalPseudocylinderProjection : public TWorldProjection {
public:
    TPointSinusoidalConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Sinusoidal with a polar line.
class TLineSinusoidalConformalPseudocylinderProjection : public TWorldProjection {
public:
    TLineSinusoidalConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Kavraisky's sinusoidal projection (his fifth), with a polar line.
class TKavraiSinusoidalConformalPseudocylinderProjection : public TWorldProjection {
public:
    TKavraiSinusoidalConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Mollweide's elliptic projection.
class TPointEllipticConformalPseudocylinderProjection : public TWorldProjection {
public:
    TPointEllipticConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // In closed form through the auxiliary angle.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;

private:
    auto PointMap() const;
};

// Elliptic with a polar line.
class TLineEllipticConformalPseudocylinderProjection : public TWorldProjection {
public:
    TLineEllipticConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Eckert IV.
class TEkkertEllipticConformalPseudocylinderProjection : public TWorldProjection {
public:
    TEkkertEllipticConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Hojovec's equal-area projection with the coefficients K1, K2.
class THoyovekConformalPseudocylinderProjection : public TWorldProjection {
public:
    THoyovekConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// A combination of the cylindrical equal-area, a sinusoidal and an elliptic
// map weighted by K1 and K2.
class TComboConformalPseudocylinderProjection : public TWorldProjection {
public:
    TComboConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// The combination with K1 = 0.5, K2 = 0.4, not listed.
class TCombo1ConformalPseudocylinderProjection : public TComboConformalPseudocylinderProjection {
public:
    TCombo1ConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
};

// The combination with K1 = 0.4, K2 = 0.5, not listed.
class TCombo2ConformalPseudocylinderProjection : public TComboConformalPseudocylinderProjection {
public:
    TCombo2ConformalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
};

// Kavraisky's elliptic projection (his seventh) with a standard parallel.
class TKavraiEllipticPseudocylinderProjection : public TWorldProjection {
public:
    TKavraiEllipticPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Ginzburg's arbitrary projection (TsNIIGAiK).
class TGinzburgPseudocylinderProjection : public TWorldProjection {
public:
    TGinzburgPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Urmaev's sinusoidal projection for maps of the oceans.
class TUrmaevSinusoidalPseudocylinderProjection : public TWorldProjection {
public:
    TUrmaevSinusoidalPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Urmaev's projection with the parameters K1, K2; a point it cannot
// convert goes to the offsets.
class TUrmaevPseudocylinderProjection : public TWorldProjection {
public:
    TUrmaevPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Mikhailov's projection with a standard parallel and the coefficients K1,
// K2 (taken as 1 and 2 when not positive, at least 0.001).
class TMichailovPseudocylinderProjection : public TWorldProjection {
public:
    TMichailovPseudocylinderProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Müffling's trapezoidal projection on the ellipsoid, true along the south
// and north parallels and within the left and right meridians.
class TTrapezoidPseudocylinderProjection : public TWorldProjection {
public:
    TTrapezoidPseudocylinderProjection();

    double LeftMeridian = 0;  // degrees (id 6)
    double RightMeridian = 0; // degrees (id 7)

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    void FillParameters(TPropertyList& List) const override;
    void ApplyParameter(const TProperty& Prop) override;
    // Version 1, the world record, then the left and right meridians.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

private:
    auto PointMap() const;
};

// The series S(q) = q/2 + 7q^3/96 + q^5/1920 that starts the auxiliary
// angle of the sinusoidal and elliptic maps.
double PseudocylinderSeries(double q);

// Registers the sixteen classes.
void RegisterPseudocylindricalProjections();

#pragma once
// The pseudoazimuthal projections of the sphere: Wiechel's equal-area map
// of a hemisphere with spiral meridians, and Ginzburg's maps of the whole
// globe about a new pole, the second with the effect of convexity. The
// inverse is the world base's numeric one.

#include "projections/world_projection.h"

#include <cstdint>

// Wiechel's projection about the north pole, the longitude as entered:
// rho = 2R sin(z/2) at the angle lambda - z/2, z the polar distance.
class TVihelPseudoazimuthalProjection : public TWorldProjection {
public:
    TVihelPseudoazimuthalProjection();
    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;

private:
    auto PointMap() const;
};

// Ginzburg's projection about the new pole: rho = n R sin(Z / n) with
// n = 3 - Convex, the polar distance Z not limited to the hemisphere.
class TGinzburgPseudoazimuthalProjection : public TWorldProjection {
public:
    TGinzburgPseudoazimuthalProjection();

    // 1 for the convex variant (n = 2), else 0 (n = 3).
    uint8_t Convex = 0;

    TProjectionInfo GetInfo() const override;
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    TPointMap PointForward() const override;
    // The new pole, the centre of the map.
    TModelPoint SearchStart() const override;

private:
    auto PointMap() const;
};

// The convex variant: n = 2, Lambert's azimuthal equal-area radius.
class TGinzburg1PseudoazimuthalProjection : public TGinzburgPseudoazimuthalProjection {
public:
    TGinzburg1PseudoazimuthalProjection();
    TProjectionInfo GetInfo() const override;
};

// Registers the three classes.
void RegisterPseudoazimuthalProjections();

#pragma once
// TWorldProjection: the base of every projection of the earth.
//
// It holds the figure of the earth (an ellipsoid a, b or a sphere R) and the
// usual projection parameters, each group with a flag telling whether the
// concrete class uses it, and gives all of them the domain (the globe in
// degrees), the image rectangle by sampling, the scale, the numeric
// inverse, the parameter list and the stream form. A concrete class sets
// IsSphere and its flags in its constructor and overrides GetInfo and
// Forward; its Forward starts with ValidateFigure.

#include "projections/checked_math.h"
#include "projections/projection.h"

#include <cstdint>

class TWorldProjection : public TProjection {
public:
    // Every value from the remembered defaults; SamplingMode 2, no image
    // rotation, no flags set.
    TWorldProjection();

    // How TransformRect samples: 3 a 16 x 16 grid; 0, 1 and any other
    // value 1, 2 and 64 points along each edge.
    uint8_t SamplingMode = 2;
    long double SemiMajorAxis = 0; // a, metres
    long double SemiMinorAxis = 0; // b, metres
    long double SphereRadius = 0;  // R, metres
    // The class works on the sphere R rather than on the ellipsoid a, b.
    bool IsSphere = false;
    double PolarRadius = 0; // metres
    bool UsesPolarRadius = false;
    double StandardParallel = 0; // degrees
    bool UsesStandardParallel = false;
    double SouthParallel = 0; // degrees
    double NorthParallel = 0; // degrees
    bool UsesParallels = false;
    double CentralMeridian = 0; // degrees
    bool UsesCentralMeridian = false;
    double ScaleFactor = 0;
    bool UsesScaleFactor = false;
    double ImageRotation = 0; // degrees
    bool UsesImageRotation = false;
    double K1 = 0;
    double K2 = 0;
    bool UsesCoefficients = false;
    bool HidesCoefficients = false; // uses them without listing them
    double PoleLatitude = 0;  // degrees
    double PoleLongitude = 0; // degrees
    bool UsesNewPole = false;
    bool HidesNewPole = false;

    // InverseByIteration of each point.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    // The bounds of the sampled image of Src; the empty rectangle stands for
    // the whole globe. An exception of Forward propagates.
    TModelRect TransformRect(const TModelRect& Src) const override;
    // -180..180 x -90..90.
    TModelRect GetDomain() const override;
    // 360 over the width of the image of the globe; 1 when that fails.
    double GetScale() const override;
    double GetPointScaleX(const TModelPoint& Point) const override;
    double GetPointScaleY(const TModelPoint& Point) const override;

    bool CanDrawPreview() const override;
    // The world map converted by this projection.
    void DrawPreview(TCanvas& Canvas, const TRect& Rect) const override;
    std::string GetGroupName() const override;
    std::string GetKindName() const override;
    std::string GetCharacterName() const override;
    bool IsGeographic() const override;
    uint8_t GetTypeCode(uint8_t Default) const override;

    // The offsets, the figure of the earth and each parameter group the
    // class uses, in that order.
    void FillParameters(TPropertyList& List) const override;
    // Nothing is validated here: a wrong figure shows at the next Forward.
    void ApplyParameter(const TProperty& Prop) override;
    // Version 6 after the base record; reads versions 1 to 6.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

    // Raise EProjectionError unless a >= b > 0, or unless R > 0.
    void ValidateEllipsoid() const;
    void ValidateSphere() const;
    // ValidateSphere or ValidateEllipsoid by IsSphere.
    void ValidateFigure() const;
    // The first table row from 1 on whose values equal this projection's
    // (within 1e-16 relative), else 0, the row of typed values.
    int FindEllipsoidIndex() const;
    int FindSphereIndex() const;

    // The geographic point whose Forward image is Target, found by a secant
    // search from (CentralMeridian, 0) that treats longitude and latitude
    // apart. It converges near the centre of the map only; farther out, or
    // for a point no geographic point maps to, it stops after at most 101
    // steps (or at the first exception of Forward) and returns the estimate
    // it reached, which looks like any valid answer. Hosts that need to know
    // should project the result forward again and compare. Never raises.
    TModelPoint InverseByIteration(const TModelPoint& Target) const;

protected:
    // Dst[i] = Convert(Src[i].X, Src[i].Y) shifted by the offsets, point by
    // point, so Dst may be Src. Convert takes degrees and returns the plane
    // point before the offsets; a result too large for a Double raises
    // EOverflow.
    template <class F>
    void ForEachPoint(int Count, const TModelPoint* Src, TModelPoint* Dst, F&& Convert) const
    {
        for (int i = 0; i < Count; ++i) {
            const TModelPoint p = Convert(Src[i].X, Src[i].Y);
            Dst[i] = {checked::Finite(p.X + OffsetX), checked::Finite(p.Y + OffsetY)};
        }
    }
};

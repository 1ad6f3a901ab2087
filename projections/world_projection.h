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
#include <functional>

// One geographic point (longitude, latitude in degrees) to the plane,
// offsets included: what Forward does to each point of an array.
using TPointMap = std::function<TModelPoint(double Lon, double Lat)>;

// A closed-form inverse's answer for one plane point: the geographic point
// and whether it is the exact inverse of Forward (else a close estimate
// that the world base refines), with, where the estimate knows them, the
// slopes of the inverse there (degrees of longitude and latitude per unit
// of x and y) for that refinement.
struct TInverseEstimate {
    TModelPoint Point;
    bool Exact = false;
    double LonX = 0, LonY = 0, LatX = 0, LatY = 0;
};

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

    // The search of InverseByIteration for each point, with the figure
    // validated and the constants of Forward worked out once per call.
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

    // Forward of one point at a time: the figure validated and the
    // constants of the call worked out when the map is made (raising as
    // Forward does), not again for each point. The world base's map calls
    // Forward for every point; the concrete classes give their own.
    virtual TPointMap PointForward() const;

    // Where the inverse search starts: the centre of the map, here
    // (CentralMeridian, 0); the families drawn about a new pole start there.
    virtual TModelPoint SearchStart() const;

    // The geographic point whose Forward image is Target, found by a secant
    // search from SearchStart: each step projects the estimate's two
    // neighbours a span away in longitude and in latitude, solves the linear
    // model their differences give, and projects the point it leads to (at
    // most 10 degrees away; half as far while that misses by more). It ends
    // once a step moves the estimate by less than 1e-12 radians. Where it
    // ends on a pole or the 180th meridian it starts again from the nearest
    // of a coarse grid of the globe, then goes on past the pole (latitudes
    // up to +-180). For a point no geographic point maps to it stops after
    // at most 303 projected points (or at a neighbour Forward cannot
    // convert) and returns the estimate whose image came nearest. Hosts that
    // need to know should project the result forward again and compare.
    // Never raises.
    TModelPoint InverseByIteration(const TModelPoint& Target) const;

protected:
    // Dst[i] = Map(Src[i].X, Src[i].Y), for a map that adds the offsets
    // itself; Dst may be Src.
    template <class F>
    void MapEachPoint(int Count, const TModelPoint* Src, TModelPoint* Dst, F&& Map) const
    {
        for (int i = 0; i < Count; ++i)
            Dst[i] = Map(Src[i].X, Src[i].Y);
    }

    // Map with the offsets added and checked as Forward adds them.
    template <class F>
    TPointMap OffsetMap(F Convert) const
    {
        return [this, Convert = std::move(Convert)](double Lon, double Lat) {
            const TModelPoint p = Convert(Lon, Lat);
            return TModelPoint{checked::Finite(p.X + OffsetX), checked::Finite(p.Y + OffsetY)};
        };
    }

    // Inverse of each point by a closed-form Estimate (a plane point,
    // offsets included, to a TInverseEstimate), for classes that have one.
    // An exact estimate is the answer; a close one is refined by at most two
    // secant steps p += S (Target - Map(p)) with the slopes S the estimate
    // gives, or else p += Estimate(Target) - Estimate(Map(p)), the
    // estimate's own slopes. An estimate outside the globe or a fault
    // leaves the point to the search, a refinement that does not settle
    // goes on as the search from where it got to, so the result is as good
    // as the search's. Never raises.
    template <class E>
    void InverseByEstimate(int Count, const TModelPoint* Src, TModelPoint* Dst, E&& Estimate) const
    {
        if (Count <= 0)
            return;
        TPointMap map;
        try {
            map = PointForward();
        } catch (...) {
            // No point converts: the search would stop at its start.
            for (int i = 0; i < Count; ++i)
                Dst[i] = SearchStart();
            return;
        }
        for (int i = 0; i < Count; ++i) {
            const TModelPoint target = Src[i];
            TModelPoint result;
            if (!RefineEstimate(map, target, Estimate, result))
                result = Search(map, target);
            Dst[i] = result;
        }
    }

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

private:
    // The secant search for Target through Map from SearchStart, as
    // InverseByIteration runs it, or from Start, a close estimate, with its
    // first slopes taken over the shortest span.
    TModelPoint Search(const TPointMap& Map, const TModelPoint& Target) const;
    TModelPoint SearchFrom(const TPointMap& Map, const TModelPoint& Target, const TModelPoint& Start) const;

    // The refinement of InverseByEstimate: true with Result when the
    // estimate settled within the globe.
    template <class E>
    bool RefineEstimate(const TPointMap& Map, const TModelPoint& Target, E&& Estimate, TModelPoint& Result) const
    {
        try {
            const TInverseEstimate first = Estimate(Target);
            if (!OnGlobe(first.Point))
                return false;
            if (first.Exact) {
                Result = first.Point;
                return true;
            }
            const bool slopes = first.LonX != 0 || first.LonY != 0 || first.LatX != 0 || first.LatY != 0;
            TModelPoint p = first.Point;
            for (int step = 0; step < RefinementSteps; ++step) {
                const TModelPoint image = Map(p.X, p.Y);
                double dL = 0, dB = 0;
                if (slopes) {
                    const double rx = Target.X - image.X;
                    const double ry = Target.Y - image.Y;
                    dL = first.LonX * rx + first.LonY * ry;
                    dB = first.LatX * rx + first.LatY * ry;
                } else {
                    const TModelPoint back = Estimate(image).Point;
                    dL = first.Point.X - back.X;
                    dB = first.Point.Y - back.Y;
                }
                p = {p.X + dL, p.Y + dB};
                if (std::fabs(dL) <= RefinedStep && std::fabs(dB) <= RefinedStep && OnGlobe(p)) {
                    Result = p;
                    return true;
                }
            }
            Result = SearchFrom(Map, Target, p);
            return true;
        } catch (...) {
            return false;
        }
    }

    static bool OnGlobe(const TModelPoint& P);
    static constexpr int RefinementSteps = 2;
    // A refinement step this small (degrees: 1e-9 radians) ends it: the
    // estimates' slopes differ from the true inverse's by less than 1e-2 of
    // themselves, so the error left is below 1e-11 radians.
    static constexpr double RefinedStep = 1e-9 * 180 / 3.14159265358979323846;
};

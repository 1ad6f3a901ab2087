#pragma once
// The coordinate transformator: model points go through a chain of
// transformation steps to the flat plane of a view, and from there by an
// origin, a scale (device pixels per flat unit) and a flipped Y axis to
// device pixels; and back.
//
// A view derives its own transformator, supplying the origin, the scale, the
// device rectangle and the steps of its current state (axis orientation,
// projection, composition). The step list is refilled before every
// conversion, so a change of the view shows at the next call. Conversions
// work on arrays of points; two buffers, used alternately by chains of
// several steps, only grow. A transformator serves one thread.

#include "foundation/geometry/geometry_records.h"

#include <cstdint>
#include <vector>

// One step between model space (its input side) and flat space (its output
// side). The base step is the identity. A step must accept Source and Dest
// being the same array: conversions may run in place.
class TTransformationStep {
public:
    virtual ~TTransformationStep() = default;

    virtual void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest);
    virtual void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest);
    // Angle plus the direction of the image of a short eastward vector at P:
    // the step's local turn added to Angle.
    virtual double ForwardAngle(const TModelPoint& P, double Angle);
    virtual double BackwardAngle(const TModelPoint& P, double Angle);
    // True when the step turns angles the same everywhere.
    virtual bool IsLinear();
    virtual bool IsMirrored();
};

// The steps of a chain in forward order; not owned.
using TTransformationStepList = std::vector<TTransformationStep*>;

// The largest magnitude of a device coordinate computed by the class-level
// conversions (the Calc* members): 1000000000.
extern int32_t DeviceCoordinateLimit;

class TCoordinateTransformator {
public:
    // HolderLink, when given, is the holder's pointer to this transformator;
    // it is cleared when the transformator is destroyed.
    explicit TCoordinateTransformator(TCoordinateTransformator** HolderLink = nullptr);
    virtual ~TCoordinateTransformator();
    TCoordinateTransformator(const TCoordinateTransformator&) = delete;
    TCoordinateTransformator& operator=(const TCoordinateTransformator&) = delete;

    // --- What a view supplies (the base: no steps, origin 0, scale 1) ----

    // The flat point shown at device (0, 0).
    virtual TFlatPoint GetOrigin();
    // Device pixels per flat unit.
    virtual double GetScale();
    // (0, 0, 100, 100) in the base.
    virtual TRect GetDeviceRect();
    virtual double GetSizeFactor();
    virtual bool GetFlag();
    // Angle carried through the steps at P: each step adds its local turn,
    // seeing P where the previous step put it (linear chains do not move P).
    virtual double TransformAngle(const TModelPoint& P, double Angle);
    // Adds the steps of the current state to List; the base adds none.
    virtual void FillSteps(TTransformationStepList& List);

    // --- Conversions of Count points (nothing when Count <= 0) -----------
    // Device points from reals are rounded to the nearest integer, ties to
    // even, saturating at the ends of the 32-bit range; a point with a NaN
    // coordinate becomes (-DeviceCoordinateLimit, -DeviceCoordinateLimit).
    // The conversions from device points raise Exception for a zero scale.

    // True when every step is linear.
    bool IsLinear();
    // Grows both buffers to Count rounded up to a multiple of 128 points.
    void EnsureBuffers(int Count);

    void ModelToFlat(int Count, const TModelPoint* Source, TFlatPoint* Dest);
    void FlatToModel(int Count, const TFlatPoint* Source, TModelPoint* Dest);
    // X = rnd((x - Origin.X) Scale), Y = -rnd((y - Origin.Y) Scale).
    void FlatToDevice(int Count, const TFlatPoint* Source, TPoint* Dest);
    void FlatToFloatDevice(int Count, const TFlatPoint* Source, TDoublePoint* Dest);
    // x = X / Scale + Origin.X, y = Origin.Y - Y / Scale.
    void DeviceToFlat(int Count, const TPoint* Source, TFlatPoint* Dest);
    void FloatDeviceToFlat(int Count, const TDoublePoint* Source, TFlatPoint* Dest);
    void ModelToDevice(int Count, const TModelPoint* Source, TPoint* Dest);
    void ModelToFloatDevice(int Count, const TModelPoint* Source, TDoublePoint* Dest);
    void DeviceToModel(int Count, const TPoint* Source, TModelPoint* Dest);
    // Result gets High + 1 points.
    void ModelToDeviceArray(const TModelPoint* Points, int High, TPointDynArray& Result);
    void FlatToDeviceArray(const TFlatPoint* Points, int High, TPointDynArray& Result);

    // One point.
    TFlatPoint ModelPointToFlat(const TModelPoint& P);
    TModelPoint FlatPointToModel(const TFlatPoint& P);
    TPoint ModelPointToDevice(const TModelPoint& P);
    TDoublePoint ModelPointToFloatDevice(const TModelPoint& P);
    TModelPoint DevicePointToModel(const TPoint& P);
    TFlatPoint DevicePointToFlat(const TPoint& P);
    TPoint FlatPointToDevice(const TFlatPoint& P);

    // The bounds of the four converted corners.
    TRect ModelRectToDevice(const TModelRect& R);
    TModelRect DeviceRectToModel(const TRect& R);

    // --- Class-level conversions with a given origin and scale -----------
    // Device coordinates are clamped into -DeviceCoordinateLimit ..
    // +DeviceCoordinateLimit; a point whose arithmetic fails (a NaN) becomes
    // (-DeviceCoordinateLimit, -DeviceCoordinateLimit).

    // X = DeviceOrigin.X + rnd((x - FlatOrigin.X) Scale),
    // Y = DeviceOrigin.Y - rnd((y - FlatOrigin.Y) Scale).
    static void CalcFlatToDevice(const TFlatPoint& FlatOrigin, const TPoint& DeviceOrigin,
                                 double Scale, int Count, const TFlatPoint* Source, TPoint* Dest);
    // x = FlatOrigin.X + (X - DeviceOrigin.X) / Scale,
    // y = FlatOrigin.Y - (Y - DeviceOrigin.Y) / Scale; every point (0, 0)
    // when Scale is zero within tolerance.
    static void CalcDeviceToFlat(const TFlatPoint& FlatOrigin, const TPoint& DeviceOrigin,
                                 double Scale, int Count, const TPoint* Source, TFlatPoint* Dest);
    // The same from real device points; Dest is left alone when Scale is
    // zero within tolerance.
    static void CalcFloatDeviceToFlat(const TFlatPoint& FlatOrigin, const TPoint& DeviceOrigin,
                                      double Scale, int Count, const TDoublePoint* Source,
                                      TFlatPoint* Dest);
    static TPoint CalcFlatPointToDevice(const TFlatPoint& FlatOrigin, const TPoint& DeviceOrigin,
                                        double Scale, const TFlatPoint& P);
    static TFlatPoint CalcDevicePointToFlat(const TFlatPoint& FlatOrigin,
                                            const TPoint& DeviceOrigin, double Scale,
                                            const TPoint& P);
    // The corners (Left, Top) and (Right, Bottom) converted into Result, then
    // put in order; True when that swapped anything.
    static bool CalcFlatRectToDevice(const TFlatPoint& FlatOrigin, const TPoint& DeviceOrigin,
                                     double Scale, const TFlatRect& R, TRect& Result);
    static bool CalcDeviceRectToFlat(const TFlatPoint& FlatOrigin, const TPoint& DeviceOrigin,
                                     double Scale, const TRect& R, TFlatRect& Result);

private:
    void RefillSteps();
    const TDoublePoint* RunForward(int Count, const TDoublePoint* Source, TDoublePoint* Dest);
    void RunBackward(int Count, const TDoublePoint* Source, TDoublePoint* Dest);

    TCoordinateTransformator** FHolderLink;
    TTransformationStepList FSteps;
    TDoublePointDynArray FBuffer1;
    TDoublePointDynArray FBuffer2;
};

// Whether the transformator's current state has any transformation step.
bool HasTransformationSteps(TCoordinateTransformator& Transformator);

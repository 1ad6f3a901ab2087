#pragma once
// Convertors: how drawing objects move their points between coordinate
// systems, one point at a time. A convertor is made for one transformation
// of a set of figures and lives by reference count.

#include "foundation/geometry/geometry_records.h"
#include "platform/com/interfaced_object.h"
#include "platform/com/unknown.h"

class TCoordinateTransformator;

class ICoordinateConvertor : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{A0BACA1E-09DC-4D05-90C8-235D52DEAD2D}");
    using BaseInterface = IUnknown;

    // Dest gets the image of Source; the two may be the same point.
    virtual void Convert(const TModelPoint& Source, TModelPoint& Dest) = 0;

protected:
    ~ICoordinateConvertor() = default;
};

// X' = A X + B Y + C, Y' = D X + E Y + F.
class TAffineConvertor : public TInterfacedObject<ICoordinateConvertor> {
public:
    TAffineConvertor(double A, double B, double C, double D, double E, double F);
    void Convert(const TModelPoint& Source, TModelPoint& Dest) override;

private:
    double FA, FB, FC, FD, FE, FF;
};

// Base of the adapters over a transformator, which it does not own: the
// transformator must outlive the convertor.
class TTransformatorConvertor : public TInterfacedObject<ICoordinateConvertor> {
public:
    explicit TTransformatorConvertor(TCoordinateTransformator& Transformator);

protected:
    TCoordinateTransformator& FTransformator;
};

// The transformator's model-to-flat conversion of the point.
class TModelToFlatConvertor : public TTransformatorConvertor {
public:
    using TTransformatorConvertor::TTransformatorConvertor;
    void Convert(const TModelPoint& Source, TModelPoint& Dest) override;
};

// The transformator's flat-to-model conversion of the point.
class TFlatToModelConvertor : public TTransformatorConvertor {
public:
    using TTransformatorConvertor::TTransformatorConvertor;
    void Convert(const TModelPoint& Source, TModelPoint& Dest) override;
};

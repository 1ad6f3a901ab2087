#pragma once
// Convertors: how drawing objects move their points between coordinate
// systems, one point at a time. Convertors are shared by reference count
// (std::shared_ptr) for the time of one transformation of a set of figures.

#include "foundation/geometry_records.h"

class TCoordinateTransformator;

class ICoordinateConvertor {
public:
    virtual ~ICoordinateConvertor() = default;
    virtual void Convert(const TModelPoint& Source, TModelPoint& Dest) = 0;
};

// X' = A X + B Y + C, Y' = D X + E Y + F.
class TAffineConvertor : public ICoordinateConvertor {
public:
    TAffineConvertor(double A, double B, double C, double D, double E, double F);
    void Convert(const TModelPoint& Source, TModelPoint& Dest) override;

private:
    double FA, FB, FC, FD, FE, FF;
};

// Base of the adapters over a transformator, which it does not own: the
// transformator must outlive the convertor.
class TTransformatorConvertor : public ICoordinateConvertor {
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

#pragma once
// The transformator of a container: model points reach the container's flat
// plane through its axes (orientation and rotation) or its composition, and
// the flat plane reaches the window through the container's view.

#include "foundation/geometry/coordinate_transformator.h"
#include "foundation/geometry/system_axes.h"

#include <cstdint>
#include <memory>

class TCustomContainer;

// A transformation kind: 0 is the container's default kind; other values
// are chosen by descendants and may be pointers (a layered container's
// layer handles), so a kind is pointer-sized.
using TTransformKind = intptr_t;

// Points from an axis orientation to the standard axes, then turned
// counter-clockwise by Rotation (its cosine and sine given; no turn when it
// is zero within 1e-12); Backward undoes Forward. Source and Dest may be the
// same array.
void AxesRotationForward(TSystemAxes Axes, double Rotation, double Cos, double Sin, int Count,
                         const TDoublePoint* Source, TDoublePoint* Dest);
void AxesRotationBackward(TSystemAxes Axes, double Rotation, double Cos, double Sin, int Count,
                          const TDoublePoint* Source, TDoublePoint* Dest);

// Model -> flat: the container's axis orientation, then its rotation
// counter-clockwise; flat -> model the reverse.
class TSystemAxesTransformationStep : public TTransformationStep {
public:
    explicit TSystemAxesTransformationStep(TCustomContainer* AContainer) : Container(AContainer) {}

    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override;
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override;

    TCustomContainer* Container;
};

class TContainerTransformator : public TCoordinateTransformator {
public:
    // Raises Exception for a null container.
    explicit TContainerTransformator(TCustomContainer* AContainer);

    // The transformation kind; 0 is the container's default kind.
    TTransformKind Kind = 0;

    TFlatPoint GetOrigin() override;
    double GetScale() override;
    // The container's pending redraw rectangle; the client rectangle when
    // that is all zeros or empty.
    TRect GetDeviceRect() override;
    double GetSizeFactor() override;
    bool GetFlag() override;
    // The composition's steps when the container has one; otherwise the
    // axes step unless the axes are standard and not rotated.
    void FillSteps(TTransformationStepList& List) override;

    TCustomContainer* Container;

private:
    std::unique_ptr<TSystemAxesTransformationStep> AxesStep;
};

/*
 * Maps model points to the container's flat plane and on to the window. The transformator reads
 * origin, scale, size factor, flag and device rectangle from the container at each call and keeps
 * none of them. FillSteps chooses the steps between model and flat points: a container with a
 * composition takes the composition's steps for the chosen kind; otherwise the single axes step is
 * added only when the axes differ from X right, Y up or the rotation is non-zero. The axes step,
 * too, reads orientation, rotation, cosine and sine from the container at each call.
 */
#include "containers/container_transformator.h"

#include "containers/composition.h"
#include "containers/custom_container.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/geometry/system_axes.h"
#include "foundation/numbers/values.h"
#include "platform/system/exceptions.h"

void AxesRotationForward(TSystemAxes Axes, double Rotation, double Cos, double Sin, int Count,
                         const TDoublePoint* Source, TDoublePoint* Dest)
{
    // A zero or negative count leaves Dest untouched.
    if (Count <= 0)
        return;
    // The orientation is written into Dest first, so the rotation below works in place on Dest; a
    // zero rotation stops here with Dest already the result.
    AxesPointsToStandard(Axes, Count, Source, Dest);
    if (IsZeroValue(Rotation))
        return;
    for (int i = 0; i < Count; ++i) {
        // The point is copied before Dest[i] is written because both new coordinates need the old
        // X and Y. For a quarter turn (Cos 0, Sin 1), (1, 0) becomes (0, 1).
        const TDoublePoint p = Dest[i];
        Dest[i] = {p.X * Cos - p.Y * Sin, p.X * Sin + p.Y * Cos};
    }
}

void AxesRotationBackward(TSystemAxes Axes, double Rotation, double Cos, double Sin, int Count,
                          const TDoublePoint* Source, TDoublePoint* Dest)
{
    if (Count <= 0)
        return;
    const TDoublePoint* standard = Source;
    // The inverse rotation comes first and the orientation last, the reverse of Forward's order;
    // (0, 1) with Cos 0, Sin 1 gives back (1, 0). With no rotation Source goes straight to the
    // orientation.
    if (!IsZeroValue(Rotation)) {
        for (int i = 0; i < Count; ++i) {
            const TDoublePoint p = Source[i];
            Dest[i] = {p.X * Cos + p.Y * Sin, -p.X * Sin + p.Y * Cos};
        }
        standard = Dest;
    }
    StandardPointsToAxes(Axes, Count, standard, Dest);
}

void TSystemAxesTransformationStep::Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    // The cosine and sine are the values SetSystemAxesRotation stored with the angle, so no
    // trigonometry runs per call.
    AxesRotationForward(Container->SystemAxes(), Container->SystemAxesRotation(), Container->RotationCos(),
                        Container->RotationSin(), Count, Source, Dest);
}

void TSystemAxesTransformationStep::Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    AxesRotationBackward(Container->SystemAxes(), Container->SystemAxesRotation(), Container->RotationCos(),
                         Container->RotationSin(), Count, Source, Dest);
}

TContainerTransformator::TContainerTransformator(TCustomContainer* AContainer) : Container(AContainer)
{
    if (!Container)
        throw Exception("Неверные параметры при создании TContainerTransformator");
    // The step is owned here, while FillSteps hands out only its raw pointer.
    AxesStep = std::make_unique<TSystemAxesTransformationStep>(Container);
}

TFlatPoint TContainerTransformator::GetOrigin() { return Container->ViewOrigin(); }

double TContainerTransformator::GetScale() { return Container->ViewScale(); }

TRect TContainerTransformator::GetDeviceRect()
{
    const TRect pending = Container->PendingRect();
    if (IsZeroRect(pending) || IsEmptyRect(pending))
        return Container->ClientRect();
    return pending;
}

double TContainerTransformator::GetSizeFactor() { return Container->SizeFactor(); }

bool TContainerTransformator::GetFlag() { return Container->GetTransformFlag(); }

void TContainerTransformator::FillSteps(TTransformationStepList& List)
{
    if (TComposition* composition = Container->Composition()) {
        // Kind 0 is replaced by the container's default kind before the composition sees it.
        composition->FillSteps(Kind != 0 ? Kind : Container->GetDefaultTransformKind(), List);
        return;
    }
    if (Container->SystemAxes() != saXright_Yup || !IsZeroValue(Container->SystemAxesRotation()))
        List.push_back(AxesStep.get());
}

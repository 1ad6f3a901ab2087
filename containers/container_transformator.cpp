#include "containers/container_transformator.h"

#include "containers/composition.h"
#include "containers/custom_container.h"
#include "foundation/rect_operations.h"
#include "foundation/system_axes.h"
#include "foundation/values.h"
#include "platform/exceptions.h"

void TSystemAxesTransformationStep::Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    if (Count <= 0)
        return;
    AxesPointsToStandard(Container->SystemAxes(), Count, Source, Dest);
    if (IsZeroValue(Container->SystemAxesRotation()))
        return;
    const double c = Container->RotationCos();
    const double s = Container->RotationSin();
    for (int i = 0; i < Count; ++i) {
        const TDoublePoint p = Dest[i];
        Dest[i] = {p.X * c - p.Y * s, p.X * s + p.Y * c};
    }
}

void TSystemAxesTransformationStep::Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    if (Count <= 0)
        return;
    const TDoublePoint* standard = Source;
    if (!IsZeroValue(Container->SystemAxesRotation())) {
        const double c = Container->RotationCos();
        const double s = Container->RotationSin();
        for (int i = 0; i < Count; ++i) {
            const TDoublePoint p = Source[i];
            Dest[i] = {p.X * c + p.Y * s, -p.X * s + p.Y * c};
        }
        standard = Dest;
    }
    StandardPointsToAxes(Container->SystemAxes(), Count, standard, Dest);
}

TContainerTransformator::TContainerTransformator(TCustomContainer* AContainer) : Container(AContainer)
{
    if (!Container)
        throw Exception("Неверные параметры при создании TContainerTransformator");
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
        composition->FillSteps(Kind != 0 ? Kind : Container->GetDefaultTransformKind(), List);
        return;
    }
    if (Container->SystemAxes() != saXright_Yup || !IsZeroValue(Container->SystemAxesRotation()))
        List.push_back(AxesStep.get());
}

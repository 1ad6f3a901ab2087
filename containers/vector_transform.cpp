// Edits of a vector container's figures: point moves and affine
// transformations in model or flat coordinates.

#include "containers/vector_container.h"

#include "foundation/progress.h"
#include "platform/com/interfaced_object.h"

void TVectorContainer::SetFigurePoint(TContainerLayer* Layer, TContainerFigure* Figure, const TModelPoint& NewPoint,
                                      int Index)
{
    // The current point is read first because MoveFigurePoint takes both the new position and the
    // old one.
    TModelPoint old{0, 0};
    GetFigurePoint(Layer, Figure, old, Index);
    MoveFigurePoint(Layer, Figure, 0, NewPoint, old, Index);
}

void TVectorContainer::TransformFigures(TContainerLayer* Layer, const TFigureHandleList& List,
                                        ICoordinateConvertor* Convertor)
{
    // Every figure is checked before any is changed, so a protected figure stops the call with
    // List untouched.
    CheckFiguresEditable(Layer, List);
    for (TContainerFigure* figure : List)
        TransformFigure(Layer, figure, Convertor);
}

void TVectorContainer::TransformFiguresModel(TContainerLayer* Layer, const TFigureHandleList& List, double A,
                                             double B, double C, double D, double E, double F)
{
    // The convertor is reference-counted, and affine keeps it alive until the transformation
    // returns.
    const ComPtr<ICoordinateConvertor> affine = MakeComObject<TAffineConvertor>(A, B, C, D, E, F);
    TransformFigures(Layer, List, affine.Get());
}

void TVectorContainer::TransformFiguresFlat(TContainerLayer* Layer, const TFigureHandleList& List, double A,
                                            double B, double C, double D, double E, double F)
{
    TContainerTransformator& transformator = GetTransformator(LayerTransformKind(Layer));
    // The affine step acts in flat coordinates: each figure is converted to flat, transformed, and
    // converted back. Each stage is a full pass over List through TransformFigures, which checks
    // protection again on every pass.
    const ComPtr<ICoordinateConvertor> stages[] = {
        MakeComObject<TModelToFlatConvertor>(transformator),
        MakeComObject<TAffineConvertor>(A, B, C, D, E, F),
        MakeComObject<TFlatToModelConvertor>(transformator),
    };
    // Three stages of 100 each, shown in steps of two.
    const bool progress = int(List.size()) > TransformProgressThreshold;
    if (!progress) {
        for (const auto& stage : stages)
            TransformFigures(Layer, List, stage.Get());
        return;
    }
    BeginProgress(300, TransformProgressCaption, 150);
    bool inRange = false;
    try {
        // The stage ranges are 0..100, 100..200 and 200..300 of the 300-step total.
        int from = 0;
        for (const auto& stage : stages) {
            BeginProgressRange(from, from + 100);
            inRange = true;
            TransformFigures(Layer, List, stage.Get());
            inRange = false;
            EndProgressRange();
            from += 100;
        }
    } catch (...) {
        // A stage that throws leaves its range open. The range is closed, and the progress ended,
        // before the error is rethrown.
        if (inRange)
            EndProgressRange();
        EndProgress();
        throw;
    }
    EndProgress();
}

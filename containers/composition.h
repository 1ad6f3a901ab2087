#pragma once
// TComposition: a coordinate system a container can show its model in,
// with axes of its own. A container with a composition takes the model's
// transformation steps from it instead of from its own axes.

#include "containers/container_transformator.h"

class TComposition {
public:
    virtual ~TComposition() = default;

    // Adds the composition's steps of transformation kind Kind to List.
    virtual void FillSteps(TTransformKind Kind, TTransformationStepList& List) = 0;
};

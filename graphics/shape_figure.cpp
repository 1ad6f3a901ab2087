#include "graphics/shape_figure.h"

std::string TShapeFigure::GetCaption() const
{
    return ShapeTypeCaption(GetShapeType());
}

/*
 * Gives shape figures their type caption and copies another shape figure's data into this one,
 * converting it to this figure's type first when the types differ.
 */
#include "graphics/shape_figure.h"

#include <memory>

#include "graphics/figure_texts.h"
#include "graphics/shape_conversion.h"
#include "platform/files/memory_stream.h"

std::string TShapeFigure::GetCaption() const
{
    return ShapeTypeCaption(GetShapeType());
}

void TShapeFigure::Assign(const TFigure* Source)
{
    const auto* source = dynamic_cast<const TShapeFigure*>(Source);
    if (source == nullptr)
        return;
    ModifyAll(AssignFigureCaption, [&] {
        std::unique_ptr<TShapeFigure> converted;
        if (source->GetShapeType() != GetShapeType()) {
            converted = ConvertShapeFigure(source, GetShapeType());
            // The converted copy lives until this change ends.
            source = converted.get();
        }
        TMemoryStream image;
        source->SaveToStream(image);
        // Rewound so that LoadFromStream reads what SaveToStream just wrote.
        image.SetPosition(0);
        LoadFromStream(image);
    });
}

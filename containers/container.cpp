/*
 * Registers the five standard mode handlers on each new container and maps the current handler to
 * a TContainerMode through one shared class table. A handler's position in that table decides its
 * mode, so the enum order from cmZoomIn to cmMeasureSquare must match the table order.
 */
#include "containers/container.h"

#include "containers/measuring_modes.h"
#include "containers/navigation_modes.h"

#include <array>

namespace {

// The handler class of each standard mode, cmZoomIn .. cmMeasureSquare.
const std::array<TContainerModeHandlerClass, 5>& StandardModeClasses()
{
    static const std::array<TContainerModeHandlerClass, 5> classes{
        ModeHandlerClass<TContainerModeZoomIn>(), ModeHandlerClass<TContainerModeZoomOut>(),
        ModeHandlerClass<TContainerModePan>(), ModeHandlerClass<TContainerModeMeasureDistance>(),
        ModeHandlerClass<TContainerModeMeasureSquare>()};
    return classes;
}

} // namespace

TContainer::TContainer(TComponent* AOwner) : TCustomContainer(AOwner)
{
    for (const TContainerModeHandlerClass& mode : StandardModeClasses())
        AddModeHandler(mode, 0);
}

TContainerMode TContainer::Mode() const
{
    const TContainerModeHandler* handler = ModeHandler();
    if (!handler)
        return cmNone;
    const auto& classes = StandardModeClasses();
    for (size_t i = 0; i < classes.size(); ++i)
        if (handler->IsClass(classes[i]))
            return TContainerMode(cmZoomIn + i);
    return cmCustom;
}

void TContainer::SetMode(TContainerMode Value)
{
    // An unchanged mode returns early, so the current handler is not replaced by another of the
    // same class.
    if (Value == Mode())
        return;
    if (Value == cmNone || Value == cmCustom) {
        SetModeHandler(nullptr, -1, -1);
        return;
    }
    // The mode value minus cmZoomIn gives the table index. For example, cmMeasureDistance (4)
    // minus cmZoomIn (1) gives index 3.
    SetModeByClass(&StandardModeClasses()[Value - cmZoomIn], 0, -1, -1);
}

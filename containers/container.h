#pragma once
// TContainer: the container the program's windows place, with the standard
// modes registered (zoom in, zoom out, pan, distance and area measuring)
// and Mode choosing among them.

#include "containers/custom_container.h"

#include <cstdint>

enum TContainerMode : uint8_t {
    cmNone,
    cmZoomIn,
    cmZoomOut,
    cmPan,
    cmMeasureDistance,
    cmMeasureSquare,
    cmCustom,  // a handler of another class (subclasses of the standard ones too)
};

class TContainer : public TCustomContainer {
public:
    // No mode is current at first.
    explicit TContainer(TComponent* AOwner);

    // By the exact class of the current handler.
    TContainerMode Mode() const;
    // cmNone and cmCustom make no handler current.
    void SetMode(TContainerMode Value);
};

#pragma once
// Keeps the clip region of a device context and selects it again (or none,
// when it had none) when the scope ends, also when an exception passes.

#include "platform/drawing/regions.h"

#include <optional>

class TClipScope {
public:
    explicit TClipScope(HDC ADC) : DC(ADC)
    {
        TRegion region;
        if (GetClipRgn(DC, region) == 1)
            Saved = region;
    }
    ~TClipScope() { SelectClipRgn(DC, Saved ? &*Saved : nullptr); }
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    HDC DC;
    std::optional<TRegion> Saved;
};

#pragma once
// A container whose content drawing counts its calls, remembers what it was
// given, fills its rectangle with one colour and finishes when told.

#include "containers/custom_container.h"
#include "platform/drawing/canvas.h"

#include <functional>
#include <vector>

class TCountingContainer : public TCustomContainer {
public:
    using TCustomContainer::TCustomContainer;

    bool DrawContent(TCanvas& Canvas, const TRect& Rect, TDeadline Deadline) override
    {
        Rects.push_back(Rect);
        Deadlines.push_back(Deadline);
        Views.push_back({ViewScale(), ViewOrigin()});
        SizeFactors.push_back(SizeFactor());
        if (OnDraw)
            OnDraw(Canvas);
        if (Fill != clNone) {
            Canvas.Brush.Style = bsSolid;
            Canvas.Brush.Color = Fill;
            Canvas.FillRect({0, 0, 4096, 4096});
        }
        return Finish;
    }
    int Calls() const { return int(Rects.size()); }

    bool Finish = true;
    TColor Fill = clNone;
    std::function<void(TCanvas&)> OnDraw;
    std::vector<TRect> Rects;
    std::vector<TDeadline> Deadlines;
    std::vector<TContainerView> Views;
    std::vector<double> SizeFactors;
};

#pragma once
// TControlCanvas: the canvas of a control, drawing into the control's
// screen image. During the control's paint it draws through the paint's
// context, clipped to the area being painted; at other times it takes a
// context on first use and gives it back after the current event, when the
// window shows what was drawn (FreeHandle gives it back at once).

#include "platform/drawing/canvas.h"

#include <QRect>

#include <functional>
#include <memory>

class QWidget;

class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(QWidget* Control);
    ~TControlCanvas() override;

    QWidget* Control() const { return Window; }

    // Gives the context back to the screen image, which shows what it got.
    void FreeHandle();

    // Around the control's paint: the canvas draws within Area.
    void BeginPaint(const QRect& Area);
    void EndPaint();

protected:
    void CreateHandle() override;

private:
    QWidget* Window;
    HDC Dc = 0;
    // Lives as long as the canvas; a release posted for after the current
    // event checks it first.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

// Makes Paint draw Control's screen image through Canvas at every paint of
// the control, the canvas clipped to the area being painted; what Paint
// raises goes to the application's error display.
void PaintThroughCanvas(TControlCanvas& Canvas, std::function<void()> Paint);

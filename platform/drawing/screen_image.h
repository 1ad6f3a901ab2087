#pragma once
// Screen images: what a window shows, kept as an image of its client area.
//
// Code draws on a window only through its screen image: GetDC gives a
// context on the image, and ReleaseDC repaints the area it touched at once;
// the window's paint event only shows the image. OnPaint lets a control
// draw the asked area into the image during the paint event, before it is
// shown. An image attaches itself to any QWidget (through an event filter)
// on first request and lives as long as the widget.

#include "platform/drawing/device_context.h"

#include <QImage>
#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

class TScreenImage : public QObject {
public:
    // The screen image of Window, attached on the first request.
    static TScreenImage& Of(QWidget* Window);
    ~TScreenImage() override;

    QWidget* Window() const { return window_; }
    // The image, of the window's client size.
    QImage& Image() { return image_; }

    // Draws Area (client pixels) into the image inside the paint event.
    std::function<void(const QRect& Area)> OnPaint;
    // Whether the window's paint event is running.
    bool Painting() const { return painting_; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    explicit TScreenImage(QWidget* Window);
    void Resize(const QSize& Size);

    QWidget* window_;
    QImage image_;
    bool painting_ = false;
};

// Where the client area begins inside Window: a window with a non-client
// edge keeps it as contents margins, and its client coordinates start
// inside them.
QPoint ClientAreaOrigin(const QWidget* Window);

// A context on the screen image of Window, its origin at the client area.
HDC GetDC(QWidget* Window);

// Ends drawing through DC and shows the area it touched at once (during the
// window's paint event the event shows it). 1 when done; 0 when DC is not a
// context on Window.
int ReleaseDC(QWidget* Window, HDC DC);

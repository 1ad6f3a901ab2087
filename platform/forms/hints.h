#pragma once
// Hints: the short part of a control's Hint shown near the mouse once the
// mouse has rested on the control for the application's hint pause (the
// short pause when it comes from a control whose hint was up), hidden after
// the hide pause, when the mouse leaves, and on a press or a key. The
// control whose hint shows is the one under the mouse or the nearest parent
// with ShowHint on. The application's OnShowHint may change or refuse each
// hint before it shows; a hint with a reshow timeout is asked for again
// after it (its hide pause counting afresh). Hints wider than their maximum
// width wrap at spaces.

#include "platform/drawing/colors.h"
#include "platform/drawing/point_rect.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QEvent;
class QObject;
class TApplication;
class TControl;
class TTimer;

// What a hint about to show is: where and for whom.
struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint HintPos;          // screen point of the hint's top-left corner
    int HintMaxWidth = 0;    // pixels; wider hints wrap at spaces
    TColor HintColor = clInfoBk;
    TRect CursorRect;        // the control's client area
    TPoint CursorPos;        // the mouse, in the control's client coordinates
    int ReshowTimeout = 0;   // milliseconds until the hint is asked for again; 0 never
    int HideTimeout = 0;     // milliseconds until it hides
    std::string HintStr;
};

using TShowHintEvent = std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// The part of a hint before "|" (all of it when there is none) / after it
// (the whole hint when there is none).
std::string GetShortHint(const std::string& Hint);
std::string GetLongHint(const std::string& Hint);

// Shows Text as a hint whose top-left corner is the screen point Pos,
// wrapped at spaces to the screen's width, in the hint colour; it hides
// after the application's hide pause, on a press or a key, or when the
// mouse moves on.
void ShowHintAt(TPoint Pos, const std::string& Text);

// The application's hint timing, fed with the input it sees.
class THintTracker {
public:
    explicit THintTracker(TApplication& Application);
    ~THintTracker();

    // Input on its way to Receiver.
    void Observe(QObject* Receiver, const QEvent& Event);
    // Hides the hint shown now and stops a pending one.
    void Cancel();
    // The text of the hint shown now; empty when none.
    const std::string& Shown() const { return ShownText; }

private:
    void Enter(TControl* Control);
    void Show();
    void Hide();

    TApplication& App;
    QPointer<TControl> Control;  // the control whose hint shows or will
    QPoint CursorPos;            // the last mouse position seen, on screen
    bool Recent = false;         // a hint was up when the mouse left its control
    std::string ShownText;
    std::unique_ptr<TTimer> PauseTimer;
    std::unique_ptr<TTimer> HideTimer;
};

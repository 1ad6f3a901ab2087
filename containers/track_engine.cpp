// The track loop: a modal loop over the input queue in which the user
// enters the points of a track with the mouse and keys, with the point
// construction menu, the feedback and suspending for nested tracks.

#include "containers/custom_container.h"

#include "platform/drawing/screen_image.h"
#include "platform/system/input_conversion.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/forms/menus.h"
#include "platform/widgets/scroll_bars.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include <cmath>

// When set, a right release during a track opens the construction menu without Shift (see
// TrackRightRelease).
bool ConstructionMenuOnRightClick = false;

namespace {

// The rows of the construction menu: the command (-1 for a separator),
// the caption, the image and the key that gives the command during a track.
struct TConstructionItem {
    int Command;
    const char* Caption;
    int Image;
    uint16_t Key;
};

// Rows are added to the menu in this order, separators included, so DeletePointItem must stay the
// index of the command 2 row. Commands 0 to 2 lie below 10, so their keys are handled directly by
// TrackKeyDown, not by ConstructionKeyCommand.
constexpr TConstructionItem ConstructionItems[] = {
    {0, "Отменить ввод", 16, VK_ESCAPE},
    {1, "Закончить", 18, VK_RETURN},
    {2, "Удалить последнюю точку", 8, VK_BACK},
    {-1, "-", -1, 0},
    {21, "По координатам...", 1733, VK_SPACE},
    {-1, "-", -1, 0},
    {10, "По промерам...", 1571, VK_INSERT},
    {19, "Пересечение двух отрезков...", 1580, '1'},
    {11, "По трем точкам...", 1572, '2'},
    {-1, "-", -1, 0},
    {12, "Полярная засечка...", 1573, '3'},
    {13, "Линейная засечка...", 1574, '4'},
    {14, "Прямая угловая засечка...", 1575, '5'},
    {20, "Обратная угловая засечка...", 1637, '6'},
    {-1, "-", -1, 0},
    {15, "Створная засечка...", 1576, '7'},
    {16, "Параллельно створу...", 1577, '8'},
    {17, "Перпендикуляр в створ...", 1578, '9'},
    {18, "Перпендикуляр от створа...", 1579, '0'},
};

constexpr int DeletePointItem = 2;

// The point construction a key asks for; -1 for none. The digits are those
// of the main row: the keypad has keys of its own.
int ConstructionKeyCommand(uint16_t Key)
{
    // The first matching row wins; separators never match since their command is -1.
    for (const TConstructionItem& item : ConstructionItems)
        if (item.Command >= 10 && item.Key == Key)
            return item.Command;
    return -1;
}

// The range 10 to 21 holds every construction command of the table.
bool IsConstructionCommand(int Command) { return Command >= 10 && Command <= 21; }

// A release further than this from the first point ends a drag.
constexpr double DragReleaseDistance = 7;

} // namespace

// Runs a modal loop until Tracking turns false; escape and abort errors leave through the
// exception. The scope guards give back focus, capture and the Tracking flag on every exit.
void TCustomContainer::Track(TTrackKind Kind, TTransformKind TransformKind)
{
    // QPointer becomes null if the focused widget is destroyed during the track, so nothing is
    // focused then.
    QPointer<QWidget> focused = QApplication::focusWidget();
    struct TFocusBack {
        QPointer<QWidget>& Widget;
        ~TFocusBack()
        {
            if (Widget)
                Widget->setFocus();
        }
    } focusBack{focused};
    setFocus();
    // A second track while one runs is refused; PushTrackState clears Tracking to allow a nested
    // one.
    if (Tracking)
        throw EAbort();
    TrackState->Kind = Kind;
    TrackCommand = -1;
    DrawContentNow();
    Repaint();
    TrackState->Clear();
    TrackState->CursorPos = UndefinedFlatPoint;
    TInputLoopScope loop;
    SetCapture(this);
    Tracking = true;
    struct TEnd {
        TCustomContainer& Container;
        ~TEnd()
        {
            Container.Tracking = false;
            // Marking the press as used keeps the next track from taking it as its first point.
            Container.MouseReleased = true;
            ReleaseCapture();
            Container.Repaint();
        }
    } end{*this};
    // Holds the last point where a key or menu command was given; commands read and reset it.
    TFlatPoint p = UndefinedFlatPoint;
    // The press that started this track is its first point, unless an
    // earlier track has used it.
    if (KeyIsDown(VK_LBUTTON) && !MouseReleased) {
        p = DeviceToFlat(LastMouseDown);
        TrackPress(p);
    }
    while (Tracking) {
        // Commands set by keys or the menu run here, at the top of the next turn, not inside the
        // message handler.
        ExecuteTrackCommand(p, TransformKind);
        TrackCommand = -1;
        if (!Tracking)
            break;
        // Capture is taken again each turn, since menus, dialogs and scroll bars may have released
        // it.
        SetCapture(this);
        TMsg msg;
        if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        TrackMessage(msg, p);
    }
}

// Runs the pending TrackCommand: 0 aborts as Escape, 1 adds P and finishes, 2 drops the last
// point, 10 to 21 start a point construction.
void TCustomContainer::ExecuteTrackCommand(TFlatPoint& P, TTransformKind TransformKind)
{
    if (TrackCommand == 0)
        throw EEscapeAbort();
    if (TrackCommand == 1) {
        // The menu's "Закончить" adds the point where the menu was opened;
        // Enter (TrackKeyDown) finishes without one.
        bool next = true;
        PointTracked(P, next);
        FinishTrack();
    } else if (TrackCommand == 2) {
        // The first point is never deleted; with one point only the cursor moves to the pointer.
        if (TrackState->GetPointCount() >= 2)
            TrackState->DeleteLastPoint();
        P = PointerFlatPos();
        TrackState->CursorPos = P;
        Invalidate();
    } else if (IsConstructionCommand(TrackCommand)) {
        // q is P after TrackMove has adjusted it, and the construction works from q. When points
        // exist, the cursor feedback then goes back to the pointer position.
        TrackMove(TrackState->CursorPos, P);
        const TFlatPoint q = P;
        if (TrackState->GetPointCount() > 0) {
            P = PointerFlatPos();
            TrackMove(TrackState->CursorPos, P);
        }
        TrackState->CursorPos = P;
        Invalidate();
        // A construction may open a dialog, which needs the input itself.
        TInputLoopPause pause;
        ConstructionCommand(q, TransformKind);
    }
}

// Tracking false stops the loop in Track after this turn; DoTrackedObject gets the pointer
// position.
void TCustomContainer::FinishTrack()
{
    Tracking = false;
    DoTrackedObject(PointerFlatPos());
}

// Keys and right presses never reach other windows during a track; the wheel is redirected to the
// container.
void TCustomContainer::TrackMessage(const TMsg& Msg, TFlatPoint& P)
{
    switch (Msg.Message) {
    case WM_KEYDOWN:
        TrackKeyDown(uint16_t(Msg.WParam), P);
        UpdateCursor();
        return;
    case WM_KEYUP: UpdateCursor(); return;
    case WM_RBUTTONUP: TrackRightRelease(P); return;
    case WM_RBUTTONDOWN: return;
    case WM_MOUSEWHEEL: {
        TMsg wheel = Msg;
        // The wheel scrolls this container wherever the pointer is.
        wheel.Window = this;
        DispatchMessage(wheel);
        return;
    }
    default: break;
    }
    // The container's own mouse input is handled here, so that errors of
    // the track end the loop.
    if (Msg.Window == this) {
        const TShiftState shift = ShiftStateOfMouseKeys(Msg.WParam);
        const int x = LParamX(Msg.LParam), y = LParamY(Msg.LParam);
        switch (Msg.Message) {
        case WM_MOUSEMOVE: MouseMove(shift, x, y); return;
        case WM_LBUTTONDOWN: MouseDown(mbLeft, shift, x, y); return;
        case WM_LBUTTONDBLCLK: MouseDown(mbLeft, shift | ssDouble, x, y); return;
        case WM_LBUTTONUP: MouseUp(mbLeft, shift, x, y); return;
        case WM_MBUTTONDOWN:
        // A middle double click counts as a plain press, without ssDouble.
        case WM_MBUTTONDBLCLK: MouseDown(mbMiddle, shift, x, y); return;
        case WM_MBUTTONUP: MouseUp(mbMiddle, shift, x, y); return;
        default: break;
        }
    }
    // Messages for other windows and other container messages go on normally.
    TranslateMessage(Msg);
    DispatchMessage(Msg);
}

// Escape aborts every kind of track; Enter and Backspace act only for multipoint kinds. Backspace
// and construction keys only set TrackCommand, which Track runs on its next turn.
void TCustomContainer::TrackKeyDown(uint16_t Key, TFlatPoint& P)
{
    const bool multipoint = TrackKindIn(TrackState->Kind, MultipointTrackKinds);
    if (Key == VK_ESCAPE)
        throw EEscapeAbort();
    if (Key == VK_RETURN) {
        if (multipoint)
            FinishTrack();
    } else if (Key == VK_BACK) {
        if (multipoint && TrackState->GetPointCount() > 0)
            TrackCommand = 2;
    } else if (const int command = ConstructionKeyCommand(Key); command >= 0) {
        TrackCommand = command;
        // P becomes the pointer position, where the construction will start.
        P = PointerFlatPos();
    }
}

void TCustomContainer::TrackRightRelease(TFlatPoint& P)
{
    // Shift, or the global flag, opens the menu, but only while the left button is up.
    if ((KeyIsDown(VK_SHIFT) || ConstructionMenuOnRightClick) && !KeyIsDown(VK_LBUTTON)) {
        P = PointerFlatPos();
        PopupConstructionMenu();
        return;
    }
    // For other kinds a right release does nothing. tkCell stops without FinishTrack, so
    // DoTrackedObject is not called for it.
    if (TrackState->Kind == tkPoint)
        throw EEscapeAbort();
    if (TrackState->Kind == tkCell)
        Tracking = false;
    else if (TrackKindIn(TrackState->Kind, MultipointTrackKinds))
        FinishTrack();
}

// X and Y are client coordinates; the hit test needs them relative to the window, hence
// ClientAreaOrigin.
void TCustomContainer::TrackMouseDown(TShiftState Shift, int X, int Y)
{
    const QPoint window = QPoint(X, Y) + ClientAreaOrigin(this);
    const int hit = ScrollBarHitTest(this, {window.x(), window.y()});
    if (hit == HTHSCROLL || hit == HTVSCROLL) {
        ScrollBarPress(X, Y);
        return;
    }
    // A press outside the client area beeps but is still taken as a point.
    if (X < 0 || Y < 0 || X >= ClientWidth() || Y >= ClientHeight())
        QApplication::beep();
    // A double click ends a track whose kind is not ended by a release, without FinishTrack.
    if ((Shift & ssDouble) && !TrackKindIn(TrackState->Kind, ReleaseEndsTrackKinds)) {
        Tracking = false;
        return;
    }
    TrackPress(DeviceToFlat({X, Y}));
}

void TCustomContainer::TrackPress(TFlatPoint P)
{
    bool next = true;
    TrackMove(TrackState->CursorPos, P);
    TrackState->CursorPos = P;
    PointTracked(P, next);
    // A veto or the final point of a kind ends the loop.
    if (!next)
        Tracking = false;
}

// Only for an aspect rectangle with its first corner placed is the pointer moved to the corner
// that keeps the aspect.
TPoint TCustomContainer::TrackDevicePosition(int X, int Y) const
{
    if (TrackState->Kind != tkAspectRect || TrackState->GetPointCount() != 1)
        return {X, Y};
    const TPoint d0 = TrackState->GetDevicePoint(0);
    const TRect r = AspectFittedRect({d0.X, d0.Y, X, Y}, TrackAspectWidth, TrackAspectHeight);
    return {r.Right, r.Bottom};
}

void TCustomContainer::TrackMouseMove(int X, int Y)
{
    TFlatPoint p = DeviceToFlat(TrackDevicePosition(X, Y));
    TrackMove(TrackState->CursorPos, p);
    TrackState->CursorPos = p;
}

// For kinds ended by a release, the release adds the final point when it ends a drag. E.g. first
// point at (100, 100), release at (104, 105): distance 6.4 is not over 7, so no point is added and
// the track goes on by clicks.
void TCustomContainer::TrackMouseUp(int X, int Y)
{
    const TTrackKind kind = TrackState->Kind;
    if (!TrackKindIn(kind, ReleaseEndsTrackKinds))
        return;
    const int count = TrackState->GetPointCount();
    bool complete = kind == tkAspectRect || count >= 2;
    if (!complete && count == 1) {
        const TPoint d0 = TrackState->GetDevicePoint(0);
        complete = std::hypot(double(X - d0.X), double(Y - d0.Y)) > DragReleaseDistance;
    }
    if (complete)
        TrackPress(DeviceToFlat(TrackDevicePosition(X, Y)));
}

// Stops the track while a scroll bar child is dragged: capture is released and the resume guard
// takes it back and sets Tracking again on every exit.
void TCustomContainer::ScrollBarPress(int X, int Y)
{
    const QPoint local = QPoint(X, Y) + ClientAreaOrigin(this);
    QWidget* bar = childAt(local);
    if (!bar)
        return;
    Tracking = false;
    ReleaseCapture();
    struct TResume {
        TCustomContainer& Container;
        ~TResume()
        {
            SetCapture(&Container);
            Container.Tracking = true;
            Container.Invalidate();
        }
    } resume{*this};
    auto send = [bar](QEvent::Type Type, QPoint Global, Qt::MouseButtons Buttons) {
        // Press and release carry the left button as the changed button; a move carries none, with
        // the held buttons passed in Buttons.
        const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(Type, QPointF(bar->mapFromGlobal(Global)), QPointF(Global), button, Buttons,
                          Qt::NoModifier);
        TInputLoopPause deliver;
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, mapToGlobal(local), Qt::LeftButton);
    // The bar has the button until it is released, as a bar of the window
    // frame would.
    for (;;) {
        // Blocks until a message arrives; the loop leaves only on a left release.
        const TMsg msg = GetMessage();
        const QPoint global(msg.Pt.X, msg.Pt.Y);
        if (msg.Message == WM_LBUTTONUP) {
            send(QEvent::MouseButtonRelease, global, Qt::NoButton);
            return;
        }
        if (msg.Message == WM_MOUSEMOVE)
            send(QEvent::MouseMove, global, Qt::LeftButton);
        else if (msg.Message != WM_LBUTTONDOWN && msg.Message != WM_LBUTTONDBLCLK)
            DispatchMessage(msg);
    }
}

// Adjusts CurrentPos in place, in order: mode handler, snapping, DoTracking, cell snap, angle
// step. Filled kinds do nothing, and do not repaint, until the content is complete.
void TCustomContainer::TrackMove(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos)
{
    const TTrackKind kind = TrackState->Kind;
    if (TrackKindIn(kind, FilledTrackKinds) && !FContentComplete)
        return;
    if (FModeHandler)
        FModeHandler->Tracking(PreviousPos, CurrentPos);
    if (TrackSnapping)
        SnapTrackPoint(CurrentPos);
    DoTracking(PreviousPos, CurrentPos);
    if (kind == tkCell && TrackCellSnap)
        CellSnap(CurrentPos);
    // Angle steps need a first point to measure from.
    if (TrackState->GetPointCount() >= 1 && TrackKindIn(kind, AngleStepTrackKinds)) {
        TFlatPoint q;
        SnapAngle(CurrentPos, q);
        CurrentPos = q;
    }
    Repaint();
}

// The mode handler or DoTracked may veto a point by clearing Continue, and then it is not added.
// Otherwise Continue ends false for single-point kinds, and for other kinds that are not
// multipoint it stays true only until the second point.
void TCustomContainer::PointTracked(TFlatPoint& Pos, bool& Continue)
{
    Continue = true;
    if (TrackSnapping)
        SnapTrackPoint(Pos);
    if (FModeHandler) {
        FModeHandler->Tracked(Pos, Continue);
        if (!Continue)
            return;
    }
    DoTracked(Pos, Continue);
    if (!Continue)
        return;
    TrackMove(TrackState->CursorPos, Pos);
    TrackState->CursorPos = Pos;
    TrackState->AddPoint() = Pos;
    const TTrackKind kind = TrackState->Kind;
    if (kind == tkPoint || kind == tkCell)
        Continue = false;
    else if (!TrackKindIn(kind, MultipointTrackKinds))
        Continue = TrackState->GetPointCount() < 2;
}

// Does nothing here, so construction commands have no effect unless it is overridden.
void TCustomContainer::ConstructionCommand(const TFlatPoint&, TTransformKind) {}

// The menu is built once and kept; rows with a negative command become separators without tag,
// image or shortcut.
void TCustomContainer::PopupConstructionMenu()
{
    if (!FConstructionMenu) {
        FConstructionMenu = new TPopupMenu(this);
        if (TPopupMenu* own = PopupMenu())
            FConstructionMenu->Images = own->Images;
        for (const TConstructionItem& row : ConstructionItems) {
            auto* item = new TMenuItem(FConstructionMenu);
            item->SetCaption(row.Caption);
            if (row.Command >= 0) {
                item->Tag = row.Command;
                item->ImageIndex = row.Image;
                item->SetShortCut(ShortCut(row.Key, 0));
                item->OnClick = [this](TObject* Sender) { ConstructionMenuClick(Sender); };
            }
            FConstructionMenu->Items()->Add(item);
        }
    }
    // Closing the menu without a choice leaves no command pending.
    TrackCommand = -1;
    // Matches ExecuteTrackCommand, which deletes only when at least two points exist.
    FConstructionMenu->Items()->Items(DeletePointItem)->SetEnabled(TrackState->GetPointCount() > 1);
    const QPoint at = QCursor::pos();
    // The menu takes its own input while it is open.
    TInputLoopPause pause;
    FConstructionMenu->Popup(at.x(), at.y());
}

void TCustomContainer::ConstructionMenuClick(TObject* Sender)
{
    // The item's Tag holds the command number; Track runs it on its next turn.
    if (auto* item = dynamic_cast<TMenuItem*>(Sender))
        TrackCommand = int(item->Tag);
}

void TCustomContainer::DrawTracks()
{
    if (SavedTrackStates.empty() && !Tracking)
        return;
    DrawTracks(PaintBitmap());
}

void TCustomContainer::DrawTracks(TBitmap& Bitmap)
{
    TCanvas& canvas = Bitmap.Canvas();
    // Saved tracks are drawn newest first, and the running track over them.
    for (auto it = SavedTrackStates.rbegin(); it != SavedTrackStates.rend(); ++it)
        (*it)->Draw(canvas);
    if (Tracking)
        TrackState->Draw(canvas);
}

void TCustomContainer::DrawTrackerMark(TCanvas& Canvas, int X, int Y)
{
    DrawMultipointMark(Canvas, MultipointTracker, X, Y);
}

// Copies the running track aside and clears Tracking, so a nested Track can start; only a running
// track is saved.
void TCustomContainer::PushTrackState()
{
    if (!Tracking)
        return;
    auto saved = std::make_unique<TTrackState>(this);
    saved->Assign(*TrackState);
    SavedTrackStates.push_back(std::move(saved));
    TrackState->Clear();
    Tracking = false;
    Invalidate();
}

// Restores the most recently saved track and marks tracking as running again.
void TCustomContainer::PopTrackState()
{
    if (SavedTrackStates.empty())
        return;
    TrackState->Assign(*SavedTrackStates.back());
    SavedTrackStates.pop_back();
    Tracking = true;
    Invalidate();
}

/*
 * Gives each control a pair of scroll bars driven by scroll-info values. A named child object of
 * the control stores each bar's range, page, position and track position, and owns up to two
 * QScrollBar widgets placed inside the control's contents rect. SetScrollInfo stores and
 * normalises the values, lays the bars out again, and sends the control a resize event when a bar
 * appears or disappears. User actions on a bar are sent to the control as WM_HSCROLL/WM_VSCROLL
 * messages, and the bar then returns to whatever position is stored. The queries find the pair by
 * its object name and return empty or zero results when there is none.
 */
#include "platform/system/application.h"
#include "platform/widgets/scroll_bars.h"

#include "platform/forms/controls.h"
#include "platform/drawing/system_metrics.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// The object name under which Find looks up the pair among the control's direct children.
const char* const StateName = "KelvoScrollBars";

// The two bars of one control and the information the program gave them;
// a child object of the control, so it lives and dies with it.
class TScrollBarPair : public QObject {
public:
    explicit TScrollBarPair(TWinControl& control) : QObject(&control), Control(control)
    {
        setObjectName(StateName);
    }

    // The arrays are indexed by bar. The exported functions pass only bars that ValidBar accepts.
    TScrollInfo Info[2];
    bool DisableNoScroll[2] = {false, false};
    QScrollBar* Bars[2] = {nullptr, nullptr};

    bool Scrollable(int bar) const
    {
        const TScrollInfo& info = Info[bar];
        int64_t size = int64_t(info.nMax) - info.nMin + 1;
        // Worked example: nMin 0 and nMax 99 span 100 units. A page of 100 or more makes the bar
        // not scrollable, a page of 20 makes it scrollable, and page 0 counts as having no page
        // size.
        return info.nMax > info.nMin && (info.nPage == 0 || int64_t(info.nPage) < size);
    }

    // With DisableNoScroll the bar stays visible even when it cannot scroll. Layout then shows it
    // disabled.
    bool Shown(int bar) const { return Scrollable(bar) || DisableNoScroll[bar]; }

    // Both bars use the vertical bar's width metric as their thickness.
    int Extent() const { return GetSystemMetrics(SM_CXVSCROLL); }

    void Layout()
    {
        int extent = Extent();
        // Both visibility flags are taken before the loop, so each bar can leave the corner square
        // free for the other.
        bool v = Shown(SB_VERT), h = Shown(SB_HORZ);
        for (int bar : {SB_HORZ, SB_VERT}) {
            if (!Shown(bar)) {
                if (Bars[bar])
                    Bars[bar]->hide();
                continue;
            }
            QScrollBar* scrollBar = Ensure(bar);
            const TScrollInfo& info = Info[bar];
            int page = int(info.nPage);
            // Signals are blocked so these changes made from code do not trigger scroll messages.
            scrollBar->blockSignals(true);
            // Qt's maximum is the last position the start of the page can take. Example: nMin 0,
            // nMax 99 and page 20 give a Qt range of 0 to 80. The page step is at least 1.
            scrollBar->setRange(info.nMin, std::max(info.nMin, info.nMax - std::max(page - 1, 0)));
            scrollBar->setPageStep(std::max(page, 1));
            scrollBar->setSliderPosition(info.nPos);
            scrollBar->setValue(info.nPos);
            scrollBar->blockSignals(false);
            scrollBar->setEnabled(Scrollable(bar));
            // Inside the sunken edge, when the control has one.
            QRect inner = Control.contentsRect();
            // The vertical bar runs down the right edge and the horizontal bar along the bottom.
            // Each is shortened by one extent when the other is shown.
            if (bar == SB_VERT)
                scrollBar->setGeometry(inner.right() + 1 - extent, inner.top(), extent,
                                       inner.height() - (h ? extent : 0));
            else
                scrollBar->setGeometry(inner.left(), inner.bottom() + 1 - extent, inner.width() - (v ? extent : 0),
                                       extent);
            scrollBar->show();
            // Raising repaints the bar, so it is raised only when covered.
            if (Covered(scrollBar))
                scrollBar->raise();
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the control handle its own resize as well.
        if (watched == &Control && event->type() == QEvent::Resize)
            Layout();
        return false;
    }

private:
    // Whether a widget other than the two bars lies above Bar.
    bool Covered(const QScrollBar* Bar) const
    {
        const QObjectList& siblings = Control.children();
        // Only the children after Bar are checked, since later siblings are stacked above it.
        for (qsizetype i = siblings.indexOf(Bar) + 1; i < siblings.size(); ++i)
            if (siblings[i]->isWidgetType() && siblings[i] != Bars[SB_HORZ] && siblings[i] != Bars[SB_VERT])
                return true;
        return false;
    }

    QScrollBar* Ensure(int bar)
    {
        if (Bars[bar])
            return Bars[bar];
        // The bar is a child of the control and takes no focus, so clicking it leaves keyboard
        // focus on the control.
        auto* scrollBar = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, &Control);
        scrollBar->setFocusPolicy(Qt::NoFocus);
        Bars[bar] = scrollBar;
        uint32_t message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
        connect(scrollBar, &QAbstractSlider::actionTriggered, this, [this, bar, message](int action) {
        RunGuarded([&] {
            QScrollBar* scrollBar = Bars[bar];
            int code = -1;
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
            case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
            // While dragging, the full track position is stored for GetScrollInfo with
            // SIF_TRACKPOS. The message's high word carries only its low 16 bits.
            case QAbstractSlider::SliderMove: {
                int track = scrollBar->sliderPosition();
                Info[bar].nTrackPos = track;
                Control.Perform(message, uintptr_t(SB_THUMBTRACK) | uintptr_t(uint16_t(track)) << 16, 0);
                return;
            }
            default: return;
            }
            // Each discrete action sends its scroll code, then SB_ENDSCROLL.
            Control.Perform(message, uintptr_t(code), 0);
            Control.Perform(message, uintptr_t(SB_ENDSCROLL), 0);
            // The program moves the position itself; the bar shows its choice.
            scrollBar->setSliderPosition(Info[bar].nPos);
        });
    });
        connect(scrollBar, &QAbstractSlider::sliderReleased, this, [this, bar, message] {
        RunGuarded([&] {
            // On release the last tracked position is sent as SB_THUMBPOSITION, then SB_ENDSCROLL,
            // and the slider goes back to the stored position.
            int track = Info[bar].nTrackPos;
            Control.Perform(message, uintptr_t(SB_THUMBPOSITION) | uintptr_t(uint16_t(track)) << 16, 0);
            Control.Perform(message, uintptr_t(SB_ENDSCROLL), 0);
            if (Bars[bar])
                Bars[bar]->setSliderPosition(Info[bar].nPos);
        });
    });
        return scrollBar;
    }

    TWinControl& Control;
};

// A null control, or one with no pair yet, gives nullptr.
TScrollBarPair* Find(const TWinControl* control)
{
    if (!control)
        return nullptr;
    return dynamic_cast<TScrollBarPair*>(
        control->findChild<QObject*>(StateName, Qt::FindDirectChildrenOnly));
}

// The pair is created on the first SetScrollInfo for a control. Its event filter is installed only
// then, so resizes lay the bars out again.
TScrollBarPair* Ensure(TWinControl* control)
{
    if (auto* pair = Find(control))
        return pair;
    auto* pair = new TScrollBarPair(*control);
    control->installEventFilter(pair);
    return pair;
}

bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

} // namespace

int SetScrollInfo(TWinControl* control, int bar, const TScrollInfo& given, bool)
{
    // An invalid control or bar returns 0 and creates no pair.
    if (!control || !ValidBar(bar))
        return 0;
    TScrollBarPair* pair = Ensure(control);
    TScrollInfo& info = pair->Info[bar];
    bool wasShown = pair->Shown(bar);
    if (given.fMask & SIF_RANGE) {
        info.nMin = given.nMin;
        info.nMax = given.nMax;
    }
    if (given.fMask & SIF_PAGE)
        info.nPage = given.nPage;
    if (given.fMask & SIF_POS)
        info.nPos = given.nPos;
    // DisableNoScroll is replaced on every call. A call without the flag clears it, which is why
    // SetScrollPos passes the stored flag along.
    pair->DisableNoScroll[bar] = (given.fMask & SIF_DISABLENOSCROLL) != 0;
    int64_t size = std::max<int64_t>(int64_t(info.nMax) - info.nMin + 1, 0);
    info.nPage = uint32_t(std::min<int64_t>(info.nPage, size));
    int64_t last = int64_t(info.nMax) - std::max<int64_t>(int64_t(info.nPage) - 1, 0);
    // Worked example: range 0..99 with page 150 cuts the page to 100. With page 20 and position
    // 95, the last position is 80, so the position becomes 80. An empty range clamps everything to
    // nMin.
    info.nPos = int(std::clamp<int64_t>(info.nPos, info.nMin, std::max<int64_t>(last, info.nMin)));
    pair->Layout();
    if (wasShown != pair->Shown(bar)) {
        // The client area changed size: the control lays itself out again.
        QResizeEvent resize(control->size(), control->size());
        QApplication::sendEvent(control, &resize);
    }
    // The return value is the position after clamping, not the one given.
    return info.nPos;
}

bool GetScrollInfo(TWinControl* control, int bar, TScrollInfo& info)
{
    TScrollBarPair* pair = Find(control);
    // Returns false for a control whose scroll info was never set. Otherwise it copies only the
    // fields named in fMask.
    if (!pair || !ValidBar(bar))
        return false;
    const TScrollInfo& stored = pair->Info[bar];
    if (info.fMask & SIF_RANGE) {
        info.nMin = stored.nMin;
        info.nMax = stored.nMax;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = stored.nPage;
    if (info.fMask & SIF_POS)
        info.nPos = stored.nPos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = stored.nTrackPos;
    return true;
}

int GetScrollPos(TWinControl* control, int bar)
{
    TScrollInfo info;
    info.fMask = SIF_POS;
    // 0 when no position was ever set for the bar.
    return GetScrollInfo(control, bar, info) ? info.nPos : 0;
}

int SetScrollPos(TWinControl* control, int bar, int pos, bool redraw)
{
    // The position before the change is returned.
    int previous = GetScrollPos(control, bar);
    TScrollInfo info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    if (auto* pair = Find(control); pair && ValidBar(bar) && pair->DisableNoScroll[bar])
        info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(control, bar, info, redraw);
    return previous;
}

bool ScrollBarVisible(TWinControl* control, int bar)
{
    TScrollBarPair* pair = Find(control);
    return pair && ValidBar(bar) && pair->Shown(bar);
}

TRect ScrollBarRect(TWinControl* control, int bar)
{
    TScrollBarPair* pair = Find(control);
    // The rectangle is in the control's coordinates, with exclusive right and bottom edges. It is
    // empty for a hidden bar or one never created.
    if (!pair || !ValidBar(bar) || !pair->Shown(bar) || !pair->Bars[bar])
        return {};
    QRect r = pair->Bars[bar]->geometry();
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

TRect ScrollBarThumbRect(TWinControl* control, int bar)
{
    TScrollBarPair* pair = Find(control);
    if (!pair || !ValidBar(bar) || !pair->Shown(bar) || !pair->Bars[bar])
        return {};
    QScrollBar* scrollBar = pair->Bars[bar];
    // The style is asked where the thumb lies for the bar's current state, and the result is moved
    // from bar coordinates into control coordinates.
    QStyleOptionSlider option;
    option.initFrom(scrollBar);
    option.orientation = scrollBar->orientation();
    option.minimum = scrollBar->minimum();
    option.maximum = scrollBar->maximum();
    option.sliderPosition = scrollBar->sliderPosition();
    option.sliderValue = scrollBar->value();
    option.singleStep = scrollBar->singleStep();
    option.pageStep = scrollBar->pageStep();
    option.upsideDown = scrollBar->invertedAppearance();
    if (scrollBar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    QRect r = scrollBar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                                 scrollBar);
    r.translate(scrollBar->pos());
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

int ScrollBarHitTest(TWinControl* control, TPoint p)
{
    // Points are tested in this order: the vertical bar, the horizontal bar, then the client area
    // moved by ClientOffset. A point outside these counts as the grow box only when both bars are
    // shown, which covers their shared corner.
    if (!control || p.X < 0 || p.Y < 0 || p.X >= control->width() || p.Y >= control->height())
        return HTNOWHERE;
    auto inside = [&](const TRect& r) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; };
    if (inside(ScrollBarRect(control, SB_VERT)))
        return HTVSCROLL;
    if (inside(ScrollBarRect(control, SB_HORZ)))
        return HTHSCROLL;
    TRect client = control->ClientRect();
    TPoint offset = control->ClientOffset();
    if (p.X >= client.Left + offset.X && p.X < client.Right + offset.X && p.Y >= client.Top + offset.Y &&
        p.Y < client.Bottom + offset.Y)
        return HTCLIENT;
    if (ScrollBarVisible(control, SB_VERT) && ScrollBarVisible(control, SB_HORZ))
        return HTGROWBOX;
    return HTNOWHERE;
}

QSize ScrollBarsExtent(const TWinControl* control)
{
    // The room the shown bars take: the width of the vertical bar and the height of the horizontal
    // one, each 0 when that bar is hidden or the control has no pair.
    TScrollBarPair* pair = Find(control);
    if (!pair)
        return QSize(0, 0);
    int extent = pair->Extent();
    return QSize(pair->Shown(SB_VERT) ? extent : 0, pair->Shown(SB_HORZ) ? extent : 0);
}

/*
 * Paints a control's background and its scroll bars into a device context looked up from its
 * handle. Each bar is drawn through the control's Qt style from the range, page and position that
 * the control's scroll information reports, and the corner square between two shown bars is filled
 * with the window palette colour.
 */
#include "foundation/window_painting.h"

#include "platform/forms/controls.h"
#include "platform/drawing/canvas_tools.h"
#include "platform/drawing/themes.h"
#include "platform/widgets/scroll_bars.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace {

QRect ToQRect(const TRect& R)
{
    return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

// Paints the bar Bar of Wnd with its range, page and position; whether it
// is shown.
bool PaintBar(TWinControl& Wnd, QPainter& Painter, int Bar)
{
    // An empty rectangle means the bar is not shown, which the false result reports.
    const QRect rect = ToQRect(ScrollBarRect(&Wnd, Bar));
    if (rect.isEmpty())
        return false;
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(&Wnd, Bar, info);
    QStyleOptionSlider option;
    option.initFrom(&Wnd);
    // Focus, hover and pressed states are removed so every part is drawn in its normal state.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
    // Styles lay a scroll bar's parts out from its own origin.
    option.rect = QRect(QPoint(0, 0), rect.size());
    option.orientation = Bar == SB_VERT ? Qt::Vertical : Qt::Horizontal;
    if (option.orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = info.nMin;
    // The highest position leaves one page visible: nMin 0, nMax 99 and nPage 10 give 90, while
    // nPage 0 leaves 99.
    option.maximum = std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
    option.pageStep = static_cast<int>(info.nPage);
    option.singleStep = 1;
    option.sliderPosition = option.sliderValue = info.nPos;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    Painter.save();
    // Moves the origin to the bar's place in the window, to match the option rectangle set at (0,
    // 0).
    Painter.translate(rect.topLeft());
    Wnd.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &Painter, &Wnd);
    Painter.restore();
    return true;
}

} // namespace

void FillWindowBackground(TWinControl* Wnd, HDC DC, TColor Color)
{
    TDeviceContext* dc = FindDeviceContext(DC);
    if (!Wnd || !dc)
        return;
    TBrush brush;
    brush.Color = Color == clDefault ? clWindow : Color;
    dc->FillRect(Rect(0, 0, Wnd->frameGeometry().width(), Wnd->frameGeometry().height()), brush);
}

void PaintThemedScrollBars(TWinControl* Wnd, HDC DC, bool* VertVisible, bool* HorzVisible)
{
    TDeviceContext* dc = FindDeviceContext(DC);
    if (!ThemesEnabled() || !Wnd || !dc || !dc->BeginGdi(R2_COPYPEN))
        return;
    QPainter& painter = dc->Painter();
    painter.save();
    const bool vert = PaintBar(*Wnd, painter, SB_VERT);
    const bool horz = PaintBar(*Wnd, painter, SB_HORZ);
    if (vert && horz) {
        const TRect v = ScrollBarRect(Wnd, SB_VERT);
        const TRect h = ScrollBarRect(Wnd, SB_HORZ);
        // The corner takes its left and right from the vertical bar and its top and bottom from
        // the horizontal one.
        painter.fillRect(ToQRect(Rect(v.Left, h.Top, v.Right, h.Bottom)), Wnd->palette().window());
    }
    painter.restore();
    dc->ForgetPainterSetup();
    dc->MarkTouched(QRectF(0, 0, Wnd->width(), Wnd->height()));
    if (VertVisible)
        *VertVisible = vert;
    if (HorzVisible)
        *HorzVisible = horz;
}

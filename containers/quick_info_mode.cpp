/*
 * A left click turns the point into flat coordinates and asks the container for quick-info text.
 * When text comes back, the mode restarts its hide timer and remembers the device point.
 * BeforePaint then draws that text, made plain, onto the container's paint bitmap as a box or a
 * balloon, as HintStyle selects. The timer tick, ViewChanged and a click on a place without info
 * each clear the text, and the next paint then draws no hint.
 */
#include "containers/quick_info_mode.h"

#include "containers/custom_container.h"
#include "containers/quick_info_hint.h"
#include "controls/text/formatted_text.h"
#include "foundation/cursors/cursors.h"
#include "platform/system/application.h"
#include "platform/system/timers.h"

namespace {

constexpr TModeDescription QuickInfoDescription{"Информация", "Получение краткой\r\nинформации по объекту",
                                                "Режим получения краткой информации по объекту", 344, 'Q', 10,
                                                10};

int HideMilliseconds()
{
    const TApplication* application = Application();
    // Without an application object, the platform's own HintHidePause is used.
    return application ? application->HintHidePause : HintHidePause();
}

} // namespace

TContainerModeQuickInfo::~TContainerModeQuickInfo() { delete HideTimer; }

void TContainerModeQuickInfo::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                             int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group,
                                             int& Order)
{
    Describe(QuickInfoDescription, Caption, Hint, LongCaption, ImageIndex, ShortCut, Group, Order);
    Enabled = Container->IsQuickInfoEnabled();
}

TCursor TContainerModeQuickInfo::GetCursor(TShiftState, int, int) { return CursorHint; }

void TContainerModeQuickInfo::MouseDown(TMouseButton Button, TShiftState, int X, int Y, bool& Handled)
{
    if (Button != mbLeft)
        return;
    HintPoint = Container->DeviceToFlat({X, Y});
    HintText.clear();
    Container->GetQuickInfo(HintPoint, HintText);
    if (!HintText.empty()) {
        // One timer is reused for every click; disabling it before setting the interval makes the
        // hide pause count from this click.
        if (!HideTimer)
            HideTimer = new TTimer(Container);
        HideTimer->SetEnabled(false);
        HideTimer->SetInterval(uint32_t(HideMilliseconds()));
        HideTimer->OnTimer = [this](TObject* Sender) { HideTimerTick(Sender); };
        HideTimer->SetEnabled(true);
        HintX = X;
        HintY = Y;
        Container->DoGetQuickInfo(HintPoint, HintText);
    }
    // Repaints even when no text came back, so that a hint left from an earlier click disappears.
    Container->Invalidate();
    Handled = true;
}

void TContainerModeQuickInfo::HideTimerTick(TObject*)
{
    HideTimer->SetEnabled(false);
    // The timer is stopped before the check, so it fires at most once per click.
    if (HintText.empty())
        return;
    HintText.clear();
    Container->Invalidate();
}

// Only repaints; HintText is kept as it was.
void TContainerModeQuickInfo::Deactivate(TContainerModeHandler*, int) { Container->Invalidate(); }

void TContainerModeQuickInfo::ViewChanged() { HintText.clear(); }

void TContainerModeQuickInfo::BeforePaint()
{
    TBitmap& paint = Container->PaintBitmap();
    if (HintText.empty())
        return;
    const std::string plain = FormattedTextToPlain(HintText, false);
    // Style 1 selects the balloon and any other value the box.
    if (HintStyle().Style == 1)
        DrawQuickInfoBalloon(HintX, HintY, plain, Container->ClientRect(), paint.Canvas());
    else
        DrawQuickInfoBox(HintX, HintY, plain, Container->ClientRect(), paint.Canvas());
}

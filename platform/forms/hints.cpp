#include "platform/forms/hints.h"

#include "platform/system/application.h"
#include "platform/forms/controls.h"
#include "platform/drawing/system_colors.h"
#include "platform/system/timers.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStringList>
#include <QToolTip>

namespace {

// The mouse's own height: the hint shows below it.
constexpr int CursorHeight = 20;

// The control whose hint shows for the widget under the mouse: the
// nearest, from the control under the mouse outwards, that shows hints and
// has one (a part of a control, such as a selector's face, shows the
// control's hint).
TControl* HintControlOf(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    TControl* control = nullptr;
    for (; widget && !control; widget = widget->parentWidget())
        control = FindControl(widget);
    while (control && (!control->ShowHint() || GetShortHint(control->Hint()).empty()))
        control = control->Parent();
    return control;
}

// The hint of the control under the mouse for the status line: its own or
// its nearest parent's that has one.
std::string StatusHintOf(QObject* receiver)
{
    TControl* control = nullptr;
    for (auto* widget = qobject_cast<QWidget*>(receiver); widget && !control; widget = widget->parentWidget())
        control = FindControl(widget);
    for (; control; control = control->Parent())
        if (!control->Hint().empty())
            return GetLongHint(control->Hint());
    return {};
}

// The text broken at spaces into lines no wider than maxWidth pixels in the
// hint's font (a word wider than that keeps a line of its own); its own line
// breaks stay. No limit when maxWidth is not positive.
QString WrapToWidth(const QString& text, int maxWidth)
{
    if (maxWidth <= 0)
        return text;
    const QFontMetrics metrics(QToolTip::font());
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > maxWidth) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(u'\n');
}

// Shows the hint Info describes; Owner, when given, is the widget it
// belongs to.
void ShowTip(const THintInfo& info, QWidget* owner)
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, ToQColor(ColorToRGB(info.HintColor)));
    QToolTip::setPalette(palette);
    QToolTip::showText(QPoint(info.HintPos.X, info.HintPos.Y),
                       WrapToWidth(QString::fromStdString(info.HintStr), info.HintMaxWidth), owner, QRect(),
                       info.HideTimeout > 0 ? info.HideTimeout : -1);
}

} // namespace

std::string GetShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

std::string GetLongHint(const std::string& hint)
{
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

void ShowHintAt(TPoint pos, const std::string& text)
{
    THintInfo info;
    info.HintPos = pos;
    info.HintMaxWidth = ScreenRect().Right - ScreenRect().Left;
    info.HideTimeout = Application() ? Application()->HintHidePause : ::HintHidePause();
    info.HintStr = text;
    ShowTip(info, nullptr);
}

THintTracker::THintTracker(TApplication& application)
    : App(application), PauseTimer(std::make_unique<TTimer>(nullptr)), HideTimer(std::make_unique<TTimer>(nullptr))
{
    PauseTimer->SetEnabled(false);
    HideTimer->SetEnabled(false);
    PauseTimer->OnTimer = [this](TObject*) { Show(); };
    HideTimer->OnTimer = [this](TObject*) { Hide(); };
}

THintTracker::~THintTracker() = default;

void THintTracker::Observe(QObject* receiver, const QEvent& event)
{
    switch (event.type()) {
    case QEvent::Enter:
        CursorPos = static_cast<const QEnterEvent&>(event).globalPosition().toPoint();
        App.SetHint(StatusHintOf(receiver));
        Enter(HintControlOf(receiver));
        break;
    case QEvent::Leave:
        if (Control && HintControlOf(receiver) == Control) {
            Recent = !ShownText.empty();
            Hide();
            Control = nullptr;
        }
        break;
    case QEvent::MouseMove:
        CursorPos = static_cast<const QMouseEvent&>(event).globalPosition().toPoint();
        Enter(HintControlOf(receiver));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ApplicationDeactivate: Cancel(); break;
    default: break;
    }
}

void THintTracker::Cancel()
{
    Recent = false;
    Hide();
}

void THintTracker::Enter(TControl* control)
{
    if (control == Control)
        return;
    const bool shortPause = Recent || !ShownText.empty();
    Recent = false;
    Hide();
    Control = control;
    if (!control || !App.ShowHint() || GetShortHint(control->Hint()).empty())
        return;
    PauseTimer->SetInterval(uint32_t(std::max(shortPause ? App.HintShortPause : App.HintPause, 1)));
    PauseTimer->SetEnabled(true);
}

void THintTracker::Show()
{
    PauseTimer->SetEnabled(false);
    if (!Control || !Control->isVisible() || !App.ShowHint()) {
        Hide();
        return;
    }
    THintInfo info;
    info.HintControl = Control;
    info.HintStr = GetShortHint(Control->Hint());
    info.HintPos = {CursorPos.x(), CursorPos.y() + CursorHeight};
    info.HintMaxWidth = ScreenRect().Right - ScreenRect().Left;
    info.CursorRect = Control->ClientRect();
    const QPoint local = Control->mapFromGlobal(CursorPos);
    info.CursorPos = {local.x(), local.y()};
    info.HideTimeout = App.HintHidePause;
    bool canShow = true;
    if (App.OnShowHint)
        App.OnShowHint(info.HintStr, canShow, info);
    if (!canShow || info.HintStr.empty()) {
        Hide();
        return;
    }
    ShownText = info.HintStr;
    ShowTip(info, Control);
    HideTimer->SetEnabled(false);
    if (info.HideTimeout > 0) {
        HideTimer->SetInterval(uint32_t(info.HideTimeout));
        HideTimer->SetEnabled(true);
    }
    // A hint asking to be reshown is asked for again (OnShowHint included)
    // while it stays up, so a handler can keep its text current.
    if (info.ReshowTimeout > 0) {
        PauseTimer->SetInterval(uint32_t(info.ReshowTimeout));
        PauseTimer->SetEnabled(true);
    }
}

void THintTracker::Hide()
{
    PauseTimer->SetEnabled(false);
    HideTimer->SetEnabled(false);
    if (ShownText.empty())
        return;
    ShownText.clear();
    QToolTip::hideText();
}

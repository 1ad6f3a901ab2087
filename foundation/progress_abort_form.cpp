#include "foundation/progress_abort_form.h"

#include "platform/text/format.h"
#include "platform/forms/message_dialogs.h"
#include "platform/system/system_info.h"

#include <cmath>
#include <utility>

namespace {

// The largest span of days a date-time may hold (up to the year 9999).
constexpr double LargestDays = 2958465;

TProgressAbortFormHook& Hook()
{
    static TProgressAbortFormHook hook;
    return hook;
}

// Days as "h:mm:ss.z с": the hour within the day, to the tenth of a second;
// empty for a span no date-time can hold.
std::string SpanText(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > LargestDays)
        return {};
    const TDateTimeParts parts = DecodeDateTime(days);
    const std::string text =
        Format("%d:%.2d:%.2d.%.3d", {parts.Hour, parts.Minute, parts.Second, parts.Millisecond});
    return text.substr(0, text.size() - 2) + " с";
}

} // namespace

TProgressAbortFormTexts ProgressAbortFormTexts(const std::string& Caption, bool ShowAbortAll,
                                               TDateTime StartTime, double Percent)
{
    const double elapsed = Now() - StartTime;
    TProgressAbortFormTexts texts;
    texts.Caption = Caption;
    texts.ShowAbortAll = ShowAbortAll;
    texts.Complete = Format("%3.1f%%", {Percent});
    texts.Time = SpanText(elapsed);
    if (Percent != 0)
        texts.TimeRest = SpanText((100 / Percent - 1) * elapsed);
    return texts;
}

TProgressAbortFormHook SetProgressAbortFormHook(TProgressAbortFormHook NewHook)
{
    return std::exchange(Hook(), std::move(NewHook));
}

TModalResult ShowProgressAbortForm(const std::string& Caption, bool ShowAbortAll, TDateTime StartTime,
                                   double Percent)
{
    const TProgressAbortFormTexts texts = ProgressAbortFormTexts(Caption, ShowAbortAll, StartTime, Percent);
    if (Hook())
        return Hook()(texts);
    return MessageDlg("Прервать выполнение операции?", mtConfirmation,
                      mbYes | mbNo | (ShowAbortAll ? mbAll : 0u));
}

/*
 * Keeps at most one TModifyTimer alive, in a function-local unique_ptr. StartModifyTimer first
 * stops a running timer, which makes it report, then installs a new one. Modify and
 * StopModifyTimer both end by moving the timer out through Discard, so CurrentTimer is empty
 * before CheckModified runs.
 */
#include "controls/edits/modify_timer.h"

#include "controls/edits/complex_edit.h"
#include "platform/system/application.h"

#include <memory>

namespace {

std::unique_ptr<TModifyTimer>& CurrentTimer()
{
    static std::unique_ptr<TModifyTimer> timer;
    return timer;
}

// The timer may be discarded from inside its own handler: it is stopped at
// once and freed after the current event.
void Discard(std::unique_ptr<TModifyTimer> timer)
{
    timer->SetEnabled(false);
    if (TApplication* application = Application()) {
        std::shared_ptr<TModifyTimer> retired(std::move(timer));
        // The lambda's copy of the shared_ptr keeps the timer alive until the posted call has run;
        // without an application it is freed when this function returns.
        application->PostCall([retired] {});
    }
}

} // namespace

TModifyTimer::TModifyTimer(TCustomComplexEdit* edit) : TTimer(nullptr), Edit(edit)
{
    OnTimer = [this](TObject* sender) { Modify(sender); };
}

void TModifyTimer::Modify(TObject*)
{
    SetEnabled(false);
    // Edit is copied to a local because StopModifyTimer moves the timer out of CurrentTimer.
    TCustomComplexEdit* edit = Edit;
    StopModifyTimer(nullptr);
    if (edit && edit->CanEdit())
        edit->CheckModified(mrTimeout);
}

void StartModifyTimer(TCustomComplexEdit* edit)
{
    StopModifyTimer(nullptr);
    if (!edit || edit->ModifyTimeout() <= 0)
        return;
    auto timer = std::make_unique<TModifyTimer>(edit);
    timer->SetInterval(uint32_t(edit->ModifyTimeout()));
    timer->SetEnabled(true);
    CurrentTimer() = std::move(timer);
}

void StopModifyTimer(TCustomComplexEdit* edit)
{
    std::unique_ptr<TModifyTimer>& timer = CurrentTimer();
    // Goes on for any timer when edit is nullptr, otherwise only for the timer of that edit.
    if (!timer || (edit && timer->Edit != edit))
        return;
    if (timer->Enabled()) {
        // Modify discards the timer before it reports.
        timer->Modify(timer.get());
        return;
    }
    Discard(std::move(timer));
}

TCustomComplexEdit* PendingModifyEdit()
{
    const std::unique_ptr<TModifyTimer>& timer = CurrentTimer();
    return timer ? timer->Edit : nullptr;
}

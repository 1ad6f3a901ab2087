#pragma once
// The one modification timer of the program. A text change in a complex
// edit with a ModifyTimeout starts it for that edit; it reports mrTimeout
// when the time runs out. A change in any edit first reports a timeout
// still pending, and so does the destruction of the edit it serves, so a
// pending report is never lost.

#include "platform/system/timers.h"

class TCustomComplexEdit;

class TModifyTimer : public TTimer {
public:
    explicit TModifyTimer(TCustomComplexEdit* Edit);

    // The edit it serves.
    TCustomComplexEdit* Edit;

    // Stops and discards the timer, then reports mrTimeout on its edit when
    // that edit may be edited.
    void Modify(TObject* Sender);
};

// Reports a pending timeout (of any edit), then starts the timer for Edit
// when its ModifyTimeout is above 0.
void StartModifyTimer(TCustomComplexEdit* Edit);

// Reports a pending timeout of Edit (of any edit when Edit is nullptr) and
// discards the timer; nothing when the timer serves another edit.
void StopModifyTimer(TCustomComplexEdit* Edit);

// The edit the timer serves now, nullptr when none is pending.
TCustomComplexEdit* PendingModifyEdit();

#pragma once
// TContainerModeQuickInfo: a left click asks the container for a short text
// about the clicked place and shows it as a hint on the plan until the
// application's hint-hide pause has passed, the view changes, another click
// replaces it or the mode is left. The hint is drawn on the paint copy only,
// never into the content.

#include "containers/container_mode_handler.h"

class TTimer;

class TContainerModeQuickInfo : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    ~TContainerModeQuickInfo() override;

    // Enabled is the container's IsQuickInfoEnabled.
    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
    void Deactivate(TContainerModeHandler* NewHandler, int NewGroupIndex) override;
    void ViewChanged() override;
    void BeforePaint() override;

    // The hint shown now; empty when none.
    const std::string& Text() const { return HintText; }

private:
    void HideTimerTick(TObject* Sender);

    TTimer* HideTimer = nullptr;  // made on first use, owned by the container
    TFlatPoint HintPoint{0, 0};
    int HintX = 0;
    int HintY = 0;
    std::string HintText;
};

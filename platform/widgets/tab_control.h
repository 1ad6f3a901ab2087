#pragma once
// TTabControl: a row of tabs over a page area that its children share; the
// program swaps what the page shows when the selected tab changes. Tabs may
// carry pictures and a fixed width.

#include "platform/forms/controls.h"

#include <QImage>

class QTabBar;

class TTabControl : public TCustomControl {
public:
    explicit TTabControl(TComponent* AOwner);

    // Sets the number of tabs, each with the given caption.
    void SetTabs(const std::vector<std::string>& Captions);
    int TabCount() const;
    // The selected tab, -1 when there is none. Setting it fires no OnChange.
    int TabIndex() const;
    void SetTabIndex(int Value);
    // Width of every tab; 0 sizes each by its caption.
    void SetTabWidth(int Value);
    void SetTabImage(int Index, const QImage& Image);
    QTabBar* TabBar() const { return Bar; }

    // The user selected another tab.
    TNotifyEvent OnChange;

    // The answer is the tab index; selecting it runs OnChange as a click would.
    void ApplyAnswerField(const std::string& Value) override;

protected:
    void Paint() override;

private:
    QTabBar* Bar;
    bool Setting = false;
};

#pragma once
// TToolBar: a flat row of tool buttons, each with a picture and a hint. The
// check buttons of one group stay down when pressed, and pressing one
// raises the others of the group, so exactly one of them is down.

#include "platform/controls.h"

#include <functional>
#include <string>
#include <vector>

class QImage;
class QToolButton;

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* AOwner);

    // Appends a grouped check button named Name; returns its index.
    int AddCheckButton(const std::string& Name, const std::string& Hint, const QImage& Picture);
    int ButtonCount() const { return int(Buttons.size()); }
    const std::string& ButtonName(int Index) const { return Names[Index]; }
    const std::string& ButtonHint(int Index) const { return Hints[Index]; }

    bool Down(int Index) const;
    // Pressing a grouped button from code raises the others; no click.
    void SetDown(int Index, bool Value);
    // The index of the first button down, -1 when none is.
    int FirstDown() const;

    // A press of the user (or of ClickButton): the button goes down, then
    // OnButtonClick gets its index.
    void ClickButton(int Index);
    std::function<void(int Index)> OnButtonClick;

private:
    QWidget* Row;
    std::vector<QToolButton*> Buttons;
    std::vector<std::string> Names;
    std::vector<std::string> Hints;
};

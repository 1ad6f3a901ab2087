#pragma once
// TConjoinDockHost: a tool window that shows docked forms side by side in a
// splitter. Its caption lists its visible forms; closed with one form left
// it floats that form and goes; emptied by undocking it closes itself.

#include "controls/windows/dock_drag.h"

#include <string>

class QSplitter;

// The private messages of the hosts: lay the docked forms out again (by
// nudging the size), and close.
inline constexpr uint32_t WM_DOCK_NUDGE = WM_USER;
inline constexpr uint32_t WM_DOCK_CLOSE = WM_USER + 1;

class TConjoinDockHost : public TDockableForm, public TDockSite {
public:
    explicit TConjoinDockHost(TComponent* AOwner);

    // Floats Control at its screen position with its undocked size.
    void FloatClient(TDockableForm& Control);

    TWinControl& TargetControl() override { return *this; }
    bool DockOver(TDockDrag& Drag, TPoint Screen) override;
    void DockDrop(TDockDrag& Drag, TPoint Screen) override;
    bool UnDock(TDockableForm& Client, TDockSite* NewTarget) override;

    QSplitter* Splitter() const { return Split; }

protected:
    void PlaceClient(TDockableForm& Client, TAlign Align) override;
    void ReleaseClient(TDockableForm& Client) override;
    void ClientDocked(TDockableForm& Client) override;
    void Docked() override;
    void Floated() override;
    void DoClose(TCloseAction& Action) override;
    void WndProc(TMessage& Message) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QSplitter* Split;
};

// Sets Host's caption to the captions of its visible docked forms, Except
// left out, joined by ", ".
void UpdateConjoinCaption(TConjoinDockHost& Host, const TDockableForm* Except);

// Posts the size nudge that lays a host's forms out again; the host handles
// it by making itself one pixel narrower (lower when the width does not
// change) and back.
void PostDockNudge(TControl& Host);
void NudgeSize(QWidget& Widget);

// The captions of Forms, Except left out, joined by ", ".
std::string JoinDockCaptions(const std::vector<const TDockableForm*>& Forms, const TDockableForm* Except);

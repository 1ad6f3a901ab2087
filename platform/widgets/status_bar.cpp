/*
 * Draws a bottom status bar either as one simple text panel or as a row of panels laid out left to
 * right by width. Each panel setter acts only on a real change and reports to its collection,
 * which just invalidates the bar. Paint then recomputes every panel's rectangle and draws a
 * sunken, framed caption, or hands psOwnerDraw panels to OnDrawPanel.
 */
#include "platform/widgets/status_bar.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/draw_text.h"
#include "platform/system/exceptions.h"

#include <algorithm>

// ------------------------------------------------------------ TStatusPanel

TStatusPanel::TStatusPanel(TStatusPanels* collection) : PanelCollection(collection) {}

// Linear search of the collection; -1 for a panel without one.
int TStatusPanel::Index() const { return PanelCollection ? PanelCollection->IndexOf(this) : -1; }

void TStatusPanel::Changed()
{
    if (PanelCollection)
        PanelCollection->Update(this);
}

void TStatusPanel::SetAlignment(TAlignment value)
{
    if (value != PanelAlignment) {
        PanelAlignment = value;
        Changed();
    }
}

void TStatusPanel::SetBevel(TStatusPanelBevel value)
{
    if (value != PanelBevel) {
        PanelBevel = value;
        Changed();
    }
}

void TStatusPanel::SetPanelStyle(TStatusPanelStyle value)
{
    if (value != PanelDrawStyle) {
        PanelDrawStyle = value;
        Changed();
    }
}

void TStatusPanel::SetText(const std::string& value)
{
    if (value != PanelText) {
        PanelText = value;
        Changed();
    }
}

void TStatusPanel::SetWidth(int value)
{
    if (value != PanelWidth) {
        PanelWidth = value;
        Changed();
    }
}

// ----------------------------------------------------------- TStatusPanels

TStatusPanels::TStatusPanels(TStatusBar* bar) : StatusBar(bar) {}

TStatusPanels::~TStatusPanels() = default;

TStatusPanel* TStatusPanels::Items(int index) const
{
    // Out-of-range indices go to RaiseListIndexError rather than reading the vector.
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return Panels[size_t(index)].get();
}

TStatusPanel* TStatusPanels::Add()
{
    Panels.push_back(CreatePanel());
    Update(nullptr);
    return Panels.back().get();
}

void TStatusPanels::Delete(int index)
{
    // Called only for its range check, so a bad index never reaches erase.
    Items(index);
    Panels.erase(Panels.begin() + index);
    Update(nullptr);
}

void TStatusPanels::Clear()
{
    Panels.clear();
    Update(nullptr);
}

int TStatusPanels::IndexOf(const TStatusPanel* panel) const
{
    for (size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i].get() == panel)
            return int(i);
    return -1;
}

void TStatusPanels::Update(TStatusPanel*)
{
    // The changed panel is ignored; any change repaints the whole bar.
    if (StatusBar)
        StatusBar->Invalidate();
}

std::unique_ptr<TStatusPanel> TStatusPanels::CreatePanel() { return std::make_unique<TStatusPanel>(this); }

// -------------------------------------------------------------- TStatusBar

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner), BarPanels(std::make_unique<TStatusPanels>(this))
{
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

// The previous collection and its panels are destroyed with its unique_ptr.
void TStatusBar::SetPanels(std::unique_ptr<TStatusPanels> panels) { BarPanels = std::move(panels); }

void TStatusBar::SetSimplePanel(bool value)
{
    if (value != BarSimplePanel) {
        BarSimplePanel = value;
        Invalidate();
    }
}

void TStatusBar::SetSimpleText(const std::string& value)
{
    if (value != BarSimpleText) {
        BarSimpleText = value;
        Invalidate();
    }
}

void TStatusBar::SetSizeGrip(bool value)
{
    if (value != BarSizeGrip) {
        BarSizeGrip = value;
        Invalidate();
    }
}

TRect TStatusBar::PanelRect(int index) const
{
    int left = 0;
    // left is the sum of the earlier widths: widths 100 and 80 put panel 1 at 100..178, since the
    // last 2 pixels of each width stay as a gap. A width under 2 gives an empty rectangle.
    for (int i = 0; i < index; ++i)
        left += BarPanels->Items(i)->Width();
    return Rect(left, 2, left + std::max(BarPanels->Items(index)->Width() - 2, 0), ClientHeight());
}

void TStatusBar::DrawPanel(TStatusPanel* panel, const TRect& rect, TCanvas& canvas)
{
    // Without OnDrawPanel an owner-drawn panel shows only the bar's background.
    if (OnDrawPanel)
        OnDrawPanel(this, panel, rect, canvas);
}

void TStatusBar::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush.Color = clBtnFace;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(ClientRect());
    canvas.Font = Font();
    auto text = [&](TRect r, const std::string& caption, TAlignment alignment) {
        TRect frame = r;
        // The edge is drawn on the full rectangle, while the text is inset 2 pixels on each side.
        DrawEdge(canvas.GetHandle(), frame, BDR_SUNKENOUTER, BF_RECT);
        r.Left += 2;
        r.Right -= 2;
        const unsigned align = alignment == taCenter ? DT_CENTER : alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
        canvas.Brush.Style = bsClear;
        // DT_NOPREFIX shows an & in a caption as itself.
        DrawText(canvas.GetHandle(), caption, r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        canvas.Brush.Style = bsSolid;
    };
    if (BarSimplePanel) {
        // Simple mode covers the whole client area and ignores the panel list.
        text(ClientRect(), BarSimpleText, taLeftJustify);
        return;
    }
    for (int i = 0; i < BarPanels->Count(); ++i) {
        TStatusPanel* panel = BarPanels->Items(i);
        const TRect r = PanelRect(i);
        if (panel->PanelStyle() == psOwnerDraw)
            DrawPanel(panel, r, canvas);
        else
            text(r, panel->Text(), panel->Alignment());
    }
}

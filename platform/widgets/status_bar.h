#pragma once
// TStatusBar: the line of panels at the bottom of a window. Each panel
// shows a text in a bevelled part of the bar, left to right at its Width;
// with SimplePanel the whole bar shows SimpleText instead. Panels of style
// psOwnerDraw are drawn by OnDrawPanel.

#include "platform/forms/controls.h"

#include <memory>
#include <vector>

class TStatusBar;
class TStatusPanels;
class TCanvas;

enum TStatusPanelStyle : uint8_t { psText, psOwnerDraw };
enum TStatusPanelBevel : uint8_t { pbNone, pbLowered, pbRaised };

class TStatusPanel {
public:
    explicit TStatusPanel(TStatusPanels* Collection);
    virtual ~TStatusPanel() = default;
    TStatusPanel(const TStatusPanel&) = delete;
    TStatusPanel& operator=(const TStatusPanel&) = delete;

    TStatusPanels* Collection() const { return PanelCollection; }
    int Index() const;

    TAlignment Alignment() const { return PanelAlignment; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return PanelBevel; }
    void SetBevel(TStatusPanelBevel Value);
    TStatusPanelStyle PanelStyle() const { return PanelDrawStyle; }
    void SetPanelStyle(TStatusPanelStyle Value);
    const std::string& Text() const { return PanelText; }
    void SetText(const std::string& Value);
    int Width() const { return PanelWidth; }
    void SetWidth(int Value);

protected:
    // Tells the collection that the panel changed.
    void Changed();

private:
    TStatusPanels* PanelCollection;
    TAlignment PanelAlignment = taLeftJustify;
    TStatusPanelBevel PanelBevel = pbLowered;
    TStatusPanelStyle PanelDrawStyle = psText;
    std::string PanelText;
    int PanelWidth = 50;
};

// The panels of a bar, in order; it owns them.
class TStatusPanels {
public:
    explicit TStatusPanels(TStatusBar* Bar);
    virtual ~TStatusPanels();
    TStatusPanels(const TStatusPanels&) = delete;
    TStatusPanels& operator=(const TStatusPanels&) = delete;

    TStatusBar* Bar() const { return StatusBar; }
    int Count() const { return int(Panels.size()); }
    TStatusPanel* Items(int Index) const;
    TStatusPanel* Add();
    void Delete(int Index);
    void Clear();
    int IndexOf(const TStatusPanel* Panel) const;

    // Called after a change of Panel (nullptr: of the list); the bar repaints.
    virtual void Update(TStatusPanel* Panel);

protected:
    // A new panel of the collection's class.
    virtual std::unique_ptr<TStatusPanel> CreatePanel();

private:
    TStatusBar* StatusBar;
    std::vector<std::unique_ptr<TStatusPanel>> Panels;
};

using TDrawPanelEvent =
    std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect, TCanvas& Canvas)>;

class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanels& Panels() const { return *BarPanels; }
    bool SimplePanel() const { return BarSimplePanel; }
    void SetSimplePanel(bool Value);
    const std::string& SimpleText() const { return BarSimpleText; }
    void SetSimpleText(const std::string& Value);
    bool SizeGrip() const { return BarSizeGrip; }
    void SetSizeGrip(bool Value);
    bool UseSystemFont = true;

    // Where panel Index lies in the bar: after the panels before it, 2
    // pixels below the top, 2 pixels short of its width.
    TRect PanelRect(int Index) const;

    // Draws an owner-drawn panel through OnDrawPanel on Canvas.
    virtual void DrawPanel(TStatusPanel* Panel, const TRect& Rect, TCanvas& Canvas);
    TDrawPanelEvent OnDrawPanel;

protected:
    // Makes the panel list; a derived bar makes its own kind.
    void SetPanels(std::unique_ptr<TStatusPanels> Panels);
    void Paint() override;

private:
    std::unique_ptr<TStatusPanels> BarPanels;
    bool BarSimplePanel = false;
    std::string BarSimpleText;
    bool BarSizeGrip = true;
};

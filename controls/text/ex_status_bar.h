#pragma once
// TExStatusBar: a status bar whose panels show formatted text in one of the
// caption styles, size themselves to their text (AutoSize) and let one
// panel take the width that is left (FloatSize). It paints every panel
// itself, through an off-screen picture, in the classic or themed look.

#include "controls/text/styled_text.h"
#include "platform/widgets/status_bar.h"

enum TExStatusPanelStyle : uint8_t {
    spsFormatted,
    spsFormattedEndEllipsis,
    spsSimple,
    spsSimpleEndEllipsis,
    spsSimplePathEllipsis,
    spsOwnerDraw  // drawn by the bar's OnDrawPanel
};

// Whether two fonts draw alike: face, colour and height.
bool SameFont(const TFont& A, const TFont& B);

class TExStatusBar;

class TExStatusPanel : public TStatusPanel {
public:
    explicit TExStatusPanel(TStatusPanels* Collection);

    TExStatusBar* Bar() const;

    TExStatusPanelStyle Style() const { return PanelStyleEx; }
    void SetStyle(TExStatusPanelStyle Value);
    // Sized to the text; clears FloatSize.
    bool AutoSize() const { return PanelAutoSize; }
    void SetAutoSize(bool Value);
    // Takes the width the other panels leave; clears AutoSize and the
    // FloatSize of every other panel.
    bool FloatSize() const { return PanelFloatSize; }
    void SetFloatSize(bool Value);
    int MinAutoWidth() const { return PanelMinAutoWidth; }
    void SetMinAutoWidth(int Value);
    // An auto-sized panel grows this much beyond its need and shrinks only
    // when twice this much is spare, so that it does not jitter.
    int AutoSizeGranularity() const { return PanelGranularity; }
    void SetAutoSizeGranularity(int Value);

    // The panel's own font; setting it clears ParentFont. With ParentFont
    // the panel draws with the bar's font.
    const TFont& Font() const { return PanelFont; }
    void SetFont(const TFont& Value);
    bool ParentFont() const { return PanelParentFont; }
    void SetParentFont(bool Value);
    // Whether a form file keeps the font: only an own font unlike the bar's.
    bool IsFontStored() const;
    // The font the panel draws with.
    const TFont& DrawingFont() const;

private:
    TExStatusPanelStyle PanelStyleEx = spsFormattedEndEllipsis;
    bool PanelAutoSize = false;
    bool PanelFloatSize = false;
    int PanelMinAutoWidth = 0;
    int PanelGranularity = 0;
    TFont PanelFont;
    bool PanelParentFont = true;
};

class TExStatusPanels : public TStatusPanels {
public:
    explicit TExStatusPanels(TExStatusBar* Bar);

    TExStatusPanel* Items(int Index) const { return static_cast<TExStatusPanel*>(TStatusPanels::Items(Index)); }
    TExStatusPanel* Add() { return static_cast<TExStatusPanel*>(TStatusPanels::Add()); }

    // After the platform's update the widths are fitted again.
    void Update(TStatusPanel* Panel) override;

protected:
    std::unique_ptr<TStatusPanel> CreatePanel() override;

private:
    TExStatusBar* ExBar;
};

class TExStatusBar : public TStatusBar {
public:
    explicit TExStatusBar(TComponent* AOwner);

    TExStatusPanels& Panels() const { return static_cast<TExStatusPanels&>(TStatusBar::Panels()); }

    // The style of SimpleText.
    TTextLabelStyle SimpleTextStyle() const { return BarSimpleTextStyle; }
    void SetSimpleTextStyle(TTextLabelStyle Value);

    // Fits the auto-sized panels to their texts and gives the float panel
    // what is left; nothing with SimplePanel on.
    void AdjustPanelWidths();

    // Paints one panel (nullptr: the simple text) into Rect of Canvas.
    void PaintPanel(TCanvas& Canvas, TExStatusPanel* Panel, const TRect& Rect, bool NotLast);

    void Resize() override;

protected:
    void Loaded() override;
    void Paint() override;
    void WndProc(TMessage& Message) override;

private:
    bool ShowsSizeGrip() const;
    void PaintFrames(TCanvas& Canvas, const TRect& Clip);

    TTextLabelStyle BarSimpleTextStyle = tlsFormattedEndEllipsis;
    bool Adjusting = false;
};

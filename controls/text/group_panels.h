#pragma once
// Group panels: a group box that draws its own frame and a formatted
// caption (TGroupPanel), one headed by an auto check box (TCheckPanel), and
// a radio group built from auto radio buttons (TRadioPanel), its items
// filling the columns top to bottom.

#include "controls/text/auto_buttons.h"
#include "platform/widgets/group_box.h"

#include <functional>
#include <string>
#include <vector>

class TGroupPanel : public TCustomGroupBox {
public:
    explicit TGroupPanel(TComponent* AOwner);

    TTextLabelStyle Style() const { return PanelStyle; }
    virtual void SetStyle(TTextLabelStyle Value);
    int TopIndexOffset() const { return PanelTopIndexOffset; }
    void SetTopIndexOffset(int Value);
    int BottomIndexOffset() const { return PanelBottomIndexOffset; }
    void SetBottomIndexOffset(int Value);
    // The top of the frame when positive; else the frame runs through the
    // middle of the caption.
    int FrameTop = 0;

    // Where the caption goes (cut 8 pixels short of the right edge; an
    // empty caption still takes the height of a line) and where the frame
    // goes, as painted.
    virtual TRect CaptionRect();
    TRect FrameRect();

    void SetEnabled(bool Value) override;

protected:
    void Paint() override;
    // Whether the caption is drawn by the panel (not by a header control).
    virtual bool DrawsCaption() const { return true; }

private:
    TTextLabelStyle PanelStyle = tlsFormattedEndEllipsis;
    int PanelTopIndexOffset = 2;
    int PanelBottomIndexOffset = 2;
};

// A group panel whose header is a check box; its Caption is the check
// box's, and its children sit below the header.
class TCheckPanel : public TGroupPanel {
public:
    explicit TCheckPanel(TComponent* AOwner);

    TAutoCheckBox* CheckBox() const { return HeaderBox; }
    bool Checked() const { return HeaderBox->Checked(); }
    // While the panel is loading, no OnClick is fired.
    void SetChecked(bool Value);
    TCheckBoxState State() const { return HeaderBox->State(); }
    void SetState(TCheckBoxState Value) { HeaderBox->SetState(Value); }
    bool AllowGrayed() const { return HeaderBox->AllowGrayed(); }
    void SetAllowGrayed(bool Value) { HeaderBox->SetAllowGrayed(Value); }
    void SetStyle(TTextLabelStyle Value) override;
    // The header's index offsets.
    int TopIndexOffset() const { return HeaderBox->TopIndexOffset(); }
    void SetTopIndexOffset(int Value) { HeaderBox->SetTopIndexOffset(Value); }
    int BottomIndexOffset() const { return HeaderBox->BottomIndexOffset(); }
    void SetBottomIndexOffset(int Value) { HeaderBox->SetBottomIndexOffset(Value); }
    int DeltaWidth() const { return PanelDeltaWidth; }
    void SetDeltaWidth(int Value);
    void SetEnabled(bool Value) override;
    bool GetEnabled() const override;

    // The theme state seen at the last paint.
    bool ThemesWereEnabled = false;

    // Puts the header first in the tab order and the frame through its middle.
    void UpdateLayout();

    TRect CaptionRect() override;
    TRect ClientRect() const override;

    // The message that runs UpdateLayout when it comes.
    static constexpr uint32_t CM_UPDATELAYOUT = WM_USER + 1;

protected:
    void Paint() override;
    bool DrawsCaption() const override { return false; }
    void WndProc(TMessage& Message) override;
    std::string GetText() const override;
    void TextChanged(const std::string& Value) override;

private:
    TAutoCheckBox* HeaderBox;
    int PanelDeltaWidth = 0;
};

class TRadioPanel;

// One item of a radio panel.
class TGroupButton : public TAutoRadioButton {
public:
    explicit TGroupButton(TRadioPanel* Panel);
    ~TGroupButton() override;

    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

protected:
    bool CanClick() const override;

private:
    TRadioPanel* Panel;
};

class TRadioPanel : public TGroupPanel {
public:
    explicit TRadioPanel(TComponent* AOwner);
    ~TRadioPanel() override;

    const std::vector<std::string>& Items() const { return PanelItems; }
    void SetItems(const std::vector<std::string>& Value);
    // The checked item, -1 for none; setting it checks that item's button,
    // which fires OnClick.
    int ItemIndex() const { return PanelItemIndex; }
    void SetItemIndex(int Value);
    // 1 to 16.
    int Columns() const { return PanelColumns; }
    void SetColumns(int Value);

    int ButtonCount() const { return int(ButtonList.size()); }
    TGroupButton* Buttons(int Index) const { return ButtonList.at(size_t(Index)); }

    // Whether the user may change the choice; always in this class.
    virtual bool CanModify() const { return true; }

    // Places the buttons in Columns columns filled top to bottom.
    void ArrangeButtons();
    // One button per item with its caption, the chosen one checked silently.
    void UpdateButtons();
    void SetButtonCount(int Count);
    // A button was checked: it becomes ItemIndex and OnClick fires.
    void ButtonClick(TObject* Sender);
    // Items changed: ItemIndex is kept within them.
    void ItemsChange();

    // While a form stream is read, ItemIndex is only stored and neither
    // Items nor the layout act; afterwards the buttons are built.
    bool Reading() const { return PanelReading; }
    void ReadState(const std::function<void()>& ReadProperties);

    void SetStyle(TTextLabelStyle Value) override;
    void SetEnabled(bool Value) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Resize() override;
    // ItemIndex, for stored settings.
    const TPropertyTable& PublishedProperties() const override;

protected:
    void Loaded() override;
    void WndProc(TMessage& Message) override;

private:
    friend class TGroupButton;
    std::vector<TGroupButton*> ButtonList;
    std::vector<std::string> PanelItems;
    int PanelItemIndex = -1;
    int PanelColumns = 1;
    bool PanelReading = false;
    bool Updating = false;
};

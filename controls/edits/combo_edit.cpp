/*
 * Extends the platform combo box with a none state, a list sized to its items and an automatic
 * hint. The none state lives in NoneShown and shows through the box's placeholder, so its text
 * appears only while the box is empty; a change or a text edit clears it. The list width is worked
 * out anew at each DropDown. The hint is recomputed after each change, text edit, resize and
 * enabled change, through AutoHintText and ApplyAutoHint.
 */
#include "controls/edits/combo_edit.h"

#include "controls/edits/auto_hint.h"
#include "platform/drawing/colors.h"
#include "platform/drawing/system_colors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

namespace {

// The room the text has in the box beside its button.
constexpr int TextMargin = 7;

// The style's scroll bar width, taken off the text's room in the box and added to a list that
// scrolls.
int ScrollBarWidth(const QWidget& Widget) { return Widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

} // namespace

TCustomComboEdit::TCustomComboEdit(TComponent* owner) : TCustomComboBox(owner)
{
    SetAutoComplete(true);
    SetAutoDropDown(false);
    SetAutoCloseUp(false);
    ApplyColors();
}

void TCustomComboEdit::SetNoneText(const std::string& value)
{
    NoneCaption = value;
    ShowNone();
}

void TCustomComboEdit::SetAutoDroppedWidth(bool value)
{
    AutoWidth = value;
    if (value)
        ListWidth = 0;
}

void TCustomComboEdit::SetDroppedWidth(int value)
{
    ListWidth = std::max(value, 0);
    if (ListWidth > 0)
        AutoWidth = false;
}

int TCustomComboEdit::ListDropWidth() const
{
    int width = ListWidth;
    // Auto width measures the widest item, adds the margin and adds a scroll bar when there are
    // more items than the list shows at once; e.g. widest 120, 12 items and DropDownCount 8 give
    // 127 plus the bar.
    if (AutoWidth && (Style() == csDropDown || Style() == csDropDownList)) {
        const QFontMetrics metrics(Box()->font());
        width = 0;
        for (const std::string& item : Items())
            width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(item)));
        width += TextMargin;
        if (Count() > DropDownCount())
            width += ScrollBarWidth(*Box());
    }
    // Any width under 5, such as the 0 left with auto width off and no width set, falls back to
    // the box's own width.
    return width < 5 ? Width() : width;
}

void TCustomComboEdit::DropDown()
{
    SetDropDownWidth(ListDropWidth());
    TCustomComboBox::DropDown();
}

void TCustomComboEdit::SetAutoHint(bool value)
{
    if (value == HintAuto)
        return;
    HintAuto = value;
    if (value)
        UpdateAutoHint();
    else
        SetHint("");
}

void TCustomComboEdit::SetAutoHintFormat(const std::string& value)
{
    HintFormat = value;
    UpdateAutoHint();
}

void TCustomComboEdit::SetAutoHintSimple(const std::string& value)
{
    HintSimple = value;
    UpdateAutoHint();
}

void TCustomComboEdit::UpdateAutoHint()
{
    if (!HintAuto)
        return;
    std::string hint = HintSimple;
    // Only an enabled drop-down style with a text or a selection is measured; otherwise the simple
    // hint stays. A typed text wins over the selected item.
    if (Enabled() && (Style() == csDropDown || Style() == csDropDownList) && (!Text().empty() || ItemIndex() >= 0)) {
        const std::string s = !Text().empty() ? Text() : Items()[ItemIndex()];
        // The room is the client width less one scroll bar width and the margin, with one more
        // pixel in the editable style.
        const int room = ClientRect().Right - ClientRect().Left + (Style() == csDropDown ? 1 : 0)
                         - ScrollBarWidth(*Box()) - TextMargin;
        const bool fits = room >= QFontMetrics(Box()->font()).horizontalAdvance(QString::fromStdString(s));
        hint = AutoHintText(s, fits, HintFormat, HintSimple);
    }
    ApplyAutoHint(*this, hint);
}

bool TCustomComboEdit::None()
{
    // A selected entry ends the none state, so reading None after the user picks an item gives
    // false.
    if (ItemIndex() >= 0)
        ClearNone();
    return NoneShown;
}

void TCustomComboEdit::SetNone(bool value)
{
    if (value) {
        SetText("");
        SetItemIndex(-1);
    }
    NoneShown = value;
    ShowNone();
}

void TCustomComboEdit::ClearNone()
{
    if (!NoneShown)
        return;
    NoneShown = false;
    ShowNone();
}

// The grey none text is the box's placeholder, shown while it is empty.
void TCustomComboEdit::ShowNone()
{
    const QString text = NoneShown ? QString::fromStdString(NoneCaption) : QString();
    Box()->setPlaceholderText(text);
    if (EditLine())
        EditLine()->setPlaceholderText(text);
    Box()->update();
}

void TCustomComboEdit::Change()
{
    ClearNone();
    UpdateAutoHint();
    TCustomComboBox::Change();
}

void TCustomComboEdit::TextChanged(const std::string& value)
{
    TCustomComboBox::TextChanged(value);
    ClearNone();
    UpdateAutoHint();
}

void TCustomComboEdit::Resize()
{
    TCustomComboBox::Resize();
    UpdateAutoHint();
}

void TCustomComboEdit::SetEnabled(bool value)
{
    TCustomComboBox::SetEnabled(value);
    ApplyColors();
    UpdateAutoHint();
}

void TCustomComboEdit::ApplyColors()
{
    const bool enabled = Enabled();
    QPalette palette = Box()->palette();
    const QColor back = ToQColor(enabled ? clWindow : clBtnFace);
    const QColor text = ToQColor(enabled ? clWindowText : clGrayText);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, back);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::PlaceholderText, ToQColor(clGrayText));
    }
    Box()->setPalette(palette);
    if (EditLine())
        EditLine()->setPalette(palette);
}

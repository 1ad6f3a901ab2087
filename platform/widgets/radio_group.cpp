/*
 * Creates one child radio button per item and lays the buttons out in columns inside the group
 * box. It reports the checked button as ItemIndex. A click on any button is passed on to the
 * group's own Click.
 */
#include "platform/widgets/radio_group.h"

#include "platform/widgets/check_box.h"
#include "platform/forms/published_properties.h"

#include <algorithm>

namespace {
// Room for the caption above the first button, and the margins beside.
constexpr int CaptionRoom = 16;
constexpr int Margin = 8;
constexpr int ButtonHeight = 17;
} // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomGroupBox(owner) {}

void TRadioGroup::SetItems(const std::vector<std::string>& value)
{
    // The group owns its buttons. Setting new items deletes every old button before new ones are
    // created.
    for (TRadioButton* button : Buttons)
        delete button;
    Buttons.clear();
    for (const std::string& text : value) {
        auto* button = new TRadioButton(this);
        button->SetParent(this);
        button->SetCaption(text);
        button->OnClick = [this](TObject*) { Click(); };
        Buttons.push_back(button);
    }
    Resize();
}

int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (Buttons[i]->Checked())
            return i;
    return -1;
}

void TRadioGroup::SetItemIndex(int value)
{
    // An index outside the items, such as -1, unchecks every button.
    for (int i = 0; i < Count(); ++i) {
        Buttons[i]->ClicksDisabled = true;
        Buttons[i]->SetChecked(i == value);
        Buttons[i]->ClicksDisabled = false;
    }
}

void TRadioGroup::SetColumns(int value)
{
    // Columns is kept between 1 and 16, so the divisions below never divide by zero.
    ColumnCount = std::clamp(value, 1, 16);
    Resize();
}

int TRadioGroup::WidthForColumns(int columnWidth) const { return columnWidth * ColumnCount + 2 * Margin; }

int TRadioGroup::HeightForRows() const
{
    // Worked example: 5 items in 2 columns give 3 rows, so the height is 16 + 3 * 17 + 4 = 71.
    // With no items it still allows one row.
    const int rows = std::max((Count() + ColumnCount - 1) / ColumnCount, 1);
    return CaptionRoom + rows * ButtonHeight + Margin / 2;
}

void TRadioGroup::Resize()
{
    TCustomGroupBox::Resize();
    if (Buttons.empty())
        return;
    // The rows share the height below the caption evenly, as the buttons of
    // a radio group do, and the columns the width.
    const int rows = (Count() + ColumnCount - 1) / ColumnCount;
    // A row gets at least a button's height even when the box is too short. In that case the
    // buttons overflow downwards instead of overlapping.
    const int rowHeight = std::max(ButtonHeight, (Height() - CaptionRoom - Margin / 2) / rows);
    const int columnWidth = std::max(0, Width() - 2 * Margin) / ColumnCount;
    // Items fill the columns from top to bottom. With 5 items and 3 rows, item 3 goes to column 1,
    // row 0. Each button is centred vertically in its row slot.
    for (int i = 0; i < Count(); ++i)
        Buttons[i]->SetBounds(Margin + i / rows * columnWidth,
                              CaptionRoom + i % rows * rowHeight + (rowHeight - ButtonHeight) / 2, columnWidth,
                              ButtonHeight);
}

const TPropertyTable& TRadioGroup::PublishedProperties() const
{
    // The table is built once and chained to the base class's table, so the inherited properties
    // stay published.
    static const TPropertyTable table(
        {IntegerProperty<TRadioGroup>("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex)},
        &TCustomGroupBox::PublishedProperties());
    return table;
}

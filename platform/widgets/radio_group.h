#pragma once
// TRadioGroup: a group box holding one radio button per entry, laid out in
// Columns columns filled from top to bottom, left column first; ItemIndex
// is the checked entry (-1 for none).

#include "platform/widgets/group_box.h"

#include <string>
#include <vector>

class TRadioButton;

class TRadioGroup : public TCustomGroupBox {
public:
    explicit TRadioGroup(TComponent* AOwner);

    void SetItems(const std::vector<std::string>& Value);
    int Count() const { return int(Buttons.size()); }
    TRadioButton* Button(int Index) const { return Buttons[Index]; }

    int ItemIndex() const;
    void SetItemIndex(int Value);

    int Columns() const { return ColumnCount; }
    void SetColumns(int Value);

    // The width at which every column is ColumnWidth wide: the columns
    // share the room between the margins evenly.
    int WidthForColumns(int ColumnWidth) const;
    // The height at which every row of buttons has its full height and the
    // last row stands clear of the frame's bottom line.
    int HeightForRows() const;

    // Publishes ItemIndex.
    const TPropertyTable& PublishedProperties() const override;

protected:
    void Resize() override;

private:
    std::vector<TRadioButton*> Buttons;
    int ColumnCount = 1;
};

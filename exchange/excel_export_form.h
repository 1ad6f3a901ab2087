#pragma once
// The dialog "Экспорт в Microsoft Excel" of the Excel export: per sheet
// whether it is written and which of its columns, and whether the current
// traverse or all traverses go into the workbook. The check boxes and the
// traverse choice are kept in the dialog's settings storage; the column
// choices are the program's report column sets (report_columns.h).

#include "platform/forms/forms.h"

#include <cstdint>

class TButton;
class TCheckBox;
class TCheckListBox;
class TPageControl;
class TRadioPanel;
class TStorage;
class TTabSheet;

class TExportToXLSForm : public TForm {
public:
    explicit TExportToXLSForm(TComponent* AOwner);

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TTabSheet* TabSheet2;
    TTabSheet* TabSheet3;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TCheckListBox* CheckListBox1;
    TCheckListBox* CheckListBox2;
    TCheckListBox* CheckListBox3;
    TRadioPanel* RadioPanel;
    TButton* OKBtn;
    TButton* CancelBtn;
    TStorage* Storage1;

    // A sheet's box enables or disables the sheet's column list.
    void CheckBoxClick(TObject* Sender);

    // The lists from the column sets, and the column sets from the lists.
    void ReadColumns();
    void WriteColumns() const;
};

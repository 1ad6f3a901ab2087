/*
 * Builds the export dialog in code: three tab pages, each with an "export" box and a checked list
 * of that sheet's column captions, a radio panel for the current or all traverses, and OK and
 * Cancel. Each list maps to one bit set, where item i is bit i. ReadColumns fills the lists from
 * the sets when the dialog opens, and WriteColumns writes them back when the export accepts the
 * dialog. The three boxes and the radio choice are kept by the storage component under their
 * component names.
 */
#include "exchange/excel_export_form.h"

#include "controls/text/group_panels.h"
#include "exchange/excel_report_columns.h"
#include "exchange/report_columns.h"
#include "foundation/storage/storage.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/page_control.h"
#include "platform/text/text_fit.h"

#include <utility>

namespace {

// The page of one sheet: its box and its column list.
std::pair<TCheckBox*, TCheckListBox*> SheetPage(TExportToXLSForm* form, TTabSheet* sheet, int index,
                                               const std::vector<std::string>& captions)
{
    const std::string number = std::to_string(index);
    // Names such as "CheckBox1" are the keys that Storage1's properties use, so renaming a control
    // loses its stored value.
    auto* box = PlaceControl<TCheckBox>(form, sheet, "CheckBox" + number, 8, 8, 150, 17);
    box->SetCaption("Экспортировать");
    box->SetChecked(true);
    auto* list = PlaceControl<TCheckListBox>(form, sheet, "CheckListBox" + number, 8, 32, 275, 177);
    list->SetItems(captions);
    // The handler finds the clicked box's page in CheckBoxClick.
    box->OnClick = [form](TObject* sender) { form->CheckBoxClick(sender); };
    return {box, list};
}

// Example: bits 0b101 check items 0 and 2 and uncheck the rest.
void ReadBits(TCheckListBox* list, uint32_t bits)
{
    for (int i = 0; i < list->Count(); ++i)
        list->SetChecked(i, (bits >> i) & 1u);
}

// The inverse of ReadBits: each checked item i sets bit i.
uint32_t Bits(const TCheckListBox* list)
{
    uint32_t bits = 0;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Checked(i))
            bits |= 1u << i;
    return bits;
}

} // namespace

TExportToXLSForm::TExportToXLSForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Экспорт в Microsoft Excel");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(315, 357);

    PageControl1 = PlaceControl<TPageControl>(this, this, "PageControl1", 8, 8, 299, 245);
    const auto page = [&](const char* name, const char* caption) {
        auto* sheet = new TTabSheet(this);
        sheet->SetName(name);
        sheet->SetPageControl(PageControl1);
        sheet->SetCaption(caption);
        return sheet;
    };
    TabSheet1 = page("TabSheet1", "Ход (координаты)");
    TabSheet2 = page("TabSheet2", "Ход (высоты)");
    TabSheet3 = page("TabSheet3", "Пикеты");
    std::tie(CheckBox1, CheckListBox1) = SheetPage(this, TabSheet1, 1, CoordinateColumnCaptions());
    std::tie(CheckBox2, CheckListBox2) = SheetPage(this, TabSheet2, 2, HeightColumnCaptions());
    std::tie(CheckBox3, CheckListBox3) = SheetPage(this, TabSheet3, 3, PicketColumnCaptions());
    PageControl1->SetActivePage(TabSheet1);

    RadioPanel = PlaceControl<TRadioPanel>(this, this, "RadioPanel", 8, 260, 299, 57);
    RadioPanel->SetCaption("Экспортировать");
    RadioPanel->SetColumns(2);
    RadioPanel->SetItems({"Текущий ход", "Все ходы"});
    RadioPanel->SetItemIndex(0);

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 152, 325, 75, 25);
    OKBtn->SetCaption("OK");
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 232, 325, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;

    Storage1 = new TStorage(this);
    Storage1->SetName("Storage1");
    // Each entry names a component and its property, which must match the names given by SheetPage
    // and PlaceControl.
    Storage1->StoredProps = {{"CheckBox1.Checked", nullptr},
                             {"CheckBox2.Checked", nullptr},
                             {"CheckBox3.Checked", nullptr},
                             {"RadioPanel.ItemIndex", nullptr}};
    // The lists exist only after the pages are built, so the columns are read here. Fitting to the
    // text comes last, after every caption is set.
    ReadColumns();
    GrowAllToFitText(*this);
}

void TExportToXLSForm::CheckBoxClick(TObject* Sender)
{
    // Only the page whose box was clicked changes; its list follows the box's state.
    for (auto [box, list] : {std::pair{CheckBox1, CheckListBox1}, {CheckBox2, CheckListBox2},
                             {CheckBox3, CheckListBox3}})
        if (Sender == box)
            list->SetEnabled(box->Checked());
}

void TExportToXLSForm::ReadColumns()
{
    ReadBits(CheckListBox1, XYReportColumns);
    ReadBits(CheckListBox2, HReportColumns);
    ReadBits(CheckListBox3, PickReportColumns);
}

void TExportToXLSForm::WriteColumns() const
{
    // The sets are narrower than 32 bits: bits above their width are dropped, so the height set
    // keeps 8 and the others 16.
    XYReportColumns = uint16_t(Bits(CheckListBox1));
    HReportColumns = uint8_t(Bits(CheckListBox2));
    PickReportColumns = uint16_t(Bits(CheckListBox3));
}

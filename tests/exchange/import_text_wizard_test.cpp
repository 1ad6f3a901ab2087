// The text import wizard, its frame and the settings dialog, driven
// offscreen through their controls and actions.

#include "exchange/geo_import_options.h"
#include "exchange/geo_import_options_dlg.h"
#include "exchange/geodesy_import_frame.h"
#include "exchange/import_text_wizard.h"
#include "exchange/sample_cell_text.h"

#include "controls/edits/combo_edit.h"
#include "controls/text/formatted_text.h"
#include "controls/edits/integer_edit.h"
#include "controls/grids/list_grid.h"
#include "controls/edits/text_edit.h"
#include "controls/text/text_label.h"
#include "foundation/storage/storage.h"
#include "platform/forms/actions.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/radio_group.h"
#include "platform/forms/control_canvas.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/scroll_bars.h"
#include "platform/widgets/scroll_box.h"
#include "platform/system/registry.h"
#include "platform/text/ansi_codec.h"
#include "platform/widgets/string_grid.h"

#include "cut_texts.h"
#include "platform/pixel_art.h"
#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <fstream>
#include <functional>
#include <memory>

namespace {

const char* const SurveyTypes[] = {"Номер", "Изм. угол", "Дир. угол", "Верт. угол", "Длина",
                                   "Y",     "X",         "Высота",    "Высота рейки"};

class ImportWizard : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user.ini"));
        File = Path("points.txt");
        std::ofstream(File, std::ios::binary) << "N X Y L A\r\n1 100 200 10.5 30\r\n2 110 210 20 45 30\r\n"
                                                 "3 120 220 30 90\r\n";
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // A wizard as the import driver makes it, with or without the frame.
    std::unique_ptr<TImportTextWizardWnd> MakeWizard(bool WithFrame)
    {
        auto wizard = std::make_unique<TImportTextWizardWnd>(nullptr, File);
        TGeodesyImportFrame* frame = WithFrame ? new TGeodesyImportFrame(wizard.get()) : nullptr;
        int type = 1;
        for (const char* caption : SurveyTypes)
            wizard->AddColumnType(caption, false);
        if (frame) {
            frame->NumberType = type++;
            frame->MeasuredAngleType = type++;
            frame->DirAngleType = type++;
            frame->VertAngleType = type++;
            frame->LengthType = type++;
            frame->YType = type++;
            frame->XType = type++;
            frame->HeightType = type++;
            frame->StaffHeightType = type++;
            frame->SettingsStorage = &Storage;
            wizard->OnPageChanged = [this](TImportTextWizardWnd* sender) {
                ++PageChanges;
                ImportWizardPageChanged(sender);
            };
            wizard->SetImportFrame(frame);
            wizard->OnQueryFinish = [frame](TImportTextWizardWnd*, bool& canFinish) {
                frame->QueryCanFinish(nullptr, canFinish);
            };
        } else {
            wizard->OnPageChanged = [this](TImportTextWizardWnd*) { ++PageChanges; };
        }
        // Loaded as showing it would load it, so that its edits report changes.
        wizard->FinishLoading();
        return wizard;
    }

    static std::string Plain(TTextLabel* Label) { return FormattedTextToPlain(Label->Caption(), false); }

    static void Next(TImportTextWizardWnd& Wizard)
    {
        Wizard.NextAct->Execute();
        Wizard.ActionListUpdate();
    }
    static void Back(TImportTextWizardWnd& Wizard)
    {
        Wizard.BackAct->Execute();
        Wizard.ActionListUpdate();
    }

    static void Save(QWidget& Form, const std::string& Name) { EXPECT_TRUE(Form.grab().save(PicturePath(QString::fromStdString(Name)))); }

    std::string File;
    TStorage Storage{nullptr};
    int PageChanges = 0;
};

TEST_F(ImportWizard, ThreeStepsWithoutAFrame)
{
    auto wizard = MakeWizard(false);
    wizard->FormShow(nullptr);
    wizard->ActionListUpdate();
    EXPECT_EQ(wizard->Pages->ActivePage(), "1");
    EXPECT_EQ(Plain(wizard->Page1Label), "Шаг 1 из 3. Выбор формата данных и первой строки с данными.");
    EXPECT_EQ(Plain(wizard->Page3Label), "Шаг 3 из 3. Выбор назначения столбцов данных.");
    EXPECT_FALSE(wizard->BackAct->Enabled());
    EXPECT_TRUE(wizard->NextAct->Enabled());
    EXPECT_EQ(wizard->NextAct->Caption(), "Далее &>>");
    EXPECT_EQ(wizard->FirstLineSe->MaxValue(), 4);
    Save(*wizard, "import_wizard_step1.png");

    wizard->FirstLineSe->SetValue(2);
    EXPECT_EQ(wizard->Engine.GetFirstLine(), 2);
    Next(*wizard);
    EXPECT_EQ(wizard->Pages->ActivePage(), "2a");
    EXPECT_EQ(wizard->GetColCount(), 6);  // the widest row has six fields
    EXPECT_EQ(wizard->DrawGrid2a->RowCount(), 4);
    Save(*wizard, "import_wizard_step2a.png");

    Next(*wizard);
    EXPECT_EQ(wizard->Pages->ActivePage(), "3");
    EXPECT_EQ(wizard->NextAct->Caption(), "Готово");
    EXPECT_TRUE(wizard->NextAct->Enabled());
    EXPECT_EQ(wizard->GetPreviewCell(3, 1), "10.5");
    Save(*wizard, "import_wizard_step3.png");

    Back(*wizard);
    EXPECT_EQ(wizard->Step, 2);
    EXPECT_EQ(wizard->GetPreviewCell(3, 1), "");
    // Only semicolons now: each row is one field.
    wizard->CheckBox1->SetChecked(false);
    wizard->CheckBox2->SetChecked(false);
    wizard->CheckBox3->SetChecked(true);
    EXPECT_EQ(wizard->GetColCount(), 1);
    Next(*wizard);
    EXPECT_EQ(wizard->GetPreviewCell(0, 1), "1 100 200 10.5 30");
    EXPECT_EQ(PageChanges, 5);

    wizard->NextAct->Execute();
    EXPECT_EQ(wizard->ModalResult(), mrOk);
}

TEST_F(ImportWizard, TheOtherDelimiterAndAnEmptyFile)
{
    auto wizard = MakeWizard(false);
    wizard->FormShow(nullptr);
    Next(*wizard);
    wizard->CheckBox1->SetChecked(false);
    wizard->CheckBox6->SetChecked(true);
    EXPECT_TRUE(wizard->OtherSepEdt->Enabled());
    wizard->OtherSepEdt->SetText("0");
    wizard->OtherSepEdtChange(wizard->OtherSepEdt);
    EXPECT_EQ(wizard->Engine.OtherDelimiter(), '0');
    // "1 100 200 10.5 30" cut at "0": "1 1", " 2", " 1", ".5 3".
    EXPECT_EQ(wizard->Engine.DelimitedCell(1, 1), " 2");
    wizard->CheckBox6->SetChecked(false);
    EXPECT_FALSE(wizard->OtherSepEdt->Enabled());
    EXPECT_EQ(wizard->Engine.OtherDelimiter(), 0);

    std::ofstream(Path("empty.txt")) << "\r\n  \r\n";
    TImportTextWizardWnd empty(nullptr, Path("empty.txt"));
    empty.FinishLoading();
    empty.FormShow(nullptr);
    empty.ActionListUpdate();
    EXPECT_FALSE(empty.NextAct->Enabled());
    Save(empty, "import_wizard_empty.png");
}

TEST_F(ImportWizard, FixedWidthControls)
{
    std::ofstream(File, std::ios::binary) << "12345678901234\r\nabc\r\n";
    auto wizard = MakeWizard(false);
    wizard->FormShow(nullptr);
    wizard->DataTypeRG->Button(0)->SetChecked(true);
    EXPECT_EQ(wizard->Engine.DataType, 0);
    wizard->SetColCount(2);
    Next(*wizard);
    EXPECT_EQ(wizard->Pages->ActivePage(), "2b");
    EXPECT_EQ(wizard->GetColWidth(0), 5);
    EXPECT_EQ(wizard->GetColWidth(1), 9);
    wizard->DrawGrid2b->FocusCell(1, 1);
    wizard->WidthSE->SetValue(4);
    EXPECT_EQ(wizard->GetColCount(), 3);
    EXPECT_EQ(wizard->GetColWidth(2), 5);
    wizard->ActionListUpdate();
    EXPECT_TRUE(wizard->DelColAct->Enabled());
    wizard->DelColAct->Execute();
    EXPECT_EQ(wizard->GetColCount(), 2);
    EXPECT_EQ(wizard->GetColWidth(1), 9);
    wizard->AddColAct->Execute();
    EXPECT_EQ(wizard->GetColWidth(1), 4);
    EXPECT_EQ(wizard->GetColWidth(2), 5);
    EXPECT_EQ(wizard->DrawGrid2b->Col(), 2);
    Save(*wizard, "import_wizard_step2b.png");

    // A mouse resize of column 0 to 3 "M" widths and a bit: 3 characters,
    // the rest refitted to the line's end. "M" is measured in the grid's
    // own font, which the cells are drawn in, whatever the canvas last drew.
    TCanvas& canvas = *wizard->DrawGrid2b->Canvas();
    canvas.Font = wizard->DrawGrid2b->Font();
    const int m = canvas.TextWidth("M");
    wizard->DrawGrid2b->SetColWidths(0, 3 * m + m / 2);
    wizard->DrawGrid2bMouseUp(nullptr, mbLeft, 0, 3 * m, 5);
    EXPECT_EQ(wizard->GetColWidth(0), 3);
    EXPECT_EQ(wizard->GetColWidth(1), 4);
    EXPECT_EQ(wizard->GetColWidth(2), 7);
    EXPECT_EQ(wizard->DrawGrid2b->ColWidths(0), 3 * m);
}

TEST_F(ImportWizard, ColumnTypesOnStepThree)
{
    auto wizard = MakeWizard(false);
    wizard->FormShow(nullptr);
    wizard->FirstLineSe->SetValue(2);
    Next(*wizard);
    Next(*wizard);
    wizard->DrawGrid3->FocusCell(2, 1);
    wizard->ActionListUpdate();
    const TRect cell = wizard->DrawGrid3->CellRect(2, 0);
    const TRect bounds = wizard->ColTypeCB->BoundsRect();
    EXPECT_EQ(bounds.Left, cell.Left + wizard->DrawGrid3->Left() + 1);
    EXPECT_EQ(bounds.Right, cell.Right + wizard->DrawGrid3->Left() + 3);
    EXPECT_EQ(bounds.Top, cell.Top + wizard->DrawGrid3->Top());
    // A choice in the list, as the user makes it.
    const auto choose = [&](int Index) {
        wizard->ColTypeCB->SetItemIndex(Index);
        wizard->ColTypeCBChange(wizard->ColTypeCB);
    };
    choose(7);
    EXPECT_EQ(wizard->GetColType(2), 7);
    wizard->DrawGrid3->FocusCell(0, 1);
    wizard->ActionListUpdate();
    EXPECT_EQ(wizard->ColTypeCB->ItemIndex(), 0);
    choose(7);
    EXPECT_EQ(wizard->GetColType(0), 7);
    EXPECT_EQ(wizard->GetColType(2), 0);
}

// The type box over the caption row, as tall as the window system draws it,
// ends above the first sample row: no sample text lies under it.
TEST_F(ImportWizard, TheTypeBoxOfStepThreeCoversNoSampleRow)
{
    auto wizard = MakeWizard(false);
    wizard->Show();
    wizard->FormShow(nullptr);
    Next(*wizard);
    Next(*wizard);
    QApplication::processEvents();
    QWidget& box = *wizard->ColTypeCB->Box();
    ASSERT_TRUE(box.isVisible());
    const QPoint boxBottom = box.mapTo(wizard->DrawGrid3->parentWidget(), QPoint(0, box.height()));
    const TRect row = wizard->DrawGrid3->CellRect(0, 1);
    EXPECT_LE(boxBottom.y(), wizard->DrawGrid3->Top() + row.Top);
}

TEST_F(ImportWizard, FourStepsWithTheFrame)
{
    auto wizard = MakeWizard(true);
    TGeodesyImportFrame* frame = wizard->ImportFrame();
    wizard->FormShow(nullptr);
    EXPECT_EQ(Plain(wizard->Page2aLabel), "Шаг 2 из 4. Выбор символа, разделяющий столбцы данных в файле.");
    wizard->FirstLineSe->SetValue(2);
    Next(*wizard);
    Next(*wizard);
    EXPECT_EQ(wizard->NextAct->Caption(), "Далее &>>");
    Next(*wizard);
    EXPECT_EQ(wizard->Pages->ActivePage(), "4");
    EXPECT_EQ(wizard->NextAct->Caption(), "Готово");
    EXPECT_FALSE(frame->DrawGrid->Visible());
    EXPECT_FALSE(wizard->NextAct->Enabled());
    Save(*wizard, "import_wizard_step4_untyped.png");

    Back(*wizard);
    wizard->SetColType(0, frame->NumberType);
    wizard->SetColType(3, frame->LengthType);
    wizard->SetColType(4, frame->DirAngleType);
    Next(*wizard);
    EXPECT_TRUE(frame->DrawGrid->Visible());
    EXPECT_TRUE(wizard->NextAct->Enabled());
    EXPECT_EQ(frame->DrawGrid->ColCount(), 3);
    EXPECT_EQ(frame->DrawGrid->RowCount(), 6);  // 3 sample rows, the header, and 2

    const auto type = [&](const std::string& Text) {
        frame->ColExpression->SetText(Text);
        frame->ColExpressionChange(frame->ColExpression);
    };
    frame->DrawGrid->FocusCell(1, 3);
    type("Val(#) * 2");
    frame->DrawGrid->FocusCell(2, 3);
    type("Val(#) + 0.5");
    struct Cell {
        int Col, Row;
        const char* Text;
    };
    const Cell cells[] = {
        {0, 0, "Номер"},         {1, 0, "Длина"},          {2, 0, "Дир. угол"},
        {1, 1, "10.5"},          {1, 2, "=[Val(#) * 2]"},  {0, 2, "=[#]"},
        {1, 3, "21"},            {1, 4, "40"},             {2, 3, "30°30'00\""},
        {2, 4, "45°30'00\""},    {0, 5, "3"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(frame->SampleText(c.Col, c.Row), c.Text) << c.Col << ", " << c.Row;
    Save(*wizard, "import_wizard_step4.png");

    const std::vector<std::string> items = frame->ColExpression->Items();
    ASSERT_EQ(items.size(), 41u);
    EXPECT_EQ(items[24], "Right('#', 1)");
    EXPECT_EQ(items[36], "TrimRight(#)");

    frame->AddTofieldTraverseRadioButton->SetChecked(true);
    EXPECT_FALSE(frame->NewFieldTraverse);
    EXPECT_FALSE(frame->ToolBar6->Enabled());
    EXPECT_FALSE(frame->Label1->Enabled());
    frame->NewFieldTraverseRadioButton->SetChecked(true);
    EXPECT_TRUE(frame->ToolBar6->Enabled());
    EXPECT_EQ(frame->GetTraverseKind(), 0);
}

TEST_F(ImportWizard, SettingsDialogSavesRenamesAndDeletes)
{
    auto wizard = MakeWizard(true);
    wizard->FormShow(nullptr);
    wizard->SetColType(1, 7);
    TScriptedResponder responder;
    responder.BeforeAnswer = [&](const TModalRequest&) {
        auto* dialog = ShownForm<TGeoImportOptionsDlg>();
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->OKBtn->Enabled());
        dialog->Edit->SetText("  ");
        EXPECT_FALSE(dialog->OKBtn->Enabled());
        dialog->Edit->SetText("Первая");
        EXPECT_TRUE(dialog->OKBtn->Enabled());
        EXPECT_FALSE(dialog->DelButton->Enabled());
        dialog->EditMask->SetText("*.dat");
        dialog->OKBtn->Click();
        dialog->OKBtn->Click();  // saved again: overwritten, no second item
        ASSERT_EQ(dialog->ListView->Items().Count(), 1);
        EXPECT_EQ(dialog->ListView->Items().Item(0)->SubItem(0), "*.dat");
        dialog->Edit->SetText("Вторая");
        dialog->OKBtn->Click();
        // Sorted by name.
        EXPECT_EQ(dialog->ListView->Items().Item(0)->Caption(), "Вторая");
        EXPECT_EQ(dialog->ListView->Items().Item(1)->Caption(), "Первая");

        dialog->ListView->SetSelected(dialog->FindCaption("Первая"));
        EXPECT_EQ(dialog->Edit->Text(), "Первая");
        EXPECT_EQ(dialog->EditMask->Text(), "*.dat");
        EXPECT_TRUE(dialog->DelButton->Enabled());
        EXPECT_FALSE(dialog->RenameButton->Enabled());
        dialog->Edit->SetText("Третья");
        EXPECT_TRUE(dialog->RenameButton->Enabled());
        dialog->RenameButton->Click();
        EXPECT_EQ(dialog->ListView->Selected()->Caption(), "Третья");
        // A refused name changes nothing.
        dialog->Edit->SetText("Вторая");
        EXPECT_THROW(dialog->RenameButtonClick(nullptr), Exception);
        dialog->Edit->SetText("a\\b");
        EXPECT_THROW(dialog->OKBtnClick(nullptr), Exception);
        EXPECT_EQ(dialog->ListView->Items().Count(), 2);
        Save(*dialog, "import_settings_dialog.png");

        dialog->ListView->SetSelected(dialog->FindCaption("Вторая"));
        dialog->DelButton->Click();
        EXPECT_EQ(dialog->ListView->Items().Count(), 1);
    };
    wizard->ImportFrame()->Button->Click();
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Caption, "Настройки импорта");
    EXPECT_EQ(TGeoImportOptionsList(Storage).Names(), std::vector<std::string>{"Третья"});
    TGeoImportOptions third;
    third.Load(Storage, "Третья");
    EXPECT_EQ(third.Mask, "*.dat");
    EXPECT_EQ(third.ColTypes.at(1), 7);
}

// "Сохранить настройки..." on a shown wizard, which stays on top: the
// settings dialog is the wizard's own, so that the window system keeps it
// over the wizard.
TEST_F(ImportWizard, TheSettingsDialogIsTheWizardsOwn)
{
    auto wizard = MakeWizard(true);
    wizard->Show();
    QApplication::processEvents();
    ASSERT_EQ(wizard->FormStyle(), fsStayOnTop);
    TScriptedResponder responder;
    bool seen = false;
    responder.BeforeAnswer = [&](const TModalRequest&) {
        auto* dialog = ShownForm<TGeoImportOptionsDlg>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->OwnerForm(), wizard.get());
        ASSERT_TRUE(dialog->windowHandle());
        EXPECT_EQ(dialog->windowHandle()->transientParent(), wizard->windowHandle());
        seen = true;
    };
    wizard->ImportFrame()->Button->Click();
    EXPECT_TRUE(seen);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Caption, "Настройки импорта");
}

TEST_F(ImportWizard, AnAppliedSettingKeepsItsDataFormat)
{
    // The window remembers "delimiters"; the setting says fixed widths.
    {
        auto wizard = MakeWizard(false);
        TScriptedResponder responder;
        wizard->ShowModal();
    }
    TGeoImportOptions fixed;
    fixed.Name = "Fixed";
    fixed.DataTypeRG_ItemIndex = 0;
    fixed.FirstLineSe_Value = 2;
    fixed.ColCount = 2;
    fixed.ColWidth = {4, 6};
    fixed.ColTypes = {1, 0};
    fixed.Save(Storage);

    TGeoImportOptions loaded;
    loaded.Load(Storage, "Fixed");
    auto wizard = MakeWizard(false);
    wizard->ApplyOptions(loaded);
    TScriptedResponder responder;
    responder.BeforeAnswer = [&](const TModalRequest&) {
        EXPECT_EQ(wizard->DataTypeRG->ItemIndex(), 0);
        EXPECT_EQ(wizard->Engine.DataType, 0);
        EXPECT_EQ(wizard->Engine.GetFirstLine(), 2);
    };
    responder.Answers.push_back({mrOk, {}});
    EXPECT_EQ(wizard->ShowModal(), mrOk);
    EXPECT_EQ(responder.Requests.size(), 1u);

    // Without a setting the remembered format (the last one shown, fixed
    // widths) comes back.
    auto plain = MakeWizard(false);
    TScriptedResponder again;
    again.BeforeAnswer = [&](const TModalRequest&) {
        EXPECT_EQ(plain->DataTypeRG->ItemIndex(), 0);
        EXPECT_EQ(plain->Engine.DataType, 0);
    };
    plain->ShowModal();
}

// Every step of the wizard with its frame, for a delimited and a
// fixed-width reading of the sample, and the settings dialog show their
// texts whole; the step 3 columns are wide enough for the type shown over
// them, and the step 4 sample shows a row of data below the expression row.
TEST_F(ImportWizard, EveryStepShowsItsTextsWhole)
{
    const auto expectWhole = [](TForm& Form, const std::string& Where) {
        Form.Show();
        QApplication::processEvents();
        const std::vector<TCutText> cut = CutTexts(Form);
        EXPECT_TRUE(cut.empty()) << Where << ":\n" << Describe(cut);
    };
    for (const bool delimited : {true, false}) {
        const std::string format = delimited ? "delimited" : "fixed widths";
        auto wizard = MakeWizard(true);
        TGeodesyImportFrame* frame = wizard->ImportFrame();
        wizard->FormShow(nullptr);
        if (!delimited)
            wizard->DataTypeRG->Button(0)->SetChecked(true);
        expectWhole(*wizard, format + ", step 1");
        Next(*wizard);
        expectWhole(*wizard, format + ", step 2");
        Next(*wizard);
        wizard->SetColType(0, frame->NumberType);
        wizard->SetColType(1, frame->StaffHeightType);
        wizard->SetColType(2, frame->VertAngleType);
        expectWhole(*wizard, format + ", step 3");
        TCanvas& canvas = *wizard->DrawGrid3->Canvas();
        canvas.Font = wizard->ColTypeCB->Font();
        QComboBox& box = *wizard->ColTypeCB->Box();
        for (int c = 0; c < wizard->GetColCount(); ++c) {
            const std::string& caption = wizard->Engine.TypeCaptions()[size_t(wizard->GetColType(c))];
            SCOPED_TRACE(format + ", column " + std::to_string(c) + " \"" + caption + "\"");
            // The header cell shows the caption in the combo box's font.
            EXPECT_GE(wizard->DrawGrid3->ColWidths(c), canvas.TextWidth(caption));
            if (delimited) {
                EXPECT_GE(wizard->DrawGrid3->ColWidths(c), 64);
            }
            // The combo box over the column draws the caption in the font of
            // its own widget, at the caption's fractional width, in its edit
            // field less a pixel on each side.
            wizard->DrawGrid3->FocusCell(c, 1);
            wizard->ActionListUpdate();
            QStyleOptionComboBox option;
            option.initFrom(&box);
            const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, &box);
            EXPECT_GE(field.width() - 2, QFontMetricsF(box.font()).horizontalAdvance(QString::fromStdString(caption)));
        }
        Next(*wizard);
        expectWhole(*wizard, format + ", step 4");
        TListGrid& sample = *frame->DrawGrid;
        ASSERT_TRUE(sample.Visible());
        EXPECT_GE(sample.ClientHeight(), sample.RowHeights(0) + sample.RowHeights(1) + sample.RowHeights(2))
            << format << ": the header, the expression row and one row of data";
        TGeoImportOptionsDlg dialog(nullptr, Storage, *wizard);
        expectWhole(dialog, format + ", settings");
    }
}

// Step 4's sample shows each type's caption, in the expression box's font,
// and every sample cell, transformed, in the grid's font whole: the angle
// keeps its closing double quote and stands clear of the length beside
// it. A wheel turn over the sample scrolls its rows under the caption row,
// which stays in view and drawn, and the expression box stays over the
// expression row of column 0, the current column.
TEST_F(ImportWizard, TheSampleOfStep4ShowsItsTextsWholeAndKeepsItsCaptionsWhenScrolled)
{
    {
        std::ofstream out(File, std::ios::binary);
        for (int i = 1; i <= 30; ++i)
            out << i << " 179.4530 " << 90 + i << ".111 1.500\r\n";
    }
    auto wizard = MakeWizard(true);
    TGeodesyImportFrame* frame = wizard->ImportFrame();
    wizard->Show();
    wizard->FormShow(nullptr);
    Next(*wizard);
    Next(*wizard);
    const TColumnType types[] = {frame->NumberType, frame->MeasuredAngleType, frame->LengthType,
                                 frame->StaffHeightType};
    for (int c = 0; c < 4; ++c)
        wizard->SetColType(c, types[c]);
    Next(*wizard);
    QApplication::processEvents();
    TListGrid& sample = *frame->DrawGrid;
    ASSERT_TRUE(sample.Visible());
    ASSERT_EQ(sample.ColCount(), 4);
    TCanvas& canvas = *sample.Canvas();
    for (int k = 0; k < 4; ++k) {
        const std::string& caption = wizard->Engine.TypeCaptions()[size_t(types[k])];
        SCOPED_TRACE(caption);
        // Less the grid line, the cell holds the centred caption and each
        // transformed cell drawn a pixel from its left edge.
        const int room = sample.ColWidths(k) - 1;
        canvas.Font = frame->ColExpression->Font();
        EXPECT_GT(room, canvas.TextWidth(caption));
        canvas.Font = sample.Font();
        for (int r = 1; r <= 30; ++r) {
            const std::string shown = frame->EvaluateText(wizard->GetPreviewCell(k, r), types[k]);
            EXPECT_GT(room, 1 + canvas.TextWidth(shown)) << shown;
        }
    }
    EXPECT_EQ(frame->EvaluateText("179.4530", frame->MeasuredAngleType), "179°45'30\"");

    const TRect captionBefore = sample.CellRect(1, 0);
    QTableWidget& table = *sample.Table();
    QWidget* rows = table.viewport();
    // A burst of 1, 3 and 6 wheel notches, queued as a fast turn of the
    // wheel queues them, each from the top of the sample.
    for (const int notches : {1, 3, 6}) {
        SCOPED_TRACE(std::to_string(notches) + " notches");
        sample.SetTopRow(1);
        QApplication::processEvents();
        const QPoint at(20, rows->height() - 5);
        for (int n = 0; n < notches; ++n)
            QApplication::postEvent(rows, new QWheelEvent(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -120),
                                                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        QApplication::processEvents();
        QApplication::processEvents();
        const int top = sample.TopRow();
        EXPECT_GT(top, 1);
        // The top row shows whole, right below the caption row.
        EXPECT_EQ(table.rowAt(0), top);
        EXPECT_EQ(table.visualRect(table.model()->index(top, 0)).top(), 0);
        const TRect caption = sample.CellRect(1, 0);
        EXPECT_EQ(caption, captionBefore);
        const QImage image = sample.grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.save(PicturePath(QString("import_wizard_step4_wheel%1.png").arg(notches)));
        const QRect captionArea(caption.Left, caption.Top, caption.Right - caption.Left, caption.Bottom - caption.Top);
        EXPECT_TRUE(InkShows(image, captionArea, clWindowText, MostPixels(image, captionArea)));
        EXPECT_EQ(sample.Col(), 0);
        // The expression box stands over the expression row of column 0.
        const TRect expression = sample.CellRect(0, top + 1);
        const TRect box = frame->ColExpression->BoundsRect();
        EXPECT_EQ(box.Top, sample.Top() + expression.Top + 1);
        EXPECT_EQ(box.Left, sample.Left() + expression.Left + 1);
        EXPECT_EQ(box.Right, sample.Left() + expression.Right + 3);
        // The box stands inside its row, a pixel from each edge.
        EXPECT_EQ(sample.RowHeights(top + 1), frame->ColExpression->Height() + 2);
    }
}

// Step 1's file preview of 40 lines moves by whole lines: each wheel
// notch over it by one line down or up, each click on an arrow of its
// scroll bar by one line; a line is the height its lines are drawn apart.
TEST_F(ImportWizard, TheWheelAndTheArrowsMoveThePreviewByLines)
{
    {
        std::ofstream out(File, std::ios::binary);
        for (int i = 1; i <= 40; ++i)
            out << i << " 6065432." << i << " 11844.1 120.5\r\n";
    }
    auto wizard = MakeWizard(false);
    wizard->Show();
    QApplication::processEvents();
    ASSERT_EQ(wizard->Pages->ActivePage(), "1");
    TCanvas& canvas = *wizard->PaintBox->Canvas();
    canvas.Font = wizard->PaintBox->Font();
    const int line = canvas.TextHeight("Gg");
    TScrollBox& box = *wizard->ScrollBox;
    ASSERT_EQ(box.VertScrollPosition(), 0);
    // The window system's wheel over the preview goes up through its
    // parents, which leave it, to the window; Qt hands a wheel on to the
    // parents only when it comes from the window system, so the turn is
    // posted to the window at the point over the preview.
    const auto turn = [&](int notches) {
        const QPoint at = wizard->ScrollBox->mapTo(wizard.get(), QPoint(30, 20));
        for (int n = 0; n < std::abs(notches); ++n)
            QApplication::postEvent(wizard.get(), new QWheelEvent(at, wizard->mapToGlobal(at), QPoint(),
                                                                  QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton,
                                                                  Qt::NoModifier, Qt::NoScrollPhase, false));
        QApplication::processEvents();
    };
    // An arrow of the vertical bar is clicked a few pixels inside its end.
    const TRect bar = ScrollBarRect(&box, SB_VERT);
    ASSERT_GT(bar.Bottom, bar.Top);
    const auto clickArrow = [&](bool Lower, int Clicks) {
        const QPoint at((bar.Left + bar.Right) / 2, Lower ? bar.Bottom - 3 : bar.Top + 3);
        QWidget* arrow = box.childAt(at);
        ASSERT_NE(arrow, nullptr);
        for (int n = 0; n < Clicks; ++n)
            QTest::mouseClick(arrow, Qt::LeftButton, Qt::NoModifier, arrow->mapFrom(&box, at));
        QApplication::processEvents();
    };
    struct TMove {
        const char* What;
        std::function<void()> Act;
        int Lines;  // the line at the top afterwards
    };
    const TMove moves[] = {
        {"3 notches down", [&] { turn(3); }, 3},
        {"1 notch up", [&] { turn(-1); }, 2},
        {"3 clicks on the lower arrow", [&] { clickArrow(true, 3); }, 5},
        {"2 clicks on the upper arrow", [&] { clickArrow(false, 2); }, 3},
    };
    for (const TMove& m : moves) {
        SCOPED_TRACE(m.What);
        m.Act();
        EXPECT_EQ(box.VertScrollPosition(), m.Lines * line);
    }
}

// Six points with Cyrillic names, zone coordinates and a direction in a
// file delimited by ";": turned notch by notch with the wheel from the top
// to the end of step 4's sample and back, the sample moves a row a notch,
// every point's row shows whole below the expression row at some notch,
// the top row always shows whole right below the captions, and the
// expression box covers no row but its own. Tried in the wizard's own size
// and in a taller one.
TEST_F(ImportWizard, EveryRowOfStep4IsReachedByTheWheelAndShownWhole)
{
    const char* const names[] = {"Пункт1", "Пикет2", "Угол-3", "Столб4", "Дерево5", "Rp-длинное_имя_пункта"};
    {
        std::ofstream out(File, std::ios::binary);
        for (int i = 0; i < 6; ++i)
            out << names[i] << ";60123" << 10 + i << ".999;23456" << 40 + i << ".100;149.556;" << 55 + 40 * i
                << " 02 36\r\n";
    }
    for (const int taller : {0, 300}) {
        SCOPED_TRACE("taller by " + std::to_string(taller));
        auto wizard = MakeWizard(true);
        TGeodesyImportFrame* frame = wizard->ImportFrame();
        wizard->SetHeight(wizard->Height() + taller);
        wizard->Show();
        wizard->FormShow(nullptr);
        Next(*wizard);
        wizard->CheckBox1->SetChecked(false);
        wizard->CheckBox3->SetChecked(true);
        Next(*wizard);
        ASSERT_EQ(wizard->GetColCount(), 5);
        const TColumnType types[] = {frame->NumberType, frame->XType, frame->YType, frame->HeightType,
                                     frame->DirAngleType};
        for (int c = 0; c < 5; ++c)
            wizard->SetColType(c, types[c]);
        Next(*wizard);
        QApplication::processEvents();
        TListGrid& sample = *frame->DrawGrid;
        ASSERT_TRUE(sample.Visible());
        // Rows 1 to 6 of the file are grid rows 3 to 8 below the expression
        // row; the top row shows the file's row of its own number raw.
        ASSERT_EQ(sample.RowCount(), 9);
        QTableWidget& table = *sample.Table();
        QWidget* rows = table.viewport();
        std::vector<bool> seen(7, false);
        const auto look = [&](const std::string& where) {
            SCOPED_TRACE(where);
            const int top = sample.TopRow();
            EXPECT_EQ(table.rowAt(0), top);
            EXPECT_EQ(table.visualRect(table.model()->index(top, 0)).top(), 0);
            EXPECT_EQ(frame->SampleText(0, top), names[top - 1]);
            const TRect box = frame->ColExpression->BoundsRect();
            for (int r = top; r < sample.RowCount(); ++r) {
                const TRect cell = sample.CellRect(0, r);
                if (r != top + 1) {
                    EXPECT_TRUE(cell.Bottom <= box.Top - sample.Top() || cell.Top >= box.Bottom - sample.Top())
                        << "the box covers row " << r;
                }
                const QRect shown = table.visualRect(table.model()->index(r, 0));
                if (r > top + 1 && shown.top() >= 0 && shown.bottom() < rows->height())
                    seen[size_t(r - 2)] = true;
            }
        };
        const auto turn = [&](int delta) {
            const QPoint at(20, rows->height() / 2);
            QApplication::postEvent(rows, new QWheelEvent(at, rows->mapToGlobal(at), QPoint(), QPoint(0, delta),
                                                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
            QApplication::processEvents();
            QApplication::processEvents();
        };
        look("at the top");
        int notches = 0;
        for (int previous = 0; sample.TopRow() != previous && notches < 10; ++notches) {
            previous = sample.TopRow();
            turn(-120);
            EXPECT_LE(sample.TopRow(), previous + 1) << "a row a notch";
            look("down " + std::to_string(notches + 1));
        }
        EXPECT_LT(notches, 10);
        EXPECT_TRUE(seen[6]) << "the last row shows whole at the end";
        for (int k = 1; k <= 6; ++k)
            EXPECT_TRUE(seen[size_t(k)]) << names[k - 1];
        Save(sample, "import_wizard_step4_end" + std::to_string(taller) + ".png");
        for (int n = 0; n < notches; ++n)
            turn(120);
        EXPECT_EQ(sample.TopRow(), 1);
        look("back at the top");
    }
}

// The samples of steps 2 and 3 show each cell whole or cut and ended by
// "…", for a delimited and a fixed-width reading: a seven-digit zone
// coordinate, an angle and a long name cut at a cell's edge would read as
// other values. A delimited reading shows every cell whole: its columns
// are as wide as their widest fields. The file is windows-1251, as a
// Windows program writes it.
TEST_F(ImportWizard, TheSamplesShowTheirCellsWholeOrMarkedAsCut)
{
    std::ofstream(File, std::ios::binary)
        << Utf8ToAnsi("Rp-длинное_имя 6105000.25 7412400.12 359°59'59\" 1\r\n"
                      "5 6105412.34 7412600.99 0°00'01\" 2\r\n");
    for (const bool delimited : {true, false}) {
        SCOPED_TRACE(delimited ? "delimited" : "fixed widths");
        auto wizard = MakeWizard(false);
        wizard->Show();
        wizard->FormShow(nullptr);
        if (!delimited)
            wizard->DataTypeRG->Button(0)->SetChecked(true);
        const auto expectWholeOrMarked = [&](TDrawGrid* Grid) {
            QApplication::processEvents();
            TCanvas& canvas = *Grid->Canvas();
            for (int r = 1; r < Grid->RowCount(); ++r)
                for (int c = 0; c < wizard->GetColCount(); ++c) {
                    const std::string text = wizard->SampleCellText(Grid, c, r);
                    const std::string shown = wizard->ShownSampleCell(Grid, c, r);
                    canvas.Font = Grid->Font();
                    const int room = Grid->ColWidths(c) - wizard->SampleCellIndent(Grid) - SampleCellMargin;
                    SCOPED_TRACE(Grid->Name() + " \"" + text + "\" shown \"" + shown + "\"");
                    if (delimited || canvas.TextWidth(text) <= room) {
                        EXPECT_EQ(shown, text);
                        continue;
                    }
                    ASSERT_GE(shown.size(), 3u);
                    EXPECT_EQ(shown.substr(shown.size() - 3), "…");
                    EXPECT_EQ(text.rfind(shown.substr(0, shown.size() - 3), 0), 0u);
                    EXPECT_LE(canvas.TextWidth(shown), Grid->ColWidths(c) - 2 * SampleCellMargin);
                }
        };
        Next(*wizard);
        expectWholeOrMarked(delimited ? wizard->DrawGrid2a : wizard->DrawGrid2b);
        Next(*wizard);
        expectWholeOrMarked(wizard->DrawGrid3);
        Save(*wizard, delimited ? "import_wizard_step3_cut.png" : "import_wizard_step3_fixed_cut.png");
    }
}

// The other delimiter is one character; the type box follows its column
// when the sample is scrolled sideways.
TEST_F(ImportWizard, OneOtherDelimiterAndTheTypeBoxOverAScrolledSample)
{
    std::ofstream(File, std::ios::binary) << "a b c d e f g h i j k l m n o p q r s t\r\n";
    auto wizard = MakeWizard(false);
    wizard->Show();
    wizard->FormShow(nullptr);
    Next(*wizard);
    wizard->CheckBox6->SetChecked(true);
    wizard->OtherSepEdt->SetFocus();
    wizard->OtherSepEdt->SetText(";:");
    wizard->OtherSepEdtChange(wizard->OtherSepEdt);
    EXPECT_EQ(wizard->OtherSepEdt->Text(), ";");
    EXPECT_EQ(wizard->Engine.OtherDelimiter(), ';');
    wizard->CheckBox6->SetChecked(false);
    Next(*wizard);
    ASSERT_EQ(wizard->GetColCount(), 20);
    wizard->DrawGrid3->SetLeftCol(5);
    ASSERT_EQ(wizard->DrawGrid3->LeftCol(), 5);
    for (const int col : {5, 7}) {
        wizard->DrawGrid3->FocusCell(col, 1);
        wizard->DrawGrid3->SetLeftCol(5);
        wizard->ActionListUpdate();
        const TRect cell = wizard->DrawGrid3->CellRect(col, 0);
        const TRect bounds = wizard->ColTypeCB->BoundsRect();
        EXPECT_EQ(bounds.Left, cell.Left + wizard->DrawGrid3->Left() + (col == 5 ? 0 : 1)) << col;
        EXPECT_EQ(bounds.Right, cell.Right + wizard->DrawGrid3->Left() + 3) << col;
    }
}

} // namespace

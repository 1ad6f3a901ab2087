// The point-code picker driven as its user drives it, through the modal
// responder: the kind chosen in the tree or typed, the codes returned, and
// the history of descriptions kept in a scratch registry.

#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include "editor/dialogs/point_code_dialog.h"
#include "foundation/storage/storage.h"
#include "platform/widgets/combo_box.h"
#include "platform/system/registry.h"
#include "platform/widgets/tree_view.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

namespace {

const std::string Benchmark = "Знаки нивелирные; Репер грунтовый";

class PointCodeDialog : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine.ini"));
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // Runs SelectPointCode on Code and Text; Act plays the user's part on
    // the shown dialog, which is then answered with Result.
    bool Run(int& Code, std::string& Text, const std::function<void(TSelectPointCodeDlg&)>& Act,
             TModalResult Result)
    {
        TScriptedResponder responder;
        responder.Answers.push_back({Result, {}});
        responder.BeforeAnswer = [&](const TModalRequest& request) {
            EXPECT_EQ(request.Text, "TSelectPointCodeDlg");
            EXPECT_EQ(request.Caption, "Код точки");
            auto* form = ShownForm<TSelectPointCodeDlg>();
            ASSERT_NE(form, nullptr);
            if (Act)
                Act(*form);
            SelectedWhenAnswered = TSelectPointCodeDlg::NodeCode(form->TreeView->Selected());
            TextWhenAnswered = form->Edit->Text();
            HistoryWhenAnswered = form->Edit->Items();
        };
        const bool ok = SelectPointCode(Code, Text);
        EXPECT_EQ(responder.Requests.size(), 1u);
        return ok;
    }

    // The history as the dialog's storage holds it.
    static std::vector<std::string> StoredHistory()
    {
        TStorage storage(nullptr);
        const int count = storage.ReadSectionInteger("TSelectPointCodeDlg", "Edit.Items.Count", -1);
        std::vector<std::string> items;
        for (int i = 1; i <= count; ++i)
            items.push_back(storage.ReadSectionString("TSelectPointCodeDlg", "Item_" + std::to_string(i), "?"));
        return items;
    }

    int SelectedWhenAnswered = -2;
    std::string TextWhenAnswered;
    std::vector<std::string> HistoryWhenAnswered;
};

// Typing into the description: select-all first replaces the text.
void Type(TComboBox& Edit, const QString& Text, bool Replace)
{
    QLineEdit* line = Edit.EditLine();
    if (Replace)
        line->selectAll();
    for (const QChar c : Text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line, &press);
    }
}

void Backspace(TComboBox& Edit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(Edit.EditLine(), &press);
}

TTreeNode* Node(TSelectPointCodeDlg& Form, const std::string& Group, const std::string& Item = {})
{
    for (TTreeNode* group = Form.TreeView->Items().GetFirstNode(); group; group = group->GetNextSibling()) {
        if (group->Text() != Group)
            continue;
        if (Item.empty())
            return group;
        for (int i = 0; i < group->Count(); ++i)
            if (group->Item(i)->Text() == Item)
                return group->Item(i);
    }
    return nullptr;
}

TEST_F(PointCodeDialog, TheTreeHoldsTheCatalogueWithItsCodes)
{
    TSelectPointCodeDlg form(nullptr);
    TTreeNodes& nodes = form.TreeView->Items();
    EXPECT_EQ(nodes.Count(), 16 + 142);
    int roots = 0;
    for (TTreeNode* group = nodes.GetFirstNode(); group; group = group->GetNextSibling()) {
        ++roots;
        EXPECT_EQ(group->Data, nullptr);
        EXPECT_EQ(TSelectPointCodeDlg::NodeCode(group), -1);
    }
    EXPECT_EQ(roots, 16);
    const TTreeNode* kurgan = Node(form, "Пункты геодезических сетей сгущения", "На курганах");
    ASSERT_NE(kurgan, nullptr);
    EXPECT_EQ(TSelectPointCodeDlg::NodeCode(kurgan), 65540);
    EXPECT_EQ(form.FindKind(983040)->Text(), "Направляющий столбик");
    EXPECT_EQ(form.FindKind(196612), Node(form, "Знаки нивелирные", "Репер грунтовый"));
    EXPECT_EQ(form.FindKind(2), nullptr);
    EXPECT_EQ(form.TreeView->Indent(), 19);
    EXPECT_TRUE(form.TreeView->ReadOnly);
}

TEST_F(PointCodeDialog, LooksAsDesigned)
{
    TSelectPointCodeDlg form(nullptr);
    form.Edit->SetText(Benchmark);
    form.SelectKind(form.FindKind(196612));
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ClientWidth(), 468);
    EXPECT_TRUE(form.grab().save(PicturePath("point_code_dialog.png")));
}

TEST_F(PointCodeDialog, Scenarios)
{
    struct Case {
        const char* Name;
        int Code;               // on entry
        std::string Text;       // on entry
        std::function<void(TSelectPointCodeDlg&)> Act;
        TModalResult Answer;
        int Selected;           // when answered
        std::string Shown;      // the description when answered
        bool Ok;
        int CodeOut;
        std::string TextOut;
    };
    const Case cases[] = {
        {"no code selects nothing", -1, "Пикет", nullptr, mrOk, -1, "Пикет", true, -1, "Пикет"},
        {"a code selects its kind", 196612, "старое", nullptr, mrOk, 196612, Benchmark, true, 196612, Benchmark},
        {"an unknown code selects nothing", 2, "старое", nullptr, mrOk, -1, "старое", true, -1, "старое"},
        {"a group node leaves the text", -1, "Пикет",
         [](TSelectPointCodeDlg& f) { Node(f, "Знаки нивелирные")->SetSelected(true); }, mrOk, -1, "Пикет", true,
         -1, "Пикет"},
        {"a kind node writes its description", -1, "Пикет",
         [](TSelectPointCodeDlg& f) { Node(f, "Столбики ограждения", "Направляющий столбик")->SetSelected(true); },
         mrOk, 983040, "Столбики ограждения; Направляющий столбик", true, 983040,
         "Столбики ограждения; Направляющий столбик"},
        {"typing a description selects its kind", -1, "",
         [](TSelectPointCodeDlg& f) { Type(*f.Edit, QString::fromStdString(Benchmark), true); }, mrOk, 196612,
         Benchmark, true, 196612, Benchmark},
        {"another letter clears the selection", -1, "",
         [](TSelectPointCodeDlg& f) {
             Type(*f.Edit, QString::fromStdString(Benchmark), true);
             Backspace(*f.Edit);
             Type(*f.Edit, "Й", false);
         },
         mrOk, -1, "Знаки нивелирные; Репер грунтовыЙ", true, -1, "Знаки нивелирные; Репер грунтовыЙ"},
        {"letter case counts", -1, "",
         [](TSelectPointCodeDlg& f) { Type(*f.Edit, "знаки нивелирные; репер грунтовый", true); }, mrOk, -1,
         "знаки нивелирные; репер грунтовый", true, -1, "знаки нивелирные; репер грунтовый"},
        {"a double click on a kind confirms", -1, "",
         [](TSelectPointCodeDlg& f) {
             Node(f, "Знаки нивелирные", "Репер грунтовый")->SetSelected(true);
             f.TreeView->OnDblClick(f.TreeView);
             EXPECT_EQ(f.ModalResult(), mrOk);
         },
         mrOk, 196612, Benchmark, true, 196612, Benchmark},
        {"a double click on a group does not", -1, "",
         [](TSelectPointCodeDlg& f) {
             Node(f, "Знаки нивелирные")->SetSelected(true);
             f.TreeView->OnDblClick(f.TreeView);
             EXPECT_EQ(f.ModalResult(), mrNone);
         },
         mrCancel, -1, "", false, -1, ""},
        {"cancel keeps code and text", 65540, "старое",
         [](TSelectPointCodeDlg& f) { Type(*f.Edit, "новое", true); }, mrCancel, -1, "новое", false, 65540,
         "старое"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int code = c.Code;
        std::string text = c.Text;
        EXPECT_EQ(Run(code, text, c.Act, c.Answer), c.Ok);
        EXPECT_EQ(SelectedWhenAnswered, c.Selected);
        EXPECT_EQ(TextWhenAnswered, c.Shown);
        EXPECT_EQ(code, c.CodeOut);
        EXPECT_EQ(text, c.TextOut);
    }
}

TEST_F(PointCodeDialog, TheHistoryKeepsTheLastTenDescriptions)
{
    for (int i = 1; i <= 11; ++i) {
        int code = -1;
        std::string text = "Точка " + std::to_string(i);
        ASSERT_TRUE(Run(code, text, nullptr, mrOk));
    }
    std::vector<std::string> expected;
    for (int i = 11; i >= 2; --i)
        expected.push_back("Точка " + std::to_string(i));
    EXPECT_EQ(StoredHistory(), expected);

    // A new dialog offers them; choosing one that names a kind selects it,
    // and confirming an entry again moves it to the top.
    int code = -1;
    std::string text = "Точка 5";
    ASSERT_TRUE(Run(code, text, nullptr, mrOk));
    EXPECT_EQ(HistoryWhenAnswered, expected);
    expected.erase(expected.begin() + 6);
    expected.insert(expected.begin(), "Точка 5");
    EXPECT_EQ(StoredHistory(), expected);
}

TEST_F(PointCodeDialog, ChoosingAHistoryEntrySelectsItsKind)
{
    int code = -1;
    std::string text = Benchmark;
    ASSERT_TRUE(Run(code, text, nullptr, mrOk));
    EXPECT_EQ(code, -1);
    text = "Пикет";
    ASSERT_TRUE(Run(code, text, nullptr, mrOk));
    ASSERT_EQ(StoredHistory(), (std::vector<std::string>{"Пикет", Benchmark}));

    text.clear();
    const bool ok = Run(code, text,
                        [](TSelectPointCodeDlg& f) {
                            QComboBox* box = f.Edit->Box();
                            box->setCurrentIndex(1);
                            emit box->activated(1);
                        },
                        mrOk);
    EXPECT_TRUE(ok);
    EXPECT_EQ(code, 196612);
    EXPECT_EQ(text, Benchmark);
}

TEST_F(PointCodeDialog, ADamagedHistoryReadsAtMostTenEntries)
{
    TStorage storage(nullptr);
    storage.WriteSectionInteger("TSelectPointCodeDlg", "Edit.Items.Count", 25);
    for (int i = 1; i <= 12; ++i)
        storage.WriteSectionString("TSelectPointCodeDlg", "Item_" + std::to_string(i),
                                   i == 3 ? "" : "Запись " + std::to_string(i));
    int code = -1;
    std::string text;
    Run(code, text, nullptr, mrCancel);
    EXPECT_EQ(HistoryWhenAnswered, (std::vector<std::string>{"Запись 1", "Запись 2", "Запись 4", "Запись 5",
                                                             "Запись 6", "Запись 7", "Запись 8", "Запись 9",
                                                             "Запись 10"}));
    storage.WriteSectionInteger("TSelectPointCodeDlg", "Edit.Items.Count", -4);
    Run(code, text, nullptr, mrCancel);
    EXPECT_TRUE(HistoryWhenAnswered.empty());
}

TEST(PointCodeHistory, ConfirmedTextGoesOnTop)
{
    using L = std::vector<std::string>;
    struct Case {
        L Before;
        std::string Text;
        L After;
    };
    const Case cases[] = {
        {{}, "а", {"а"}},
        {{"а", "б", "в"}, "в", {"в", "а", "б"}},
        {{"а", "б"}, "А", {"А", "а", "б"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "new", {"new", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "10", {"10", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RememberPointCodeText(c.Before, c.Text), c.After) << c.Text;
}

} // namespace

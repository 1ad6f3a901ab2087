// The Excel export through the stand-in of Excel: the dialog answered as a
// user would, the workbook written when the export lets Excel go, and the
// file read back with openpyxl and unzip (tests/data/excel/read_xlsx.py),
// independently of the program that wrote it.

#include "gui_application_environment.h"

#include "exchange/excel_coordinate_sheet.h"
#include "exchange/excel_export.h"
#include "exchange/excel_export_form.h"
#include "exchange/exchange_host.h"
#include "exchange/report_columns.h"
#include "exchange/xls_sheet.h"
#include "controls/text/group_panels.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/com/class_factory.h"
#include "platform/com/dispatch_client.h"
#include "platform/excel/excel_application.h"
#include "platform/excel/excel_constants.h"
#include "platform/text/locale_format.h"
#include "platform/widgets/page_control.h"
#include "platform/system/registry.h"
#include "platform/system/show_document.h"
#include "platform/system/system_info.h"
#include "platform/files/temp_files.h"
#include "foundation/progress.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/left_connecting_traverse.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "command_output.h"
#include "exchange_files.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

namespace {

constexpr double ArcSecond = M_PI / 648000;

// A host of the book alone.
class TBookHost : public TExchangeHost {
public:
    TGeodesyBook Book;
    TFieldTraverse* Active = nullptr;

    TGeodesyBook* GetGeodesyBook() const override { return const_cast<TGeodesyBook*>(&Book); }
    TStorage* GetStorage() const override { return nullptr; }
    TFieldTraverse* GetActiveFieldTraverse() const override { return Active; }
    TSurvey* GetActiveSurvey() const override { return nullptr; }
    void SetActiveSurvey(TSurvey*) override {}
    void AddFieldTraverseExecute(TObject*) override {}
    void DelFieldTraverseExecute(TObject*) override {}
    void AddTraversePointExecute(TObject*) override {}
    void ShowFieldTraverse(int) override {}
    void FillSurveysList() override {}
    void UpdateStationGrids(TFieldTraverse*, bool) override {}
    void SetModified(bool) override {}
    TFlatRect GetPlanFullExtent() override { return {}; }
};

// What read_xlsx.py prints for File, one fact a line.
std::vector<std::string> ReadBack(const std::string& file)
{
    const std::string script = TestDataPath("excel/read_xlsx.py");
    const std::string text = CommandOutput("/usr/bin/python3 '" + script + "' '" + file + "'");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The text of Cell (such as "B7") of the coordinate sheet as read back, its
// spaces shown as "␣"; empty when the cell is empty.
std::string CellText(const std::vector<std::string>& lines, const std::string& cell)
{
    const std::string head = "cell 1 " + cell + " s ";
    for (const std::string& line : lines)
        if (line.rfind(head, 0) == 0)
            return line.substr(head.size(), line.find(' ', head.size()) - head.size());
    return {};
}

// What follows the last Separator of Text.
std::string AfterLast(const std::string& text, const std::string& separator)
{
    const size_t at = text.rfind(separator);
    return at == std::string::npos ? text : text.substr(at + separator.size());
}

constexpr int FullTurn = 360 * 3600;

// The seconds of an angle the sheet writes, as 203°07'51" or -0°00'02".
int SheetSeconds(const std::string& text)
{
    const bool negative = text.rfind('-', 0) == 0;
    int d = 0, m = 0, s = 0;
    EXPECT_EQ(std::sscanf(text.c_str() + (negative ? 1 : 0), "%d°%d'%d\"", &d, &m, &s), 3) << text;
    const int seconds = (d * 60 + m) * 60 + s;
    return negative ? -seconds : seconds;
}

bool HaveTools()
{
    return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0
        && std::system("command -v unzip >/dev/null") == 0;
}

class ExcelExport : public ScratchTmpDirTest {
protected:
    void SetUp() override
    {
        ScratchTmpDirTest::SetUp();
        // The dialog's settings start from their defaults in every test.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"));
        SetDecimalSeparatorOverride(",");
        PreviousHook = SetShowDocumentHook([this](const std::string& name) {
            Shown.push_back(name);
            return true;
        });
        XYReportColumns = 0xFFFF;
        HReportColumns = 0xFF;
        PickReportColumns = 0x01FF;
    }
    void TearDown() override
    {
        SetShowDocumentHook(PreviousHook);
        SetDecimalSeparatorOverride(std::nullopt);
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchTmpDirTest::TearDown();
    }

    // A closed (locked) traverse "Главный" from point 100 over stations 1
    // to 4, its six angles summing to 720°00'30", with a survey of one
    // picket.
    TFieldTraverse& ClosedTraverse()
    {
        TFieldTraverse& t = *Host.Book.AddFieldTraverse();
        t.Name = "Главный";
        t.SetFieldTraverseType(FieldTraverseLocked);
        for (int i = 0; i < 4; ++i)
            t.AddStation();
        t.BeginPoint->SetNumber("100");
        for (int i = 0; i < 4; ++i)
            t.GetStation(i)->SetNumber(std::to_string(i + 1));
        const double seconds[] = {120 * 3600 + 5, 120 * 3600 + 5, 120 * 3600 + 5, 120 * 3600 + 5, 120 * 3600 + 5,
                                  120 * 3600 + 5};
        for (int i = 0; i < 5; ++i)
            t.GetStation(i)->HorzAngle = seconds[i] * ArcSecond;
        t.AimingEndPoint->HorzAngle = seconds[5] * ArcSecond;
        TSurvey& survey = *t.AddSurvey();
        survey.Name = "Съемка 1";
        survey.SetFromStation(t.GetStation(0));
        survey.AimingStation = t.BeginPoint.get();
        survey.AddSurveyPoint()->SetNumber("п1");
        // As the window holds it: computed, with its angular misclosure.
        t.Recalculate(t.BeginPoint.get());
        Host.Active = &t;
        return t;
    }

    // Runs the export, answering the dialog with Answer after Act; the
    // lines read back from the workbook shown (none when nothing was).
    std::vector<std::string> Export(TModalResult Answer = mrOk,
                                    std::function<void(TExportToXLSForm&)> Act = {})
    {
        TScriptedResponder responder;
        responder.Answers.push_back({Answer, {}});
        responder.BeforeAnswer = [&](const TModalRequest& request) {
            if (request.Kind == TModalKind::Form && Act)
                Act(*ShownForm<TExportToXLSForm>());
        };
        Exported = ExportToExcel(Host);
        return Shown.empty() ? std::vector<std::string>() : ReadBack(Shown.back());
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    TBookHost Host;
    TShowDocumentHook PreviousHook;
    std::vector<std::string> Shown;
    bool Exported = false;
};

TEST_F(ExcelExport, TheThreeSheetsOfAClosedTraverse)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    ClosedTraverse();
    const std::vector<std::string> lines = Export();
    ASSERT_TRUE(Exported);
    ASSERT_EQ(Shown.size(), 1u);
    // Title at row 2, the type line at 3, the header at 4 and 5, the rows
    // of stations 1..5 with their legs and of the end point at 6 to 16.
    for (const char* expected : {
             "sheet 1 Ход (координаты) active",
             "sheet 2 Ход (высоты) ",
             "sheet 3 Пикеты ",
             "landscape 1",
             "freeze 1 B1",
             "freeze 2 B1",
             "merged 1 A4:A5",
             "merged 1 N4:O4",
             "merged 1 P4:Q4",
             "merged 1 R4:R5",
             "cell 1 A2 s Ход:␣Главный",
             "cell 1 A4 s №␣станции fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 1 C4 s Горизонтальное␣проложение,␣м fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 1 N4 s Координаты,␣м fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 1 N5 s X fill=FFCCFFFF border=LTBR h=center v=center",
             "cell 1 O5 s Y fill=FFCCFFFF border=LTBR h=center v=center",
             "cell 1 A6 s 100 border=LTBR h=right",
             "cell 1 B6 s 120°00'05\" border=LTBR h=right",
             "cell 1 A8 s 1 border=LTBR h=right",
             "cell 1 A16 s Конечная␣точка␣стояния border=LTBR h=right",
             "cell 1 R16 - - border=LTBR h=right",
             "cell 1 B17 s Σβизм.=␣720°00'30\" h=right",
             "cell 1 B20 s Σβтеор.=␣180°␣*␣(6-2)␣=␣720°00'00\"",
             "cell 1 B21 s Δβ=␣720°00'30\"␣-␣720°00'00\"␣=␣0°00'30\"",
             "cell 1 B22 s Δβдоп.=␣1'␣*√␣6␣=␣±␣0°02'27\"",
             "cell 1 B23 s 0°00'30\"␣<␣0°02'27\"",
             "cell 2 A2 s Ход:␣Главный",
             "cell 2 A3 s №␣станции fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 3 A2 s Пикетаж:␣Съемка␣1",
             "cell 3 A7 s №␣точки fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 3 A8 s п1 border=LTBR h=right",
         })
        EXPECT_TRUE(Has(lines, expected)) << "missing: " << expected;
    EXPECT_FALSE(Has(lines, "landscape 2"));

    const std::string strings = CommandOutput("unzip -p '" + Shown.back() + "' xl/sharedStrings.xml");
    for (const char* run : {"<r><t xml:space=\"preserve\">Ход: </t></r><r><rPr><b/>",
                            "<t>Тип хода:</t></r><r><rPr><b/>", "<t xml:space=\"preserve\"> Замкнутый</t>",
                            "<t xml:space=\"preserve\"> Правые</t>", "<t xml:space=\"preserve\"> 0,00 </t>",
                            "<t>м.</t>", "<r><t xml:space=\"preserve\">Пикетаж: </t></r><r><rPr><b/>"})
        EXPECT_NE(strings.find(run), std::string::npos) << run;
}

// An open traverse of left angles oriented by direction angles: the begin
// point's direction is its aiming direction 206°33'54" + 180°, one turn
// above the 26°33'54" written. The sheet sums the left angles it lists and
// turns from the begin direction to the end one for the theoretical sum; its
// difference, -5", is the window's angular misclosure (theory less the
// measured sum of the clockwise angles), well within the limit. The
// expected texts come from tests/data/exchange/excel_closure_rows.py.
TEST_F(ExcelExport, AnOpenTraverseOfLeftAnglesByDirectionAnglesClosesWithinItsLimit)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    TFieldTraverse& t = *Host.Book.AddFieldTraverse();
    t.Name = "Левый";
    t.AnglesAreLeft = true;
    t.IsAimingDirAngle = true;
    for (int i = 0; i < 3; ++i)
        t.AddStation();
    // The angles as read, counter-clockwise: at the begin point, stations
    // 1 to 3 and the end point.
    const double seconds[] = {(213 * 60 + 26) * 60 + 2, 215 * 3600 + 3, (156 * 60 + 59) * 60 + 55,
                              218 * 3600 + 4, (149 * 60 + 59) * 60 + 57};
    for (int i = 0; i < 4; ++i)
        t.GetStation(i)->HorzAngle = seconds[i] * ArcSecond;
    t.AimingEndPoint->HorzAngle = seconds[4] * ArcSecond;
    t.AimingBeginPoint->DirAngle = ((206 * 60 + 33) * 60 + 54) * ArcSecond;
    t.AimingEndPoint->DirAngle = 80 * 3600 * ArcSecond;
    t.Recalculate(t.BeginPoint.get());
    ASSERT_NEAR(t.AngleDiscrepancy, -5 * ArcSecond, 1e-9);
    Host.Active = &t;

    const std::vector<std::string> lines = Export();
    // From row 2 the block's last row is 16: the aiming begin point, four
    // stations with their legs, the end and the aiming end point.
    for (const char* expected : {
             "cell 1 B17 s Σβизм.=␣953°26'01\" h=right",
             "cell 1 B20 s Σβтеор.=␣80°00'00\"␣-␣26°33'54\"␣+␣180°␣*␣5␣=␣953°26'06\"",
             "cell 1 B21 s Δβ=␣953°26'01\"␣-␣953°26'06\"␣=␣-0°00'05\"",
             "cell 1 B22 s Δβдоп.=␣1'␣*√␣5␣=␣±␣0°02'14\"",
             "cell 1 B23 s 0°00'05\"␣<␣0°02'14\"",
         })
        EXPECT_TRUE(Has(lines, expected)) << "missing: " << expected;
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("cell 1 B24 ", 0), std::string::npos) << line;
}

// The connecting traverse of left angles (survey/left_connecting_traverse.h)
// and the same traverse read clockwise: each sheet writes the angles, their
// corrections and the corrected angles in the traverse's own sense, so that
// every row adds up, the measured sum is that of the angles listed and the
// corrections make up the difference to the theory as the sheet writes it,
// to the second. The corrections and the theoretical sums are worked out by
// tests/data/left_connecting_traverse.py.
TEST_F(ExcelExport, TheAngleColumnsAddUpInTheTraversesOwnSense)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    namespace lct = left_connecting_traverse;
    const struct {
        bool Left;
        std::vector<int> Corrections;  // seconds, one per angle row
        const char* Theory;
    } cases[] = {
        {true, {-1, -1, -1, -2, -2, -2, -2}, "Σβтеор.=␣30°00'00\"␣-␣36°52'12\"␣+␣180°␣*␣7␣=␣1253°07'48\""},
        {false, {1, 1, 1, 2, 2, 2, 2}, "Σβтеор.=␣36°52'12\"␣+␣180°␣*␣7␣-␣30°00'00\"␣=␣1266°52'12\""},
    };
    for (const auto& c : cases) {
        // Each case exports its own traverse, the current one.
        TFieldTraverse& t = lct::AddTraverse(Host.Book);
        if (!c.Left) {
            t.AnglesAreLeft = false;
            for (int i = 0; i < 6; ++i)
                t.GetStation(i)->HorzAngle = 2 * M_PI - lct::LeftAngles[i];
            t.AimingEndPoint->HorzAngle = 2 * M_PI - lct::LeftAngles[6];
        }
        t.Recalculate(t.BeginPoint.get());
        Host.Active = &t;
        Shown.clear();
        const std::vector<std::string> lines = Export();
        // Title at row 2, header at 4 and 5, the aiming begin point at 6;
        // the angle rows of "101", "1" to "5" (the legs between them) and
        // "102" at 7 to 19, the aiming end point at 20, the sums below.
        std::vector<int> corrections;
        int sum = 0;
        for (int row = 7; row <= 19; row += 2) {
            const std::string at = std::to_string(row);
            const int angle = SheetSeconds(CellText(lines, "B" + at));
            const int correction = SheetSeconds(CellText(lines, "D" + at));
            EXPECT_EQ((angle + correction - SheetSeconds(CellText(lines, "E" + at))) % FullTurn, 0)
                << "row " << row << (c.Left ? " of the left angles" : " of the right angles");
            corrections.push_back(correction);
            sum += angle;
        }
        EXPECT_EQ(corrections, c.Corrections);
        EXPECT_EQ(SheetSeconds(AfterLast(CellText(lines, "B21"), "=␣")), sum);
        EXPECT_EQ(CellText(lines, "B24"), c.Theory);
        const int difference = SheetSeconds(AfterLast(CellText(lines, "B25"), "=␣"));
        const int corrected = std::accumulate(corrections.begin(), corrections.end(), 0);
        EXPECT_EQ(difference + corrected, 0) << difference << " against " << corrected;
    }
}

TEST_F(ExcelExport, WithOnlyTheKindChosenTheClosureRowsKeepTheColumnsOfTheirItems)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    TFieldTraverse& t = ClosedTraverse();
    // The polygon ends on its orientation point, where it began.
    t.BeginPoint->Position = t.AimingBeginPoint->Position = {5000, 6000};
    const std::vector<std::string> lines = Export(mrOk, [](TExportToXLSForm& form) {
        for (int i = 0; i < 15; ++i)
            form.CheckListBox1->SetChecked(i, false);
        form.CheckBox2->SetChecked(false);
        form.CheckBox3->SetChecked(false);
    });
    EXPECT_EQ(XYReportColumns, 0x8000);
    for (const char* expected : {
             "cell 1 A4 s Тип fill=FFCCFFFF border=LTBR h=center v=center wrap",
             "cell 1 B17 s Σβизм.=␣0°00'00\" h=right",
             "cell 1 C17 s ΣLизм.=␣0,000␣м.",
             "cell 1 H17 s ΣΔXизм.=␣0,000␣м.",
             "cell 1 K17 s ΣΔYизм.=␣0,000␣м.",
             "cell 1 I20 s fp=␣0,000␣м.",
             "cell 1 I21 s n=␣0",
             "sheet 2 Лист2 ",
             "sheet 3 Лист3 ",
         })
        EXPECT_TRUE(Has(lines, expected)) << "missing: " << expected;
}

TEST_F(ExcelExport, TheCurrentTraverseWithoutOneLeavesTheSheetsAsTheyWere)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    ClosedTraverse();
    Host.Active = nullptr;
    const std::vector<std::string> lines = Export();
    EXPECT_TRUE(Exported);
    EXPECT_TRUE(Has(lines, "sheet 1 Лист1 active"));
    EXPECT_TRUE(Has(lines, "sheet 2 Лист2 "));
    EXPECT_TRUE(Has(lines, "sheet 3 Лист3 "));
}

// The circle setting goes into the picket sheet as the survey page shows it,
// an angle, not the radians it is kept in (0.79 at two decimals).
TEST_F(ExcelExport, TheCircleSettingIsWrittenAsAnAngle)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    TFieldTraverse& t = ClosedTraverse();
    t.GetSurvey(0)->Limb = ((45 * 60 + 10) * 60 + 20) * ArcSecond;
    const std::vector<std::string> lines = Export();
    EXPECT_TRUE(Has(lines, "cell 3 A6 s Установка␣лимба:␣45°10'20\"")) << lines.size();
}

// A hanging traverse from (1000, 2000), oriented due north: 100.00 m
// straight on to "1" at (1100, 2000), then a right angle of 90 degrees and
// 50.00 m due east to "2" at (1100, 2050). Its sheet gives the length of its
// two legs, 150.00 m, and their increments, (100.00, 0.00) and (0.00,
// 50.00), with their sums; it has no closure to correct them by.
TEST_F(ExcelExport, AHangingTraverseWritesItsLegsLengthAndIncrements)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    TFieldTraverse& t = *Host.Book.AddFieldTraverse();
    t.Name = "Висячий";
    t.SetFieldTraverseType(FieldTraverseHanging);
    t.AddStation();
    t.AddStation();
    t.AimingBeginPoint->Position = {900, 2000};
    t.BeginPoint->Position = {1000, 2000};
    const struct {
        const char* Name;
        double Angle, Length;
    } legs[] = {{"1", 180, 100}, {"2", 90, 50}};
    for (int i = 0; i < 2; ++i) {
        TTraversePoint& s = *t.GetStation(i);
        s.SetNumber(legs[i].Name);
        s.HorzAngle = legs[i].Angle * 3600 * ArcSecond;
        s.Length = legs[i].Length;
        s.VertAngle = 0;
    }
    t.Recalculate(t.BeginPoint.get());
    ASSERT_NEAR(t.GetStation(1)->Position.Y, 2050, 1e-9);
    Host.Active = &t;

    const std::vector<std::string> lines = Export();
    // Row 6 the aiming point, 7 the begin point, 8 the leg to "1", 9 "1",
    // 10 the leg to "2", 11 "2"; the sums below.
    for (const char* expected : {
             "cell 1 A3 s Тип␣хода:␣Висячий;␣Углы␣по␣ходу:␣Правые;␣Длина␣хода:␣150,00␣м.",
             "cell 1 C8 s 100,00 border=LTBR h=right",
             "cell 1 A9 s 1 border=LTBR h=right",
             "cell 1 H9 s 100,00 border=LTBR h=right",
             "cell 1 K9 s 0,00 border=LTBR h=right",
             "cell 1 C10 s 50,00 border=LTBR h=right",
             "cell 1 A11 s 2 border=LTBR h=right",
             "cell 1 H11 s 0,00 border=LTBR h=right",
             "cell 1 K11 s 50,00 border=LTBR h=right",
             "cell 1 C12 s ΣLизм.=␣150,000␣м.",
             "cell 1 H12 s ΣΔXизм.=␣100,000␣м.",
             "cell 1 K12 s ΣΔYизм.=␣50,000␣м.",
         })
        EXPECT_TRUE(Has(lines, expected)) << "missing: " << expected;
}

// Without the angle at the end point the traverse has no angular
// misclosure (the window reads "Угловая = ?"): the sheet writes the sum of
// the angles it has, 5 x 120°00'05", and no theoretical sum, difference or
// limit, which would compare the sum of five angles with that of six.
TEST_F(ExcelExport, WithoutAnAngularClosureTheSheetWritesNone)
{
    if (!HaveTools())
        GTEST_SKIP() << "python3 with openpyxl and unzip are needed to read the workbook back";
    TFieldTraverse& t = ClosedTraverse();
    t.AimingEndPoint->HorzAngle = UndefinedValue;
    t.Recalculate(t.BeginPoint.get());
    ASSERT_TRUE(IsUndefined(t.AngleDiscrepancy));
    const std::vector<std::string> lines = Export();
    EXPECT_TRUE(Has(lines, "cell 1 B17 s Σβизм.=␣600°00'25\" h=right"));
    for (const std::string& line : lines)
        for (int row = 18; row <= 24; ++row)
            EXPECT_NE(line.rfind("cell 1 B" + std::to_string(row) + " s", 0), 0u) << line;
}

// Escape during the export and "Прервать" at the question: the workbook
// begun is closed, so that nothing is shown or kept in the user's folder
// (without a program to open it, it would be kept there as "Книга1.xlsx"
// with a message saying so); what reaches the window is the interruption
// alone, which it shows as "Операция прервана".
TEST_F(ExcelExport, AnInterruptedExportLeavesNoWorkbookAndSaysOnlyThat)
{
    ClosedTraverse();
    std::filesystem::create_directories(Path("docs"));
    SetDocumentsFolderOverride(Path("docs"));
    SetShowDocumentHook([this](const std::string& name) {
        Shown.push_back(name);
        return false;
    });
    ProgressHooks().OnPosition = [](int32_t Position) {
        if (Position == 3)
            RequestProgressAbort();
    };
    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {}});
    responder.Answers.push_back({mrYes, {}});
    try {
        ExportToExcel(Host);
        ADD_FAILURE() << "the export was not interrupted";
    } catch (const EProgressAbortCur& e) {
        EXPECT_STREQ(e.what(), "Операция прервана");
    }
    ProgressHooks().OnPosition = nullptr;
    SetDocumentsFolderOverride(std::nullopt);

    EXPECT_EQ(responder.Requests.size(), 2u);
    for (const TModalRequest& request : responder.Requests)
        EXPECT_NE(request.DialogType, mtInformation) << request.Text;
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(std::filesystem::is_empty(Path("docs")));
    EXPECT_TRUE(std::filesystem::is_empty(PrivateTempFolder()));
    EXPECT_FALSE(GetProgressAbortEnabled());
}

TEST_F(ExcelExport, CancelChangesNothing)
{
    ClosedTraverse();
    Export(mrCancel, [](TExportToXLSForm& form) { form.CheckListBox1->SetChecked(0, false); });
    EXPECT_FALSE(Exported);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(XYReportColumns, 0xFFFF);
}

TEST_F(ExcelExport, TheDialogKeepsItsSheetsAndTraverseChoiceBetweenRuns)
{
    ClosedTraverse();
    Export(mrOk, [](TExportToXLSForm& form) {
        form.CheckBox1->SetChecked(false);
        form.CheckBox3->SetChecked(false);
        form.RadioPanel->SetItemIndex(1);
    });
    std::vector<bool> seen;
    int traverses = -1;
    Export(mrCancel, [&](TExportToXLSForm& form) {
        seen = {form.CheckBox1->Checked(), form.CheckBox2->Checked(), form.CheckBox3->Checked(),
                form.CheckListBox1->Enabled(), form.CheckListBox2->Enabled()};
        traverses = form.RadioPanel->ItemIndex();
    });
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(traverses, 1);
}

// Without a program that opens the workbook, it is kept beside the book (in
// the documents folder for a book without a file) under its name, an
// existing file replaced only when the user agrees, and a message names it.
TEST_F(ExcelExport, WithoutAProgramToOpenItTheWorkbookIsKeptWhereTheUserFindsIt)
{
    const struct {
        const char* Book;       // the book's file; none: the documents folder
        bool Existing;          // a "Книга1.xlsx" is there already
        TModalResult Replace;   // the answer to replacing it
        const char* OtherName;  // the name chosen instead, when not replaced
        const char* Kept;
    } cases[] = {
        {"books/b.vgb", false, mrNone, "", "books/Книга1.xlsx"},
        {"", false, mrNone, "", "docs/Книга1.xlsx"},
        {"books/b.vgb", true, mrYes, "", "books/Книга1.xlsx"},
        {"books/b.vgb", true, mrNo, "books/Своя.xlsx", "books/Своя.xlsx"},
    };
    ClosedTraverse();
    std::filesystem::create_directories(Path("books"));
    std::filesystem::create_directories(Path("docs"));
    SetDocumentsFolderOverride(Path("docs"));
    SetShowDocumentHook([this](const std::string& name) {
        Shown.push_back(name);
        return false;
    });
    for (const auto& c : cases) {
        Host.Book.Filename = *c.Book ? Path(c.Book) : "";
        const std::string existing = Path("books/Книга1.xlsx");
        std::filesystem::remove(existing);
        std::filesystem::remove(Path("docs/Книга1.xlsx"));
        if (c.Existing)
            std::ofstream(existing) << "old";

        TScriptedResponder responder;
        responder.Answers.push_back({mrOk, {}});
        if (c.Existing)
            responder.Answers.push_back({c.Replace, {}});
        if (*c.OtherName)
            responder.Answers.push_back({mrOk, {{"FileName", Path(c.OtherName)}}});
        responder.Answers.push_back({mrOk, {}});
        EXPECT_TRUE(ExportToExcel(Host));

        const std::string kept = Path(c.Kept);
        ASSERT_FALSE(responder.Requests.empty());
        const TModalRequest& message = responder.Requests.back();
        EXPECT_EQ(message.DialogType, mtInformation) << c.Kept;
        EXPECT_NE(message.Text.find("\n" + kept), std::string::npos) << message.Text;
        if (c.Existing) {
            EXPECT_EQ(responder.Requests[1].DialogType, mtConfirmation) << c.Kept;
        }
        if (c.Existing && c.Replace != mrYes) {
            EXPECT_EQ(ReadFileBytes(existing), "old");
        }
        EXPECT_TRUE(std::filesystem::is_empty(PrivateTempFolder())) << c.Kept;
        if (HaveTools()) {
            EXPECT_TRUE(Has(ReadBack(kept), "sheet 1 Ход (координаты) active")) << c.Kept;
        }
    }
    SetDocumentsFolderOverride(std::nullopt);
}

// A closure row that Excel refuses, here below the sheet's last row, is
// left out; the rows above it are written and the block ends as usual.
TEST_F(ExcelExport, AClosureRowExcelRefusesIsLeftOut)
{
    TFieldTraverse& t = ClosedTraverse();
    // From row 2 the block's last row is 16; its closure texts in column B
    // are in the rows 1 and 4 to 7 below it.
    const struct {
        int RowsLeft;  // rows of the sheet below the block's last row
        std::vector<int> Written;
    } cases[] = {{0, {}}, {1, {1}}, {4, {1, 4}}, {7, {1, 4, 5, 6, 7}}};
    RegisterExcelApplication();
    for (const auto& c : cases) {
        const ComPtr<IDispatch> excel = CreateOleObject("Excel.Application");
        const ComPtr<IDispatch> book = DispatchCall(DispatchGet(excel.Get(), "Workbooks").AsDispatch().Get(), "Add")
                                           .AsDispatch();
        const ComPtr<IDispatch> sheet = DispatchGet(book.Get(), "Worksheets", {1}).AsDispatch();
        TXlsSheet xls(excel, sheet);
        const int last = ExcelMaxRows - c.RowsLeft;
        EXPECT_EQ(WriteCoordinateBlock(xls, t, last - 14, 0xFFFF), last + 7);
        std::vector<int> written;
        for (int below = 1; below <= c.RowsLeft; ++below) {
            const OleVariant value =
                DispatchGet(DispatchGet(sheet.Get(), "Cells", {last + below, 2}).AsDispatch().Get(), "Value");
            if (value.Type() == VT_BSTR)
                written.push_back(below);
        }
        EXPECT_EQ(written, c.Written) << c.RowsLeft;
    }
}

TEST_F(ExcelExport, TheDialogShowsTheColumnSetsAndEachPageLooksRight)
{
    XYReportColumns = 0x8001;
    HReportColumns = 0x7E;
    PickReportColumns = 0x0100;
    TExportToXLSForm form(nullptr);
    form.FinishLoading();
    EXPECT_TRUE(form.CheckListBox1->Checked(0));
    EXPECT_FALSE(form.CheckListBox1->Checked(1));
    EXPECT_TRUE(form.CheckListBox1->Checked(15));
    EXPECT_FALSE(form.CheckListBox2->Checked(0));
    EXPECT_TRUE(form.CheckListBox2->Checked(6));
    EXPECT_TRUE(form.CheckListBox3->Checked(8));
    // The traverse's and the pickets' horizontal distances are both in metres.
    EXPECT_EQ(form.CheckListBox1->Items().at(2), "Горизонтальное проложение, м");
    EXPECT_EQ(form.CheckListBox3->Items().at(2), "Горизонтальное проложение, м");
    EXPECT_EQ(form.CheckListBox2->Items().at(6), "Исправленная  отметка высоты, м");
    EXPECT_EQ(form.CheckListBox2->Items().at(3), "Обратное превышение,м");
    form.CheckBox2->SetChecked(false);
    EXPECT_FALSE(form.CheckListBox2->Enabled());
    form.show();
    for (int page = 0; page < 3; ++page) {
        form.PageControl1->SetActivePageIndex(page);
        form.grab().toImage().save(PicturePath(QString("excel_export_page%1.png").arg(page + 1)));
    }
    form.hide();
}

} // namespace

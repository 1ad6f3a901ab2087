/*
 * Tests the DXF export of a field book in two ways. FillBookDrawing fills a TAutoCadDrawing from
 * the host's active traverse and a point choice. ExportBookToDxf runs the whole path: options
 * form, save dialog, progress, and the written file. The fixture makes one traverse, sets it as
 * the host's active traverse with a plan extent, and FillTraverse places points of each kind.
 * Tests read the drawing back through Describe as one text line per entity, or read the written
 * file's bytes, and the last test also checks the file with external readers when they are
 * installed.
 */
#include "exchange_files.h"
#include "export_test_host.h"

#include "exchange/dxf_drawing.h"
#include "exchange/dxf_export.h"
#include "exchange/export_options_form.h"
#include "exchange/export_points.h"
#include "controls/text/group_panels.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/radio_group.h"

#include <algorithm>

namespace {

class DxfExport : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        FileName = Path("book.dxf");
        Traverse = Host.Book->AddFieldTraverse();
        // The traverse name is the base of every layer name: points and the polyline go on "Ход №
        // 1", and other layers append a suffix such as "-Подписи" or "-Пикеты".
        Traverse->Name = "Ход № 1";
        Host.Active = Traverse;
        // The extent feeds the viewport: the first test expects ViewRect.Top 240 and the second
        // ViewRect.Right 140.
        Host.PlanExtent = {0, 240, 140, 1};
    }
    // A traverse with a begin point without number, a station, one without
    // coordinates, the list's last element, an end point; a picket, one
    // numbered with blanks; an additional point numbered with blanks.
    void FillTraverse()
    {
        // With an empty number the label reads "Начальная точка стояния", and the polyline's first
        // vertex takes that text as its layer.
        Place(*Traverse->BeginPoint, "", 100, 200, 10);
        Place(*Traverse->GetStation(0), "1", 110, 210, 11);
        // An X of NaN leaves this station out entirely: no point, no label and no polyline vertex
        // in the expected output.
        Place(*Traverse->AddStation(), "2", NaN, 220);
        // The list's last station gets no point or label of its own, only a vertex whose Z is the
        // 13 set through CorrectedH below rather than a placed height.
        Place(*Traverse->AddStation(), "3", 130, 230);
        Traverse->GetStation(2)->CorrectedH = 13;
        Place(*Traverse->EndPoint, "E", 140, 240);
        TSurvey& survey = *Traverse->AddSurvey();
        Place(*survey.AddSurveyPoint(), "12", 65.25, 12.5, 3);
        // A blank-numbered picket gets its point but no label, while the blank-numbered additional
        // point below is still labelled "  ".
        Place(*survey.AddSurveyPoint(), "  ", 1, 2);
        auto& additional =
            *Traverse->AdditionalPoints.emplace_back(std::make_unique<TAdditionalPoint>(Traverse, Host.Book.get()));
        Place(additional, "  ", 5, 6, 7);
    }
    // Only Stations and Geodetic are set; Geodetic true keeps X before Y, and false gives the
    // swapped, mathematical-system output of the second test.
    static TPointExportChoice AllKinds(bool Geodetic)
    {
        TPointExportChoice choice;
        choice.Stations = true;
        choice.Geodetic = Geodetic;
        return choice;
    }

    std::string FileName;
    TFieldTraverse* Traverse;
};

// "TYPE layer x y z [text]" of each entity, polyline vertices indented.
std::vector<std::string> Describe(const TAutoCadDrawing& Drawing)
{
    // The int cast truncates, so 65.25 and 12.5 print as 65 and 12; exact values are checked
    // separately.
    const auto xyz = [](const TPoint3D& P) {
        return " " + std::to_string(int(P.X)) + " " + std::to_string(int(P.Y)) + " " + std::to_string(int(P.Z));
    };
    std::vector<std::string> lines;
    for (int i = 0; i < Drawing.GetEntityCount(); ++i) {
        const TEntity* e = Drawing.GetEntity(i);
        // Entities of any other type fall through every branch and add no line, so the comparison
        // would not notice them.
        if (const auto* point = dynamic_cast<const TPointEntity*>(e))
            lines.push_back("POINT " + e->Layer + xyz(point->Position));
        else if (const auto* text = dynamic_cast<const TTextEntity*>(e))
            lines.push_back("TEXT " + e->Layer + xyz(text->StartPoint) + " " + text->Text);
        else if (const auto* polyline = dynamic_cast<const TPolyLineEntity*>(e)) {
            lines.push_back("POLYLINE " + e->Layer);
            for (const auto& vertex : polyline->Vertices)
                lines.push_back(" VERTEX " + vertex->Layer + xyz(vertex->Position));
        }
    }
    return lines;
}

TEST_F(DxfExport, EntitiesComeTraverseByTraverseOnTheirLayers)
{
    FillTraverse();
    TAutoCadDrawing drawing;
    FillBookDrawing(Host, AllKinds(true), drawing);
    EXPECT_EQ(Describe(drawing), (std::vector<std::string>{
                                     "POINT Ход № 1 100 200 10",
                                     "TEXT Ход № 1-Подписи 100 200 0 Начальная точка стояния",
                                     "POINT Ход № 1 110 210 11",
                                     "TEXT Ход № 1-Подписи 110 210 0 1",
                                     "POLYLINE Ход № 1",
                                     " VERTEX Начальная точка стояния 100 200 10",
                                     " VERTEX Ход № 1 110 210 11",
                                     " VERTEX Ход № 1 130 230 13",
                                     "POINT Ход № 1 140 240 0",
                                     "TEXT Ход № 1-Подписи 140 240 0 E",
                                     "POINT Ход № 1-Пикеты 65 12 3",
                                     "TEXT Ход № 1-Подписи 65 12 0 12",
                                     "POINT Ход № 1-Пикеты 1 2 0",
                                     "POINT Ход № 1-Засечки 5 6 7",
                                     "TEXT Ход № 1-Подписи 5 6 0   ",
                                 }));
    // Entity 1 is the begin point's label, the first TEXT in the expected list.
    const auto& label = static_cast<const TTextEntity&>(*drawing.GetEntity(1));
    EXPECT_EQ(label.Height, 0.2);
    EXPECT_EQ(label.Rotation, 90);
    EXPECT_EQ(label.GenerationFlags, 4);
    EXPECT_EQ(label.HorzAlign, 0);
    EXPECT_EQ(label.VertAlign, 1);
    EXPECT_EQ(label.EndPoint.X, label.StartPoint.X);
    EXPECT_EQ(label.EndPoint.Y, label.StartPoint.Y);
    EXPECT_EQ(label.Style, "STANDARD");
    ASSERT_EQ(drawing.Styles.Entries.size(), 1u);
    EXPECT_EQ(drawing.Styles.Entries[0]->Name, "STANDARD");
    // Index 7 counts the polyline as one entity and its vertices as none: POINT, TEXT, POINT,
    // TEXT, POLYLINE, POINT, TEXT, then the picket at 65.25.
    EXPECT_EQ(static_cast<const TPointEntity&>(*drawing.GetEntity(7)).Position.X, 65.25);

    // The geodetic system writes four header variables; the mathematical one in the next test
    // writes none.
    ASSERT_EQ(drawing.Variables.size(), 4u);
    const auto& xdir = dynamic_cast<const TAutoCADFloat3Variable&>(*drawing.Variables[2]);
    EXPECT_EQ(dynamic_cast<const TAutoCADStringVariable&>(*drawing.Variables[0]).Value, "KelvoSurvey");
    EXPECT_EQ(drawing.Variables[1]->Name, "$UCSNAME");
    EXPECT_EQ(xdir.Name, "$UCSXDIR");
    EXPECT_EQ(xdir.Y, 1);
    EXPECT_EQ(drawing.ViewPort.ViewMode, 8);
    EXPECT_EQ(drawing.ViewPort.ViewDirection.Z, -1);
    EXPECT_EQ(drawing.ViewPort.ViewTwist, 270);
    EXPECT_EQ(drawing.ViewPort.ViewRect.Top, 240);
}

TEST_F(DxfExport, TheMathematicalSystemSwapsTheAxesAndKeepsTheDefaults)
{
    FillTraverse();
    TAutoCadDrawing drawing;
    FillBookDrawing(Host, AllKinds(false), drawing);
    const std::vector<std::string> lines = Describe(drawing);
    // Axes swap in the mathematical system: the begin point placed at X 100, Y 200 comes out as
    // 200 100.
    EXPECT_EQ(lines[0], "POINT Ход № 1 200 100 10");
    EXPECT_EQ(lines[5], " VERTEX Начальная точка стояния 200 100 10");
    const auto& label = static_cast<const TTextEntity&>(*drawing.GetEntity(1));
    EXPECT_EQ(label.Rotation, 0);
    EXPECT_EQ(label.GenerationFlags, 0);
    EXPECT_TRUE(drawing.Variables.empty());
    EXPECT_EQ(drawing.ViewPort.ViewMode, 0);
    EXPECT_EQ(drawing.ViewPort.ViewTwist, 0);
    EXPECT_EQ(drawing.ViewPort.ViewRect.Right, 140);
}

// One station element: the polyline runs from the begin point to it, and
// the element itself, the list's last, gets no point. Without two vertices
// the polyline is dropped, but its progress step is taken.
TEST_F(DxfExport, PolylinesNeedTwoVertices)
{
    Place(*Traverse->BeginPoint, "Н", 1, 2);
    Place(*Traverse->GetStation(0), "1", 3, 4);
    TAutoCadDrawing drawing;
    FillBookDrawing(Host, AllKinds(true), drawing);
    EXPECT_EQ(Describe(drawing), (std::vector<std::string>{"POINT Ход № 1 1 2 0", "TEXT Ход № 1-Подписи 1 2 0 Н",
                                                           "POLYLINE Ход № 1", " VERTEX Н 1 2 0",
                                                           " VERTEX Ход № 1 3 4 0"}));

    // With the begin point unplaced, the polyline keeps one vertex and is dropped, and the last
    // station still gets no point, so no entity at all is left.
    Traverse->BeginPoint->Position = {NaN, NaN};
    TAutoCadDrawing dropped;
    // Stays alive across the FillBookDrawing call whose single step is then read from
    // LastPosition.
    const TExportProgress progress(100, "");
    FillBookDrawing(Host, AllKinds(true), dropped);
    EXPECT_EQ(dropped.GetEntityCount(), 0);
    EXPECT_EQ(LastPosition, 1);
}

// Without a current traverse nothing is drawn; the file still has its
// sections, the viewport of the empty extent and the four variables.
TEST_F(DxfExport, NoCurrentTraverseWritesTheBareDrawing)
{
    FillTraverse();
    Host.Active = nullptr;
    Host.PlanExtent = EmptyFlatRect;
    Answer<TExportToTextOptionsForm>(FileName);
    ExportBookToDxf(Host);
    const std::string file = ReadFileBytes(FileName);
    const std::vector<std::string> lines = SplitLines(file);
    // Each "  9" group-code line opens one header variable: the code page plus the four written
    // for the geodetic system makes five.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  9"), 5);  // the code page and the four
    // The first ENTITIES is followed directly by the section's end, so the section is empty.
    EXPECT_EQ(file.find("ENTITIES\r\n  0\r\nENDSEC"), file.find("ENTITIES\r\n"));
    EXPECT_NE(file.find(" 40\r\n1.0\r\n 41\r\n1.0\r\n"), std::string::npos);
    EXPECT_EQ(Host.ExportSaveDialog.Filter, "Обменные файлы AutoCad (*.dxf)|*.dxf");
    EXPECT_EQ(Host.ExportSaveDialog.DefaultExt, ".dxf");
    EXPECT_EQ(ProgressCaption, "Экспорт в DXF...");
    // No active traverse means no steps, so the progress maximum stays 0.
    EXPECT_EQ(ProgressMax, 0);
}

// Escape after the third step: what was gathered is written, then the
// interruption goes on.
TEST_F(DxfExport, AnInterruptionWritesWhatWasCollected)
{
    FillTraverse();
    // Requesting an abort when the position reaches 3 stops the export part-way through the
    // traverse.
    ProgressHooks().OnPosition = [](int32_t Position) {
        if (Position == 3)
            RequestProgressAbort();
    };
    const auto savedQuery = ProgressHooks().OnAbortQuery;
    // The abort query throws instead of asking. The saved hook is restored right after
    // EXPECT_THROW so later tests see the old behaviour.
    ProgressHooks().OnAbortQuery = [] { throw EProgressAbortCur(); };
    Answer<TExportToTextOptionsForm>(FileName, [](TExportToTextOptionsForm& Form) { Form.CheckBox1->SetChecked(true); });
    EXPECT_THROW(ExportBookToDxf(Host), EProgressAbortCur);
    ProgressHooks().OnAbortQuery = savedQuery;
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(FileName));
    // Before the abort only the begin point, its label and station "1"'s point were gathered, and
    // these are still written to the file.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "POINT"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "TEXT"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  9"), 1);  // the code page: the UCS is not reached
    // The export leaves abort requests disabled after the interruption has passed through.
    EXPECT_FALSE(GetProgressAbortEnabled());
}

// Both readers see the layers and the entities of a book export, read in
// the code page the file names, and the audit finds nothing to repair.
TEST_F(DxfExport, IndependentReadersReadABookExport)
{
    FillTraverse();
    Answer<TExportToTextOptionsForm>(FileName, [](TExportToTextOptionsForm& Form) { Form.CheckBox1->SetChecked(true); });
    ExportBookToDxf(Host);
    // The layer names the readers report show "Ход___1": the blank, the sign and the blank of "Ход
    // № 1" each appear as an underscore.
    if (HasEzdxf())
        EXPECT_EQ(EzdxfSummary(FileName), "errors 0 fixes 0\n"
                                          "POINT Ход___1 3\n"
                                          "POINT Ход___1-Засечки 1\n"
                                          "POINT Ход___1-Пикеты 2\n"
                                          "POLYLINE Ход___1 1\n"
                                          "TEXT Ход___1-Подписи 5\n");
    else
        std::cout << "ezdxf for /usr/bin/python3 is missing: not checked with it\n";
    if (!HasOgrinfo())
        GTEST_SKIP() << "ogrinfo is missing";
    const std::string listing = OgrinfoListing(FileName);
    // Twelve features: six points (begin, station "1", end, two pickets, one additional), five
    // labels and the one polyline, matching the ezdxf counts above.
    EXPECT_NE(listing.find("Feature Count: 12"), std::string::npos) << listing;
    for (const char* layer : {"Layer (String) = Ход___1-Подписи", "Layer (String) = Ход___1-Пикеты",
                              "Layer (String) = Ход___1-Засечки", "Text (String) = Начальная точка стояния"})
        EXPECT_NE(listing.find(layer), std::string::npos) << layer;
}

} // namespace

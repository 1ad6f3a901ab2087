// The heights the point exports write: the one the book shows for each
// point, also for a point that stands on another traverse's station.

#include "exchange_files.h"
#include "export_test_host.h"

#include "exchange/dxf_export.h"
#include "exchange/export_options_form.h"
#include "exchange/shape_export.h"
#include "exchange/text_export.h"
#include "foundation/numbers/number_format.h"
#include "platform/text/ansi_codec.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/radio_group.h"
#include "controls/text/group_panels.h"

namespace {

// A main traverse whose station 4 the adjustment put at (1300.012,
// 499.995) and H 154.5916 (154.58 as measured), and a spur hanging from
// it: its begin point linked to station 4, a station 5 at (1350, 520),
// H 155.1, and an end point 6 at (1400, 540) whose height nothing gives.
class ExportedHeights : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        DefaultNumberPrecision = 4;
        TFieldTraverse& main = *Host.Book->AddFieldTraverse();
        main.Name = "Ход № 1";
        for (int i = 0; i < 4; ++i)
            main.AddStation();
        TTraversePoint& four = *main.GetStation(3);
        Place(four, "4", 1300, 500, 154.58);
        four.CorrectedX = 1300.012;
        four.CorrectedY = 499.995;
        four.CorrectedH = 154.5916;

        TFieldTraverse& spur = *Host.Book->AddFieldTraverse();
        spur.Name = "Ход № 2";
        spur.SetFieldTraverseType(FieldTraverseHanging);
        spur.BeginPoint->SetLinkedPoint(&four);
        Place(*spur.GetStation(0), "5", 1350, 520, 155.1);
        Place(*spur.AddStation(), "", 1400, 540);
        Place(*spur.EndPoint, "6", 1400, 540);
        Host.Active = &spur;
    }
    void TearDown() override
    {
        DefaultNumberPrecision = 2;
        ExportFixture::TearDown();
    }
    // The stations of the spur, in the chosen file.
    void Answer(const std::string& FileName)
    {
        ExportFixture::Answer<TExportToTextOptionsForm>(
            FileName, [](TExportToTextOptionsForm& Form) { Form.CheckBox1->SetChecked(true); });
    }
};

TEST_F(ExportedHeights, AStationALinkedPointStandsOnIsWrittenAtItsAdjustedHeight)
{
    Answer(Path("spur.txt"));
    ExportPointsToText(Host);
    EXPECT_EQ(SplitLines(ReadFileBytes(Path("spur.txt"))),
              (std::vector<std::string>{
                  Utf8ToAnsi("      1300.0120        499.9950         154.5916 \"Начальная точка стояния\" \"\""),
                  "      1350.0000        520.0000         155.1000 \"5\" \"\"",
                  "      1400.0000        540.0000           0.0000 \"6\" \"\""}));

    Answer(Path("spur.shp"));
    ExportPointsToShapeFile(Host);
    Answer(Path("spur.dxf"));
    ExportBookToDxf(Host);
    if (!HasOgrinfo())
        GTEST_SKIP() << "ogrinfo is missing";
    const std::string shapes = OgrinfoListing(Path("spur.shp"), "SHAPE_ENCODING");
    for (const char* part : {"HEIGHT (Real) = 154.592", "POINT ZM (1300.012 499.995 154.5916 0)",
                             "HEIGHT (Real) = 155.100", "POINT ZM (1350 520 155.1 0)", "HEIGHT (Real) = 0.000",
                             "POINT ZM (1400 540 0 0)"})
        EXPECT_NE(shapes.find(part), std::string::npos) << part << "\n" << shapes;
    const std::string drawing = OgrinfoListing(Path("spur.dxf"));
    for (const char* part : {"POINT Z (1300.012 499.995 154.5916)", "POINT Z (1350 520 155.1)", "POINT Z (1400 540 0)",
                             "LINESTRING Z (1300.012 499.995 154.5916,1350 520 155.1,1400 540 0)"})
        EXPECT_NE(drawing.find(part), std::string::npos) << part << "\n" << drawing;
}

} // namespace

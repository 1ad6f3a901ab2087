/*
 * Exercises the export of a traverse's survey points and additional points to a shapefile. The
 * fixture makes an empty traverse active and answers the options form by script. It then runs
 * ExportPointsToShapeFile and lists the result with ogrinfo when that tool is installed. Each test
 * fills the traverse and may adjust the form before export. It checks the files written, the
 * progress caption and count, and, given a listing, the field layout and every feature. Without
 * ogrinfo the listing checks are skipped rather than failed.
 */
#include "exchange_files.h"
#include "export_test_host.h"

#include "exchange/export_options_form.h"
#include "exchange/shape_export.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/radio_group.h"

#include <filesystem>

namespace {

class ShapeExport : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        FileName = Path("points.shp");
        // Host.Active points at this traverse, so the points each test adds go into the traverse
        // that is exported.
        Traverse = Host.Book->AddFieldTraverse();
        Traverse->Name = "Ход 1";
        Host.Active = Traverse;
    }
    // Queues the answer for the options form with the file name and the optional adjustment, then
    // runs the export. An empty listing means ogrinfo is missing, and each caller takes that as
    // the signal to skip.
    std::string Export(std::function<void(TExportToTextOptionsForm&)> Adjust = {})
    {
        Answer<TExportToTextOptionsForm>(FileName, std::move(Adjust));
        ExportPointsToShapeFile(Host);
        return HasOgrinfo() ? OgrinfoListing(FileName, "SHAPE_ENCODING") : std::string();
    }

    std::string FileName;
    TFieldTraverse* Traverse;
};

TEST_F(ShapeExport, PointsWithTheirHeightNumberAndKind)
{
    TSurveyPoint& picket = *Traverse->AddSurvey()->AddSurveyPoint();
    // No height is given here, so the listing shows HEIGHT 0.000 and a Z of 0 for this picket.
    Place(picket, "Пикет 1234567890123456789", 65.25, 12.5);
    picket.KindDescription = "Угол дома";
    auto& additional =
        *Traverse->AdditionalPoints.emplace_back(std::make_unique<TAdditionalPoint>(Traverse, Host.Book.get()));
    Place(additional, "A", 1, 2, 101.2345);
    const std::string listing = Export();
    EXPECT_EQ(Host.ExportSaveDialog.Filter, "Шейп-файлы ArcView (*.shp)|*.shp");
    EXPECT_EQ(ProgressCaption, "Экспорт в шейп-файл...");
    // The progress counts one step per point: the survey picket and the additional point make 2.
    EXPECT_EQ(ProgressMax, 2);
    for (const char* name : {"points.shp", "points.shx", "points.dbf"})
        EXPECT_TRUE(std::filesystem::exists(Dir / name)) << name;
    if (listing.empty())
        GTEST_SKIP() << "ogrinfo is missing";
    // NUMBER is 20 characters wide, so "Пикет 1234567890123456789" keeps its first 20: six for the
    // word and space, then 14 digits. HEIGHT is Real 8.3, so 101.2345 lists as 101.234, while the
    // point's Z keeps 101.2345.
    for (const char* part : {"Geometry: 3D Measured Point", "Feature Count: 2", "ID: Integer", "HEIGHT: Real (8.3)",
                             "NUMBER: String (20.0)", "KIND: String (50.0)", "NUMBER (String) = Пикет 12345678901234",
                             "KIND (String) = Угол дома", "HEIGHT (Real) = 0.000", "POINT ZM (65.25 12.5 0 0)",
                             "HEIGHT (Real) = 101.234", "POINT ZM (1 2 101.2345 0)"})
        EXPECT_NE(listing.find(part), std::string::npos) << part << "\n" << listing;
}

TEST_F(ShapeExport, TheMathematicalSystemSwapsTheAxes)
{
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "1", 65.25, 12.5, 3);
    // Item 1 of the coordinate system group writes the point as (12.5 65.25), its coordinates
    // swapped against the default (65.25 12.5).
    const std::string listing = Export([](TExportToTextOptionsForm& Form) { Form.CoordSysRadioGroup->SetItemIndex(1); });
    if (listing.empty())
        GTEST_SKIP() << "ogrinfo is missing";
    EXPECT_NE(listing.find("POINT ZM (12.5 65.25 3 0)"), std::string::npos) << listing;
}

TEST_F(ShapeExport, NoKindChosenSavesTheFieldsWithoutPoints)
{
    Place(*Traverse->AddSurvey()->AddSurveyPoint(), "1", 65.25, 12.5, 3);
    // With both point kinds unchecked the file is still written with its fields but holds no
    // features.
    const std::string listing = Export([](TExportToTextOptionsForm& Form) {
        Form.CheckBox2->SetChecked(false);
        Form.CheckBox3->SetChecked(false);
    });
    EXPECT_TRUE(std::filesystem::exists(FileName));
    if (listing.empty())
        GTEST_SKIP() << "ogrinfo is missing";
    EXPECT_NE(listing.find("Feature Count: 0"), std::string::npos) << listing;
    EXPECT_NE(listing.find("KIND: String (50.0)"), std::string::npos) << listing;
}

TEST_F(ShapeExport, CancelCreatesNothing)
{
    // The first request is accepted and the second, which carries the file name, is cancelled.
    // None of the three files may exist afterwards.
    Responder.Answers.push_back({mrOk, {}});
    Responder.Answers.push_back({mrCancel, {{"FileName", FileName}}});
    ExportPointsToShapeFile(Host);
    for (const char* name : {"points.shp", "points.shx", "points.dbf"})
        EXPECT_FALSE(std::filesystem::exists(Dir / name)) << name;
}

// Escape after the second point: the two are saved, then the
// interruption goes on.
TEST_F(ShapeExport, AnInterruptionSavesWhatWasGathered)
{
    TSurvey& survey = *Traverse->AddSurvey();
    for (int i = 0; i < 5; ++i)
        Place(*survey.AddSurveyPoint(), std::to_string(i), i, i);
    // The hook requests an abort when progress reaches 2, and the replaced abort query then
    // throws, so the export stops after two points.
    ProgressHooks().OnPosition = [](int32_t Position) {
        if (Position == 2)
            RequestProgressAbort();
    };
    // The query hook is saved here and restored after the throw, so later tests see the original
    // one.
    const auto savedQuery = ProgressHooks().OnAbortQuery;
    ProgressHooks().OnAbortQuery = [] { throw EProgressAbortCur(); };
    Answer<TExportToTextOptionsForm>(FileName);
    EXPECT_THROW(ExportPointsToShapeFile(Host), EProgressAbortCur);
    ProgressHooks().OnAbortQuery = savedQuery;
    // Once the interruption has propagated, the abort is no longer enabled.
    EXPECT_FALSE(GetProgressAbortEnabled());
    if (!HasOgrinfo())
        GTEST_SKIP() << "ogrinfo is missing";
    EXPECT_NE(OgrinfoListing(FileName, "SHAPE_ENCODING").find("Feature Count: 2"), std::string::npos);
}

} // namespace

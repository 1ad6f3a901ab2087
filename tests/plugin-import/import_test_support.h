#pragma once
// What the importer tests share: a real book made by its ProgID with the
// test editor over it, an importer of no particular format, answers for the
// dialogs an import shows, and reading the book back through automation.

#include "foundation/automation/automation_arguments.h"
#include "foundation/automation/automation_factories.h"
#include "platform/text/ansi_codec.h"
#include "platform/com/class_factory.h"
#include "platform/forms/modal_responder.h"
#include "platform/text/wide_string.h"
#include "plugin-import/book_access.h"
#include "plugin-import/form_fields.h"
#include "plugin-import/survey_imports.h"
#include "survey/automation/geodesy_factories.h"
#include "survey/field_traverse.h"
#include "survey/traverse_point.h"
#include "typelib/additional_point_interfaces.h"

#include "test_folders.h"
#include "test_survey_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// Pi, and one degree in radians.
inline constexpr double Pi = std::numbers::pi;
inline constexpr double Deg = Pi / 180;

// An importer whose file the test itself puts into the book through the
// base's routines; Execute is the common finish.
class TTestImports : public TSurveyImports {
public:
    using TSurveyImports::TSurveyImports;
    void PreScan(TAnsiTextFile&) override {}
};

// Answers every modal request: message boxes Yes, file dialogs with
// FileName, forms by class name with the result and fields set for them
// (OK with the initial state when none are). Every request is kept.
class TDialogAnswers {
public:
    TDialogAnswers()
    {
        FPrevious = SetModalResponder([this](const TModalRequest& Request) { return Answer(Request); });
    }
    ~TDialogAnswers() { SetModalResponder(FPrevious); }
    TDialogAnswers(const TDialogAnswers&) = delete;
    TDialogAnswers& operator=(const TDialogAnswers&) = delete;

    void AnswerForm(const std::string& ClassName, TModalResult Result, TFormFields Fields = {})
    {
        FForms[ClassName] = {Result, std::move(Fields)};
    }

    // The last request for form ClassName; fails the test when none came.
    const TModalRequest& FormRequest(const std::string& ClassName) const
    {
        for (auto r = Requests.rbegin(); r != Requests.rend(); ++r)
            if (r->Kind == TModalKind::Form && r->Text == ClassName)
                return *r;
        ADD_FAILURE() << "form " << ClassName << " was not shown";
        static const TModalRequest none;
        return none;
    }
    int FormCount(const std::string& ClassName) const
    {
        int count = 0;
        for (const TModalRequest& r : Requests)
            count += r.Kind == TModalKind::Form && r.Text == ClassName;
        return count;
    }

    std::string FileName;
    std::vector<TModalRequest> Requests;

private:
    TModalAnswer Answer(const TModalRequest& Request)
    {
        Requests.push_back(Request);
        switch (Request.Kind) {
        case TModalKind::MessageBox:
            return {mrYes, {}};
        case TModalKind::FileOpenDialog:
        case TModalKind::FileSaveDialog:
            if (FileName.empty())
                return {mrCancel, {}};
            return {mrOk, {{"FileName", FileName}}};
        case TModalKind::PopupMenu:
        case TModalKind::InputQuery:
            return {mrCancel, {}};
        case TModalKind::Form:
            break;
        }
        const auto found = FForms.find(Request.Text);
        if (found == FForms.end())
            return {mrOk, {}};
        return {found->second.Result, found->second.Fields};
    }

    std::map<std::string, TModalAnswer> FForms;
    TModalResponder FPrevious;
};

class ImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeometryFactories();
        RegisterGeodesyFactories();
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        ASSERT_TRUE(Book);
        Editor = MakeComObject<TTestSurveyEditor>(Book);
    }

    // A fresh importer over the book, as a command makes it.
    std::unique_ptr<TTestImports> NewImporter(bool VertAnglesFromZenith = false, bool AnglesAreLeft = false)
    {
        return std::make_unique<TTestImports>(Editor.Get(), VertAnglesFromZenith, AnglesAreLeft);
    }

    int TraverseCount() const { return OleGet(Book, &IGeodesyBook::Get_FieldTraverseCount); }
    ComPtr<IFieldTraverse> Traverse(int Index) const { return OleGet(Book, &IGeodesyBook::Get_FieldTraverses, Index); }

    ComPtr<IGeodesyBook> Book;
    ComPtr<TTestSurveyEditor> Editor;
    TDialogAnswers Answers;
};

// Reading the book back ------------------------------------------------------------------------------

inline int StationCount(IFieldTraverse* Traverse) { return OleGet(Traverse, &IFieldTraverse::Get_StationCount); }
inline int SurveyCount(IFieldTraverse* Traverse) { return OleGet(Traverse, &IFieldTraverse::Get_SurveyCount); }

inline ComPtr<IFieldTraversePoint> Station(IFieldTraverse* Traverse, int Index)
{
    return OleGet(Traverse, &IFieldTraverse::Get_Stations, Index);
}
inline ComPtr<ISurvey> Survey(IFieldTraverse* Traverse, int Index)
{
    return OleGet(Traverse, &IFieldTraverse::Get_Surveys, Index);
}
inline ComPtr<ISurveyPoint> SurveyPoint(ISurvey* Survey, int Index)
{
    return OleGet(Survey, &ISurvey::Get_SurveyPoints, Index);
}
inline int PointCount(ISurvey* Survey) { return OleGet(Survey, &ISurvey::Get_SurveyPointCount); }
inline std::string NameOf(IMeasuring* Measuring) { return WideToUtf8(OleGet(Measuring, &IMeasuring::Get_Name)); }

// The numbers of the traverse's stations 0 to StationCount - 1.
inline std::vector<std::string> StationNames(IFieldTraverse* Traverse)
{
    std::vector<std::string> names;
    for (int i = 0; i < StationCount(Traverse); ++i)
        names.push_back(NumberOf(Station(Traverse, i).Get()));
    return names;
}

// Survey's station number and its points' numbers.
inline std::vector<std::string> SurveyNames(ISurvey* Survey)
{
    const ComPtr<IGeoPoint> from = OleGet(Survey, &ISurvey::Get_FromStation);
    std::vector<std::string> names{from ? NumberOf(from.Get()) : "-"};
    for (int i = 0; i < PointCount(Survey); ++i)
        names.push_back(NumberOf(SurveyPoint(Survey, i).Get()));
    return names;
}

inline double AngleOf(ICustomSurveyPoint* Point, HRESULT (ICustomSurveyPoint::*Member)(IGeodesyAngle**))
{
    return RadiansOf(OleGet(Point, Member).Get());
}

// Adds to Survey an observation of Name: horizontal angle and vertical angle
// (radians), slope length and target height.
inline ComPtr<ISurveyPoint> Observe(ISurvey* Survey, const std::string& Name, double HorzAngle, double Length,
                                    double VertAngle = 0, double Vane = NaN)
{
    const ComPtr<ISurveyPoint> point = OleGet(Survey, &ISurvey::AddSurveyPoint);
    SetNumber(point.Get(), Name);
    OleCall(point, &ICustomSurveyPoint::Set_Length, Length);
    SetRadians(OleGet(point, &ICustomSurveyPoint::Get_HorzAngle).Get(), HorzAngle);
    SetRadians(OleGet(point, &ICustomSurveyPoint::Get_VertAngle).Get(), VertAngle);
    OleCall(point, &ICustomSurveyPoint::Set_VaneHeight, Vane);
    return point;
}

// Runs an importer as the import command does: the reader and the post-pass
// under the guarded run, then the book recalculated.
inline void RunImport(TSurveyImports& Importer, IGeodesyBook* Book)
{
    Importer.RunGuarded([&] {
        Importer.Execute();
        Importer.ResolveAimingBeginPoints();
    });
    OleCall(Book, &IGeodesyBook::Recalculate);
}

// The bytes of file Name.
inline std::string FileBytes(const std::string& Name)
{
    std::ifstream file(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The book file without its last-identifier field (the 32-bit integer
// before the axes byte and the rotation double at the end): identifiers
// handed out are never taken back, so that no two points ever share one.
inline std::string WithoutLastId(std::string Bytes)
{
    if (Bytes.size() >= 13)
        Bytes.erase(Bytes.size() - 13, 4);
    return Bytes;
}

// A point at (X, Y), to the micrometre.
inline void ExpectAt(IGeoPoint* Point, double X, double Y)
{
    const TPointXY p = PositionOf(Point);
    EXPECT_NEAR(p.X, X, 1e-6) << NumberOf(Point);
    EXPECT_NEAR(p.Y, Y, 1e-6) << NumberOf(Point);
}

// Where the book's points stand: each traverse's special points, its
// station list (the leg into the end point too), its survey points and its
// additional points, labelled by traverse, kind and number.
struct TPlace {
    std::string Label;
    double X, Y;
};
inline std::vector<TPlace> PlacesOf(IGeodesyBook* Book)
{
    std::vector<TPlace> places;
    const auto add = [&places](const std::string& Label, IGeoPoint* Point) {
        const TPointXY p = PositionOf(Point);
        places.push_back({Label + " " + NumberOf(Point), p.X, p.Y});
    };
    for (int t = 0; t < OleGet(Book, &IGeodesyBook::Get_FieldTraverseCount); ++t) {
        const ComPtr<IFieldTraverse> traverse = OleGet(Book, &IGeodesyBook::Get_FieldTraverses, t);
        const std::string name = "traverse " + std::to_string(t);
        add(name + " aiming begin", OleGet(traverse, &IFieldTraverse::Get_AimingBeginPoint).Get());
        add(name + " begin", OleGet(traverse, &IFieldTraverse::Get_BeginPoint).Get());
        for (int i = 0; i <= StationCount(traverse.Get()); ++i)
            add(name + " station " + std::to_string(i), Station(traverse.Get(), i).Get());
        add(name + " end", OleGet(traverse, &IFieldTraverse::Get_EndPoint).Get());
        add(name + " aiming end", OleGet(traverse, &IFieldTraverse::Get_AimingEndPoint).Get());
        for (int s = 0; s < SurveyCount(traverse.Get()); ++s) {
            const ComPtr<ISurvey> survey = Survey(traverse.Get(), s);
            for (int i = 0; i < PointCount(survey.Get()); ++i)
                add(name + " survey " + std::to_string(s), SurveyPoint(survey.Get(), i).Get());
        }
        for (int i = 0; i < OleGet(traverse, &IFieldTraverse::Get_AdditionalPointCount); ++i)
            add(name + " additional", OleGet(traverse, &IFieldTraverse::Get_AdditionalPoints, i).Get());
    }
    return places;
}

// Every place of After within a millimetre of the same place in Before
// (unknown where it was unknown); When says after what.
inline void ExpectInPlace(const std::vector<TPlace>& Before, const std::vector<TPlace>& After, const std::string& When)
{
    ASSERT_EQ(After.size(), Before.size()) << When;
    const auto same = [](double A, double B) { return std::isnan(A) ? std::isnan(B) : std::fabs(A - B) <= 1e-3; };
    for (size_t i = 0; i < Before.size(); ++i) {
        EXPECT_EQ(After[i].Label, Before[i].Label) << When;
        EXPECT_TRUE(same(After[i].X, Before[i].X) && same(After[i].Y, Before[i].Y))
            << When << ": " << Before[i].Label << " moved from (" << Before[i].X << ", " << Before[i].Y << ") to ("
            << After[i].X << ", " << After[i].Y << ")";
    }
}

// Station's instrument height typed on the stations page: the text set
// and the traverse recalculated from the station, as the page does.
inline void TypeInstrumentHeight(IFieldTraverse* Traverse, IFieldTraversePoint* Station, const std::string& Text)
{
    auto* station = dynamic_cast<TTraversePoint*>(&ModelFromHandle<TCustomGeoPoint>(HandleOf(Station)));
    auto* traverse = dynamic_cast<TFieldTraverse*>(&ModelFromHandle<TMeasuring>(OleGet(Traverse, &IMeasuring::Get_Handle)));
    ASSERT_TRUE(station && traverse);
    station->SetInstrumentHeightText(Text);
    traverse->Recalculate(station);
}

// What every import must leave: a book that a recalculation of the whole
// of it, and a new instrument height typed for any station of a traverse
// (its begin point, stations and end point), leave where the import put
// every point.
inline void ExpectImportStaysInPlace(IGeodesyBook* Book)
{
    const std::vector<TPlace> imported = PlacesOf(Book);
    OleCall(Book, &IGeodesyBook::Recalculate);
    ExpectInPlace(imported, PlacesOf(Book), "recalculated");
    for (int t = 0; t < OleGet(Book, &IGeodesyBook::Get_FieldTraverseCount); ++t) {
        const ComPtr<IFieldTraverse> traverse = OleGet(Book, &IGeodesyBook::Get_FieldTraverses, t);
        std::vector<ComPtr<IFieldTraversePoint>> stations{OleGet(traverse, &IFieldTraverse::Get_BeginPoint)};
        for (int i = 0; i < StationCount(traverse.Get()); ++i)
            stations.push_back(Station(traverse.Get(), i));
        stations.push_back(OleGet(traverse, &IFieldTraverse::Get_EndPoint));
        for (const ComPtr<IFieldTraversePoint>& station : stations) {
            const double height = OleGet(station, &IFieldTraversePoint::Get_InstrumentHeight);
            const std::string text = std::to_string(std::isnan(height) ? 1.5 : height + 0.01);
            TypeInstrumentHeight(traverse.Get(), station.Get(), text);
            ExpectInPlace(imported, PlacesOf(Book), "instrument height of " + NumberOf(station.Get()) + " typed");
        }
    }
}

// The tests of one reader: Import runs a TReader made as its command makes
// it (with VertAnglesFromZenith as given) on a file, with the end aiming
// point dialog cancelled unless a test answers it; WriteFile writes a small
// file of its own lines (windows-1251, CR LF), removed after the test.
template <class TReader, bool VertAnglesFromZenith = false>
class ReaderTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        Answers.AnswerForm("TEndAimingPointSelectForm", mrCancel);
    }
    void TearDown() override
    {
        if (!Written.empty())
            std::filesystem::remove(Written);
    }

    void Import(const std::string& File)
    {
        Answers.FileName = File;
        TReader reader(Editor.Get(), VertAnglesFromZenith, false);
        RunImport(reader, Book.Get());
    }

    std::string WriteFile(const std::vector<std::string>& Lines)
    {
        Written = (std::filesystem::temp_directory_path() / ("kelvo-reader-" + std::to_string(::getpid()))).string();
        std::ofstream file(Written, std::ios::binary);
        for (const std::string& line : Lines)
            file << Utf8ToAnsi(line) << "\r\n";
        return Written;
    }

    // Each file of Lines stops the import with a message holding Message,
    // and the book keeps no traverse of it.
    void ExpectRefused(const std::vector<std::pair<std::vector<std::string>, std::string>>& Cases)
    {
        for (const auto& [lines, message] : Cases) {
            try {
                Import(WriteFile(lines));
                ADD_FAILURE() << "no error for " << message;
            } catch (const Exception& e) {
                EXPECT_NE(e.Message.find(message), std::string::npos) << e.Message;
            }
            EXPECT_EQ(TraverseCount(), 0) << message;
        }
    }

    std::string Written;
};

// An import that ends with an error leaves the book as it was.

#include "platform/wide_string.h"

#include "import_test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace {

constexpr double Deg = std::numbers::pi / 180;

class GuardedImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        char name[] = "/tmp/kelvo-import-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Dir = name;
        // A book with a traverse of its own, saved.
        const ComPtr<IFieldTraverse> own = OleGet(Book, &IGeodesyBook::AddFieldTraverse);
        OleCall(own, &IMeasuring::Set_Name, Utf8ToWide("Свой ход"));
        const ComPtr<IFieldTraversePoint> station = OleGet(own, &IFieldTraverse::AddStation);
        SetNumber(station.Get(), "S1");
        OleCall(station, &ICustomSurveyPoint::Set_Length, 120.0);
        OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(Path("before.vgb")));
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

    // An import of two stations and their observations.
    void Import(TTestImports& Importer)
    {
        Importer.CurrentTraverse = Importer.NewTraverse(false);
        Importer.GetStation("A", "", true);
        Observe(Importer.CurrentSurvey.Get(), "B", 90 * Deg, 100);
        Importer.GetStation("B", "", true);
        Observe(Importer.CurrentSurvey.Get(), "C", 180 * Deg, 100);
        Importer.GetStation("C", "", true);
        Importer.Execute();
    }

    std::filesystem::path Dir;
};

TEST_F(GuardedImport, AHostFailingMidImportLeavesTheBookAsItWas)
{
    Answers.AnswerForm("TEndAimingPointSelectForm", mrCancel);
    const auto importer = NewImporter();
    Editor->FailMember("GeodesyBook", "Окно редактора закрыто", Editor->Calls("GeodesyBook") + 6);
    try {
        importer->RunGuarded([&] { Import(*importer); });
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Окно редактора закрыто");
    }
    EXPECT_EQ(TraverseCount(), 1);
    EXPECT_FALSE(bool(OleGet(Book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Editor->Calls("Update"), 1);

    OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(Path("after.vgb")));
    const std::string before = FileBytes(Path("before.vgb"));
    const std::string after = FileBytes(Path("after.vgb"));
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(WithoutLastId(before), WithoutLastId(after));
}

TEST_F(GuardedImport, AnImportThatSucceedsKeepsItsTraverses)
{
    Answers.AnswerForm("TEndAimingPointSelectForm", mrCancel);
    OleCall(Book, &IGeodesyBook::Set_Modified, true);
    const auto importer = NewImporter();
    importer->RunGuarded([&] { Import(*importer); });
    EXPECT_EQ(TraverseCount(), 2);
    EXPECT_EQ(StationNames(Traverse(1).Get()), std::vector<std::string>{"B"});
    EXPECT_EQ(Editor->Calls("Update"), 0);
}

} // namespace

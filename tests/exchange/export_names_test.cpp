// What the text, DXF and shapefile exports propose in the save dialog, and
// which files of the folder they touch while writing.

#include "exchange_files.h"
#include "export_test_host.h"

#include "exchange/dxf_export.h"
#include "exchange/export_options_form.h"
#include "exchange/shape_export.h"
#include "exchange/text_export.h"

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

enum class TExportKind { Text, Dxf, Shape };

void RunExport(TExportKind Kind, TExchangeHost& Host)
{
    switch (Kind) {
    case TExportKind::Text: ExportPointsToText(Host); break;
    case TExportKind::Dxf: ExportBookToDxf(Host); break;
    case TExportKind::Shape: ExportPointsToShapeFile(Host); break;
    }
}

class ExportNames : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        Host.Active = Host.Book->AddFieldTraverse();
        Place(*Host.Active->AddSurvey()->AddSurveyPoint(), "1", 10, 20, 3);
        fs::create_directories(Path("books"));
        fs::create_directories(Path("out"));
    }
    // Runs one export answering its save dialog with Answer; the name the
    // dialog proposed.
    std::string Proposed(TExportKind Kind, const std::string& Answer)
    {
        this->Answer<TExportToTextOptionsForm>(Answer);
        Responder.Requests.clear();
        RunExport(Kind, Host);
        for (const TModalRequest& request : Responder.Requests)
            if (request.Kind == TModalKind::FileSaveDialog)
                return request.Fields.at("FileName");
        return "no save dialog";
    }
    // The names in Folder.
    static std::set<std::string> Names(const fs::path& Folder)
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// Each export proposes the book's name with its own extension, in the
// folder it last wrote to, else the book's folder: never the file another
// kind of export wrote.
TEST_F(ExportNames, EachExportProposesTheBooksNameInItsOwnLastFolder)
{
    Host.Book->Filename = Path("books/Съемка 1.vgb");
    const struct {
        TExportKind Kind;
        const char* Answer;
        const char* Proposal;
    } steps[] = {
        {TExportKind::Dxf, "out/drawing.dxf", "books/Съемка 1.dxf"},
        {TExportKind::Text, "out/points.txt", "books/Съемка 1.txt"},
        {TExportKind::Shape, "books/points.shp", "books/Съемка 1.shp"},
        {TExportKind::Text, "out/again.txt", "out/Съемка 1.txt"},
        {TExportKind::Dxf, "out/drawing.dxf", "out/Съемка 1.dxf"},
        {TExportKind::Shape, "books/points.shp", "books/Съемка 1.shp"},
    };
    for (const auto& step : steps)
        EXPECT_EQ(Proposed(step.Kind, Path(step.Answer)), Path(step.Proposal)) << step.Answer;
}

// A book without a file, and one kept in a host map (its name there).
TEST_F(ExportNames, ABookWithoutAFileIsProposedUnderTheWindowsNameForIt)
{
    const struct {
        const char* Filename;
        const char* MapName;
        const char* Proposal;
    } cases[] = {
        {"", "", "Безымянный.txt"},
        {"books/map.gmp", "Книга участка", "books/Книга участка.txt"},
    };
    for (const auto& c : cases) {
        Host.Book->Filename = *c.Filename ? Path(c.Filename) : "";
        Host.Book->MapName = c.MapName;
        Host.ExportFolders.clear();
        const std::string expected = *c.Filename ? Path(c.Proposal) : c.Proposal;
        EXPECT_EQ(Proposed(TExportKind::Text, Path("out/x.txt")), expected) << c.Proposal;
    }
}

// Files named like the target with a mark of a backup or a temporary stay
// as they were; the only new name in the folder is the target's.
TEST_F(ExportNames, WritingTouchesNoOtherFileOfTheFolder)
{
    const struct {
        TExportKind Kind;
        const char* Target;
    } cases[] = {{TExportKind::Text, "points.txt"}, {TExportKind::Dxf, "drawing.dxf"}};
    for (const auto& c : cases) {
        const fs::path folder = Path(std::string("near-") + c.Target);
        fs::create_directories(folder);
        const std::string target = (folder / c.Target).string();
        const std::vector<std::string> neighbours{target + "~", target + ".tmp", "." + std::string(c.Target) + "~",
                                                  std::string(c.Target) + ".bak"};
        for (const std::string& name : neighbours)
            WriteFileBytes((folder / fs::path(name).filename()).string(), "user's " + name);
        std::set<std::string> expected = Names(folder);
        expected.insert(c.Target);

        Proposed(c.Kind, target);
        EXPECT_EQ(Names(folder), expected) << c.Target;
        for (const std::string& name : neighbours)
            EXPECT_EQ(ReadFileBytes((folder / fs::path(name).filename()).string()), "user's " + name);
        EXPECT_FALSE(ReadFileBytes(target).empty()) << c.Target;
    }
}

} // namespace

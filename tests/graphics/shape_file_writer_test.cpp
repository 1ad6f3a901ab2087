// Shapefiles as written, checked against the layouts of the ESRI Shapefile
// Technical Description (file code 9994 and lengths in 16-bit words
// big-endian, the rest little-endian) and dBASE III, worked by hand.

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstring>
#include <fstream>
#include <set>

#include "foundation/progress.h"
#include "graphics/shape_file.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_point.h"
#include "platform/text/date_time.h"
#include "platform/files/file_replacement.h"
#include "platform/system/system_info.h"
#include "recording_figure_set.h"
#include "scratch_folder.h"

namespace {

// Reads the whole file as bytes. A missing file gives an empty vector, so the readers below then
// throw from at() instead of reading past the end.
std::vector<uint8_t> FileBytes(const std::string& Name)
{
    std::ifstream in(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a big-endian 32-bit integer at byte At, the order of the shapefile's file code, file
// length and record headers.
int32_t BigInt(const std::vector<uint8_t>& B, std::size_t At)
{
    return int32_t(uint32_t(B.at(At)) << 24 | uint32_t(B.at(At + 1)) << 16 | uint32_t(B.at(At + 2)) << 8 |
                   uint32_t(B.at(At + 3)));
}

// Reads a little-endian 32-bit integer at byte At, the order of the shapefile's version, shape
// types and counts, and of the dBASE record count.
int32_t Int(const std::vector<uint8_t>& B, std::size_t At)
{
    return int32_t(uint32_t(B.at(At)) | uint32_t(B.at(At + 1)) << 8 | uint32_t(B.at(At + 2)) << 16 |
                   uint32_t(B.at(At + 3)) << 24);
}

double Double(const std::vector<uint8_t>& B, std::size_t At)
{
    double value;
    // Taking the address through at(At + 7) checks that all eight bytes exist before the copy. The
    // bytes are taken in host order, which matches the file's little-endian doubles on a
    // little-endian host.
    std::memcpy(&value, &B.at(At + 7) - 7, 8);
    return value;
}

// Reads Count doubles in a row from At, eight bytes apart.
std::vector<double> Doubles(const std::vector<uint8_t>& B, std::size_t At, int Count)
{
    std::vector<double> values;
    for (int i = 0; i < Count; ++i)
        values.push_back(Double(B, At + 8 * std::size_t(i)));
    return values;
}

class ShapefileWriting : public ScratchFolderTest {
protected:
    // The clock is fixed so the date bytes of every dBASE header written here are known in
    // advance. TearDown clears the override so later tests see the real clock.
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetNowOverride([] { return EncodeDate(2024, 3, 5); });
    }
    void TearDown() override
    {
        SetNowOverride(nullptr);
        ScratchFolderTest::TearDown();
    }

    // Keeps a reference to the shape before its ownership moves into the file's set, so a test can
    // still reach the figure it added.
    template <class TShape>
    TShape& Add(std::unique_ptr<TShape> Shape)
    {
        TShape& shape = *Shape;
        file.GetSet().Add(std::move(Shape));
        return shape;
    }
    // The names in the folder.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    TShapeFile file;
};

TEST_F(ShapefileWriting, AnEmptyFile)
{
    // Even with no figures, saving writes all four files: geometry, index, table and code page.
    file.New(Path("empty.shp"), stPointZ);
    file.Save();
    EXPECT_EQ(Names(), (std::set<std::string>{"empty.cpg", "empty.dbf", "empty.shp", "empty.shx"}));
    for (const char* name : {"empty.shp", "empty.shx"}) {
        const auto b = FileBytes(Path(name));
        // A bare 100-byte header: the file code at 0, the length in words at 24 (100 / 2 = 50),
        // the 1000 the specification requires at 28, and the shape type at 32, which is 11 for
        // PointZ.
        ASSERT_EQ(b.size(), 100u);
        EXPECT_EQ(BigInt(b, 0), 9994);
        EXPECT_EQ(BigInt(b, 24), 50);
        EXPECT_EQ(Int(b, 28), 1000);
        EXPECT_EQ(Int(b, 32), 11);
        // The Z and M ranges at 68 to 99 stay zero when there is nothing to measure.
        EXPECT_EQ(Doubles(b, 68, 4), (std::vector<double>{0, 0, 0, 0}));
    }
    const auto dbf = FileBytes(Path("empty.dbf"));
    // 65 bytes are the 32-byte header, one 32-byte field descriptor and the 0x0D terminator; no
    // end-of-file byte follows.
    ASSERT_EQ(dbf.size(), 65u);
    // dBASE III version byte 3, then the three date bytes of the fixed clock, a record count of
    // zero, a header length of 65 and a record length of 9, which is the deletion flag plus eight
    // bytes of field.
    EXPECT_EQ(std::vector<uint8_t>(dbf.begin(), dbf.begin() + 12),
              (std::vector<uint8_t>{3, 124, 3, 5, 0, 0, 0, 0, 65, 0, 9, 0}));
    EXPECT_EQ(dbf[64], 0x0D);
}

TEST_F(ShapefileWriting, AnEmptySetHasABoxOfZeros)
{
    file.New(Path("empty.shp"), stPointZ);
    file.Save();
    for (const char* name : {"empty.shp", "empty.shx"}) {
        const auto b = FileBytes(Path(name));
        ASSERT_EQ(b.size(), 100u);
        // Bytes 36 to 99 hold the X and Y bounds and the Z and M ranges. All eight are zero for an
        // empty set, with no sentinel values.
        EXPECT_EQ(Doubles(b, 36, 8), std::vector<double>(8, 0.0)) << name;
    }
}

TEST_F(ShapefileWriting, TheCodePageFileGoesWithTheSet)
{
    // An old set in capitals, with its code page file.
    for (const char* old : {"set.SHP", "set.SHX", "set.DBF", "set.CPG", "set.cp~"})
        std::ofstream(Path(old)) << "old";
    // Saving under the lowercase name writes the four new files and also removes the capitalised
    // old set and the leftover set.cp~.
    file.New(Path("set.shp"), stPoint);
    file.Save();
    EXPECT_EQ(Names(), (std::set<std::string>{"set.cpg", "set.dbf", "set.shp", "set.shx"}));
    const auto cpg = FileBytes(Path("set.cpg"));
    // The code page file holds only the digits the test expects, with no line ending.
    EXPECT_EQ(std::string(cpg.begin(), cpg.end()), "1251");
    // Saving again under a capitalised extension moves every file to capitals and drops the
    // lowercase ones.
    file.SaveAs(Path("set.SHP"));
    EXPECT_EQ(Names(), (std::set<std::string>{"set.CPG", "set.DBF", "set.SHP", "set.SHX"}));
}

TEST_F(ShapefileWriting, APointZRecord)
{
    file.New(Path("point.shp"), stPointZ);
    Add(std::make_unique<TShapePointZ>(TModelPoint{10, 20}, 0, 5));
    file.Save();
    const auto shp = FileBytes(Path("point.shp"));
    // One record: an 8-byte record header plus 36 bytes of content, made of a 4-byte shape type
    // and X, Y, Z and M at 8 bytes each.
    ASSERT_EQ(shp.size(), 100u + 8 + 36);
    EXPECT_EQ(BigInt(shp, 24), 72);
    EXPECT_EQ(Doubles(shp, 36, 4), (std::vector<double>{10, 20, 10, 20}));
    // Z from 5 to 5, M from 0 to 0.
    EXPECT_EQ(Doubles(shp, 68, 4), (std::vector<double>{5, 5, 0, 0}));
    // Record numbers start at 1, and the content length 18 is 36 bytes counted in words.
    EXPECT_EQ(BigInt(shp, 100), 1);
    EXPECT_EQ(BigInt(shp, 104), 18);
    EXPECT_EQ(Int(shp, 108), 11);
    // The record stores X, Y, Z, M, so the constructor's third argument is the Z and its second
    // the M.
    EXPECT_EQ(Doubles(shp, 112, 4), (std::vector<double>{10, 20, 5, 0}));
    const auto shx = FileBytes(Path("point.shx"));
    // The index has one 8-byte entry. Its offset of 50 words points at byte 100, where the record
    // starts, and 18 repeats the record's content length.
    ASSERT_EQ(shx.size(), 108u);
    EXPECT_EQ(BigInt(shx, 24), 54);
    EXPECT_EQ(BigInt(shx, 100), 50);
    EXPECT_EQ(BigInt(shx, 104), 18);
    const auto dbf = FileBytes(Path("point.dbf"));
    // One record of 9 bytes follows the header, and the record count at byte 4 says 1.
    ASSERT_EQ(dbf.size(), 65u + 9);
    EXPECT_EQ(Int(dbf, 4), 1);
}

TEST_F(ShapefileWriting, PolygonRingsAreClosedAndCounted)
{
    file.New(Path("area.shp"), stPolygonZ);
    // The ring is given open, as four points with Z 1 to 4 and M 5 to 8.
    Add(TShapeMultipartZ::CreateFromParts<TShapePolygonZ>({{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {{1, 2, 3, 4}},
                                                            {{5, 6, 7, 8}}));
    file.Save();
    const auto shp = FileBytes(Path("area.shp"));
    // 44 + 4 + 16 x 5 bytes of the plain polygon, then the Z and M blocks
    // of 16 + 8 x 5 bytes each.
    EXPECT_EQ(BigInt(shp, 104), (44 + 4 + 80 + 2 * 56) / 2);
    // 15 is the specification's code for PolygonZ.
    EXPECT_EQ(Int(shp, 108), 15);
    EXPECT_EQ(Int(shp, 144), 1);  // NumParts
    EXPECT_EQ(Int(shp, 148), 5);  // NumPoints
    EXPECT_EQ(Int(shp, 152), 0);  // the first part's start
    EXPECT_EQ(Doubles(shp, 156 + 64, 2), (std::vector<double>{0, 0}));  // the closing point
    // At 236, after five points of 16 bytes from 156, comes the Z range 1 to 4 and then the Z
    // values, with the first repeated for the closing point. The M block follows at 236 + 56.
    EXPECT_EQ(Doubles(shp, 236, 7), (std::vector<double>{1, 4, 1, 2, 3, 4, 1}));
    EXPECT_EQ(Doubles(shp, 292, 7), (std::vector<double>{5, 8, 5, 6, 7, 8, 5}));
    // The header's Z and M ranges take the record's values.
    EXPECT_EQ(Doubles(shp, 68, 4), (std::vector<double>{1, 4, 5, 8}));

    // The same polygon written as polylines: closed, the file unchanged.
    file.WriteFiles(Path("lines.shp"), stPolyLine);
    const auto lines = FileBytes(Path("lines.shp"));
    // Written as PolyLine (type 3), the record drops the Z and M blocks but keeps the closing
    // point, giving five points.
    EXPECT_EQ(Int(lines, 32), 3);
    EXPECT_EQ(BigInt(lines, 104), (44 + 4 + 80) / 2);
    EXPECT_EQ(Int(lines, 148), 5);
    // WriteFiles leaves the file's type, its figure's four points and its name as they were.
    EXPECT_EQ(file.ShapeType(), stPolygonZ);
    EXPECT_EQ(static_cast<TShapeMultipart&>(*file.GetSet().GetFigure(0)).GetPointCount(), 4);
    EXPECT_EQ(file.FileName(), Path("area.shp"));
}

TEST_F(ShapefileWriting, EmptyPartsAreLeftOut)
{
    file.New(Path("lines.shp"), stPolyLine);
    // The parts before and after the two-point line are empty.
    Add(TShapeMultipart::CreateFromParts<TShapePolyline>({{}, {{0, 0}, {1, 1}}, {}}));
    file.Save();
    const auto shp = FileBytes(Path("lines.shp"));
    // 40 words are the 44-byte fixed part, one 4-byte part start and two points of 16 bytes.
    EXPECT_EQ(BigInt(shp, 104), (44 + 4 + 32) / 2);
    EXPECT_EQ(Int(shp, 144), 1);
    EXPECT_EQ(Int(shp, 148), 2);
    // A polygon without any part cannot be written; nothing is left behind.
    file.New(Path("rings.shp"), stPolygon);
    Add(TShapeMultipart::CreateWithPartCount<TShapePolygon>(0));
    // The failed save leaves neither rings files nor temporaries behind, and the lines files stay.
    EXPECT_EQ(ErrorOf([&] { file.Save(); }), "Недопустимый номер контура");
    EXPECT_EQ(Names(), (std::set<std::string>{"lines.cpg", "lines.dbf", "lines.shp", "lines.shx"}));
}

TEST_F(ShapefileWriting, RowsInFigureOrder)
{
    file.New(Path("rows.shp"), stPoint);
    TShapeField& name = file.AddField("Name", sftCharacter, 6, 0);
    auto& set = file.GetSet();
    for (const char* text : {"a", "b", "c"}) {
        set.NewFigure();
        name.SetCellText(text);
    }
    // Deleting the first figure removes row a, and the row of the figure added afterwards comes
    // last.
    set.Delete(set.GetFigure(0));
    set.NewFigure();
    name.SetCellText("d");
    file.Save();
    const auto dbf = FileBytes(Path("rows.dbf"));
    // The 97-byte header is 32 bytes plus two 32-byte field descriptors plus the terminator, and
    // each of the three rows takes 15 bytes.
    ASSERT_EQ(dbf.size(), 97u + 3 * 15);
    EXPECT_EQ(Int(dbf, 4), 3);
    const std::string rows(dbf.begin() + 97, dbf.end());
    // Each row is the blank deletion flag, eight blanks of the other field, then the name
    // left-aligned in six characters.
    EXPECT_EQ(rows, "         b              c              d     ");
}

TEST_F(ShapefileWriting, TheCaseOfTheExtensionIsFollowedAndOldSetsGo)
{
    for (const char* old : {"x.SHP", "x.SHX", "x.Dbf", "x.sh~"})
        std::ofstream(Path(old)) << "old";
    // The lowercase save removes the old set whatever the case of each extension, and x.sh~ too.
    file.New(Path("x.shp"), stPoint);
    file.Save();
    EXPECT_EQ(Names(), (std::set<std::string>{"x.cpg", "x.dbf", "x.shp", "x.shx"}));
    file.SaveAs(Path("Y.SHP"));
    // A name without an extension gets lowercase extensions, and saving under other names leaves
    // the earlier sets in place.
    file.SaveAs(Path("z"));
    EXPECT_EQ(Names(), (std::set<std::string>{"x.cpg", "x.dbf", "x.shp", "x.shx", "Y.CPG", "Y.DBF", "Y.SHP", "Y.SHX",
                                              "z.cpg", "z.dbf", "z.shp", "z.shx"}));
}

TEST_F(ShapefileWriting, AFailedRenameKeepsTheTemporaryFiles)
{
    // A non-empty directory under the target name cannot be replaced by a file, so the final
    // rename fails.
    std::filesystem::create_directories(Dir / "name.shp" / "inside");
    file.New(Path("name.shp"), stPoint);
    const std::string error = ErrorOf([&] { file.Save(); });
    // The message starts with the failing name and a carriage return, followed by the cause in
    // parentheses.
    EXPECT_EQ(error.rfind("Произошла ошибка при сохранении \"" + Path("name.shp") + "\"\r(", 0), 0u) << error;
    EXPECT_EQ(error.back(), ')');
    // The temporaries keep $ extensions, with .sx$ for the index so it differs from the geometry's
    // .sh$.
    EXPECT_EQ(Names(), (std::set<std::string>{"name.cp$", "name.db$", "name.sh$", "name.shp", "name.sx$"}));
}

TEST_F(ShapefileWriting, ProgressCaptionsSayWhatHappens)
{
    file.New(Path("p.shp"), stPoint);
    Add(std::make_unique<TShapePoint>(TModelPoint{1, 2}));
    std::vector<std::pair<int32_t, std::string>> begun;
    // The hooks are global, so the saved copy is put back after the calls.
    const TProgressHooks saved = ProgressHooks();
    ProgressHooks().OnBegin = [&](int32_t Max, const std::string& Caption, bool) { begun.emplace_back(Max, Caption); };
    file.Save();
    file.SaveAs(Path("q.shp"));
    file.WriteFiles(Path("p.shp"), stMultiPoint);
    file.WriteFiles(Path("q.shp"), stMultiPoint);
    ProgressHooks() = saved;
    const std::string p = Path("p.shp"), q = Path("q.shp");
    // Each call begins progress once with a maximum of 2, and the caption wording differs for
    // Save, SaveAs and the two WriteFiles calls.
    EXPECT_EQ(begun, (std::vector<std::pair<int32_t, std::string>>{{2, "Сохранение \"" + p + "\"..."},
                                                                    {2, "Сохранение в \"" + q + "\"..."},
                                                                    {2, "Конвертирование \"" + p + "\"..."},
                                                                    {2, "Конвертирование в \"" + q + "\"..."}}));
}

// Creates the table's temporary file on a device that is always full.
class TFullTableDisk : public TReplacementFileSystem {
public:
    // Only the table's temporary, ending in .db$, is opened on /dev/full, where every write fails
    // for lack of space; other names go to the normal replacement. It returns errno from a failed
    // open and 0 otherwise.
    int CreateNew(const std::string& Name, int& Handle) override
    {
        if (Name.size() < 4 || Name.compare(Name.size() - 4, 4, ".db$") != 0)
            return TReplacementFileSystem::CreateNew(Name, Handle);
        Handle = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        return Handle < 0 ? errno : 0;
    }
};

TEST_F(ShapefileWriting, AFailedTableCopyLeavesTheOldFiles)
{
    // The first save leaves a set with no records, whose bytes serve as the reference.
    file.New(Path("kept.shp"), stPoint);
    file.Save();
    const auto oldShp = FileBytes(Path("kept.shp"));
    Add(std::make_unique<TShapePoint>(TModelPoint{1, 2}));
    TFullTableDisk full;
    // Installed only for the second save and put back at once, since full lives only in this test.
    TReplacementFileSystem* previous = SetReplacementFileSystem(&full);
    const std::string error = ErrorOf([&] { file.Save(); });
    SetReplacementFileSystem(previous);
    EXPECT_FALSE(error.empty());
    // The failed table copy removes every temporary, and the old shapefile stays byte for byte.
    EXPECT_EQ(Names(), (std::set<std::string>{"kept.cpg", "kept.dbf", "kept.shp", "kept.shx"}));
    EXPECT_EQ(FileBytes(Path("kept.shp")), oldShp);
}

}  // namespace

// The shape file's attribute table: the dBASE III image, fields, rows and
// cells. The expected bytes are laid out by hand from the dBASE III header
// (32 bytes), field descriptors (32 bytes each) and the terminator 0x0D.

#include <gtest/gtest.h>

#include "foundation/undo_manager.h"
#include "graphics/shape_file.h"
#include "graphics/shape_point.h"
#include "hex_bytes.h"
#include "platform/text/ansi_codec.h"
#include "platform/text/date_time.h"
#include "platform/text/locale_format.h"
#include "platform/system/system_info.h"
#include "recording_figure_set.h"

namespace {

// Shape files made on 5 March 2024.
class ShapeTable : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed so that the date written into the header is the same on every run.
        // The file is then created as a point-Z shape file.
        SetNowOverride([] { return EncodeDate(2024, 3, 5); });
        file.New("/tmp/points.shp", stPointZ);
    }
    // Clearing the override gives later tests the real clock again.
    void TearDown() override { SetNowOverride(nullptr); }

    std::vector<uint8_t> Image(int64_t From = 0, int64_t Count = -1)
    {
        TValueStream& image = *file.GetSet().Image();
        // A negative Count reads from From to the end of the image. The read moves the stream
        // position, so callers must not rely on it.
        if (Count < 0)
            Count = image.GetSize() - From;
        std::vector<uint8_t> bytes(Count);
        image.SetPosition(From);
        image.ReadBuffer(bytes.data(), int32_t(Count));
        return bytes;
    }
    std::string Cell(const TShapeField& Field, int Figure)
    {
        const auto& set = file.GetSet();
        // The byte offset is the header length, plus the figure's row times the row length, plus
        // the field offset. With a 97-byte header, 17-byte rows and a field at offset 9, figure
        // row 1 starts at 97 + 17 + 9 = 123. RowOf is used because rows need not follow figure
        // order.
        const auto bytes = Image(set.HeaderLength() + int64_t(set.RowOf(Figure)) * set.RowLength() + Field.Offset(),
                                 Field.Width());
        return AnsiToUtf8(std::string(bytes.begin(), bytes.end()));
    }
    void AddPoints(int Count)
    {
        // Each new figure also gets a row in the table.
        for (int i = 0; i < Count; ++i)
            file.GetSet().NewFigure();
    }

    TShapeFile file;
};

TEST_F(ShapeTable, ANewTableIsTheImageOfTheIdField)
{
    std::string expected = "03 7C 03 05 00 00 00 00 41 00 09 00";
    for (int i = 0; i < 20; ++i)
        expected += " 00";
    expected += " 49 44 00 00 00 00 00 00 00 00 00 4E 00 00 00 00 08 00";
    for (int i = 0; i < 14; ++i)
        expected += " 00";
    expected += " 0D";
    const auto image = Image();
    // A new table has only the ID field, at offset 1; byte 0 of a dBASE III row is the deletion
    // flag.
    EXPECT_EQ(HexOf(image.data(), image.size()), expected);
    ASSERT_EQ(file.GetFieldCount(), 1);
    EXPECT_EQ(file.GetField(0).Name(), "ID");
    EXPECT_EQ(file.GetField(0).Offset(), 1);
    EXPECT_EQ(file.GetSet().GetCaption(), "Шейп-фигуры");
    EXPECT_EQ(file.GetCaption(), "Points");
    // The empty name is refused and the file stays closed, so AddField fails as well. Type 31 is
    // refused too.
    EXPECT_EQ(ErrorOf([&] { file.New("", stPoint); }), "Имя шейп-файла не задано");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ErrorOf([&] { file.AddField("X", sftNumeric, 8, 0); }), ShapeFileNotOpenText);
    EXPECT_EQ(ErrorOf([&] { file.New("a.shp", 31); }), ShapeFileTypeText);
}

TEST_F(ShapeTable, AFieldRebuildsTheImage)
{
    AddPoints(2);
    const TShapeField& height = file.AddField("Height", sftNumeric, 8, 3);
    // The name is stored in upper case. Its offset is 1 + 8, after the 8-wide ID field.
    EXPECT_EQ(height.Name(), "HEIGHT");
    EXPECT_EQ(height.Offset(), 9);
    const auto header = Image(0, 12);
    // One more 32-byte descriptor makes the header 32 + 2 × 32 + 1 = 97 bytes, and the row becomes
    // 1 + 8 + 8 = 17 bytes.
    EXPECT_EQ(HexOf(header.data() + 8, 4), "61 00 11 00");  // 97 and 17
    const auto descriptor = Image(64, 32);
    EXPECT_EQ(HexOf(descriptor.data(), 18), "48 45 49 47 48 54 00 00 00 00 00 4E 09 00 00 00 08 03");
    EXPECT_EQ(Image(96, 1)[0], 0x0D);
    // Both rows were widened by blanks.
    EXPECT_EQ(file.GetSet().ImageRowCount(), 2);
    // Each of the 2 rows of 17 bytes is filled with blanks, 34 bytes in all.
    EXPECT_EQ(Image(97, 34), std::vector<uint8_t>(34, ' '));
}

TEST_F(ShapeTable, FieldsAreValidatedAndClamped)
{
    struct Case {
        const char* Name;
        TShapeFieldType Type;
        int Width, Decimals;
        int ExpectedWidth, ExpectedDecimals;
    };
    // In these cases numeric width is cut to 20 and decimals to the width, so Q gets 6. Character
    // fields are cut to 254 with no decimals, dates are fixed at 8 and logicals at 1, and a zero
    // width becomes 1.
    const Case cases[] = {
        {"N", sftNumeric, 30, 25, 20, 20}, {"C", sftCharacter, 300, 2, 254, 0},
        {"D", sftDate, 3, 0, 8, 0},        {"L", sftLogical, 9, 0, 1, 0},
        {"Z", sftCharacter, 0, 0, 1, 0},   {"Q", sftNumeric, 6, 9, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TShapeField& field = file.AddField(c.Name, c.Type, c.Width, c.Decimals);
        EXPECT_EQ(field.Width(), c.ExpectedWidth);
        EXPECT_EQ(field.Decimals(), c.ExpectedDecimals);
    }
    file.AddField("Height", sftNumeric, 8, 3);
    // A name must start with a letter and use Latin letters only. Duplicates are found regardless
    // of case.
    EXPECT_EQ(ErrorOf([&] { file.AddField("1abc", sftNumeric, 8, 0); }), "Название атрибута \"1abc\" не допустимо");
    EXPECT_EQ(ErrorOf([&] { file.AddField("Высота", sftNumeric, 8, 0); }),
              "Название атрибута \"Высота\" не допустимо");
    EXPECT_EQ(ErrorOf([&] { file.AddField("HEIGHT", sftNumeric, 8, 0); }), "Атрибут \"HEIGHT\" уже существует");
    // Names stored alike would make two columns of one name.
    file.AddField("Elevation1", sftNumeric, 8, 0);
    // Stored names are cut to the dBASE III limit of ten characters, so "ELEVATION12" would be
    // stored like "Elevation1".
    EXPECT_EQ(ErrorOf([&] { file.AddField("ELEVATION12", sftNumeric, 8, 0); }),
              "Атрибут \"ELEVATION12\" уже существует");
    // FindField ignores case. HEIGHT is at index 7, after ID and the six fields of the table.
    EXPECT_EQ(file.FindField("height"), &file.GetField(7));
    EXPECT_EQ(file.FindField("Depth"), nullptr);
}

TEST_F(ShapeTable, CellTexts)
{
    struct Case {
        const char* Name;
        TShapeFieldType Type;
        int Width, Decimals;
        std::function<void(TShapeField&)> Set;
        const char* Cell;
    };
    // Numbers are right-aligned and rounded; B drops a decimal to fit width 6. Text that is not a
    // number and NaN leave the cell blank, a number too wide fills it with stars, and -0.001 loses
    // its sign when rounded to 0.00. Characters are left-aligned and padded, or cut to the width.
    const Case cases[] = {
        {"A", sftNumeric, 8, 3, [](TShapeField& f) { f.SetAsFloat(123.4567); }, " 123.457"},
        {"B", sftNumeric, 6, 3, [](TShapeField& f) { f.SetAsFloat(987.6543); }, "987.65"},
        {"C", sftNumeric, 8, 3, [](TShapeField& f) { f.SetAsString("12,5"); }, "  12.500"},
        {"D", sftNumeric, 8, 3, [](TShapeField& f) { f.SetAsString("abc"); }, "        "},
        {"E", sftNumeric, 8, 3, [](TShapeField& f) { f.SetAsFloat(123456789); }, "********"},
        {"F", sftNumeric, 8, 2, [](TShapeField& f) { f.SetAsFloat(0.125); }, "    0.13"},
        {"G", sftNumeric, 8, 2, [](TShapeField& f) { f.SetAsFloat(-0.001); }, "    0.00"},
        {"H", sftNumeric, 8, 0, [](TShapeField& f) { f.SetAsFloat(std::nan("")); }, "        "},
        {"I", sftCharacter, 5, 0, [](TShapeField& f) { f.SetAsString("abc"); }, "abc  "},
        {"J", sftCharacter, 5, 0, [](TShapeField& f) { f.SetCellText("Привет мир"); }, "Приве"},
    };
    // Every field is added after the row exists, and each case reads back row 0.
    AddPoints(1);
    // Numbers take "." whatever the user's separator.
    SetDecimalSeparatorOverride(",");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TShapeField& field = file.AddField(c.Name, c.Type, c.Width, c.Decimals);
        c.Set(field);
        EXPECT_EQ(Cell(field, 0), c.Cell);
    }
    // The override is reset so the separator change does not reach other tests.
    SetDecimalSeparatorOverride(std::nullopt);
    // Five Cyrillic letters are five bytes in the table.
    const TShapeField& j = *file.FindField("J");
    EXPECT_EQ(Image(file.GetSet().HeaderLength() + j.Offset(), 5), (std::vector<uint8_t>{0xCF, 0xF0, 0xE8, 0xE2, 0xE5}));
}

TEST_F(ShapeTable, TheCurrentRow)
{
    // With no figures there is no current row, and writing a cell does nothing.
    EXPECT_EQ(file.CurrentRow(), -1);
    EXPECT_EQ(file.GetCurrentFigure(), nullptr);
    file.GetField(0).SetAsFloat(5);  // no row: nothing
    AddPoints(3);
    // After adding, the current row is the last one added.
    EXPECT_EQ(file.CurrentRow(), 2);
    // SetCurrentRow clamps: -4 gives row 0 and 10 gives row 2.
    file.SetCurrentRow(-4);
    EXPECT_EQ(file.GetCurrentFigure(), file.GetSet().GetFigure(0));
    file.SetCurrentRow(10);
    EXPECT_EQ(file.CurrentRow(), 2);
    file.GetCurrentFigure()->SetProtected(true);
    // A protected current figure refuses cell writes.
    EXPECT_EQ(ErrorOf([&] { file.GetField(0).SetAsFloat(1); }), FigureProtectedText);
}

TEST_F(ShapeTable, RowMaps)
{
    const auto mapAfter = [&](const std::function<void()>& Change) {
        // Each call reopens the file, so every map starts from three figures in row order. The set
        // reference taken below is used after New, so New keeps the same set object.
        file.New("/tmp/points.shp", stPoint);
        AddPoints(3);
        Change();
        return file.GetSet().RowMap();
    };
    auto& set = file.GetSet();
    EXPECT_EQ(mapAfter([&] {
                  set.Delete(set.GetFigure(0));
                  set.NewFigure();
              }),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mapAfter([&] { set.Exchange(0, 2); }), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(mapAfter([&] { set.Move(0, 2); }), (std::vector<int>{1, 2, 0}));
    // Deleting the last figure needs no map.
    EXPECT_TRUE(mapAfter([&] { set.Delete(set.GetFigure(2)); }).empty());
    EXPECT_FALSE(set.HasRowMap());
    // A new type closes the file.
    file.SetShapeType(stPolygon);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(set.GetCount(), 0);
}

TEST_F(ShapeTable, UndoGivesCellsAndDeletedFiguresTheirValuesBack)
{
    TShapeField& name = file.AddField("Name", sftCharacter, 6, 0);
    AddPoints(2);
    file.SetCurrentRow(0);
    // These cells are written before undo is on, so they are the starting values.
    name.SetCellText("first");
    file.SetCurrentRow(1);
    name.SetCellText("second");
    file.SetUndoEnabled(true);
    TUndoManager& undo = *file.GetUndoManager();

    file.SetCurrentRow(0);
    name.SetCellText("other");
    ASSERT_EQ(undo.History().size(), 1u);
    // One edit makes one history block, named after the field.
    EXPECT_EQ(undo.History().back()->Name(), "Изменение атрибута \"NAME\"");
    undo.Start("Проверка");
    name.SetCellText("again");
    undo.Finish(1);
    // Finish(1) rolls back the block, so the cell is back to "other", padded to width 6.
    EXPECT_EQ(Cell(name, 0), "other ");

    // A deleted figure made again by a rollback gets its row back.
    auto& set = file.GetSet();
    undo.Start("Проверка");
    set.Delete(set.GetFigure(0));
    // The rolled-back delete restores the figure, and with it the values of its row.
    undo.Finish(1);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(Cell(name, 0), "other ");
    EXPECT_EQ(Cell(name, 1), "second");
}

}  // namespace

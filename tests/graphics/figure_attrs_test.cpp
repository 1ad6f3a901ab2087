/*
 * Checks figure attributes: the record text of each figure, made of name and value pairs separated
 * by NUL with the newest pair in front; binary values written as the letters A to P, one per
 * nibble; the fields built from the attribute list and the reads and writes through them; the
 * stream layout of one attribute and of a list; and undo of attribute changes. The fixture makes a
 * test base with one recording set that supports attributes and holds two figures. Each test adds
 * its own attributes, and FieldOf builds a fresh field list on every call, so the fields match the
 * current attributes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/undo_manager.h"
#include "hex_bytes.h"
#include "platform/files/memory_stream.h"
#include "recording_figure_set.h"

namespace {

using namespace std::string_literals;

// A set with attribute support and two figures; attributes are added by
// each test, fields made from them on request.
class FigureAttrs : public testing::Test {
protected:
    FigureAttrs()
    {
        set.SetSupportsAttrs(true);
        AddFigures(set, 2);
    }
    TFigureAttr& AddAttr(const std::string& Name, TFieldType Type)
    {
        TFigureAttr& attr = *set.Attrs().Add();
        attr.Name = Name;
        attr.SetDataType(Type);
        return attr;
    }
    // Builds the whole list again and returns a copy of one field; at() throws if the index is
    // past the attributes.
    TField FieldOf(int Index)
    {
        TFieldList fields;
        set.CreateFields(fields);
        return fields.at(Index);
    }
    std::string RecordOf(int Figure)
    {
        std::string text;
        // Fails the test if the set reports no record text for the figure.
        EXPECT_TRUE(set.GetRecordText(set.GetFigure(Figure), text));
        return text;
    }

    TTestBase base;
    TRecordingSet& set = base.AddSet();
};

TEST(FigureAttrValues, BytesAreLettersHighNibbleFirst)
{
    const int32_t one = 1;
    // The int32 1 is the bytes 01 00 00 00 here. Each byte becomes two letters, high nibble first,
    // with A for 0: 01 gives AB and each 00 gives AA.
    EXPECT_EQ(EncodeAttrBytes(&one, 4), "ABAAAAAA");
    const uint8_t bytes[2] = {0xF0, 0x5A};
    // F0 gives P then A; 5A gives F then K.
    EXPECT_EQ(EncodeAttrBytes(bytes, 2), "PAFK");
    uint8_t back[2] = {0, 0};
    ASSERT_TRUE(DecodeAttrBytes("PAFK", back, 2));
    EXPECT_EQ(HexOf(back, 2), "F0 5A");
    // Three letters cannot fill two bytes, and Q lies past the sixteen letters A to P.
    EXPECT_FALSE(DecodeAttrBytes("PAF", back, 2));
    EXPECT_FALSE(DecodeAttrBytes("PAFQ", back, 2));
}

TEST(FigureAttrValues, PairsAreFoundAndPutInFront)
{
    std::string text;
    std::string value;
    EXPECT_FALSE(FindAttrValue(text, "A", value));
    // The NUL is written as \000, three octal digits, so the 1 after it is not taken into the
    // escape.
    PutAttrValue(text, "A", "1");
    EXPECT_EQ(text, "A\0001"s);
    PutAttrValue(text, "B", "");
    PutAttrValue(text, "C", "3");
    // Each new pair goes in front: C=3, then B with an empty value, then A=1.
    EXPECT_EQ(text, "C\0003\0B\0\0A\0001"s);
    PutAttrValue(text, "A", "x");
    // Putting A again drops its old pair and puts the new one first.
    EXPECT_EQ(text, "A\0x\0C\0003\0B\0"s);
    ASSERT_TRUE(FindAttrValue(text, "B", value));
    EXPECT_EQ(value, "");
    ASSERT_TRUE(FindAttrValue(text, "C", value));
    EXPECT_EQ(value, "3");
    // Lookup matches names only, so the value x is not found as a name.
    EXPECT_FALSE(FindAttrValue(text, "x", value));
}

TEST_F(FigureAttrs, AnIntegerIsStoredAsEightLetters)
{
    AddAttr("Count", ftInteger);
    const int32_t one = 1;
    ASSERT_TRUE(set.SetAttributeText(FieldOf(0), set.GetFigure(1), &one));
    // The name is upper-cased in the record, and the value is the eight letters of the four bytes;
    // figure 0 keeps an empty record.
    EXPECT_EQ(RecordOf(1), "COUNT\0ABAAAAAA"s);
    EXPECT_EQ(RecordOf(0), "");
    int32_t read = 0;
    ASSERT_TRUE(set.GetFieldData(FieldOf(0), set.GetFigure(1), &read));
    EXPECT_EQ(read, 1);
}

TEST_F(FigureAttrs, EightByteTypesRoundTrip)
{
    // Each of these types is written and read as eight bytes, so a double passes through
    // unchanged.
    const TFieldType types[] = {ftFloat, ftDate, ftTime, ftDateTime, ftLargeint};
    for (int i = 0; i < 5; ++i) {
        AddAttr("V" + std::to_string(i), types[i]);
        const double value = 1.5 + i;
        ASSERT_TRUE(set.SetAttributeText(FieldOf(i), set.GetFigure(0), &value));
        double read = 0;
        ASSERT_TRUE(set.GetFieldData(FieldOf(i), set.GetFigure(0), &read));
        EXPECT_EQ(read, value);
    }
    std::string letters;
    ASSERT_TRUE(FindAttrValue(RecordOf(0), "V0", letters));
    EXPECT_EQ(letters, "AAAAAAAAAAAAPIDP");  // 1.5 = 3F F8 00 .. 00, little-endian
}

TEST_F(FigureAttrs, CurrencyAndOtherTypesAreIgnored)
{
    TFigureAttr& attr = AddAttr("Price", ftFloat);
    // SetDataType drops these unsupported types and leaves ftFloat.
    attr.SetDataType(ftCurrency);
    attr.SetDataType(ftSmallint);
    EXPECT_EQ(attr.DataType(), ftFloat);
}

TEST_F(FigureAttrs, AMissingValueReadsTheDefault)
{
    TFigureAttr& attr = AddAttr("Name", ftString);
    attr.DefaultValue = "Дорога";
    // The buffer has room for the default string size of 255 and its terminator.
    char buffer[256];
    ASSERT_TRUE(set.GetFieldData(FieldOf(0), set.GetFigure(0), buffer));
    EXPECT_STREQ(buffer, "Дорога");
}

TEST_F(FigureAttrs, WritingTwiceKeepsOnePairAtTheFront)
{
    AddAttr("Name", ftString);
    AddAttr("Kind", ftString);
    set.SetAttributeText(FieldOf(0), set.GetFigure(0), "первая");
    set.SetAttributeText(FieldOf(1), set.GetFigure(0), "тип");
    // Rewriting Name moves its pair in front of Kind.
    set.SetAttributeText(FieldOf(0), set.GetFigure(0), "вторая");
    EXPECT_EQ(RecordOf(0), "NAME\0вторая\0KIND\0тип"s);
}

TEST_F(FigureAttrs, StringsAreCutToTheFieldSize)
{
    TFigureAttr& attr = AddAttr("Code", ftString);
    // Size 3 cuts both the stored value and the default that is read back; a buffer of 4 holds
    // three letters and the terminator.
    attr.Size = 3;
    set.SetAttributeText(FieldOf(0), set.GetFigure(0), "ABCDE");
    EXPECT_EQ(RecordOf(0), "CODE\0ABC"s);
    attr.DefaultValue = "WXYZ";
    char buffer[4];
    ASSERT_TRUE(set.GetFieldData(FieldOf(0), set.GetFigure(1), buffer));
    EXPECT_STREQ(buffer, "WXY");
}

TEST_F(FigureAttrs, ABooleanReadsOneAsTrueAndAnythingElseAsFalse)
{
    AddAttr("Flag", ftBoolean);
    const struct {
        std::string Record;
        int16_t Value;
    } cases[] = {{"FLAG\0" "1"s, -1}, {"FLAG\0" "0"s, 0}, {"FLAG\0" "2"s, 0}, {"FLAG\0" "-1"s, 0}, {"", 0}};
    for (const auto& c : cases) {
        set.SetRecordText(set.GetFigure(0), c.Record);
        // Starting at 5 shows that every case writes the value, even the case with no pair.
        int16_t value = 5;
        ASSERT_TRUE(set.GetFieldData(FieldOf(0), set.GetFigure(0), &value));
        EXPECT_EQ(value, c.Value) << c.Record;
    }
    const int16_t yes = -1;
    set.SetAttributeText(FieldOf(0), set.GetFigure(1), &yes);
    // True is written back as 1.
    EXPECT_EQ(RecordOf(1), "FLAG\0" "1"s);
}

TEST_F(FigureAttrs, FieldsCarryTheAttributesSettings)
{
    TFigureAttr& name = AddAttr("Name", ftString);
    name.DisplayName = "Название";
    name.ReadOnly = true;
    name.Visible = false;
    AddAttr("Length", ftFloat).Size = 3;
    AddAttr("Count", ftInteger).Size = 9;
    AddAttr("Code", ftString).Size = -1;
    TFieldList fields;
    set.CreateFields(fields);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].FieldName, "Name");
    EXPECT_EQ(fields[0].DisplayLabel, "Название");
    EXPECT_STREQ(fields[0].FieldClass->Name, "TStringField");
    // A string attribute without its own size gets 255.
    EXPECT_EQ(fields[0].Size, 255);
    EXPECT_TRUE(fields[0].ReadOnly);
    EXPECT_FALSE(fields[0].Visible);
    // For a float, the attribute's Size becomes the field's Precision and the field size stays 0.
    // An integer field ignores Size. Tag holds the attribute's index.
    EXPECT_EQ(fields[1].Precision, 3);
    EXPECT_EQ(fields[1].Size, 0);
    EXPECT_EQ(fields[2].Size, 0);
    EXPECT_EQ(fields[2].Tag, 2);
    EXPECT_EQ(fields[3].Size, 0);  // a negative size is not applied
}

TEST_F(FigureAttrs, MismatchesGiveFalseWithoutRaising)
{
    AddAttr("Count", ftInteger);
    TField field = FieldOf(0);
    int32_t value = 0;
    // A null buffer returns true without reading anything.
    EXPECT_TRUE(set.GetFieldData(field, set.GetFigure(0), nullptr));
    // No stored value and an empty default give false.
    EXPECT_FALSE(set.GetFieldData(field, set.GetFigure(0), &value));  // no value, empty default
    set.SetRecordText(set.GetFigure(0), "COUNT\0ABC"s);
    // Three letters do not make the eight that an integer needs.
    EXPECT_FALSE(set.GetFieldData(field, set.GetFigure(0), &value));
    EXPECT_FALSE(set.SetAttributeText(field, set.GetFigure(0), nullptr));
    // A field type that differs from the attribute's makes both reads and writes fail.
    field.DataType = ftFloat;
    EXPECT_FALSE(set.GetFieldData(field, set.GetFigure(0), &value));
    EXPECT_FALSE(set.SetAttributeText(field, set.GetFigure(0), &value));
    field.Tag = 1;
    // Tag 1 points past the only attribute.
    EXPECT_FALSE(set.GetFieldData(field, set.GetFigure(0), nullptr));
}

TEST_F(FigureAttrs, RecordTextsFollowTheFigures)
{
    // There are now three figures, which get the record texts A, B and C.
    AddFigures(set, 1);
    set.SetRecordText(set.GetFigure(0), "A");
    set.SetRecordText(set.GetFigure(1), "B");
    set.SetRecordText(set.GetFigure(2), "C");
    // Move(0, 2) gives B C A, Exchange(0, 1) gives C B A, and deleting figure 0 leaves B A; the
    // added figure starts with an empty record.
    set.Move(0, 2);
    set.Exchange(0, 1);
    set.Delete(set.GetFigure(0));
    AddFigures(set, 1);
    EXPECT_EQ(RecordOf(0), "B");
    EXPECT_EQ(RecordOf(1), "A");
    EXPECT_EQ(RecordOf(2), "");
    // Clear drops the texts as well, so a new first figure has none.
    set.Clear();
    AddFigures(set, 1);
    EXPECT_EQ(RecordOf(0), "");
}

TEST(FigureSetAttrs, ASetWithoutSupportHasNoAttributes)
{
    TTestBase base;
    TRecordingSet& set = base.AddSet();
    AddFigures(set, 1);
    try {
        // Without support, asking for the attribute list raises.
        set.Attrs();
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, FigureAttrsNotSupportedText);
    }
    std::string text = "x";
    // GetRecordText returns false and empties the text.
    EXPECT_FALSE(set.GetRecordText(set.GetFigure(0), text));
    EXPECT_EQ(text, "");
    set.SetRecordText(set.GetFigure(0), "A\0b"s);
    TField field;
    EXPECT_FALSE(set.GetFieldData(field, set.GetFigure(0), nullptr));
    EXPECT_FALSE(set.SetAttributeText(field, set.GetFigure(0), "b"));
}

TEST(FigureAttrStreams, TheAttributeRecordIsLaidOutFieldByField)
{
    TFigureAttrs attrs;
    TFigureAttr& attr = *attrs.Add();
    attr.Name = "Ab";
    attr.SetDataType(ftInteger);
    attr.Size = 2;
    attr.Precision = -1;
    TMemoryStream stream;
    attr.SaveToStream(stream);
    // After the two 4-byte numbers come the name as length 2 and the bytes 41 62, two empty
    // strings as zero lengths, two one-byte flags, the size 2, and the precision -1 as FF FF FF
    // FF.
    EXPECT_EQ(HexOf(stream.Memory(), stream.GetSize()),
              NormalHex("01 00 00 00  03 00 00 00  02 00 00 00 41 62  00 00 00 00  00 00 00 00  00  01 "
                        "02 00 00 00  FF FF FF FF"));
}

TEST(FigureAttrStreams, TheListRoundTrips)
{
    TFigureAttrs attrs;
    TFigureAttr& first = *attrs.Add();
    first.Name = "Высота";
    first.DisplayName = "Высота, м";
    first.DefaultValue = "0";
    first.SetDataType(ftFloat);
    first.Precision = 2;
    TFigureAttr& second = *attrs.Add();
    second.ReadOnly = true;
    second.Visible = false;
    second.Size = 40;
    TMemoryStream stream;
    attrs.SaveToStream(stream);

    TFigureAttrs loaded;
    // The list being loaded already holds an attribute. Loading replaces it, so the count is 2,
    // not 3.
    loaded.Add()->Name = "старый";
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(0)->Name, "Высота");
    EXPECT_EQ(loaded.Items(0)->DisplayName, "Высота, м");
    EXPECT_EQ(loaded.Items(0)->DefaultValue, "0");
    EXPECT_EQ(loaded.Items(0)->DataType(), ftFloat);
    EXPECT_EQ(loaded.Items(0)->Precision, 2);
    // The second attribute keeps the values that Add gave it: the name Attr and the string type.
    EXPECT_EQ(loaded.Items(1)->Name, "Attr");
    EXPECT_EQ(loaded.Items(1)->DataType(), ftString);
    EXPECT_TRUE(loaded.Items(1)->ReadOnly);
    EXPECT_FALSE(loaded.Items(1)->Visible);
    EXPECT_EQ(loaded.Items(1)->Size, 40);
    // Loading reads the stream to its end.
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
}

TEST(FigureAttrStreams, NewerVersionsRaise)
{
    TFigureAttrs attrs;
    attrs.Add()->Name = "Keep";
    TMemoryStream list;
    // A version of 2 at the head of either a list or a single record raises, and the existing
    // attribute keeps its name.
    StreamWriteInteger(list, 2);
    list.SetPosition(0);
    EXPECT_THROW(attrs.LoadFromStream(list), EVersionMismatch);
    TMemoryStream record;
    StreamWriteInteger(record, 2);
    record.SetPosition(0);
    EXPECT_THROW(attrs.Items(0)->LoadFromStream(record), EVersionMismatch);
    EXPECT_EQ(attrs.Items(0)->Name, "Keep");
}

TEST(FigureAttrStreams, AShortRecordChangesNothing)
{
    TFigureAttrs attrs;
    TFigureAttr& attr = *attrs.Add();
    attr.Name = "Long";
    TMemoryStream stream;
    attr.SaveToStream(stream);
    attr.Name = "Keep";
    // Dropping the last byte makes the record short; the load raises and leaves Name as it was.
    stream.SetSize(stream.GetSize() - 1);
    stream.SetPosition(0);
    EXPECT_THROW(attr.LoadFromStream(stream), Exception);
    EXPECT_EQ(attr.Name, "Keep");
}

TEST_F(FigureAttrs, AddDeleteAndChangeAreTakenBack)
{
    TFigureAttr& kept = AddAttr("Kept", ftString);
    kept.DisplayName = "Сохранённый";
    // Kept was added before undo was enabled, so it belongs to no undo group.
    base.SetUndoEnabled(true);
    TUndoManager& undo = *base.GetUndoManager();

    undo.Start("Добавление");
    set.Attrs().Add();
    // Finishing with 1 takes the group back, as the counts show: the added attribute is gone.
    undo.Finish(1);
    EXPECT_EQ(set.Attrs().Count(), 1);

    undo.Start("Удаление");
    set.Attrs().Delete(0);
    EXPECT_EQ(set.Attrs().Count(), 0);
    undo.Finish(1);
    // Undoing the delete restores the attribute with its name and display name.
    ASSERT_EQ(set.Attrs().Count(), 1);
    EXPECT_EQ(set.Attrs().Items(0)->Name, "Kept");
    EXPECT_EQ(set.Attrs().Items(0)->DisplayName, "Сохранённый");

    undo.Start("Тип");
    set.Attrs().Items(0)->SetDataType(ftDateTime);
    undo.Finish(1);
    EXPECT_EQ(set.Attrs().Items(0)->DataType(), ftString);

    // A change made outside any group makes its own history entry, named AttrDataTypeCaption, and
    // leaves no group open.
    set.Attrs().Items(0)->SetDataType(ftBoolean);
    ASSERT_EQ(undo.History().size(), 1u);
    EXPECT_EQ(undo.History()[0]->Name(), AttrDataTypeCaption);
    EXPECT_EQ(undo.Nesting(), 0);
}

TEST(FigureAttrChanges, MustBeBalanced)
{
    TFigureAttrs attrs;
    TFigureAttr& attr = *attrs.Add();
    // EndChange without a matching BeginChange raises.
    EXPECT_THROW(attr.EndChange(), Exception);
    attr.BeginChange("Правка");
    attr.EndChange();
    // Clear, after a balanced change, empties the list.
    attrs.Clear();
    EXPECT_EQ(attrs.Count(), 0);
}

}  // namespace

// Damaged property-stream documents: a document with nested sections and an
// entry of every kind, changed thousands of ways with fixed seeds. Each
// mutant is opened and every entry it lists is read and copied into a new
// document. Opening or reading may fail, but only with the program's own
// error; a mutant that reads whole gives a copy that copies again to the
// same bytes.

#include "foundation/streams/property_stream_old.h"
#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_adapter.h"
#include "platform/system/system_info.h"

#include "byte_mutator.h"
#include "field_map_stream.h"
#include "test_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TPropertyStream> OpenDocument(TStream& Stream)
{
    return TPropertyStreamOld::Class.Create(MakeComObject<TStreamAdapter>(Stream).Get());
}

TMutantBytes BytesOf(TMemoryStream& Stream)
{
    return TMutantBytes(Stream.Memory(), Stream.Memory() + Stream.GetSize());
}

// Root holds values of the simple kinds, a section "Геометрия" with the
// groups of reals and a nested section with a block and a picture, an empty
// section and a section of many integers.
TMutantBytes SampleDocument()
{
    TMemoryStream memory;
    {
        auto p = OpenDocument(memory);
        p->WriteInteger("Счетчик", 7, 0);
        p->WriteBoolean("Флаг", true, false);
        p->WriteString("Имя", "Короткая строка", "");
        p->WriteString("Длинная", std::string(300, 'z'), "");
        p->WriteFloat("Масштаб", 0.25);
        p->WriteFloatAlt("Угол", -1.5);
        p->WriteGUID("Класс", PropertyStreamHeaderGuid);
        p->WriteInteger2("Размер", 640, 480);
        p->BeginSection("Геометрия");
        p->WriteFloat2("Точка", 1, 2);
        p->WriteFloat3("Тройка", 1, 2, 3);
        p->WriteFloat4("Рамка", 1, 2, 3, 4);
        p->WriteIntFloat2("П2", 5, 1, 2);
        p->WriteIntFloat3("П3", 6, 1, 2, 3);
        p->WriteIntFloat4("П4", 7, 1, 2, 3, 4);
        p->BeginSection("Вложенная");
        const uint8_t block[40] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        p->WriteBuffer("Данные", block, sizeof block);
        TTestPicture picture;
        picture.Width = 3;
        picture.Height = 2;
        picture.Bytes = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
        p->WriteGraphic("Рисунок", picture);
        p->EndSection();
        p->EndSection();
        p->BeginSection("Пустая");
        p->EndSection();
        p->BeginSection("Список");
        for (int i = 1; i <= 6; ++i)
            p->WriteInteger("Пункт " + std::to_string(i), i * 100, 0);
        p->EndSection();
        p->CloseAll();
    }
    return BytesOf(memory);
}

// Copies every entry of the current section of From into the current
// section of To, sections with their content. What is read is also read a
// second time through the size and listing calls, which must agree.
void CopySection(TPropertyStream& From, TPropertyStream& To)
{
    uint8_t kind = 0;
    std::string name;
    for (int32_t i = 0; From.GetEntry(i, kind, name); ++i) {
        const int32_t size = From.GetEntrySize(name);
        EXPECT_GE(size, 0) << name;
        bool found = true;
        switch (kind) {
        case pkSection:
            found = From.OpenSection(name);
            if (found) {
                To.BeginSection(name);
                CopySection(From, To);
                To.EndSection();
                From.EndSection();
            }
            break;
        case pkInteger: {
            const int32_t value = From.ReadInteger(name, 0);
            To.WriteInteger(name, value, ~value);
            break;
        }
        case pkBoolean: {
            const bool value = From.ReadBoolean(name, false);
            To.WriteBoolean(name, value, !value);
            break;
        }
        case pkShortString:
        case pkLongString: {
            const std::string value = From.ReadString(name, "");
            To.WriteString(name, value, value + "-");
            break;
        }
        case pkFloat:
            To.WriteFloat(name, From.ReadFloat(name, 0));
            break;
        case pkFloatAlt:
            To.WriteFloatAlt(name, From.ReadFloatAlt(name, 0));
            break;
        case pkGraphic: {
            TTestPicture picture;
            found = From.ReadGraphic(name, picture);
            To.WriteGraphic(name, picture);
            break;
        }
        case pkBuffer: {
            std::vector<uint8_t> bytes(static_cast<size_t>(size));
            found = From.ReadBuffer(name, bytes.data(), size);
            To.WriteBuffer(name, bytes.data(), size);
            break;
        }
        case pkGUID: {
            GUID value{};
            found = From.ReadGUID(name, value);
            To.WriteGUID(name, value);
            break;
        }
        case pkInteger2: {
            int32_t x = 0, y = 0;
            found = From.ReadInteger2(name, x, y);
            To.WriteInteger2(name, x, y);
            break;
        }
        case pkFloat2: {
            double a = 0, b = 0;
            found = From.ReadFloat2(name, a, b);
            To.WriteFloat2(name, a, b);
            break;
        }
        case pkFloat3: {
            double a = 0, b = 0, c = 0;
            found = From.ReadFloat3(name, a, b, c);
            To.WriteFloat3(name, a, b, c);
            break;
        }
        case pkFloat4: {
            double a = 0, b = 0, c = 0, d = 0;
            found = From.ReadFloat4(name, a, b, c, d);
            To.WriteFloat4(name, a, b, c, d);
            break;
        }
        case pkIntFloat2: {
            int32_t n = 0;
            double a = 0, b = 0;
            found = From.ReadIntFloat2(name, n, a, b);
            To.WriteIntFloat2(name, n, a, b);
            break;
        }
        case pkIntFloat3: {
            int32_t n = 0;
            double a = 0, b = 0, c = 0;
            found = From.ReadIntFloat3(name, n, a, b, c);
            To.WriteIntFloat3(name, n, a, b, c);
            break;
        }
        case pkIntFloat4: {
            int32_t n = 0;
            double a = 0, b = 0, c = 0, d = 0;
            found = From.ReadIntFloat4(name, n, a, b, c, d);
            To.WriteIntFloat4(name, n, a, b, c, d);
            break;
        }
        default:
            break;  // kinds without data, or never written
        }
        // An entry the listing gives is there to be read.
        EXPECT_TRUE(found) << name;
    }
}

// Copies the document of Bytes into a new document and gives its bytes.
TMutantBytes CopyDocument(const TMutantBytes& Bytes)
{
    TMemoryStream source;
    if (!Bytes.empty())
        source.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    source.SetPosition(0);
    TMemoryStream target;
    {
        auto from = OpenDocument(source);
        auto to = OpenDocument(target);
        CopySection(*from, *to);
        to->CloseAll();
        from->CloseAll();
    }
    return BytesOf(target);
}

struct TDocumentOutcomes {
    int Read = 0;
    int Refused = 0;
};

// Reads the document of Bytes whole by copying it. A refusal must be the
// program's Exception; a copy must copy again unchanged.
void CheckDocument(const TMutantBytes& Bytes, const std::string& How, TDocumentOutcomes& Outcomes)
{
    SCOPED_TRACE(How);
    {
        TMemoryStream stream;
        if (!Bytes.empty())
            stream.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
        stream.SetPosition(3);
        TPropertyStreamOld::Class.CanLoadFromStream(MakeComObject<TStreamAdapter>(stream).Get());
        EXPECT_EQ(stream.GetPosition(), 3);
    }
    TMutantBytes copy;
    try {
        copy = CopyDocument(Bytes);
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message.empty());
        ++Outcomes.Refused;
        return;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not the program's error: " << e.what();
        return;
    }
    ++Outcomes.Read;
    try {
        EXPECT_EQ(CopyDocument(copy), copy);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "a copy does not read again: " << e.what();
    }
}

class PropertyStreamMutation : public testing::Test {
protected:
    // Names that the copy would write twice are skipped, not raised.
    void SetUp() override { SetDebuggerPresentOverride(false); }
    void TearDown() override { SetDebuggerPresentOverride(std::nullopt); }
};

TEST_F(PropertyStreamMutation, TheSampleCopiesToItself)
{
    const TMutantBytes sample = SampleDocument();
    EXPECT_EQ(CopyDocument(CopyDocument(sample)), CopyDocument(sample));
    // The copy lists entries by name, so it differs from the sample only in
    // order: the same size.
    EXPECT_EQ(CopyDocument(sample).size(), sample.size());
}

TEST_F(PropertyStreamMutation, RandomMutantsReadWholeOrFailWithTheProgramsError)
{
    TByteMutator mutator(SampleDocument(), 31337);
    TDocumentOutcomes outcomes;
    constexpr int Count = 1000;
    for (int i = 0; i < Count && !HasFailure(); ++i) {
        const TMutant mutant = mutator.Next();
        CheckDocument(mutant.Bytes, "mutant " + std::to_string(i) + ": " + mutant.How, outcomes);
    }
    EXPECT_GT(outcomes.Read, Count / 10);
    EXPECT_GT(outcomes.Refused, Count / 10);
}

TEST_F(PropertyStreamMutation, EveryIntegerAndByteFieldAtItsBoundaries)
{
    const TMutantBytes original = SampleDocument();
    TFieldMapStream map(original);
    {
        auto from = OpenDocument(map);
        TMemoryStream target;
        auto to = OpenDocument(target);
        CopySection(*from, *to);
    }
    ASSERT_GT(map.IntegerFields.size(), 10u);

    TDocumentOutcomes outcomes;
    char how[48];
    for (const int64_t at : map.IntegerFields)
        for (const uint32_t value : TByteMutator::BoundaryIntegers) {
            TMutantBytes bytes = original;
            TByteMutator::PutInteger(bytes, at, value);
            std::snprintf(how, sizeof how, "int 0x%08X at %lld", value, static_cast<long long>(at));
            CheckDocument(bytes, how, outcomes);
        }
    for (const int64_t at : map.ByteFields)
        for (const uint8_t value : {0x00, 0x03, 0x04, 0x83, 0xFF}) {
            TMutantBytes bytes = original;
            bytes[at] = value;
            std::snprintf(how, sizeof how, "byte 0x%02X at %lld", value, static_cast<long long>(at));
            CheckDocument(bytes, how, outcomes);
        }
    EXPECT_GT(outcomes.Read, 0);
    EXPECT_GT(outcomes.Refused, 0);
}

} // namespace

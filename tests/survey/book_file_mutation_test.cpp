// Damaged book files: the bytes of a book with something of every kind,
// changed thousands of ways with fixed seeds, each loaded into a book that
// already has content. A load either takes the whole file, and the book then
// saves and loads again to the same bytes and can be used, or fails with the
// program's own error and leaves the book as it was.

#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "byte_mutator.h"
#include "field_map_stream.h"
#include "filled_book.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TMutantBytes MutantBytesOf(const TGeodesyBook& Book)
{
    TMemoryStream stream;
    Book.SaveToStream(stream);
    return TMutantBytes(stream.Memory(), stream.Memory() + stream.GetSize());
}

void LoadBytes(TGeodesyBook& Book, const TMutantBytes& Bytes)
{
    TMemoryStream stream;
    if (!Bytes.empty())
        stream.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    stream.SetPosition(0);
    Book.LoadFromStream(stream);
}

TMutantBytes FilledBookBytes()
{
    TGeodesyBook book;
    FillBook(book);
    book.SetSystemAxes(saXdown_Yleft);
    book.SystemAxesRotation = 0.5;
    return MutantBytesOf(book);
}

// A book open in the program, with a file, unsaved changes and a survey.
struct TOpenBook {
    TGeodesyBook Book;
    TFieldTraverse* Traverse;

    TOpenBook()
    {
        Traverse = Book.AddFieldTraverse();
        Traverse->Name = "Старый ход";
        Traverse->AddSurvey()->Name = "Старая съемка";
        Book.SetSystemAxes(saXright_Ydown);
        Book.Filename = "/нет/старый.vgb";
        Book.MapName = "карта";
        Book.SetModified(true);
    }

    // What an open book writes, taken once.
    static const TMutantBytes& Before()
    {
        static const TMutantBytes bytes = MutantBytesOf(TOpenBook().Book);
        return bytes;
    }

    void ExpectUnchanged() const
    {
        ASSERT_EQ(Book.GetFieldTraverseCount(), 1);
        EXPECT_EQ(Book.GetFieldTraverse(0), Traverse);
        EXPECT_EQ(Traverse->Book, &Book);
        EXPECT_EQ(Traverse->Name, "Старый ход");
        EXPECT_EQ(Traverse->GetSurvey(0)->Book, &Book);
        EXPECT_TRUE(Book.GetModified());
        EXPECT_EQ(Book.Filename, "/нет/старый.vgb");
        EXPECT_EQ(Book.MapName, "карта");
        EXPECT_EQ(MutantBytesOf(Book), Before());
    }
};

// What the program does with a book it has opened: shows every point and
// the station lists, recalculates from the first traverse on, and at last
// deletes the traverses one by one. Any of it may refuse with the program's
// error; none of it may do harm.
void UseBook(TGeodesyBook& Book)
{
    try {
        for (const auto& traverse : Book.FieldTraverses) {
            traverse->ForEachPoint([](TCustomGeoPoint* point) {
                point->GetPosition();
                point->GetDisplayName();
            });
            std::vector<TStationListItem> stations;
            traverse->FillStationList(stations, true);
        }
        if (Book.GetFieldTraverseCount() > 0)
            Book.GetFieldTraverse(0)->Recalculate(nullptr);
    } catch (const Exception&) {
    }
    while (Book.GetFieldTraverseCount() > 0)
        Book.DeleteFieldTraverse(Book.GetFieldTraverseCount() - 1);
}

// What became of the loads of a run of mutants.
struct TOutcomes {
    int Loaded = 0;
    int Refused = 0;
};

// Loads Bytes into an open book through Load. A load that takes the bytes
// must give a book that writes and reads itself back unchanged; a refused
// one must raise the program's Exception and change nothing. Anything else
// fails the test, named by How.
template <class TLoad>
void CheckLoad(const TMutantBytes& Bytes, const std::string& How, TLoad Load, TOutcomes& Outcomes)
{
    SCOPED_TRACE(How);
    TOpenBook open;
    bool loaded = false;
    try {
        Load(open.Book, Bytes);
        loaded = true;
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message.empty());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not the program's error: " << e.what();
    }
    if (!loaded) {
        ++Outcomes.Refused;
        open.ExpectUnchanged();
        return;
    }
    ++Outcomes.Loaded;
    EXPECT_EQ(open.Book.MapName, "");
    for (const auto& traverse : open.Book.FieldTraverses)
        EXPECT_EQ(traverse->Book, &open.Book);
    const TMutantBytes saved = MutantBytesOf(open.Book);
    TGeodesyBook again;
    try {
        LoadBytes(again, saved);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "a loaded book does not load again: " << e.what();
        return;
    }
    EXPECT_EQ(MutantBytesOf(again), saved);
    try {
        UseBook(again);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "a loaded book cannot be used: " << e.what();
    }
}

class BookFileMutation : public ScratchFolderTest {
protected:
    // Loads Count mutants made from Seed through Load.
    template <class TLoad>
    void LoadMutants(uint64_t Seed, int Count, TLoad Load)
    {
        TByteMutator mutator(FilledBookBytes(), Seed);
        TOutcomes outcomes;
        for (int i = 0; i < Count && !HasFailure(); ++i) {
            const TMutant mutant = mutator.Next();
            CheckLoad(mutant.Bytes, "mutant " + std::to_string(i) + ": " + mutant.How, Load, outcomes);
        }
        // Both ways out were taken often enough to mean something.
        EXPECT_GT(outcomes.Loaded, Count / 10);
        EXPECT_GT(outcomes.Refused, Count / 10);
    }
};

TEST_F(BookFileMutation, RandomMutantsOfARecordLoadWholeOrChangeNothing)
{
    LoadMutants(20240917, 1000, LoadBytes);
}

TEST_F(BookFileMutation, RandomMutantsOfAFileLoadWholeOrChangeNothing)
{
    const std::string path = Path("мутант.vgb");
    LoadMutants(977, 800, [&path](TGeodesyBook& Book, const TMutantBytes& Bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(Bytes.data(), 1, Bytes.size(), file), Bytes.size());
        std::fclose(file);
        Book.LoadFromFile(path);
        EXPECT_FALSE(Book.GetModified());
        EXPECT_EQ(Book.Filename, path);
    });
}

TEST_F(BookFileMutation, EveryIntegerAndByteFieldAtItsBoundaries)
{
    const TMutantBytes original = FilledBookBytes();
    TFieldMapStream map(original);
    TGeodesyBook().LoadFromStream(map);
    ASSERT_GT(map.IntegerFields.size(), 100u);

    TOutcomes outcomes;
    auto check = [&](const TMutantBytes& Bytes, const char* Format, unsigned Value, int64_t At) {
        char how[48];
        std::snprintf(how, sizeof how, Format, Value, static_cast<long long>(At));
        CheckLoad(Bytes, how, LoadBytes, outcomes);
    };
    for (const int64_t at : map.IntegerFields)
        for (const uint32_t value : TByteMutator::BoundaryIntegers) {
            TMutantBytes bytes = original;
            TByteMutator::PutInteger(bytes, at, value);
            check(bytes, "int 0x%08X at %lld", value, at);
        }
    for (const int64_t at : map.ByteFields)
        for (const uint8_t value : {0x02, 0x07, 0x80, 0xFF}) {
            TMutantBytes bytes = original;
            bytes[at] = value;
            check(bytes, "byte 0x%02X at %lld", value, at);
        }
    EXPECT_GT(outcomes.Loaded, 0);
    EXPECT_GT(outcomes.Refused, 0);
}

} // namespace

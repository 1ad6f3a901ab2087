// The book's automation object: a client's own book and the object of an
// existing book, the traverse list, the file, recalculation, opening the
// editor window through the adapter hook, who frees the book, and the
// observers that hear of traverses going before they are freed.

#include "foundation/automation/automation_arguments.h"
#include "platform/com/class_factory.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/ole_errors.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/system_info.h"
#include "survey/automation/geodesy_book_object.h"
#include "survey/automation/geodesy_factories.h"
#include "survey/book_observer.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_adapter.h"
#include "typelib/editor_interface.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include "automation_test_support.h"
#include "scratch_folder.h"
#include "unimplemented_survey_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 14 December 2026, 15:30.
constexpr TDateTime Today = 46370;
// TDateTime counts days, so 15.5 / 24 adds a fraction of a day to Today. The clock then returns a
// time with a non-zero time part, and the date test below can show that only the date part is
// kept.
constexpr TDateTime Afternoon = Today + 15.5 / 24;

// The editor window's automation interface as the book object hands it on;
// no member is called here.
class TFakeSurveyEditor final : public TUnimplementedSurveyEditor {};

// The editor window as the adapter reaches it: it takes over the book it is
// shown (a client's book through TakeOverClientBook) and frees it when it
// closes or takes another.
class TFakeWindow final : public TGeodesyAdapterBase {
public:
    // One record for each OpenEditor call. It is pushed before Failure is checked, so an open that
    // throws is recorded too.
    struct TOpening {
        TGeodesyBook* Book;
        bool Modal, NewIfEmpty, OwnMenu;
        // NaN when the book has no traverse. The recalculation test only checks that this is not
        // NaN.
        double FirstStationX;  // the first station's X as the window found it
    };
    std::vector<TOpening> Openings;
    std::string Failure;  // opening raises this message when set
    bool UserClosesModal = false;  // a modal window is closed before it returns
    // The same editor object is handed back by every open, so tests can compare results with it by
    // identity.
    ComPtr<ISurveyEditor> Editor = MakeComObject<TFakeSurveyEditor>();
    // The book now on show. Owned holds it only when TakeOverClientBook gave it up; that returns
    // nullptr for a book owned elsewhere.
    TGeodesyBook* Shown = nullptr;
    std::unique_ptr<TGeodesyBook> Owned;

    // Takes over only a book it is not already showing. A reopen of the same book keeps Owned as
    // it is. A different book replaces Owned, which frees the one held before.
    ComPtr<ISurveyEditor> OpenEditor(TGeodesyBook& Book, bool Modal, bool NewIfEmpty, bool OwnMenu) override
    {
        const double x = Book.GetFieldTraverseCount() > 0 ? Book.GetFieldTraverse(0)->GetStation(0)->Position.X : NaN;
        Openings.push_back({&Book, Modal, NewIfEmpty, OwnMenu, x});
        // Throwing before the takeover leaves a failed open with the book still in the client's
        // hands.
        if (!Failure.empty())
            throw Exception(Failure);
        // Without this check, reopening the shown book would call TakeOverClientBook again. That
        // returns nullptr for a book the window already owns, and assigning it would free the book
        // on show.
        if (&Book != Shown) {
            Owned = TakeOverClientBook(Book);
            Shown = &Book;
        }
        // Acts as if the user closed a modal window before the call returns. The book is freed
        // while OpenEditor is still running, so the caller's object is detached as soon as the
        // call comes back.
        if (Modal && UserClosesModal)
            Close();
        return Editor;
    }

    // Resetting Owned frees a book the window took over, and the tests then see that book's
    // objects report handle 0. A book it did not own is only forgotten.
    void Close()
    {
        Owned.reset();
        Shown = nullptr;
    }
};

// Records what a book tells its observers, and what the book still held
// at that moment.
class TRecordingObserver final : public TGeodesyBookObserver {
public:
    std::vector<std::string> Events;

    void FieldTraverseDeleting(TGeodesyBook& Book, TFieldTraverse& Traverse) override
    {
        // The index is read while the traverse is still in the list. An event such as "at 1"
        // proves the observer is told before removal.
        Events.push_back("deleting " + Traverse.Name + " at " + std::to_string(Book.IndexOfFieldTraverse(&Traverse)));
    }
    void FieldTraversesClearing(TGeodesyBook& Book) override
    {
        // The count is taken as clearing starts, so it tells how many traverses were about to go.
        Events.push_back("clearing " + std::to_string(Book.GetFieldTraverseCount()));
    }
};

// Creating by ProgID goes through the registered class factory, so the object owns a new book of
// its own: a client's book.
ComPtr<IGeodesyBook> NewClientBook()
{
    const ComPtr<IDispatch> object = CreateOleObject("KelvoSurvey.GeodesyBook");
    return object.As<IGeodesyBook>();
}

// The model book behind a book object.
TGeodesyBook* ModelOf(const ComPtr<IGeodesyBook>& Book)
{
    // The handle from Get_Handle is turned back into the model book it stands for.
    return &ModelFromHandle<TGeodesyBook>(Get(Book, &IGeodesyBook::Get_Handle));
}

TFieldTraverse* ModelOf(const ComPtr<IFieldTraverse>& Traverse)
{
    // A traverse's handle resolves to its TMeasuring base. dynamic_cast yields nullptr if the
    // measuring is of another kind.
    return dynamic_cast<TFieldTraverse*>(&ModelFromHandle<TMeasuring>(Get(Traverse, &IMeasuring::Get_Handle)));
}

// Reads the whole file in binary mode, so the damaged-file test can cut it at an exact byte count.
std::string Bytes(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BookObject : public ScratchFolderTest {
protected:
    // Factories are registered before any CreateOleObject call. The clock is fixed so traverse
    // dates are predictable. Every modal request is logged by kind. It is answered OK with a
    // FileName only when FileAnswer is set; otherwise the default answer acts as a cancel.
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        RegisterGeodesyFactories();
        SetNowOverride([] { return Afternoon; });
        PreviousResponder = SetModalResponder([this](const TModalRequest& Request) {
            Dialogs.push_back(Request.Kind);
            TModalAnswer answer;
            if (!FileAnswer.empty())
                answer = {mrOk, {{"FileName", FileAnswer}}};
            return answer;
        });
    }
    // Restores the responder and clock, and clears the adapter hook, so a later test without
    // InstallWindow gets no window.
    void TearDown() override
    {
        SetModalResponder(PreviousResponder);
        SetNowOverride(nullptr);
        GeodesyAdapterFactory() = nullptr;
        ScratchFolderTest::TearDown();
    }

    // Sets the adapter hook to make Window, counting the requests.
    void InstallWindow(const std::shared_ptr<TFakeWindow>& Window)
    {
        // The lambda holds the shared_ptr, so Window outlives the test's own handle. Each call to
        // the hook is counted in AdaptersMade.
        GeodesyAdapterFactory() = [this, Window] {
            ++AdaptersMade;
            return Window;
        };
    }

    // Kinds of dialogs raised, in order.
    std::vector<TModalKind> Dialogs;
    std::string FileAnswer;  // the file dialogs' answer; empty cancels
    // Calls to the adapter hook; a book object is expected to ask once and keep the adapter.
    int AdaptersMade = 0;
    TModalResponder PreviousResponder;
};

} // namespace

// ---- A client's book and the object of an existing book -----------------------------

TEST_F(BookObject, AClientsBookStartsEmptyAndItsFirstTraverseIsNumberOneDatedToday)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    ASSERT_TRUE(book);
    // A new client book has no traverses, is unmodified, has no file name and already has a
    // non-zero handle.
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 0);
    EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Filename), u"");
    EXPECT_NE(Get(book, &IGeodesyBook::Get_Handle), 0);
    EXPECT_EQ(ModelOf(book)->SystemAxes, saXup_Yright);

    const ComPtr<IFieldTraverse> first = Get(book, &IGeodesyBook::AddFieldTraverse);
    const ComPtr<IFieldTraverse> second = Get(book, &IGeodesyBook::AddFieldTraverse);
    // Default names number traverses from 1 in the order they are added.
    EXPECT_EQ(Get(first, &IMeasuring::Get_Name), u"Ход № 1");
    EXPECT_EQ(Get(second, &IMeasuring::Get_Name), u"Ход № 2");
    // Afternoon's time part is dropped: the date equals Today exactly.
    EXPECT_EQ(Get(first, &IFieldTraverse::Get_Date).Value, Today) << "the date part only";
    EXPECT_EQ(Get(first, &IFieldTraverse::Get_StationCount), 0);
    // Adding a traverse sets Modified.
    EXPECT_TRUE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 2);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverses, 1), second);
}

TEST_F(BookObject, TheObjectOfAnExistingBookMakesNoBookOfItsOwn)
{
    TGeodesyBook book;
    book.AddFieldTraverse()->Name = "Магистраль";
    // GetComObject hands back the same object each time while that object lives.
    const ComPtr<IGeodesyBook> object = book.GetComObject();
    EXPECT_EQ(book.GetComObject(), object) << "the same object while it lives";
    EXPECT_EQ(Get(object, &IGeodesyBook::Get_Handle), book.ComObject.Handle());
    EXPECT_EQ(ModelOf(object), &book);
    EXPECT_EQ(Get(Get(object, &IGeodesyBook::Get_FieldTraverses, 0), &IMeasuring::Get_Name), u"Магистраль");
    // A book on the stack is not owned by its object, so there is nothing to take over.
    EXPECT_EQ(TakeOverClientBook(book), nullptr) << "the book is owned elsewhere";
    // A get with a null result pointer returns E_POINTER rather than writing through it.
    EXPECT_EQ(object->Get_Handle(nullptr), E_POINTER) << "a get without a place for its result";
}

TEST_F(BookObject, ModifiedIsStoredAsGivenAndAnyNonZeroValueIsTrue)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    // A raw 1 is not VARIANT_TRUE (-1), yet it still reads as true.
    EXPECT_EQ(book->Set_Modified(WordBool::FromRaw(1)), S_OK);
    EXPECT_TRUE(ModelOf(book)->GetModified());
    EXPECT_EQ(book->Set_Modified(false), S_OK);
    EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
}

// ---- Finding, deleting and removing traverses -------------------------------------------

TEST_F(BookObject, FieldTraverseByNameIgnoresCaseAndSurroundingBlanks)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    EXPECT_EQ(Get(book, &IGeodesyBook::AddFieldTraverse)->Set_Name(u"Ход у реки"), S_OK);
    EXPECT_EQ(Get(book, &IGeodesyBook::AddFieldTraverse)->Set_Name(u" Магистраль Ё "), S_OK);
    // Blanks are trimmed at both ends, tabs included, and case is ignored for Cyrillic as well, ё
    // included. Blanks inside a name must match exactly. A prefix or an empty name finds nothing.
    const struct {
        std::u16string Name;
        int Found;  // the traverse's index; -1 for none
    } cases[] = {
        {u"Ход у реки", 0}, {u"  ход У РЕКИ\t", 0}, {u"магистраль ё", 1}, {u"Ход", -1}, {u"", -1}, {u"Ход  у реки", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Name));
        const ComPtr<IFieldTraverse> found = Get(book, &IGeodesyBook::FieldTraverseByName, c.Name);
        EXPECT_EQ(found, c.Found < 0 ? nullptr : Get(book, &IGeodesyBook::Get_FieldTraverses, c.Found));
    }
}

TEST_F(BookObject, AnIndexOutsideTheListFailsWithTheListErrorAndChangesNothing)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    Get(book, &IGeodesyBook::AddFieldTraverse);
    // Modified is cleared first, so the checks below show that refused indexes never set it.
    EXPECT_EQ(book->Set_Modified(false), S_OK);

    IFieldTraverse* traverse = nullptr;
    // An out-of-range get leaves the out pointer null and fills in the error info that
    // TakeErrorInfo reads.
    EXPECT_EQ(book->Get_FieldTraverses(1, &traverse), E_UNEXPECTED);
    EXPECT_EQ(traverse, nullptr);
    const TErrorReport report = TakeErrorInfo();
    EXPECT_EQ(report.Description, "Индекс списка слишком велик (1)");
    EXPECT_EQ(report.Source, "KelvoSurvey.GeodesyBook");
    EXPECT_EQ(report.Interface, IID_IGeodesyBook);

    // An index of -1 is reported with the same "too large" message, quoting the index given.
    for (int32_t index : {-1, 1}) {
        EXPECT_EQ(FailureMessage(book->DeleteFieldTraverse(index)),
                  "Индекс списка слишком велик (" + std::to_string(index) + ")");
        EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 1);
        EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    }
}

TEST_F(BookObject, DeletingATraverseFirstUnlinksThePointsThatFollowIt)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    const ComPtr<IFieldTraverse> first = Get(book, &IGeodesyBook::AddFieldTraverse);
    const ComPtr<IFieldTraverse> second = Get(book, &IGeodesyBook::AddFieldTraverse);
    TFieldTraverse* from = ModelOf(first);
    TFieldTraverse* to = ModelOf(second);
    // Gives the station values that can be recognised on the begin point once the link is dropped.
    from->GetStation(0)->Position = {120.5, 340.25};
    from->GetStation(0)->Height = 17.75;
    to->BeginPoint->SetLinkedPoint(from->GetStation(0));
    // Held so its detachment can be checked after the traverse is deleted.
    const ComPtr<IFieldTraversePoint> station = Get(first, &IFieldTraverse::Get_Stations, 0);
    EXPECT_EQ(book->Set_Modified(false), S_OK);

    // Deletion unlinks the later traverse's begin point but keeps the position and height it had
    // through the link.
    EXPECT_EQ(book->DeleteFieldTraverse(0), S_OK);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverses, 0), second);
    EXPECT_EQ(to->BeginPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(to->BeginPoint->Position.X, 120.5) << "the unlinked point stays where it was";
    EXPECT_EQ(to->BeginPoint->Position.Y, 340.25);
    EXPECT_EQ(to->BeginPoint->Height, 17.75);
    EXPECT_TRUE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    // The deleted traverse's objects are detached.
    EXPECT_EQ(Get(first, &IMeasuring::Get_Handle), 0);
    // A station's object is detached along with its traverse.
    EXPECT_EQ(Get(station, &IGeoPoint::Get_Handle), 0);
}

TEST_F(BookObject, RemoveFieldTraverseRemovesOnlyATraverseOfThisBookButAlwaysSetsModified)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    const ComPtr<IGeodesyBook> other = NewClientBook();
    const ComPtr<IFieldTraverse> own = Get(book, &IGeodesyBook::AddFieldTraverse);
    const ComPtr<IFieldTraverse> foreign = Get(other, &IGeodesyBook::AddFieldTraverse);
    EXPECT_EQ(book->Set_Modified(false), S_OK);

    // A traverse from another book is left in both books, yet the call succeeds and still marks
    // this book modified.
    EXPECT_EQ(book->RemoveFieldTraverse(foreign.Get()), S_OK);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 1);
    EXPECT_EQ(Get(other, &IGeodesyBook::Get_FieldTraverseCount), 1);
    EXPECT_TRUE(bool(Get(book, &IGeodesyBook::Get_Modified)));

    EXPECT_EQ(book->RemoveFieldTraverse(own.Get()), S_OK);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 0);
    EXPECT_EQ(Get(own, &IMeasuring::Get_Handle), 0);

    // Refused arguments change nothing, the flag included.
    EXPECT_EQ(book->Set_Modified(false), S_OK);
    // A null traverse and an already detached one are refused, and neither refusal sets Modified.
    EXPECT_EQ(FailureMessage(book->RemoveFieldTraverse(nullptr)), "COM object is empty");
    EXPECT_NE(FailureMessage(book->RemoveFieldTraverse(own.Get())), "") << "a detached traverse";
    EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
}

TEST_F(BookObject, ObserversHearBeforeTraversesAreFreed)
{
    TRecordingObserver observer;
    {
        const ComPtr<IGeodesyBook> book = NewClientBook();
        const std::string file = Path("two.vgb");
        Get(book, &IGeodesyBook::AddFieldTraverse);
        Get(book, &IGeodesyBook::AddFieldTraverse);
        // Saved before the observer is added, so only the delete, the load and the final free are
        // recorded.
        EXPECT_EQ(book->SaveToFile(Utf8ToWide(file)), S_OK);
        ModelOf(book)->AddObserver(&observer);

        // Deleting index 1 of two yields "deleting Ход № 2 at 1".
        EXPECT_EQ(book->DeleteFieldTraverse(1), S_OK);
        // The load clears the one remaining traverse ("clearing 1") and then brings in the saved
        // two.
        EXPECT_EQ(book->LoadFromFile(Utf8ToWide(file)), S_OK);
        // A repeat add is ignored; otherwise the final clearing would be recorded twice.
        ModelOf(book)->AddObserver(&observer);  // added once only
    }
    // Deleted while still in the book; cleared while the old ones were
    // there; freed with the client's object, holding the loaded two.
    EXPECT_EQ(observer.Events, (std::vector<std::string>{"deleting Ход № 2 at 1", "clearing 1", "clearing 2"}));
}

TEST_F(BookObject, AnObserverMayLeaveWhileItIsTold)
{
    // Removes itself from inside each callback, so the book must cope with its observer list
    // changing while it notifies.
    struct TLeaving final : TGeodesyBookObserver {
        int Told = 0;
        void FieldTraverseDeleting(TGeodesyBook& Book, TFieldTraverse&) override { Leave(Book); }
        void FieldTraversesClearing(TGeodesyBook& Book) override { Leave(Book); }
        void Leave(TGeodesyBook& Book)
        {
            ++Told;
            Book.RemoveObserver(this);
        }
    } leaving;
    TGeodesyBook book;
    book.AddFieldTraverse();
    book.AddObserver(&leaving);
    book.DeleteFieldTraverse(0);
    book.AddFieldTraverse();
    book.DeleteFieldTraverse(0);
    // The first delete drops the observer, so the second delete tells no one and Told stays 1.
    EXPECT_EQ(leaving.Told, 1);
}

// ---- Recalculation ---------------------------------------------------------------------------

TEST_F(BookObject, RecalculatingABookWithoutTraversesDoesNothing)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    // An empty book recalculates to S_OK and stays unmodified.
    EXPECT_EQ(book->Recalculate(), S_OK);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 0);
    EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
}

TEST_F(BookObject, RecalculatingAFirstTraverseWithoutStationElementsFails)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    // With no stations, recalculation asks for station 0 and fails with the list's index error.
    ModelOf(Get(book, &IGeodesyBook::AddFieldTraverse))->Stations.clear();
    EXPECT_EQ(FailureMessage(book->Recalculate()), "Индекс списка слишком велик (0)");
}

// ---- The file ----------------------------------------------------------------------------------

TEST_F(BookObject, ACancelledFileDialogIsNoFailure)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    EXPECT_EQ(book->Set_Modified(true), S_OK);
    // An empty name opens the dialog. With FileAnswer empty it is cancelled, and the call returns
    // S_OK having changed nothing and written nothing.
    EXPECT_EQ(book->SaveToFile(u""), S_OK);
    EXPECT_EQ(book->LoadFromFile(u""), S_OK);
    EXPECT_EQ(Dialogs, (std::vector<TModalKind>{TModalKind::FileSaveDialog, TModalKind::FileOpenDialog}));
    EXPECT_TRUE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Filename), u"");
    EXPECT_TRUE(fs::is_empty(Dir));
}

TEST_F(BookObject, ALoadTakesTheFileOverAndDetachesTheTraversesItReplaces)
{
    const std::string file = Path("река.vgb");
    const ComPtr<IGeodesyBook> saved = NewClientBook();
    EXPECT_EQ(Get(saved, &IGeodesyBook::AddFieldTraverse)->Set_Name(u"Ход у реки"), S_OK);
    // The save dialog now answers OK with this path.
    FileAnswer = file;
    EXPECT_EQ(saved->SaveToFile(u""), S_OK) << "the name from the save dialog";
    EXPECT_EQ(Get(saved, &IGeodesyBook::Get_Filename), Utf8ToWide(file));
    EXPECT_FALSE(bool(Get(saved, &IGeodesyBook::Get_Modified)));

    const ComPtr<IGeodesyBook> book = NewClientBook();
    const ComPtr<IFieldTraverse> replaced = Get(book, &IGeodesyBook::AddFieldTraverse);
    EXPECT_EQ(book->LoadFromFile(Utf8ToWide(file)), S_OK);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 1);
    EXPECT_EQ(Get(Get(book, &IGeodesyBook::Get_FieldTraverses, 0), &IMeasuring::Get_Name), u"Ход у реки");
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Filename), Utf8ToWide(file));
    EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    // The traverse that the load replaced is detached.
    EXPECT_EQ(Get(replaced, &IMeasuring::Get_Handle), 0);
}

// A save that cannot write fails with the stream's message and leaves the
// book unsaved: still modified, still without a file name.
TEST_F(BookObject, AFailedSaveFailsWithTheStreamsMessage)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    Get(book, &IGeodesyBook::AddFieldTraverse);
    // The folder does not exist, so nothing can be created there.
    const std::string file = Path("нет такой папки/река.vgb");
    EXPECT_EQ(FailureMessage(book->SaveToFile(Utf8ToWide(file))),
              "Невозможно создать файл " + Path("нет такой папки/река.v~~"));
    EXPECT_TRUE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Filename), u"");
}

// A damaged file fails the load with the read error, and the book the user
// is editing keeps its traverses (they are replaced only once the whole
// file was read).
TEST_F(BookObject, ABadFileNeverEmptiesTheBook)
{
    const std::string file = Path("damaged.vgb");
    const ComPtr<IGeodesyBook> book = NewClientBook();
    const ComPtr<IFieldTraverse> kept = Get(book, &IGeodesyBook::AddFieldTraverse);
    Get(book, &IGeodesyBook::AddFieldTraverse);
    EXPECT_EQ(book->SaveToFile(Utf8ToWide(file)), S_OK);
    const std::string bytes = Bytes(file);
    // Keeping only the first half of the saved bytes makes the read run out partway through.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    EXPECT_EQ(book->Set_Modified(true), S_OK);

    EXPECT_EQ(FailureMessage(book->LoadFromFile(Utf8ToWide(file))), "Ошибка чтения из потока");
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 2);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverses, 0), kept);
    EXPECT_TRUE(bool(Get(book, &IGeodesyBook::Get_Modified)));

    // A file that does not exist fails as well, and the book keeps both traverses.
    EXPECT_NE(FailureMessage(book->LoadFromFile(Utf8ToWide(Path("missing.vgb")))), "");
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 2);
}

// ---- The editor window -------------------------------------------------------------------------

TEST_F(BookObject, WithoutTheAdapterHookOpenEditorOpensNothingAndSucceeds)
{
    const ComPtr<IGeodesyBook> book = NewClientBook();
    // With no stations, any recalculation would fail (see above), so S_OK here shows none was run.
    ModelOf(Get(book, &IGeodesyBook::AddFieldTraverse))->Stations.clear();
    // Starts the out pointer non-null, pointing at itself, so the test can see OpenEditor write
    // nullptr into it.
    ISurveyEditor* editor = reinterpret_cast<ISurveyEditor*>(&editor);
    EXPECT_EQ(book->OpenEditor(true, &editor), S_OK) << "not even recalculated";
    EXPECT_EQ(editor, nullptr);
}

TEST_F(BookObject, OpenEditorRecalculatesAndShowsTheBookThroughOneAdapter)
{
    const auto window = std::make_shared<TFakeWindow>();
    InstallWindow(window);
    const ComPtr<IGeodesyBook> book = NewClientBook();
    TFieldTraverse* traverse = ModelOf(Get(book, &IGeodesyBook::AddFieldTraverse));
    // Aiming point, begin point and the first station's angles and length give recalculation
    // enough to place that station.
    traverse->AimingBeginPoint->Position = {0, 200};
    traverse->BeginPoint->Position = {100, 200};
    traverse->GetStation(0)->HorzAngle = M_PI;
    traverse->GetStation(0)->VertAngle = 0;
    traverse->GetStation(0)->Length = 10;

    // A modal open followed by a modeless one; both must yield the window's single editor.
    EXPECT_EQ(Get(book, &IGeodesyBook::OpenEditor, WordBool(true)), window->Editor);
    EXPECT_EQ(Get(book, &IGeodesyBook::OpenEditor, WordBool(false)), window->Editor);
    EXPECT_EQ(AdaptersMade, 1) << "the adapter is made once and kept";
    ASSERT_EQ(window->Openings.size(), 2u);
    const TGeodesyBook* model = ModelOf(book);
    for (const auto& opening : window->Openings) {
        EXPECT_EQ(opening.Book, model);
        EXPECT_FALSE(opening.NewIfEmpty);
        EXPECT_FALSE(opening.OwnMenu);
        EXPECT_FALSE(std::isnan(opening.FirstStationX)) << "recalculated before it is shown";
    }
    EXPECT_TRUE(window->Openings[0].Modal);
    EXPECT_FALSE(window->Openings[1].Modal);
    // The second open did not replace the book the first one took over.
    EXPECT_EQ(window->Owned.get(), model) << "the window keeps the book it already shows";
}

TEST_F(BookObject, TheWindowOwnsAClientsBookOnceItIsShown)
{
    const auto window = std::make_shared<TFakeWindow>();
    InstallWindow(window);
    ComPtr<IGeodesyBook> book = NewClientBook();
    const ComPtr<IFieldTraverse> traverse = Get(book, &IGeodesyBook::AddFieldTraverse);
    Get(book, &IGeodesyBook::OpenEditor, WordBool(false));
    ASSERT_TRUE(window->Owned);

    // The client lets go; the book stays with the window, and asking for its
    // object again makes one that owns nothing.
    book.Reset();
    EXPECT_NE(Get(traverse, &IMeasuring::Get_Handle), 0);
    // This object is made for a window-owned book, so it owns nothing; TakeOverClientBook then
    // returns nullptr.
    book = window->Owned->GetComObject();
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 1);
    EXPECT_EQ(TakeOverClientBook(*window->Owned), nullptr);

    // The user closes the window: the book is freed and its object detached.
    window->Close();
    EXPECT_EQ(Get(traverse, &IMeasuring::Get_Handle), 0);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 0);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Filename), u"");
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Handle), 0);
    // A detached object answers calls with S_OK and nullptr or no effect, even an out-of-range
    // delete, and it never reaches the window again.
    EXPECT_EQ(Get(book, &IGeodesyBook::OpenEditor, WordBool(false)), nullptr);
    EXPECT_EQ(Get(book, &IGeodesyBook::AddFieldTraverse), nullptr);
    EXPECT_EQ(book->DeleteFieldTraverse(3), S_OK);
    EXPECT_EQ(window->Openings.size(), 1u);
}

// A modal window returns once the user has closed it, which freed the book:
// the object is detached from then on.
TEST_F(BookObject, AfterAModalWindowIsClosedTheObjectIsDetached)
{
    const auto window = std::make_shared<TFakeWindow>();
    window->UserClosesModal = true;
    InstallWindow(window);
    const ComPtr<IGeodesyBook> book = NewClientBook();
    Get(book, &IGeodesyBook::AddFieldTraverse);
    EXPECT_EQ(Get(book, &IGeodesyBook::OpenEditor, WordBool(true)), window->Editor);
    // The book was freed inside the modal open, so the object is already detached when the call
    // returns.
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Handle), 0);
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_FieldTraverseCount), 0);
}

TEST_F(BookObject, ABookNeverShownIsFreedWithItsObject)
{
    ComPtr<IGeodesyBook> book = NewClientBook();
    const ComPtr<IFieldTraverse> traverse = Get(book, &IGeodesyBook::AddFieldTraverse);
    // ObjectCount is taken while the book object is alive, so it can show that releasing it frees
    // one object.
    const int32_t counted = ComServer().ObjectCount();
    book.Reset();
    EXPECT_EQ(ComServer().ObjectCount(), counted - 1);
    EXPECT_EQ(Get(traverse, &IMeasuring::Get_Handle), 0);
    // The traverse outlives the freed book only as a detached object with no stations.
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_StationCount), 0);
}

TEST_F(BookObject, AFailureToOpenFailsOpenEditorAndTheBookStaysTheClients)
{
    const auto window = std::make_shared<TFakeWindow>();
    window->Failure = "Окно не создано";
    InstallWindow(window);
    const ComPtr<IGeodesyBook> book = NewClientBook();
    Get(book, &IGeodesyBook::AddFieldTraverse);
    ISurveyEditor* editor = nullptr;
    EXPECT_EQ(FailureMessage(book->OpenEditor(false, &editor)), "Окно не создано");
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(window->Owned, nullptr);
    // The failed open took nothing over, so the book can still be handed from its object.
    EXPECT_NE(TakeOverClientBook(*ModelOf(book)), nullptr) << "still the object's to hand over";
}

TEST_F(BookObject, AFailedRecalculationFailsOpenEditorBeforeTheWindowIsAsked)
{
    const auto window = std::make_shared<TFakeWindow>();
    InstallWindow(window);
    const ComPtr<IGeodesyBook> book = NewClientBook();
    ModelOf(Get(book, &IGeodesyBook::AddFieldTraverse))->Stations.clear();
    ISurveyEditor* editor = nullptr;
    // Recalculation runs before the window is asked, so its error is what OpenEditor returns.
    EXPECT_EQ(FailureMessage(book->OpenEditor(false, &editor)), "Индекс списка слишком велик (0)");
    EXPECT_TRUE(window->Openings.empty());
    // The adapter was made before recalculation failed and is kept for the next try.
    EXPECT_EQ(AdaptersMade, 1) << "the adapter is kept for the next try";
}

// ---- By name, as a script calls -------------------------------------------------------------------

TEST_F(BookObject, EveryMemberAnswersByName)
{
    // Goes through IDispatch by member name, as a script does.
    const ComPtr<IDispatch> book = CreateOleObject("KelvoSurvey.GeodesyBook");
    const ComPtr<IDispatch> traverse = DispatchCall(book.Get(), "AddFieldTraverse").AsDispatch();
    DispatchPut(traverse.Get(), "Name", OleVariant(u"Ход № 7"));
    EXPECT_EQ(DispatchGet(book.Get(), "FieldTraverseCount").AsInt32(), 1);
    EXPECT_EQ(DispatchGet(book.Get(), "FieldTraverses", {0}).AsDispatch(), traverse);
    // The trimming and case rules hold when called by name too.
    EXPECT_EQ(DispatchCall(book.Get(), "FieldTraverseByName", {OleVariant(u" ход № 7 ")}).AsDispatch(), traverse);
    EXPECT_TRUE(DispatchGet(book.Get(), "Modified").AsBool());
    DispatchPut(book.Get(), "Modified", false);
    EXPECT_FALSE(DispatchGet(book.Get(), "Modified").AsBool());
    EXPECT_NE(DispatchGet(book.Get(), "Handle").AsInt32(), 0);
    DispatchCall(book.Get(), "Recalculate");

    // The optional file name left out: the dialogs ask, and are cancelled.
    DispatchCall(book.Get(), "SaveToFile");
    DispatchCall(book.Get(), "LoadFromFile", {OleVariant::Missing()});
    EXPECT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(DispatchGet(book.Get(), "Filename").AsString(), u"");
    // Without an adapter hook, OpenEditor returns no editor.
    EXPECT_FALSE(DispatchCall(book.Get(), "OpenEditor").AsDispatch()) << "no adapter hook";

    DispatchCall(book.Get(), "RemoveFieldTraverse", {OleVariant(traverse)});
    EXPECT_EQ(DispatchGet(book.Get(), "FieldTraverseCount").AsInt32(), 0);
    // A failing call by name surfaces as an EOleException carrying the description and the ProgID
    // as its source.
    try {
        DispatchCall(book.Get(), "DeleteFieldTraverse", {int32_t{0}});
        ADD_FAILURE() << "deleting from an empty book must fail";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Индекс списка слишком велик (0)");
        EXPECT_EQ(e.Source, "KelvoSurvey.GeodesyBook");
    }
}

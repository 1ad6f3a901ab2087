#include "book_window_fixture.h"

#include "containers/container.h"
#include "controls/edits/scale_selector.h"
#include "editor/window/book_window_hooks.h"
#include "editor/window/scope_exit.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/window/map_book_streams.h"
#include "editor/program/recent_books.h"
#include "foundation/numbers/number_format.h"
#include "foundation/storage/recent_files.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/check_list_box.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/list_view.h"
#include "platform/files/memory_stream.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "platform/system/registry_ini_file.h"
#include "platform/system/shortcuts.h"
#include "survey/field_traverse.h"
#include "survey/known_add_point.h"
#include "survey/traverse_point.h"
#include "survey/settled_book.h"
#include "typelib/book_interface.h"
#include "typelib/measuring_interfaces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> BookBytes(const TGeodesyBook& Book)
{
    TMemoryStream stream;
    Book.SaveToStream(stream);
    return {stream.Memory(), stream.Memory() + stream.GetSize()};
}

// A host whose map keeps books: the stand-alone program has none.
class TMapHostAdapter : public TGeodesyAdapter {
public:
    bool HasMapStorage() override { return true; }
    TMapStreamList* GetMapStreams() override { return HasStreams ? &Streams : nullptr; }
    void GetMapName(std::string& S) override { S = "Карта"; }

    TMapStreamList Streams;
    bool HasStreams = true;
};

class BookFiles : public BookWindowTest {
protected:
    // The book's own saves and loads rebuild the caption through the hooks
    // the program installs.
    void SetUp() override
    {
        BookWindowTest::SetUp();
        InstallSurveyEditorHooks(&BookWindowHooks());
    }
    void TearDown() override
    {
        InstallSurveyEditorHooks(nullptr);
        BookWindowTest::TearDown();
    }

    // Saves a book of Count traverses named "Name 1" ... in the scratch
    // folder and returns its path.
    std::string SaveBook(const std::string& Name, int Count)
    {
        TGeodesyBook book;
        for (int i = 1; i <= Count; ++i)
            book.AddFieldTraverse()->Name = Name + " " + std::to_string(i);
        book.SaveToFile(Path(Name + ".vgb"));
        return Path(Name + ".vgb");
    }
    void AnswerFile(const std::string& FileName) { Responder.Answers.push_back({mrOk, {{"FileName", FileName}}}); }
    void Answer(TModalResult Result) { Responder.Answers.push_back({Result, {}}); }
    // Runs Command behind the application's exception barrier, as a click
    // does: errors are shown through the responder, an abort is silent.
    void Click(TAction* Action) { Application()->CallGuarded([Action] { Action->Execute(); }); }
};

// Whatever road changes the book, the caption shows the mark at once: a
// plug-in adding a traverse through the book's automation object and
// putting the flag back, a grid edit after it; a save takes the mark away.
TEST_F(BookFiles, TheModifiedMarkFollowsTheBookFromEveryRoad)
{
    OpenWindow();
    const std::string plain = "Геодезический редактор [Безымянный]";
    const std::string marked = "Геодезический редактор [Безымянный *]";
    ASSERT_EQ(Window().Caption(), plain);
    const ComPtr<IGeodesyBook> book = Book().GetComObject();
    IFieldTraverse* added = nullptr;
    ASSERT_EQ(book->AddFieldTraverse(&added), S_OK);
    added->Release();
    EXPECT_EQ(Window().Caption(), marked);
    ASSERT_EQ(book->Set_Modified(false), S_OK);
    EXPECT_EQ(Window().Caption(), plain);
    ASSERT_EQ(book->Set_Modified(true), S_OK);
    Window().SetModified(true);
    EXPECT_EQ(Window().Caption(), marked);
    Book().SaveToFile(Path("marked.vgb"));
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [" + ShortenFileName(Path("marked.vgb"), 50) + "]");
}

// A book without traverses in place of one whose profile is built and
// whose additional point's editor is shown: both let go of the freed book,
// and the views redraw without reading it.
TEST_F(BookFiles, AnEmptyBookLeavesNothingPointingIntoTheOldOne)
{
    TGeodesyBook().SaveToFile(Path("empty.vgb"));
    OpenWindow();
    TFieldTraverse* traverse = Book().GetFieldTraverse(0);
    traverse->BeginPoint->Position = {0, 0};
    traverse->BeginPoint->Height = 100;
    traverse->GetStation(0)->Position = {3, 4};
    traverse->GetStation(0)->Height = 101;
    TAction* add = Window().AddPointActions[1];
    add->Update();
    add->Execute();
    Window().AddPointsListView->EndEditing(true);
    Window().AddPointsListView->SetSelected(Window().AddPointsListView->Items().Item(0));
    ASSERT_NE(Window().AddPointPanel, nullptr);
    Window().PageControl->SetActivePage(Window().ProfileTabSheet);
    Window().Profiler->Build(Window());
    ASSERT_EQ(Window().Profiler->GetStationPointCount(), 2);

    Window().LoadBook(Path("empty.vgb"), nullptr, false);
    EXPECT_EQ(Window().AddPointPanel, nullptr);
    EXPECT_EQ(Window().Profiler->GetStationPointCount(), 0);
    Window().ProfileContainer->RedrawAll(true, true);
    Window().SelfContainer->RedrawAll(true, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window().GetActiveFieldTraverse(), nullptr);
}

TEST_F(BookFiles, OpeningAFileShowsItsBookAndPutsItFirstInTheRecentList)
{
    const std::string north = SaveBook("Север", 2);
    OpenWindow();
    AnswerFile(north);
    Click(Window().Open);

    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::FileOpenDialog);
    EXPECT_EQ(Responder.Requests[0].Caption, "Файл геодезического журнала");
    EXPECT_EQ(Responder.Requests[0].Text, "Геодезический журнал (*.vgb)|*.vgb");
    EXPECT_EQ(Book().Filename, north);
    EXPECT_FALSE(Book().GetModified());
    EXPECT_EQ(Window().FieldTraverseList->Items(), (std::vector<std::string>{"Север 1", "Север 2"}));
    EXPECT_EQ(Window().RecentBooks, std::vector<std::string>{north});
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [" + ShortenFileName(north, 50) + "]");
    Window().resize(900, 600);
    SavePicture("book_files_opened.png");

    // The same file by a relative path, then by a name in other letters (a
    // second book on Linux).
    const std::string relative = std::filesystem::relative(north).string();
    AnswerFile(relative);
    Click(Window().Open);
    EXPECT_EQ(Window().RecentBooks, std::vector<std::string>{north});
    std::filesystem::copy_file(north, Path("СЕВЕР.vgb"));
    AnswerFile(Path("СЕВЕР.vgb"));
    Click(Window().Open);
    EXPECT_EQ(Window().RecentBooks, (std::vector<std::string>{Path("СЕВЕР.vgb"), north}));
    EXPECT_EQ(ReadRecentBooks(), Window().RecentBooks);
}

TEST_F(BookFiles, TheRecentMenusOfferTheFirstTenBooksButTheCurrentOne)
{
    std::vector<std::string> books;
    for (int n = 1; n <= 11; ++n)
        books.push_back(Path("b" + std::to_string(n) + ".vgb"));
    {
        TRegIniFile ini("\\Software\\KelvoSoft\\KelvoSurvey\\2");
        ini.WriteInteger("Geodesy", "Journal count", 11);
        for (size_t i = 0; i < books.size(); ++i)
            ini.WriteString("Geodesy", "Old journal #" + std::to_string(i + 1), books[i]);
    }
    OpenWindow();
    EXPECT_EQ(Window().RecentBooks, books);
    Book().Filename = books[1];

    for (const auto& items : {Window().ItemOldFile, Window().ItemOld}) {
        if (items[0] == Window().ItemOldFile[0])
            Window().MenuFileClick(Window().MenuItemFile);
        else
            Window().PopupMenuOldFilesPopup(Window().PopupMenuOldFiles);
        const int tags[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int k = 0; k < 10; ++k) {
            const std::string digit = std::to_string((k + 1) % 10);
            EXPECT_TRUE(items[size_t(k)]->Visible());
            EXPECT_EQ(items[size_t(k)]->Tag, tags[k]);
            EXPECT_EQ(items[size_t(k)]->Caption(), "&" + digit + " " + ShortenFileName(books[size_t(tags[k])], 50));
            EXPECT_FALSE(items[size_t(k)]->Enabled());  // none of the files exists
        }
    }
}

TEST_F(BookFiles, ARecentBookClickedOverAModifiedBookAsksFirst)
{
    const std::string north = SaveBook("Север", 2);
    OpenWindow();
    Window().AddRecentBook(north);
    Window().MenuFileClick(Window().MenuItemFile);
    Book().GetFieldTraverse(0)->Name = "Правка";
    Window().SetModified(true);

    Answer(mrCancel);
    Window().ItemOldClick(Window().ItemOldFile[0]);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Журнал был изменен, сохранить изменения?");
    EXPECT_EQ(Book().GetFieldTraverse(0)->Name, "Правка");
    EXPECT_TRUE(Book().GetModified());

    Answer(mrNo);
    Window().ItemOldClick(Window().ItemOldFile[0]);
    EXPECT_EQ(Book().Filename, north);
    EXPECT_EQ(Book().GetFieldTraverse(0)->Name, "Север 1");
}

// The current book's LastId is 12, the merged book's 7: the merged points'
// identifiers grow by 12 and the book's LastId becomes 12 + 7 + 1 = 20.
TEST_F(BookFiles, MergingAddsTheTraversesOfAFileWithShiftedIdentifiers)
{
    TGeodesyBook merged;
    TFieldTraverse* traverse = merged.AddFieldTraverse();  // identifiers 1 to 5
    traverse->Name = "Добавленный";
    AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(traverse, &merged));  // 6
    merged.NextId();                                                              // 7, unused
    merged.SaveToFile(Path("merged.vgb"));
    std::vector<int32_t> ids;
    traverse->ForEachPoint([&ids](TCustomGeoPoint* point) { ids.push_back(point->Id); });

    OpenWindow();
    Book().LastId = 12;
    Book().Filename = "/data/current.vgb";
    const std::vector<std::string> recent = Window().RecentBooks;
    AnswerFile(Path("merged.vgb"));
    Click(Window().AddFieldTraverseFromFile);

    ASSERT_EQ(Book().GetFieldTraverseCount(), 2);
    TFieldTraverse* added = Book().GetFieldTraverse(1);
    EXPECT_EQ(added->Name, "Добавленный");
    std::vector<int32_t> shifted;
    added->ForEachPoint([&shifted](TCustomGeoPoint* point) { shifted.push_back(point->Id); });
    ASSERT_EQ(shifted.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(shifted[i], ids[i] + 12);
    EXPECT_EQ(Book().LastId, 20);
    EXPECT_TRUE(Book().GetModified());
    EXPECT_EQ(Book().Filename, "/data/current.vgb");
    EXPECT_EQ(Window().RecentBooks, recent);
    EXPECT_EQ(Window().FieldTraverseList->Count(), 2);

    // The merged point belongs to this book now (AddressSanitizer watches).
    auto* point = static_cast<TKnownAddPoint*>(added->GetAdditionalPoint(0));
    EXPECT_EQ(point->Book, &Book());
    point->SetPosition({10, 20});
    EXPECT_EQ(point->GetPosition().X, 10);
}

TEST_F(BookFiles, ABrokenFileLeavesTheWindowAsItWas)
{
    const std::string north = SaveBook("Север", 3);
    std::filesystem::resize_file(north, std::filesystem::file_size(north) / 2);
    OpenWindow();
    Window().AddRecentBook(Path("other.vgb"));
    Book().GetFieldTraverse(0)->Name = "Правка";
    Window().SetModified(true);
    const std::vector<uint8_t> before = BookBytes(Book());
    const std::string caption = Window().Caption();

    Answer(mrNo);  // not saved
    AnswerFile(north);
    Click(Window().Open);

    ASSERT_EQ(Responder.Requests.size(), 3u);
    EXPECT_EQ(Responder.Requests[2].Kind, TModalKind::MessageBox);
    EXPECT_EQ(Responder.Requests[2].DialogType, mtError);
    EXPECT_EQ(BookBytes(Book()), before);
    EXPECT_TRUE(Book().GetModified());
    EXPECT_EQ(Window().RecentBooks, std::vector<std::string>{Path("other.vgb")});
    EXPECT_EQ(Window().Caption(), caption);
}

// The snapping tree held points of the book that went; a book without
// traverses selects none, so nothing else empties it.
TEST_F(BookFiles, AnOpenedBookIsSnappedToAndNotTheOneBefore)
{
    TGeodesyBook empty;
    empty.SaveToFile(Path("empty.vgb"));
    OpenWindow();
    Book().GetFieldTraverse(0)->BeginPoint->Position = {100, 200};
    ASSERT_EQ(Window().FindNearestPoint({100, 200}, 1), Book().GetFieldTraverse(0)->BeginPoint.get());

    AnswerFile(Path("empty.vgb"));
    Click(Window().Open);
    ASSERT_EQ(Book().GetFieldTraverseCount(), 0);
    EXPECT_EQ(Window().FindNearestPoint({100, 200}, 1), nullptr);
}

TEST_F(BookFiles, SaveAsKeepsTheOldNameWhenTheSaveFails)
{
    OpenWindow();
    Book().Filename = Path("old.vgb");
    Window().SetModified(true);
    std::filesystem::create_directory(Path("taken.vgb"));  // a folder where the file should go

    AnswerFile(Path("taken.vgb"));
    Click(Window().SaveAs);
    EXPECT_EQ(Book().Filename, Path("old.vgb"));
    EXPECT_TRUE(Book().GetModified());
    EXPECT_EQ(Responder.Requests.back().DialogType, mtError);

    Answer(mrCancel);  // the save dialog
    Click(Window().SaveAs);
    EXPECT_EQ(Book().Filename, Path("old.vgb"));

    AnswerFile(Path("new.vgb"));
    Click(Window().SaveAs);
    EXPECT_EQ(Book().Filename, Path("new.vgb"));
    EXPECT_FALSE(Book().GetModified());
    EXPECT_EQ(Window().RecentBooks.front(), Path("new.vgb"));
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [" + ShortenFileName(Path("new.vgb"), 50) + "]");
}

TEST_F(BookFiles, TheEditorOptionsCommandRunsItsDialog)
{
    OpenWindow();
    EXPECT_EQ(Window().OptionsEditor->ShortCut(), ShortCut('R', ssCtrl | ssAlt));
    Answer(mrOk);
    Click(Window().OptionsEditor);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "TGeoOptionForm");
    EXPECT_EQ(Window().GetActiveFieldTraverse(), Book().GetFieldTraverse(0));
}

class MapBooks : public BookFiles {
protected:
    TMapHostAdapter& OpenHostedWindow()
    {
        auto adapter = std::make_shared<TMapHostAdapter>();
        GeodesyAdapter = adapter;
        adapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
        return *adapter;
    }
    // Answers the map books dialog with the name typed or chosen.
    void AnswerName(const std::string& Name) { Responder.Answers.push_back({mrOk, {{"Edit", Name}}}); }
};

TEST_F(MapBooks, OnlyAHostWithMapStorageOffersTheCommands)
{
    OpenWindow();
    for (TAction* action : {Window().SaveToStream, Window().OpenFromStream, Window().SavedToStreamPrp}) {
        action->Update();
        EXPECT_FALSE(action->Enabled());
        EXPECT_FALSE(action->Visible());
    }
    CloseWindow();
    OpenHostedWindow();
    for (TAction* action : {Window().SaveToStream, Window().OpenFromStream, Window().SavedToStreamPrp}) {
        action->Update();
        EXPECT_TRUE(action->Enabled());
        EXPECT_TRUE(action->Visible());
    }
}

TEST_F(MapBooks, ABookStoredInTheMapOpensAgain)
{
    TMapHostAdapter& host = OpenHostedWindow();
    Book().GetFieldTraverse(0)->Name = "В карте";
    Window().SetModified(true);
    AnswerName("Участок");
    Click(Window().SaveToStream);
    ASSERT_EQ(host.Streams.size(), 1u);
    EXPECT_EQ(host.Streams[0].Name, "Участок");
    EXPECT_EQ(Book().MapName, "Карта");
    EXPECT_EQ(Book().Filename, "Участок");
    EXPECT_FALSE(Book().GetModified());
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [Участок]");
    const std::vector<uint8_t> stored = BookBytes(Book());

    Click(Window().New);
    AnswerName("участок");  // picks the stored book of that name
    Click(Window().OpenFromStream);
    EXPECT_EQ(BookBytes(Book()), stored);
    EXPECT_EQ(Book().MapName, "Карта");
    EXPECT_EQ(Book().Filename, "Участок");
    EXPECT_FALSE(Book().GetModified());
    EXPECT_TRUE(Window().RecentBooks.empty());  // map books are no files
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [Участок]");
}

TEST_F(MapBooks, CancelledConfirmationsLeaveTheMapUntouched)
{
    TMapHostAdapter& host = OpenHostedWindow();
    AnswerName("Север");
    Click(Window().SaveToStream);
    AnswerName("Юг");
    Click(Window().SaveToStream);
    const int64_t northSize = host.Streams[0].Stream->GetSize();

    // Storing under another stored name asks before it is replaced.
    Book().GetFieldTraverse(0)->Name = "Правка";
    Window().SetModified(true);
    Responder.Requests.clear();
    AnswerName("Север");
    Answer(mrCancel);
    Click(Window().SaveToStream);
    ASSERT_EQ(Responder.Requests.size(), 2u);
    EXPECT_EQ(Responder.Requests[1].Text, "Журнал \"Север\" уже был сохранен ранее. Переписать его новым?");
    EXPECT_EQ(host.Streams[0].Stream->GetSize(), northSize);
    EXPECT_TRUE(Book().GetModified());

    // A book from another map asks before it is stored in this one.
    Book().MapName = "Другая карта";
    Responder.Requests.clear();
    Answer(mrCancel);
    Click(Window().Save);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text,
              "Журнал \"Юг\" был открыт из другой карты. Сохранить его в текущей карте?");
    EXPECT_EQ(host.Streams.size(), 2u);
    EXPECT_TRUE(Book().GetModified());
}

TEST_F(MapBooks, ASaveThatWritesNothingLeavesTheBookModified)
{
    TMapHostAdapter& host = OpenHostedWindow();
    AnswerName("Север");
    Click(Window().SaveToStream);
    Window().SetModified(true);
    host.HasStreams = false;
    Click(Window().Save);
    EXPECT_TRUE(Book().GetModified());
    host.HasStreams = true;
    Click(Window().Save);  // into the map, under the book's name
    EXPECT_FALSE(Book().GetModified());
    EXPECT_EQ(host.Streams.size(), 1u);
}

} // namespace

namespace {

// The user's hand on the window: clicks on tabs and controls, shortcuts typed
// into whatever has the focus.
class LookedAtBook : public BookFiles {
protected:
    void SetUp() override
    {
        BookFiles::SetUp();
        OpenWindow();
        ShowActive(900, 600);
        QCoreApplication::processEvents();
    }
    void ClickTab(TTabSheet* Page)
    {
        TPageControl& pages = *Window().PageControl;
        const TRect r = pages.TabRect(Page->TabIndex());
        ClickAt(&pages, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    void ClickAt(QWidget* Widget, QPoint At)
    {
        QTest::mouseClick(Widget, Qt::LeftButton, Qt::NoModifier, At);
        QCoreApplication::processEvents();
    }
    void Type(Qt::Key Key)
    {
        QWidget* focused = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Key, Qt::ControlModifier);
        QApplication::sendEvent(focused ? focused : &Window(), &press);
        QCoreApplication::processEvents();
    }
};

// A book just opened or made new, or only looked at, is unmodified:
// neither the page shown while it comes nor a switch to the plan, the
// profile or the additional points marks it, and nothing asks to save it.
TEST_F(LookedAtBook, OpeningMakingNewAndLookingLeaveTheBookUnmodified)
{
    const std::string empty = SaveBook("Пустой", 0);
    const std::string north = SaveBook("Север", 2);
    const auto unmodified = [this](const std::string& step) {
        EXPECT_FALSE(Book().GetModified()) << step;
        EXPECT_EQ(Window().Caption().find(" *"), std::string::npos) << step << ": " << Window().Caption();
    };
    for (TTabSheet* page : {Window().PlanTabSheet, Window().ProfileTabSheet, Window().AddPointsTabSheet}) {
        const std::string name = page->Caption();
        Type(Qt::Key_N);
        ClickTab(page);
        ASSERT_EQ(Window().PageControl->ActivePage(), page);
        unmodified("looking at " + name);
        Type(Qt::Key_N);
        unmodified("a new book on " + name);
        AnswerFile(empty);
        Type(Qt::Key_O);
        ASSERT_EQ(Book().Filename, empty);
        unmodified("a book without traverses opened on " + name);
    }
    AnswerFile(north);
    Type(Qt::Key_O);
    ASSERT_EQ(Book().Filename, north);
    ClickTab(Window().ProfileTabSheet);
    unmodified("an opened book's profile");
    // A click into the plan's scale, and away to another page.
    ClickTab(Window().PlanTabSheet);
    QWidget* scale = Window().ScaleSelector->EditLine();
    ClickAt(scale, scale->rect().center());
    ASSERT_TRUE(Window().ScaleSelector->Focused()) << QApplication::focusWidget()->metaObject()->className();
    ClickTab(Window().ProfileTabSheet);
    unmodified("the plan's scale visited");
    for (const TModalRequest& request : Responder.Requests)
        EXPECT_EQ(request.Kind, TModalKind::FileOpenDialog) << request.Text;
}

// Two small books as a user keeps them, each with a shown traverse of two
// stations and a hidden one, and a point of known coordinates; the second
// book draws its traverses in another colour and width and computes them
// from the coordinates only. Opened one after the other with Ctrl+O on the
// stations page and on the additional-points page, each comes unmodified:
// no mark in the caption, no question at the next Ctrl+O.
TEST_F(LookedAtBook, OneBookOpenedAfterAnotherComesUnmodified)
{
    const auto save = [this](const std::string& Name, TColor Color, int LineWidth, bool FixedXYZ) {
        TGeodesyBook book;
        for (int i = 1; i <= 2; ++i) {
            TFieldTraverse* traverse = book.AddFieldTraverse();
            traverse->Name = Name + " " + std::to_string(i);
            traverse->AddStation();
            traverse->BeginPoint->Position = {5000, 3000};
            traverse->GetStation(0)->Length = 143.774;
            traverse->Visible = i == 1;
            traverse->Color = Color;
            traverse->LineWidth = LineWidth;
            traverse->FixedXYZ = FixedXYZ;
            auto known = std::make_unique<TKnownAddPoint>(traverse, &book);
            known->Number = "K";
            known->Position = {2000.123, 3000.456};
            traverse->AdditionalPoints.push_back(std::move(known));
        }
        book.SaveToFile(Path(Name + ".vgb"));
        return Path(Name + ".vgb");
    };
    const std::string first = save("Первый", 0xFF0000, 1, false);
    const std::string second = save("Второй", 0x00FF00, 3, true);
    const auto open = [this](const std::string& File) {
        AnswerFile(File);
        Type(Qt::Key_O);
        ASSERT_EQ(Book().Filename, File);
    };
    for (TTabSheet* page : {Window().TraversePointsTabSheet, Window().AddPointsTabSheet}) {
        SCOPED_TRACE(page->Caption());
        open(first);
        ClickTab(page);
        for (const std::string& file : {second, first, second}) {
            open(file);
            ASSERT_EQ(Window().PageControl->ActivePage(), page);
            EXPECT_FALSE(Book().GetModified()) << file;
            EXPECT_EQ(Window().Caption().find(" *"), std::string::npos) << Window().Caption();
        }
        EXPECT_EQ(BookBytes(Book()), [&] {
            TGeodesyBook stored;
            stored.LoadFromFile(second);
            return BookBytes(stored);
        }());
    }
    for (const TModalRequest& request : Responder.Requests)
        EXPECT_EQ(request.Kind, TModalKind::FileOpenDialog) << request.Text;
}

// An open traverse of seven-digit coordinates due north from B, closed on
// E (legs of 200 and 300.7737 m, straight angles): the computed end lies
// 0.0237 m north and 0.0237 m west of E. Worked out and saved at 2
// decimals the closure spreads 0.02 m each way, which leaves the last
// station at X 6105500.7537, Y 7412845.3263. Opened with Ctrl+O while 6
// decimals are in force, the whole 0.0237 m is spread and the last station
// stands on E, with the book unmodified; merged into the window's book by
// "Добавить ходы из файла...", the added traverse closes on E too.
TEST_F(LookedAtBook, ABookOpenedOrMergedIsWorkedOutAtTheDecimalsInForce)
{
    const TOnExit restoreDecimals([] { DefaultNumberPrecision = 2; });
    DefaultNumberPrecision = 2;
    {
        TGeodesyBook book;
        TFieldTraverse& t = *book.AddFieldTraverse();
        t.AddStation();
        t.AimingBeginPoint->Position = {6104900, 7412845.3063};
        t.BeginPoint->Position = {6105000, 7412845.3063};
        t.EndPoint->Position = {6105500.75, 7412845.33};
        t.AimingEndPoint->Position = {6105600.75, 7412845.33};
        const double lengths[] = {200, 300.7737};
        for (int k = 0; k < 2; ++k) {
            t.Stations[size_t(k)]->HorzAngle = M_PI;
            t.Stations[size_t(k)]->Length = lengths[k];
        }
        t.AimingEndPoint->HorzAngle = M_PI;
        t.Recalculate(t.BeginPoint.get());
        ASSERT_NEAR(t.Stations.back()->CorrectedX, 6105500.7537, 1e-6);
        ASSERT_NEAR(t.Stations.back()->CorrectedY, 7412845.3263, 1e-6);
        book.SaveToFile(Path("closed.vgb"));
    }
    DefaultNumberPrecision = 6;
    const auto expectOnE = [this](int Traverse) {
        const TTraversePoint& last = *Book().GetFieldTraverse(Traverse)->Stations.back();
        EXPECT_NEAR(last.CorrectedX, 6105500.75, 1e-6) << Traverse;
        EXPECT_NEAR(last.CorrectedY, 7412845.33, 1e-6) << Traverse;
    };

    AnswerFile(Path("closed.vgb"));
    Window().FocusGrid(Window().FieldTraverseList);
    Type(Qt::Key_O);
    ASSERT_EQ(Book().Filename, Path("closed.vgb"));
    expectOnE(0);
    ExpectSettled(Book());
    EXPECT_FALSE(Book().GetModified());
    EXPECT_EQ(Window().Caption().find(" *"), std::string::npos) << Window().Caption();

    AnswerFile(Path("closed.vgb"));
    Click(Window().AddFieldTraverseFromFile);
    ASSERT_EQ(Book().GetFieldTraverseCount(), 2);
    expectOnE(1);
    ExpectSettled(Book());
    for (const TModalRequest& request : Responder.Requests)
        EXPECT_EQ(request.Kind, TModalKind::FileOpenDialog) << request.Text;
}

} // namespace

// The book window as an automation object: every member of ISurveyEditor
// through the vtable and through IDispatch, the active objects, the display
// settings, the plug-in command list, and the object's life beside the
// window's.

#include "book_window_fixture.h"

#include "error_info_text.h"

#include "controls/grids/rich_grid.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/window/survey_editor_object.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "platform/system/application.h"
#include "platform/widgets/check_list_box.h"
#include "platform/com/class_factory.h"
#include "platform/com/dispatch_client.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/forms/window_handles.h"
#include "survey/additional_point.h"
#include "survey/automation/geodesy_book_object.h"
#include "survey/automation/geodesy_factories.h"
#include "survey/field_traverse.h"
#include "survey/known_add_point.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/book_interface.h"
#include "typelib/library_ids.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"
#include "typelib/type_library.h"

namespace {

// A book of another implementation that claims the handle of a real one.
class TForeignBook : public TAutoObject<IGeodesyBook> {
public:
    // Keeps the handle to report, usually one read from a real book, so the object looks like that
    // book by its handle alone.
    explicit TForeignBook(OLE_HANDLE Claimed) : FClaimed(Claimed) {}
    // Every member but Get_Handle returns E_NOTIMPL, so only the handle makes this book resemble
    // the window's own.
    HRESULT SaveToFile(const WideString&) override { return E_NOTIMPL; }
    HRESULT LoadFromFile(const WideString&) override { return E_NOTIMPL; }
    HRESULT OpenEditor(WordBool, ISurveyEditor**) override { return E_NOTIMPL; }
    HRESULT Get_FieldTraverseCount(int32_t*) override { return E_NOTIMPL; }
    HRESULT Get_FieldTraverses(int32_t, IFieldTraverse**) override { return E_NOTIMPL; }
    HRESULT FieldTraverseByName(const WideString&, IFieldTraverse**) override { return E_NOTIMPL; }
    HRESULT AddFieldTraverse(IFieldTraverse**) override { return E_NOTIMPL; }
    HRESULT DeleteFieldTraverse(int32_t) override { return E_NOTIMPL; }
    HRESULT RemoveFieldTraverse(IFieldTraverse*) override { return E_NOTIMPL; }
    HRESULT Get_Modified(WordBool*) override { return E_NOTIMPL; }
    HRESULT Set_Modified(WordBool) override { return E_NOTIMPL; }
    HRESULT Get_Filename(WideString*) override { return E_NOTIMPL; }
    HRESULT Recalculate() override { return E_NOTIMPL; }
    // Writes the claimed handle without a null check, so Value must point to storage.
    HRESULT Get_Handle(OLE_HANDLE* Value) override
    {
        *Value = FClaimed;
        return S_OK;
    }

private:
    OLE_HANDLE FClaimed;
};

// Each test starts with an open window and that window's editor object in Editor.
// DefaultNumberPrecision and DefaultAngleMode are globals that the editor's puts overwrite, so
// SetUp saves them and TearDown puts them back.
class SurveyEditorObject : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        Editor = Window().GetSurveyEditor();
        // Saved before any test body runs, because Set_NumberPrecision and Set_AngleMode write
        // these globals directly (see the dispatch puts in the member test).
        KeptPrecision = DefaultNumberPrecision;
        KeptAngleMode = DefaultAngleMode;
    }
    void TearDown() override
    {
        // The fixture's reference is dropped before the base TearDown runs.
        Editor = nullptr;
        DefaultNumberPrecision = KeptPrecision;
        DefaultAngleMode = KeptAngleMode;
        BookWindowTest::TearDown();
    }

    // The window's first traverse with three stations, a survey of three
    // points and two additional points, shown in the window.
    void FillBook()
    {
        // A freshly opened window already has traverse 0, so it is not added here; a second
        // traverse, when needed, comes from AddFieldTraverseExecute.
        TFieldTraverse& traverse = *Book().GetFieldTraverse(0);
        for (int i = 0; i < 3; ++i)
            traverse.AddStation();
        TSurvey* survey = traverse.AddSurvey();
        for (int i = 0; i < 3; ++i)
            survey->AddSurveyPoint();
        for (int i = 0; i < 2; ++i)
            AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(&traverse, &Book()));
        // The points are added to the model directly, so the window's lists and grids only show
        // them after this refresh.
        Window().RefreshBook();
    }

    ComPtr<ISurveyEditor> Editor;
    // One byte wide, as the precision keeps only its low byte (300 is stored as 44).
    uint8_t KeptPrecision = 0;
    int8_t KeptAngleMode = 0;
};

TEST_F(SurveyEditorObject, TheWindowKeepsOneObjectAndHandsOutAReferencePerCall)
{
    auto* object = Window().SurveyEditor;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<ISurveyEditor*>(object), Editor.Get());
    const ComPtr<ISurveyEditor> again = Window().GetSurveyEditor();
    EXPECT_EQ(again.Get(), Editor.Get());
    // Two references here, one with the plug-in manager, none in the field.
    EXPECT_EQ(object->AddRef(), 4u);
    object->Release();
}

TEST_F(SurveyEditorObject, EveryMemberIsReachedByNameAndDispid)
{
    // Dispids run from 1 to 17 in the interface's member order; each name must map to exactly its
    // number.
    const std::vector<std::pair<const char16_t*, DISPID>> members{
        {u"GeodesyBook", 1},       {u"Open", 2},           {u"Close", 3},
        {u"NumberPrecision", 4},   {u"AngleMode", 5},      {u"ActiveFieldTraverse", 6},
        {u"ActiveFieldTraversePoint", 7}, {u"ActiveSurvey", 8}, {u"ActiveSurveyPoint", 9},
        {u"ActiveAdditionalPoint", 10},   {u"ActivePage", 11},  {u"Update", 12},
        {u"AddImportTask", 13},    {u"AddExportTask", 14}, {u"AddTask", 15},
        {u"ApplicationHandle", 16}, {u"ZoomToAll", 17}};
    for (const auto& [name, dispid] : members) {
        DISPID found = 0;
        const char16_t* names[] = {name};
        // One name and locale 0; found starts at 0, so a call that leaves it unwritten fails the
        // next check.
        EXPECT_EQ(Editor->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK);
        EXPECT_EQ(found, dispid) << WideToUtf8(name);
    }

    // Property gets, puts and methods reach the same code as the vtable.
    DispatchPut(Editor.Get(), "NumberPrecision", OleVariant(int32_t(3)));
    EXPECT_EQ(DefaultNumberPrecision, 3);
    EXPECT_EQ(DispatchGet(Editor.Get(), "NumberPrecision").AsInt32(), 3);
    DispatchPut(Editor.Get(), "AngleMode", OleVariant(int32_t(AngleModeSeconds)));
    EXPECT_EQ(DispatchGet(Editor.Get(), "AngleMode").AsInt32(), AngleModeSeconds);
    DispatchPut(Editor.Get(), "ActivePage", OleVariant(int32_t(SurveyEditorPagePlan)));
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().PlanTabSheet);
    // The arguments are name, command ID and instance; the instance comes back as unsigned 9.
    DispatchCall(Editor.Get(), "AddTask", {OleVariant(u"Задача"), OleVariant(int32_t(7)), OleVariant(int32_t(9))});
    ASSERT_EQ(Window().PluginCommands.size(), 1u);
    EXPECT_EQ(Window().PluginCommands[0].Name, "Задача");
    EXPECT_EQ(Window().PluginCommands[0].CommandID, 7);
    EXPECT_EQ(Window().PluginCommands[0].Instance, 9u);
    // The dispatch returned for GeodesyBook must query to the very IGeodesyBook of the window's
    // book, not to a copy of it.
    const ComPtr<IGeodesyBook> book = DispatchGet(Editor.Get(), "GeodesyBook").AsDispatch().As<IGeodesyBook>();
    EXPECT_EQ(book, Book().GetComObject());
    DispatchCall(Editor.Get(), "ZoomToAll");
    DispatchCall(Editor.Get(), "Update");
    // Zero here because no main form is set; ApplicationHandleNamesTheMainWindow covers the
    // nonzero case.
    EXPECT_EQ(DispatchGet(Editor.Get(), "ApplicationHandle").AsInt32(), 0);
}

TEST_F(SurveyEditorObject, TheFactoryIsInternalAndMakesAWindowWhenThereIsNone)
{
    const TComClassInfo info = CoClassFactoryInfo(CLSID_SurveyEditor);
    EXPECT_EQ(info.ClassID, CLSID_SurveyEditor);
    EXPECT_EQ(info.ErrorIID, IID_ISurveyEditor);
    EXPECT_EQ(info.Instancing, ciInternal);
    EXPECT_EQ(info.ProgID, "KelvoSurvey.SurveyEditor");
    EXPECT_EQ(GUIDToString(CLSID_SurveyEditor), "{7778102B-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(GUIDToString(IID_ISurveyEditor), "{7778102A-170B-11D7-A13A-0050BF5A903A}");

    // The registration hook is set only while RegisterGeodesyFactories runs, so the editor factory
    // is added this once and no later registration repeats it.
    SurveyEditorFactoryRegistration() = RegisterSurveyEditorFactory;
    RegisterGeodesyFactories();
    SurveyEditorFactoryRegistration() = nullptr;
    TComObjectFactory* factory = ComClassManager().GetFactoryFromClassID(CLSID_SurveyEditor);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->Instancing(), ciInternal);
    // Clients do not reach it.
    void* refused = nullptr;
    // ciInternal instancing keeps the class out of reach of CoCreateInstance, which answers
    // REGDB_E_CLASSNOTREG.
    EXPECT_EQ(CoCreateInstance(CLSID_SurveyEditor, nullptr, IIDOf<IUnknown>(), &refused), REGDB_E_CLASSNOTREG);

    // Both the fixture's reference and the window go first, so CreateInstance has no window and
    // must make a new form.
    Editor = nullptr;
    CloseWindow();
    ComPtr<ISurveyEditor> made;
    ASSERT_EQ(factory->CreateInstance(nullptr, IIDOf<ISurveyEditor>(), reinterpret_cast<void**>(made.ReleaseAndGetAddressOf())),
              S_OK);
    ASSERT_NE(GeodesyBookForm, nullptr);
    EXPECT_EQ(GeodesyBookForm->Adapter, nullptr);
    EXPECT_EQ(GeodesyBookForm->GeodesyBook, nullptr);
    EXPECT_NE(GeodesyBookForm->PluginManager, nullptr);  // FormCreate ran
    // The out pointer is preset to a non-null value, so the null after the call proves
    // Get_GeodesyBook wrote it.
    IGeodesyBook* none = reinterpret_cast<IGeodesyBook*>(1);
    EXPECT_EQ(made->Get_GeodesyBook(&none), S_OK);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(made->Update(), S_OK);
    made = nullptr;
    // The factory is removed so that later tests find no editor factory registered.
    ComClassManager().RemoveFactory(CLSID_SurveyEditor);
}

TEST_F(SurveyEditorObject, ActivePageShowsThePageOfItsIndex)
{
    ASSERT_EQ(Editor->Set_ActivePage(SurveyEditorPageProfile), S_OK);
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().ProfileTabSheet);
    // Preset to a different page, so a Get that leaves page unwritten fails the check.
    SurveyEditorPageConstants page = SurveyEditorPageParameters;
    ASSERT_EQ(Editor->Get_ActivePage(&page), S_OK);
    EXPECT_EQ(page, SurveyEditorPageProfile);
}

// The profile page shown by code is built as when the user picks its tab:
// from the begin point (0, 0) and the station (3, 4), two profile points.
TEST_F(SurveyEditorObject, TheProfilePageShownByCodeIsRebuilt)
{
    TFieldTraverse& traverse = *Book().GetFieldTraverse(0);
    traverse.BeginPoint->Position = {0, 0};
    traverse.BeginPoint->Height = 100;
    traverse.GetStation(0)->Position = {3, 4};
    traverse.GetStation(0)->Height = 101;
    // The profiler is empty until the page is shown, so the 2 afterwards can only come from the
    // rebuild that Set_ActivePage starts.
    ASSERT_EQ(Window().Profiler->GetStationPointCount(), 0);
    ASSERT_EQ(Editor->Set_ActivePage(SurveyEditorPageProfile), S_OK);
    EXPECT_EQ(Window().Profiler->GetStationPointCount(), 2);
}

TEST_F(SurveyEditorObject, ActiveTraverseAndStation)
{
    IFieldTraverse* traverse = nullptr;
    // With no list row selected, Get_ActiveFieldTraverse succeeds and writes null rather than
    // failing.
    Window().FieldTraverseList->SetItemIndex(-1);
    ASSERT_EQ(Editor->Get_ActiveFieldTraverse(&traverse), S_OK);
    EXPECT_EQ(traverse, nullptr);

    // Adds traverse 1 (FillBook fills traverse 0) so that selecting by object has to move the list
    // away from row 0.
    Window().AddFieldTraverseExecute(nullptr);
    FillBook();
    TFieldTraverse& second = *Book().GetFieldTraverse(1);
    second.AddStation();
    second.AddStation();
    ASSERT_EQ(Editor->Set_ActiveFieldTraverse(ComObjectAs<IFieldTraverse>(&second).Get()), S_OK);
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 1);
    ASSERT_EQ(Editor->Get_ActiveFieldTraverse(&traverse), S_OK);
    ASSERT_NE(traverse, nullptr);
    EXPECT_EQ(ComPtr<IFieldTraverse>(traverse), ComObjectAs<IFieldTraverse>(&second));
    // The Get hands out an AddRef'd raw pointer, so each one in these tests is released by hand.
    traverse->Release();

    // A station of the first traverse: its traverse first, then its row.
    TTraversePoint* station = Book().GetFieldTraverse(0)->GetStation(2);
    // The station belongs to traverse 0 while traverse 1 is selected, so the put must switch
    // traverses before it picks row 4 of the stations grid.
    ASSERT_EQ(Editor->Set_ActiveFieldTraversePoint(station->GetComObject().Get()), S_OK);
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 0);
    EXPECT_EQ(Window().PointsRichGrid->Row(), 4);
    IGeoPoint* point = nullptr;
    ASSERT_EQ(Editor->Get_ActiveFieldTraversePoint(&point), S_OK);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(ComPtr<IGeoPoint>(point), station->GetComObject());
    point->Release();
}

TEST_F(SurveyEditorObject, ActiveSurveyAndSurveyPoint)
{
    FillBook();
    // The surveys list is filled by hand so the survey can be found there by Set_ActiveSurvey.
    Window().FillSurveysList();
    TSurvey& survey = *Book().GetFieldTraverse(0)->GetSurvey(0);
    ASSERT_EQ(Editor->Set_ActiveSurvey(ComObjectAs<ISurvey>(&survey).Get()), S_OK);
    ISurvey* active = nullptr;
    ASSERT_EQ(Editor->Get_ActiveSurvey(&active), S_OK);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(ComPtr<ISurvey>(active), ComObjectAs<ISurvey>(&survey));
    active->Release();

    // The grid shows one row per point.
    Window().SurveyPointRichGrid->SetRowCount(survey.GetSurveyPointCount());
    Window().SurveyPointRichGrid->SetRow(0);
    ISurveyPoint* point = nullptr;
    ASSERT_EQ(Editor->Get_ActiveSurveyPoint(&point), S_OK);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(ComPtr<ISurveyPoint>(point), ComObjectAs<ISurveyPoint>(survey.GetSurveyPoint(0)));
    point->Release();
    ASSERT_EQ(Editor->Set_ActiveSurveyPoint(ComObjectAs<ISurveyPoint>(survey.GetSurveyPoint(2)).Get()), S_OK);
    EXPECT_EQ(Window().SurveyPointRichGrid->Row(), 2);
}

TEST_F(SurveyEditorObject, ActiveAdditionalPoint)
{
    FillBook();
    TFieldTraverse& traverse = *Book().GetFieldTraverse(0);
    TListItems& items = Window().AddPointsListView->Items();
    // The list view gets one item per additional point (two after FillBook) so that index 1 exists
    // to select.
    while (items.Count() < traverse.GetAdditionalPointCount())
        items.Add();
    ASSERT_EQ(Editor->Set_ActiveAdditionalPoint(ComObjectAs<IAdditionalPoint>(traverse.GetAdditionalPoint(1)).Get()),
              S_OK);
    IAdditionalPoint* point = nullptr;
    ASSERT_EQ(Editor->Get_ActiveAdditionalPoint(&point), S_OK);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(ComPtr<IAdditionalPoint>(point), ComObjectAs<IAdditionalPoint>(traverse.GetAdditionalPoint(1)));
    point->Release();
    // A null additional point is accepted with S_OK, unlike the null survey, station and traverse
    // puts, which fail.
    EXPECT_EQ(Editor->Set_ActiveAdditionalPoint(nullptr), S_OK);
}

TEST_F(SurveyEditorObject, TheBookPut)
{
    TGeodesyBook* own = &Book();
    // Putting the window's current book keeps the same TGeodesyBook instead of rebuilding it.
    ASSERT_EQ(Editor->Set_GeodesyBook(own->GetComObject().Get()), S_OK);
    EXPECT_EQ(&Book(), own);

    // A client's book goes to the window, which frees its own.
    ComPtr<IGeodesyBook> client = MakeComObject<TCGeodesyBook>();
    IFieldTraverse* added = nullptr;
    ASSERT_EQ(client->AddFieldTraverse(&added), S_OK);
    added->Release();
    ASSERT_EQ(Editor->_Set_GeodesyBook(client.GetAddressOf()), S_OK);
    EXPECT_EQ(Book().GetComObject(), client);
    EXPECT_EQ(Window().FieldTraverseList->Count(), 1);
}

TEST_F(SurveyEditorObject, NilForeignAndDetachedObjectsAreRefusedWithNothingChanged)
{
    FillBook();
    TGeodesyBook* own = &Book();
    OLE_HANDLE handle = 0;
    // The foreign book reports the same handle as the window's book, so a handle alone would not
    // tell them apart.
    own->GetComObject()->Get_Handle(&handle);
    const ComPtr<IGeodesyBook> foreign = MakeComObject<TForeignBook>(handle);
    // The traverse is added and deleted again; the ComPtr keeps its automation object alive after
    // its data went, and the book is back to one traverse.
    const ComPtr<IFieldTraverse> detached = [&] {
        Window().AddFieldTraverseExecute(nullptr);
        const ComPtr<IFieldTraverse> object = ComObjectAs<IFieldTraverse>(Book().GetFieldTraverse(1));
        Window().DelFieldTraverseExecute(nullptr);
        return object;
    }();
    // Row 0 is set so each case can check that a refused call moved nothing.
    Window().FieldTraverseList->SetItemIndex(0);

    struct Case {
        const char* What;
        std::function<HRESULT()> Call;
    };
    const std::vector<Case> cases{
        {"nil book", [&] { return Editor->Set_GeodesyBook(nullptr); }},
        {"foreign book", [&] { return Editor->Set_GeodesyBook(foreign.Get()); }},
        {"nil traverse", [&] { return Editor->Set_ActiveFieldTraverse(nullptr); }},
        {"detached traverse", [&] { return Editor->Set_ActiveFieldTraverse(detached.Get()); }},
        {"nil station", [&] { return Editor->Set_ActiveFieldTraversePoint(nullptr); }},
        {"nil survey", [&] { return Editor->Set_ActiveSurvey(nullptr); }},
        {"nil survey point", [&] { return Editor->Set_ActiveSurveyPoint(nullptr); }},
        {"null putref", [&] { return Editor->_Set_GeodesyBook(nullptr); }},
    };
    for (const Case& c : cases) {
        // Each refusal must fail and leave the book, the selected row and the traverse count as
        // they were.
        EXPECT_TRUE(FAILED(c.Call())) << c.What;
        EXPECT_EQ(&Book(), own) << c.What;
        EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 0) << c.What;
        EXPECT_EQ(Book().GetFieldTraverseCount(), 1) << c.What;
    }
    // The comma operator makes the put run first, then reads the error description it left behind.
    EXPECT_EQ((Editor->Set_ActiveFieldTraverse(detached.Get()), LastErrorDescription()),
              "Объект автоматизации отсоединён: его данные удалены");
}

TEST_F(SurveyEditorObject, CommandsAreListedInCallOrder)
{
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(Editor->AddImportTask(u"Импорт " + Utf8ToWide(std::to_string(i)), i, 5), S_OK);
    ASSERT_EQ(Editor->AddTask(u"Задача", 4, 5), S_OK);
    std::vector<int> kinds;
    for (const TPluginComand& command : Window().PluginCommands)
        kinds.push_back(command.Kind);
    // Kind 0 marks an import and 2 a task, listed in the order the calls came; index 2 is the
    // third import.
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(Window().PluginCommands[2].Name, "Импорт 3");
    EXPECT_EQ(Window().PluginCommands[2].CommandID, 3);
}

TEST_F(SurveyEditorObject, DisplaySettingsKeepTheirLowByte)
{
    // 300 is 0x12C; the low byte 0x2C is 44, the value the put stores.
    int32_t value = 300;  // 0x12C
    ASSERT_EQ(Editor->Set_NumberPrecision(&value), S_OK);
    EXPECT_EQ(DefaultNumberPrecision, 44);
    // A null pointer returns E_POINTER and leaves the stored 44 unchanged.
    EXPECT_EQ(Editor->Set_NumberPrecision(nullptr), E_POINTER);
    EXPECT_EQ(DefaultNumberPrecision, 44);
    // 200 is above 127 and still reads back as 200, so the get treats the byte as unsigned.
    DefaultNumberPrecision = 200;
    ASSERT_EQ(Editor->Get_NumberPrecision(&value), S_OK);
    EXPECT_EQ(value, 200);

    // 255 is not a valid angle mode; it is accepted, and the get then reports AngleModeDefault.
    ASSERT_EQ(Editor->Set_AngleMode(static_cast<AngleModeConstants>(255)), S_OK);
    AngleModeConstants mode = AngleModeSeconds;
    ASSERT_EQ(Editor->Get_AngleMode(&mode), S_OK);
    EXPECT_EQ(mode, AngleModeDefault);
}

TEST_F(SurveyEditorObject, ApplicationHandleNamesTheMainWindow)
{
    // Preset to -1 so the check shows the call wrote 0.
    OLE_HANDLE handle = -1;
    ASSERT_EQ(Editor->Get_ApplicationHandle(&handle), S_OK);
    EXPECT_EQ(handle, 0);  // the window here is not the main form
    // Made the main form, the window gets a nonzero handle that FindWindowByHandle maps back to
    // it; the field is reset afterwards so later tests see no main form.
    Application()->MainForm = &Window();
    ASSERT_EQ(Editor->Get_ApplicationHandle(&handle), S_OK);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(FindWindowByHandle(uint32_t(handle)), &Window());
    Application()->MainForm = nullptr;
}

TEST_F(SurveyEditorObject, AfterTheWindowWentWindowMembersFailAndSettingsWork)
{
    // The window closes while Editor still holds the object, so the members below run against an
    // object without its window.
    CloseWindow();
    IGeodesyBook* book = nullptr;
    SurveyEditorPageConstants page{};
    const std::vector<std::pair<const char*, std::function<HRESULT()>>> window{
        {"GeodesyBook", [&] { return Editor->Get_GeodesyBook(&book); }},
        {"Open", [&] { return Editor->Open(0); }},
        {"Close", [&] { return Editor->Close(); }},
        {"ActivePage", [&] { return Editor->Get_ActivePage(&page); }},
        {"Update", [&] { return Editor->Update(); }},
        {"AddImportTask", [&] { return Editor->AddImportTask(u"Импорт", 1, 1); }},
        {"ZoomToAll", [&] { return Editor->ZoomToAll(); }},
    };
    for (const auto& [name, call] : window) {
        EXPECT_TRUE(FAILED(call())) << name;
        // Every member that needs the window fails with the same description set by the failing
        // call.
        EXPECT_EQ(LastErrorDescription(), "Окно геодезического редактора закрыто") << name;
    }
    int32_t precision = 5;
    // Precision and the application handle do not depend on the window, so they keep working after
    // it closed.
    EXPECT_EQ(Editor->Set_NumberPrecision(&precision), S_OK);
    EXPECT_EQ(DefaultNumberPrecision, 5);
    OLE_HANDLE handle = -1;
    EXPECT_EQ(Editor->Get_ApplicationHandle(&handle), S_OK);
}

TEST_F(SurveyEditorObject, AnOldObjectLeavesALaterWindowsFieldAlone)
{
    CloseWindow();
    OpenWindow();
    const ComPtr<ISurveyEditor> current = Window().GetSurveyEditor();
    ASSERT_NE(current.Get(), Editor.Get());
    // Releasing the old object must not clear the new window's SurveyEditor field, which still
    // holds the new window's own object.
    Editor = nullptr;  // the old object dies now
    EXPECT_EQ(static_cast<ISurveyEditor*>(Window().SurveyEditor), current.Get());
}

} // namespace

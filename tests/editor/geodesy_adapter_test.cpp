/*
 * Checks the book window's adapter to a host view: the inert answers of a plain adapter, and how a
 * host with map storage, a dock mode and a menu item changes the window's menus, docking and
 * stored settings. It also covers how OpenEditor keeps or replaces a book, how a book's automation
 * object opens the window through the adapter factory, the coordinate conversions between a host
 * view and the plan, and the swap of the host view's after-draw handler. GeodesyAdapterFactory()
 * is global state shared with the other tests, so every test that sets it puts nullptr back when
 * done.
 */
#include "book_window_fixture.h"

#include "containers/composition.h"
#include "containers/container.h"
#include "foundation/storage/storage.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_list_box.h"
#include "platform/forms/menus.h"
#include "platform/widgets/tool_button.h"
#include "survey/automation/geodesy_book_object.h"
#include "survey/field_traverse.h"
#include "typelib/book_interface.h"
#include "typelib/editor_interface.h"
#include "typelib/measuring_interfaces.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The 22 hooks of a plain adapter answer with their inert defaults.
TEST(GeodesyAdapterHooks, DefaultsAreInert)
{
    TGeodesyAdapter adapter;
    TPoint3D point{1, 2, 3};
    std::string text = "x";
    const TModelPoint segment[2] = {{0, 0}, {1, 1}};
    // Each hook's answer is turned into a string so answers of different types fit one table; "-"
    // marks void hooks, where only the call is checked.
    struct TCase {
        const char* Hook;
        std::function<std::string()> Answer;
        std::string Expected;
    };
    const std::vector<TCase> cases = {
        {"HasSelectedFeatures", [&] { return std::to_string(adapter.HasSelectedFeatures()); }, "0"},
        {"GetSelectedPointCount", [&] { return std::to_string(adapter.GetSelectedPointCount()); }, "0"},
        {"GetSelectedPoint",
         [&] {
             // The point starts at (1, 2, 3); a sum of 0 shows that all three coordinates were
             // overwritten with zero.
             adapter.GetSelectedPoint(0, point);
             return std::to_string(point.X + point.Y + point.Z);
         },
         "0.000000"},
        {"CanCreateFigure", [&] { return std::to_string(adapter.CanCreateFigure(1)); }, "0"},
        {"PlaceSurveyPoints", [&] { adapter.PlaceSurveyPoints(nullptr, 0); return std::string("-"); }, "-"},
        {"CreateSegment", [&] { adapter.CreateSegment(nullptr, 3, segment); return std::string("-"); }, "-"},
        {"CreateFigure", [&] { adapter.CreateFigure(nullptr, 2, nullptr); return std::string("-"); }, "-"},
        {"GetDockMode", [&] { return std::to_string(adapter.GetDockMode()); }, "0"},
        {"Dock", [&] { adapter.Dock(2); return std::string("-"); }, "-"},
        {"QueryHostValue", [&] { return std::to_string(adapter.QueryHostValue()); }, "0"},
        {"HasMapStorage", [&] { return std::to_string(adapter.HasMapStorage()); }, "0"},
        {"GetLoadFromMapCaption", [&] { adapter.GetLoadFromMapCaption(text); return text; },
         "Загрузить, сохраненные в карте"},
        {"GetSaveToMapCaption", [&] { adapter.GetSaveToMapCaption(text); return text; }, "Сохранить в карте"},
        {"GetMapStreams", [&] { return std::to_string(adapter.GetMapStreams() == nullptr); }, "1"},
        {"GetMapName", [&] { adapter.GetMapName(text); return text; }, "@"},
        {"NotifyHost", [&] { adapter.NotifyHost(); return std::string("-"); }, "-"},
        {"GetHostMenuItem", [&] { return std::to_string(adapter.GetHostMenuItem() == nullptr); }, "1"},
        {"AddDialogControls", [&] { return std::to_string(adapter.AddDialogControls(nullptr, true)); }, "0"},
        {"AddConstructedPoint", [&] { adapter.AddConstructedPoint({1, 2}); return std::string("-"); }, "-"},
        {"DrawConstructionLine", [&] { adapter.DrawConstructionLine({0, 0}, {1, 1}, true); return std::string("-"); },
         "-"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Hook);
        EXPECT_EQ(c.Answer(), c.Expected);
    }
    // The two screen conversions go through the host view's transformator.
    TContainer host(nullptr);
    host.SetBounds(0, 0, 200, 100);
    adapter.SetHostContainer(&host);
    TPoint device;
    adapter.ModelToScreen({10, 20}, device);
    EXPECT_EQ(device, host.GetTransformator(0).ModelPointToDevice({10, 20}));
    TModelPoint model;
    adapter.ScreenToModel(device, model);
    // Screen points are device coordinates, so the round trip is held to one device unit expressed
    // in model units, 1 / ViewScale.
    EXPECT_NEAR(model.X, 10, 1 / host.ViewScale());
    adapter.SetHostContainer(nullptr);
}

// A host that keeps books in its map, docks on the right and gives a menu
// item for the window's menus; it records what the window asks.
class TRecordingHost : public TGeodesyAdapter {
public:
    // The item is only pointed to; Docked records every mode the window asks the host to dock
    // with, in order.
    explicit TRecordingHost(TMenuItem* Item) : Item(Item) {}
    bool HasMapStorage() override { return true; }
    uint8_t GetDockMode() override { return 2; }
    void Dock(uint8_t Mode) override { Docked.push_back(Mode); }
    TMenuItem* GetHostMenuItem() override { return Item; }

    TMenuItem* Item;
    std::vector<int> Docked;
};

using GeodesyAdapter_ = BookWindowTest;

TEST_F(GeodesyAdapter_, AHostTakesTheMenusAndShowsTheMapCommands)
{
    // The host's item starts with one entry of its own; after opening, the window's menus are
    // expected in front of it.
    TMainMenu hostMenu(nullptr);
    auto* hostItem = new TMenuItem(&hostMenu);
    hostItem->SetCaption("Журнал");
    hostMenu.Items()->Add(hostItem);
    auto* own = new TMenuItem(&hostMenu);
    own->SetCaption("Свой пункт");
    hostItem->Add(own);
    auto host = std::make_shared<TRecordingHost>(hostItem);
    // A client's book, taken over by the window when the client opens it.
    ComPtr<IGeodesyBook> client = MakeComObject<TCGeodesyBook>();
    IFieldTraverse* added = nullptr;
    // Under the COM out-pointer convention the returned traverse holds a reference, which is
    // released at once.
    ASSERT_EQ(client->AddFieldTraverse(&added), S_OK);
    added->Release();
    // The factory must be set before the client opens the editor and is reset right after, so
    // later tests get no recording host.
    GeodesyAdapterFactory() = [host] { return host; };
    ComPtr<ISurveyEditor> editor;
    ASSERT_EQ(client->OpenEditor(false, editor.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(editor, Window().GetSurveyEditor());
    GeodesyAdapterFactory() = nullptr;
    TGeodesyBookForm& form = Window();
    EXPECT_EQ(form.GeodesyBook->GetComObject().Get(), client.Get());
    // With a host menu item the window keeps no menu bar of its own and no coordinate system
    // separator.
    EXPECT_EQ(form.Menu(), nullptr);
    EXPECT_EQ(form.MainMenu, nullptr);
    EXPECT_EQ(form.ToolButtonCoordinateSystemSeparator, nullptr);
    std::vector<std::string> captions;
    for (int i = 0; i < hostItem->Count(); ++i)
        captions.push_back(hostItem->Items(i)->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"Файл", "Журнал", "Задачи", "Свой пункт"}));
    EXPECT_EQ(form.BorderStyle(), bsSizeToolWin);
    for (TAction* action : {form.SaveToStream, form.OpenFromStream, form.SavedToStreamPrp})
        EXPECT_TRUE(action->Visible());
    EXPECT_EQ(form.Adapter, host);
    EXPECT_EQ(host->Form(), &form);
    // Opening docks once with mode 0.
    EXPECT_EQ(host->Docked, std::vector<int>{0});
    EXPECT_EQ(form.FieldTraverseList->Items(), std::vector<std::string>{"Ход № 1"});

    // A stored DockMode of 7 leads ShowEditor to dock with 3, and saving writes the host's dock
    // mode, 2, not the stored value.
    form.Storage->WriteInteger("DockMode", 7);
    form.ShowEditor(false);
    EXPECT_EQ(host->Docked, (std::vector<int>{0, 3}));
    form.StorageSave(nullptr);
    EXPECT_EQ(form.Storage->ReadInteger("DockMode", -1), 2);
    // Closing the window clears the host's form; the client book is released only afterwards.
    CloseWindow();
    EXPECT_EQ(host->Form(), nullptr);
    client = nullptr;
}

TEST_F(GeodesyAdapter_, WithoutAHostItemTheWindowHasNoMenuBar)
{
    // A plain adapter has no menu item and no map storage, so the window has no menu bar and the
    // map stream actions stay hidden.
    auto adapter = std::make_shared<TGeodesyAdapter>();
    adapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, false);
    EXPECT_EQ(Window().Menu(), nullptr);
    EXPECT_EQ(Window().MainMenu, nullptr);
    EXPECT_EQ(Window().MenuItemCoordinateSystem, nullptr);
    for (TAction* action : {Window().SaveToStream, Window().OpenFromStream, Window().SavedToStreamPrp})
        EXPECT_FALSE(action->Visible());
}

// A filled book is kept; an empty one gives way to a new book with one
// traverse; the window's own book stays (and is not freed).
TEST_F(GeodesyAdapter_, OpenEditorKeepsOrReplacesTheBook)
{
    OpenWindow();
    auto filled = std::make_unique<TGeodesyBook>();
    filled->AddFieldTraverse()->Name = "Съемочный";
    filled->AddFieldTraverse()->Name = "Теодолитный";
    TGeodesyBook* filledBook = filled.get();
    GeodesyAdapter->OpenEditor(std::move(filled), false, true, true);
    EXPECT_EQ(&Book(), filledBook);
    EXPECT_EQ(Window().FieldTraverseList->Items(), (std::vector<std::string>{"Съемочный", "Теодолитный"}));

    // An empty book is replaced by a new one holding a single traverse.
    GeodesyAdapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
    EXPECT_NE(&Book(), filledBook);
    ASSERT_EQ(Book().GetFieldTraverseCount(), 1);
    EXPECT_EQ(Book().GetFieldTraverse(0)->Name, "Ход № 1");

    TGeodesyBook* own = &Book();
    // Passing the window's own book by reference keeps it as is, with its one traverse.
    GeodesyAdapter->OpenEditor(*own, false, true, true);
    EXPECT_EQ(&Book(), own);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 1);
}

// A book's automation object opens the window through its factory's
// adapter and gets the window's interface; the adapter stays the object's
// after the window is gone.
TEST_F(GeodesyAdapter_, TheBooksAutomationObjectOpensTheWindow)
{
    OpenWindow();
    // CreateGeodesyAdapter gives the automation object a new adapter, not the fixture's one.
    GeodesyAdapterFactory() = CreateGeodesyAdapter;
    ComPtr<IGeodesyBook> client = MakeComObject<TCGeodesyBook>();
    ComPtr<ISurveyEditor> editor;
    EXPECT_EQ(client->OpenEditor(false, editor.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(Window().Adapter, GeodesyAdapter);
    // The client's book is shown as it is, empty.
    EXPECT_EQ(Book().GetFieldTraverseCount(), 0);
    // The window is closed before the client is released and the factory is reset.
    CloseWindow();
    client = nullptr;
    GeodesyAdapterFactory() = nullptr;
}

// Points move from the host view (composition rotated by r) to the plan
// (axes X up, Y right, rotated by t) and back.
TEST(GeodesyAdapterConversions, HostAndPlanAreExactInverses)
{
    // Two different, opposite-signed angles, so a mix-up between the host's and the plan's
    // rotation would show in the results.
    const double r = 0.3, t = -0.7;
    TContainer host(nullptr), plan(nullptr);
    host.SetBounds(0, 0, 400, 300);
    plan.SetBounds(0, 0, 400, 300);
    TComposition composition;
    composition.SetSystemAxesRotation(r);
    host.SetComposition(&composition);
    plan.SetSystemAxes(saXup_Yright);
    plan.SetSystemAxesRotation(t);

    const TModelPoint p{1234.5, -678.25};
    TModelPoint q;
    HostPointToPlan(host, plan, p, q);
    // Host flat: P turned by +r; turned back by -r and on by t it is the
    // plan's flat point, which the plan reads in X-up, Y-right axes.
    const TFlatPoint hostFlat = host.GetTransformator(0).ModelPointToFlat(p);
    EXPECT_NEAR(hostFlat.X, p.X * std::cos(r) - p.Y * std::sin(r), 1e-9);
    EXPECT_NEAR(hostFlat.Y, p.X * std::sin(r) + p.Y * std::cos(r), 1e-9);
    const TFlatPoint planFlat = plan.GetTransformator(0).ModelPointToFlat(q);
    EXPECT_NEAR(planFlat.X, p.X * std::cos(t) - p.Y * std::sin(t), 1e-9);
    EXPECT_NEAR(planFlat.Y, p.X * std::sin(t) + p.Y * std::cos(t), 1e-9);
    // The plan's X-up, Y-right axes swap the coordinates: p = (1234.5, -678.25) becomes q =
    // (-678.25, 1234.5).
    EXPECT_NEAR(q.X, p.Y, 1e-9);
    EXPECT_NEAR(q.Y, p.X, 1e-9);

    TModelPoint back;
    PlanPointToHost(plan, host, q, back);
    EXPECT_NEAR(back.X, p.X, 1e-9);
    EXPECT_NEAR(back.Y, p.Y, 1e-9);
    // With the same container on both sides the conversion is the identity, so exact equality is
    // expected.
    HostPointToPlan(plan, plan, p, q);
    EXPECT_EQ(q.X, p.X);
    EXPECT_EQ(q.Y, p.Y);
    // The composition is declared after the host and destroyed first, so it is detached here.
    host.SetComposition(nullptr);
}

// Attaching a host view moves its after-content-draw handler into the
// window; detaching gives it back, also when it had none.
TEST_F(GeodesyAdapter_, TheHostViewsHandlerIsSwapped)
{
    OpenWindow();
    TContainer view(nullptr);
    int ownDraws = 0;
    view.OnAfterContentDraw = [&](TObject*) { ++ownDraws; };
    GeodesyAdapter->SetHostContainer(&view);
    EXPECT_EQ(Window().GetHostContainer(), &view);
    ASSERT_TRUE(Window().SavedHostAfterContentDraw);
    // Calling the view's handler now runs the window's, not the view's own.
    view.OnAfterContentDraw(&view);
    EXPECT_EQ(ownDraws, 0);
    TModelPoint p{5, 6};
    // The conversion on an attached view only has to run; its result is not checked.
    GeodesyAdapter->HostToPlan(p);
    GeodesyAdapter->SetHostContainer(nullptr);
    ASSERT_TRUE(view.OnAfterContentDraw);
    // Detaching gives the view's own handler back, so the count rises to 1.
    view.OnAfterContentDraw(&view);
    EXPECT_EQ(ownDraws, 1);

    TContainer bare(nullptr);
    GeodesyAdapter->SetHostContainer(&bare);
    // A view without a handler gets one while attached, and has none again after detaching.
    EXPECT_TRUE(bare.OnAfterContentDraw);
    GeodesyAdapter->SetHostContainer(nullptr);
    EXPECT_FALSE(bare.OnAfterContentDraw);

    // Without a host view the in-place conversions leave the points alone.
    TModelPoint points[2] = {{1, 2}, {3, 4}};
    GeodesyAdapter->HostToPlanPoints(points, 2);
    GeodesyAdapter->PlanToHostPoints(points, 2);
    EXPECT_EQ(points[1].X, 3);
    EXPECT_EQ(points[1].Y, 4);
}

} // namespace

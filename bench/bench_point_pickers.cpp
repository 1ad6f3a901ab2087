// The point pickers of the book window on a book whose first survey holds
// N pickets, as a user opens them: the standing-point picker of the second
// survey ("Точка стояния" in "Параметры съемки"), the point-1 picker of a
// "Прямая угловая засечка" linked to the last picket, and the picker of a
// survey showing that last picket as its standing point once the picker
// holds every point. Each runs at 5,000 and 50,000 pickets; the time must
// grow no faster than the pickets do (the fitted complexity is O(N)).

#include <benchmark/benchmark.h>

#include "controls/trees/tree_selector.h"
#include "editor/additional_points/intersection_editor.h"
#include "editor/additional_points/point_selectors.h"
#include "open_book_window.h"
#include "time_each.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/panel.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_add_point.h"
#include "survey/survey.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The add action of "Прямая угловая засечка" among the window's add actions.
constexpr int AngularIntersectionAction = 5;

// One traverse of two stations with a survey of Pickets pickets and one of
// a single picket, both standing on the begin point.
std::unique_ptr<TGeodesyBook> PickerBook(int Pickets)
{
    auto book = std::make_unique<TGeodesyBook>();
    TFieldTraverse* t = book->AddFieldTraverse();
    t->AimingBeginPoint->Position = {-100, 0};
    t->BeginPoint->Position = {0, 0};
    while (t->GetStationCount() < 2) {
        TTraversePoint* s = t->AddStation();
        s->HorzAngle = M_PI;
        s->Length = 100;
    }
    for (int count : {Pickets, 1}) {
        TSurvey* survey = t->AddSurvey();
        survey->SetFromStation(t->BeginPoint.get());
        survey->AimingStation = t->AimingBeginPoint.get();
        for (int k = 0; k < count; ++k) {
            TSurveyPoint* p = survey->AddSurveyPoint();
            p->SetNumber(std::to_string(k + 1));
            p->HorzAngle = (k % 360) * M_PI / 180;
            p->Length = 20 + k % 40;
        }
    }
    t->Recalculate(t->BeginPoint.get());
    return book;
}

class TPickerWindow : public TWorkingBookWindow {
public:
    explicit TPickerWindow(int Pickets) : TWorkingBookWindow(PickerBook(Pickets)) {}
    TFieldTraverse& Traverse() { return *Form().GeodesyBook->GetFieldTraverse(0); }
    TSurveyPoint* LastPicket()
    {
        TSurvey& survey = *Traverse().GetSurvey(0);
        return survey.GetSurveyPoint(survey.GetSurveyPointCount() - 1);
    }

    // "Параметры съемки" of the second survey.
    TTreeSelector& StandingPointPicker()
    {
        Form().PageControl->SetActivePage(Form().SurveysTabSheet);
        TCustomListView& list = *Form().SurveysListView;
        list.SetSelected(list.Items().Item(1));
        Application()->ProcessMessages();
        return *Form().SurveyFromPointComboEdit;
    }
    // The point-1 picker of a new "Прямая угловая засечка" on "Засечки",
    // its point 1 linked to the last picket.
    TTreeSelector& IntersectionPicker()
    {
        Form().PageControl->SetActivePage(Form().AddPointsTabSheet);
        Form().AddPointActions[AngularIntersectionAction]->Execute();
        Form().AddPointsListView->EndEditing(true);
        auto& point = static_cast<TIntersectionAddPoint&>(
            *Traverse().GetAdditionalPoint(Traverse().GetAdditionalPointCount() - 1));
        point.SetRangeLinkToPoint(0, LastPicket());
        Application()->ProcessMessages();
        TPanel* panel = Form().AddPointPanel;
        for (int i = 0; panel && i < panel->ComponentCount(); ++i)
            if (auto* editor = dynamic_cast<TIntersectionForm*>(panel->Components(i)))
                return *editor->TreeSelector1;
        std::abort();
    }
};

// The picker dropped down as its arrow drops it, and shown.
void Open(TTreeSelector& Picker)
{
    Picker.DropDown();
    Application()->ProcessMessages();
}

void Close(TTreeSelector& Picker)
{
    Picker.CloseUp(false);
    Application()->ProcessMessages();
}

// The survey's picker fills its tree anew at each drop-down.
void BM_StandingPointPicker(benchmark::State& state)
{
    TPickerWindow window(int(state.range(0)));
    TTreeSelector& picker = window.StandingPointPicker();
    TimeEach(state, [&] { Close(picker); }, [&] { Open(picker); });
    Close(picker);
}
BENCHMARK(BM_StandingPointPicker)->Apply(AtFiveAndFiftyThousand);

// The editor's picker fills its tree while it shows only the linked point,
// as it does when first dropped down after the editor was shown.
void BM_AddPointPicker(benchmark::State& state)
{
    TPickerWindow window(int(state.range(0)));
    TTreeSelector& picker = window.IntersectionPicker();
    TimeEach(
        state,
        [&] {
            Close(picker);
            picker.TreeView()->Items().Clear();
        },
        [&] { Open(picker); });
    Close(picker);
}
BENCHMARK(BM_AddPointPicker)->Apply(AtFiveAndFiftyThousand);

// The filled picker of a survey showing the last picket as its standing
// point, as the survey is shown.
void BM_ShowLinkedLastPoint(benchmark::State& state)
{
    TPickerWindow window(int(state.range(0)));
    TTreeSelector& picker = window.StandingPointPicker();
    Open(picker);
    Close(picker);
    TSurveyPoint* last = window.LastPicket();
    TimeEach(
        state, [&] { picker.ShowNode(nullptr); },
        [&] { ShowLinkedPoint(picker, last, &window.Traverse()); });
}
BENCHMARK(BM_ShowLinkedLastPoint)->Apply(AtFiveAndFiftyThousand);

} // namespace

BENCHMARK_MAIN();

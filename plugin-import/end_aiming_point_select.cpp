#include "plugin-import/end_aiming_point_select.h"

#include "platform/text/float_text.h"
#include "platform/text/text_case.h"
#include "plugin-import/book_access.h"
#include "plugin-import/end_aiming_point_form.h"
#include "typelib/point_interfaces.h"

namespace {

// A drop-down list of the form: entry texts and their choices.
struct TChoiceList {
    std::vector<std::string> Items{"(нет)"};
    std::vector<int> Choices{0};
    int ItemIndex = 0;

    void Add(std::string Item, int Choice)
    {
        Items.push_back(std::move(Item));
        Choices.push_back(Choice);
    }

    // The first entry reading Text, letter case ignored; -1 when none.
    int IndexOf(const std::string& Text) const
    {
        const std::string key = AnsiUpperCase(Text);
        for (size_t i = 0; i < Items.size(); ++i)
            if (AnsiUpperCase(Items[i]) == key)
                return static_cast<int>(i);
        return -1;
    }

    // Selects the entry reading Text, when there is one.
    bool Select(const std::string& Text)
    {
        const int index = IndexOf(Text);
        if (index >= 0)
            ItemIndex = index;
        return index >= 0;
    }

    // The choice of the selected entry: NoPointChoice for "(нет)".
    int Choice() const { return ItemIndex == 0 ? NoPointChoice : Choices[ItemIndex]; }

    // The list's points of Survey, each by its number.
    void AddSurveyPoints(ISurvey* Survey)
    {
        if (Survey == nullptr)
            return;
        const int count = OleGet(Survey, &ISurvey::Get_SurveyPointCount);
        for (int j = 0; j < count; ++j)
            Add(NumberOf(OleGet(Survey, &ISurvey::Get_SurveyPoints, j).Get()), j);
    }
};

// The proposed end aiming point: an entry named like a station of the
// traverse other than the last survey's own, else like a point that another
// survey observed.
void ProposeEndPoint(TChoiceList& List, IFieldTraverse* Traverse, ISurvey* LastSurvey)
{
    const ComPtr<IGeoPoint> lastStanding = OleGet(LastSurvey, &ISurvey::Get_FromStation);
    const int stations = StationCountOf(Traverse);
    for (int i = 0; i < stations; ++i) {
        const ComPtr<IFieldTraversePoint> station = StationOf(Traverse, i);
        if (lastStanding && SamePoint(station.Get(), lastStanding.Get()))
            continue;
        if (List.Select(NumberOf(station.Get())))
            break;
    }
    if (List.ItemIndex != 0)
        return;
    const int surveys = SurveyCountOf(Traverse);
    for (int s = 0; s < surveys; ++s) {
        const ComPtr<ISurvey> survey = SurveyOf(Traverse, s);
        if (SameMeasuring(survey.Get(), LastSurvey))
            continue;
        const int count = OleGet(survey, &ISurvey::Get_SurveyPointCount);
        for (int j = 0; j < count; ++j)
            if (List.Select(NumberOf(OleGet(survey, &ISurvey::Get_SurveyPoints, j).Get())))
                return;
    }
}

// The list's selection as the user left it in Fields; a hidden list keeps
// its own.
void ReadSelection(TChoiceList& List, bool Visible, const TFormFields& Fields, const std::string& Index)
{
    if (Visible)
        List.ItemIndex = FieldInt(Fields, Index, List.ItemIndex, 0, static_cast<int>(List.Items.size()) - 1);
}

} // namespace

std::string KnownPointEntry(const TKnownPoint& Point)
{
    return Point.Name + " (x: " + FloatToStrF(Point.X, ffGeneral, 15, 0) +
           "; y: " + FloatToStrF(Point.Y, ffGeneral, 15, 0) + ")";
}

bool SelectEndAimingPoint(ISurvey* LastSurvey, IFieldTraverse* Traverse, int& EndChoice, int* StartChoice,
                          ISurvey* FirstSurvey, const std::vector<TKnownPoint>& KnownPoints)
{
    namespace f = aiming_point_fields;
    TChoiceList start;
    TChoiceList end;
    for (size_t i = 0; i < KnownPoints.size(); ++i) {
        const std::string entry = KnownPointEntry(KnownPoints[i]);
        start.Add(entry, -static_cast<int>(i) - 1);
        end.Add(entry, -static_cast<int>(i) - 1);
    }
    const bool startVisible = StartChoice != nullptr;
    const bool endVisible = LastSurvey != nullptr;
    if (startVisible)
        start.AddSurveyPoints(FirstSurvey);
    if (endVisible) {
        end.AddSurveyPoints(LastSurvey);
        ProposeEndPoint(end, Traverse, LastSurvey);
    }

    TFormFields fields;
    SetFieldList(fields, f::StartItems, start.Items);
    SetFieldInt(fields, f::StartIndex, start.ItemIndex);
    SetFieldBool(fields, f::StartVisible, startVisible);
    SetFieldList(fields, f::EndItems, end.Items);
    SetFieldInt(fields, f::EndIndex, end.ItemIndex);
    SetFieldBool(fields, f::EndVisible, endVisible);
    if (ShowFormModal("TEndAimingPointSelectForm", "Импорт", fields, RunEndAimingPointSelectForm) != mrOk)
        return false;

    ReadSelection(end, endVisible, fields, f::EndIndex);
    EndChoice = end.Choice();
    if (startVisible) {
        ReadSelection(start, startVisible, fields, f::StartIndex);
        *StartChoice = start.Choice();
    }
    return true;
}

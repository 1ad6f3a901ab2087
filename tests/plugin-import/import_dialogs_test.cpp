// What the measurement parameters dialog and the end aiming point selection
// decide, answered through the modal responder.

#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/import_params_dialog.h"

#include "platform/text/locale_format.h"

#include "import_test_support.h"

namespace {

namespace p = import_params_fields;
namespace a = aiming_point_fields;

using TNames = std::vector<std::string>;

// Builds a station list in the order of the given names.
TStationList StationsOf(const TNames& Names)
{
    TStationList stations;
    for (const std::string& name : Names)
        stations.Add(name);
    return stations;
}

// The dialog's outputs as a reader passes them in.
struct TParams {
    // The defaults stand for what a reader passes in; a TraverseType of -1 asks the dialog to
    // guess the type, and a NorthTarget of -1 is what comes back when "(нет)" is chosen.
    uint8_t HorzAngleKind = 2;
    bool VertAnglesFromZenith = false;
    int TraverseType = -1;
    int NorthTarget = -1;
    bool PicketAnglesAreLeft = true;
};

class ImportParamsDialog : public ImportTest {
protected:
    // Every output is passed by reference, so the dialog writes its results straight into Params
    // and Stations.
    bool Show(TParams& Params, const TTargetList& Targets, TStationList& Stations)
    {
        return ShowImportParamsDialog(Params.HorzAngleKind, Params.VertAnglesFromZenith, Params.TraverseType, Targets,
                                      Stations, Params.NorthTarget, Params.PicketAnglesAreLeft);
    }
    // The fields the responder recorded when the parameters form was shown.
    const TFormFields& Shown() const { return Answers.FormRequest("TImportParamsForm").Fields; }
};

// Each target is a name and the index of the station it was seen from; a given type other than -1
// is kept, and an unknown one is guessed from the stations and targets.
TEST_F(ImportParamsDialog, AnUnknownTypeIsGuessedFromStationsAndTargets)
{
    struct TCase {
        TNames Stations;
        std::vector<std::pair<std::string, int>> Targets;
        int Given;
        int Expected;
    };
    // With stations A, B, C, targets C seen from 0 and A seen from 2 give a locked traverse, C
    // alone gives a hanging one, and stations that start and end on A give one without adjoining
    // angles.
    const TCase cases[] = {
        {{"A", "B", "C"}, {{"C", 0}, {"A", 2}, {"P", 1}}, -1, FieldTraverseLocked},
        {{"A", "B", "C"}, {{"C", 0}}, -1, FieldTraverseHanging},
        {{"A", "B", "A"}, {{"P", 1}}, -1, FieldTraverseWithoutAdjoining},
        {{"A", "B"}, {}, -1, FieldTraverseHanging},
        {{"A"}, {{"A", 0}}, -1, FieldTraverseHanging},
        {{}, {}, -1, FieldTraverseHanging},
        {{"A", "B", "C"}, {{"C", 0}, {"A", 2}}, FieldTraverseClosed, FieldTraverseClosed},
    };
    for (const TCase& c : cases) {
        TStationList stations = StationsOf(c.Stations);
        TTargetList targets;
        for (const auto& [name, from] : c.Targets)
            targets.Add(name, from);
        // Both answers are tried: Show returns true only for OK, yet the guessed type is written
        // back in either case.
        for (const TModalResult result : {mrOk, mrCancel}) {
            Answers.AnswerForm("TImportParamsForm", result);
            TParams params;
            params.TraverseType = c.Given;
            EXPECT_EQ(Show(params, targets, stations), result == mrOk);
            EXPECT_EQ(params.TraverseType, c.Expected) << c.Stations.size() << " stations, given " << c.Given;
            EXPECT_EQ(FieldInt(Shown(), p::TypeButton, -9, -9, 9), c.Expected);
            // North target selection is enabled for every type except a traverse without adjoining
            // angles.
            EXPECT_EQ(FieldInt(Shown(), p::NorthEnabled, -1, 0, 1),
                      c.Expected == FieldTraverseWithoutAdjoining ? 0 : 1);
        }
    }
}

// The dialog opens with the reader's values and checks every station, and the north list starts
// with "(нет)".
TEST_F(ImportParamsDialog, OpensWithTheReadersValuesAndEveryStationChecked)
{
    TStationList stations = StationsOf({"A", "B"});
    TTargetList targets;
    targets.Add("P2", 1);
    targets.Add("P1", 0);
    TParams params;
    params.HorzAngleKind = 1;
    params.VertAnglesFromZenith = true;
    params.PicketAnglesAreLeft = false;
    ASSERT_TRUE(Show(params, targets, stations));
    const TModalRequest& request = Answers.FormRequest("TImportParamsForm");
    EXPECT_EQ(request.Caption, "Параметры измерений");
    EXPECT_EQ(request.Fields.at(p::DirHorAngles), "1");
    EXPECT_EQ(request.Fields.at(p::VertAngles), "1");
    EXPECT_EQ(request.Fields.at(p::PicketHorAngles), "0");
    // Each north target shows the name of the station it was seen from; P1 is listed before P2
    // although it was added after it.
    EXPECT_EQ(FieldList(request.Fields, p::NorthItems, {}), (TNames{"(нет)", "P1 (ст. № A)", "P2 (ст. № B)"}));
    EXPECT_EQ(request.Fields.at(p::NorthIndex), "0");
    EXPECT_EQ(FieldList(request.Fields, p::StationItems, {}), (TNames{"A", "B"}));
    EXPECT_EQ(FieldList(request.Fields, p::StationChecks, {}), (TNames{"1", "1"}));
    // Confirmed as shown: the outputs stay, every station is of the main traverse.
    EXPECT_EQ(params.HorzAngleKind, 1);
    EXPECT_TRUE(params.VertAnglesFromZenith);
    EXPECT_FALSE(params.PicketAnglesAreLeft);
    EXPECT_EQ(params.NorthTarget, -1);
    // Object(i) is 1 for a station checked into the main traverse.
    EXPECT_EQ(stations.Object(0), 1);
    EXPECT_EQ(stations.Object(1), 1);
}

TEST_F(ImportParamsDialog, TheUsersChoicesAreWrittenBackOnOk)
{
    TStationList stations = StationsOf({"A", "B", "C"});
    TTargetList targets;
    targets.Add("P1", 0);
    targets.Add("P2", 1);
    // StationChecks holds one line per station, so B comes back unchecked; NorthIndex 2 skips
    // "(нет)" and gives the target at index 1.
    Answers.AnswerForm("TImportParamsForm", mrOk,
                       {{p::DirHorAngles, "0"}, {p::VertAngles, "1"}, {p::TypeButton, "2"}, {p::NorthIndex, "2"},
                        {p::StationChecks, "1\n0\n1\n"}, {p::PicketHorAngles, "0"}});
    TParams params;
    ASSERT_TRUE(Show(params, targets, stations));
    EXPECT_EQ(params.HorzAngleKind, 0);
    EXPECT_TRUE(params.VertAnglesFromZenith);
    EXPECT_EQ(params.TraverseType, FieldTraverseClosed);
    EXPECT_EQ(params.NorthTarget, 1);
    EXPECT_FALSE(params.PicketAnglesAreLeft);
    EXPECT_EQ(stations.Object(0), 1);
    EXPECT_EQ(stations.Object(1), 0);
    EXPECT_EQ(stations.Object(2), 1);
}

// Cancel ignores every answered field; only the type guessed from the stations, hanging here, is
// written back.
TEST_F(ImportParamsDialog, CancelChangesNothingButAGuessedType)
{
    TStationList stations = StationsOf({"A", "B"});
    TTargetList targets;
    targets.Add("P1", 0);
    Answers.AnswerForm("TImportParamsForm", mrCancel,
                       {{p::DirHorAngles, "0"}, {p::VertAngles, "1"}, {p::TypeButton, "0"}, {p::NorthIndex, "1"},
                        {p::StationChecks, "0\n0\n"}, {p::PicketHorAngles, "0"}});
    TParams params;
    EXPECT_FALSE(Show(params, targets, stations));
    EXPECT_EQ(params.HorzAngleKind, 2);
    EXPECT_FALSE(params.VertAnglesFromZenith);
    EXPECT_EQ(params.TraverseType, FieldTraverseHanging);
    EXPECT_EQ(params.NorthTarget, -1);
    EXPECT_TRUE(params.PicketAnglesAreLeft);
    // The station stays unchecked: the checks are written back only on OK.
    EXPECT_EQ(stations.Object(0), 0);
}

// A target seen from station index -1, before any station, is listed with an empty station name.
TEST_F(ImportParamsDialog, ATargetSeenBeforeAnyStationNamesNoStation)
{
    TStationList stations = StationsOf({"A"});
    TTargetList targets;
    targets.Add("P0", -1);
    std::string items;
    AppendNorthTargetEntries(items, targets, stations);
    EXPECT_EQ(items, "P0 (ст. № )\n");
}

// The traverse A - B - ST2 - C: the first survey at A observed B, the last
// one at C observed P1, ST2 and P3.
class EndAimingPoint : public ImportTest {
protected:
    // Builds A, B, ST2, C through the importer, so ST2 is both a station and a point of the last
    // survey, seen from C together with P1 and P3 at 10 m.
    void SetUp() override
    {
        ImportTest::SetUp();
        Importer = NewImporter();
        Importer->CurrentTraverse = Importer->NewTraverse(false);
        T = Importer->CurrentTraverse;
        Importer->GetStation("A", "", true);
        Observe(Importer->CurrentSurvey.Get(), "B", 1, 100);
        Importer->GetStation("B", "", true);
        Observe(Importer->CurrentSurvey.Get(), "ST2", 1, 100);
        Importer->GetStation("ST2", "", true);
        Observe(Importer->CurrentSurvey.Get(), "C", 1, 100);
        Importer->GetStation("C", "", true);
        for (const char* name : {"P1", "ST2", "P3"})
            Observe(Importer->CurrentSurvey.Get(), name, 1, 10);
        First = Survey(T.Get(), 0);
        Last = Survey(T.Get(), SurveyCount(T.Get()) - 1);
    }

    // Passing null for the last survey hides the end list, and passing null for StartChoice hides
    // the start list.
    bool Select(bool WithStart, bool WithEnd)
    {
        return SelectEndAimingPoint(WithEnd ? Last.Get() : nullptr, T.Get(), EndChoice,
                                    WithStart ? &StartChoice : nullptr, First.Get(), Known);
    }
    const TFormFields& Shown() const { return Answers.FormRequest("TEndAimingPointSelectForm").Fields; }

    std::unique_ptr<TTestImports> Importer;
    ComPtr<IFieldTraverse> T;
    ComPtr<ISurvey> First;
    ComPtr<ISurvey> Last;
    std::vector<TKnownPoint> Known;
    // Both choices start as NoPointChoice, the value "(нет)" gives back.
    int EndChoice = NoPointChoice;
    int StartChoice = NoPointChoice;
};

// The start list holds the first survey's points and the end list the last survey's; ST2 is
// proposed at list index 2 because it is a station of the traverse.
TEST_F(EndAimingPoint, ListsTheSurveysPointsAndProposesAStationOfTheTraverse)
{
    ASSERT_TRUE(Select(true, true));
    EXPECT_EQ(Answers.FormRequest("TEndAimingPointSelectForm").Caption, "Импорт");
    EXPECT_EQ(FieldList(Shown(), a::StartItems, {}), (TNames{"(нет)", "B"}));
    EXPECT_EQ(FieldList(Shown(), a::EndItems, {}), (TNames{"(нет)", "P1", "ST2", "P3"}));
    EXPECT_EQ(Shown().at(a::StartIndex), "0");
    EXPECT_EQ(Shown().at(a::EndIndex), "2");
    EXPECT_EQ(Shown().at(a::StartVisible), "1");
    EXPECT_EQ(Shown().at(a::EndVisible), "1");
    // Confirmed as proposed.
    EXPECT_EQ(EndChoice, 1);
    EXPECT_EQ(StartChoice, NoPointChoice);
}

TEST_F(EndAimingPoint, WithoutAStationByNameAPointOfAnotherSurveyIsProposed)
{
    // ST2 and P3 are renamed so that no end point bears a station's name, and the proposal moves
    // to "b" at list index 3.
    SetNumber(SurveyPoint(Last.Get(), 1).Get(), "XX");
    SetNumber(SurveyPoint(Last.Get(), 2).Get(), "b");
    ASSERT_TRUE(Select(true, true));
    EXPECT_EQ(Shown().at(a::EndIndex), "3");
}

TEST_F(EndAimingPoint, KnownPointsComeFirstInBothListsWithTheirCoordinates)
{
    // A fixed decimal separator keeps the formatted coordinates the same on every locale.
    SetDecimalSeparatorOverride(".");
    Known = {{10.5, 20, NaN, "K1"}};
    // Known points precede the survey points and are returned as negative choices: list index 1,
    // the first known point K1, gives -1.
    Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::StartIndex, "1"}, {a::EndIndex, "0"}});
    ASSERT_TRUE(Select(true, true));
    EXPECT_EQ(FieldList(Shown(), a::StartItems, {}), (TNames{"(нет)", "K1 (x: 10.5; y: 20)", "B"}));
    EXPECT_EQ(FieldList(Shown(), a::EndItems, {})[1], "K1 (x: 10.5; y: 20)");
    EXPECT_EQ(StartChoice, -1);
    EXPECT_EQ(EndChoice, NoPointChoice);
    SetDecimalSeparatorOverride(std::nullopt);
}

TEST_F(EndAimingPoint, TheThirdPointOfTheLastSurveyIsChoiceTwo)
{
    // List index 3, P3, the third point of the last survey, gives choice 2; without a start choice
    // the start list is hidden.
    Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::EndIndex, "3"}});
    ASSERT_TRUE(Select(false, true));
    EXPECT_EQ(EndChoice, 2);
    EXPECT_EQ(Shown().at(a::StartVisible), "0");
}

TEST_F(EndAimingPoint, AHiddenEndListGivesNone)
{
    // A hidden end list resets a preset end choice to NoPointChoice, whatever index was answered,
    // while StartIndex 1, B, gives 0.
    EndChoice = 5;
    Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::EndIndex, "2"}, {a::StartIndex, "1"}});
    ASSERT_TRUE(Select(true, false));
    EXPECT_EQ(Shown().at(a::EndVisible), "0");
    EXPECT_EQ(FieldList(Shown(), a::EndItems, {}), TNames{"(нет)"});
    EXPECT_EQ(EndChoice, NoPointChoice);
    EXPECT_EQ(StartChoice, 0);
}

TEST_F(EndAimingPoint, CancelKeepsBothChoices)
{
    // Cancel leaves both preset choices exactly as they were, whatever indexes were answered.
    EndChoice = 7;
    StartChoice = -3;
    Answers.AnswerForm("TEndAimingPointSelectForm", mrCancel, {{a::EndIndex, "1"}, {a::StartIndex, "1"}});
    EXPECT_FALSE(Select(true, true));
    EXPECT_EQ(EndChoice, 7);
    EXPECT_EQ(StartChoice, -3);
}

} // namespace

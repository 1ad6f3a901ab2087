// A closed loop A -> S1 -> S2 -> A downloaded by two instruments: the GTS-7
// file tests/data/gts7_closed_loop.txt and its SDR33 twin
// tests/data/sdr_closed_loop.sdr (written by tests/data/sdr_files.py), each
// imported under three traverse types and checked against the values
// tests/data/closed_loop.py works out by hand.

#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/gts7_survey_imports.h"
#include "plugin-import/import_params_dialog.h"
#include "plugin-import/sdr_survey_imports.h"

#include "import_test_support.h"

namespace {

class ClosedLoopImport : public ImportTest {
protected:
    // Imports File into a fresh book with a reader of type TReader.
    template <class TReader>
    void ImportWith(const std::string& File)
    {
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Answers.FileName = TestDataPath(File);
        TReader reader(Editor.Get(), false, false);
        RunImport(reader, Book.Get());
    }
};

struct TLoopPlace {
    double X, Y;
};

// The entry the end list is answered with: "(нет)", the known point B's,
// or B as the second set-up on A observed it.
enum class TEndEntry { None, KnownB, ObservedB };

// The loop under one traverse type, as closed_loop.py works it out.
struct TLoopCase {
    const char* Type;           // the traverse type the parameters dialog is answered with
    TEndEntry Entry;
    TLoopPlace S1, S2, P1, Q1;  // the stations adjusted, the side shots
    double Misclosure;          // the linear misclosure shown; NaN when nothing closes
    double AngularSeconds;      // the angular misclosure; NaN when the angles do not close
};

// One download of the loop: its file and reader, the entries of the end
// list that are the known B and the direction to B observed from the second
// set-up on A, and the height where the closing leg ends.
struct TDownload {
    const char* File;
    void (ClosedLoopImport::*Import)(const std::string&);
    const char* EntryOfKnownB;
    const char* EntryOfB;
    double ClosingHeight;
};

void ExpectPlace(double X, double Y, const TLoopPlace& At, const std::string& Name)
{
    EXPECT_NEAR(X, At.X, 1e-4) << Name;
    EXPECT_NEAR(Y, At.Y, 1e-4) << Name;
}

// Traverse, the loop imported under Case's type, its closing leg ending at
// ClosingHeight.
void ExpectClosedLoop(IFieldTraverse* Traverse, const TLoopCase& Case, double ClosingHeight)
{
    const ComPtr<IFieldTraversePoint> begin = OleGet(Traverse, &IFieldTraverse::Get_BeginPoint);
    ExpectAt(begin.Get(), 5000, 3000);
    EXPECT_EQ(OleGet(begin, &IGeoPoint::Get_Height), 100);
    ExpectAt(OleGet(Traverse, &IFieldTraverse::Get_AimingBeginPoint).Get(), 5100, 3000);

    const bool hanging = std::isnan(Case.Misclosure);
    const ComPtr<IFieldTraversePoint> end = OleGet(Traverse, &IFieldTraverse::Get_EndPoint);
    if (hanging) {
        ASSERT_EQ(StationNames(Traverse), (std::vector<std::string>{"S1", "S2", "A"}));
        ExpectAt(Station(Traverse, 2).Get(), 4999.985858, 3000.035498);
        EXPECT_NEAR(OleGet(Station(Traverse, 2), &IGeoPoint::Get_Height), ClosingHeight, 1e-9);
    } else {
        ASSERT_EQ(StationNames(Traverse), (std::vector<std::string>{"S1", "S2"}));
        EXPECT_EQ(NumberOf(end.Get()), "A");
        EXPECT_NEAR(OleGet(Traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy), Case.Misclosure, 1e-9);
        EXPECT_NEAR(std::fabs(OleGet(Traverse, &IFieldTraverse::Get_HeightDiscrepancy)),
                    ClosingHeight - 100, 1e-9);
    }
    const double angular = RadiansOf(OleGet(Traverse, &IFieldTraverse::Get_AngleDiscrepancy).Get());
    if (std::isnan(Case.AngularSeconds))
        EXPECT_TRUE(IsUndefined(angular)) << angular / Deg * 3600 << "\"";
    else
        EXPECT_NEAR(std::fabs(angular), Case.AngularSeconds / 3600 * Deg, 0.05 / 3600 * Deg);

    const TLoopPlace* stations[] = {&Case.S1, &Case.S2};
    for (int i = 0; i < 2; ++i) {
        const ComPtr<IFieldTraversePoint> station = Station(Traverse, i);
        ExpectPlace(OleGet(station, &IFieldTraversePoint::Get_CorrectedX),
                   OleGet(station, &IFieldTraversePoint::Get_CorrectedY), *stations[i], NumberOf(station.Get()));
    }
    const ComPtr<ISurvey> last = Survey(Traverse, SurveyCount(Traverse) - 1);
    EXPECT_TRUE(SamePoint(OleGet(last, &ISurvey::Get_FromStation).Get(),
                          hanging ? Station(Traverse, 2).Get() : end.Get()));
    EXPECT_EQ(NumberOf(OleGet(last, &ISurvey::Get_AimingStation).Get()), "S2");
    for (int s = 0; s < SurveyCount(Traverse); ++s) {
        const ComPtr<ISurvey> survey = Survey(Traverse, s);
        for (int i = 0; i < PointCount(survey.Get()); ++i) {
            const ComPtr<ISurveyPoint> point = SurveyPoint(survey.Get(), i);
            const std::string name = NumberOf(point.Get());
            const TPointXY at = PositionOf(point.Get());
            if (name == "P1" || name == "Q1")
                ExpectPlace(at.X, at.Y, name == "P1" ? Case.P1 : Case.Q1, name);
            if (!std::isnan(OleGet(point, &ICustomSurveyPoint::Get_Length))) {
                EXPECT_TRUE(HasXY(point.Get())) << name;
            }
        }
    }
}

} // namespace

// The foresight (GTS-7 "FS", SDR "09") from S2 back to the begin point A is
// the leg into the loop's end: a station of A's name under "Висячий", where
// the closing leg ends 3.8 cm from A, and the end point A otherwise
// ("Разомкнутый" without an end aiming point ends on the known A,
// "Сомкнутый" closes the angles too when the end aiming point is the
// direction to B, chosen by its own entry or by the known B's; with none,
// the coordinates close as "Разомкнутый" closes them and the angular
// misclosure, never measured, stays unknown). The second set-up on A, the
// last survey, stands there and
// aims at S2. A and its backsight B never move; the stations stand at the
// hand values after adjustment, the side shots from them, and every point
// observed with a length has a place.
// Heights: the GTS-7 file sights level with instrument 1.50 and targets
// 1.40, 1.55 and 1.54, so the closing leg ends at 100.01 and the open
// traverse shows 0.01 of height misclosure; the SDR download sights every
// target at instrument height, so every height is 100. Its end list offers
// "(нет)", the known A and B, then the second set-up's S2 and B; the GTS-7
// one "(нет)", the known A, B and A again, then BK_S2 and B.
TEST_F(ClosedLoopImport, ClosesOnItsBeginPoint)
{
    namespace a = aiming_point_fields;
    namespace p = import_params_fields;
    const TLoopPlace openS1{5070.710678, 3070.700678}, openS2{4999.985858, 3141.415498},
        openP1{5084.851814, 3056.557542}, openQ1{4990, 2999.999};
    const TLoopPlace closedS1{5070.722392, 3070.698964}, closedS2{5000.011001, 3141.417213},
        closedP1{5084.862185, 3056.554486}, closedQ1{4990, 3000.000778};
    const TLoopCase cases[] = {
        {"4", TEndEntry::None, {5070.710678, 3070.710678}, {4999.985858, 3141.435498}, {5084.852814, 3056.568542},
         {4989.985858, 3000.035498}, NaN, NaN},
        {"0", TEndEntry::None, openS1, openS2, openP1, openQ1, 0.04, NaN},
        {"2", TEndEntry::None, openS1, openS2, openP1, openQ1, 0.04, NaN},
        {"2", TEndEntry::KnownB, closedS1, closedS2, closedP1, closedQ1, 0.04, 20},
        {"2", TEndEntry::ObservedB, closedS1, closedS2, closedP1, closedQ1, 0.04, 20},
    };
    const TDownload downloads[] = {
        {"gts7_closed_loop.txt", &ClosedLoopImport::ImportWith<TGTS7SurveyImports>, "2", "5", 100.01},
        {"sdr_closed_loop.sdr", &ClosedLoopImport::ImportWith<TSDRSurveyImports>, "2", "4", 100},
    };
    for (const TDownload& download : downloads) {
        for (const TLoopCase& c : cases) {
            const char* entry = c.Entry == TEndEntry::KnownB      ? download.EntryOfKnownB
                                : c.Entry == TEndEntry::ObservedB ? download.EntryOfB
                                                                  : "0";
            SCOPED_TRACE(std::string(download.File) + ", type " + c.Type + ", end entry " + entry);
            Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, c.Type}});
            Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::EndIndex, entry}});
            (this->*download.Import)(download.File);
            ASSERT_EQ(TraverseCount(), 1);
            ExpectClosedLoop(Traverse(0).Get(), c, download.ClosingHeight);
            ExpectImportStaysInPlace(Book.Get());
        }
    }
}

// The Nikon RAW reader on small files (tests/data/nikon_worked.txt, its
// coordinates worked out by tests/data/nikon_worked.py).

#include "plugin-import/import_params_dialog.h"
#include "plugin-import/nikon_raw_survey_imports.h"

#include "typelib/additional_point_interfaces.h"

#include "import_test_support.h"

namespace {

namespace p = import_params_fields;

class NikonReader : public ReaderTest<TNikonRawSurveyImports, true> {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "2"}, {p::PicketHorAngles, "1"}});
    }
};

TEST_F(NikonReader, ReadsTheWorkedFile)
{
    Import(TestDataPath("nikon_worked.txt"));
    EXPECT_EQ(Answers.Requests.front().Fields.at("FilterIndex"), "2");
    const TModalRequest& params = Answers.FormRequest("TImportParamsForm");
    EXPECT_EQ(params.Fields.at(p::VertAngles), "0");
    EXPECT_EQ(params.Fields.at(p::DirHorAngles), "1");
    EXPECT_EQ(FieldList(params.Fields, p::StationItems, {}), (std::vector<std::string>{"A", "B", "C"}));

    ASSERT_EQ(TraverseCount(), 2);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(OleGet(t, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseHanging);
    EXPECT_TRUE(bool(OleGet(t, &IMeasuring::Get_AnglesAreLeft)));
    EXPECT_FALSE(bool(OleGet(t, &IMeasuring::Get_VertAnglesAreFromZenith)));
    const ComPtr<IFieldTraversePoint> a = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(a.Get()), "A");
    EXPECT_EQ(OleGet(a, &IFieldTraversePoint::Get_InstrumentHeight), 1.5);
    ExpectAt(a.Get(), 0, 0);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(NumberOf(aiming.Get()), "K1");
    ExpectAt(aiming.Get(), 100, 0);
    EXPECT_EQ(OleGet(aiming, &IGeoPoint::Get_Height), 10);

    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"B"});
    const ComPtr<IFieldTraversePoint> b = Station(t.Get(), 0);
    ExpectAt(b.Get(), 0, 100);
    EXPECT_EQ(OleGet(b, &IFieldTraversePoint::Get_BackLength), 100);

    ASSERT_EQ(SurveyCount(t.Get()), 2);
    const ComPtr<ISurvey> first = Survey(t.Get(), 0);
    EXPECT_EQ(SurveyNames(first.Get()), (std::vector<std::string>{"A", "P1", "B"}));
    const ComPtr<ISurveyPoint> p1 = SurveyPoint(first.Get(), 0);
    EXPECT_EQ(WideToUtf8(OleGet(p1, &IGeoPoint::Get_KindDescription)), "TREE");
    ExpectAt(p1.Get(), 35.355339, 35.355339);
    const ComPtr<ISurvey> second = Survey(t.Get(), 1);
    EXPECT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"B", "A", "A", "P2"}));
    EXPECT_EQ(OleGet(second, &ISurvey::Get_InstrumentHeight), 1.4);
    ExpectAt(SurveyPoint(second.Get(), 0).Get(), 0, 0);
    // Face 2 turned back: 360 - 10 deg.
    EXPECT_NEAR(AngleOf(SurveyPoint(second.Get(), 1).Get(), &ICustomSurveyPoint::Get_HorzAngle), 350 * Deg, 1e-12);
    const ComPtr<ISurveyPoint> p2 = SurveyPoint(second.Get(), 2);
    EXPECT_EQ(OleGet(p2, &ICustomSurveyPoint::Get_VaneHeight), 1.7);
    EXPECT_EQ(OleGet(p2, &ICustomSurveyPoint::Get_Length), 30);
    EXPECT_EQ(WideToUtf8(OleGet(p2, &IGeoPoint::Get_KindDescription)), "CODE");
    ExpectAt(p2.Get(), 30, 100);

    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 1);
    ExpectAt(OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0).Get(), 100, 0);

    // A station whose back sight is not the last station starts a traverse,
    // which keeps a new traverse's type; comments after the head change nothing.
    const ComPtr<IFieldTraverse> second_traverse = Traverse(1);
    EXPECT_EQ(OleGet(second_traverse, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseOpened);
    EXPECT_FALSE(bool(OleGet(second_traverse, &IMeasuring::Get_VertAnglesAreFromZenith)));
    EXPECT_EQ(NumberOf(OleGet(second_traverse, &IFieldTraverse::Get_BeginPoint).Get()), "C");
    ExpectAt(SurveyPoint(Survey(second_traverse.Get(), 0).Get(), 0).Get(), 10, 0);
    EXPECT_EQ(OleGet(Editor->Active, &IMeasuring::Get_Handle), OleGet(second_traverse, &IMeasuring::Get_Handle));
}

TEST_F(NikonReader, TheHeadSetsTheDialogsDefaults)
{
    Import(WriteFile({"CO,HA RAW DATA: AZIMUTH", "CO,ZERO VA: ZENITH", "SS,P,1,10,10.0000,90.0000,12:00:00"}));
    const TModalRequest& params = Answers.FormRequest("TImportParamsForm");
    EXPECT_EQ(params.Fields.at(p::DirHorAngles), "0");
    EXPECT_EQ(params.Fields.at(p::VertAngles), "1");
}

TEST_F(NikonReader, AShotBeforeAnyStationMakesStationHashOne)
{
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "1"}});
    Import(WriteFile({"F1,P,1.5,20,30.0000,0.0000", "F2,P,1.5,20,30.0000,0.0000"}));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(NumberOf(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get()), "#1");
    EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"#1", "P", "P"}));
    EXPECT_NEAR(AngleOf(SurveyPoint(Survey(t.Get(), 0).Get(), 1).Get(), &ICustomSurveyPoint::Get_HorzAngle),
                330 * Deg, 1e-12);
}

TEST_F(NikonReader, CancelOrCommentsOnlyLeaveTheBookAlone)
{
    Import(WriteFile({"CO,only comments", "CO,ZERO VA: ZENITH"}));
    EXPECT_EQ(TraverseCount(), 0);
    EXPECT_EQ(Answers.FormCount("TImportParamsForm"), 0);
    Answers.AnswerForm("TImportParamsForm", mrCancel);
    Import(TestDataPath("nikon_worked.txt"));
    EXPECT_EQ(TraverseCount(), 0);
}

TEST_F(NikonReader, TheHeadNamesTheAngleUnit)
{
    struct TCase {
        const char* Head;  // none: no unit named
        const char* Shot;
        double HorzAngle;
        double VertAngle;
    };
    const TCase cases[] = {
        {"CO,Angle Units: Gons", "SS,P,1.5,10,100.0000,50.0000", 90 * Deg, 45 * Deg},
        {"CO,Angle Units: Degrees", "SS,P,1.5,10,90.5,45.25", 90.5 * Deg, 45.25 * Deg},
        {"CO,Angle Units: DDDMMSS", "SS,P,1.5,10,100.0000,50.0000", 100 * Deg, 50 * Deg},
        {nullptr, "SS,P,1.5,10,100.0000,50.0000", 100 * Deg, 50 * Deg},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shot);
        std::vector<std::string> lines{"CO,Nikon RAW data format V2.00"};
        if (c.Head != nullptr)
            lines.push_back(c.Head);
        lines.push_back(c.Shot);
        Import(WriteFile(lines));
        const ComPtr<ISurveyPoint> point = SurveyPoint(Survey(Traverse(TraverseCount() - 1).Get(), 0).Get(), 0);
        EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_HorzAngle), c.HorzAngle, 1e-12);
        EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_VertAngle), c.VertAngle, 1e-12);
    }
}

// Two set-ups on the known point AMILA2 (X 257754.002, Y 656114.161,
// H 120.075), the first with the backsight AMILA3, the second, instrument
// height 1.216, with the backsight A3, a picket of the first. The shot 567
// of the second (target 1.300, 200.388 m, azimuth 293°36'04", zenith
// distance 90°36'02") was aimed at the known AMILA1 (X 257834.178,
// Y 655930.542, H 117.856). Worked by hand: 200.388 sin 90.600556° =
// 200.377 m from AMILA2 in that azimuth, at (257834.226296, 655930.544548),
// 0.048 m from AMILA1; height 120.075 + 200.388 cos 90.600556° + 1.216 -
// 1.300 = 117.890637. The file gives the coordinates in the order its head
// names: east first for "ENZ", north first for "NEZ" or when it names none.
TEST_F(NikonReader, TwoSetUpsOnOnePointOfAnEastFirstFileAreOneStation)
{
    struct TCase {
        const char* Order;
        bool EastFirst;
    };
    const TCase cases[] = {{"CO,Coord Order: ENZ", true}, {"CO,Coord Order: NEZ", false}, {"CO,Client:", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Order);
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        // The dialog's defaults.
        Answers.AnswerForm("TImportParamsForm", mrOk);
        const auto point = [&](const std::string& Name, const std::string& X, const std::string& Y,
                               const std::string& H) {
            return "UP," + Name + ",," + (c.EastFirst ? Y + "," + X : X + "," + Y) + "," + H + ",code";
        };
        Import(WriteFile({"CO,Ruide Raw data", c.Order, "CO,Angle Units: DDDMMSS", "CO,VA: Zenith",
                          "CO,HA Raw data: Azimuth", point("AMILA1", "257834.178", "655930.542", "117.856"),
                          point("AMILA2", "257754.002", "656114.161", "120.075"),
                          point("AMILA3", "257638.374", "656308.240", "124.117"),
                          "ST,AMILA2,,AMILA3,,1.280,120.4708,120.4708", "F1,AMILA3,1.300,,120.4708,88.5654, 15:34:26",
                          "SS,A3,1.300,225.967,120.4716,88.5654, 15:35:55,",
                          "SS,500,1.300,3.580,149.2117,91.4931, 15:43:15,",
                          "ST,AMILA2,,A3,,1.216,120.4716,120.4716", "F1,A3,1.300,225.976,13.1726,88.5648, 09:00:28",
                          "SS,567,1.300,200.388,293.3604,90.3602, 10:58:15,"}));
        ASSERT_EQ(TraverseCount(), 1);
        const ComPtr<IFieldTraverse> t = Traverse(0);
        const ComPtr<IFieldTraversePoint> amila2 = OleGet(t, &IFieldTraverse::Get_BeginPoint);
        EXPECT_EQ(NumberOf(amila2.Get()), "AMILA2");
        ExpectAt(amila2.Get(), 257754.002, 656114.161);
        EXPECT_EQ(StationCount(t.Get()), 0);
        ASSERT_EQ(SurveyCount(t.Get()), 2);
        EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"AMILA2", "AMILA3", "A3", "500"}));
        const ComPtr<ISurvey> second = Survey(t.Get(), 1);
        ASSERT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"AMILA2", "A3", "567"}));
        const ComPtr<ISurveyPoint> shot = SurveyPoint(second.Get(), 1);
        const TPointXY at = PositionOf(shot.Get());
        EXPECT_NEAR(at.X, 257834.226296, 1e-3);
        EXPECT_NEAR(at.Y, 655930.544548, 1e-3);
        EXPECT_NEAR(OleGet(shot, &IGeoPoint::Get_Height), 117.890637, 1e-3);
        ExpectAt(OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0).Get(), 257834.178, 655930.542);
        ExpectImportStaysInPlace(Book.Get());
    }
}

TEST_F(NikonReader, AnglesOfAnotherUnitAndUnknownUnitsAreRefused)
{
    ExpectRefused({
        {{"SS,P,1.5,10,108.7690,50.0000"}, "Ошибка в строке 1: \"108.7690\" не является углом в формате ГГГ.ММСС"},
        {{"CO,Angle Units: Mils", "SS,P,1.5,10,1.0000,0.0000"},
         "Ошибка в строке 1: единицы измерения \"MILS\" не поддерживаются"},
    });
}

TEST_F(NikonReader, BadInputStopsWithAMessageAndLeavesTheBookAsItWas)
{
    ExpectRefused({
        {{"ST,A,,K,,tall"}, "Ошибка в строке 1: \"TALL\" не является числом"},
        {{"ST,A", "SS,P,1,20,north,0.0000"}, "Ошибка в строке 2: \"NORTH\" не является числом"},
        {{"UP,K,,1e,2,3"}, "Ошибка в строке 1: \"1E\" не является числом"},
        {{"\x02\x03 not a raw file", "at all"}, "не содержит данных в формате Nikon RAW"},
    });
}

} // namespace

// The automation objects of the book's points: what each member reads,
// stores or recomputes, the angles handed out and written back, the links,
// the failures and the objects left behind by freed points.

#include "foundation/automation/geometry_conversions.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/ole_errors.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "typelib/angle_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include "angle_units.h"
#include "automation_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh book holding one traverse t. The tests use t's begin, end and aiming
// points and its first station without adding them, so the traverse already has them when it is
// added.
class PointObjects : public ::testing::Test {
protected:
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();

    // A survey of t standing on its begin point, with one point.
    TSurveyPoint* NewSurveyPoint()
    {
        // Each call adds a new survey to t, so two calls give points of different surveys. Setting
        // the from-station gives the point its source station and the base from which its position
        // is derived.
        TSurvey* survey = t->AddSurvey();
        survey->SetFromStation(t->BeginPoint.get());
        return survey->AddSurveyPoint();
    }
};

} // namespace

// ---- Classes and identity ----------------------------------------------------

TEST_F(PointObjects, EachPointAnswersForItsInterfaceChain)
{
    // Linked, Measured, Picket and Station say whether the object should answer ILinkedGeoPoint,
    // ICustomSurveyPoint, ISurveyPoint and IFieldTraversePoint, in that order.
    struct Case {
        const char* Name;
        std::function<TCustomGeoPoint*()> Point;
        bool Linked, Measured, Picket, Station;
    };
    // The points are made by lambdas that are called inside the loop, so NewSurveyPoint runs under
    // the scoped trace of its own case.
    const std::vector<Case> cases = {
        {"survey point", [&] { return NewSurveyPoint(); }, true, true, true, false},
        {"station", [&] { return t->Stations[0].get(); }, true, true, false, true},
        {"begin point", [&] { return t->BeginPoint.get(); }, true, true, false, true},
        {"end point", [&] { return t->EndPoint.get(); }, true, true, false, true},
        {"aiming begin point", [&] { return t->AimingBeginPoint.get(); }, true, false, false, false},
        {"aiming end point", [&] { return t->AimingEndPoint.get(); }, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ComPtr<IGeoPoint> object = c.Point()->GetComObject();
        ASSERT_TRUE(object);
        EXPECT_TRUE(object.As<IDispatch>());
        // Each check queries the object for one interface and compares whether that query gives a
        // pointer with the case's flag.
        EXPECT_EQ(bool(object.As<ILinkedGeoPoint>()), c.Linked);
        EXPECT_EQ(bool(object.As<ICustomSurveyPoint>()), c.Measured);
        EXPECT_EQ(bool(object.As<ISurveyPoint>()), c.Picket);
        EXPECT_EQ(bool(object.As<IFieldTraversePoint>()), c.Station);
    }
}

TEST_F(PointObjects, APointHandsOutOneObjectAndItsHandleNamesThePoint)
{
    TTraversePoint* station = t->Stations[0].get();
    // A second GetComObject must give back the very same pointer, so a point keeps one object
    // rather than making a new one on each call.
    const ComPtr<IGeoPoint> object = station->GetComObject();
    EXPECT_EQ(station->GetComObject(), object);
    // Get calls the getter through the function table and returns its out value. The handle is
    // nonzero, equals the point's ComObject handle and differs from another point's handle.
    const OLE_HANDLE handle = Get(object, &IGeoPoint::Get_Handle);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(handle, station->ComObject.Handle());
    EXPECT_NE(handle, t->EndPoint->ComObject.Handle());
}

// ---- IGeoPoint ------------------------------------------------------------------

TEST_F(PointObjects, NumberShowsTheRoleCaptionOfAnUnnamedSpecialPoint)
{
    struct Case {
        TTraversePoint* Point;
        std::u16string Caption;
    };
    // While unnamed, the four special points read back a role caption as their number, and an
    // ordinary station reads back an empty string.
    const Case cases[] = {
        {t->BeginPoint.get(), u"Начальная точка стояния"},
        {t->AimingBeginPoint.get(), u"Начальная точка наведения"},
        {t->EndPoint.get(), u"Конечная точка стояния"},
        {t->AimingEndPoint.get(), u"Конечная точка наведения"},
        {t->Stations[0].get(), u""},
    };
    for (const Case& c : cases) {
        const ComPtr<IGeoPoint> p = c.Point->GetComObject();
        EXPECT_EQ(Get(p, &IGeoPoint::Get_Number), c.Caption);
        // A number of blanks only is stored as given in Number, but the getter treats it as no
        // number, so the caption still shows.
        ASSERT_EQ(p->Set_Number(u"   "), S_OK);
        EXPECT_EQ(Get(p, &IGeoPoint::Get_Number), c.Caption) << "blanks are no number";
        EXPECT_EQ(c.Point->Number, "   ");
        // A real number is stored and replaces the caption in the getter for every kind of point.
        ASSERT_EQ(p->Set_Number(u"Пункт 1"), S_OK);
        EXPECT_EQ(Get(p, &IGeoPoint::Get_Number), u"Пункт 1");
        EXPECT_EQ(c.Point->Number, "Пункт 1");
    }
}

TEST_F(PointObjects, KindAndHeightAreStoredAsGiven)
{
    TSurveyPoint* point = NewSurveyPoint();
    const ComPtr<IGeoPoint> p = point->GetComObject();
    // A fresh survey point reads kind code -1 and a NaN height, the empty values these members
    // start with.
    EXPECT_EQ(Get(p, &IGeoPoint::Get_KindCode), -1);
    EXPECT_TRUE(std::isnan(Get(p, &IGeoPoint::Get_Height)));
    EXPECT_EQ(p->Set_KindCode(7), S_OK);
    EXPECT_EQ(p->Set_KindDescription(u"Репер"), S_OK);
    EXPECT_EQ(p->Set_Height(12.5), S_OK);
    EXPECT_EQ(point->KindCode, 7);
    EXPECT_EQ(point->KindDescription, "Репер");
    EXPECT_EQ(point->Height, 12.5);
    EXPECT_EQ(Get(p, &IGeoPoint::Get_KindCode), 7);
    EXPECT_EQ(Get(p, &IGeoPoint::Get_KindDescription), u"Репер");
    EXPECT_EQ(Get(p, &IGeoPoint::Get_Height), 12.5);
}

// Each coordinate put on the position object writes the whole point back at
// once: X first, with the old Y, then Y.
TEST_F(PointObjects, APositionObjectWritesEachChangeBackAndThePointReDerivesItsMeasurements)
{
    // The begin point is put at the origin, so the derived bearing and distance come straight from
    // the point's own coordinates.
    t->BeginPoint->Position = {0, 0};
    TSurveyPoint* point = NewSurveyPoint();
    const ComPtr<ICustomSurveyPoint> p = ObjectOf<ICustomSurveyPoint>(point);
    const ComPtr<IModelPoint> position = Get(p, &IGeoPoint::Get_Position);
    ASSERT_TRUE(position);

    ASSERT_EQ(position->Set_X(30), S_OK);
    EXPECT_EQ(point->Position.X, 30);
    EXPECT_TRUE(std::isnan(point->Position.Y));
    ASSERT_EQ(position->Set_Y(40), S_OK);
    // These checks use EXPECT_NEAR because once both coordinates are in, the point rebuilds its
    // position from the derived angle and length.
    EXPECT_NEAR(point->Position.X, 30, 1e-9);
    EXPECT_NEAR(point->Position.Y, 40, 1e-9);

    // From B = (0, 0): the bearing atan2(40, 30) = 53°07'48.37", kept with
    // every digit so that the point stays at (30, 40), and the distance 50.
    EXPECT_NEAR(RadiansOf(Get(p, &ICustomSurveyPoint::Get_DirAngle)), Deg(53, 7, 48.368475), 1e-9);
    EXPECT_NEAR(Get(p, &ICustomSurveyPoint::Get_HorzLength), 50, 1e-9);
    // A second position object starts from the point as it now is.
    TModelPoint again{};
    // IModelPointToModelPoint copies a fresh object's X and Y into again, and exact equality shows
    // the new object carries the recomputed position.
    IModelPointToModelPoint(Get(p, &IGeoPoint::Get_Position).Get(), again);
    EXPECT_EQ(again.X, point->Position.X);
    EXPECT_EQ(again.Y, point->Position.Y);
}

TEST_F(PointObjects, PositionPutReadsTheGivenObjectAndRefusesNil)
{
    TTraversePoint* station = t->Stations[0].get();
    const ComPtr<IGeoPoint> p = station->GetComObject();
    // The given object is built by the client from a plain TModelPoint and is not one handed out
    // by a point, so the put has to read its X and Y.
    const ComPtr<IModelPoint> given = ModelPointToIModelPoint({1234.5, -6.25}, 0, nullptr);
    ASSERT_EQ(p->Set_Position(given.Get()), S_OK);
    EXPECT_EQ(station->Position.X, 1234.5);
    EXPECT_EQ(station->Position.Y, -6.25);

    // A nil position fails with the empty-object message and leaves the earlier X in place.
    EXPECT_EQ(FailureMessage(p->Set_Position(nullptr)), "COM object is empty");
    EXPECT_EQ(station->Position.X, 1234.5);
}

// ---- ILinkedGeoPoint ----------------------------------------------------------------

TEST_F(PointObjects, ALinkIsStoredAndReadBackWithoutMovingThePoint)
{
    // A second traverse lets the link run across traverses. Its begin point starts with no
    // position, which lets the later check see that linking moves nothing.
    TFieldTraverse* second = book.AddFieldTraverse();
    t->EndPoint->Position = {100, 200};
    const ComPtr<ILinkedGeoPoint> begin = ObjectOf<ILinkedGeoPoint>(second->BeginPoint.get());
    EXPECT_EQ(Get(begin, &ILinkedGeoPoint::Get_LinkedPoint), nullptr) << "no link: nil with success";

    const ComPtr<IGeoPoint> end = t->EndPoint->GetComObject();
    // The link is stored as the model point behind the given object, as GetLinkedPoint shows.
    ASSERT_EQ(begin->Set_LinkedPoint(end.Get()), S_OK);
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), t->EndPoint.get());
    EXPECT_TRUE(SameObject(Get(begin, &ILinkedGeoPoint::Get_LinkedPoint), end));
    EXPECT_TRUE(std::isnan(second->BeginPoint->Position.X)) << "nothing is recomputed";

    // The put by reference does the same.
    const ComPtr<IGeoPoint> station = t->Stations[0]->GetComObject();
    // _Set_LinkedPoint takes the address of an interface pointer, which is the put by reference.
    // It reaches the same link store and replaces the end point with the station.
    IGeoPoint* other = station.Get();
    ASSERT_EQ(begin->_Set_LinkedPoint(&other), S_OK);
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), t->Stations[0].get());
}

TEST_F(PointObjects, ALinkToAnythingButATraversePointOfTheBookIsRefusedWithoutChange)
{
    // A separate book supplies a traverse point that belongs to another journal.
    TGeodesyBook otherBook;
    TFieldTraverse* foreign = otherBook.AddFieldTraverse();
    TTraversePoint* station = t->Stations[0].get();
    const ComPtr<ILinkedGeoPoint> p = ObjectOf<ILinkedGeoPoint>(station);
    struct Case {
        const char* Name;
        ComPtr<IGeoPoint> Target;
        std::string Message;
    };
    // The cases are nil, a point that is not a traverse point, a point of another book, and a
    // cycle of one. The self-link message is built from the station's display name.
    const Case cases[] = {
        {"nil", nullptr, "COM object is empty"},
        {"survey point", NewSurveyPoint()->GetComObject(), "Ссылкой может быть только точка хода"},
        {"point of another book", foreign->EndPoint->GetComObject(), "Объект принадлежит другому журналу"},
        {"itself", station->GetComObject(),
         "Невозможно установить ссылку на точку " + station->GetDisplayName() +
             ",\rтак как обнаружена циклическая ссылка"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureMessage(p->Set_LinkedPoint(c.Target.Get())), c.Message) << c.Name;
        // After every refused case the station is still unlinked, so a refusal never stores a
        // partial link.
        EXPECT_EQ(station->GetLinkedPoint(), nullptr) << c.Name;
    }
}

TEST_F(PointObjects, ASurveyPointHasNoLink)
{
    const ComPtr<ILinkedGeoPoint> p = ObjectOf<ILinkedGeoPoint>(NewSurveyPoint());
    ComPtr<IGeoPoint> linked;
    // A survey point's object does answer ILinkedGeoPoint, as the first test shows. Both the get
    // and the put still fail with the class-cast message, and the out pointer stays nil.
    EXPECT_EQ(FailureMessage(p->Get_LinkedPoint(linked.ReleaseAndGetAddressOf())), "Неверное преобразование класса");
    EXPECT_EQ(linked, nullptr);
    EXPECT_EQ(FailureMessage(p->Set_LinkedPoint(t->BeginPoint->GetComObject().Get())),
              "Неверное преобразование класса");
}

// ---- ICustomSurveyPoint ------------------------------------------------------------------

// The horizontal angle is read as stored but taken as the effective angle:
// a put of 30° (mirrored for left angles, mirrored back by the point) stores
// 30° less the correction, and a get then gives that stored angle.
TEST_F(PointObjects, HorzAngleGetsTheStoredAngleWhileAPutTakesTheEffectiveOne)
{
    struct Case {
        bool Left;
        bool ThroughWriteBack;
    };
    // All four pairs of right or left angles and put or write-back are tried. Each case starts
    // from an undefined angle, so no case depends on the one before.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "left " << c.Left << ", write-back " << c.ThroughWriteBack);
        t->AnglesAreLeft = c.Left;
        // With a 10" correction, the effective 30° is stored as 30° - 10" = 29°59'50", for left
        // and right angles alike.
        t->HorzAngleCorrection = Sec(10);
        TTraversePoint* station = t->Stations[0].get();
        station->HorzAngle = UndefinedValue;
        const ComPtr<ICustomSurveyPoint> p = ObjectOf<ICustomSurveyPoint>(station);
        // WriteBack sets the angle object that the getter handed out. That object carries the
        // value to the point through the same conversion as Set_HorzAngle.
        if (c.ThroughWriteBack)
            WriteBack(Get(p, &ICustomSurveyPoint::Get_HorzAngle), Deg(30));
        else
            ASSERT_EQ(p->Set_HorzAngle(ClientAngle(Deg(30)).Get()), S_OK);
        EXPECT_NEAR(station->HorzAngle, Deg(29, 59, 50), 1e-12);
        // The getter gives the stored 29°59'50", not the 30° that was put, so a get after a put
        // does not give back the put value.
        EXPECT_NEAR(RadiansOf(Get(p, &ICustomSurveyPoint::Get_HorzAngle)), Deg(29, 59, 50), 1e-12);
    }
}

// A survey's limb is part of its correction: the put of an effective angle
// stores it with the limb added.
TEST_F(PointObjects, ASurveyPointStoresTheHorzAngleWithTheLimb)
{
    TSurveyPoint* point = NewSurveyPoint();
    // With a limb of 10°, the put of 30° stores 30° + 10° = 40°. The check shows that t's
    // horizontal correction, left at its start value, adds nothing here.
    point->Survey->Limb = Deg(10);
    const ComPtr<ICustomSurveyPoint> p = ObjectOf<ICustomSurveyPoint>(point);
    ASSERT_EQ(p->Set_HorzAngle(ClientAngle(Deg(30)).Get()), S_OK);
    EXPECT_NEAR(point->HorzAngle, Deg(40), 1e-12);
    EXPECT_NEAR(RadiansOf(Get(p, &ICustomSurveyPoint::Get_HorzAngle)), Deg(40), 1e-12);
}

TEST_F(PointObjects, AnglesWriteBackTheirOwnValue)
{
    t->BeginPoint->Position = {0, 0};
    TTraversePoint* station = t->Stations[0].get();
    const ComPtr<ICustomSurveyPoint> p = ObjectOf<ICustomSurveyPoint>(station);

    // Writing to the handed-out direction stores 45° on the station itself. The vertical angle
    // works the same way.
    WriteBack(Get(p, &ICustomSurveyPoint::Get_DirAngle), Deg(45));
    EXPECT_NEAR(station->DirAngle, Deg(45), 1e-12);
    WriteBack(Get(p, &ICustomSurveyPoint::Get_VertAngle), Deg(1, 30));
    EXPECT_NEAR(station->VertAngle, Deg(1, 30), 1e-12);

    // The puts read the client's angle: the direction by its parts, the
    // vertical angle by its Radians; nil fails.
    ASSERT_EQ(p->Set_DirAngle(ClientAngle(Deg(90)).Get()), S_OK);
    EXPECT_NEAR(station->DirAngle, Deg(90), 1e-12);
    // Detach hands the client angle's reference over to vert, so the test releases it itself after
    // the by-reference put.
    IGeodesyAngle* vert = ClientAngle(-Deg(0, 20)).Detach();
    ASSERT_EQ(p->_Set_VertAngle(&vert), S_OK);
    vert->Release();
    EXPECT_NEAR(station->VertAngle, -Deg(0, 20), 1e-12);
    // Both nil puts fail with the empty-object message, and the direction keeps its 90°.
    EXPECT_EQ(FailureMessage(p->Set_VertAngle(nullptr)), "COM object is empty");
    EXPECT_EQ(FailureMessage(p->Set_DirAngle(nullptr)), "COM object is empty");
    EXPECT_NEAR(station->DirAngle, Deg(90), 1e-12);
}

// The direction and horizontal angle puts read the angle object by its
// parts, so an empty angle (its parts read 0) puts 0; the vertical angle
// put reads its Radians and stores the angle empty.
TEST_F(PointObjects, AnEmptyAngleIsZeroByItsPartsAndEmptyByItsRadians)
{
    TTraversePoint* station = t->Stations[0].get();
    station->DirAngle = Deg(10);
    station->HorzAngle = Deg(20);
    station->VertAngle = Deg(1);
    const ComPtr<ICustomSurveyPoint> p = ObjectOf<ICustomSurveyPoint>(station);
    // ClientAngle of UndefinedValue gives a client angle that holds no value.
    const ComPtr<IGeodesyAngle> empty = ClientAngle(UndefinedValue);

    ASSERT_EQ(p->Set_DirAngle(empty.Get()), S_OK);
    EXPECT_EQ(station->DirAngle, 0);
    ASSERT_EQ(p->Set_HorzAngle(empty.Get()), S_OK);
    EXPECT_EQ(station->HorzAngle, 0);
    ASSERT_EQ(p->Set_VertAngle(empty.Get()), S_OK);
    EXPECT_TRUE(IsUndefined(station->VertAngle));
}

TEST_F(PointObjects, LengthsAndHeightsRecomputeThePoint)
{
    // A picket from B at height 100 with instrument and vane at 1.5 m.
    t->BeginPoint->Position = {0, 0};
    t->BeginPoint->Height = 100;
    TSurveyPoint* point = NewSurveyPoint();
    // The instrument and vane heights are both 1.5 m and cancel out, so DH is simply the point's
    // height less B's 100.
    point->Survey->InstrumentHeight = 1.5;
    const ComPtr<ICustomSurveyPoint> p = ObjectOf<ICustomSurveyPoint>(point);
    ASSERT_EQ(p->Set_VaneHeight(1.5), S_OK);
    // A length put with no vertical angle yet reads back exactly as put.
    ASSERT_EQ(p->Set_Length(100), S_OK);
    EXPECT_EQ(Get(p, &ICustomSurveyPoint::Get_Length), 100);

    // 10 m above B over 100 m of slope: asin(0.1).
    ASSERT_EQ(p->Set_Height(110), S_OK);
    EXPECT_NEAR(RadiansOf(Get(p, &ICustomSurveyPoint::Get_VertAngle)), 0.10016742116155980, 1e-12);
    EXPECT_NEAR(Get(p, &ICustomSurveyPoint::Get_DH), 10, 1e-9);
    // A vane one metre higher lowers the point by a metre.
    ASSERT_EQ(p->Set_VaneHeight(2.5), S_OK);
    EXPECT_EQ(Get(p, &ICustomSurveyPoint::Get_VaneHeight), 2.5);
    // The angle and length are kept, so the height is 100 + 1.5 + 10 - 2.5 = 109.
    EXPECT_NEAR(point->Height, 109, 1e-9);
    // A height difference of 5 m over the horizontal length 99.498744
    // (100 cos asin 0.1): the slope length becomes their hypotenuse.
    ASSERT_EQ(p->Set_DH(5), S_OK);
    EXPECT_NEAR(point->Height, 105, 1e-9);
    // The slope length is sqrt(99.498744² + 5²) = 99.624294. The height becomes 100 + 5 = 105,
    // because DH is measured from B whatever the vane height.
    EXPECT_NEAR(point->Length, 99.62429422585637, 1e-9);
    // The horizontal length put sets the slope length at the current angle.
    ASSERT_EQ(p->Set_HorzLength(60), S_OK);
    EXPECT_NEAR(Get(p, &ICustomSurveyPoint::Get_HorzLength), 60, 1e-9);
}

TEST_F(PointObjects, AReducedObservationReadsBackAsWrittenFromTheHorizonOrTheZenith)
{
    // A horizontal length of 12.345 m and a height difference of 0.25 m:
    // the slope length is their hypotenuse, 12.347531129744116 m.
    for (const bool zenith : {false, true}) {
        for (const bool automation : {false, true}) {
            SCOPED_TRACE(std::string(zenith ? "zenith" : "horizon") + (automation ? ", automation" : ", model"));
            TGeodesyBook caseBook;
            TFieldTraverse* traverse = caseBook.AddFieldTraverse();
            traverse->SetVertAnglesAreFromZenith(zenith);
            traverse->BeginPoint->Position = {0, 0};
            traverse->BeginPoint->Height = 100;
            TSurvey* survey = traverse->AddSurvey();
            survey->SetFromStation(traverse->BeginPoint.get());
            survey->InstrumentHeight = 1.5;
            TSurveyPoint* point = survey->AddSurveyPoint();
            point->VaneHeight = 1.5;
            const ComPtr<ICustomSurveyPoint> p = ObjectOf<ICustomSurveyPoint>(point);
            // The automation puts and the model setters have to leave the same stored angle and
            // length, since the reads below are the same for both paths.
            if (automation) {
                ASSERT_EQ(p->Set_HorzLength(12.345), S_OK);
                ASSERT_EQ(p->Set_DH(0.25), S_OK);
            } else {
                point->SetHorzLength(12.345);
                point->SetDH(0.25);
            }
            // The height worked out afresh from the stored angle and length.
            survey->Recalculate();
            // Both the model reads and the automation reads give back the reduced values to 1e-9
            // under either angle convention, even after the survey is recalculated.
            EXPECT_NEAR(point->GetHorzLength(), 12.345, 1e-9);
            EXPECT_NEAR(point->GetDH(), 0.25, 1e-9);
            EXPECT_NEAR(Get(p, &ICustomSurveyPoint::Get_HorzLength), 12.345, 1e-9);
            EXPECT_NEAR(Get(p, &ICustomSurveyPoint::Get_DH), 0.25, 1e-9);
            EXPECT_NEAR(Get(p, &ICustomSurveyPoint::Get_Length), 12.347531129744116, 1e-9);
        }
    }
}

TEST_F(PointObjects, SourceStationFollowsTheChain)
{
    TSurveyPoint* picket = NewSurveyPoint();
    // This survey never gets SetFromStation, so its point has no source station.
    TSurveyPoint* unplaced = t->AddSurvey()->AddSurveyPoint();
    struct Case {
        const char* Name;
        TCustomSurveyPoint* Point;
        TCustomGeoPoint* Source;
    };
    // Each traverse point takes its source from the point one step back along the traverse,
    // starting from the aiming begin point. A picket takes its source from its survey's
    // from-station.
    const Case cases[] = {
        {"begin point", t->BeginPoint.get(), t->AimingBeginPoint.get()},
        {"station", t->Stations[0].get(), t->BeginPoint.get()},
        {"end point", t->EndPoint.get(), t->Stations[0].get()},
        {"survey point", picket, t->BeginPoint.get()},
        {"survey point without station", unplaced, nullptr},
    };
    for (const Case& c : cases) {
        const ComPtr<IGeoPoint> source = Get(ObjectOf<ICustomSurveyPoint>(c.Point), &ICustomSurveyPoint::Get_SourceStation);
        // A point with no source station reads back nil.
        if (c.Source == nullptr)
            EXPECT_EQ(source, nullptr) << c.Name;
        else
            EXPECT_EQ(source, c.Source->GetComObject()) << c.Name;
    }
}

// The aiming points' objects answer IGeoPoint and ILinkedGeoPoint only, so
// the members of measured points (the source station among them) are not
// theirs, by name either.
TEST_F(PointObjects, TheAimingPointsLackTheMeasuringMembers)
{
    const ComPtr<IDispatch> p = ObjectOf<IDispatch>(t->AimingBeginPoint.get());
    // DispatchGet throws EOleSysError when the name lookup fails. DISP_E_UNKNOWNNAME shows the
    // member is unknown by name, rather than a call that failed.
    try {
        DispatchGet(p.Get(), "SourceStation");
        FAIL() << "an aiming point answered SourceStation";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode, DISP_E_UNKNOWNNAME);
    }
    // The same object still answers its IGeoPoint members by name, here the role caption of the
    // unnamed aiming begin point.
    EXPECT_EQ(DispatchGet(p.Get(), "Number").AsUtf8(), "Начальная точка наведения");
}

TEST_F(PointObjects, ASurveyPointNamesItsSurvey)
{
    TSurveyPoint* point = NewSurveyPoint();
    const ComPtr<ISurveyPoint> p = ObjectOf<ISurveyPoint>(point);
    // The survey's object is compared by identity with the one the survey itself hands out.
    EXPECT_TRUE(SameObject(Get(p, &ISurveyPoint::Get_Survey), point->Survey->GetComObject()));
}

// ---- IFieldTraversePoint -------------------------------------------------------------------

TEST_F(PointObjects, StationValuesAreStoredWithoutRecomputing)
{
    TTraversePoint* station = t->Stations[0].get();
    // The position is set first, so the checks at the end can see that the station puts leave it
    // unchanged.
    station->Position = {10, 20};
    const ComPtr<IFieldTraversePoint> p = ObjectOf<IFieldTraversePoint>(station);
    // These three values belong to the station alone and are stored as given.
    ASSERT_EQ(p->Set_BackLength(99.5), S_OK);
    ASSERT_EQ(p->Set_InstrumentHeight(1.62), S_OK);
    ASSERT_EQ(p->Set_BackVaneHeight(2.1), S_OK);
    EXPECT_EQ(station->BackLength, 99.5);
    EXPECT_EQ(station->InstrumentHeight, 1.62);
    EXPECT_EQ(station->BackVaneHeight, 2.1);
    EXPECT_EQ(Get(p, &IFieldTraversePoint::Get_BackLength), 99.5);
    EXPECT_EQ(Get(p, &IFieldTraversePoint::Get_InstrumentHeight), 1.62);
    EXPECT_EQ(Get(p, &IFieldTraversePoint::Get_BackVaneHeight), 2.1);
    EXPECT_EQ(station->Position.X, 10);
    EXPECT_EQ(station->Position.Y, 20);
}

// The back vertical angle reads as the corrected elevation but is stored
// raw, by a put and by a write-back alike.
TEST_F(PointObjects, BackVertAngleReadsTheCorrectedElevationAndStoresTheRawAngle)
{
    t->VertAnglesAreFromZenith = true;
    t->VertAngleCorrection = Sec(30);
    TTraversePoint* station = t->Stations[0].get();
    station->BackVertAngle = Deg(88);
    const ComPtr<IFieldTraversePoint> p = ObjectOf<IFieldTraversePoint>(station);

    // 90° - (88° + 30") = 1°59'30".
    const ComPtr<IGeodesyAngle> angle = Get(p, &IFieldTraversePoint::Get_BackVertAngle);
    EXPECT_NEAR(RadiansOf(angle), Deg(1, 59, 30), 1e-12);
    // The write-back of 89° is stored as 89° itself, with neither the zenith conversion nor the
    // correction applied.
    WriteBack(angle, Deg(89));
    EXPECT_NEAR(station->BackVertAngle, Deg(89), 1e-12);
    ASSERT_EQ(p->Set_BackVertAngle(ClientAngle(Deg(87)).Get()), S_OK);
    EXPECT_NEAR(station->BackVertAngle, Deg(87), 1e-12);
    // After the put of 87°, the getter gives 90° - (87° + 30") = 2°59'30".
    EXPECT_NEAR(RadiansOf(Get(p, &IFieldTraversePoint::Get_BackVertAngle)), Deg(2, 59, 30), 1e-12);
    EXPECT_TRUE(std::isnan(station->Position.X)) << "nothing is recomputed";
}

TEST_F(PointObjects, CorrectedDirAngleWritesNothingBack)
{
    t->BeginPoint->Position = {0, 0};
    TTraversePoint* station = t->Stations[0].get();
    // The corrected coordinates are (10, 10) from a begin point at (0, 0). DirAngle and HorzAngle
    // are set to other values to show the corrected direction is not taken from them.
    station->CorrectedX = 10;
    station->CorrectedY = 10;
    station->DirAngle = Deg(12);
    station->HorzAngle = Deg(34);
    const ComPtr<IFieldTraversePoint> p = ObjectOf<IFieldTraversePoint>(station);
    const ComPtr<IGeodesyAngle> angle = Get(p, &IFieldTraversePoint::Get_CorrectedDirAngle);
    EXPECT_NEAR(RadiansOf(angle), Deg(45), 1e-12);  // from (0, 0) to (10, 10)
    // The write-back is accepted, but none of the stored direction, angle or corrected X changes.
    WriteBack(angle, Deg(100));
    EXPECT_EQ(station->DirAngle, Deg(12));
    EXPECT_EQ(station->HorzAngle, Deg(34));
    EXPECT_EQ(station->CorrectedX, 10);
}

// ---- Detached objects --------------------------------------------------------------------

TEST_F(PointObjects, AnObjectWhosePointIsFreedAnswersEmptyAndIgnoresPuts)
{
    // The points of a second traverse are the ones freed, so t stays alive to serve as the link
    // target below.
    TFieldTraverse* second = book.AddFieldTraverse();
    second->Stations[0]->Length = 12;
    const ComPtr<IFieldTraversePoint> p = ObjectOf<IFieldTraversePoint>(second->Stations[0].get());
    // The angle and position objects are taken before the point is freed, so the test can check
    // writing into them afterwards.
    const ComPtr<IGeodesyAngle> angle = Get(p, &ICustomSurveyPoint::Get_DirAngle);
    const ComPtr<IModelPoint> position = Get(p, &IGeoPoint::Get_Position);
    // Removing the last traverse frees its points, and the object p still holds is left without a
    // point.
    book.FieldTraverses.pop_back();

    // Every getter then succeeds with an empty result: 0 for numbers, nil for objects, an empty
    // string and a zero handle.
    EXPECT_EQ(Get(p, &ICustomSurveyPoint::Get_Length), 0);
    EXPECT_EQ(Get(p, &ICustomSurveyPoint::Get_DirAngle), nullptr);
    EXPECT_EQ(Get(p, &IGeoPoint::Get_Position), nullptr);
    EXPECT_EQ(Get(p, &IGeoPoint::Get_Number), u"");
    EXPECT_EQ(Get(p, &IGeoPoint::Get_Handle), 0);
    EXPECT_EQ(Get(p, &ILinkedGeoPoint::Get_LinkedPoint), nullptr);
    EXPECT_EQ(Get(p, &IFieldTraversePoint::Get_CorrectedX), 0);
    // The puts still return S_OK but store nothing. t's begin point, named as the link target, is
    // left unlinked.
    EXPECT_EQ(p->Set_Length(5), S_OK);
    EXPECT_EQ(p->Set_Number(u"1"), S_OK);
    EXPECT_EQ(p->Set_DirAngle(nullptr), S_OK);
    EXPECT_EQ(p->Set_LinkedPoint(t->BeginPoint->GetComObject().Get()), S_OK);
    EXPECT_EQ(t->BeginPoint->GetLinkedPoint(), nullptr);
    // What it handed out earlier writes back into nothing.
    EXPECT_EQ(angle->Set_Radians(1), S_OK);
    EXPECT_EQ(position->Set_X(1), S_OK);
}

// ---- Late binding --------------------------------------------------------------------------

// Every member of the point interfaces by name: a put by name is read back
// through the function table, and a put through the table by name.
TEST_F(PointObjects, MembersAnswerByNameAsThroughTheFunctionTable)
{
    // A begin point with position, height and instrument height gives the station a base for the
    // members that recompute it below.
    t->BeginPoint->Position = {0, 0};
    t->BeginPoint->Height = 50;
    t->BeginPoint->InstrumentHeight = 1.4;
    TTraversePoint* station = t->Stations[0].get();
    const ComPtr<IFieldTraversePoint> p = ObjectOf<IFieldTraversePoint>(station);
    IDispatch* d = p.Get();

    // Each scalar case pairs a member name and a value put through IDispatch with a getter reached
    // through the function table.
    struct Case {
        const char* Name;
        OleVariant ByName;
        std::function<double()> ByTable;
    };
    const std::vector<Case> scalars = {
        {"Height", 51.0, [&] { return Get(p, &IGeoPoint::Get_Height); }},
        {"KindCode", 3, [&] { return Get(p, &IGeoPoint::Get_KindCode); }},
        {"Length", 80.0, [&] { return Get(p, &ICustomSurveyPoint::Get_Length); }},
        {"VaneHeight", 1.6, [&] { return Get(p, &ICustomSurveyPoint::Get_VaneHeight); }},
        {"BackLength", 80.5, [&] { return Get(p, &IFieldTraversePoint::Get_BackLength); }},
        {"InstrumentHeight", 1.55, [&] { return Get(p, &IFieldTraversePoint::Get_InstrumentHeight); }},
        {"BackVaneHeight", 1.45, [&] { return Get(p, &IFieldTraversePoint::Get_BackVaneHeight); }},
    };
    // Each value is checked right after its own put, because a later put such as Length may
    // recompute a member checked earlier.
    for (const Case& c : scalars) {
        DispatchPut(d, c.Name, c.ByName);
        // The table getter and the get by name must both equal the put value exactly, with
        // KindCode's integer compared through AsDouble like the rest.
        EXPECT_EQ(c.ByTable(), c.ByName.AsDouble()) << c.Name;
        EXPECT_EQ(DispatchGet(d, c.Name).AsDouble(), c.ByName.AsDouble()) << c.Name;
    }
    DispatchPut(d, "Number", OleVariant(u"Ст. 1"));
    EXPECT_EQ(Get(p, &IGeoPoint::Get_Number), u"Ст. 1");
    DispatchPut(d, "KindDescription", OleVariant(u"Штатив"));
    EXPECT_EQ(DispatchGet(d, "KindDescription").AsUtf8(), "Штатив");
    // The handle read by name as a 32-bit integer equals the one read through the table.
    EXPECT_EQ(DispatchGet(d, "Handle").AsInt32(), Get(p, &IGeoPoint::Get_Handle));

    // Angles by name: the handed-out object is set by name too, and the
    // puts and puts by reference take a client's object.
    DispatchPut(DispatchGet(d, "DirAngle").AsDispatch().Get(), "Radians", Deg(30));
    EXPECT_NEAR(station->DirAngle, Deg(30), 1e-12);
    // The put by reference and the plain put by name both take a client's angle object, so the
    // direction, vertical and back vertical angles are each set either way.
    DispatchPutRef(d, "DirAngle", OleVariant(ClientAngle(Deg(31))));
    EXPECT_NEAR(station->DirAngle, Deg(31), 1e-12);
    DispatchPut(d, "VertAngle", OleVariant(ClientAngle(Deg(0, 45))));
    DispatchPutRef(d, "BackVertAngle", OleVariant(ClientAngle(-Deg(0, 44))));
    EXPECT_NEAR(station->VertAngle, Deg(0, 45), 1e-12);
    EXPECT_NEAR(station->BackVertAngle, -Deg(0, 44), 1e-12);
    DispatchPut(d, "HorzAngle", OleVariant(ClientAngle(Deg(200))));
    // Reading Radians by name from the handed-out horizontal angle closes the round trip for the
    // angle put by name.
    EXPECT_NEAR(DispatchGet(DispatchGet(d, "HorzAngle").AsDispatch().Get(), "Radians").AsDouble(), Deg(200), 1e-12);
    DispatchPut(d, "HorzLength", 70.0);
    // HorzLength is derived from the stored slope length and vertical angle, so the value by name
    // is compared with the table's value rather than with the 70 that was put.
    EXPECT_NEAR(DispatchGet(d, "HorzLength").AsDouble(), Get(p, &ICustomSurveyPoint::Get_HorzLength), 1e-12);
    DispatchPut(d, "DH", 1.25);
    EXPECT_NEAR(DispatchGet(d, "DH").AsDouble(), 1.25, 1e-9);

    // The read-only members agree with the table.
    for (auto [name, member] : std::vector<std::pair<const char*, HRESULT (IFieldTraversePoint::*)(double*)>>{
             {"DX", &IFieldTraversePoint::Get_DX},
             {"DY", &IFieldTraversePoint::Get_DY},
             {"Fa", &IFieldTraversePoint::Get_Fa},
             {"Fx", &IFieldTraversePoint::Get_Fx},
             {"Fy", &IFieldTraversePoint::Get_Fy},
             {"Fh", &IFieldTraversePoint::Get_Fh},
             {"CorrectedX", &IFieldTraversePoint::Get_CorrectedX},
             {"CorrectedY", &IFieldTraversePoint::Get_CorrectedY},
             {"CorrectedH", &IFieldTraversePoint::Get_CorrectedH},
             {"CorrectedDX", &IFieldTraversePoint::Get_CorrectedDX},
             {"CorrectedDY", &IFieldTraversePoint::Get_CorrectedDY},
             {"CorrectedDH", &IFieldTraversePoint::Get_CorrectedDH},
         }) {
        const double byName = DispatchGet(d, name).AsDouble();
        const double byTable = Get(p, member);
        // A station with no corrected values reads NaN both ways, and NaN never equals itself, so
        // two NaNs also count as agreement.
        EXPECT_TRUE(byName == byTable || (std::isnan(byName) && std::isnan(byTable))) << name;
    }
    // The corrected direction may be empty, so its IsEmpty by name is compared with whether the
    // model's corrected direction is undefined.
    EXPECT_TRUE(DispatchCall(DispatchGet(d, "CorrectedDirAngle").AsDispatch().Get(), "IsEmpty").AsBool() ==
                IsUndefined(station->GetCorrectedDirAngle()));
    EXPECT_TRUE(DispatchGet(d, "SourceStation").AsDispatch() == ObjectOf<IDispatch>(t->BeginPoint.get()));
    TFieldTraverse* second = book.AddFieldTraverse();
    // A link by name to a point of another traverse reaches both the station's model link and the
    // get by name.
    DispatchPutRef(d, "LinkedPoint", OleVariant(ObjectOf<IDispatch>(second->EndPoint.get())));
    EXPECT_EQ(station->GetLinkedPoint(), second->EndPoint.get());
    EXPECT_TRUE(DispatchGet(d, "LinkedPoint").AsDispatch() == ObjectOf<IDispatch>(second->EndPoint.get()));
    // The position object got by name writes its X back to the station, just as one got through
    // the table does.
    const ComPtr<IDispatch> position = DispatchGet(d, "Position").AsDispatch();
    DispatchPut(position.Get(), "X", 7.0);
    EXPECT_EQ(station->Position.X, 7);
}

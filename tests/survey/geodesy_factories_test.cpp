// The class factories of the survey model: which coclasses a client may
// create, which serve the program only, and the editor's own class, which
// registers itself through a hook.

#include "platform/com/class_factory.h"
#include "platform/com/com_server.h"
#include "platform/com/ole_errors.h"
#include "survey/automation/geodesy_factories.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "typelib/book_interface.h"
#include "typelib/library_ids.h"
#include "typelib/measuring_interfaces.h"

#include "automation_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GeodesyFactories : public ::testing::Test {
protected:
    // RegisterGeodesyFactories runs before every test, and one test calls it a second time, so it
    // has to cope with being called again when the factories already exist.
    void SetUp() override { RegisterGeodesyFactories(); }
    // Clearing the editor hook keeps a hook set by one test from running during the next test's
    // registration.
    void TearDown() override { SurveyEditorFactoryRegistration() = nullptr; }
};

} // namespace

TEST_F(GeodesyFactories, ClientsCreateBooksAndAnglesByProgID)
{
    // The count is taken first so the checks measure only the objects made in the block below. The
    // angle's temporary ComPtr is released at the end of its own statement, so only the book still
    // counts when the count is compared with counted + 1.
    const int32_t counted = ComServer().ObjectCount();
    {
        const ComPtr<IDispatch> book = CreateOleObject("KelvoSurvey.GeodesyBook");
        ASSERT_TRUE(book.As<IGeodesyBook>());
        EXPECT_TRUE(CreateOleObject("kelvosurvey.geodesyangle").As<IGeodesyAngle>()) << "ProgIDs ignore case";
        EXPECT_EQ(ComServer().ObjectCount(), counted + 1) << "a client's object counts for the server";
    }
    // Leaving the block releases the book, which brings the server's count back to where it
    // started.
    EXPECT_EQ(ComServer().ObjectCount(), counted);

    IUnknown* object = nullptr;
    // Creating the book by class ID with a named interface also works. The raw pointer has no
    // wrapper, so it is released by hand.
    EXPECT_EQ(CoCreateInstance(CLSID_GeodesyBook, nullptr, IID_IGeodesyBook, reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    object->Release();
}

TEST_F(GeodesyFactories, TheModelsOtherClassesServeTheProgramOnly)
{
    const struct {
        const char* ProgID;
        CLSID ClassID;
    } internal[] = {
        {"KelvoSurvey.FieldTraverse", CLSID_FieldTraverse},
        {"KelvoSurvey.FieldTraversePoint", CLSID_FieldTraversePoint},
        {"KelvoSurvey.SurveyPoint", CLSID_SurveyPoint},
        {"KelvoSurvey.GeoPoint", CLSID_GeoPoint},
        {"KelvoSurvey.Survey", CLSID_Survey},
        {"KelvoSurvey.KnownAdditionalPoint", CLSID_KnownAdditionalPoint},
        {"KelvoSurvey.MeasureAdditionalPoint", CLSID_MeasureAdditionalPoint},
        {"KelvoSurvey.By3PointAdditionalPoint", CLSID_By3PointAdditionalPoint},
        {"KelvoSurvey.IntersectionAdditionalPoint", CLSID_IntersectionAdditionalPoint},
        {"KelvoSurvey.LinkedGeoPoint", CLSID_LinkedGeoPoint},
    };
    // For each internal class, a client fails both ways: by ProgID with an exception, and by class
    // ID with class-not-registered. The factory still exists with internal instancing and the same
    // ProgID, so the program itself can make these objects.
    for (const auto& c : internal) {
        SCOPED_TRACE(c.ProgID);
        EXPECT_THROW(CreateOleObject(c.ProgID), EOleSysError);
        IUnknown* object = nullptr;
        EXPECT_EQ(CoCreateInstance(c.ClassID, nullptr, IUnknown::Iid, reinterpret_cast<void**>(&object)),
                  REGDB_E_CLASSNOTREG);
        const TComObjectFactory* factory = ComClassManager().GetFactoryFromClassID(c.ClassID);
        ASSERT_NE(factory, nullptr);
        EXPECT_EQ(factory->Instancing(), ciInternal);
        EXPECT_EQ(factory->ProgID(), c.ProgID);
    }
    // The abstract classes have no factory at all.
    for (const CLSID& abstract :
         {CLSID_CustomSurveyPoint, CLSID_Measuring, CLSID_AdditionalPoint, CLSID_RangeAdditionalPoint})
        EXPECT_EQ(ComClassManager().GetFactoryFromClassID(abstract), nullptr);
}

// The factory of an object's class names it in the error information of its
// failures, also for the objects the program makes for its model.
TEST_F(GeodesyFactories, AModelObjectsFailureNamesItsCoclass)
{
    TGeodesyBook book;
    // Index 5 is past the stations of a new traverse. The call therefore returns E_UNEXPECTED and
    // leaves error information naming the class and interface.
    const ComPtr<IFieldTraverse> traverse = ObjectOf<IFieldTraverse>(book.AddFieldTraverse());
    IFieldTraversePoint* station = nullptr;
    EXPECT_EQ(traverse->Get_Stations(5, &station), E_UNEXPECTED);
    const TErrorReport report = TakeErrorInfo();
    EXPECT_EQ(report.Description, "Индекс списка слишком велик (5)");
    EXPECT_EQ(report.Source, "KelvoSurvey.FieldTraverse");
    EXPECT_EQ(report.Interface, IID_IFieldTraverse);
}

TEST_F(GeodesyFactories, TheEditorRegistersItsClassLastThroughTheHook)
{
    std::vector<TComClassInfo> handed;
    bool othersRegistered = false;
    // The hook records whether another class's factory already exists when it runs. This shows
    // that the editor's class is handed over after the others are registered.
    SurveyEditorFactoryRegistration() = [&](TComClassInfo Info) {
        othersRegistered = ComClassManager().GetFactoryFromClassID(CLSID_LinkedGeoPoint) != nullptr;
        handed.push_back(std::move(Info));
    };
    // A single entry in handed means the hook runs exactly once for each registration.
    RegisterGeodesyFactories();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(othersRegistered);
    EXPECT_EQ(handed[0].ClassID, CLSID_SurveyEditor);
    EXPECT_EQ(handed[0].ProgID, "KelvoSurvey.SurveyEditor");
    EXPECT_EQ(handed[0].Instancing, ciInternal);
    EXPECT_EQ(handed[0].ErrorIID, IID_ISurveyEditor);

    // A registration that fails is skipped; the program goes on without it.
    SurveyEditorFactoryRegistration() = [](TComClassInfo) { throw Exception("no editor"); };
    EXPECT_NO_THROW(RegisterGeodesyFactories());
    // The editor's factory is made only through the hook, so a hook that throws leaves no factory
    // for that class ID.
    EXPECT_EQ(ComClassManager().GetFactoryFromClassID(CLSID_SurveyEditor), nullptr);
}

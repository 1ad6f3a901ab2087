// The type library's descriptions checked against its published contract:
// identifiers, library order, flags, bases, coclasses and enumeration values.

#include "typelib/additional_point_interfaces.h"
#include "typelib/angle_interface.h"
#include "typelib/book_interface.h"
#include "typelib/editor_interface.h"
#include "typelib/enums.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/library_ids.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"
#include "typelib/type_library.h"
#include "typelib/ui_interfaces.h"

#include "platform/system/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// Looks a name up and turns a miss into a thrown std::runtime_error carrying the name. GoogleTest
// reports an exception escaping a test body as a failure, so a missing type ends the current TEST
// with a readable message rather than dereferencing null. The remaining cases of that test's loop
// are then skipped.
const TTypeDescription& Described(std::string_view name)
{
    const TTypeDescription* d = FindTypeDescription(name);
    // A null result is the only miss signal FindTypeDescription gives by name, as the NoSuchType
    // check further down confirms.
    if (d == nullptr)
        throw std::runtime_error("not in the library: " + std::string(name));
    // The reference points into the library's own storage, so it stays valid for as long as
    // TypeDescriptions() keeps its entries.
    return *d;
}

} // namespace

// Checks the library-level record: name, identifier, version 5.0, locale, help text and flags, and
// the single imported library.
TEST(TypeLibrary, Attributes)
{
    const TTypeLibraryAttributes& lib = KelvoSurveyLibrary();
    EXPECT_EQ(lib.Name, "KelvoSurvey");
    // Its identifier ends in the same suffix that every type identifier is later required to
    // share.
    EXPECT_EQ(GUIDToString(lib.LibId), "{777FF118-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(lib.MajorVersion, 5);
    EXPECT_EQ(lib.MinorVersion, 0);
    EXPECT_EQ(lib.Locale, 0x0409u);
    EXPECT_EQ(lib.HelpString, "KelvoSoft Geodesy Objects 5.0");
    EXPECT_EQ(lib.HelpContext, 0u);
    EXPECT_EQ(lib.Flags, 0u);
    // The import record names the file, identifier and version 2.0 of the referenced standard OLE
    // library.
    EXPECT_EQ(lib.Imported.FileName, "stdole2.tlb");
    EXPECT_EQ(GUIDToString(lib.Imported.LibId), "{00020430-0000-0000-C000-000000000046}");
    EXPECT_EQ(lib.Imported.MajorVersion, 2);
    EXPECT_EQ(lib.Imported.MinorVersion, 0);
}

// Pins both the count and the exact order of the descriptions. The per-kind tests below cover 17
// enumerations, 26 plus 11 interfaces, IActionEvents and EAction, and 26 plus 11 coclasses: 17 +
// 39 + 37 = 93, so together they check every entry.
TEST(TypeLibrary, NinetyThreeDescriptionsInLibraryOrder)
{
    // Each coclass directly follows its default interface, and enumerations appear in groups ahead
    // of the types that use them.
    const std::vector<std::string_view> expected = {
        "EdgeCurvatureConstants", "BSplineEdgeConstants", "CurveKindConstants",
        "IPoint", "Point", "IPoint3D", "Point3D", "IFlatPoint", "FlatPoint", "IModelPoint", "ModelPoint",
        "IRect", "Rect", "IFlatRect", "FlatRect", "IModelRect", "ModelRect", "IParallelogram", "Parallelogram",
        "IModelParallelogram", "ModelParallelogram",
        "BorderConstants", "MouseButtonConstants", "ShiftStateConstants", "AlignmentConstants",
        "CheckBoxConstants", "DropDownAlignConstants", "ScrollConstants", "ButtonCaptionsConstants",
        "ActionTypeConstants", "WindowStateConstants",
        "IImages", "Images", "IMenuItem", "MenuItem", "IMenu", "Menu", "IMenuVerb", "MenuVerb", "IWindow",
        "Window", "IDocToolbar", "DocToolbar", "IUserToolbar", "UserToolbar", "IUserItem", "UserItem",
        "IDocToolbars", "DocToolbars", "IAction", "IActionEvents", "EAction", "Action", "IActions", "Actions",
        "FieldTraverseConstants", "IntersectionConstants", "SurveyEditorPageConstants", "AngleModeConstants",
        "IGeodesyAngle", "GeodesyAngle", "IGeoPoint", "GeoPoint", "IAdditionalPoint", "AdditionalPoint",
        "ILinkedGeoPoint", "LinkedGeoPoint", "ICustomSurveyPoint", "CustomSurveyPoint", "ISurveyPoint",
        "SurveyPoint", "IFieldTraversePoint", "FieldTraversePoint", "IMeasuring", "Measuring", "ISurvey", "Survey",
        "IFieldTraverse", "FieldTraverse", "IGeodesyBook", "GeodesyBook", "IKnownAdditionalPoint",
        "KnownAdditionalPoint", "IRangeAdditionalPoint", "RangeAdditionalPoint", "IMeasureAdditionalPoint",
        "MeasureAdditionalPoint", "IBy3PointAdditionalPoint", "By3PointAdditionalPoint",
        "IIntersectionAdditionalPoint", "IntersectionAdditionalPoint", "ISurveyEditor", "SurveyEditor",
    };
    // Guards the hand-written list itself, so a dropped or duplicated name shows up here and not
    // as a confusing order mismatch.
    ASSERT_EQ(expected.size(), 93u);
    const auto& all = TypeDescriptions();
    // ASSERT stops the test on a size mismatch, which keeps the loop below from indexing past the
    // end of either vector.
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(all[i].Name, expected[i]) << "position " << i;
}

// Ties every description to the shared identifier suffix and checks that GUID lookup finds exactly
// that description.
TEST(TypeLibrary, EveryIdentifierIsUniqueAndSharesTheLibrarySuffix)
{
    const auto& all = TypeDescriptions();
    for (size_t i = 0; i < all.size(); ++i) {
        // substr(10) skips the brace and the eight-digit first group plus its dash; for
        // "{77704001-170B-11D7-A13A-0050BF5A903A}" the rest is "170B-11D7-A13A-0050BF5A903A}", so
        // only the first group may differ between types.
        EXPECT_EQ(GUIDToString(all[i].Guid).substr(10), "170B-11D7-A13A-0050BF5A903A}") << all[i].Name;
        // Comparing addresses rather than names proves the lookup returns the stored element. If
        // two entries shared a GUID, one lookup result could not equal both addresses, so one of
        // them would fail here.
        EXPECT_EQ(FindTypeDescription(all[i].Guid), &all[i]) << all[i].Name;
    }
    // Both lookups report a miss with nullptr, including the all-zero GUID.
    EXPECT_EQ(FindTypeDescription("NoSuchType"), nullptr);
    EXPECT_EQ(FindTypeDescription(GUID_NULL), nullptr);
}

// Interface: name, IID text, base, flags, own members (dispatch table size),
// help string.
struct TInterfaceCase {
    // Type name as stored in the library, used both for lookup and as the trace label.
    std::string_view Name;
    // Expected identifier in the exact text form GUIDToString produces, braces and upper-case hex
    // included.
    std::string_view Iid;
    // Name of the base interface as a string, compared against TTypeDescription::Base.
    std::string_view Base;
    uint32_t Flags;
    // Count of members declared at this level only; inherited members are not included, so
    // IKnownAdditionalPoint expects 0.
    size_t OwnMembers;
    std::string_view Help;
};

// Covers the interfaces that have dispatch tables. For each one, the description and the table it
// hands out must agree.
TEST(TypeLibrary, ImplementedInterfaces)
{
    // All 26 rows expect flags 0x1150. Bases form the chains checked again as C++ types in a later
    // test, for example ISurveyPoint to ICustomSurveyPoint to ILinkedGeoPoint to IGeoPoint to
    // IDispatch.
    const TInterfaceCase cases[] = {
        {"IPoint", "{77704001-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 5,
         "Точка с целочисленными координатами"},
        {"IPoint3D", "{77704003-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 6,
         "Трехмерная точка с вещественными координатами"},
        {"IFlatPoint", "{77704005-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 5,
         "Точка с вещественными координатами в плоской системе координат контейнера"},
        {"IModelPoint", "{77704007-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 5,
         "Точка с вещественными координатами в системе координат модели"},
        {"IRect", "{77704009-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 20,
         "Прямоугольник с целочисленными координатами"},
        {"IFlatRect", "{7770400B-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 12,
         "Прямоугольник с вещественными координатами в плоской системе координат контейнера"},
        {"IModelRect", "{7770400D-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 12,
         "Прямоугольник с вещественными координатами в пространстве модели"},
        {"IParallelogram", "{77704021-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 17,
         "Параллелограмм с целочисленными координатами"},
        {"IModelParallelogram", "{77704023-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 17,
         "Параллелограмм с вещественными координатами в модельном пространстве"},
        {"IGeodesyAngle", "{77781000-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 13, "Геодезический угол"},
        {"IGeoPoint", "{77781002-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 11,
         "Абстрактная геодезическая точка"},
        {"IAdditionalPoint", "{77781013-170B-11D7-A13A-0050BF5A903A}", "IGeoPoint", 0x1150, 1,
         "Абстрактная дополнительная точка (засечка)"},
        {"ILinkedGeoPoint", "{77781021-170B-11D7-A13A-0050BF5A903A}", "IGeoPoint", 0x1150, 3,
         "Точка хода с возможностью ссылки на другую точку"},
        {"ICustomSurveyPoint", "{77781004-170B-11D7-A13A-0050BF5A903A}", "ILinkedGeoPoint", 0x1150, 18,
         "Абстрактная съемочная точка"},
        {"ISurveyPoint", "{77781006-170B-11D7-A13A-0050BF5A903A}", "ICustomSurveyPoint", 0x1150, 1,
         "Съемочная точка"},
        {"IFieldTraversePoint", "{77781008-170B-11D7-A13A-0050BF5A903A}", "ICustomSurveyPoint", 0x1150, 22,
         "Станция теодолитного хода"},
        {"IMeasuring", "{7778100A-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 17, "Абстрактная съемка"},
        {"ISurvey", "{7778100C-170B-11D7-A13A-0050BF5A903A}", "IMeasuring", 0x1150, 14, "Пикетажная съемка"},
        {"IFieldTraverse", "{7778100F-170B-11D7-A13A-0050BF5A903A}", "IMeasuring", 0x1150, 48, "Теодолитный ход"},
        {"IGeodesyBook", "{77781011-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 14, "Геодезический журнал"},
        {"IKnownAdditionalPoint", "{77781015-170B-11D7-A13A-0050BF5A903A}", "IAdditionalPoint", 0x1150, 0,
         "Точка с известными координатами"},
        {"IRangeAdditionalPoint", "{77781017-170B-11D7-A13A-0050BF5A903A}", "IAdditionalPoint", 0x1150, 7,
         "Абстрактная дополнительная точка со створом"},
        {"IMeasureAdditionalPoint", "{77781019-170B-11D7-A13A-0050BF5A903A}", "IRangeAdditionalPoint", 0x1150, 14,
         "Дополнительная точка, вычисленная по промерам"},
        {"IBy3PointAdditionalPoint", "{7778101B-170B-11D7-A13A-0050BF5A903A}", "IRangeAdditionalPoint", 0x1150, 0,
         "Дополнительная точка, вычисленная по трем точкам"},
        {"IIntersectionAdditionalPoint", "{7778101F-170B-11D7-A13A-0050BF5A903A}", "IRangeAdditionalPoint", 0x1150,
         6, "Засечки"},
        {"ISurveyEditor", "{7778102A-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 32,
         "Геодезический редактор"},
    };
    for (const auto& c : cases) {
        // Tags every failure inside this iteration with the interface name, since the checks
        // themselves are shared by all rows.
        SCOPED_TRACE(std::string(c.Name));
        const TTypeDescription& d = Described(c.Name);
        EXPECT_EQ(d.Kind, TTypeKind::Interface);
        EXPECT_EQ(GUIDToString(d.Guid), c.Iid);
        EXPECT_EQ(d.Base, c.Base);
        EXPECT_EQ(d.Flags, c.Flags);
        EXPECT_EQ(d.HelpString, c.Help);
        // DispatchTable is called below, so a null value must stop the test here rather than
        // crash. Because this is an ASSERT, it also ends the loop.
        ASSERT_NE(d.DispatchTable, nullptr);
        // The table carries its own IID, which must equal the description's GUID, so a table can't
        // be wired to the wrong interface.
        EXPECT_EQ(d.DispatchTable().Iid, d.Guid);
        // Compares only this level's members with OwnMembers. For example, IAdditionalPoint
        // expects 1 and IGeoPoint 11.
        EXPECT_EQ(d.DispatchTable().Members.size(), c.OwnMembers);
    }
}

// Checks the user-interface interfaces for identity, base, flags and help text only. Their
// dispatch tables are not inspected, unlike the implemented interfaces.
TEST(TypeLibrary, UserInterfaceDeclarations)
{
    // IWindow alone expects 0x1140, which is one bit (0x10) less than the 0x1150 of the other ten
    // rows.
    const TInterfaceCase cases[] = {
        {"IImages", "{7770500B-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0, "Стандартный набор картинок"},
        {"IMenuItem", "{7770500D-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0, "Элемент меню"},
        {"IMenu", "{7770500F-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0, "Описание меню окна"},
        {"IMenuVerb", "{77705011-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0, "Описание пункта меню"},
        {"IWindow", "{77705013-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1140, 0, "Любое экранное окно"},
        {"IDocToolbar", "{77705015-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0,
         "Описание панели инструментов"},
        {"IUserToolbar", "{77705017-170B-11D7-A13A-0050BF5A903A}", "IDocToolbar", 0x1150, 0,
         "Панель, настраиваемая пользователем"},
        {"IUserItem", "{77705019-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0,
         "Элемент настраиваемой панели инструментов"},
        {"IDocToolbars", "{7770501B-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0,
         "Описание панелей инструментов"},
        {"IAction", "{7770501D-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0,
         "Действие для помещения в меню или на панель инструментов"},
        {"IActions", "{77705021-170B-11D7-A13A-0050BF5A903A}", "IDispatch", 0x1150, 0, "Список доступных действий"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name));
        const TTypeDescription& d = Described(c.Name);
        EXPECT_EQ(d.Kind, TTypeKind::Interface);
        EXPECT_EQ(GUIDToString(d.Guid), c.Iid);
        EXPECT_EQ(d.Base, c.Base);
        EXPECT_EQ(d.Flags, c.Flags);
        EXPECT_EQ(d.HelpString, c.Help);
    }

    // The events interface is a separate description with its own identifier, placed between
    // IAction and EAction in the library order.
    const TTypeDescription& events = Described("IActionEvents");
    EXPECT_EQ(events.Kind, TTypeKind::Interface);
    EXPECT_EQ(GUIDToString(events.Guid), "{7770501E-170B-11D7-A13A-0050BF5A903A}");
    // It derives straight from IUnknown, with no IDispatch layer, and carries zero flags.
    EXPECT_EQ(events.Base, "IUnknown");
    EXPECT_EQ(events.Flags, 0u);
    // A null DispatchTable marks an interface that this library does not serve through dispatch.
    EXPECT_EQ(events.DispatchTable, nullptr);
    EXPECT_EQ(events.HelpString, "Обрабочик событий действия");

    // EAction is a dispinterface, not an interface. Only its kind, identifier, flags and help are
    // checked, and no base is compared.
    const TTypeDescription& eAction = Described("EAction");
    EXPECT_EQ(eAction.Kind, TTypeKind::DispInterface);
    EXPECT_EQ(GUIDToString(eAction.Guid), "{7770501F-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(eAction.Flags, 0x1000u);
    EXPECT_EQ(eAction.HelpString, "Обрабочик событий действия");
}

// Checks that the C++ interface types carry the same IIDs and bases as their library descriptions,
// so code built on the types agrees with the published data.
TEST(TypeLibrary, CppInterfacesCarryTheLibraryIdentifiersAndBases)
{
    // IIDOf resolves a type to its identifier at the C++ level. Each expected string matches the
    // corresponding row of the interface or UI declaration tests.
    EXPECT_EQ(GUIDToString(IIDOf<IPoint>()), "{77704001-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(GUIDToString(IIDOf<IModelParallelogram>()), "{77704023-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(GUIDToString(IIDOf<ILinkedGeoPoint>()), "{77781021-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(GUIDToString(IIDOf<IBy3PointAdditionalPoint>()), "{7778101B-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(GUIDToString(IIDOf<ISurveyEditor>()), "{7778102A-170B-11D7-A13A-0050BF5A903A}");
    EXPECT_EQ(GUIDToString(IIDOf<EAction>()), "{7770501F-170B-11D7-A13A-0050BF5A903A}");

    // Each BaseInterface alias must name the same base that the description's Base string gives;
    // the two are checked separately and must be kept in step by hand.
    EXPECT_TRUE((std::is_same_v<IGeoPoint::BaseInterface, IDispatch>));
    EXPECT_TRUE((std::is_same_v<IAdditionalPoint::BaseInterface, IGeoPoint>));
    EXPECT_TRUE((std::is_same_v<ILinkedGeoPoint::BaseInterface, IGeoPoint>));
    EXPECT_TRUE((std::is_same_v<ICustomSurveyPoint::BaseInterface, ILinkedGeoPoint>));
    EXPECT_TRUE((std::is_same_v<ISurveyPoint::BaseInterface, ICustomSurveyPoint>));
    EXPECT_TRUE((std::is_same_v<IFieldTraversePoint::BaseInterface, ICustomSurveyPoint>));
    EXPECT_TRUE((std::is_same_v<ISurvey::BaseInterface, IMeasuring>));
    EXPECT_TRUE((std::is_same_v<IFieldTraverse::BaseInterface, IMeasuring>));
    EXPECT_TRUE((std::is_same_v<IKnownAdditionalPoint::BaseInterface, IAdditionalPoint>));
    EXPECT_TRUE((std::is_same_v<IRangeAdditionalPoint::BaseInterface, IAdditionalPoint>));
    EXPECT_TRUE((std::is_same_v<IMeasureAdditionalPoint::BaseInterface, IRangeAdditionalPoint>));
    EXPECT_TRUE((std::is_same_v<IBy3PointAdditionalPoint::BaseInterface, IRangeAdditionalPoint>));
    EXPECT_TRUE((std::is_same_v<IIntersectionAdditionalPoint::BaseInterface, IRangeAdditionalPoint>));
    EXPECT_TRUE((std::is_same_v<IUserToolbar::BaseInterface, IDocToolbar>));
    EXPECT_TRUE((std::is_same_v<IActionEvents::BaseInterface, IUnknown>));
    EXPECT_TRUE((std::is_same_v<IGeodesyBook::BaseInterface, IDispatch>));
    EXPECT_TRUE((std::is_same_v<ISurveyEditor::BaseInterface, IDispatch>));

    // No interface can be deleted through: no virtual destructor.
    EXPECT_FALSE(std::has_virtual_destructor_v<IFieldTraversePoint>);
    // Neither a derived nor a root interface may have a virtual destructor.
    EXPECT_FALSE(std::has_virtual_destructor_v<IGeodesyAngle>);
    // IGeodesyBook has at least one pure virtual member, so it can't be created directly as an
    // object.
    EXPECT_TRUE(std::is_abstract_v<IGeodesyBook>);

    // The interface chain is what answers for a derived object.
    EXPECT_EQ(DispatchTablesOf<IFieldTraversePoint>().size(), 4u);
    // DispatchTablesOf returns one table per level of the chain. The BaseInterface checks above
    // give IFieldTraversePoint, ICustomSurveyPoint, ILinkedGeoPoint and IGeoPoint, and
    // IMeasureAdditionalPoint, IRangeAdditionalPoint, IAdditionalPoint and IGeoPoint, so both
    // chains count 4 and IDispatch is not counted.
    EXPECT_EQ(DispatchTablesOf<IMeasureAdditionalPoint>().size(), 4u);
}

// Coclass: name, CLSID text, creatable, default interface, help string,
// instancing of its factory (none: no factory).
struct TCoClassCase {
    // Coclass name as stored in the library.
    std::string_view Name;
    std::string_view Clsid;
    // Expected as flag value 0x2 when true and 0 when false.
    bool Creatable;
    // Name of the single interface entry, which must also carry flag 1.
    std::string_view DefaultInterface;
    std::string_view Help;
    // Empty means no factory exists for the class. Otherwise it holds the instancing that the
    // description must report.
    std::optional<TClassInstancing> Instancing;
};

// Checks the 26 coclasses of the implemented interfaces. Each CLSID is one more than its
// interface's IID in these rows, for example IPoint 77704001 and Point 77704002.
TEST(TypeLibrary, CoClassesOfTheImplementedInterfaces)
{
    const auto multi = ciMultiInstance;
    const auto internal = ciInternal;
    // An empty optional stands for "no factory"; it is compared directly with the description's
    // optional Instancing.
    const std::optional<TClassInstancing> none;
    // Eleven rows use multi-instance instancing, eleven use internal, and four have no factory:
    // AdditionalPoint, CustomSurveyPoint, Measuring and RangeAdditionalPoint. Point3D is the only
    // multi-instance row that is not creatable.
    const TCoClassCase cases[] = {
        {"Point", "{77704002-170B-11D7-A13A-0050BF5A903A}", true, "IPoint", "Точка с целочисленными координатами",
         multi},
        {"Point3D", "{77704004-170B-11D7-A13A-0050BF5A903A}", false, "IPoint3D",
         "Трехмерная точка с вещественными координатами", multi},
        {"FlatPoint", "{77704006-170B-11D7-A13A-0050BF5A903A}", true, "IFlatPoint",
         "Точка с вещественными координатами в плоской системе координат контейнера", multi},
        {"ModelPoint", "{77704008-170B-11D7-A13A-0050BF5A903A}", true, "IModelPoint",
         "Точка с вещественными координатами в системе координат модели", multi},
        {"Rect", "{7770400A-170B-11D7-A13A-0050BF5A903A}", true, "IRect",
         "Прямоугольник с целочисленными координатами", multi},
        {"FlatRect", "{7770400C-170B-11D7-A13A-0050BF5A903A}", true, "IFlatRect",
         "Прямоугольник с вещественными координатами в плоской системе координат контейнера", multi},
        {"ModelRect", "{7770400E-170B-11D7-A13A-0050BF5A903A}", true, "IModelRect",
         "Прямоугольник с вещественными координатами в пространстве модели", multi},
        {"Parallelogram", "{77704022-170B-11D7-A13A-0050BF5A903A}", true, "IParallelogram",
         "Параллелограмм с целочисленными координатами", multi},
        {"ModelParallelogram", "{77704024-170B-11D7-A13A-0050BF5A903A}", true, "IModelParallelogram",
         "Параллелограмм с вещественными координатами в модельном пространстве", multi},
        {"GeodesyAngle", "{77781001-170B-11D7-A13A-0050BF5A903A}", true, "IGeodesyAngle", "Геодезический угол",
         multi},
        {"GeoPoint", "{77781003-170B-11D7-A13A-0050BF5A903A}", false, "IGeoPoint", "Абстрактная геодезическая точка",
         internal},
        {"AdditionalPoint", "{77781014-170B-11D7-A13A-0050BF5A903A}", false, "IAdditionalPoint",
         "Абстрактная дополнительная точка (засечка)", none},
        {"LinkedGeoPoint", "{77781022-170B-11D7-A13A-0050BF5A903A}", false, "ILinkedGeoPoint",
         "Точка хода с возможностью ссылки на другую точку", internal},
        {"CustomSurveyPoint", "{77781005-170B-11D7-A13A-0050BF5A903A}", false, "ICustomSurveyPoint",
         "Абстрактная съемочная точка", none},
        {"SurveyPoint", "{77781007-170B-11D7-A13A-0050BF5A903A}", false, "ISurveyPoint", "Съемочная точка",
         internal},
        {"FieldTraversePoint", "{77781009-170B-11D7-A13A-0050BF5A903A}", false, "IFieldTraversePoint",
         "Точка теодолитного хода", internal},
        {"Measuring", "{7778100B-170B-11D7-A13A-0050BF5A903A}", false, "IMeasuring", "Абстрактная съемка", none},
        {"Survey", "{7778100D-170B-11D7-A13A-0050BF5A903A}", false, "ISurvey", "Пикетажная съемка", internal},
        {"FieldTraverse", "{77781010-170B-11D7-A13A-0050BF5A903A}", false, "IFieldTraverse", "Теодолитный ход",
         internal},
        {"GeodesyBook", "{77781012-170B-11D7-A13A-0050BF5A903A}", true, "IGeodesyBook", "Геодезический редактор",
         multi},
        {"KnownAdditionalPoint", "{77781016-170B-11D7-A13A-0050BF5A903A}", false, "IKnownAdditionalPoint",
         "Точка с известными координатами", internal},
        {"RangeAdditionalPoint", "{77781018-170B-11D7-A13A-0050BF5A903A}", false, "IRangeAdditionalPoint",
         "Абстрактная дополнительная точка со створом", none},
        {"MeasureAdditionalPoint", "{7778101A-170B-11D7-A13A-0050BF5A903A}", false, "IMeasureAdditionalPoint",
         "Дополнительная точка, вычисленная по промерам", internal},
        {"By3PointAdditionalPoint", "{7778101D-170B-11D7-A13A-0050BF5A903A}", false, "IBy3PointAdditionalPoint",
         "Дополнительная точка, вычисленная по трем точкам", internal},
        {"IntersectionAdditionalPoint", "{77781020-170B-11D7-A13A-0050BF5A903A}", false,
         "IIntersectionAdditionalPoint", "Засечки", internal},
        {"SurveyEditor", "{7778102B-170B-11D7-A13A-0050BF5A903A}", false, "ISurveyEditor", "Геодезический редактор",
         internal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name));
        const TTypeDescription& d = Described(c.Name);
        EXPECT_EQ(d.Kind, TTypeKind::CoClass);
        EXPECT_EQ(GUIDToString(d.Guid), c.Clsid);
        // The creatable bit is the whole flags value, so no other coclass flag may be set for
        // these classes.
        EXPECT_EQ(d.Flags, c.Creatable ? 0x2u : 0u);
        EXPECT_EQ(d.HelpString, c.Help);
        // Exactly one interface entry is required, and the ASSERT keeps the [0] access below in
        // range.
        ASSERT_EQ(d.Interfaces.size(), 1u);
        EXPECT_EQ(d.Interfaces[0].Name, c.DefaultInterface);
        // The single entry must carry flag 1, the value this test requires of every coclass's
        // first interface entry.
        EXPECT_EQ(d.Interfaces[0].Flags, 1u);
        // std::optional equality also compares emptiness, so a factory present where none is
        // expected fails just as a wrong instancing does.
        EXPECT_EQ(d.Instancing, c.Instancing);
    }
}

// Checks the user-interface coclasses. None of them is creatable or has a factory, and each lists
// its own interface first.
TEST(TypeLibrary, UserInterfaceCoClassesTakeTheNextIdentifierAndHaveNoFactory)
{
    // Each CLSID follows the identifier declared just before it, for example IImages 7770500B then
    // Images 7770500C, and EAction 7770501F then Action 77705020.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Images", "{7770500C-170B-11D7-A13A-0050BF5A903A}"},
        {"MenuItem", "{7770500E-170B-11D7-A13A-0050BF5A903A}"},
        {"Menu", "{77705010-170B-11D7-A13A-0050BF5A903A}"},
        {"MenuVerb", "{77705012-170B-11D7-A13A-0050BF5A903A}"},
        {"Window", "{77705014-170B-11D7-A13A-0050BF5A903A}"},
        {"DocToolbar", "{77705016-170B-11D7-A13A-0050BF5A903A}"},
        {"UserToolbar", "{77705018-170B-11D7-A13A-0050BF5A903A}"},
        {"UserItem", "{7770501A-170B-11D7-A13A-0050BF5A903A}"},
        {"DocToolbars", "{7770501C-170B-11D7-A13A-0050BF5A903A}"},
        {"Action", "{77705020-170B-11D7-A13A-0050BF5A903A}"},
        {"Actions", "{77705022-170B-11D7-A13A-0050BF5A903A}"},
    };
    // The same checks run for every pair. The extra interfaces of UserToolbar and Action are
    // checked after the loop.
    for (const auto& [name, clsid] : cases) {
        SCOPED_TRACE(std::string(name));
        const TTypeDescription& d = Described(name);
        EXPECT_EQ(d.Kind, TTypeKind::CoClass);
        EXPECT_EQ(GUIDToString(d.Guid), clsid);
        EXPECT_EQ(d.Flags, 0u);
        EXPECT_FALSE(d.Instancing.has_value());
        // Only non-empty is required here, because two of these classes list a second interface.
        ASSERT_FALSE(d.Interfaces.empty());
        // The expected default interface is built from the coclass name, so "Images" must list
        // "IImages".
        EXPECT_EQ(d.Interfaces[0].Name, "I" + std::string(name));
        EXPECT_EQ(d.Interfaces[0].Flags, 1u);
    }

    // UserToolbar also lists its base interface as a second entry with flag 0.
    const TTypeDescription& toolbar = Described("UserToolbar");
    ASSERT_EQ(toolbar.Interfaces.size(), 2u);
    EXPECT_EQ(toolbar.Interfaces[1].Name, "IDocToolbar");
    EXPECT_EQ(toolbar.Interfaces[1].Flags, 0u);

    const TTypeDescription& action = Described("Action");
    ASSERT_EQ(action.Interfaces.size(), 2u);
    EXPECT_EQ(action.Interfaces[1].Name, "EAction");
    // Action's second entry is the event dispinterface with flag 3, unlike the flag 0 of
    // UserToolbar's second entry.
    EXPECT_EQ(action.Interfaces[1].Flags, 3u);
}

// Checks the factory record built for a CLSID, and that CLSIDs with no factory, or that aren't
// coclasses, are rejected with an exception.
TEST(TypeLibrary, FactoryInfoOfCoClasses)
{
    // The record is returned by value and built from the coclass description.
    const TComClassInfo book = CoClassFactoryInfo(CLSID_GeodesyBook);
    EXPECT_EQ(book.ClassID, CLSID_GeodesyBook);
    // The ProgID joins the library name and the class name with a dot: "KelvoSurvey" + "." +
    // "GeodesyBook".
    EXPECT_EQ(book.ProgID, "KelvoSurvey.GeodesyBook");
    EXPECT_EQ(book.ClassName, "GeodesyBook");
    EXPECT_EQ(book.Description, "Геодезический редактор");
    // The error IID is the IID of the class's default interface.
    EXPECT_EQ(book.ErrorIID, IID_IGeodesyBook);
    EXPECT_EQ(book.Instancing, ciMultiInstance);
    EXPECT_EQ(book.ThreadingModel, tmBoth);

    // Declared not creatable, yet served to clients.
    const TComClassInfo point3D = CoClassFactoryInfo(CLSID_Point3D);
    // Point3D is not creatable in the library, yet its factory record exists and uses
    // multi-instance instancing.
    EXPECT_EQ(point3D.ProgID, "KelvoSurvey.Point3D");
    EXPECT_EQ(point3D.Instancing, ciMultiInstance);

    // An internal class still has a factory record. Its instancing matches the internal value in
    // the coclass test.
    const TComClassInfo station = CoClassFactoryInfo(CLSID_FieldTraversePoint);
    EXPECT_EQ(station.ProgID, "KelvoSurvey.FieldTraversePoint");
    EXPECT_EQ(station.ErrorIID, IID_IFieldTraversePoint);
    EXPECT_EQ(station.Instancing, ciInternal);

    // Each failing case throws the platform Exception type rather than returning an empty record.
    // GUID_NULL is included.
    EXPECT_THROW(CoClassFactoryInfo(CLSID_Measuring), Exception);  // abstract
    EXPECT_THROW(CoClassFactoryInfo(CLSID_Images), Exception);     // declaration only
    EXPECT_THROW(CoClassFactoryInfo(IID_IGeodesyBook), Exception); // an interface
    EXPECT_THROW(CoClassFactoryInfo(GUID_NULL), Exception);
}

// Enumeration: name, GUID text, help string, members (name, value).
struct TEnumCase {
    // Enumeration name as stored in the library.
    std::string_view Name;
    std::string_view Guid;
    std::string_view Help;
    // Expected members in library order as name and value pairs, with negative values allowed.
    std::vector<std::pair<std::string_view, int32_t>> Members;
};

// Compares every enumeration's identifier, help text, and member names and values, in order.
TEST(TypeLibrary, Enumerations)
{
    // Values are not always 0..n-1: MouseButtonNone is -1 and comes last, AngleModeDefault is -1
    // and comes first, and the ShiftState members are powers of two from 1 to 64.
    const TEnumCase cases[] = {
        {"EdgeCurvatureConstants", "{7771A009-170B-11D7-A13A-0050BF5A903A}",
         "Вид граничных условий при отрисовке сплайнами", {{"EdgeCurvatureNull", 0}, {"EdgeCurvatureConstant", 1}}},
        {"BSplineEdgeConstants", "{7771A00A-170B-11D7-A13A-0050BF5A903A}",
         "Тип краевого ограничения для B-сплайнов, построенных по полилиниям",
         {{"EdgeCurvatureNone", 0}, {"EdgeCurvatureTangent", 1}, {"EdgeCurvaturePoint", 2}}},
        {"CurveKindConstants", "{7771A008-170B-11D7-A13A-0050BF5A903A}", "Тип кривой (линия или сплайн)",
         {{"CurveKindLine", 0}, {"CurveKindSimple", 1}, {"CurveKindChordA", 2}, {"CurveKindChordB", 3},
          {"CurveKindChordV", 4}, {"CurveKindNormalA", 5}, {"CurveKindNormalB", 6}, {"CurveKindNormalV", 7},
          {"CurveKindBSpline", 8}}},
        {"BorderConstants", "{77705001-170B-11D7-A13A-0050BF5A903A}", "Тип рамки",
         {{"BorderNone", 0}, {"BorderSingle", 1}}},
        {"MouseButtonConstants", "{77705002-170B-11D7-A13A-0050BF5A903A}", "Тип кнопки мышки",
         {{"MouseButtonLeft", 0}, {"MouseButtonRight", 1}, {"MouseButtonMiddle", 2}, {"MouseButtonNone", -1}}},
        {"ShiftStateConstants", "{77705003-170B-11D7-A13A-0050BF5A903A}", "",
         {{"ShiftStateShift", 1}, {"ShiftStateAlt", 2}, {"ShiftStateCtrl", 4}, {"ShiftStateLeft", 8},
          {"ShiftStateRight", 16}, {"ShiftStateMiddle", 32}, {"ShiftStateDouble", 64}}},
        {"AlignmentConstants", "{77705004-170B-11D7-A13A-0050BF5A903A}", "Тип выравнивания",
         {{"AlignmentLeftJustify", 0}, {"AlignmentRightJustify", 1}, {"AlignmentCenter", 2}}},
        {"CheckBoxConstants", "{77705005-170B-11D7-A13A-0050BF5A903A}", "Состояние checkbox",
         {{"CheckBoxUnchecked", 0}, {"CheckBoxChecked", 1}, {"CheckBoxGrayed", 2}}},
        {"DropDownAlignConstants", "{77705006-170B-11D7-A13A-0050BF5A903A}", "Тип положения выпадающего списка",
         {{"DropDownAlignLeft", 0}, {"DropDownAlignRight", 1}, {"DropDownAlignCenter", 2}}},
        {"ScrollConstants", "{77705007-170B-11D7-A13A-0050BF5A903A}", "Тип полос скроллинга",
         {{"ScrollNone", 0}, {"ScrollHorizontal", 1}, {"ScrollVertical", 2}, {"ScrollBoth", 3}}},
        {"ButtonCaptionsConstants", "{77705008-170B-11D7-A13A-0050BF5A903A}",
         "Способы подписывания кнопок на панели инструментов",
         {{"ButtonCaptionsNone", 0}, {"ButtonCaptionsBottom", 1}, {"ButtonCaptionsRight", 2}}},
        {"ActionTypeConstants", "{77705009-170B-11D7-A13A-0050BF5A903A}",
         "Тип выполняемого действия, помещаемого на панели инструментов и в меню",
         {{"ActionTypeAction", 0}, {"ActionTypeCommonAction", 1}, {"ActionTypeMacro", 2},
          {"ActionTypeCommonMacro", 3}, {"ActionTypeSeparator", 4}, {"ActionTypeContainerMode", 5}}},
        {"WindowStateConstants", "{7770500A-170B-11D7-A13A-0050BF5A903A}",
         "Состояние окна (нормальное, минимизировано или максимизировано)",
         {{"WindowStateNormal", 0}, {"WindowStateMinimized", 1}, {"WindowStateMaximized", 2}}},
        {"FieldTraverseConstants", "{7778100E-170B-11D7-A13A-0050BF5A903A}", "Типы теодолитных ходов",
         {{"FieldTraverseOpened", 0}, {"FieldTraverseLocked", 1}, {"FieldTraverseClosed", 2},
          {"FieldTraverseWithoutAdjoining", 3}, {"FieldTraverseHanging", 4}}},
        {"IntersectionConstants", "{7778101E-170B-11D7-A13A-0050BF5A903A}", "Типы дополнительных точек (засечек)",
         {{"IntersectionKnownPoint", 0}, {"IntersectionMeasure", 1}, {"IntersectionBy3Point", 2},
          {"IntersectionPolar", 3}, {"IntersectionLinear", 4}, {"IntersectionAngular", 5},
          {"IntersectionRange", 6}, {"IntersectionParallel", 7}, {"IntersectionPerpendicularToRange", 8},
          {"IntersectionPerpendicularFromRange", 9}, {"IntersectionCrossing", 10},
          {"IntersectionInverseAngular", 11}}},
        {"SurveyEditorPageConstants", "{7778102C-170B-11D7-A13A-0050BF5A903A}", "Страницы геодезического редактора",
         {{"SurveyEditorPageParameters", 0}, {"SurveyEditorPageStations", 1}, {"SurveyEditorPageSurveys", 2},
          {"SurveyEditorPageAditionalPoints", 3}, {"SurveyEditorPagePlan", 4}, {"SurveyEditorPageProfile", 5}}},
        {"AngleModeConstants", "{7778182C-170B-11D7-A13A-0050BF5A903A}", "Точность отображения углов",
         {{"AngleModeDefault", -1}, {"AngleMode10Degrees", 0}, {"AngleMode5Degrees", 1}, {"AngleModeDegrees", 2},
          {"AngleMode10Minutes", 3}, {"AngleModeMinutes", 4}, {"AngleMode10Seconds", 5}, {"AngleModeSeconds", 6},
          {"AngleMode100Milliseconds", 7}, {"AngleMode10Milliseconds", 8}, {"AngleModeMilliseconds", 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name));
        const TTypeDescription& d = Described(c.Name);
        EXPECT_EQ(d.Kind, TTypeKind::Enumeration);
        EXPECT_EQ(GUIDToString(d.Guid), c.Guid);
        EXPECT_EQ(d.HelpString, c.Help);
        // ASSERT on the count stops this test before the loop below indexes past either list.
        ASSERT_EQ(d.Members.size(), c.Members.size());
        for (size_t i = 0; i < c.Members.size(); ++i) {
            EXPECT_EQ(d.Members[i].Name, c.Members[i].first);
            // The member name is streamed out, so a wrong value names the constant, not just its
            // position.
            EXPECT_EQ(d.Members[i].Value, c.Members[i].second) << c.Members[i].first;
        }
    }
}

// Ties the C++ enumerators to the library values and pins the enums to four bytes.
TEST(TypeLibrary, EnumerationConstantsAre32BitWithTheLibraryValues)
{
    // These are static_asserts, so a size other than four bytes fails the build before any test
    // runs.
    static_assert(sizeof(AngleModeConstants) == 4 && sizeof(IntersectionConstants) == 4);
    static_assert(sizeof(FieldTraverseConstants) == 4 && sizeof(SurveyEditorPageConstants) == 4);
    // The checks cover both ends of each range, including the negative default and the last
    // member.
    EXPECT_EQ(AngleModeDefault, -1);
    EXPECT_EQ(AngleModeSeconds, 6);
    EXPECT_EQ(AngleModeMilliseconds, 9);
    EXPECT_EQ(MouseButtonNone, -1);
    // ShiftState constants are single bits, so 64 is the seventh flag, after 1, 2, 4, 8, 16 and
    // 32.
    EXPECT_EQ(ShiftStateDouble, 64);
    EXPECT_EQ(FieldTraverseHanging, 4);
    EXPECT_EQ(IntersectionPolar, 3);
    EXPECT_EQ(IntersectionInverseAngular, 11);
    EXPECT_EQ(SurveyEditorPageProfile, 5);
    EXPECT_EQ(CurveKindBSpline, 8);
    EXPECT_EQ(EdgeCurvaturePoint, 2);
}

// Spot-checks member help strings for the survey enumerations and requires help text on every
// angle mode.
TEST(TypeLibrary, HelpStringsOfTheSurveyEnumerationMembers)
{
    // In IntersectionConstants the values run from 0 to 11 in order, so each member's index equals
    // its value: Members[8] is IntersectionPerpendicularToRange and Members[11] is
    // IntersectionInverseAngular.
    const TTypeDescription& kinds = Described("IntersectionConstants");
    EXPECT_EQ(kinds.Members[0].HelpString, "По известным координатам");
    EXPECT_EQ(kinds.Members[8].HelpString, "Перпендикуляр в створ");
    EXPECT_EQ(kinds.Members[11].HelpString, "Обратная угловая засечка");
    // Members[3] here is FieldTraverseWithoutAdjoining, whose value is 3.
    const TTypeDescription& types = Described("FieldTraverseConstants");
    EXPECT_EQ(types.Members[3].HelpString, "Ход без примычных углов");
    // Members[3] of the editor pages is SurveyEditorPageAditionalPoints, with value 3.
    const TTypeDescription& pages = Described("SurveyEditorPageConstants");
    EXPECT_EQ(pages.Members[3].HelpString, "Страница с дополнительными точками (засечками)");
    // Walks all 11 angle modes, the -1 default included, and names any member whose help text is
    // empty.
    for (const TEnumMember& m : Described("AngleModeConstants").Members)
        EXPECT_FALSE(m.HelpString.empty()) << m.Name;
}

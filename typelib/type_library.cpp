/*
 * Builds the library's descriptions of enumerations, interfaces and coclasses into one vector and
 * answers questions about them. TypeDescriptions fills the vector on its first call through
 * MakeTypeDescriptions and keeps it as a function-local static, so every later lookup sees the
 * same entries. MakeTypeDescriptions builds each entry with the Enumeration, Interface and CoClass
 * helpers and pushes them in a fixed order. Where a coclass needs a second interface, or an entry
 * needs another kind, it edits the entry just pushed through t.back(). FindTypeDescription
 * searches the vector by name or GUID, and CoClassFactoryInfo uses those searches, together with
 * the library attributes from KelvoSurveyLibrary, to fill the registration data for a coclass's
 * class factory.
 */
#include "typelib/type_library.h"

#include "platform/system/exceptions.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/angle_interface.h"
#include "typelib/book_interface.h"
#include "typelib/editor_interface.h"
#include "typelib/enums.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/library_ids.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"
#include "typelib/ui_interfaces.h"

#include <algorithm>
#include <type_traits>

namespace {

// Dual interfaces: dual, OLE automation, dispatchable and hidden.
constexpr uint32_t DualFlags = TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN;

// Fills an enumeration entry. Its flags, base and interface list keep their defaults, so only the
// name, GUID, help string and members say anything.
TTypeDescription Enumeration(std::string_view name, std::string_view guid, std::string_view help,
                             std::vector<TEnumMember> members)
{
    TTypeDescription d;
    d.Kind = TTypeKind::Enumeration;
    d.Name = name;
    // The GUID arrives as text and is parsed here, once, while the static vector is being built,
    // rather than at each lookup.
    d.Guid = StringToGUID(guid);
    d.HelpString = help;
    // Each member is a name, its value from the enumerations header and an optional help string.
    // The survey enumerations fill that help string; the others leave it empty.
    d.Members = std::move(members);
    return d;
}

// Fills an interface entry from the interface type I. The GUID comes from I::Iid, so the
// description and the C++ type cannot name different interfaces. The flags default to DualFlags;
// callers pass other flags for the event and window interfaces.
template <class I>
TTypeDescription Interface(std::string_view name, std::string_view base, std::string_view help,
                           uint32_t flags = DualFlags)
{
    TTypeDescription d;
    d.Kind = TTypeKind::Interface;
    d.Name = name;
    d.Guid = I::Iid;
    d.Flags = flags;
    d.HelpString = help;
    // The base is stored by name, as text. The entry holds no link to the base entry itself.
    d.Base = base;
    if constexpr (std::is_base_of_v<IDispatch, I>)
        d.DispatchTable = &I::DispatchTable;
    return d;
}

// A coclass serving one interface, its default.
TTypeDescription CoClass(std::string_view name, const CLSID& clsid, uint32_t flags, std::string_view defaultInterface,
                         std::string_view help, std::optional<TClassInstancing> instancing)
{
    TTypeDescription d;
    d.Kind = TTypeKind::CoClass;
    d.Name = name;
    d.Guid = clsid;
    d.Flags = flags;
    d.HelpString = help;
    // The default interface is always the first in the list. Callers append further interfaces
    // only after it, and CoClassFactoryInfo reads the front entry to get the error interface.
    d.Interfaces = {{defaultInterface, IMPLTYPEFLAG_FDEFAULT}};
    d.Instancing = instancing;
    return d;
}

// Creatable sets the library's can-create flag, and NotCreatable leaves the flags empty. Neither
// affects whether a factory exists; Point3D has a factory while declared not creatable.
constexpr uint32_t Creatable = TYPEFLAG_FCANCREATE;
constexpr uint32_t NotCreatable = 0;
// Passed as the instancing for declarations that clients only receive. CoClassFactoryInfo throws
// for these.
constexpr std::optional<TClassInstancing> NoFactory = std::nullopt;

// Builds the whole description list. Each coclass comes right after the interfaces it names, and
// each name and GUID appears once. Both lookups return the first match, so a duplicate would hide
// the later entry.
std::vector<TTypeDescription> MakeTypeDescriptions()
{
    std::vector<TTypeDescription> t;

    // The curve and spline enumerations carry a help string on each type but none on their
    // members.
    t.push_back(Enumeration(
        "EdgeCurvatureConstants", "{7771A009-170B-11D7-A13A-0050BF5A903A}",
        "Вид граничных условий при отрисовке сплайнами",
        {{"EdgeCurvatureNull", EdgeCurvatureNull, {}}, {"EdgeCurvatureConstant", EdgeCurvatureConstant, {}}}));
    t.push_back(Enumeration("BSplineEdgeConstants", "{7771A00A-170B-11D7-A13A-0050BF5A903A}",
                            "Тип краевого ограничения для B-сплайнов, построенных по полилиниям",
                            {{"EdgeCurvatureNone", EdgeCurvatureNone, {}},
                             {"EdgeCurvatureTangent", EdgeCurvatureTangent, {}},
                             {"EdgeCurvaturePoint", EdgeCurvaturePoint, {}}}));
    t.push_back(Enumeration("CurveKindConstants", "{7771A008-170B-11D7-A13A-0050BF5A903A}",
                            "Тип кривой (линия или сплайн)",
                            {{"CurveKindLine", CurveKindLine, {}},
                             {"CurveKindSimple", CurveKindSimple, {}},
                             {"CurveKindChordA", CurveKindChordA, {}},
                             {"CurveKindChordB", CurveKindChordB, {}},
                             {"CurveKindChordV", CurveKindChordV, {}},
                             {"CurveKindNormalA", CurveKindNormalA, {}},
                             {"CurveKindNormalB", CurveKindNormalB, {}},
                             {"CurveKindNormalV", CurveKindNormalV, {}},
                             {"CurveKindBSpline", CurveKindBSpline, {}}}));

    // Geometry values.
    constexpr auto multiple = ciMultiInstance;
    // The geometry interfaces all derive directly from IDispatch. Their coclasses are creatable
    // multi-instance classes, except Point3D.
    t.push_back(Interface<IPoint>("IPoint", "IDispatch", "Точка с целочисленными координатами"));
    t.push_back(CoClass("Point", CLSID_Point, Creatable, "IPoint", "Точка с целочисленными координатами", multiple));
    t.push_back(Interface<IPoint3D>("IPoint3D", "IDispatch", "Трехмерная точка с вещественными координатами"));
    // Declared not creatable, yet its factory serves clients like the others.
    t.push_back(CoClass("Point3D", CLSID_Point3D, NotCreatable, "IPoint3D",
                        "Трехмерная точка с вещественными координатами", multiple));
    // One help string is shared by the interface and its coclass, so the two descriptions cannot
    // drift apart. The same pattern repeats for most pairs below.
    constexpr std::string_view flatPoint = "Точка с вещественными координатами в плоской системе координат контейнера";
    t.push_back(Interface<IFlatPoint>("IFlatPoint", "IDispatch", flatPoint));
    t.push_back(CoClass("FlatPoint", CLSID_FlatPoint, Creatable, "IFlatPoint", flatPoint, multiple));
    constexpr std::string_view modelPoint = "Точка с вещественными координатами в системе координат модели";
    t.push_back(Interface<IModelPoint>("IModelPoint", "IDispatch", modelPoint));
    t.push_back(CoClass("ModelPoint", CLSID_ModelPoint, Creatable, "IModelPoint", modelPoint, multiple));
    t.push_back(Interface<IRect>("IRect", "IDispatch", "Прямоугольник с целочисленными координатами"));
    t.push_back(
        CoClass("Rect", CLSID_Rect, Creatable, "IRect", "Прямоугольник с целочисленными координатами", multiple));
    constexpr std::string_view flatRect =
        "Прямоугольник с вещественными координатами в плоской системе координат контейнера";
    t.push_back(Interface<IFlatRect>("IFlatRect", "IDispatch", flatRect));
    t.push_back(CoClass("FlatRect", CLSID_FlatRect, Creatable, "IFlatRect", flatRect, multiple));
    constexpr std::string_view modelRect = "Прямоугольник с вещественными координатами в пространстве модели";
    t.push_back(Interface<IModelRect>("IModelRect", "IDispatch", modelRect));
    t.push_back(CoClass("ModelRect", CLSID_ModelRect, Creatable, "IModelRect", modelRect, multiple));
    constexpr std::string_view parallelogram = "Параллелограмм с целочисленными координатами";
    t.push_back(Interface<IParallelogram>("IParallelogram", "IDispatch", parallelogram));
    t.push_back(CoClass("Parallelogram", CLSID_Parallelogram, Creatable, "IParallelogram", parallelogram, multiple));
    constexpr std::string_view modelParallelogram =
        "Параллелограмм с вещественными координатами в модельном пространстве";
    t.push_back(Interface<IModelParallelogram>("IModelParallelogram", "IDispatch", modelParallelogram));
    t.push_back(CoClass("ModelParallelogram", CLSID_ModelParallelogram, Creatable, "IModelParallelogram",
                        modelParallelogram, multiple));

    // User-interface enumerations.
    t.push_back(Enumeration("BorderConstants", "{77705001-170B-11D7-A13A-0050BF5A903A}", "Тип рамки",
                            {{"BorderNone", BorderNone, {}}, {"BorderSingle", BorderSingle, {}}}));
    t.push_back(Enumeration("MouseButtonConstants", "{77705002-170B-11D7-A13A-0050BF5A903A}", "Тип кнопки мышки",
                            {{"MouseButtonLeft", MouseButtonLeft, {}},
                             {"MouseButtonRight", MouseButtonRight, {}},
                             {"MouseButtonMiddle", MouseButtonMiddle, {}},
                             {"MouseButtonNone", MouseButtonNone, {}}}));
    // Shift states are the one user-interface enumeration without a help string. The empty braces
    // give an empty one.
    t.push_back(Enumeration("ShiftStateConstants", "{77705003-170B-11D7-A13A-0050BF5A903A}", {},
                            {{"ShiftStateShift", ShiftStateShift, {}},
                             {"ShiftStateAlt", ShiftStateAlt, {}},
                             {"ShiftStateCtrl", ShiftStateCtrl, {}},
                             {"ShiftStateLeft", ShiftStateLeft, {}},
                             {"ShiftStateRight", ShiftStateRight, {}},
                             {"ShiftStateMiddle", ShiftStateMiddle, {}},
                             {"ShiftStateDouble", ShiftStateDouble, {}}}));
    t.push_back(Enumeration("AlignmentConstants", "{77705004-170B-11D7-A13A-0050BF5A903A}", "Тип выравнивания",
                            {{"AlignmentLeftJustify", AlignmentLeftJustify, {}},
                             {"AlignmentRightJustify", AlignmentRightJustify, {}},
                             {"AlignmentCenter", AlignmentCenter, {}}}));
    t.push_back(Enumeration("CheckBoxConstants", "{77705005-170B-11D7-A13A-0050BF5A903A}", "Состояние checkbox",
                            {{"CheckBoxUnchecked", CheckBoxUnchecked, {}},
                             {"CheckBoxChecked", CheckBoxChecked, {}},
                             {"CheckBoxGrayed", CheckBoxGrayed, {}}}));
    t.push_back(Enumeration("DropDownAlignConstants", "{77705006-170B-11D7-A13A-0050BF5A903A}",
                            "Тип положения выпадающего списка",
                            {{"DropDownAlignLeft", DropDownAlignLeft, {}},
                             {"DropDownAlignRight", DropDownAlignRight, {}},
                             {"DropDownAlignCenter", DropDownAlignCenter, {}}}));
    t.push_back(Enumeration("ScrollConstants", "{77705007-170B-11D7-A13A-0050BF5A903A}", "Тип полос скроллинга",
                            {{"ScrollNone", ScrollNone, {}},
                             {"ScrollHorizontal", ScrollHorizontal, {}},
                             {"ScrollVertical", ScrollVertical, {}},
                             {"ScrollBoth", ScrollBoth, {}}}));
    t.push_back(Enumeration("ButtonCaptionsConstants", "{77705008-170B-11D7-A13A-0050BF5A903A}",
                            "Способы подписывания кнопок на панели инструментов",
                            {{"ButtonCaptionsNone", ButtonCaptionsNone, {}},
                             {"ButtonCaptionsBottom", ButtonCaptionsBottom, {}},
                             {"ButtonCaptionsRight", ButtonCaptionsRight, {}}}));
    t.push_back(Enumeration("ActionTypeConstants", "{77705009-170B-11D7-A13A-0050BF5A903A}",
                            "Тип выполняемого действия, помещаемого на панели инструментов и в меню",
                            {{"ActionTypeAction", ActionTypeAction, {}},
                             {"ActionTypeCommonAction", ActionTypeCommonAction, {}},
                             {"ActionTypeMacro", ActionTypeMacro, {}},
                             {"ActionTypeCommonMacro", ActionTypeCommonMacro, {}},
                             {"ActionTypeSeparator", ActionTypeSeparator, {}},
                             {"ActionTypeContainerMode", ActionTypeContainerMode, {}}}));
    t.push_back(Enumeration("WindowStateConstants", "{7770500A-170B-11D7-A13A-0050BF5A903A}",
                            "Состояние окна (нормальное, минимизировано или максимизировано)",
                            {{"WindowStateNormal", WindowStateNormal, {}},
                             {"WindowStateMinimized", WindowStateMinimized, {}},
                             {"WindowStateMaximized", WindowStateMaximized, {}}}));

    // User-interface declarations: their coclasses carry the interface's help
    // string, are not creatable and have no factory.
    constexpr std::string_view images = "Стандартный набор картинок";
    // Each declaration here is paired with NoFactory, so asking CoClassFactoryInfo for, say,
    // CLSID_Images throws.
    t.push_back(Interface<IImages>("IImages", "IDispatch", images));
    t.push_back(CoClass("Images", CLSID_Images, NotCreatable, "IImages", images, NoFactory));
    constexpr std::string_view menuItem = "Элемент меню";
    t.push_back(Interface<IMenuItem>("IMenuItem", "IDispatch", menuItem));
    t.push_back(CoClass("MenuItem", CLSID_MenuItem, NotCreatable, "IMenuItem", menuItem, NoFactory));
    constexpr std::string_view menu = "Описание меню окна";
    t.push_back(Interface<IMenu>("IMenu", "IDispatch", menu));
    t.push_back(CoClass("Menu", CLSID_Menu, NotCreatable, "IMenu", menu, NoFactory));
    constexpr std::string_view menuVerb = "Описание пункта меню";
    t.push_back(Interface<IMenuVerb>("IMenuVerb", "IDispatch", menuVerb));
    t.push_back(CoClass("MenuVerb", CLSID_MenuVerb, NotCreatable, "IMenuVerb", menuVerb, NoFactory));
    constexpr std::string_view window = "Любое экранное окно";
    // IWindow keeps the dual, automation and dispatchable flags but clears the hidden one. Every
    // other interface pushed with the default flags stays hidden.
    t.push_back(Interface<IWindow>("IWindow", "IDispatch", window, DualFlags & ~TYPEFLAG_FHIDDEN));
    t.push_back(CoClass("Window", CLSID_Window, NotCreatable, "IWindow", window, NoFactory));
    constexpr std::string_view docToolbar = "Описание панели инструментов";
    t.push_back(Interface<IDocToolbar>("IDocToolbar", "IDispatch", docToolbar));
    t.push_back(CoClass("DocToolbar", CLSID_DocToolbar, NotCreatable, "IDocToolbar", docToolbar, NoFactory));
    constexpr std::string_view userToolbar = "Панель, настраиваемая пользователем";
    // IUserToolbar names IDocToolbar as its base instead of IDispatch.
    t.push_back(Interface<IUserToolbar>("IUserToolbar", "IDocToolbar", userToolbar));
    t.push_back(CoClass("UserToolbar", CLSID_UserToolbar, NotCreatable, "IUserToolbar", userToolbar, NoFactory));
    // The user toolbar coclass also lists the toolbar interface it extends, with no implementation
    // flags. It goes after the default, so front() still gives IUserToolbar.
    t.back().Interfaces.push_back({"IDocToolbar", 0});
    constexpr std::string_view userItem = "Элемент настраиваемой панели инструментов";
    t.push_back(Interface<IUserItem>("IUserItem", "IDispatch", userItem));
    t.push_back(CoClass("UserItem", CLSID_UserItem, NotCreatable, "IUserItem", userItem, NoFactory));
    constexpr std::string_view docToolbars = "Описание панелей инструментов";
    t.push_back(Interface<IDocToolbars>("IDocToolbars", "IDispatch", docToolbars));
    t.push_back(CoClass("DocToolbars", CLSID_DocToolbars, NotCreatable, "IDocToolbars", docToolbars, NoFactory));
    constexpr std::string_view action = "Действие для помещения в меню или на панель инструментов";
    constexpr std::string_view actionEvents = "Обрабочик событий действия";
    t.push_back(Interface<IAction>("IAction", "IDispatch", action));
    // The event interface derives from IUnknown by name and gets no flags at all, so it is neither
    // dual nor automation-compatible. It gets a dispatch table only if the C++ type derives from
    // IDispatch.
    t.push_back(Interface<IActionEvents>("IActionEvents", "IUnknown", actionEvents, 0));
    // EAction shares the event interface's help string. It carries only the dispatchable flag.
    t.push_back(Interface<EAction>("EAction", "IDispatch", actionEvents, TYPEFLAG_FDISPATCHABLE));
    // The helper always writes Interface as the kind, so the kind is overwritten after the push.
    // The GUID and dispatch table the helper set stay in place.
    t.back().Kind = TTypeKind::DispInterface;
    t.push_back(CoClass("Action", CLSID_Action, NotCreatable, "IAction", action, NoFactory));
    // The event dispinterface is both default and source: the coclass's default outgoing
    // interface, alongside IAction as its default incoming one. Because it is appended, front()
    // remains IAction, and the error interface stays IAction.
    t.back().Interfaces.push_back({"EAction", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE});
    constexpr std::string_view actions = "Список доступных действий";
    t.push_back(Interface<IActions>("IActions", "IDispatch", actions));
    t.push_back(CoClass("Actions", CLSID_Actions, NotCreatable, "IActions", actions, NoFactory));

    // Survey enumerations.
    t.push_back(
        Enumeration("FieldTraverseConstants", "{7778100E-170B-11D7-A13A-0050BF5A903A}", "Типы теодолитных ходов",
                    {{"FieldTraverseOpened", FieldTraverseOpened, "Разомкнутый ход"},
                     {"FieldTraverseLocked", FieldTraverseLocked, "Замкнутый ход"},
                     {"FieldTraverseClosed", FieldTraverseClosed, "Сомкнутый ход"},
                     {"FieldTraverseWithoutAdjoining", FieldTraverseWithoutAdjoining, "Ход без примычных углов"},
                     {"FieldTraverseHanging", FieldTraverseHanging, "Висячий ход"}}));
    t.push_back(Enumeration(
        "IntersectionConstants", "{7778101E-170B-11D7-A13A-0050BF5A903A}", "Типы дополнительных точек (засечек)",
        {{"IntersectionKnownPoint", IntersectionKnownPoint, "По известным координатам"},
         {"IntersectionMeasure", IntersectionMeasure, "По промерам"},
         {"IntersectionBy3Point", IntersectionBy3Point, "По трем точкам"},
         {"IntersectionPolar", IntersectionPolar, "Полярная засечка"},
         {"IntersectionLinear", IntersectionLinear, "Линейная засечка"},
         {"IntersectionAngular", IntersectionAngular, "Прямая угловая засечка"},
         {"IntersectionRange", IntersectionRange, "Створная засечка"},
         {"IntersectionParallel", IntersectionParallel, "Параллельная линия"},
         {"IntersectionPerpendicularToRange", IntersectionPerpendicularToRange, "Перпендикуляр в створ"},
         {"IntersectionPerpendicularFromRange", IntersectionPerpendicularFromRange, "Перпендикуляр от створа"},
         {"IntersectionCrossing", IntersectionCrossing, "Пересечение двух отрезков"},
         {"IntersectionInverseAngular", IntersectionInverseAngular, "Обратная угловая засечка"}}));
    t.push_back(Enumeration(
        "SurveyEditorPageConstants", "{7778102C-170B-11D7-A13A-0050BF5A903A}", "Страницы геодезического редактора",
        {{"SurveyEditorPageParameters", SurveyEditorPageParameters, "Страница с параметрами хода"},
         {"SurveyEditorPageStations", SurveyEditorPageStations, "Страница со станциями хода"},
         {"SurveyEditorPageSurveys", SurveyEditorPageSurveys, "Страница со съемками и съемочными точками"},
         {"SurveyEditorPageAditionalPoints", SurveyEditorPageAditionalPoints,
          "Страница с дополнительными точками (засечками)"},
         {"SurveyEditorPagePlan", SurveyEditorPagePlan, "Страница с планом"},
         {"SurveyEditorPageProfile", SurveyEditorPageProfile, "Страница с продольным профилем"}}));
    // Each angle mode's help string shows its step, then its wording.
    t.push_back(Enumeration("AngleModeConstants", "{7778182C-170B-11D7-A13A-0050BF5A903A}",
                            "Точность отображения углов",
                            {{"AngleModeDefault", AngleModeDefault, "По умолчанию (текущая точность программы)"},
                             {"AngleMode10Degrees", AngleMode10Degrees, "10° (10 градусов)"},
                             {"AngleMode5Degrees", AngleMode5Degrees, "5° (5 градусов)"},
                             {"AngleModeDegrees", AngleModeDegrees, "1° (1 градус)"},
                             {"AngleMode10Minutes", AngleMode10Minutes, "0°10' (10 минут)"},
                             {"AngleModeMinutes", AngleModeMinutes, "0°01' (1 минута)"},
                             {"AngleMode10Seconds", AngleMode10Seconds, "0°00'10\" (10 секунд)"},
                             {"AngleModeSeconds", AngleModeSeconds, "0°00'01\" (1 секунда)"},
                             {"AngleMode100Milliseconds", AngleMode100Milliseconds, "0°00'00.1\" (0.1 секунды)"},
                             {"AngleMode10Milliseconds", AngleMode10Milliseconds, "0°00'00.01\" (0.01 секунды)"},
                             {"AngleModeMilliseconds", AngleModeMilliseconds, "0°00'00.001\" (0.001 секунды)"}}));

    // Survey objects.
    constexpr auto internal = ciInternal;
    // The survey coclasses follow one split. Abstract bases such as AdditionalPoint or Measuring
    // get NoFactory. Concrete objects the program hands out get internal instancing and are not
    // creatable. GeodesyAngle and GeodesyBook alone are creatable and multi-instance.
    constexpr std::string_view geodesyAngle = "Геодезический угол";
    t.push_back(Interface<IGeodesyAngle>("IGeodesyAngle", "IDispatch", geodesyAngle));
    t.push_back(CoClass("GeodesyAngle", CLSID_GeodesyAngle, Creatable, "IGeodesyAngle", geodesyAngle, multiple));
    constexpr std::string_view geoPoint = "Абстрактная геодезическая точка";
    t.push_back(Interface<IGeoPoint>("IGeoPoint", "IDispatch", geoPoint));
    // Internal instancing still gives the class a factory: CoClassFactoryInfo accepts any entry
    // whose instancing is set, whatever its value.
    t.push_back(CoClass("GeoPoint", CLSID_GeoPoint, NotCreatable, "IGeoPoint", geoPoint, internal));
    constexpr std::string_view additionalPoint = "Абстрактная дополнительная точка (засечка)";
    // The additional-point interfaces form a chain of bases, each named as text. IAdditionalPoint
    // rests on IGeoPoint, IRangeAdditionalPoint on IAdditionalPoint, and the measured, three-point
    // and intersection points on the range one.
    t.push_back(Interface<IAdditionalPoint>("IAdditionalPoint", "IGeoPoint", additionalPoint));
    t.push_back(CoClass("AdditionalPoint", CLSID_AdditionalPoint, NotCreatable, "IAdditionalPoint", additionalPoint,
                        NoFactory));
    constexpr std::string_view linkedGeoPoint = "Точка хода с возможностью ссылки на другую точку";
    t.push_back(Interface<ILinkedGeoPoint>("ILinkedGeoPoint", "IGeoPoint", linkedGeoPoint));
    t.push_back(
        CoClass("LinkedGeoPoint", CLSID_LinkedGeoPoint, NotCreatable, "ILinkedGeoPoint", linkedGeoPoint, internal));
    constexpr std::string_view customSurveyPoint = "Абстрактная съемочная точка";
    // The survey points form a second chain: ISurveyPoint and IFieldTraversePoint extend
    // ICustomSurveyPoint, which extends ILinkedGeoPoint and, through it, IGeoPoint.
    t.push_back(Interface<ICustomSurveyPoint>("ICustomSurveyPoint", "ILinkedGeoPoint", customSurveyPoint));
    t.push_back(CoClass("CustomSurveyPoint", CLSID_CustomSurveyPoint, NotCreatable, "ICustomSurveyPoint",
                        customSurveyPoint, NoFactory));
    constexpr std::string_view surveyPoint = "Съемочная точка";
    t.push_back(Interface<ISurveyPoint>("ISurveyPoint", "ICustomSurveyPoint", surveyPoint));
    t.push_back(CoClass("SurveyPoint", CLSID_SurveyPoint, NotCreatable, "ISurveyPoint", surveyPoint, internal));
    // The coclass's help string differs from its interface's.
    t.push_back(
        Interface<IFieldTraversePoint>("IFieldTraversePoint", "ICustomSurveyPoint", "Станция теодолитного хода"));
    // This help string is the one CoClassFactoryInfo reports as the class description, not the
    // interface's wording.
    t.push_back(CoClass("FieldTraversePoint", CLSID_FieldTraversePoint, NotCreatable, "IFieldTraversePoint",
                        "Точка теодолитного хода", internal));
    constexpr std::string_view measuring = "Абстрактная съемка";
    t.push_back(Interface<IMeasuring>("IMeasuring", "IDispatch", measuring));
    t.push_back(CoClass("Measuring", CLSID_Measuring, NotCreatable, "IMeasuring", measuring, NoFactory));
    constexpr std::string_view survey = "Пикетажная съемка";
    t.push_back(Interface<ISurvey>("ISurvey", "IMeasuring", survey));
    t.push_back(CoClass("Survey", CLSID_Survey, NotCreatable, "ISurvey", survey, internal));
    constexpr std::string_view fieldTraverse = "Теодолитный ход";
    t.push_back(Interface<IFieldTraverse>("IFieldTraverse", "IMeasuring", fieldTraverse));
    t.push_back(CoClass("FieldTraverse", CLSID_FieldTraverse, NotCreatable, "IFieldTraverse", fieldTraverse, internal));
    // The book's coclass is described as the editor, its interface as the book.
    t.push_back(Interface<IGeodesyBook>("IGeodesyBook", "IDispatch", "Геодезический журнал"));
    // CoClassFactoryInfo reports this editor wording as the book class's description.
    t.push_back(
        CoClass("GeodesyBook", CLSID_GeodesyBook, Creatable, "IGeodesyBook", "Геодезический редактор", multiple));
    constexpr std::string_view knownAdditionalPoint = "Точка с известными координатами";
    t.push_back(Interface<IKnownAdditionalPoint>("IKnownAdditionalPoint", "IAdditionalPoint", knownAdditionalPoint));
    t.push_back(CoClass("KnownAdditionalPoint", CLSID_KnownAdditionalPoint, NotCreatable, "IKnownAdditionalPoint",
                        knownAdditionalPoint, internal));
    constexpr std::string_view rangeAdditionalPoint = "Абстрактная дополнительная точка со створом";
    t.push_back(Interface<IRangeAdditionalPoint>("IRangeAdditionalPoint", "IAdditionalPoint", rangeAdditionalPoint));
    t.push_back(CoClass("RangeAdditionalPoint", CLSID_RangeAdditionalPoint, NotCreatable, "IRangeAdditionalPoint",
                        rangeAdditionalPoint, NoFactory));
    constexpr std::string_view measureAdditionalPoint = "Дополнительная точка, вычисленная по промерам";
    t.push_back(
        Interface<IMeasureAdditionalPoint>("IMeasureAdditionalPoint", "IRangeAdditionalPoint", measureAdditionalPoint));
    t.push_back(CoClass("MeasureAdditionalPoint", CLSID_MeasureAdditionalPoint, NotCreatable, "IMeasureAdditionalPoint",
                        measureAdditionalPoint, internal));
    constexpr std::string_view by3PointAdditionalPoint = "Дополнительная точка, вычисленная по трем точкам";
    t.push_back(Interface<IBy3PointAdditionalPoint>("IBy3PointAdditionalPoint", "IRangeAdditionalPoint",
                                                    by3PointAdditionalPoint));
    t.push_back(CoClass("By3PointAdditionalPoint", CLSID_By3PointAdditionalPoint, NotCreatable,
                        "IBy3PointAdditionalPoint", by3PointAdditionalPoint, internal));
    constexpr std::string_view intersectionAdditionalPoint = "Засечки";
    t.push_back(Interface<IIntersectionAdditionalPoint>("IIntersectionAdditionalPoint", "IRangeAdditionalPoint",
                                                        intersectionAdditionalPoint));
    t.push_back(CoClass("IntersectionAdditionalPoint", CLSID_IntersectionAdditionalPoint, NotCreatable,
                        "IIntersectionAdditionalPoint", intersectionAdditionalPoint, internal));
    constexpr std::string_view surveyEditor = "Геодезический редактор";
    t.push_back(Interface<ISurveyEditor>("ISurveyEditor", "IDispatch", surveyEditor));
    // SurveyEditor comes last. Being internal, it is the last entry CoClassFactoryInfo can serve.
    t.push_back(CoClass("SurveyEditor", CLSID_SurveyEditor, NotCreatable, "ISurveyEditor", surveyEditor, internal));
    return t;
}

} // namespace

// Returns the library's attributes, built once on the first call and shared after that. Name
// supplies the prefix of every ProgID. The version is 5.0 and the locale is 0x0409, English
// (United States). Imported records the standard OLE library, stdole2.tlb version 2.0, under its
// library id.
const TTypeLibraryAttributes& KelvoSurveyLibrary()
{
    static const TTypeLibraryAttributes library{
        .Name = "KelvoSurvey",
        .LibId = LIBID_KelvoSurvey,
        .MajorVersion = 5,
        .MinorVersion = 0,
        .Locale = 0x0409,
        .HelpString = "KelvoSoft Geodesy Objects 5.0",
        .HelpContext = 0,
        .Flags = 0,
        .Imported = {"stdole2.tlb", GuidLiteral("{00020430-0000-0000-C000-000000000046}"), 2, 0},
    };
    return library;
}

// The first call builds the vector, and C++ runs that initialisation exactly once even when
// several threads call at once. If MakeTypeDescriptions throws, the exception reaches the caller
// and the next call tries again. After that, the vector never changes, so pointers into it stay
// valid for the rest of the program.
const std::vector<TTypeDescription>& TypeDescriptions()
{
    static const std::vector<TTypeDescription> descriptions = MakeTypeDescriptions();
    return descriptions;
}

// Linear search with an exact comparison of the whole name. It searches all kinds at once, so
// "IPoint" finds the interface and "Point" the coclass. It returns null when nothing matches.
const TTypeDescription* FindTypeDescription(std::string_view name)
{
    const auto& all = TypeDescriptions();
    const auto it = std::find_if(all.begin(), all.end(), [&](const TTypeDescription& d) { return d.Name == name; });
    return it == all.end() ? nullptr : &*it;
}

// GUIDs of every kind share this one search: enumeration GUIDs, interface IIDs and coclass CLSIDs.
// A caller that needs a particular kind has to check Kind, as CoClassFactoryInfo does.
const TTypeDescription* FindTypeDescription(const GUID& guid)
{
    const auto& all = TypeDescriptions();
    const auto it = std::find_if(all.begin(), all.end(), [&](const TTypeDescription& d) { return d.Guid == guid; });
    return it == all.end() ? nullptr : &*it;
}

// Joins the library name and the entry's name with a dot, so the Point coclass gets
// "KelvoSurvey.Point". It does not check that the entry is a coclass.
std::string CoClassProgID(const TTypeDescription& coClass)
{
    std::string progId(KelvoSurveyLibrary().Name);
    progId += '.';
    progId += coClass.Name;
    return progId;
}

// Fills the class-factory registration for one CLSID. For CLSID_Point it gives ProgID
// "KelvoSurvey.Point", class name "Point", IPoint's IID as the error interface and multi-instance
// instancing.
TComClassInfo CoClassFactoryInfo(const CLSID& classId)
{
    const TTypeDescription* coClass = FindTypeDescription(classId);
    // Three cases throw: an unknown GUID, a GUID that belongs to an interface or enumeration, and
    // a coclass declared with NoFactory. The creatable flag plays no part, so Point3D passes.
    if (coClass == nullptr || coClass->Kind != TTypeKind::CoClass || !coClass->Instancing)
        throw Exception("No class factory is declared for the class " + GUIDToString(classId));
    TComClassInfo info;
    info.ClassID = classId;
    info.ProgID = CoClassProgID(*coClass);
    info.ClassName = std::string(coClass->Name);
    // The description is the coclass's own help string, which for a few classes differs from the
    // interface's.
    info.Description = std::string(coClass->HelpString);
    // The default interface is looked up by name and dereferenced directly. This relies on every
    // coclass naming an interface that is described in the same vector, which holds for each
    // coclass built above.
    info.ErrorIID = FindTypeDescription(coClass->Interfaces.front().Name)->Guid;
    info.Instancing = *coClass->Instancing;
    // Every served class gets the same threading model, tmBoth, whatever its instancing.
    info.ThreadingModel = tmBoth;
    return info;
}

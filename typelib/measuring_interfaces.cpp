/*
 * Builds the dispatch tables for three survey interfaces: instrument corrections and angle
 * conventions, a single survey with its points, and a field traverse with its stations, surveys,
 * additional points and closure figures. Each DispatchTable() keeps its table in a function-local
 * static, which is built once on the first call (C++ makes that initialization thread-safe) and
 * returned by reference, so every caller shares one table. A table pairs the interface's Iid with
 * one entry per accessor. The get, put and put-by-reference entries of one property repeat its
 * name, dispid and description, and every description used by more than one entry is a named
 * constant so those entries cannot drift apart.
 */
#include "typelib/measuring_interfaces.h"

#include "typelib/additional_point_interfaces.h"
#include "typelib/angle_interface.h"
#include "typelib/handle_member.h"
#include "typelib/point_interfaces.h"

// Handle comes first at dispid 1 through HandleMember, so it is hidden and restricted. The visible
// properties follow at dispids 2 to 8. Each property has one dispid for its get and put entries,
// and only the two angle corrections also have a put-by-reference entry; LengthCorrection has get
// and put only.
const TDispatchTable& IMeasuring::DispatchTable()
{
    using I = IMeasuring;
    // Each description is shared by the get and put entries of one property, so the library shows
    // a single text for that property.
    constexpr std::string_view name = "Наименование съемки";
    constexpr std::string_view horzCorrection = "Поправка прибора для горизонтального угла";
    constexpr std::string_view vertCorrection = "Поправка прибора для вертикального угла";
    constexpr std::string_view lengthCorrection = "Поправка прибора для расстояний";
    // The descriptions of these two flags also state the opposite case: otherwise the angles are
    // right angles, and otherwise vertical angles are measured from the horizon.
    constexpr std::string_view anglesAreLeft = "Измеренные углы являются левыми (в противном случае - правыми)";
    constexpr std::string_view fromZenith =
        "Вертикальный угол измеряется от зенита (в противном случае - от горизонта)";
    constexpr std::string_view visible = "Видима ли съемка на плане";
    // The braces hold the Iid first, then the member list in ascending dispid order.
    static const TDispatchTable table{
        Iid,
        {
            HandleMember<I>(0x1),
            DispGet<&I::Get_Name>("Name", 0x2, name),
            DispPut<&I::Set_Name>("Name", 0x2, name),
            DispGet<&I::Get_HorzAngleCorrection>("HorzAngleCorrection", 0x3, horzCorrection),
            DispPut<&I::Set_HorzAngleCorrection>("HorzAngleCorrection", 0x3, horzCorrection),
            DispPutRef<&I::_Set_HorzAngleCorrection>("HorzAngleCorrection", 0x3, horzCorrection),
            DispGet<&I::Get_VertAngleCorrection>("VertAngleCorrection", 0x4, vertCorrection),
            DispPut<&I::Set_VertAngleCorrection>("VertAngleCorrection", 0x4, vertCorrection),
            DispPutRef<&I::_Set_VertAngleCorrection>("VertAngleCorrection", 0x4, vertCorrection),
            DispGet<&I::Get_LengthCorrection>("LengthCorrection", 0x5, lengthCorrection),
            DispPut<&I::Set_LengthCorrection>("LengthCorrection", 0x5, lengthCorrection),
            DispGet<&I::Get_AnglesAreLeft>("AnglesAreLeft", 0x6, anglesAreLeft),
            DispPut<&I::Set_AnglesAreLeft>("AnglesAreLeft", 0x6, anglesAreLeft),
            DispGet<&I::Get_VertAnglesAreFromZenith>("VertAnglesAreFromZenith", 0x7, fromZenith),
            DispPut<&I::Set_VertAnglesAreFromZenith>("VertAnglesAreFromZenith", 0x7, fromZenith),
            DispGet<&I::Get_Visible>("Visible", 0x8, visible),
            DispPut<&I::Set_Visible>("Visible", 0x8, visible),
        }};
    // The returned reference stays valid after return because the table is static. Every call
    // yields the same object, not a new table.
    return table;
}

// ISurvey uses the contiguous dispid block 0x101 to 0x108 and, unlike IMeasuring, has no Handle
// entry. FromStation and AimingStation also accept put-by-reference (a script's Set assignment),
// Limb and InstrumentHeight have get and put only, and SurveyPointCount and SurveyPoints are
// read-only.
const TDispatchTable& ISurvey::DispatchTable()
{
    using I = ISurvey;
    constexpr std::string_view fromStation = "Точка стояния";
    constexpr std::string_view aimingStation = "Точка наведения";
    constexpr std::string_view limb = "Установка лимба";
    constexpr std::string_view instrumentHeight = "Высота прибора при съемке пикетов";
    // AddSurveyPoint is registered with DispFunction and DeleteSurveyPoint with DispMethod. The
    // IFieldTraverse table repeats this split for each of its add and delete pairs.
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_FromStation>("FromStation", 0x101, fromStation),
            DispPut<&I::Set_FromStation>("FromStation", 0x101, fromStation),
            DispPutRef<&I::_Set_FromStation>("FromStation", 0x101, fromStation),
            DispGet<&I::Get_AimingStation>("AimingStation", 0x102, aimingStation),
            DispPut<&I::Set_AimingStation>("AimingStation", 0x102, aimingStation),
            DispPutRef<&I::_Set_AimingStation>("AimingStation", 0x102, aimingStation),
            DispGet<&I::Get_SurveyPointCount>("SurveyPointCount", 0x103, "Количество съемочных точек"),
            DispGet<&I::Get_SurveyPoints>("SurveyPoints", 0x104, "Массив съемочных точек"),
            DispGet<&I::Get_Limb>("Limb", 0x105, limb),
            DispPut<&I::Set_Limb>("Limb", 0x105, limb),
            DispGet<&I::Get_InstrumentHeight>("InstrumentHeight", 0x106, instrumentHeight),
            DispPut<&I::Set_InstrumentHeight>("InstrumentHeight", 0x106, instrumentHeight),
            DispFunction<&I::AddSurveyPoint>("AddSurveyPoint", 0x107, "Добавить точку в съемку"),
            DispMethod<&I::DeleteSurveyPoint>("DeleteSurveyPoint", 0x108, "Удалить точку из съемки"),
        }};
    // Same lifetime as the IMeasuring table: built once, then shared.
    return table;
}

// Dispids start at 0x203.
const TDispatchTable& IFieldTraverse::DispatchTable()
{
    using I = IFieldTraverse;
    // The begin and end directional angles, like the first and last station horizontal angles
    // further down, get get, put and put-by-reference entries.
    constexpr std::string_view beginDirAngle = "Начальный примычной дирекционный угол теодолитного хода";
    constexpr std::string_view endDirAngle = "Конечный примычной дирекционный угол теодолитного хода";
    constexpr std::string_view date = "Дата выполнения измерений";
    // According to its description, IsAimingDirAngle chooses whether the begin and end closing
    // angles are given as the directional angles at 0x20b/0x20c or by coordinates.
    constexpr std::string_view isAimingDirAngle = "Начальный и конечный примычные углы заданы дирекционными "
                                                  "углами, в противном случае - координатами";
    // The three limit properties at 0x219 to 0x21b are writable factors of the allowed-closure
    // formulas. The measured closures at 0x215 to 0x218 have get entries only.
    constexpr std::string_view angleLimit = "Коэффициент в формуле допустимой угловой невязки";
    constexpr std::string_view lengthLimit = "Частное в формуле допустимой невязки длин";
    constexpr std::string_view heightLimit = "Коэффициент в формуле допустимой невязки превышений";
    // FieldTraverseType has get and put entries only, with no put-by-reference.
    constexpr std::string_view traverseType = "Тип теодолитного хода";
    constexpr std::string_view firstHorzAngle = "Горизонтальный угол, измеренный на первой станции хода";
    constexpr std::string_view lastHorzAngle = "Горизонтальный угол, измеренный на последней станции хода";
    // Dispids run without a gap from 0x203 to 0x224, so a new member would take 0x225. BeginPoint,
    // EndPoint, the two aiming points and LastStation are read-only. DeleteSurvey (described as
    // deletion by number) and RemoveSurvey are separate members with their own dispids.
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_StationCount>("StationCount", 0x203, "Количество станций теодолитного хода"),
            DispGet<&I::Get_Stations>("Stations", 0x204, "Массив станций теодолитного хода"),
            DispFunction<&I::AddStation>("AddStation", 0x205, "Добавить станцию в теодолитный ход"),
            DispMethod<&I::DeleteStation>("DeleteStation", 0x206, "Удалить станцию теодолитного хода"),
            DispGet<&I::Get_BeginPoint>("BeginPoint", 0x207, "Начальная точка теодолитного хода"),
            DispGet<&I::Get_EndPoint>("EndPoint", 0x208, "Конечная точка теодолитного хода"),
            DispGet<&I::Get_AimingBeginPoint>("AimingBeginPoint", 0x209,
                                              "Начальная точка наведения теодолитного хода"),
            DispGet<&I::Get_AimingEndPoint>("AimingEndPoint", 0x20a, "Конечная точка наведения теодолитного хода"),
            DispGet<&I::Get_BeginDirAngle>("BeginDirAngle", 0x20b, beginDirAngle),
            DispPut<&I::Set_BeginDirAngle>("BeginDirAngle", 0x20b, beginDirAngle),
            DispPutRef<&I::_Set_BeginDirAngle>("BeginDirAngle", 0x20b, beginDirAngle),
            DispGet<&I::Get_EndDirAngle>("EndDirAngle", 0x20c, endDirAngle),
            DispPut<&I::Set_EndDirAngle>("EndDirAngle", 0x20c, endDirAngle),
            DispPutRef<&I::_Set_EndDirAngle>("EndDirAngle", 0x20c, endDirAngle),
            DispGet<&I::Get_SurveyCount>("SurveyCount", 0x20d, "Количество пикетажных съемок в ходе"),
            DispGet<&I::Get_Surveys>("Surveys", 0x20e, "Массив пикетажных съемок"),
            DispFunction<&I::SurveyByName>("SurveyByName", 0x20f, "Найти пикетажную съемку по имени"),
            DispFunction<&I::AddSurvey>("AddSurvey", 0x210, "Добавить съемку в ход"),
            DispMethod<&I::DeleteSurvey>("DeleteSurvey", 0x211, "Удалить съемку по номеру"),
            DispMethod<&I::RemoveSurvey>("RemoveSurvey", 0x212, "Удалить съемку"),
            DispGet<&I::Get_Date>("Date", 0x213, date),
            DispPut<&I::Set_Date>("Date", 0x213, date),
            DispGet<&I::Get_IsAimingDirAngle>("IsAimingDirAngle", 0x214, isAimingDirAngle),
            DispPut<&I::Set_IsAimingDirAngle>("IsAimingDirAngle", 0x214, isAimingDirAngle),
            DispGet<&I::Get_AbsLengthDiscrepancy>("AbsLengthDiscrepancy", 0x215, "Абсолютная невязка"),
            DispGet<&I::Get_AngleDiscrepancy>("AngleDiscrepancy", 0x216, "Угловая невязка"),
            DispGet<&I::Get_HeightDiscrepancy>("HeightDiscrepancy", 0x217, "Невязка превышений"),
            DispGet<&I::Get_RelativeLengthDiscrepancy>("RelativeLengthDiscrepancy", 0x218, "Относительная невязка"),
            DispGet<&I::Get_AngleDiscrepancyLimit>("AngleDiscrepancyLimit", 0x219, angleLimit),
            DispPut<&I::Set_AngleDiscrepancyLimit>("AngleDiscrepancyLimit", 0x219, angleLimit),
            DispGet<&I::Get_LengthDiscrepancyLimit>("LengthDiscrepancyLimit", 0x21a, lengthLimit),
            DispPut<&I::Set_LengthDiscrepancyLimit>("LengthDiscrepancyLimit", 0x21a, lengthLimit),
            DispGet<&I::Get_HeightDiscrepancyLimit>("HeightDiscrepancyLimit", 0x21b, heightLimit),
            DispPut<&I::Set_HeightDiscrepancyLimit>("HeightDiscrepancyLimit", 0x21b, heightLimit),
            DispGet<&I::Get_FullLength>("FullLength", 0x21c, "Полная длина хода"),
            DispGet<&I::Get_FieldTraverseType>("FieldTraverseType", 0x21d, traverseType),
            DispPut<&I::Set_FieldTraverseType>("FieldTraverseType", 0x21d, traverseType),
            DispGet<&I::Get_AdditionalPointCount>("AdditionalPointCount", 0x21e, "Количество дополнительных точек"),
            DispGet<&I::Get_AdditionalPoints>("AdditionalPoints", 0x21f, "Массив дополнительных точек"),
            DispFunction<&I::AddAdditionalPoint>("AddAdditionalPoint", 0x220, "Добавить дополнительную точку в ход"),
            DispMethod<&I::DeleteAdditionalPoint>("DeleteAdditionalPoint", 0x221, "Удалить дополнительную точку"),
            DispGet<&I::Get_LastStation>("LastStation", 0x222, "Измерения последней станции теодолитного хода"),
            DispGet<&I::Get_FirstStationHorzAngle>("FirstStationHorzAngle", 0x223, firstHorzAngle),
            DispPut<&I::Set_FirstStationHorzAngle>("FirstStationHorzAngle", 0x223, firstHorzAngle),
            DispPutRef<&I::_Set_FirstStationHorzAngle>("FirstStationHorzAngle", 0x223, firstHorzAngle),
            DispGet<&I::Get_LastStationHorzAngle>("LastStationHorzAngle", 0x224, lastHorzAngle),
            DispPut<&I::Set_LastStationHorzAngle>("LastStationHorzAngle", 0x224, lastHorzAngle),
            DispPutRef<&I::_Set_LastStationHorzAngle>("LastStationHorzAngle", 0x224, lastHorzAngle),
        }};
    // The reference stays valid after return because the table is static, so every call shares the
    // one instance.
    return table;
}

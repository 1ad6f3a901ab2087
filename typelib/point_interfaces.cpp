/*
 * Builds the dispatch tables of the point interfaces. Each DispatchTable() fills a function-local
 * static TDispatchTable on its first call and returns it by reference, so every caller shares one
 * table. An entry ties a member function to a property name, a dispatch id and a help string, and
 * the get, put and put-by-reference entries of one property repeat the same name and id. Each
 * table lists only the members its interface adds. The ids keep every chain from IGeoPoint down to
 * ISurveyPoint or IFieldTraversePoint free of repeats.
 */
#include "typelib/point_interfaces.h"

#include "typelib/angle_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/handle_member.h"
#include "typelib/measuring_interfaces.h"

const TDispatchTable& IGeoPoint::DispatchTable()
{
    using I = IGeoPoint;
    // Position is an IModelPoint, yet it gets only get and put entries because IGeoPoint declares
    // no _Set_Position. The Handle entry comes from HandleMember with dispid 0x6, unlike the
    // DispGet entries written out for the other properties.
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_Position>("Position", 0x1, "Положение точки"),
            DispPut<&I::Set_Position>("Position", 0x1, "Положение точки"),
            DispGet<&I::Get_Number>("Number", 0x2, "Номер (описание) точки"),
            DispPut<&I::Set_Number>("Number", 0x2, "Номер (описание) точки"),
            DispGet<&I::Get_Height>("Height", 0x3, "Высота точки"),
            DispPut<&I::Set_Height>("Height", 0x3, "Высота точки"),
            DispGet<&I::Get_KindCode>("KindCode", 0x4, "Код типа точки"),
            DispPut<&I::Set_KindCode>("KindCode", 0x4, "Код типа точки"),
            DispGet<&I::Get_KindDescription>("KindDescription", 0x5, "Описание типа точки"),
            DispPut<&I::Set_KindDescription>("KindDescription", 0x5, "Описание типа точки"),
            HandleMember<I>(0x6),
        }};
    return table;
}

const TDispatchTable& ILinkedGeoPoint::DispatchTable()
{
    using I = ILinkedGeoPoint;
    // The help text is held in one named string view, so the three LinkedPoint entries at 0x901
    // cannot disagree.
    constexpr std::string_view linked = "Ссылка на другую точку";
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_LinkedPoint>("LinkedPoint", 0x901, linked),
                                          DispPut<&I::Set_LinkedPoint>("LinkedPoint", 0x901, linked),
                                          DispPutRef<&I::_Set_LinkedPoint>("LinkedPoint", 0x901, linked),
                                      }};
    return table;
}

const TDispatchTable& ICustomSurveyPoint::DispatchTable()
{
    using I = ICustomSurveyPoint;
    constexpr std::string_view dirAngle = "Дирекционный угол";
    constexpr std::string_view length = "Измеренное расстояние";
    constexpr std::string_view vertAngle = "Вертикальный угол";
    constexpr std::string_view horzAngle = "Измеренный горизонтальный угол";
    constexpr std::string_view horzLength = "Горизонтальная длина (в проекции)";
    constexpr std::string_view vaneHeight = "Высота линейки (вешки)";
    constexpr std::string_view dh = "Приращение высоты (превышение)";
    // The angles DirAngle, VertAngle and HorzAngle are IGeodesyAngle objects and so also get a
    // put-by-reference entry. The lengths, VaneHeight and DH are doubles and stop at a put entry.
    // SourceStation at 0x107 has a get entry only.
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_DirAngle>("DirAngle", 0x101, dirAngle),
            DispPut<&I::Set_DirAngle>("DirAngle", 0x101, dirAngle),
            DispPutRef<&I::_Set_DirAngle>("DirAngle", 0x101, dirAngle),
            DispGet<&I::Get_Length>("Length", 0x102, length),
            DispPut<&I::Set_Length>("Length", 0x102, length),
            DispGet<&I::Get_VertAngle>("VertAngle", 0x103, vertAngle),
            DispPut<&I::Set_VertAngle>("VertAngle", 0x103, vertAngle),
            DispPutRef<&I::_Set_VertAngle>("VertAngle", 0x103, vertAngle),
            DispGet<&I::Get_HorzAngle>("HorzAngle", 0x104, horzAngle),
            DispPut<&I::Set_HorzAngle>("HorzAngle", 0x104, horzAngle),
            DispPutRef<&I::_Set_HorzAngle>("HorzAngle", 0x104, horzAngle),
            DispGet<&I::Get_HorzLength>("HorzLength", 0x105, horzLength),
            DispPut<&I::Set_HorzLength>("HorzLength", 0x105, horzLength),
            DispGet<&I::Get_VaneHeight>("VaneHeight", 0x106, vaneHeight),
            DispPut<&I::Set_VaneHeight>("VaneHeight", 0x106, vaneHeight),
            DispGet<&I::Get_SourceStation>("SourceStation", 0x107, "Станция, с которой снята точка"),
            DispGet<&I::Get_DH>("DH", 0x108, dh),
            DispPut<&I::Set_DH>("DH", 0x108, dh),
        }};
    return table;
}

const TDispatchTable& ISurveyPoint::DispatchTable()
{
    // ISurveyPoint adds one read-only property, Survey at 0x201, so its table holds a single
    // entry.
    static const TDispatchTable table{
        Iid, {DispGet<&ISurveyPoint::Get_Survey>("Survey", 0x201, "Съемка, которой принадлежит точка")}};
    return table;
}

// Dispids 0x301 to 0x309, then 0x30b (0x30a is not used), then the
// corrected values from 0xc on.
const TDispatchTable& IFieldTraversePoint::DispatchTable()
{
    using I = IFieldTraversePoint;
    constexpr std::string_view backLength = "Обратное расстояние";
    constexpr std::string_view backVertAngle = "Обратный вертикальный угол";
    constexpr std::string_view instrumentHeight = "Высота инструмента";
    constexpr std::string_view backVaneHeight = "Обратная высота линейки (вешки)";
    // Everything from DX on has a get entry only. The ids 0xc to 0x12 lie above IGeoPoint's 0x1 to
    // 0x6 and below ICustomSurveyPoint's 0x101, so on the chain IGeoPoint, ILinkedGeoPoint,
    // ICustomSurveyPoint, IFieldTraversePoint they match no other id.
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_BackLength>("BackLength", 0x301, backLength),
            DispPut<&I::Set_BackLength>("BackLength", 0x301, backLength),
            DispGet<&I::Get_BackVertAngle>("BackVertAngle", 0x302, backVertAngle),
            DispPut<&I::Set_BackVertAngle>("BackVertAngle", 0x302, backVertAngle),
            DispPutRef<&I::_Set_BackVertAngle>("BackVertAngle", 0x302, backVertAngle),
            DispGet<&I::Get_InstrumentHeight>("InstrumentHeight", 0x303, instrumentHeight),
            DispPut<&I::Set_InstrumentHeight>("InstrumentHeight", 0x303, instrumentHeight),
            DispGet<&I::Get_BackVaneHeight>("BackVaneHeight", 0x304, backVaneHeight),
            DispPut<&I::Set_BackVaneHeight>("BackVaneHeight", 0x304, backVaneHeight),
            DispGet<&I::Get_DX>("DX", 0x305, "Приращение координаты X (после увязывания углов)"),
            DispGet<&I::Get_DY>("DY", 0x306, "Приращение координаты Y (после увязывания углов)"),
            DispGet<&I::Get_Fa>("Fa", 0x307, "Угловая невязка"),
            DispGet<&I::Get_Fx>("Fx", 0x308, "Невязка по координате X"),
            DispGet<&I::Get_Fy>("Fy", 0x309, "Невязка по координате Y"),
            DispGet<&I::Get_Fh>("Fh", 0x30b, "Невязка превышения"),
            DispGet<&I::Get_CorrectedX>("CorrectedX", 0xc, "Увязанная координата X точки"),
            DispGet<&I::Get_CorrectedY>("CorrectedY", 0xd, "Увязанная координата Y точки"),
            DispGet<&I::Get_CorrectedH>("CorrectedH", 0xe, "Увязанная высота точки"),
            DispGet<&I::Get_CorrectedDirAngle>("CorrectedDirAngle", 0xf, "Исправленный дирекционный угол"),
            // The letter of this help string is the Cyrillic capital Х.
            DispGet<&I::Get_CorrectedDX>("CorrectedDX", 0x10, "Исправленное приращение координаты Х"),
            DispGet<&I::Get_CorrectedDY>("CorrectedDY", 0x11, "Исправленное приращение координаты Y"),
            DispGet<&I::Get_CorrectedDH>("CorrectedDH", 0x12, "Исправленное превышение"),
        }};
    return table;
}

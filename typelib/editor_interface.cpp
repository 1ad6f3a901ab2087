/*
 * Builds the dispatch table through which automation clients reach ISurveyEditor by name or
 * dispid. Each property has one dispid, shared by its get, its put and, for interface-valued
 * properties, its put-by-reference entry, and all of these entries carry the same help string.
 * Methods have their own dispids, and the dispids run from 0x1 to 0x11 without gaps.
 */
#include "typelib/editor_interface.h"

#include "typelib/additional_point_interfaces.h"
#include "typelib/book_interface.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

const TDispatchTable& ISurveyEditor::DispatchTable()
{
    using I = ISurveyEditor;
    // Each help string is named once, so the two or three entries of a property cannot drift
    // apart. They view string literals, which live for the whole program, so the views stay valid
    // after the function returns.
    constexpr std::string_view book = "Геодезический журнал";
    constexpr std::string_view precision = "Количество знаков после запятой в записи чисел";
    constexpr std::string_view angleMode = "Точность отображения углов";
    constexpr std::string_view traverse = "Текущий теодолитный ход";
    constexpr std::string_view traversePoint = "Текущая точка теодолитного хода";
    constexpr std::string_view survey = "Текущая пикетажная съемка";
    constexpr std::string_view surveyPoint = "Текущая точка пикетажной съемки";
    constexpr std::string_view additionalPoint = "Текущая дополнительная точка (засечка)";
    constexpr std::string_view page = "Активная страница редактора";
    // The table is built on the first call only and shared by every later caller. NumberPrecision,
    // AngleMode and ActivePage hold plain values, so they have no put-by-reference entry, and
    // ApplicationHandle has only a get. Open lists one default, VARIANT_FALSE, so a client that
    // omits Modal passes false.
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_GeodesyBook>("GeodesyBook", 0x1, book),
            DispPut<&I::Set_GeodesyBook>("GeodesyBook", 0x1, book),
            DispPutRef<&I::_Set_GeodesyBook>("GeodesyBook", 0x1, book),
            DispMethod<&I::Open>("Open", 0x2, "Открыть окно геодезического редактора", {OleVariant(VARIANT_FALSE)}),
            DispMethod<&I::Close>("Close", 0x3, "Закрыть окно геодезического редактора"),
            DispGet<&I::Get_NumberPrecision>("NumberPrecision", 0x4, precision),
            DispPut<&I::Set_NumberPrecision>("NumberPrecision", 0x4, precision),
            DispGet<&I::Get_AngleMode>("AngleMode", 0x5, angleMode),
            DispPut<&I::Set_AngleMode>("AngleMode", 0x5, angleMode),
            DispGet<&I::Get_ActiveFieldTraverse>("ActiveFieldTraverse", 0x6, traverse),
            DispPut<&I::Set_ActiveFieldTraverse>("ActiveFieldTraverse", 0x6, traverse),
            DispPutRef<&I::_Set_ActiveFieldTraverse>("ActiveFieldTraverse", 0x6, traverse),
            DispGet<&I::Get_ActiveFieldTraversePoint>("ActiveFieldTraversePoint", 0x7, traversePoint),
            DispPut<&I::Set_ActiveFieldTraversePoint>("ActiveFieldTraversePoint", 0x7, traversePoint),
            DispPutRef<&I::_Set_ActiveFieldTraversePoint>("ActiveFieldTraversePoint", 0x7, traversePoint),
            DispGet<&I::Get_ActiveSurvey>("ActiveSurvey", 0x8, survey),
            DispPut<&I::Set_ActiveSurvey>("ActiveSurvey", 0x8, survey),
            DispPutRef<&I::_Set_ActiveSurvey>("ActiveSurvey", 0x8, survey),
            DispGet<&I::Get_ActiveSurveyPoint>("ActiveSurveyPoint", 0x9, surveyPoint),
            DispPut<&I::Set_ActiveSurveyPoint>("ActiveSurveyPoint", 0x9, surveyPoint),
            DispPutRef<&I::_Set_ActiveSurveyPoint>("ActiveSurveyPoint", 0x9, surveyPoint),
            DispGet<&I::Get_ActiveAdditionalPoint>("ActiveAdditionalPoint", 0xa, additionalPoint),
            DispPut<&I::Set_ActiveAdditionalPoint>("ActiveAdditionalPoint", 0xa, additionalPoint),
            DispPutRef<&I::_Set_ActiveAdditionalPoint>("ActiveAdditionalPoint", 0xa, additionalPoint),
            DispGet<&I::Get_ActivePage>("ActivePage", 0xb, page),
            DispPut<&I::Set_ActivePage>("ActivePage", 0xb, page),
            DispMethod<&I::Update>("Update", 0xc, "Обновить содержимое окна геодезического редактора"),
            DispMethod<&I::AddImportTask>("AddImportTask", 0xd, "Добавить команду импорта"),
            DispMethod<&I::AddExportTask>("AddExportTask", 0xe, "Добавить команду экспорта"),
            DispMethod<&I::AddTask>("AddTask", 0xf, "Добавить команду"),
            DispGet<&I::Get_ApplicationHandle>("ApplicationHandle", 0x10, "Handle окна редактора"),
            DispMethod<&I::ZoomToAll>("ZoomToAll", 0x11, "Вписать все точки в окно плана"),
        }};
    // Every call returns the same static object, so callers may keep the reference.
    return table;
}

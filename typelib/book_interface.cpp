/*
 * Builds IGeodesyBook's dispatch table once, on the first call, as a function-local static, with
 * dispids 0x1 to 0xd in declaration order.
 */
#include "typelib/book_interface.h"

#include "typelib/editor_interface.h"
#include "typelib/handle_member.h"
#include "typelib/measuring_interfaces.h"

const TDispatchTable& IGeodesyBook::DispatchTable()
{
    using I = IGeodesyBook;
    // Modified is read-write, so its get and put share this description and dispid 0xa; Filename
    // has only a get.
    constexpr std::string_view modified = "Изменен ли журнал";
    // SaveToFile, LoadFromFile and OpenEditor carry default arguments, an empty string and
    // VARIANT_FALSE, so a dispatch client may omit the parameter. The Handle entry at 0xd comes
    // from HandleMember rather than from a DispGet.
    static const TDispatchTable table{
        Iid,
        {
            DispMethod<&I::SaveToFile>(
                "SaveToFile", 0x1,
                "Сохранить журнал в файле (если Filename = '', то откроется диалог выбора имени файла)",
                {OleVariant(u"")}),
            DispMethod<&I::LoadFromFile>(
                "LoadFromFile", 0x2,
                "Загрузить журнал из файла (если Filename = '', то откроется диалог открытия файла)",
                {OleVariant(u"")}),
            DispFunction<&I::OpenEditor>("OpenEditor", 0x3, "Открыть журнал в окне редактора",
                                         {OleVariant(VARIANT_FALSE)}),
            DispGet<&I::Get_FieldTraverseCount>("FieldTraverseCount", 0x4, "Количество теодолитных ходов в журнале"),
            DispGet<&I::Get_FieldTraverses>("FieldTraverses", 0x5, "Массив теодолитных ходов"),
            DispFunction<&I::FieldTraverseByName>("FieldTraverseByName", 0x6, "Найти теодолитный ход по имени"),
            DispFunction<&I::AddFieldTraverse>("AddFieldTraverse", 0x7, "Добавить теодолитный ход в журнал"),
            DispMethod<&I::DeleteFieldTraverse>("DeleteFieldTraverse", 0x8, "Удалить теодолитный ход по номеру"),
            DispMethod<&I::RemoveFieldTraverse>("RemoveFieldTraverse", 0x9, "Удалить теодолитный ход"),
            DispGet<&I::Get_Modified>("Modified", 0xa, modified),
            DispPut<&I::Set_Modified>("Modified", 0xa, modified),
            DispGet<&I::Get_Filename>("Filename", 0xb, "Имя файла геодезического журнала"),
            DispMethod<&I::Recalculate>("Recalculate", 0xc, "Пересчитать точки хода"),
            HandleMember<I>(0xd),
        }};
    return table;
}

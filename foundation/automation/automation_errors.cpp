/*
 * Each raise throws the platform Exception with a fixed text. Only RaiseUnknownHandle adds data to
 * its text, the refused handle in parentheses, so a client can see which id was not found.
 */
#include "foundation/automation/automation_errors.h"

#include "platform/system/exceptions.h"

#include <string>

void RaiseComObjectEmpty() { throw Exception("COM object is empty"); }

void RaisePointIndexOutOfRange() { throw Exception("Point index is out of valid range"); }

void RaiseForeignAutomationObject()
{
    throw Exception("Объект не является объектом автоматизации этой программы");
}

void RaiseDetachedAutomationObject() { throw Exception("Объект автоматизации отсоединён: его данные удалены"); }

void RaiseUnknownHandle(OLE_HANDLE Handle)
{
    throw Exception("Неизвестный идентификатор объекта (" + std::to_string(Handle) + ")");
}

void RaiseObjectOfAnotherBook() { throw Exception("Объект принадлежит другому журналу"); }

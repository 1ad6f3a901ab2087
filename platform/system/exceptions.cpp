/*
 * Raises the list-index and invalid-cast errors with their fixed user-language messages.
 */
#include "platform/system/exceptions.h"

void RaiseListIndexError(int Index)
{
    throw EListError("Индекс списка слишком велик (" + std::to_string(Index) + ")");
}

void RaiseInvalidCast() { throw EInvalidCast("Неверное преобразование класса"); }

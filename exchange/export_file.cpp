/*
 * Writes an export by atomic replacement, turning a failure to create the temporary file into an
 * Exception carrying the system's message.
 */
#include "exchange/export_file.h"

#include "platform/files/file_replacement.h"
#include "platform/system/system_errors.h"

void WriteExportFile(const std::string& FileName, const std::function<void(TStream&)>& Write)
{
    try {
        ReplaceFileAtomically(FileName, "", "", Write);
    } catch (const ETemporaryCreateError& e) {
        throw Exception(SysErrorMessage(e.Code));
    }
}

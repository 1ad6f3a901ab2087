#include "exchange/export_file.h"

#include "platform/file_replacement.h"
#include "platform/system_errors.h"

void WriteExportFile(const std::string& FileName, const std::function<void(TStream&)>& Write)
{
    try {
        ReplaceFileAtomically(FileName, "", "", Write);
    } catch (const ETemporaryCreateError& e) {
        throw Exception(SysErrorMessage(e.Code));
    }
}

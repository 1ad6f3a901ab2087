#pragma once
// Writes an in-memory workbook as an .xlsx file through libxlsxwriter.

#include "platform/system/exceptions.h"
#include "platform/excel/excel_workbook_model.h"

#include <string>

// The file could not be written; the message carries libxlsxwriter's text.
class EExcelWriteError : public Exception {
public:
    using Exception::Exception;
};

// Writes Book to FileName (replacing what is there), keeping libxlsxwriter's
// own temporary files in the private temporary folder.
void WriteXlsxWorkbook(const TExcelWorkbookModel& Book, const std::string& FileName);

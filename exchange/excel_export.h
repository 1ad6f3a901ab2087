#pragma once
// The Excel export ("Экспорт в Excel..."): the dialog, then a new workbook
// of the running Excel (or of one started for it) filled with the
// coordinate sheet, the levelling sheet and the picket sheet of the
// current or of every traverse. Excel stays open with the workbook; the
// program saves nothing. Excel keeps a workbook that no program shows in
// the book's folder.

class TExchangeHost;

// Runs the export on the host's book; false when the dialog was cancelled.
// Automation errors pass on after screen updating, the progress and its
// interruption setting are restored.
bool ExportToExcel(TExchangeHost& Host);

#pragma once
// The Excel stand-in: CreateOleObject("Excel.Application") gives an
// automation object with the members of Excel's object model that the
// program calls (excel_interfaces.h). It keeps its workbooks in memory; when
// the program lets go of the last reference to a visible application, each
// workbook the program has not closed is written to a new .xlsx file in the
// private temporary folder and opened in the desktop's spreadsheet program,
// as a real Excel would stay open with it. Where the desktop has no such
// program, the workbook is kept in the application's DefaultFilePath (the
// user's documents folder unless set) under its name ("Книга1.xlsx"; an
// existing file is replaced only when the user agrees, else the user may
// choose another name), and a message names the file. A live application is
// the running object of its class, so GetActiveOleObject finds it.

// Registers the factory of "Excel.Application"; later calls do nothing.
void RegisterExcelApplication();

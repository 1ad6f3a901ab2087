// Plug-ins of the program's folder and the window's automation object.

#include "editor/geodesy_book_form.h"

#include "typelib/editor_interface.h"

ComPtr<ISurveyEditor> TGeodesyBookForm::GetSurveyEditor() { return nullptr; }

void TGeodesyBookForm::CreatePluginMenus() {}

#pragma once
// The Russian texts of Qt's own dialogs and buttons (file dialogs, the input
// box, message box buttons): Qt's translation catalogue, installed once in
// the application.

// Loads "qtbase_ru" from Qt's translations folder and installs it in the
// running application; false (and Qt stays in English) when the catalogue
// is not installed. A second call changes nothing.
bool InstallQtTranslation();

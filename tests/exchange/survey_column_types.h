#pragma once
// The survey column types of the text import in the command's order:
// 1 "Номер" ... 9 "Высота рейки".

enum : int { tNumber = 1, tMeasured, tDir, tVert, tLength, tY, tX, tHeight, tStaff };

// Their captions, as the command gives them to the wizard.
inline const char* const SurveyColumnCaptions[] = {"Номер", "Изм. угол", "Дир. угол", "Верт. угол", "Длина",
                                                   "Y",     "X",         "Высота",    "Высота рейки"};

#pragma once
// The survey column types of the text import in the command's order:
// 1 "Номер" ... 9 "Высота рейки".

enum : int { tNumber = 1, tMeasured, tDir, tVert, tLength, tY, tX, tHeight, tStaff };

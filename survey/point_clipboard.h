#pragma once
// The clipboard formats under which traverse stations and survey points are
// copied between books and between running copies of the program. The
// data travel as clipboard blocks (foundation/streams/clipboard_blocks.h).

#include "platform/system/clipboard.h"

// "KelvoSurvey TraversePoint": copied station rows. Registered on first
// use; the same id for the whole run.
TClipboardFormat CF_TRAVERSEPOINT();

// "KelvoSurvey SurveyPoint": copied survey points, registered likewise.
TClipboardFormat CF_SURVEYPOINT();

/*
 * Each format is registered through a function-local static on the first call, then reused for the
 * whole run.
 */
#include "survey/point_clipboard.h"

TClipboardFormat CF_TRAVERSEPOINT()
{
    static const TClipboardFormat format = RegisterClipboardFormat("KelvoSurvey TraversePoint");
    return format;
}

TClipboardFormat CF_SURVEYPOINT()
{
    static const TClipboardFormat format = RegisterClipboardFormat("KelvoSurvey SurveyPoint");
    return format;
}

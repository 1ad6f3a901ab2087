/*
 * Reads, writes and clears survey-point grid cells by switching on the column kind and calling the
 * point's getters and setters. ClearSurveyPointCell falls back to SetSurveyPointCell with an empty
 * TCellInput for most kinds, so clearing those acts as an edit with empty text. Number and code
 * are cleared separately, and the horizontal length and height difference are left untouched.
 */
#include "editor/pages/survey_point_cells.h"

#include "editor/pages/column_layouts.h"
#include "survey/survey_point.h"
#include "survey/value_text.h"

std::string SurveyPointCellText(TSurveyPoint& Point, int Kind)
{
    switch (Kind) {
    case ckNumber: return Point.GetDisplayName();
    case ckAngle: return Point.GetHorzAngleText();
    case ckLength: return Point.GetLengthText();
    case ckVertAngle: return Point.GetVertAngleText();
    case ckVaneHeight: return Point.GetVaneHeightText();
    case ckDirAngle: return Point.GetDirAngleText();
    case ckDl: return NumberText(Point.GetMeasuredHorzLength());
    case ckDh: return NumberText(Point.GetDH());
    // X, Y and H are formatted as plain numbers from the stored position and Height, not through
    // the text getters the measured values use.
    case ckX: return NumberText(Point.GetPosition().X);
    case ckY: return NumberText(Point.GetPosition().Y);
    case ckH: return NumberText(Point.Height);
    case ckType: return Point.KindDescription;
    default: return {};
    }
}

void SetSurveyPointCell(TSurveyPoint& Point, int Kind, const TCellInput& Input)
{
    switch (Kind) {
    case ckNumber: Point.SetNumber(Input.Text); break;
    case ckAngle: Point.SetHorzAngleText(Input.Text); break;
    case ckLength: Point.SetLengthText(Input.Text); break;
    case ckVertAngle: Point.SetVertAngleText(Input.Text); break;
    case ckVaneHeight: Point.SetVaneHeightText(Input.Text); break;
    case ckDirAngle: Point.SetDirAngleText(Input.Text); break;
    case ckDl: Point.SetMeasuredHorzLength(Input.ValueOrNaN); break;
    case ckDh: Point.SetDH(Input.ValueOrNaN); break;
    case ckX: Point.SetXText(Input.Text); break;
    case ckY: Point.SetYText(Input.Text); break;
    case ckH: Point.SetHeightText(Input.Text); break;
    case ckType:
        // Unchanged text keeps KindCode, so confirming an untouched editor does not make the code
        // unknown.
        if (Input.Text != Point.KindDescription) {
            Point.KindDescription = Input.Text;
            Point.KindCode = -1;
        }
        break;
    default: break;
    }
}

void ClearSurveyPointCell(TSurveyPoint& Point, int Kind)
{
    switch (Kind) {
    case ckNumber: Point.SetNumber({}); break;
    case ckType:
        Point.KindDescription.clear();
        Point.KindCode = -1;
        break;
    case ckDl:
    case ckDh: break;
    // The remaining kinds are emptied by passing an empty text to their text setters.
    default: SetSurveyPointCell(Point, Kind, {}); break;
    }
}

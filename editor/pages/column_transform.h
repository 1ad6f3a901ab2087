#pragma once
// Filling or transforming one column of the stations grid or the survey
// points grid in one go, on the model alone: how a column kind is read and
// written, which points a run touches, and the run itself. The dialog
// "Преобразование столбца" (column_transform_dialog.h) gathers the choices.

#include "editor/pages/column_layouts.h"

#include <string>
#include <variant>
#include <vector>

class TCustomSurveyPoint;
class TFieldTraverse;
class TSurvey;

// A value a run reads or writes: a number or a text.
using TTransformValue = std::variant<double, std::string>;

// The number a value holds; a text that is no number raises EConvertError.
double TransformNumber(const TTransformValue& Value);
// The text of a value; a number in general format.
std::string TransformText(const TTransformValue& Value);

// Whether the kind's values are angles (radians in the run, degrees typed
// for a progression).
bool IsDegreesKind(int Kind);

// The column's value of Point: the kind's getter (angles parsed into
// radians; undefined for an empty angle); the empty text for a kind the
// point has no value of (the kinds of stations only on a survey point,
// and kinds the run does not know).
TTransformValue ReadColumnValue(TCustomSurveyPoint& Point, int Kind);
// Writes Value through the kind's setter: angles normalised and formatted
// ("Угол", "Дир. угол" into [0, 360), "Обр. верт. угол" keeping the sign),
// "Верт. угол" set as a number, "Тип" taking SelectedCode and the text.
// A negative "Расстояние" or "Обр. расстояние" raises EConvertError.
// Nothing for a kind the point has no setter of.
void WriteColumnValue(TCustomSurveyPoint& Point, int Kind, const TTransformValue& Value, int SelectedCode);

// The expression Expression with every "#" replaced by the old value: a
// number written with "." as the decimal point, a text as it stands (the
// numeric columns' texts with Separator, the user's decimal separator,
// made "."), between apostrophes for "Номер" and "Тип"; a blank old value
// becomes "''". An old value holding an apostrophe raises "Значение
// содержит апостроф".
std::string SubstituteOldValue(const std::string& Expression, int Kind, const TTransformValue& Old,
                               const std::string& Separator);

// The 41 expression templates offered: the calculator's functions after
// its aggregates, "$" made "#", the twelve of positions 24 to 35 with the
// "#" between apostrophes.
std::vector<std::string> ExpressionTemplates();

// The dialog's kinds of transformation (the items of its "Тип
// преобразования").
enum TTransformMode : int { tmFill, tmIncrease, tmProgression, tmExpression };

// The parameter page (1 text, 2 number, 3 angle, 4 progression, 5
// expression, 6 point code) a mode shows for a column kind; CurrentPage
// stays for kinds 13 and 14.
int TransformPageForKind(int Mode, int Kind, int CurrentPage);

// The progression's end after RowCount rows from Start by Step, and the
// step from Start to End (End - Start for fewer than two rows).
double ProgressionEnd(double Start, double Step, int RowCount);
double ProgressionStep(double Start, double End, int RowCount);

// A point a run touches and the grid row that shows it (for messages).
struct TTransformRow {
    TCustomSurveyPoint* Point = nullptr;
    int Row = 0;
};

// Which rows a run touches.
struct TRowChoice {
    bool SelectedOnly = false;     // "Выделенные"
    bool SelectionMode = false;    // the window's row selection mode is on
    std::vector<int> Selected;     // the selected rows (row pairs on the stations grid)
    int CurrentRow = -1;           // the grid's current row
};

// The stations of Traverse a run on Kind touches, in index order: every
// station, or the stations shown in the chosen row pairs (pair k shows
// station k, and for "Номер", "Высота прибора", X, Y, H and "Тип" the
// point station k is measured from). Pairs outside the grid, and pairs
// that stand for the begin or end points, are skipped.
std::vector<TTransformRow> StationTransformRows(TFieldTraverse& Traverse, int Kind, const TRowChoice& Choice);
// The points of Survey a run touches: every point, or those of the chosen
// rows (row i shows point i; rows beyond the points are skipped).
std::vector<TTransformRow> SurveyTransformRows(TSurvey& Survey, const TRowChoice& Choice);

// One run's choices.
struct TColumnTransform {
    int Kind = 0;
    TTransformMode Mode = tmFill;
    TTransformValue Value;      // the fill value, the increment or the progression's start
    double Step = 0;            // the progression's step (radians for the angle kinds)
    std::string Expression;     // tmExpression
    int SelectedCode = -1;      // the point code for "Тип"
};

// Runs Transform over Rows in order. The first row that fails ends the
// run with the error (a calculator error or an apostrophe naming the row);
// the rows before it keep their new values.
void ApplyColumnTransform(const std::vector<TTransformRow>& Rows, const TColumnTransform& Transform);

#pragma once
// What the import frame holds without its controls: the survey options of
// an import (new or current traverse, its kind, the special points in the
// file, new or current survey, angle format and conventions, what is
// computed exactly), an expression per column data type, and the turning
// of cell texts into numbers and angle texts for the import driver.
//
// An expression transforms a cell before it is used: every "#" in it
// stands for the cell text as a quoted literal, so Val(#) * 1000 turns
// kilometres into metres.

#include "controls/calculator/calculator.h"
#include "exchange/import_text_engine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The 41 expression templates offered for a column: the calculator's
// function list past its aggregates, with the insertion mark standing for
// the cell ("'#'" for the text functions of items 25 to 36, "#" elsewhere).
const std::vector<std::string>& ColExpressionTemplates();

// The traverse kinds in the order of the frame's kind buttons.
inline constexpr int TraverseKindCount = 5;

class TImportFrameState {
public:
    explicit TImportFrameState(TImportTextEngine* Wizard = nullptr) : Wizard(Wizard) {}
    virtual ~TImportFrameState() = default;

    TImportTextEngine* Wizard;

    // Column data types of the import's roles (set by the driver).
    uint8_t NumberType = 0;
    uint8_t DirAngleType = 0;
    uint8_t VertAngleType = 0;
    uint8_t LengthType = 0;
    uint8_t YType = 0;
    uint8_t XType = 0;
    uint8_t HeightType = 0;
    uint8_t MeasuredAngleType = 0;
    uint8_t StaffHeightType = 0;

    // The values of the frame's controls.
    bool NewFieldTraverse = true;              // "Создать новый ход"
    bool AddTofieldTraverse = false;           // "Добавить станции в текущий ход"
    std::array<bool, TraverseKindCount> TraverseKindDown{true, false, false, false, false};
    bool BegAPChecked = false;                 // "Начальная точка наведения в файле"
    bool BegPChecked = false;                  // "Начальная точка стояния в файле"
    bool EndPChecked = false;                  // "Конечная точка стояния в файле"
    bool EndAPChecked = false;                 // "Конечная точка наведения в файле"
    int PicketsItemIndex = 1;                  // 0 new survey, 1 current survey
    int AngleFormatItemIndex = 0;              // 0 degrees, minutes, seconds; 1 decimal degrees
    int VertAnglesItemIndex = 0;               // 0 from the horizon, 1 from the zenith
    int LeftRightAnglesItemIndex = 0;          // 0 right angles, 1 left
    int PrecItemIndex = 0;                     // exact: 0 coordinates, 1 angles and lengths

    // The index of the first pressed kind button; 0 when none is pressed.
    int GetTraverseKind() const;
    // Presses the kind button Kind alone.
    void SetTraverseKind(int Kind);

    // --- Expressions ---
    std::vector<std::string> Expressions;
    const std::string& GetColExpression(int ColType) const
    {
        static const std::string none;
        return ColType >= 0 && ColType < static_cast<int>(Expressions.size()) ? Expressions[ColType] : none;
    }
    void SetColExpression(int ColType, const std::string& Text);

    bool IsAngleColType(int ColType) const
    {
        return ColType >= 0 && ColType <= 255 &&
               (ColType == DirAngleType || ColType == VertAngleType || ColType == MeasuredAngleType);
    }
    // The wizard column that is the Index-th (0-based) of those carrying a
    // type, counted from the left; the column count when there are fewer.
    int TypedColumnIndex(int Index) const;
    int TypedColumnCount() const;

    // Radians from a cell in the chosen angle format, or UndefinedValue.
    double ParseAngleText(const std::string& Text) const;
    // The cell text as a quoted text literal of an expression.
    static std::string SubstituteCellText(const std::string& Text);
    // The cell text after its type's expression; for angle types a
    // normalised angle text at Mode (the sample shows the default mode,
    // the import reads the finest). A calculator error comes back as its
    // message text.
    std::string EvaluateText(const std::string& Text, int ColType, int Mode = -1);
    // The number EvaluateText gives; NaN when there is none.
    double EvaluateFloat(const std::string& Text, int ColType);
    // Whether a cell whose value came out empty held something that could
    // not be read: text other than a mark of no value (nothing, or a lone
    // "-", which keeps a missing value's place between delimiters) that the
    // type's expression, if any, did not turn into nothing on purpose.
    bool IsUnreadableText(const std::string& Text, int ColType);

private:
    // Runs the type's expression on Text into Calculator; false when the
    // type has none.
    bool RunExpression(const std::string& Text, int ColType);

    TCalculator Calculator;
};

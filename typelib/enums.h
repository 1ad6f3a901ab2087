#pragma once
// The enumerations of the automation type library. All are 32-bit; the
// values cross to the plug-in and to outside clients by number, so none may
// change. The curve, frame, mouse, alignment, tool-bar and window
// enumerations are declared for the user-interface interfaces of the library
// and are not used by the program itself.

#include <cstdint>

// Boundary condition of a spline drawn through points.
enum EdgeCurvatureConstants : int32_t {
    EdgeCurvatureNull = 0,
    EdgeCurvatureConstant = 1,
};

// End constraint of a B-spline built over a polyline (the members keep the
// EdgeCurvature prefix).
enum BSplineEdgeConstants : int32_t {
    EdgeCurvatureNone = 0,
    EdgeCurvatureTangent = 1,
    EdgeCurvaturePoint = 2,
};

// Kind of a curve: a line or one of the splines.
enum CurveKindConstants : int32_t {
    CurveKindLine = 0,
    CurveKindSimple = 1,
    CurveKindChordA = 2,
    CurveKindChordB = 3,
    CurveKindChordV = 4,
    CurveKindNormalA = 5,
    CurveKindNormalB = 6,
    CurveKindNormalV = 7,
    CurveKindBSpline = 8,
};

enum BorderConstants : int32_t {
    BorderNone = 0,
    BorderSingle = 1,
};

enum MouseButtonConstants : int32_t {
    MouseButtonLeft = 0,
    MouseButtonRight = 1,
    MouseButtonMiddle = 2,
    MouseButtonNone = -1,
};

// Bit flags; a shift state is their combination.
enum ShiftStateConstants : int32_t {
    ShiftStateShift = 1,
    ShiftStateAlt = 2,
    ShiftStateCtrl = 4,
    ShiftStateLeft = 8,
    ShiftStateRight = 16,
    ShiftStateMiddle = 32,
    ShiftStateDouble = 64,
};

enum AlignmentConstants : int32_t {
    AlignmentLeftJustify = 0,
    AlignmentRightJustify = 1,
    AlignmentCenter = 2,
};

enum CheckBoxConstants : int32_t {
    CheckBoxUnchecked = 0,
    CheckBoxChecked = 1,
    CheckBoxGrayed = 2,
};

enum DropDownAlignConstants : int32_t {
    DropDownAlignLeft = 0,
    DropDownAlignRight = 1,
    DropDownAlignCenter = 2,
};

enum ScrollConstants : int32_t {
    ScrollNone = 0,
    ScrollHorizontal = 1,
    ScrollVertical = 2,
    ScrollBoth = 3,
};

// How the buttons of a tool bar are captioned.
enum ButtonCaptionsConstants : int32_t {
    ButtonCaptionsNone = 0,
    ButtonCaptionsBottom = 1,
    ButtonCaptionsRight = 2,
};

// What a menu or tool-bar entry runs.
enum ActionTypeConstants : int32_t {
    ActionTypeAction = 0,
    ActionTypeCommonAction = 1,
    ActionTypeMacro = 2,
    ActionTypeCommonMacro = 3,
    ActionTypeSeparator = 4,
    ActionTypeContainerMode = 5,
};

enum WindowStateConstants : int32_t {
    WindowStateNormal = 0,
    WindowStateMinimized = 1,
    WindowStateMaximized = 2,
};

// The five traverse types; the model keeps the same numbers as its traverse
// type.
enum FieldTraverseConstants : int32_t {
    FieldTraverseOpened = 0,
    FieldTraverseLocked = 1,
    FieldTraverseClosed = 2,
    FieldTraverseWithoutAdjoining = 3,
    FieldTraverseHanging = 4,
};

// The kinds of additional points: 0 to 2 select the point class, 3 to 11 an
// intersection whose kind is the value less 3.
enum IntersectionConstants : int32_t {
    IntersectionKnownPoint = 0,
    IntersectionMeasure = 1,
    IntersectionBy3Point = 2,
    IntersectionPolar = 3,
    IntersectionLinear = 4,
    IntersectionAngular = 5,
    IntersectionRange = 6,
    IntersectionParallel = 7,
    IntersectionPerpendicularToRange = 8,
    IntersectionPerpendicularFromRange = 9,
    IntersectionCrossing = 10,
    IntersectionInverseAngular = 11,
};

// The pages of the survey editor window.
enum SurveyEditorPageConstants : int32_t {
    SurveyEditorPageParameters = 0,
    SurveyEditorPageStations = 1,
    SurveyEditorPageSurveys = 2,
    SurveyEditorPageAditionalPoints = 3,
    SurveyEditorPagePlan = 4,
    SurveyEditorPageProfile = 5,
};

// The precision codes of angles: the step an angle is rounded to and shown
// with. -1 takes the program's current angle mode.
enum AngleModeConstants : int32_t {
    AngleModeDefault = -1,
    AngleMode10Degrees = 0,
    AngleMode5Degrees = 1,
    AngleModeDegrees = 2,
    AngleMode10Minutes = 3,
    AngleModeMinutes = 4,
    AngleMode10Seconds = 5,
    AngleModeSeconds = 6,
    AngleMode100Milliseconds = 7,
    AngleMode10Milliseconds = 8,
    AngleModeMilliseconds = 9,
};

#pragma once
// The places of the program's icons in the shared image list. Forms and
// code refer to the icons by these numbers, so an icon keeps its number for
// good; new icons are added at the end.

enum TKelvoImageIndex : int {
    kiFolderClosed = 0,
    kiFolderOpen = 1,
    kiDocument = 2,
    kiStation = 3,
    kiPoint = 4,
    // A plug-in library that names no picture of its own.
    kiPlugin = 45,
    // The drop menu of a drag with the right button: move, copy, cancel.
    kiDropCopy = 5,
    kiDropMove = 8,
    kiDropCancel = 16,
    // The link menus: no link, a traverse, one of its standing points.
    kiNoLink = 16,
    kiLinkTraverse = 1470,
    kiLinkStation = 1479,
    // An arrow for X (red) and one for Y (blue) in each orientation of a
    // plane's axes.
    kiAxesXright_Yup = 1740,
    kiAxesXup_Yright = 1741,
    kiAxesXright_Ydown = 1742,
    kiAxesXdown_Yright = 1743,
    kiAxesXleft_Yup = 1744,
    kiAxesXup_Yleft = 1745,
    kiAxesXleft_Ydown = 1746,
    kiAxesXdown_Yleft = 1747,
    // The kinds of additional points in their lists and menus: by
    // measurements, by three points, the intersections (polar, linear,
    // direct angular (the resection too), range, parallel line,
    // perpendicular onto the range, perpendicular from it, crossing of two
    // segments), by known coordinates.
    kiAddPointMeasure = 1571,
    kiAddPointFrom3 = 1572,
    kiAddPointPolar = 1573,
    kiAddPointLinear = 1574,
    kiAddPointAngular = 1575,
    kiAddPointRange = 1576,
    kiAddPointParallel = 1577,
    kiAddPointToRange = 1578,
    kiAddPointFromRange = 1579,
    kiAddPointCross = 1580,
    kiAddPointKnown = 2058,
    // The point trees of the point-picking selectors: an additional point,
    // a survey, a point of a survey.
    kiTreeAdditionalPoint = 339,
    kiTreeSurvey = 1299,
    kiTreeSurveyPoint = 1300,
    // The traverse types, in type order: opened, locked (a loop), closed
    // onto known points, without adjoining angles, hanging.
    kiTraverseOpened = 3009,
    kiTraverseLocked = 3010,
    kiTraverseClosed = 3011,
    kiTraverseWithoutAdjoining = 3012,
    kiTraverseHanging = 3013,
    // Three dots: a button that opens a dialog.
    kiThreeDots = 3014,
    // Deleting the current element, deleting every element of a list, and
    // renaming.
    kiDeleteItem = 3015,
    kiDeleteAll = 3016,
    kiRename = 3017,
    // List commands: adding an element, moving one up and down, checking
    // every element and none, and fitting every point into a view.
    kiAddItem = 3018,
    kiMoveUp = 3019,
    kiMoveDown = 3020,
    kiCheckAll = 3021,
    kiUncheckAll = 3022,
    kiFitAll = 3023,
    // The view modes of the plan and the profile, at the places their mode
    // handlers name: quick information, zoom in, zoom out, pan, measuring
    // distances and areas, and the picture of a mode that names none.
    kiModeQuickInfo = 344,
    kiModeZoomIn = 348,
    kiModeZoomOut = 349,
    kiModePan = 351,
    kiModeMeasureDistance = 354,
    kiModeMeasureSquare = 355,
    kiModeDefault = 361,
    // The book window's commands: a new book, adding and deleting a
    // traverse; the plan's switches (traverses, all traverses, pickets, all
    // pickets, point names, lengths, automatic redraw); redrawing, the
    // previous view, the window's docking; taking a map point's
    // coordinates; the station grids' row selection; the surveys page's
    // commands (placing pickets on the map, tracing a line, a polyline,
    // segments and a polygon, pointing on the plan, taking a figure's
    // points); the profile's axis along the traverse and drawn on the plan.
    kiNewBook = 3024,
    kiAddTraverse = 3025,
    kiDeleteTraverse = 3026,
    kiDrawTraverses = 3027,
    kiDrawAllTraverses = 3028,
    kiDrawSurveyPoints = 3029,
    kiDrawAllSurveyPoints = 3030,
    kiDrawPointNames = 3031,
    kiDrawLengths = 3032,
    kiAutoRedraw = 3033,
    kiRedraw = 3034,
    kiPreviousView = 3035,
    kiWindowDocking = 3036,
    kiPointFromMap = 3037,
    kiRowSelection = 3038,
    kiPlaceSurveyPoints = 3039,
    kiTrackLine = 3040,
    kiTrackPolyline = 3041,
    kiTrackLines = 3042,
    kiTrackPolygon = 3043,
    kiPointsFromPlan = 3044,
    kiPointsFromFigure = 3045,
    kiProfileAlongTraverse = 3046,
    kiProfileFromPlan = 3047,
    KelvoImageCount
};

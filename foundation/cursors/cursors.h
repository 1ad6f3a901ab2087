/*
 * Numbers the program's own mouse cursors from 100 to 299, above the window system's shapes at
 * zero and below, and declares the two calls that put their pictures into the cursor table under
 * these numbers. The values rise strictly down the list, so no two identifiers share a value.
 * Related cursors sit on consecutive values, often a base shape followed by its variants, and some
 * values are left unused between groups. RegisterProgramCursors must have run before any window
 * asks for one of these identifiers.
 */
#pragma once

#include <string>

#include "platform/system/standard_cursors.h"

// The program's own mouse cursors. Every window refers to them by these
// identifiers; the standard identifiers (zero and below) are the window
// system's own shapes.

constexpr TCursor CursorPan = 100;
constexpr TCursor CursorPanning = 101;
constexpr TCursor CursorZoomIn = 102;
constexpr TCursor CursorZoomOut = 103;
constexpr TCursor CursorAdjust = 104;
constexpr TCursor CursorMoving = 105;
constexpr TCursor CursorHotLink = 106;
// CursorMasterPan, CursorMasterPanning and CursorMasterSelect take the three values 107 to 109,
// next to the plain pan and select cursors.
constexpr TCursor CursorMasterPan = 107;
constexpr TCursor CursorMasterPanning = 108;
constexpr TCursor CursorMasterSelect = 109;
// The Plus, Minus and Xor variants of CursorSelect follow at 111 to 113 in that order. The clip
// and aim groups put Minus before Plus, so code that reaches a variant by offset from a base must
// use each group's own order.
constexpr TCursor CursorSelect = 110;
constexpr TCursor CursorSelectPlus = 111;
constexpr TCursor CursorSelectMinus = 112;
constexpr TCursor CursorSelectXor = 113;
constexpr TCursor CursorRotate = 114;
constexpr TCursor CursorRotating = 115;
constexpr TCursor CursorMove = 116;
constexpr TCursor CursorCopy = 117;
constexpr TCursor CursorSelecting = 118;
constexpr TCursor CursorFormat = 119;
constexpr TCursor CursorService = 120;
constexpr TCursor CursorSwitch = 121;
constexpr TCursor CursorShortCircuit = 122;
constexpr TCursor CursorData = 123;
constexpr TCursor CursorFormatMulti = 124;
constexpr TCursor CursorMeasureDistance = 125;
constexpr TCursor CursorMeasureSquare = 126;
constexpr TCursor CursorInfo = 127;
constexpr TCursor CursorHint = 128;
constexpr TCursor CursorDelete = 129;
constexpr TCursor CursorSelectNext = 130;
constexpr TCursor CursorSelectNextLayer = 131;
constexpr TCursor CursorNetwork = 132;
constexpr TCursor CursorTurn = 133;
constexpr TCursor CursorGoal = 134;
constexpr TCursor CursorCut = 135;
constexpr TCursor CursorCutRect = 136;
constexpr TCursor CursorCutLine = 137;
// Values 138 and 139 are unused; a new identifier may take a free value but must stay above zero
// to keep clear of the standard shapes.
constexpr TCursor CursorVideoRow = 140;
constexpr TCursor CursorVideoRowPlay = 141;
// The four arrows are consecutive in the order Up, Down, Left, Right, 142 to 145.
constexpr TCursor CursorArrowUp = 142;
constexpr TCursor CursorArrowDown = 143;
constexpr TCursor CursorArrowLeft = 144;
constexpr TCursor CursorArrowRight = 145;
constexpr TCursor CursorCutNode = 146;
constexpr TCursor CursorCutSegment = 147;
constexpr TCursor CursorSight = 148;
constexpr TCursor CursorMeasureAngle = 149;
constexpr TCursor CursorMeasurePicket = 150;
constexpr TCursor CursorFlipTriangles = 151;
constexpr TCursor CursorAddPointXyz = 152;
constexpr TCursor CursorDerrick = 153;
constexpr TCursor CursorSheet = 154;
constexpr TCursor CursorTree = 155;
constexpr TCursor CursorTrianglePaint = 156;
constexpr TCursor CursorDragPlus = 157;
constexpr TCursor CursorDragInsertBefore = 158;
constexpr TCursor CursorDragInsertAfter = 159;
constexpr TCursor CursorEye = 160;
constexpr TCursor CursorLock = 161;
constexpr TCursor CursorUnlock = 162;
constexpr TCursor CursorNoneCustom = 163;
constexpr TCursor CursorNoneSmall = 164;
constexpr TCursor CursorAccept = 165;
constexpr TCursor CursorSelectCheck = 166;
constexpr TCursor CursorText = 167;
constexpr TCursor CursorPoint = 170;
constexpr TCursor CursorMultipoint = 171;
constexpr TCursor CursorLine = 172;
constexpr TCursor CursorPolyline = 173;
// Each outline shape is followed by its filled form one value higher: Circle 174 and FillCircle
// 175, Ellipse 176 and 177, Polygon 178 and 179, Rectangle 180 and 181.
constexpr TCursor CursorCircle = 174;
constexpr TCursor CursorFillCircle = 175;
constexpr TCursor CursorEllipse = 176;
constexpr TCursor CursorFillEllipse = 177;
constexpr TCursor CursorPolygon = 178;
constexpr TCursor CursorFillPolygon = 179;
constexpr TCursor CursorRectangle = 180;
constexpr TCursor CursorFillRectangle = 181;
constexpr TCursor CursorResizeVertical = 182;
constexpr TCursor CursorResizeHorizontal = 183;
constexpr TCursor CursorResizeDiagonalRightUp = 184;
constexpr TCursor CursorResizeDiagonalRightDown = 185;
// CursorRotateSimple 186 comes before the eight directional rotate cursors at 187 to 194, whose
// values are grouped by side: bottom, top, then the left three, then the right three.
constexpr TCursor CursorRotateSimple = 186;
constexpr TCursor CursorRotateBottom = 187;
constexpr TCursor CursorRotateTop = 188;
constexpr TCursor CursorRotateLeft = 189;
constexpr TCursor CursorRotateLeftTop = 190;
constexpr TCursor CursorRotateLeftBottom = 191;
constexpr TCursor CursorRotateRight = 192;
constexpr TCursor CursorRotateRightTop = 193;
constexpr TCursor CursorRotateRightBottom = 194;
constexpr TCursor CursorPaint = 195;
constexpr TCursor CursorPen = 196;
constexpr TCursor CursorAirPen = 197;
constexpr TCursor CursorDropper = 198;
constexpr TCursor CursorBrush = 199;
constexpr TCursor CursorEraser = 200;
constexpr TCursor CursorMagic = 201;
constexpr TCursor CursorFingerTips = 202;
constexpr TCursor CursorScissors = 203;
constexpr TCursor CursorSmudge = 204;
constexpr TCursor CursorStamp = 205;
// Values 206 and 207 are unused.
constexpr TCursor CursorClipArea = 208;
constexpr TCursor CursorClipNodes = 209;
constexpr TCursor CursorClipNodesMove = 210;
constexpr TCursor CursorClipNodesMoving = 211;
// Circle, ellipse, rectangle and polygon clipping each take four values starting at 212, 216, 220
// and 224: base, then Minus at +1, Plus at +2, Xor at +3. For example, CursorClipRectXor is 220 +
// 3 = 223.
constexpr TCursor CursorClipCircle = 212;
constexpr TCursor CursorClipCircleMinus = 213;
constexpr TCursor CursorClipCirclePlus = 214;
constexpr TCursor CursorClipCircleXor = 215;
constexpr TCursor CursorClipEllipse = 216;
constexpr TCursor CursorClipEllipseMinus = 217;
constexpr TCursor CursorClipEllipsePlus = 218;
constexpr TCursor CursorClipEllipseXor = 219;
constexpr TCursor CursorClipRect = 220;
constexpr TCursor CursorClipRectMinus = 221;
constexpr TCursor CursorClipRectPlus = 222;
constexpr TCursor CursorClipRectXor = 223;
constexpr TCursor CursorClipPolygon = 224;
constexpr TCursor CursorClipPolygonMinus = 225;
constexpr TCursor CursorClipPolygonPlus = 226;
constexpr TCursor CursorClipPolygonXor = 227;
// Values 228 and 229 are unused; the resize and shear cursors run from 230 to 239.
constexpr TCursor CursorResize = 230;
constexpr TCursor CursorShear = 231;
constexpr TCursor CursorShearTopLeft = 232;
constexpr TCursor CursorShearTopRight = 233;
constexpr TCursor CursorShearBottomLeft = 234;
constexpr TCursor CursorShearBottomRight = 235;
constexpr TCursor CursorShearLeftUp = 236;
constexpr TCursor CursorShearLeftDown = 237;
constexpr TCursor CursorShearRightUp = 238;
constexpr TCursor CursorShearRightDown = 239;
// The aim group runs from 240 to 246: base, Minus, Plus and Xor, then Check, Accept and Delete.
constexpr TCursor CursorAim = 240;
constexpr TCursor CursorAimMinus = 241;
constexpr TCursor CursorAimPlus = 242;
constexpr TCursor CursorAimXor = 243;
constexpr TCursor CursorAimCheck = 244;
constexpr TCursor CursorAimAccept = 245;
constexpr TCursor CursorAimDelete = 246;
// Values 247 to 249 and 251 to 290 are unused.
constexpr TCursor CursorCrossing = 250;
// Each number cursor is 290 plus its digit, so CursorNumber5 is 295, and a digit from 1 to 9 maps
// to its cursor by adding 290.
constexpr TCursor CursorNumber1 = 291;
constexpr TCursor CursorNumber2 = 292;
constexpr TCursor CursorNumber3 = 293;
constexpr TCursor CursorNumber4 = 294;
constexpr TCursor CursorNumber5 = 295;
constexpr TCursor CursorNumber6 = 296;
constexpr TCursor CursorNumber7 = 297;
constexpr TCursor CursorNumber8 = 298;
constexpr TCursor CursorNumber9 = 299;

// Installs the cursor image named "CURSOR_" + Name from the program's
// resources in the cursor table under Id. Throws Exception when the
// program has no such image.
void RegisterCursor(TCursor Id, const std::string& Name);

// Registers all the program's own cursors. Called once at start-up,
// before any window is made.
void RegisterProgramCursors();

#pragma once
// The write-back codes: an angle or position object that an automation
// object of the model hands out carries one of these, and the owner's
// write-back routine maps it back to the value it came from. The plug-in
// sets every angle through such objects, so the numbers are part of the
// contract between the two binaries. An owner ignores any other code.

#include <cstdint>

// Angles of survey and traverse points (the point object's AngleChanged).
enum TPointAngleCode : int32_t {
    pacDirAngle = 0,
    pacHorzAngle = 1,
    pacVertAngle = 2,
    pacBackVertAngle = 3,      // IFieldTraversePoint only
    pacCorrectedDirAngle = 4,  // IFieldTraversePoint only; written back nowhere
};

// Angle corrections of surveys and traverses (the measuring object's AngleChanged).
enum TMeasuringAngleCode : int32_t {
    macHorzAngleCorrection = 0,
    macVertAngleCorrection = 1,
};

// Angles of a traverse's special points (the traverse object's AngleChanged;
// its AngleDiscrepancy is handed out without write-back).
enum TTraverseAngleCode : int32_t {
    tacBeginDirAngle = 0,
    tacEndDirAngle = 1,
    tacFirstStationHorzAngle = 2,
    tacLastStationHorzAngle = 3,
};

// Angles of a measured additional point (its AngleChanged).
enum TMeasurePointAngleCode : int32_t {
    mpacAimingDirAngle = 0,
    mpacHorzAngle = 1,
    mpacDirAngle = 2,
    mpacVertAngle = 3,
};

// Tags of the position objects of points (the point object's PointChanged):
// the point itself, or range point Index as tag Index + 1 (tags 1 to 4).
enum TPositionTag : int32_t {
    ptPosition = 0,
    ptFirstRangePoint = 1,
    ptLastRangePoint = 4,
};

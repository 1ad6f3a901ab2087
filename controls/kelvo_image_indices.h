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
    KelvoImageCount
};

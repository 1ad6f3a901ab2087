#pragma once
// The cursor table: the mouse cursor every identifier stands for.
//
// The standard identifiers (crDefault and below) are the window system's own
// shapes; the program installs its own images under positive identifiers at
// start-up. Lookups need a running GUI application; installing does not.

#include <QCursor>
#include <QImage>
#include <QPoint>

#include "platform/system/standard_cursors.h"

// Installs Image, with its hot spot, as the cursor Id, replacing an earlier one.
void SetCursorImage(TCursor Id, const QImage& Image, QPoint HotSpot);

// Whether an image is installed under Id.
bool IsCursorImageSet(TCursor Id);

// The installed image of Id; a null image when none is installed.
QImage CursorImage(TCursor Id);

// The cursor of Id: a standard identifier gives its shape, an installed one
// its image; any other identifier gives the default arrow.
QCursor CursorById(TCursor Id);

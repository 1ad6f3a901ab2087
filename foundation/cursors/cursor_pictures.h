#pragma once
// The pictures of the program's own mouse cursors, drawn in code: one base
// shape per group of tools (pointer, cross-hair, hand, magnifier, ...) with a
// small mark that tells the cursors of a group apart.

#include <QImage>
#include <QPoint>
#include <optional>
#include <string>

struct TCursorPicture {
    QImage Image;   // 32 x 32, transparent where the cursor shows nothing
    QPoint HotSpot; // the pixel that points
};

// The picture stored under ResourceName ("CURSOR_PAN", "CURSOR_ZOOM_IN", ...);
// nullopt when the program has no picture of that name.
std::optional<TCursorPicture> LoadCursorPicture(const std::string& ResourceName);

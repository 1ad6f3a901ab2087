/*
 * Registers the shape figures clipboard format once and caches its id.
 */
#include "foundation/geometry/geometry_settings.h"

TClipboardFormat ShapeFiguresClipboardFormat()
{
    static const TClipboardFormat format = RegisterClipboardFormat("KelvoSoft Shape Figures");
    return format;
}

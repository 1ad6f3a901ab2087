/*
 * Turns a picture index and the alternative flag into an upper-cased resource name, and loads that
 * resource as a new bitmap for the caller.
 */
#include "editor/additional_points/add_point_images.h"

#include "graphics/resource_bitmap.h"
#include "platform/text/text_case.h"

std::string AddPointImageResource(uint8_t Index, bool Alternative)
{
    const std::string_view name = AddPointImageNames[Index < AddPointImageNames.size() ? Index : 0];
    return AnsiUpperCase(name) + (Alternative ? "1" : "");
}

std::unique_ptr<TBitmap> LoadAddPointImage(uint8_t Index, bool Alternative)
{
    return LoadResourceBitmap(AddPointImageResource(Index, Alternative));
}

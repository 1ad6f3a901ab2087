/*
 * Each list borrows the shared icon store when it is made and gives it back when destroyed,
 * marking it shared so it never frees the store itself; one resources form, made again on demand,
 * owns such a list.
 */
#include "controls/images/kelvo_image_list.h"

#include "controls/images/kelvo_images.h"
#include "platform/system/application.h"

namespace {

TKelvoImageResources*& Module()
{
    static TKelvoImageResources* module = nullptr;
    return module;
}

} // namespace

TKelvoImageList::TKelvoImageList()
{
    SetHandle(GetKelvoImageListHandle());
    ShareImages = true;
}

TKelvoImageList::~TKelvoImageList() { ReleaseKelvoImageListHandle(); }

TKelvoImageResources::TKelvoImageResources(TComponent* owner)
    : TForm(owner), ImageList(std::make_unique<TKelvoImageList>())
{
    Module() = this;
}

TKelvoImageResources::~TKelvoImageResources()
{
    // Clears the slot only while it still names this module.
    if (Module() == this)
        Module() = nullptr;
}

TKelvoImageResources* ImageResources()
{
    if (!Module())
        new TKelvoImageResources(Application());
    return Module();
}

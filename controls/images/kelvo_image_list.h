#pragma once
// The shared icons as an image list, and the one module that holds the list
// the forms show their icons from.
//
//   toolBar->Images = ImageResources()->ImageList.get();

#include "platform/drawing/image_list.h"
#include "platform/forms/forms.h"

#include <memory>

// A list that shows the shared icons (controls/images/kelvo_images.h): it borrows
// the shared store when made and gives it back when destroyed, leaving it
// to the source.
class TKelvoImageList : public TCustomImageList {
public:
    TKelvoImageList();
    ~TKelvoImageList() override;
};

// The module form holding the shared list the forms refer to. Only one
// lives at a time (ImageResources).
class TKelvoImageResources : public TForm {
public:
    explicit TKelvoImageResources(TComponent* AOwner);
    ~TKelvoImageResources() override;

    std::unique_ptr<TKelvoImageList> ImageList;
};

// The module, made on first call with the application as its owner; after
// it is destroyed the next call makes a new one. The program's start-up
// calls it before any form is made.
TKelvoImageResources* ImageResources();

#pragma once
// TImageListBox: shows one image of an image list, centred or at the
// top-left corner; disabled, in the list's own grey look or faded.

#include "platform/forms/controls.h"
#include "platform/drawing/image_list.h"

enum TDisableDrawMode : uint8_t { ddmGray, ddmFade };

class TImageListBox : public TCustomControl {
public:
    explicit TImageListBox(TComponent* AOwner);

    // Sized to the list's images.
    bool AutoSize() const { return BoxAutoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return BoxCenter; }
    void SetCenter(bool Value);
    // Kept in form files only when both AutoSize and Center are off.
    bool IsCenterStored() const { return !BoxAutoSize && !BoxCenter; }
    // The list stays its owner's; clear it here before freeing the list.
    TCustomImageList* Images() const { return BoxImages; }
    void SetImages(TCustomImageList* Value);
    int ImageIndex() const { return BoxImageIndex; }
    // Values below -1 become -1.
    void SetImageIndex(int Value);
    TDisableDrawMode DisableMode() const { return BoxDisableMode; }
    void SetDisableMode(TDisableDrawMode Value);

    void SetEnabled(bool Value) override;
    void AdjustSize();

protected:
    void Paint() override;

private:
    bool BoxAutoSize = true;
    bool BoxCenter = true;
    TCustomImageList* BoxImages = nullptr;
    int BoxImageIndex = 0;
    TDisableDrawMode BoxDisableMode = ddmGray;
};

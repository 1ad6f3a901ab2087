#pragma once
// The pictures of the five traverse types on the parameters dialog's type
// buttons, 16 × 16 each, side by side in type order (open, closed loop,
// joined, without adjoining angles, hanging), on a transparent background.

#include <QImage>

inline constexpr int TraverseTypePictureSize = 16;

QImage TraverseTypePictures();

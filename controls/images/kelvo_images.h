#pragma once
// The program's shared source of icons: one image list of 16 x 16 icons at
// the places named in controls/images/kelvo_image_indices.h, lent by handle to
// every list that shows them.
//
// Each borrower calls GetKelvoImageListHandle once when it is made and
// ReleaseKelvoImageListHandle once when it goes; the list is built at the
// first loan and freed when the last borrower has given it back. Borrowers
// never destroy the handle themselves.

#include "platform/drawing/image_list.h"

HIMAGELIST GetKelvoImageListHandle();
void ReleaseKelvoImageListHandle();

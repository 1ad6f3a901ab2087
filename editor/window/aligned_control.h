#pragma once
// Placing the book window's controls by alignment.

#include "platform/forms/controls.h"

#include <string>

// A new control of class T owned by Owner and named Name, aligned on Parent
// with Align and shown; Size is its width (left or right) or height (top or
// bottom) when above 0.
template <class T>
T* AlignedControl(TComponent* Owner, TWinControl* Parent, const std::string& Name, TAlign Align, int Size = 0)
{
    auto* control = new T(Owner);
    control->SetName(Name);
    control->SetParent(Parent);
    if (Size > 0) {
        if (Align == alLeft || Align == alRight)
            control->SetWidth(Size);
        else
            control->SetHeight(Size);
    }
    control->SetAlign(Align);
    control->Show();
    return control;
}

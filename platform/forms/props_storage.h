#pragma once
// The persister of published properties: reads and writes listed
// properties of a form's components as texts, through a reader and a
// writer that keep them (a settings storage).
//
// A property is one the component's class publishes (published_properties.h),
// else a Qt property of the component's object, found by name without
// regard to case. Its text: an integer in decimal, a character as itself,
// an enumeration by its identifier (a Boolean as "False" or "True"; matched
// without regard to case on reading), a float in general format with 7
// significant digits (15 for a double, 18 for an extended value) and the
// user's decimal separator, a string unchanged, a set of flags as "[a,b]".
// Blanks around a text are trimmed when it is written and when it is read.

#include "platform/forms/components.h"

#include <functional>
#include <string>
#include <vector>

// One listed property: "Component.Property" and the component it names.
struct TStoredProp {
    std::string Entry;
    TComponent* Component = nullptr;
};

using TPropsReader =
    std::function<std::string(const std::string& Section, const std::string& Name, const std::string& Default)>;
using TPropsWriter =
    std::function<void(const std::string& Section, const std::string& Name, const std::string& Value)>;

class TPropsStorage {
public:
    // Works on Props (entries with blanks around their names, without a
    // "." or with an empty part, without a component, or naming a property
    // the component lacks, are passed over)
    // in Section, under the value names Component "_" Property.
    TPropsStorage(const std::vector<TStoredProp>& Props, std::string Section);

    TPropsReader OnReadString;
    TPropsWriter OnWriteString;

    // Sets each property from its text; the current value is the reader's
    // default, so a missing text leaves the property as it is. Integer text
    // that is not a number sets 0; an identifier or float text that does
    // not fit leaves the property unchanged.
    void LoadProperties();
    // Writes each property's text.
    void StoreProperties();

private:
    const std::vector<TStoredProp>& props_;
    std::string section_;
};

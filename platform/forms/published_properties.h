#pragma once
// Published properties: the named properties a component class offers to
// the stored-settings persister (props_storage.h), each read and written as
// text. A class publishes its own properties in a table that goes on into
// its base class's table, made once on first use:
//
//   const TPropertyTable& TRadioGroup::PublishedProperties() const
//   {
//       static const TPropertyTable table(
//           {IntegerProperty<TRadioGroup>("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex)},
//           &TCustomGroupBox::PublishedProperties());
//       return table;
//   }
//
// The texts follow the persister's rules for each kind of value: an integer
// in decimal, a Boolean as "False" or "True", a float in general format with
// 7 significant digits (15 for a double, 18 for an extended value) and the
// user's decimal separator, a string unchanged.

#include "platform/forms/components.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// One published property: its name and its value as text, both ways.
struct TPublishedProperty {
    std::string Name;
    std::function<std::string(TComponent&)> Get;
    // Sets the property from its text; text that does not fit is treated as
    // the kind's text rules below say.
    std::function<void(TComponent&, const std::string&)> Set;
};

// The properties one class publishes, then those of its base class.
class TPropertyTable {
public:
    explicit TPropertyTable(std::vector<TPublishedProperty> Own, const TPropertyTable* Base = nullptr);

    // The property named Name without regard to letter case, the class's
    // own before its base's; nullptr when none is.
    const TPublishedProperty* Find(std::string_view Name) const;

private:
    std::vector<TPublishedProperty> Props;
    const TPropertyTable* BaseTable;
};

// The texts of the kinds of values ------------------------------------------

std::string BooleanPropertyText(bool Value);
// "True" or "False" in any letter case; nullopt for other text.
std::optional<bool> BooleanFromPropertyText(std::string_view Text);

// The number Text holds in Min..Max; 0 for text that is no such number.
long long IntegerFromPropertyText(std::string_view Text, long long Min, long long Max);

// Value in general format with Digits significant digits.
std::string FloatPropertyText(long double Value, int Digits);
// nullopt for text that is no number.
std::optional<long double> FloatFromPropertyText(std::string_view Text);

// The significant digits of a float type's text.
template <class T>
inline constexpr int FloatPropertyDigits = std::is_same_v<T, float> ? 7 : std::is_same_v<T, double> ? 15 : 18;

// Properties of class C read by Get and written by Set (member functions or
// anything callable with a C&) ----------------------------------------------

template <class C, class TGet, class TSet>
TPublishedProperty BooleanProperty(std::string Name, TGet Get, TSet Set)
{
    return {std::move(Name),
            [Get](TComponent& c) { return BooleanPropertyText(std::invoke(Get, static_cast<C&>(c))); },
            [Set](TComponent& c, const std::string& text) {
                if (const std::optional<bool> value = BooleanFromPropertyText(text))
                    std::invoke(Set, static_cast<C&>(c), *value);
            }};
}

// Text that is no number sets 0.
template <class C, class TGet, class TSet>
TPublishedProperty IntegerProperty(std::string Name, TGet Get, TSet Set)
{
    using T = std::decay_t<std::invoke_result_t<TGet, C&>>;
    return {std::move(Name),
            [Get](TComponent& c) { return std::to_string(std::invoke(Get, static_cast<C&>(c))); },
            [Set](TComponent& c, const std::string& text) {
                const long long value = IntegerFromPropertyText(text, std::numeric_limits<T>::min(),
                                                                std::numeric_limits<T>::max());
                std::invoke(Set, static_cast<C&>(c), static_cast<T>(value));
            }};
}

// The digits follow the type Get gives; text that is no number of that type
// changes nothing.
template <class C, class TGet, class TSet>
TPublishedProperty FloatProperty(std::string Name, TGet Get, TSet Set)
{
    using T = std::decay_t<std::invoke_result_t<TGet, C&>>;
    return {std::move(Name),
            [Get](TComponent& c) {
                return FloatPropertyText(std::invoke(Get, static_cast<C&>(c)), FloatPropertyDigits<T>);
            },
            [Set](TComponent& c, const std::string& text) {
                const std::optional<long double> value = FloatFromPropertyText(text);
                if (value && std::fabs(*value) <= std::numeric_limits<T>::max())
                    std::invoke(Set, static_cast<C&>(c), static_cast<T>(*value));
            }};
}

template <class C, class TGet, class TSet>
TPublishedProperty StringProperty(std::string Name, TGet Get, TSet Set)
{
    return {std::move(Name), [Get](TComponent& c) { return std::string(std::invoke(Get, static_cast<C&>(c))); },
            [Set](TComponent& c, const std::string& text) { std::invoke(Set, static_cast<C&>(c), text); }};
}

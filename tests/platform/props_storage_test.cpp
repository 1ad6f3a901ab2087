/*
 * Tests saving and loading component properties through a TPropsStorage, with an in-memory map
 * keyed by section and name as the store. Each entry names a component and a Qt property as
 * "Component.Property" and is written as text under the form's section, converted by the
 * property's type. On loading, a missing text leaves the value alone, an integer that does not
 * parse becomes 0, and an unknown enumeration name is ignored.
 */
#include "gui_application_environment.h"

#include "platform/forms/components.h"
#include "platform/text/locale_format.h"
#include "platform/forms/props_storage.h"

#include <QDoubleSpinBox>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A component whose Qt properties stand for published ones: a double, an
// integer, a string, a Boolean, an enumeration and a set.
class TSpin : public QDoubleSpinBox, public TComponent {
public:
    // The range is widened from the spin box default so that negative values such as -12.125 fit.
    TSpin() : TComponent(nullptr) { setRange(-1000, 1000); }
};

class PropsStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a comma decimal separator, the stored double is written as "-12,125".
        SetDecimalSeparatorOverride(",");
        Spin.SetName("Spin4");
        // One entry has spaces around its parts and still resolves. Entries with an unknown
        // property, no property, no dot or a null component produce no text.
        Props = {{"Spin4.Value", &Spin},         {" Spin4 . decimals ", &Spin}, {"Spin4.Prefix", &Spin},
                 {"Spin4.KeyboardTracking", &Spin}, {"Spin4.ButtonSymbols", &Spin}, {"Spin4.Alignment", &Spin},
                 {"Spin4.MinimumWidth", &Spin}, {"Spin4.NoSuchProperty", &Spin}, {"Spin4.", &Spin},
                 {"NoDot", &Spin}, {"Lost.Width", nullptr}};
    }
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }

    TPropsStorage Storage(std::map<std::string, std::string>& Values)
    {
        // The section is the form name and the name is component_property. Reading returns the
        // supplied default when the key is missing.
        TPropsStorage storage(Props, "TTestForm");
        storage.OnWriteString = [&](const std::string& section, const std::string& name, const std::string& value) {
            Values[section + "|" + name] = value;
        };
        storage.OnReadString = [&](const std::string& section, const std::string& name, const std::string& value) {
            const auto found = Values.find(section + "|" + name);
            return found == Values.end() ? value : found->second;
        };
        // The handlers capture Values by reference, so the map must outlive the returned storage.
        return storage;
    }

    TSpin Spin;
    std::vector<TStoredProp> Props;
};

TEST_F(PropsStorage, StoresEachKindAsText)
{
    Spin.setDecimals(3);
    Spin.setValue(-12.125);
    Spin.setPrefix("  Ход ");
    Spin.setKeyboardTracking(false);
    Spin.setButtonSymbols(QAbstractSpinBox::PlusMinus);
    Spin.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    std::map<std::string, std::string> values;
    Storage(values).StoreProperties();
    // Texts are trimmed, as the prefix shows. Booleans are written as False, enumerations by name,
    // and flag sets as bracketed lists.
    EXPECT_EQ(values, (std::map<std::string, std::string>{
                          {"TTestForm|Spin4_Value", "-12,125"},
                          {"TTestForm|Spin4_decimals", "3"},
                          {"TTestForm|Spin4_Prefix", "Ход"},
                          {"TTestForm|Spin4_KeyboardTracking", "False"},
                          {"TTestForm|Spin4_ButtonSymbols", "PlusMinus"},
                          {"TTestForm|Spin4_Alignment", "[AlignRight,AlignVCenter]"},
                          {"TTestForm|Spin4_MinimumWidth", "0"},
                      }));
}

TEST_F(PropsStorage, ReadsTextsBackAndKeepsWhatDoesNotFit)
{
    Spin.setDecimals(2);
    Spin.setValue(5);
    Spin.setMinimumWidth(50);
    Spin.setButtonSymbols(QAbstractSpinBox::PlusMinus);
    std::map<std::string, std::string> values = {
        {"TTestForm|Spin4_Value", " 7.5 "},                  // "." is read too
        {"TTestForm|Spin4_decimals", "3"},
        {"TTestForm|Spin4_MinimumWidth", "12x"},             // not a number: 0
        {"TTestForm|Spin4_Prefix", " Станция "},
        {"TTestForm|Spin4_KeyboardTracking", "false"},       // identifiers in any case
        {"TTestForm|Spin4_ButtonSymbols", "NoSuchSymbols"},  // unchanged
        {"TTestForm|Spin4_Alignment", "[alignleft, AlignBottom]"},
    };
    Storage(values).LoadProperties();
    EXPECT_DOUBLE_EQ(Spin.value(), 7.5);
    EXPECT_EQ(Spin.decimals(), 3);
    EXPECT_EQ(Spin.minimumWidth(), 0);
    EXPECT_EQ(Spin.prefix(), "Станция");
    EXPECT_FALSE(Spin.keyboardTracking());
    EXPECT_EQ(Spin.buttonSymbols(), QAbstractSpinBox::PlusMinus);
    EXPECT_EQ(Spin.alignment(), Qt::AlignLeft | Qt::AlignBottom);

    // A missing text leaves the property as it is.
    values.clear();
    Spin.setDecimals(4);
    Storage(values).LoadProperties();
    EXPECT_EQ(Spin.decimals(), 4);
}

} // namespace

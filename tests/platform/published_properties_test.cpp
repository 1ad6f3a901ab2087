/*
 * Checks that TPropsStorage saves and restores component properties, named by "Component.Property"
 * paths, as texts passed through its OnWriteString and OnReadString callbacks. The fixture makes
 * five components owned by one TComponent, pairs each with a property path, and Storage connects
 * both callbacks to a caller's map, so a test can read what was stored or seed what will be
 * loaded. Stored names put an underscore in place of the dot. The component part takes the
 * component's own spelling, while the property part keeps the spelling of the path. A path naming
 * no property yields no entry.
 */
#include "gui_application_environment.h"

#include "platform/forms/actions.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/forms/props_storage.h"
#include "platform/forms/published_properties.h"
#include "platform/widgets/radio_group.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The components of a settings window that publish what its storage keeps.
class PublishedProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored names are built from these component names, so each expected key in the tests
        // depends on them.
        Edit->SetName("Edit");
        Box->SetName("CheckBox1");
        Group->SetName("RadioGroup");
        // Two items make ItemIndex 1 a valid choice for the group.
        Group->SetItems({"Правые", "Левые"});
        Combo->SetName("ComboBox");
        Combo->SetItems({"1:500", "1:1000", "1:2000"});
        Action->SetName("ShowGrid");
        // "Edit.NoSuchProperty" checks that an unknown property is skipped. "radiogroup.WIDTH"
        // differs in case from the component name "RadioGroup" and names an inherited property.
        Props = {{"Edit.Text", Edit},          {"CheckBox1.Checked", Box}, {"RadioGroup.ItemIndex", Group},
                 {"ComboBox.ItemIndex", Combo}, {"ShowGrid.Checked", Action}, {"Edit.NoSuchProperty", Edit},
                 {"radiogroup.WIDTH", Group}};
    }

    // Both lambdas capture Values by reference, so the map must outlive the returned storage; the
    // tests keep it within one full expression.
    TPropsStorage Storage(std::map<std::string, std::string>& Values)
    {
        TPropsStorage storage(Props, "TSettingsForm");
        storage.OnWriteString = [&](const std::string&, const std::string& name, const std::string& value) {
            Values[name] = value;
        };
        // Returning the default text for a missing name means an unseeded property is loaded with
        // the value it already has.
        storage.OnReadString = [&](const std::string&, const std::string& name, const std::string& value) {
            const auto found = Values.find(name);
            return found == Values.end() ? value : found->second;
        };
        return storage;
    }

    // Members are built in declaration order, so Form exists before the components below take its
    // address as their owner.
    TComponent Form{nullptr};
    TEdit* Edit = new TEdit(&Form);
    TCheckBox* Box = new TCheckBox(&Form);
    TRadioGroup* Group = new TRadioGroup(&Form);
    TComboBox* Combo = new TComboBox(&Form);
    TAction* Action = new TAction(&Form);
    std::vector<TStoredProp> Props;
};

// The action is never set here, yet it is stored as "False"; Booleans are written as "True" or
// "False", and the edit's leading space is expected to be gone.
TEST_F(PublishedProperties, AreStoredAsTexts)
{
    Edit->SetText(" Ход 1");
    Box->SetChecked(true);
    Group->SetItemIndex(1);
    Combo->SetItemIndex(2);
    Group->SetWidth(185);
    std::map<std::string, std::string> values;
    Storage(values).StoreProperties();
    EXPECT_EQ(values, (std::map<std::string, std::string>{
                          {"Edit_Text", "Ход 1"},
                          {"CheckBox1_Checked", "True"},
                          {"RadioGroup_ItemIndex", "1"},
                          {"ComboBox_ItemIndex", "2"},
                          {"ShowGrid_Checked", "False"},
                          {"RadioGroup_WIDTH", "185"},
                      }));
}

// "TRUE" and "true" are both accepted as true, the trailing space of the edit text is expected to
// be dropped, and "Edit_NoSuchProperty" is ignored.
TEST_F(PublishedProperties, AreRestoredFromTheirTexts)
{
    std::map<std::string, std::string> values = {
        {"Edit_Text", "Ход 2 "},     {"CheckBox1_Checked", "TRUE"}, {"RadioGroup_ItemIndex", "1"},
        {"ComboBox_ItemIndex", "2"}, {"ShowGrid_Checked", "true"},  {"Edit_NoSuchProperty", "x"},
        {"RadioGroup_WIDTH", "140"},
    };
    Storage(values).LoadProperties();
    EXPECT_EQ(Edit->Text(), "Ход 2");
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Group->ItemIndex(), 1);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_TRUE(Action->Checked());
    EXPECT_EQ(Group->Width(), 140);
}

// A bad Boolean leaves the control as it was. Text that is not a number, or that does not fit an
// integer, loads as 0 and does not keep the old index.
TEST_F(PublishedProperties, TextThatDoesNotFitIsTreatedByItsKind)
{
    Box->SetChecked(true);
    Group->SetItemIndex(1);
    Combo->SetItemIndex(1);
    std::map<std::string, std::string> values = {
        {"CheckBox1_Checked", "Да"},             // not a Boolean: unchanged
        {"RadioGroup_ItemIndex", "один"},        // not a number: 0
        {"ComboBox_ItemIndex", "99999999999"},   // beyond an integer: 0
    };
    Storage(values).LoadProperties();
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Group->ItemIndex(), 0);
    EXPECT_EQ(Combo->ItemIndex(), 0);
}

// The lookup ignores case and returns the declared spelling. Width comes from a base class, an
// edit has no Checked, and a plain TComponent publishes no Width.
TEST_F(PublishedProperties, AClassFindsItsOwnAndItsBasesProperties)
{
    const TPropertyTable& table = Edit->PublishedProperties();
    ASSERT_NE(table.Find("text"), nullptr);
    EXPECT_EQ(table.Find("text")->Name, "Text");
    ASSERT_NE(table.Find("Width"), nullptr);
    EXPECT_EQ(table.Find("Checked"), nullptr);
    EXPECT_EQ(Form.PublishedProperties().Find("Width"), nullptr);
}

} // namespace

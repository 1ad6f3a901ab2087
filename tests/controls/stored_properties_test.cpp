/*
 * Checks that a TStorage on a form writes the listed properties of its controls to the registry
 * and reads them back into a fresh form. The fixture sends both registry hives to ini files in a
 * scratch folder and forces a comma as the decimal separator. It also names the storage manager,
 * whose company, product and version settings make up the key path that Stored reads. The test
 * saves values from one form instance, checks the stored texts, and then restores them into a
 * second instance of the same class.
 */
#include "gui_application_environment.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/combo_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/edits/integer_edit.h"
#include "foundation/storage/storage.h"
#include "foundation/storage/storage_manager.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/text/locale_format.h"
#include "platform/widgets/radio_group.h"
#include "platform/system/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scratch_folder.h"

namespace {

// A settings dialog whose storage keeps the values of its edits between
// runs, as the program's dialogs list them.
class TTraverseSettingsForm : public TForm {
public:
    // The controls are named before StoredProps is filled, because each entry refers to a control
    // as "Name.Property". FinishLoading runs last, once the names, items and property list are in
    // place.
    explicit TTraverseSettingsForm(TComponent* AOwner) : TForm(AOwner)
    {
        Scale->SetName("ComboEdit1");
        Scale->SetItems({"1:500", "1:1000", "1:2000"});
        Sides->SetName("RadioGroup");
        Sides->SetItems({"Правые", "Левые"});
        Length->SetName("FloatEdit1");
        Length->SetMaxValue(100000);
        Count->SetName("IntegerEdit1");
        Angle->SetName("AngleEdit1");
        Name->SetName("Edit");
        Fixed->SetName("CheckBox1");
        // The test expects no value at all to be stored under the FloatEdit1.Precision2 entry.
        Keeper->StoredProps = {{"ComboEdit1.ItemIndex", nullptr}, {"RadioGroup.ItemIndex", nullptr},
                               {"FloatEdit1.Value", nullptr},     {"IntegerEdit1.Value", nullptr},
                               {"AngleEdit1.Degrees", nullptr},   {"AngleEdit1.Minutes", nullptr},
                               {"AngleEdit1.Seconds", nullptr},   {"Edit.Text", nullptr},
                               {"CheckBox1.Checked", nullptr},    {"FloatEdit1.Precision2", nullptr}};
        FinishLoading();
    }

    // Default member initializers run before the constructor body, so every control already exists
    // when the body names it. Each control is owned by the form through this.
    TComboEdit* Scale = new TComboEdit(this);
    TRadioGroup* Sides = new TRadioGroup(this);
    TFloatEdit* Length = new TFloatEdit(this);
    TIntegerEdit* Count = new TIntegerEdit(this);
    TAngleEdit* Angle = new TAngleEdit(this);
    TEdit* Name = new TEdit(this);
    TCheckBox* Fixed = new TCheckBox(this);
    TStorage* Keeper = new TStorage(this);
};

// SetUp installs its overrides after the scratch folder exists, and TearDown removes them in the
// opposite order.
class StoredProperties : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // With these overrides, registry reads and writes go to ini files inside the scratch
        // folder, one file per hive.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"));
        // The comma separator is why the expected stored texts read "1234,25" and "30,5".
        SetDecimalSeparatorOverride(",");
        Manager->SetManagerName("StorageManager");
        Manager->SetCompany("KelvoSoft");
        Manager->SetProduct("KelvoSurvey");
        Manager->SetVersion("2");
    }
    void TearDown() override
    {
        // The manager is released while the registry and separator overrides are still in effect.
        Manager.reset();
        SetDecimalSeparatorOverride(std::nullopt);
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // The text kept under Name in the dialog's section.
    static std::string Stored(const std::string& Name)
    {
        // The key is the one built from the manager's company, product and version, then "Forms"
        // and the form's class name. "missing" is returned when the key or the value is absent, so
        // an absent value can be told apart from an empty one.
        TRegistry reg(TRegistryHive::CurrentUser);
        const std::string key = "\\Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TTraverseSettingsForm";
        return reg.OpenKeyReadOnly(key) && reg.ValueExists(Name) ? reg.ReadString(Name) : "missing";
    }

    std::unique_ptr<TStorageManager> Manager = std::make_unique<TStorageManager>(nullptr);
};

TEST_F(StoredProperties, TheDialogsValuesComeBackInTheNextRun)
{
    {
        // The inner block destroys the first form before the second one is created.
        TTraverseSettingsForm form(nullptr);
        form.Scale->SetItemIndex(2);
        form.Sides->SetItemIndex(1);
        form.Length->SetValue(1234.25L);
        form.Count->SetValue(17);
        // 37 + 15/60 + 30.5/3600 degrees is stored as 37 degrees, 15 minutes and 30.5 seconds.
        form.Angle->SetAngle(37 + 15 / 60.0L + 30.5L / 3600);
        form.Name->SetText("Ход 3");
        form.Fixed->SetChecked(true);
        form.Keeper->Save();
        form.Keeper->Active = false;
    }
    // Each stored value is named Component_Property, which is the StoredProps entry with the dot
    // replaced by an underscore. Booleans are stored as "True".
    const std::pair<const char*, const char*> texts[] = {
        {"ComboEdit1_ItemIndex", "2"}, {"RadioGroup_ItemIndex", "1"}, {"FloatEdit1_Value", "1234,25"},
        {"IntegerEdit1_Value", "17"},  {"AngleEdit1_Degrees", "37"},  {"AngleEdit1_Minutes", "15"},
        {"AngleEdit1_Seconds", "30,5"}, {"Edit_Text", "Ход 3"},       {"CheckBox1_Checked", "True"},
        {"FloatEdit1_Precision2", "missing"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(Stored(name), text) << name;

    // A new instance of the same class reads the same section, because the key path uses the class
    // name.
    TTraverseSettingsForm next(nullptr);
    next.Keeper->Restore();
    next.Keeper->Active = false;
    EXPECT_EQ(next.Scale->ItemIndex(), 2);
    EXPECT_EQ(next.Sides->ItemIndex(), 1);
    EXPECT_EQ(next.Length->Value(), 1234.25L);
    EXPECT_EQ(next.Count->Value(), 17);
    EXPECT_EQ(next.Angle->Degrees(), 37);
    EXPECT_EQ(next.Angle->Minutes(), 15);
    EXPECT_EQ(next.Angle->Seconds(), 30.5L);
    EXPECT_EQ(next.Name->Text(), "Ход 3");
    EXPECT_TRUE(next.Fixed->Checked());
}

} // namespace

// Help requests: where the help file is looked for, how F1 reaches the
// form's and the application's help handlers, and the texts a request's
// 32-bit Data names.

#include "gui_application_environment.h"
#include "scratch_folder.h"

#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/system/html_help.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Touch creates a file under the scratch folder, making its parent folders first.
class HelpFileSearch : public ScratchFolderTest {
protected:
    void Touch(const std::string& Name)
    {
        std::filesystem::create_directories((Dir / Name).parent_path());
        // Only the file's existence matters, not its content.
        std::ofstream(Dir / Name) << "chm";
    }
};

TEST_F(HelpFileSearch, TakesTheFirstCandidateThatExists)
{
    // The program lies in <Dir>/bin; each row adds one more file, and the
    // most preferred file present wins.
    const std::string folder = Path("bin") + "/";
    struct TCase {
        const char* Added;
        const char* Expected;
    };
    // The rows add up: with no file at all the program folder's candidate is still returned, and
    // each later file is preferred over those before it.
    const TCase cases[] = {
        {nullptr, "bin/KelvoSurvey.chm"},
        {"bin/KelvoSurvey.chm", "bin/KelvoSurvey.chm"},
        {"Help/KelvoSurvey.chm", "Help/KelvoSurvey.chm"},
        {"Help/KelvoSurvey/KelvoSurvey.chm", "Help/KelvoSurvey/KelvoSurvey.chm"},
    };
    for (const TCase& c : cases) {
        if (c.Added != nullptr)
            Touch(c.Added);
        // Streams the file added last, to tell failing rows apart.
        EXPECT_EQ(FindHelpFile(folder), Path(c.Expected)) << (c.Added ? c.Added : "none");
    }
}

// The folder is passed here without a trailing slash, unlike the previous test.
TEST_F(HelpFileSearch, SkipsAMissingFirstCandidate)
{
    Touch("bin/KelvoSurvey.chm");
    EXPECT_EQ(FindHelpFile(Path("bin")), Path("bin/KelvoSurvey.chm"));
    Touch("Help/KelvoSurvey.chm");
    EXPECT_EQ(FindHelpFile(Path("bin")), Path("Help/KelvoSurvey.chm"));
}

// A form with an edit, to press F1 on.
class THelpForm : public TForm {
public:
    explicit THelpForm(TComponent* owner) : TForm(owner)
    {
        Edit = new TEdit(this);
        Edit->SetParent(this);
        Edit->SetBounds(10, 10, 100, 21);
    }
    TEdit* Edit;
};

// One help request as a handler saw it: who asked, the command and the data.
struct TRequest {
    const char* Asked;
    uint16_t Command;
    uint32_t Data;
    // The defaulted comparison lets whole request lists be compared in one expectation.
    bool operator==(const TRequest&) const = default;
};

class F1Key : public testing::Test {
protected:
    // The application's OnHelp is shared between tests and captures this fixture, so it is
    // cleared.
    void TearDown() override { Application()->OnHelp = nullptr; }

    // Records each handler's request and answers Handled for the form.
    void Record(bool FormHandles)
    {
        // The return value tells whether the form dealt with the request; the tests expect the
        // application to be asked only when it returns false.
        Form.OnHelp = [this, FormHandles](uint16_t command, uint32_t data, bool& callHelp) {
            Requests.push_back({"form", command, data});
            callHelp = false;
            return FormHandles;
        };
        Application()->OnHelp = [this](uint16_t command, uint32_t data, bool&) {
            Requests.push_back({"application", command, data});
            return true;
        };
    }

    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, Key, Modifiers);
        // Sent to the edit, so F1 must pass from the focused control up to the form.
        QApplication::sendEvent(Form.Edit, &press);
    }

    THelpForm Form{nullptr};
    std::vector<TRequest> Requests;
};

TEST_F(F1Key, AsksTheFormAndStopsWhenTheFormDealtWithIt)
{
    Record(true);
    Press(Qt::Key_F1);
    // A bare F1 asks with HELP_CONTEXT and Data 0.
    EXPECT_EQ(Requests, (std::vector<TRequest>{{"form", HELP_CONTEXT, 0}}));
}

TEST_F(F1Key, GoesOnToTheApplicationWhenTheFormDidNot)
{
    Record(false);
    Press(Qt::Key_F1);
    EXPECT_EQ(Requests, (std::vector<TRequest>{{"form", HELP_CONTEXT, 0}, {"application", HELP_CONTEXT, 0}}));
}

TEST_F(F1Key, WithoutAFormHandlerAsksTheApplication)
{
    Record(false);
    Form.OnHelp = nullptr;
    Press(Qt::Key_F1);
    EXPECT_EQ(Requests, (std::vector<TRequest>{{"application", HELP_CONTEXT, 0}}));
}

TEST_F(F1Key, UsedByAControlOrWithModifiersAsksNobody)
{
    Record(false);
    Press(Qt::Key_F1, Qt::ControlModifier);
    Press(Qt::Key_F2);
    // A key handler that sets key to 0 consumes F1 before any help request is made; Ctrl+F1 and F2
    // ask nobody either.
    Form.Edit->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { key = 0; };
    Press(Qt::Key_F1);
    EXPECT_TRUE(Requests.empty());
}

TEST(HelpTexts, AnIdNamesItsTextWhileItLives)
{
    // Each text gets a 32-bit id that can travel as a request's Data.
    const uint32_t topic = AddHelpText("KelvoSurvey.chm::/Chapter1.htm");
    const uint32_t keyword = AddHelpText("угол");
    EXPECT_NE(topic, keyword);
    EXPECT_EQ(HelpText(topic), "KelvoSurvey.chm::/Chapter1.htm");
    EXPECT_EQ(HelpText(keyword), "угол");
    RemoveHelpText(topic);
    // After removal the id names nothing, and the id 0 names nothing either: both give an empty
    // text.
    EXPECT_EQ(HelpText(topic), "");
    EXPECT_EQ(HelpText(0), "");
    EXPECT_EQ(HelpText(keyword), "угол");
    RemoveHelpText(keyword);
}

} // namespace

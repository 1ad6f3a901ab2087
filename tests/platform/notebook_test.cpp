/*
 * Tests a notebook widget that shows one named page at a time, selected by index or by name. Every
 * page is sized to the whole control, and the selection stays valid as pages are deleted. The
 * OnPageChanged counter records each real change of page.
 */
#include "gui_application_environment.h"

#include "platform/forms/forms.h"
#include "platform/widgets/notebook.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Notebook, ShowsOnePageByIndexOrName)
{
    TForm form(nullptr);
    auto* book = PlaceControl<TNotebook>(&form, &form, "Notebook1", 0, 0, 200, 100);
    int changes = 0;
    book->OnPageChanged = [&](TObject*) { ++changes; };
    // An empty notebook has no current page: its index is -1 and its name is empty.
    EXPECT_EQ(book->PageIndex(), -1);
    EXPECT_EQ(book->ActivePage(), "");
    for (const char* name : {"Angle", "Distance", "Both"})
        book->AddPage(name);
    EXPECT_EQ(book->Pages(), (std::vector<std::string>{"Angle", "Distance", "Both"}));
    auto shown = [&] {
        std::vector<int> visible;
        for (int i = 0; i < book->PageCount(); ++i)
            if (book->Page(i)->Visible())
                visible.push_back(i);
        return visible;
    };
    EXPECT_EQ(book->PageIndex(), 0);
    EXPECT_EQ(shown(), std::vector<int>{0});
    // Hidden pages are laid out too: the third page already fills the whole 200 x 100 control.
    EXPECT_EQ(book->Page(2)->BoundsRect(), (TRect{0, 0, 200, 100}));

    book->SetPageIndex(2);
    EXPECT_EQ(shown(), std::vector<int>{2});
    EXPECT_EQ(book->Page(2)->BoundsRect(), (TRect{0, 0, 200, 100}));
    // Name lookup ignores case, so "distance" selects the page named "Distance" at index 1.
    book->SetActivePage("distance");
    EXPECT_EQ(book->PageIndex(), 1);
    EXPECT_EQ(book->ActivePage(), "Distance");
    // An unknown name, an index past the end and the index already shown each leave the page as it
    // is and fire no change.
    book->SetActivePage("Nothing");
    book->SetPageIndex(3);
    book->SetPageIndex(1);
    EXPECT_EQ(book->PageIndex(), 1);
    EXPECT_EQ(changes, 3);  // the first page, 2, then 1

    // Freeing the page shown shows the one that takes its place.
    delete book->Page(1);
    EXPECT_EQ(book->Pages(), (std::vector<std::string>{"Angle", "Both"}));
    EXPECT_EQ(book->ActivePage(), "Both");
    EXPECT_EQ(shown(), std::vector<int>{1});
    // Deleting the last page moves to the new last page. Deleting the only page leaves no page
    // current.
    delete book->Page(1);
    EXPECT_EQ(book->PageIndex(), 0);
    delete book->Page(0);
    EXPECT_EQ(book->PageIndex(), -1);
}

} // namespace

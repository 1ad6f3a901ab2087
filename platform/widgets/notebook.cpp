/*
 * Shows one of a list of pages, which are child controls hidden except the current one. PageList
 * keeps their order and Current the index shown, or -1. Each page holds a back pointer so that its
 * destruction removes it from the list. The notebook's destructor clears those pointers first.
 */
#include "platform/widgets/notebook.h"

#include "platform/system/exceptions.h"
#include "platform/text/text_case.h"

#include <algorithm>

TPage::TPage(TComponent* owner) : TWinControl(owner)
{
    SetAlign(alClient);
}

TPage::~TPage()
{
    if (Book)
        Book->RemovePage(this);
}

TNotebook::TNotebook(TComponent* owner) : TWinControl(owner)
{
    resize(150, 150);
}

TNotebook::~TNotebook()
{
    // The pages go with the notebook (as its children) but no longer
    // report to it.
    for (TPage* page : PageList)
        page->Book = nullptr;
    PageList.clear();
}

TPage* TNotebook::AddPage(const std::string& name)
{
    // The page is owned by the notebook and parented to it, and stays hidden until it is selected.
    auto* page = new TPage(this);
    page->SetCaption(name);
    page->Book = this;
    page->SetParent(this);
    page->hide();
    PageList.push_back(page);
    // Only the first page added is shown automatically.
    if (Current < 0)
        SetPageIndex(0);
    return page;
}

TPage* TNotebook::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        RaiseListIndexError(index);
    return PageList[size_t(index)];
}

std::vector<std::string> TNotebook::Pages() const
{
    std::vector<std::string> names;
    for (const TPage* page : PageList)
        names.push_back(page->Caption());
    return names;
}

void TNotebook::SetPageIndex(int value)
{
    // Selecting the page already shown fires no OnPageChanged.
    if (value < 0 || value >= PageCount() || value == Current)
        return;
    TPage* old = Current >= 0 ? PageList[size_t(Current)] : nullptr;
    Current = value;
    PageList[size_t(value)]->SetVisible(true);
    if (old)
        old->SetVisible(false);
    if (OnPageChanged)
        OnPageChanged(this);
}

std::string TNotebook::ActivePage() const
{
    return Current >= 0 ? PageList[size_t(Current)]->Caption() : std::string();
}

void TNotebook::SetActivePage(const std::string& name)
{
    for (int i = 0; i < PageCount(); ++i)
        if (AnsiUpperCase(PageList[size_t(i)]->Caption()) == AnsiUpperCase(name)) {
            SetPageIndex(i);
            return;
        }
}

void TNotebook::RemovePage(TPage* page)
{
    const auto at = std::find(PageList.begin(), PageList.end(), page);
    if (at == PageList.end())
        return;
    const int index = int(at - PageList.begin());
    PageList.erase(at);
    // Removing a page before the current one shifts Current down to keep the same page shown.
    if (index < Current) {
        --Current;
    } else if (index == Current) {
        // Current is reset so that SetPageIndex does not ignore an equal index. The page after the
        // removed one is shown, or the last page: with three pages and page 2 removed, min(2,1)
        // gives 1. When none are left, Current stays -1.
        Current = -1;
        SetPageIndex(std::min(index, PageCount() - 1));
    }
}

#pragma once
// TNotebook: a stack of named pages without tabs, one shown at a time; the
// program picks the page by its index or its name. Controls go on a page
// (Page(i)) as on any parent.

#include "platform/forms/controls.h"

#include <string>
#include <vector>

class TNotebook;

// A page of a notebook; its caption is the page's name.
class TPage : public TWinControl {
public:
    explicit TPage(TComponent* AOwner);
    ~TPage() override;

private:
    friend class TNotebook;
    TNotebook* Book = nullptr;
};

class TNotebook : public TWinControl {
public:
    explicit TNotebook(TComponent* AOwner);
    ~TNotebook() override;

    // Appends a page; the first page added is shown.
    TPage* AddPage(const std::string& Name);
    int PageCount() const { return int(PageList.size()); }
    TPage* Page(int Index) const;
    // The names of the pages in order.
    std::vector<std::string> Pages() const;

    // The page shown, -1 when there are no pages. Setting an index outside
    // the pages changes nothing.
    int PageIndex() const { return Current; }
    void SetPageIndex(int Value);
    // The name of the page shown; setting shows the first page of that name
    // (compared without regard to case), or nothing changes.
    std::string ActivePage() const;
    void SetActivePage(const std::string& Name);

    // After PageIndex changed.
    TNotifyEvent OnPageChanged;

private:
    friend class TPage;
    void RemovePage(TPage* Page);
    std::vector<TPage*> PageList;
    int Current = -1;
};

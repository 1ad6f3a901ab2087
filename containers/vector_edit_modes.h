#pragma once
// The modes that bring a vector container's selection and editing to the
// mouse: a base that refuses other containers, a mode that adds the
// commands of the figure under the context menu and highlights it, and the
// figure editing mode (click and area selection with Shift, Ctrl and Alt,
// moving, the frame handles and adjust-point dragging).

#include "containers/container_mode_handler.h"

#include <memory>
#include <string>
#include <vector>

class TContainerFigure;
class TMenuItem;
class TVectorContainer;

// The refusal of a vector mode on another container; %s is the mode's
// class name.
inline constexpr const char* VectorModeRefusal =
    "Режим %s может быть применен только для TVectorContainer и его потомков";

class TVectorContainerModeHandler : public TContainerModeHandler {
public:
    // Raises Exception with VectorModeRefusal unless AContainer is a
    // TVectorContainer.
    TVectorContainerModeHandler(TCustomContainer* AContainer, int AParam);

    TVectorContainer* VectorContainer() const { return FVectorContainer; }

protected:
    // For descendants: ClassName names them in the refusal.
    TVectorContainerModeHandler(TCustomContainer* AContainer, int AParam, const char* ClassName);

private:
    TVectorContainer* FVectorContainer;
};

class TContainerModeWithItemPopupMenu : public TVectorContainerModeHandler {
public:
    TContainerModeWithItemPopupMenu(TCustomContainer* AContainer, int AParam);
    ~TContainerModeWithItemPopupMenu() override;

    // Puts the commands of the figure under the click at the top of
    // PopupMenu; a command whose caption begins with "_" becomes a sub-item
    // of the command before it.
    void ContextPopup(int X, int Y, TPopupMenu* PopupMenu, bool& Handled) override;
    void ContextPopupClosed() override;
    // Highlights the popup figure while the menu is open.
    void BeforePaint() override;

    // The command items this mode put into the menu (top level).
    const std::vector<std::unique_ptr<TMenuItem>>& InsertedItems() const { return Items; }

protected:
    TContainerModeWithItemPopupMenu(TCustomContainer* AContainer, int AParam, const char* ClassName);

private:
    void FreeItems();
    void ItemClick(TObject* Sender);

    std::vector<std::unique_ptr<TMenuItem>> Items;
};

// The item group of the editing mode: the area selection rules.
inline constexpr int EditModeItemCount = 8;

class TContainerModeEdit : public TContainerModeWithItemPopupMenu {
public:
    TContainerModeEdit(TCustomContainer* AContainer, int AParam);

    // The selection rule of the current item; snapping to nodes; the edit
    // phase by the count of selected figures.
    void Activate() override;
    void Deactivate(TContainerModeHandler* NewHandler, int NewGroupIndex) override;
    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    int GetItemGroupCount() override;
    void GetItemGroup(int Group, std::string& Caption, int& ImageIndex, int& ItemCount) override;
    void GetItem(int Group, int Index, std::string& Caption, int& ImageIndex, bool& Enabled,
                 TShortCut& ShortCut) override;
    // An adjust point's or a frame handle's cursor, else the selection
    // cursor of the keys held (Shift before Ctrl before Alt).
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
    // Tracked points go through the cursor filter and snap to nodes.
    void Tracking(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos) override;
    void Tracked(TFlatPoint& FlatPos, bool& Continue) override;
    // The selection marks on the paint copy.
    void BeforePaint() override;

private:
    // The press handling once the point is known; the caller recomputes
    // the selection frame.
    void SelectOrEdit(TShiftState Shift, int X, int Y, const TModelPoint& P);
    // The figure under P: a selected one first, else any unlocked one.
    TContainerFigure* FigureAt(const TModelPoint& P);
    void ClickSelect(const TModelPoint& P);
    // The phase of the selection's size: none epSelect, one the default,
    // more epGroup.
    void PhaseByCount();
};

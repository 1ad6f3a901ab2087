/*
 * Gives each user-interface declaration a dispatch table that holds only its interface identifier
 * and no members, built once through a shared template.
 */
#include "typelib/ui_interfaces.h"

namespace {

// The table of a declaration without members.
template <class I>
const TDispatchTable& EmptyTable()
{
    // Function-local static: each instantiation builds its own table on first call and returns
    // that same object afterwards.
    static const TDispatchTable table{I::Iid, {}};
    return table;
}

} // namespace

const TDispatchTable& IImages::DispatchTable() { return EmptyTable<IImages>(); }
const TDispatchTable& IMenuItem::DispatchTable() { return EmptyTable<IMenuItem>(); }
const TDispatchTable& IMenu::DispatchTable() { return EmptyTable<IMenu>(); }
const TDispatchTable& IMenuVerb::DispatchTable() { return EmptyTable<IMenuVerb>(); }
const TDispatchTable& IWindow::DispatchTable() { return EmptyTable<IWindow>(); }
const TDispatchTable& IDocToolbar::DispatchTable() { return EmptyTable<IDocToolbar>(); }
const TDispatchTable& IUserToolbar::DispatchTable() { return EmptyTable<IUserToolbar>(); }
const TDispatchTable& IUserItem::DispatchTable() { return EmptyTable<IUserItem>(); }
const TDispatchTable& IDocToolbars::DispatchTable() { return EmptyTable<IDocToolbars>(); }
const TDispatchTable& IAction::DispatchTable() { return EmptyTable<IAction>(); }
// EAction's table carries DIID_EAction; IActionEvents extends IUnknown and declares no table, so
// it has none here.
const TDispatchTable& EAction::DispatchTable() { return EmptyTable<EAction>(); }
const TDispatchTable& IActions::DispatchTable() { return EmptyTable<IActions>(); }

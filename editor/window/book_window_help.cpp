// The book window as the application's help handler: the topic of what
// the user works in.

#include "editor/window/geodesy_book_form.h"

#include "editor/program/application_help.h"
#include "editor/program/context_help.h"
#include "platform/system/application.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"

// ApplicationHelp does not work out a topic itself: it passes AnswerHelpRequest the command, data
// and callHelp flag it got, plus a function that reads the topic from the window when called.
bool TGeodesyBookForm::ApplicationHelp(uint16_t command, uint32_t data, bool& callHelp)
{
    return AnswerHelpRequest(command, data, callHelp, [this] { return GetContextHelpTopic(); });
}

std::string TGeodesyBookForm::GetContextHelpTopic() const
{
    // The topic comes from four things: the active form's class, the active page's index, whether
    // the additional points list has a selection, and the active additional point.
    THelpContext context;
    context.FormClassName = GetActiveFormClassName();
    context.Page = PageControl->ActivePageIndex();
    context.PointSelected = AddPointsListView->Selected() != nullptr;
    context.Point = GetActiveAdditionalPoint();
    return ContextHelpTopic(context);
}

std::string GetActiveFormClassName()
{
    // With no active form the class name is empty.
    const TForm* form = ActiveForm();
    return form ? form->ClassName() : std::string();
}

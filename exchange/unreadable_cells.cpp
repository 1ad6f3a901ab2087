/*
 * Gathers the cells an import could not read and reports them once. Add keeps at most Listed of
 * them but counts every one. Report builds the warning through Message only when the count is
 * above 0.
 */
#include "exchange/unreadable_cells.h"

#include "platform/forms/message_dialogs.h"

void TUnreadableCells::Add(int64_t Line, const std::string& Caption)
{
    if (static_cast<int>(listed_.size()) < Listed)
        listed_.push_back({Line, Caption});
    ++count_;
}

std::string TUnreadableCells::Message() const
{
    std::string text = "Не удалось прочитать как число: ";
    for (size_t i = 0; i < listed_.size(); ++i) {
        if (i > 0)
            text += "; ";
        text += "строка " + std::to_string(listed_[i].Line) + ", столбец \"" + listed_[i].Caption + "\"";
    }
    // With 12 cells added, ten are named and the text ends by counting 2 more.
    if (count_ > Listed)
        text += " и еще " + std::to_string(count_ - Listed);
    return text + ". Эти значения оставлены пустыми.";
}

void TUnreadableCells::Report() const
{
    if (count_ > 0)
        MessageDlg(Message(), mtWarning, mbOK);
}

/*
 * Gets a file name either from the installed modal responder or from a Qt file dialog, then checks
 * and completes it. Prompt is the one path every public function takes. With a responder it sends
 * the options as request fields. Otherwise AskQt builds a non-native QFileDialog from the
 * "|"-separated filter and lets the placement hook place it. Either way an empty name means no
 * answer. With PathMustExist, so does a name in a missing folder. A name without a suffix gets
 * DefaultExt. The placement hook is kept in a function-local static that
 * SetCommonDialogPlacementHook swaps.
 */
#include "platform/forms/file_dialogs.h"

#include "platform/forms/modal_responder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

namespace {

TCommonDialogPlacementHook& PlacementHook()
{
    static TCommonDialogPlacementHook hook;
    return hook;
}

// The filter pairs as Qt name filters: "description (patterns)". A pattern
// list already shown in the description is replaced by Qt's form, and
// "*.*", every file, becomes "*".
QStringList NameFilters(const std::string& Filter)
{
    const QStringList parts = QString::fromStdString(Filter).split('|');
    QStringList filters;
    // A last description without a pattern part is dropped. With "A|*.a|B" the test holds only for
    // i = 0, so one filter results.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Example: "All files (*.*)|*.*" cuts the description to "All files" and turns the pattern
        // into "*", giving "All files (*)".
        if (description.endsWith(')') && description.contains('('))
            description = description.left(description.lastIndexOf('(')).trimmed();
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern.trimmed() == "*.*")
                pattern = "*";
        filters << description + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

// The column of the modification dates in the file dialog's details view.
constexpr int DateColumn = 3;

std::string AskQt(TModalKind Kind, const TFileDialogOptions& Options, int& FilterIndex)
{
    // Without a widget application no dialog can be shown; the empty name reads as a cancel in
    // Prompt.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(Options.Title));
    const bool save = Kind == TModalKind::FileSaveDialog;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(Options.Filter);
    dialog.setNameFilters(filters);
    // Clearing CaseSensitive makes the patterns match names without regard to case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // The index counts from 1. Zero or an index beyond the list leaves Qt's default, the first
    // filter.
    if (Options.FilterIndex > 0 && Options.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[Options.FilterIndex - 1]);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !Options.OverwritePrompt);
    if (!Options.FileName.empty())
        dialog.selectFile(QString::fromStdString(Options.FileName));
    // The details tree view and the move below need Qt's own widget dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The details view sizes its columns for English texts; the date column
    // follows its dates and caption so that they show whole.
    for (QTreeView* view : dialog.findChildren<QTreeView*>())
        if (view->header()->count() > DateColumn)
            view->header()->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    if (const auto& hook = PlacementHook()) {
        const QSize size = dialog.sizeHint();
        // The hook starts from the dialog's current corner and may change either coordinate.
        int left = dialog.x(), top = dialog.y();
        hook(size.width(), size.height(), left, top);
        dialog.resize(size);
        dialog.move(left, top);
    }
    // On cancel or an empty selection FilterIndex stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // indexOf gives -1 for a filter not in the list, which leaves FilterIndex unchanged.
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        FilterIndex = chosen + 1;
    return dialog.selectedFiles().first().toStdString();
}

// FileName and FilterIndex are written only when a name is accepted. Until then the choice lives
// in locals, starting from Options.FilterIndex.
bool Prompt(TModalKind Kind, const TFileDialogOptions& Options, std::string& FileName, int& FilterIndex)
{
    std::string name;
    int chosen = Options.FilterIndex;
    if (const auto& responder = ModalResponder()) {
        TModalRequest request{Kind, Options.Title, Options.Filter};
        request.Fields["FilterIndex"] = std::to_string(Options.FilterIndex);
        request.Fields["FileName"] = Options.FileName;
        const TModalAnswer answer = responder(request);
        const auto field = answer.Fields.find("FileName");
        // A name counts only with mrOk. The "FilterIndex" field is read whatever the result, but
        // it reaches the caller only with a name.
        if (answer.Result == mrOk && field != answer.Fields.end())
            name = field->second;
        const auto index = answer.Fields.find("FilterIndex");
        if (index != answer.Fields.end()) {
            // A field that is no number leaves the index as it was.
            try {
                // stoi reads a leading number, so "2x" gives 2. Text with no leading digits throws
                // and is ignored.
                chosen = std::stoi(index->second);
            } catch (const std::exception&) {
            }
        }
    } else {
        name = AskQt(Kind, Options, chosen);
    }
    if (name.empty())
        return false;
    const QFileInfo info(QString::fromStdString(name));
    // A relative name's folder is resolved against the current directory.
    if (Options.PathMustExist && !info.absoluteDir().exists())
        return false;
    // Example: DefaultExt "vgb" or ".vgb" turns "book" into "book.vgb"; "book.txt" keeps its
    // suffix.
    if (!Options.DefaultExt.empty() && info.suffix().isEmpty()) {
        const std::string extension = Options.DefaultExt;
        name += extension.front() == '.' ? extension : "." + extension;
    }
    FileName = name;
    FilterIndex = chosen;
    return true;
}

} // namespace

TCommonDialogPlacementHook SetCommonDialogPlacementHook(TCommonDialogPlacementHook hook)
{
    // The returned hook lets a caller restore the previous placement later.
    auto previous = std::move(PlacementHook());
    PlacementHook() = std::move(hook);
    return previous;
}

bool PromptForOpenFileName(const TFileDialogOptions& Options, std::string& FileName)
{
    // A local copy takes the chosen filter, which this form does not report.
    int chosen = Options.FilterIndex;
    return Prompt(TModalKind::FileOpenDialog, Options, FileName, chosen);
}

bool PromptForOpenFileName(const TFileDialogOptions& Options, std::string& FileName, int& FilterIndex)
{
    return Prompt(TModalKind::FileOpenDialog, Options, FileName, FilterIndex);
}

bool PromptForSaveFileName(const TFileDialogOptions& Options, std::string& FileName)
{
    int chosen = Options.FilterIndex;
    return Prompt(TModalKind::FileSaveDialog, Options, FileName, chosen);
}

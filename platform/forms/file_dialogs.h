#pragma once
// The file dialogs that ask for a file to open or a name to save under,
// modal over the active window. Answered by the modal responder when one is
// installed: it gets the dialog's kind, its title as the caption and its
// filter as the text (the filter index under "FilterIndex", the name
// proposed under "FileName"), and answers mrOk with the name under
// "FileName". Patterns match names without regard to case; "*.*" matches
// every file.

#include <functional>
#include <string>

struct TFileDialogOptions {
    std::string Title;            // empty: the standard title
    // Pairs of a description and its patterns, all separated by "|"; the
    // patterns of one pair are separated by ";" ("Книги (*.vgb)|*.vgb").
    std::string Filter;
    int FilterIndex = 0;          // the pair shown first, from 1 (0: the first)
    std::string DefaultExt;       // given to a name chosen without extension
    std::string FileName;         // the name proposed
    bool OverwritePrompt = false; // ask before an existing file is replaced
    bool PathMustExist = false;   // a name in a missing folder is no answer
};

// Ask for an existing file to open, respectively a name to save under.
// True with FileName set when the user confirmed a name; False when the
// dialog was cancelled, or no application runs that could show it.
bool PromptForOpenFileName(const TFileDialogOptions& Options, std::string& FileName);
// As above; on a confirmed name FilterIndex gets the filter pair the user
// chose (from 1; a responder answers it under "FilterIndex").
bool PromptForOpenFileName(const TFileDialogOptions& Options, std::string& FileName, int& FilterIndex);
bool PromptForSaveFileName(const TFileDialogOptions& Options, std::string& FileName);

// Where the file dialogs appear: the hook gets the dialog's size and sets
// its top-left corner. The dialogs are Qt's own (not the desktop's), so
// that they can be placed. Without a hook Qt places them. Returns the
// previous hook.
using TCommonDialogPlacementHook = std::function<void(int Width, int Height, int& Left, int& Top)>;
TCommonDialogPlacementHook SetCommonDialogPlacementHook(TCommonDialogPlacementHook Hook);

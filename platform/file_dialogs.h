#pragma once
// The file dialogs that ask for a file to open or a name to save under,
// modal over the active window. Answered by the modal responder when one is
// installed: it gets the dialog's kind, its title as the caption and its
// filter as the text, and answers mrOk with the name under "FileName".

#include <string>

struct TFileDialogOptions {
    std::string Title;            // empty: the standard title
    // Pairs of a description and its patterns, all separated by "|"; the
    // patterns of one pair are separated by ";" ("Книги (*.vgb)|*.vgb").
    std::string Filter;
    std::string DefaultExt;       // given to a name chosen without extension
    std::string FileName;         // the name proposed
    bool OverwritePrompt = false; // ask before an existing file is replaced
    bool PathMustExist = false;   // a name in a missing folder is no answer
};

// Ask for an existing file to open, respectively a name to save under.
// True with FileName set when the user confirmed a name; False when the
// dialog was cancelled, or no application runs that could show it.
bool PromptForOpenFileName(const TFileDialogOptions& Options, std::string& FileName);
bool PromptForSaveFileName(const TFileDialogOptions& Options, std::string& FileName);

#pragma once
// The import dialogs' state as named fields, "Control.Property" -> text, in
// which a dialog hands its initial state to the modal responder and reads
// the user's final values back: numbers in decimal, flags "1" or "0", lists
// one entry a line (each entry ends with a line break).

#include "platform/forms/modal_results.h"

#include <map>
#include <string>
#include <vector>

using TFormFields = std::map<std::string, std::string>;

void SetFieldInt(TFormFields& Fields, const std::string& Name, int Value);
void SetFieldBool(TFormFields& Fields, const std::string& Name, bool Value);
void SetFieldList(TFormFields& Fields, const std::string& Name, const std::vector<std::string>& Items);

// Field Name as a whole number within Min..Max; Default when it is absent,
// unreadable or out of range.
int FieldInt(const TFormFields& Fields, const std::string& Name, int Default, int Min, int Max);
// Field Name as a list; Default when it is absent.
std::vector<std::string> FieldList(const TFormFields& Fields, const std::string& Name,
                                   const std::vector<std::string>& Default);

// Runs a form over Fields and returns its modal result.
using TFormRunner = TModalResult (*)(TFormFields& Fields);

// Shows the form of class ClassName with Caption modally and returns its
// modal result; Fields holds the initial state and receives the final one
// (fields the answer leaves out keep their values). The modal responder
// answers it; without one ShowForm shows the real window.
TModalResult ShowFormModal(const std::string& ClassName, const std::string& Caption, TFormFields& Fields,
                           TFormRunner ShowForm);

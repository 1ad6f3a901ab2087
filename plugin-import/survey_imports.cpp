/*
 * Gives the importer base its shared helpers: the book reached through the editor, known-point
 * lookup, field splitting, number parsing and a guard that rolls an import back.
 * TraverseCountBefore, counted when the object is built, marks where the import's traverses begin.
 * ImportedTraverses, FirstImportedTraverse and RunGuarded's cleanup all count from it. RunGuarded
 * saves the book's Modified flag, then runs the import. On any exception it deletes the traverses
 * past that count, restores the flag, clears the current traverse and survey, refreshes the editor
 * and rethrows.
 */
#include "plugin-import/survey_imports.h"

#include "platform/text/decimal_reader.h"
#include "platform/text/trim.h"
#include "plugin-import/book_access.h"

#include <algorithm>
#include <cmath>

TSurveyImports::TSurveyImports(ISurveyEditor* Editor, bool VertAnglesFromZenith, bool AnglesAreLeft)
    : HostEditor(Editor),
      TraverseCountBefore(OleGet(GetGeodesyBook(), &IGeodesyBook::Get_FieldTraverseCount)),
      VertAnglesFromZenith(VertAnglesFromZenith),
      AnglesAreLeft(AnglesAreLeft)
{
}

TSurveyImports::~TSurveyImports() = default;

ComPtr<IGeodesyBook> TSurveyImports::GetGeodesyBook() const
{
    return OleGet(HostEditor, &ISurveyEditor::Get_GeodesyBook);
}

TKnownPoint TSurveyImports::FindKnownPoint(std::string_view Name) const
{
    for (const TKnownPoint& point : KnownPoints)
        if (point.Name == Name)
            return point;
    return {};
}

std::optional<TKnownPoint> TSurveyImports::KnownPlace(std::string_view Name) const
{
    const TKnownPoint known = FindKnownPoint(Name);
    // The name test tells a real match from FindKnownPoint's fallback, and a match still needs
    // both coordinates to count.
    if (known.Name != Name || std::isnan(known.X) || std::isnan(known.Y))
        return std::nullopt;
    return known;
}

void TSurveyImports::SplitFields(std::string_view Line, std::string_view Separators, std::vector<std::string>& List)
{
    List.clear();
    while (!Line.empty()) {
        // When no separator is found, find_first_of gives npos, which is clamped to the size, so
        // the rest of the line becomes the last field.
        const size_t separator = std::min(Line.find_first_of(Separators), Line.size());
        // Blanks after a separator belong to it, but never the line's last
        // character.
        size_t next = separator + 1;
        // Example: in "a,  b" with separator ',', the separator is at 1. next skips the blanks at
        // 2 and 3 and stops at 4, so the fields are "a" and "b". A trailing "a," leaves nothing
        // after it, so no empty field is added.
        while (next + 1 < Line.size() && Line[next] == ' ')
            ++next;
        List.push_back(Trim(Line.substr(0, separator)));
        Line.remove_prefix(std::min(next, Line.size()));
    }
    // Padding to ten lets callers index fields 0 to 9 without checking the size.
    while (List.size() < 10)
        List.emplace_back();
}

double TSurveyImports::ReadNumber(std::string_view Text)
{
    // A blank text is no number to the reader either.
    double value = NaN;
    switch (ReadDecimal(Text, value, TDecimalPoint::DigitsEitherSide)) {
    case TDecimalRead::Number:
    // An underflow still returns whatever value the reader stored, rather than NaN.
    case TDecimalRead::Underflow:
        return value;
    default:
        return NaN;
    }
}

double TSurveyImports::StrToValue(std::string_view Text) const
{
    // NaN stays NaN.
    return ReadNumber(Text) * UnitFactor;
}

std::vector<ComPtr<IFieldTraverse>> TSurveyImports::ImportedTraverses() const
{
    const ComPtr<IGeodesyBook> book = GetGeodesyBook();
    const int count = OleGet(book, &IGeodesyBook::Get_FieldTraverseCount);
    std::vector<ComPtr<IFieldTraverse>> traverses;
    // Traverses from TraverseCountBefore on are the ones this import added.
    for (int i = TraverseCountBefore; i < count; ++i)
        traverses.push_back(OleGet(book, &IGeodesyBook::Get_FieldTraverses, i));
    return traverses;
}

ComPtr<IFieldTraverse> TSurveyImports::FirstImportedTraverse() const
{
    const ComPtr<IGeodesyBook> book = GetGeodesyBook();
    if (OleGet(book, &IGeodesyBook::Get_FieldTraverseCount) <= TraverseCountBefore)
        return nullptr;
    return OleGet(book, &IGeodesyBook::Get_FieldTraverses, TraverseCountBefore);
}

bool TSurveyImports::AddedOnlyEmptyTraverses() const
{
    const std::vector<ComPtr<IFieldTraverse>> traverses = ImportedTraverses();
    // With no added traverses this is false, so an import that added none is not refused here.
    return !traverses.empty() &&
           std::ranges::all_of(traverses, [](const ComPtr<IFieldTraverse>& t) { return HoldsNothing(t.Get()); });
}

void TSurveyImports::RunGuarded(const std::function<void()>& Import)
{
    const ComPtr<IGeodesyBook> book = GetGeodesyBook();
    // The flag is read before the import runs, so a rollback can put it back.
    const WordBool modified = OleGet(book, &IGeodesyBook::Get_Modified);
    try {
        Import();
        if (AddedOnlyEmptyTraverses())
            CheckFormatFound(0, FormatName);
    } catch (...) {
        // The first error is the one to report: a failure while the book is
        // put back (the host may be failing still) must not replace it.
        try {
            // Deleting from the last index down keeps the lower indexes valid while the loop runs.
            for (int i = OleGet(book, &IGeodesyBook::Get_FieldTraverseCount) - 1; i >= TraverseCountBefore; --i)
                OleCall(book, &IGeodesyBook::DeleteFieldTraverse, i);
            OleCall(book, &IGeodesyBook::Set_Modified, modified);
            // Both are cleared so neither keeps pointing into a deleted traverse.
            CurrentSurvey.Reset();
            CurrentTraverse.Reset();
            OleCall(HostEditor, &ISurveyEditor::Update);
        } catch (...) {
        }
        // Rethrows the import's own exception, not any error from the cleanup.
        throw;
    }
}

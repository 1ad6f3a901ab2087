/*
 * Turns ints, flags and lists into the text of named fields and back. A dialog's fields go either
 * to the installed modal responder or to the real form.
 */
#include "plugin-import/form_fields.h"

#include "platform/forms/modal_responder.h"

#include <charconv>

void SetFieldInt(TFormFields& Fields, const std::string& Name, int Value) { Fields[Name] = std::to_string(Value); }

void SetFieldBool(TFormFields& Fields, const std::string& Name, bool Value) { Fields[Name] = Value ? "1" : "0"; }

void SetFieldList(TFormFields& Fields, const std::string& Name, const std::vector<std::string>& Items)
{
    size_t size = 0;
    for (const std::string& item : Items)
        size += item.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& item : Items) {
        text += item;
        text += '\n';
    }
    Fields[Name] = std::move(text);
}

int FieldInt(const TFormFields& Fields, const std::string& Name, int Default, int Min, int Max)
{
    const auto found = Fields.find(Name);
    if (found == Fields.end())
        return Default;
    const std::string& text = found->second;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x", " 12", "+5", a value beyond int, or -1 with Min 0
    // all give Default.
    if (error != std::errc() || end != text.data() + text.size() || value < Min || value > Max)
        return Default;
    return value;
}

std::vector<std::string> FieldList(const TFormFields& Fields, const std::string& Name,
                                   const std::vector<std::string>& Default)
{
    const auto found = Fields.find(Name);
    if (found == Fields.end())
        return Default;
    std::vector<std::string> items;
    const std::string& text = found->second;
    size_t start = 0;
    // The closing line break ends the loop, so "a\nb\n" reads as {"a", "b"}. An empty text gives
    // no entries rather than Default, and "a\n\nb" keeps its empty middle entry.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

TModalResult ShowFormModal(const std::string& ClassName, const std::string& Caption, TFormFields& Fields,
                           TFormRunner ShowForm)
{
    const TModalResponder& responder = ModalResponder();
    // When the responder tests false, ShowForm runs the real window directly over Fields.
    if (!responder)
        return ShowForm(Fields);
    TModalRequest request;
    request.Kind = TModalKind::Form;
    request.Caption = Caption;
    request.Text = ClassName;
    // The fields may hold long lists: they go into the request and back
    // without a copy.
    request.Fields = std::move(Fields);
    const TModalAnswer answer = responder(request);
    // Fields is reclaimed first because it was moved into the request; the answer's values then
    // overwrite it one field at a time.
    Fields = std::move(request.Fields);
    for (const auto& [name, value] : answer.Fields)
        Fields[name] = value;
    return answer.Result;
}

/*
 * Finds each listed property and turns it into text and back, so LoadProperties and
 * StoreProperties can pass texts to the reader and writer. Resolve looks a property up first in
 * the component's published table, then among its Qt properties, and wraps its getter and setter
 * in an entry. For Qt properties, ValueText and SetFromText convert by the property's meta type.
 * Entries are rebuilt on every load and store, so nothing is cached between calls.
 */
#include "platform/forms/props_storage.h"

#include "platform/text/decimal_reader.h"
#include "platform/forms/published_properties.h"
#include "platform/text/trim.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

namespace {

// A listed property found: its text both ways and the name of its value.
struct TEntry {
    std::function<std::string()> Get;
    std::function<void(const std::string&)> Set;
    std::string ValueName;
};

std::string ValueText(QObject& Object, const QMetaProperty& Property);
void SetFromText(QObject& Object, const QMetaProperty& Property, const std::string& Text);

// The property of Entry: one its component's class publishes, else a Qt
// property of the component's object.
std::optional<TEntry> Resolve(const TStoredProp& Prop)
{
    // Only the first dot splits: "Edit1.Font.Size" gives the property name "Font.Size".
    const size_t dot = Prop.Entry.find('.');
    if (dot == std::string::npos || !Prop.Component)
        return std::nullopt;
    const std::string component = Trim(Prop.Entry.substr(0, dot));
    const std::string property = Trim(Prop.Entry.substr(dot + 1));
    if (component.empty() || property.empty())
        return std::nullopt;
    // The component text before the dot is only checked for being non-empty; the lookup and the
    // value name use Prop.Component and its Name(). For Entry " Edit1 . Text " on a component
    // named Edit1, the value name is "Edit1_Text".
    TComponent& owner = *Prop.Component;
    const std::string valueName = owner.Name() + "_" + property;
    // A published property wins over a Qt property of the same name.
    if (const TPublishedProperty* published = owner.PublishedProperties().Find(property))
        return TEntry{[published, &owner] { return published->Get(owner); },
                      [published, &owner](const std::string& text) { published->Set(owner, text); }, valueName};
    auto* object = dynamic_cast<QObject*>(&owner);
    if (!object)
        return std::nullopt;
    const QMetaObject* meta = object->metaObject();
    // Qt numbers inherited properties first, so the first case-insensitive match is taken from the
    // base class end of the chain.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty candidate = meta->property(i);
        if (QString::fromLatin1(candidate.name()).compare(QString::fromStdString(property), Qt::CaseInsensitive) == 0)
            return TEntry{[object, candidate] { return ValueText(*object, candidate); },
                          [object, candidate](const std::string& text) { SetFromText(*object, candidate, text); },
                          valueName};
    }
    return std::nullopt;
}

// The value of an enumeration identifier matched without regard to case.
std::optional<int> EnumValue(const QMetaEnum& Enum, const std::string& Text)
{
    for (int i = 0; i < Enum.keyCount(); ++i) {
        if (QString::fromLatin1(Enum.key(i)).compare(QString::fromStdString(Text), Qt::CaseInsensitive) == 0)
            return Enum.value(i);
    }
    return std::nullopt;
}

// The members of Value, each once: a second name of the same bits (an
// alias such as AlignTrailing for AlignRight) is left out.
std::string SetText(const QMetaEnum& Enum, int Value)
{
    std::string text;
    int named = 0;
    // Worked case with keys A=1, B=2, C=1 and Value 3: A is added (named 1), B is added (named 3),
    // and C adds no new bit, so it is skipped, giving "[A,B]". Zero-valued keys never match, so
    // Value 0 gives "[]", and bits that no key covers are dropped.
    for (int i = 0; i < Enum.keyCount(); ++i) {
        const int member = Enum.value(i);
        if (member != 0 && (Value & member) == member && (member & ~named) != 0) {
            text += (text.empty() ? "" : ",") + std::string(Enum.key(i));
            named |= member;
        }
    }
    return "[" + text + "]";
}

std::optional<int> SetValue(const QMetaEnum& Enum, std::string Text)
{
    if (!Text.starts_with('[') || !Text.ends_with(']'))
        return std::nullopt;
    Text = Text.substr(1, Text.size() - 2);
    int value = 0;
    size_t start = 0;
    // Runs once past the last comma so the final member is read. Empty members are skipped, so
    // "[]" gives 0 and "[a,,b]" reads like "[a,b]".
    while (start <= Text.size()) {
        const size_t comma = std::min(Text.find(',', start), Text.size());
        const std::string member = Trim(Text.substr(start, comma - start));
        if (!member.empty()) {
            const std::optional<int> bits = EnumValue(Enum, member);
            if (!bits)
                return std::nullopt;
            value |= *bits;
        }
        start = comma + 1;
    }
    return value;
}

std::string ValueText(QObject& Object, const QMetaProperty& p)
{
    const QVariant value = p.read(&Object);
    // Flags are tested before enumerations because Qt reports a flag property as an enumeration
    // type too.
    if (p.isFlagType())
        return SetText(p.enumerator(), value.toInt());
    if (p.isEnumType())
        return p.enumerator().valueToKey(value.toInt()) ? p.enumerator().valueToKey(value.toInt()) : "";
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        return BooleanPropertyText(value.toBool());
    case QMetaType::Float:
        return FloatPropertyText(value.toFloat(), FloatPropertyDigits<float>);
    case QMetaType::Double:
        return FloatPropertyText(value.toDouble(), FloatPropertyDigits<double>);
    case QMetaType::QChar:
    case QMetaType::QString:
        return Trim(value.toString().toStdString());
    case QMetaType::Char:
        return std::string(1, value.value<char>());
    default:
        // Integer types of any width go through long long; a type that does not convert gives an
        // empty text.
        return value.canConvert<qlonglong>() ? std::to_string(value.toLongLong()) : std::string();
    }
}

// Sets the property from Text; a text that does not fit changes nothing,
// except integer text, which sets 0.
void SetFromText(QObject& Object, const QMetaProperty& p, const std::string& Text)
{
    QVariant value;
    if (p.isFlagType() || p.isEnumType()) {
        const std::optional<int> bits = p.isFlagType() ? SetValue(p.enumerator(), Text) : EnumValue(p.enumerator(), Text);
        if (!bits)
            return;
        value = *bits;
    } else {
        switch (p.metaType().id()) {
        case QMetaType::Bool: {
            const std::optional<bool> flag = BooleanFromPropertyText(Text);
            if (!flag)
                return;
            value = *flag;
            break;
        }
        case QMetaType::Float:
        case QMetaType::Double: {
            double number = 0;
            if (ReadDecimal(Text, number, TDecimalPoint::DigitsEitherSide) != TDecimalRead::Number)
                return;
            value = number;
            break;
        }
        case QMetaType::QChar:
        case QMetaType::QString:
            value = QString::fromStdString(Text);
            break;
        case QMetaType::Char:
            if (Text.empty())
                return;
            // Only the first character is used: "xyz" sets 'x'.
            value = QVariant::fromValue(Text[0]);
            break;
        default:
            // Text that is not a number, or a number outside long long, gives 0, and that 0 is
            // written.
            value = IntegerFromPropertyText(Text, std::numeric_limits<long long>::min(),
                                            std::numeric_limits<long long>::max());
        }
    }
    // The variant built above is converted to the property's exact type, for example double to
    // float or long long to int, before the write.
    value.convert(p.metaType());
    p.write(&Object, value);
}

} // namespace

// Only a reference to Props is kept, so the vector must outlive this object, and any change to it
// shows in later loads and stores.
TPropsStorage::TPropsStorage(const std::vector<TStoredProp>& Props, std::string Section)
    : props_(Props), section_(std::move(Section))
{
}

void TPropsStorage::LoadProperties()
{
    for (const TStoredProp& prop : props_) {
        const std::optional<TEntry> entry = Resolve(prop);
        if (!entry || !OnReadString)
            continue;
        // The reader's answer is trimmed before parsing, so padding in the stored text cannot make
        // a number or identifier fail.
        entry->Set(Trim(OnReadString(section_, entry->ValueName, entry->Get())));
    }
}

void TPropsStorage::StoreProperties()
{
    for (const TStoredProp& prop : props_) {
        const std::optional<TEntry> entry = Resolve(prop);
        if (entry && OnWriteString)
            OnWriteString(section_, entry->ValueName, Trim(entry->Get()));
    }
}

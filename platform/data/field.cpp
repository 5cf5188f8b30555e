/*
 * A field stores no value of its own: it reads and writes through its dataset by column index, for
 * the current row. Text is converted to the field's type before it is handed over, so a rejected
 * text throws and leaves the pending row unchanged.
 */
#include "field.h"

#include "dataset.h"
#include "errors.h"

TField::TField(TDataSet *dataSet, int index, const QString &name, TFieldType type, int size)
    : m_dataSet(dataSet), m_index(index), m_name(name), m_type(type), m_size(size)
{
}

int TField::DisplayWidth() const
{
    switch (m_type) {
    case TFieldType::ftString: return m_size;
    case TFieldType::ftSmallint: return 6;
    case TFieldType::ftInteger: return 11;
    case TFieldType::ftMemo: return 10;
    }
    return 10;
}

QVariant TField::Value() const
{
    return m_dataSet->CurrentValue(m_index);
}

bool TField::IsNull() const
{
    const QVariant v = Value();
    // An empty string counts as null, in line with Convert, which turns empty text into null.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString TField::ValueText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString TField::AsString() const
{
    return ValueText(Value());
}

qint64 TField::AsInteger() const
{
    return Value().toLongLong();
}

QString TField::DisplayText() const
{
    // A memo shows a placeholder that tells only whether it holds text.
    if (IsBlob())
        return MemoPlaceholder(!IsNull());
    return AsString();
}

QVariant TField::Convert(const QString &text) const
{
    switch (m_type) {
    case TFieldType::ftString:
        if (text.isEmpty())
            return {};
        // Counts code points, not UTF-16 units: a character stored as a surrogate pair counts
        // once, so 10 of them fit a size of 10 although the string's length is 20.
        if (const qsizetype length = text.toUcs4().size(); length > m_size)
            throw EDatabaseError(QStringLiteral("The text for field %1 is too long: it holds at most %2 characters, "
                                                "this text has %3.")
                                     .arg(m_name).arg(m_size).arg(length));
        return text;
    case TFieldType::ftMemo:
        if (text.isEmpty())
            return {};
        return text;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return {};
        bool ok = false;
        // Parsed as 64 bits so that the range check below can name the limits: 40000 parses, then
        // fails for ftSmallint because it exceeds 32767, but is accepted for ftInteger.
        const qint64 number = trimmed.toLongLong(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("'%1' is not a whole number, as field %2 needs.").arg(text, m_name));
        const bool small = m_type == TFieldType::ftSmallint;
        const qint64 low = small ? -32768 : -2147483648LL;
        const qint64 high = small ? 32767 : 2147483647LL;
        if (number < low || number > high)
            throw EDatabaseError(QStringLiteral("%1 is out of range for field %2 (%3 to %4).")
                                     .arg(trimmed, m_name).arg(low).arg(high));
        return QVariant(number);
    }
    }
    return {};
}

void TField::SetAsString(const QString &text)
{
    m_dataSet->SetFieldValue(m_index, Convert(text));
}

void TField::Clear()
{
    // Null needs no conversion, but as with other writes the dataset throws unless the row is
    // being edited or added.
    m_dataSet->SetFieldValue(m_index, QVariant());
}

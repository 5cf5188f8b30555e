#pragma once

#include <QString>
#include <QVariant>

class TDataSet;

enum class TFieldType { ftString, ftSmallint, ftInteger, ftMemo };

// One column of a dataset's result, reading and writing the current row.
class TField {
public:
    TField(TDataSet *dataSet, int index, const QString &name, TFieldType type, int size);

    TDataSet *DataSet() const { return m_dataSet; }
    int Index() const { return m_index; }
    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    // Characters a text field holds; 0 for numbers and long texts.
    int Size() const { return m_size; }
    // Characters a grid column shows.
    int DisplayWidth() const;
    bool IsBlob() const { return m_type == TFieldType::ftMemo; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    qint64 AsInteger() const;
    // Long texts show as their kind in brackets: capitals when the field holds text.
    QString DisplayText() const;

    // Checks the text against the field's type and size; raises EDatabaseError
    // when the field cannot take it. The dataset must be editing a row.
    void SetAsString(const QString &text);
    void Clear();

    // The value `text` gives this field, or raises EDatabaseError.
    QVariant Convert(const QString &text) const;
    // The text a stored value shows as.
    static QString ValueText(const QVariant &value);
    static QString MemoPlaceholder(bool holdsText) { return holdsText ? QStringLiteral("(MEMO)") : QStringLiteral("(Memo)"); }

private:
    TDataSet *m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    int m_size;
};

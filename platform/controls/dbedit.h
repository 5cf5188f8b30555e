#pragma once

#include "fieldlink.h"

#include <QLineEdit>

// A one-line box bound to one field of the current row. It takes typing only
// while a row is pending or automatic editing can start one; what it holds
// goes into the field when the row is posted, if it changed.
class TDBEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    explicit TDBEdit(QWidget *parent = nullptr);

    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    TDataSource *DataSource() const { return m_link.DataSource(); }
    QString DataField() const { return m_link.FieldName; }
    void SetDataField(const QString &name);
    // Characters the user may type; 0 takes the size of a text field.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    int EffectiveMaxLength() const;
    TField *Field() const { return m_link.Field(); }

    QString Text() const { return text(); }
    // Replaces the text; counts as a change, as typing does.
    void SetText(const QString &text);
    bool Modified() const { return m_modified; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Load();

    TFieldDataLink m_link;
    int m_maxLength = 0;
    bool m_modified = false;
};

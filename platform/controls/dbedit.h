#pragma once

#include "data/datasource.h"

#include <QLineEdit>

// A one-line box bound to one field of the current row. It takes typing only
// while a row is pending or automatic editing can start one; what it holds
// goes into the field when the row is posted, if it changed.
class TDBEdit : public QLineEdit, private TDataLink {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    void SetDataSource(TDataSource *source) { TDataLink::SetDataSource(source); }
    TDataSource *DataSource() const { return TDataLink::DataSource(); }
    QString DataField() const { return m_dataField; }
    void SetDataField(const QString &name);
    // Characters the user may type; 0 takes the size of a text field.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    int EffectiveMaxLength() const;
    TField *Field() const;

    QString Text() const { return text(); }
    // Replaces the text; counts as a change, as typing does.
    void SetText(const QString &text);
    bool Modified() const { return m_modified; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ActiveChanged() override { Load(); }
    void DataSetChanged() override { Load(); }
    void DataSetScrolled() override { Load(); }
    void EditingChanged() override;
    void RecordChanged(TField *field) override;
    void UpdateData() override;

    void Load();
    bool CanChange();

    QString m_dataField;
    int m_maxLength = 0;
    bool m_modified = false;
};

#pragma once

#include "data/datasource.h"

#include <QPlainTextEdit>

// A multi-line box showing one field of the current row, wrapped, with a
// vertical scroll bar. It keeps Enter and Esc for itself; Tab moves on.
class TDBMemo : public QPlainTextEdit, private TDataLink {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    ~TDBMemo() override;

    void SetDataSource(TDataSource *source) { TDataLink::SetDataSource(source); }
    TDataSource *DataSource() const { return TDataLink::DataSource(); }
    QString DataField() const { return m_dataField; }
    void SetDataField(const QString &name);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    TField *Field() const;
    // True once the user changed the text since the field last filled it.
    bool Modified() const { return m_modified; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void ActiveChanged() override { Load(); }
    void DataSetChanged() override { Load(); }
    void DataSetScrolled() override { Load(); }
    void EditingChanged() override { Load(); }
    void RecordChanged(TField *field) override;
    void UpdateData() override;

    void Load();
    bool CanChange();

    QString m_dataField;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_loading = false;
};

#pragma once

#include "fieldlink.h"

#include <QPlainTextEdit>

// A multi-line box showing one field of the current row, wrapped, with a
// vertical scroll bar. It keeps Enter and Esc for itself; Tab moves on.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TDBMemo(QWidget *parent = nullptr);

    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    TDataSource *DataSource() const { return m_link.DataSource(); }
    QString DataField() const { return m_link.FieldName; }
    void SetDataField(const QString &name);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    TField *Field() const { return m_link.Field(); }
    // True once the user changed the text since the field last filled it.
    bool Modified() const { return m_modified; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void Load();
    bool CanChange();

    TFieldDataLink m_link;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_loading = false;
    bool m_reloadPending = false;
};

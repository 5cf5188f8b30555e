#pragma once

#include "field.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TDataSource;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum class TDataEvent {
    ActiveChanged,   // opened or closed
    DataSetChanged,  // the rows of the result changed (open, post, delete, cancel)
    DataSetScroll,   // another row became current
    StateChanged,    // browse, edit or insert
    RecordChanged,   // a field of the pending row was set
    UpdateRecord     // about to post: bound controls write their changed texts
};

// A result of rows with one current row, opened and closed, browsed, edited
// row by row. The engine behind it is supplied by a subclass.
class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // The component's name, used in messages.
    QString Name;

    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return m_state; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // 1-based number of the current row; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int recNo);
    // Rows of the result, without a row that is being added.
    int RecordCount() const;
    bool IsEmpty() const;

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool CanModify() const;

    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int index) const { return m_fields.at(size_t(index)).get(); }
    TField *FindField(const QString &name) const;
    TField *FieldByName(const QString &name) const;

    // What a grid needs: rows it shows (a row being added included), the
    // current one, and values of any shown row.
    int RowCount() const;
    int CurrentRow() const { return m_current; }
    QVariant RowValue(int row, int field) const;
    QString RowDisplayText(int row, int field) const;

    QVariant CurrentValue(int field) const;
    void SetFieldValue(int field, const QVariant &value);
    bool Modified() const { return m_modified; }

    void AddDataSource(TDataSource *source);
    void RemoveDataSource(TDataSource *source);

protected:
    // Runs the query; calls AddField for every column. May throw.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual int InternalRecordCount() const = 0;
    virtual QVariant InternalValue(int row, int field) const = 0;
    // The row as the table holds it now; throws when it is locked or gone.
    virtual std::vector<QVariant> InternalReadRow(int row) = 0;
    // Writes the pending row; a new row joins the result at its end.
    virtual void InternalPost(bool inserting, int row, const std::vector<QVariant> &values) = 0;
    // Removes the row from the table and the result.
    virtual void InternalDelete(int row) = 0;
    virtual bool InternalCanModify() const = 0;

    void AddField(const QString &name, TFieldType type, int size);
    [[noreturn]] void Fail(const QString &what) const;

private:
    void CheckActive(const QString &operation) const;
    void CheckBrowseMode();
    void MoveTo(int row);
    void SetState(TDataSetState state);
    void Notify(TDataEvent event, TField *field = nullptr);
    void DropPending();

    TDataSetState m_state = TDataSetState::dsInactive;
    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<TDataSource *> m_sources;
    int m_current = -1;
    int m_returnTo = -1;  // the row that was current before Append
    bool m_eof = true;
    bool m_bof = true;
    std::vector<QVariant> m_buffer;  // the pending row's values
    bool m_modified = false;
};

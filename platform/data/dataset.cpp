/*
 * Keeps a current row index, a state and one buffer for the pending row, while the Internal calls
 * of a subclass supply the stored rows. Edit and Append fill the buffer, field writes reach only
 * the buffer, and Post hands it to the engine or Cancel drops it. Moving to another row posts a
 * pending one first, so a failed post throws before the move. Changes go out as events to the
 * attached data sources, which pass them on to bound controls.
 */
#include "dataset.h"

#include "datasource.h"
#include "errors.h"

#include <algorithm>

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Sources clear their own pointer here and do not call RemoveDataSource, which would change
    // the list during this loop.
    for (TDataSource *source : m_sources)
        source->DataSetDestroyed();
}

void TDataSet::Fail(const QString &what) const
{
    throw EDatabaseError(Name.isEmpty() ? what : Name + QStringLiteral(": ") + what);
}

void TDataSet::CheckActive(const QString &operation) const
{
    if (!Active())
        Fail(QStringLiteral("cannot %1 while the query is closed.").arg(operation));
}

void TDataSet::SetActive(bool active)
{
    if (active == Active())
        return;
    if (!active) {
        // Closing discards a pending row; it is not posted.
        DropPending();
        m_state = TDataSetState::dsInactive;
        m_fields.clear();
        m_current = -1;
        m_eof = m_bof = true;
        InternalClose();
        Notify(TDataEvent::ActiveChanged);
        return;
    }
    m_fields.clear();
    try {
        InternalOpen();
    } catch (...) {
        // Columns may have been added before the failure. The state is still inactive, so the
        // dataset stays closed and no event is sent.
        m_fields.clear();
        InternalClose();
        throw;
    }
    m_state = TDataSetState::dsBrowse;
    // With rows, the first is current, Bof is true and Eof false; an empty result gives -1 and
    // both true.
    m_current = InternalRecordCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_current < 0;
    Notify(TDataEvent::ActiveChanged);
}

void TDataSet::AddField(const QString &name, TFieldType type, int size)
{
    m_fields.push_back(std::make_unique<TField>(this, int(m_fields.size()), name, type, size));
}

TField *TDataSet::FindField(const QString &name) const
{
    // A name spelled as the field is found without folding case; field names
    // never differ in case alone, so this finds the same field.
    for (const auto &field : m_fields)
        if (field->FieldName() == name)
            return field.get();
    for (const auto &field : m_fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    if (TField *field = FindField(name))
        return field;
    Fail(QStringLiteral("field '%1' not found.").arg(name));
}

int TDataSet::RecordCount() const
{
    return Active() ? InternalRecordCount() : 0;
}

bool TDataSet::IsEmpty() const
{
    return RowCount() == 0;
}

int TDataSet::RowCount() const
{
    if (!Active())
        return 0;
    // With 3 stored rows and one being added this is 4, and the new row has index 3.
    return InternalRecordCount() + (m_state == TDataSetState::dsInsert ? 1 : 0);
}

int TDataSet::RecNo() const
{
    return m_current + 1;
}

QVariant TDataSet::RowValue(int row, int field) const
{
    if (!Active() || row < 0 || row >= RowCount() || field < 0 || field >= FieldCount())
        return {};
    // The pending row is read from the buffer, so views show unsaved values; other rows come from
    // the engine.
    if (m_state != TDataSetState::dsBrowse && row == m_current)
        return m_buffer[size_t(field)];
    return InternalValue(row, field);
}

QString TDataSet::RowDisplayText(int row, int field) const
{
    const QVariant value = RowValue(row, field);
    if (Fields(field)->IsBlob())
        return TField::MemoPlaceholder(!TField::ValueText(value).isEmpty());
    return TField::ValueText(value);
}

QVariant TDataSet::CurrentValue(int field) const
{
    return RowValue(m_current, field);
}

void TDataSet::SetFieldValue(int field, const QVariant &value)
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        Fail(QStringLiteral("the row is not being edited or added, so field %1 cannot be changed.")
                 .arg(Fields(field)->FieldName()));
    m_buffer[size_t(field)] = value;
    m_modified = true;
    Notify(TDataEvent::RecordChanged, Fields(field));
}

void TDataSet::CheckBrowseMode()
{
    // If Post throws, the caller stops here with the row still pending.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        Post();
}

void TDataSet::MoveTo(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    Notify(TDataEvent::DataSetScroll);
}

void TDataSet::First()
{
    CheckActive(QStringLiteral("move to the first row"));
    CheckBrowseMode();
    MoveTo(RecordCount() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = RecordCount() == 0;
}

void TDataSet::Last()
{
    CheckActive(QStringLiteral("move to the last row"));
    CheckBrowseMode();
    MoveTo(RecordCount() - 1);
    m_eof = true;
    m_bof = RecordCount() == 0;
}

void TDataSet::Next()
{
    CheckActive(QStringLiteral("move to the next row"));
    CheckBrowseMode();
    // On the last row the position stays and only Eof is set: with 3 rows, Next at index 2 leaves
    // 2 current. A loop that runs until Eof therefore visits the last row before it ends.
    if (m_current + 1 >= RecordCount()) {
        // Trying to move on from a row leaves the start; only an empty result is at both ends.
        if (!m_eof)
            m_bof = false;
        m_eof = true;
        return;
    }
    MoveTo(m_current + 1);
    m_bof = m_eof = false;
}

void TDataSet::Prior()
{
    CheckActive(QStringLiteral("move to the previous row"));
    CheckBrowseMode();
    if (m_current <= 0) {
        if (!m_bof)
            m_eof = false;
        m_bof = true;
        return;
    }
    MoveTo(m_current - 1);
    m_bof = m_eof = false;
}

// Numbers outside the result go to the nearest row: with 3 rows, 10 gives index 2 and 0 gives
// index 0. On an empty result nothing moves.
void TDataSet::SetRecNo(int recNo)
{
    CheckActive(QStringLiteral("move to another row"));
    // The row is found after a pending row is written: that can add one.
    auto target = [&] { return RecordCount() == 0 ? -1 : std::clamp(recNo - 1, 0, RecordCount() - 1); };
    // A pending row does not take this exit: asking for its own number still posts it.
    if (target() == m_current && m_state == TDataSetState::dsBrowse)
        return;
    CheckBrowseMode();
    const int row = target();
    if (row < 0)
        return;
    MoveTo(row);
    m_bof = m_eof = false;
}

bool TDataSet::CanModify() const
{
    return Active() && InternalCanModify();
}

void TDataSet::Append()
{
    CheckActive(QStringLiteral("add a row"));
    if (!InternalCanModify())
        Fail(QStringLiteral("this result cannot be changed, so no row can be added."));
    CheckBrowseMode();
    // Taken after any pending row is posted, so cancelling a second Append in a row returns to the
    // row the first one added.
    m_returnTo = m_current;
    m_buffer.assign(m_fields.size(), QVariant());
    m_modified = false;
    // One past the last stored row, which is the extra row RowCount reports while inserting.
    m_current = InternalRecordCount();
    m_eof = m_bof = false;
    SetState(TDataSetState::dsInsert);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::Edit()
{
    CheckActive(QStringLiteral("edit a row"));
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return;
    if (!InternalCanModify())
        Fail(QStringLiteral("this result cannot be changed, so the row cannot be edited."));
    // With no row to edit, editing starts a new one, so the state becomes dsInsert rather than
    // dsEdit.
    if (RecordCount() == 0) {
        Append();
        return;
    }
    // Read into a local first: if the row is locked or gone this throws with the state still
    // dsBrowse and the buffer untouched.
    std::vector<QVariant> fresh = InternalReadRow(m_current);
    m_buffer = std::move(fresh);
    m_modified = false;
    SetState(TDataSetState::dsEdit);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::Post()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        Fail(QStringLiteral("the row is not being edited or added, so there is nothing to save."));
    // Bound controls write what the user typed before the row goes to the table.
    Notify(TDataEvent::UpdateRecord);
    const bool inserting = m_state == TDataSetState::dsInsert;
    // If the engine throws, the buffer and state are left as they are, so the user can correct the
    // row or cancel.
    InternalPost(inserting, m_current, m_buffer);
    // A new row stays where it was shown: the end of the result.
    m_buffer.clear();
    m_modified = false;
    // The buffer is already empty, and RowValue indexes it in any state but dsBrowse, so no event
    // may go out before the state changes.
    SetState(TDataSetState::dsBrowse);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::DropPending()
{
    // Depends on the state still being dsInsert, so callers change the state only afterwards. An
    // edited row keeps its position.
    if (m_state == TDataSetState::dsInsert)
        m_current = m_returnTo;
    m_buffer.clear();
    m_modified = false;
}

void TDataSet::Cancel()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    DropPending();
    // Append cleared both flags, so they are worked out again for the restored row.
    m_eof = m_current < 0;
    if (m_eof)
        m_bof = true;  // nothing left: an empty result is at both ends
    SetState(TDataSetState::dsBrowse);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::Delete()
{
    CheckActive(QStringLiteral("delete a row"));
    if (m_state == TDataSetState::dsInsert) {
        // A row not yet written is simply dropped.
        Cancel();
        return;
    }
    if (RecordCount() == 0)
        Fail(QStringLiteral("there is no row to delete."));
    if (!InternalCanModify())
        Fail(QStringLiteral("this result cannot be changed, so the row cannot be deleted."));
    // Runs before the buffer is cleared, so a failed delete keeps a pending edit.
    InternalDelete(m_current);
    if (m_state == TDataSetState::dsEdit) {
        // The state itself changes below, so that bound controls hear of it.
        m_buffer.clear();
        m_modified = false;
    }
    const int count = InternalRecordCount();
    // The following row moves up into this index. Deleting the last of 3 rows leaves a count of 2
    // and index 1; deleting the only row gives -1.
    if (m_current >= count)
        m_current = count - 1;
    m_bof = m_current <= 0;
    m_eof = count == 0;
    SetState(TDataSetState::dsBrowse);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::SetState(TDataSetState state)
{
    // An unchanged state sends no event, so deleting while browsing sends only DataSetChanged.
    if (m_state == state)
        return;
    m_state = state;
    Notify(TDataEvent::StateChanged);
}

void TDataSet::AddDataSource(TDataSource *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource *source)
{
    std::erase(m_sources, source);
}

void TDataSet::Notify(TDataEvent event, TField *field)
{
    // A copy, because a handler may attach or detach a source and so change the list during the
    // loop.
    const auto sources = m_sources;
    for (TDataSource *source : sources)
        source->DataEvent(event, field);
}

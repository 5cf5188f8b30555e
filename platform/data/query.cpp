/*
 * Opens a plain select over one table and serves its result to TDataSet by row number. A change of
 * the SQL text closes the query and parses it again, which drops the parameters; their values
 * therefore have to be given after the last change and before opening. Opening stores the rowids
 * of the result in m_keys, and a row number is a position in that list. Field values are read
 * later by rowid into a cache of slots, and edits are written back by rowid and empty the slots
 * they make stale.
 */
#include "query.h"

#include "errors.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <sqlite3.h>

void TStrings::Clear()
{
    m_lines.clear();
    Changed();
}

void TStrings::Add(const QString &line)
{
    m_lines.append(line);
    Changed();
}

void TStrings::SetText(const QString &text)
{
    m_lines = text.split(QLatin1Char('\n'));
    Changed();
}

void TStrings::Changed()
{
    if (OnChange)
        OnChange();
}

namespace {

constexpr int kCacheRows = 256;
// Row r lives in slot r % 256. Blocks start at multiples of 128, so one fills slots 0 to 127 or
// 128 to 255 without wrapping, and two neighbouring blocks fit side by side.
constexpr int kReadRows = 128;  // rows read together; divides kCacheRows

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b".
QByteArray quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return (QLatin1Char('"') + q + QLatin1Char('"')).toUtf8();
}

// Names of the :name parameters outside quoted text, in order of first use.
QStringList parameterNames(const QString &text)
{
    QStringList names;
    // Null outside quotes, else the character that ends the quoted text. A doubled quote closes
    // and reopens at once, so 'it''s :x' yields no parameter.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(':') && i + 1 < text.size()
                   && (text.at(i + 1).isLetter() || text.at(i + 1) == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < text.size() && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')))
                ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
            i = j - 1;
        }
    }
    return names;
}

// VARCHAR(40) gives ftString with size 40. Text types without a length, and whatever else is not
// recognised, become ftMemo with size 0.
TFieldType typeFromDeclaration(const QString &declared, int &size)
{
    static const QRegularExpression sized(QStringLiteral(R"(^\s*(?:N?VARCHAR|N?CHAR|CHARACTER)\s*\(\s*(\d+)\s*\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString upper = declared.trimmed().toUpper();
    size = 0;
    if (const auto m = sized.match(declared); m.hasMatch()) {
        size = m.captured(1).toInt();
        return TFieldType::ftString;
    }
    // Has to come before the INT test, which SMALLINT would also pass.
    if (upper.startsWith(QStringLiteral("SMALLINT")))
        return TFieldType::ftSmallint;
    if (upper.contains(QStringLiteral("INT")))
        return TFieldType::ftInteger;
    return TFieldType::ftMemo;
}

} // namespace

TQuery::TQuery()
{
    SQL.OnChange = [this] { TextChanged(); };
}

TQuery::~TQuery()
{
    SQL.OnChange = nullptr;
    // Closing here, while TQuery still exists, keeps the engine hooks callable.
    Close();
}

void TQuery::TextChanged()
{
    Close();
    ParseText();
}

// Splits the text into select list, table and tail. In select id, title from disc where id = :id
// they are "id, title", "disc" and " where id = :id". A text that does not fit only sets
// m_plainSelect to false; InternalOpen then refuses it, so parts left from an earlier text are not
// used.
void TQuery::ParseText()
{
    const QString text = SQL.Text();
    m_params.clear();
    for (const QString &name : parameterNames(text))
        m_params.push_back(TParam{name, QVariant(), false});

    static const QRegularExpression plain(
        QStringLiteral(R"(^\s*select\s+(.+?)\s+from\s+("?)([A-Za-z_][A-Za-z0-9_]*)\2(\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // After the table name only where, order by, limit or nothing may follow. An alias, a join or
    // a group by there is refused, because each result row must stand for one rowid of the table.
    static const QRegularExpression tailStart(
        QStringLiteral(R"(^\s*(where\b|order\s+by\b|limit\b|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = plain.match(text);
    m_plainSelect = m.hasMatch() && tailStart.match(m.captured(4)).hasMatch();
    if (m_plainSelect) {
        m_selectList = m.captured(1).trimmed();
        m_table = m.captured(3);
        m_tail = m.captured(4);
    }
}

// The reference points into m_params and holds until the text changes, which empties that vector.
TParam &TQuery::ParamByName(const QString &name)
{
    for (TParam &param : m_params)
        if (param.Name.compare(name, Qt::CaseInsensitive) == 0)
            return param;
    Fail(QStringLiteral("the query has no parameter '%1'.").arg(name));
}

QString TQuery::What(const QString &action) const
{
    return Name.isEmpty() ? action : Name + QStringLiteral(": ") + action;
}

// Compiles the statement on first use and keeps it; later calls ignore sql, which stays the same
// while the query is open. The reset lets new values be bound, also after a step that threw before
// its own reset.
void TQuery::Prepare(data::Statement &statement, const QByteArray &sql) const
{
    if (!statement)
        statement = data::Statement(*m_connection, sql);
    statement.reset();
}

// Fills m_columns and the dataset's fields together, so that a field's index is also its column's
// index.
void TQuery::ReadColumns(const QStringList &selectList)
{
    data::Statement info(*m_connection, "PRAGMA table_info(" + quoted(m_table) + ")");
    struct TableColumn {
        QString name;
        QString declared;
    };
    std::vector<TableColumn> tableColumns;
    // table_info gives the name in column 1 and the declared type in column 2. For an unknown
    // table it gives no rows, which the check below turns into an error.
    while (info.step(What(QStringLiteral("cannot read table %1").arg(m_table))))
        tableColumns.push_back({info.value(1).toString(), info.value(2).toString()});
    if (tableColumns.empty())
        throw EDatabaseError(What(QStringLiteral("table %1 was not found in the catalogue file %2."))
                                 .arg(m_table, m_connection->path()));

    auto addColumn = [&](const TableColumn &column) {
        int size = 0;
        const TFieldType type = typeFromDeclaration(column.declared, size);
        m_columns.push_back({column.name, type, size, -1});
        AddField(column.name, type, size);
    };
    if (selectList.size() == 1 && selectList.front() == QStringLiteral("*")) {
        for (const TableColumn &column : tableColumns)
            addColumn(column);
        return;
    }
    for (const QString &wanted : selectList) {
        auto it = std::find_if(tableColumns.begin(), tableColumns.end(), [&](const TableColumn &c) {
            return c.name.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (it == tableColumns.end())
            Fail(QStringLiteral("table %1 has no field '%2'.").arg(m_table, wanted));
        addColumn(*it);
    }
}

void TQuery::InternalOpen()
{
    if (SQL.Text().trimmed().isEmpty())
        Fail(QStringLiteral("the query has no text to run."));
    if (!m_plainSelect)
        Fail(QStringLiteral("only a plain select over one table can be opened: %1").arg(SQL.Text()));

    m_connection = std::make_unique<data::Connection>(
        DatabaseName.isEmpty() ? data::Connection::defaultDatabasePath() : DatabaseName);
    m_columns.clear();
    QStringList selectList;
    for (const QString &item : m_selectList.split(QLatin1Char(',')))
        selectList.append(item.trimmed());
    ReadColumns(selectList);

    // The keyset: the same select, giving only the rowid of every row, in the result's order.
    data::Statement keys(*m_connection, "select rowid from " + quoted(m_table) + m_tail.toUtf8());
    for (int i = 1; i <= keys.parameterCount(); ++i) {
        const QString name = QString::fromUtf8(keys.parameterName(i)).mid(1);
        const TParam &param = ParamByName(name);
        if (!param.Bound)
            Fail(QStringLiteral("no value was given for parameter '%1'.").arg(name));
        keys.bind(i, param.Value);
    }
    const QString reading = What(QStringLiteral("cannot read table %1").arg(m_table));
    while (keys.step(reading))
        m_keys.push_back(keys.int64(0));

    QByteArray rowSql = "select ";
    int fetched = 0;
    // Numbers the columns that are read with the row. With id, a long text and title, id gets 0,
    // the long text keeps -1 and title gets 1.
    for (Column &column : m_columns) {
        if (column.type == TFieldType::ftMemo)
            continue;
        rowSql += (fetched ? ", " : "") + quoted(column.name);
        column.fetchIndex = fetched++;
    }
    // With long texts only, the select still needs one column to tell whether the row exists.
    if (fetched == 0)
        rowSql += "rowid";
    // mid(7) cuts off "select ". With rowid in front, a row's own columns start at 1 here, which
    // ReadRows passes to fill as the offset.
    QByteArray rangeSql = "select rowid, " + rowSql.mid(7) + " from " + quoted(m_table)
                          + " where rowid between ?1 and ?2 order by rowid";
    rowSql += " from " + quoted(m_table) + " where rowid = ?1";
    m_rowStatement = data::Statement(*m_connection, rowSql);
    m_rangeStatement = data::Statement(*m_connection, rangeSql);
    m_memoStatements.resize(m_columns.size());
    m_cache.assign(kCacheRows, CachedRow());
    // With -2 the first read never counts as walking; -1 would make row 0 look like the next step.
    m_lastRow = -2;
}

// The statements go before the connection, because SQLite keeps a closed connection's file open
// until its last statement is finalised.
void TQuery::InternalClose()
{
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_cache.clear();
    m_rowStatement = {};
    m_rangeStatement = {};
    m_memoStatements.clear();
    m_insertStatement = {};
    m_updateStatement = {};
    m_deleteStatement = {};
    m_connection.reset();
}

// Fills the cache for `row` and, when walking, for the rest of its block: row 300 gives 300 - 44 =
// 256 as the first row and 383 as the last, or the end of the result if that comes sooner. Rows
// with rising, close rowids are read in one range scan, others by one look-up each.
void TQuery::ReadRows(int row, bool walking) const
{
    const QString reading = What(QStringLiteral("cannot read a row of table %1").arg(m_table));
    // A reader moving row by row gets the rows around `row` that are not cached
    // yet read together; a row reached any other way is read alone, so that it
    // shows the table as it is when the row is asked for.
    const int first = walking ? row - row % kReadRows : row;
    const int last = walking ? std::min(first + kReadRows, int(m_keys.size())) : row + 1;
    QVarLengthArray<int, kReadRows> wanted;
    bool ascending = true;
    qint64 low = m_keys[size_t(row)];
    qint64 high = low;
    for (int r = first; r < last; ++r) {
        if (r != row && m_cache[size_t(r % kCacheRows)].row == r)
            continue;
        const qint64 key = m_keys[size_t(r)];
        if (wanted.isEmpty())
            low = key;
        else
            ascending = ascending && high < key;
        high = key;
        wanted.append(r);
    }
    // `from` holds the row's columns after `offset` columns; none: the row is gone
    // from the table and reads as empty. Texts are kept as SQLite gives them
    // and made values, as data::Statement::value makes them, when asked for.
    const auto fill = [this](int r, const data::Statement *from, int offset) {
        CachedRow &slot = m_cache[size_t(r % kCacheRows)];
        // Marks the slot empty while it is refilled, so that an exception halfway cannot leave a
        // mix of two rows under a valid number.
        slot.row = -1;
        slot.values.resize(m_columns.size());
        slot.loaded.resize(m_columns.size());
        slot.unconverted.resize(m_columns.size());
        slot.text.clear();
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const bool fetched = m_columns[i].fetchIndex >= 0;
            if (slot.values[i].isValid())
                slot.values[i].clear();
            slot.unconverted[i].offset = -1;
            // A long text of a row that exists stays unloaded, and Cached fetches it. For a
            // vanished row every field counts as loaded with an empty value.
            slot.loaded[i] = fetched || !from;
            if (!fetched || !from)
                continue;
            // One look-up of the column; the connection holds no mutex, so its
            // value may be read directly.
            sqlite3_value *value = sqlite3_column_value(from->get(), offset + m_columns[i].fetchIndex);
            switch (sqlite3_value_type(value)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                slot.values[i] = QVariant(qint64(sqlite3_value_int64(value)));
                break;
            default: {
                // The text is asked for before its length, because the call may convert the value
                // and so change the byte count. Reals and blobs become text here too.
                const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
                const int bytes = sqlite3_value_bytes(value);
                // Offsets stay right when slot.text grows and moves its buffer. Two texts of 5 and
                // 4 bytes lie at offsets 0 and 5.
                slot.unconverted[i] = {qsizetype(slot.text.size()), bytes};
                slot.text.append(text, size_t(bytes));
                slot.loaded[i] = false;
            }
            }
        }
        slot.row = r;
    };

    // The limit of 512 keeps the scan from passing many rows outside the result to find at most
    // 128. A single row has low equal to high and so goes this way too.
    if (ascending && high - low < 4 * kReadRows) {
        // Rows in rowid order, as a plain select gives them: one scan over their range.
        qsizetype next = 0;
        m_rangeStatement.reset();
        m_rangeStatement.bindInt64(1, low);
        m_rangeStatement.bindInt64(2, high);
        try {
            while (next < wanted.size() && m_rangeStatement.step(reading)) {
                // Walks the scan and the wanted rows side by side. With wanted keys 3, 7, 9 and
                // table rows 3, 5, 9, key 3 is filled, 5 is passed over as not wanted, and at 9
                // the row of key 7 is filled as gone before 9 is filled.
                const qint64 key = m_rangeStatement.int64(0);
                for (; next < wanted.size() && m_keys[size_t(wanted[next])] < key; ++next)
                    fill(wanted[next], nullptr, 0);
                if (next < wanted.size() && m_keys[size_t(wanted[next])] == key)
                    fill(wanted[next++], &m_rangeStatement, 1);
            }
        } catch (...) {
            m_rangeStatement.reset();
            throw;
        }
        // The loop may stop before the scan reports its end, so this reset is what ends the read
        // and lets go of the file.
        m_rangeStatement.reset();
        for (; next < wanted.size(); ++next)
            fill(wanted[next], nullptr, 0);
        return;
    }

    // Rows in any other order are looked up one by one, in one read transaction:
    // a statement of its own for each row would lock and unlock the file each time.
    const bool ownTransaction = sqlite3_get_autocommit(m_connection->handle()) != 0;
    // SQLite refuses a BEGIN inside an open transaction, so one already running is used and left
    // open.
    if (ownTransaction)
        m_connection->exec("BEGIN", reading);
    try {
        for (const int r : wanted) {
            m_rowStatement.reset();
            m_rowStatement.bindInt64(1, m_keys[size_t(r)]);
            fill(r, m_rowStatement.step(reading) ? &m_rowStatement : nullptr, 0);
            m_rowStatement.reset();
        }
    } catch (...) {
        m_rowStatement.reset();
        if (ownTransaction)
            sqlite3_exec(m_connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (ownTransaction)
        m_connection->exec("COMMIT", reading);
}

// Returns the row's slot with the asked field ready; its other fields may still be unloaded. The
// reference holds the row only until another row takes the slot.
const TQuery::CachedRow &TQuery::Cached(int row, int field) const
{
    CachedRow &slot = m_cache[size_t(row % kCacheRows)];
    // One step either way counts as walking. Going from row 127 to 128 reads the block from 128
    // on; jumping there from row 10 reads row 128 alone.
    if (slot.row != row)
        ReadRows(row, row == m_lastRow + 1 || row == m_lastRow - 1);
    m_lastRow = row;
    if (!slot.loaded[size_t(field)] && slot.unconverted[size_t(field)].offset >= 0) {
        const CachedRow::TextRef &ref = slot.unconverted[size_t(field)];
        slot.values[size_t(field)] = QVariant(QString::fromUtf8(slot.text.data() + ref.offset, ref.size));
        slot.loaded[size_t(field)] = true;
    }
    if (!slot.loaded[size_t(field)]) {
        const QString reading = What(QStringLiteral("cannot read a row of table %1").arg(m_table));
        data::Statement &memo = m_memoStatements[size_t(field)];
        if (!memo)
            memo = data::Statement(*m_connection, "select " + quoted(m_columns[size_t(field)].name) + " from "
                                                      + quoted(m_table) + " where rowid = ?1");
        memo.reset();
        memo.bindInt64(1, m_keys[size_t(row)]);
        // Without a row the value stays empty but still counts as loaded, so the table is not
        // asked again.
        if (memo.step(reading))
            slot.values[size_t(field)] = memo.value(0);
        memo.reset();
        slot.loaded[size_t(field)] = true;
    }
    return slot;
}

QVariant TQuery::InternalValue(int row, int field) const
{
    return Cached(row, field).values[size_t(field)];
}

// Reads all columns straight from the table, long texts included, so that an edit starts from what
// is stored now and not from the cache. A vanished row raises an error here, where the cache would
// show it as empty.
std::vector<QVariant> TQuery::InternalReadRow(int row)
{
    QByteArray sql = "select ";
    for (size_t i = 0; i < m_columns.size(); ++i)
        sql += (i ? ", " : "") + quoted(m_columns[i].name);
    sql += " from " + quoted(m_table) + " where rowid = ?1";
    data::Statement read(*m_connection, sql);
    read.bindInt64(1, m_keys[size_t(row)]);
    if (!read.step(What(QStringLiteral("cannot read the row to edit it"))))
        Fail(QStringLiteral("the row is no longer in table %1; another program has deleted it.").arg(m_table));
    std::vector<QVariant> values;
    for (size_t i = 0; i < m_columns.size(); ++i)
        values.push_back(read.value(int(i)));
    // What the table holds now is what the row shows, also after a Cancel.
    m_cache[size_t(row % kCacheRows)].row = -1;
    return values;
}

// Writes every column, changed or not. values follows the order of m_columns, which ties values[i]
// to parameter i + 1; in an update the rowid comes after them, as ?4 with three columns.
void TQuery::InternalPost(bool inserting, int row, const std::vector<QVariant> &values)
{
    const QString saving = What(QStringLiteral("cannot save the row"));
    if (inserting) {
        QByteArray names, slots;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            names += (i ? ", " : "") + quoted(m_columns[i].name);
            slots += (i ? ", ?" : "?") + QByteArray::number(qulonglong(i + 1));
        }
        Prepare(m_insertStatement, "insert into " + quoted(m_table) + " (" + names + ") values (" + slots + ")");
        for (size_t i = 0; i < values.size(); ++i)
            m_insertStatement.bind(int(i + 1), values[i]);
        m_insertStatement.step(saving);
        m_insertStatement.reset();
        // The new row goes to the end of the result, whatever the order by says, until the query
        // is opened again.
        m_keys.push_back(m_connection->lastInsertRowid());
    } else {
        QByteArray assignments;
        for (size_t i = 0; i < m_columns.size(); ++i)
            assignments += (i ? ", " : "") + quoted(m_columns[i].name) + " = ?" + QByteArray::number(qulonglong(i + 1));
        Prepare(m_updateStatement, "update " + quoted(m_table) + " set " + assignments + " where rowid = ?"
                                       + QByteArray::number(qulonglong(m_columns.size() + 1)));
        for (size_t i = 0; i < values.size(); ++i)
            m_updateStatement.bind(int(i + 1), values[i]);
        m_updateStatement.bindInt64(int(m_columns.size() + 1), m_keys[size_t(row)]);
        m_updateStatement.step(saving);
        m_updateStatement.reset();
        // SQLite counts the rows matched, even when the new values equal the old ones, so 0 means
        // that no row has this rowid.
        if (m_connection->changes() == 0)
            Fail(QStringLiteral("the row is no longer in table %1; another program has deleted it.").arg(m_table));
    }
    // The next read then fetches the row as the table stored it, with any conversion by column
    // type or trigger.
    m_cache[size_t(row % kCacheRows)].row = -1;
}

// The key is removed only after the delete has run; if step throws, the result keeps the row.
void TQuery::InternalDelete(int row)
{
    Prepare(m_deleteStatement, "delete from " + quoted(m_table) + " where rowid = ?1");
    m_deleteStatement.bindInt64(1, m_keys[size_t(row)]);
    m_deleteStatement.step(What(QStringLiteral("cannot delete the row")));
    m_deleteStatement.reset();
    // A row already gone from the table counts as deleted.
    m_keys.erase(m_keys.begin() + row);
    // With row 4 deleted, the old row 5 becomes row 4, so cached row numbers no longer fit their
    // contents.
    for (CachedRow &slot : m_cache)
        slot.row = -1;
}

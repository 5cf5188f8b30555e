/*
 * Wraps the SQLite C interface in two owning types and turns its error codes into exceptions. A
 * Connection opens an existing file and sets it up; a Statement compiles one SQL text on it and is
 * then used in rounds of reset, bind, step and reading columns. A Statement reports failures
 * through its Connection, which therefore has to outlive its use. Creating a new file stands
 * apart, on a handle of its own.
 */
#include "sqlite.h"

#include "errors.h"
#include "textfold.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace data {

// Read when a Connection is opened; connections already open keep the value they started with.
int Connection::busyTimeoutMs = 2000;

QString Connection::defaultDatabasePath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("dvd.sqlite"));
}

Connection::Connection(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw EDatabaseError(QStringLiteral("The catalogue file %1 does not exist.")
                                 .arg(QDir::toNativeSeparators(path)));
    if (!info.isFile())
        throw EDatabaseError(QStringLiteral("%1 is not a catalogue file.")
                                 .arg(QDir::toNativeSeparators(path)));

    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so two threads must not use one
    // Connection at the same time.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand out a handle even when opening fails. The message is taken from it
        // before it is closed.
        const QString message = QStringLiteral("Cannot open the catalogue file %1: %2")
                                    .arg(QDir::toNativeSeparators(path),
                                         QString::fromUtf8(m_db ? sqlite3_errmsg(m_db)
                                                                : sqlite3_errstr(rc)));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDBEngineError(message, rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    try {
        // SQLite keeps functions and collations per connection, so each one registers them before
        // its first query.
        registerCatalogueFunctions(m_db);
        // Every change that returned is on disk, also across a power cut.
        exec("PRAGMA synchronous=FULL", QStringLiteral("Cannot open the catalogue file"));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    // Unlike sqlite3_close, this accepts a connection that still has statements and frees it after
    // the last one is finalised.
    sqlite3_close_v2(m_db);
}

void Connection::exec(const char *sql, const QString &what)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(what, rc);
}

qint64 Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }
int Connection::changes() const { return sqlite3_changes(m_db); }

// Reads the engine's text before another call can replace it. A known kind of error gives, for
// example, "cannot save the row: the disk is full (database or disk is full)."; others show the
// engine's text alone.
void Connection::fail(const QString &what, int rc) const
{
    const QString engine = QString::fromUtf8(sqlite3_errmsg(m_db));
    QString reason;
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 255 = 5 is
    // SQLITE_BUSY. The exception still carries the full code.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        reason = QStringLiteral("the catalogue file is in use by another program; try again in a moment");
        break;
    case SQLITE_READONLY:
        reason = QStringLiteral("the catalogue file is read-only");
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        reason = QStringLiteral("%1 is not a readable catalogue file")
                     .arg(QDir::toNativeSeparators(m_path));
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        reason = QStringLiteral("the catalogue file %1 cannot be opened")
                     .arg(QDir::toNativeSeparators(m_path));
        break;
    case SQLITE_FULL:
        reason = QStringLiteral("the disk is full");
        break;
    default:
        break;
    }
    QString message = what;
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason + QStringLiteral(" (") + engine + QStringLiteral(").");
    else
        message += QStringLiteral(": ") + engine + QStringLiteral(".");
    throw EDBEngineError(message, rc);
}

Statement::Statement(Connection &connection, const QByteArray &sql) : m_connection(&connection)
{
    // Will point behind the first statement. For "select 1; select 2" the rest is " select 2" and
    // the text is refused; trailing blanks pass.
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(connection.handle(), sql.constData(), int(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        connection.fail(QStringLiteral("Cannot run the query"), rc);
    }
    // A second statement after the first would silently never run.
    if (tail && !QByteArray(tail, sql.constData() + sql.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw EDatabaseError(QStringLiteral("Cannot run the query: it holds more than one statement."));
    }
}

Statement::Statement(Statement &&other) noexcept
    : m_connection(other.m_connection), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

// Finalises the statement held so far, so assigning {} frees it, as TQuery::InternalClose does.
Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_connection = other.m_connection;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

// Makes the statement ready to be bound and stepped again; bound values stay. The result is
// ignored because it only repeats the failure of the last step.
void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

void Statement::bind(int index, const QVariant &value)
{
    int rc;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
    } else {
        // Whatever is neither null nor one of the two integer types is passed as text.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 ends with this block.
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK)
        m_connection->fail(QStringLiteral("Cannot pass a value to the query"), rc);
}

void Statement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

int Statement::parameterIndex(const QByteArray &name) const
{
    return sqlite3_bind_parameter_index(m_stmt, name.constData());
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

// The name comes with its prefix, as in ":id", and indexes start at 1; a parameter without a name
// gives an empty array.
QByteArray Statement::parameterName(int index) const
{
    return QByteArray(sqlite3_bind_parameter_name(m_stmt, index));
}

bool Statement::step(const QString &what)
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection->fail(what, rc);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

qint64 Statement::int64(int column) const { return sqlite3_column_int64(m_stmt, column); }

// NULL gives an invalid QVariant, an integer a qint64, and the rest text, reals and blobs
// included. TQuery::ReadRows follows the same rules; if they part, cached values and those read
// for an edit would differ.
QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    }
}

void createDatabaseFile(const QString &path, const QByteArray &script)
{
    // The removal on failure below relies on this test: without it, a failing script would delete
    // a file that was there before.
    if (QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("%1 already exists.").arg(QDir::toNativeSeparators(path)));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char *error = nullptr;
    if (rc == SQLITE_OK) {
        registerCatalogueFunctions(db);
        rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &error);
    }
    // Copied now, because the next two calls free the texts it comes from.
    const QString message = QString::fromUtf8(error ? error : (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        // The script may have run in part. Removing the file lets the same path be used for
        // another try.
        QFile::remove(path);
        throw EDBEngineError(QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(path), message), rc);
    }
}

} // namespace data

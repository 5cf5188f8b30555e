#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class Connection;

// One prepared statement; finalised when it goes out of scope.
class Statement {
public:
    Statement() = default;
    Statement(Connection &connection, const QByteArray &sql);
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

    void reset();
    void bind(int index, const QVariant &value);
    void bindInt64(int index, qint64 value);
    int parameterIndex(const QByteArray &name) const;
    int parameterCount() const;
    QByteArray parameterName(int index) const;

    // True while a row is available; throws on any engine failure.
    bool step(const QString &what);

    int columnCount() const;
    qint64 int64(int column) const;
    QVariant value(int column) const;

private:
    Connection *m_connection = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// One open SQLite file with the catalogue's collation and LIKE registered.
class Connection {
public:
    // Opens an existing file; never creates one.
    explicit Connection(const QString &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The file a table named without path lives in: dvd.sqlite in the working directory.
    static QString defaultDatabasePath();

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }
    void exec(const char *sql, const QString &what);
    qint64 lastInsertRowid() const;
    int changes() const;

    // Throws the engine's current error, worded for the user, with `what` saying what failed.
    [[noreturn]] void fail(const QString &what, int rc) const;

    // How long a write waits for another program's lock before it fails.
    static int busyTimeoutMs;

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

// Makes a new SQLite file and runs `script` on it (the catalogue's schema,
// sample rows). Fails when the file already exists.
void createDatabaseFile(const QString &path, const QByteArray &script);

} // namespace data

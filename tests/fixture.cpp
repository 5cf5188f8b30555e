/*
 * Builds a throwaway catalogue database for a test and reads or changes it through plain SQLite,
 * beside the program's own data layer. The fixture creates the file from the schema, inserts the
 * films and only then makes its folder the current one. Its insert, exec and column calls each
 * open and close a connection, so they hold no lock between calls, while OtherProgram keeps one
 * connection open for its lifetime. The failures checked here end the test program through qFatal.
 */
#include "fixture.h"

#include "data/sqlite.h"
#include "data/textfold.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace {

QByteArray schema()
{
    QFile file(QStringLiteral(VIDORAK_SCHEMA));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the catalogue schema");
    return file.readAll();
}

// Without SQLITE_OPEN_CREATE a wrong path fails here instead of leaving a new empty file. The
// catalogue's own SQL functions are registered for each connection, and the caller has to close
// it.
sqlite3 *openRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    data::registerCatalogueFunctions(db);
    return db;
}

void execRaw(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, because sqlite3_free releases the text that `error` points to.
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        qFatal("SQL failed: %s: %s", qPrintable(sql), qPrintable(message));
    }
}

} // namespace

CatalogueFixture::CatalogueFixture(const QList<Film> &films) : m_previousDir(QDir::currentPath())
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder");
    data::createDatabaseFile(path(), schema());
    insert(films);
    QDir::setCurrent(m_dir.path());
}

CatalogueFixture::~CatalogueFixture()
{
    // The members are destroyed after this body, so the process has left the temporary folder
    // before m_dir removes it.
    QDir::setCurrent(m_previousDir);
}

QString CatalogueFixture::path() const
{
    return m_dir.filePath(QStringLiteral("dvd.sqlite"));
}

void CatalogueFixture::insert(const QList<Film> &films)
{
    if (films.isEmpty())
        return;
    sqlite3 *db = openRaw(path());
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into dvd (Nazev, Zanr, Zvuk, Zvuk2, Zvuk3, Bonusy, Rok, Jmenovka_DVD, "
                       "Popiska_obalu, Popis, Herci, Pujceno) values (?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &stmt, nullptr);
    execRaw(db, QStringLiteral("begin"));
    for (const Film &f : films) {
        const QString texts[] = {f.Nazev, f.Zanr, f.Zvuk, f.Zvuk2, f.Zvuk3, f.Bonusy};
        // Parameters count from 1 and must follow the column list above: six texts take 1 to 6,
        // Rok takes 7 and the remaining five texts 8 to 12. SQLITE_TRANSIENT makes SQLite copy
        // each text, as the toUtf8() bytes are gone after the statement.
        int i = 1;
        for (const QString &t : texts) {
            if (t.isEmpty())
                sqlite3_bind_null(stmt, i++);
            else
                sqlite3_bind_text(stmt, i++, t.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        if (f.Rok.isNull())
            sqlite3_bind_null(stmt, i++);
        else
            sqlite3_bind_int(stmt, i++, f.Rok.toInt());
        const QString rest[] = {f.Jmenovka_DVD, f.Popiska_obalu, f.Popis, f.Herci, f.Pujceno};
        for (const QString &t : rest) {
            if (t.isEmpty())
                sqlite3_bind_null(stmt, i++);
            else
                sqlite3_bind_text(stmt, i++, t.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE)
            qFatal("insert failed: %s", sqlite3_errmsg(db));
        sqlite3_reset(stmt);
    }
    execRaw(db, QStringLiteral("commit"));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void CatalogueFixture::exec(const QString &sql) const
{
    sqlite3 *db = openRaw(path());
    execRaw(db, sql);
    sqlite3_close(db);
}

QStringList CatalogueFixture::column(const QString &sql) const
{
    sqlite3 *db = openRaw(path());
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("bad SQL %s: %s", qPrintable(sql), sqlite3_errmsg(db));
    QStringList values;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL)
            values.append(QStringLiteral("NULL"));
        else
            values.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return values;
}

// A "begin" run through exec stays in force across later exec calls, which lets a test hold a
// lock; closing the connection rolls back what was not committed.
OtherProgram::OtherProgram(const QString &path) : m_db(openRaw(path)) {}

OtherProgram::~OtherProgram()
{
    sqlite3_close(m_db);
}

void OtherProgram::exec(const QString &sql)
{
    execRaw(m_db, sql);
}

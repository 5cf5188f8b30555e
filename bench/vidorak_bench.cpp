// Measures the database layer (TQuery) beside the raw SQLite C API doing the
// same work in the same run, on generated catalogues of 10,000, 100,000 and
// 1,000,000 rows. See README.md in this folder.
//
//   vidorak_bench [folder] [--rows 10000,100000,1000000] [--runs N]
//
// The catalogues are cached in the folder (default /tmp/vidorak-bench) and
// generated only when missing. Every figure is the median of the runs.

#include "catalogue.h"
#include "measure.h"

#include "data/errors.h"
#include "data/query.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

using bench::median;
using bench::statusKb;

// Keeps the compiler from dropping reads whose results nothing uses.
volatile qint64 g_sink = 0;

// The patterns carry their own % signs, because both sides bind them unchanged as the right-hand
// side of like.
const QString kTitleSearch = QStringLiteral("%noc%");
// SQLite's built-in like ignores case for ASCII letters alone: this finds Novák on the raw side,
// but not NOVÁK.
const QString kActorSearch = QStringLiteral("%novák%");

// ---- timing ---------------------------------------------------------------

// Milliseconds `work` takes; what it returns is destroyed after the clock stops.
template <typename Work>
double timed(Work &&work)
{
    QElapsedTimer clock;
    clock.start();
    // The work must return a value, so callers with nothing to keep return 0. A returned query or
    // connection is closed after the clock has been read, which leaves the closing out of the
    // figure.
    auto kept = work();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    (void)kept;
    return ms;
}


// ---- memory ---------------------------------------------------------------


// ---- the raw SQLite side --------------------------------------------------

// A plain connection: none of the catalogue's functions or collations.
class RawDb {
public:
    explicit RawDb(const QString &path)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
        // Set explicitly, since the default depends on how SQLite was built. With FULL a commit
        // waits until the data is flushed to disk, and that wait dominates the cost of small
        // writes.
        exec("PRAGMA synchronous=FULL");
    }
    // The v2 form accepts a connection that still has statements: it is freed once the last of
    // them is finalized.
    ~RawDb() { sqlite3_close_v2(m_db); }
    // A copy would close the same handle twice.
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;
    sqlite3 *get() const { return m_db; }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(m_db));
    }

private:
    sqlite3 *m_db = nullptr;
};

// One prepared statement, finalized when it leaves scope, which also ends any read it still has
// open. The connection is borrowed, so it has to outlive the statement.
class RawStatement {
public:
    RawStatement(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }
    // True while there is a row to read, false at the end; errors are thrown. An insert, update or
    // delete runs whole in a single step and returns false.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(m_db));
        return rc == SQLITE_ROW;
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// What a raw program holds after opening a result: its rowids, first row read.
struct RawResult {
    // The connection travels with the keys, so that it is closed when the result is destroyed and
    // not inside the timed work.
    std::unique_ptr<RawDb> db;
    std::vector<sqlite3_int64> keys;
};

// Asks for the size of each column, so that the whole row is fetched, and adds it to g_sink to
// keep the reads alive. A rowid that does not exist reads nothing.
void readRawRow(sqlite3 *db, sqlite3_int64 rowid)
{
    RawStatement row(db, "select * from dvd where rowid = ?1");
    sqlite3_bind_int64(row.get(), 1, rowid);
    if (row.step())
        for (int i = 0; i < sqlite3_column_count(row.get()); ++i)
            g_sink = g_sink + sqlite3_column_bytes(row.get(), i);
}

// The raw counterpart of oursOpen: a new connection, the whole key list, then the contents of the
// first row. keySql must give the rowid as its first column, and have a ?1 when likeValue is set.
RawResult rawOpen(const QString &path, const char *keySql, const QString &likeValue = {})
{
    RawResult result;
    result.db = std::make_unique<RawDb>(path);
    RawStatement keys(result.db->get(), keySql);
    const QByteArray value = likeValue.toUtf8();
    if (!likeValue.isEmpty())
        sqlite3_bind_text(keys.get(), 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    // Runs to the end on purpose: a sort or search is paid for in full, and the number of keys is
    // the number of rows found.
    while (keys.step())
        result.keys.push_back(sqlite3_column_int64(keys.get(), 0));
    if (!result.keys.empty())
        readRawRow(result.db->get(), result.keys.front());
    return result;
}

// A row saved whole, so that a measured change can be undone.
struct SavedRow {
    sqlite3_int64 rowid = 0;
    std::vector<QVariant> values;
};

// Reads the columns in table order, which is the order restoreRow writes them back in. It is
// called before the clock starts and before the row is changed.
SavedRow saveRow(sqlite3 *db, sqlite3_int64 rowid)
{
    RawStatement row(db, "select * from dvd where rowid = ?1");
    sqlite3_bind_int64(row.get(), 1, rowid);
    SavedRow saved{rowid, {}};
    // Stops before the change is made, as there would be nothing to restore from.
    if (!row.step())
        throw std::runtime_error("row to save is missing");
    for (int i = 0; i < sqlite3_column_count(row.get()); ++i) {
        // NULL becomes an empty QVariant, so restoreRow can tell it from an empty text. Whatever
        // is neither NULL nor an integer is kept as text.
        switch (sqlite3_column_type(row.get(), i)) {
        case SQLITE_NULL: saved.values.emplace_back(); break;
        case SQLITE_INTEGER: saved.values.emplace_back(qint64(sqlite3_column_int64(row.get(), i))); break;
        default:
            saved.values.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row.get(), i))));
        }
    }
    return saved;
}

// Insert or replace serves both undo cases: after an edit the row still exists and is replaced,
// after a deletion it is inserted again, both times under its old rowid. The column list must name
// the table's columns in the order of select *, or values would land in the wrong columns.
void restoreRow(sqlite3 *db, const SavedRow &saved)
{
    RawStatement write(db, "insert or replace into dvd (rowid, Nazev, Zanr, Zvuk, Zvuk2, Zvuk3, Bonusy, Rok, "
                           "Jmenovka_DVD, Popiska_obalu, Popis, Herci, Pujceno) values (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_bind_int64(write.get(), 1, saved.rowid);
    // The texts are bound as SQLITE_STATIC, which means SQLite reads them in place without a copy.
    // The encoded bytes therefore have to stay alive here until the step at the end has run.
    std::vector<QByteArray> texts;
    texts.reserve(saved.values.size());
    for (size_t i = 0; i < saved.values.size(); ++i) {
        const QVariant &v = saved.values[i];
        // Parameters count from 1 and the first is the rowid, so value 0 (Nazev) goes to parameter
        // 2 and value 11 (Pujceno) to 13.
        const int index = int(i) + 2;
        if (v.isNull())
            sqlite3_bind_null(write.get(), index);
        else if (v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(write.get(), index, v.toLongLong());
        else {
            texts.push_back(v.toString().toUtf8());
            sqlite3_bind_text(write.get(), index, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
        }
    }
    write.step();
}

// ---- our side -------------------------------------------------------------

std::unique_ptr<TQuery> oursOpen(const QString &path, const QString &sql, const QString &likeValue = {})
{
    // A new query for each call, so that every timed opening starts from nothing. When likeValue
    // is set, the SQL must contain the parameter :x.
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = path;
    q->RequestLive = true;
    q->SQL.SetText(sql);
    if (!likeValue.isEmpty())
        q->ParamByName(QStringLiteral("x")).SetAsString(likeValue);
    q->Open();
    // The row count and one field of the first row are asked for within the timed span, to match
    // rawOpen, which gathers its keys and reads a row. The sum goes to g_sink so that neither read
    // can be dropped.
    g_sink = g_sink + q->RecordCount() + q->FieldByName(QStringLiteral("Nazev"))->AsString().size();
    return q;
}

// ---- the table ------------------------------------------------------------

struct Figure {
    QString operation;
    double ours = 0;
    double raw = 0;
    double target = 0;  // highest ours/raw allowed; 0 when none
    QString note;
};

// Keeps small figures readable without giving large ones false precision: 0.0123 stays 0.0123,
// 12.3 becomes 12.30 and 1234.6 becomes 1235.
QString formatMs(double ms)
{
    if (ms < 0.1)
        return QString::number(ms, 'f', 4);
    if (ms < 100)
        return QString::number(ms, 'f', 2);
    return QString::number(ms, 'f', 0);
}

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Output to a pipe or file is buffered; flushing shows each line as soon as it is ready during
    // a long run.
    std::fflush(stdout);
}

struct Options {
    QString folder = QStringLiteral("/tmp/vidorak-bench");
    // The closing verdicts draw on two of these sizes: the speed targets on 100,000 rows, the
    // memory target on 1,000,000.
    std::vector<qint64> sizes{10000, 100000, 1000000};
    int runs = 0;  // 0: by size
};

// Runs the operations in a fixed order and returns the figures in that order. The reading ones
// come first; the edits and deletions follow, each undone at once. From the second comparison on,
// one long-lived query and one raw connection to the same file are shared, and the raw one also
// saves and restores rows for our side. runs must be at least 1, as median needs a value.
std::vector<Figure> measure(const QString &path, int runs)
{
    std::vector<Figure> figures;
    // Both sides run in turn, in alternating order, `runs` times.
    const auto compare = [&](const QString &operation, double target, const std::function<double()> &ours,
                             const std::function<double()> &raw, const QString &note = {}) {
        // The callables return milliseconds themselves instead of being timed here, which lets an
        // edit or deletion do its preparation and its undoing off the clock.
        std::vector<double> o, r;
        // Run 0 starts with ours, run 1 with raw, and so on, so that warm caches or a slow drift
        // of the machine do not favour the same side each time.
        for (int i = 0; i < runs; ++i) {
            if (i % 2) {
                r.push_back(raw());
                o.push_back(ours());
            } else {
                o.push_back(ours());
                r.push_back(raw());
            }
        }
        figures.push_back({operation, median(o), median(r), target, note});
    };

    // Bring the file into the page cache, so that no side pays for the disk.
    {
        QFile file(path);
        // Reads 1 MiB at a time and throws it away; an empty read marks the end. A file that
        // cannot be opened is left for the measurements to report.
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) {
            }
    }

    // Both sides open a new connection in each run, so the cost of connecting and reading the
    // schema is in both figures.
    compare(QStringLiteral("open to first row"), 1.5,
            [&] { return timed([&] { return oursOpen(path, QStringLiteral("select * from dvd")); }); },
            [&] { return timed([&] { return rawOpen(path, "select rowid from dvd"); }); });

    // This pair stays open to the end of the function. They are two separate connections, so a
    // change made through one reaches the other through the file.
    const auto q = oursOpen(path, QStringLiteral("select * from dvd"));
    RawDb raw(path);
    compare(QStringLiteral("RecordCount"), 0,
            [&] { return timed([&] { g_sink = g_sink + q->RecordCount(); return 0; }); },
            [&] {
                return timed([&] {
                    // Prepared anew in each run, so the raw figure includes compiling the
                    // statement.
                    RawStatement count(raw.get(), "select count(*) from dvd");
                    count.step();
                    g_sink = g_sink + sqlite3_column_int64(count.get(), 0);
                    return 0;
                });
            },
            QStringLiteral("raw: select count(*)"));

    // The column name is put into the SQL text, because a parameter can stand for a value but not
    // for an identifier. The value itself is bound.
    const auto search = [&](const QString &operation, const QString &column, const QString &value) {
        int oursRows = 0;
        size_t rawRows = 0;
        const QString sql = QStringLiteral("select * from dvd where %1 like :x").arg(column);
        const QByteArray rawSql = QStringLiteral("select rowid from dvd where %1 like ?1").arg(column).toUtf8();
        compare(operation, 2.0,
                [&] {
                    return timed([&] {
                        // The result is returned from the timed work, not dropped in it, so that
                        // closing it is not measured.
                        auto found = oursOpen(path, sql, value);
                        oursRows = found->RecordCount();
                        return found;
                    });
                },
                [&] {
                    return timed([&] {
                        auto found = rawOpen(path, rawSql.constData(), value);
                        rawRows = found.keys.size();
                        return found;
                    });
                });
        // The note is filled in afterwards, since the row counts are known only once compare has
        // run; back() is the figure it has just added. The value goes in first, so a pattern
        // holding % and a digit, such as %1, would be mistaken for a placeholder by the later arg
        // calls.
        figures.back().note = QStringLiteral("'%1': ours %2 rows, built-in like %3").arg(value).arg(oursRows).arg(rawRows);
    };
    search(QStringLiteral("title search"), QStringLiteral("Nazev"), kTitleSearch);
    search(QStringLiteral("actors search"), QStringLiteral("Herci"), kActorSearch);

    // rawSql comes complete, because its ordering can differ from ours in the collation and not
    // just in the column.
    const auto sort = [&](const QString &operation, double target, const QString &by, const char *rawSql,
                          const QString &note) {
        compare(operation, target,
                [&] { return timed([&] { return oursOpen(path, QStringLiteral("select * from dvd order by ") + by); }); },
                [&] { return timed([&] { return rawOpen(path, rawSql); }); }, note);
    };
    // The raw connection has no CZECH collation, so it names the built-in binary one. Comparing
    // bytes is simpler work than ordering by language, and the ratio includes that difference.
    sort(QStringLiteral("sort by title"), 3.0, QStringLiteral("Nazev"),
         "select rowid from dvd order by Nazev collate binary", QStringLiteral("ours CZECH, raw binary"));
    sort(QStringLiteral("sort by genre"), 0, QStringLiteral("Zanr"),
         "select rowid from dvd order by Zanr collate binary", QStringLiteral("ours CZECH, raw binary"));
    // Collations do not apply to integers, so here both sides do the same comparisons.
    sort(QStringLiteral("sort by year"), 0, QStringLiteral("Rok"), "select rowid from dvd order by Rok",
         QStringLiteral("integers on both sides"));

    compare(QStringLiteral("walk, six fields"), 2.0,
            [&] {
                return timed([&] {
                    // Static, so that the names are built once and not in each run.
                    static const QString names[] = {QStringLiteral("Nazev"), QStringLiteral("Zanr"),
                                                    QStringLiteral("Zvuk"), QStringLiteral("Zvuk2"),
                                                    QStringLiteral("Rok"), QStringLiteral("Bonusy")};
                    qint64 total = 0;
                    // First() returns to the start, so each run walks all the rows although the
                    // previous one ended at Eof. The fields are looked up by name for every row,
                    // and that lookup is part of the figure.
                    for (q->First(); !q->Eof(); q->Next())
                        for (const QString &name : names)
                            total += q->FieldByName(name)->AsString().size();
                    g_sink = g_sink + total;
                    return 0;
                });
            },
            [&] {
                return timed([&] {
                    RawStatement all(raw.get(), "select * from dvd");
                    qint64 total = 0;
                    while (all.step()) {
                        // Positions in select *, matching the names on our side: 0 Nazev, 1 Zanr,
                        // 2 Zvuk, 3 Zvuk2 and 5 Bonusy. Rok, at 6, is read as an integer below.
                        for (const int column : {0, 1, 2, 3, 5}) {
                            // The text is fetched before its size, because fetching may convert
                            // the value and the size then refers to the converted form. NULL gives
                            // a null pointer and 0 bytes.
                            const unsigned char *text = sqlite3_column_text(all.get(), column);
                            total += sqlite3_column_bytes(all.get(), column) + (text != nullptr);
                        }
                        total += sqlite3_column_int64(all.get(), 6);
                    }
                    g_sink = g_sink + total;
                    return 0;
                });
            },
            QStringLiteral("ours First/Next/FieldByName->AsString"));

    // Edits and deletions hit rows in the middle of the file; each is undone
    // after it is measured, so the cached catalogue stays as it was generated.
    // Undoing keeps every rowid, so one list maps row numbers to rowids.
    std::vector<sqlite3_int64> rowids;
    {
        // Row number 1 of the query corresponds to rowids[0]. Neither select has an order by, so
        // the mapping holds as long as both return the rows in the same order.
        RawStatement all(raw.get(), "select rowid from dvd");
        while (all.step())
            rowids.push_back(sqlite3_column_int64(all.get(), 0));
    }
    // Each run on either side advances this first, so no row is used twice and no run gains from a
    // row already touched. With 10,000 rows and 7 runs it starts at 5000: the edits take rows 5001
    // to 5014, the deletions 5015 to 5028. If a small catalogue runs out of rows, at() throws and
    // the program stops.
    int nextRecNo = int(rowids.size() / 2);
    compare(QStringLiteral("Post one edited row"), 0,
            [&] {
                const int recNo = ++nextRecNo;
                // Moving to the row is preparation and stays off the clock.
                q->SetRecNo(recNo);
                // Row numbers count from 1, the list from 0. The saving statement is finalized on
                // return, so it holds no read lock when Post writes.
                const SavedRow saved = saveRow(raw.get(), rowids.at(size_t(recNo - 1)));
                const double ms = timed([&] {
                    q->Edit();
                    q->FieldByName(QStringLiteral("Pujceno"))->SetAsString(QStringLiteral("Honza, 19. 12."));
                    q->Post();
                    return 0;
                });
                // The row is put back through the other connection, behind the query's back. The
                // query moves on to a different row next time, so it does not edit this one again.
                restoreRow(raw.get(), saved);
                return ms;
            },
            [&] {
                const sqlite3_int64 rowid = rowids.at(size_t(++nextRecNo - 1));
                const SavedRow saved = saveRow(raw.get(), rowid);
                const double ms = timed([&] {
                    // What an edit does: read the row, write it back changed.
                    readRawRow(raw.get(), rowid);
                    RawStatement update(raw.get(), "update dvd set Pujceno = ?1 where rowid = ?2");
                    // The length -1 means up to the terminating zero. A literal lives as long as
                    // the program, so SQLite need not copy it.
                    sqlite3_bind_text(update.get(), 1, "Honza, 19. 12.", -1, SQLITE_STATIC);
                    sqlite3_bind_int64(update.get(), 2, rowid);
                    // No transaction is open, so this step also commits, and the wait for the disk
                    // falls inside the figure.
                    update.step();
                    return 0;
                });
                restoreRow(raw.get(), saved);
                return ms;
            },
            QStringLiteral("synchronous=FULL on both"));

    compare(QStringLiteral("Delete one row"), 0,
            [&] {
                // A fresh query, so that its row numbers match the rowid list.
                const auto fresh = oursOpen(path, QStringLiteral("select * from dvd"));
                const int recNo = ++nextRecNo;
                // Opening the query and finding the row come before the clock starts; the deletion
                // alone is timed.
                fresh->SetRecNo(recNo);
                const SavedRow saved = saveRow(raw.get(), rowids.at(size_t(recNo - 1)));
                const double ms = timed([&] {
                    fresh->Delete();
                    return 0;
                });
                // With the row back under its old rowid, the next fresh query numbers the rows as
                // before.
                restoreRow(raw.get(), saved);
                return ms;
            },
            [&] {
                const sqlite3_int64 rowid = rowids.at(size_t(++nextRecNo - 1));
                const SavedRow saved = saveRow(raw.get(), rowid);
                const double ms = timed([&] {
                    RawStatement remove(raw.get(), "delete from dvd where rowid = ?1");
                    sqlite3_bind_int64(remove.get(), 1, rowid);
                    remove.step();
                    return 0;
                });
                restoreRow(raw.get(), saved);
                return ms;
            },
            QStringLiteral("synchronous=FULL on both"));
    return figures;
}

// Runs in a child process of its own: the peak memory an open result adds.
int memoryChild(const QString &path, const QString &mode)
{
    // VmHWM is a high-water mark that does not go down when memory is freed. A second result
    // opened in the same process could hide below the peak of the first, hence one mode per
    // process.
    const qint64 before = statusKb("VmHWM");
    qint64 after = 0;
    if (mode == QStringLiteral("ours")) {
        const auto q = oursOpen(path, QStringLiteral("select * from dvd"));
        after = statusKb("VmHWM");
    } else if (mode == QStringLiteral("ours-sorted")) {
        const auto q = oursOpen(path, QStringLiteral("select * from dvd order by Nazev"));
        after = statusKb("VmHWM");
    } else if (mode == QStringLiteral("raw")) {
        const RawResult result = rawOpen(path, "select rowid from dvd");
        after = statusKb("VmHWM");
    } else {
        // The parent treats this exit code as a failed probe.
        return 2;
    }
    // The parent reads the second number. A peak of 51200 kB before and 76800 after prints "51200
    // 25600", that is 25 MB added.
    std::printf("%lld %lld\n", qlonglong(before), qlonglong(after - before));
    return 0;
}

// The peak an open result adds, in KiB, measured in a fresh process.
qint64 addedPeakKb(const QString &self, const QString &path, const QString &mode)
{
    // Starts this same program again with --memory, so main and memoryChild must keep to the
    // argument order used here.
    QProcess child;
    child.start(self, {QStringLiteral("--memory"), path, mode});
    // Waits up to ten minutes. A child that does not start, takes too long or ends with a code
    // other than 0 becomes an exception carrying its error output.
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        throw std::runtime_error("the memory probe failed: " + child.readAllStandardError().toStdString());
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    return parts.value(1).toLongLong();
}

// 30 ms against 20 ms gives 1.50x. A raw time of 0 gives a dash, as there is nothing to divide by.
QString ratioText(const Figure &f)
{
    return f.raw > 0 ? QString::number(f.ours / f.raw, 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
}

// A negative width aligns to the left: "ab" gives "ab  " at -4 and "  ab" at 4. Longer text is not
// cut.
QString padded(const QString &text, int width)
{
    return width < 0 ? text.leftJustified(-width) : text.rightJustified(width);
}

// Gathered across all sizes and printed together at the end.
struct Verdict {
    QString what;
    bool met;
    QString figure;
};

} // namespace

int main(int argc, char **argv)
{
    const QString self = QString::fromLocal8Bit(argv[0]);
    // Checked before the ordinary options, which would reject --memory as unknown.
    if (argc == 4 && QByteArray(argv[1]) == "--memory")
        return memoryChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    Options options;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // An option given last, without its value, fails this test and falls through to the usage
        // message.
        if (arg == "--rows" && i + 1 < argc) {
            options.sizes.clear();
            for (const QByteArray &n : QByteArray(argv[++i]).split(','))
                options.sizes.push_back(n.toLongLong());
        } else if (arg == "--runs" && i + 1 < argc) {
            // 0, or text that is not a number, leaves the choice of runs to the size of the
            // catalogue.
            options.runs = QByteArray(argv[++i]).toInt();
        } else if (arg.startsWith("-")) {
            std::fprintf(stderr, "usage: vidorak_bench [folder] [--rows 10000,100000,1000000] [--runs N]\n");
            return 2;
        } else {
            options.folder = QString::fromLocal8Bit(arg);
        }
    }

    // Where and when the figures were taken.
    QString cpu;
    {
        QFile info(QStringLiteral("/proc/cpuinfo"));
        if (info.open(QIODevice::ReadOnly))
            for (const QByteArray &line : info.readAll().split('\n'))
                if (line.startsWith("model name")) {
                    // The first processor stands for all; if no line matches, the name stays
                    // empty.
                    cpu = QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
                    break;
                }
    }
    qint64 memoryKb = 0;
    {
        QFile info(QStringLiteral("/proc/meminfo"));
        // Takes the number from the file's first line, the total memory in kB: 16384000 is printed
        // below as 15.6 GiB.
        if (info.open(QIODevice::ReadOnly))
            memoryKb = info.readLine().simplified().split(' ').value(1).toLongLong();
    }
    print(QStringLiteral("%1; %2; %3 cores, %4 GiB RAM; SQLite %5, Qt %6")
              .arg(QDateTime::currentDateTime().toString(Qt::ISODate), cpu)
              .arg(QThread::idealThreadCount())
              .arg(double(memoryKb) / 1024 / 1024, 0, 'f', 1)
              .arg(QString::fromLatin1(sqlite3_libversion()), QString::fromLatin1(qVersion())));

    std::vector<Verdict> verdicts;
    try {
        for (const qint64 rows : options.sizes) {
            QElapsedTimer clock;
            clock.start();
            // Has to be asked before cachedCatalogue, after which the file exists either way. The
            // name must match the one that function uses.
            const bool cached = QFileInfo::exists(QStringLiteral("%1/dvd-%2.sqlite").arg(options.folder).arg(rows));
            const QString path = bench::cachedCatalogue(options.folder, rows);
            // A count given with --runs wins. Otherwise larger catalogues get fewer runs: 250,000
            // rows get 5.
            const int runs = options.runs > 0 ? options.runs : rows >= 1000000 ? 3 : rows >= 100000 ? 5 : 7;
            print(QString());
            print(QStringLiteral("== %L1 rows: %2, %3 MB%4; median of %5 runs, milliseconds")
                      .arg(rows)
                      .arg(path)
                      .arg(double(QFileInfo(path).size()) / 1e6, 0, 'f', 1)
                      .arg(cached ? QString() : QStringLiteral(" (generated in %1 s)").arg(double(clock.elapsed()) / 1000, 0, 'f', 1))
                      .arg(runs));
            const std::vector<Figure> figures = measure(path, runs);
            print(padded(QStringLiteral("operation"), -22) + padded(QStringLiteral("ours"), 10)
                  + padded(QStringLiteral("raw"), 10) + padded(QStringLiteral("ours/raw"), 10)
                  + padded(QStringLiteral("target"), 8) + QStringLiteral("  note"));
            for (const Figure &f : figures) {
                QString target;
                if (f.target > 0) {
                    // Compares the unrounded times, so the printed ratio can look like a pass:
                    // 30.05 ms against 20 ms shows 1.50x but misses a target of 1.5.
                    const bool met = f.ours <= f.target * f.raw;
                    target = QStringLiteral("%1x %2").arg(f.target).arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"));
                    if (rows == 100000)
                        verdicts.push_back({QStringLiteral("%1 within %2x of raw at 100,000 rows").arg(f.operation).arg(f.target),
                                            met, ratioText(f)});
                }
                print(padded(f.operation, -22) + padded(formatMs(f.ours), 10) + padded(formatMs(f.raw), 10)
                      + padded(ratioText(f), 10) + padded(target, 12) + QStringLiteral("  ") + f.note);
            }
            // Each probe is a separate process, run after measure has restored its rows.
            const qint64 ours = addedPeakKb(self, path, QStringLiteral("ours"));
            const qint64 raw = addedPeakKb(self, path, QStringLiteral("raw"));
            const qint64 sorted = addedPeakKb(self, path, QStringLiteral("ours-sorted"));
            print(QStringLiteral("peak memory an open result adds (VmHWM, fresh process): ours %1 MB, raw keyset in "
                                 "a vector %2 MB, ours sorted by title %3 MB")
                      .arg(double(ours) / 1024, 0, 'f', 1)
                      .arg(double(raw) / 1024, 0, 'f', 1)
                      .arg(double(sorted) / 1024, 0, 'f', 1));
            if (rows == 1000000)
                verdicts.push_back({QStringLiteral("open query adds < 40 MB peak at 1,000,000 rows"), ours < 40 * 1024,
                                    QStringLiteral("%1 MB").arg(double(ours) / 1024, 0, 'f', 1)});
        }
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Empty when neither judged size was measured, for example with --rows 10000. A missed target
    // is reported here but does not change the exit code.
    if (!verdicts.empty()) {
        print(QString());
        print(QStringLiteral("== targets"));
        for (const Verdict &v : verdicts)
            print(QStringLiteral("%1  %2 (%3)").arg(v.met ? QStringLiteral("met   ") : QStringLiteral("MISSED"), v.what, v.figure));
    }
    return 0;
}

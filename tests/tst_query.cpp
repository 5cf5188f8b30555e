/*
 * Tests TQuery against real catalogue files: opening, moving, editing, posting, deleting,
 * searching and sorting, and how these fail. A typical test fills a CatalogueFixture, whose
 * dvd.sqlite an unnamed query finds in the working folder, opens the query, acts on it and
 * compares what the query shows, through resultTitles() or a Snapshot, with what the file holds,
 * through tableTitles(). Data slots supply the cases, often with an Operation or a Start for the
 * step that varies. Errors pass through raised(), which turns them into a kind and a message to
 * compare.
 */
#include "data/datasource.h"
#include "data/errors.h"
#include "data/query.h"
#include "fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Operation = std::function<void(TQuery &)>;

// Carried as a test column so that one test body covers both ways of making a row pending; start()
// turns it into the call.
enum class Start { Append, Edit };

// Films with nothing but a title. The other members keep the defaults of Film, and
// likeIgnoresCaseAndDiacritics() relies on a genre left out this way being null in the table.
QList<Film> titled(const QStringList &titles)
{
    QList<Film> films;
    for (const QString &title : titles)
        films.append(Film{.Nazev = title});
    return films;
}

// Null becomes the word NULL, so that comparisons and failure messages tell it apart from an empty
// text.
QString shown(const QVariant &value)
{
    return value.isNull() ? u"NULL"_s : value.toString();
}

// FieldByName() raises for an unknown name, so callers use the result without checking the
// pointer.
TField *field(const TQuery &q, const QString &name)
{
    return q.FieldByName(name);
}

// Title of the current row. A null title and an empty result both read as an empty text, so use
// IsNull() or shown() where the difference matters.
QString nazev(const TQuery &q)
{
    return q.FieldByName(u"Nazev"_s)->AsString();
}

// Titles of every row the query shows, a row being added included, without moving.
QStringList resultTitles(const TQuery &q)
{
    QStringList titles;
    // A closed query gives an empty list before a field is looked up. This lets
    // refusedDeleteChangesNothing() take a Snapshot of a closed query.
    if (!q.Active())
        return titles;
    // RowValue() takes a column index and a row counted from 0, while RecNo() counts from 1: the
    // row with RecNo 3 is row 2 here.
    const int column = q.FieldByName(u"Nazev"_s)->Index();
    for (int row = 0; row < q.RowCount(); ++row)
        titles.append(shown(q.RowValue(row, column)));
    return titles;
}

// Titles in the file, in Czech order, as another program reads them.
QStringList tableTitles(const CatalogueFixture &db)
{
    return db.column(u"select nazev from dvd order by nazev"_s);
}

// Replaces the whole text. Each change to SQL closes the query and unbinds its parameters, so
// values have to be set after this call and before Open().
void setText(TQuery &q, const QStringList &lines)
{
    q.SQL.Clear();
    for (const QString &line : lines)
        q.SQL.Add(line);
}

// Opens a result that can be changed. RequestLive has to be true before Open(): without it
// Delete() is refused with "cannot be changed". The default text sorts by title, so the current
// row after opening is the first title in Czech order.
void openLive(TQuery &q, const QString &sql = u"select * from dvd order by nazev"_s)
{
    q.RequestLive = true;
    setText(q, {sql});
    q.Open();
}

// Makes a row pending. On an empty result Edit() starts a new row, so the state may be dsInsert
// for either value.
void start(TQuery &q, Start how)
{
    if (how == Start::Append)
        q.Append();
    else
        q.Edit();
}

// Outcome of a call as plain values. The kind is "nothing" and the message empty when no exception
// came out.
struct Raised {
    QString kind;
    QString message;
};

// Runs f and turns an EDatabaseError into a Raised. EDBEngineError arrives through the same catch,
// and kind() tells the two apart. Exceptions of other types pass through to the caller.
template <typename F>
Raised raised(F &&f)
{
    try {
        f();
    } catch (const EDatabaseError &e) {
        return {e.kind(), e.message()};
    }
    return {u"nothing"_s, {}};
}

// What a user sees of a query: its state, position and every shown value.
struct Snapshot {
    bool active = false;
    TDataSetState state = TDataSetState::dsInactive;
    // Counted from 1, and 0 when the result is empty.
    int recNo = 0;
    // Includes a row being added, which recordCount leaves out until it is posted.
    int rowCount = 0;
    int recordCount = 0;
    // Titles of the whole result, so a changed order or a lost row shows up.
    QStringList rows;
    // One "name=value" entry for each field of the current row, with the pending values while a
    // row is being edited.
    QStringList current;
    // Compares member by member, so a member added to the struct takes part in the tests without
    // further work.
    bool operator==(const Snapshot &) const = default;
};

// Reads the query through a const reference and never moves it, so it can be taken while a row is
// pending. Tests take one before and one after a refused call and expect the two to be equal.
Snapshot snapshot(const TQuery &q)
{
    // The values follow the order in which Snapshot declares its members; a new member has to be
    // added at the same place in both.
    Snapshot s{q.Active(), q.State(), q.RecNo(), q.RowCount(), q.RecordCount(), resultTitles(q), {}};
    for (int i = 0; i < q.FieldCount(); ++i)
        s.current.append(q.Fields(i)->FieldName() + u'=' + shown(q.Fields(i)->Value()));
    return s;
}

// QCOMPARE finds this overload through the namespace of Snapshot and prints its text when two
// snapshots differ. QTest frees the result with delete[], which is why it comes from qstrdup().
char *toString(const Snapshot &s)
{
    // The two joined lists go into one arg() call at the end. Chained calls would search the text
    // already inserted, and a title holding "%7" would then be taken for a marker.
    const QString text = u"active %1 state %2 RecNo %3 RowCount %4 RecordCount %5 rows [%6] current [%7]"_s
                             .arg(s.active)
                             .arg(int(s.state))
                             .arg(s.recNo)
                             .arg(s.rowCount)
                             .arg(s.recordCount)
                             .arg(s.rows.join(u", "_s), s.current.join(u", "_s));
    return qstrdup(text.toUtf8().constData());
}

// A control bound to the query: remembers the state it was last told of and,
// when it has a field, writes its text there before every post.
class BoundControl : public TDataLink {
public:
    // Name of the field written before a post. While it is empty, UpdateData() only counts.
    QString field;
    QString text;
    // Number of times the query asked for the control's text. Tests use it to prove that a refused
    // Post(), or a close, did not ask at all.
    int updates = 0;
    TDataSetState seenState = TDataSetState::dsInactive;

protected:
    // The link may have no data set when this is called, and that counts as inactive.
    void ActiveChanged() override { seenState = DataSet() ? DataSet()->State() : TDataSetState::dsInactive; }
    // Uses the data set without a check, so it must only be called while one is attached.
    void EditingChanged() override { seenState = DataSet()->State(); }
    // SetAsString() may raise here, for a title of 51 letters for example. The exception then
    // leaves through Post(), which is the path failedPostKeepsRowPending() tests.
    void UpdateData() override
    {
        // Counted before the write, so an attempt that raises counts too.
        ++updates;
        if (!field.isEmpty())
            DataSet()->FieldByName(field)->SetAsString(text);
    }
};

// Sets Connection::busyTimeoutMs for one test.
class BusyTimeout {
public:
    // The old value is saved in the initializer, before the body overwrites the shared setting.
    explicit BusyTimeout(int ms) : m_previous(data::Connection::busyTimeoutMs) { data::Connection::busyTimeoutMs = ms; }
    // Runs also when a failed QCOMPARE returns early from the test, so the short wait can't leak
    // into later tests.
    ~BusyTimeout() { data::Connection::busyTimeoutMs = m_previous; }

private:
    int m_previous;
};

} // namespace

// Passes only when the statement raises exactly the expected kind with the fragment in its
// message, in either case of letters. The statement runs inside a lambda, so a return in it would
// leave only the lambda. QVERIFY2 returns from the function that holds the macro, which therefore
// has to return void; inside another lambda, only that lambda ends.
#define VERIFY_RAISES(statement, expectedKind, fragment)                                   \
    do {                                                                                   \
        const Raised raised_ = raised([&] { statement; });                                 \
        QVERIFY2(raised_.kind == (expectedKind),                                           \
                 qPrintable(u"raised %1: %2"_s.arg(raised_.kind, raised_.message)));       \
        QVERIFY2(raised_.message.contains((fragment), Qt::CaseInsensitive),                \
                 qPrintable(u"message: "_s + raised_.message));                            \
    } while (false)

// For calls whose success is the point: an unexpected raise shows its message.
#define VERIFY_NO_RAISE(statement)                                                         \
    do {                                                                                   \
        const Raised raised_ = raised([&] { statement; });                                 \
        QVERIFY2(raised_.kind == u"nothing"_s,                                             \
                 qPrintable(u"raised %1: %2"_s.arg(raised_.kind, raised_.message)));       \
    } while (false)

// QTest::addColumn() accepts only types declared this way. The macro has to stand outside the
// unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(TFieldType)
Q_DECLARE_METATYPE(TDataSetState)

class TestQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The text and its parameters
    void opensOnFirstRow_data();
    // QTest pairs each slot with the one of the same name ending in _data: it calls that one first
    // and then runs the test once for each row added there.
    void opensOnFirstRow();
    void textChangeClosesAndUnbinds_data();
    void textChangeClosesAndUnbinds();
    // Has no data slot, so it runs once.
    void parameterStaysBoundAcrossReopen();

    // Browsing and fields
    void navigation_data();
    void navigation();
    void setRecNo_data();
    void setRecNo();
    void fieldByNameIgnoresCase_data();
    void fieldByNameIgnoresCase();
    void fieldTypesFromDeclarations_data();
    void fieldTypesFromDeclarations();
    void memoDisplayText_data();
    void memoDisplayText();

    // Editing
    void postAndCancel_data();
    void postAndCancel();
    void editStartsFromTheTable_data();
    void editStartsFromTheTable();
    void editWhilePendingDoesNothing_data();
    void editWhilePendingDoesNothing();
    void closedQueryRefuses_data();
    void closedQueryRefuses();
    void postWritesBoundControlsFirst_data();
    void postWritesBoundControlsFirst();
    void postWithoutPendingRowFails();
    void failedPostKeepsRowPending_data();
    void failedPostKeepsRowPending();
    void closeDropsPendingRow_data();
    void closeDropsPendingRow();
    void badFieldText_data();
    void badFieldText();

    // Deleting
    void deleteRemovesRow_data();
    void deleteRemovesRow();
    void refusedDeleteChangesNothing_data();
    void refusedDeleteChangesNothing();

    // Files that cannot be used as they are
    void openFailures_data();
    void openFailures();
    void readOnlyFile_data();
    void readOnlyFile();
    void lockedByAnotherProgram_data();
    void lockedByAnotherProgram();

    // Searching and order
    void searchValuesAreBound_data();
    void searchValuesAreBound();
    void likeIgnoresCaseAndDiacritics_data();
    void likeIgnoresCaseAndDiacritics();
    void orderIsCzech_data();
    void orderIsCzech();
};

// ---------------------------------------------------------------------------
// The text and its parameters

void TestQuery::opensOnFirstRow_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("param");  // null: the text has none
    QTest::addColumn<QStringList>("expected");

    // Czech order, with Č as a letter of its own after C.
    const QStringList all{u"Cesta"_s, u"Čelisti"_s, u"Dům"_s, u"Hra"_s};
    QTest::newRow("one line") << QStringList{u"select * from dvd order by nazev"_s} << QString() << all;
    // "%e%" leaves out Dům and Hra, which have no e.
    QTest::newRow("three lines with a parameter")
        << QStringList{u"select * from dvd"_s, u"where nazev like :p"_s, u"order by nazev"_s} << u"%e%"_s
        << QStringList{u"Cesta"_s, u"Čelisti"_s};
    QTest::newRow("empty lines kept")
        << QStringList{u"select * from dvd"_s, u""_s, u"where nazev like :p"_s, u""_s, u"order by nazev"_s, u""_s}
        << u"%e%"_s << QStringList{u"Cesta"_s, u"Čelisti"_s};
    // The test binds "p" while the text says ":P", so parameter names have to match in either
    // case. The pattern "h%" finds Hra in the same way.
    QTest::newRow("leading empty line, capitals, parameter in capitals")
        << QStringList{u""_s, u"SELECT *"_s, u"FROM dvd"_s, u"WHERE Nazev LIKE :P"_s, u"ORDER BY Nazev"_s} << u"h%"_s
        << QStringList{u"Hra"_s};
    // Falling years give Čelisti (1975) and Hra (1960). The two films without a year come last,
    // and the second sort key puts Cesta before Dům.
    QTest::newRow("listed columns, ordered by another")
        << QStringList{u"select Nazev, Rok from dvd"_s, u"order by rok desc, nazev"_s} << QString()
        << QStringList{u"Čelisti"_s, u"Hra"_s, u"Cesta"_s, u"Dům"_s};
    QTest::newRow("no row matches")
        << QStringList{u"select * from dvd"_s, u"where nazev like :p"_s, u"order by nazev"_s} << u"x%"_s
        << QStringList{};
}

void TestQuery::opensOnFirstRow()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, param);
    QFETCH(QStringList, expected);
    // Inserted out of title order, so the expected order can only come from the query's own
    // sorting.
    CatalogueFixture db({Film{.Nazev = u"Hra"_s, .Rok = 1960}, Film{.Nazev = u"Čelisti"_s, .Rok = 1975},
                         Film{.Nazev = u"Dům"_s}, Film{.Nazev = u"Cesta"_s}});

    TQuery q;
    setText(q, lines);
    // A null param means that the text has no parameter to set. It is bound after setText(), which
    // would otherwise drop the value again.
    if (!param.isNull())
        q.ParamByName(u"p"_s).SetAsString(param);
    q.Open();

    QVERIFY(q.Active());
    QCOMPARE(q.State(), TDataSetState::dsBrowse);
    QCOMPARE(resultTitles(q), expected);
    QCOMPARE(q.RecordCount(), expected.size());
    // With four films the query stands on row 1 of 4; with no match there is no current row and
    // RecNo is 0.
    QCOMPARE(q.RecNo(), expected.isEmpty() ? 0 : 1);
    // Eof on opening means an empty result. With rows it becomes true only after Last(), or after
    // Next() on the last row.
    QCOMPARE(q.Eof(), expected.isEmpty());
    QVERIFY(q.Bof());
    if (!expected.isEmpty())
        QCOMPARE(nazev(q), expected.first());
}

void TestQuery::textChangeClosesAndUnbinds_data()
{
    QTest::addColumn<Operation>("change");
    QTest::addColumn<bool>("keepsParameter");  // the text afterwards still has :p

    // Without text there is no :p left, so this is the one change after which the query can't be
    // opened by binding a value again.
    QTest::newRow("Clear") << Operation([](TQuery &q) { q.SQL.Clear(); }) << false;
    QTest::newRow("Add a line") << Operation([](TQuery &q) { q.SQL.Add(u"order by nazev"_s); }) << true;
    // Setting an identical text still counts as a change: it closes the query and unbinds the
    // value.
    QTest::newRow("SetText to the same text")
        << Operation([](TQuery &q) { q.SQL.SetText(q.SQL.Text()); }) << true;
    QTest::newRow("Clear, then Add the same lines") << Operation([](TQuery &q) {
        // The lines are copied first, because Clear() empties the list they come from.
        const QStringList lines = q.SQL.Lines();
        q.SQL.Clear();
        for (const QString &line : lines)
            q.SQL.Add(line);
    }) << true;
}

void TestQuery::textChangeClosesAndUnbinds()
{
    QFETCH(Operation, change);
    QFETCH(bool, keepsParameter);
    CatalogueFixture db(titled({u"Cesta"_s, u"Hra"_s}));
    TQuery q;
    setText(q, {u"select * from dvd"_s, u"where nazev like :p"_s});
    q.ParamByName(u"p"_s).SetAsString(u"c%"_s);
    q.Open();
    // The value "c%" gives Cesta. If it survived the change, the last comparison would see Cesta
    // again in place of Hra.
    QCOMPARE(resultTitles(q), QStringList{u"Cesta"_s});

    change(q);

    QVERIFY(!q.Active());
    if (!keepsParameter) {
        QVERIFY(q.Params().empty());
        // An empty text is refused at Open() and not at Clear(), so a text can be built up line by
        // line.
        VERIFY_RAISES(q.Open(), u"EDatabaseError"_s, u"no text"_s);
        return;
    }
    // The parameter is still known by name but has no value. Open() has to refuse it and leave the
    // query closed, rather than run the text with a null.
    QVERIFY(!q.ParamByName(u"p"_s).Bound);
    VERIFY_RAISES(q.Open(), u"EDatabaseError"_s, u"parameter 'p'"_s);
    QVERIFY(!q.Active());
    q.ParamByName(u"p"_s).SetAsString(u"h%"_s);
    q.Open();
    QCOMPARE(resultTitles(q), QStringList{u"Hra"_s});
}

// Close() keeps the text and its values, unlike a change of text. The pattern "c%" also finds
// Čelisti, as like ignores diacritics.
void TestQuery::parameterStaysBoundAcrossReopen()
{
    CatalogueFixture db(titled({u"Cesta"_s, u"Čelisti"_s, u"Hra"_s}));
    TQuery q;
    setText(q, {u"select * from dvd"_s, u"where nazev like :p"_s, u"order by nazev"_s});
    q.ParamByName(u"p"_s).SetAsString(u"c%"_s);
    q.Open();
    // Moves off the first row, so that RecNo 1 after reopening proves that the position was reset.
    q.Next();
    QCOMPARE(resultTitles(q), (QStringList{u"Cesta"_s, u"Čelisti"_s}));

    q.Close();
    q.Open();
    QCOMPARE(resultTitles(q), (QStringList{u"Cesta"_s, u"Čelisti"_s}));
    QCOMPARE(q.RecNo(), 1);

    // Opening runs the text again: a row added meanwhile is found.
    q.Close();
    db.insert(titled({u"Cizinec"_s}));
    q.Open();
    // Cizinec sorts between Cesta and Čelisti, and Hra stays out: the reopened query used both the
    // old value and the new row.
    QCOMPARE(resultTitles(q), (QStringList{u"Cesta"_s, u"Cizinec"_s, u"Čelisti"_s}));
}

// ---------------------------------------------------------------------------
// Browsing and fields

void TestQuery::navigation_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("empty result") << 0;
    QTest::newRow("one row") << 1;
    QTest::newRow("three rows") << 3;
    QTest::newRow("more rows than are kept in memory") << 700;
}

void TestQuery::navigation()
{
    QFETCH(int, rows);
    QList<Film> films;
    QStringList expected;
    // Inserted from the highest number down, the reverse of the order expected. The number is
    // padded to three digits so that text order equals number order: "Film 002" comes before "Film
    // 010". This holds up to 999 films.
    for (int i = rows; i >= 1; --i)
        films.append(Film{.Nazev = u"Film %1"_s.arg(i, 3, 10, QChar(u'0')), .Popis = u"Popis %1"_s.arg(i)});
    // The expected entry for i = 7 is "Film 007/Popis 7".
    for (int i = 1; i <= rows; ++i)
        expected.append(u"Film %1/Popis %2"_s.arg(i, 3, 10, QChar(u'0')).arg(i));
    CatalogueFixture db(films);
    TQuery q;
    setText(q, {u"select * from dvd order by nazev"_s});
    q.Open();
    QCOMPARE(q.RecordCount(), rows);

    // Joins two fields of the current row, which shows that both were read from the same row and
    // that neither lagged behind a move.
    auto current = [&] { return nazev(q) + u'/' + field(q, u"Popis"_s)->AsString(); };
    QStringList forward;
    int recNo = 0;
    q.First();
    QVERIFY(q.Bof());
    // On an empty result Eof is true at once and the body never runs. With one row First() has to
    // leave Eof false, or the row would be missed.
    while (!q.Eof()) {
        forward.append(current());
        // Raised before it is compared, so the expected numbers run from 1 to rows.
        QCOMPARE(q.RecNo(), ++recNo);
        q.Next();
    }
    QCOMPARE(forward, expected);
    QCOMPARE(q.RecNo(), rows);  // Next at the last row stays there
    // Bof and Eof together mean an empty result.
    QCOMPARE(q.Bof() && q.Eof(), rows == 0);

    QStringList backward;
    q.Last();
    QVERIFY(q.Eof());
    QCOMPARE(q.RecNo(), rows);
    // Each title is put in front, so the backward walk builds the same ascending list. Prior() on
    // the first row stays there and sets Bof, which ends the loop. With a single row Last() has to
    // leave Bof false for that row to be seen.
    while (!q.Bof()) {
        backward.prepend(current());
        q.Prior();
    }
    QCOMPARE(backward, expected);
    QCOMPARE(q.RecNo(), rows ? 1 : 0);
    QVERIFY(q.Bof());
    QCOMPARE(q.Bof() && q.Eof(), rows == 0);
}

void TestQuery::setRecNo_data()
{
    QTest::addColumn<QStringList>("films");
    QTest::addColumn<bool>("adding");  // a new row is pending before the move
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("title");

    const QStringList three{u"Amélie"_s, u"Babel"_s, u"Cesta"_s};
    QTest::newRow("a row in the result") << three << false << 2 << 2 << u"Babel"_s;
    // A target outside the result is moved to the nearest row: 9 of 3 becomes 3, and 0 becomes 1.
    QTest::newRow("past the end: the last row") << three << false << 9 << 3 << u"Cesta"_s;
    QTest::newRow("before the start: the first row") << three << false << 0 << 1 << u"Amélie"_s;
    QTest::newRow("empty result") << QStringList{} << false << 0 << 0 << QString();
    QTest::newRow("new row in an empty result, moved onto") << QStringList{} << true << 1 << 1 << u"Nový"_s;
    // Three rows and the pending one make row 4 a valid target.
    QTest::newRow("new row, moved onto") << three << true << 4 << 4 << u"Nový"_s;
    // The new row is left behind but not lost: the result then holds four rows and the query
    // stands on the first.
    QTest::newRow("new row, moved away") << three << true << 1 << 1 << u"Amélie"_s;
}

void TestQuery::setRecNo()
{
    QFETCH(QStringList, films);
    QFETCH(bool, adding);
    QFETCH(int, target);
    QFETCH(int, recNo);
    QFETCH(QString, title);
    CatalogueFixture db(titled(films));
    TQuery q;
    openLive(q);
    if (adding) {
        q.Append();
        field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);
    }

    // With a pending row this posts first, so the state afterwards is dsBrowse and the new title
    // counts in RecordCount().
    q.SetRecNo(target);

    // A pending row is written before the move.
    QCOMPARE(q.State(), TDataSetState::dsBrowse);
    QCOMPARE(q.RecNo(), recNo);
    QCOMPARE(nazev(q), title);
    QCOMPARE(q.Bof() && q.Eof(), q.RecordCount() == 0);
    QCOMPARE(q.RecordCount(), films.size() + (adding ? 1 : 0));
}

void TestQuery::fieldByNameIgnoresCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("declared");  // empty: no such field
    QTest::addColumn<QString>("value");

    QTest::newRow("as declared") << u"Nazev"_s << u"Nazev"_s << u"Čelisti"_s;
    QTest::newRow("capitals") << u"NAZEV"_s << u"Nazev"_s << u"Čelisti"_s;
    QTest::newRow("small letters") << u"rok"_s << u"Rok"_s << u"1975"_s;
    // Letters are compared without regard to case, while the underscore has to match as it stands.
    QTest::newRow("mixed, with underscore") << u"jMeNoVkA_dVd"_s << u"Jmenovka_DVD"_s << u"A12"_s;
    QTest::newRow("no such field") << u"Reziser"_s << QString() << QString();
}

void TestQuery::fieldByNameIgnoresCase()
{
    QFETCH(QString, name);
    QFETCH(QString, declared);
    QFETCH(QString, value);
    CatalogueFixture db({Film{.Nazev = u"Čelisti"_s, .Rok = 1975, .Jmenovka_DVD = u"A12"_s}});
    TQuery q;
    setText(q, {u"select * from dvd"_s});
    q.Open();

    if (declared.isEmpty()) {
        // The two lookups differ for an unknown name: FindField() returns null, and FieldByName()
        // raises with the name in its message.
        QVERIFY(!q.FindField(name));
        VERIFY_RAISES(q.FieldByName(name), u"EDatabaseError"_s, name);
        return;
    }
    // The field reports the spelling of the table's declaration, not the one it was asked for.
    QCOMPARE(q.FieldByName(name)->FieldName(), declared);
    QCOMPARE(q.FieldByName(name)->AsString(), value);
}

void TestQuery::fieldTypesFromDeclarations_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("name");
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("displayWidth");

    const QString dvd = u"select * from dvd"_s;
    // For text columns the declared length is both the size and the display width.
    QTest::newRow("VARCHAR(50)") << dvd << u"Nazev"_s << TFieldType::ftString << 50 << 50;
    QTest::newRow("VARCHAR(20)") << dvd << u"Zanr"_s << TFieldType::ftString << 20 << 20;
    QTest::newRow("VARCHAR(1)") << dvd << u"Bonusy"_s << TFieldType::ftString << 1 << 1;
    QTest::newRow("VARCHAR(30)") << dvd << u"Popiska_obalu"_s << TFieldType::ftString << 30 << 30;
    // Numbers have size 0. The display width is the length of the longest value: "-32768" has 6
    // characters, and "-2147483648" has 11 for INTEGER.
    QTest::newRow("SMALLINT") << dvd << u"Rok"_s << TFieldType::ftSmallint << 0 << 6;
    QTest::newRow("TEXT") << dvd << u"Popis"_s << TFieldType::ftMemo << 0 << 10;
    const QString other = u"select * from ostatni"_s;
    QTest::newRow("INTEGER") << other << u"Cislo"_s << TFieldType::ftInteger << 0 << 11;
    // The type name is recognised in small letters and with a space before the length.
    QTest::newRow("varchar (12), small letters and a space") << other << u"Poznamka"_s << TFieldType::ftString
                                                             << 12 << 12;
    QTest::newRow("CHAR(3)") << other << u"Kod"_s << TFieldType::ftString << 3 << 3;
}

void TestQuery::fieldTypesFromDeclarations()
{
    QFETCH(QString, sql);
    QFETCH(QString, name);
    QFETCH(TFieldType, type);
    QFETCH(int, size);
    QFETCH(int, displayWidth);
    CatalogueFixture db;
    // Adds declarations and spellings to try. The table gets no rows, so the types of its fields
    // can't be derived from stored values.
    db.exec(u"create table ostatni (Cislo INTEGER, Poznamka varchar (12), Kod CHAR(3))"_s);
    TQuery q;
    setText(q, {sql});
    q.Open();

    const TField *f = q.FieldByName(name);
    QCOMPARE(f->DataType(), type);
    QCOMPARE(f->Size(), size);
    QCOMPARE(f->DisplayWidth(), displayWidth);
    // Of the types tried here, only a memo is a blob.
    QCOMPARE(f->IsBlob(), type == TFieldType::ftMemo);
}

void TestQuery::memoDisplayText_data()
{
    QTest::addColumn<QString>("stored");  // SQL for the value of Popis
    QTest::addColumn<Operation>("change");
    QTest::addColumn<QString>("expected");

    // An empty function: the test checks it before calling and leaves such a row in browsing
    // state.
    const Operation none;
    QTest::newRow("holds text") << u"'Žralok útočí'"_s << none << u"(MEMO)"_s;
    // Spaces count as content. Only null and the empty text give "(Memo)", which differs from
    // "(MEMO)" in its letters' case alone.
    QTest::newRow("holds spaces") << u"'   '"_s << none << u"(MEMO)"_s;
    QTest::newRow("null") << u"null"_s << none << u"(Memo)"_s;
    QTest::newRow("empty text") << u"''"_s << none << u"(Memo)"_s;
    QTest::newRow("cleared while editing") << u"'Žralok útočí'"_s << Operation([](TQuery &q) {
        q.Edit();
        field(q, u"Popis"_s)->Clear();
    }) << u"(Memo)"_s;
    // The stored value is null, so "(MEMO)" can only come from the text typed into the pending
    // row.
    QTest::newRow("typed while editing") << u"null"_s << Operation([](TQuery &q) {
        q.Edit();
        field(q, u"Popis"_s)->SetAsString(u"Žralok"_s);
    }) << u"(MEMO)"_s;
}

void TestQuery::memoDisplayText()
{
    QFETCH(QString, stored);
    QFETCH(Operation, change);
    QFETCH(QString, expected);
    CatalogueFixture db(titled({u"Čelisti"_s}));
    // The value is pasted in as an SQL literal and so brings its own quotes, or is the word null.
    db.exec(u"update dvd set popis = %1"_s.arg(stored));
    TQuery q;
    openLive(q);
    if (change)
        change(q);

    const TField *popis = field(q, u"Popis"_s);
    QCOMPARE(popis->DisplayText(), expected);
    // The row form, counted from 0, has to agree with the field even while row 0 is being edited.
    QCOMPARE(q.RowDisplayText(0, popis->Index()), expected);
    // A short text shows as itself.
    QCOMPARE(field(q, u"Nazev"_s)->DisplayText(), u"Čelisti"_s);
    QCOMPARE(q.RowDisplayText(0, field(q, u"Nazev"_s)->Index()), u"Čelisti"_s);
}

// ---------------------------------------------------------------------------
// Editing

void TestQuery::postAndCancel_data()
{
    QTest::addColumn<QStringList>("films");
    QTest::addColumn<Start>("how");
    QTest::addColumn<bool>("post");
    QTest::addColumn<TDataSetState>("pendingState");
    QTest::addColumn<QString>("pendingTitle");  // the title the pending row starts with
    QTest::addColumn<QStringList>("result");    // after Post or Cancel
    QTest::addColumn<int>("recNo");

    const QStringList two{u"Amélie"_s, u"Babel"_s};
    const QStringList none;
    const auto ins = TDataSetState::dsInsert;
    const auto edit = TDataSetState::dsEdit;
    QTest::newRow("append to two rows, post")
        << two << Start::Append << true << ins << u""_s << QStringList{u"Amélie"_s, u"Babel"_s, u"Nový"_s} << 3;
    // Cancel() goes back to the row that was current before Append(), the second of two.
    QTest::newRow("append to two rows, cancel") << two << Start::Append << false << ins << u""_s << two << 2;
    // The edited row keeps its place, so Babel becomes Nový at position 2.
    QTest::newRow("edit the second of two, post")
        << two << Start::Edit << true << edit << u"Babel"_s << QStringList{u"Amélie"_s, u"Nový"_s} << 2;
    QTest::newRow("edit the second of two, cancel") << two << Start::Edit << false << edit << u"Babel"_s << two << 2;
    QTest::newRow("append to an empty result, post")
        << none << Start::Append << true << ins << u""_s << QStringList{u"Nový"_s} << 1;
    QTest::newRow("append to an empty result, cancel") << none << Start::Append << false << ins << u""_s << none << 0;
    // With no row to change, Edit() starts a new one: the pending state is dsInsert, and Post()
    // adds the row.
    QTest::newRow("edit an empty result, post")
        << none << Start::Edit << true << ins << u""_s << QStringList{u"Nový"_s} << 1;
    QTest::newRow("edit an empty result, cancel") << none << Start::Edit << false << ins << u""_s << none << 0;
}

void TestQuery::postAndCancel()
{
    QFETCH(QStringList, films);
    QFETCH(Start, how);
    QFETCH(bool, post);
    QFETCH(TDataSetState, pendingState);
    QFETCH(QString, pendingTitle);
    QFETCH(QStringList, result);
    QFETCH(int, recNo);
    CatalogueFixture db(titled(films));
    TQuery q;
    openLive(q);
    // Edit() then changes the last row, which is the one the expected titles and positions count
    // on.
    q.Last();
    const int count = q.RecordCount();
    const QStringList tableBefore = tableTitles(db);

    start(q, how);
    const bool adding = pendingState == TDataSetState::dsInsert;
    QCOMPARE(q.State(), pendingState);
    // A row being added is in RowCount() and RecNo() but not in RecordCount(). For two films and
    // Append() these are 3, 3 and 2; for Edit() they are 2, 2 and 2.
    QCOMPARE(q.RecordCount(), count);
    QCOMPARE(q.RowCount(), count + (adding ? 1 : 0));
    QCOMPARE(q.RecNo(), adding ? count + 1 : count);
    QCOMPARE(nazev(q), pendingTitle);
    if (adding) {
        // The empty pending title alone would not tell null from an empty text, so each field is
        // checked for null.
        for (int i = 0; i < q.FieldCount(); ++i)
            QVERIFY2(q.Fields(i)->IsNull(), qPrintable(q.Fields(i)->FieldName()));
    }
    field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);
    // The year is given as text, and the field turns it into the number that is checked after
    // Post().
    field(q, u"Rok"_s)->SetAsString(u"2003"_s);
    // The pending row is the last one in either case, and the result shows its new title before it
    // is written.
    QCOMPARE(resultTitles(q).last(), u"Nový"_s);
    QCOMPARE(tableTitles(db), tableBefore);  // nothing written before Post

    if (post)
        q.Post();
    else
        q.Cancel();

    QCOMPARE(q.State(), TDataSetState::dsBrowse);
    QCOMPARE(resultTitles(q), result);
    QCOMPARE(q.RecordCount(), result.size());
    QCOMPARE(q.RecNo(), recNo);
    // Bof and Eof together mean an empty result.
    QCOMPARE(q.Bof() && q.Eof(), result.isEmpty());
    if (post) {
        QCOMPARE(nazev(q), u"Nový"_s);
        QCOMPARE(field(q, u"Rok"_s)->AsInteger(), 2003);
        QCOMPARE(tableTitles(db), result);
        // A year is stored as a number, so that it sorts as one.
        QCOMPARE(db.column(u"select typeof(rok) from dvd where nazev = 'Nový'"_s), QStringList{u"integer"_s});
    } else {
        QCOMPARE(tableTitles(db), tableBefore);
        // After Cancel() the current row is again the last film, with its old title, or there is
        // no row at all.
        QCOMPARE(nazev(q), result.isEmpty() ? QString() : result.last());
    }
}

void TestQuery::editStartsFromTheTable_data()
{
    QTest::addColumn<QString>("otherProgram");
    QTest::addColumn<QString>("fragment");  // empty: Edit starts
    QTest::addColumn<QStringList>("table");  // title/actors after Post

    // After Post() the row has to combine both changes: the title typed here and the actors set by
    // the other program.
    QTest::newRow("row another program has changed")
        << u"update dvd set herci = 'Roy Scheider' where nazev = 'Čelisti'"_s << QString()
        << QStringList{u"Čelisti 2/Roy Scheider"_s};
    // Edit() itself reports the deleted row, so nobody types into a row that can't be saved. Its
    // table column is empty because the test returns before Post().
    QTest::newRow("row another program has deleted")
        << u"delete from dvd where nazev = 'Čelisti'"_s << u"no longer in table dvd"_s << QStringList{};
}

void TestQuery::editStartsFromTheTable()
{
    QFETCH(QString, otherProgram);
    QFETCH(QString, fragment);
    QFETCH(QStringList, table);
    CatalogueFixture db({Film{.Nazev = u"Čelisti"_s, .Herci = u"neznámí"_s}});
    TQuery q;
    openLive(q);
    // Reads the old actors through the query first, so the new value seen after Edit() must have
    // been fetched again from the table.
    QCOMPARE(field(q, u"Herci"_s)->AsString(), u"neznámí"_s);
    db.exec(otherProgram);

    if (!fragment.isEmpty()) {
        VERIFY_RAISES(q.Edit(), u"EDatabaseError"_s, fragment);
        // A refused Edit() leaves the query browsing, with no row pending.
        QCOMPARE(q.State(), TDataSetState::dsBrowse);
        return;
    }
    q.Edit();
    QCOMPARE(field(q, u"Herci"_s)->AsString(), u"Roy Scheider"_s);
    // Cancelled, the row still shows what the table holds now.
    q.Cancel();
    QCOMPARE(field(q, u"Herci"_s)->AsString(), u"Roy Scheider"_s);
    q.Edit();
    field(q, u"Nazev"_s)->SetAsString(u"Čelisti 2"_s);
    q.Post();
    // The other program's change is kept.
    QCOMPARE(db.column(u"select nazev || '/' || herci from dvd"_s), table);
}

void TestQuery::editWhilePendingDoesNothing_data()
{
    QTest::addColumn<Start>("how");
    QTest::newRow("row being added") << Start::Append;
    QTest::newRow("row being edited") << Start::Edit;
}

// A second Edit() must not fetch the row again, as that would drop the typed title, and must not
// turn a row being added into an edited one.
void TestQuery::editWhilePendingDoesNothing()
{
    QFETCH(Start, how);
    CatalogueFixture db(titled({u"Amélie"_s, u"Babel"_s}));
    TQuery q;
    openLive(q);
    start(q, how);
    field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);
    const Snapshot before = snapshot(q);

    q.Edit();

    QCOMPARE(snapshot(q), before);
    // The typed title still counts as a change. Snapshot does not hold this flag, so it is checked
    // apart.
    QVERIFY(q.Modified());
}

void TestQuery::closedQueryRefuses_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("Append") << Operation([](TQuery &q) { q.Append(); }) << u"closed"_s;
    QTest::newRow("Edit") << Operation([](TQuery &q) { q.Edit(); }) << u"closed"_s;
    // Post() needs a pending row, not merely an open query, and so has a message of its own.
    QTest::newRow("Post") << Operation([](TQuery &q) { q.Post(); }) << u"nothing to save"_s;
    QTest::newRow("Delete") << Operation([](TQuery &q) { q.Delete(); }) << u"closed"_s;
    QTest::newRow("First") << Operation([](TQuery &q) { q.First(); }) << u"closed"_s;
    QTest::newRow("Next") << Operation([](TQuery &q) { q.Next(); }) << u"closed"_s;
    QTest::newRow("Prior") << Operation([](TQuery &q) { q.Prior(); }) << u"closed"_s;
    QTest::newRow("Last") << Operation([](TQuery &q) { q.Last(); }) << u"closed"_s;
}

// The query was open before and still has its text, so the refusal depends on its being closed and
// not on a missing text.
void TestQuery::closedQueryRefuses()
{
    QFETCH(Operation, operation);
    QFETCH(QString, fragment);
    CatalogueFixture db(titled({u"Amélie"_s, u"Babel"_s}));
    TQuery q;
    openLive(q);
    q.Close();

    VERIFY_RAISES(operation(q), u"EDatabaseError"_s, fragment);
    QVERIFY(!q.Active());
    QCOMPARE(q.State(), TDataSetState::dsInactive);
    QCOMPARE(tableTitles(db), (QStringList{u"Amélie"_s, u"Babel"_s}));
}

void TestQuery::postWritesBoundControlsFirst_data()
{
    QTest::addColumn<Start>("how");
    QTest::addColumn<QStringList>("table");
    QTest::newRow("new row") << Start::Append
                             << QStringList{u"Amélie"_s, u"Babel"_s, u"Ocean's \"Eleven\""_s};
    // The query stands on Amélie, the first row, so that title is the one replaced.
    QTest::newRow("edited row") << Start::Edit << QStringList{u"Babel"_s, u"Ocean's \"Eleven\""_s};
}

// Post() has to ask the bound controls for their text before it writes. Otherwise the last thing
// typed would be lost, because it reaches the field only through UpdateData().
void TestQuery::postWritesBoundControlsFirst()
{
    QFETCH(Start, how);
    QFETCH(QStringList, table);
    CatalogueFixture db(titled({u"Amélie"_s, u"Babel"_s}));
    TQuery q;
    TDataSource source;
    BoundControl edit;
    // The chain is query, source, control. It is joined before the query opens, so the control is
    // told of each change of state.
    source.SetDataSet(&q);
    edit.SetDataSource(&source);
    edit.field = u"Nazev"_s;
    openLive(q);
    start(q, how);
    // What the user typed is still in the control only.
    edit.text = u"Ocean's \"Eleven\""_s;
    // Set on the field directly; the control's write to another field must leave it as it is.
    field(q, u"Zanr"_s)->SetAsString(u"Krimi"_s);

    q.Post();

    // Asked exactly once for one Post().
    QCOMPARE(edit.updates, 1);
    QCOMPARE(nazev(q), u"Ocean's \"Eleven\""_s);
    QCOMPARE(tableTitles(db), table);
    // The apostrophe is doubled because it stands inside an SQL literal here; the stored title has
    // a single one.
    QCOMPARE(db.column(u"select zanr from dvd where nazev = 'Ocean''s \"Eleven\"'"_s), QStringList{u"Krimi"_s});
}

// The check for a pending row comes before the controls are asked. In the other order a Post() by
// mistake could write a control's text into a row that nobody is editing.
void TestQuery::postWithoutPendingRowFails()
{
    CatalogueFixture db(titled({u"Amélie"_s}));
    TQuery q;
    TDataSource source;
    BoundControl edit;
    source.SetDataSet(&q);
    edit.SetDataSource(&source);
    openLive(q);
    const Snapshot before = snapshot(q);

    VERIFY_RAISES(q.Post(), u"EDatabaseError"_s, u"not being edited"_s);
    QCOMPARE(snapshot(q), before);
    QCOMPARE(edit.updates, 0);
}

void TestQuery::failedPostKeepsRowPending_data()
{
    QTest::addColumn<Start>("how");
    QTest::addColumn<QString>("linkField");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<bool>("engineRefuses");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QStringList>("table");  // after the cause is gone and Post is tried again

    // One letter more than the 50 that Nazev is declared with.
    const QString tooLong(51, u'x');
    const QStringList added{u"Amélie/Drama"_s, u"Babel/Drama"_s, u"Pelíšky/Komedie"_s};
    const QStringList edited{u"Babel/Drama"_s, u"Pelíšky/Komedie"_s};
    // Two ways of starting times three causes give six rows. The names are plain C strings because
    // addRow() formats them in the manner of printf.
    for (const auto &[how, name, table] : {std::tuple{Start::Append, "new row", added},
                                           std::tuple{Start::Edit, "edited row", edited}}) {
        QTest::addRow("%s, control's title too long", name)
            << how << u"Nazev"_s << tooLong << false << u"EDatabaseError"_s << u"too long"_s << table;
        QTest::addRow("%s, control's year not a number", name)
            << how << u"Rok"_s << u"devatenáct set"_s << false << u"EDatabaseError"_s << u"not a whole number"_s
            << table;
        // Here the control's text is valid and equals the title already in the field. UpdateData()
        // succeeds without changing the Snapshot, and the failure comes from the engine alone.
        QTest::addRow("%s, engine refuses", name)
            << how << u"Nazev"_s << u"Pelíšky"_s << true << u"EDBEngineError"_s << u"refused"_s << table;
    }
}

void TestQuery::failedPostKeepsRowPending()
{
    QFETCH(Start, how);
    QFETCH(QString, linkField);
    QFETCH(QString, linkText);
    QFETCH(bool, engineRefuses);
    QFETCH(QString, kind);
    QFETCH(QString, fragment);
    QFETCH(QStringList, table);
    CatalogueFixture db({Film{.Nazev = u"Amélie"_s, .Zanr = u"Drama"_s}, Film{.Nazev = u"Babel"_s, .Zanr = u"Drama"_s}});
    // An insert and an update each need a trigger, so that the engine refuses whether the row is
    // new or edited.
    if (engineRefuses)
        db.exec(u"create trigger no_insert before insert on dvd begin select raise(abort, 'refused'); end;"
                u"create trigger no_update before update on dvd begin select raise(abort, 'refused'); end;"_s);
    const QStringList tableBefore = tableTitles(db);
    TQuery q;
    TDataSource source;
    BoundControl edit;
    source.SetDataSet(&q);
    edit.SetDataSource(&source);
    openLive(q);
    start(q, how);
    field(q, u"Nazev"_s)->SetAsString(u"Pelíšky"_s);
    field(q, u"Zanr"_s)->SetAsString(u"Komedie"_s);
    // Set after the fields, so the unsuitable text is only in the control when the Snapshot is
    // taken.
    edit.field = linkField;
    edit.text = linkText;
    const Snapshot before = snapshot(q);

    VERIFY_RAISES(q.Post(), kind, fragment);
    // The row stays pending with the values it had before Post(): what was typed is kept and can
    // be corrected.
    QCOMPARE(snapshot(q), before);
    QCOMPARE(tableTitles(db), tableBefore);

    // Once the cause is gone, the same row is written.
    if (engineRefuses)
        db.exec(u"drop trigger no_insert; drop trigger no_update;"_s);
    // The control now gives a title that fits, whichever field it pointed at before. No new
    // Append() or Edit() is made, so this Post() writes the row kept from the failed one.
    edit.field = u"Nazev"_s;
    edit.text = u"Pelíšky"_s;
    VERIFY_NO_RAISE(q.Post());
    QCOMPARE(q.State(), TDataSetState::dsBrowse);
    QCOMPARE(db.column(u"select nazev || '/' || zanr from dvd order by nazev"_s), table);
}

void TestQuery::closeDropsPendingRow_data()
{
    QTest::addColumn<Start>("how");
    QTest::addColumn<Operation>("close");

    const Operation close([](TQuery &q) { q.Close(); });
    const Operation inactive([](TQuery &q) { q.SetActive(false); });
    // Even an empty line is a change of text, so it closes the query. The text still runs
    // afterwards, which the reopening below needs.
    const Operation newText([](TQuery &q) { q.SQL.Add(u""_s); });
    QTest::newRow("new row, Close") << Start::Append << close;
    QTest::newRow("edited row, Close") << Start::Edit << close;
    QTest::newRow("edited row, Active false") << Start::Edit << inactive;
    QTest::newRow("new row, text changed") << Start::Append << newText;
    QTest::newRow("edited row, text changed") << Start::Edit << newText;
}

// Closing neither saves the pending row nor reports an error. The typed title is gone from the
// query and never reaches the file.
void TestQuery::closeDropsPendingRow()
{
    QFETCH(Start, how);
    QFETCH(Operation, close);
    CatalogueFixture db(titled({u"Amélie"_s, u"Babel"_s}));
    TQuery q;
    TDataSource source;
    BoundControl edit;
    source.SetDataSet(&q);
    edit.SetDataSource(&source);
    openLive(q);
    start(q, how);
    field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);

    close(q);

    QVERIFY(!q.Active());
    QCOMPARE(q.State(), TDataSetState::dsInactive);
    // The bound control has to learn of the closing, or it would go on showing a row that is being
    // edited.
    QCOMPARE(edit.seenState, TDataSetState::dsInactive);
    // Closing must not collect text from controls, since nothing is going to be written.
    QCOMPARE(edit.updates, 0);
    QCOMPARE(tableTitles(db), (QStringList{u"Amélie"_s, u"Babel"_s}));
    q.Open();
    QCOMPARE(resultTitles(q), (QStringList{u"Amélie"_s, u"Babel"_s}));
    QCOMPARE(q.State(), TDataSetState::dsBrowse);
}

void TestQuery::badFieldText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment");  // empty: the field takes the text
    QTest::addColumn<QString>("stored");    // the value in the file after Post

    QTest::newRow("year with letters") << u"Rok"_s << u"19x5"_s << u"not a whole number"_s << u"2000"_s;
    QTest::newRow("year with a decimal point") << u"Rok"_s << u"1975.5"_s << u"not a whole number"_s << u"2000"_s;
    // SMALLINT ends at 32767.
    QTest::newRow("year beyond SMALLINT") << u"Rok"_s << u"40000"_s << u"out of range"_s << u"2000"_s;
    QTest::newRow("year with spaces around") << u"Rok"_s << u" 1975 "_s << u""_s << u"1975"_s;
    // An empty text clears the year to null and is not an error or a zero.
    QTest::newRow("empty year") << u"Rok"_s << u""_s << u""_s << u"NULL"_s;
    QTest::newRow("title one letter too long") << u"Nazev"_s << QString(51, u'a') << u"too long"_s << u"Pelíšky"_s;
    // The limit counts letters and not bytes: 50 times ř is 100 bytes in UTF-8 and still fits.
    QTest::newRow("title of 50 Czech letters") << u"Nazev"_s << QString(50, u'ř') << u""_s << QString(50, u'ř');
    QTest::newRow("bonus flag of two letters") << u"Bonusy"_s << u"AN"_s << u"too long"_s << u"A"_s;
}

void TestQuery::badFieldText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QFETCH(QString, stored);
    CatalogueFixture db({Film{.Nazev = u"Pelíšky"_s, .Bonusy = u"A"_s, .Rok = 2000}});
    TQuery q;
    openLive(q);
    q.Edit();
    const QString before = field(q, name)->AsString();

    if (fragment.isEmpty()) {
        VERIFY_NO_RAISE(field(q, name)->SetAsString(text));
    } else {
        // Checked as separate steps because the message has to name the field as well as the
        // reason.
        const Raised r = raised([&] { field(q, name)->SetAsString(text); });
        QCOMPARE(r.kind, u"EDatabaseError"_s);
        QVERIFY2(r.message.contains(fragment) && r.message.contains(name), qPrintable(r.message));
        // The rejected text has left the old value in place, and the row is still being edited.
        QCOMPARE(field(q, name)->AsString(), before);
        QCOMPARE(q.State(), TDataSetState::dsEdit);
    }
    // After a rejected text this posts the untouched row, so the file keeps the values it had.
    q.Post();
    QCOMPARE(db.column(u"select %1 from dvd"_s.arg(name)), QStringList{stored});
    // Left out for null, for which typeof() does not give "integer".
    if (name == u"Rok"_s && stored != u"NULL"_s)
        QCOMPARE(db.column(u"select typeof(rok) from dvd"_s), QStringList{u"integer"_s});
}

// ---------------------------------------------------------------------------
// Deleting

void TestQuery::deleteRemovesRow_data()
{
    QTest::addColumn<QStringList>("films");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<Operation>("before");  // what happens to the row before Delete
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<int>("recNoAfter");

    const QStringList three{u"Amélie"_s, u"Babel"_s, u"Cesta"_s};
    const Operation browse;
    const Operation editing([](TQuery &q) {
        q.Edit();
        field(q, u"Nazev"_s)->SetAsString(u"Změněno"_s);
    });
    const Operation adding([](TQuery &q) {
        q.Append();
        field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);
    });
    const QStringList withoutB{u"Amélie"_s, u"Cesta"_s};
    // The row after the deleted one moves up into its number, so RecNo stays 1 and Babel becomes
    // current.
    QTest::newRow("first of three") << three << 1 << browse << QStringList{u"Babel"_s, u"Cesta"_s}
                                    << QStringList{u"Babel"_s, u"Cesta"_s} << 1;
    QTest::newRow("middle of three") << three << 2 << browse << withoutB << withoutB << 2;
    // There is no row behind the last one, so the position falls back from 3 to 2.
    QTest::newRow("last of three") << three << 3 << browse << QStringList{u"Amélie"_s, u"Babel"_s}
                                   << QStringList{u"Amélie"_s, u"Babel"_s} << 2;
    QTest::newRow("only row") << QStringList{u"Amélie"_s} << 1 << browse << QStringList{} << QStringList{} << 0;
    // The typed title is dropped and the stored row is deleted.
    QTest::newRow("row being edited") << three << 2 << editing << withoutB << withoutB << 2;
    // Only the pending row goes. Nothing is removed from the table, and the query returns to row
    // 2, where it stood before Append().
    QTest::newRow("new row not yet written") << three << 2 << adding << three << three << 2;
    // Captures nothing, so it finds the file through the working folder, the same place the query
    // reads it from.
    const Operation goneElsewhere([](TQuery &) {
        OtherProgram(QDir::current().filePath(u"dvd.sqlite"_s)).exec(u"delete from dvd where nazev = 'Babel'"_s);
    });
    // The row is already gone from the table, which is what the user wanted: Delete() raises
    // nothing and takes it out of the result.
    QTest::newRow("row another program has deleted") << three << 2 << goneElsewhere << withoutB << withoutB << 2;
    QTest::newRow("new row in an empty result") << QStringList{} << 0 << adding << QStringList{} << QStringList{} << 0;
}

void TestQuery::deleteRemovesRow()
{
    QFETCH(QStringList, films);
    QFETCH(int, recNo);
    QFETCH(Operation, before);
    QFETCH(QStringList, result);
    QFETCH(QStringList, table);
    QFETCH(int, recNoAfter);
    CatalogueFixture db(titled(films));
    TQuery q;
    TDataSource source;
    BoundControl edit;
    source.SetDataSet(&q);
    edit.SetDataSource(&source);
    openLive(q);
    // An empty result is given as 0 and has no row to move to.
    if (recNo > 0)
        q.SetRecNo(recNo);
    if (before)
        before(q);
    // The result is not read again: a row another program adds stays out of it.
    db.insert(titled({u"Bambi"_s}));
    table.append(u"Bambi"_s);
    // A plain sort by character code. It agrees with the Czech order of tableTitles() only because
    // these titles differ early, in unaccented letters.
    table.sort();

    VERIFY_NO_RAISE(q.Delete());

    QCOMPARE(q.State(), TDataSetState::dsBrowse);
    QCOMPARE(edit.seenState, TDataSetState::dsBrowse);
    QCOMPARE(resultTitles(q), result);
    QCOMPARE(q.RecNo(), recNoAfter);
    // RecNo counts from 1 and the list from 0.
    QCOMPARE(nazev(q), recNoAfter ? result.at(recNoAfter - 1) : QString());
    QCOMPARE(q.Bof() && q.Eof(), result.isEmpty());
    QCOMPARE(tableTitles(db), table);
}

void TestQuery::refusedDeleteChangesNothing_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fragment");

    const QString all = u"select * from dvd order by nazev"_s;
    QTest::newRow("closed query") << all << true << QString() << true << u"EDatabaseError"_s << u"closed"_s;
    // The films have no year, so none passes the condition although the table holds three.
    QTest::newRow("empty result") << u"select * from dvd where rok > 3000"_s << true << QString() << false
                                  << u"EDatabaseError"_s << u"no row"_s;
    // The same text as in the live case: only RequestLive decides whether the rows can be changed.
    QTest::newRow("result that cannot be changed")
        << all << false << QString() << false << u"EDatabaseError"_s << u"cannot be changed"_s;
    QTest::newRow("engine refuses")
        << all << true << u"create trigger keep before delete on dvd begin select raise(abort, 'refused'); end"_s
        << false << u"EDBEngineError"_s << u"refused"_s;
}

void TestQuery::refusedDeleteChangesNothing()
{
    QFETCH(QString, sql);
    QFETCH(bool, live);
    QFETCH(QString, trigger);
    QFETCH(bool, closed);
    QFETCH(QString, kind);
    QFETCH(QString, fragment);
    CatalogueFixture db(titled({u"Amélie"_s, u"Babel"_s, u"Cesta"_s}));
    if (!trigger.isEmpty())
        db.exec(trigger);
    TQuery q;
    setText(q, {sql});
    q.RequestLive = live;
    q.Open();
    // Stands on Babel rather than on the first row, so a refused Delete() that reset the position
    // would be noticed.
    if (q.RecordCount() > 0)
        q.Next();
    if (closed)
        q.Close();
    const Snapshot before = snapshot(q);
    const QStringList tableBefore = tableTitles(db);

    VERIFY_RAISES(q.Delete(), kind, fragment);

    QCOMPARE(snapshot(q), before);
    QCOMPARE(tableTitles(db), tableBefore);
}

// ---------------------------------------------------------------------------
// Files that cannot be used as they are

namespace {
// What is at the path when Open() is called. Fresh leaves the fixture's file as it is, so those
// rows test the text of the query instead.
enum class FileSetup { Fresh, Missing, NamedMissing, Folder, RandomBytes, EmptyFile };
}
Q_DECLARE_METATYPE(FileSetup)

void TestQuery::openFailures_data()
{
    QTest::addColumn<FileSetup>("setup");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fragment");

    const QString all = u"select * from dvd"_s;
    QTest::newRow("no file in the working folder")
        << FileSetup::Missing << all << u"EDatabaseError"_s << u"does not exist"_s;
    QTest::newRow("named file missing")
        << FileSetup::NamedMissing << all << u"EDatabaseError"_s << u"does not exist"_s;
    QTest::newRow("folder in place of the file")
        << FileSetup::Folder << all << u"EDatabaseError"_s << u"is not a catalogue file"_s;
    // The engine itself fails to read these bytes, hence the other kind of exception.
    QTest::newRow("random bytes")
        << FileSetup::RandomBytes << all << u"EDBEngineError"_s << u"is not a readable catalogue file"_s;
    // SQLite takes a file of length 0 for a database without tables, so the engine opens it and
    // the missing table is what gets reported.
    QTest::newRow("empty file") << FileSetup::EmptyFile << all << u"EDatabaseError"_s << u"table dvd was not found"_s;
    QTest::newRow("missing table")
        << FileSetup::Fresh << u"select * from filmy"_s << u"EDatabaseError"_s << u"table filmy was not found"_s;
    QTest::newRow("missing column") << FileSetup::Fresh << u"select nazev, reziser from dvd"_s
                                    << u"EDatabaseError"_s << u"no field 'reziser'"_s;
    QTest::newRow("parameter without a value") << FileSetup::Fresh << u"select * from dvd where nazev = :p"_s
                                               << u"EDatabaseError"_s << u"no value was given for parameter 'p'"_s;
    QTest::newRow("not a select") << FileSetup::Fresh << u"delete from dvd"_s << u"EDatabaseError"_s
                                  << u"only a plain select"_s;
    // A text of spaces only counts as no text.
    QTest::newRow("no text") << FileSetup::Fresh << u"  "_s << u"EDatabaseError"_s << u"no text"_s;
    // The first statement is valid by itself; the text is refused as a whole, so the drop never
    // runs.
    QTest::newRow("second statement after the select")
        << FileSetup::Fresh << u"select * from dvd where 1; drop table dvd"_s << u"EDatabaseError"_s
        << u"more than one statement"_s;
}

void TestQuery::openFailures()
{
    QFETCH(FileSetup, setup);
    QFETCH(QString, sql);
    QFETCH(QString, kind);
    QFETCH(QString, fragment);
    CatalogueFixture db(titled({u"Amélie"_s}));
    TQuery q;
    QString path = db.path();
    switch (setup) {
    case FileSetup::Fresh:
        break;
    case FileSetup::Missing:
        QVERIFY(QFile::remove(path));
        break;
    case FileSetup::NamedMissing:
        // A name in the same folder, set through DatabaseName. The fixture's own dvd.sqlite is
        // still there and must not be opened in its place.
        path = QDir(db.dir()).filePath(u"jinde.sqlite"_s);
        q.DatabaseName = path;
        break;
    case FileSetup::Folder:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(db.dir()).mkdir(u"dvd.sqlite"_s));
        break;
    case FileSetup::RandomBytes:
    case FileSetup::EmptyFile: {
        QByteArray bytes;
        quint32 seed = 12345;
        // The loop runs only for RandomBytes and leaves the array empty for EmptyFile. The fixed
        // seed makes the same 8192 bytes on each run, and the unsigned arithmetic wraps at 32
        // bits.
        for (int i = 0; setup == FileSetup::RandomBytes && i < 8192; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes.append(char(seed >> 24));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        break;
    }
    }
    // Taken after the setup and before Open(), so the comparison below shows what Open() did to
    // the path.
    const bool existed = QFileInfo::exists(path);
    // A folder exists but has no bytes to compare, so its content is left out.
    const bool isFile = QFileInfo(path).isFile();
    auto content = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = isFile ? content() : QByteArray();
    setText(q, {sql});
    q.RequestLive = true;

    VERIFY_RAISES(q.Open(), kind, fragment);

    QVERIFY(!q.Active());
    QCOMPARE(q.State(), TDataSetState::dsInactive);
    // Open() may fail after it has begun to look at the table; no fields may be left over from
    // that.
    QCOMPARE(q.FieldCount(), 0);
    QCOMPARE(QFileInfo::exists(path), existed);  // a missing file is never made
    if (isFile)
        QCOMPARE(content(), before);
    // The refused texts include a delete and a drop table, so the film has to be there still.
    if (setup == FileSetup::Fresh)
        QCOMPARE(tableTitles(db), QStringList{u"Amélie"_s});
}

void TestQuery::readOnlyFile_data()
{
    QTest::addColumn<Operation>("prepare");
    QTest::addColumn<Operation>("attempt");

    const Operation post([](TQuery &q) { q.Post(); });
    QTest::newRow("post an edited row") << Operation([](TQuery &q) {
        q.Edit();
        field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);
    }) << post;
    QTest::newRow("post a new row") << Operation([](TQuery &q) {
        q.Append();
        field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);
    }) << post;
    // The first function does nothing but is not empty, since the test calls it without a check.
    QTest::newRow("delete a row") << Operation([](TQuery &) {}) << Operation([](TQuery &q) { q.Delete(); });
}

// A file without write permission can still be opened, read and even edited in memory. The refusal
// comes when Post() or Delete() writes, and it leaves the pending row as it was.
void TestQuery::readOnlyFile()
{
    QFETCH(Operation, prepare);
    QFETCH(Operation, attempt);
    CatalogueFixture db({Film{.Nazev = u"Čelisti"_s, .Popis = u"Žralok"_s}, Film{.Nazev = u"Cesta"_s}});
    const QByteArray file = QFile::encodeName(db.path());

    // A failed check inside this lambda only leaves the lambda; QTest records the failure, and the
    // child process below reads it through currentTestFailed().
    auto checks = [&] {
        // Guards the test itself: if the user could write the file, the refusal expected below
        // would prove nothing.
        QVERIFY2(access(file.constData(), W_OK) != 0, "the file must not be writable here");
        TQuery q;
        VERIFY_NO_RAISE(openLive(q));
        QCOMPARE(resultTitles(q), (QStringList{u"Cesta"_s, u"Čelisti"_s}));
        q.Next();
        QCOMPARE(field(q, u"Popis"_s)->AsString(), u"Žralok"_s);
        prepare(q);
        const Snapshot before = snapshot(q);
        VERIFY_RAISES(attempt(q), u"EDBEngineError"_s, u"read-only"_s);
        QCOMPARE(snapshot(q), before);
    };

    if (geteuid() != 0) {
        QVERIFY(chmod(file.constData(), 0444) == 0);
        checks();
    } else {
        // Root writes any file whatever its permissions: the checks run as nobody.
        QVERIFY(chmod(QFile::encodeName(db.dir()).constData(), 0755) == 0);
        // Set before fork(), while the process still has the right to change the mode.
        QVERIFY(chmod(file.constData(), 0444) == 0);
        // Buffered output would be copied into the child and printed twice.
        fflush(nullptr);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const uid_t nobody = 65534;
            // The order matters. Groups are dropped first and the user last, because after
            // setuid() the process no longer has the right to change its groups.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(3);
            if (access(file.constData(), R_OK) != 0)
                _exit(4);
            // An exception must not travel on into the test runner, which exists in the child as
            // well.
            try {
                checks();
            } catch (...) {
                _exit(2);
            }
            // _exit() does not flush, so the messages of failed checks would be lost.
            fflush(nullptr);
            // Ends the child without running destructors or the remaining tests, which belong to
            // the parent. The codes are 0 passed, 1 a check failed, 2 an exception, 3 no change of
            // user, 4 file not readable.
            _exit(QTest::currentTestFailed() ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // False when a signal ended the child; the exit code has a meaning only after this check.
        QVERIFY2(WIFEXITED(status), "the checks as nobody crashed");
        // Not a failure of the query: nobody may lack access to a folder above the temporary one,
        // so the test is skipped.
        if (WEXITSTATUS(status) == 4)
            QSKIP("the temporary folder cannot be reached by user nobody");
        QVERIFY2(WEXITSTATUS(status) != 3, "cannot become user nobody");
        QVERIFY2(WEXITSTATUS(status) != 2, "the checks as nobody raised an exception");
        QVERIFY2(WEXITSTATUS(status) == 0, "the checks as nobody failed (see above)");
    }
    QCOMPARE(tableTitles(db), (QStringList{u"Cesta"_s, u"Čelisti"_s}));
}

void TestQuery::lockedByAnotherProgram_data()
{
    QTest::addColumn<Start>("how");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("table");

    QTest::newRow("new row, the other program commits")
        << Start::Append << u"commit"_s << QStringList{u"Amélie"_s, u"Babel"_s, u"Cizí"_s, u"Nový"_s};
    QTest::newRow("new row, the other program rolls back")
        << Start::Append << u"rollback"_s << QStringList{u"Amélie"_s, u"Babel"_s, u"Nový"_s};
    QTest::newRow("edited row, the other program commits")
        << Start::Edit << u"commit"_s << QStringList{u"Babel"_s, u"Cizí"_s, u"Nový"_s};
    QTest::newRow("edited row, the other program rolls back")
        << Start::Edit << u"rollback"_s << QStringList{u"Babel"_s, u"Nový"_s};
}

// While another program holds the write lock, Post() fails after the wait and keeps the row
// pending, so that the same row can be saved once the lock is gone.
void TestQuery::lockedByAnotherProgram()
{
    QFETCH(Start, how);
    QFETCH(QString, end);
    QFETCH(QStringList, table);
    CatalogueFixture db(titled({u"Amélie"_s, u"Babel"_s}));
    const BusyTimeout shortWait(100);
    OtherProgram other(db.path());
    // Takes SQLite's write lock at once, not at the first change. Others can still read.
    other.exec(u"begin immediate"_s);
    other.exec(u"insert into dvd (Nazev) values ('Cizí')"_s);

    TQuery q;
    VERIFY_NO_RAISE(openLive(q));  // reading still works
    // Cizí is inserted but not committed, so the query doesn't see it.
    QCOMPARE(resultTitles(q), (QStringList{u"Amélie"_s, u"Babel"_s}));
    start(q, how);
    field(q, u"Nazev"_s)->SetAsString(u"Nový"_s);
    const Snapshot before = snapshot(q);

    QElapsedTimer waited;
    waited.start();
    // Gives up after the 100 ms set above. The limit of 1500 ms below leaves room for a slow
    // machine.
    VERIFY_RAISES(q.Post(), u"EDBEngineError"_s, u"in use by another program"_s);
    QVERIFY2(waited.elapsed() < 1500, "the short wait set for the test was not used");
    QCOMPARE(snapshot(q), before);

    other.exec(end);
    // The same pending row, posted again. After a commit the table holds Cizí next to Nový; after
    // a rollback it holds only Nový.
    VERIFY_NO_RAISE(q.Post());
    QCOMPARE(q.State(), TDataSetState::dsBrowse);
    QCOMPARE(nazev(q), u"Nový"_s);
    QCOMPARE(tableTitles(db), table);
}

// ---------------------------------------------------------------------------
// Searching and order

void TestQuery::searchValuesAreBound_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");

    const QString like = u"nazev like :p"_s;
    const QString equal = u"nazev = :p"_s;
    // Built from a character, as a string literal would be hard to read with a NUL in it.
    const QString nul(1, QChar(0));
    const QStringList all{u"\"Tenkrát\" na Západě"_s, u"100% Wolf"_s, u"Čelisti"_s,
                          u"Ocean's Eleven"_s, u"Pan Tau"_s, u"Pelíšky"_s};
    QTest::newRow("apostrophe") << like << u"%'%"_s << QStringList{u"Ocean's Eleven"_s};
    QTest::newRow("double quotes") << like << u"%\"%"_s << QStringList{u"\"Tenkrát\" na Západě"_s};
    QTest::newRow("exact title with an apostrophe") << equal << u"Ocean's Eleven"_s << QStringList{u"Ocean's Eleven"_s};
    // Pasted into the text, this value would make the condition true for each row. Bound, it is
    // just a title that no film has.
    QTest::newRow("quote that would end an SQL string") << like << u"x' or '1'='1"_s << QStringList{};
    QTest::newRow("statement after a quote") << equal << u"'; drop table dvd; --"_s << QStringList{};
    QTest::newRow("percent is any run") << like << u"100%"_s << QStringList{u"100% Wolf"_s};
    QTest::newRow("lone percent") << like << u"%"_s << all;
    QTest::newRow("underscore is any one letter") << like << u"Pan_Tau"_s << QStringList{u"Pan Tau"_s};
    // Matches a title of exactly one letter, and there is none.
    QTest::newRow("lone underscore") << like << u"_"_s << QStringList{};
    // The NUL belongs to the value. Cut off there, the pattern would be "Čel%" and would find
    // Čelisti.
    QTest::newRow("NUL after a percent") << like << u"Čel%"_s + nul << QStringList{};
    QTest::newRow("NUL at the end of an exact title") << equal << u"Čelisti"_s + nul << QStringList{};
    // 1 << 20 is 1048576 letters. The search has to finish and find nothing, without an error
    // about the length.
    QTest::newRow("megabyte of letters") << like << u"%"_s + QString(1 << 20, u'a') + u"%"_s << QStringList{};
    // A run of percent signs means the same as one, so the whole table is found.
    QTest::newRow("megabyte of percent signs") << like << QString(1 << 20, u'%') << all;
    QTest::newRow("megabyte exact title") << equal << QString(1 << 20, u'x') << QStringList{};
}

void TestQuery::searchValuesAreBound()
{
    QFETCH(QString, condition);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    const QStringList all{u"Čelisti"_s, u"Ocean's Eleven"_s, u"\"Tenkrát\" na Západě"_s,
                          u"100% Wolf"_s, u"Pan Tau"_s, u"Pelíšky"_s};
    CatalogueFixture db(titled(all));
    const QStringList tableBefore = tableTitles(db);
    TQuery q;
    // Only the condition, fixed in the data rows, becomes part of the text. The value goes in
    // through the parameter.
    setText(q, {u"select * from dvd"_s, u"where "_s + condition, u"order by nazev"_s});
    q.ParamByName(u"p"_s).SetAsString(value);
    q.Open();

    QStringList found = resultTitles(q);
    // Both lists are sorted the same way, so only the set of titles counts here; orderIsCzech()
    // checks the order.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    q.Close();
    QCOMPARE(tableTitles(db), tableBefore);
}

void TestQuery::likeIgnoresCaseAndDiacritics_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");  // in Czech order

    const QString like = u"nazev like :p"_s;
    QTest::newRow("without diacritics") << like << u"zivot%"_s << QStringList{u"Životopisný film"_s};
    QTest::newRow("capitals without diacritics") << like << u"CELISTI"_s << QStringList{u"Čelisti"_s};
    // The value is compared without its diacritics, so it acts as "c%". Like also sees Ch as C
    // followed by h, although sorting puts Chobotnice behind the titles in H.
    QTest::newRow("č finds C, Č and Ch")
        << like << u"č%"_s << QStringList{u"Cesta"_s, u"Čelisti"_s, u"Chobotnice"_s};
    QTest::newRow("Cyrillic capitals") << like << u"ЖИЗНЬ"_s << QStringList{u"Жизнь"_s};
    QTest::newRow("Greek capitals") << like << u"ΟΔΥΣΣΕΙΑ"_s << QStringList{u"Οδύσσεια"_s};
    // Č takes two bytes in UTF-8 but one underscore.
    QTest::newRow("underscore is one letter, not one byte") << like << u"_elisti"_s << QStringList{u"Čelisti"_s};
    QTest::newRow("two underscores for one letter") << like << u"__elisti"_s << QStringList{};
    // Ďábel is found because á counts as a.
    QTest::newRow("percent inside") << like << u"%a%"_s << QStringList{u"Cesta"_s, u"Ďábel"_s, u"Hra"_s};
    QTest::newRow("no percent, no part match") << like << u"elisti"_s << QStringList{};
    QTest::newRow("lone percent skips the title that is null")
        << like << u"%"_s
        << QStringList{u"Cesta"_s, u"Čelisti"_s, u"Ďábel"_s, u"Dům"_s, u"Hra"_s,
                       u"Chobotnice"_s, u"Životopisný film"_s, u"Οδύσσεια"_s, u"Жизнь"_s};
    // Null not like a pattern is null as well, not true. The others left out are Cesta, Čelisti,
    // Ďábel and Chobotnice, which contain an e.
    QTest::newRow("not like skips the title that is null")
        << u"nazev not like :p"_s << u"%e%"_s
        << QStringList{u"Dům"_s, u"Hra"_s, u"Životopisný film"_s, u"Οδύσσεια"_s, u"Жизнь"_s};
    // Two films have a genre. One of them has no title, is shown as NULL and sorts first.
    QTest::newRow("null genre never matches")
        << u"zanr like :p"_s << u"%"_s << QStringList{u"NULL"_s, u"Čelisti"_s};
}

void TestQuery::likeIgnoresCaseAndDiacritics()
{
    QFETCH(QString, condition);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QList<Film> films = titled({u"Životopisný film"_s, u"Chobotnice"_s, u"Dům"_s, u"Жизнь"_s, u"Hra"_s,
                                u"Οδύσσεια"_s, u"Cesta"_s, u"Ďábel"_s});
    films.append(Film{.Nazev = u"Čelisti"_s, .Zanr = u"Horor"_s});
    // The film whose title is null.
    films.append(Film{.Zanr = u"bez názvu"_s});
    CatalogueFixture db(films);
    TQuery q;
    setText(q, {u"select * from dvd"_s, u"where "_s + condition, u"order by nazev"_s});
    q.ParamByName(u"p"_s).SetAsString(value);
    q.Open();

    QCOMPARE(resultTitles(q), expected);
}

void TestQuery::orderIsCzech_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("expected");

    // Č, Ř and Ž are letters of their own, so Rum comes before Řeka and Zub before Žába. Ch is one
    // letter between H and I. Ď only differs from D when all else is equal, so Ďábel comes before
    // Dům by its second letter.
    const QStringList czech{u"Cesta"_s, u"Čelisti"_s, u"Ďábel"_s, u"Dům"_s, u"Hra"_s, u"Chobotnice"_s,
                            u"Ivan"_s, u"Rum"_s, u"Řeka"_s, u"Zub"_s, u"Žába"_s};
    // An exact mirror is expected because no two titles are equal.
    QStringList reversed(czech.crbegin(), czech.crend());
    QTest::newRow("ascending") << u"order by nazev"_s << czech;
    QTest::newRow("descending") << u"order by nazev desc"_s << reversed;
}

void TestQuery::orderIsCzech()
{
    QFETCH(QString, order);
    QFETCH(QStringList, expected);
    CatalogueFixture db(titled({u"Hra"_s, u"Žába"_s, u"Dům"_s, u"Řeka"_s, u"Chobotnice"_s, u"Čelisti"_s, u"Zub"_s,
                                u"Ďábel"_s, u"Ivan"_s, u"Cesta"_s, u"Rum"_s}));
    TQuery q;
    setText(q, {u"select * from dvd"_s, order});
    q.Open();
    QCOMPARE(resultTitles(q), expected);
}

// Makes a main() with QCoreApplication, so the tests run without a display. The include after it
// brings in the moc code that a Q_OBJECT class declared in a source file needs.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"

/*
 * Checks text matching and Czech ordering at two levels: the functions called directly on UTF-8
 * bytes, and LIKE as an SQLite connection runs it once the catalogue's functions are registered.
 * Qt Test runs a slot once for each row that its _data slot adds, so a new case is a new row and
 * the checking code stays as it is. The sort test then puts the comparison to work as the
 * predicate of std::sort on a whole list.
 */
#include "data/textfold.h"

#include <QTest>

#include <algorithm>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

class TestTextFold : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void likeMatch_data();
    void likeMatch();
    void likeInSql_data();
    void likeInSql();
    void czechCompare_data();
    void czechCompare();
    void czechSort();
};

void TestTextFold::likeMatch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("matches");

    // Case and diacritics
    QTest::newRow("without diacritics finds with") << u"zivot%"_s << u"Životopisný"_s << true;
    QTest::newRow("small č finds capital Č") << u"č"_s << u"Č"_s << true;
    QTest::newRow("capitals without diacritics") << u"CELISTI"_s << u"Čelisti"_s << true;
    QTest::newRow("diacritics in the pattern") << u"ŽIVOTOPISNÝ"_s << u"zivotopisny"_s << true;
    QTest::newRow("different letter stays different") << u"celisti"_s << u"delisti"_s << false;
    // Ł has no Unicode decomposition into L and a mark, unlike ó and ź, so dropping combining
    // marks alone would not make this match.
    QTest::newRow("letters with a stroke") << u"lodz"_s << u"Łódź"_s << true;
    QTest::newRow("Cyrillic case") << u"ЖИЗНЬ"_s << u"жизнь"_s << true;
    QTest::newRow("Cyrillic different letters") << u"жизнь"_s << u"жизня"_s << false;
    // Capital Σ lowers to σ while the text ends in ς, so both must fold to one letter.
    QTest::newRow("Greek case, accent and final sigma") << u"ΟΔΥΣΣΕΑΣ"_s << u"Οδυσσέας"_s << true;

    // '_' is one character
    QTest::newRow("underscore for a two-byte letter") << u"_elisti"_s << u"Čelisti"_s << true;
    // Č is two bytes in UTF-8; a matcher that let an underscore take one byte would accept this.
    QTest::newRow("two underscores for one letter") << u"__elisti"_s << u"Čelisti"_s << false;
    QTest::newRow("underscore for a letter beyond 16 bits") << u"a_b"_s << u"a😀b"_s << true;
    QTest::newRow("underscore needs a character") << u"Čelisti_"_s << u"Čelisti"_s << false;
    // The pattern needs at least two characters: the first underscore takes the "a" and nothing is
    // left for the second.
    QTest::newRow("underscores around a percent") << u"_%_"_s << u"a"_s << false;
    QTest::newRow("underscores around a percent, two letters") << u"_%_"_s << u"ab"_s << true;

    // '%' is any run, the rest is anchored
    QTest::newRow("percent on both sides") << u"%lis%"_s << u"Čelisti"_s << true;
    QTest::newRow("percent for an empty run") << u"Čel%isti"_s << u"Čelisti"_s << true;
    QTest::newRow("lone percent, empty text") << u"%"_s << u""_s << true;
    QTest::newRow("no percent: no match of a part") << u"elisti"_s << u"Čelisti"_s << false;
    QTest::newRow("no percent: start must match") << u"Čelist"_s << u"Čelisti"_s << false;
    QTest::newRow("empty pattern, empty text") << u""_s << u""_s << true;
    QTest::newRow("empty pattern, some text") << u""_s << u"a"_s << false;
    QTest::newRow("start and end cannot share a letter") << u"a%a"_s << u"a"_s << false;
    // "ab" uses up the first two letters of "aba", and the "a" left over cannot hold "ba".
    QTest::newRow("middle parts cannot overlap") << u"%ab%ba%"_s << u"aba"_s << false;
    QTest::newRow("middle parts in order") << u"%ab%ba%"_s << u"abba"_s << true;
    QTest::newRow("middle parts out of order") << u"%ba%ab%"_s << u"abba"_s << false;
    // From the first letter "aab" fails on the third "a". The search must go on from the second
    // letter, not from where the match broke off, to find it.
    QTest::newRow("middle part after a false start") << u"%aab%"_s << u"aaab"_s << true;
    QTest::newRow("end part after a false start") << u"%aab"_s << u"aaab"_s << true;

    // No escape character
    QTest::newRow("backslash is a letter") << u"a\\%"_s << u"a\\bc"_s << true;
    QTest::newRow("backslash does not make % literal") << u"100\\%"_s << u"100%"_s << false;
}

void TestTextFold::likeMatch()
{
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(bool, matches);
    QCOMPARE(data::likeMatch(pattern.toUtf8(), subject.toUtf8()), matches);
}

// LIKE as SQLite runs it with the catalogue's functions registered.
void TestTextFold::likeInSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("result");  // "NULL" for null

    QTest::newRow("match") << u"select 'Čelisti' like '_ELISTI'"_s << u"1"_s;
    QTest::newRow("no match") << u"select 'Čelisti' like 'Cesta'"_s << u"0"_s;
    QTest::newRow("null text") << u"select null like '%'"_s << u"NULL"_s;
    QTest::newRow("null pattern") << u"select 'Čelisti' like null"_s << u"NULL"_s;
    QTest::newRow("not like with null text") << u"select null not like 'x'"_s << u"NULL"_s;
    QTest::newRow("number as text") << u"select 1975 like '19%'"_s << u"1"_s;
    // The C++ literal gives SQL a single backslash, which SQLite keeps as a plain character, so
    // LIKE looks for a backslash after "100" and finds "%".
    QTest::newRow("backslash without ESCAPE") << u"select '100%' like '100\\%'"_s << u"0"_s;
    QTest::newRow("ESCAPE given") << u"select '100%' like '100!%' escape '!'"_s << u"1"_s;
    QTest::newRow("ESCAPE given, escaped % is no wildcard") << u"select '1000' like '100!%' escape '!'"_s << u"0"_s;
}

void TestTextFold::likeInSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, result);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    // This has to come before the statement is prepared, since SQLite binds LIKE to its function
    // then; the built-in one ignores case for ASCII letters only.
    data::registerCatalogueFunctions(db);
    sqlite3_stmt *stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    // LIKE gives an integer, which sqlite3_column_text turns into "1" or "0". The text belongs to
    // the statement, so it is copied into a QString before the statement is finalized.
    const QString value = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                              ? u"NULL"_s
                              : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // A failed QCOMPARE returns from the slot, so this one waits until the statement and the
    // database are closed.
    QCOMPARE(value, result);
}

void TestTextFold::czechCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");  // sign of compare(a, b); 0 equal, 2 any but 0

    QTest::newRow("C before Č") << u"Cesta"_s << u"Čelisti"_s << -1;
    QTest::newRow("Č before D") << u"Čelisti"_s << u"Ďábel"_s << -1;
    QTest::newRow("Ď sorts as D") << u"Ďábel"_s << u"Dům"_s << -1;
    // "Ch" is a letter of its own between h and i; comparing letter by letter would put C, and so
    // "Chobotnice", before "Hra".
    QTest::newRow("h before ch") << u"Hra"_s << u"Chobotnice"_s << -1;
    QTest::newRow("ch before i") << u"Chobotnice"_s << u"Ivan"_s << -1;
    QTest::newRow("CH in capitals before i") << u"CHOBOTNICE"_s << u"Ivan"_s << -1;
    QTest::newRow("r before ř") << u"Rum"_s << u"Řeka"_s << -1;
    QTest::newRow("z before ž") << u"Zub"_s << u"Žába"_s << -1;
    QTest::newRow("shorter first") << u"Dům"_s << u"Dům a zahrada"_s << -1;
    QTest::newRow("the same text") << u"Čelisti"_s << u"Čelisti"_s << 0;
    QTest::newRow("case only still ordered") << u"čelisti"_s << u"Čelisti"_s << 2;
    // A comparison that stopped at the first NUL, as C strings do, would call these equal.
    QTest::newRow("a trailing NUL still differs") << u"Čelisti"_s << u"Čelisti"_s + QChar(0) << 2;
}

void TestTextFold::czechCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const int ab = data::czechCompare(a.toUtf8(), b.toUtf8());
    const int ba = data::czechCompare(b.toUtf8(), a.toUtf8());
    // Here only a difference is required, not its direction; otherwise the result is cut down to
    // its sign, as its size carries no meaning.
    if (order == 2)
        QVERIFY(ab != 0);
    else
        QCOMPARE((ab > 0) - (ab < 0), order);
    // Swapped texts give the opposite order, or SQLite's sorting breaks.
    QCOMPARE((ba > 0) - (ba < 0), -((ab > 0) - (ab < 0)));
}

void TestTextFold::czechSort()
{
    const QStringList czech{u"Cesta"_s, u"Čelisti"_s, u"Ďábel"_s, u"Dům"_s, u"Hra"_s, u"Chobotnice"_s, u"Ivan"_s};
    std::vector<QByteArray> titles;
    for (const QString &t : czech)
        titles.push_back(t.toUtf8());
    // Gives a fixed mixed order, neither ascending nor descending: reversed, the list runs from
    // Ivan to Cesta, and rotating by three makes it Dům, Ďábel, Čelisti, Cesta, Ivan, Chobotnice,
    // Hra.
    std::reverse(titles.begin(), titles.end());
    std::rotate(titles.begin(), titles.begin() + 3, titles.end());
    std::sort(titles.begin(), titles.end(),
              [](const QByteArray &a, const QByteArray &b) { return data::czechCompare(a, b) < 0; });
    QStringList sorted;
    for (const QByteArray &t : titles)
        sorted.append(QString::fromUtf8(t));
    QCOMPARE(sorted, czech);
}

QTEST_GUILESS_MAIN(TestTextFold)
#include "tst_textfold.moc"

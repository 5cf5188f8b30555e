// TQuery reads rows on demand, a block at a time, through a small cache: in
// rowid order by scanning a range, in any other order row by row. Whatever the
// order of the result and of the reading, every row must read as the table
// holds it, and a row another program deleted must read as empty.

#include "data/query.h"
#include "fixture.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr int kFilms = 700;  // several blocks and more than the cache holds

QList<Film> films()
{
    QList<Film> list;
    for (int i = 0; i < kFilms; ++i) {
        Film f;
        f.Nazev = QStringLiteral("Žluťoučký kůň %1").arg(i, 3, 10, QLatin1Char('0'));
        f.Zanr = i % 5 ? QStringLiteral("Komedie") : QString();
        f.Rok = i % 9 ? QVariant(1930 + (i * 37) % 96) : QVariant();
        f.Bonusy = i % 2 ? QStringLiteral("+") : QStringLiteral("-");
        f.Herci = i % 4 ? QStringLiteral("Herec %1, Herečka %2").arg(i).arg(i * 3) : QString();
        f.Popis = QStringLiteral("Popis ").repeated(1 + i % 50);
        list.append(f);
    }
    return list;
}

// One field as SQLite's quote() writes it.
QString quoted(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString currentRow(const TQuery &q)
{
    QStringList fields;
    for (int i = 0; i < q.FieldCount(); ++i)
        fields.append(quoted(q.Fields(i)->Value()));
    return fields.join(QLatin1Char('|'));
}

// The rows `select` gives, each as its columns quoted and joined.
QStringList expectedRows(const CatalogueFixture &db, const QString &columns, const QString &tail)
{
    QStringList quotedColumns;
    for (const QString &c : columns.split(QStringLiteral(", ")))
        quotedColumns.append(QStringLiteral("quote(%1)").arg(c));
    return db.column(QStringLiteral("select %1 from dvd %2").arg(quotedColumns.join(QStringLiteral(" || '|' || ")), tail));
}

const QString kAllColumns = QStringLiteral(
    "Nazev, Zanr, Zvuk, Zvuk2, Zvuk3, Bonusy, Rok, Jmenovka_DVD, Popiska_obalu, Popis, Herci, Pujceno");

} // namespace

class TestRowReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryRowAsTheTableHoldsIt_data();
    void readsEveryRowAsTheTableHoldsIt();
    void rowsDeletedByAnotherProgramReadEmpty_data();
    void rowsDeletedByAnotherProgramReadEmpty();
    void aPostedRowReadsWithItsNewValues();
};

void TestRowReading::readsEveryRowAsTheTableHoldsIt_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("tail");  // where and order, the same for the query and the check
    QTest::newRow("rowid order") << kAllColumns << QString();
    QTest::newRow("title order") << kAllColumns << QStringLiteral("order by Nazev desc");
    QTest::newRow("rowid order with gaps") << kAllColumns << QStringLiteral("where Rok > 1990");
    QTest::newRow("rowid descending") << kAllColumns << QStringLiteral("order by rowid desc");
    QTest::newRow("some columns, long text among them")
        << QStringLiteral("Herci, Rok, Nazev") << QStringLiteral("where Zanr is null or Rok < 1950");
}

void TestRowReading::readsEveryRowAsTheTableHoldsIt()
{
    QFETCH(QString, columns);
    QFETCH(QString, tail);
    CatalogueFixture db(films());
    // Without an order the table gives rows by rowid; the check says so outright.
    const QStringList expected =
        expectedRows(db, columns, tail.contains(QStringLiteral("order")) ? tail : tail + QStringLiteral(" order by rowid"));
    QVERIFY(expected.size() > 100);

    TQuery q;
    q.SQL.Add(QStringLiteral("select %1 from dvd %2").arg(columns == kAllColumns ? QStringLiteral("*") : columns, tail));
    q.Open();
    QCOMPARE(q.RecordCount(), expected.size());
    for (q.First(); !q.Eof(); q.Next())
        QCOMPARE(currentRow(q), expected[q.RecNo() - 1]);
    for (q.Last(); !q.Bof(); q.Prior())
        QCOMPARE(currentRow(q), expected[q.RecNo() - 1]);
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        q.SetRecNo(1 + int(random.bounded(quint32(expected.size()))));
        QCOMPARE(currentRow(q), expected[q.RecNo() - 1]);
    }
}

void TestRowReading::rowsDeletedByAnotherProgramReadEmpty_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("rowid order") << QString();
    QTest::newRow("title order") << QStringLiteral("order by Nazev desc");
}

void TestRowReading::rowsDeletedByAnotherProgramReadEmpty()
{
    QFETCH(QString, order);
    CatalogueFixture db(films());
    const QStringList expected = expectedRows(db, kAllColumns, order.isEmpty() ? QStringLiteral("order by rowid") : order);
    TQuery q;
    q.SQL.Add(QStringLiteral("select * from dvd ") + order);
    q.Open();
    // The first row is read before the deletions, the next ones after them.
    QCOMPARE(currentRow(q), expected[0]);
    OtherProgram other(db.path());
    other.exec(QStringLiteral("delete from dvd where rowid % 7 = 3 or rowid between 250 and 390"));

    const QStringList gone = db.column(QStringLiteral("select quote(Nazev) from dvd"));
    const QString empty = QStringList(12, QStringLiteral("NULL")).join(QLatin1Char('|'));
    int emptyRows = 0;
    for (q.First(), q.Next(); !q.Eof(); q.Next()) {
        const QString &row = expected[q.RecNo() - 1];
        const bool deleted = !gone.contains(row.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(currentRow(q), deleted ? empty : row);
        emptyRows += deleted;
    }
    QCOMPARE(emptyRows, kFilms - int(gone.size()));
}

void TestRowReading::aPostedRowReadsWithItsNewValues()
{
    CatalogueFixture db(films());
    TQuery q;
    q.RequestLive = true;
    q.SQL.Add(QStringLiteral("select * from dvd"));
    q.Open();
    q.SetRecNo(300);
    QCOMPARE(currentRow(q), expectedRows(db, kAllColumns, QStringLiteral("order by rowid"))[299]);
    q.Edit();
    q.FieldByName(QStringLiteral("Rok"))->SetAsString(QStringLiteral("2001"));
    q.FieldByName(QStringLiteral("Herci"))->SetAsString(QStringLiteral("Nový herec"));
    q.Post();
    const QStringList expected = expectedRows(db, kAllColumns, QStringLiteral("order by rowid"));
    QVERIFY(expected[299].contains(QStringLiteral("|2001|")));
    for (const int recNo : {299, 300, 301, 300}) {
        q.SetRecNo(recNo);
        QCOMPARE(currentRow(q), expected[recNo - 1]);
    }
}

QTEST_GUILESS_MAIN(TestRowReading)
#include "tst_row_reading.moc"

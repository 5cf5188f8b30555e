/*
 * Runs the catalogue tool as a separate process, reads the file it made through TQuery to check
 * the sample films, then runs the tool again on the same path and compares the bytes.
 */
#include "data/query.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The tool the README's run command makes dvd.sqlite with.
class TestNewCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makesTheSampleCatalogueOnce();
};

void TestNewCatalogue::makesTheSampleCatalogueOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dvd.sqlite"));
    // The path to create comes first, then the schema, then the sample films.
    const QStringList args = {path, QStringLiteral(VIDORAK_SCHEMA), QStringLiteral(VIDORAK_SAMPLE)};
    QCOMPARE(QProcess::execute(QStringLiteral(NEWCATALOGUE_TOOL), args), 0);

    TQuery q;
    q.DatabaseName = path;
    q.SQL.Add(QStringLiteral("select * from dvd order by nazev"));
    q.Open();
    QCOMPARE(q.RecordCount(), 12);
    // Ordered by title, Amadeus is the first row, where Open() leaves the query.
    QCOMPARE(q.FieldByName(QStringLiteral("Nazev"))->AsString(), QStringLiteral("Amadeus"));
    q.Close();

    // An existing catalogue is never written over.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QVERIFY(QProcess::execute(QStringLiteral(NEWCATALOGUE_TOOL), args) != 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

QTEST_GUILESS_MAIN(TestNewCatalogue)
#include "tst_newcatalogue.moc"

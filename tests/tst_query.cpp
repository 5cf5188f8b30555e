#include "data/errors.h"
#include "data/query.h"
#include "fixture.h"

#include <QTest>

class TestQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnFirstRow();
};

void TestQuery::opensOnFirstRow()
{
    CatalogueFixture db({Film{.Nazev = QStringLiteral("Čelisti"), .Rok = 1975, .Herci = QStringLiteral("Roy Scheider")},
                         Film{.Nazev = QStringLiteral("Cesta")}});
    TQuery q;
    q.SQL.Add(QStringLiteral("select * from dvd"));
    q.SQL.Add(QStringLiteral("order by nazev"));
    q.Open();
    QCOMPARE(q.RecordCount(), 2);
    QCOMPARE(q.FieldByName(QStringLiteral("Nazev"))->AsString(), QStringLiteral("Cesta"));
    q.Next();
    QCOMPARE(q.FieldByName(QStringLiteral("nazev"))->AsString(), QStringLiteral("Čelisti"));
    QCOMPARE(q.FieldByName(QStringLiteral("Herci"))->DisplayText(), QStringLiteral("(MEMO)"));
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"

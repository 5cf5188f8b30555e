// czechCompare, the CZECH collation, against Qt's Czech collator (ICU) as the
// oracle: every order it gives, decided quickly or by the collator, must be the
// collator's; texts the collator finds equal are still kept apart, one way.

#include "data/textfold.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

// The collator's order: -1, 1, or 0 for texts it finds equal.
int collatorOrder(const QString &a, const QString &b)
{
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return sign(collator.compare(a, b));
}

int ours(const QString &a, const QString &b)
{
    return sign(data::czechCompare(a.toUtf8(), b.toUtf8()));
}

} // namespace

class TestCzechCollation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortsInCzechOrder();
    void agreesWithTheCollator_data();
    void agreesWithTheCollator();
};

void TestCzechCollation::sortsInCzechOrder()
{
    // Each title sorts before every one after it.
    const QStringList ordered = {
        QStringLiteral(" úvodem"),  QStringLiteral("007"),      QStringLiteral("2001"),
        QStringLiteral("Cesta"),    QStringLiteral("cesta"),    QStringLiteral("Cesta do pravěku"),
        QStringLiteral("Cestář"),   QStringLiteral("Čelisti"),  QStringLiteral("Ďábel"),
        QStringLiteral("Dum"),      QStringLiteral("Dům"),      QStringLiteral("Hra"),
        QStringLiteral("Hrací"),    QStringLiteral("Hrad"),     QStringLiteral("Chobotnice"),
        QStringLiteral("CHOBOTNICE z II. patra"), QStringLiteral("Ihned"), QStringLiteral("Rok"),
        QStringLiteral("Řeka"),     QStringLiteral("Sen"),      QStringLiteral("Šakalí léta"),
        QStringLiteral("Vlak"),     QStringLiteral("Wall-E"),   QStringLiteral("Zima"),
        QStringLiteral("Žena"),
    };
    for (qsizetype i = 0; i < ordered.size(); ++i)
        for (qsizetype j = 0; j < ordered.size(); ++j)
            QVERIFY2(ours(ordered[i], ordered[j]) == sign(int(i - j)),
                     qPrintable(ordered[i] + QStringLiteral(" / ") + ordered[j]));
}

void TestCzechCollation::agreesWithTheCollator_data()
{
    QTest::addColumn<QString>("alphabet");
    // Czech letters with "ch" in every case, then their neighbours: spaces,
    // digits, punctuation, letters the quick order does not know, accents
    // written apart (decomposed), an ignorable control character.
    QTest::newRow("czech") << QStringLiteral("aáAÁbcčCČdďDĎeéěEÉĚhHiíIÍnňoóOÓrřRŘsšSŠtťuúůUÚŮyýYÝzžZŽ");
    QTest::newRow("ch") << QStringLiteral("cChHcchhiI");
    QTest::newRow("space and digits") << QStringLiteral("aA cCh 019");
    QTest::newRow("punctuation") << QStringLiteral("aCh:,-!.–'\"()a");
    QTest::newRow("other letters") << QStringLiteral("aäAÅoöøOuüsßlłLdđnñcçeæœ");
    QTest::newRow("decomposed accents") << QStringLiteral("abcC\u030Cčhs\u030Cšr\u030Cřa\u0301áe\u030Cěu\u030Aů");
    QTest::newRow("ignorable control") << QStringLiteral("aAb\u0001");
    QTest::newRow("ignorable and tab") << QStringLiteral("abAB\u0001\tc");
}

void TestCzechCollation::agreesWithTheCollator()
{
    QFETCH(QString, alphabet);
    QRandomGenerator random(20261219);
    const auto randomText = [&](int maxLength) {
        QString text;
        const int length = int(random.bounded(maxLength + 1));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        // Shared beginnings make the texts differ late as well as early.
        const QString common = randomText(4);
        const QString a = common + randomText(4);
        const QString b = common + randomText(4);
        const int order = ours(a, b);
        const int expected = collatorOrder(a, b);
        const QString pair = a + QStringLiteral(" / ") + b;
        if (expected != 0)
            QVERIFY2(order == expected, qPrintable(pair));
        else if (a.toUtf8() == b.toUtf8())
            QVERIFY2(order == 0, qPrintable(pair));
        else
            QVERIFY2(order != 0 && ours(b, a) == -order, qPrintable(pair));
    }
}

QTEST_GUILESS_MAIN(TestCzechCollation)
#include "tst_czech_collation.moc"

// A program adding and deleting rows through TQuery is killed with SIGKILL at
// random moments, round after round on the same file. After every kill the file
// must pass SQLite's integrity check and hold exactly the changes whose calls
// returned; the one call in flight may have happened or not.

#include "durability_film.h"
#include "fixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <optional>

namespace {

constexpr int kRounds = 40;

// One write the child announced: an added row (with all it holds) or a deleted title.
struct Change {
    bool insert = false;
    QString title;
    DurableFilm film;
};

std::optional<Change> parseChange(const QString &text)
{
    if (text.startsWith(QStringLiteral("insert "))) {
        const QStringList parts = text.split(QLatin1Char(' '));
        if (parts.size() != 3)
            return std::nullopt;
        Change change{true, {}, durableFilm(parts[1].toInt(), parts[2].toInt())};
        change.title = change.film.nazev;
        return change;
    }
    if (text.startsWith(QStringLiteral("delete ")))
        return Change{false, text.mid(7), {}};
    return std::nullopt;
}

// A row as the check below reads it from the file: every column, the ones the
// child never sets counted as how many of them are not null.
QString rowText(const QString &title, const DurableFilm &film)
{
    return QStringList{title, QString::number(film.rok), film.herci, film.popis, QStringLiteral("0")}
        .join(QLatin1Char('|'));
}

const QString kRowsSql = QStringLiteral(
    "select Nazev || '|' || Rok || '|' || Herci || '|' || Popis || '|' || "
    "((Zanr is not null) + (Zvuk is not null) + (Zvuk2 is not null) + (Zvuk3 is not null) + "
    "(Bonusy is not null) + (Jmenovka_DVD is not null) + (Popiska_obalu is not null) + "
    "(Pujceno is not null)) from dvd");

} // namespace

class TestDurability : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsExactlyTheReturnedChangesAcrossKills();
};

void TestDurability::keepsExactlyTheReturnedChangesAcrossKills()
{
    CatalogueFixture db;
    const quint32 seed = qEnvironmentVariableIsSet("DURABILITY_SEED")
                             ? quint32(qEnvironmentVariableIntValue("DURABILITY_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u (set DURABILITY_SEED to repeat the same choices)", seed);
    QRandomGenerator random(seed);

    QMap<QString, DurableFilm> model;  // what the file must hold: title -> row
    int returnedCalls = 0;
    int killsInFlight = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The child's stdout is a file of its own: what it wrote before the kill stays there.
        const QString logPath = db.dir() + QStringLiteral("/round%1.log").arg(round);
        QProcess child;
        child.setStandardOutputFile(logPath);
        child.start(QStringLiteral(DURABILITY_CHILD),
                    {db.path(), QString::number(round), QString::number(random.generate())});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        const auto written = [&logPath] {
            QFile log(logPath);
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        };

        // Kill only once it works on the open query, after a random while.
        const QDeadlineTimer readyBy(30000);
        while (!written().contains('\n') && child.state() == QProcess::Running && !readyBy.hasExpired())
            child.waitForFinished(5);
        QVERIFY2(written().startsWith("ready " + QByteArray::number(model.size()) + '\n'),
                 qPrintable(QString::fromUtf8(written() + child.readAllStandardError())));
        child.waitForFinished(int(random.bounded(1, 200)));
        QVERIFY2(child.state() == QProcess::Running,
                 qPrintable(QString::fromUtf8(written() + child.readAllStandardError())));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray output = written();

        // Replay the log; a line cut off by the kill announced nothing yet.
        QList<QByteArray> lines = output.split('\n');
        lines.removeLast();
        std::optional<Change> inFlight;
        for (const QByteArray &bytes : std::as_const(lines).mid(1)) {
            const QString line = QString::fromUtf8(bytes);
            if (line.startsWith(QStringLiteral("intent "))) {
                QVERIFY2(!inFlight, qPrintable(line));
                inFlight = parseChange(line.mid(7));
                QVERIFY2(inFlight, qPrintable(line));
            } else if (line.startsWith(QStringLiteral("done "))) {
                const std::optional<Change> done = parseChange(line.mid(5));
                QVERIFY2(inFlight && done && done->title == inFlight->title, qPrintable(line));
                if (inFlight->insert) {
                    QVERIFY2(!model.contains(inFlight->title), qPrintable(line));
                    model.insert(inFlight->title, inFlight->film);
                } else {
                    QVERIFY2(model.remove(inFlight->title) == 1, qPrintable(line));
                }
                inFlight.reset();
                ++returnedCalls;
            } else {
                QFAIL(qPrintable(QStringLiteral("round %1: %2").arg(round).arg(line)));
            }
        }

        QCOMPARE(db.column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        const QStringList titles = db.column(QStringLiteral("select Nazev from dvd"));
        if (inFlight) {
            ++killsInFlight;
            // The call that was cut off counts when its change reached the file.
            const bool inFile = titles.contains(inFlight->title);
            if (inFlight->insert && inFile)
                model.insert(inFlight->title, inFlight->film);
            else if (!inFlight->insert && !inFile)
                model.remove(inFlight->title);
        }
        QStringList expected;
        for (auto it = model.cbegin(); it != model.cend(); ++it)
            expected.append(rowText(it.key(), it.value()));
        QStringList actual = db.column(kRowsSql);
        actual.sort();
        expected.sort();
        if (actual != expected) {
            QStringList sortedTitles = titles;
            sortedTitles.sort();
            QCOMPARE(sortedTitles, model.keys());
            QFAIL(qPrintable(QStringLiteral("round %1: a row's fields differ from what was written").arg(round)));
        }
    }
    qInfo("%d calls returned, %d of %d kills cut a call off, %lld rows at the end",
          returnedCalls, killsInFlight, kRounds, qlonglong(model.size()));
    // Without calls cut off the test would prove nothing about them.
    QVERIFY(returnedCalls > kRounds);
    QVERIFY(killsInFlight > 0);
}

QTEST_GUILESS_MAIN(TestDurability)
#include "tst_durability.moc"

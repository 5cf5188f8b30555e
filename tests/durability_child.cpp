// Adds and deletes rows of a catalogue file through TQuery, one call at a time,
// for as long as it lives; tst_durability kills it at random moments. Before a
// call that writes it prints an "intent" line, after the call returns a "done"
// line, each flushed at once:
//   ready <rows>
//   intent insert <round> <n>      done insert <round> <n>
//   intent delete <title>          done delete <title>
// Usage: durability_child <file> <round> <seed>

#include "data/errors.h"
#include "data/query.h"
#include "durability_film.h"

#include <QRandomGenerator>
#include <cstdio>

namespace {

void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: durability_child <file> <round> <seed>\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int round = QByteArray(argv[2]).toInt();
    QRandomGenerator random(QByteArray(argv[3]).toUInt());
    try {
        TQuery q;
        q.DatabaseName = file;
        q.RequestLive = true;
        q.SQL.Add(QStringLiteral("select * from dvd"));
        q.Open();
        say(QStringLiteral("ready %1").arg(q.RecordCount()));
        for (int n = 0;; ++n) {
            if (q.RecordCount() == 0 || random.bounded(10) < 6) {
                const DurableFilm film = durableFilm(round, n);
                q.Append();
                q.FieldByName(QStringLiteral("Nazev"))->SetAsString(film.nazev);
                q.FieldByName(QStringLiteral("Rok"))->SetAsString(QString::number(film.rok));
                q.FieldByName(QStringLiteral("Herci"))->SetAsString(film.herci);
                q.FieldByName(QStringLiteral("Popis"))->SetAsString(film.popis);
                const QString what = QStringLiteral("insert %1 %2").arg(round).arg(n);
                say(QStringLiteral("intent ") + what);
                q.Post();
                say(QStringLiteral("done ") + what);
            } else {
                q.SetRecNo(1 + int(random.bounded(quint32(q.RecordCount()))));
                const QString what = QStringLiteral("delete ") + q.FieldByName(QStringLiteral("Nazev"))->AsString();
                say(QStringLiteral("intent ") + what);
                q.Delete();
                say(QStringLiteral("done ") + what);
            }
        }
    } catch (const EDatabaseError &e) {
        say(QStringLiteral("failed ") + e.message());
        return 1;
    }
}

#pragma once

#include <QString>

// The row the durability child adds as its n-th row of a round, so that the
// test can tell from the log alone what every field of the file should hold.
// Long descriptions of varying length make some rows span overflow pages.
struct DurableFilm {
    QString nazev;
    qint64 rok = 0;
    QString herci;
    QString popis;
};

inline DurableFilm durableFilm(int round, int n)
{
    DurableFilm film;
    film.nazev = QStringLiteral("Kůň %1/%2 úpěl ďábelské ódy").arg(round).arg(n);
    film.rok = 1930 + (round * 31 + n * 7) % 96;
    film.herci = QStringLiteral("Herec %1, Herečka %2").arg(n).arg(round);
    const int length = 50 + (round * 977 + n * 7919) % 9000;
    QString popis = QStringLiteral("%1/%2: ").arg(round).arg(n);
    while (popis.size() < length)
        popis += QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy %1. ").arg(popis.size());
    popis.truncate(length);
    film.popis = popis;
    return film;
}

// Writes a realistic catalogue file for trying the program or measuring it:
//   vidorak_generate <new file> <rows> [seed]

#include "catalogue.h"

#include "data/errors.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    // Wrong arguments end with exit code 2, a failure while generating with 1.
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: vidorak_generate <new file> <rows> [seed]\n");
        return 2;
    }
    bool ok = false;
    // Text that is not wholly a number, such as 12x, or a number too large for 64 bits clears ok.
    const qint64 rows = QByteArray(argv[2]).toLongLong(&ok);
    if (!ok || rows < 0) {
        std::fprintf(stderr, "rows must be a whole number\n");
        return 2;
    }
    // Without a seed the row count serves as one, so repeating the same command gives the same
    // catalogue.
    const std::uint64_t seed = argc == 4 ? QByteArray(argv[3]).toULongLong() : std::uint64_t(rows);
    try {
        bench::generateCatalogue(QString::fromLocal8Bit(argv[1]), rows, seed);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

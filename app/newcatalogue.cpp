// Makes a new catalogue file from a schema script and, optionally, a script of sample rows.
#include "data/errors.h"
#include "data/sqlite.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program's own name, so three entries mean FILE and one script.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: vidorak-newcatalogue FILE SCHEMA.sql [ROWS.sql]\n");
        return 2;
    }
    QByteArray script;
    // Scripts are joined in argument order, so the schema runs ahead of the rows. An unreadable
    // one ends the program before createDatabaseFile is called.
    for (qsizetype i = 2; i < args.size(); ++i) {
        QFile file(args.at(i));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(i)));
            return 1;
        }
        // The line break keeps a last line without one from running into the next script.
        script += file.readAll() + '\n';
    }
    try {
        data::createDatabaseFile(args.at(1), script);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

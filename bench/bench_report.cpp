// The printed list's layout of the whole catalogue, as the preview makes it,
// beside a raw SQLite walk over the same six fields in the same run.
//
//   bench_report [folder] [rows ...]     defaults: /tmp/vidorak-bench 10000 100000
//
// Catalogues are the benchmarks' realistic ones, generated once into the folder.
#include "catalogue.h"
#include "measure.h"

#include "catalogue/unit1.h"
#include "data/sqlite.h"
#include "data/textfold.h"
#include "forms/application.h"
#include "report/unit6.h"
#include "reports/preview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>
#include <vector>

namespace {

using bench::median;
using bench::timeMs;

// Bytes handed out by malloc and not yet freed.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("%s: %s", what, sqlite3_errmsg(db));
}

// What the list reads of each row, straight from SQLite: six fields as text.
double rawWalk(const QString &path, qint64 &characters)
{
    return timeMs([&] {
        sqlite3 *db = nullptr;
        check(db, sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), "open");
        data::registerCatalogueFunctions(db);
        sqlite3_stmt *stmt = nullptr;
        check(db, sqlite3_prepare_v2(db, "select Nazev, Zanr, Zvuk, Zvuk2, Rok, Bonusy from dvd", -1, &stmt, nullptr),
              "prepare");
        characters = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < 6; ++c)
                characters += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                                sqlite3_column_bytes(stmt, c))
                                  .size();
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    });
}

// The database layer alone: the list's walk through the query and its six fields.
double layerWalk(TDataSet &query)
{
    const QString fields[] = {QStringLiteral("Nazev"), QStringLiteral("Zanr"), QStringLiteral("Zvuk"),
                              QStringLiteral("Zvuk2"), QStringLiteral("Rok"), QStringLiteral("Bonusy")};
    qint64 characters = 0;
    return timeMs([&] {
        for (query.First(); !query.Eof(); query.Next())
            for (const QString &field : fields)
                characters += query.FieldByName(field)->DisplayText().size();
    });
}

// "&Tisk" until the preview holds every page; the preview is then closed.
double previewRun(int &pages)
{
    QElapsedTimer timer;
    double made = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        TQRStandardPreview *preview = Tisk->PreviewWindow();
        if (!preview || !preview->Complete())
            return;
        made = double(timer.nsecsElapsed()) / 1e6;
        pages = preview->PageCount();
        poll.stop();
        preview->close();
    });
    poll.start();
    timer.start();
    Form1->isk1->trigger();
    return made;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vidorak-bench");
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = {10000, 100000};
    QDir().mkpath(folder);
    Application->Initialize();

    std::printf("Printed list (ms, the median of the runs; ratio to the raw walk)\n");
    std::printf("%8s %-46s %10s %8s\n", "rows", "work", "ms", "ratio");
    for (const int rows : sizes) {
        const int runs = rows >= 100000 ? 1 : 3;
        // The program opens dvd.sqlite in its working directory: a folder of its own
        // with a link to the shared generated catalogue.
        const QString path = bench::cachedCatalogue(folder, rows);
        const QString dir = folder + QStringLiteral("/report-%1").arg(rows);
        QDir().mkpath(dir);
        QFile::remove(dir + QStringLiteral("/dvd.sqlite"));
        QFile::link(path, dir + QStringLiteral("/dvd.sqlite"));
        QDir::setCurrent(dir);

        Unit1::ResetState();
        Application->CreateForm(Form1);
        Application->CreateForm(Tisk);
        // The splash belongs to the first activation; it is not part of what is timed here.
        Unit1::FirstActivationDone = true;
        Form1->show();
        QApplication::processEvents();

        std::vector<double> raw, layer, alone, following, preview;
        qint64 characters = 0;
        int pages = 0;
        size_t pagesBytes = 0;
        for (int run = 0; run < runs; ++run) {
            raw.push_back(rawWalk(path, characters));
            // With no grid or panes following the rows.
            Form1->DataSource1->SetDataSet(nullptr);
            layer.push_back(layerWalk(*Form1->Query1));
            const size_t before = heapInUse();
            std::vector<TQRPage> kept;
            alone.push_back(timeMs([&] { kept = Tisk->Prepare(); }));
            pagesBytes = heapInUse() - before;
            kept.clear();
            Form1->DataSource1->SetDataSet(Form1->Query1.get());
            QApplication::processEvents();
            following.push_back(timeMs([] { (void)Tisk->Prepare(); }));
            preview.push_back(previewRun(pages));
        }
        const double r = median(raw);
        const struct {
            const char *what;
            double ms;
        } lines[] = {
            {"raw SQLite: the six fields of every row", r},
            {"database layer: First, Next, six fields", median(layer)},
            {"layout alone", median(alone)},
            {"layout, the grid and panes following", median(following)},
            {"preview: \"&Tisk\" to its last page made", median(preview)},
        };
        std::printf("%8d %d runs, %d pages, %lld characters\n", rows, runs, pages, static_cast<long long>(characters));
        for (const auto &line : lines)
            std::printf("%8d %-46s %10.1f %8.1f\n", rows, line.what, line.ms, line.ms / r);
        std::printf("%8d the pages hold %.1f MB; peak memory of the process %.1f MB\n", rows,
                    double(pagesBytes) / 1048576.0, double(bench::statusKb("VmHWM")) / 1024.0);
        Application->DestroyForms();
        Form1 = nullptr;
        Tisk = nullptr;
    }
    return 0;
}

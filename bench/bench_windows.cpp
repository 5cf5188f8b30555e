// The main window's commands timed from the command to the first painted grid,
// beside the database layer opening the same query on its own.
#include "catalogue.h"
#include "measure.h"

#include "catalogue/unit1.h"
#include "data/query.h"
#include "forms/application.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::timeMs;

// Notes when the grid's cells have been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    // The flag goes up as the Paint event arrives, just before the viewport handles it. Returning
    // false lets the event go on, so the cells are still drawn.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// The layer alone: open the query and read the first row's fields.
double layerOpen(const QStringList &lines, const QString &pattern)
{
    TQuery query;
    for (const QString &line : lines)
        query.SQL.Add(line);
    query.RequestLive = true;
    return timeMs([&] {
        // A null pattern means the query has no parameter; the start and sort measurements pass
        // QString() for that.
        if (!pattern.isNull())
            query.ParamByName(QStringLiteral("pattern")).SetAsString(pattern);
        query.Open();
        // Reading the fields as text puts the fetch and conversion of the first row into the
        // measured time.
        for (int i = 0; i < query.FieldCount(); ++i)
            (void)query.Fields(i)->DisplayText();
    });
}

void waitForPaint(PaintWatch &watch)
{
    // The flag is tested again after processEvents returns, so the painting itself is part of the
    // time. Whoever reuses a watch must clear the flag before giving the command, or the wait ends
    // at once.
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vidorak-bench");
    const qint64 rows = argc > 2 ? QByteArray(argv[2]).toLongLong() : 100000;
    const int runs = 5;
    // Moving into the catalogue's folder lets the link below name its target without a path, for
    // example dvd-100000.sqlite.
    QDir::setCurrent(QFileInfo(bench::cachedCatalogue(folder, rows)).absolutePath());
    // The program opens dvd.sqlite in its working directory.
    const QString link = QStringLiteral("dvd.sqlite");
    // QFile::link does not replace an existing file, so a link left by an earlier run has to go
    // first.
    QFile::remove(link);
    QFile::link(QStringLiteral("dvd-%1.sqlite").arg(rows), link);

    Application->Initialize();
    struct Row {
        const char *what;
        std::vector<double> window, layer;
    };
    Row start{"start-up to the first painted rows", {}, {}};
    Row search{"title search \"lás\" to the first painted rows", {}, {}};
    Row sort{"sort by title to the first painted rows", {}, {}};
    const QString select = QStringLiteral("select * from dvd");

    for (int run = 0; run < runs; ++run) {
        PaintWatch watch;
        start.window.push_back(timeMs([&] {
            Unit1::ResetState();
            Application->CreateForm(Form1);
            // The splash belongs to the first activation; it is not part of what is timed here.
            Unit1::FirstActivationDone = true;
            Unit1::SelectPart = select;
            // The cells are painted on the viewport, not on the grid widget itself. The filter is
            // in place before show(), so the first paint can't be missed.
            Form1->DBGrid1->viewport()->installEventFilter(&watch);
            Form1->show();
            waitForPaint(watch);
        }));
        start.layer.push_back(layerOpen({select}, QString()));

        Form1->Edit1->setText(QStringLiteral("lás"));
        // Cleared after the text is set and outside the timing, because the start-up paint has
        // left it true.
        watch.painted = false;
        search.window.push_back(timeMs([&] {
            Form1->Button1->click();
            waitForPaint(watch);
        }));
        search.layer.push_back(layerOpen({select, QStringLiteral("where nazev like :pattern"), QString()},
                                         QStringLiteral("%lás%")));
        Form1->Button9->click();
        // Works off the events left by Button9, so that a repaint due to it isn't taken for the
        // result of the sort.
        QApplication::processEvents();

        watch.painted = false;
        sort.window.push_back(timeMs([&] {
            Form1->Button2->click();
            waitForPaint(watch);
        }));
        sort.layer.push_back(layerOpen({select, QString(), QStringLiteral("order by nazev")}, QString()));

        // Taking the forms down in each run makes the next start-up build the window anew.
        Application->DestroyForms();
        Form1 = nullptr;
    }

    std::printf("Main window at %lld rows, median of %d runs (ms)\n", static_cast<long long>(rows), runs);
    std::printf("%-48s %12s %12s %8s\n", "command", "window", "layer", "ratio");
    for (const Row *r : {&start, &search, &sort}) {
        // The ratio is window time over layer time: 30 ms against 20 ms prints 1.50.
        const double w = median(r->window), l = median(r->layer);
        std::printf("%-48s %12.1f %12.1f %8.2f\n", r->what, w, l, w / l);
    }
    QFile::remove(link);
    return 0;
}

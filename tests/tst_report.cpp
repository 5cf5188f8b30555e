/*
 * Tests the printed film list end to end: how the report breaks into pages, where its items stand,
 * how the preview window behaves, and what printing to a file produces. Layout tests call
 * Tisk->Prepare() and inspect the returned pages directly, while preview and print tests trigger
 * Form1->isk1, a command that blocks until the preview closes, so their checks run from timers
 * inside it. The report walks the same Query1 that feeds the grid, which is why the tests read
 * RecNo() to see whether a run happened and how far it got. Positions and sizes are in tenths of a
 * millimetre.
 */
#include "app/project1.h"
#include "catalogue/unit1.h"
#include "fixture.h"
#include "forms/application.h"
#include "reports/painting.h"
#include "reports/preview.h"
#include "report/unit6.h"
#include "windowtest.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

// Titles are padded to three digits, so "Film 056" and "Film 057" can be searched for in printed
// text without one matching inside the other. Years cycle through 1900 to 2019: film 119 gets 2019
// and film 120 wraps back to 1900, so in a list of 120 films a sort by year brings the last stored
// film to the front.
QList<Film> numberedFilms(int count)
{
    QList<Film> films;
    for (int i = 1; i <= count; ++i)
        films.append(Film{.Nazev = QStringLiteral("Film %1").arg(i, 3, 10, QLatin1Char('0')),
                          .Zanr = QStringLiteral("Drama"), .Rok = 1900 + i % 120});
    return films;
}

// Stored in an order that is neither alphabetical nor by year, so a test can tell a sorted result
// from an untouched one. Three of the titles contain "el", which the search tests rely on. The
// fourth film leaves Zvuk2 and Bonusy unset, and index 1 is the single row used for the position
// checks.
const QList<Film> kCzechFilms = {
    Film{.Nazev = QStringLiteral("Pelíšky"), .Zanr = QStringLiteral("Komedie"), .Zvuk = QStringLiteral("CZ"),
         .Zvuk2 = QStringLiteral("2.0"), .Bonusy = QStringLiteral("+"), .Rok = 1999,
         .Popis = QStringLiteral("Vánoce 1967."), .Herci = QStringLiteral("Jiří Kodet")},
    Film{.Nazev = QStringLiteral("Čelisti"), .Zanr = QStringLiteral("Thriller"), .Zvuk = QStringLiteral("CZ + další"),
         .Zvuk2 = QStringLiteral("5.1"), .Bonusy = QStringLiteral("+"), .Rok = 1975,
         .Popis = QStringLiteral("Žralok."), .Herci = QStringLiteral("Roy Scheider")},
    Film{.Nazev = QStringLiteral("Ďábel nosí Pradu"), .Zanr = QStringLiteral("Komedie"), .Zvuk = QStringLiteral("EN"),
         .Zvuk2 = QStringLiteral("5.1"), .Bonusy = QStringLiteral("-"), .Rok = 2006,
         .Popis = QStringLiteral("Móda."), .Herci = QStringLiteral("Meryl Streep")},
    Film{.Nazev = QStringLiteral("Účastníci zájezdu"), .Zanr = QStringLiteral("Komedie"), .Zvuk = QStringLiteral("CZ"),
         .Rok = 2006, .Popis = QStringLiteral("Chorvatsko.")},
    Film{.Nazev = QStringLiteral("Cesta"), .Zanr = QStringLiteral("Drama"), .Zvuk = QStringLiteral("EN"),
         .Zvuk2 = QStringLiteral("2.0"), .Bonusy = QStringLiteral("-"), .Rok = 2009,
         .Popis = QStringLiteral("Cesta na jih.")},
};

// The date as the report is expected to print it, in the short format of the system locale.
// Expected texts are built with this instead of a fixed string, so they hold on machines with
// other regional settings.
QString today()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Items are matched by the address of the component that produced them, not by name or text, so
// pass the form's own object. The result keeps the order of page.items. The pointers lead into the
// page and are valid only as long as that page exists and its item list is unchanged.
QList<const TQRItem *> itemsOf(const TQRPage &page, const TQRPrintable &component)
{
    QList<const TQRItem *> found;
    for (const TQRItem &item : page.items)
        if (item.source == &component)
            found.append(&item);
    return found;
}

// Collects one component's texts across pages, in page order and then item order, which for a
// column of the list gives the row order. It is a template so that the vector from Prepare() and
// the pages held by a preview can both be passed.
template <class Pages>
QStringList textsOf(const Pages &pages, const TQRPrintable &component)
{
    QStringList texts;
    for (const TQRPage &page : pages)
        for (const TQRItem *item : itemsOf(page, component))
            texts.append(item->text);
    return texts;
}

// Counts placements of one band by address. A detail band is placed once for each row, so the
// count can be well above one on a single page.
int bandsOf(const TQRPage &page, const TQRBand &band)
{
    return int(std::count_if(page.bands.begin(), page.bands.end(),
                             [&](const TQRBandPlacement &p) { return p.band == &band; }));
}

// The first column of the grid from top to bottom, which holds the titles. Comparing it with the
// report's title column shows that both present the same rows in the same order; an empty result
// gives an empty list.
QStringList gridTitles()
{
    QStringList titles;
    for (int row = 0; row < Form1->DBGrid1->model()->rowCount(); ++row)
        titles.append(Form1->DBGrid1->CellText(row, 0));
    return titles;
}

// Null when no preview is open. The tests ask again after events have been handled instead of
// keeping an old pointer, because the window can go away in between.
TQRStandardPreview *openPreview()
{
    return Tisk->PreviewWindow();
}

// Counts visible windows only, so a preview that has been closed but still exists as an object is
// not counted. This also catches a second preview that Tisk->PreviewWindow() would not report.
int previewWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TQRStandardPreview *>(w) && w->isVisible())
            ++count;
    return count;
}

// Chooses "&Tisk" and, once the preview has made all its pages, runs `body`
// with it; closes the preview unless `body` did. True when `body` ran before
// the command returned.
bool whilePreviewOpen(const std::function<void(TQRStandardPreview *)> &body)
{
    // The trigger below does not return while the preview is open, so `body` has to be called from
    // a timer that fires in the event loop running inside the command. All captures are by
    // reference, which works because the timer is a local that dies with them.
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        TQRStandardPreview *preview = openPreview();
        // Polling goes on until the preview reports that it is complete, so `body` can rely on the
        // final page count.
        if (ran || !preview || !preview->Complete())
            return;
        // Marked and stopped before the call: `body` may handle events itself, for instance by
        // waiting or by printing, and a further tick must not start it a second time.
        ran = true;
        poll.stop();
        // A failed QVERIFY or QCOMPARE inside `body` returns only from `body`. Control still comes
        // back here, the preview is closed, and the command can return instead of blocking the
        // test run.
        body(preview);
        if (openPreview())
            openPreview()->close();
    });
    poll.start();
    Form1->isk1->trigger();
    return ran;
}

// The page at 254 dots per inch: one pixel for each tenth of a millimetre,
// so items' boxes are pixel rectangles.
QImage render(const TQRPage &page)
{
    // The paper size is used directly as the pixel size, so A4 upright becomes 2100 by 2970
    // pixels. The resolution must be set before the painter is created, since it takes its metrics
    // from the image: 10000 dots a metre are 10 a millimetre.
    QImage image(page.paper, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page);
    return image;
}

// Counts pixels that are not pure white, so the faint edges of smoothed letters count as ink too.
// QRect's bottom() and right() are the last row and column inside the box, hence the inclusive
// loops.
int inkIn(const QImage &image, const QRect &box)
{
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return ink;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot ending in _data
// first to fill the table for its partner. The tests set up their own catalogue and windows, so
// they do not depend on rows left by an earlier one. The last test differs from the rest in
// running the whole program through Project1Main().
class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesFollowTheBandRules_data();
    void pagesFollowTheBandRules();
    void itemsStandWhereTheListPutsThem_data();
    void itemsStandWhereTheListPutsThem();
    void listsTheCurrentResultInItsOrder_data();
    void listsTheCurrentResultInItsOrder();
    void opaqueTextsCoverWhatRunsIntoThem();
    void previewIsNotModalAndReturnsWhenClosed();
    void closingWhileMakingCancelsTheRun();
    void errorDuringRunShowsTheDefaultBox();
    void printingWithoutPrinterDoesNothing();
    void printingReadsTheResultAsItIsThen();
    void printerSetupKeepsWhatIsAccepted();
    void cancelEndsThePrintRun();
    void closingTheMainWindowEndsTheProgram();
};

void TestReport::pagesFollowTheBandRules_data()
{
    // The limits follow from the band heights: title 220, column header 169, row 42, with the
    // bottom margin starting at 2870 on upright paper. On page 1 the rows start at 100 + 220 + 169
    // = 489; 56 of them end at 2841, and a 57th would end at 2883.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::addColumn<int>("summaryPage");
    QTest::addColumn<bool>("landscape");
    // With no rows the list still has one page, but neither a column header nor a page number, as
    // the test body checks.
    QTest::newRow("empty result: one page") << 0 << QList<int>{0} << 1 << false;
    QTest::newRow("one row") << 1 << QList<int>{1} << 1 << false;
    // 51 rows end at 489 + 51 * 42 = 2631 and leave 239 for the summary; 52 end at 2673 and leave
    // only 197. The summary needs a height between those two, so this row and the next pin down
    // the exact turning point.
    QTest::newRow("51 rows: summary still on page 1") << 51 << QList<int>{51} << 1 << false;
    QTest::newRow("52 rows: summary alone on page 2") << 52 << QList<int>{52, 0} << 2 << false;
    QTest::newRow("56 rows fill page 1") << 56 << QList<int>{56, 0} << 2 << false;
    QTest::newRow("57th row begins page 2") << 57 << QList<int>{56, 1} << 2 << false;
    // Later pages have no title band, so rows start at 269. There 56 rows end at 2621 and the
    // summary still fits, while 57 end at 2663 and push it to a page of its own.
    QTest::newRow("56 on page 2: summary fits below") << 112 << QList<int>{56, 56} << 2 << false;
    QTest::newRow("57 on page 2: summary to page 3") << 113 << QList<int>{56, 57, 0} << 3 << false;
    // 61 rows from 269 end at 2831, and a 62nd would end at 2873, past 2870. Page 2 therefore
    // takes five rows more than page 1.
    QTest::newRow("61 rows fill page 2") << 117 << QList<int>{56, 61, 0} << 3 << false;
    QTest::newRow("a row on page 3") << 118 << QList<int>{56, 61, 1} << 3 << false;
    // Set up for landscape in the printer set-up, every later run turns the paper.
    QTest::newRow("landscape: 35, then 41 rows a page") << 120 << QList<int>{35, 41, 41, 3} << 4 << true;
}

void TestReport::pagesFollowTheBandRules()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerPage);
    QFETCH(int, summaryPage);
    QFETCH(bool, landscape);
    MainWindow w(numberedFilms(rows));
    // Must be set before Prepare(), which lays the pages out for the paper chosen here. Turned,
    // the usable height ends at 2000: page 1 holds 35 rows, ending at 1959, because a 36th would
    // end at 2001. Later pages hold 41, ending at 1991.
    if (landscape)
        Tisk->PrinterSettings.Orientation = poLandscape;
    const std::vector<TQRPage> pages = Tisk->Prepare();
    // Checked first because rowsPerPage is indexed by page number below; a failed QCOMPARE leaves
    // the function before an index can run past the end.
    QCOMPARE(int(pages.size()), rowsPerPage.size());
    const QSize paper = landscape ? QSize(2970, 2100) : QSize(2100, 2970);
    const int top = 100, bottom = paper.height() - 100;
    QStringList titles;
    for (const TQRPage &page : pages) {
        // Page numbers count from 1 while the vector counts from 0. The next check takes the
        // address of `page`, so the loop variable has to stay a reference into `pages`.
        const int number = page.number;
        QCOMPARE(number, int(&page - pages.data()) + 1);
        QCOMPARE(page.paper, paper);
        QCOMPARE(bandsOf(page, Tisk->QRBand1), number == 1 ? 1 : 0);
        // The column header is repeated on each page, even on one that carries only the summary,
        // such as page 2 of the 52-row case. It is left out only when there are no rows at all.
        QCOMPARE(bandsOf(page, Tisk->QRBand2), rows == 0 ? 0 : 1);
        QCOMPARE(bandsOf(page, Tisk->QRBand4), number == summaryPage ? 1 : 0);
        // Counts title items, not detail bands: an empty result places one detail band without any
        // items, and its expected row count is 0.
        QCOMPARE(itemsOf(page, Tisk->QRDBText1).size(), rowsPerPage[number - 1]);
        // Every band directly below the one before, from the top margin down,
        // none reaching into the bottom margin.
        int y = top;
        for (const TQRBandPlacement &placed : page.bands) {
            QCOMPARE(placed.top, y);
            y += placed.band->Height;
        }
        // `y` is now the lower edge of the last band, so this one comparison covers the whole
        // stack.
        QVERIFY(y <= bottom);
        // The order of the bands: title, column header, rows, summary.
        QVERIFY(page.bands.front().band == (number == 1 ? &Tisk->QRBand1 : &Tisk->QRBand2));
        // The page number, the line and the column captions belong to the column header, so they
        // appear and disappear together with it.
        const QList<const TQRItem *> pageNumber = itemsOf(page, Tisk->QRSysData2);
        if (rows > 0) {
            QCOMPARE(page.bands[number == 1 ? 1 : 0].band, &Tisk->QRBand2);
            QCOMPARE(pageNumber.size(), 1);
            QCOMPARE(pageNumber[0]->text, QString::number(number));
            QCOMPARE(itemsOf(page, Tisk->QRShape1).size(), 1);
        } else {
            QVERIFY(pageNumber.isEmpty());
            QVERIFY(itemsOf(page, Tisk->QRShape1).isEmpty());
            QVERIFY(itemsOf(page, Tisk->QRLabel3).isEmpty());
        }
        // The summary page may hold rows as well, but nothing may follow the summary.
        if (number == summaryPage)
            QCOMPARE(page.bands.back().band, &Tisk->QRBand4);
        // The title keeps to the middle of the band, whichever way the paper is turned.
        for (const TQRItem *title : itemsOf(page, Tisk->QRLabel1))
            QVERIFY(qAbs(2 * title->left + title->width - paper.width()) <= 2);
        for (const TQRItem *item : itemsOf(page, Tisk->QRDBText1))
            titles.append(item->text);
    }
    // The empty result still prints one detail line, with nothing in it.
    QCOMPARE(bandsOf(pages.front(), Tisk->QRBand3), rows == 0 ? 1 : rowsPerPage[0]);
    // Gathered over all pages, the titles must equal the grid's. This catches a row lost or
    // printed twice at a page break, which counts alone could miss.
    QCOMPARE(titles, gridTitles());
    // Exactly one total in the whole document, and it counts rows, so an empty result prints 0.
    QCOMPARE(textsOf(pages, Tisk->QRSysData3), QStringList{QString::number(rows)});
    // The run leaves the last row current, and the grid with it.
    QCOMPARE(Form1->Query1->RecNo(), rows);
    QCOMPARE(Form1->DBGrid1->currentIndex().row(), rows - 1);
}

void TestReport::itemsStandWhereTheListPutsThem_data()
{
    // `component` doubles as the name of the data row and as the name looked up among the page's
    // items, so it must match the component's Name exactly.
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("left");  // -1: centred, see `centre`
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("centre");
    // Tenths of a millimetre from the paper's corner: margins of 100, the
    // title band at 100, the column header at 320, the row at 489 and the
    // summary at 531.
    const auto row = [](const char *name, const QString &text, int left, int top, int height = 45,
                        double centre = 0) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << left << top << height << centre;
    };
    // A centred item has no fixed left edge because its width depends on the font, so its middle
    // is given instead. For the title this is 1050, half of the paper width of 2100.
    row("QRLabel1", QStringLiteral("Vidorak Filmů"), -1, 185, 101, 1050);
    row("QRLabel2", QStringLiteral("Vytištěno dne:"), 1455, 121);
    row("QRSysData1", today(), 1709, 121);
    row("QRLabel9", QStringLiteral("Strana číslo:"), 121, 341);
    row("QRSysData2", QStringLiteral("1"), 333, 341);
    row("QRLabel3", QStringLiteral("Název"), 121, 405);
    row("QRLabel4", QStringLiteral("Žánr"), 862, 405);
    row("QRLabel5", QStringLiteral("Jazyk"), 1095, 405);
    row("QRLabel6", QStringLiteral("Zvuk. formát"), 1328, 405);
    row("QRLabel7", QStringLiteral("Natočeno"), 1603, 405);
    row("QRLabel8", QStringLiteral("Bonusy"), 1815, 405);
    row("QRDBText1", QStringLiteral("Čelisti"), 121, 489);
    // The genre is the one column centred in its field; the other columns start at a fixed left
    // edge.
    row("QRDBText2", QStringLiteral("Thriller"), -1, 489, 45, 925.5);
    row("QRDBText3", QStringLiteral("CZ + další"), 1074, 489);
    row("QRDBText4", QStringLiteral("5.1"), 1391, 489);
    row("QRDBText5", QStringLiteral("1975"), 1645, 489);
    row("QRDBText6", QStringLiteral("+"), 1857, 489);
    row("QRLabel11", QStringLiteral("Celkový počet DVD disků v seznamu:"), 1201, 637);
    row("QRSysData3", QStringLiteral("1"), 1836, 637);
    row("QRLabel10", QStringLiteral("Vytištěno v programu Ombrix Software CZ - Vidorak v1.3"), 1201, 700);
}

void TestReport::itemsStandWhereTheListPutsThem()
{
    QFETCH(QString, component);
    QFETCH(QString, text);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(double, centre);
    // A single film gives one page with a single detail row, so each component can be expected to
    // appear exactly once.
    MainWindow w({kCzechFilms[1]});
    const std::vector<TQRPage> pages = Tisk->Prepare();
    QCOMPARE(int(pages.size()), 1);
    const TQRItem *found = nullptr;
    // The whole page is searched even after a match, so that a component printed twice is noticed.
    // `found` points into `pages`, which stays alive to the end of the test.
    for (const TQRItem &item : pages[0].items)
        if (item.source->Name == component) {
            QVERIFY2(!found, "the component printed twice");
            found = &item;
        }
    QVERIFY(found);
    QCOMPARE(found->kind, TQRItem::Kind::Text);
    QCOMPARE(found->text, text);
    QCOMPARE(found->top, top);
    QCOMPARE(found->height, height);
    // A left of -1 selects the check by centre. Its tolerance of one tenth absorbs rounding, since
    // a box with whole-number edges often cannot have its middle exactly at a value such as 925.5.
    if (left >= 0)
        QCOMPARE(found->left, left);
    else
        QVERIFY2(qAbs(found->left + found->width / 2.0 - centre) <= 1.0,
                 qPrintable(QStringLiteral("centre %1").arg(found->left + found->width / 2.0)));
    // The box is as wide as the text: about half the height per letter, never none.
    QVERIFY(found->width > 0);
    QVERIFY(found->width < text.size() * found->height);
}

void TestReport::listsTheCurrentResultInItsOrder_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("titles");
    // No button is clicked, so the report is made from the query as the main window opened it.
    QTest::newRow("all rows as stored") << QString() << QStringList{}
        << QStringList{QStringLiteral("Pelíšky"), QStringLiteral("Čelisti"), QStringLiteral("Ďábel nosí Pradu"),
                       QStringLiteral("Účastníci zájezdu"), QStringLiteral("Cesta")};
    // Czech order puts Č right after C and Ď after D. Plain comparison of character codes would
    // instead give Cesta, Pelíšky, Účastníci, Čelisti, Ďábel, so this row fails if the sort loses
    // its collation.
    QTest::newRow("sorted by title, Czech order") << QString() << QStringList{QStringLiteral("Button2")}
        << QStringList{QStringLiteral("Cesta"), QStringLiteral("Čelisti"), QStringLiteral("Ďábel nosí Pradu"),
                       QStringLiteral("Pelíšky"), QStringLiteral("Účastníci zájezdu")};
    // Button1 searches and Button5 then sorts what was found. The years 1975, 1999 and 2006 give
    // an order different from both the stored and the alphabetical one.
    QTest::newRow("found three, sorted by year") << QStringLiteral("el")
        << QStringList{QStringLiteral("Button1"), QStringLiteral("Button5")}
        << QStringList{QStringLiteral("Čelisti"), QStringLiteral("Pelíšky"), QStringLiteral("Ďábel nosí Pradu")};
    QTest::newRow("nothing found") << QStringLiteral("xyz") << QStringList{QStringLiteral("Button1")}
                                   << QStringList{};
}

void TestReport::listsTheCurrentResultInItsOrder()
{
    QFETCH(QString, search);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, titles);
    MainWindow w(kCzechFilms);
    // Typing alone does not search; the text takes effect when Button1 is among the buttons
    // clicked below, in the order listed.
    Form1->Edit1->setText(search);
    for (const QString &name : buttons)
        QTest::mouseClick(Form1->findChild<QAbstractButton *>(name), Qt::LeftButton);
    // Taken after the clicks and before the run, so the later comparison shows whether making the
    // report touched the query text.
    const QStringList text = Form1->Query1->SQL.Lines();
    const std::vector<TQRPage> pages = Tisk->Prepare();
    QCOMPARE(textsOf(pages, Tisk->QRDBText1), titles);
    QCOMPARE(textsOf(pages, Tisk->QRSysData3), QStringList{QString::number(titles.size())});
    // The list neither re-ran nor changed the query.
    QCOMPARE(Form1->Query1->SQL.Lines(), text);
    QCOMPARE(gridTitles(), titles);
    QCOMPARE(Form1->Query1->RecNo(), int(titles.size()));
    // An empty result has no current grid row to read, so the check that the last printed row is
    // the current one applies only when there are titles.
    if (!titles.isEmpty())
        QCOMPARE(Form1->DBGrid1->CellText(Form1->DBGrid1->currentIndex().row(), 0), titles.last());
    QVERIFY(w.watcher.boxTexts.isEmpty());
}

void TestReport::opaqueTextsCoverWhatRunsIntoThem()
{
    // A title long enough to run through the genre column.
    const QString longTitle = QStringLiteral("Nejdelší název filmu, jaký kdy kdo na obal disku DVD napsal");
    // Both films have the same genre on purpose: the two genre boxes can then be compared pixel by
    // pixel, with the short title as the reference.
    MainWindow w({Film{.Nazev = longTitle, .Zanr = QStringLiteral("Drama")},
                  Film{.Nazev = QStringLiteral("Krátký"), .Zanr = QStringLiteral("Drama")}});
    const std::vector<TQRPage> pages = Tisk->Prepare();
    QCOMPARE(int(pages.size()), 1);
    const QList<const TQRItem *> genres = itemsOf(pages[0], Tisk->QRDBText2);
    const QList<const TQRItem *> titles = itemsOf(pages[0], Tisk->QRDBText1);
    QCOMPARE(genres.size(), 2);
    const int titleEnd = titles[0]->left + titles[0]->width;
    // The title has to reach more than 50 past the genre's box, or the comparison would prove
    // nothing. It also keeps the rectangle `after` below at a positive width, at least 32 pixels.
    QVERIFY(titleEnd > genres[0]->left + genres[0]->width + 50);
    const QImage image = render(pages[0]);
    const auto genreBox = [](const TQRItem *genre) {
        return QRect(genre->left, genre->top, genre->width, genre->height);
    };
    // Under the genre, the long title's line looks as the short title's does.
    const QRect longBox = genreBox(genres[0]);
    const QRect shortBox = genreBox(genres[1]);
    // Equal only if the genre paints its own background over the title; a transparent genre would
    // show letters of the long title in the first box.
    QCOMPARE(image.copy(longBox), image.copy(shortBox));
    // Beside the genre the long title prints on; the short one left that place blank.
    const QRect after(longBox.right() + 10, longBox.top(), titleEnd - longBox.right() - 20, longBox.height());
    // Shows that the title is covered by the genre and not cut off at it. Moving the same
    // rectangle down to the second row then proves that the ink belongs to the long title and not
    // to something found in both rows.
    QVERIFY(inkIn(image, after) > 0);
    QCOMPARE(inkIn(image, after.translated(0, shortBox.top() - longBox.top())), 0);
    // The title ends where its box ends: measured and painted alike.
    QVERIFY(inkIn(image, QRect(titleEnd - 6, longBox.top(), 6, longBox.height())) > 0);
    // Begins one pixel beyond the box to leave room for a smoothed edge, and ends 40 pixels on.
    QCOMPARE(inkIn(image, QRect(titleEnd + 1, longBox.top(), 40, longBox.height())), 0);
    // The line under the column captions is there, one device pixel thin.
    const QList<const TQRItem *> line = itemsOf(pages[0], Tisk->QRShape1);
    QCOMPARE(line.size(), 1);
    QCOMPARE(QRect(line[0]->left, line[0]->top, line[0]->width, line[0]->height), QRect(121, 447, 1865, 45));
    // The box is 45 high but only a line is drawn in it. One pixel row gives 1865 inked pixels,
    // and the upper limit allows for a line that touches two rows; a filled box would give 1865 *
    // 45 = 83925.
    const int lineInk = inkIn(image, QRect(121, 447, 1865, 45));
    QVERIFY2(lineInk >= 1865 && lineInk <= 2 * 1866, qPrintable(QString::number(lineInk)));
}

void TestReport::previewIsNotModalAndReturnsWhenClosed()
{
    // 120 rows make three pages of 56, 61 and 3, enough for a first, a middle and a last page to
    // move between.
    MainWindow w(numberedFilms(120));
    // The body runs inside the command, which returns only once the preview has closed.
    QVERIFY(whilePreviewOpen([&](TQRStandardPreview *preview) {
        QVERIFY(preview->isVisible());
        QVERIFY(!preview->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(preview->PageCount(), 3);
        QCOMPARE(preview->CurrentPage(), 1);
        // Making the pages has walked the shared query to its last row. The checks further down
        // use this: a RecNo() of 1 later means that no new run took place.
        QCOMPARE(Form1->Query1->RecNo(), 120);
        // Moving between the pages.
        preview->NextPage->trigger();
        QCOMPARE(preview->CurrentPage(), 2);
        preview->LastPage->trigger();
        QCOMPARE(preview->CurrentPage(), 3);
        QVERIFY(!preview->NextPage->isEnabled());
        preview->FirstPage->trigger();
        QCOMPARE(preview->CurrentPage(), 1);
        QTest::keyClick(preview, Qt::Key_PageDown);
        QCOMPARE(preview->CurrentPage(), 2);
        QTest::keyClick(preview, Qt::Key_PageUp);
        QCOMPARE(preview->CurrentPage(), 1);
        // The zoom the preview opens with, kept as the reference for the fit-to-width zoom, which
        // must be larger.
        const qreal whole = preview->Zoom();
        preview->Zoom100->trigger();
        QCOMPARE(preview->Zoom(), 1.0);
        preview->ZoomToWidth->trigger();
        QVERIFY(preview->Zoom() > whole);

        // The main window works as usual; the pages shown stay as they were.
        const QString firstTitle = itemsOf(preview->Pages()[0], Tisk->QRDBText1)[0]->text;
        Form1->activateWindow();
        // Activation goes through the window system and does not take effect at once, so it is
        // waited for before the click.
        QVERIFY(waitFor([] { return Form1->isActiveWindow(); }));
        // Sorts by year, which moves film 120, with the year 1900, to the top and puts the query
        // on row 1. The grid's first title now differs from the one in the preview, so a preview
        // that followed the query would be noticed.
        QTest::mouseClick(Form1->Button5, Qt::LeftButton);
        QCOMPARE(Form1->Query1->RecNo(), 1);
        QVERIFY(gridTitles().first() != firstTitle);
        QCOMPARE(itemsOf(preview->Pages()[0], Tisk->QRDBText1)[0]->text, firstTitle);

        // A second "&Tisk" returns at once and opens nothing.
        Form1->isk1->trigger();
        QCOMPARE(previewWindows(), 1);
        QCOMPARE(openPreview(), preview);
        QCOMPARE(preview->PageCount(), 3);
        // Still on row 1 after the second command: it returned without walking the rows.
        QCOMPARE(Form1->Query1->RecNo(), 1);
        preview->ClosePreview->trigger();
        QVERIFY(!preview->isVisible());
    }));
    // Checked once the command has returned, when the report has let go of its preview and can
    // open another.
    QCOMPARE(openPreview(), nullptr);
    QVERIFY(w.watcher.boxTexts.isEmpty());

    // Idle again: the next "&Tisk" opens a new preview, of the sorted result.
    QVERIFY(whilePreviewOpen([&](TQRStandardPreview *preview) {
        // The sort made while the first preview was open is still in force, so the new pages must
        // begin with the grid's present first title.
        QCOMPARE(itemsOf(preview->Pages()[0], Tisk->QRDBText1)[0]->text, gridTitles().first());
        // Esc closes it.
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
    }));
}

void TestReport::closingWhileMakingCancelsTheRun()
{
    // Many rows, so that the run is still going on when the timer gets its turn after the first
    // page.
    MainWindow w(numberedFilms(1000));
    bool closed = false;
    bool secondReturned = false;
    // Runs as the making of the pages handles events, once a page is shown.
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        TQRStandardPreview *preview = openPreview();
        // Waits for the first page, so the close falls in the middle of the run and not before it.
        // `closed` keeps the handler from acting twice.
        if (closed || !preview || preview->PageCount() == 0)
            return;
        closed = true;
        QVERIFY(!preview->Complete());
        QCOMPARE(preview->CurrentPage(), 1);
        // A second command during the run must come straight back. Were it to start a nested run
        // or wait for the preview, `secondReturned` would not be set before the checks that
        // follow.
        Form1->isk1->trigger();
        secondReturned = true;
        QCOMPARE(previewWindows(), 1);
        preview->close();
    });
    closer.start();
    Form1->isk1->trigger();
    QVERIFY(closed);
    QVERIFY(secondReturned);
    QCOMPARE(openPreview(), nullptr);
    QCOMPARE(previewWindows(), 0);
    // The query stays on the row the run had reached.
    const int reached = Form1->Query1->RecNo();
    // Above 1 shows that the run had begun to walk the rows, and below 1000 that closing stopped
    // it early. The exact row depends on timing, so only the range is checked.
    QVERIFY2(reached > 1 && reached < 1000, qPrintable(QString::number(reached)));
    QVERIFY(!Form1->Query1->Eof());
    QCOMPARE(Form1->DBGrid1->currentIndex().row(), reached - 1);
    QVERIFY(!Tisk->Running());
    QVERIFY(w.watcher.boxTexts.isEmpty());
}

void TestReport::errorDuringRunShowsTheDefaultBox()
{
    MainWindow w(kCzechFilms);
    // A search over a table another program has renamed fails and leaves the query closed.
    OtherProgram(w.db.path()).exec(QStringLiteral("alter table dvd rename to stranou"));
    // The answer is registered before the click, because the click does not return until the
    // message box has been dismissed.
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(w.watcher.boxTexts.size(), 1);
    QVERIFY(!Form1->Query1->Active());

    w.watcher.expect([](QWidget *box) {
        auto *messageBox = qobject_cast<QMessageBox *>(box);
        QVERIFY(messageBox);
        QCOMPARE(messageBox->icon(), QMessageBox::Critical);
        pressBoxButton(box, QMessageBox::Ok);
    });
    // whilePreviewOpen does not suit this case: after an error the command returns while the
    // preview is still on the screen, so the window is examined directly afterwards.
    Form1->isk1->trigger();
    QCOMPARE(w.watcher.boxTexts.size(), 2);
    QCOMPARE(w.watcher.boxTitles[1], Application->Title());
    QVERIFY2(w.watcher.boxTexts[1].contains(QStringLiteral("Nazev")), qPrintable(w.watcher.boxTexts[1]));
    // The preview stays open with what was made: the title.
    TQRStandardPreview *preview = openPreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->PageCount(), 1);
    const TQRPage &page = preview->Pages()[0];
    // The run failed after the title was placed and before the column header, so a single band
    // remains on the page.
    QCOMPARE(page.bands.size(), size_t(1));
    QCOMPARE(page.bands[0].band, &Tisk->QRBand1);
    QVERIFY(!Tisk->Running());
    // While it is open, "&Tisk" does nothing at all.
    Form1->isk1->trigger();
    QCOMPARE(w.watcher.boxTexts.size(), 2);
    QCOMPARE(previewWindows(), 1);
    preview->close();
    // No command is waiting for this preview any more, so its disappearance is polled for while
    // events are handled.
    QVERIFY(waitFor([] { return openPreview() == nullptr; }));

    // The report is ready for the next preview once the catalogue is back.
    OtherProgram(w.db.path()).exec(QStringLiteral("alter table stranou rename to dvd"));
    // Button9 opens the list again after the failed search; the total of 5 printed below shows
    // that all the films are back.
    QTest::mouseClick(Form1->Button9, Qt::LeftButton);
    QVERIFY(whilePreviewOpen([](TQRStandardPreview *again) {
        QCOMPARE(textsOf(again->Pages(), Tisk->QRSysData3), QStringList{QStringLiteral("5")});
    }));
    // The same count as before: the recovered run raised no further box.
    QCOMPARE(w.watcher.boxTexts.size(), 2);
}

void TestReport::printingWithoutPrinterDoesNothing()
{
    // The expected behaviour depends on the machine having no printer at all, so the test is
    // skipped where one exists.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    MainWindow w(kCzechFilms);
    QVERIFY(whilePreviewOpen([&](TQRStandardPreview *preview) {
        // Making the preview left the query on its last row. Moving it to row 1 makes a hidden
        // print run visible, since that would leave RecNo() at 5.
        Form1->Query1->First();
        QVERIFY(preview->PrintReport->isEnabled());
        // Latched by a fast timer, so a dialog or progress window that appears only briefly is
        // still noticed. The wait of 50 ms after the trigger gives the timer several chances to
        // fire.
        bool anotherWindow = false;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != preview && top != Form1)
                    anotherWindow = true;
        });
        watch.start();
        preview->PrintReport->trigger();
        QTest::qWait(50);
        QVERIFY(!anotherWindow);
        // No run went through the rows.
        QCOMPARE(Form1->Query1->RecNo(), 1);
        QVERIFY(preview->isVisible());
    }));
    QVERIFY(w.watcher.boxTexts.isEmpty());
    // The catalogue must be the only file in the folder, so nothing was printed to a file in place
    // of a printer.
    QCOMPARE(QDir(w.db.dir()).entryList(QDir::Files), QStringList{QStringLiteral("dvd.sqlite")});
}

void TestReport::printingReadsTheResultAsItIsThen()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    MainWindow w(kCzechFilms);
    const QString file = w.db.dir() + QStringLiteral("/seznam.pdf");
    // With a file name set, printing writes a PDF and needs no installed printer.
    Tisk->PrinterSettings.OutputFileName = file;
    QVERIFY(whilePreviewOpen([&](TQRStandardPreview *preview) {
        QCOMPARE(textsOf(preview->Pages(), Tisk->QRDBText1).size(), 5);
        // A search while the preview is open: the preview stays, the print takes the new result.
        Form1->Edit1->setText(QStringLiteral("el"));
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        // The search and the sort leave the query on row 1; the 3 expected after printing is then
        // the last of the three films found, showing that the print run read the new result.
        QCOMPARE(Form1->Query1->RecNo(), 1);
        preview->PrintReport->trigger();
        QCOMPARE(textsOf(preview->Pages(), Tisk->QRDBText1).size(), 5);
        QCOMPARE(Form1->Query1->RecNo(), 3);
        QVERIFY(preview->isVisible());
    }));
    QVERIFY(w.watcher.boxTexts.isEmpty());
    QVERIFY(QFile::exists(file));

    QProcess process;
    // -layout keeps the columns of one printed row on one line of text, and the final "-" sends
    // the result to standard output.
    process.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Returns the first line containing `part`, with runs of spaces reduced to one so that column
    // gaps do not matter. Being first is essential for "Vidorak", which occurs in the title and
    // again in the closing line. No match gives an empty string, which then fails the comparison.
    const auto lineWith = [&](const QString &part) {
        for (const QString &line : lines)
            if (line.contains(part))
                return line.simplified();
        return QString();
    };
    QCOMPARE(lineWith(QStringLiteral("Vidorak")), QStringLiteral("Vidorak Filmů"));
    QCOMPARE(lineWith(QStringLiteral("Vytištěno dne:")), QStringLiteral("Vytištěno dne: ") + today());
    QCOMPARE(lineWith(QStringLiteral("Strana")), QStringLiteral("Strana číslo: 1"));
    QCOMPARE(lineWith(QStringLiteral("Název")), QStringLiteral("Název Žánr Jazyk Zvuk. formát Natočeno Bonusy"));
    QCOMPARE(lineWith(QStringLiteral("Čelisti")), QStringLiteral("Čelisti Thriller CZ + další 5.1 1975 +"));
    QCOMPARE(lineWith(QStringLiteral("Ďábel")), QStringLiteral("Ďábel nosí Pradu Komedie EN 5.1 2006 -"));
    QCOMPARE(lineWith(QStringLiteral("Pelíšky")), QStringLiteral("Pelíšky Komedie CZ 2.0 1999 +"));
    QCOMPARE(lineWith(QStringLiteral("Celkový")), QStringLiteral("Celkový počet DVD disků v seznamu: 3"));
    QCOMPARE(lineWith(QStringLiteral("Ombrix")), QStringLiteral("Vytištěno v programu Ombrix Software CZ - Vidorak v1.3"));
    // The rows the search left out are not printed; the order is the sort's.
    QVERIFY(!text.contains(QStringLiteral("Účastníci")));
    QVERIFY(text.indexOf(QStringLiteral("Čelisti")) < text.indexOf(QStringLiteral("Ďábel")));
    QVERIFY(text.indexOf(QStringLiteral("Ďábel")) < text.indexOf(QStringLiteral("Pelíšky")));
}

void TestReport::printerSetupKeepsWhatIsAccepted()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The 120 films fill three pages, with films 57 to 117 on the second, which is the page
    // printed below.
    MainWindow w(numberedFilms(120));
    const QString file = w.db.dir() + QStringLiteral("/strana2.pdf");
    const auto isPrintDialog = [](QWidget *window) { return qobject_cast<QPrintDialog *>(window) != nullptr; };
    QVERIFY(whilePreviewOpen([&](TQRStandardPreview *preview) {
        // Cancelled: nothing changes.
        w.watcher.expect([](QWidget *dialog) { qobject_cast<QPrintDialog *>(dialog)->reject(); }, isPrintDialog);
        preview->PrintSetup->trigger();
        // Nothing pending means that the awaited dialog did appear and was answered.
        QCOMPARE(w.watcher.pending(), 0);
        QVERIFY(Tisk->PrinterSettings.OutputFileName.isEmpty());
        QCOMPARE(Tisk->PrinterSettings.Copies, 1);

        // Accepted: two copies of page 2 alone, into a file.
        w.watcher.expect([&](QWidget *window) {
            auto *dialog = qobject_cast<QPrintDialog *>(window);
            // The range offered follows the three pages of the open preview.
            QCOMPARE(dialog->minPage(), 1);
            QCOMPARE(dialog->maxPage(), 3);
            // The fields are found by the object names they have inside Qt's own print dialog. The
            // range button is chosen before the page numbers are filled in.
            dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(file);
            dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(2);
            dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
            dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(2);
            dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(2);
            dialog->accept();
        }, isPrintDialog);
        preview->PrintSetup->trigger();
        QCOMPARE(w.watcher.pending(), 0);
        QCOMPARE(Tisk->PrinterSettings.OutputFileName, file);
        QCOMPARE(Tisk->PrinterSettings.Copies, 2);
        QCOMPARE(Tisk->PrinterSettings.FromPage, 2);
        QCOMPARE(Tisk->PrinterSettings.ToPage, 2);
        preview->PrintReport->trigger();
    }));
    // The settings stay for later runs.
    QCOMPARE(Tisk->PrinterSettings.OutputFileName, file);

    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    // pdftotext ends each page with a form feed; skipping empty parts drops the piece after the
    // last one. Two pages come out because page 2 is printed twice.
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    // Both copies must be page 2 and nothing else: it keeps its own number, begins with film 57
    // after the 56 of page 1, ends with film 117, and lacks the title band.
    for (const QString &page : pages) {
        QVERIFY(page.contains(QStringLiteral("Strana číslo: 2")));
        QVERIFY(page.contains(QStringLiteral("Film 057")));
        QVERIFY(page.contains(QStringLiteral("Film 117")));
        QVERIFY(!page.contains(QStringLiteral("Film 056")));
        QVERIFY(!page.contains(QStringLiteral("Vidorak Filmů")));
    }
}

void TestReport::cancelEndsThePrintRun()
{
    MainWindow w(numberedFilms(1000));
    const QString file = w.db.dir() + QStringLiteral("/seznam.pdf");
    Tisk->PrinterSettings.OutputFileName = file;
    const auto isProgress = [](QWidget *window) { return qobject_cast<TQRProgressForm *>(window) != nullptr; };
    QVERIFY(whilePreviewOpen([&](TQRStandardPreview *preview) {
        // Puts the shared query back on row 1 after the preview's run, so that the row reached
        // below can come only from the print run.
        Form1->Query1->First();
        // Registered before printing starts, because the progress window appears during the
        // trigger and has to be answered from within it. Its only expected button is found by type
        // and then identified by its text.
        w.watcher.expect([](QWidget *progress) {
            auto *cancel = progress->findChild<QPushButton *>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            cancel->click();
        }, isProgress);
        preview->PrintReport->trigger();
        QCOMPARE(w.watcher.pending(), 0);
        // The run stopped before the next row; the preview keeps its pages.
        const int reached = Form1->Query1->RecNo();
        QVERIFY2(reached > 1 && reached < 1000, qPrintable(QString::number(reached)));
        QVERIFY(!Tisk->Running());
        QVERIFY(preview->isVisible());
        // 56 rows on page 1 leave 944, which at 61 a page need 16 more: 17 pages, with room for
        // the summary on the last. Cancelling the print must not reduce them.
        QCOMPARE(preview->PageCount(), 17);
    }));
    QVERIFY(w.watcher.boxTexts.isEmpty());
    // No half-written file is left behind.
    QVERIFY(!QFile::exists(file));
}

void TestReport::closingTheMainWindowEndsTheProgram()
{
    // The catalogue and the state of Unit1 are prepared by hand here, because Project1Main()
    // creates the forms itself and they must not exist beforehand.
    CatalogueFixture db(numberedFilms(80));
    Unit1::ResetState();
    ModalWatcher watcher;
    bool previewOpened = false;
    bool mainClosed = false;
    QTimer driver;
    driver.setInterval(10);
    connect(&driver, &QTimer::timeout, &driver, [&] {
        // Waits until the program has started up, both forms exist and no modal window is in the
        // way. The forms are checked on each tick, since they come and go within Project1Main().
        if (!Unit1::FirstActivationDone || !Form1 || !Tisk || QApplication::activeModalWidget())
            return;
        if (!previewOpened) {
            previewOpened = true;
            // From a timer of its own, so that this one goes on while the preview waits.
            QTimer::singleShot(0, Form1, [] { Form1->isk1->trigger(); });
            return;
        }
        // The main window is closed only once the preview has all its pages, so this covers a
        // preview that is idle but still holds its command open.
        if (!mainClosed && openPreview() && openPreview()->Complete()) {
            mainClosed = true;
            Form1->close();
        }
    });
    driver.start();
    // A time limit of 20 seconds in case the program does not end by itself; the code 99 cannot be
    // confused with the expected 0.
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(Project1Main(), 0);
    QVERIFY(mainClosed);
    // By the time Project1Main() has returned, the report form must be gone and its global pointer
    // cleared.
    QCOMPARE(Tisk, nullptr);
    QCOMPARE(previewWindows(), 0);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"

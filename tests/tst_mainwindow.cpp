/*
 * Checks the main window and the splash window from program start to exit. The first tests run the
 * whole program through Project1Main, which blocks until it ends, so a timer and a ModalWatcher
 * act from inside its event loop. The later ones create the splash alone or use MainWindow, which
 * brings up Form1 over a catalogue filled from a list of films. Form1, Form2 and the values in
 * Unit1 are globals that outlive a test, so tests without MainWindow reset that state or destroy
 * the forms themselves.
 */
#include "app/project1.h"
#include "catalogue/unit1.h"
#include "data/sqlite.h"
#include "fixture.h"
#include "forms/application.h"
#include "info/unit2.h"
#include "windowtest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

namespace {

// Čelisti must stay first and have no Pujceno, and Cesta must stay second with Pujceno as its one
// long text: the tests of the grid and the panes read filled and empty cells from this pattern.
const QList<Film> kFilms = {
    Film{.Nazev = QStringLiteral("Čelisti"), .Zanr = QStringLiteral("Thriller"), .Rok = 1975,
         .Popis = QStringLiteral("Žralok útočí."), .Herci = QStringLiteral("Roy Scheider")},
    Film{.Nazev = QStringLiteral("Cesta"), .Zanr = QStringLiteral("Drama"), .Rok = 2009,
         .Pujceno = QStringLiteral("Petrovi")},
    Film{.Nazev = QStringLiteral("Hra"), .Zanr = QStringLiteral("Thriller"), .Rok = 1997,
         .Popis = QStringLiteral("Narozeninová hra."), .Herci = QStringLiteral("Michael Douglas")},
};

// Collects a row of the grid as displayed, in column order. Form1 must exist. The long text
// columns give a marker and not their content.
QStringList gridRow(int row)
{
    QStringList cells;
    for (int c = 0; c < Form1->DBGrid1->model()->columnCount(); ++c)
        cells.append(Form1->DBGrid1->CellText(row, c));
    return cells;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAndEndsWithExitCodeZero_data();
    void startsAndEndsWithExitCodeZero();
    void failedStartShowsErrorAndEndsWithOne_data();
    void failedStartShowsErrorAndEndsWithOne();
    void splashClosesByTimerAfterTwoSeconds();
    void splashClosesByCloseBoxAndStaysClosed();
    void laterActivationsChangeNothing();
    void controlsAreLaidOut_data();
    void controlsAreLaidOut();
    void windowProperties();
    void tabOrderFollowsTheTable();
    void genreBoxListsGenresAndLimitsTyping();
    void gridShowsEveryFieldAndFollowsTheRow();
    void panesShowTheCurrentRowsTexts();
    void escClosesExceptFromAPane_data();
    void escClosesExceptFromAPane();
    void emptyTableShowsOnlyTitles();
};

void TestMainWindow::startsAndEndsWithExitCodeZero_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("menu Zavřít") << QStringLiteral("menu");
    QTest::newRow("button Ukončit práci") << QStringLiteral("button");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("close box") << QStringLiteral("closebox");
}

// Runs the real program from start to end, once per way of closing. ResetState comes first because
// Unit1's values are globals, and the checks need them as they are before a first activation.
void TestMainWindow::startsAndEndsWithExitCodeZero()
{
    QFETCH(QString, way);
    CatalogueFixture db(kFilms);
    Unit1::ResetState();
    ModalWatcher watcher;
    int splashes = 0;
    bool partsEmptyDuringSplash = false;
    bool mainShownUnderSplash = false;
    // Runs while the splash is up and records the state at that moment: the main window already
    // shows record 1, but SelectPart is still empty and FirstActivationDone false, so both are set
    // after the splash has closed.
    watcher.expect([&](QWidget *modal) {
        ++splashes;
        partsEmptyDuringSplash = Unit1::SelectPart.isEmpty() && !Unit1::FirstActivationDone;
        mainShownUnderSplash = Form1 && Form1->isVisible() && Form1->Query1->Active()
                               && Form1->Query1->RecNo() == 1;
        QVERIFY(qobject_cast<TForm2 *>(modal));
        modal->close();
    });
    // Turned off so that the splash is left to the handler above, which samples the state before
    // closing it.
    watcher.closeSplashes = false;
    bool closeArmed = false;
    QTimer closer;
    closer.setInterval(10);
    // Nothing after Project1Main runs until the program ends, so a 10 ms timer polls for the end
    // of the first activation and then closes the window. `closeArmed` is set before acting, so
    // later ticks do not close it twice.
    connect(&closer, &QTimer::timeout, &closer, [&] {
        if (!Unit1::FirstActivationDone || !Form1 || closeArmed)
            return;
        closeArmed = true;
        QCOMPARE(Unit1::SelectPart, QStringLiteral("select * from dvd"));
        if (way == QStringLiteral("menu"))
            Form1->Zavt1->trigger();
        else if (way == QStringLiteral("button"))
            QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        else if (way == QStringLiteral("esc"))
            QTest::keyClick(Form1->DBGrid1, Qt::Key_Escape);
        else
            Form1->close();
    });
    closer.start();
    // Keeps a close that does not work from hanging the test; 99 can be mistaken neither for
    // success nor for the 1 of a failed start.
    QTimer::singleShot(15000, qApp, [] { QCoreApplication::exit(99); });

    QCOMPARE(Project1Main(), 0);
    QCOMPARE(splashes, 1);
    QVERIFY(partsEmptyDuringSplash);
    QVERIFY(mainShownUnderSplash);
    QVERIFY(closeArmed);
    QCOMPARE(Form1, nullptr);
    // Closing wrote nothing.
    QCOMPARE(db.column(QStringLiteral("select count(*) from dvd")), QStringList{QStringLiteral("3")});
}

void TestMainWindow::failedStartShowsErrorAndEndsWithOne_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("kind");
    QTest::newRow("table missing") << QStringLiteral("drop") << QStringLiteral("EDatabaseError");
    QTest::newRow("not a database") << QStringLiteral("garbage") << QStringLiteral("EDBEngineError");
    QTest::newRow("file missing") << QStringLiteral("remove") << QStringLiteral("EDatabaseError");
}

// Three kinds of damage to the catalogue must end alike: one error box, exit code 1 and no window
// shown. The box text starts with the class name of the error, which tells the two expected
// classes apart.
void TestMainWindow::failedStartShowsErrorAndEndsWithOne()
{
    QFETCH(QString, damage);
    QFETCH(QString, kind);
    CatalogueFixture db(kFilms);
    if (damage == QStringLiteral("drop")) {
        db.exec(QStringLiteral("drop table dvd"));
    } else {
        // Both remaining kinds start from a deleted file; "garbage" then puts 8192 random bytes in
        // its place, so a file exists but is not a database.
        QFile::remove(db.path());
        if (damage == QStringLiteral("garbage")) {
            QFile file(db.path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray bytes(8192, '\0');
            for (char &b : bytes)
                b = char(QRandomGenerator::global()->bounded(256));
            file.write(bytes);
        }
    }
    Unit1::ResetState();
    ModalWatcher watcher;
    watcher.closeSplashes = false;
    // Starts as true so that the later check fails when no box appears, as the handler is what
    // clears it.
    bool windowShown = true;
    watcher.expect([&](QWidget *box) {
        windowShown = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if ((qobject_cast<TForm1 *>(w) || qobject_cast<TForm2 *>(w)) && w->isVisible())
                windowShown = true;
        pressBoxButton(box, QMessageBox::Ok);
    });
    QCOMPARE(Project1Main(), 1);
    QCOMPARE(watcher.boxTexts.size(), 1);
    QVERIFY2(watcher.boxTexts[0].startsWith(kind + QStringLiteral(": ")), qPrintable(watcher.boxTexts[0]));
    QCOMPARE(watcher.boxTitles[0], Application->Title());
    QVERIFY(!windowShown);
    QCOMPARE(Form1, nullptr);
    // SQLite creates a missing file on opening by default, so a failed start could otherwise leave
    // an empty catalogue behind.
    if (damage == QStringLiteral("remove"))
        QVERIFY2(!QFile::exists(db.path()), "a missing catalogue must not be created");
}

// Starts the clock before creating the splash, as its two seconds count from creation. The
// accepted range begins at 1990 ms, a little under two seconds, and ends below 3000.
void TestMainWindow::splashClosesByTimerAfterTwoSeconds()
{
    QElapsedTimer clock;
    clock.start();
    Application->CreateForm(Form2);
    QTest::qWait(300);  // the count runs from creation, not from showing
    // The picture is not yet decoded after creation, but it is once the splash has been shown.
    QVERIFY(!Form2->Image1->Decoded());
    QCOMPARE(Form2->ShowModal(), mrCancel);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 1990 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    QVERIFY(Form2->Image1->Decoded());
    QCOMPARE(Form2->Image1->PictureSize(), QSize(152, 200));
    QVERIFY(!Form2->isVisible());
    Application->DestroyForms();
    // Cleared by hand after the forms are destroyed, so that no later test meets a dangling
    // pointer.
    Form2 = nullptr;
}

// The watcher closes the splash by itself here, as closeSplashes is left on. Ending under 1500 ms
// shows that the close was not the timer's; the wait of 2200 ms then passes the two-second mark.
void TestMainWindow::splashClosesByCloseBoxAndStaysClosed()
{
    ModalWatcher watcher;
    QElapsedTimer clock;
    clock.start();
    Application->CreateForm(Form2);
    QCOMPARE(Form2->ShowModal(), mrCancel);
    QVERIFY(clock.elapsed() < 1500);
    // The timer's tick after the close shows nothing again.
    QTest::qWait(2200);
    QVERIFY(!Form2->isVisible());
    Application->DestroyForms();
    Form2 = nullptr;
}

// MainWindow has already gone through the first activation. The test plants its own filter and
// order texts, lets the window lose and regain activation, and expects neither a splash nor a
// change to the texts.
void TestMainWindow::laterActivationsChangeNothing()
{
    MainWindow w(kFilms);
    QVERIFY(Unit1::FirstActivationDone);
    Unit1::FilterPart = QStringLiteral("where nazev like :pattern");
    Unit1::OrderPart = QStringLiteral("order by nazev");
    int splashes = 0;
    w.watcher.closeSplashes = false;
    w.watcher.expect([&](QWidget *modal) {
        ++splashes;
        modal->close();
    });
    TForm other;  // another window of the program, as the print preview will be
    other.show();
    other.activateWindow();
    // Activation goes through the window system and may come with a delay, so both switches are
    // waited for; without a real change of active window the test would prove nothing.
    QVERIFY(waitFor([&] { return other.isActiveWindow(); }));
    Form1->activateWindow();
    QVERIFY(waitFor([] { return Form1->isActiveWindow(); }));
    QTest::qWait(100);
    QCOMPARE(splashes, 0);
    QCOMPARE(Unit1::FilterPart, QStringLiteral("where nazev like :pattern"));
    QCOMPARE(Unit1::OrderPart, QStringLiteral("order by nazev"));
}

void TestMainWindow::controlsAreLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("bold");
    const auto row = [](const char *name, int x, int y, int w, int h, const QString &caption,
                        const QString &hint = {}, bool bold = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, w, h) << caption << hint << bold;
    };
    row("Label1", 8, 432, 66, 13, QStringLiteral("Popis filmu:"), {}, true);
    row("Label2", 208, 432, 74, 13, QStringLiteral("Hlavní herci:"), {}, true);
    row("Label3", 408, 432, 51, 13, QStringLiteral("Půjčeno:"), {}, true);
    row("Label4", 576, 432, 75, 13, QStringLiteral("Vyhledávání:"), {}, true);
    row("DBGrid1", 0, 8, 1017, 409, {});
    row("DBMemo1", 8, 448, 185, 185, {});
    row("DBMemo2", 208, 448, 185, 185, {});
    row("Edit1", 576, 448, 153, 21, {}, QStringLiteral("zadejte část, či celý název hledaného filmu"));
    row("Button1", 736, 448, 97, 25, QStringLiteral("Hledej název DVD"));
    row("GroupBox1", 576, 536, 193, 97, QStringLiteral("Seřadit podle:"), {}, true);
    // geometry() counts from the parent's corner. The small coordinates of Button2 to Button5 fit
    // the 193 by 97 of GroupBox1: Button4 ends at 111 + 75 = 186 across and 64 + 25 = 89 down.
    row("Button2", 8, 24, 97, 25, QStringLiteral("Názvu DVD"));
    row("Button3", 111, 24, 75, 25, QStringLiteral("Žánru"));
    row("Button4", 111, 64, 75, 25, QStringLiteral("Neřadit"));
    row("Button5", 8, 64, 97, 25, QStringLiteral("Roku natočení"));
    row("Button6", 888, 504, 113, 25, QStringLiteral("Upravit záznam"));
    row("Button7", 888, 536, 113, 25, QStringLiteral("Přidat záznam"));
    row("Button8", 888, 568, 113, 25, QStringLiteral("Odstranit záznam"));
    row("BitBtn1", 888, 608, 115, 25, QStringLiteral("Ukončit práci"));
    row("Button9", 840, 448, 33, 89, QStringLiteral("Vše"), QStringLiteral("Zobrazit vše"));
    row("DBMemo3", 408, 448, 145, 185, {});
    row("Edit2", 576, 480, 153, 21, {}, QStringLiteral("zadejte jméno/příjmení hledaného herce či herečky"));
    row("Button10", 736, 480, 97, 25, QStringLiteral("Hledej herce/čku"));
    row("ComboBox1", 576, 512, 153, 21, QStringLiteral("Akční"), QStringLiteral("vyberte či vepište hledaný žánr"));
    row("Button11", 736, 512, 97, 25, QStringLiteral("Hledej žánr"));
}

void TestMainWindow::controlsAreLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, bold);
    MainWindow w(kFilms);
    auto *control = Form1->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->font().bold(), bold);
    // Each kind of control keeps its caption in a different property. The grid and the memo panes
    // match no branch, so their text stays empty, as their rows expect.
    QString text;
    if (auto *label = qobject_cast<QLabel *>(control))
        text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        text = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        text = group->title();
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        text = combo->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        text = edit->text();
    QCOMPARE(text, caption);
}

void TestMainWindow::windowProperties()
{
    MainWindow w(kFilms);
    QCOMPARE(Form1->ClientArea->size(), QSize(1016, 643));
    QVERIFY(Form1->windowTitle().startsWith(QStringLiteral("Vidorak ver1.3      -      ")));
    QCOMPARE(Form1->palette().color(QPalette::Window), QColor(215, 228, 242));
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
    const Qt::WindowFlags flags = Form1->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // QFontInfo tells the font actually in use, while font() tells the one asked for, so a missing
    // family is noticed.
    QCOMPARE(QFontInfo(Form1->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(Form1->font().pixelSize(), 11);
    QCOMPARE(Application->Title(), QStringLiteral("Tst_mainwindow"));
    // The menu: "&Program" with "&Tisk" and "&Zavřít", then "&About .." on the bar itself.
    const QList<QAction *> bar = Form1->MainMenu1->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("&Program"));
    QCOMPARE(bar[1], Form1->About1);
    QCOMPARE(bar[1]->text(), QStringLiteral("&About .."));
    QVERIFY(!bar[1]->menu());
    const QList<QAction *> program = Form1->Soubor1->actions();
    QCOMPARE(program.size(), 2);
    QCOMPARE(program[0]->text(), QStringLiteral("&Tisk"));
    QCOMPARE(program[1]->text(), QStringLiteral("&Zavřít"));
    for (QAction *a : {Form1->isk1, Form1->Zavt1, Form1->About1})
        QVERIFY(a->shortcut().isEmpty());
    QVERIFY(!Form1->BitBtn1->icon().isNull());
    QCOMPARE(Form1->focusWidget(), Form1->DBGrid1);
}

void TestMainWindow::tabOrderFollowsTheTable()
{
    MainWindow w(kFilms);
    const QStringList expected = {
        QStringLiteral("DBGrid1"), QStringLiteral("DBMemo1"), QStringLiteral("DBMemo2"),
        QStringLiteral("Edit1"), QStringLiteral("Button1"), QStringLiteral("Button2"),
        QStringLiteral("Button3"), QStringLiteral("Button4"), QStringLiteral("Button5"),
        QStringLiteral("Button6"), QStringLiteral("Button7"), QStringLiteral("Button8"),
        QStringLiteral("BitBtn1"), QStringLiteral("Button9"), QStringLiteral("DBMemo3"),
        QStringLiteral("Edit2"), QStringLiteral("Button10"), QStringLiteral("ComboBox1"),
        QStringLiteral("Button11")};
    QStringList order;
    QWidget *w0 = Form1->DBGrid1;
    QWidget *current = w0;
    // The focus chain is a ring, so the walk ends when it is back at the grid. Widgets that do not
    // take Tab or are not in the list are passed over, and the 19 expected names must come in this
    // order.
    do {
        if ((current->focusPolicy() & Qt::TabFocus) && expected.contains(current->objectName()))
            order.append(current->objectName());
        current = current->nextInFocusChain();
    } while (current != w0 && order.size() < 40);
    QCOMPARE(order, expected);
    // Leaving the memo pane by Tab reaches the next control.
    Form1->DBMemo3->setFocus();
    // The pane lets Tab move the focus on; by default a plain text edit would take the key for
    // itself.
    QTest::keyClick(Form1->DBMemo3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Edit2);
}

void TestMainWindow::genreBoxListsGenresAndLimitsTyping()
{
    MainWindow w(kFilms);
    TComboBox *box = Form1->ComboBox1;
    // The order is checked too, because completion takes the first entry that fits: "p" alone
    // already fits the entry "P", and it takes "ps" to reach Psychologický.
    const QStringList genres = {
        QStringLiteral("Akční"), QStringLiteral("Detektivka"), QStringLiteral("Dobrodružný"),
        QStringLiteral("Dokument"), QStringLiteral("Drama"), QStringLiteral("Fantasy"),
        QStringLiteral("Historický"), QStringLiteral("Hudební"), QStringLiteral("Horor"),
        QStringLiteral("Komedie"), QStringLiteral("Koncert"), QStringLiteral("Krimy"),
        QStringLiteral("Muzikál"), QStringLiteral("P"), QStringLiteral("Parodie"),
        QStringLiteral("Pohádka"), QStringLiteral("Psychologický"), QStringLiteral("Romantický"),
        QStringLiteral("Rodinný"), QStringLiteral("Rodinná komedie"), QStringLiteral("SCI-FI"),
        QStringLiteral("Thriller"), QStringLiteral("Válečný"), QStringLiteral("Western"),
        QStringLiteral("Životopisný"), QStringLiteral("Jiné")};
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    QCOMPARE(items, genres);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->Text(), QStringLiteral("Akční"));
    QCOMPARE(box->MaxLength(), 10);

    // Typing stops at ten characters.
    box->setFocus();
    box->lineEdit()->selectAll();
    typeText(box->lineEdit(), QStringLiteral("xyzxyzxyzxyzxyz"));
    QCOMPARE(box->Text(), QStringLiteral("xyzxyzxyzx"));
    // A picked entry stands whole, also beyond ten characters.
    box->setCurrentIndex(int(genres.indexOf(QStringLiteral("Rodinná komedie"))));
    QCOMPARE(box->Text(), QStringLiteral("Rodinná komedie"));
    // Typing completes to the first entry that begins so, in the typed case.
    box->lineEdit()->selectAll();
    typeText(box->lineEdit(), QStringLiteral("ps"));
    QCOMPARE(box->Text(), QStringLiteral("psychologický"));
    QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("ychologický"));
}

// Grid and dataset are checked in both directions: moves of Query1 must move the current cell and
// the indicator, and keys and clicks in the grid must move Query1.
void TestMainWindow::gridShowsEveryFieldAndFollowsTheRow()
{
    MainWindow w(kFilms);
    TDBGrid *grid = Form1->DBGrid1;
    QCOMPARE(grid->model()->rowCount(), 3);
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(titles, (QStringList{QStringLiteral("Nazev"), QStringLiteral("Zanr"), QStringLiteral("Zvuk"),
                                  QStringLiteral("Zvuk2"), QStringLiteral("Zvuk3"), QStringLiteral("Bonusy"),
                                  QStringLiteral("Rok"), QStringLiteral("Jmenovka_DVD"),
                                  QStringLiteral("Popiska_obalu"), QStringLiteral("Popis"),
                                  QStringLiteral("Herci"), QStringLiteral("Pujceno")}));
    // A long text shows as (MEMO) when it has content and as (Memo) when it is empty. Čelisti has
    // Popis and Herci but no Pujceno, so its last three cells read (MEMO), (MEMO), (Memo).
    QCOMPARE(gridRow(0), (QStringList{QStringLiteral("Čelisti"), QStringLiteral("Thriller"), {}, {}, {}, {},
                                      QStringLiteral("1975"), {}, {}, QStringLiteral("(MEMO)"),
                                      QStringLiteral("(MEMO)"), QStringLiteral("(Memo)")}));
    QCOMPARE(gridRow(1).mid(9), (QStringList{QStringLiteral("(Memo)"), QStringLiteral("(Memo)"),
                                            QStringLiteral("(MEMO)")}));
    // A text column is as wide as its field's characters; a title may widen it.
    const int nazev = grid->columnWidth(0);
    // Bonusy must be wide enough for its title although its texts are short, and still stay under
    // a quarter of Nazev, which is given room for fifty characters.
    const int bonusy = grid->columnWidth(5);
    QVERIFY(nazev >= 50 * grid->fontMetrics().averageCharWidth());
    QVERIFY(bonusy >= grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Bonusy")));
    QVERIFY(bonusy < nazev / 4);

    // The indicator marks the current row; the grid follows the dataset ...
    QVERIFY(!grid->model()->headerData(0, Qt::Vertical).toString().isEmpty());
    Form1->Query1->Next();
    QCOMPARE(grid->currentIndex().row(), 1);
    QVERIFY(grid->model()->headerData(0, Qt::Vertical).toString().isEmpty());
    QVERIFY(!grid->model()->headerData(1, Qt::Vertical).toString().isEmpty());
    // ... and the dataset follows the grid.
    grid->setFocus();
    // Down goes from record 2 to 3, and the two Ups below go back to 1.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(Form1->Query1->RecNo(), 3);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(Form1->Query1->RecNo(), 1);
    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    // Item views take mouse events on their viewport, and visualRect gives viewport coordinates,
    // so the click has to go there.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Form1->Query1->RecNo(), 3);
    // Tab moves between cells inside the grid.
    const int column = grid->currentIndex().column();
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentIndex().column(), column + 1);
    QCOMPARE(QApplication::focusWidget(), grid);
    // Cells cannot be edited.
    QTest::keyClick(grid, Qt::Key_F2);
    // F2 is Qt's usual edit key; after it and a typed letter the dataset must still be browsing,
    // as a started edit would show as dsEdit.
    typeText(grid, QStringLiteral("x"));
    QCOMPARE(Form1->Query1->State(), TDataSetState::dsBrowse);
}

void TestMainWindow::panesShowTheCurrentRowsTexts()
{
    MainWindow w(kFilms);
    QCOMPARE(Form1->DBMemo1->toPlainText(), QStringLiteral("Žralok útočí."));
    QCOMPARE(Form1->DBMemo2->toPlainText(), QStringLiteral("Roy Scheider"));
    QCOMPARE(Form1->DBMemo3->toPlainText(), QString());
    // The panes follow the row once the events are handled.
    Form1->Query1->Next();
    // The pane changes only when queued events are handled, so this check retries; DBMemo1 is
    // compared directly afterwards, when the events have been through.
    QTRY_COMPARE(Form1->DBMemo3->toPlainText(), QStringLiteral("Petrovi"));
    QCOMPARE(Form1->DBMemo1->toPlainText(), QString());
    // The panes cannot change the row.
    Form1->DBMemo3->setFocus();
    typeText(Form1->DBMemo3, QStringLiteral("abc"));
    QTest::keyClick(Form1->DBMemo3, Qt::Key_Return);
    QCOMPARE(Form1->DBMemo3->toPlainText(), QStringLiteral("Petrovi"));
    QCOMPARE(Form1->Query1->State(), TDataSetState::dsBrowse);
    QCOMPARE(Form1->DBMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Form1->DBMemo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestMainWindow::escClosesExceptFromAPane_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("closes");
    QTest::newRow("grid") << QStringLiteral("DBGrid1") << true;
    QTest::newRow("button") << QStringLiteral("Button1") << true;
    QTest::newRow("edit box") << QStringLiteral("Edit2") << true;
    QTest::newRow("genre box") << QStringLiteral("ComboBox1") << true;
    QTest::newRow("pane") << QStringLiteral("DBMemo2") << false;
}

void TestMainWindow::escClosesExceptFromAPane()
{
    QFETCH(QString, control);
    QFETCH(bool, closes);
    MainWindow w(kFilms);
    auto *target = Form1->findChild<QWidget *>(control);
    target->setFocus();
    // An editable combo box may pass the focus to its inner line edit, so a focus widget whose
    // parent is the target counts too. The key is then sent to the widget that really has the
    // focus.
    QTRY_VERIFY(QApplication::focusWidget() == target
                || (QApplication::focusWidget() && QApplication::focusWidget()->parent() == target));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(Form1->isVisible(), !closes);
    // Closing the main window is also what ends the program, so the two flags go together.
    QCOMPARE(Application->Terminated(), closes);
}

// With no rows the grid still has its twelve columns and their titles. The panes are empty, and
// Button6, Button7 and Button8 stay enabled even without a current row.
void TestMainWindow::emptyTableShowsOnlyTitles()
{
    MainWindow w(QList<Film>{});
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(Form1->DBGrid1->model()->columnCount(), 12);
    QCOMPARE(Form1->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nazev"));
    for (TDBMemo *pane : {Form1->DBMemo1, Form1->DBMemo2, Form1->DBMemo3})
        QCOMPARE(pane->toPlainText(), QString());
    for (QPushButton *b : {Form1->Button6, Form1->Button7, Form1->Button8})
        QVERIFY(b->isEnabled());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

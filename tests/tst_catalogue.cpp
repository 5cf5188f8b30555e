/*
 * Drives a film catalogue's main form through its buttons and text boxes and checks what the grid,
 * the query and the database hold afterwards. Each test first builds a MainWindow from a list of
 * films and only then reaches the form through the global Form1. Clicks lead to the query text and
 * the shared Unit1 parts for filter, order and pattern, which outlive a single command, so the
 * order of clicks within a test matters. Expected message boxes are queued with the watcher before
 * the click that opens them. OtherProgram changes the database behind the form's back to provoke
 * failures.
 */
#include "catalogue/unit1.h"
#include "fixture.h"
#include "forms/application.h"
#include "windowtest.h"

#include <QFile>
#include <QMessageBox>
#include <QTest>

namespace {

// The defaults serve fixtures where year and description play no part; an omitted description is a
// null QString, not some sample text.
Film film(const QString &title, const QString &genre, const QString &actors, int year = 2000,
          const QString &description = {})
{
    // Designated initializers must follow the order in which Film declares its members, so
    // reordering that struct breaks this line at compile time.
    return Film{.Nazev = title, .Zanr = genre, .Rok = year, .Popis = description, .Herci = actors};
}

// The rows are built around the searches below: a title with a percent sign, one with an
// underscore, actors with an apostrophe and with quotation marks, and two films with null actors.
// Several expectations count ten rows or list every title, so adding a film means updating those
// too.
const QList<Film> kSearchFilms = {
    film(QStringLiteral("Čelisti"), QStringLiteral("Thriller"), QStringLiteral("Roy Scheider, Robert Shaw")),
    film(QStringLiteral("Cesta"), QStringLiteral("Drama"), QStringLiteral("Viggo Mortensen")),
    film(QStringLiteral("Velká hra"), QStringLiteral("Dobrodružný"), QStringLiteral("Jack O'Neill")),
    film(QStringLiteral("Hra o trůny"), QStringLiteral("Psychologický"), QStringLiteral("Michael \"Mike\" Douglas")),
    film(QStringLiteral("Sleva 50% dnes"), QStringLiteral("Rodinná komedie"), QStringLiteral("Jiří Sovák")),
    film(QStringLiteral("Kolo_štěstí"), QStringLiteral("Životopisný"), QStringLiteral("Šárka Ullrichová")),
    film(QStringLiteral("Pelíšky"), QStringLiteral("Rodinný"), QStringLiteral("Jiří Kodet")),
    film(QStringLiteral("Ženy"), QStringLiteral("Horor"), QString()),
    film(QStringLiteral("Ďábel"), QStringLiteral("Komedie"), QString()),
    film(QStringLiteral("Smrtonosná past"), QStringLiteral("Akční"), QStringLiteral("Bruce Willis")),
};

// Titles of the sort fixture in the order they are stored.
const QList<Film> kSortFilms = {
    film(QStringLiteral("Hra"), QStringLiteral("Thriller"), {}, 1997, QStringLiteral("popis Hra")),
    film(QStringLiteral("Dům"), QStringLiteral("Drama"), {}, 1990),
    film(QStringLiteral("Chobotnice"), QStringLiteral("Rodinný"), {}, 1986),
    film(QStringLiteral("Cesta"), QStringLiteral("Akční"), {}, 2009),
    film(QStringLiteral("Ďábel"), QStringLiteral("Horor"), {}, 1980),
    film(QStringLiteral("Čelisti"), QStringLiteral("Dobrodružný"), {}, 1975),
};

// Reads column 0 of the grid row by row, so a test compares what the user sees, in display order,
// rather than what the query returned.
QStringList shownTitles()
{
    QStringList titles;
    for (int row = 0; row < Form1->DBGrid1->model()->rowCount(); ++row)
        titles.append(Form1->DBGrid1->CellText(row, 0));
    return titles;
}

// Takes the title from the query's current record, not from the grid, which lets tests check
// separately that the cursor and the grid selection agree.
QString currentTitle()
{
    return Form1->Query1->FieldByName(QStringLiteral("Nazev"))->AsString();
}

// Reports the common state of Button6, Button7 and Button8, which are meant to be locked and
// unlocked together. The returned value is that of Button6; a differing button shows up as a
// warning in the test log.
bool recordButtonsEnabled()
{
    const bool e = Form1->Button6->isEnabled();
    if (Form1->Button7->isEnabled() != e || Form1->Button8->isEnabled() != e)
        qWarning("the record buttons disagree");
    return e;
}

// Sends a mouse press and release through Qt's event handling instead of calling the form's
// handler, so the button's own enabled state and signal wiring take part in the test.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Looks the button up by object name, so data rows can name buttons as plain text. The base class
// QAbstractButton lets one lookup serve different kinds of button; an unknown name yields a null
// pointer.
QAbstractButton *commandButton(const QString &name)
{
    return Form1->findChild<QAbstractButton *>(name);
}

} // namespace

// Qt Test runs the private slots as test functions and calls a slot ending in _data first to fill
// the table for its namesake, which then runs once per row. The two names must therefore stay
// matched.
class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandsWriteThreeLines_data();
    void commandsWriteThreeLines();
    void searchesFindRows_data();
    void searchesFindRows();
    void genreSearchTakesPickedAndTypedText_data();
    void genreSearchTakesPickedAndTypedText();
    void secondSearchReplacesFirstAndShowAllKeepsSort();
    void searchWithoutMatchShowsEmptyGrid();
    void sortsOrderRows_data();
    void sortsOrderRows();
    void sortsKeepSearchAndLockRecordButtons();
    void failedOpenLeavesQueryClosed_data();
    void failedOpenLeavesQueryClosed();
    void failedSortsKeepButtonsAndOrderPart();
    void deletionMovesToTheNextRow_data();
    void deletionMovesToTheNextRow();
    void declinedConfirmationDeletesNothing_data();
    void declinedConfirmationDeletesNothing();
    void refusedDeletionShowsOnlyOwnMessage_data();
    void refusedDeletionShowsOnlyOwnMessage();
    void searchStaysInForceAfterDeletion();
};

// The expected text has three fixed places: the select, the filter and the order. An unused place
// is an empty line, not a missing one, so the list has three entries in each row.
void TestCatalogue::commandsWriteThreeLines_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    const QString select = QStringLiteral("select * from dvd");
    QTest::newRow("show all") << QStringList{QStringLiteral("Button9")}
                              << QStringList{select, {}, {}} << QString();
    QTest::newRow("title") << QStringList{QStringLiteral("Button1")}
                           << QStringList{select, QStringLiteral("where nazev like :pattern"), {}}
                           << QStringLiteral("%hra%");
    QTest::newRow("actors") << QStringList{QStringLiteral("Button10")}
                            << QStringList{select, QStringLiteral("where herci like :pattern"), {}}
                            << QStringLiteral("%Jiří%");
    // The test sets no genre, so the pattern comes from the text the combo box starts with, Akční,
    // wrapped in percent signs.
    QTest::newRow("genre") << QStringList{QStringLiteral("Button11")}
                           << QStringList{select, QStringLiteral("where zanr like :pattern"), {}}
                           << QStringLiteral("%Akční%");
    QTest::newRow("sort by title at start") << QStringList{QStringLiteral("Button2")}
                                            << QStringList{select, {}, QStringLiteral("order by nazev")} << QString();
    // A sort fills only the third line; the filter and its pattern from the earlier search must
    // survive it.
    QTest::newRow("title search, then genre sort")
        << QStringList{QStringLiteral("Button1"), QStringLiteral("Button3")}
        << QStringList{select, QStringLiteral("where nazev like :pattern"), QStringLiteral("order by zanr")}
        << QStringLiteral("%hra%");
    QTest::newRow("one order clause, never two")
        << QStringList{QStringLiteral("Button2"), QStringLiteral("Button5")}
        << QStringList{select, {}, QStringLiteral("order by rok")} << QString();
    // Show all clears the filter line and the pattern but leaves the order in place, so the year
    // sort from Button5 still applies.
    QTest::newRow("sorted, then show all")
        << QStringList{QStringLiteral("Button1"), QStringLiteral("Button5"), QStringLiteral("Button9")}
        << QStringList{select, {}, QStringLiteral("order by rok")} << QString();
    QTest::newRow("no sort") << QStringList{QStringLiteral("Button3"), QStringLiteral("Button4")}
                             << QStringList{select, {}, {}} << QString();
}

// Fills both text boxes up front, clicks the named buttons in turn and checks only the state after
// the last one. With "hra" in Edit1, the title search must produce the pattern %hra%.
void TestCatalogue::commandsWriteThreeLines()
{
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    MainWindow w(kSearchFilms);
    // Until the first command the query runs its one-line text.
    QCOMPARE(Form1->Query1->SQL.Lines(), QStringList{QStringLiteral("select * from dvd")});
    Form1->Edit1->setText(QStringLiteral("hra"));
    Form1->Edit2->setText(QStringLiteral("Jiří"));
    for (const QString &name : buttons)
        click(commandButton(name));
    QCOMPARE(Form1->Query1->SQL.Lines(), lines);
    QVERIFY(Form1->Query1->Active());
    // Record numbers start at 1, so this says the reopened query stands on its first row.
    QCOMPARE(Form1->Query1->RecNo(), 1);
    QCOMPARE(Unit1::FilterPattern, pattern);
    // The parameter is looked up only when a filter is expected, because without one the statement
    // contains no :pattern.
    if (!pattern.isEmpty())
        QCOMPARE(Form1->Query1->ParamByName(QStringLiteral("pattern")).Value.toString(), pattern);
    // The pattern goes to the database as a value, never into the text.
    QVERIFY(!Form1->Query1->SQL.Text().contains(QStringLiteral("hra")));
    QVERIFY(w.watcher.boxTexts.isEmpty());
}

// Each row names the text box, the text typed into it and the titles expected in stored order. The
// box decides in the test which search button is pressed.
void TestCatalogue::searchesFindRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    const QString all = QStringLiteral("Čelisti,Cesta,Velká hra,Hra o trůny,Sleva 50% dnes,Kolo_štěstí,Pelíšky,"
                                       "Ženy,Ďábel,Smrtonosná past");
    // Titles are given as one comma-separated string, so no title may contain a comma. The empty
    // case is handled apart because splitting an empty string gives a list with one empty entry,
    // not an empty list.
    const auto row = [](const char *name, const char *box, const QString &text, const QString &titles) {
        QTest::newRow(name) << QString::fromLatin1(box) << text
                            << (titles.isEmpty() ? QStringList() : titles.split(QLatin1Char(',')));
    };
    row("title: empty text finds every title", "Edit1", {}, all);
    row("title: any letter case", "Edit1", QStringLiteral("HRA"), QStringLiteral("Velká hra,Hra o trůny"));
    // The blank is not trimmed: "Velká hra" has one before "hra", while "Hra o trůny" starts with
    // the word and drops out.
    row("title: blank before is part of it", "Edit1", QStringLiteral(" hra"), QStringLiteral("Velká hra"));
    row("title: blank after is part of it", "Edit1", QStringLiteral("hra "), QStringLiteral("Hra o trůny"));
    row("title: percent is any run", "Edit1", QStringLiteral("%"), all);
    // The full pattern is %a%t%, so an a must come before a t. "Hra o trůny" and "Smrtonosná past"
    // qualify; in "Cesta" the t comes first.
    row("title: percent inside", "Edit1", QStringLiteral("a%t"), QStringLiteral("Hra o trůny,Smrtonosná past"));
    row("title: underscore is one letter", "Edit1", QStringLiteral("h_a"), QStringLiteral("Velká hra,Hra o trůny"));
    // The wildcard accepts any one character, the underscore in "Kolo_štěstí" included.
    row("title: underscore matches itself too", "Edit1", QStringLiteral("o_š"), QStringLiteral("Kolo_štěstí"));
    row("title: without diacritics", "Edit1", QStringLiteral("celisti"), QStringLiteral("Čelisti"));
    row("title: capital Czech letters", "Edit1", QStringLiteral("ĎÁBEL"), QStringLiteral("Ďábel"));
    row("title: small Czech letters", "Edit1", QStringLiteral("ženy"), QStringLiteral("Ženy"));
    row("title: apostrophe stands for itself", "Edit1", QStringLiteral("'"), {});
    row("title: no match", "Edit1", QStringLiteral("xyz"), {});
    row("actors: apostrophe", "Edit2", QStringLiteral("O'Neill"), QStringLiteral("Velká hra"));
    row("actors: quotation marks", "Edit2", QStringLiteral("\"Mike\""), QStringLiteral("Hra o trůny"));
    row("actors: without diacritics", "Edit2", QStringLiteral("jiri"), QStringLiteral("Sleva 50% dnes,Pelíšky"));
    // The pattern becomes %%, which matches any text but not a null. Ženy and Ďábel have null
    // actors and are therefore left out of the ten.
    row("actors: empty text skips empty actors", "Edit2", {},
        QStringLiteral("Čelisti,Cesta,Velká hra,Hra o trůny,Sleva 50% dnes,Kolo_štěstí,Pelíšky,Smrtonosná past"));
    row("actors: SQL in the text is only text", "Edit2", QStringLiteral("x' or '1'='1"), {});
}

// Types the text key by key, clicks the matching search button and compares the grid. The final
// count shows that searching, even with SQL typed into the box, leaves the ten stored films alone.
void TestCatalogue::searchesFindRows()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    MainWindow w(kSearchFilms);
    auto *edit = Form1->findChild<QLineEdit *>(box);
    edit->setFocus();
    typeText(edit, text);
    // Confirms that the typed characters arrived unchanged, so that a wrong result below points to
    // the search and not to the typing.
    QCOMPARE(edit->text(), text);
    // Typing alone runs nothing.
    QCOMPARE(Form1->Query1->SQL.Count(), 1);
    click(box == QStringLiteral("Edit1") ? Form1->Button1 : Form1->Button10);
    QCOMPARE(shownTitles(), titles);
    // An empty result has record number 0; otherwise the first match is current.
    QCOMPARE(Form1->Query1->RecNo(), titles.isEmpty() ? 0 : 1);
    QVERIFY(w.watcher.boxTexts.isEmpty());
    QCOMPARE(w.db.column(QStringLiteral("select count(*) from dvd")), QStringList{QStringLiteral("10")});
}

void TestCatalogue::genreSearchTakesPickedAndTypedText_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("titles");
    // With nothing picked and nothing typed the test skips both input steps and searches for the
    // box's initial text.
    QTest::newRow("Akční from the start") << QString() << QString() << QStringList{QStringLiteral("Smrtonosná past")};
    // The genre names are narrow string literals with Czech letters, hence fromUtf8 rather than
    // fromLatin1 below. Each of these four whole names occurs in exactly one fixture film.
    for (const char *genre : {"Dobrodružný", "Psychologický", "Rodinná komedie", "Životopisný"}) {
        const QString g = QString::fromUtf8(genre);
        const QString title = g == QStringLiteral("Dobrodružný")     ? QStringLiteral("Velká hra")
                              : g == QStringLiteral("Psychologický") ? QStringLiteral("Hra o trůny")
                              : g == QStringLiteral("Rodinná komedie") ? QStringLiteral("Sleva 50% dnes")
                                                                      : QStringLiteral("Kolo_štěstí");
        QTest::newRow(qPrintable(QStringLiteral("picked whole: ") + g)) << g << QString() << QStringList{title};
    }
    // The list has an entry that is just P. It is searched as %P% without regard to case, so it
    // finds Psychologický and also Životopisný, where the p is in the middle.
    QTest::newRow("picked P finds every genre with a p")
        << QStringLiteral("P") << QString() << QStringList{QStringLiteral("Hra o trůny"), QStringLiteral("Kolo_štěstí")};
    // "Rodinn" is contained in both Rodinná komedie and Rodinný, so two films match.
    QTest::newRow("typed shared beginning") << QString() << QStringLiteral("Rodinn")
                                            << QStringList{QStringLiteral("Sleva 50% dnes"), QStringLiteral("Pelíšky")};
    QTest::newRow("typed lower case") << QString() << QStringLiteral("komedi")
                                      << QStringList{QStringLiteral("Sleva 50% dnes"), QStringLiteral("Ďábel")};
}

// Sets the genre by the popup list, by typing, or not at all, and then runs the genre search. The
// box's text is checked before the click in both input cases.
void TestCatalogue::genreSearchTakesPickedAndTypedText()
{
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QStringList, titles);
    MainWindow w(kSearchFilms);
    TComboBox *box = Form1->ComboBox1;
    if (!picked.isEmpty()) {
        box->setFocus();
        box->showPopup();
        // The default match is exact and case-sensitive, so P finds the single-letter entry and
        // not Psychologický.
        const int index = box->findText(picked);
        QVERIFY(index >= 0);
        QAbstractItemView *list = box->view();
        list->setCurrentIndex(list->model()->index(index, 0));
        // Return in the popup commits the highlighted entry the way a user would, instead of
        // setting the index on the box directly.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box->Text(), picked);
    }
    if (!typed.isEmpty()) {
        box->setFocus();
        // Selecting the old text first makes the typing replace it; otherwise the new letters
        // would be added to the initial genre.
        box->lineEdit()->selectAll();
        typeText(box->lineEdit(), typed);
        // The completed rest is selected; Delete takes it away, leaving what was typed.
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QCOMPARE(box->Text(), typed);
    }
    click(Form1->Button11);
    QCOMPARE(shownTitles(), titles);
}

// Walks one form through title search, actor search, title sort and show all. Each step relies on
// what the one before left behind: the actor search drops the title filter, the sort keeps the
// actor filter, and show all drops the filter but not the sort.
void TestCatalogue::secondSearchReplacesFirstAndShowAllKeepsSort()
{
    MainWindow w(kSearchFilms);
    Form1->Edit1->setText(QStringLiteral("hra"));
    Form1->Edit2->setText(QStringLiteral("Jiří"));
    click(Form1->Button1);
    QCOMPARE(shownTitles(), (QStringList{QStringLiteral("Velká hra"), QStringLiteral("Hra o trůny")}));
    click(Form1->Button10);
    QCOMPARE(shownTitles(), (QStringList{QStringLiteral("Sleva 50% dnes"), QStringLiteral("Pelíšky")}));
    click(Form1->Button2);
    QCOMPARE(shownTitles(), (QStringList{QStringLiteral("Pelíšky"), QStringLiteral("Sleva 50% dnes")}));
    click(Form1->Button9);
    QCOMPARE(shownTitles().size(), 10);
    // Cesta comes first only in title order; the stored order would begin with Čelisti.
    QCOMPARE(shownTitles().first(), QStringLiteral("Cesta"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("hra"));
    QCOMPARE(Form1->Edit2->text(), QStringLiteral("Jiří"));
    // Show all does not unlock the record buttons, since the rows are still sorted.
    QVERIFY(!recordButtonsEnabled());
    // The same command twice runs the query twice; the first row is current again.
    Form1->Query1->Last();
    click(Form1->Button9);
    QCOMPARE(Form1->Query1->RecNo(), 1);
}

// No match is a normal outcome: the query stays open with zero rows, the pane is blank and no
// message appears. Show all then brings back the ten films.
void TestCatalogue::searchWithoutMatchShowsEmptyGrid()
{
    MainWindow w(kSearchFilms);
    Form1->Edit1->setText(QStringLiteral("nic takového"));
    click(Form1->Button1);
    QVERIFY(Form1->Query1->Active());
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(Form1->DBMemo2->toPlainText(), QString());
    QVERIFY(w.watcher.boxTexts.isEmpty());
    click(Form1->Button9);
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 10);
}

void TestCatalogue::sortsOrderRows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("titles");
    // Czech collation sorts Č as its own letter after C, treats Ď as D at first, so Ďábel precedes
    // Dům by its second letter, and places Ch after H, which puts Chobotnice last.
    QTest::newRow("title, Czech order") << QStringLiteral("Button2")
        << QStringList{QStringLiteral("Cesta"), QStringLiteral("Čelisti"), QStringLiteral("Ďábel"),
                       QStringLiteral("Dům"), QStringLiteral("Hra"), QStringLiteral("Chobotnice")};
    // The titles follow their genres: Akční, Dobrodružný, Drama, Horor, Rodinný, Thriller.
    QTest::newRow("genre") << QStringLiteral("Button3")
        << QStringList{QStringLiteral("Cesta"), QStringLiteral("Čelisti"), QStringLiteral("Dům"),
                       QStringLiteral("Ďábel"), QStringLiteral("Chobotnice"), QStringLiteral("Hra")};
    // The years behind these titles run 1975, 1980, 1986, 1990, 1997, 2009.
    QTest::newRow("year") << QStringLiteral("Button5")
        << QStringList{QStringLiteral("Čelisti"), QStringLiteral("Ďábel"), QStringLiteral("Chobotnice"),
                       QStringLiteral("Dům"), QStringLiteral("Hra"), QStringLiteral("Cesta")};
    QTest::newRow("no sort: stored order") << QStringLiteral("Button4")
        << QStringList{QStringLiteral("Hra"), QStringLiteral("Dům"), QStringLiteral("Chobotnice"),
                       QStringLiteral("Cesta"), QStringLiteral("Ďábel"), QStringLiteral("Čelisti")};
}

void TestCatalogue::sortsOrderRows()
{
    QFETCH(QString, button);
    QFETCH(QStringList, titles);
    MainWindow w(kSortFilms);
    // Starting from the last record makes the checks for record 1 below meaningful, as the cursor
    // has to move to pass them.
    Form1->Query1->Last();
    click(commandButton(button));
    QCOMPARE(shownTitles(), titles);
    QCOMPARE(Form1->Query1->RecNo(), 1);
    QCOMPARE(currentTitle(), titles.first());
    // Grid rows count from 0 while record numbers count from 1, so record 1 is row 0.
    QCOMPARE(Form1->DBGrid1->currentIndex().row(), 0);
}

// Runs a table of clicks on a single window and checks rows and button state after each. A sort by
// title, genre or year locks the record buttons, "no sort" unlocks them, and searches or show all
// leave the lock as it is.
void TestCatalogue::sortsKeepSearchAndLockRecordButtons()
{
    MainWindow w(kSortFilms);
    struct Step {
        const char *button;
        bool unlocked;
        QStringList titles;
    };
    Form1->Edit1->setText(QStringLiteral("e"));
    // Four of the six titles contain an e; Hra and Dům do not. They are listed in stored order,
    // which is what appears whenever no sort applies.
    const QStringList withE = {QStringLiteral("Chobotnice"), QStringLiteral("Cesta"), QStringLiteral("Ďábel"),
                               QStringLiteral("Čelisti")};
    // The steps build on each other and cannot be reordered freely. For instance, Button9 shows
    // all six films by year because Button5 came before it, and the next Button1 narrows them to
    // four, still by year and still locked.
    const Step steps[] = {
        {"Button1", true, withE},
        {"Button2", false, {QStringLiteral("Cesta"), QStringLiteral("Čelisti"), QStringLiteral("Ďábel"),
                            QStringLiteral("Chobotnice")}},
        {"Button2", false, {QStringLiteral("Cesta"), QStringLiteral("Čelisti"), QStringLiteral("Ďábel"),
                            QStringLiteral("Chobotnice")}},
        {"Button5", false, {QStringLiteral("Čelisti"), QStringLiteral("Ďábel"), QStringLiteral("Chobotnice"),
                            QStringLiteral("Cesta")}},
        {"Button9", false, {QStringLiteral("Čelisti"), QStringLiteral("Ďábel"), QStringLiteral("Chobotnice"),
                            QStringLiteral("Dům"), QStringLiteral("Hra"), QStringLiteral("Cesta")}},
        {"Button1", false, {QStringLiteral("Čelisti"), QStringLiteral("Ďábel"), QStringLiteral("Chobotnice"),
                            QStringLiteral("Cesta")}},
        {"Button4", true, withE},
        {"Button4", true, withE},
    };
    for (const Step &step : steps) {
        click(commandButton(QString::fromLatin1(step.button)));
        QCOMPARE(shownTitles(), step.titles);
        QCOMPARE(recordButtonsEnabled(), step.unlocked);
    }
    // A sort of an empty result still locks.
    Form1->Edit1->setText(QStringLiteral("xyz"));
    click(Form1->Button1);
    click(Form1->Button3);
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!recordButtonsEnabled());
}

void TestCatalogue::failedOpenLeavesQueryClosed_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("table dropped by another program") << QStringLiteral("drop");
    QTest::newRow("table renamed by another program") << QStringLiteral("rename");
    QTest::newRow("file replaced by one that is not a catalogue") << QStringLiteral("garbage");
}

// Damages the database while the form is open, then searches. The failed open must give one
// message, an inactive query and blank panes, yet keep the new filter, so that a later command can
// apply it.
void TestCatalogue::failedOpenLeavesQueryClosed()
{
    QFETCH(QString, damage);
    MainWindow w(kSortFilms);
    const QString saved = w.db.dir() + QStringLiteral("/saved.sqlite");
    // The copy must be taken before the damage, because it is what restores the catalogue at the
    // end.
    QVERIFY(QFile::copy(w.db.path(), saved));
    if (damage == QStringLiteral("drop")) {
        OtherProgram(w.db.path()).exec(QStringLiteral("drop table dvd"));
    } else if (damage == QStringLiteral("rename")) {
        OtherProgram(w.db.path()).exec(QStringLiteral("alter table dvd rename to dvd_old"));
    } else {
        // Truncating and overwriting with plain x bytes leaves a file that is no longer an SQLite
        // database, so the failure concerns the file and not just a missing table.
        QFile file(w.db.path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    }
    // Queued before the click, because the box opens and has to be answered while the click is
    // still being handled.
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
    Form1->Edit1->setText(QStringLiteral("e"));
    click(Form1->Button1);
    QCOMPARE(w.watcher.boxTexts.size(), 1);
    QCOMPARE(w.watcher.boxTitles[0], Application->Title());
    // The wording depends on the damage, so either the table name or the word catalogue is
    // accepted; on failure the actual text is printed.
    QVERIFY2(w.watcher.boxTexts[0].contains(QStringLiteral("dvd")) || w.watcher.boxTexts[0].contains(QStringLiteral("catalogue")),
             qPrintable(w.watcher.boxTexts[0]));
    QVERIFY(!Form1->Query1->Active());
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 0);
    for (TDBMemo *pane : {Form1->DBMemo1, Form1->DBMemo2, Form1->DBMemo3})
        QCOMPARE(pane->toPlainText(), QString());
    // The filter and pattern are those of the search that failed, which shows that they are stored
    // whether or not the query opens.
    QCOMPARE(Unit1::FilterPart, QStringLiteral("where nazev like :pattern"));
    QCOMPARE(Unit1::FilterPattern, QStringLiteral("%e%"));
    // No sort has succeeded in this window, so the record buttons are still enabled.
    QVERIFY(recordButtonsEnabled());
    QVERIFY(Form1->isVisible());

    // Once the catalogue is back, the next command applies the parts again.
    QFile::remove(w.db.path());
    // QFile::copy does not overwrite an existing file, which is why the damaged one is removed
    // first.
    QVERIFY(QFile::copy(saved, w.db.path()));
    // Button4 clears only the order, so the stored filter %e% applies again and four films appear
    // without another message.
    click(Form1->Button4);
    QCOMPARE(shownTitles().size(), 4);
    QCOMPARE(w.watcher.boxTexts.size(), 1);
}

// Shows that the order part and the button lock can drift apart: the order part changes as soon as
// a sort is clicked, the lock only when that sort's query opens.
void TestCatalogue::failedSortsKeepButtonsAndOrderPart()
{
    MainWindow w(kSortFilms);
    // Renaming the table makes the next open fail without losing rows, and mendTable undoes it.
    // The two must alternate, since each rename expects the name the other one left.
    const auto breakTable = [&] { OtherProgram(w.db.path()).exec(QStringLiteral("alter table dvd rename to x")); };
    const auto mendTable = [&] { OtherProgram(w.db.path()).exec(QStringLiteral("alter table x rename to dvd")); };

    // A failed sort from the unlocked state: the rows come sorted later, the buttons stay enabled.
    breakTable();
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
    click(Form1->Button2);
    QCOMPARE(w.watcher.boxTexts.size(), 1);
    QVERIFY(recordButtonsEnabled());
    // The order is recorded despite the failure, so the show all after the repair comes sorted,
    // with Cesta first.
    QCOMPARE(Unit1::OrderPart, QStringLiteral("order by nazev"));
    mendTable();
    click(Form1->Button9);
    QCOMPARE(shownTitles().first(), QStringLiteral("Cesta"));
    QVERIFY(recordButtonsEnabled());

    // A successful sort locks; a failed "Neřadit" leaves them locked, the next show-all comes unsorted.
    click(Form1->Button5);
    QVERIFY(!recordButtonsEnabled());
    breakTable();
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
    click(Form1->Button4);
    // The watcher keeps counting through the test, so this is the second box in total.
    QCOMPARE(w.watcher.boxTexts.size(), 2);
    QVERIFY(!recordButtonsEnabled());
    mendTable();
    click(Form1->Button9);
    // The failed "no sort" had already cleared the order part, so rows return in stored order,
    // starting with Hra, while the buttons remain locked from the year sort.
    QCOMPARE(shownTitles().first(), QStringLiteral("Hra"));
    QVERIFY(!recordButtonsEnabled());
    // The next sort that opens brings the two into line.
    click(Form1->Button4);
    QVERIFY(recordButtonsEnabled());
}

void TestCatalogue::deletionMovesToTheNextRow_data()
{
    QTest::addColumn<int>("films");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("current");
    // Record 3 is Chobotnice; once it is gone, Cesta moves up into its place and becomes current.
    QTest::newRow("middle row, Yes button") << 6 << 3 << QStringLiteral("yes") << QStringLiteral("Cesta");
    QTest::newRow("middle row, Enter") << 6 << 2 << QStringLiteral("enter") << QStringLiteral("Chobotnice");
    // Čelisti has no successor, so the cursor falls back to the row before it, Ďábel.
    QTest::newRow("last row") << 6 << 6 << QStringLiteral("yes") << QStringLiteral("Ďábel");
    QTest::newRow("only row") << 1 << 1 << QStringLiteral("yes") << QString();
}

// Deletes the current record through the confirmation box and checks the database, the grid and
// the new cursor position.
void TestCatalogue::deletionMovesToTheNextRow()
{
    QFETCH(int, films);
    QFETCH(int, recNo);
    QFETCH(QString, answer);
    QFETCH(QString, current);
    MainWindow w(kSortFilms.mid(0, films));
    Form1->Query1->SetRecNo(recNo);
    // The title is read before the deletion, as the cursor stands on another film afterwards.
    const QString doomed = currentTitle();
    // The captured references stay valid because the handler runs during the click below, within
    // this function's scope.
    w.watcher.expect([&](QWidget *box) {
        auto *messageBox = qobject_cast<QMessageBox *>(box);
        QVERIFY(messageBox);
        QCOMPARE(messageBox->windowTitle(), QStringLiteral("Confirm"));
        // Yes as the default button is what makes the Enter row delete, and No as the escape
        // button makes Esc and closing the box decline.
        QCOMPARE(messageBox->defaultButton(), messageBox->button(QMessageBox::Yes));
        QCOMPARE(messageBox->escapeButton(), messageBox->button(QMessageBox::No));
        if (answer == QStringLiteral("enter"))
            QTest::keyClick(messageBox, Qt::Key_Return);
        else
            pressBoxButton(box, QMessageBox::Yes);
    });
    click(Form1->Button8);
    QCOMPARE(w.watcher.boxTexts, QStringList{QStringLiteral("Opravdu chceš smazat tento záznam?")});
    // The title identifies the record because the titles in kSortFilms are unique, and it can be
    // put straight into the SQL because none contains an apostrophe.
    QCOMPARE(w.db.column(QStringLiteral("select count(*) from dvd where nazev = '%1'").arg(doomed)),
             QStringList{QStringLiteral("0")});
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), films - 1);
    QVERIFY(!shownTitles().contains(doomed));
    if (current.isEmpty()) {
        QVERIFY(Form1->Query1->IsEmpty());
        QCOMPARE(Form1->DBMemo1->toPlainText(), QString());
        // A further deletion on the empty result fails with the program's own message.
        w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Yes); });
        // Two boxes are answered in the order queued: the confirmation comes up even when there is
        // no record, and the error follows it.
        w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
        click(Form1->Button8);
        QCOMPARE(w.watcher.boxTexts.last(), QStringLiteral("Nepodařilo se smazat záznam!"));
        QCOMPARE(w.watcher.boxTitles.last(), QStringLiteral("Error"));
    } else {
        QCOMPARE(currentTitle(), current);
        // Grid row and record number differ by one: after deleting record 3 the cursor is on
        // record 3 again, which is grid row 2.
        QCOMPARE(Form1->DBGrid1->currentIndex().row(), Form1->Query1->RecNo() - 1);
    }
    // No new query ran.
    QCOMPARE(Form1->Query1->SQL.Count(), 1);
}

void TestCatalogue::declinedConfirmationDeletesNothing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("No") << QStringLiteral("no");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("close box") << QStringLiteral("close");
}

// No, Esc and closing the box must all count as declining: one box, six films left, and the cursor
// still on record 2, Dům.
void TestCatalogue::declinedConfirmationDeletesNothing()
{
    QFETCH(QString, answer);
    MainWindow w(kSortFilms);
    Form1->Query1->SetRecNo(2);
    w.watcher.expect([&](QWidget *box) {
        if (answer == QStringLiteral("no"))
            pressBoxButton(box, QMessageBox::No);
        else if (answer == QStringLiteral("esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    click(Form1->Button8);
    QCOMPARE(w.watcher.boxTexts.size(), 1);
    QCOMPARE(w.db.column(QStringLiteral("select count(*) from dvd")), QStringList{QStringLiteral("6")});
    QCOMPARE(currentTitle(), QStringLiteral("Dům"));
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 6);
}

void TestCatalogue::refusedDeletionShowsOnlyOwnMessage_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("engine refuses") << QStringLiteral("trigger");
    QTest::newRow("empty result") << QStringLiteral("empty");
    QTest::newRow("query closed after a failed open") << QStringLiteral("closed");
}

// Brings the form into one of three states where deletion cannot work, confirms the deletion and
// expects the same pair of boxes each time. The engine's own error text must not surface.
void TestCatalogue::refusedDeletionShowsOnlyOwnMessage()
{
    QFETCH(QString, situation);
    MainWindow w(kSortFilms);
    if (situation == QStringLiteral("trigger")) {
        // The trigger aborts each delete on the table, so the refusal comes from the database
        // engine while the query is open and on a valid record.
        w.db.exec(QStringLiteral("create trigger keep before delete on dvd begin "
                                 "select raise(abort, 'the catalogue is read-only'); end"));
        Form1->Query1->SetRecNo(3);
    } else if (situation == QStringLiteral("empty")) {
        Form1->Edit1->setText(QStringLiteral("xyz"));
        click(Form1->Button1);
    } else {
        OtherProgram(w.db.path()).exec(QStringLiteral("alter table dvd rename to x"));
        w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
        click(Form1->Button9);
        QVERIFY(!Form1->Query1->Active());
        // The failed show all has already recorded a message; clearing it leaves just the two
        // deletion boxes for the comparison below.
        w.watcher.boxTexts.clear();
    }
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Yes); });
    // The second box must be an error box with a single button, so there is nothing to choose and
    // OK closes it.
    w.watcher.expect([](QWidget *box) {
        auto *messageBox = qobject_cast<QMessageBox *>(box);
        QCOMPARE(messageBox->icon(), QMessageBox::Critical);
        QCOMPARE(messageBox->buttons().size(), 1);
        pressBoxButton(box, QMessageBox::Ok);
    });
    click(Form1->Button8);
    QCOMPARE(w.watcher.boxTexts, (QStringList{QStringLiteral("Opravdu chceš smazat tento záznam?"),
                                              QStringLiteral("Nepodařilo se smazat záznam!")}));
    // After the refusal the film is still in the table, in the grid and under the cursor.
    if (situation == QStringLiteral("trigger")) {
        QCOMPARE(w.db.column(QStringLiteral("select count(*) from dvd")), QStringList{QStringLiteral("6")});
        QCOMPARE(currentTitle(), QStringLiteral("Chobotnice"));
        QCOMPARE(Form1->DBGrid1->model()->rowCount(), 6);
    }
    // A deletion attempt must not reopen a query that was closed by a failure.
    if (situation == QStringLiteral("closed"))
        QVERIFY(!Form1->Query1->Active());
    QVERIFY(Form1->isVisible());
}

// After the search the first match, Chobotnice, is current and gets deleted. The other three
// matches stay shown with the filter intact, and show all then lists the five films left of six.
void TestCatalogue::searchStaysInForceAfterDeletion()
{
    MainWindow w(kSortFilms);
    Form1->Edit1->setText(QStringLiteral("e"));
    click(Form1->Button1);
    QCOMPARE(shownTitles().size(), 4);
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Yes); });
    click(Form1->Button8);
    QCOMPARE(shownTitles(), (QStringList{QStringLiteral("Cesta"), QStringLiteral("Ďábel"), QStringLiteral("Čelisti")}));
    QCOMPARE(Unit1::FilterPattern, QStringLiteral("%e%"));
    QCOMPARE(w.db.column(QStringLiteral("select count(*) from dvd")), QStringList{QStringLiteral("5")});
    click(Form1->Button9);
    QCOMPARE(shownTitles().size(), 5);
}

// Generates main with an application object and runs the class. The moc include after it is needed
// because a Q_OBJECT class defined in a source file has no header for moc to process.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

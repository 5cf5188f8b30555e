/*
 * Drives the record editor through the main window's buttons, as a user would, and checks what
 * ends up in the table. Each test fills a catalogue from kFilms, opens the editor with inEditor
 * and acts on its boxes inside a callback, because the editor is modal and blocks the click that
 * opened it. The callback checks the state while a row is pending; afterwards the test reads the
 * table with tableRows and looks at the main window. Form1 and Form5 are globals, so these checks
 * count on the window that MainWindow brings up.
 */
#include "catalogue/unit1.h"
#include "editor/unit5.h"
#include "fixture.h"
#include "forms/application.h"
#include "windowtest.h"

#include <QMessageBox>
#include <QTest>

namespace {

// The tests count on this order and these values: record 1 is Cesta, 2 is Čelisti, 3 is Hra, and a
// new row becomes record 4. Two titles contain an "e", which the search test needs. Fields left
// out here are stored as NULL.
const QList<Film> kFilms = {
    Film{.Nazev = QStringLiteral("Cesta"), .Zanr = QStringLiteral("Drama"), .Zvuk = QStringLiteral("EN"),
         .Bonusy = QStringLiteral("-"), .Rok = 2009, .Herci = QStringLiteral("Viggo Mortensen")},
    Film{.Nazev = QStringLiteral("Čelisti"), .Zanr = QStringLiteral("Thriller"), .Zvuk = QStringLiteral("CZ"),
         .Rok = 1975, .Popis = QStringLiteral("Žralok."), .Pujceno = QStringLiteral("Petrovi")},
    Film{.Nazev = QStringLiteral("Hra"), .Zanr = QStringLiteral("Thriller"), .Rok = 1997},
};

// Joins the twelve columns of a row into one comparable text. In SQL a NULL operand makes a whole
// || chain NULL, so each column goes through coalesce; the ∅ mark also keeps NULL apart from an
// empty text. Ordering by rowid puts the newest row at the end, where last() finds it.
const QString kAllColumns = QStringLiteral(
    "select coalesce(Nazev,'∅')||'|'||coalesce(Zanr,'∅')||'|'||coalesce(Zvuk,'∅')||'|'||coalesce(Zvuk2,'∅')||'|'||"
    "coalesce(Zvuk3,'∅')||'|'||coalesce(Bonusy,'∅')||'|'||coalesce(Rok,'∅')||'|'||coalesce(Jmenovka_DVD,'∅')||'|'||"
    "coalesce(Popiska_obalu,'∅')||'|'||coalesce(Popis,'∅')||'|'||coalesce(Herci,'∅')||'|'||coalesce(Pujceno,'∅') "
    "from dvd order by rowid");

// Opens the editor with `button` of the main window and runs `work` in it;
// `work` must leave the editor closed.
void inEditor(MainWindow &w, QAbstractButton *button, const std::function<void(TForm5 *)> &work)
{
    // Set once the editor has been found active, so the check after the click fails if it never
    // came up. A failed QVERIFY inside a lambda leaves just that lambda.
    bool ran = false;
    const auto isEditor = [](QWidget *window) { return qobject_cast<TForm5 *>(window) != nullptr; };
    // The handler has to be registered before the click: the click runs the editor's modal loop
    // and comes back only when the editor has closed.
    w.watcher.expect([&](QWidget *modal) {
        auto *editor = qobject_cast<TForm5 *>(modal);
        QVERIFY2(editor, "the record editor was expected");
        QCOMPARE(editor, Form5);
        // The editor does its job when it is activated; a box that reports a
        // failure of that job stands over it until answered.
        QVERIFY(waitFor([&] { return editor->isActiveWindow(); }));
        // A box that reports a failure is itself the active modal widget. It must be answered
        // first, or `work` would act on an editor that is still blocked.
        QVERIFY(waitFor([&] { return QApplication::activeModalWidget() == editor; }));
        ran = true;
        work(editor);
        // A failed check in `work` returns from that lambda alone, so control arrives here with
        // the editor possibly still open.
        if (editor->isVisible())
            editor->done(mrNone);  // a failed test must not hang in the modal loop
    }, isEditor);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(ran);
}

// Picks through the open popup and confirms with Return, so the box handles it as a user's choice.
// The entry must be in the list: findText gives -1 for an unknown text, and the index built from
// it is invalid.
void pickEntry(TComboBox *box, const QString &entry)
{
    box->setFocus();
    box->showPopup();
    QAbstractItemView *list = box->view();
    list->setCurrentIndex(list->model()->index(box->findText(entry), 0));
    QTest::keyClick(list, Qt::Key_Return);
}

// Types at the box's cursor after giving it the focus. Nothing is selected here, so a caller that
// wants to replace existing text calls selectAll and typeText itself.
void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    typeText(box, text);
}

QStringList tableRows(const MainWindow &w)
{
    return w.db.column(kAllColumns);
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for its
// namesake, which then runs once per row. Each test builds its own MainWindow, so rows written by
// one do not reach the next.
class TestEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newRowStartsEmptyAndOkWritesIt();
    void newRowTakesTypedAndPickedTexts();
    void newRowIsDroppedByStornoOrEsc_data();
    void newRowIsDroppedByStornoOrEsc();
    void editShowsTheRowAndCannotBeCancelled();
    void editWritesChangesBack();
    void editOnEmptyResultStartsNewRow();
    void pickListsCopyOnlyWhenTheyChange_data();
    void pickListsCopyOnlyWhenTheyChange();
    void typedLengthsAreLimited();
    void failedPostKeepsEditorOpenWithTheTexts_data();
    void failedPostKeepsEditorOpenWithTheTexts();
    void enterWritesExceptInAMultiLineBox();
    void everyOpeningStartsAfresh();
    void editOnClosedQueryOpensWithoutPendingRow();
};

// Takes one untouched new row from opening to OK. What the editor shows is not what it stores: the
// pick lists show their first entries, yet the row is written with NULL in all twelve columns.
void TestEditor::newRowStartsEmptyAndOkWritesIt()
{
    MainWindow w(kFilms);
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        QCOMPARE(e->windowTitle(), QStringLiteral("DVD Editor"));
        QVERIFY(!(e->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(e->BitBtn2->text(), QStringLiteral("Vložit záznam"));
        QVERIFY(e->BitBtn1->isEnabled());
        QVERIFY(Form1->DataSource1->AutoEdit);
        QCOMPARE(Form1->Query1->State(), TDataSetState::dsInsert);
        for (TDBEdit *box : {e->DBEdit1, e->DBEdit2, e->DBEdit3, e->DBEdit4, e->DBEdit5, e->DBEdit6, e->DBEdit7,
                             e->DBEdit8, e->DBEdit9})
            QCOMPARE(box->text(), QString());
        QCOMPARE((QStringList{e->ComboBox1->Text(), e->ComboBox2->Text(), e->ComboBox3->Text(), e->ComboBox4->Text()}),
                 (QStringList{QStringLiteral("Akční"), QStringLiteral("CZ"), QStringLiteral("2.0"), QStringLiteral("DD")}));
        QCOMPARE(QApplication::focusWidget(), e->DBEdit1);
        // The grid behind shows the new row at the end.
        QCOMPARE(Form1->DBGrid1->model()->rowCount(), 4);
        // Grid rows count from 0 and RecNo from 1, so the pending fourth row is row 3 here and
        // record 4 below.
        QCOMPARE(Form1->DBGrid1->currentIndex().row(), 3);
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
        QVERIFY(!e->isVisible());
    });
    QCOMPARE(tableRows(w).size(), 4);
    QCOMPARE(tableRows(w).last(), QStringLiteral("∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅"));
    QVERIFY(!Form1->DataSource1->AutoEdit);
    QCOMPARE(Form1->Query1->State(), TDataSetState::dsBrowse);
    QCOMPARE(Form1->Query1->RecNo(), 4);
    QCOMPARE(Unit1::EditorMode, QStringLiteral("novy"));
}

// Each pick list passes its entry on to one column: ComboBox1 to Zanr, ComboBox2 to Zvuk,
// ComboBox3 to Zvuk2 and ComboBox4 to Zvuk3. The other eight columns are typed, and the stored row
// shows that each text landed in its own place.
void TestEditor::newRowTakesTypedAndPickedTexts()
{
    MainWindow w(kFilms);
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        typeInto(e->DBEdit1, QStringLiteral("Šíleně smutná princezna"));
        pickEntry(e->ComboBox1, QStringLiteral("Rodinná komedie"));
        pickEntry(e->ComboBox2, QStringLiteral("CZ + další"));
        pickEntry(e->ComboBox3, QStringLiteral("2.0 i 5.1"));
        pickEntry(e->ComboBox4, QStringLiteral("DD + DTS"));
        typeInto(e->DBEdit4, QStringLiteral("+"));
        typeInto(e->DBEdit5, QStringLiteral("1968"));
        typeInto(e->DBEdit6, QStringLiteral("DVD 013"));
        typeInto(e->DBEdit7, QStringLiteral("Krabička C2"));
        typeInto(e->DBMemo1, QStringLiteral("Princezna nechce"));
        QTest::keyClick(e->DBMemo1, Qt::Key_Return);
        typeText(e->DBMemo1, QStringLiteral("za ženicha."));
        typeInto(e->DBMemo2, QStringLiteral("Helena Vondráčková, Václav Neckář"));
        typeInto(e->DBMemo3, QStringLiteral("Janě"));
        // The grid behind stands on the pending row.
        QCOMPARE(Form1->DBGrid1->currentIndex().row(), 3);
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(tableRows(w).last(),
             QStringLiteral("Šíleně smutná princezna|Rodinná komedie|CZ + další|2.0 i 5.1|DD + DTS|+|1968|DVD 013|"
                            "Krabička C2|Princezna nechce\nza ženicha.|Helena Vondráčková, Václav Neckář|Janě"));
    QCOMPARE(Form1->DBGrid1->CellText(3, 0), QStringLiteral("Šíleně smutná princezna"));
    QCOMPARE(Form1->DBMemo2->toPlainText(), QStringLiteral("Helena Vondráčková, Václav Neckář"));
}

void TestEditor::newRowIsDroppedByStornoOrEsc_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Storno") << QStringLiteral("storno");
    QTest::newRow("Esc in a one-line box") << QStringLiteral("esc");
    QTest::newRow("Esc in a closed pick list") << QStringLiteral("escpick");
}

void TestEditor::newRowIsDroppedByStornoOrEsc()
{
    QFETCH(QString, way);
    MainWindow w(kFilms);
    // A search and a sort in force stay in force after the drop.
    Form1->Edit1->setText(QStringLiteral("e"));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // Standing on record 2 of the two rows that match "e" gives the later RecNo of 1 its meaning:
    // dropping the row reopens the query at its start and does not return to the old place.
    Form1->Query1->Last();
    const QStringList before = tableRows(w);
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        typeInto(e->DBEdit1, QStringLiteral("Nový film"));
        if (way == QStringLiteral("storno")) {
            QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
        } else if (way == QStringLiteral("esc")) {
            QTest::keyClick(e->DBEdit1, Qt::Key_Escape);
        } else {
            e->ComboBox2->setFocus();
            QTest::keyClick(e->ComboBox2->lineEdit(), Qt::Key_Escape);
        }
        QVERIFY(!e->isVisible());
    });
    QCOMPARE(tableRows(w), before);
    QCOMPARE(Form1->Query1->SQL.Lines()[1], QStringLiteral("where nazev like :pattern"));
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 2);
    QCOMPARE(Form1->Query1->RecNo(), 1);
    QVERIFY(!Form1->DataSource1->AutoEdit);
}

// An edit offers no way back: Storno is disabled, and Esc has no effect. Leaving with BitBtn2
// keeps the row, and with nothing changed the table stays as it was.
void TestEditor::editShowsTheRowAndCannotBeCancelled()
{
    MainWindow w(kFilms);
    Form1->Query1->SetRecNo(2);
    const QStringList before = tableRows(w);
    inEditor(w, Form1->Button6, [&](TForm5 *e) {
        QCOMPARE(e->BitBtn2->text(), QStringLiteral("Návrat zpět"));
        QVERIFY(!e->BitBtn1->isEnabled());
        QCOMPARE(Form1->Query1->State(), TDataSetState::dsEdit);
        QCOMPARE(e->DBEdit1->text(), QStringLiteral("Čelisti"));
        QCOMPARE(e->DBEdit2->text(), QStringLiteral("Thriller"));
        QCOMPARE(e->DBEdit5->text(), QStringLiteral("1975"));
        QCOMPARE(e->DBMemo1->toPlainText(), QStringLiteral("Žralok."));
        QCOMPARE(e->DBMemo3->toPlainText(), QStringLiteral("Petrovi"));
        // The pick lists show their first entries, whatever the row holds.
        QCOMPARE(e->ComboBox1->Text(), QStringLiteral("Akční"));
        QCOMPARE(e->ComboBox2->Text(), QStringLiteral("CZ"));
        // Esc does nothing in an edit.
        QTest::keyClick(e->DBEdit1, Qt::Key_Escape);
        QVERIFY(e->isVisible());
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
    });
    // The genre list showed Akční while the row holds Thriller, so a list text written on return
    // would show up here as a changed genre.
    QCOMPARE(tableRows(w), before);
    QCOMPARE(Form1->Query1->RecNo(), 2);
    QCOMPARE(Unit1::EditorMode, QStringLiteral("upravit"));
}

void TestEditor::editWritesChangesBack()
{
    MainWindow w(kFilms);
    Form1->Query1->SetRecNo(3);
    inEditor(w, Form1->Button6, [&](TForm5 *e) {
        e->DBEdit1->selectAll();
        typeText(e->DBEdit1, QStringLiteral("Hra o trůny"));
        pickEntry(e->ComboBox1, QStringLiteral("Psychologický"));
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(tableRows(w)[2], QStringLiteral("Hra o trůny|Psychologický|∅|∅|∅|∅|1997|∅|∅|∅|∅|∅"));
    QCOMPARE(Form1->Query1->RecNo(), 3);
    QCOMPARE(Form1->DBGrid1->CellText(2, 1), QStringLiteral("Psychologický"));
}

// With no row to edit, the edit button ends up in an insert, but the editor keeps the look of an
// edit, with the return caption and a disabled Storno. The new row is written on return.
void TestEditor::editOnEmptyResultStartsNewRow()
{
    MainWindow w(kFilms);
    Form1->Edit1->setText(QStringLiteral("xyz"));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    inEditor(w, Form1->Button6, [&](TForm5 *e) {
        QCOMPARE(Form1->Query1->State(), TDataSetState::dsInsert);
        QCOMPARE(e->BitBtn2->text(), QStringLiteral("Návrat zpět"));
        QVERIFY(!e->BitBtn1->isEnabled());
        QCOMPARE(e->DBEdit1->text(), QString());
        typeInto(e->DBEdit1, QStringLiteral("Xyz"));
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(tableRows(w).size(), 4);
    QVERIFY(tableRows(w).last().startsWith(QStringLiteral("Xyz|")));
}

void TestEditor::pickListsCopyOnlyWhenTheyChange_data()
{
    // An action is a comma-separated list of `type:` or `pick:` steps; an empty one means open the
    // editor and press OK.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("genre");  // what reaches DBEdit2
    QTest::newRow("opening copies nothing") << QString() << QString();
    QTest::newRow("typed k completes to komedie") << QStringLiteral("type:k") << QStringLiteral("komedie");
    QTest::newRow("typed K completes to Komedie") << QStringLiteral("type:K") << QStringLiteral("Komedie");
    QTest::newRow("typed text without an entry") << QStringLiteral("type:Xq") << QStringLiteral("Xq");
    // Akční is shown from the start, but after Drama it counts as a change and is copied: what
    // matters is the last choice, not the opening state.
    QTest::newRow("first entry again after another") << QStringLiteral("pick:Drama,pick:Akční") << QStringLiteral("Akční");
    QTest::newRow("long entry picked whole") << QStringLiteral("pick:Životopisný") << QStringLiteral("Životopisný");
}

void TestEditor::pickListsCopyOnlyWhenTheyChange()
{
    QFETCH(QString, action);
    QFETCH(QString, genre);
    MainWindow w(kFilms);
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        // SkipEmptyParts turns an empty action into no steps; without it split would yield one
        // empty step, which would fall into the typing branch.
        for (const QString &step : action.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString value = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QStringLiteral("pick:"))) {
                pickEntry(e->ComboBox1, value);
            } else {
                e->ComboBox1->setFocus();
                e->ComboBox1->lineEdit()->selectAll();
                typeText(e->ComboBox1->lineEdit(), value);
            }
        }
        QCOMPARE(e->DBEdit2->text(), genre);
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(tableRows(w).last().section(QLatin1Char('|'), 1, 1), genre.isEmpty() ? QStringLiteral("∅") : genre);
}

// The limits act at different moments. The year, Bonusy and the second list refuse extra
// characters while typing; the third list accepts them, and the length is found too great only
// when the row is posted.
void TestEditor::typedLengthsAreLimited()
{
    MainWindow w(kFilms);
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        typeInto(e->DBEdit5, QStringLiteral("196812"));
        QCOMPARE(e->DBEdit5->text(), QStringLiteral("1968"));
        // A text box takes as many characters as its field holds.
        typeInto(e->DBEdit4, QStringLiteral("+-"));
        QCOMPARE(e->DBEdit4->text(), QStringLiteral("+"));
        e->ComboBox2->setFocus();
        e->ComboBox2->lineEdit()->selectAll();
        typeText(e->ComboBox2->lineEdit(), QStringLiteral("qwertyuiopas"));
        QCOMPARE(e->ComboBox2->Text(), QStringLiteral("qwertyuiop"));
        // The third and fourth lists take any length.
        e->ComboBox3->setFocus();
        e->ComboBox3->lineEdit()->selectAll();
        typeText(e->ComboBox3->lineEdit(), QStringLiteral("qwertyuiopas"));
        QCOMPARE(e->ComboBox3->Text(), QStringLiteral("qwertyuiopas"));
        // The copy from the list is not cut, so the box now holds twelve characters for a field of
        // ten.
        QCOMPARE(e->DBEdit8->text(), QStringLiteral("qwertyuiopas"));
        // Zvuk2 holds ten characters: the post fails, the editor stays open.
        w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
        QVERIFY(e->isVisible());
        QVERIFY(w.watcher.boxTexts.last().contains(QStringLiteral("Zvuk2")));
        QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(tableRows(w).size(), 3);
}

void TestEditor::failedPostKeepsEditorOpenWithTheTexts_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("year that is not a number") << QStringLiteral("year") << QStringLiteral("whole number");
    QTest::newRow("engine refuses the row") << QStringLiteral("trigger") << QStringLiteral("nepovoleno");
}

// A refused post must lose nothing: the dataset stays in insert state, the typed texts stay in
// their boxes, and the second OK writes the same pending row once the cause is gone.
void TestEditor::failedPostKeepsEditorOpenWithTheTexts()
{
    QFETCH(QString, cause);
    QFETCH(QString, fragment);
    MainWindow w(kFilms);
    if (cause == QStringLiteral("trigger"))
        w.db.exec(QStringLiteral("create trigger refuse before insert on dvd begin "
                                 "select raise(abort, 'nepovoleno'); end"));
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        typeInto(e->DBEdit1, QStringLiteral("Vesničko má středisková"));
        typeInto(e->DBEdit5, cause == QStringLiteral("year") ? QStringLiteral("19x5") : QStringLiteral("1985"));
        typeInto(e->DBMemo2, QStringLiteral("Marián Labuda"));
        w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
        QCOMPARE(w.watcher.boxTexts.size(), 1);
        QVERIFY2(w.watcher.boxTexts[0].contains(fragment), qPrintable(w.watcher.boxTexts[0]));
        QVERIFY(e->isVisible());
        QCOMPARE(Form1->Query1->State(), TDataSetState::dsInsert);
        QVERIFY(Form1->DataSource1->AutoEdit);
        QCOMPARE(e->DBEdit1->text(), QStringLiteral("Vesničko má středisková"));
        QCOMPARE(e->DBMemo2->toPlainText(), QStringLiteral("Marián Labuda"));
        // Corrected, the second OK writes the row.
        if (cause == QStringLiteral("year")) {
            e->DBEdit5->selectAll();
            typeText(e->DBEdit5, QStringLiteral("1985"));
        } else {
            w.db.exec(QStringLiteral("drop trigger refuse"));
        }
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
        QVERIFY(!e->isVisible());
    });
    QCOMPARE(tableRows(w).last(),
             QStringLiteral("Vesničko má středisková|∅|∅|∅|∅|∅|1985|∅|∅|∅|Marián Labuda|∅"));
}

// The focused box gets Return first. DBMemo1 keeps it as a line break, so "a" is stored with a
// newline after it; DBEdit1 leaves it to the default button, which writes the row and closes the
// editor.
void TestEditor::enterWritesExceptInAMultiLineBox()
{
    MainWindow w(kFilms);
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        typeInto(e->DBMemo1, QStringLiteral("a"));
        QTest::keyClick(e->DBMemo1, Qt::Key_Return);
        QVERIFY(e->isVisible());
        typeInto(e->DBEdit1, QStringLiteral("Enter"));
        QTest::keyClick(e->DBEdit1, Qt::Key_Return);
        QVERIFY(!e->isVisible());
    });
    QCOMPARE(tableRows(w).last(), QStringLiteral("Enter|∅|∅|∅|∅|∅|∅|∅|∅|a\n|∅|∅"));
}

void TestEditor::everyOpeningStartsAfresh()
{
    MainWindow w(kFilms);
    TForm5 *first = nullptr;
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        first = e;
        pickEntry(e->ComboBox2, QStringLiteral("EN"));
        QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
    });
    inEditor(w, Form1->Button6, [&](TForm5 *e) {
        QVERIFY(e != first);
        QCOMPARE(e->ComboBox2->Text(), QStringLiteral("CZ"));
        // After Storno the query stands on record 1, Cesta, whose Zvuk is EN, while the list
        // beside it shows its own first entry.
        QCOMPARE(e->DBEdit3->text(), QStringLiteral("EN"));  // the row's own value
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(tableRows(w).size(), 3);
}

// Brings the main window to a closed query and shows that the editor still opens and can be left.
// An editor and a message box are both awaited here, so the expectations carry predicates that
// tell the two apart.
void TestEditor::editOnClosedQueryOpensWithoutPendingRow()
{
    MainWindow w(kFilms);
    // Renaming the table over another connection makes the next reopening of the query fail, which
    // leaves the query inactive.
    OtherProgram(w.db.path()).exec(QStringLiteral("alter table dvd rename to x"));
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
    QTest::mouseClick(Form1->Button9, Qt::LeftButton);
    QVERIFY(!Form1->Query1->Active());
    // Emptied so that the count inside the editor covers just the box raised on activation.
    w.watcher.boxTexts.clear();
    OtherProgram(w.db.path()).exec(QStringLiteral("alter table x rename to dvd"));
    // Append fails when the editor is activated.
    w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); }, isMessageBox);
    inEditor(w, Form1->Button7, [&](TForm5 *e) {
        QCOMPARE(w.watcher.boxTexts.size(), 1);
        QVERIFY2(w.watcher.boxTexts[0].contains(QStringLiteral("closed")), qPrintable(w.watcher.boxTexts[0]));
        QCOMPARE(Form1->Query1->State(), TDataSetState::dsInactive);
        QCOMPARE(e->BitBtn2->text(), QStringLiteral("Vložit záznam"));
        w.watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
        // With no pending row there is nothing to post: OK reports that and leaves the editor
        // open.
        QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
        QVERIFY(w.watcher.boxTexts.last().contains(QStringLiteral("not being edited")));
        QVERIFY(e->isVisible());
        // Storno still reopens the query and closes the editor.
        QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
        QVERIFY(!e->isVisible());
    });
    QVERIFY(Form1->Query1->Active());
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 3);
}

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"

/*
 * Checks the window layer under the program: which keys reach which button, what message and input
 * boxes return, how a pick list completes typed text, and where failures and opened addresses go.
 * A modal window blocks its caller, so the tests of such windows arrange the answer beforehand,
 * with a zero timer or a ModalWatcher, and look at the result once the call returns. Dialog serves
 * the tests that need a form of their own.
 */
#include "controls/combobox.h"
#include "controls/dbmemo.h"
#include "data/errors.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/shell.h"
#include "windowtest.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A small modal window with a default and a cancel button, an edit box, a
// multi-line box and a pick list.
struct Dialog : TForm {
    Dialog()
    {
        SetBorderIcons(biMinimize);
        ok = new QPushButton(QStringLiteral("OK"), this);
        cancel = new QPushButton(QStringLiteral("Storno"), this);
        edit = new QLineEdit(this);
        memo = new TDBMemo(this);
        combo = new TComboBox(this);
        // The order matters to the completion test: Komedie comes before Koncert, so "k" and "ko"
        // complete to Komedie and "kon" to Koncert.
        combo->addItems({QStringLiteral("Akční"), QStringLiteral("Komedie"), QStringLiteral("Koncert")});
        ok->move(0, 100);
        cancel->move(100, 100);
        memo->move(0, 30);
        combo->move(200, 0);
        SetDefaultButton(ok);
        SetCancelButton(cancel);
        // Each button counts its click before closing, so a test can tell which button a key
        // reached, or that the form closed without either.
        connect(ok, &QPushButton::clicked, this, [this] { ++okClicks; Close(); });
        connect(cancel, &QPushButton::clicked, this, [this] { ++cancelClicks; Close(); });
        SetClientSize(this, 400, 140);
    }
    // The widgets belong to the dialog through Qt's parent link, so these raw pointers need no
    // deletion.
    QPushButton *ok, *cancel;
    QLineEdit *edit;
    TDBMemo *memo;
    TComboBox *combo;
    int okClicks = 0, cancelClicks = 0;
};

} // namespace

class TestForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once ahead of the test slots, so Application is set up before a form or box
    // appears.
    void initTestCase() { Application->Initialize(); }
    void enterAndEscReachTheirButtons_data();
    void enterAndEscReachTheirButtons();
    void closeBoxEndsModalShowingWithCancel();
    void messageBoxesHaveStandardTitlesAndButtons_data();
    void messageBoxesHaveStandardTitlesAndButtons();
    void guardSendsFailuresToTheDefaultHandler();
    void pickListCompletesAndReportsChanges();
    void inputBoxGivesTheTextOrTheDefault_data();
    void inputBoxGivesTheTextOrTheDefault();
    void shellOpensAddressesOnly();
};

void TestForms::enterAndEscReachTheirButtons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("cancelEnabled");
    QTest::addColumn<int>("okClicks");
    QTest::addColumn<int>("cancelClicks");
    QTest::newRow("Enter in an edit box") << QStringLiteral("edit") << int(Qt::Key_Return) << true << 1 << 0;
    QTest::newRow("Esc in an edit box") << QStringLiteral("edit") << int(Qt::Key_Escape) << true << 0 << 1;
    QTest::newRow("Esc with cancel disabled") << QStringLiteral("edit") << int(Qt::Key_Escape) << false << 0 << 0;
    QTest::newRow("Enter in a closed pick list") << QStringLiteral("combo") << int(Qt::Key_Return) << true << 1 << 0;
    QTest::newRow("Esc in a closed pick list") << QStringLiteral("combo") << int(Qt::Key_Escape) << true << 0 << 1;
    // The multi-line box keeps both keys for itself, so no click is counted in this row or the
    // next.
    QTest::newRow("Enter in a multi-line box") << QStringLiteral("memo") << int(Qt::Key_Return) << true << 0 << 0;
    QTest::newRow("Esc in a multi-line box") << QStringLiteral("memo") << int(Qt::Key_Escape) << true << 0 << 0;
    QTest::newRow("Enter on the cancel button") << QStringLiteral("cancel") << int(Qt::Key_Return) << true << 0 << 1;
}

void TestForms::enterAndEscReachTheirButtons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, cancelEnabled);
    QFETCH(int, okClicks);
    QFETCH(int, cancelClicks);
    Dialog dialog;
    dialog.cancel->setEnabled(cancelEnabled);
    // The line edit inside the pick list is what takes its keys. The cast on the memo gives it and
    // the button a common pointer type, which the conditional operator needs.
    QWidget *target = focus == QStringLiteral("edit")     ? static_cast<QWidget *>(dialog.edit)
                      : focus == QStringLiteral("combo")  ? dialog.combo->lineEdit()
                      : focus == QStringLiteral("memo")   ? static_cast<QWidget *>(dialog.memo)
                                                          : dialog.cancel;
    // ShowModal blocks, so the key press is queued first and runs in its event loop. A key that
    // reaches no button leaves the dialog open; done(mrNone) then ends it without touching the
    // counters.
    QTimer::singleShot(0, &dialog, [&] {
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        // Still open: close it so that ShowModal returns.
        if (dialog.isVisible())
            QTimer::singleShot(0, &dialog, [&] { dialog.done(mrNone); });
    });
    dialog.ShowModal();
    QCOMPARE(dialog.okClicks, okClicks);
    QCOMPARE(dialog.cancelClicks, cancelClicks);
}

// Closing the window itself yields mrCancel but does not go through the cancel button, hence the
// sum of zero clicks. Equal minimum and maximum sizes mean that the form cannot be resized.
void TestForms::closeBoxEndsModalShowingWithCancel()
{
    Dialog dialog;
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    QCOMPARE(dialog.ShowModal(), mrCancel);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.okClicks + dialog.cancelClicks, 0);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
}

void TestForms::messageBoxesHaveStandardTitlesAndButtons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("confirm, Enter is Yes") << int(mtConfirmation) << true << QStringLiteral("Confirm")
                                           << QStringLiteral("enter") << mrYes;
    QTest::newRow("confirm, Esc is No") << int(mtConfirmation) << true << QStringLiteral("Confirm")
                                        << QStringLiteral("esc") << mrNo;
    QTest::newRow("confirm, close box is No") << int(mtConfirmation) << true << QStringLiteral("Confirm")
                                              << QStringLiteral("close") << mrNo;
    QTest::newRow("error, Enter is OK") << int(mtError) << false << QStringLiteral("Error")
                                        << QStringLiteral("enter") << mrOk;
    // With OK as the one button, Esc has no other answer to give and returns mrOk.
    QTest::newRow("information, Esc is OK") << int(mtInformation) << false << QStringLiteral("Information")
                                            << QStringLiteral("esc") << mrOk;
}

void TestForms::messageBoxesHaveStandardTitlesAndButtons()
{
    QFETCH(int, type);
    QFETCH(bool, yesNo);
    QFETCH(QString, title);
    QFETCH(QString, answer);
    QFETCH(int, result);
    ModalWatcher watcher;
    // Must be set before MessageDlg, which returns only after the box has been answered.
    watcher.expect([&](QWidget *box) {
        if (answer == QStringLiteral("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QStringLiteral("esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    const TModalResult r = yesNo ? MessageDlg(QStringLiteral("Text?"), TMsgDlgType(type), {mbYes, mbNo}, 0)
                                 : MessageDlg(QStringLiteral("Text."), TMsgDlgType(type), {mbOK}, 0);
    QCOMPARE(r, result);
    QCOMPARE(watcher.boxTitles, QStringList{title});
}

// An EDatabaseError shows its own text, while a thrown value that is no exception object gets a
// general one. Reaching the line that sets `after` shows that Guarded lets neither out, so the
// code after it goes on.
void TestForms::guardSendsFailuresToTheDefaultHandler()
{
    ModalWatcher watcher;
    watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
    watcher.expect([](QWidget *box) { pressBoxButton(box, QMessageBox::Ok); });
    bool after = false;
    Guarded([] { throw EDatabaseError(QStringLiteral("Query1: the query has no text to run.")); });
    Guarded([] { throw 42; });
    after = true;
    QVERIFY(after);
    QCOMPARE(watcher.boxTexts, (QStringList{QStringLiteral("Query1: the query has no text to run."),
                                            QStringLiteral("An unexpected error occurred.")}));
    QCOMPARE(watcher.boxTitles, (QStringList{Application->Title(), Application->Title()}));
}

// Follows the Change count step by step. A new choice or a new text without a match counts; a
// keystroke that completes to the entry already chosen does not.
void TestForms::pickListCompletesAndReportsChanges()
{
    Dialog dialog;
    dialog.show();
    TComboBox *box = dialog.combo;
    // The limit applies to typed characters alone; completed texts such as "komedie" exceed it.
    box->SetMaxLength(3);
    QSignalSpy changes(box, &TComboBox::Change);
    QLineEdit *edit = box->lineEdit();
    box->setFocus();
    edit->selectAll();
    typeText(edit, QStringLiteral("k"));
    QCOMPARE(box->Text(), QStringLiteral("komedie"));
    QCOMPARE(edit->selectedText(), QStringLiteral("omedie"));
    QCOMPARE(box->ItemIndex(), 1);
    QCOMPARE(changes.count(), 1);
    // "ko" still completes to the chosen "Komedie": no change; "kon" moves on to "Koncert".
    typeText(edit, QStringLiteral("on"));
    QCOMPARE(box->Text(), QStringLiteral("koncert"));
    QCOMPARE(changes.count(), 2);
    // Completing again to the entry already chosen is no change.
    edit->setSelection(2, 5);
    // The selection covers "ncert" of "koncert", so typing n leaves "kon", which completes to the
    // same entry again.
    typeText(edit, QStringLiteral("n"));
    QCOMPARE(box->Text(), QStringLiteral("koncert"));
    QCOMPARE(changes.count(), 2);
    // Typing past the limit is refused; nothing matches, so nothing completes.
    edit->selectAll();
    typeText(edit, QStringLiteral("xyzw"));
    QCOMPARE(box->Text(), QStringLiteral("xyz"));
    QCOMPARE(box->ItemIndex(), -1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(box->Text(), QStringLiteral("xy"));
    // Up from 2: x, y and z each change the text without a match, the refused w counts nothing,
    // and the Backspace to "xy" makes it 6.
    QCOMPARE(changes.count(), 6);
}

void TestForms::inputBoxGivesTheTextOrTheDefault_data()
{
    QTest::addColumn<QString>("typed");  // after the default text is selected and replaced
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("result");
    // 300 characters are typed against a limit of 255; the expected text is the first 255.
    const QString longText(300, QLatin1Char('x'));
    QTest::newRow("OK gives the typed text") << QStringLiteral("Žďár") << QStringLiteral("ok") << QStringLiteral("Žďár");
    // The trailing space is part of the expected result: the text is not trimmed.
    QTest::newRow("Enter gives the typed text") << QStringLiteral("a b ") << QStringLiteral("enter")
                                                << QStringLiteral("a b ");
    QTest::newRow("OK untouched gives the default") << QString() << QStringLiteral("ok") << QStringLiteral("výchozí");
    QTest::newRow("at most 255 characters") << longText << QStringLiteral("ok") << longText.left(255);
    QTest::newRow("Cancel gives the default") << QStringLiteral("nové") << QStringLiteral("cancel")
                                              << QStringLiteral("výchozí");
    QTest::newRow("Esc gives the default") << QStringLiteral("nové") << QStringLiteral("esc")
                                           << QStringLiteral("výchozí");
    QTest::newRow("close box gives the default") << QStringLiteral("nové") << QStringLiteral("close")
                                                 << QStringLiteral("výchozí");
}

void TestForms::inputBoxGivesTheTextOrTheDefault()
{
    QFETCH(QString, typed);
    QFETCH(QString, way);
    QFETCH(QString, result);
    ModalWatcher watcher;
    watcher.expect([&](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Název"));
        QCOMPARE(box->labelText(), QStringLiteral("Zadejte:"));
        // QInputDialog offers no access to its inner edit box and buttons, so they are looked up
        // as children.
        auto *edit = box->findChild<QLineEdit *>();
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QCOMPARE(edit->text(), QStringLiteral("výchozí"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // An empty `typed` means that the default is left alone, not that it is replaced with
        // nothing.
        if (!typed.isEmpty()) {
            edit->selectAll();
            typeText(edit, typed);
        }
        if (way == QStringLiteral("ok"))
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else if (way == QStringLiteral("enter"))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (way == QStringLiteral("cancel"))
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (way == QStringLiteral("esc"))
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            box->close();
    }, [](QWidget *w) { return qobject_cast<QInputDialog *>(w) != nullptr; });
    QCOMPARE(InputBox(QStringLiteral("Název"), QStringLiteral("Zadejte:"), QStringLiteral("výchozí")), result);
    // Shows that the handler was used; its checks would otherwise be skipped unnoticed.
    QCOMPARE(watcher.pending(), 0);
}

namespace {
// Records each address so that no browser or mail program is started. setUrlHandler finds its slot
// by name, so the class needs Q_OBJECT and the slot must keep the name `open`.
struct UrlCatcher : QObject {
    Q_OBJECT
public:
    QStringList urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url.toString()); }
};
} // namespace

void TestForms::shellOpensAddressesOnly()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    QWidget owner;
    ShellExecute(&owner, QStringLiteral("open"), QStringLiteral("https://example.org/a b?q=1"));
    ShellExecute(&owner, QStringLiteral("open"), QStringLiteral("mailto:info@example.org"));
    // With a verb other than open nothing is opened: this address must be absent from the list.
    ShellExecute(&owner, QStringLiteral("print"), QStringLiteral("https://example.org/"));
    // Unset before the comparison, since a failed QCOMPARE returns at once and would leave the
    // handlers tied to a catcher that is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(catcher.urls, (QStringList{QStringLiteral("https://example.org/a b?q=1"),
                                        QStringLiteral("mailto:info@example.org")}));
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"

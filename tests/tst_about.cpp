/*
 * Tests the About window, TForm3, by sending pointer and key events as a user would and checking
 * its looks, its closing, the link, the access word and the settings file. Tests of behaviour open
 * a MainWindow and hand their checks to inAbout, which runs them while the window is modal. A
 * click that opens a further box returns only when that box has closed, so the reaction to the box
 * has to be armed on the watcher before the click. The Desktop object takes the place of the
 * system's URL handling, and init clears its record and the settings file before each test row.
 */
#include "catalogue/unit1.h"
#include "editor/unit5.h"
#include "forms/application.h"
#include "info/unit3.h"
#include "windowtest.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

const QList<Film> kFilms = {Film{.Nazev = QStringLiteral("Cesta"), .Rok = 2009}};

// What the program uses when no settings file says otherwise; the settings rows below compare
// against the same constants.
const QString kWebAddress = QStringLiteral("https://www.ombrix.cz/");
const QString kDownloadAddress = QStringLiteral("https://www.ombrix.cz/download/vidorak.exe");
const QString kContactAddress = QStringLiteral("info@ombrix.cz");
const QString kDownloadMessage = QStringLiteral("Bude stažena Ombrixova Vidorak:");
// A colour scheme whose window text is not black, so that "the colour of
// window text" and black can be told apart.
const QColor kSchemeWindowText(0x40, 0x20, 0x60);
// Kept as a double, 96.5, because components of odd and even widths are both measured against it.
constexpr double kClientMiddle = 193 / 2.0;

// Stands in for the desktop: records every address handed to it, and whether
// a message box was still open at that moment.
class Desktop : public QObject {
    Q_OBJECT
public:
    QStringList opened;
    int openedUnderBox = 0;
public Q_SLOTS:
    // Registered by its name, as the string "open" in initTestCase, so it has to remain a slot
    // with this name and one QUrl parameter.
    void open(const QUrl &url)
    {
        opened.append(url.toString());
        // The handler is called while the program is opening the address, so the active modal
        // widget shows whether the message box was still up at that moment.
        if (isMessageBox(QApplication::activeModalWidget()))
            ++openedUnderBox;
    }
};

// Pointer events go through the window system, so that Qt picks the widget
// under the pointer and passes the event on as it does for a user.
QPoint inWindow(QWidget *widget, QPoint at)
{
    // Goes by way of global coordinates, since the events are addressed to the top-level window
    // and not to the child widget.
    return widget->window()->windowHandle()->mapFromGlobal(widget->mapToGlobal(at));
}

// The default point (-1, -1) stands for the widget's centre and so cannot be used as a real
// position. For the 33 by 33 icon the centre is (16, 16).
void movePointer(QWidget *over, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = over->rect().center();
    QTest::mouseMove(over->window()->windowHandle(), inWindow(over, at));
}

// The event goes to the window that holds the widget, so a click on a window behind a modal one is
// subject to Qt's blocking, which menuCommandOpensANewModalWindowEachTime relies on.
void clickOn(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, at));
}

// The command sits on the menu bar itself, so one click at the action's place on the bar is
// enough. The call comes back only after the About window has closed.
void chooseAboutCommand()
{
    clickOn(Form1->MainMenu1, Form1->MainMenu1->actionGeometry(Form1->About1).center());
}

bool isAboutWindow(QWidget *window)
{
    return qobject_cast<TForm3 *>(window) != nullptr;
}

bool isInputBox(QWidget *window)
{
    return qobject_cast<QInputDialog *>(window) != nullptr;
}

// Opens the About window with the main window's "&About .." and runs `work`
// while it is shown modally; a window left open is closed afterwards.
void inAbout(MainWindow &w, const std::function<void(TForm3 *)> &work)
{
    // A failed QVERIFY inside a lambda leaves only that lambda, so this flag tells the outer
    // function whether the checks were reached. It is set once the window is active, because the
    // checks on focus and keys depend on that.
    bool ran = false;
    w.watcher.expect([&](QWidget *modal) {
        auto *about = qobject_cast<TForm3 *>(modal);
        QVERIFY(waitFor([&] { return about->isActiveWindow(); }));
        ran = true;
        work(about);
        if (about->isVisible())
            about->done(mrNone);  // a failed test must not hang in the modal loop
    }, isAboutWindow);
    // A window that the watcher does not take (an earlier one shown again,
    // say) must fail the test, not hang it.
    QTimer guard;
    // If the watcher has not taken the window, or it has not become active, `ran` is still false
    // after 5 seconds; the guard then closes the window, chooseAboutCommand returns and the last
    // line reports the failure. Work that has already begun is not cut short, however long it
    // takes.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &guard, [&] {
        if (auto *about = qobject_cast<TForm3 *>(QApplication::activeModalWidget()); about && !ran)
            about->done(mrNone);
    });
    guard.start(5000);
    chooseAboutCommand();
    QVERIFY(ran);
}

// How a test leaves the input box.
void leaveInputBox(QInputDialog *box, const QString &way)
{
    auto *buttons = box->findChild<QDialogButtonBox *>();
    QLineEdit *edit = box->findChild<QLineEdit *>();
    // A way not named in this chain, such as "close" in the data rows, ends in box->close(), the
    // same path as the window's close box.
    if (way == QStringLiteral("OK"))
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    else if (way == QStringLiteral("Enter"))
        QTest::keyClick(edit, Qt::Key_Return);
    else if (way == QStringLiteral("Cancel"))
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    else if (way == QStringLiteral("Esc"))
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        box->close();
    // The box has to be rejected before QFAIL, which returns at once: a box left open would keep
    // the modal loop, and with it the test, waiting.
    if (box->isVisible()) {
        box->reject();
        QFAIL("the input box stayed open");
    }
}

// Arms an answer for the next input box: types `answer`, then leaves it.
void answerInputBox(ModalWatcher &watcher, const QString &answer, const QString &way = QStringLiteral("OK"))
{
    // Captured by value, because the lambda runs when the box appears, long after this function
    // has returned.
    watcher.expect([answer, way](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        typeText(box->findChild<QLineEdit *>(), answer);
        leaveInputBox(box, way);
    }, isInputBox);
}

// Gives lower-case hexadecimal digits of the hash over the UTF-8 bytes, the form in which the
// settings rows write AccessHash.
QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Sorted, so that the comparison does not depend on the order in which the window created or
// stacked its children.
QStringList componentNames(QWidget *window)
{
    QStringList names;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        names.append(child->objectName());
    names.sort();
    return names;
}

} // namespace

// Slots whose names end in _data supply the rows for the slot named without that ending, and init
// runs before each row. The temporary folder and the Desktop object last for the whole run, so
// what one row leaves in them has to be cleared there.
class TestAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void windowIsFixedWhiteWithOnlyTheCloseBox();
    void componentsAreCentredInTheirPlaces_data();
    void componentsAreCentredInTheirPlaces();
    void iconIsDrawnOpaqueAtItsOwnSize();
    void menuCommandOpensANewModalWindowEachTime();
    void okEnterSpaceAndCloseBoxCloseButEscDoesNot_data();
    void okEnterSpaceAndCloseBoxCloseButEscDoesNot();
    void linkOpensTheWebSiteAtEveryClick();
    void iconAsksForTheAccessWord_data();
    void iconAsksForTheAccessWord();
    void downloadOpensOnlyAfterTheBoxHasClosed_data();
    void downloadOpensOnlyAfterTheBoxHasClosed();
    void linkTurnsBlueOverItAndBlackOverTheBareArea();
    void movesOverOtherComponentsLeaveTheLinkAlone_data();
    void movesOverOtherComponentsLeaveTheLinkAlone();
    void settingsFileIsHonoured_data();
    void settingsFileIsHonoured();

private:
    // Follows the pattern organisation/application.ini that QSettings uses under the path set in
    // initTestCase. If these names and the program's differ, a written file is never read and the
    // changed settings have no effect.
    QString iniPath() const { return m_config.path() + QStringLiteral("/Ombrix Software CZ/Vidorak.ini"); }
    void writeIni(const QString &text) const;

    QTemporaryDir m_config;
    Desktop m_desktop;
};

// The order matters: the settings path applies to QSettings objects made after it, and the palette
// has to be in place before the windows under test are made, so both come ahead of
// Application->Initialize().
void TestAbout::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Never the user's own configuration.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    // All four schemes are diverted, also those the expected addresses do not use, so that a wrong
    // address ends up in the record instead of starting a program on the machine.
    for (const QString &scheme : {QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("mailto"),
                                  QStringLiteral("file")})
        QDesktopServices::setUrlHandler(scheme, &m_desktop, "open");
    QPalette scheme = QApplication::palette();
    scheme.setColor(QPalette::WindowText, kSchemeWindowText);
    QApplication::setPalette(scheme);
    Application->Initialize();
}

void TestAbout::init()
{
    QFile::remove(iniPath());
    m_desktop.opened.clear();
    m_desktop.openedUnderBox = 0;
}

// The handlers refer to m_desktop, so they are taken back before the test object and its members
// are destroyed.
void TestAbout::cleanupTestCase()
{
    for (const QString &scheme : {QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("mailto"),
                                  QStringLiteral("file")})
        QDesktopServices::unsetUrlHandler(scheme);
}

// Creates the organisation folder first, as opening a file does not create missing folders. The
// text has reached the disk file when the method returns, because the QFile closes as it goes out
// of scope.
void TestAbout::writeIni(const QString &text) const
{
    QVERIFY(QDir().mkpath(QFileInfo(iniPath()).path()));
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void TestAbout::windowIsFixedWhiteWithOnlyTheCloseBox()
{
    TForm3 about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.minimumSize(), QSize(193, 244));
    QCOMPARE(about.maximumSize(), QSize(193, 244));
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(about.autoFillBackground());
    // QFontInfo tells which font was really found, not which was asked for, so this check also
    // needs Liberation Sans to be available where the test runs.
    QCOMPARE(QFontInfo(about.font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(about.font().pixelSize(), 11);
    QVERIFY(about.toolTip().isEmpty());

    QCOMPARE(componentNames(&about),
             (QStringList{QStringLiteral("Button1"), QStringLiteral("Image1"), QStringLiteral("Label1"),
                          QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label4"),
                          QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("Label7"),
                          QStringLiteral("Label8")}));
    // Every component is whole inside the client area, none covers another,
    // and only "Ok" takes the keyboard focus.
    const QList<QWidget *> components = about.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Compares each component with all the others and skips only itself. Rectangles that merely
    // touch do not intersect, so neighbours may lie edge to edge.
    for (QWidget *c : components) {
        QVERIFY2(QRect(0, 0, 193, 244).contains(c->geometry()), qPrintable(c->objectName()));
        for (QWidget *other : components)
            QVERIFY2(c == other || !c->geometry().intersects(other->geometry()),
                     qPrintable(c->objectName() + QStringLiteral(" covers ") + other->objectName()));
        // Two truth values are compared: for Button1 the right side is false, so it must accept
        // focus; for the others it is true, so their policy must be NoFocus.
        QCOMPARE(c->focusPolicy() == Qt::NoFocus, c != about.Button1);
    }
}

// Each row follows the column order declared here. The pattern and the colour are checked for
// labels, the pattern alone for the button, and neither for the image, so its row leaves them
// blank. Label4's pattern is anchored only at the start and leaves the rest of the warning open.
void TestAbout::componentsAreCentredInTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    QTest::addColumn<QSize>("size");  // a width of 0: sized to its text
    QTest::addColumn<QString>("text");  // a pattern
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    const QColor windowText = kSchemeWindowText;
    QTest::newRow("Label1, the maker's rights")
        << QStringLiteral("Label1") << 8 << QSize(0, 13) << QStringLiteral("^Copyright \\(C\\) Ombrix Software CZ$")
        << true << QColor(0, 0, 255);
    QTest::newRow("Label2, the author's rights")
        << QStringLiteral("Label2") << 24 << QSize(0, 13) << QStringLiteral("^Copyright \\(C\\) \\w+ \\w+$")
        << true << QColor(0, 0, 255);
    QTest::newRow("Label3, all rights reserved") << QStringLiteral("Label3") << 48 << QSize(0, 13)
                                                 << QStringLiteral("^All rights reserved\\.$") << true << windowText;
    QTest::newRow("Label4, the warning") << QStringLiteral("Label4") << 64 << QSize(0, 13)
                                         << QStringLiteral("^Unauthorised use") << true << windowText;
    QTest::newRow("Label5, title and version") << QStringLiteral("Label5") << 88 << QSize(0, 13)
                                               << QStringLiteral("^Vidorak ver1\\.3$") << true << QColor(255, 0, 0);
    QTest::newRow("Label6, free of charge") << QStringLiteral("Label6") << 154 << QSize(0, 13)
                                            << QStringLiteral("^Free Ware$") << true << QColor(0, 128, 0);
    QTest::newRow("Label7, the link") << QStringLiteral("Label7") << 208 << QSize(0, 13)
                                      << QStringLiteral("^www\\.ombrix\\.cz$") << false << windowText;
    QTest::newRow("Label8, the contact") << QStringLiteral("Label8") << 224 << QSize(0, 13)
                                         << QStringLiteral("^info@ombrix\\.cz$") << false << windowText;
    QTest::newRow("Image1") << QStringLiteral("Image1") << 112 << QSize(33, 33) << QString() << false << QColor();
    QTest::newRow("Button1") << QStringLiteral("Button1") << 176 << QSize(97, 25) << QStringLiteral("^Ok$")
                             << false << windowText;
}

void TestAbout::componentsAreCentredInTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    TForm3 about;
    auto *c = about.findChild<QWidget *>(name);
    QVERIFY(c);
    QCOMPARE(c->y(), top);
    QCOMPARE(c->height(), size.height());
    if (size.width())
        QCOMPARE(c->width(), size.width());
    // One pixel of tolerance leaves room for whole-pixel positions: the 97 wide button at 48 has
    // its middle at exactly 96.5, while a label 100 wide can only reach 96 or 97.
    QVERIFY2(qAbs(c->x() + c->width() / 2.0 - kClientMiddle) <= 1.0,
             qPrintable(QStringLiteral("left %1, width %2").arg(c->x()).arg(c->width())));
    QCOMPARE(QFontInfo(c->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(c->font().pixelSize(), 11);
    QCOMPARE(c->font().bold(), bold);

    // Everything but Label7 is checked for the opposite: no hint and no cursor of its own.
    // WA_SetCursor is set only on a widget given a cursor itself, so an inherited cursor does not
    // count.
    const bool link = c == about.Label7;
    QCOMPARE(c->toolTip(), link ? QStringLiteral("Oficiální stránky") : QString());
    QCOMPARE(c->testAttribute(Qt::WA_SetCursor), link);
    if (link)
        QCOMPARE(c->cursor().shape(), Qt::PointingHandCursor);

    if (auto *label = qobject_cast<TLabel *>(c)) {
        QVERIFY2(QRegularExpression(text).match(label->text()).hasMatch(), qPrintable(label->text()));
        QCOMPARE(label->width(), label->sizeHint().width());
        QCOMPARE(label->FontColor(), colour);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(!label->wordWrap());
    } else if (auto *button = qobject_cast<QPushButton *>(c)) {
        QVERIFY(QRegularExpression(text).match(button->text()).hasMatch());
        // The button is neither default nor auto-default, so the closing by Enter that
        // okEnterSpaceAndCloseBoxCloseButEscDoesNot checks does not rest on the dialog's default
        // button.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

void TestAbout::iconIsDrawnOpaqueAtItsOwnSize()
{
    TForm3 about;
    const QImage picture(QStringLiteral(":/abouticon.bmp"));
    QCOMPARE(picture.size(), QSize(32, 32));
    QVERIFY(!picture.hasAlphaChannel());
    QCOMPARE(about.Image1->PictureSize(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(picture.pixel(x, y));
    // More than 4 colours rules out a blank or nearly blank picture, and at most 16 keeps it
    // within a sixteen-colour palette.
    QVERIFY2(colours.size() > 4 && colours.size() <= 16, qPrintable(QString::number(colours.size())));

    // Drawn at the control's top left, neither stretched nor centred: the
    // 33rd row and column are the window's white.
    const QImage drawn = about.Image1->grab().toImage();
    // The grabbed image is measured in device pixels, so this holds at a device pixel ratio of 1;
    // at 2 it would be 66 by 66.
    QCOMPARE(drawn.size(), QSize(33, 33));
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x) {
            // Pixel (31, 31) is compared with the picture's last pixel and (32, 31) with white, so
            // a picture stretched to 33 or shifted by one shows up here.
            const QRgb expected = x < 32 && y < 32 ? picture.pixel(x, y) : qRgb(255, 255, 255);
            if (drawn.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    QVERIFY(!about.Image1->testAttribute(Qt::WA_SetCursor));
    QVERIFY(about.Image1->toolTip().isEmpty());
}

void TestAbout::menuCommandOpensANewModalWindowEachTime()
{
    MainWindow w(kFilms);
    // A QPointer turns null when its object is deleted, which is how the loop at the end can tell
    // a window that is kept and hidden from one that is gone.
    QList<QPointer<TForm3>> opened;
    for (int i = 0; i < 3; ++i) {
        inAbout(w, [&](TForm3 *about) {
            QCOMPARE(QApplication::activeModalWidget(), about);
            QCOMPARE(about->windowModality(), Qt::ApplicationModal);
            QCOMPARE(QApplication::focusWidget(), about->Button1);
            // Every opening starts from the form: the link in the colour of
            // window text, whatever the earlier window's link had.
            QCOMPARE(about->Label7->FontColor(), kSchemeWindowText);
            for (const QPointer<TForm3> &earlier : opened)
                QVERIFY(earlier != about);
            opened.append(about);
            // Leaves this window's link blue on purpose: the next round's check of the opening
            // colour would otherwise pass even if the colour were carried over.
            movePointer(about->Label7);
            QCOMPARE(about->Label7->FontColor(), QColor(0, 0, 255));
            // The main window behind takes no input.
            clickOn(Form1->Button7);
            // Form5 staying null, together with the unchanged modal widget, is the sign that the
            // click on the main window's button was not acted on.
            QVERIFY(!Form5);
            QCOMPARE(QApplication::activeModalWidget(), about);
            clickOn(about->Button1);
        });
        // Activation returns to the main window through the window system, so each round waits for
        // it before the menu is clicked again.
        QVERIFY(waitFor([] { return Form1->isActiveWindow(); }));
    }
    // The closed windows are kept, hidden, until the program ends.
    for (const QPointer<TForm3> &about : opened) {
        QVERIFY(about);
        QVERIFY(!about->isVisible());
    }
    // Form3 points to the window opened last, also after that window has closed.
    QCOMPARE(Form3, opened.last().data());
    QVERIFY(w.watcher.boxTexts.isEmpty());
}

void TestAbout::okEnterSpaceAndCloseBoxCloseButEscDoesNot_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Ok clicked") << QStringLiteral("click") << true;
    QTest::newRow("Enter") << QStringLiteral("Return") << true;
    QTest::newRow("Enter on the keypad") << QStringLiteral("Enter") << true;
    QTest::newRow("Space") << QStringLiteral("Space") << true;
    QTest::newRow("close box") << QStringLiteral("close") << true;
    QTest::newRow("Esc") << QStringLiteral("Esc") << false;
}

void TestAbout::okEnterSpaceAndCloseBoxCloseButEscDoesNot()
{
    QFETCH(QString, way);
    QFETCH(bool, closes);
    MainWindow w(kFilms);
    inAbout(w, [&](TForm3 *about) {
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focused, about->Button1);
        if (way == QStringLiteral("click"))
            clickOn(about->Button1);
        else if (way == QStringLiteral("Return"))
            QTest::keyClick(focused, Qt::Key_Return);
        else if (way == QStringLiteral("Enter"))
            QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
        else if (way == QStringLiteral("Space"))
            QTest::keyClick(focused, Qt::Key_Space);
        else if (way == QStringLiteral("Esc"))
            QTest::keyClick(focused, Qt::Key_Escape);
        else
            about->close();
        // For Esc nothing is expected to happen, so there is no condition to wait for; a short
        // fixed pause gives a belated closing the chance to show.
        QTest::qWait(20);
        QCOMPARE(about->isVisible(), !closes);
    });
    // These checks hold for the Esc row as well, because inAbout closes a window that the work
    // left open. Closing only hides it, so Form3 is not null here.
    QVERIFY(Form3);
    QVERIFY(!Form3->isVisible());
    QVERIFY(waitFor([] { return Form1->isActiveWindow(); }));
    QVERIFY(w.watcher.boxTexts.isEmpty());
    QVERIFY(m_desktop.opened.isEmpty());
}

void TestAbout::linkOpensTheWebSiteAtEveryClick()
{
    MainWindow w(kFilms);
    inAbout(w, [&](TForm3 *about) {
        for (int i = 1; i <= 3; ++i) {
            clickOn(about->Label7);
            // QStringList(i, address) holds i equal entries, so the second round expects two. This
            // fails both when a click is ignored and when one click opens the site twice.
            QCOMPARE(m_desktop.opened, QStringList(i, kWebAddress));
        }
        // A press that is released off the link is no click.
        QTest::mousePress(about->windowHandle(), Qt::LeftButton, {}, inWindow(about->Label7, QPoint(5, 5)));
        // The link is 13 pixels high, so y = 30 within it lies well below its edge, at 208 + 30 =
        // 238 in a window 244 pixels high.
        QTest::mouseRelease(about->windowHandle(), Qt::LeftButton, {}, inWindow(about->Label7, QPoint(5, 30)));
        // The contact address and the other texts are no links.
        for (QWidget *text : {static_cast<QWidget *>(about->Label8), static_cast<QWidget *>(about->Label1),
                              static_cast<QWidget *>(about->Label5)})
            clickOn(text);
        QTest::qWait(20);
        QCOMPARE(m_desktop.opened.size(), 3);
        QVERIFY(about->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), about);
    });
    QVERIFY(w.watcher.boxTexts.isEmpty());
}

// The refused answers differ from the word by case, by a blank, by extra letters or by a missing
// one, so only an exact match may lead on. The last three rows enter the right word but leave the
// box without accepting it, which has to count as no answer.
void TestAbout::iconAsksForTheAccessWord_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("way");  // how the input box is left
    QTest::addColumn<bool>("downloads");
    QTest::newRow("the word, OK") << QStringLiteral("vrub") << QStringLiteral("OK") << true;
    QTest::newRow("the word, Enter") << QStringLiteral("vrub") << QStringLiteral("Enter") << true;
    QTest::newRow("in capitals") << QStringLiteral("VRUB") << QStringLiteral("OK") << false;
    QTest::newRow("first letter capital") << QStringLiteral("Vrub") << QStringLiteral("Enter") << false;
    QTest::newRow("blank before") << QStringLiteral(" vrub") << QStringLiteral("OK") << false;
    QTest::newRow("blank after") << QStringLiteral("vrub ") << QStringLiteral("OK") << false;
    QTest::newRow("inside a longer text") << QStringLiteral("zavrubový") << QStringLiteral("OK") << false;
    QTest::newRow("its beginning only") << QStringLiteral("vru") << QStringLiteral("OK") << false;
    QTest::newRow("empty answer") << QString() << QStringLiteral("OK") << false;
    QTest::newRow("the word, then Cancel") << QStringLiteral("vrub") << QStringLiteral("Cancel") << false;
    QTest::newRow("the word, then Esc") << QStringLiteral("vrub") << QStringLiteral("Esc") << false;
    QTest::newRow("the word, then the close box") << QStringLiteral("vrub") << QStringLiteral("close") << false;
}

void TestAbout::iconAsksForTheAccessWord()
{
    QFETCH(QString, answer);
    QFETCH(QString, way);
    QFETCH(bool, downloads);
    MainWindow w(kFilms);
    inAbout(w, [&](TForm3 *about) {
        bool asked = false;
        // Both reactions are armed before the click, because the input box and the message box
        // open one after the other within it. For a refused answer the second one is never called
        // and `informed` stays false.
        w.watcher.expect([&](QWidget *modal) {
            auto *box = qobject_cast<QInputDialog *>(modal);
            asked = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("?"));
            QCOMPARE(box->labelText(), QString());
            QLineEdit *edit = box->findChild<QLineEdit *>();
            QCOMPARE(edit->text(), QString());
            QCOMPARE(edit->maxLength(), 255);
            QCOMPARE(QApplication::focusWidget(), edit);
            auto *buttons = box->findChild<QDialogButtonBox *>();
            QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
            QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
            typeText(edit, answer);
            leaveInputBox(box, way);
        }, isInputBox);
        bool informed = false;
        w.watcher.expect([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            informed = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("Information"));
            QCOMPARE(box->icon(), QMessageBox::Information);
            QCOMPARE(box->buttons().size(), 1);
            pressBoxButton(box, QMessageBox::Ok);
        }, isMessageBox);

        clickOn(about->Image1);
        QVERIFY(asked);
        QCOMPARE(informed, downloads);
        // boxTexts records message boxes and not the input box, which is why a refused answer
        // leaves it empty although a box was shown.
        QCOMPARE(w.watcher.boxTexts, downloads ? QStringList{kDownloadMessage} : QStringList());
        QCOMPARE(m_desktop.opened, downloads ? QStringList{kDownloadAddress} : QStringList());
        QVERIFY(about->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), about);
    });
}

// The message box has a single button and only informs, so leaving it with Esc or its close box
// goes on to the download just as OK does.
void TestAbout::downloadOpensOnlyAfterTheBoxHasClosed_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK") << QStringLiteral("OK");
    QTest::newRow("Enter") << QStringLiteral("Enter");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("close box") << QStringLiteral("close");
}

void TestAbout::downloadOpensOnlyAfterTheBoxHasClosed()
{
    QFETCH(QString, way);
    MainWindow w(kFilms);
    inAbout(w, [&](TForm3 *about) {
        answerInputBox(w.watcher, QStringLiteral("vrub"), QStringLiteral("Enter"));
        bool informed = false;
        w.watcher.expect([&](QWidget *box) {
            informed = true;
            // Nothing may be opened while the box is up. The openedUnderBox count below covers the
            // moments after this check, when the key or click has been sent but the box is still
            // the active modal widget.
            QVERIFY(m_desktop.opened.isEmpty());
            if (way == QStringLiteral("OK"))
                pressBoxButton(box, QMessageBox::Ok);
            else if (way == QStringLiteral("Enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (way == QStringLiteral("Esc"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        }, isMessageBox);
        clickOn(about->Image1);
        QVERIFY(informed);
        QCOMPARE(m_desktop.opened, QStringList{kDownloadAddress});
        QCOMPARE(m_desktop.openedUnderBox, 0);
        QVERIFY(about->isVisible());
    });
}

void TestAbout::linkTurnsBlueOverItAndBlackOverTheBareArea()
{
    const QColor blue(0, 0, 255), black(0, 0, 0);
    MainWindow w(kFilms);
    inAbout(w, [&](TForm3 *about) {
        TLabel *link = about->Label7;
        // Three colours are told apart in this test: the scheme's colour at opening, blue over the
        // link and plain black after the bare area. The move over Label1 must keep the first,
        // since only the link and the bare area change it.
        QCOMPARE(link->FontColor(), kSchemeWindowText);
        movePointer(about->Label1);
        QCOMPARE(link->FontColor(), kSchemeWindowText);
        movePointer(about, QPoint(5, 150));
        QCOMPARE(link->FontColor(), black);
        movePointer(link, QPoint(1, 1));
        QCOMPARE(link->FontColor(), blue);
        // Straight off the link onto the contact 3 pixels below: no move over
        // the bare area in between, so the link stays blue.
        movePointer(about->Label8, QPoint(about->Label8->width() / 2, 0));
        QCOMPARE(link->FontColor(), blue);
        // With the link at 208 and 13 pixels high this is row 222, the middle one of the three
        // bare rows before Label8 begins at 224.
        movePointer(about, QPoint(about->width() / 2, link->y() + link->height() + 1));
        QCOMPARE(link->FontColor(), black);
        movePointer(link);
        QCOMPARE(link->FontColor(), blue);
        movePointer(about, QPoint(190, 240));
        QCOMPARE(link->FontColor(), black);
        // Just beside the link is the bare area.
        movePointer(about, QPoint(link->x() - 1, link->y() + 5));
        QCOMPARE(link->FontColor(), black);
        // geometry().right() is the last column that still belongs to the link, whereas x() - 1 is
        // the first one outside it, so the two moves test both edges to the pixel.
        movePointer(about, QPoint(link->geometry().right(), link->y() + 5));
        QCOMPARE(link->FontColor(), blue);
    });
}

void TestAbout::movesOverOtherComponentsLeaveTheLinkAlone_data()
{
    QTest::addColumn<QString>("name");
    // Label7 is left out because it is the link itself, whose colour the moves are meant to
    // change.
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label8", "Image1", "Button1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAbout::movesOverOtherComponentsLeaveTheLinkAlone()
{
    QFETCH(QString, name);
    MainWindow w(kFilms);
    inAbout(w, [&](TForm3 *about) {
        auto *component = about->findChild<QWidget *>(name);
        QVERIFY(component);
        // The corners matter as well as the centre: bottomRight() of a widget's rect is its last
        // pixel inside, so all three points still hit the component.
        const QList<QPoint> points = {component->rect().center(), QPoint(0, 0),
                                      component->rect().bottomRight()};
        // From the colour at opening, then after the link, then after the bare area.
        const QList<std::pair<QWidget *, QColor>> starts = {
            {nullptr, kSchemeWindowText}, {about->Label7, QColor(0, 0, 255)}, {about, QColor(0, 0, 0)}};
        // The untouched start has to come first, since after a visit to the link or the bare area
        // the moves in this test no longer bring the opening colour back.
        for (const auto &[first, colour] : starts) {
            // The window itself needs an explicit point, because its centre, (96, 121), lies on
            // Image1 and not on the bare area.
            if (first)
                movePointer(first, first == about ? QPoint(5, 150) : QPoint(-1, -1));
            QCOMPARE(about->Label7->FontColor(), colour);
            for (const QPoint &at : points) {
                movePointer(component, at);
                QCOMPARE(about->Label7->FontColor(), colour);
            }
            // A drag that starts on the component stays the component's, even
            // across the bare area; released off it, it is no click.
            QWindow *window = about->windowHandle();
            const QPoint bare = inWindow(about, QPoint(3, 3));
            // The press ties the following moves to the component until the release. If the move
            // to (3, 3) reached the window instead, a link in the scheme's colour or in blue would
            // turn black.
            QTest::mousePress(window, Qt::LeftButton, {}, inWindow(component, component->rect().center()));
            QTest::mouseMove(window, bare);
            QCOMPARE(about->Label7->FontColor(), colour);
            QTest::mouseMove(window, inWindow(component, QPoint(1, 1)));
            QTest::mouseRelease(window, Qt::LeftButton, {}, bare);
            QCOMPARE(about->Label7->FontColor(), colour);
            // Holds for Button1 too, whose click would have closed the window: the press began on
            // it but the release came over the bare area.
            QVERIFY(about->isVisible());
        }
    });
}

void TestAbout::settingsFileIsHonoured_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("download");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("refused");  // a word that no longer leads on

    // A null `ini` means that no file is written at all, and the test later checks that the
    // program did not create one.
    QTest::newRow("no settings file") << QString() << kWebAddress << QStringLiteral("www.ombrix.cz")
                                      << kContactAddress << kDownloadAddress << QStringLiteral("vrub")
                                      << QStringLiteral("Vrub");
    // The hash is taken over the salt followed directly by the word. The link's caption is the web
    // address without its scheme and closing slash, so changing the address changes the caption
    // too.
    QTest::newRow("every setting changed")
        << QStringLiteral("[About]\nWebAddress=http://katalog.example.org/\n"
                          "DownloadAddress=http://katalog.example.org/get/vidorak-1.3.exe\n"
                          "ContactAddress=filmy@example.org\nAccessSalt=sůl42\nAccessHash=%1\n")
               .arg(sha256Hex(QStringLiteral("sůl42Kočka")))
        << QStringLiteral("http://katalog.example.org/") << QStringLiteral("katalog.example.org")
        << QStringLiteral("filmy@example.org") << QStringLiteral("http://katalog.example.org/get/vidorak-1.3.exe")
        << QStringLiteral("Kočka") << QStringLiteral("vrub");
    // When only a hash is given it covers the bare word, with no salt in front, and its digits may
    // be in either case.
    QTest::newRow("a word without salt, hash in capitals")
        << QStringLiteral("[About]\nAccessHash=%1\n").arg(sha256Hex(QStringLiteral("heslo")).toUpper())
        << kWebAddress << QStringLiteral("www.ombrix.cz") << kContactAddress << kDownloadAddress
        << QStringLiteral("heslo") << QStringLiteral("vrub");
    // A salt alone changes nothing: the built-in word still leads on, and the salt's text is
    // refused as an answer.
    QTest::newRow("a salt without its hash is ignored")
        << QStringLiteral("[About]\nAccessSalt=jiná\n") << kWebAddress << QStringLiteral("www.ombrix.cz")
        << kContactAddress << kDownloadAddress << QStringLiteral("vrub") << QStringLiteral("jiná");
    // The refused word is left empty in this row, which makes the test skip the refusal step.
    QTest::newRow("empty values keep the built-in ones")
        << QStringLiteral("[About]\nWebAddress=\nDownloadAddress=\nContactAddress=\nAccessHash=\n") << kWebAddress
        << QStringLiteral("www.ombrix.cz") << kContactAddress << kDownloadAddress << QStringLiteral("vrub")
        << QString();
}

void TestAbout::settingsFileIsHonoured()
{
    QFETCH(QString, ini);
    QFETCH(QString, web);
    QFETCH(QString, link);
    QFETCH(QString, contact);
    QFETCH(QString, download);
    QFETCH(QString, word);
    QFETCH(QString, refused);
    // Written before the windows are made, so that the About window finds the file when it reads
    // its settings.
    if (!ini.isNull())
        writeIni(ini);
    MainWindow w(kFilms);
    inAbout(w, [&](TForm3 *about) {
        QCOMPARE(about->Label7->text(), link);
        QCOMPARE(about->Label8->text(), contact);
        // A text from the settings can be longer or shorter than the built-in one, so size and
        // position have to follow it for the label to remain centred.
        for (TLabel *label : {about->Label7, about->Label8}) {
            QCOMPARE(label->width(), label->sizeHint().width());
            QVERIFY(qAbs(label->x() + label->width() / 2.0 - kClientMiddle) <= 1.0);
        }
        clickOn(about->Label7);
        // The message box reaction is armed once, ahead of both answers. The refused word must
        // leave it unused, with `boxes` at 0; the right word then uses it up, and pending() at 0
        // shows that no armed reaction is left over.
        int boxes = 0;
        w.watcher.expect([&](QWidget *box) {
            ++boxes;
            pressBoxButton(box, QMessageBox::Ok);
        }, isMessageBox);
        if (!refused.isEmpty()) {
            answerInputBox(w.watcher, refused);
            clickOn(about->Image1);
            QCOMPARE(boxes, 0);
        }
        answerInputBox(w.watcher, word);
        clickOn(about->Image1);
        QCOMPARE(boxes, 1);
        QCOMPARE(w.watcher.pending(), 0);
    });
    // Exactly two addresses in this order: the site from the click on the link, then the download.
    // One opened by the refused word would make the list longer.
    QCOMPARE(m_desktop.opened, (QStringList{web, download}));
    QCOMPARE(w.watcher.boxTexts, QStringList{kDownloadMessage});
    // The program only reads the file.
    if (ini.isNull()) {
        QVERIFY(!QFile::exists(iniPath()));
    } else {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares the whole text, so a value rewritten, reordered or added by the program would
        // be noticed.
        QCOMPARE(QString::fromUtf8(file.readAll()), ini);
    }
}

// QTEST_MAIN sets up the QApplication that the widgets need. The Q_OBJECT classes are declared in
// this source file, so their moc file has to be included after them.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"

/*
 * Drives the program's windows from a test. A modal window holds up the call that opened it, so a
 * timer polls from inside the window's own event loop and hands it to an armed action; actions
 * must therefore be armed before that call. The main window fixture starts the forms with the
 * watcher already running.
 */
#include "windowtest.h"

#include "catalogue/unit1.h"
#include "forms/application.h"
#include "info/unit2.h"
#include "info/unit3.h"
#include "report/unit6.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

ModalWatcher::ModalWatcher() : m_timer(new QTimer)
{
    m_timer->setInterval(5);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { poll(); });
    m_timer->start();
}

ModalWatcher::~ModalWatcher()
{
    // The timer is also the context object of queued actions, so deleting it drops those not yet
    // run.
    delete m_timer;
}

void ModalWatcher::expect(std::function<void(QWidget *)> action, std::function<bool(QWidget *)> accepts)
{
    m_actions.push_back({std::move(action), std::move(accepts)});
}

bool isMessageBox(QWidget *window)
{
    return qobject_cast<QMessageBox *>(window) != nullptr;
}

void ModalWatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == m_last || !modal->isVisible())
        return;
    // A window that no action accepts is polled again and again; m_seen keeps its texts from being
    // recorded twice.
    if (modal != m_seen) {
        m_seen = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxTexts.append(box->text());
            boxTitles.append(box->windowTitle());
        }
    }
    if (m_actions.empty()) {
        if (closeSplashes && qobject_cast<TForm2 *>(modal)) {
            m_last = modal;
            modal->close();
        }
        return;
    }
    // The first armed action that accepts the window wins, so one waiting for another window does
    // not block those behind it.
    auto armed = std::find_if(m_actions.begin(), m_actions.end(),
                              [&](const Armed &a) { return !a.accepts || a.accepts(modal); });
    if (armed == m_actions.end())
        return;
    // Marks the window as answered, so that later polls leave it alone while it is still open.
    m_last = modal;
    auto action = std::move(armed->action);
    m_actions.erase(armed);
    // Run outside this timer's own slot: a timer does not fire again while its
    // slot runs, and the action may open a modal box that needs answering too.
    QPointer<QWidget> target = modal;
    QTimer::singleShot(0, m_timer, [action = std::move(action), target] {
        if (target)
            action(target);
    });
}

void pressBoxButton(QWidget *box, int standardButton)
{
    auto *messageBox = qobject_cast<QMessageBox *>(box);
    QVERIFY2(messageBox, "a message box was expected");
    QAbstractButton *button = messageBox->button(QMessageBox::StandardButton(standardButton));
    QVERIFY2(button, "the message box lacks the button");
    button->click();
}

void typeText(QWidget *widget, const QString &text)
{
    // The character travels as the event's text, so letters without a key code of their own work
    // too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

MainWindow::MainWindow(const QList<Film> &films) : db(films)
{
    Unit1::ResetState();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Tisk);
    Form1->show();
    Form1->activateWindow();
    if (!waitFor([] { return Unit1::FirstActivationDone && Form1->isActiveWindow(); }))
        qWarning("the main window was never activated");
}

MainWindow::~MainWindow()
{
    // The database and the watcher are members, destroyed after this body, so both outlive the
    // forms.
    Application->DestroyForms();
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Tisk = nullptr;
}

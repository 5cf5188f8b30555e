#include "windowtest.h"

#include "catalogue/unit1.h"
#include "forms/application.h"
#include "info/unit2.h"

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
    delete m_timer;
}

void ModalWatcher::expect(std::function<void(QWidget *)> action)
{
    m_actions.push_back(std::move(action));
}

void ModalWatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == m_last || !modal->isVisible())
        return;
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
    m_last = modal;
    auto action = std::move(m_actions.front());
    m_actions.erase(m_actions.begin());
    action(modal);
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
    Form1->show();
    Form1->activateWindow();
    if (!waitFor([] { return Unit1::FirstActivationDone && Form1->isActiveWindow(); }))
        qWarning("the main window was never activated");
}

MainWindow::~MainWindow()
{
    Application->DestroyForms();
    Form1 = nullptr;
    Form2 = nullptr;
}

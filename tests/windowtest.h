#pragma once

#include "fixture.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMessageBox;

// Answers modal windows as a user would: each armed action is run on the next
// modal window that becomes active, in the order they were armed.
class ModalWatcher {
public:
    ModalWatcher();
    ~ModalWatcher();
    // `accepts` picks the windows the action is for; by default, any.
    void expect(std::function<void(QWidget *)> action, std::function<bool(QWidget *)> accepts = {});
    // Splash windows that appear while no action is armed are closed at once.
    bool closeSplashes = true;
    int pending() const { return int(m_actions.size()); }
    // Texts of the message boxes seen, in order.
    QStringList boxTexts;
    QStringList boxTitles;

private:
    void poll();
    struct Armed {
        std::function<void(QWidget *)> action;
        std::function<bool(QWidget *)> accepts;
    };
    std::vector<Armed> m_actions;
    QPointer<QWidget> m_last;
    QPointer<QWidget> m_seen;
    class QTimer *m_timer;
};

bool isMessageBox(QWidget *window);

// Presses the button of a message box with this standard role.
void pressBoxButton(QWidget *box, int standardButton);
// Types text into a widget one character at a time, Czech letters included.
void typeText(QWidget *widget, const QString &text);
// Runs the event loop until `condition` holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);

// The main window over a fresh catalogue, with the printed list made after it
// as at start-up; shown and activated, its splash closed.
struct MainWindow {
    explicit MainWindow(const QList<Film> &films);
    ~MainWindow();
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;
    CatalogueFixture db;
    ModalWatcher watcher;
};

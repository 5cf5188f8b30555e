/*
 * Holds the single application object and manages its windows from set-up to destruction. Adopt
 * takes ownership of a window and may make it the main one, Run shows the main one and enters the
 * event loop, and Terminate ends that loop. Initialize needs an existing QApplication, since it
 * asks Qt for the executable's path. The exception functions turn what a handler threw into text.
 */
#include "application.h"

#include "dialogs.h"
#include "data/errors.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>

TApplication *Application = nullptr;

namespace {
TApplication theApplication;
// Statics in one file are initialised in order of declaration, so theApplication is already
// constructed here.
struct Install {
    Install() { Application = &theApplication; }
} install;
} // namespace

void TApplication::Initialize()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    m_title = name.left(1).toUpper() + name.mid(1).toLower();
    m_terminated = false;
    // The windows name the classic Windows dialog font; Liberation Sans has its metrics.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // The printed list is laid out in Arial; Liberation Sans has its metrics too.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QApplication::setFont(WindowFont());
}

void TApplication::Adopt(std::unique_ptr<QObject> object)
{
    if (!m_mainForm)
        m_mainForm = qobject_cast<TForm *>(object.get());
    m_owned.push_back(std::move(object));
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    // Cleared before show(), whose handlers may call Terminate(). Qt ignores a quit() made before
    // exec(), so the check below keeps the loop from starting.
    m_terminated = false;
    m_mainForm->show();
    m_mainForm->activateWindow();
    if (!m_terminated)
        QApplication::exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    QCoreApplication::quit();
}

void TApplication::DestroyForms()
{
    m_mainForm = nullptr;
    // Popping one at a time destroys the windows in reverse order of adoption.
    while (!m_owned.empty()) {
        m_owned.pop_back();
    }
}

QString TApplication::ExceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EDatabaseError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}

QString TApplication::ExceptionKind(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EDatabaseError &e) {
        return e.kind();
    } catch (const std::bad_alloc &) {
        // Must be caught ahead of its base class, std::exception.
        return QStringLiteral("EOutOfMemory");
    } catch (const std::exception &) {
        return QStringLiteral("Exception");
    } catch (...) {
        return QStringLiteral("Exception");
    }
}

void TApplication::HandleException(std::exception_ptr error)
{
    MessageBoxOver(m_title, ExceptionMessage(error), mtError, {mbOK});
}

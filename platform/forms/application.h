#pragma once

#include "forms.h"

#include <QString>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

// The program's application object: creates and owns its windows, runs the
// message loop until the main window closes, and shows what a handler raised.
class TApplication {
public:
    // Takes the title from the executable's name: "vidorak" gives "Vidorak".
    void Initialize();
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    // Creates a window owned by the application and stores it in `reference`;
    // the first one becomes the main window. A failing constructor leaves the
    // reference empty and passes the exception on.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        reference = nullptr;
        auto form = std::make_unique<Form>();
        reference = form.get();
        Adopt(std::move(form));
    }
    void Adopt(std::unique_ptr<QObject> object);
    // The window whose closing ends the program; null before the first CreateForm.
    TForm *MainForm() const { return m_mainForm; }

    // Shows the main window and runs the message loop until it closes.
    void Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // The default handler: an error box with the message, titled with the title.
    void HandleException(std::exception_ptr error);
    // Destroys every window; used at the end and between tests.
    void DestroyForms();

    // The text of an exception that reached a handler.
    static QString ExceptionMessage(std::exception_ptr error);
    // Its kind, as the top-level handler names it.
    static QString ExceptionKind(std::exception_ptr error);

private:
    QString m_title;
    TForm *m_mainForm = nullptr;
    std::vector<std::unique_ptr<QObject>> m_owned;
    bool m_terminated = false;
};

extern TApplication *Application;

// Runs one event handler; whatever it raises goes to the default handler,
// never into Qt's event loop.
template <class F>
void Guarded(F &&handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (...) {
        if (Application)
            Application->HandleException(std::current_exception());
    }
}

// Binds a signal to a handler of the window, `void Handler(TObject *Sender)`,
// through the guard.
template <class Sender, class Signal, class Form>
void Bind(Sender *sender, Signal signal, Form *form, void (Form::*handler)(TObject *))
{
    QObject::connect(sender, signal, form, [sender, form, handler] {
        Guarded([&] { (form->*handler)(sender); });
    });
}

// Binds a mouse-move signal, `void Signal(TShiftState, int x, int y)`, to a
// handler `void Handler(TObject *Sender, TShiftState Shift, int X, int Y)`.
template <class Sender, class Signal, class Form>
void Bind(Sender *sender, Signal signal, Form *form, void (Form::*handler)(TObject *, TShiftState, int, int))
{
    QObject::connect(sender, signal, form, [sender, form, handler](TShiftState shift, int x, int y) {
        Guarded([&] { (form->*handler)(sender, shift, x, y); });
    });
}

/*
 * Starts Application, has it create Form1 and then Tisk, and runs it. An exception that gets out
 * of these steps is shown in a message box and turns the exit code into 1. Both ways out pass
 * through ReleaseForms.
 */
#include "project1.h"

#include "catalogue/unit1.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "editor/unit5.h"
#include "info/unit2.h"
#include "info/unit3.h"
#include "report/unit6.h"

#include <QApplication>
#include <QIcon>

namespace {

void ReleaseForms()
{
    Application->DestroyForms();
    // The globals would still point at destroyed forms, so they are cleared straight after
    // DestroyForms.
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form5 = nullptr;
    Tisk = nullptr;
}

} // namespace

int Project1Main()
{
    try {
        Application->Initialize();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));
        Application->CreateForm(Form1);
        Application->CreateForm(Tisk);
        Application->Run();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Guarded([&] {
            MessageBoxOver(Application->Title(),
                           TApplication::ExceptionKind(error) + QStringLiteral(": ")
                               + TApplication::ExceptionMessage(error),
                           mtError, {mbOK});
        });
        ReleaseForms();
        return 1;
    }
    ReleaseForms();
    return 0;
}

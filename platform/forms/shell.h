#pragma once

#include <QString>

class QWidget;

// Hands `file`, a web address or a path, to the desktop, which opens it with
// the program the user associates with it (a web address in the default
// browser). "open" is the only operation the desktop knows; any other does
// nothing. Nothing is reported back, success or failure: the desktop shows
// its own messages, if any. `owner` is the window the call is made for.
void ShellExecute(QWidget *owner, const QString &operation, const QString &file);

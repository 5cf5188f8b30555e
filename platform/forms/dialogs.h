#pragma once

#include "forms.h"

#include <QString>
#include <initializer_list>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };

// The standard message box, centred on the screen, titled "Error", "Confirm",
// "Information" or "Warning". With Yes and No, Yes is the default and No the
// cancel button; OK alone is both. Returns the modal result of the button.
TModalResult MessageDlg(const QString &text, TMsgDlgType type, std::initializer_list<TMsgDlgBtn> buttons,
                        int helpContext);

// The same box with a title of the caller's.
TModalResult MessageBoxOver(const QString &title, const QString &text, TMsgDlgType type,
                            std::initializer_list<TMsgDlgBtn> buttons);

// The standard input box, centred on the screen: `caption`, `prompt`, an edit
// box holding `defaultText` that takes at most 255 characters, OK and Cancel.
// Returns the text entered, or `defaultText` when the box is cancelled (by
// Cancel, Esc or its close box).
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText);

/*
 * Shows modal message and input boxes and turns the user's answer into a TModalResult or a string.
 * MessageDlg only picks a title and leaves the rest to MessageBoxOver. Both kinds of box note the
 * active window, block in exec() and then ask for that window to be activated again.
 */
#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

QString standardTitle(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    case mtCustom: break;
    }
    return QString();
}

} // namespace

TModalResult MessageBoxOver(const QString &title, const QString &text, TMsgDlgType type,
                            std::initializer_list<TMsgDlgBtn> buttons)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: break;
    }
    struct Choice {
        TMsgDlgBtn button;
        QMessageBox::StandardButton standard;
        TModalResult result;
    };
    // The table, not the caller's list, sets the order in which buttons are added, and a button
    // listed twice is added once.
    static const Choice choices[] = {{mbYes, QMessageBox::Yes, mrYes},
                                     {mbNo, QMessageBox::No, mrNo},
                                     {mbOK, QMessageBox::Ok, mrOk},
                                     {mbCancel, QMessageBox::Cancel, mrCancel}};
    QPushButton *yes = nullptr, *no = nullptr, *ok = nullptr, *cancel = nullptr;
    for (const Choice &c : choices) {
        if (std::find(buttons.begin(), buttons.end(), c.button) == buttons.end())
            continue;
        QPushButton *b = box.addButton(c.standard);
        (c.button == mbYes ? yes : c.button == mbNo ? no : c.button == mbOK ? ok : cancel) = b;
    }
    // With Yes, No and Cancel, Enter gives mrYes and Esc gives mrNo, not mrCancel. With OK and
    // Cancel they give mrOk and mrCancel.
    box.setDefaultButton(yes ? yes : ok ? ok : cancel ? cancel : no);
    box.setEscapeButton(no ? no : cancel ? cancel : ok ? ok : yes);
    // Read before exec(), while the box is not yet the active window. The QPointer turns null if
    // that window is destroyed meanwhile.
    QPointer<QWidget> previous = QApplication::activeWindow();
    box.exec();
    // The window the box stood over is active again, as on the Windows desktop.
    reactivateLater(previous);
    const QAbstractButton *clicked = box.clickedButton();
    // The second test matters when clickedButton() is null: it would otherwise equal the pointer
    // of a button that was not added.
    if (clicked == yes && yes)
        return mrYes;
    if (clicked == no && no)
        return mrNo;
    if (clicked == ok && ok)
        return mrOk;
    return mrCancel;
}

TModalResult MessageDlg(const QString &text, TMsgDlgType type, std::initializer_list<TMsgDlgBtn> buttons,
                        int /*helpContext*/)
{
    return MessageBoxOver(standardTitle(type), text, type, buttons);
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    QInputDialog box;
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancel"));
    box.setTextValue(defaultText);
    // A longer default text is cut to 255 characters in the edit box, but cancelling still returns
    // it whole.
    if (auto *edit = box.findChild<QLineEdit *>())
        edit->setMaxLength(255);
    QPointer<QWidget> previous = QApplication::activeWindow();
    const bool confirmed = box.exec() == QDialog::Accepted;
    reactivateLater(previous);
    // Callers cannot tell Cancel from OK on an unchanged text.
    return confirmed ? box.textValue() : defaultText;
}

/*
 * Completes typed text from the list and reports the user's changes through Change. Printable keys
 * are caught by an event filter on the line edit and handled by TypeText; deleting and pasting go
 * the normal way and arrive through textEdited. While m_changing is set, textEdited is not passed
 * on, so SetText stays silent and TypeText emits Change itself.
 */
#include "combobox.h"

#include <QKeyEvent>
#include <QLineEdit>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(8);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lineEdit()->installEventFilter(this);
    // Qt sends activated only for a user's choice, not for setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT Change(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!m_changing)
            Q_EMIT Change();
    });
}

void TComboBox::SetText(const QString &text)
{
    m_changing = true;
    // No match gives -1, which deselects the entry; the text is then set on its own.
    setCurrentIndex(findText(text, Qt::MatchExactly));
    setEditText(text);
    m_changing = false;
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool printable = !text.isEmpty() && text.at(0).isPrint()
                               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (printable)
            return TypeText(text);
    }
    return QComboBox::eventFilter(watched, event);
}

bool TComboBox::TypeText(const QString &typed)
{
    QLineEdit *edit = lineEdit();
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    // The completed tail is selected, so the next typed letter replaces it.
    if (edit->hasSelectedText()) {
        cursor = edit->selectionStart();
        text.remove(cursor, edit->selectedText().size());
    }
    if (m_maxLength > 0 && text.size() + typed.size() > m_maxLength)
        return true;  // the limit swallows the key
    text.insert(cursor, typed);
    cursor += int(typed.size());

    int entry = -1;
    // Completion happens only with the cursor at the end, not when typing inside the text.
    if (cursor == text.size()) {
        for (int i = 0; i < count(); ++i) {
            if (itemText(i).startsWith(text, Qt::CaseInsensitive)) {
                entry = i;
                break;
            }
        }
    }
    m_changing = true;
    const int before = currentIndex();
    if (entry >= 0) {
        const QString completed = text + itemText(entry).mid(text.size());
        setCurrentIndex(entry);
        edit->setText(completed);
        // The negative length selects backwards and leaves the cursor after the typed part: "Pr"
        // completed to "Praha" gives setSelection(5, -3), with "aha" selected and the cursor at 2.
        edit->setSelection(int(completed.size()), int(text.size()) - int(completed.size()));
    } else {
        if (before >= 0 && itemText(before) != text)
            setCurrentIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
    m_changing = false;
    // Completing to the entry already chosen is no change.
    if (entry < 0 || entry != before)
        Q_EMIT Change();
    // The key is used up; otherwise the line edit would insert it again.
    return true;
}

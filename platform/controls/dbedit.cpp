/*
 * Keeps a line edit and a dataset field in step. Load brings the field's text in and clears
 * m_modified; a user's change or SetText sets it. The link's OnUpdateData then writes the text
 * back, but only if the flag is set. Keys that would change the text must first get a pending row
 * from the link.
 */
#include "dbedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    // The limit is ours: QLineEdit's own would also cut texts set by the program.
    setMaxLength(32767 * 1024);
    // Every change goes through the key handling, which starts the edit.
    setAcceptDrops(false);
    // The context menu could paste or cut without passing through keyPressEvent.
    setContextMenuPolicy(Qt::NoContextMenu);
    m_link.OnDataChange = [this] { Load(); };
    m_link.OnEditingChange = [this] {
        // A row that stays pending keeps what the user typed.
        const TDataSetState state = DataSource()->State();
        if (!m_modified || state == TDataSetState::dsBrowse || state == TDataSetState::dsInactive)
            Load();
    };
    // Another change to the row must not overwrite text that is still waiting to be stored.
    m_link.OnRecordChange = [this](TField *) {
        if (!m_modified)
            Load();
    };
    m_link.OnUpdateData = [this] {
        if (m_modified)
            if (TField *field = Field())
                field->SetAsString(text());
    };
}

void TDBEdit::SetDataField(const QString &name)
{
    m_link.FieldName = name;
    Load();
}

int TDBEdit::EffectiveMaxLength() const
{
    if (m_maxLength > 0)
        return m_maxLength;
    const TField *field = Field();
    // 0 means no limit, as for a missing field or one that is not text.
    return field && field->DataType() == TFieldType::ftString ? field->Size() : 0;
}

void TDBEdit::Load()
{
    const QString value = m_link.FieldText();
    // Setting an equal text would still move the cursor and clear the undo history.
    if (value != text())
        setText(value);
    m_modified = false;
}

void TDBEdit::SetText(const QString &value)
{
    setText(value);
    m_modified = true;
}

void TDBEdit::keyPressEvent(QKeyEvent *event)
{
    const bool paste = event->matches(QKeySequence::Paste);
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool changes = typed || paste || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                         || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo)
                         || event->matches(QKeySequence::Redo);
    if (!changes || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Asked before the text is touched; if no edit can start, the key is swallowed.
    if (!m_link.Edit()) {
        event->accept();
        return;
    }
    const int limit = EffectiveMaxLength();
    if (limit > 0 && (typed || paste)) {
        const QString adding = paste ? QGuiApplication::clipboard()->text() : event->text();
        // Selected text will be replaced, so it does not count. With limit 10, 8 characters and 3
        // of them selected, 5 are kept, and a paste of 7 is cut to its first 5.
        const qsizetype kept = text().size() - selectedText().size();
        if (kept + adding.size() > limit) {
            if (paste && kept < limit)
                insert(adding.left(limit - kept));
            event->accept();
            if (paste && kept < limit)
                m_modified = true;
            return;
        }
    }
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    // Backspace in an empty box, for example, changes nothing and leaves the flag alone.
    if (text() != before)
        m_modified = true;
}

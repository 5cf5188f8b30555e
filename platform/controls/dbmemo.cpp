#include "dbmemo.h"

#include <QKeyEvent>
#include <QTimer>

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_modified = true;
    });
    m_link.OnDataChange = [this] { Load(); };
    // A walk over many rows (the printed list's run) moves the row far more
    // often than anyone can see; the long text is read and laid out again
    // once the events are handled, for the row current then.
    m_link.OnScroll = [this] {
        if (m_reloadPending)
            return;
        m_reloadPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_reloadPending)
                Load();
        });
    };
    m_link.OnRecordChange = [this](TField *) {
        if (!hasFocus())
            Load();
    };
    m_link.OnUpdateData = [this] {
        if (m_modified)
            if (TField *field = Field())
                field->SetAsString(toPlainText());
    };
}

void TDBMemo::SetDataField(const QString &name)
{
    m_link.FieldName = name;
    Load();
}

void TDBMemo::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Also keeps the context menu and drops from changing the text.
    QPlainTextEdit::setReadOnly(readOnly);
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TDBMemo::Load()
{
    m_reloadPending = false;
    const QString text = m_link.FieldText();
    m_loading = true;
    if (text != toPlainText())
        setPlainText(text);
    m_loading = false;
    m_modified = false;
}

bool TDBMemo::CanChange()
{
    return !m_readOnly && m_link.Edit();
}

void TDBMemo::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    const bool changes = enter || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                         || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
                         || (!event->text().isEmpty() && event->text().at(0).isPrint());
    if (changes && !CanChange()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::insertFromMimeData(const QMimeData *source)
{
    if (CanChange())
        QPlainTextEdit::insertFromMimeData(source);
}

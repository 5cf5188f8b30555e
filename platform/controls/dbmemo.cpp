#include "dbmemo.h"

#include "forms/application.h"

#include <QKeyEvent>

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
}

TDBMemo::~TDBMemo()
{
    TDataLink::SetDataSource(nullptr);
}

void TDBMemo::SetDataField(const QString &name)
{
    m_dataField = name;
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

TField *TDBMemo::Field() const
{
    TDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active() ? dataSet->FindField(m_dataField) : nullptr;
}

void TDBMemo::Load()
{
    QString text;
    if (const TField *field = Field()) {
        try {
            text = field->AsString();
        } catch (...) {
            // Shown empty; reading the row again reports the problem.
        }
    }
    m_loading = true;
    if (text != toPlainText())
        setPlainText(text);
    m_loading = false;
    m_modified = false;
}

void TDBMemo::RecordChanged(TField *field)
{
    if (field && field == Field() && !hasFocus())
        Load();
}

void TDBMemo::UpdateData()
{
    if (m_modified)
        if (TField *field = Field())
            field->SetAsString(toPlainText());
}

bool TDBMemo::CanChange()
{
    if (m_readOnly || !Field())
        return false;
    bool pending = false;
    Guarded([&] { pending = DataSource()->Edit(); });
    return pending;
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

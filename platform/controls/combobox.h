#pragma once

#include <QComboBox>

// A pick list that also takes typed text. After each typed character the
// first entry (in list order) that begins with the typed text, case ignored,
// completes it: the typed letters, then the rest of the entry, selected.
// MaxLength limits typing only; picked and completed entries stay whole.
class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    explicit TComboBox(QWidget *parent = nullptr);

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    QString Text() const { return currentText(); }
    void SetText(const QString &text);
    int ItemIndex() const { return currentIndex(); }

Q_SIGNALS:
    // The user changed the text: picked an entry, typed, deleted or pasted.
    void Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool TypeText(const QString &typed);
    bool m_changing = false;
    int m_maxLength = 0;
};

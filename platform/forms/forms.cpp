#include "forms.h"

#include "application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

void reactivateLater(QWidget *window)
{
    if (!window)
        return;
    // After the window system has handled the closed window's own deactivation,
    // unless another modal window has opened meanwhile.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (window && window->isVisible() && (!modal || modal == window))
            window->activateWindow();
    });
}

QFont WindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

TForm::TForm(QWidget *parent) : QDialog(parent)
{
    setFont(WindowFont());
    SetBorderIcons(biSystemMenu | biMinimize);
}

TForm::~TForm() = default;

void TForm::SetBorderIcons(int icons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::MSWindowsFixedSizeDialogHint;
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

void TForm::SetClientSize(QWidget *client, int width, int height)
{
    client->setFixedSize(width, height);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    else
        setFixedSize(width, height);
}

void TForm::SetColor(QRgb color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::Created()
{
    if (OnCreate)
        OnCreate(this);
}

TModalResult TForm::ShowModal()
{
    ModalResult = mrNone;
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> previous = QApplication::activeWindow();
    const int result = exec();
    m_modal = false;
    // As on the Windows desktop, the window that opened a modal one is active again.
    reactivateLater(previous);
    return result;
}

void TForm::Close()
{
    close();
}

void TForm::done(int result)
{
    ModalResult = result;
    QDialog::done(result);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (m_modal) {
        // A modal window closed by its close box or by Close() answers mrCancel.
        event->ignore();
        done(mrCancel);
        return;
    }
    QDialog::closeEvent(event);
    Q_EMIT closed();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

namespace {
// The program's window that was active last. Message boxes and other
// programs are not among them, so turning back from one is no new activation.
QPointer<TForm> lastActiveForm;

// Qt passes a mouse event that a component ignores on to its parent. On the
// Windows desktop it stays with the component under the pointer, or with the
// one holding the mouse while a button is down, handled or not.
void keepMouseEvents(QObject *child)
{
    if (auto *widget = qobject_cast<QWidget *>(child))
        widget->setAttribute(Qt::WA_NoMousePropagation);
}
} // namespace

bool TForm::event(QEvent *event)
{
    if (m_hearsMoves && event->type() == QEvent::ChildPolished)
        keepMouseEvents(static_cast<QChildEvent *>(event)->child());
    const bool activation = event->type() == QEvent::WindowActivate && lastActiveForm != this;
    if (event->type() == QEvent::WindowActivate)
        lastActiveForm = this;
    if (activation && OnActivate && !m_inActivate) {
        // A modal window opened by the handler gives the activation back when
        // it closes; that is not a new activation of this handler's run.
        m_inActivate = true;
        Guarded([this] { OnActivate(this); });
        m_inActivate = false;
    }
    return QDialog::event(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Reached only when the focused control did not take the key itself.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        QAbstractButton *target = nullptr;
        if (event->key() == Qt::Key_Escape)
            target = m_cancel;
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
            target = focused ? focused : m_default.data();
        }
        if (event->key() == Qt::Key_Escape || target) {
            if (target && target->isEnabled() && target->isVisible())
                target->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *s = screen()) {
            const QRect area = s->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

void TForm::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Q_EMIT mouseMoved(TShiftState{event->modifiers(), event->buttons()}, at.x(), at.y());
    QDialog::mouseMoveEvent(event);
}

void TForm::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&TForm::mouseMoved) && !m_hearsMoves) {
        m_hearsMoves = true;
        setMouseTracking(true);
        for (QObject *child : children())
            keepMouseEvents(child);
    }
    QDialog::connectNotify(signal);
}

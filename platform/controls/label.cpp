/*
 * Pointer moves are reported only while something is connected to the signal: connecting turns
 * tracking on, and each move checks for a connection before it is taken from QLabel.
 */
#include "label.h"

#include <QMetaMethod>

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

void TLabel::SetFontColor(QRgb color)
{
    // The flag matters on the first call: the palette may already show this colour by inheritance,
    // and it must still be set explicitly to stay.
    if (m_colorSet && palette().color(QPalette::WindowText).rgba() == color)
        return;
    m_colorSet = true;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(color));
    setPalette(p);
}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.Press(event);
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_click.Release(this, event))
        Q_EMIT clicked();
}

void TLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&TLabel::mouseMoved))) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    Q_EMIT mouseMoved(TShiftState{event->modifiers(), event->buttons()}, at.x(), at.y());
}

void TLabel::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&TLabel::mouseMoved))
        setMouseTracking(true);
    QLabel::connectNotify(signal);
}

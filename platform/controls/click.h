#pragma once

#include <QMouseEvent>
#include <QWidget>

// Tells a click as the Windows desktop does: the left button pressed on a
// control and released over it. The second press of a double click makes no
// second click.
class ClickTracker {
public:
    void Press(const QMouseEvent *event)
    {
        if (event->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress)
            m_pressed = true;
    }
    // True when this release completes a click.
    bool Release(const QWidget *control, const QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return false;
        const bool click = m_pressed && control->rect().contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};

#pragma once

#include "click.h"
#include "forms/forms.h"

#include <QLabel>

// A one-line text on its window that reports a click and, once something is
// connected to `mouseMoved`, every move of the pointer over it.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    // The text colour; until it is set, the desktop's colour for window text.
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    // Setting the colour the text already has changes and redraws nothing.
    void SetFontColor(QRgb color);

Q_SIGNALS:
    void clicked();
    // X and Y are the label's own coordinates. Connecting to it turns on mouse
    // tracking, so moves are heard without a button held.
    void mouseMoved(TShiftState shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    ClickTracker m_click;
    bool m_colorSet = false;
};

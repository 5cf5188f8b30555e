#pragma once

#include "click.h"

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QWidget>

// A picture drawn at its natural size from the top-left corner. Setting it
// reads only the header; the picture is decoded once, when first painted.
// A click on it is reported by `clicked`.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    void SetPicture(const QByteArray &encoded);
    void LoadPicture(const QString &path);
    QSize PictureSize() const { return m_size; }
    bool Decoded() const { return !m_pixmap.isNull(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ClickTracker m_click;
    QByteArray m_encoded;
    QSize m_size;
    QPixmap m_pixmap;
};

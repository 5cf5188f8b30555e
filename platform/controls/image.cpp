/*
 * Setting a picture stores its encoded bytes and drops the old pixmap; the next paint finds the
 * pixmap null, decodes the bytes and draws the result. Press and release both go through one click
 * tracker, which decides whether a click is reported.
 */
#include "image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::SetPicture(const QByteArray &encoded)
{
    m_encoded = encoded;
    m_pixmap = QPixmap();
    QBuffer buffer(&m_encoded);
    buffer.open(QIODevice::ReadOnly);
    m_size = QImageReader(&buffer).size();
    update();
}

void TImage::LoadPicture(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened clears the picture.
    SetPicture(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull() && !m_encoded.isEmpty()) {
        QImage image;
        image.loadFromData(m_encoded);
        m_pixmap = QPixmap::fromImage(image);
    }
    if (!m_pixmap.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_pixmap);
    }
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    m_click.Press(event);
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_click.Release(this, event))
        Q_EMIT clicked();
}

#include "painting.h"

#include "quickrep.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

// The painter draws in hundredths of a millimetre: fonts then come at sizes
// where whole-pixel font sizes and advances no longer show, as in the layout.
constexpr qreal kHundredthsPerInch = 2540.0;
constexpr qreal kHundredthsPerTenth = 10.0;

// A page holds few distinct components, so a short list beats a hash.
struct PaintFonts {
    struct Entry {
        const TQRPrintable *source;
        QFont font;
        qreal ascent;
    };
    std::vector<Entry> entries;
    const Entry &Of(const TQRPrintable *source, qreal dpi, const QPaintDevice *device)
    {
        for (const Entry &e : entries)
            if (e.source == source)
                return e;
        QFont font = source->PaintFont(dpi);
        const qreal ascent = QFontMetricsF(font, device).ascent();
        entries.push_back({source, font, ascent});
        return entries.back();
    }
};

} // namespace

void PaintPage(QPainter &painter, const TQRPage &page, qreal zoom)
{
    const QPaintDevice *device = painter.device();
    const qreal dpiX = device->logicalDpiX();
    const qreal dpiY = device->logicalDpiY();
    painter.save();
    painter.scale(zoom * dpiX / kHundredthsPerInch, zoom * dpiY / kHundredthsPerInch);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintFonts fonts;
    for (const TQRItem &item : page.items) {
        const QRectF box(item.left * kHundredthsPerTenth, item.top * kHundredthsPerTenth,
                         item.width * kHundredthsPerTenth, item.height * kHundredthsPerTenth);
        switch (item.kind) {
        case TQRItem::Kind::Text: {
            const auto &font = fonts.Of(item.source, dpiY, device);
            painter.fillRect(QRectF(box.topLeft(), box.size()), QColor::fromRgb(clWhite));
            painter.setFont(font.font);
            painter.setPen(QColor::fromRgb(item.source->Font.Color));
            painter.drawText(QPointF(box.left(), box.top() + font.ascent), item.text);
            break;
        }
        case TQRItem::Kind::Line: {
            // Width 0: the thinnest line the device draws, at any zoom.
            QPen pen(QColor::fromRgb(clBlack));
            pen.setWidth(0);
            painter.setPen(pen);
            const qreal y = box.top() + box.height() / 2.0;
            painter.drawLine(QPointF(box.left(), y), QPointF(box.left() + box.width(), y));
            break;
        }
        }
    }
    painter.restore();
}

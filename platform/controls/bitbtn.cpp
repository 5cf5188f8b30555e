/*
 * Turns a strip bitmap into a button icon with a normal and a disabled picture.
 */
#include "bitbtn.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent)
{
    setIconSize(QSize(18, 18));
}

QIcon TBitBtn::GlyphIcon(const QString &bitmapPath, int numGlyphs)
{
    QImage image(bitmapPath);
    // An unreadable bitmap or a count below 1 gives an empty icon, which also spares the division
    // below a zero.
    if (image.isNull() || numGlyphs < 1)
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Copied before the loop, because the loop clears this very pixel too.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == transparent)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    // A strip 36 wide with 2 glyphs gives 18 each.
    const int width = image.width() / numGlyphs;
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image.copy(0, 0, width, image.height())), QIcon::Normal);
    if (numGlyphs > 1)
        icon.addPixmap(QPixmap::fromImage(image.copy(width, 0, width, image.height())), QIcon::Disabled);
    return icon;
}

void TBitBtn::SetGlyph(const QString &bitmapPath, int numGlyphs)
{
    setIcon(GlyphIcon(bitmapPath, numGlyphs));
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    // bkCustom leaves the present glyph alone.
    m_kind = kind;
    if (kind == bkCancel)
        SetGlyph(QStringLiteral(":/glyph_cancel.bmp"));
    else if (kind == bkOK)
        SetGlyph(QStringLiteral(":/glyph_ok.bmp"));
}

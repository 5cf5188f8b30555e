#pragma once

#include <QPushButton>

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

// A button with a glyph left of its caption. The glyph bitmap holds
// `numGlyphs` pictures side by side (normal, then greyed for disabled); its
// lower-left pixel's colour is drawn transparent.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr);

    void SetGlyph(const QString &bitmapPath, int numGlyphs = 2);
    // bkCancel: the standard cancel glyph; the window makes it its cancel button.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return m_kind; }

    static QIcon GlyphIcon(const QString &bitmapPath, int numGlyphs);

private:
    TBitBtnKind m_kind = bkCustom;
};

#pragma once

#include "pages.h"

class QPainter;

// Draws a page with the paper's top-left corner at the painter's origin, at
// its real size on the painter's device times `zoom`. Preview and printer
// draw the same items, so what is printed is what was previewed.
void PaintPage(QPainter &painter, const TQRPage &page, qreal zoom = 1.0);

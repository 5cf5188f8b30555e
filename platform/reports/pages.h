#pragma once

#include <QSize>
#include <QString>
#include <vector>

class TQRBand;
class TQRPrintable;

// What a run made: pages of placed items. Lengths are whole tenths of a
// millimetre from the paper's top-left corner. Items name the component
// that printed them, so pages are only read while their report exists.
struct TQRItem {
    enum class Kind : unsigned char { Text, Line };
    Kind kind = Kind::Text;
    // Its font and colour.
    const TQRPrintable *source = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;
};

struct TQRBandPlacement {
    const TQRBand *band = nullptr;
    int top = 0;
};

struct TQRPage {
    int number = 0;
    QSize paper;
    std::vector<TQRBandPlacement> bands;
    // In the order they are drawn.
    std::vector<TQRItem> items;
};

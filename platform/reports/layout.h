#pragma once

#include "pages.h"

#include <QFontMetricsF>
#include <QHash>
#include <functional>
#include <unordered_map>

class TQuickRep;
class TQRBand;
class TQRPrintable;

// Widths of texts in a component's font, the same on every device: measured
// at a resolution where hinting and whole pixels no longer count.
class TQRMeasure {
public:
    // Tenths of a millimetre, rounded up so that a white box covers the text.
    int TextWidth(const TQRPrintable &component, const QString &text);

private:
    struct Font {
        QFontMetricsF metrics;
        // Genres, languages and years repeat from row to row.
        QHash<QString, int> widths;
    };
    std::unordered_map<const TQRPrintable *, Font> m_fonts;
};

// What a component needs while its band is placed.
struct TQRPrintContext {
    const TQuickRep &report;
    TQRMeasure &measure;
    int pageNumber;
    int bandLeft;
    int bandTop;
    int bandWidth;
    std::vector<TQRItem> &items;
};

// One run of a report: walks its dataset once and places the bands page by
// page, handing each page on as soon as it is complete.
class TQRLayout {
public:
    using PageSink = std::function<void(TQRPage &&)>;
    TQRLayout(const TQuickRep &report, PageSink sink);

    // False when `betweenRows` ended the run early. An error of the dataset
    // hands on the page under way with what it holds, then passes on.
    bool Run(const std::function<bool()> &betweenRows);

private:
    bool Walk(const std::function<bool()> &betweenRows);
    void Place(const TQRBand *band);
    void OpenPage();
    void ClosePage();
    const TQRBand *Find(int type) const;

    const TQuickRep &m_report;
    PageSink m_sink;
    TQRMeasure m_measure;
    const TQRBand *m_columnHeader = nullptr;
    QSize m_paper;
    int m_bottom = 0;  // where the bottom margin begins
    int m_y = 0;
    bool m_pageOpen = false;
    bool m_repeatHeader = true;
    TQRPage m_page;
    int m_pageCount = 0;
};

/*
 * Turns a report's bands and dataset rows into pages of placed items. Run calls Walk, which steps
 * through the dataset and gives one band at a time to Place; Place changes the page when needed,
 * lets the band's components add their items and moves m_y down. Finished pages leave through
 * ClosePage to the sink. The page count and the header flag are not reset, so each run needs a new
 * TQRLayout.
 */
#include "layout.h"

#include "quickrep.h"
#include "data/dataset.h"

#include <QImage>
#include <cmath>

namespace {

// 2540 dots per inch: one dot is a hundredth of a millimetre.
constexpr int kMeasureDotsPerMetre = 100000;

const QPaintDevice *measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(kMeasureDotsPerMetre);
        image.setDotsPerMeterY(kMeasureDotsPerMetre);
        return image;
    }();
    return &device;
}

} // namespace

int TQRMeasure::TextWidth(const TQRPrintable &component, const QString &text)
{
    auto found = m_fonts.find(&component);
    if (found == m_fonts.end())
        found = m_fonts.emplace(&component, Font{QFontMetricsF(component.MeasureFont(), measureDevice()), {}}).first;
    Font &font = found->second;
    const auto known = font.widths.constFind(text);
    if (known != font.widths.constEnd())
        return *known;
    const qreal hundredths = font.metrics.horizontalAdvance(text);
    // Hundredths become tenths: 1234 gives 123.4 and so 124. The small subtraction keeps rounding
    // noise from adding a tenth, as 1230.0000001 would otherwise give 124, not 123.
    const int width = int(std::ceil(hundredths / 10.0 - 1e-6));
    // Titles hardly ever repeat; the short columns always do.
    if (text.size() <= 12)
        font.widths.insert(text, width);
    return width;
}

TQRLayout::TQRLayout(const TQuickRep &report, PageSink sink)
    : m_report(report), m_sink(std::move(sink)), m_paper(report.PaperSize())
{
    m_columnHeader = Find(rbColumnHeader);
    m_bottom = m_paper.height() - m_report.Page.BottomMargin;
}

const TQRBand *TQRLayout::Find(int type) const
{
    for (const TQRBand *band : m_report.Bands())
        if (band->BandType == type)
            return band;
    return nullptr;
}

bool TQRLayout::Run(const std::function<bool()> &betweenRows)
{
    try {
        const bool completed = Walk(betweenRows);
        ClosePage();
        return completed;
    } catch (...) {
        ClosePage();
        throw;
    }
}

bool TQRLayout::Walk(const std::function<bool()> &betweenRows)
{
    TDataSet *data = m_report.DataSet;
    if (data && data->Active())
        data->First();
    const bool empty = !data || data->Eof();
    const TQRBand *title = Find(rbTitle);
    const TQRBand *detail = Find(rbDetail);
    const TQRBand *summary = Find(rbSummary);
    if (empty) {
        if (!m_report.PrintIfEmpty)
            return true;
        // The one page of an empty list has no column captions.
        m_repeatHeader = false;
        Place(title);
        Place(detail);
        Place(summary);
        return true;
    }
    Place(title);
    Place(m_columnHeader);
    while (!data->Eof()) {
        // Asked before the first row too. On false the row stays unplaced, and Run still hands on
        // the page so far.
        if (betweenRows && !betweenRows())
            return false;
        // Components read the dataset's current row, so Next has to come after.
        Place(detail);
        data->Next();
    }
    Place(summary);
    return true;
}

void TQRLayout::OpenPage()
{
    m_page = TQRPage{};
    m_page.number = ++m_pageCount;
    m_page.paper = m_paper;
    m_y = m_report.Page.TopMargin;
    m_pageOpen = true;
}

void TQRLayout::ClosePage()
{
    if (!m_pageOpen)
        return;
    // Cleared before the sink runs: if the sink throws, the ClosePage in Run's catch finds no open
    // page and hands nothing on twice.
    m_pageOpen = false;
    m_sink(std::move(m_page));
}

void TQRLayout::Place(const TQRBand *band)
{
    if (!band)
        return;
    // With m_bottom at 2870 and m_y at 2830, a band of 40 still fits and one of 50 does not.
    if (!m_pageOpen) {
        OpenPage();
    } else if (m_bottom - m_y < band->Height) {
        const int pageTop = m_report.Page.TopMargin + (m_repeatHeader && m_columnHeader ? m_columnHeader->Height : 0);
        // A band taller than a whole page goes where it is rather than onto
        // page after page.
        if (m_y > pageTop || band == m_columnHeader) {
            ClosePage();
            OpenPage();
            // The header brings no header of its own, so this nested call goes one level deep.
            if (m_repeatHeader && band != m_columnHeader)
                Place(m_columnHeader);
        }
    }
    const int left = m_report.Page.LeftMargin;
    const int width = m_page.paper.width() - left - m_report.Page.RightMargin;
    // The band's items join the page only once all of them could be made.
    std::vector<TQRItem> items;
    // Filled in after any page change, so the number and m_y belong to the page the band lands on.
    TQRPrintContext context{m_report, m_measure, m_page.number, left, m_y, width, items};
    for (const TQRPrintable *component : band->Components())
        component->Print(context);
    m_page.bands.push_back({band, m_y});
    m_page.items.insert(m_page.items.end(), std::make_move_iterator(items.begin()),
                        std::make_move_iterator(items.end()));
    m_y += band->Height;
}

/*
 * Runs a report into a list, a preview window or a printer, and holds the components that put
 * items on its pages. Prepare, Preview and Print each give Run a sink for finished pages; Run
 * builds a fresh TQRLayout, which calls the components' Print band by band. Preview and Print also
 * pass a BetweenRows, which handles waiting events, so user actions can arrive in the middle of a
 * run. m_running turns away calls that would start a second one, and m_preview is checked again
 * because its window may have gone.
 */
#include "quickrep.h"

#include "data/dataset.h"
#include "data/field.h"
#include "forms/application.h"
#include "layout.h"
#include "painting.h"
#include "preview.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <cmath>
#include <stdexcept>

namespace {

// Between rows the windows stay responsive: waiting events are handled as
// soon as the first page is there to be shown, then every few dozen
// milliseconds. Handling them at every row would repaint the grid, which
// follows the rows, for each of them; and where a repaint is slow, the
// pauses grow so that the run still spends most of its time on the rows.
class BetweenRows {
public:
    BetweenRows() { m_timer.start(); }
    void PageMade() { m_firstPage = !m_anyPage; m_anyPage = true; }
    // `cancelled` is taken before the events are handled, so a cancel they bring is seen at the
    // next call; Terminated is read after them.
    bool operator()(bool cancelled)
    {
        if (m_firstPage || m_timer.elapsed() >= m_intervalMs) {
            m_firstPage = false;
            m_timer.restart();
            QCoreApplication::processEvents();
            // Events that took 30 ms put the next pause 90 ms away; after 5 ms the minimum of 40
            // holds. The second restart keeps the time spent on events out of that interval.
            m_intervalMs = std::max(kIntervalMs, 3 * m_timer.elapsed());
            m_timer.restart();
        }
        return !cancelled && !(Application && Application->Terminated());
    }

private:
    static constexpr qint64 kIntervalMs = 40;
    qint64 m_intervalMs = kIntervalMs;
    QElapsedTimer m_timer;
    bool m_anyPage = false;
    bool m_firstPage = false;
};

QPageLayout::Orientation pageOrientation(TPrinterOrientation orientation)
{
    return orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

TQuickRep::TQuickRep(QObject *parent) : QObject(parent) {}

TQuickRep::~TQuickRep()
{
    // A preview still waiting for its window returns when the window goes.
    delete m_preview.data();
}

QSize TQuickRep::PaperSize() const
{
    const QSizeF mm = QPageSize(Page.PaperSize).size(QPageSize::Millimeter);
    const QSize tenths(qRound(mm.width() * 10), qRound(mm.height() * 10));
    return PrinterSettings.Orientation == poLandscape ? tenths.transposed() : tenths;
}

TQuickRep::RunResult TQuickRep::Run(const std::function<void(TQRPage &&)> &sink,
                                    const std::function<bool()> &betweenRows)
{
    m_running = true;
    // Also runs when the layout throws; otherwise the report would refuse every later run.
    const auto done = qScopeGuard([this] { m_running = false; });
    TQRLayout layout(*this, sink);
    return layout.Run(betweenRows) ? RunResult::Completed : RunResult::Cancelled;
}

// Handles no events between rows and cannot be cancelled. During another run the result is empty,
// just as for a report that made no page.
std::vector<TQRPage> TQuickRep::Prepare()
{
    std::vector<TQRPage> pages;
    if (m_running)
        return pages;
    Run([&](TQRPage &&page) { pages.push_back(std::move(page)); }, {});
    return pages;
}

void TQuickRep::Preview()
{
    if (m_running || m_preview)
        return;
    // PreviewClosed may have set this during an earlier run; left on, it would end this one before
    // its first row.
    m_cancelPreview = false;
    auto *window = new TQRStandardPreview(*this);
    m_preview = window;
    connect(window, &TForm::closed, this, &TQuickRep::PreviewClosed);
    window->show();
    window->activateWindow();

    BetweenRows between;
    RunResult result = RunResult::Cancelled;
    try {
        result = Run(
            [&](TQRPage &&page) {
                between.PageMade();
                // Once the window is closed between rows, PreviewClosed has cleared m_preview and
                // the pages still coming are dropped.
                if (m_preview)
                    m_preview->AddPage(std::move(page));
            },
            [&] { return between(m_cancelPreview); });
    } catch (...) {
        if (m_preview)
            m_preview->RunEnded();
        throw;
    }
    if (m_preview)
        m_preview->RunEnded();
    if (result == RunResult::Cancelled || !m_preview || (Application && Application->Terminated()))
        return;
    // Until the window closes or the program ends (which ends every loop).
    QEventLoop loop;
    connect(m_preview, &TForm::closed, &loop, &QEventLoop::quit);
    connect(m_preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Nothing may use this object after exec: the destructor deletes the window, which ends this
    // loop, and the report is then gone.
    loop.exec();
}

void TQuickRep::PreviewClosed()
{
    if (m_running)
        m_cancelPreview = true;
    if (m_preview) {
        // The window's own signal leads here, so it must not be deleted while its code is still
        // running. Clearing m_preview at once stops further pages going to it.
        m_preview->deleteLater();
        m_preview = nullptr;
    }
}

namespace {

// A fresh printer for every run, set as the report's settings say.
void applySettings(QPrinter &printer, const TQRPrinterSettings &settings, QPageSize::PageSizeId paper)
{
    if (!settings.OutputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.OutputFileName);
    } else if (!settings.PrinterName.isEmpty()) {
        printer.setPrinterName(settings.PrinterName);
    }
    // Puts the origin at the paper's corner, not at the printable area, because item positions
    // already include the report's margins.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(pageOrientation(settings.Orientation));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(std::max(1, settings.Copies));
    printer.setDuplex(settings.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    if (settings.FromPage > 0 || settings.ToPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(settings.FromPage, settings.ToPage);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
}

// Ends a print run that did not complete: the printer drops the job; a file
// is not left half written.
void abandon(QPrinter &printer, QPainter &painter, const TQRPrinterSettings &settings)
{
    // Comes before end(), which would finish the job normally. If nothing was dropped, the file is
    // removed only after end() has closed it.
    const bool dropped = printer.abort();
    painter.end();
    if (!dropped && !settings.OutputFileName.isEmpty())
        QFile::remove(settings.OutputFileName);
}

} // namespace

void TQuickRep::Print()
{
    if (m_running)
        return;
    // A copy, so that nothing done during the run changes its settings half way.
    const TQRPrinterSettings settings = PrinterSettings;
    if (settings.OutputFileName.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    applySettings(printer, settings, Page.PaperSize);
    // A limit of 0 or less is open: FromPage 3 with ToPage 0 lets through page 3 and all after it.
    const auto inRange = [&](int number) {
        return (settings.FromPage <= 0 || number >= settings.FromPage)
               && (settings.ToPage <= 0 || number <= settings.ToPage);
    };
    // Where the device cannot make copies itself, the pages are kept and sent again.
    const int copies = std::max(1, settings.Copies);
    const bool ownCopies = copies > 1 && !printer.supportsMultipleCopies();
    std::vector<TQRPage> kept;

    TQRProgressForm progress;
    progress.show();
    QPainter painter;
    bool begun = false;
    const auto paint = [&](const TQRPage &page) {
        // Printing begins with the first page in range, so an empty report starts no job. newPage
        // comes before each further page, not after the last, which would add a blank sheet.
        if (!begun) {
            if (!painter.begin(&printer))
                throw std::runtime_error("The printer could not start printing.");
            begun = true;
        } else {
            printer.newPage();
        }
        PaintPage(painter, page);
    };
    BetweenRows between;
    RunResult result = RunResult::Cancelled;
    try {
        result = Run(
            [&](TQRPage &&page) {
                between.PageMade();
                progress.SetPage(page.number);
                // A skipped page still had to be laid out, as the numbers and rows of later pages
                // depend on it.
                if (!inRange(page.number))
                    return;
                paint(page);
                if (ownCopies)
                    kept.push_back(std::move(page));
            },
            [&] { return between(progress.Cancelled()); });
        // The run itself printed the first copy, so for 3 copies the kept pages are painted twice
        // more, as whole sets. When the device makes the copies, `kept` is empty and nothing is
        // repeated.
        if (result == RunResult::Completed)
            for (int copy = 1; copy < copies; ++copy)
                for (const TQRPage &page : kept)
                    paint(page);
    } catch (...) {
        if (begun)
            abandon(printer, painter, settings);
        throw;
    }
    if (!begun)
        return;
    if (result == RunResult::Cancelled)
        abandon(printer, painter, settings);
    else
        painter.end();
}

void TQuickRep::PrinterSetup(QWidget *parent)
{
    if (m_running)
        return;
    QPrinter printer(QPrinter::HighResolution);
    applySettings(printer, PrinterSettings, Page.PaperSize);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintShowPageSize);
    const int pages = m_preview ? m_preview->PageCount() : 0;
    dialog.setMinMax(1, std::max(1, pages));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Starts afresh, since applySettings prefers a file name: one left from before would win over
    // the printer chosen now.
    TQRPrinterSettings chosen;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        chosen.OutputFileName = printer.outputFileName();
    else
        chosen.PrinterName = printer.printerName();
    chosen.Copies = printer.copyCount();
    chosen.Duplex = printer.duplex() != QPrinter::DuplexNone;
    if (printer.printRange() == QPrinter::PageRange) {
        chosen.FromPage = printer.fromPage();
        chosen.ToPage = printer.toPage();
    }
    chosen.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    // Counts from the next run on; pages already in a preview keep the orientation they were laid
    // out with.
    PrinterSettings = chosen;
}

TQRBand::TQRBand(TQuickRep *report) : m_report(report)
{
    report->m_bands.push_back(this);
}

TQRPrintable::TQRPrintable(TQRBand *band) : Font(band->ParentReport()->Font), m_band(band)
{
    // Components print in the order they are created. Each text is painted on a white box, so a
    // later one can cover an earlier one.
    band->m_components.push_back(this);
}

TQRPrintable::~TQRPrintable() = default;

QFont TQRPrintable::MeasureFont() const
{
    QFont font(Font.Name);
    font.setPointSizeF(Font.Size);
    font.setBold(Font.Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Letters side by side, without kerning, as the classic Windows printing
    // does; it also spares shaping every title.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// At 96 dpi, 10 points become 264.6, which the device turns into 352.8 units: 3.53 mm, the true
// size of 10 points.
QFont TQRPrintable::PaintFont(qreal dpi) const
{
    QFont font = MeasureFont();
    // The painter draws in hundredths of a millimetre; the device resolves points at its own resolution.
    font.setPointSizeF(Font.Size * 2540.0 / dpi);
    return font;
}

void TQRCustomLabel::Print(TQRPrintContext &context) const
{
    QString text = PrintText(context);
    if (text.isEmpty())
        return;
    const int width = context.measure.TextWidth(*this, text);
    int left = context.bandLeft + Left;
    if (Alignment == taCenter) {
        // The text keeps the centre of its box, or of the band.
        const int doubledCentre = AlignToBand ? 2 * context.bandLeft + context.bandWidth : 2 * left + Width;
        // Doubling keeps the half until here: a band at 100 and 1900 wide gives 2100, and a text
        // 301 wide starts at 899.5, rounded down to 899. A text wider than its box sticks out on
        // both sides.
        left = int(std::floor((doubledCentre - width) / 2.0));
    }
    context.items.push_back({TQRItem::Kind::Text, this, left, context.bandTop + Top, width, Height, std::move(text)});
}

QString TQRLabel::PrintText(const TQRPrintContext &) const
{
    return Caption;
}

QString TQRDBText::PrintText(const TQRPrintContext &) const
{
    if (!DataSet)
        return {};
    // Reads the row the dataset stands on when the band is placed; in a title that is the first
    // row.
    return DataSet->FieldByName(DataField)->DisplayText();
}

QString TQRSysData::PrintText(const TQRPrintContext &context) const
{
    switch (Data) {
    case qrsDate:
        return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    case qrsPageNumber:
        return QString::number(context.pageNumber);
    case qrsDetailCount:
        return QString::number(context.report.DataSet ? context.report.DataSet->RecordCount() : 0);
    }
    return {};
}

void TQRShape::Print(TQRPrintContext &context) const
{
    // PaintPage draws the line half way down this box: Top 40 and Height 10 put it 45 below the
    // band's top.
    context.items.push_back(
        {TQRItem::Kind::Line, this, context.bandLeft + Left, context.bandTop + Top, Width, Height, QString()});
}

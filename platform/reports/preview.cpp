/*
 * Shows a report's pages in a window while they are still being made, and provides the small
 * window shown during printing. AddPage stores pages in m_pages, the toolbar and keys move
 * m_current through them, and the view gets a pointer to the current page together with the zoom.
 * Refresh then brings the buttons and the label in line. The progress window only records a
 * cancel; the run that asks for it does the stopping.
 */
#include "preview.h"

#include "forms/application.h"
#include "painting.h"
#include "quickrep.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr qreal kTenthsPerInch = 254.0;
constexpr int kShadow = 3;
} // namespace

TQRPageView::TQRPageView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    // Qt then erases nothing before painting, so paintEvent has to cover every exposed pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal TQRPageView::PixelsPerTenth() const
{
    return logicalDpiX() / kTenthsPerInch;
}

void TQRPageView::SetPage(const TQRPage *page, qreal zoom)
{
    // Not owned: the page must live as long as it is set here. The preview's deque allows that,
    // since adding at its end moves no earlier page.
    m_page = page;
    m_zoom = zoom;
    QSize paper = page ? page->paper : QSize(2100, 2970);
    const qreal scale = PixelsPerTenth() * zoom;
    // At 96 dpi and zoom 1, A4 is 2100 * 96 / 254 = 793.7 pixels wide, cut to 793; two desk
    // margins of 12 and the shadow of 3 make 820.
    resize(int(paper.width() * scale) + 2 * kDesk + kShadow, int(paper.height() * scale) + 2 * kDesk + kShadow);
    update();
}

void TQRPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_page)
        return;
    const qreal scale = PixelsPerTenth() * m_zoom;
    const QRectF paper(kDesk, kDesk, m_page->paper.width() * scale, m_page->paper.height() * scale);
    painter.fillRect(paper.translated(kShadow, kShadow), Qt::black);
    painter.fillRect(paper, Qt::white);
    painter.translate(paper.topLeft());
    // Set after the translation, so it is in paper coordinates; it keeps items that reach past the
    // paper off the desk.
    painter.setClipRect(QRectF(QPointF(0, 0), paper.size()));
    PaintPage(painter, *m_page, m_zoom);
}

TQRStandardPreview::TQRStandardPreview(TQuickRep &report) : m_report(report)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    setSizeGripEnabled(true);

    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ZoomToFit = ToolBar->addAction(QStringLiteral("Zoom to fit"));
    Zoom100 = ToolBar->addAction(QStringLiteral("100 %"));
    ZoomToWidth = ToolBar->addAction(QStringLiteral("Zoom to width"));
    ToolBar->addSeparator();
    FirstPage = ToolBar->addAction(QStringLiteral("First page"));
    PriorPage = ToolBar->addAction(QStringLiteral("Previous page"));
    NextPage = ToolBar->addAction(QStringLiteral("Next page"));
    LastPage = ToolBar->addAction(QStringLiteral("Last page"));
    ToolBar->addSeparator();
    PrintSetup = ToolBar->addAction(QStringLiteral("Print setup"));
    PrintReport = ToolBar->addAction(QStringLiteral("Print"));
    ToolBar->addSeparator();
    ClosePreview = ToolBar->addAction(QStringLiteral("Close"));
    PageLabel = new QLabel(this);
    ToolBar->addSeparator();
    ToolBar->addWidget(PageLabel);

    View = new TQRPageView;
    Scroller = new QScrollArea(this);
    Scroller->setWidget(View);
    Scroller->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Scroller->setBackgroundRole(QPalette::Dark);
    // The window's own keys turn the pages.
    Scroller->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Scroller, 1);

    const auto guarded = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, [handler] { Guarded(handler); });
    };
    guarded(ZoomToFit, [this] { SetZoom(ZoomMode::WholePage); });
    guarded(Zoom100, [this] { SetZoom(ZoomMode::Fixed, 1.0); });
    guarded(ZoomToWidth, [this] { SetZoom(ZoomMode::PageWidth); });
    guarded(FirstPage, [this] { ShowPage(1); });
    guarded(PriorPage, [this] { ShowPage(CurrentPage() - 1); });
    guarded(NextPage, [this] { ShowPage(CurrentPage() + 1); });
    guarded(LastPage, [this] { ShowPage(PageCount()); });
    guarded(PrintSetup, [this] { m_report.PrinterSetup(this); });
    guarded(PrintReport, [this] { m_report.Print(); });
    guarded(ClosePreview, [this] { close(); });

    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        resize(area.width() * 3 / 4, area.height() * 7 / 8);
    }
    // Needs the actions and the label made above. With no page yet it leaves only the zoom actions
    // and Close enabled.
    Refresh();
}

TQRStandardPreview::~TQRStandardPreview() = default;

void TQRStandardPreview::AddPage(TQRPage &&page)
{
    m_pages.push_back(std::move(page));
    // Only the first page is put on show; later ones just raise the page count, so the reader
    // stays where they are.
    if (m_current < 0) {
        m_current = 0;
        FitZoom();
        View->SetPage(&m_pages.front(), m_zoom);
    }
    Refresh();
}

void TQRStandardPreview::RunEnded()
{
    m_complete = true;
    Refresh();
}

void TQRStandardPreview::ShowPage(int number)
{
    // With no page the upper bound below would be 0, under the lower bound of 1, which std::clamp
    // does not allow.
    if (m_pages.empty())
        return;
    // Callers may step too far: with 9 pages, 10 becomes page 9 at index 8, and 0 becomes page 1
    // at index 0.
    m_current = std::clamp(number, 1, PageCount()) - 1;
    View->SetPage(&m_pages[size_t(m_current)], m_zoom);
    Scroller->verticalScrollBar()->setValue(0);
    Refresh();
}

// `zoom` counts only in Fixed mode; the other modes work it out from the window in FitZoom.
void TQRStandardPreview::SetZoom(ZoomMode mode, qreal zoom)
{
    m_mode = mode;
    if (mode == ZoomMode::Fixed)
        m_zoom = zoom;
    FitZoom();
    View->SetPage(m_current >= 0 ? &m_pages[size_t(m_current)] : nullptr, m_zoom);
}

void TQRStandardPreview::FitZoom()
{
    if (m_mode == ZoomMode::Fixed)
        return;
    const QSize paper = m_current >= 0 ? m_pages[size_t(m_current)].paper : m_report.PaperSize();
    QSize room = Scroller->viewport()->size() - QSize(2 * TQRPageView::kDesk + kShadow, 2 * TQRPageView::kDesk + kShadow);
    // A page as wide as the window is taller than it: leave room for the scroll bar it brings.
    if (m_mode == ZoomMode::PageWidth && !Scroller->verticalScrollBar()->isVisible())
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Scroller);
    const qreal perTenth = View->PixelsPerTenth();
    const qreal byWidth = room.width() / (paper.width() * perTenth);
    const qreal byHeight = room.height() / (paper.height() * perTenth);
    // In a viewport of 1000 by 800 at 96 dpi the room is 973 by 773. Upright A4 is 793.7 by 1122.5
    // pixels at zoom 1, so byWidth is 1.23 and byHeight 0.69, and the whole page shows at 0.69.
    const qreal fit = m_mode == ZoomMode::PageWidth ? byWidth : std::min(byWidth, byHeight);
    // A very small window can make the room zero or negative; the lower limit keeps the zoom
    // positive.
    m_zoom = std::max(0.1, fit);
}

void TQRStandardPreview::keyPressEvent(QKeyEvent *event)
{
    // Keys the page view leaves alone: Esc closes, Page Up and Page Down turn pages.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_PageDown:
            ShowPage(CurrentPage() + 1);
            return;
        case Qt::Key_PageUp:
            ShowPage(CurrentPage() - 1);
            return;
        default:
            break;
        }
    }
    TForm::keyPressEvent(event);
}

void TQRStandardPreview::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    if (m_mode != ZoomMode::Fixed) {
        FitZoom();
        View->SetPage(m_current >= 0 ? &m_pages[size_t(m_current)] : nullptr, m_zoom);
    }
}

void TQRStandardPreview::Refresh()
{
    const bool any = !m_pages.empty();
    // m_current counts from 0: on page 3 of 5 it is 2, so 2 > 0 and 3 < 5 enable all four moves.
    FirstPage->setEnabled(any && m_current > 0);
    PriorPage->setEnabled(any && m_current > 0);
    NextPage->setEnabled(any && m_current + 1 < PageCount());
    LastPage->setEnabled(any && m_current + 1 < PageCount());
    // TQuickRep turns both calls away while a run is under way, so these wait for RunEnded.
    PrintReport->setEnabled(m_complete);
    PrintSetup->setEnabled(m_complete);
    PageLabel->setText(any ? QStringLiteral("Page %1 of %2%3")
                                 .arg(CurrentPage())
                                 .arg(PageCount())
                                 .arg(m_complete ? QString() : QStringLiteral(" ..."))
                           : QString());
}

TQRProgressForm::TQRProgressForm()
{
    setWindowTitle(QStringLiteral("Printing"));
    SetBorderIcons(biSystemMenu);
    m_label = new QLabel(QStringLiteral("Preparing"), this);
    m_label->setMinimumWidth(220);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetCancelButton(cancel);
    // Only a flag; Print passes it to its BetweenRows, which the layout calls before each row.
    connect(cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    // Keeps input from the other windows while the run handles events. It has to be set before
    // show() to take effect.
    setWindowModality(Qt::ApplicationModal);
}

void TQRProgressForm::SetPage(int number)
{
    m_label->setText(QStringLiteral("Printing page %1").arg(number));
}

void TQRProgressForm::closeEvent(QCloseEvent *event)
{
    // Closing the window counts as pressing Cancel.
    m_cancelled = true;
    TForm::closeEvent(event);
}

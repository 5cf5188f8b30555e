#pragma once

#include "forms/forms.h"
#include "pages.h"

#include <QWidget>
#include <deque>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class TQuickRep;

// Draws one page of the preview on a grey desk.
class TQRPageView : public QWidget {
    Q_OBJECT
public:
    explicit TQRPageView(QWidget *parent = nullptr);
    void SetPage(const TQRPage *page, qreal zoom);
    // Pixels of the widget per tenth of a millimetre at zoom 1.
    qreal PixelsPerTenth() const;
    static constexpr int kDesk = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TQRPage *m_page = nullptr;
    qreal m_zoom = 1.0;
};

// The report's standard preview: not modal, shows the pages as they are
// made, moves between them, zooms, prints and sets up the printer.
class TQRStandardPreview : public TForm {
    Q_OBJECT
public:
    explicit TQRStandardPreview(TQuickRep &report);
    ~TQRStandardPreview() override;

    void AddPage(TQRPage &&page);
    // The run into the window has ended: printing may begin.
    void RunEnded();
    bool Complete() const { return m_complete; }

    int PageCount() const { return int(m_pages.size()); }
    // Stay where they are while more are added.
    const std::deque<TQRPage> &Pages() const { return m_pages; }
    // 1-based; 0 while no page has been made.
    int CurrentPage() const { return m_current + 1; }
    void ShowPage(int number);
    qreal Zoom() const { return m_zoom; }

    enum class ZoomMode { Fixed, WholePage, PageWidth };
    void SetZoom(ZoomMode mode, qreal zoom = 1.0);

    QToolBar *ToolBar;
    QAction *ZoomToFit;
    QAction *Zoom100;
    QAction *ZoomToWidth;
    QAction *FirstPage;
    QAction *PriorPage;
    QAction *NextPage;
    QAction *LastPage;
    QAction *PrintSetup;
    QAction *PrintReport;
    QAction *ClosePreview;
    QLabel *PageLabel;
    QScrollArea *Scroller;
    TQRPageView *View;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Refresh();
    void FitZoom();

    TQuickRep &m_report;
    std::deque<TQRPage> m_pages;
    int m_current = -1;
    qreal m_zoom = 1.0;
    ZoomMode m_mode = ZoomMode::WholePage;
    bool m_complete = false;
};

// Shown while a run goes to the printer; its Cancel ends the run before the next row.
class TQRProgressForm : public TForm {
    Q_OBJECT
public:
    TQRProgressForm();
    void SetPage(int number);
    bool Cancelled() const { return m_cancelled; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_label;
    bool m_cancelled = false;
};

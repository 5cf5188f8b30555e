#pragma once

#include "pages.h"
#include "preview.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TQRBand;
class TQRPrintable;
class TQRMeasure;
struct TQRPrintContext;

// Lengths in a report are whole tenths of a millimetre.
using TQRLength = int;

enum TQRBandType { rbTitle, rbColumnHeader, rbDetail, rbSummary };
enum TAlignment { taLeftJustify, taCenter };
enum TQRSysDataType { qrsDate, qrsPageNumber, qrsDetailCount };
enum TQRShapeType { qrsHorLine };
enum TPrinterOrientation { poPortrait, poLandscape };

inline constexpr QRgb clBlack = 0xFF000000;
inline constexpr QRgb clRed = 0xFFFF0000;
inline constexpr QRgb clWhite = 0xFFFFFFFF;

struct TQRFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;  // points
    bool Bold = false;
    QRgb Color = clBlack;
};

// Where a run prints: the report's printer settings, changed only by the
// printer set-up and kept for every later run.
struct TQRPrinterSettings {
    QString PrinterName;     // empty: the system's default printer
    QString OutputFileName;  // a PDF file chosen instead of a printer
    int Copies = 1;
    bool Duplex = false;
    int FromPage = 0;  // 0 and 0: all pages
    int ToPage = 0;
    TPrinterOrientation Orientation = poPortrait;
};

// A report over a dataset: bands of printable components placed page by
// page, shown in a preview window or sent to a printer.
class TQuickRep : public QObject {
    Q_OBJECT
public:
    explicit TQuickRep(QObject *parent = nullptr);
    ~TQuickRep() override;

    TDataSet *DataSet = nullptr;
    struct {
        QPageSize::PageSizeId PaperSize = QPageSize::A4;
        TPrinterOrientation Orientation = poPortrait;
        TQRLength TopMargin = 100;
        TQRLength BottomMargin = 100;
        TQRLength LeftMargin = 100;
        TQRLength RightMargin = 100;
    } Page;
    // An empty result still prints its title, one empty detail line and its summary.
    bool PrintIfEmpty = true;
    // The font components start with.
    TQRFont Font;
    TQRPrinterSettings PrinterSettings;

    const std::vector<TQRBand *> &Bands() const { return m_bands; }

    // Opens a preview window, makes the list into it and returns when the
    // window closes. While a run is under way or a preview is open it
    // returns at once. An error of the run leaves the window open with the
    // pages made so far and passes on.
    void Preview();
    // A print run with the printer settings, behind a progress window.
    // Does nothing when no printer is installed and no file was chosen.
    void Print();
    // The print dialog over the printer settings; keeps what the user accepts.
    void PrinterSetup(QWidget *parent);
    // Makes the whole list without showing it.
    std::vector<TQRPage> Prepare();

    bool Running() const { return m_running; }
    TQRStandardPreview *PreviewWindow() const { return m_preview; }
    // The paper in tenths of a millimetre, turned as the printer settings say.
    QSize PaperSize() const;

private:
    friend class TQRBand;
    enum class RunResult { Completed, Cancelled };
    // Makes the list once; `betweenRows` runs before each row and ends the
    // run by returning false.
    RunResult Run(const std::function<void(TQRPage &&)> &sink, const std::function<bool()> &betweenRows);
    // Handles the window messages that wait, at most every few milliseconds
    // or as soon as a page has been made.
    std::function<bool()> Responsive(const bool &cancelled, const bool &pageMade) const;
    void PreviewClosed();

    std::vector<TQRBand *> m_bands;
    QPointer<TQRStandardPreview> m_preview;
    bool m_running = false;
    bool m_cancelPreview = false;
};

// A strip of the page across the band width: title, column header, one row, summary.
class TQRBand {
public:
    explicit TQRBand(TQuickRep *report);
    TQRBand(const TQRBand &) = delete;
    TQRBand &operator=(const TQRBand &) = delete;

    QString Name;
    TQRBandType BandType = rbDetail;
    TQRLength Height = 0;

    TQuickRep *ParentReport() const { return m_report; }
    const std::vector<TQRPrintable *> &Components() const { return m_components; }

private:
    friend class TQRPrintable;
    TQuickRep *m_report;
    std::vector<TQRPrintable *> m_components;
};

// A component of a band; positions from the band's top-left corner. The
// components of a band print in the order they were made.
class TQRPrintable {
public:
    explicit TQRPrintable(TQRBand *band);
    virtual ~TQRPrintable();
    TQRPrintable(const TQRPrintable &) = delete;
    TQRPrintable &operator=(const TQRPrintable &) = delete;

    QString Name;
    TQRLength Left = 0;
    TQRLength Top = 0;
    TQRLength Width = 0;
    TQRLength Height = 45;
    TQRFont Font;

    TQRBand *Band() const { return m_band; }
    // Adds what the component prints for one placing of its band.
    virtual void Print(TQRPrintContext &context) const = 0;
    // The font texts are measured in, at its size in points.
    QFont MeasureFont() const;
    // The font to paint with on a device of `dpi` whose painter draws in
    // hundredths of a millimetre.
    QFont PaintFont(qreal dpi) const;

private:
    TQRBand *m_band;
};

// A one-line text that sizes itself to what it prints and is filled white
// beneath it, so that it covers what an earlier text ran into its place.
class TQRCustomLabel : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    TAlignment Alignment = taLeftJustify;
    // Centred on the band's width rather than on the component's box.
    bool AlignToBand = false;
    void Print(TQRPrintContext &context) const override;

protected:
    virtual QString PrintText(const TQRPrintContext &context) const = 0;
};

class TQRLabel : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    QString Caption;

protected:
    QString PrintText(const TQRPrintContext &context) const override;
};

// The display text of a field in the current row of its dataset.
class TQRDBText : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    TDataSet *DataSet = nullptr;
    QString DataField;

protected:
    QString PrintText(const TQRPrintContext &context) const override;
};

// What the report knows of itself: the date, the page, the number of rows.
class TQRSysData : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    TQRSysDataType Data = qrsDate;

protected:
    QString PrintText(const TQRPrintContext &context) const override;
};

// A line across its box, halfway down, in the thinnest pen of the device.
class TQRShape : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    TQRShapeType Shape = qrsHorLine;
    void Print(TQRPrintContext &context) const override;
};

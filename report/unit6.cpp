/*
 * Sets up the printed film list: the texts, places and fonts of the components in four bands, and
 * the query fields that fill the detail rows. The bands and components are members that already
 * exist when the constructor body runs, so it only assigns values, band by band. The small helpers
 * set what components of one kind share; lines that override a single value have to follow the
 * helper call.
 */
#include "unit6.h"

#include "catalogue/unit1.h"

#include <stdexcept>

TTisk *Tisk = nullptr;

namespace {

// Lengths below are in tenths of a millimetre.
void label(TQRLabel &l, const char *name, const QString &caption, TQRLength left, TQRLength top, bool bold = false)
{
    l.Name = QString::fromLatin1(name);
    l.Caption = caption;
    l.Left = left;
    l.Top = top;
    l.Font.Bold = bold;
}

void sysData(TQRSysData &s, const char *name, TQRSysDataType data, TQRLength left, TQRLength top)
{
    s.Name = QString::fromLatin1(name);
    s.Data = data;
    s.Left = left;
    s.Top = top;
}

void dbText(TQRDBText &t, const char *name, TDataSet *dataSet, const char *field, TQRLength left)
{
    t.Name = QString::fromLatin1(name);
    t.DataSet = dataSet;
    t.DataField = QString::fromLatin1(field);
    t.Left = left;
    t.Top = 0;
}

void band(TQRBand &b, const char *name, TQRBandType type, TQRLength height)
{
    b.Name = QString::fromLatin1(name);
    b.BandType = type;
    b.Height = height;
}

} // namespace

// Print order within a band follows the member declarations, since components print in the order
// they were made, so reordering the calls below does not change which text covers another.
TTisk::TTisk()
{
    if (!Form1 || !Form1->Query1)
        throw std::runtime_error("The printed list cannot find Form1.Query1: the main window does not exist.");
    // The report keeps this plain pointer and does not own the query, so Form1's query has to stay
    // alive for as long as the list can run.
    TDataSet *query = Form1->Query1.get();
    DataSet = query;
    PrintIfEmpty = true;

    band(QRBand1, "QRBand1", rbTitle, 220);
    label(QRLabel1, "QRLabel1", QStringLiteral("Vidorak Filmů"), 0, 85, true);
    QRLabel1.Font.Size = 24;
    QRLabel1.Height = 101;
    QRLabel1.Alignment = taCenter;
    QRLabel1.AlignToBand = true;
    label(QRLabel2, "QRLabel2", QStringLiteral("Vytištěno dne:"), 1355, 21);
    sysData(QRSysData1, "QRSysData1", qrsDate, 1609, 21);

    band(QRBand2, "QRBand2", rbColumnHeader, 169);
    label(QRLabel3, "QRLabel3", QStringLiteral("Název"), 21, 85, true);
    label(QRLabel4, "QRLabel4", QStringLiteral("Žánr"), 762, 85, true);
    label(QRLabel5, "QRLabel5", QStringLiteral("Jazyk"), 995, 85, true);
    label(QRLabel6, "QRLabel6", QStringLiteral("Zvuk. formát"), 1228, 85, true);
    label(QRLabel7, "QRLabel7", QStringLiteral("Natočeno"), 1503, 85, true);
    label(QRLabel8, "QRLabel8", QStringLiteral("Bonusy"), 1715, 85, true);
    label(QRLabel9, "QRLabel9", QStringLiteral("Strana číslo:"), 21, 21);
    sysData(QRSysData2, "QRSysData2", qrsPageNumber, 233, 21);
    QRShape1.Name = QStringLiteral("QRShape1");
    QRShape1.Shape = qrsHorLine;
    QRShape1.Left = 21;
    QRShape1.Top = 127;
    // The line ends at 21 + 1865 = 1886, inside the 1900 that a portrait A4 page, 2100 wide,
    // leaves between its two margins of 100.
    QRShape1.Width = 1865;
    QRShape1.Height = 45;

    band(QRBand3, "QRBand3", rbDetail, 42);
    dbText(QRDBText1, "QRDBText1", query, "Nazev", 21);
    dbText(QRDBText2, "QRDBText2", query, "Zanr", 791);
    QRDBText2.Width = 69;
    QRDBText2.Alignment = taCenter;
    // Field names and captions differ here: Zvuk prints near "Jazyk" (974 against 995) and Zvuk2
    // near "Zvuk. formát" (1291 against 1228).
    dbText(QRDBText3, "QRDBText3", query, "Zvuk", 974);
    dbText(QRDBText4, "QRDBText4", query, "Zvuk2", 1291);
    dbText(QRDBText5, "QRDBText5", query, "Rok", 1545);
    dbText(QRDBText6, "QRDBText6", query, "Bonusy", 1757);

    band(QRBand4, "QRBand4", rbSummary, 212);
    label(QRLabel10, "QRLabel10", QStringLiteral("Vytištěno v programu Ombrix Software CZ - Vidorak v1.3"), 1101, 169);
    QRLabel10.Font.Size = 8;
    label(QRLabel11, "QRLabel11", QStringLiteral("Celkový počet DVD disků v seznamu:"), 1101, 106, true);
    sysData(QRSysData3, "QRSysData3", qrsDetailCount, 1736, 106);
    QRSysData3.Font.Bold = true;
    QRSysData3.Font.Color = clRed;
}

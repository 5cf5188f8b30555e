#pragma once

#include "reports/quickrep.h"

// The printed list of the catalogue: an A4 list of the discs in the main
// window's current result, with a title, column captions, one line per disc
// and the number of discs. All of it is declared here; what it does is the
// report's own behaviour.
class TTisk : public TQuickRep {
    Q_OBJECT
public:
    // Binds the list to Form1->Query1, so the main window must exist.
    TTisk();

    TQRBand QRBand1{this};
    TQRLabel QRLabel1{&QRBand1};
    TQRLabel QRLabel2{&QRBand1};
    TQRSysData QRSysData1{&QRBand1};

    TQRBand QRBand2{this};
    TQRLabel QRLabel3{&QRBand2};
    TQRLabel QRLabel4{&QRBand2};
    TQRLabel QRLabel5{&QRBand2};
    TQRLabel QRLabel6{&QRBand2};
    TQRLabel QRLabel7{&QRBand2};
    TQRLabel QRLabel8{&QRBand2};
    TQRLabel QRLabel9{&QRBand2};
    TQRSysData QRSysData2{&QRBand2};
    TQRShape QRShape1{&QRBand2};

    TQRBand QRBand3{this};
    TQRDBText QRDBText1{&QRBand3};
    TQRDBText QRDBText2{&QRBand3};
    TQRDBText QRDBText3{&QRBand3};
    TQRDBText QRDBText4{&QRBand3};
    TQRDBText QRDBText5{&QRBand3};
    TQRDBText QRDBText6{&QRBand3};

    TQRBand QRBand4{this};
    TQRLabel QRLabel10{&QRBand4};
    TQRLabel QRLabel11{&QRBand4};
    TQRSysData QRSysData3{&QRBand4};
};

extern TTisk *Tisk;

#pragma once

#include "forms/forms.h"
#include "settings.h"
#include "ui_TFORM3.h"

// The About window: the program's title and version, the rights, the maker's
// web site as a link and the contact address. Behind the icon lies the
// download: it asks for the access word and, given it, opens the download
// address.
class TForm3 : public TForm, public Ui::TFORM3 {
    Q_OBJECT
public:
    TForm3();
    ~TForm3() override;

    void Button1Click(TObject *Sender);
    void Label7Click(TObject *Sender);
    void Label7MouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void Image1Click(TObject *Sender);
    void FormMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);

private:
    AboutSettings m_settings;
};

extern TForm3 *Form3;

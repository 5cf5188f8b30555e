#pragma once

#include "forms/forms.h"
#include "ui_TFORM5.h"

// The record editor: its boxes are bound to the main window's data source, so
// it adds a row to, or edits the current row of, the main window's query.
class TForm5 : public TForm, public Ui::TFORM5 {
    Q_OBJECT
public:
    TForm5();

    void FormActivate(TObject *Sender);
    void ComboBox1Change(TObject *Sender);
    void ComboBox2Change(TObject *Sender);
    void ComboBox3Change(TObject *Sender);
    void BitBtn2Click(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void ComboBox4Change(TObject *Sender);
};

extern TForm5 *Form5;

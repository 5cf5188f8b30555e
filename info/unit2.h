#pragma once

#include "forms/forms.h"
#include "ui_TFORM2.h"

#include <QTimer>

// The splash window: a picture with the maker's name, closed by its timer
// 2000 ms after it was made, or by its close box.
class TForm2 : public TForm, public Ui::TFORM2 {
    Q_OBJECT
public:
    TForm2();

    QTimer *Timer1;

    void Timer1Timer(TObject *Sender);
};

extern TForm2 *Form2;

#include "unit2.h"

#include "forms/application.h"

TForm2 *Form2 = nullptr;

namespace {

void paintLabel(QLabel *label, Qt::GlobalColor textColor)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, textColor);
    label->setPalette(p);
    label->setAutoFillBackground(true);
    // Sized to its text, keeping its place; a longer text runs off the window's edge.
    label->resize(label->sizeHint().width(), 13);
}

} // namespace

TForm2::TForm2()
{
    setupUi(this);
    SetBorderIcons(biSystemMenu);
    SetClientSize(this, 151, 199);
    Image1->LoadPicture(QStringLiteral(":/splash.jpg"));
    paintLabel(Label1, Qt::darkGreen);
    paintLabel(Label2, Qt::red);

    // Counting starts now, when the window is made, not when it is first shown.
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    Timer1->setTimerType(Qt::PreciseTimer);
    Bind(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer1->start();
    Created();
}

void TForm2::Timer1Timer(TObject *)
{
    Close();
}

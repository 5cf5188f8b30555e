/*
 * Fills the About window from settings read once, when the window is made, and answers the mouse
 * on its link and icon. The link opens the web address. The icon asks for a word and goes on to
 * the download address only if the word matches. Two mouse-move handlers, the label's and the
 * form's, together make the link change colour under the pointer.
 */
#include "unit3.h"

#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/shell.h"

#include <QUrl>

TForm3 *Form3 = nullptr;

namespace {

// Used for both the window's size and the centring of the labels, so the two cannot drift apart.
constexpr int kClientWidth = 193;
constexpr int kClientHeight = 244;

// What the link shows of the web address: its host name alone.
QString shortForm(const QString &webAddress)
{
    // An address without a scheme parses as a path with no host, so it is shown whole.
    const QString host = QUrl(webAddress).host();
    return host.isEmpty() ? webAddress : host;
}

// Sized to its text on its own line, centred across the window, so that a
// text of another width than the design's stays in the middle.
void fitCentred(TLabel *label)
{
    label->setAutoFillBackground(true);
    // The hint depends on the text, so the text must be set before this call.
    const int width = label->sizeHint().width();
    // A label 101 wide starts at (193 - 101) / 2 = 46. One wider than 193 gets a negative start
    // and is cut at both edges.
    label->setGeometry((kClientWidth - width) / 2, label->y(), width, 13);
}

} // namespace

TForm3::TForm3() : m_settings(AboutSettings::Read())
{
    setupUi(this);
    SetBorderIcons(biSystemMenu);
    SetClientSize(this, kClientWidth, kClientHeight);
    SetColor(clr::White);

    Label1->SetFontColor(clr::Blue);
    Label2->SetFontColor(clr::Blue);
    Label5->SetFontColor(clr::Red);
    Label6->SetFontColor(clr::Green);
    Label7->setText(shortForm(m_settings.WebAddress));
    Label8->setText(m_settings.ContactAddress);
    // Runs after the two texts from the settings are in place, since those have no fixed width.
    for (TLabel *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8})
        fitCentred(label);
    Image1->LoadPicture(QStringLiteral(":/abouticon.bmp"));
    Button1->setFocus();

    Bind(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    Bind(Label7, &TLabel::clicked, this, &TForm3::Label7Click);
    Bind(Label7, &TLabel::mouseMoved, this, &TForm3::Label7MouseMove);
    Bind(Image1, &TImage::clicked, this, &TForm3::Image1Click);
    Bind(this, &TForm::mouseMoved, this, &TForm3::FormMouseMove);
    Created();
}

TForm3::~TForm3()
{
    // Clears the global only if it still points here, so a window made later keeps its pointer.
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::Button1Click(TObject *)
{
    Close();
}

void TForm3::Label7Click(TObject *)
{
    // Opens the full address from the settings, not the shortened text on the label.
    ShellExecute(this, QStringLiteral("open"), m_settings.WebAddress);
}

void TForm3::Label7MouseMove(TObject *, TShiftState, int, int)
{
    Label7->SetFontColor(clr::Blue);
}

void TForm3::Image1Click(TObject *)
{
    const QString answer = InputBox(QStringLiteral("?"), QString(), QString());
    // A wrong or empty answer ends here without a message.
    if (!m_settings.IsAccessWord(answer))
        return;
    MessageDlg(QStringLiteral("Bude stažena Ombrixova Vidorak:"), mtInformation, {mbOK}, 0);
    ShellExecute(this, QStringLiteral("open"), m_settings.DownloadAddress);
}

void TForm3::FormMouseMove(TObject *, TShiftState, int, int)
{
    // Undoes the blue set by Label7MouseMove once the pointer moves over the form itself.
    Label7->SetFontColor(clr::Black);
}

/*
 * Edits one row of the main window's query, from the window's activation to its closing. The
 * constructor ties the boxes to Form1's data source. Activation then reads Unit1::EditorMode and
 * puts Query1 into edit or append. The combo boxes copy their text into bound boxes. The row ends
 * either with Post or with reopening the query, and both ways switch AutoEdit off before closing.
 */
#include "unit5.h"

#include "catalogue/unit1.h"
#include "forms/application.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5()
{
    // The boxes exist only after setupUi, so everything below depends on it having run first.
    setupUi(this);
    // No system menu, so no close box: an edit can only be ended by its OK button.
    SetBorderIcons(biMinimize);
    SetColor(clr::MoneyGreen);
    SetClientSize(this, 744, 279);
    BitBtn1->SetGlyph(QStringLiteral(":/glyph_cancel.bmp"));
    BitBtn2->SetGlyph(QStringLiteral(":/glyph_ok.bmp"));
    SetCancelButton(BitBtn1);
    SetDefaultButton(BitBtn2);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    // Form1 must already exist here. The pointer is borrowed: Form1's unique_ptr keeps the
    // ownership.
    TDataSource *source = Form1->DataSource1.get();
    for (TDBEdit *edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9})
        edit->SetDataSource(source);
    for (TDBMemo *memo : {DBMemo1, DBMemo2, DBMemo3})
        memo->SetDataSource(source);

    OnActivate = [this](TObject *sender) { FormActivate(sender); };
    Bind(ComboBox1, &TComboBox::Change, this, &TForm5::ComboBox1Change);
    Bind(ComboBox2, &TComboBox::Change, this, &TForm5::ComboBox2Change);
    Bind(ComboBox3, &TComboBox::Change, this, &TForm5::ComboBox3Change);
    Bind(BitBtn2, &QPushButton::clicked, this, &TForm5::BitBtn2Click);
    Bind(BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
    Bind(ComboBox4, &TComboBox::Change, this, &TForm5::ComboBox4Change);
    DBEdit1->setFocus();
    Created();
}

// Depends on EditorMode being set before the window is activated; with any other value no row is
// started and the buttons stay as they were.
void TForm5::FormActivate(TObject *)
{
    if (Unit1::EditorMode == QStringLiteral("upravit")) {
        BitBtn2->setText(QStringLiteral("Návrat zpět"));
        // An edit of an existing row cannot be cancelled here, so BitBtn1 is available only for a
        // new row.
        BitBtn1->setEnabled(false);
        Form1->DataSource1->AutoEdit = true;
        Form1->Query1->Edit();
    } else if (Unit1::EditorMode == QStringLiteral("novy")) {
        BitBtn2->setText(QStringLiteral("Vložit záznam"));
        BitBtn1->setEnabled(true);
        Form1->DataSource1->AutoEdit = true;
        Form1->Query1->Append();
    }
}

void TForm5::ComboBox1Change(TObject *)
{
    // SetText also marks the box as modified. A plain setText would show the choice, but the box
    // would not hand it to its field.
    DBEdit2->SetText(ComboBox1->Text());
}

void TForm5::ComboBox2Change(TObject *)
{
    DBEdit3->SetText(ComboBox2->Text());
}

void TForm5::ComboBox3Change(TObject *)
{
    DBEdit8->SetText(ComboBox3->Text());
}

void TForm5::ComboBox4Change(TObject *)
{
    DBEdit9->SetText(ComboBox4->Text());
}

void TForm5::BitBtn2Click(TObject *)
{
    // Post comes first, while the row is still pending. If it throws, AutoEdit stays on and the
    // window stays open.
    Form1->Query1->Post();
    Form1->DataSource1->AutoEdit = false;
    Close();
}

void TForm5::BitBtn1Click(TObject *)
{
    // This way out does not call Post; the query is closed and opened again instead.
    Form1->Query1->SetActive(false);
    Form1->Query1->SetActive(true);
    Form1->DataSource1->AutoEdit = false;
    Close();
}

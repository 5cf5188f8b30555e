/*
 * Drives the main window of the film catalogue: a grid and three memos show the current record of
 * one query, and buttons search, sort, edit, delete and open the other windows. The query text is
 * kept as separate select, filter and order parts in the Unit1 namespace. A search replaces the
 * filter and a sort replaces the order; ApplyQueryParts then joins the parts and opens the query
 * again, so a search keeps the sorting and a sort keeps the search. The constructor opens the
 * plain select before those parts are first filled in.
 */
#include "unit1.h"

#include "forms/application.h"
#include "forms/dialogs.h"
#include "editor/unit5.h"
#include "info/unit2.h"
#include "info/unit3.h"
#include "report/unit6.h"

TForm1 *Form1 = nullptr;

namespace Unit1 {
bool FirstActivationDone = false;
QString SelectPart;
QString FilterPart;
QString FilterPattern;
QString OrderPart;
QString EditorMode;

// These values live outside the form and so outlast it; this returns them to their state at
// program start.
void ResetState()
{
    FirstActivationDone = false;
    SelectPart.clear();
    FilterPart.clear();
    FilterPattern.clear();
    OrderPart.clear();
    EditorMode.clear();
}
} // namespace Unit1

using namespace Unit1;

namespace {
const QString kSelectAll = QStringLiteral("select * from dvd");
const QString kPatternName = QStringLiteral("pattern");
} // namespace

TForm1::TForm1()
{
    // Creates the widgets that the rest of the constructor sets up, so it has to come first.
    setupUi(this);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetClientSize(ClientArea, 1016, 643);
    SetColor(clr::GradientInactiveCaption);
    DBGrid1->SetTitleFont(WindowFont());
    BitBtn1->SetKind(bkCancel);
    SetCancelButton(BitBtn1);

    DataSource1 = std::make_unique<TDataSource>();
    Query1 = std::make_unique<TQuery>();
    Query1->Name = QStringLiteral("Query1");
    // Uses the constant, since SelectPart is still empty until the first activation.
    Query1->SQL.Add(kSelectAll);
    Query1->RequestLive = true;
    DataSource1->SetDataSet(Query1.get());
    DataSource1->AutoEdit = false;
    DBGrid1->SetDataSource(DataSource1.get());
    DBMemo1->SetDataSource(DataSource1.get());
    DBMemo2->SetDataSource(DataSource1.get());
    DBMemo3->SetDataSource(DataSource1.get());

    OnCreate = [this](TObject *sender) { FormCreate(sender); };
    OnActivate = [this](TObject *sender) { FormActivate(sender); };
    Bind(Zavt1, &QAction::triggered, this, &TForm1::Zavt1Click);
    Bind(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    Bind(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Bind(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    Bind(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    Bind(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    Bind(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    Bind(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    Bind(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    Bind(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    Bind(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    Bind(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    Bind(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    Bind(isk1, &QAction::triggered, this, &TForm1::isk1Click);
    Bind(About1, &QAction::triggered, this, &TForm1::About1Click);

    // The query opens while the window is made: a catalogue that cannot be
    // read stops the window here.
    Query1->SetActive(true);
    DBGrid1->setFocus();
    Created();
}

TForm1::~TForm1()
{
    // Leaves the pointer alone if it already refers to another form.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate(TObject *)
{
    FirstActivationDone = false;
}

void TForm1::FormActivate(TObject *)
{
    // The first activation shows Form2 and waits until it closes. The parts are then set to match
    // the query already open, so it need not be opened again.
    if (!FirstActivationDone) {
        Application->CreateForm(Form2);
        Form2->ShowModal();
        SelectPart = kSelectAll;
        EditorMode.clear();
        FilterPart.clear();
        FilterPattern.clear();
        OrderPart.clear();
    }
    FirstActivationDone = true;
}

void TForm1::Zavt1Click(TObject *)
{
    Close();
}

void TForm1::BitBtn1Click(TObject *)
{
    Close();
}

void TForm1::ApplyQueryParts()
{
    Query1->SQL.Clear();
    Query1->SQL.Add(SelectPart);
    Query1->SQL.Add(FilterPart);
    Query1->SQL.Add(OrderPart);
    // The parameter exists only when the where clause names it, so it is set after the new text is
    // in place and skipped without a filter.
    if (!FilterPart.isEmpty())
        Query1->ParamByName(kPatternName).SetAsString(FilterPattern);
    Query1->SetActive(true);
}

// The column goes straight into the SQL and must be a fixed name from the code; the typed text is
// bound, so quotes in it do no harm. Typing noc for the title gives "where nazev like :pattern"
// with %noc%. Empty text still makes a filter, with the pattern %%.
void TForm1::Search(const QString &column, const QString &text)
{
    SelectPart = kSelectAll;
    FilterPart = QStringLiteral("where %1 like :%2").arg(column, kPatternName);
    FilterPattern = QLatin1Char('%') + text + QLatin1Char('%');
    ApplyQueryParts();
}

void TForm1::Button9Click(TObject *)
{
    // Drops the search but keeps OrderPart, so the full list stays sorted as it was.
    FilterPart.clear();
    FilterPattern.clear();
    ApplyQueryParts();
}

void TForm1::Button1Click(TObject *)
{
    Search(QStringLiteral("nazev"), Edit1->text());
}

void TForm1::Button10Click(TObject *)
{
    Search(QStringLiteral("herci"), Edit2->text());
}

void TForm1::Button11Click(TObject *)
{
    Search(QStringLiteral("zanr"), ComboBox1->Text());
}

// If opening the query throws, the three record buttons keep their previous state.
void TForm1::Sort(const QString &orderPart, bool recordButtonsEnabled)
{
    SelectPart = kSelectAll;
    OrderPart = orderPart;
    ApplyQueryParts();
    // Reached only when the query opened.
    Button6->setEnabled(recordButtonsEnabled);
    Button7->setEnabled(recordButtonsEnabled);
    Button8->setEnabled(recordButtonsEnabled);
}

void TForm1::Button2Click(TObject *)
{
    Sort(QStringLiteral("order by nazev"), false);
}

void TForm1::Button3Click(TObject *)
{
    Sort(QStringLiteral("order by zanr"), false);
}

void TForm1::Button5Click(TObject *)
{
    Sort(QStringLiteral("order by rok"), false);
}

void TForm1::Button4Click(TObject *)
{
    // An empty order part removes the sorting. This is the one sort button that enables the record
    // buttons; the other three disable them.
    Sort(QString(), true);
}

void TForm1::ShowErrorMessage(const QString &Text)
{
    MessageDlg(Text, mtError, {mbOK}, 0);
}

void TForm1::Button8Click(TObject *)
{
    // Any answer but Yes, including closing the dialog, leaves the record alone.
    if (MessageDlg(QStringLiteral("Opravdu chceš smazat tento záznam?"), mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    // Whatever the deletion throws ends here as a message, and the window stays open.
    try {
        Query1->Delete();
    } catch (...) {
        ShowErrorMessage(QStringLiteral("Nepodařilo se smazat záznam!"));
    }
}

void TForm1::Button7Click(TObject *)
{
    // Set before Form5 is created, so the mode is in place by the time any of that form's code
    // runs.
    EditorMode = QStringLiteral("novy");
    Application->CreateForm(Form5);
    Form5->ShowModal();
}

void TForm1::Button6Click(TObject *)
{
    EditorMode = QStringLiteral("upravit");
    Application->CreateForm(Form5);
    Form5->ShowModal();
}

void TForm1::isk1Click(TObject *)
{
    Tisk->Preview();
}

void TForm1::About1Click(TObject *)
{
    Application->CreateForm(Form3);
    Form3->ShowModal();
}

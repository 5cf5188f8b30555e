#pragma once

#include "data/datasource.h"
#include "data/query.h"
#include "forms/forms.h"
#include "ui_TFORM1.h"

#include <QString>
#include <memory>

// State the main window's unit keeps for the whole run.
namespace Unit1 {
extern bool FirstActivationDone;
// The query parts: select, filter (a condition with its pattern value, set and
// emptied together) and order; ApplyQueryParts puts them into Query1.
extern QString SelectPart;
extern QString FilterPart;
extern QString FilterPattern;
extern QString OrderPart;
// "novy" or "upravit": what the record editor does when it opens.
extern QString EditorMode;
// Back to the values at program start.
void ResetState();
} // namespace Unit1

// The main window: the catalogue grid, the long-text panes, search, sorting,
// deleting and the menu.
class TForm1 : public TForm, public Ui::TFORM1 {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    std::unique_ptr<TDataSource> DataSource1;
    std::unique_ptr<TQuery> Query1;

    void FormCreate(TObject *Sender);
    void FormActivate(TObject *Sender);
    void Zavt1Click(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void Button1Click(TObject *Sender);
    void Button10Click(TObject *Sender);
    void Button11Click(TObject *Sender);
    void Button9Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void Button3Click(TObject *Sender);
    void Button5Click(TObject *Sender);
    void Button4Click(TObject *Sender);
    void Button8Click(TObject *Sender);
    void Button7Click(TObject *Sender);
    void Button6Click(TObject *Sender);
    void isk1Click(TObject *Sender);
    void About1Click(TObject *Sender);

    void ShowErrorMessage(const QString &Text);
    void ApplyQueryParts();

private:
    void Search(const QString &column, const QString &text);
    void Sort(const QString &orderPart, bool recordButtonsEnabled);
};

extern TForm1 *Form1;

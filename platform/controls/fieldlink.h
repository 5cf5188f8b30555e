#pragma once

#include "data/datasource.h"

#include <QString>
#include <functional>

// The link of a control bound to one field of the current row: tells the
// control when to show the field again, when to write what it holds, and
// starts an edit when the user types.
class TFieldDataLink : public TDataLink {
public:
    QString FieldName;

    TField *Field() const;
    // The field's text in the current row; empty when there is none or it cannot be read.
    QString FieldText() const;
    // Before a change by the user: true when a row is pending, after starting
    // an edit where automatic editing allows it.
    bool Edit();

    std::function<void()> OnDataChange;            // show the field again
    std::function<void()> OnScroll;                // another row is current; by default OnDataChange
    std::function<void(TField *)> OnRecordChange;  // a field of the pending row was set
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;            // write what the control holds, if changed

private:
    void ActiveChanged() override { Call(OnDataChange); }
    void DataSetChanged() override { Call(OnDataChange); }
    void DataSetScrolled() override { Call(OnScroll ? OnScroll : OnDataChange); }
    void EditingChanged() override { Call(OnEditingChange ? OnEditingChange : OnDataChange); }
    void RecordChanged(TField *field) override
    {
        if (OnRecordChange && field && field == Field())
            OnRecordChange(field);
    }
    void UpdateData() override { Call(OnUpdateData); }
    static void Call(const std::function<void()> &f)
    {
        if (f)
            f();
    }
};

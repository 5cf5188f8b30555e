/*
 * The field is looked up by name on each call, so a control holds no pointer that closing the
 * dataset would leave dangling.
 */
#include "fieldlink.h"

#include "forms/application.h"

TField *TFieldDataLink::Field() const
{
    TDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active() ? dataSet->FindField(FieldName) : nullptr;
}

QString TFieldDataLink::FieldText() const
{
    if (const TField *field = Field()) {
        try {
            return field->AsString();
        } catch (...) {
            // Shown empty; reading the row again reports the problem.
        }
    }
    return QString();
}

bool TFieldDataLink::Edit()
{
    if (!Field())
        return false;
    // Stays false when starting the edit throws.
    bool pending = false;
    Guarded([&] { pending = DataSource()->Edit(); });
    return pending;
}

#pragma once

#include "dataset.h"

#include <vector>

class TDataSource;

// A control or other reader bound to a data source; told of every change of
// the dataset behind it.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;
    bool Active() const;

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled() {}
    virtual void EditingChanged() {}
    virtual void RecordChanged(TField *) {}
    // Before a post: write what the control holds into its field, if it changed.
    virtual void UpdateData() {}

private:
    TDataSource *m_source = nullptr;
};

// Binds controls to a dataset; AutoEdit lets typing in a bound control start an edit.
class TDataSource {
public:
    TDataSource() = default;
    ~TDataSource();
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    bool AutoEdit = true;
    TDataSetState State() const;

    // Called by a control the user types into: puts the row into edit state
    // when AutoEdit allows it. True when a row is pending afterwards.
    bool Edit();

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, TField *field);
    void DataSetDestroyed();

    TDataSet *m_dataSet = nullptr;
    std::vector<TDataLink *> m_links;
};

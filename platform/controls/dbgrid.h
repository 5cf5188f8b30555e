#pragma once

#include "data/datasource.h"

#include <QAbstractTableModel>
#include <QTableView>

class TDBGrid;

// The rows of a dataset as a table model; reads only the rows a view shows.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    void SetDataSet(TDataSet *dataSet) { m_dataSet = dataSet; }
    void Reset();
    void RowChanged(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TDataSet *m_dataSet = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};

// A read-only grid over a data source: one column per field, titled with the
// field's name, an indicator column marking the current row, which it moves
// and follows.
class TDBGrid : public QTableView, private TDataLink {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    ~TDBGrid() override;

    void SetDataSource(TDataSource *source) { TDataLink::SetDataSource(source); }
    TDataSource *DataSource() const { return TDataLink::DataSource(); }
    void SetTitleFont(const QFont &font);
    // The text a cell shows, as painted.
    QString CellText(int row, int column) const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled() override;
    void EditingChanged() override;
    void RecordChanged(TField *field) override;

    void Rebuild();
    void FollowCurrentRow();
    void SizeColumns();

    DataSetModel *m_model;
    int m_shownCurrent = -1;
    bool m_following = false;
    bool m_scrollPending = false;
};

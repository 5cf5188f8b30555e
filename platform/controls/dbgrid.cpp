/*
 * Shows a dataset as a table and keeps the grid's current cell and the dataset's current row
 * together. Dataset notices come in through the link methods: a change of content leads to
 * Rebuild, a move to FollowCurrentRow. In the other direction, currentChanged moves the dataset
 * when the user picks another row. m_following tells the two directions apart, so that one does
 * not set off the other.
 */
#include "dbgrid.h"

#include "forms/application.h"

#include <QHeaderView>
#include <QTimer>

void DataSetModel::Reset()
{
    // The counts are stored between begin and end, so the view keeps seeing the old size until the
    // reset is announced. A missing or closed dataset gives an empty table.
    beginResetModel();
    const bool active = m_dataSet && m_dataSet->Active();
    m_rows = active ? m_dataSet->RowCount() : 0;
    m_columns = active ? m_dataSet->FieldCount() : 0;
    endResetModel();
}

void DataSetModel::RowChanged(int row)
{
    // The check also drops a current row of -1.
    if (row >= 0 && row < m_rows && m_columns > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, m_columns - 1));
}


int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !m_dataSet || !index.isValid())
        return {};
    try {
        return m_dataSet->RowDisplayText(index.row(), index.column());
    } catch (...) {
        // Painting must not fail; the next move of the row reports the problem.
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_dataSet || !m_dataSet->Active())
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_dataSet->FieldCount() ? m_dataSet->Fields(section)->FieldName() : QString();
    // Only the current row has a mark; its sign depends on whether the row is being edited,
    // inserted or just shown.
    if (section != m_dataSet->CurrentRow())
        return QString();
    switch (m_dataSet->State()) {
    case TDataSetState::dsEdit: return QStringLiteral("I");
    case TDataSetState::dsInsert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B6");
    }
}

// The model has the grid as its Qt parent, which deletes it.
TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), m_model(new DataSetModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView *indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setFixedWidth(12);
    indicator->setDefaultAlignment(Qt::AlignCenter);
    indicator->setHighlightSections(false);
    indicator->setDefaultSectionSize(fontMetrics().height() + 4);
}

TDBGrid::~TDBGrid()
{
    // Cuts the link while the grid is still whole, so that no later notice reaches a partly
    // destroyed object.
    TDataLink::SetDataSource(nullptr);
}

void TDBGrid::SetTitleFont(const QFont &font)
{
    horizontalHeader()->setFont(font);
}

QString TDBGrid::CellText(int row, int column) const
{
    // Outside the table the model returns an invalid index, and the text comes out empty.
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

void TDBGrid::ActiveChanged()
{
    Rebuild();
}

void TDBGrid::DataSetChanged()
{
    Rebuild();
}

void TDBGrid::EditingChanged()
{
    // The indicator is painted from the dataset's state; a repaint is enough.
    // (headerDataChanged would make the header measure itself again on every move.)
    verticalHeader()->viewport()->update();
}

void TDBGrid::RecordChanged(TField *)
{
    // The whole current row is repainted, whichever field changed.
    if (TDataSet *dataSet = DataSet())
        m_model->RowChanged(dataSet->CurrentRow());
}

void TDBGrid::DataSetScrolled()
{
    FollowCurrentRow();
}

void TDBGrid::Rebuild()
{
    // Must be read before Reset replaces it. With the same count as before, SizeColumns is
    // skipped, so widths dragged by the user are not overwritten by calculated ones; after an
    // empty table they are worked out afresh.
    const int columns = m_model->columnCount();
    m_model->SetDataSet(DataSet());
    m_model->Reset();
    if (m_model->columnCount() != columns || columns == 0)
        SizeColumns();
    m_shownCurrent = -1;
    FollowCurrentRow();
}

void TDBGrid::SizeColumns()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    const QFontMetrics cells = fontMetrics();
    const QFontMetrics titles(horizontalHeader()->font());
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField *field = dataSet->Fields(i);
        // The wider of content and title wins: 20 characters of 7 pixels make 140, a title of 60
        // loses, and with the margin the column gets 144.
        const int width = std::max(field->DisplayWidth() * cells.averageCharWidth(),
                                   titles.horizontalAdvance(field->FieldName()));
        setColumnWidth(i, width + 4);
    }
}

// Moves the grid to the dataset's row, never the reverse. With no current row or no columns, only
// the row marks are repainted.
void TDBGrid::FollowCurrentRow()
{
    TDataSet *dataSet = DataSet();
    const int row = dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1;
    verticalHeader()->viewport()->update();
    m_shownCurrent = row;
    if (row < 0 || m_model->columnCount() == 0)
        return;
    // setCurrentIndex calls currentChanged, which would otherwise take this for a move by the
    // user.
    m_following = true;
    // Keeps the user's column while the row changes; the first column serves when there was no
    // current cell.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(row, column);
    setCurrentIndex(target);
    m_following = false;
    // Scrolling lays the view out again; during a long walk do it once the
    // events are handled, for the row current then.
    if (!m_scrollPending) {
        // Further moves before the timer fires share this one scroll. It reads the current index
        // when it runs, so 100 quick moves scroll once, to the last row.
        m_scrollPending = true;
        QTimer::singleShot(0, this, [this] {
            m_scrollPending = false;
            if (currentIndex().isValid())
                scrollTo(currentIndex());
        });
    }
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Moves made by FollowCurrentRow stop here.
    if (m_following || !current.isValid())
        return;
    TDataSet *dataSet = DataSet();
    // A step sideways within the row does not move the dataset.
    if (!dataSet || !dataSet->Active() || current.row() == dataSet->CurrentRow())
        return;
    // Record numbers start at 1 and grid rows at 0, so row 4 is record 5.
    Guarded([&] { dataSet->SetRecNo(current.row() + 1); });
    // A move that failed leaves the grid on the dataset's row.
    if (dataSet->Active() && dataSet->CurrentRow() != current.row())
        FollowCurrentRow();
}

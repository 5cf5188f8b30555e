/*
 * Turns each dataset event into one virtual call on every link still attached to the source.
 * Links, sources and datasets point at each other without owning, so the setters keep both sides
 * in step and the destructors detach.
 */
#include "datasource.h"

#include <algorithm>

TDataLink::~TDataLink()
{
    // The derived part is already destroyed, so the ActiveChanged this triggers is the empty one
    // of the base.
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        std::erase(m_source->m_links, this);
    m_source = source;
    if (m_source)
        m_source->m_links.push_back(this);
    ActiveChanged();
}

TDataSet *TDataLink::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

bool TDataLink::Active() const
{
    const TDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active();
}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    // Cleared directly, since SetDataSource would erase from the list being walked.
    for (TDataLink *link : m_links)
        link->m_source = nullptr;
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->RemoveDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->AddDataSource(this);
    DataEvent(TDataEvent::ActiveChanged, nullptr);
}

void TDataSource::DataSetDestroyed()
{
    // The dataset is walking its own list of sources, so this must not call RemoveDataSource.
    m_dataSet = nullptr;
    DataEvent(TDataEvent::ActiveChanged, nullptr);
}

TDataSetState TDataSource::State() const
{
    return m_dataSet ? m_dataSet->State() : TDataSetState::dsInactive;
}

bool TDataSource::Edit()
{
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    if (m_dataSet->State() == TDataSetState::dsBrowse && AutoEdit)
        m_dataSet->Edit();
    // Read again because editing an empty result starts an insert, and without AutoEdit the state
    // is still dsBrowse.
    return m_dataSet->State() == TDataSetState::dsEdit || m_dataSet->State() == TDataSetState::dsInsert;
}

void TDataSource::DataEvent(TDataEvent event, TField *field)
{
    // A handler may detach or destroy links, so the loop walks a copy and skips those no longer in
    // the real list.
    const auto links = m_links;
    for (TDataLink *link : links) {
        if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
            continue;
        switch (event) {
        case TDataEvent::ActiveChanged: link->ActiveChanged(); break;
        case TDataEvent::DataSetChanged: link->DataSetChanged(); break;
        case TDataEvent::DataSetScroll: link->DataSetScrolled(); break;
        case TDataEvent::StateChanged: link->EditingChanged(); break;
        case TDataEvent::RecordChanged: link->RecordChanged(field); break;
        case TDataEvent::UpdateRecord: link->UpdateData(); break;
        }
    }
}

/*
 * Passes the end of a measurement on to the listener, if one is set, under the mutex.
 */
#include "ui/dialogs/ReadoutDoc.h"

CReadoutDoc g_readoutDoc;

void CReadoutDoc::SetListener(IReadoutListener* listener)
{
    std::lock_guard lock(m_listenerMutex);
    m_listener = listener;
}

void CReadoutDoc::OnMeasurementEnd()
{
    std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        m_listener->ShowResults();
}

/*
 * Overwrites the password's characters when a target is destroyed, and stores or loads the
 * target's fields; both branches of Serialize must keep one order, which is not the order of
 * declaration.
 */
#include "output/publishlocation.h"

#include <algorithm>

#include "platform/archive.h"

IMPLEMENT_SERIAL(CPublishLocation, CObject, 1)

CPublishLocation::~CPublishLocation()
{
    std::fill(m_strPassword.str().begin(), m_strPassword.str().end(), '\0');
}

void CPublishLocation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nKind << m_strName << m_strHost << m_strUser << m_strPassword << m_strFolder << m_nPort
           << m_bPassive;
    } else {
        ar >> m_nKind >> m_strName >> m_strHost >> m_strUser >> m_strPassword >> m_strFolder >> m_nPort >>
            m_bPassive;
    }
}

#pragma once
// One FTP target: the server, the account and the remote folder. The publish
// dialog fills one and the Publishing dialog (or `vtool publish`) uploads to
// a copy of it; no file holds one, but it keeps its archive record.
#include "platform/cstring.h"
#include "platform/object.h"

class CPublishLocation : public CObject
{
    DECLARE_SERIAL(CPublishLocation)
public:
    enum Kind { kNone = 0, kRemoteFtp = 1 };

    CPublishLocation() = default;
    CPublishLocation(const CPublishLocation&) = default;
    CPublishLocation& operator=(const CPublishLocation&) = default;
    // The password is wiped from memory with the object.
    ~CPublishLocation() override;

    // kind, name, host, user, password, folder, port, passive.
    void Serialize(CArchive& ar) override;

    int m_nKind = kNone;
    CString m_strHost;
    CString m_strFolder;     // empty: stay in the login folder
    CString m_strName;
    CString m_strPassword;
    CString m_strUser;
    int m_nPort = 0;
    BOOL m_bPassive = FALSE;
};

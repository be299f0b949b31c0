// Only registered through IMPLEMENT_SERIAL's static object: no test refers to
// this class by symbol, only by name.
#include "platform/archive.h"

class CRegisteredInLibrary : public CObject
{
    DECLARE_SERIAL(CRegisteredInLibrary)
public:
    DWORD m_value = 7;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};

IMPLEMENT_SERIAL(CRegisteredInLibrary, CObject, 0)

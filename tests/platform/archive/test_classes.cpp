/*
 * Supplies the serializable classes and the byte builders that archive tests compare against. Each
 * Serialize picks its direction by IsStoring or IsLoading and uses the same field order both ways.
 * The builders nest: Concat joins pieces made by Bytes, Ascii and ClassRecord into one expected
 * stream.
 */
#include "test_classes.h"

#include <cstring>

IMPLEMENT_SERIAL(CVeltranoDoc, CObject, 0)
IMPLEMENT_SERIAL(CTestItem, CObject, 0)
IMPLEMENT_SERIAL(CTestDerivedItem, CTestItem, 0)
IMPLEMENT_SERIAL(CTestOther, CObject, 0)
IMPLEMENT_SERIAL(CTestSchemaOne, CObject, 1)
IMPLEMENT_SERIAL(CTestContainer, CObject, 0)
IMPLEMENT_SERIAL(CTestThrowing, CObject, 0)
IMPLEMENT_DYNCREATE(CTestDynCreate, CObject)
IMPLEMENT_DYNAMIC(CTestDynamic, CObject)

int CTestItem::s_live = 0;

void CTestItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value << m_text;
    else
        ar >> m_value >> m_text;
}

void CTestOther::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_word;
    else
        ar >> m_word;
}

CTestContainer::~CTestContainer()
{
    // With the flag off the children belong to someone else and are left alone.
    if (m_ownsChildren)
        for (CObject* c : m_children)
            delete c;
}

void CTestContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_children.size()));
        for (CObject* c : m_children)
            ar.WriteObject(c);
        return;
    }
    DWORD n = ar.ReadCount();
    // Even the shortest child, a null object, takes two bytes, hence the 2.
    ar.CheckCount(n, 2);
    for (DWORD i = 0; i < n; ++i)
        m_children.push_back(ar.ReadObject());
}

void CTestThrowing::Serialize(CArchive& ar)
{
    // Storing writes nothing and succeeds, so a test can first make the record whose loading
    // throws.
    if (ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::genericException);
}

std::vector<uint8_t> Bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> out;
    for (int b : list)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint8_t> Ascii(const char* s)
{
    return std::vector<uint8_t>(s, s + std::strlen(s));
}

std::vector<uint8_t> ClassRecord(const char* name, WORD schema)
{
    size_t n = std::strlen(name);
    // CTestItem with schema 0 gives FF FF 00 00 09 00 and its nine letters.
    return Concat({Bytes({0xFF, 0xFF, schema & 0xFF, schema >> 8, int(n & 0xFF), int(n >> 8)}), Ascii(name)});
}

std::vector<uint8_t> StringBytes(const CString& s)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << s;
        ar.Close();
    }
    return f.Detach();
}

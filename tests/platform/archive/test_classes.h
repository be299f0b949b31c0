#pragma once
// Small serializable classes shared by the archive tests.
#include <stdexcept>
#include <vector>

#include "platform/archive.h"

// Stands in for the page document: only its class record matters here.
class CVeltranoDoc : public CObject
{
    DECLARE_SERIAL(CVeltranoDoc)
};

class CTestItem : public CObject
{
    DECLARE_SERIAL(CTestItem)
public:
    CTestItem() { ++s_live; }
    CTestItem(DWORD v, const CString& t) : m_value(v), m_text(t) { ++s_live; }
    ~CTestItem() override { --s_live; }
    void Serialize(CArchive& ar) override;

    DWORD m_value = 0;
    CString m_text;
    static int s_live;   // instances alive, to see that failed reads leak nothing
};

class CTestDerivedItem : public CTestItem
{
    DECLARE_SERIAL(CTestDerivedItem)
};

class CTestOther : public CObject
{
    DECLARE_SERIAL(CTestOther)
public:
    void Serialize(CArchive& ar) override;
    WORD m_word = 0;
};

// Schema 1, to test the schema check.
class CTestSchemaOne : public CObject
{
    DECLARE_SERIAL(CTestSchemaOne)
};

// Holds children written with object framing, like a container object.
class CTestContainer : public CObject
{
    DECLARE_SERIAL(CTestContainer)
public:
    ~CTestContainer() override;
    void Serialize(CArchive& ar) override;
    std::vector<CObject*> m_children;
    bool m_ownsChildren = true;
};

// Its record always fails to load.
class CTestThrowing : public CObject
{
    DECLARE_SERIAL(CTestThrowing)
public:
    void Serialize(CArchive& ar) override;
};

// Runtime class without serialization; creatable, not registered.
class CTestDynCreate : public CObject
{
    DECLARE_DYNCREATE(CTestDynCreate)
};

// Runtime class only.
class CTestDynamic : public CObject
{
    DECLARE_DYNAMIC(CTestDynamic)
};

std::vector<uint8_t> Bytes(std::initializer_list<int> list);
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts);
std::vector<uint8_t> Ascii(const char* s);
// The class record of a new class: FF FF, schema, name length, name.
std::vector<uint8_t> ClassRecord(const char* name, WORD schema = 0);
std::vector<uint8_t> StringBytes(const CString& s);

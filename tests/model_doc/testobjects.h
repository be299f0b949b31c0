#pragma once
// Small page objects and helpers for the document's tests.
#include <QByteArray>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "model/veltranodoc.h"
#include "model/webbase.h"

// A page object with one picture path in its record and the hooks the
// document uses, all observable.
class CDocTestObject : public CWebBase
{
    DECLARE_SERIAL(CDocTestObject)
public:
    CDocTestObject() = default;
    explicit CDocTestObject(const CRect& r) : CWebBase(r) {}

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return m_typeName; }
    void Draw(QPainter*) override;
    void DrawHandles(QPainter*, int state) override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    void GetGeneratedFileNames(CStringArray& names) const override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;
    DWORD GetPageNeeds() const override { return m_needs; }
    BOOL UsesPng() const override { return m_png; }
    CString GetAnchorName() const override { return m_anchor; }
    void ResetGeneratedFile() override { ++m_resets; }

    // An image path that makes the record refuse to load.
    static constexpr const char* kUnreadableImage = "<unreadable>";

    CString m_typeName = "Text";
    CString m_image;                 // stored; gathered; embedded in templates from version 800
    CString m_generated;             // claimed generated file name
    DWORD m_needs = 0;
    BOOL m_png = FALSE;
    CString m_anchor;
    int m_resets = 0;
    int m_embeddedVersion = -1;      // the file version seen while reading embedded files
    bool m_throwOnStore = false;     // makes saving fail half-way
    std::vector<std::string>* m_log = nullptr;   // Draw / handles calls
};

// An object of the kind registered under className; when the real kind is not
// linked in, a stand-in (a CDocTestObject) is registered under that name.
// standIn tells which of the two was made.
CWebBase* MakeKind(const char* className, bool* standIn = nullptr);

// Builds archive bytes by hand, in the framework's encodings.
class ByteBuilder
{
public:
    ByteBuilder& u8(uint8_t v) { m_b.push_back(v); return *this; }
    ByteBuilder& u16(uint16_t v) { u8(v & 0xFF); return u8(v >> 8); }
    ByteBuilder& u32(uint32_t v) { u16(v & 0xFFFF); return u16(v >> 16); }
    ByteBuilder& raw(const std::string& s) { m_b.insert(m_b.end(), s.begin(), s.end()); return *this; }
    ByteBuilder& raw(const std::vector<uint8_t>& v) { m_b.insert(m_b.end(), v.begin(), v.end()); return *this; }
    // A CString with its length prefix.
    ByteBuilder& str(const std::string& s);
    // A class tag for the first object of a class (schema 0).
    ByteBuilder& newClass(const std::string& name) { return u16(0xFFFF).u16(0).u16(uint16_t(name.size())).raw(name); }
    const std::vector<uint8_t>& bytes() const { return m_b; }

private:
    std::vector<uint8_t> m_b;
};

// Points every user folder (counter file, temporary folder, documents) into
// a fresh temporary folder for the life of the object.
class ScopedHome
{
public:
    ScopedHome();
    ~ScopedHome();
    CString Path(const char* relative) const;
    QString QPath(const char* relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

std::vector<uint8_t> ReadBytes(const CString& path);
void WriteBytes(const CString& path, const std::vector<uint8_t>& bytes);

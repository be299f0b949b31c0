#pragma once
// The small XML reader of the script library: a tree of named elements with
// their attributes (as written, no entity decoding) and their text (entities
// decoded on request). QXmlStreamReader does the tokenising; the tree keeps
// the library's own rules for text and entities.
#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/cstring.h"

class CXmlNode
{
public:
    CXmlNode() = default;
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    const CString& GetName() const { return m_strName; }
    // The raw text after the name inside the start tag, trimmed.
    const CString& GetAttributeText() const { return m_strAttributes; }
    CXmlNode* GetParent() const { return m_pParent; }

    // First child or null; remembers where GetNextChild goes on.
    CXmlNode* GetFirstChild();
    // The child after the one last handed out; null at the end.
    CXmlNode* GetNextChild();
    int GetChildCount() const { return static_cast<int>(m_children.size()); }

    // The value as written; "" when the attribute is absent.
    CString GetAttribute(const CString& name) const;
    // The element's text with entities decoded (DecodeXmlEntities).
    CString GetText() const;
    // The text as written.
    const CString& GetRawText() const { return m_strText; }

private:
    friend class CXmlDocument;
    void Clear();

    CString m_strName;
    CString m_strAttributes;
    std::vector<std::unique_ptr<CXmlNode>> m_children;
    CMapStringToString m_attributes;
    CXmlNode* m_pParent = nullptr;
    size_t m_nNextChild = 0;
    CString m_strText;
};

class CXmlDocument
{
public:
    // Elements nested deeper than this (the root at depth 1) are refused:
    // every level costs stack when the tree is freed, and the library's own
    // entries are three deep.
    static constexpr int kMaxNesting = 200;

    // Reads the whole file, drops line feeds, carriage returns and tabs, and
    // parses it. 0 when the file cannot be read or is not well-formed XML;
    // GetError() then says why.
    int Load(const CString& path);
    // Clears the tree and parses text; 0 (with GetError()) when the text is
    // not well-formed or nests deeper than kMaxNesting, and the tree is then
    // empty.
    int Parse(const CString& text);

    CXmlNode* GetRootNode() { return &m_root; }
    const CString& GetError() const { return m_strError; }

private:
    CXmlNode m_root;
    CString m_strError;
};

// Decodes &amp; &lt; &gt; &quot; &apos; &nbsp; (any case) and decimal
// character references (low 8 bits); a hexadecimal reference gives nothing,
// any other '&' stays, and a '&' that ends the text is dropped.
CString DecodeXmlEntities(const CString& text);

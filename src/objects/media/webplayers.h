#pragma once
// The player and plug-in kinds: each names one media file, copies it next to
// the page at publish, carries it inside templates and shows a placeholder.
#include <QImage>

#include "model/webbase.h"
#include "platform/collections.h"

// The part the four kinds share: the file, the placeholder drawing, the
// template and publish handling and the common part of Clone.
class CWebMediaFileBase : public CWebBase
{
public:
    void Draw(QPainter* painter) override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;

    const CString& GetFile() const { return m_strFile; }
    void SetFile(const CString& path) { m_strFile = path; }

protected:
    CWebMediaFileBase();
    explicit CWebMediaFileBase(const CRect& rect);
    virtual const QImage& Icon() const = 0;
    void CopyCommonTo(CWebMediaFileBase& copy) const;
    // Redraws, marks the document modified and records one undo step.
    void Changed();
    // The user HTML around the tag (unless bare) and the stored or mapped size.
    CString Before(BOOL bare) const { return bare ? CString() : m_strHtmlBefore; }
    CString After(BOOL bare) const { return bare ? CString() : m_strHtmlAfter; }
    CString Inside(BOOL bare) const;
    CString MappedSize() const;
    CString StoredSize() const;

    CString m_strFile;
};

class CWebPlugin : public CWebMediaFileBase
{
    DECLARE_SERIAL(CWebPlugin)
public:
    CWebPlugin() = default;
    explicit CWebPlugin(const CRect& rect) : CWebMediaFileBase(rect) {}

    struct Values
    {
        CString file;
        CStringArray parameters;   // "name|value"
        int autostart = 0;
        int hidden = 0;
        int loop = 0;
        CString pluginsPage;
    };
    Values GetValues() const;
    void SetValues(const Values& v);
    bool ApplyProperties(const Values& v);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Plugin"; }
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;

private:
    CStringArray m_parameters;
    int m_nAutostart = 0;
    int m_nHidden = 0;
    int m_nLoop = 0;
    CString m_strPluginsPage;
};

class CWebQuickTime : public CWebMediaFileBase
{
    DECLARE_SERIAL(CWebQuickTime)
public:
    CWebQuickTime() = default;
    explicit CWebQuickTime(const CRect& rect) : CWebMediaFileBase(rect) {}

    struct Values
    {
        CString file;
        int autoplay = 0;
        int cache = 1;
        int hidden = 0;
        int loop = 0;
        int volume = 256;
        int controller = 1;
        bool operator==(const Values&) const = default;
    };
    Values GetValues() const;
    void SetValues(const Values& v);
    bool ApplyProperties(const Values& v);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "QuickTime"; }
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;

private:
    Values m_v;
};

class CWebRealPlayer : public CWebMediaFileBase
{
    DECLARE_SERIAL(CWebRealPlayer)
public:
    CWebRealPlayer() = default;
    explicit CWebRealPlayer(const CRect& rect) : CWebMediaFileBase(rect) {}

    struct Values
    {
        CString file;
        int autostart = 0;
        CString controls = "ImageWindow";
        int loop = 0;
        CString console = "video";
        bool operator==(const Values&) const = default;
    };
    Values GetValues() const;
    void SetValues(const Values& v);
    bool ApplyProperties(const Values& v);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "RealPlayer"; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;

private:
    Values m_v;
};

class CWebWinMedia : public CWebMediaFileBase
{
    DECLARE_SERIAL(CWebWinMedia)
public:
    CWebWinMedia() = default;
    explicit CWebWinMedia(const CRect& rect) : CWebMediaFileBase(rect) {}

    struct Values
    {
        CString file;
        int autostart = 1;
        int hidden = 0;
        int loop = 0;
        bool operator==(const Values&) const = default;
    };
    Values GetValues() const;
    void SetValues(const Values& v);
    bool ApplyProperties(const Values& v);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "WinMedia"; }
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;

private:
    Values m_v;
};

#pragma once
// The player and plug-in kinds: each names one media file, copies it next to
// the page at publish, carries it inside templates and shows a placeholder.
#include <QImage>

#include "model/webbase.h"
#include "platform/collections.h"

class QDialog;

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
    // Runs a sheet through the shell; true on OK.
    static bool ExecSheet(QDialog* dialog);
    static void AddClone(CVeltranoDoc* doc, CWebBase* copy);
    // The user HTML around the tag (unless bare) and the stored or mapped size.
    CString Before(BOOL bare) const { return bare ? CString() : m_strHtmlBefore; }
    CString After(BOOL bare) const { return bare ? CString() : m_strHtmlAfter; }
    CString Inside(BOOL bare) const;
    CString MappedSize() const;
    CString StoredSize() const;
    // The opening of an embed tag: the page's file, the name, no border and
    // the autostart, loop and hidden switches.
    CString EmbedOpening(int autostart, int loop, int hidden) const;
    // An object tag with its class attributes, the size, the name and the
    // user's HTML inside it, and one of its parameters.
    CString ObjectOpening(const CString& attributes, const CString& size, BOOL bare) const;
    static CString Param(const char* name, const CString& value);

    CString m_strFile;
};

// What the four kinds do alike with their values: the file is one of them;
// OK in the sheet stores them only when one changed (one undo step); a
// clone carries them. Kind is the class itself, V its values.
template <typename Kind, typename V>
class CWebMediaValuesBase : public CWebMediaFileBase
{
public:
    using Values = V;

    // The record: the base's, the file, then the kind's values.
    void Serialize(CArchive& ar) override
    {
        CWebBase::Serialize(ar);
        if (ar.IsStoring()) {
            ar << m_strFile;
            StoreValues(ar);
            return;
        }
        ar >> m_strFile;
        LoadValues(ar);
        m_v.file = m_strFile;
    }
    Values GetValues() const
    {
        Values v = m_v;
        v.file = m_strFile;
        return v;
    }
    void SetValues(const Values& v)
    {
        m_v = v;
        m_strFile = v.file;
    }
    // Nothing when no value changed; else stores them, redraws, marks the
    // document modified and records one undo step.
    bool ApplyProperties(const Values& v)
    {
        if (v == GetValues())
            return false;
        SetValues(v);
        RedrawAndRecordStep();
        return true;
    }
    CWebBase* Clone(CVeltranoDoc* doc) const override
    {
        auto* copy = new Kind(m_rcPosition);
        CopyCommonTo(*copy);
        copy->SetValues(GetValues());
        AddClone(doc, copy);
        return copy;
    }

protected:
    CWebMediaValuesBase() = default;
    explicit CWebMediaValuesBase(const CRect& rect) : CWebMediaFileBase(rect) {}
    // The kind's part of the record, after the file.
    virtual void StoreValues(CArchive& ar) = 0;
    virtual void LoadValues(CArchive& ar) = 0;
    // Opens the kind's sheet (Dialog) on the values; OK applies them.
    template <typename Dialog>
    void RunSheet()
    {
        Dialog dlg;
        dlg.SetValues(GetValues());
        if (ExecSheet(&dlg))
            ApplyProperties(dlg.GetValues());
    }

    Values m_v;
};

struct PluginValues
{
    CString file;
    CStringArray parameters;   // "name|value"
    int autostart = 0;
    int hidden = 0;
    int loop = 0;
    CString pluginsPage;
    bool operator==(const PluginValues& o) const;
};

struct QuickTimeValues
{
    CString file;
    int autoplay = 0;
    int cache = 1;
    int hidden = 0;
    int loop = 0;
    int volume = 256;
    int controller = 1;
    bool operator==(const QuickTimeValues&) const = default;
};

struct RealPlayerValues
{
    CString file;
    int autostart = 0;
    CString controls = "ImageWindow";
    int loop = 0;
    CString console = "video";
    bool operator==(const RealPlayerValues&) const = default;
};

struct WinMediaValues
{
    CString file;
    int autostart = 1;
    int hidden = 0;
    int loop = 0;
    bool operator==(const WinMediaValues&) const = default;
};


class CWebPlugin : public CWebMediaValuesBase<CWebPlugin, PluginValues>
{
    DECLARE_SERIAL(CWebPlugin)
public:
    CWebPlugin() = default;
    explicit CWebPlugin(const CRect& rect) : CWebMediaValuesBase(rect) {}

    CString GetTypeName() const override { return "Plugin"; }
    void Properties() override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;
    void StoreValues(CArchive& ar) override;
    void LoadValues(CArchive& ar) override;
};

class CWebQuickTime : public CWebMediaValuesBase<CWebQuickTime, QuickTimeValues>
{
    DECLARE_SERIAL(CWebQuickTime)
public:
    CWebQuickTime() = default;
    explicit CWebQuickTime(const CRect& rect) : CWebMediaValuesBase(rect) {}

    CString GetTypeName() const override { return "QuickTime"; }
    void Properties() override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;
    void StoreValues(CArchive& ar) override;
    void LoadValues(CArchive& ar) override;
};

class CWebRealPlayer : public CWebMediaValuesBase<CWebRealPlayer, RealPlayerValues>
{
    DECLARE_SERIAL(CWebRealPlayer)
public:
    CWebRealPlayer() = default;
    explicit CWebRealPlayer(const CRect& rect) : CWebMediaValuesBase(rect) {}

    CString GetTypeName() const override { return "RealPlayer"; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;
    void StoreValues(CArchive& ar) override;
    void LoadValues(CArchive& ar) override;
};

class CWebWinMedia : public CWebMediaValuesBase<CWebWinMedia, WinMediaValues>
{
    DECLARE_SERIAL(CWebWinMedia)
public:
    CWebWinMedia() = default;
    explicit CWebWinMedia(const CRect& rect) : CWebMediaValuesBase(rect) {}

    CString GetTypeName() const override { return "WinMedia"; }
    void Properties() override;
    CString GetHTML(BOOL bare, BOOL preview) override;

protected:
    const QImage& Icon() const override;
    void StoreValues(CArchive& ar) override;
    void LoadValues(CArchive& ar) override;
};

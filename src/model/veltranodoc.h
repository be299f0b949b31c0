#pragma once
// CVeltranoDoc: the document of one web page. Holds the page settings, the
// link style sheet and the owned list of page objects in drawing order; gives
// objects their ids and names; reads and writes the project file, templates
// and undo snapshots. It knows views only through CPageViewInterface and a
// typed change notification, so it links without widgets.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/hyperlinkstyle.h"
#include "model/imagegather.h"
#include "model/oleclientitem.h"
#include "model/pageview.h"
#include "model/snapshotundo.h"
#include "model/webbase.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/object.h"

class QPainter;
namespace compoundfile {
struct Document;
}

// The page settings: what the generator turns into the head and body tag.
struct CPageSettings
{
    CPageSettings();

    CString m_strTitle = "Untitled Page";
    COLORREF m_crBackground = 0xFFFFFF;
    COLORREF m_crText = 0x000000;
    COLORREF m_crLink = 0xFF0000;
    COLORREF m_crVisitedLink = 0x800080;
    COLORREF m_crActiveLink = 0x0000FF;
    CString m_strBackgroundImage;
    int m_nPageWidth = 800;
    int m_nPageHeight = 600;
    CString m_strDefaultFont = "Arial";
    int m_nDefaultFontSize = 10;           // points
    CString m_strBetweenHead;              // user HTML in the head
    CString m_strInsideBody;               // user attributes inside the body tag
    CString m_strBeginBody;                // user HTML after the body tag
    CString m_strAuthor;
    CString m_strReserved;                 // kept in the record, never shown or generated
    CString m_strDescription;
    CString m_strKeywords;
    // Track, shadow, highlight, face, dark shadow, arrow, 3D light.
    COLORREF m_crScrollbar[7];
    CString m_strEndBody;
    CString m_strStartPage;                // before the document type line
    CString m_strEndPage;                  // after the closing html tag
    CString m_strPageExtension = "html";
    CString m_strBackgroundSound;
    int m_nSoundLoop = -1;                 // -1 forever
    BOOL m_bCenter = FALSE;
    CString m_strCharset = "ISO-8859-1";
    CHyperLinkStyleArray m_styles;
    // Page Enter, Page Exit, Site Enter, Site Exit: 0 none, 1 blend, 2.. reveal.
    int m_nTransition[4] = {0, 0, 0, 0};
    int m_nTransitionDuration[4] = {0, 0, 0, 0};   // seconds

    friend bool operator==(const CPageSettings& a, const CPageSettings& b);
};

// What changed in a document, for the views that subscribe.
struct DocumentChange
{
    enum Kind {
        Updated,           // redraw; object is the hint object (may be null)
        ObjectAdded,       // object was appended
        ObjectRemoved,     // views drop object from their selection
        ContentsReplaced,  // loaded, template, undo or redo: refresh all, take the page size
        SettingsChanged,
        TitleChanged,      // the document's (file) title, for tab bars
        AboutToSave,       // views end in-place text editing now
        Closing,
        ModifiedChanged,   // the modified flag turned on or off (window captions)
        EditFinished,      // an edit is complete (an undo step was taken, or a
                           // sheet's OK changed the page): objects may have
                           // moved, grown, come or gone since the last one
    };
    Kind kind = Updated;
    CPageViewInterface* sender = nullptr;
    long hint = 0;
    CObject* object = nullptr;
};

// What the canvas's draw loop needs to know about the view it draws for.
struct DrawOptions
{
    bool printing = false;
    bool activeView = false;
    bool outlines = false;                               // the ObjectOutlines setting
    std::function<bool(const CWebBase*)> isSelected;     // null: nothing selected
};

// One generate of pages: while the outermost run of the thread is open, the
// counter file is read at the first generated file name and written once
// when the run ends, and each document gathers the names its objects claim
// once, so a page of n generated pictures costs time linear in n. Runs nest
// (an inner one joins the outer); they belong to the thread that opens them.
class CFileNameRun
{
public:
    CFileNameRun();
    ~CFileNameRun();
    CFileNameRun(const CFileNameRun&) = delete;
    CFileNameRun& operator=(const CFileNameRun&) = delete;

private:
    friend class CVeltranoDoc;
    // The counter as the run holds it, read from the counter file at first use.
    static int& Counter();
    // The document's set of claimed names for the run, gathered at first use.
    static std::unordered_set<CString>& ClaimedNames(CVeltranoDoc& doc);
    static void Forget(CVeltranoDoc& doc);
};

class CVeltranoDoc : public CObject, public CSnapshotUndo
{
    DECLARE_SERIAL(CVeltranoDoc)
public:
    static constexpr const char* kMarker = "!Veltrano!";
    static constexpr int kUnmarkedVersion = 650;

    CVeltranoDoc();
    ~CVeltranoDoc() override;
    CVeltranoDoc(const CVeltranoDoc&) = delete;
    CVeltranoDoc& operator=(const CVeltranoDoc&) = delete;

    // The project record (one override serves both bases).
    void Serialize(CArchive& ar) override;
    // Deletes every object and OLE item; settings and styles stay.
    void DeleteContents() override;

    // --- page settings ---
    const CPageSettings& GetSettings() const { return m_settings; }
    // Replaces the settings (Page Properties OK), marks modified, notifies.
    void SetSettings(const CPageSettings& settings);
    COLORREF GetPageBackColor() const { return m_settings.m_crBackground; }
    CSize GetPageSize() const { return {m_settings.m_nPageWidth, m_settings.m_nPageHeight}; }
    // Page growth by the canvas; no notification.
    void SetPageSize(CSize size);
    void SetBackgroundImage(const CString& path) { m_settings.m_strBackgroundImage = path; }

    // --- the object list (head = bottom, tail = topmost) ---
    const COwnedList<CWebBase>& GetObjects() const { return m_objects; }
    int GetObjectCount() const { return m_objects.GetCount(); }
    // Appends, binds, gives a free id and a unique name; the document owns it.
    int AddObject(CWebBase* obj);
    // Appends many objects as AddObject would one after the other, with the
    // ids and names in use gathered once (time linear in the objects).
    void AddObjects(const std::vector<CWebBase*>& objects);
    // Takes the object out of the list and hands ownership back to the
    // caller; false when it was not in the list.
    bool RemoveObject(CWebBase* obj);
    // Moves an object to a list position (z-order commands).
    void MoveObjectTo(CWebBase* obj, int index);
    CWebBase* ObjectAt(CPoint point) const;
    CWebBase* FindObjectById(int id) const;
    int GetFreeObjectId() const;
    int GetFreeGroupId() const;
    CString MakeUniqueName(const CString& prefix) const;
    CString MakeUniqueBookmarkName() const;
    // "wz%05d.<ext>" from the counter file; never a name this page claims or
    // was already given, even when the counter file cannot be written.
    // Inside a CFileNameRun the names the objects claim are gathered once
    // and the counter file is read once and written when the run ends.
    CString MakeUniqueFileName(const CString& extension);
    void ResetGeneratedFiles();
    void DrawObjects(QPainter* painter, CPageViewInterface* view, const DrawOptions& options);

    // --- what the generator asks ---
    BOOL HasMenuBar() const;
    BOOL HasSwapImageNavigationBar() const;
    BOOL HasNavigationBarSound() const;
    BOOL HasGoMenu() const;
    BOOL UsesPng() const;
    BOOL HasEventAction(int action) const;

    // --- state flags ---
    int GetFileVersion() const { return m_nFileVersion; }
    // The version object records are read at; set while a file is read (and by tests).
    void SetFileVersion(int version) { m_nFileVersion = version; }
    int GetVersionRead() const { return m_nVersionRead; }
    BOOL IsModified() const { return m_bModified; }
    // Tells the listeners when the flag turns on or off.
    void SetModifiedFlag(BOOL modified = TRUE);
    // A finished edit: marks the page modified, so closing it asks to save,
    // and records the state as one undo step. A snapshot that is no edit
    // (the first one after loading) calls TakeSnapshot alone.
    void RecordEdit();
    BOOL GetGeometryChanged() const { return m_bGeometryChanged; }
    void SetGeometryChanged(BOOL changed) { m_bGeometryChanged = changed; }
    BOOL GetLayersChanged() const { return m_bLayersChanged; }
    void SetLayersChanged(BOOL changed) { m_bLayersChanged = changed; }
    // The page's embedded items that carry data (those field 46 lists).
    DWORD GetOleItemCount() const;

    // --- embedded items' storages in the project file ---
    // True while a project file is written: items put their data into
    // sub-storages of it instead of into their records.
    bool IsWritingItemStorages() const { return m_pItemStorage != nullptr && m_bWritingItemStorages; }
    // Adds the storage as "Embedding <n>" to the file being written, n the
    // first number no other entry of the file uses; returns n.
    DWORD StoreItemStorage(const compoundfile::Entry& storage);
    // While a project file is read: takes the storage "Embedding <number>"
    // out of the file's kept entries; false when the file has none.
    bool TakeItemStorage(DWORD number, compoundfile::Entry& storage);

    // --- views and change notification ---
    void AddView(CPageViewInterface* view);
    void RemoveView(CPageViewInterface* view);
    CPageViewInterface* GetFirstPageView() const { return m_views.empty() ? nullptr : m_views.front(); }
    const std::vector<CPageViewInterface*>& GetViews() const { return m_views; }
    using ChangeListener = std::function<void(const DocumentChange&)>;
    // Returns a token for RemoveChangeListener.
    int AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(int token);
    void NotifyChange(const DocumentChange& change);
    void UpdateAllViews(CPageViewInterface* sender, long hint = 0, CObject* hintObject = nullptr);

    // --- files ---
    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& path);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title);
    // Why the last open, save or template operation failed.
    const CString& GetLastError() const { return m_strLastError; }
    // What kind of failure the last OnOpenDocument met, in a user's terms.
    enum class OpenFailure { None, Unreadable, NotAPage, Damaged };
    OpenFailure GetOpenFailure() const { return m_openFailure; }
    // What the last successful open had to change so the page saves again
    // (entries of the file renamed); empty when nothing was changed.
    const CString& GetOpenNote() const { return m_strOpenNote; }

    bool OnNewDocument();
    // Reads a project file (a compound file; a plain archive is taken whole
    // as its contents). On failure the document is left empty with its
    // previous settings and GetLastError says why.
    bool OnOpenDocument(const CString& path);
    // Ends text editing in the views, gathers images (failures are kept in
    // GetImageCopyFailures), then writes the project file atomically.
    bool OnSaveDocument(const CString& path);
    // Writes the project file only: no gathering, the previous file survives
    // any failure.
    bool SaveToFile(const CString& path);
    void OnCloseDocument();
    // The record as bytes (a flat archive), and back; undo, tools and tests.
    std::vector<uint8_t> SaveToBytes();
    // Runs a property sheet (open shows it and applies its OK). An OK that
    // leaves the page's record as it was leaves no trace: the modified flag,
    // the undo steps and the redo steps stay as they were.
    void RunSheet(const std::function<void()>& open);
    // RunSheet for the object's own sheet.
    void RunProperties(CWebBase* obj);
    bool LoadFromBytes(const std::vector<uint8_t>& bytes);

    // --- templates (.kvt) ---
    // The documents folder (pages, "Images", "Templates"); the application
    // sets it from its DocumentsFolder setting.
    static CString GetDocumentsFolder();
    static void SetDocumentsFolder(const CString& folder);
    static CString GetTemplatesFolder();
    // Saves under the templates folder as name + ".kvt"; creates the folder.
    bool OnSaveAsTemplate(const CString& name);
    bool SaveAsTemplate(const CString& path);
    // What the last template saved could not carry (parts of the page file
    // that belong to no page object); empty when it carried everything.
    const CString& GetTemplateNote() const { return m_strTemplateNote; }
    bool LoadTemplate(const CString& path);
    void WriteEmbeddedFile(CArchive& ar, const CString& path);
    CString ReadEmbeddedFile(CArchive& ar);
    void SerializeBackgroundFile(CArchive& ar);
    // The page drawn and stretched to width x height; owned by the caller.
    QImage RenderThumbnail(int width, int height);

    // --- image gathering ---
    // The documents folder's "Images" subfolder (as it is on disk).
    static CString GetImagesFolder();
    // Copies pictures from outside the Images folder into it and points the
    // page at the copies. FALSE when a copy failed; every failure is listed.
    BOOL GatherImages(std::vector<ImageCopyFailure>* failures = nullptr);
    const std::vector<ImageCopyFailure>& GetImageCopyFailures() const { return m_imageFailures; }
    // Copies one picture to a free or identical name derived from target.
    static BOOL CopyImage(const CString& source, CString& target) { return CopyImageFile(source, target) ? TRUE : FALSE; }

protected:
    // Undo and redo (veltranodoc_undo.cpp).
    std::unique_ptr<CKeptContents> TakeContents() override;
    void PutBackContents(std::unique_ptr<CKeptContents> kept) override;
    void OnSnapshotRestored(CKeptContents& former) override;
    void OnSnapshotTaken() override;

private:
    // Binds an appended object and gives it the id and name chosen for it.
    void Attach(CWebBase* obj, int id, const CString& name);

    void SerializeStore(CArchive& ar);
    void SerializeLoad(CArchive& ar);
    void SerializeObjects(CArchive& ar);
    // Brings the child lists and container ids read from a file back to
    // what the program writes (see the definition).
    void RepairContainers();
    void SerializeOleItems(CArchive& ar);
    void SerializeEmbeddedPart(CArchive& ar);
    bool ReadContents(const std::vector<uint8_t>& bytes, const CString& name);
    // Every item that carries data: those of the page objects in list order,
    // then the loose ones.
    std::vector<COleClientItem*> DataItems() const;
    DWORD CombinedPageNeeds() const;
    bool GatherPath(CString& path, const CString& imagesFolder, std::vector<ImageCopyFailure>& failures);

    CPageSettings m_settings;
    COwnedList<CWebBase> m_objects;

    int m_nFileVersion = kCurrentFileVersion;
    int m_nVersionRead = kCurrentFileVersion;
    BOOL m_bGeometryChanged = FALSE;
    BOOL m_bLayersChanged = FALSE;
    BOOL m_bModified = FALSE;

    // Items field 46 named that no page object holds; kept and written back.
    std::vector<std::unique_ptr<COleClientItem>> m_looseItems;
    // The compound file being read or written, for the items' storages.
    compoundfile::Document* m_pItemStorage = nullptr;
    bool m_bWritingItemStorages = false;

    // The compound file's other streams and storages (embedded objects),
    // kept from the file opened and written back on save.
    std::unique_ptr<compoundfile::Document> m_storage;

    std::set<CString> m_issuedFileNames;   // lower case; names handed out by this page
    // The generated-file names each object (by id, with its class) held when
    // a snapshot last replaced it or it was taken off the page: a snapshot
    // taken before a publish gave them holds none, and the restored object
    // takes them back, so later publications keep writing the same files.
    struct GivenNames
    {
        const CRuntimeClass* cls = nullptr;
        CStringArray names;
    };
    std::unordered_map<int, GivenNames> m_givenNamesById;
    void KeepGivenNames(const CWebBase& obj);
    void GiveBackNames();
    // Lower case: the names claimed and issued, gathered at the first name of
    // the open CFileNameRun and dropped when it ends.
    std::unique_ptr<std::unordered_set<CString>> m_runClaimedNames;
    friend class CFileNameRun;

    std::vector<CPageViewInterface*> m_views;
    std::vector<std::pair<int, ChangeListener>> m_listeners;
    int m_nNextListener = 1;

    CString m_strPathName;
    CString m_strTitle;
    CString m_strLastError;
    OpenFailure m_openFailure = OpenFailure::None;
    CString m_strOpenNote;
    CString m_strTemplateNote;
    std::vector<ImageCopyFailure> m_imageFailures;
};

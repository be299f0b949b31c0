#include "controls/richtexthost.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QPainter>
#include <QTextBlock>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "controls/richtextdocument.h"
#include "platform/cp1252.h"

namespace {

// Text height by (text, width). The document's defaults and its 96 dpi
// layout device are the same for every host, and paragraph alignment moves
// lines sideways without changing where they break, so the height depends
// on nothing else.
class MeasureCache
{
public:
    bool Find(const std::string& key, int& height)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_heights.find(key);
        if (it == m_heights.end())
            return false;
        height = it->second;
        return true;
    }

    void Store(std::string key, int height)
    {
        std::lock_guard lock(m_mutex);
        // Bounded: a long session forgets everything now and then rather
        // than growing without end.
        if (m_heights.size() >= kMaxEntries)
            m_heights.clear();
        m_heights[std::move(key)] = height;
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_heights.clear();
    }

private:
    static constexpr size_t kMaxEntries = 20000;
    std::mutex m_mutex;
    std::unordered_map<std::string, int> m_heights;
};

MeasureCache& Heights()
{
    static auto* cache = new MeasureCache;
    return *cache;
}

std::string MeasureKey(const std::string& text, int width)
{
    std::string key = text;
    key += std::to_string(width);
    return key;
}

class SpareDocuments;
SpareDocuments& Spares();

// Bytes held by kept pictures of drawn text, in hosts and spares alike. Past
// the budget, texts are painted directly instead of kept as pictures, so a
// page of many large texts does not hold a picture of each.
qint64& PictureBytes()
{
    static qint64 bytes = 0;
    return bytes;
}
constexpr qint64 kPictureBudget = 64 * 1024 * 1024;

// Laid-out documents of hosts that went away, or the pictures of their
// drawn text alone (hosts that do not keep a document), by their text, for
// a short while. Emptying a page and reading it back (undo, redo) destroys every
// text object and makes it again with the same text, and the view paints
// the restored page only after the event loop has run: the new renderers
// take these over, with the picture of the drawn text, instead of parsing,
// laying out and drawing the same text again. They go a moment after the
// last one came, so a page that changed keeps no stale documents.
class SpareDocuments
{
public:
    struct Spare
    {
        std::unique_ptr<QTextDocument> doc;
        CStringArray links;
        int alignment = 0;
        QImage picture;
        int pictureHints = 0;

        Spare() = default;
        Spare(std::unique_ptr<QTextDocument> d, CStringArray l, int a, QImage p, int h)
            : doc(std::move(d)), links(std::move(l)), alignment(a), picture(std::move(p)), pictureHints(h) {}
        Spare(Spare&&) = default;
        Spare& operator=(Spare&& other)
        {
            PictureBytes() -= picture.sizeInBytes();
            doc = std::move(other.doc);
            links = std::move(other.links);
            alignment = other.alignment;
            picture = std::move(other.picture);
            pictureHints = other.pictureHints;
            return *this;
        }
        ~Spare() { PictureBytes() -= picture.sizeInBytes(); }
    };

    void Put(std::string key, Spare spare)
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return;
        if (m_spares.size() >= kMaxSpares)
            return;
        if (!m_expiry) {
            // One timer per application; the documents go before it does.
            m_expiry = new QTimer(app);
            m_expiry->setSingleShot(true);
            QObject::connect(m_expiry, &QTimer::timeout, app, [this] { m_spares.clear(); });
            qAddPostRoutine([] { Spares().Clear(); });
        }
        m_expiry->start(kKeepMilliseconds);
        m_spares.emplace(std::move(key), std::move(spare));
    }

    bool Take(const std::string& key, Spare& spare)
    {
        if (m_spares.empty() || QThread::currentThread() != QCoreApplication::instance()->thread())
            return false;
        const auto it = m_spares.find(key);
        if (it == m_spares.end())
            return false;
        spare = std::move(it->second);
        m_spares.erase(it);
        return true;
    }

    int Count() const { return static_cast<int>(m_spares.size()); }
    void Clear() { m_spares.clear(); }

private:
    static constexpr size_t kMaxSpares = 5000;
    static constexpr int kKeepMilliseconds = 1000;
    QPointer<QTimer> m_expiry;
    std::unordered_multimap<std::string, Spare> m_spares;
};

// Never destroyed: hosts may go away while static objects are destroyed.
SpareDocuments& Spares()
{
    static auto* spares = new SpareDocuments;
    return *spares;
}

bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Laid-out documents of hosts that do not keep theirs, by text and
// alignment, the most recent last. A table draws and measures cell after
// cell, most with the same text as many others (the default cell text), so
// a few documents serve them all; the oldest goes when the pool is full.
class DocumentPool
{
public:
    struct Entry
    {
        std::string key;
        int alignment = 0;
        std::unique_ptr<QTextDocument> doc;
        CStringArray links;
    };

    void Put(Entry entry)
    {
        // Documents belong to the thread that made them; only the main
        // thread's are pooled.
        if (!OnMainThread())
            return;
        if (!m_registered) {
            m_registered = true;
            qAddPostRoutine([] { Pool().m_entries.clear(); });
        }
        if (m_entries.size() >= kMaxEntries)
            m_entries.erase(m_entries.begin());
        m_entries.push_back(std::move(entry));
    }

    bool Take(const std::string& key, int alignment, Entry& out)
    {
        if (m_entries.empty() || !OnMainThread())
            return false;
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->alignment == alignment && it->key == key) {
                out = std::move(*it);
                m_entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    static DocumentPool& Pool()
    {
        // Never destroyed: hosts may go away while static objects are.
        static auto* pool = new DocumentPool;
        return *pool;
    }

private:
    static constexpr size_t kMaxEntries = 16;
    std::vector<Entry> m_entries;
    bool m_registered = false;
};

// The HTML pieces of a host's key, each ended by a NUL.
std::vector<CString> KeyPieces(const std::string& key)
{
    std::vector<CString> pieces;
    size_t from = 0;
    for (size_t end = key.find('\0'); end != std::string::npos; end = key.find('\0', from)) {
        pieces.emplace_back(key.substr(from, end - from));
        from = end + 1;
    }
    return pieces;
}

} // namespace

CRichTextHost::CRichTextHost() = default;

void CRichTextHost::Changed()
{
    PictureBytes() -= m_picture.sizeInBytes();
    m_picture = QImage();
}

CRichTextHost::~CRichTextHost()
{
    // A laid-out document, or the picture of the drawn text alone (a host
    // that does not keep its document): either spares the next host of the
    // same text the work.
    const bool laidOut = m_doc && m_pending.empty();
    if (m_bKeyValid && (laidOut || (!m_doc && !m_picture.isNull()))) {
        std::unique_ptr<QTextDocument> doc;
        if (laidOut)
            doc = std::move(m_doc);
        Spares().Put(std::move(m_key),
                     {std::move(doc), std::move(m_links), m_nAlignment, std::move(m_picture), m_pictureHints});
    }
    PictureBytes() -= m_picture.sizeInBytes();   // none left when the spare took it
}

void CRichTextHost::ClearText()
{
    Changed();
    if (m_doc)
        m_doc->clear();
    m_links.RemoveAll();
    m_pending.clear();
    m_bRefill = false;
    m_key.clear();
    m_bKeyValid = true;
    m_nAlignment = 0;
}

void CRichTextHost::SetText(const CString& html)
{
    // The same text again: the document and its layout stay as they are.
    if (m_bKeyValid && m_key.size() == html.str().size() + 1 &&
        m_key.compare(0, html.str().size(), html.str()) == 0)
        return;
    ClearText();
    SetHTML(html);
    if (m_doc)
        return;
    // A renderer just made may take over the document of one that held the
    // same text.
    SpareDocuments::Spare spare;
    if (Spares().Take(m_key, spare)) {
        // A spare of a picture alone leaves the text to be laid out when
        // something other than drawing it again needs it.
        if (spare.doc) {
            m_doc = std::move(spare.doc);
            m_links = std::move(spare.links);
            m_pending.clear();
        }
        m_nAlignment = spare.alignment;
        m_picture = std::move(spare.picture);
        m_pictureHints = spare.pictureHints;
    }
}

void CRichTextHost::SetHTML(const CString& html)
{
    Changed();
    m_pending.push_back(html);
    if (m_bKeyValid) {
        m_key += html.str();
        m_key += '\0';
    }
}

QTextDocument& CRichTextHost::Flush(int width)
{
    bool filled = false;
    if (!m_doc && !m_bKeepDocument && m_bKeyValid) {
        // A pooled document of the same text is this text laid out already.
        DocumentPool::Entry entry;
        if (DocumentPool::Pool().Take(m_key, m_nAlignment, entry)) {
            m_doc = std::move(entry.doc);
            m_links = std::move(entry.links);
            m_pending.clear();
            m_bRefill = false;
        }
    }
    if (m_bRefill) {
        m_bRefill = false;
        m_pending = KeyPieces(m_key);
    }
    if (!m_doc) {
        m_doc = std::make_unique<QTextDocument>();
        richdoc::Configure(*m_doc);
        filled = true;
    }
    if (width > 0 && m_doc->textWidth() != width)
        m_doc->setTextWidth(width);
    if (!m_pending.empty()) {
        // The alignment asked for goes on the (empty) first paragraph before
        // the text, so the paragraphs appended take it over and the text is
        // laid out once.
        if (m_nAlignment != 0 && m_doc->isEmpty())
            richdoc::SetAlignment(*m_doc, m_nAlignment);
        std::vector<CString> pending;
        pending.swap(m_pending);
        for (const CString& html : pending) {
            RichText text = RichHtml::Parse(html);
            // Appended text indexes links after the ones already held.
            const int offset = m_links.GetSize();
            for (RichRun& run : text.runs)
                if (run.format.link >= 0)
                    run.format.link += offset;
            m_links.Append(text.links);
            richdoc::Append(*m_doc, text);
        }
        filled = true;
    }
    // Otherwise SetAlignment has already applied it.
    if (filled && m_nAlignment != 0)
        ApplyAlignment();
    return *m_doc;
}

void CRichTextHost::ApplyAlignment()
{
    // Text objects set it before every draw; merging an equal format would
    // lay the whole text out again.
    const Qt::Alignment wanted = richdoc::ToQtAlignment(m_nAlignment);
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().alignment() != wanted) {
            richdoc::SetAlignment(*m_doc, m_nAlignment);
            return;
        }
    }
}

void CRichTextHost::SetAlignment(int alignment)
{
    if (alignment != m_nAlignment)
        Changed();
    m_nAlignment = alignment;
    // A document still to be filled takes it when it is.
    if (m_doc && m_pending.empty())
        ApplyAlignment();
}

void CRichTextHost::Draw(QPainter* painter, const CRect& rect)
{
    if (!painter || rect.Width() <= 0)
        return;
    const QSize size(rect.Width(), std::max(rect.Height(), 0));
    // A large text is painted directly: its picture would cost more memory
    // than its layout saves time.
    constexpr qint64 kMaxPicturePixels = 512 * 512;
    const qint64 pictureBytes = qint64(size.width()) * size.height() * 4;
    const bool remake = m_picture.size() != size || m_pictureHints != static_cast<int>(painter->renderHints());
    if (!m_bKeepPicture || !m_bKeyValid || size.isEmpty() ||
        qint64(size.width()) * size.height() > kMaxPicturePixels || !CanUsePicture(painter) ||
        (remake && PictureBytes() - m_picture.sizeInBytes() + pictureBytes > kPictureBudget)) {
        painter->save();
        painter->translate(rect.left, rect.top);
        Paint(painter, size);
        painter->restore();
        Settle();
        return;
    }
    if (remake) {
        Changed();
        m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        PictureBytes() += m_picture.sizeInBytes();
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        picture.setRenderHints(painter->renderHints());
        Paint(&picture, size);
        m_pictureHints = static_cast<int>(painter->renderHints());
        Settle();
    }
    painter->drawImage(QPoint(rect.left, rect.top), m_picture);
}

void CRichTextHost::Paint(QPainter* painter, QSize size)
{
    // An equal width keeps the layout; setting it again would redo it.
    QTextDocument& doc = Flush(size.width());
    const QRectF clip(0, 0, size.width(), size.height());
    painter->setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(painter, context);
}

bool CRichTextHost::CanUsePicture(const QPainter* painter)
{
    // Whole-pixel moves only, onto a plain device, blended normally: a
    // scaled print, a see-through layer or a high-density screen paints the
    // text itself.
    const QTransform& t = painter->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    const QPaintDevice* device = painter->device();
    return device && device->devicePixelRatio() == 1.0 && painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

void CRichTextHost::SetKeepPicture(bool keep) { m_bKeepPicture = keep; }

void CRichTextHost::SetKeepDocument(bool keep)
{
    m_bKeepDocument = keep;
    Settle();
}

void CRichTextHost::Settle()
{
    // A document handed out may hold anything, and one with text still to
    // come is not laid out yet: both stay.
    if (m_bKeepDocument || !m_doc || !m_bKeyValid || !m_pending.empty())
        return;
    DocumentPool::Entry entry;
    entry.key = m_key;
    entry.alignment = m_nAlignment;
    entry.doc = std::move(m_doc);
    entry.links = std::move(m_links);
    DocumentPool::Pool().Put(std::move(entry));
    m_links.RemoveAll();
    m_bRefill = true;
}

void CRichTextHost::ReleaseLayout()
{
    if (!m_picture.isNull())
        Changed();
    Settle();
}

int CRichTextHost::GetNaturalHeight(int width, int& height)
{
    width = std::max(width, 1);
    std::string key;
    if (m_bKeyValid) {
        key = MeasureKey(m_key, width);
        if (Heights().Find(key, height))
            return 0;
    }
    const QTextDocument& doc = Flush(width);
    height = static_cast<int>(std::ceil(doc.size().height()));
    if (m_bKeyValid)
        Heights().Store(std::move(key), height);
    Settle();
    return 0;
}

CString CRichTextHost::GetPlainText()
{
    // While the text is exactly the HTML given, it is read from that HTML:
    // generating a page just opened makes no document for its texts.
    if (m_bKeyValid) {
        CString plain;
        for (const CString& html : KeyPieces(m_key))
            plain += RichHtml::PlainText(html);
        return plain;
    }
    QString text = Flush().toPlainText();
    text.replace(QChar(u'\n'), QChar(u'\r'));
    return fromQString(text);
}

QTextDocument& CRichTextHost::Document()
{
    Changed();
    m_bKeyValid = false;
    m_key.clear();
    return Flush();
}

const CStringArray& CRichTextHost::Links()
{
    Flush();
    return m_links;
}

void CRichTextHost::ClearMeasureCache() { Heights().Clear(); }
int CRichTextHost::SpareDocumentCount() { return Spares().Count(); }
void CRichTextHost::DropSpareDocuments() { Spares().Clear(); }
long long CRichTextHost::KeptPictureBytes() { return PictureBytes(); }

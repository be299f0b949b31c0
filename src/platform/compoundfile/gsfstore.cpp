// The module veltrano_compoundfile (libveltrano_compoundfile.so): reading
// and writing compound files with libgsf. Only compoundfile.cpp calls it,
// through the two entry points declared in gsfstore.h; it needs nothing
// from the program but Qt Core, so every program and test can load it.
#include "platform/compoundfile/gsfstore.h"

#include <QSet>
#include <memory>
#include <mutex>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

namespace compoundfile::store {
namespace {

// Deeper nesting than this only comes from a damaged or hostile directory.
constexpr int kMaxDepth = 32;

// Gives back the one reference a smart pointer holds. The object itself goes only when its last
// reference is dropped, so something libgsf still refers to outlives this call.
struct GObjectUnref
{
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
// Takes over the reference that a libgsf constructor or child lookup returns. Passing get() on
// lends the object without adding a reference.
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

// libgsf reports damage it works around as warnings and broken assumptions
// as criticals on stderr. While one of our calls runs, they are collected
// instead: the first becomes part of the error text, and a critical makes the
// result an error, since the data read after it cannot be trusted.
struct LogCapture
{
    QString first;
    bool critical = false;
};
// The glib handler serves the whole process, but a capture belongs to one call. A pointer per
// thread keeps simultaneous calls from writing into each other's log; it is null while no capture
// is active.
thread_local LogCapture* t_capture = nullptr;

void GsfLogHandler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    // Without a capture on this thread the message goes to glib's usual handler, so other users of
    // libgsf in the process keep their output.
    if (!t_capture) {
        g_log_default_handler(domain, level, message, nullptr);
        return;
    }
    if (level & G_LOG_LEVEL_CRITICAL)
        t_capture->critical = true;
    if (t_capture->first.isEmpty() && message)
        t_capture->first = QString::fromUtf8(message);
}

// Directs this thread's libgsf messages into its own log for as long as it lives. The destructor
// puts the earlier pointer back, so a nested capture hides the outer one only for a while.
class ScopedCapture
{
public:
    ScopedCapture()
    {
        static std::once_flag installed;
        // Registration is process-wide and stays in place, so it must happen once; call_once also
        // makes a second thread wait until the handlers are set. Both log domains need their own
        // registration.
        std::call_once(installed, [] {
            const auto levels = GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_MESSAGE);
            g_log_set_handler("libgsf:msole", levels, GsfLogHandler, nullptr);
            g_log_set_handler("libgsf", levels, GsfLogHandler, nullptr);
        });
        m_previous = t_capture;
        t_capture = &m_log;
    }
    ~ScopedCapture() { t_capture = m_previous; }
    const LogCapture& Log() const { return m_log; }

private:
    LogCapture m_log;
    LogCapture* m_previous = nullptr;
};

// Takes ownership of the error: it is freed here, and only the local pointer is cleared. The
// caller must not use or free its own pointer afterwards. A null error gives an empty text.
QString ErrorText(GError* error)
{
    const QString text = error && error->message ? QString::fromUtf8(error->message) : QString();
    g_clear_error(&error);
    return text;
}

// Walks the storage tree depth first. One instance serves the whole walk, so the budget is shared
// by the streams of all levels and the first failure's text survives the way back up.
struct Reader
{
    uint64_t budget;   // stream bytes still allowed: together no more than the file holds
    QString error;

    bool ReadStream(GsfInput* input, std::vector<uint8_t>& out)
    {
        const gsf_off_t size = gsf_input_size(input);
        // Checked before the buffer is allocated, since a damaged directory can claim any size. In
        // a file of 10000 bytes, a stream of 6000 leaves 4000, and a following one of 5000 is
        // refused. The negative test comes first because the cast would turn -1 into a huge
        // number.
        if (size < 0 || static_cast<uint64_t>(size) > budget) {
            error = QStringLiteral("A stream of the compound file is larger than the file itself.");
            return false;
        }
        budget -= static_cast<uint64_t>(size);
        out.resize(static_cast<size_t>(size));
        // An empty stream needs no read and counts as success.
        if (size > 0 && !gsf_input_read(input, static_cast<size_t>(size), out.data())) {
            error = QStringLiteral("A stream of the compound file could not be read.");
            return false;
        }
        return true;
    }

    // Appends the storage's entries to out in directory order. A non-null root marks the top
    // level, where the page's stream is then taken out of the list. On failure out may be partly
    // filled, and the top-level Read discards it.
    bool ReadStorage(GsfInfile* storage, std::vector<Entry>& out, int depth, Document* root)
    {
        if (depth > kMaxDepth) {
            error = QStringLiteral("The compound file's storages are nested too deeply.");
            return false;
        }
        const int count = gsf_infile_num_children(storage);
        for (int i = 0; i < count; ++i) {
            GPtr<GsfInput> child(gsf_infile_child_by_index(storage, i));
            const char* name = gsf_infile_name_by_index(storage, i);
            if (!child || !name) {
                error = QStringLiteral("An entry of the compound file could not be opened.");
                return false;
            }
            Entry entry;
            entry.name = QString::fromUtf8(name);
            // Streams report -1 children; storages 0 or more.
            const int grandChildren = GSF_IS_INFILE(child.get()) ? gsf_infile_num_children(GSF_INFILE(child.get())) : -1;
            // An empty storage has a count of 0, so it remains a storage instead of turning into
            // an empty stream.
            if (grandChildren >= 0) {
                entry.isStorage = true;
                if (GSF_IS_INFILE_MSOLE(child.get()))
                    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(child.get()), entry.classId);
                // The null root keeps a nested stream named "Contents" an ordinary entry.
                if (!ReadStorage(GSF_INFILE(child.get()), entry.children, depth + 1, nullptr))
                    return false;
            } else if (!ReadStream(child.get(), entry.data)) {
                return false;
            }
            out.push_back(std::move(entry));
        }
        // Done after the loop, because an exact match may follow one that differs in case.
        if (root)
            TakeContents(out, *root);
        return true;
    }

    // The page is the root stream named exactly "Contents"; failing that,
    // the first whose name matches ignoring case, as names compare so.
    static void TakeContents(std::vector<Entry>& entries, Document& root)
    {
        // A storage named "Contents" is passed over and stays among the other entries.
        auto isStream = [](const Entry& e) { return !e.isStorage; };
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return isStream(e) && e.name == QLatin1String(kContentsStream);
        });
        // With "CONTENTS" followed by "Contents", the first search already picks the second; this
        // one runs only when no exact name exists.
        if (it == entries.end())
            it = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return isStream(e) && IsContentsName(e.name); });
        if (it == entries.end())
            return;
        // The bytes are moved out before erase destroys the entry. Erasing keeps the order of
        // those that remain.
        root.contents = std::move(it->data);
        root.hasContents = true;
        entries.erase(it);
    }
};

// Writes the tree depth first. The innermost failure sets the text, and the outer levels pass it
// on unchanged.
struct Writer
{
    QString error;

    bool WriteStream(GsfOutfile* parent, const char* name, const std::vector<uint8_t>& data)
    {
        GPtr<GsfOutput> child(gsf_outfile_new_child(parent, name, FALSE));
        if (!child) {
            error = QStringLiteral("Could not create the stream \"%1\".").arg(QString::fromUtf8(name));
            return false;
        }
        const bool written = data.empty() || gsf_output_write(child.get(), data.size(), data.data());
        // Closed even after a failed write, because a child must be finished before its parent is
        // closed.
        const bool closed = gsf_output_close(child.get());
        if (!written || !closed) {
            error = QStringLiteral("Could not write the stream \"%1\".").arg(QString::fromUtf8(name));
            return false;
        }
        return true;
    }

    // Expects the parent to be open and leaves closing it to the caller. Each child is closed
    // before its next sibling is created. Depth 0 is the root, where one more name is taken.
    bool WriteEntries(GsfOutfile* parent, const std::vector<Entry>& entries, int depth)
    {
        if (depth > kMaxDepth) {
            error = QStringLiteral("The storages are nested too deeply.");
            return false;
        }
        // A new set for each storage: names must differ within one storage but may recur in
        // another.
        QSet<QString> seen;
        for (const Entry& entry : entries) {
            if (!ValidName(entry.name)) {
                error = QStringLiteral("\"%1\" is not a valid stream or storage name.").arg(entry.name);
                return false;
            }
            const QString key = entry.name.toCaseFolded();
            // "Data" and "DATA" fold to the same key, so the second is refused. At the root the
            // page's stream is already written but is not in the set, hence the separate test;
            // deeper down that name is free.
            if (seen.contains(key) || (depth == 0 && IsContentsName(entry.name))) {
                error = QStringLiteral("The name \"%1\" is used twice in one storage.").arg(entry.name);
                return false;
            }
            seen.insert(key);
            const QByteArray name = entry.name.toUtf8();
            if (!entry.isStorage) {
                if (!WriteStream(parent, name.constData(), entry.data))
                    return false;
                continue;
            }
            GPtr<GsfOutput> child(gsf_outfile_new_child(parent, name.constData(), TRUE));
            if (!child) {
                error = QStringLiteral("Could not create the storage \"%1\".").arg(entry.name);
                return false;
            }
            gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(child.get()), entry.classId);
            const bool ok = WriteEntries(GSF_OUTFILE(child.get()), entry.children, depth + 1);
            // The storage is closed even when its children failed, but then their more precise
            // error text is kept.
            if (!gsf_output_close(child.get()) && ok) {
                error = QStringLiteral("Could not write the storage \"%1\".").arg(entry.name);
                return false;
            }
            if (!ok)
                return false;
        }
        return true;
    }
};

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Parses the bytes in place: FALSE tells libgsf neither to copy nor to free them, so data must
// stay valid throughout the call. The out document is reset at the start and again when the walk
// fails, so a failure leaves no partial tree.
int Read(const uint8_t* data, size_t size, Document& out, QString* error)
{
    out = Document();
    // Declared before the libgsf objects so that it is destroyed after them and also catches
    // messages from their release.
    ScopedCapture capture;
    GPtr<GsfInput> input(gsf_input_memory_new(data, static_cast<gsf_off_t>(size), FALSE));
    if (!input) {
        SetError(error, QStringLiteral("The compound file could not be opened."));
        return int(ReadResult::Error);
    }
    GError* gerror = nullptr;
    GPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &gerror));
    if (!root) {
        QString detail = ErrorText(gerror);
        // When libgsf fails without a usable error message, the first captured log line serves as
        // the detail.
        if (detail.isEmpty())
            detail = capture.Log().first;
        SetError(error, QStringLiteral("The file is a damaged compound file%1").arg(
                            detail.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + detail));
        return int(ReadResult::Error);
    }
    g_clear_error(&gerror);
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(root.get()), out.rootClassId);
    // The file's size is the budget for the streams taken together.
    Reader reader{size, {}};
    const bool ok = reader.ReadStorage(root.get(), out.others, 0, &out);
    // A critical message rejects the document even when the walk itself succeeded.
    if (!ok || capture.Log().critical) {
        out = Document();
        const QString& detail = capture.Log().first;
        QString text = ok ? QStringLiteral("The file is a damaged compound file.") : reader.error;
        if (!detail.isEmpty())
            text += QStringLiteral(" (%1)").arg(detail);
        SetError(error, text);
        return int(ReadResult::Error);
    }
    return int(ReadResult::Ok);
}

// Builds the file in a memory sink and copies it to out at the very end, so out is empty after a
// failure.
bool Write(const Document& doc, std::vector<uint8_t>& out, QString* error)
{
    out.clear();
    ScopedCapture capture;
    GPtr<GsfOutput> sink(gsf_output_memory_new());
    GPtr<GsfOutfile> root(sink ? gsf_outfile_msole_new(sink.get()) : nullptr);
    if (!root) {
        SetError(error, QStringLiteral("Could not start the compound file."));
        return false;
    }
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()), doc.rootClassId);
    Writer writer;
    // The page's stream goes in first, outside the entry list; if it fails, the entries are not
    // tried.
    bool ok = writer.WriteStream(root.get(), kContentsStream, doc.contents) &&
              writer.WriteEntries(root.get(), doc.others, 0);
    // Closing the root completes the container in the sink, so it has to precede reading the
    // sink's bytes. It is closed after a failure too.
    const bool rootClosed = gsf_output_close(GSF_OUTPUT(root.get()));
    // A sink that is already closed counts as success and is not closed a second time.
    const bool sinkClosed = gsf_output_is_closed(sink.get()) || gsf_output_close(sink.get());
    // Applies only when the entries went well, so an earlier, more precise text is not
    // overwritten.
    if (ok && (!rootClosed || !sinkClosed || capture.Log().critical)) {
        writer.error = QStringLiteral("Could not finish the compound file.");
        ok = false;
    }
    if (!ok) {
        SetError(error, writer.error);
        return false;
    }
    // The bytes belong to the sink, so they are copied before it is released.
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const gsf_off_t size = gsf_output_size(sink.get());
    if (!bytes || size <= 0) {
        SetError(error, QStringLiteral("The compound file came out empty."));
        return false;
    }
    out.assign(bytes, bytes + size);
    return true;
}

} // namespace
} // namespace compoundfile::store

using namespace compoundfile;

// C linkage keeps the exported name unmangled, so it can be found by the text in kReadSymbol;
// rename both together. The document pointer must not be null, while error may be.
extern "C" Q_DECL_EXPORT int veltrano_compoundfile_read(const uint8_t* data, size_t size, Document* out, QString* error)
{
    return store::Read(data, size, *out, error);
}

// Found through kWriteSymbol. Neither doc nor out may be null.
extern "C" Q_DECL_EXPORT bool veltrano_compoundfile_write(const Document* doc, std::vector<uint8_t>* out, QString* error)
{
    return store::Write(*doc, *out, error);
}

// A caller that looks the symbol up by name gets no type check, so a signature that drifts from
// the declared function type stops the build here. The name strings are not checked.
static_assert(std::is_same_v<decltype(&veltrano_compoundfile_read), store::ReadFunction>);
static_assert(std::is_same_v<decltype(&veltrano_compoundfile_write), store::WriteFunction>);

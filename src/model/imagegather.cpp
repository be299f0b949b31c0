#include "model/imagegather.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace {

// Enough candidates for any real folder; past it the copy fails cleanly.
constexpr int kMaxCopyNumber = 9999;

bool IsIdentical(const QFileInfo& candidate, const QFileInfo& source)
{
    return candidate.isFile() && source.isFile() && candidate.size() == source.size()
        && candidate.lastModified() == source.lastModified();
}

} // namespace

bool IsWebAddress(const CString& path)
{
    return paths::IsWebAddress(path);
}

CString MakeUniqueCopyName(const CString& target, const CString& source)
{
    // Only the file name is split, so a dot in a folder name is no extension.
    const int nameStart = paths::LastSeparator(target) + 1;
    const int dot = target.ReverseFind('.');
    const bool hasExt = dot >= nameStart;
    const CString base = hasExt ? target.Left(dot) : target;
    const CString ext = hasExt ? target.Mid(dot + 1) : CString();

    const QFileInfo src(paths::ToDiskPath(source));
    CString candidate = target;
    for (int n = 0; n <= kMaxCopyNumber; ++n) {
        if (n > 0)
            candidate = hasExt ? CString::Formatted("%s_%02d.%s", base.c_str(), n, ext.c_str())
                               : CString::Formatted("%s_%02d", base.c_str(), n);
        const QFileInfo info(paths::ToDiskPath(candidate));
        if (!info.exists() && !info.isSymLink())
            return candidate;
        if (IsIdentical(info, src))
            return candidate;
    }
    return candidate;
}

bool CopyImageFile(const CString& source, CString& target, CString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = fromQString(why);
        return false;
    };
    const CString chosen = MakeUniqueCopyName(target, source);
    const QString src = paths::ToDiskPath(source);
    const QString dst = paths::ToDiskPath(chosen);
    const QFileInfo srcInfo(src);
    if (!srcInfo.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(src));
    if (QFileInfo::exists(dst)) {
        if (!IsIdentical(QFileInfo(dst), srcInfo))
            return fail(QStringLiteral("No free name for %1.").arg(dst));
        target = chosen;
        return true;
    }

    // The name is free: the shared copy writes beside it and renames.
    if (!CopyFileOverwriting(source, chosen, error))
        return false;
    // Same time as the source, so the next save sees an identical copy.
    QFile out(dst);
    if (!out.open(QIODevice::ReadWrite)
        || !out.setFileTime(srcInfo.lastModified(), QFileDevice::FileModificationTime)) {
        const QString why = out.errorString();
        out.close();
        QFile::remove(dst);   // the name was free: this copy is our own
        return fail(QStringLiteral("Cannot write %1: %2").arg(dst, why));
    }
    target = chosen;
    return true;
}

CString DescribeImageCopyFailures(const std::vector<ImageCopyFailure>& failures)
{
    if (failures.empty())
        return CString();
    // A page of hundreds of missing pictures still fits a message box.
    constexpr size_t kListed = 15;
    CString text = "The page was saved, but these pictures could not be copied into the Images folder; "
                   "the page still refers to them where they are:\n";
    for (size_t i = 0; i < failures.size() && i < kListed; ++i)
        text += "\n" + failures[i].source + "\n    "
                + (failures[i].reason.IsEmpty() ? CString("It could not be copied.") : failures[i].reason);
    if (failures.size() > kListed)
        text += CString::Formatted("\n\n... and %d more.", static_cast<int>(failures.size() - kListed));
    return text;
}

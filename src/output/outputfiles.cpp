/*
 * Copies one file over another, reading it whole into memory and handing the bytes to
 * SaveFileAtomically. A pair is noted in COutputRun only after the write succeeded, so a failed
 * copy is tried again at the next call.
 */
#include "output/outputfiles.h"

#include <QFile>
#include <QFileInfo>

#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/paths.h"

bool CopyFileOverwriting(const CString& source, const CString& target, CString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = fromQString(why);
        return false;
    };
    // Asked before the disk is touched: a pair already copied succeeds without a second read.
    if (COutputRun::HasCopied(source, target))
        return true;
    const QString src = paths::ToDiskPath(source);
    const QFileInfo srcInfo(src);
    if (!srcInfo.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(src));
    const QFileInfo dstInfo(paths::ToDiskPath(target));
    // Canonical paths see through symbolic links and "..", so a file is not copied onto itself.
    // The exists test comes first because a missing file has an empty canonical path.
    if (dstInfo.exists() && dstInfo.canonicalFilePath() == srcInfo.canonicalFilePath())
        return true;
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read %1: %2").arg(src, in.errorString()));
    const QByteArray bytes = in.readAll();
    // readAll gives no sign of failure by itself; without this test a partly read file would be
    // written as if complete.
    if (in.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Cannot read %1: %2").arg(src, in.errorString()));
    if (!SaveFileAtomically(target, bytes.constData(), static_cast<size_t>(bytes.size()), error,
                            WriteMode::Regenerable))
        return false;
    COutputRun::NoteCopied(source, target);
    return true;
}

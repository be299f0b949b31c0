/*
 * Runs a short Python script in a child process and parses what it prints into a Decoded. The
 * first printed line carries the format, width, height, a transparency flag and the count of fully
 * transparent pixels; each later line is the alpha of one asked point. The interpreter is looked
 * for anew on each call.
 */
#include "pictures.h"

#include <QFile>
#include <QProcess>

namespace graphics_test {

namespace {

const char* const kScript = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
rgba = im.convert('RGBA')
clear = sum(1 for p in rgba.getdata() if p[3] == 0)
print(im.format, im.size[0], im.size[1], 1 if 'transparency' in im.info else 0, clear)
for arg in sys.argv[2:]:
    x, y = (int(v) for v in arg.split(','))
    print(rgba.getpixel((x, y))[3])
)";

} // namespace

Decoded DecodeWithPil(const QString& path, const std::vector<QPoint>& points)
{
    Decoded out;
    QString python;
    // A candidate is taken only if it starts and can import PIL, so an interpreter without the
    // library is passed over for the next one.
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(candidate, {"-c", "import PIL"});
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
            python = candidate;
            break;
        }
    }
    if (python.isEmpty()) {
        out.error = "no python3 with PIL";
        return out;
    }
    QStringList args{"-c", kScript, path};
    for (const QPoint& p : points)
        args << QString("%1,%2").arg(p.x()).arg(p.y());
    QProcess run;
    run.start(python, args);
    if (!run.waitForFinished(30000) || run.exitCode() != 0) {
        out.ok = true;   // PIL ran and refused the file: the test sees format ""
        out.error = QString::fromUtf8(run.readAllStandardError());
        return out;
    }
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return out;
    const QStringList head = lines[0].split(' ');
    if (head.size() == 5) {
        out.format = head[0];
        out.width = head[1].toInt();
        out.height = head[2].toInt();
        out.hasTransparency = head[3] == "1";
        out.transparentPixels = head[4].toInt();
    }
    for (int i = 1; i < lines.size(); ++i)
        out.alphas.push_back(lines[i].toInt());
    out.ok = true;
    return out;
}

} // namespace graphics_test

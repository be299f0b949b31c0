// Writes seed inputs made by the real code from the test samples (one
// object of every kind, tests/samples) into the folder given:
//   page/every.wzq         the project file
//   template/every.kvt     the template with its pictures
//   clipboard/every.block  the clipboard block of every object
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "canvas/clipboard.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/userfolders.h"
#include "sitepage.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds FOLDER\n", stderr);
        return 2;
    }
    QTemporaryDir home;
    qputenv(userfolders::kHomeVariable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"page", "template", "clipboard"})
        out.mkpath(sub);

    CVeltranoDoc doc;
    integration::FakeView view;
    doc.AddView(&view);
    kindsamples::Context ctx;
    ctx.doc = &doc;
    ctx.view = &view;
    ctx.pictureFolder = home.path();
    const auto built = kindsamples::BuildEveryKind(ctx);

    bool ok = doc.SaveToFile(paths::FromDiskPath(out.filePath("page/every.wzq")));
    ok = doc.SaveAsTemplate(paths::FromDiskPath(out.filePath("template/every.kvt"))) && ok;
    std::vector<CWebBase*> objects;
    for (const auto& b : built)
        objects.push_back(b.object);
    QFile block(out.filePath("clipboard/every.block"));
    ok = block.open(QIODevice::WriteOnly) && block.write(webpagedata::Write(objects, &doc)) > 0 && ok;
    doc.RemoveView(&view);
    if (!ok)
        std::fprintf(stderr, "fuzz_seeds: %s\n", doc.GetLastError().c_str());
    return ok ? 0 : 1;
}

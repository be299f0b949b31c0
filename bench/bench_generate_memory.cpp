// The peak memory of generating a page whose one object holds a long list:
// each list a page file can hold without a count limit, at pages of 1, 5 and
// 20 MB. The page is saved to a file first, then `vtool generate` writes it
// in a process of its own, whose peak resident size wait4 reports (see
// RunPeakOf for why this program starts it through a fresh copy of itself).
//
// Counters: the page file's size, the written HTML's size, the child's peak
// and the peak divided by the HTML's size (peak_per_output). growth_per_output
// leaves out what the same page with an empty list already takes (the
// program and its libraries), so it says what each written byte costs:
// generate is linear when it stays the same from 1 to 20 MB.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "model/event.h"
#include "model/hyperlinkstyle.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webform.h"
#include "objects/images/hotspot.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webrotatingimage.h"
#include "objects/media/webactivex.h"
#include "objects/media/webplayers.h"
#include "objects/navigation/webgomenu.h"
#include "objects/scripts/webfilepublisher.h"
#include "objects/scripts/webjava.h"
#include "platform/cp1252.h"

extern char** environ;

namespace {

const CRect kBox(10, 10, 210, 40);

CStringArray Strings(int n, const char* text = "")
{
    CStringArray list;
    list.SetSize(n);
    for (int i = 0; i < n; ++i)
        list[i] = text;
    return list;
}

// One page builder per list: adds to doc the object whose list holds n
// entries, each as short as the list allows.
struct ListKind
{
    const char* name;
    std::function<void(CVeltranoDoc&, int)> build;
    int maxEntries = 0;   // 0: none beyond the file's bytes
    int sample = 65536;   // entries of the page that measures an entry's bytes
};

const std::vector<ListKind>& Kinds()
{
    static const std::vector<ListKind> kinds = {
        {"rotator_pictures_links",
         [](CVeltranoDoc& doc, int n) {
             auto* rotator = new CWebRotatingImage(kBox);
             // Empty entries name no picture, so none is loaded.
             rotator->ApplyValues({5, Strings(n), Strings(n, "|")});
             doc.AddObject(rotator);
         }},
        {"gomenu_entries",
         [](CVeltranoDoc& doc, int n) {
             auto* menu = new CWebGoMenu(kBox);
             menu->SetEntries(Strings(n));
             doc.AddObject(menu);
         }},
        {"form_hidden_fields",
         [](CVeltranoDoc& doc, int n) {
             auto* form = new CWebForm(kBox);
             form->SetHiddenFields(Strings(n));
             doc.AddObject(form);
         }},
        {"applet_parameters",
         [](CVeltranoDoc& doc, int n) {
             auto* applet = new CWebJava(kBox);
             CWebJava::Values values;
             values.file = "Applet.class";
             values.parameters = Strings(n);
             applet->SetValues(values);
             doc.AddObject(applet);
         }},
        {"plugin_parameters",
         [](CVeltranoDoc& doc, int n) {
             auto* plugin = new CWebPlugin(kBox);
             PluginValues values;
             values.file = "movie.mov";
             values.parameters = Strings(n);
             plugin->SetValues(values);
             doc.AddObject(plugin);
         }},
        {"activex_parameters",
         [](CVeltranoDoc& doc, int n) {
             auto* control = new CWebActiveX(kBox);
             // A map: every name is its own entry.
             CMapStringToString parameters;
             for (int i = 0; i < n; ++i)
                 parameters.SetAt(IntToString(i), "");
             control->SetParameters(parameters);
             doc.AddObject(control);
         }},
        {"dropdown_options",
         [](CVeltranoDoc& doc, int n) {
             auto* list = new CWebCombobox(kBox);
             list->SetListType(CWebCombobox::DropDown);
             list->SetItems(Strings(n));
             doc.AddObject(list);
         }},
        {"listbox_options",
         [](CVeltranoDoc& doc, int n) {
             auto* list = new CWebCombobox(kBox);
             list->SetListType(CWebCombobox::ListBox);
             list->SetItems(Strings(n));
             doc.AddObject(list);
         }},
        {"filepublisher_files",
         [](CVeltranoDoc& doc, int n) {
             auto* publisher = new CWebFilePublisher(kBox);
             publisher->ApplyProperties(Strings(n));
             doc.AddObject(publisher);
         }},
        {"form_events",
         [](CVeltranoDoc& doc, int n) {
             auto* form = new CWebForm(kBox);
             CEventEx show;
             show.m_strEvent = "onclick";
             show.m_nAction = static_cast<int>(EventAction::Show);
             form->GetEvents().SetSize(n);
             for (int i = 0; i < n; ++i)
                 form->GetEvents()[i] = show;
             doc.AddObject(form);
         }},
        {"imagemap_hotspots",
         [](CVeltranoDoc& doc, int n) {
             auto* map = new CWebImageMap(kBox);
             for (int i = 0; i < n; ++i)
                 map->AddHotSpot(CHotSpot());
             doc.AddObject(map);
         }},
        {"link_styles",
         [](CVeltranoDoc& doc, int n) {
             CPageSettings settings = doc.GetSettings();
             settings.m_styles.SetSize(n);
             doc.SetSettings(settings);
             doc.AddObject(new CWebGoMenu(kBox));
         }},
        {"form_objects",
         [](CVeltranoDoc& doc, int n) {
             auto* form = new CWebForm(CRect(0, 0, 4000, 4000));
             doc.AddObject(form);
             std::vector<CWebBase*> buttons;
             for (int i = 0; i < n; ++i) {
                 const int x = i % 50 * 80, y = i / 50 % 50 * 80;
                 buttons.push_back(new CWebButton(CRect(x, y, x + 60, y + 20), CWebButton::PushButton));
             }
             doc.AddObjects(buttons);
             for (CWebBase* button : buttons) {
                 form->AddChild(button->GetId());
                 button->SetParentId(form->GetId());
             }
         },
         // A form lists its objects by 16-bit ids.
         0xFFFF - 1, 2048},
    };
    return kinds;
}

qint64 SavePage(const ListKind& kind, int n, const QString& path)
{
    CVeltranoDoc doc;
    kind.build(doc, n);
    if (!doc.SaveToFile(fromQString(path)))
        return -1;
    return QFileInfo(path).size();
}

// Starts argv with its output thrown away and waits for it; the peak
// resident size of the program in KiB (-1 when it could not be started or
// did not exit normally).
long SpawnAndWait(char* const* argv, char* const* envp)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    return usage.ru_maxrss;
}

// The kernel keeps the largest resident size a process ever had, counting
// the memory it shared with its parent before exec: a child spawned by this
// large process reports at least this process's own peak. So the peak is
// taken one step removed: this program is started afresh (small) with
// kPeakOf, starts the tool, and writes the tool's peak on its output.
constexpr const char* kPeakOf = "--peak-of";

int RunPeakOf(int argc, char** argv)
{
    const long peak = SpawnAndWait(argv + 2, environ);
    std::printf("%ld\n", peak);
    return peak < 0 ? 1 : 0;
}

// The vtool built with this benchmark, or another build's (VELTRANO_VTOOL),
// to compare two builds on the same pages.
QString VtoolProgram()
{
    const QString other = qEnvironmentVariable("VELTRANO_VTOOL");
    return other.isEmpty() ? QStringLiteral(VTOOL_PROGRAM) : other;
}

struct Generated
{
    bool ok = false;
    long peakKiB = 0;
    qint64 htmlBytes = 0;
};

// Runs `vtool generate page out` and reports its peak resident size and the
// bytes of the HTML it wrote.
Generated Generate(const QString& page, const QString& out, const QString& home)
{
    Generated result;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRANO_HOME"), home);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kPeakOf), VtoolProgram(), QStringLiteral("generate"), page, out});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return result;
    bool number = false;
    result.peakKiB = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLong(&number);
    result.ok = number && result.peakKiB > 0;
    for (QDirIterator it(out, {QStringLiteral("*.html")}, QDir::Files); it.hasNext();)
        result.htmlBytes += QFileInfo(it.next()).size();
    return result;
}

void BM_GenerateListMemory(benchmark::State& state, const ListKind& kind)
{
    if (VtoolProgram().isEmpty()) {
        state.SkipWithError("built without vtool (the tests are off)");
        return;
    }
    QTemporaryDir dir;
    const QString home = dir.filePath("home");
    QDir(dir.path()).mkdir("home");

    // Entries for the page size asked for, from the bytes a long list adds.
    const int sampleEntries = kind.sample;
    const qint64 empty = SavePage(kind, 0, dir.filePath("empty.wzq"));
    const qint64 sample = SavePage(kind, sampleEntries, dir.filePath("sample.wzq"));
    if (empty < 0 || sample <= empty) {
        state.SkipWithError("the sample pages could not be saved");
        return;
    }
    const double bytesPerEntry = static_cast<double>(sample - empty) / sampleEntries;
    long long entries = static_cast<long long>(static_cast<double>(state.range(0)) * 1048576.0 / bytesPerEntry);
    if (kind.maxEntries > 0 && entries > kind.maxEntries)
        entries = kind.maxEntries;
    const QString page = dir.filePath("page.wzq");
    const qint64 fileBytes = SavePage(kind, static_cast<int>(entries), page);
    if (fileBytes < 0) {
        state.SkipWithError("the page could not be saved");
        return;
    }
    const Generated base = Generate(dir.filePath("empty.wzq"), dir.filePath("out-empty"), home);

    Generated run;
    for (auto _ : state)
        run = Generate(page, dir.filePath("out"), home);
    if (!run.ok || !base.ok || run.htmlBytes <= 0) {
        state.SkipWithError("vtool generate did not write the page");
        return;
    }
    const double peak = static_cast<double>(run.peakKiB) * 1024.0;
    const double grown = static_cast<double>(run.peakKiB - base.peakKiB) * 1024.0;
    const double html = static_cast<double>(run.htmlBytes);
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["file_MB"] = static_cast<double>(fileBytes) / 1048576.0;
    state.counters["output_MB"] = html / 1048576.0;
    state.counters["peak_MB"] = peak / 1048576.0;
    state.counters["peak_per_output"] = peak / html;
    state.counters["growth_per_output"] = grown / html;
    state.counters["growth_per_file"] = grown / static_cast<double>(fileBytes);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const ListKind& kind : Kinds())
        benchmark::RegisterBenchmark((std::string("BM_GenerateListMemory/") + kind.name).c_str(),
                                     BM_GenerateListMemory, kind)
            ->Arg(1)
            ->Arg(5)
            ->Arg(20)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], kPeakOf) == 0)
        return RunPeakOf(argc, argv);
    return RunGuiBenchmarks(argc, argv);
}

// Archive speed: writing and reading back ~10 MB of mixed records, against a
// plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/archive.h"

namespace {

class CBenchRecord : public CObject
{
    DECLARE_SERIAL(CBenchRecord)
public:
    DWORD m_id = 0;
    CString m_name;
    COLORREF m_color = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id << m_name << m_color;
        else
            ar >> m_id >> m_name >> m_color;
    }
};

IMPLEMENT_SERIAL(CBenchRecord, CObject, 0)

constexpr int kGroups = 20000;   // about 11 MB with the long strings
constexpr int kObjectsEvery = 200;

struct Data
{
    int groups = 0;
    std::vector<CString> strings;
    std::vector<std::unique_ptr<CBenchRecord>> objects;
};

// kind 0: strings of many lengths (up to ~1 KB), the bytes mostly text.
// kind 1: short strings only (0 to 20 characters), so the per-value cost
// dominates; more groups to reach a similar size.
const Data& TestData(int kind)
{
    static Data data[2];
    Data& d = data[kind];
    if (d.groups != 0)
        return d;
    d.groups = kind == 0 ? kGroups : 10 * kGroups;
    for (int i = 0; i < 64; ++i) {
        const int lengths[] = {0, 3, 12, 40, 254, 255, 300, 1000};
        int length = kind == 0 ? lengths[i % 8] + i : i % 21;
        d.strings.emplace_back(static_cast<char>('a' + i % 26), length);
    }
    for (int i = 0; i < d.groups / kObjectsEvery; ++i) {
        auto o = std::make_unique<CBenchRecord>();
        o->m_id = static_cast<DWORD>(i);
        o->m_name = "object";
        o->m_color = RGB(i, 2 * i, 3 * i);
        d.objects.push_back(std::move(o));
    }
    return d;
}

// One group: a few DWORDs, a WORD, a BYTE, two strings of various lengths, a
// count with that many DWORDs; a framed object every kObjectsEvery groups.
void WriteAll(CArchive& ar, int kind)
{
    const Data& d = TestData(kind);
    for (int g = 0; g < d.groups; ++g) {
        ar << DWORD(g) << int(-g) << COLORREF(0x00FF8040) << WORD(g & 0xFFFF) << BYTE(g & 0xFF);
        ar << d.strings[g % 64] << d.strings[(g * 7) % 64];
        DWORD n = static_cast<DWORD>(g % 16);
        ar.WriteCount(n);
        for (DWORD i = 0; i < n; ++i)
            ar << DWORD(i * g);
        if (g % kObjectsEvery == 0)
            ar.WriteObject(d.objects[g / kObjectsEvery].get());
    }
}

void ReadAll(CArchive& ar, int kind)
{
    const int groups = TestData(kind).groups;
    CString s1, s2;
    DWORD sum = 0;
    for (int g = 0; g < groups; ++g) {
        DWORD a, c;
        int b;
        WORD w;
        BYTE by;
        ar >> a >> b >> c >> w >> by >> s1 >> s2;
        DWORD n = ar.ReadCount();
        ar.CheckCount(n, 4);
        for (DWORD i = 0; i < n; ++i) {
            DWORD v;
            ar >> v;
            sum += v;
        }
        if (g % kObjectsEvery == 0)
            delete ar.ReadObject(RUNTIME_CLASS(CBenchRecord));
        sum += a + static_cast<DWORD>(b) + c + w + by + static_cast<DWORD>(s1.GetLength() + s2.GetLength());
    }
    benchmark::DoNotOptimize(sum);
}

const std::vector<uint8_t>& Stored(int kind)
{
    static std::vector<uint8_t> bytes[2];
    if (bytes[kind].empty()) {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        WriteAll(ar, kind);
        ar.Close();
        bytes[kind] = f.Detach();
    }
    return bytes[kind];
}

void BM_ArchiveWrite(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const size_t size = Stored(kind).size();
    for (auto _ : state) {
        CMemFile f(size + 1024);
        CArchive ar(&f, CArchive::store);
        WriteAll(ar, kind);
        ar.Close();
        benchmark::DoNotOptimize(f.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_ArchiveWrite)->ArgName("shortStrings")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ArchiveRead(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const auto& bytes = Stored(kind);
    for (auto _ : state) {
        CMemFile f(bytes.data(), bytes.size());   // the copy is part of the cost, as for a loaded file
        CArchive ar(&f, CArchive::load);
        ReadAll(ar, kind);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ArchiveRead)->ArgName("shortStrings")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state)
{
    const auto& bytes = Stored(static_cast<int>(state.range(0)));
    std::vector<uint8_t> out(bytes.size());
    for (auto _ : state) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Memcpy)->ArgName("shortStrings")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

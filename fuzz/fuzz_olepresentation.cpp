// The presentation stream of an embedded object's storage, as a page file
// brings it: the reader must stay inside the bytes, and a picture it gives
// must have the size of a real picture.
#include <cstdint>
#include <vector>

#include "fuzzenv.h"
#include "model/oleclientitem.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> stream(data, data + size);
    CSize extent;
    QImage picture;
    if (!oleitem::ReadPresentation(stream, extent, picture))
        return 0;
    if (extent.cx <= 0 || extent.cy <= 0)
        fuzzenv::Broken("an accepted presentation has no extent");
    if (!picture.isNull() && (picture.width() <= 0 || picture.height() <= 0))
        fuzzenv::Broken("a picture without pixels");
    return 0;
}

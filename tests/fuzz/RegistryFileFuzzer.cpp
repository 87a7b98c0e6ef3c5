// Any bytes that read as a registry store file are written in one form; reading that form gives
// the same store, and writing it again gives the same bytes.
#include "platform/RegistryFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::RegistryTree tree;
    try {
        tree = platform::parseRegistryFile(bytes, "fuzz.reg");
    } catch (const platform::RegistryFileError& e) {
        Check(e.line() >= 1);
        return 0;
    }
    const std::string written = platform::formatRegistryFile(tree);
    const platform::RegistryTree again = platform::parseRegistryFile(written, "fuzz.reg");
    Check(again == tree);
    Check(platform::formatRegistryFile(again) == written);
    return 0;
}

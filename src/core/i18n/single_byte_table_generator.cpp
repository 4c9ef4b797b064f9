// Build tool: writes the decoding tables of the Windows single-byte code pages as ICU maps them,
// one UTF-16 unit per byte. The program decodes 8-bit language files through these tables, so
// reading one at start loads no converter (and none of ICU's conversion data).
// Usage: single_byte_table_generator <output .inc file>

#include <unicode/ucnv.h>

#include <cstdio>
#include <memory>

namespace {

// The Windows code pages of one byte per character; the others (932, 936, 949, 950) and the
// locale's own character set are decoded by ICU's converters.
constexpr int kSingleByteCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output>\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made at build time from ICU by single_byte_table_generator.cpp.\n");
    for (const int codePage : kSingleByteCodePages) {
        char name[32];
        std::snprintf(name, sizeof name, "windows-%d", codePage);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name, &status));
        if (U_FAILURE(status)) {
            std::fprintf(stderr, "no converter for %s\n", name);
            return 1;
        }
        std::fprintf(out, "{%d, {", codePage);
        for (int byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            UChar units[4];
            status = U_ZERO_ERROR;
            ucnv_reset(converter.get());
            const int32_t length = ucnv_toUChars(converter.get(), units, 4, &in, 1, &status);
            // A byte that gives anything but one unit would not fit a table of this kind.
            if (U_FAILURE(status) || length != 1) {
                std::fprintf(stderr, "%s: byte 0x%02X gives %d units\n", name, byte, length);
                return 1;
            }
            std::fprintf(out, "%s0x%04X", byte == 0 ? "" : ",", unsigned(units[0]));
        }
        std::fprintf(out, "}},\n");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

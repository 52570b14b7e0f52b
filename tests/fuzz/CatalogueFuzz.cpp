// Any bytes, read as the text catalogue, are a catalogue whose every text can be looked up, or refused whole. Put
// where an update puts it, the file is looked up as the game does: a refused one is a complaint naming it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/FileUtils.h"
#include "services/text/Catalogue.h"
#include "tests/fuzz/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Complaints complaints;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    GettextMoParser parser;
    if (parser.parse(bytes)) {
        if (!parser.loaded()) __builtin_trap();
        // Every key that the file holds answers; the walk is bounded by the file's own size.
        for (size_t at = 0; at < bytes.size(); at = bytes.find('\0', at) + 1) {
            (void)parser.getTranslation(std::string_view(bytes.c_str() + at));
            if (bytes.find('\0', at) == std::string::npos) break;
        }
    } else if (parser.loaded() || parser.size() != 0) {
        __builtin_trap();
    }

    // As the game finds it: under its writable folder, for the locale.
    fuzz::writeInput("locales/zh_CN/Yav.mo", data, size);
    VuoGettext& catalogue = VuoGettext::instance();
    catalogue.setLocale("zh_CN");
    catalogue.setCatalogueName("Yav");
    catalogue.setCatalogueLocation((fuzz::scratch() / "locales").string());
    const bool read = catalogue.getTranslation("确定").has_value();
    (void)catalogue.getTranslation("");
    if (!parser.loaded() && read) __builtin_trap();
    if (!parser.loaded()) {
        complaints.expectNaming("Yav.mo");
    } else {
        complaints.take();
    }
    return 0;
}

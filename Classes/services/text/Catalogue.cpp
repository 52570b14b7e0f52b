/*
 * Finds a gettext .mo catalogue for the current locale, checks it and looks texts up in it.
 * VuoGettext holds the locale, the places to search and one parser behind a lock; the first lookup
 * after setLocale loads the first candidate file that parses. GettextMoParser checks every table
 * entry while loading, so later lookups read the buffer without bounds checks. Found and missed
 * keys are remembered until the data is cleared. The function _ sits on top and falls back to the
 * key itself.
 */
#include "services/text/Catalogue.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "services/utils/YavFileUtils.h"

namespace {

constexpr uint32_t kMagic = 0x950412de;
// What the magic number reads as when the file was written in the other byte order; every word
// then has to be swapped.
constexpr uint32_t kSwappedMagic = 0xde120495;
constexpr size_t kHeaderSize = 28;
// Where the header keeps the number of entries and the offsets of the two tables of strings, the sources' and the
// translations'. Each table holds, per entry, a string's length and then its offset, a word each.
constexpr size_t kCountAt = 8;
constexpr size_t kSourcesAt = 12;
constexpr size_t kTranslationsAt = 16;
constexpr uint64_t kEntrySize = 8;
constexpr uint64_t kOffsetInEntry = 4;

// memcpy is used because a table may start at an unaligned offset. There is no bounds check: the
// four bytes from `at` must lie inside the buffer.
uint32_t readWord(const std::string& buffer, size_t at, bool swapped) {
    uint32_t word;
    std::memcpy(&word, buffer.data() + at, sizeof word);
    return swapped ? __builtin_bswap32(word) : word;
}

}  // namespace

bool GettextMoParser::parseFile(const std::string& path) {
    clearData();
    std::optional<std::string> contents = readWholeFile(path);
    return contents && parse(std::move(*contents));
}

bool GettextMoParser::parse(std::string buffer) {
    clearData();
    if (buffer.size() < kHeaderSize) return false;
    const uint32_t magic = readWord(buffer, 0, false);
    if (magic != kMagic && magic != kSwappedMagic) return false;
    const bool swapped = magic == kSwappedMagic;
    const uint64_t count = readWord(buffer, kCountAt, swapped);
    const uint64_t sources = readWord(buffer, kSourcesAt, swapped);
    const uint64_t translations = readWord(buffer, kTranslationsAt, swapped);
    const uint64_t size = buffer.size();
    // The sums are made in 64 bits, so large words from the file cannot wrap round. With 2 entries
    // and a table at 28, the table ends at 28 + 8 * 2 = 44, which may not exceed the size.
    if (sources + kEntrySize * count > size || translations + kEntrySize * count > size) return false;
    // A string is its length and offset; it must end, with its terminating zero, inside the file.
    auto sound = [&](uint64_t table, uint64_t i) {
        const uint64_t length = readWord(buffer, table + kEntrySize * i, swapped);
        const uint64_t offset = readWord(buffer, table + kEntrySize * i + kOffsetInEntry, swapped);
        // Strictly less, as the byte at offset + length is the terminating zero and must exist:
        // offset 44 with length 5 needs at least 50 bytes.
        return offset + length < size && buffer[offset + length] == '\0';
    };
    for (uint64_t i = 0; i < count; ++i)
        if (!sound(sources, i) || !sound(translations, i)) return false;

    mBuffer = std::move(buffer);
    mSwapped = swapped;
    mCount = static_cast<uint32_t>(count);
    mSources = static_cast<uint32_t>(sources);
    mTranslations = static_cast<uint32_t>(translations);
    mLoaded = true;
    return true;
}

// The view ends at the first zero, which parse has made sure of. An entry with several
// zero-separated forms, as gettext writes plurals, is therefore seen by its first form only.
std::string_view GettextMoParser::entryText(uint32_t table, uint32_t i) const {
    const uint32_t offset = readWord(mBuffer, table + kEntrySize * i + kOffsetInEntry, mSwapped);
    return std::string_view(mBuffer.data() + offset);
}

std::optional<std::string> GettextMoParser::getTranslation(std::string_view key) {
    // In a .mo file the empty source text carries the catalogue's metadata, so it is not given out
    // as a translation.
    if (key.empty() || !mLoaded) return std::nullopt;
    for (const Lookup& made : mLookups)
        if (made.key == key) return made.translation;
    // Stored before the scan, so a miss is remembered too and does not scan all entries again.
    Lookup& made = mLookups.emplace_back(Lookup{std::string(key), std::nullopt});
    for (uint32_t i = 0; i < mCount; ++i) {
        if (entryText(mSources, i) == key) {  // the first entry of a repeated text answers
            made.translation = std::string(entryText(mTranslations, i));
            break;
        }
    }
    return made.translation;
}

void GettextMoParser::clearData() {
    mLookups.clear();
    mBuffer.clear();
    mBuffer.shrink_to_fit();
    mLoaded = false;
    mSwapped = false;
    mCount = mSources = mTranslations = 0;
}

VuoGettext& VuoGettext::instance() {
    return engine::shared<VuoGettext>();
}

// "zh_CN" gives language zh and country CN; "en" has no country, and its locale is just en.
// Clearing the parser makes the next lookup load a file for the new locale.
void VuoGettext::setLocale(std::string_view locale) {
    std::lock_guard hold(mLock);
    const size_t cut = locale.find('_');
    mLanguage = std::string(locale.substr(0, cut));
    mCountry = cut == std::string_view::npos ? std::string() : std::string(locale.substr(cut + 1, 10));
    mLocale = mCountry.empty() ? mLanguage : mLanguage + "_" + mCountry;
    mParser.clearData();
    mReportedMissingFile = false;
    mReportedDamaged.clear();
}

// Used at the next load: a catalogue already loaded stays until setLocale clears it. The same
// holds for the location.
void VuoGettext::setCatalogueName(std::string name) {
    std::lock_guard hold(mLock);
    mName = std::move(name);
}

void VuoGettext::setCatalogueLocation(std::string location) {
    std::lock_guard hold(mLock);
    mLocation = std::move(location);
}

std::string VuoGettext::locale() const {
    std::lock_guard hold(mLock);
    return mLocale;
}

std::string VuoGettext::language() const {
    std::lock_guard hold(mLock);
    return mLanguage;
}

std::string VuoGettext::country() const {
    std::lock_guard hold(mLock);
    return mCountry;
}

std::string VuoGettext::moFilePath() const {
    std::lock_guard hold(mLock);
    return moFilePathLocked();
}

// The caller must hold mLock.
std::string VuoGettext::moFilePathLocked() const {
    const std::vector<std::string> found = moFileCandidates();
    return found.empty() ? std::string() : found.front();
}

// Gives at most two paths, in order of preference: one under mLocation, then a shipped one. In
// each place the full locale goes before the bare language.
std::vector<std::string> VuoGettext::moFileCandidates() const {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& folder : {mLocale, mLanguage}) {
        std::string path = mLocation + "/" + folder + "/" + mName + ".mo";
        if (std::filesystem::is_regular_file(path, error)) {
            found.push_back(std::move(path));
            break;
        }
    }
    const YavFileUtils& files = YavFileUtils::sharedYavFileUtils();
    for (const auto& folder : {mLocale, mLanguage}) {
        std::string path = files.shippedPath("locales/" + folder + "/" + mName + ".mo");
        if (!path.empty() && std::ranges::find(found, path) == found.end()) {
            found.push_back(std::move(path));
            break;
        }
    }
    return found;
}

std::optional<std::string> VuoGettext::getTranslation(std::string_view key) {
    std::lock_guard hold(mLock);
    // While nothing is loaded, each lookup searches the disk again, so a catalogue that arrives
    // later is picked up.
    if (!mParser.loaded()) {
        // A damaged catalogue (an update cut short, or one that was never sound) gives way to the next one found,
        // so that the packaged texts still show.
        for (const std::string& path : moFileCandidates()) {
            if (mParser.parseFile(path)) break;
            if (mReportedDamaged.insert(path).second) engine::complain("the text catalogue {} is damaged", path);
        }
        if (!mParser.loaded()) {
            if (!std::exchange(mReportedMissingFile, true))
                engine::complain("no usable text catalogue {} for {} under {}", mName, mLocale, mLocation);
            return std::nullopt;
        }
    }
    std::optional<std::string> translation = mParser.getTranslation(key);
    // A missing key is reported once, even across a change of locale, as setLocale leaves
    // mReportedKeys alone.
    if (!translation && !key.empty() && !mReportedKeys.contains(key)) {
        mReportedKeys.emplace(key);
        engine::complain("the text catalogue has no text for \"{}\"", key);
    }
    return translation;
}

std::string _(std::string_view key) {
    return VuoGettext::instance().getTranslation(key).value_or(std::string(key));
}

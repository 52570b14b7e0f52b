#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

/// A compiled gettext catalogue (".mo") held in memory. Every offset and count of the file is checked when it is
/// parsed, so a damaged file is refused whole rather than read past its end. A key is first looked for through the
/// table of sources in order; every answer, a miss too, is kept, and a later lookup of the same key is answered from
/// what was kept.
class GettextMoParser {
public:
    /// Drops what was loaded and reads the file; false when it is missing, unreadable or not a sound catalogue.
    bool parseFile(const std::string& path);
    /// Takes the bytes of a catalogue; false (and nothing loaded) when they are not a sound catalogue.
    bool parse(std::string buffer);
    /// The translation of `key`, or none. An empty key has none.
    std::optional<std::string> getTranslation(std::string_view key);
    void clearData();

    bool loaded() const { return mLoaded; }
    size_t size() const { return mCount; }

private:
    /// One lookup made: the key and what it was answered.
    struct Lookup {
        std::string key;
        std::optional<std::string> translation;
    };

    /// String `i` of the table at `table`, up to its first zero (the plural forms of an entry follow that).
    std::string_view entryText(uint32_t table, uint32_t i) const;

    std::string mBuffer;
    bool mSwapped = false;
    bool mLoaded = false;
    uint32_t mCount = 0;
    uint32_t mSources = 0;
    uint32_t mTranslations = 0;
    std::vector<Lookup> mLookups;
};

/// Where the catalogue lies and which locale it is for; loads it on first use. Lookups may come from any thread.
class VuoGettext {
public:
    static VuoGettext& instance();

    /// "zh_CN" gives language "zh" and country "CN"; a text without "_" is the language alone. Drops the loaded
    /// catalogue, which is read again on the next lookup.
    void setLocale(std::string_view locale);
    void setCatalogueName(std::string name);
    void setCatalogueLocation(std::string location);

    std::string locale() const;
    std::string language() const;
    std::string country() const;

    /// The catalogue file: under the location, for the locale, else for the language alone; failing both, the one
    /// packaged under "locales" (a fresh install has none in its writable directory). "" when there is none.
    std::string moFilePath() const;

    /// The translation of `key`, loading the catalogue first when needed: the packaged one when the one under the
    /// location is damaged. None when the catalogue or the key is missing; each reports itself once.
    std::optional<std::string> getTranslation(std::string_view key);

private:
    std::string moFilePathLocked() const;
    /// The catalogue files to try in turn: the one under the location, then the packaged one.
    std::vector<std::string> moFileCandidates() const;

    mutable std::mutex mLock;
    GettextMoParser mParser;
    std::string mLocation;
    std::string mLanguage = "en";
    std::string mCountry = "US";
    std::string mLocale = "en_US";
    std::string mName = "locale";
    bool mReportedMissingFile = false;
    std::set<std::string, std::less<>> mReportedDamaged;
    std::set<std::string, std::less<>> mReportedKeys;
};

/// The visible text for `key`: its translation from the catalogue, or the key itself when there is none.
std::string _(std::string_view key);

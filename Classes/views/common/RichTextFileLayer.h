// A development layer: a small marked-up text file laid out as coloured lines, with touchable link lines.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"

/// One line of the file.
struct dataStr {
    std::string text;
    std::string fontName;
    int32_t red = 0, green = 0, blue = 0;
    int32_t kind = 0;  // 0 text, 1 link, 2 image

    bool operator==(const dataStr&) const = default;
};

/// One laid-out line.
struct label {
    std::string text;
    std::string fontName;
    int32_t red = 0, green = 0, blue = 0;
    float x = 0, y = 0, width = 0, lineHeight = 0;
    int32_t tag = 0;
};

/// Reads the file and parses each of its lines by fixed markers: the kind by "<img" or "<url", the font after
/// "name=" up to one character before "color=", the colour as three integers after "color=", the text after the
/// first " >" up to the first "</".
class FileRead {
public:
    /// False when the file cannot be opened.
    bool fileDataRead(const std::string& path);
    /// False when there are no lines.
    bool getFormatData();
    std::map<int32_t, dataStr> getMapData() const { return mRecords; }

    static dataStr parseLine(std::string_view line);

private:
    std::vector<std::string> mLines;
    std::map<int32_t, dataStr> mRecords;
};

/// Breaks records into lines of a width. Each record continues the line where the one before it ended.
class DataConvert {
public:
    static constexpr float kMeasureSize = 12;
    static constexpr int32_t kFirstLinkTag = 100;

    using Measure = std::function<float(std::string_view text, std::string_view font)>;
    explicit DataConvert(Measure measure = {});

    void setMapLabel(const std::map<int32_t, dataStr>& records, float x0, float y0, float width);
    void dataConvert(const std::string& text, const std::string& font, float lineHeight, int32_t red, int32_t green,
                     int32_t blue, int32_t kind, float x0, float y0, float width);
    std::map<int32_t, label> getMapLabel() const { return mLabels; }

private:
    Measure mMeasure;
    float mHeight = 0;  // of the lines begun, from y0 down
    std::map<int32_t, label> mLabels;
    float mLineWidth = 0;  // of the line that the next record continues
    int mLine = 0;         // lines begun
    int32_t mRecord = 0;   // records laid out
};

/// Shows a file's lines, hearing touches without taking them from what lies below, and prints the texts of a touched
/// link on the standard output.
class PostLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr char kDefaultFile[] = "test.txt";

    explicit PostLayer(const std::string& path = kDefaultFile);
    static engine::Ref<PostLayer> create(const std::string& path = kDefaultFile) {
        return engine::make<PostLayer>(path);
    }

    /// Prints "touched: " and the texts of every shown line with `tag`.
    void urlResponse(int32_t tag) const;
    const std::vector<engine::Ref<engine::Label>>& labels() const { return mLabels; }

    bool onTouchBegan(const engine::Touch& touch) override;

private:
    std::vector<engine::Ref<engine::Label>> mLabels;
};

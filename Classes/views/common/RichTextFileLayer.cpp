/*
 * Turns a marked-up file into positioned labels and prints the text of a link when it is touched.
 * PostLayer's constructor drives it all: FileRead reads the lines and parses each into a record,
 * DataConvert breaks the records into line parts, and each part becomes a label child. DataConvert
 * keeps its line position between records, so they must be laid out in file order, which the map's
 * line-number keys give. Reader and converter end with the constructor; afterwards a link is known
 * only by the tag on its labels.
 */
#include "views/common/RichTextFileLayer.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "engine/files/FileUtils.h"
#include "engine/nodes/TextWidth.h"
#include "views/common/RichMarkup.h"

namespace {

constexpr float kLayerX = 0;
constexpr float kLayerY = 100;
constexpr float kLayerWidth = 300;
constexpr int kLabelZ = 10;
constexpr int32_t kLinkKind = 1;

float measureLabel(std::string_view text, std::string_view font) {
    return engine::textWidth(text, font, DataConvert::kMeasureSize);
}

// The height comes from a fixed sample in the given font, so the parts of a record share one line
// height whatever characters they hold.
float lineHeightOf(std::string_view font) {
    return engine::Label::create("tt", font, DataConvert::kMeasureSize)->contentSize().height;
}

}  // namespace

bool FileRead::fileDataRead(const std::string& path) {
    mLines.clear();
    std::ifstream file(path);
    if (!file) return false;
    for (std::string line; std::getline(file, line);) {
        // std::getline cuts at the newline only, so a file with CRLF endings would leave a
        // carriage return at the end of each text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        mLines.push_back(std::move(line));
    }
    return true;
}

// A missing marker leaves its field at the default, so any line gives a record. For example,
// name=Arial color=255,128,0 gives the font Arial, without the space before the colour, and the
// three numbers as red, green and blue.
dataStr FileRead::parseLine(std::string_view line) {
    dataStr record;
    // The image marker is looked for first, so a line holding both markers is an image.
    record.kind = line.find("<img") != std::string_view::npos ? 2 : line.find("<url") != std::string_view::npos ? 1 : 0;
    const size_t name = line.find("name=");
    const size_t color = line.find("color=");
    if (name != std::string_view::npos && color != std::string_view::npos && color > name + 5)
        record.fontName = std::string(line.substr(name + 5, color - 1 - (name + 5)));
    if (color != std::string_view::npos) {
        const char* at = line.data() + color + 6;
        const char* end = line.data() + line.size();
        int32_t* parts[] = {&record.red, &record.green, &record.blue};
        for (int32_t* part : parts) {
            const auto read = std::from_chars(at, end, *part);
            // Parts not read stay 0: color=10,20 gives red 10, green 20 and blue 0.
            if (read.ec != std::errc()) break;
            at = read.ptr;
            if (at < end && *at == ',') ++at;
        }
    }
    const size_t open = line.find(" >");
    if (open != std::string_view::npos) {
        const size_t close = line.find("</", open + 2);
        // Without a closing marker the length is npos, which makes substr take the rest of the
        // line.
        record.text = std::string(line.substr(open + 2, close == std::string_view::npos ? close : close - open - 2));
    }
    return record;
}

bool FileRead::getFormatData() {
    mRecords.clear();
    // Empty lines get a record too, so the keys stay equal to the line numbers.
    for (size_t i = 0; i < mLines.size(); ++i) mRecords[static_cast<int32_t>(i)] = parseLine(mLines[i]);
    return !mLines.empty();
}

DataConvert::DataConvert(Measure measure) : mMeasure(measure ? std::move(measure) : Measure(measureLabel)) {}

void DataConvert::setMapLabel(const std::map<int32_t, dataStr>& records, float x0, float y0, float width) {
    for (const auto& [index, record] : records) {
        dataConvert(record.text, record.fontName, lineHeightOf(record.fontName), record.red, record.green, record.blue,
                    record.kind, x0, y0, width);
    }
}

void DataConvert::dataConvert(const std::string& text, const std::string& font, float lineHeight, int32_t red,
                              int32_t green, int32_t blue, int32_t kind, float x0, float y0, float width) {
    // The tag uses the count before this record: a link that is the third record gets 102. All its
    // parts share that tag, which is how urlResponse gathers a link broken over lines. Other kinds
    // keep 0 or 2, below kFirstLinkTag, so touches pass them over.
    const int32_t tag = kind == kLinkKind ? kFirstLinkTag + mRecord : kind;
    ++mRecord;
    const auto addLine = [&](std::string part, float x, float used) {
        const int32_t index = static_cast<int32_t>(mLabels.size());
        mLabels[index] = {std::move(part), font, red, green, blue, x, y0 - mHeight, used, lineHeight, tag};
    };
    // Each line begun goes down by the height of the record that begins it; a record that continues a line keeps
    // its height.
    if (mLine == 0) {
        mLine = 1;
        mHeight = lineHeight;
    }
    float x = x0 + mLineWidth;
    std::string part;
    // Character by character, so that a line never ends inside one.
    for (size_t at = 0; at < text.size();) {
        const size_t length = rich::characterLength(text, at);
        const std::string_view character = std::string_view(text).substr(at, length);
        const float step = mMeasure(character, font);
        // A character that would just reach the width already wraps: at width 300, with 288 used
        // and a step of 12, the line ends and the character opens the next one at x0.
        if (mLineWidth + step >= width) {
            // A part that ends at a wrap is recorded with the full width, not the width its
            // characters used. The part is empty when the record starts on a line with no room
            // left, and then nothing is added.
            if (!part.empty()) addLine(std::exchange(part, {}), x, width);
            ++mLine;
            mHeight += lineHeight;
            mLineWidth = 0;
            x = x0;
        }
        part += character;
        mLineWidth += step;
        at += length;
    }
    // The last part leaves mLineWidth as it is, so the next record starts right after it on the
    // same line.
    if (!part.empty()) addLine(std::move(part), x, mLineWidth);
}

PostLayer::PostLayer(const std::string& path) {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    FileRead file;
    const std::string full = engine::fileUtils().fullPathForFilename(path);
    // The order matters, since getFormatData parses what fileDataRead has stored. On failure the
    // layer stays without labels.
    if (full.empty() || !file.fileDataRead(full) || !file.getFormatData()) return;
    DataConvert convert;
    convert.setMapLabel(file.getMapData(), kLayerX, kLayerY, kLayerWidth);
    for (const auto& [index, line] : convert.getMapLabel()) {
        auto shown = engine::Label::create(line.text, line.fontName, DataConvert::kMeasureSize);
        shown->setAnchor({0, 1});
        shown->setPosition(line.x, line.y);
        shown->setTag(line.tag);
        shown->setColor(
            {static_cast<uint8_t>(line.red), static_cast<uint8_t>(line.green), static_cast<uint8_t>(line.blue)});
        addChild(shown, kLabelZ);
        mLabels.push_back(shown);
    }
}

// Labels were added in reading order, so the parts of a broken link join up as they stood in the
// file.
void PostLayer::urlResponse(int32_t tag) const {
    std::string texts;
    for (const auto& shown : mLabels) {
        if (shown->tag() == tag) texts += shown->string();
    }
    std::printf("touched: %s", texts.c_str());
    // The printed text has no newline, so a buffered output could hold it back without the flush.
    std::fflush(stdout);
}

bool PostLayer::onTouchBegan(const engine::Touch& touch) {
    for (const auto& shown : mLabels) {
        if (shown->tag() >= DataConvert::kFirstLinkTag && shown->containsWorldPoint(touch.location))
            urlResponse(shown->tag());
    }
    return true;
}

/*
 * Feeds decodeBitmap with small PNG and JPEG files built in memory and checks which it takes, how
 * it shrinks them and that damage does no harm. The builders can make a short file that costs much
 * to decode, through repeated scans or highly compressed data. A refused file comes back as an
 * empty optional, which some tests turn into an empty Bitmap so that their checks still run.
 */
#include "backends/common/bitmap.h"

#include <gmock/gmock.h>

#include "runtime/random.h"
#include "tests/backends/picture_files.h"

namespace brivomar {
namespace {

using namespace std::string_literals;

/// A grey progressive JPEG of 8 by 8 pixels that repeats its one scan.
std::string jpegFile(int scans) {
    // The s suffix keeps the zero bytes; a plain literal would end at the first one.
    std::string file = "\xFF\xD8\xFF\xDB\0\x43\0"s + std::string(64, '\1');
    file += "\xFF\xC2\0\x0B\x08\0\x08\0\x08\1\1\x11\0"s;
    file += "\xFF\xC4\0\x14\0\1"s + std::string(16, '\0');
    for (int scan = 0; scan < scans; ++scan) file += "\xFF\xDA\0\x08\1\1\0\0\0\0\x7F"s;
    return file + "\xFF\xD9";
}

/// A PNG of one pixel, whose data inflates to 258 bytes times `repeats`.
std::string inflatingPng(int repeats) {
    // One block with the fixed codes: a zero, "copy the last byte 258 times" over and over, the
    // end.
    std::string bits =
        "110"
        "00110000";
    // Each round adds 13 bits, so 400,000 rounds take about 650 kB and inflate to some 103 MB.
    for (int repeat = 0; repeat < repeats; ++repeat) bits += "1100010100000";
    bits += "0000000";
    std::string data((bits.size() + 7) / 8 + 4, '\0');
    // Deflate fills each byte from its lowest bit: bit 9 of the text goes to bit 1 of byte 1.
    for (std::size_t at = 0; at < bits.size(); ++at) data[at / 8] |= (bits[at] - '0') << at % 8;

    const auto chunk = [](const std::string& type, const std::string& body) {
        std::string length;
        // PNG lengths start with the highest byte, so 258 becomes 0, 0, 1, 2.
        for (const int shift : {24, 16, 8, 0}) length += static_cast<char>(body.size() >> shift);
        return length + type + body + "none";
    };
    return "\x89PNG\r\n\x1A\n" + chunk("IHDR", "\0\0\0\1\0\0\0\1\x08\0\0\0\0"s) +
           chunk("IDAT", "\x78\x01" + data) + chunk("IEND", "");
}

TEST(Bitmap, TakesOnlySoundPngAndJpegFilesOfBoundedSize) {
    struct Case {
        std::string what;
        std::string file;
        bool taken = false;
    };
    // Sixteen counts of 240 claim 3840 codes in a segment without room for one. Wrapped in a
    // comment of 2 + 21 = 23 (0x17) bytes, the same bytes must be skipped.
    const std::string tooManyCodes = "\xFF\xC4\0\x13\0"s + std::string(16, '\xF0');
    const std::vector<Case> cases{
        {"widest", pngFile(2048, 1), true},
        {"too wide", pngFile(2049, 1)},
        {"too tall", pngFile(1, 2049)},
        {"cut off", pngFile(64, 64).substr(0, 80)},
        {"a little spare data", inflatingPng(1), true},
        {"100 MB of spare data", inflatingPng(400'000)},
        {"jpeg", jpegFile(10), true},
        {"endless scans", jpegFile(1000)},
        {"too many codes", jpegFile(1).insert(2, tooManyCodes)},
        {"the same in a comment", jpegFile(1).insert(2, "\xFF\xFE\0\x17"s + tooManyCodes), true},
        {"another format", "P5 1 1 255 x"},
        {"a web page", "<html>Not found</html>"},
        {"empty", ""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(decodeBitmap(each.file, 64).has_value(), each.taken) << each.what;
    }
}

TEST(Bitmap, ShrinksToTheShownSizeWithoutADarkFringe) {
    const Bitmap bitmap = decodeBitmap(pngFile(600, 1, 0xFFFF8000, 0), 1).value_or(Bitmap());
    EXPECT_EQ(bitmap.width, 3);
    // Each pixel stands for 200 of the 600. The middle one is half transparent yet keeps its
    // colour; an average not weighted by alpha would darken it to about 127, 64, 0.
    EXPECT_THAT(bitmap.rgba, testing::ElementsAre(255, 128, 0, 255, 255, 128, 0, 127, 0, 0, 0, 0));
}

TEST(Bitmap, SurvivesDamagedFiles) {
    // The fixed seed repeats the same damage on every run.
    Random random(1);
    for (const std::string& sound : {pngFile(16, 16), jpegFile(2)}) {
        for (int round = 0; round < 500; ++round) {
            std::string file = sound;
            for (int hit = 0; hit < 2; ++hit) {
                file[random.below(static_cast<int>(file.size()))] =
                    static_cast<char>(random.below(256));
            }
            const Bitmap bitmap = decodeBitmap(file, 4).value_or(Bitmap());
            // Holds for a refused file too, as 0 equals 0.
            EXPECT_EQ(bitmap.rgba.size(), 4U * bitmap.width * bitmap.height);
        }
    }
}

}  // namespace
}  // namespace brivomar

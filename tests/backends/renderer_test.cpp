/*
 * Paints small scenes into a pixel buffer in memory and checks the colours that come out. `draw`
 * renders into `pixels`, which `at` and `ink` then read, so a test that compares two scenes copies
 * the buffer between them. Expected values come from arithmetic on areas and blends, or from a
 * second rendering of the same scene by another route, such as strips against one large box or a
 * clipped frame against a whole one.
 */
#include "backends/desktop/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "backends/desktop/pictures.h"
#include "tests/backends/picture_files.h"

namespace brivomar {
namespace {

constexpr Color kWhite = Color::hex(0xFFFFFF);
constexpr Color kBlack = Color::hex(0x000000);
constexpr Color kRed = Color::hex(0xFF0000);
constexpr Color kBlue = Color::hex(0x0000FF);
constexpr std::array<PathStep, 3> kTick{{{PathStep::Verb::Move, {0, 10}},
                                         {PathStep::Verb::Line, {10, 20}},
                                         {PathStep::Verb::Line, {30, 0}}}};

class RendererTest : public testing::Test {
protected:
    /// On white, at one pixel to a unit.
    void draw(const std::function<void(Canvas&)>& paint) {
        renderer.render({pixels.data(), kWidth, kHeight, kWidth}, [&paint](Canvas& canvas) {
            canvas.fillRect(kStage, 0, kWhite);
            paint(canvas);
        });
    }

    std::uint32_t at(int x, int y) const { return pixels[y * kWidth + x] & 0xFFFFFF; }

    /// How many pixels' worth of black there is.
    double ink() const {
        // Reads the lowest byte, blue, so the sum holds for greys: white adds 0, black 1 and 0x80
        // about a half.
        double sum = 0;
        for (const std::uint32_t pixel : pixels) sum += 1 - (pixel & 0xFF) / 255.0;
        return sum;
    }

    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;

    Font font{fontFile(findShareDir())};
    Renderer renderer{font};
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight);
};

TEST_F(RendererTest, RoundedBoxesCoverTheirAreaOnce) {
    const std::vector<std::pair<Rect, double>> cases{
        {{10, 50, 101, 37}, 12}, {{10, 50, 100, 40}, 999}, {{10.3, 50.6, 31, 31}, 999},
        {{10, 50, 3, 200}, 1},   {{10, 50, 400, 700}, 30},
    };
    for (const auto& [box, asked] : cases) {
        draw([box = box, asked = asked](Canvas& canvas) {
            canvas.fillRect(box, asked, kBlack.withAlpha(0.5));
        });
        // A radius can reach half the shorter side at most: 999 on the 100 by 40 box becomes 20.
        // The four corners then lose (4 - pi) * 400, about 343, of its 4000 units.
        const double radius = std::min({asked, box.width / 2, box.height / 2});
        const double area = box.width * box.height - (4 - std::acos(-1)) * radius * radius;
        // Half-transparent black leaves half the ink, hence the doubling.
        EXPECT_NEAR(2 * ink(), area, area / 50) << box.width << " by " << box.height;
        // A pixel covered twice would be about 0x40, darker than this single coat.
        EXPECT_EQ(*std::min_element(pixels.begin(), pixels.end()), 0xFF808080);
    }
}

TEST_F(RendererTest, APanelHidesOnlyWhatLiesBeneathIt) {
    draw([](Canvas& canvas) {
        canvas.fillRect({0, 0, 480, 200}, 0, kRed);
        canvas.fillRect(kStage, 0, kBlack.withAlpha(0.5));
        canvas.fillRect({40, 100, 400, 600}, 30, kBlue);
    });
    EXPECT_EQ(at(240, 150), 0x0000FFU);
    EXPECT_EQ(at(39, 150), 0x800000U);
    // Inside the panel's box but outside its rounded corner, so the veiled red shows.
    EXPECT_EQ(at(41, 101), 0x800000U);
    // The panel spans x from 40 to 439 and y from 100 to 699, so this and the next point are the
    // first ones past it.
    EXPECT_EQ(at(440, 400), 0x808080U);
    EXPECT_EQ(at(240, 700), 0x808080U);
}

TEST_F(RendererTest, OneLargeVeilLooksLikeManyThinOnes) {
    constexpr Color kVeil = Color::hex(0x204060).withAlpha(0.6);
    const auto picture = PixelPictureDecoder().decode(pngFile(8, 8), 40);
    const std::vector<std::pair<Rect, bool>> cases{
        {kStage, false}, {kStage, true}, {{0, 0, 480, 400}, false}};
    for (const auto& [veil, withPicture] : cases) {
        const auto drawInStrips = [&, veil = veil, withPicture = withPicture](double height) {
            draw([&](Canvas& canvas) {
                canvas.beginGroup(kStage);
                canvas.fillRect({20, 20, 440, 700}, 30, kRed);
                canvas.endGroup(0.5);
                canvas.fillRect({100, 200, 300, 300}, 20, kBlue);
                canvas.drawText("Veiled", {30, 100}, 60, kBlack.withAlpha(0.7));
                if (withPicture) canvas.drawPicture(*picture, {0, 600, 40, 40});
                for (double y = 0; y < veil.height; y += height) {
                    canvas.fillRect({0, y, veil.width, height}, 0, kVeil);
                }
            });
            return pixels;
        };
        const std::vector<std::uint32_t> thin = drawInStrips(10);
        const std::vector<std::uint32_t> large = drawInStrips(veil.height);
        int furthest = 0;
        for (std::size_t index = 0; index < thin.size(); ++index) {
            for (const int shift : {0, 8, 16}) {
                const auto channel = [shift](std::uint32_t pixel) -> int {
                    return pixel >> shift & 0xFF;
                };
                furthest =
                    std::max(furthest, std::abs(channel(thin[index]) - channel(large[index])));
            }
        }
        EXPECT_LE(furthest, 2) << veil.height << ' ' << withPicture;
    }
}

TEST_F(RendererTest, AGroupFadesAsOnePicture) {
    draw([](Canvas& canvas) {
        canvas.beginGroup(kStage);
        canvas.fillRect({0, 0, 300, 300}, 0, kRed);
        canvas.fillRect({100, 100, 300, 300}, 0, kBlue);
        canvas.endGroup(0.5);
    });
    EXPECT_EQ(at(50, 50), 0xFF7F7FU);
    // Blue hides the red before the group fades. Faded one by one, the two boxes would give about
    // 0x7F3FBF here.
    EXPECT_EQ(at(200, 200), 0x7F7FFFU);
    EXPECT_EQ(at(350, 50), 0xFFFFFFU);
}

TEST_F(RendererTest, AClippedFrameIsAPieceOfTheWholeOne) {
    const auto picture = PixelPictureDecoder().decode(pngFile(8, 8), 40);
    const auto paint = [&picture](Canvas& canvas) {
        canvas.drawPicture(*picture, {0, 70, 40, 40});
        canvas.fillRect({5, 20, 60, 30}, 14, kBlue);
        canvas.drawText("Wé", {0, 70}, 40, kRed);
        canvas.fillRect({5, 5, 24, 24}, 12, kRed);
    };
    draw(paint);
    EXPECT_EQ(at(0, 70), 0xFF0000U);
    EXPECT_EQ(at(39, 109), 0x0000FFU);
    const std::vector<std::uint32_t> whole = pixels;
    for (const Rect clip : {Rect(9, 10, 1, 90), Rect(12, 10, 3, 90), Rect(17, 25, 42, 70)}) {
        draw([&](Canvas& canvas) {
            // `draw` has filled the whole stage white before this, so pixels outside the clip stay
            // white.
            canvas.clip(clip);
            paint(canvas);
        });
        // The first 120 rows hold the clips, which end by row 100, and the picture, which ends at
        // row 110.
        for (int index = 0; index < 120 * kWidth; ++index) {
            const bool inside = clip.contains({index % kWidth, index / kWidth});
            ASSERT_EQ(pixels[index], inside ? whole[index] : 0xFFFFFFFF) << index;
        }
    }
}

TEST_F(RendererTest, RememberedShapesAreNotMixedUp) {
    const auto shapes = [](double size, Point origin) {
        return [=](Canvas& canvas) {
            canvas.transform(origin, 1);
            canvas.strokePath(kTick, size / 10, kBlack);
            canvas.fillPath(kTick, kRed);
            canvas.drawText("Spelling", {0, 400}, size, kBlack);
        };
    };
    draw(shapes(30, {50, 50}));
    const std::vector<std::uint32_t> first = pixels;
    // Seventeen other sizes, from 31 to 399, come between, partly off the top edge. The next draw
    // repeats the first size partly off the left edge. A shape reused at a wrong size or cut short
    // would change the last frame.
    for (int size = 31; size < 400; size += 23) draw(shapes(size, {size / 7.0, -10}));
    draw(shapes(30, {-10, 50}));
    draw(shapes(30, {50, 50}));
    EXPECT_TRUE(pixels == first);
}

TEST_F(RendererTest, TextIsDrawnAsWideAsItIsMeasured) {
    // The stray \xFF byte is no valid UTF-8, and it must be measured and drawn alike. The closing
    // bar is the mark that the scan below looks for.
    const std::string text = "AVé€\xFF|";
    draw([&](Canvas& canvas) { canvas.drawText(text, {0, 100}, 60, kBlack); });
    int last = kWidth - 1;
    while (last > 0 && at(last, 80) == 0xFFFFFF) --last;
    EXPECT_LT(last, 60 * font.width(text));
    // The bar's ink must fall within the bar's own width, so what comes before it was drawn as
    // wide as it was measured.
    EXPECT_GT(last, 60 * (font.width(text) - font.width("|")));
}

TEST_F(RendererTest, FillsABufferOfAnyShapeAndNothingBeyondIt) {
    for (const auto& [width, height] : {std::pair(1, 1), {3, 700}, {470, 65}, {301, 503}}) {
        // Untouched pixels keep alpha 0, and the row step stays at kWidth, so a write past the
        // right or bottom edge shows up.
        std::fill(pixels.begin(), pixels.end(), 0);
        renderer.render({pixels.data(), width, height, kWidth}, [](Canvas& canvas) {
            canvas.fillRect({-1e9, -1e9, 3e9, 4e9}, 20, kRed);
            canvas.transform({-300, -300}, 1000);
            canvas.strokePath(kTick, 5, kBlue);
        });
        for (int index = 0; index < kWidth * kHeight; ++index) {
            const bool inside = index % kWidth < width && index / kWidth < height;
            ASSERT_EQ(pixels[index] >> 24, inside ? 0xFFU : 0U) << width << " by " << height;
        }
    }
}

}  // namespace
}  // namespace brivomar

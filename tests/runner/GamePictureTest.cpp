// The pictures gamehost writes: their size, their legend, and screen text cut inside its panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BitmapFont.h"
#include "GamePicture.h"
#include "PictureLegend.h"

#include "support/TinyGame.h"

namespace {

using runner::Canvas;
using runner::Rgb;

const Rgb black{0, 0, 0}, white{255, 255, 255};

// The columns of the canvas in which any pixel differs from the background.
std::vector<int> inked_columns(const Canvas& canvas, Rgb background) {
    std::vector<int> columns;
    for (int x = 0; x < canvas.width(); ++x) {
        for (int y = 0; y < canvas.height(); ++y) {
            if (!(canvas.at(x, y) == background)) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

// A canvas of one glyph drawn alone, to compare cells with.
Canvas glyph_alone(const std::string& text, int width) {
    Canvas canvas(width, 10, Rgb{20, 20, 20});
    runner::draw_text(canvas, 0, 0, text, white);
    return canvas;
}

bool same_cell(const Canvas& a, int ax, const Canvas& b, int bx) {
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < runner::glyph_advance; ++x) {
            if (!(a.at(ax + x, y) == b.at(bx + x, y))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(GamePicture, AMapFitsInThePictureScaledByAWholeDivisor) {
    const struct {
        int width, height, divisor;
    } cases[] = {{32, 32, 1},    {1024, 1024, 1}, {1536, 768, 2},
                 {768, 1536, 2}, {4096, 4096, 4}, {4097, 64, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(runner::map_divisor(c.width, c.height), c.divisor) << c.width << "x" << c.height;
    }
}

TEST(GamePicture, GameTimeIsMinutesAndSecondsAt42MsAFrame) {
    const std::pair<int, std::string> cases[] = {
        {0, "0:00"}, {23, "0:00"}, {24, "0:01"}, {8000, "5:36"}, {86400, "1:00:28"}};
    for (const auto& [frame, text] : cases) {
        EXPECT_EQ(runner::game_time(frame), text) << frame;
    }
}

TEST(GamePicture, ALineThatRunsPastTheEdgeEndsInAnEllipsisInsideIt) {
    const Rgb ground{20, 20, 20};
    // Cells at 0, 6, ..., 30 fit whole in 40 pixels; the seventh would not.
    Canvas cut(40, 10, ground);
    runner::draw_text(cut, 0, 0, "abcdefghij", white);
    EXPECT_TRUE(same_cell(cut, 24, glyph_alone("e", 40), 0));
    EXPECT_FALSE(same_cell(cut, 30, glyph_alone("f", 40), 0));
    EXPECT_EQ(cut.at(30, 6), white) << "the ellipsis' first dot";
    EXPECT_EQ(cut.at(32, 6), white);
    EXPECT_EQ(cut.at(34, 6), white);
    EXPECT_LE(inked_columns(cut, ground).back(), 35) << "nothing past the ellipsis and its shadow";

    // A line that ends in the last cell is whole, and the next line is cut on its own.
    Canvas whole(40, 20, ground);
    runner::draw_text(whole, 0, 0, "abcdef\nabcdefghij", white);
    EXPECT_TRUE(same_cell(whole, 30, glyph_alone("f", 40), 0));
    EXPECT_EQ(whole.at(30, 8 + 6), white);
    EXPECT_EQ(whole.at(31, 8 + 7), black) << "the ellipsis' shadow";

    // Colour bytes after the last glyph are no glyph: the line is whole.
    Canvas coloured(40, 10, ground);
    runner::draw_text(coloured, 0, 0, "abcdef\x06", white);
    EXPECT_TRUE(same_cell(coloured, 30, glyph_alone("f", 40), 0));
}

TEST(GamePicture, TextIsWrappedAtSpacesAndALongWordWhereTheLineIsFull) {
    const struct {
        std::string text;
        int columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"two words", 9, {"two words"}},
        {"two words", 8, {"two", "words"}},
        {"a bb ccc dddd", 6, {"a bb", "ccc", "dddd"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"x abcdefghij y", 4, {"x", "abcd", "efgh", "ij y"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runner::wrap_text(c.text, c.columns), c.lines) << c.text << " in " << c.columns;
    }
}

TEST(GamePicture, TheLegendNamesTheFrameTheMapThePlayersAndTheMarks) {
    testsupport::TinyGame tiny(64, 40);
    for (int frame = 0; frame < 30; ++frame) {
        tiny.game.step();
    }
    const std::vector<runner::LegendLine> lines = runner::legend_lines(tiny.game, 2, 640);
    std::vector<std::string> texts;
    for (const runner::LegendLine& line : lines) {
        texts.push_back(line.text);
        EXPECT_LE(12 + runner::glyph_advance * static_cast<int>(line.text.size()), 640) << line.text;
    }
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(texts[0], "frame 30, game time 0:01 (42 ms a frame)");
    EXPECT_EQ(texts[1].rfind("map ", 0), 0u) << texts[1];
    EXPECT_NE(texts[1].find("64x40 tiles; one pixel here is 2x2 game pixels"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "player 0: me (Protoss)");
    EXPECT_EQ(lines[2].swatch, runner::player_colour(tiny.me()));
    EXPECT_EQ(texts[3], "player 1: them (Terran)");
    EXPECT_EQ(lines[3].swatch, runner::player_colour(tiny.them()));
    EXPECT_EQ(texts[4], "mineral field");
    EXPECT_EQ(texts[5], "vespene geyser");
    EXPECT_TRUE(lines[6].hatched);

    // The picture: the map at half size, the screen and under it the legend, nothing larger.
    const Canvas picture = runner::draw_game_picture(tiny.game);
    EXPECT_EQ(picture.width(), 64 * 32 / 2 + runner::picture_gap + runner::screen_width);
    EXPECT_EQ(picture.height(), std::max(40 * 32 / 2, runner::screen_height + runner::picture_gap +
                                                          runner::legend_height(lines)));
}

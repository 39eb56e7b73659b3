/*
 * Tests the BWAPI pixel type Position and tile type TilePosition with no game loaded. Compile-time
 * checks keep the two types distinct and allow conversion between them only when it is written
 * out. The tests cover the three sentinels of each type and conversion at 32 pixels per tile,
 * which rounds toward minus infinity and is pinned to the int range. They also cover the map
 * bounds, the approximate and straight-line distances, and halving.
 */
#include <BWAPI/Position.h>

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

using namespace BWAPI;

namespace {

static_assert(!std::is_same<Position, TilePosition>::value, "pixels and tiles are told apart");
// Because neither direction converts implicitly, a tile cannot be passed by mistake where pixels
// are expected.
static_assert(!std::is_convertible<TilePosition, Position>::value, "tile to pixel is explicit");
static_assert(!std::is_convertible<Position, TilePosition>::value, "pixel to tile is explicit");

// These tests run with no game set, so the map is the largest possible: 256 x 256 tiles.

TEST(Sentinels, AreDistinctAndOffEveryMap) {
    const Position pixels[] = {Positions::Invalid, Positions::None, Positions::Unknown};
    const TilePosition tiles[] = {TilePositions::Invalid, TilePositions::None, TilePositions::Unknown};
    // Each sentinel is off the map, has no path to anywhere, and differs from the other two of its
    // kind.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pixels[i].isValid()) << i;
        EXPECT_FALSE(tiles[i].isValid()) << i;
        EXPECT_FALSE(pixels[i].hasPath(Position(100, 100))) << i;
        for (int j = i + 1; j < 3; ++j) {
            EXPECT_NE(pixels[i], pixels[j]);
            EXPECT_NE(tiles[i], tiles[j]);
        }
    }
}

TEST(Sentinels, TileSentinelsConvertToInvalidPixelsThatMatchNoPixelSentinel) {
    for (TilePosition tile : {TilePositions::Invalid, TilePositions::None, TilePositions::Unknown}) {
        // Converting a tile sentinel scales it by 32. That gives a pixel that is off the map, yet
        // is none of the pixel sentinels.
        Position p(tile);
        EXPECT_FALSE(p.isValid());
        EXPECT_NE(p, Positions::Unknown);
        EXPECT_NE(p, Positions::Invalid);
        EXPECT_NE(p, Positions::None);
        EXPECT_EQ(TilePosition(p), tile) << "converts back to the same tile";
    }
}

TEST(TilePositionFromPixels, RoundsTowardMinusInfinity) {
    struct Case {
        Position pixel;
        TilePosition tile;
    };
    // Floor division by 32: -1 becomes tile -1 and -33 becomes tile -2, where C++ integer division
    // would give 0 and -1. Pixel 8191 is the last pixel of tile 255, and INT_MIN divides by 32
    // exactly.
    const Case cases[] = {
        {{0, 0}, {0, 0}},     {{31, 31}, {0, 0}},
        {{32, 64}, {1, 2}},   {{8191, 8191}, {255, 255}},
        {{-1, -1}, {-1, -1}}, {{-32, -33}, {-1, -2}},
        {{-31, 5}, {-1, 0}},  {{INT_MIN, INT_MAX}, {INT_MIN / 32, INT_MAX / 32}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TilePosition(c.pixel), c.tile) << c.pixel.x() << "," << c.pixel.y();
    }
    // Pixel -1 floors to tile -1, which is off the map, whereas truncating would give tile 0,
    // which is on it.
    EXPECT_FALSE(TilePosition(Position(-1, 10)).isValid()) << "a pixel left of the map is off the map";
}

TEST(PositionFromTile, IsTheTopLeftPixelAndNeverOverflows) {
    EXPECT_EQ(Position(TilePosition(3, 4)), Position(96, 128));
    // Negative tiles scale the same way: -2 * 32 = -64.
    EXPECT_EQ(Position(TilePosition(-2, 0)), Position(-64, 0));
    // INT_MAX * 32 and INT_MIN * 32 would overflow an int, so the result is pinned to INT_MAX and
    // INT_MIN instead.
    Position far(TilePosition(INT_MAX, INT_MIN));
    EXPECT_EQ(far, Position(INT_MAX, INT_MIN));
    EXPECT_FALSE(far.isValid());
}

TEST(Validity, FollowsTheMapBounds) {
    struct Case {
        Position p;
        bool valid;
    };
    // Valid pixels run from 0 to 8191 on each axis, which is 256 tiles of 32 pixels.
    const Case cases[] = {{{0, 0}, true},        {{8191, 8191}, true}, {{8192, 0}, false},
                          {{0, 8192}, false},    {{-1, 0}, false},     {{0, -1}, false},
                          {{INT_MAX, 0}, false}, {{INT_MIN, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.isValid(), c.valid) << c.p.x() << "," << c.p.y();
    }
    EXPECT_TRUE(TilePosition(255, 255).isValid());
    EXPECT_FALSE(TilePosition(256, 0).isValid());
    EXPECT_FALSE(TilePosition(INT_MAX, 0).isValid());
    EXPECT_FALSE(TilePosition(0, -1).isValid());
}

TEST(Distance, ApproxDistanceSamples) {
    struct Case {
        Position a, b;
        int distance;
    };
    // The approximate distance is exact along an axis and for 3,4, but otherwise comes out short
    // of the true length. For example, 100,100 gives 131 against about 141, and 300,400 gives 484
    // against 500. Only the offset between the points matters, as 10,10 to -90,-90 shows.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0},         {{0, 0}, {100, 0}, 100},   {{0, 0}, {0, 100}, 100},
        {{0, 0}, {100, 20}, 100},    {{0, 0}, {3, 4}, 5},       {{0, 0}, {100, 100}, 131},
        {{10, 10}, {-90, -90}, 131}, {{0, 0}, {300, 400}, 484},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.getApproxDistance(c.b), c.distance) << c.b.x() << "," << c.b.y();
        EXPECT_EQ(c.b.getApproxDistance(c.a), c.distance) << "symmetric";
    }
    // The span from INT_MIN to INT_MAX on each axis is 2^32 - 1, which no int can hold.
    EXPECT_EQ(Position(INT_MIN, INT_MIN).getApproxDistance(Position(INT_MAX, INT_MAX)), INT_MAX)
        << "pinned to the int range rather than overflowing";
}

TEST(Distance, StraightLine) {
    EXPECT_DOUBLE_EQ(Position(0, 0).getDistance(Position(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(TilePosition(1, 1).getDistance(TilePosition(4, 5)), 5.0);
    // getDistance returns a double, so a span of nearly 2^32 pixels comes out above 4e9 with no
    // overflow.
    EXPECT_GT(Position(INT_MIN, 0).getDistance(Position(INT_MAX, 0)), 4e9);
}

TEST(Arithmetic, HalvingRoundsTowardZero) {
    Position c(10, 10), p(13, 7);
    // c - p is (-3, 3), and halving it gives (-1, 1) rather than the floored (-2, 1), so the sum
    // is (9, 11).
    EXPECT_EQ(c + (c - p) / 2, Position(9, 11));
}

} // namespace

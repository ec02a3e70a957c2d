/*
 * Draws the game's sprites in code: a sprite path goes in and a small RGBA bitmap comes out, with
 * no picture file read. FindArt looks the path up in kArt and hands the rest of it, already
 * checked by RestFits, to the entry's draw function. That function makes a Canvas, fills it with
 * shapes given as signed distances, later fills covering earlier ones, and turns it into bytes
 * with Finish. Names that the table covers only by a folder prefix mostly get a colour hashed from
 * the name. HasSpriteArt and DrawSpriteArt share the one lookup, and the tables are constant, so a
 * path gives the same picture each time.
 */
#include "app/window/sprite_art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace tri {

namespace {

// Channels run from 0 to 1 and alpha is straight, not premultiplied, which is why Canvas::Fill
// divides by the resulting alpha. Naming only three channels gives an opaque colour. Values above
// 1 are allowed until Canvas::Finish clamps them.
struct Rgba {
  float r, g, b, a = 1;
};

constexpr Rgba kWhite{1, 1, 1};
constexpr Rgba kInk{0.12f, 0.13f, 0.17f};
constexpr Rgba kRed{0.84f, 0.16f, 0.18f};
constexpr Rgba kGreen{0.13f, 0.60f, 0.30f};
constexpr Rgba kBlue{0.10f, 0.30f, 0.70f};
constexpr Rgba kNavy{0.05f, 0.15f, 0.42f};
constexpr Rgba kYellow{0.99f, 0.82f, 0.09f};
constexpr Rgba kGold{0.96f, 0.70f, 0.10f};
constexpr Rgba kOrange{0.97f, 0.50f, 0.12f};
constexpr Rgba kPurple{0.50f, 0.25f, 0.70f};
constexpr Rgba kSky{0.45f, 0.70f, 0.93f};
constexpr Rgba kGrey{0.55f, 0.57f, 0.62f};
constexpr Rgba kBlack{0, 0, 0};

Rgba Shade(Rgba c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// A colour of its own for each name, so that the pictures of one folder tell apart.
Rgba HueOf(std::string_view name, float saturation = 0.55f, float value = 0.80f) {
  // This is the FNV-1a hash, written out because std::hash may differ between libraries, while
  // these colours must stay the same for a name. The cast keeps bytes above 127 from being
  // sign-extended, and the unsigned product simply wraps.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // The hue is a whole degree from 0 to 359, scaled to run from 0 to just under 6, one unit for
  // each sector of the colour wheel. With 360 hues in all, two names can land on the same one.
  const float h = static_cast<float>(hash % 360) / 60.0f;
  const float c = value * saturation;
  // Worked through with the default saturation and value: a hash of 90 degrees gives h = 1.5, c =
  // 0.44, x = 0.22 and m = 0.36. Sector 1 is {x, c, 0}, so the colour is (0.58, 0.80, 0.36), a
  // light green.
  const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  const float m = value - c;
  const int sector = static_cast<int>(h);
  const std::array<Rgba, 6> sectors{{{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
  const Rgba base = sectors[static_cast<std::size_t>(std::clamp(sector, 0, 5))];
  return {base.r + m, base.g + m, base.b + m};
}

// A shape is its signed distance in pixels: negative inside, positive outside.
using Shape = std::function<float(float x, float y)>;

// Captures by value, here and in the other shapes, because the returned function outlives the
// arguments it was made from.
Shape Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// The half width goes to both sides of the radius: Ring(50, 56, 25, 4.5) covers the radii from
// 20.5 to 29.5.
Shape Ring(float cx, float cy, float r, float half_width) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - half_width; };
}
// A box by its centre and half sizes, its corners rounded by `round`.
Shape Rect(float cx, float cy, float hw, float hh, float round = 0) {
  // The box is shrunk by `round` and the distance then reduced by the same amount, so rounding the
  // corners does not change the outer size. `round` should not exceed the smaller half size, or
  // the curve eats into the straight sides; equal to it, as in Switch, it gives half-circle ends.
  return [=](float x, float y) {
    const float qx = std::fabs(x - cx) - hw + round;
    const float qy = std::fabs(y - cy) - hh + round;
    // The first term measures points outside the shrunk box, corners included; the second is
    // negative inside it and is the distance to the nearest side. At most one of the two is
    // non-zero.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
  };
}
// Edges on whole numbers come out sharp, as Fill samples pixel centres: with left = 4, pixel 4 is
// sampled at 4.5 and lies half a pixel inside (full coverage), while pixel 3 at 3.5 lies half a
// pixel outside (none).
Shape Box(float left, float top, float right, float bottom, float round = 0) {
  return Rect((left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2, round);
}
// A stroke from (ax, ay) to (bx, by) with round ends.
Shape Line(float ax, float ay, float bx, float by, float half_width) {
  // Projects the point onto the stroke's axis and measures to the nearest point there. Clamping t
  // to the two ends is what makes the ends round.
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // With both ends in one place the length is zero; t = 0 then avoids the division and the
    // stroke becomes a disc.
    const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - half_width;
  };
}
// The outline closes itself from the last point to the first, and the points may run either way
// round. With no points the loop does not run and the distance stays at 1e9, so nothing is
// painted.
Shape Polygon(std::vector<std::pair<float, float>> points) {
  return [points = std::move(points)](float x, float y) {
    float distance = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the first edge handled is the closing
    // one.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
      const float len2 = ex * ex + ey * ey;
      const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
      distance = std::min(distance, std::hypot(wx - ex * t, wy - ey * t));
      // Counts the edges crossed by a ray to the right; an odd count means inside. Using > for
      // both ends counts a corner shared by two edges only once, and it also means yi and yj
      // differ whenever the division is reached.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -distance : distance;
  };
}
// Builds 2 * points corners that alternate between the outer and inner radius; five points give
// ten corners, 36 degrees apart. y grows downwards, so starting at minus a quarter turn puts the
// first tip on top, and a positive `turn`, in radians, rotates clockwise.
Shape Star(float cx, float cy, float outer, float inner, int points = 5, float turn = 0) {
  std::vector<std::pair<float, float>> corners;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = turn - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    corners.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return Polygon(std::move(corners));
}
// Intersecting a with the outside of b cuts b out of a. What lay under the cut stays visible,
// which painting b in another colour could not give on a tile of unknown colour.
Shape Minus(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// The larger of two distances is negative only where both shapes are, hence the part they share.
// It is mostly used to clip a shape to a box, as in Person, Speaker and UnionJack.
Shape Within(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Glyphs of 5 by 7 dots for the letters and numbers a picture writes, each row's dots from the
// left in the low five bits.
struct Glyph {
  char c;
  std::array<std::uint8_t, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'$', {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
};

// The table holds capitals only, so small letters are drawn as capitals. The cast to unsigned char
// is needed because std::toupper is undefined for negative values. Returns nullptr for a character
// without a glyph, which callers must check.
const Glyph* FindGlyph(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.c == upper) return &glyph;
  }
  return nullptr;
}

// A pixel grid with its origin at the top left, y downwards and one unit to a pixel, stored row by
// row. Each Fill asks the shape about every pixel, so the cost grows with the area times the
// number of fills, even for small shapes.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

  float width() const { return static_cast<float>(width_); }
  float height() const { return static_cast<float>(height_); }

  // Paints `shape` in `color` over what is there, its edge smoothed over one pixel.
  void Fill(const Shape& shape, Rgba color) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        // The distance is taken at the pixel's centre. At -0.5 or less the pixel is fully covered,
        // at 0.5 or more not at all, and between them in proportion: a distance of 0.2 gives a
        // coverage of 0.3.
        const float coverage =
            std::clamp(0.5f - shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
        if (coverage <= 0) continue;
        Rgba& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
        const float a = color.a * coverage;
        // Ordinary "over" blending with straight alpha: the new colour weighs `a`, the old one
        // what is left, and dividing by the sum keeps the channels unmultiplied. White at half
        // coverage over opaque black gives 0.5 in each channel and alpha 1.
        const float out_a = a + p.a * (1 - a);
        if (out_a <= 0) continue;
        p.r = (color.r * a + p.r * p.a * (1 - a)) / out_a;
        p.g = (color.g * a + p.g * p.a * (1 - a)) / out_a;
        p.b = (color.b * a + p.b * p.a * (1 - a)) / out_a;
        p.a = out_a;
      }
    }
  }
  void Fill(Rgba color) {
    // A distance of -1 is past the half pixel at which coverage becomes full, so every pixel gets
    // the colour, the borders included.
    Fill([](float, float) { return -1.0f; }, color);
  }

  // Writes `text` in dot letters centred on (cx, cy), each dot `dot` pixels wide, in at most
  // `max_width` pixels (smaller dots when it needs them).
  void Write(std::string_view text, float cx, float cy, float dot, Rgba color, float max_width = 1e9f) {
    // Without this, `columns` below would be -1 and the dot size negative.
    if (text.empty()) return;
    // A letter takes five columns and one of space, and the last letter needs no space after it:
    // two letters make 11 columns.
    const float columns = static_cast<float>(text.size()) * 6 - 1;
    // The dots shrink to fit but never grow. For a league number, with dot 5 and max_width 50, one
    // digit needs 25 pixels and keeps its size, while three digits have 17 columns and get dots of
    // about 2.9 pixels.
    dot = std::min(dot, max_width / columns);
    const float left = cx - columns * dot / 2;
    const float top = cy - 3.5f * dot;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const Glyph* glyph = FindGlyph(text[i]);
      // A character without a glyph leaves a gap of its own width, since x comes from the index.
      // The text is counted in bytes, so a UTF-8 letter of two bytes leaves two such gaps.
      if (glyph == nullptr) continue;
      for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
          // Bit 4 is the leftmost dot and bit 0 the rightmost, so the shift counts down as the
          // column goes up. The shift binds tighter than the &, so no more brackets are needed.
          if ((glyph->rows[static_cast<std::size_t>(row)] >> (4 - column) & 1) == 0) continue;
          const float x = left + (static_cast<float>(i) * 6 + static_cast<float>(column)) * dot;
          const float y = top + static_cast<float>(row) * dot;
          // Each dot reaches a little into its neighbours, so no seam shows between them.
          Fill(Box(x - 0.3f, y - 0.3f, x + dot + 0.3f, y + dot + 0.3f), color);
        }
      }
    }
  }

  // Writes four bytes a pixel in the order red, green, blue, alpha, row by row from the top. The
  // canvas itself is left as it was.
  SpriteDrawing Finish() const {
    SpriteDrawing drawing{width_, height_, {}};
    drawing.rgba.reserve(pixels_.size() * 4);
    // Clamping comes before the conversion because brightened colours can exceed 1: 1.0625 would
    // round to 271 and wrap to 15 in a byte, turning a bright channel nearly black.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Rgba& p : pixels_) {
      drawing.rgba.push_back(byte(p.r));
      drawing.rgba.push_back(byte(p.g));
      drawing.rgba.push_back(byte(p.b));
      drawing.rgba.push_back(byte(p.a));
    }
    return drawing;
  }

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_{};
};

// The short label a picture writes for a name: its capitals and digits ("Coach3" is "C3"), or
// its first letters.
std::string ShortLabel(std::string_view name, std::size_t most = 3) {
  // The first pass collects every capital and digit. If that gives fewer than two characters, the
  // second pass starts again with the first letters and digits as capitals: "Trophy" has only its
  // T and becomes "TRO". A name with neither letters nor digits gives an empty label.
  std::string label;
  for (const char c : name) {
    // FindGlyph ignores case, so isupper does the choosing here; the glyph test keeps out
    // characters that Write could only show as a gap.
    if ((std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) && FindGlyph(c)) {
      label += c;
    }
  }
  if (label.size() < 2) {
    label.clear();
    for (const char c : name) {
      if (std::isalnum(static_cast<unsigned char>(c)) && FindGlyph(c)) label += static_cast<char>(std::toupper(c));
      if (label.size() == most) break;
    }
  }
  // The first pass has no limit of its own, so a name with many capitals is cut here.
  return label.substr(0, most);
}

// ---- Icons: a glyph on a round-cornered tile of 100 by 100 pixels.

constexpr int kIcon = 100;

// The darker box goes first and reaches two pixels further on the top and sides and four at the
// bottom, so the face painted over it leaves a rim that is thickest below. The numbers here and in
// the icons assume a canvas of 100 by 100.
void Tile(Canvas& c, Rgba color) {
  c.Fill(Box(4, 4, 96, 96, 18), Shade(color, 0.7f));
  c.Fill(Box(6, 6, 94, 92, 16), color);
}

void House(Canvas& c, Rgba ink) {
  c.Fill(Polygon({{18, 52}, {50, 20}, {82, 52}}), ink);
  // The door is cut out of the wall, so the tile's colour shows through it. The cut runs half a
  // pixel past the wall's lower edge to leave the doorway open at the bottom.
  c.Fill(Minus(Box(28, 48, 72, 80), Box(44, 60, 56, 80.5f)), ink);
}
// The head scales about y = 50, and the shoulders are cut flat at y = 80 whatever the scale, so
// figures of different sizes stand on one line. The function cannot be used as an IconDraw because
// of its extra parameters (a function pointer drops default arguments), so the table wraps it in
// lambdas.
void Person(Canvas& c, Rgba ink, float cx = 50, float scale = 1) {
  c.Fill(Disc(cx, 36 * scale + 50 * (1 - scale), 14 * scale), ink);
  c.Fill(Within(Rect(cx, 80 - 6 * (1 - scale), 26 * scale, 24 * scale, 14 * scale), Box(0, 0, 100, 80)), ink);
}
void Stopwatch(Canvas& c, Rgba ink) {
  c.Fill(Ring(50, 56, 25, 4.5f), ink);
  c.Fill(Line(50, 56, 50, 40, 3.5f), ink);
  c.Fill(Line(50, 56, 61, 62, 3.5f), ink);
  c.Fill(Box(43, 18, 57, 27, 2), ink);
}
void Dumbbell(Canvas& c, Rgba ink) {
  c.Fill(Line(22, 50, 78, 50, 4), ink);
  for (const float x : {26.0f, 74.0f}) c.Fill(Rect(x, 50, 6, 20, 2), ink);
  for (const float x : {38.0f, 62.0f}) c.Fill(Rect(x, 50, 5, 14, 2), ink);
}
void UpArrow(Canvas& c, Rgba ink) {
  c.Fill(Polygon({{50, 16}, {80, 48}, {61, 48}, {61, 84}, {39, 84}, {39, 48}, {20, 48}}), ink);
}
void Podium(Canvas& c, Rgba ink) {
  c.Fill(Box(39, 34, 61, 82, 2), ink);
  c.Fill(Box(16, 50, 37, 82, 2), ink);
  c.Fill(Box(63, 60, 84, 82, 2), ink);
}
void Bag(Canvas& c, Rgba ink) {
  // The handle is a whole ring; the bag painted next has the same ink and swallows its lower half.
  c.Fill(Ring(50, 40, 13, 3.5f), ink);
  c.Fill(Box(24, 40, 76, 84, 5), ink);
}
void Bottle(Canvas& c, Rgba ink) {
  c.Fill(Box(41, 16, 59, 26, 2), ink);
  c.Fill(Box(44, 24, 56, 36), ink);
  c.Fill(Box(34, 34, 66, 86, 8), ink);
}
void Gear(Canvas& c, Rgba ink) {
  Shape teeth = Star(50, 50, 36, 26, 8);
  // The smaller of two distances joins two shapes. The disc of radius 27 fills the valleys between
  // the teeth, which reach in to 26, and the hub is cut from the joined shape, since cutting it
  // from the teeth alone would let the disc fill it again.
  c.Fill(Minus([teeth, disc = Disc(50, 50, 27)](float x, float y) { return std::min(teeth(x, y), disc(x, y)); },
               Disc(50, 50, 10)),
         ink);
}
void Cross(Canvas& c, Rgba ink) {
  c.Fill(Line(30, 30, 70, 70, 7), ink);
  c.Fill(Line(70, 30, 30, 70, 7), ink);
}
void Play(Canvas& c, Rgba ink) { c.Fill(Polygon({{36, 24}, {78, 50}, {36, 76}}), ink); }
void StarIcon(Canvas& c, Rgba ink) { c.Fill(Star(50, 53, 36, 15), ink); }
void Bell(Canvas& c, Rgba ink) {
  c.Fill(Polygon({{26, 70}, {32, 62}, {33, 42}, {40, 30}, {50, 26}, {60, 30}, {67, 42}, {68, 62}, {74, 70}}), ink);
  c.Fill(Disc(50, 77, 7), ink);
  c.Fill(Disc(50, 23, 5), ink);
}
void Bolt(Canvas& c, Rgba ink) { c.Fill(Polygon({{58, 12}, {26, 56}, {48, 56}, {40, 88}, {74, 42}, {52, 42}}), ink); }
// The order matters: the lid overlaps the top of the box, and the ribbon has to cross both.
void Gift(Canvas& c, Rgba box, Rgba ribbon) {
  c.Fill(Box(20, 42, 80, 84, 3), box);
  c.Fill(Box(16, 32, 84, 44, 3), Shade(box, 0.85f));
  c.Fill(Box(45, 32, 55, 84), ribbon);
  c.Fill(Ring(40, 26, 8, 3), ribbon);
  c.Fill(Ring(60, 26, 8, 3), ribbon);
}
void Heart(Canvas& c, Rgba ink) {
  c.Fill(Disc(36, 40, 17), ink);
  c.Fill(Disc(64, 40, 17), ink);
  c.Fill(Polygon({{21, 47}, {79, 47}, {50, 82}}), ink);
}
void Hourglass(Canvas& c, Rgba ink) {
  c.Fill(Box(26, 14, 74, 22, 3), ink);
  c.Fill(Box(26, 78, 74, 86, 3), ink);
  c.Fill(Polygon({{32, 22}, {68, 22}, {54, 50}, {68, 78}, {32, 78}, {46, 50}}), ink);
}
void RightArrow(Canvas& c, Rgba ink) {
  c.Fill(Polygon({{84, 50}, {52, 20}, {52, 38}, {16, 38}, {16, 62}, {52, 62}, {52, 80}}), ink);
}
void Dice(Canvas& c, Rgba body, Rgba dots) {
  c.Fill(Box(20, 20, 80, 80, 10), body);
  // Naming std::pair in the first element fixes the type of the list, so the others can be plain
  // braces. The flags use the same form.
  for (const auto& [x, y] : {std::pair{34.0f, 34.0f}, {66.0f, 34.0f}, {50.0f, 50.0f}, {34.0f, 66.0f}, {66.0f, 66.0f}}) {
    c.Fill(Disc(x, y, 6), dots);
  }
}
void Magnifier(Canvas& c, Rgba ink) {
  c.Fill(Ring(42, 42, 20, 5), ink);
  c.Fill(Line(57, 57, 80, 80, 7), ink);
}
void Document(Canvas& c, Rgba paper, Rgba lines) {
  c.Fill(Polygon({{24, 14}, {64, 14}, {78, 28}, {78, 86}, {24, 86}}), paper);
  // Gives four lines, at y = 36, 48, 60 and 72. These values are exact in a float, so the
  // comparison with <= does include the last.
  for (float y = 36; y <= 72; y += 12) c.Fill(Line(34, y, 68, y, 2.5f), lines);
}
void Coin(Canvas& c, Rgba metal, std::string_view mark) {
  // The dark disc is two pixels larger and three lower than the face, so it shows as the coin's
  // thickness, mainly at the bottom. The ring and the mark are centred on the face at y = 47, not
  // on the tile.
  c.Fill(Disc(50, 50, 38), Shade(metal, 0.72f));
  c.Fill(Disc(50, 47, 36), metal);
  c.Fill(Ring(50, 47, 27, 2.5f), Shade(metal, 0.8f));
  c.Write(mark, 50, 47, 5, Shade(metal, 0.55f));
}
void Banknote(Canvas& c, Rgba ink) {
  c.Fill(Box(10, 28, 90, 72, 5), ink);
  c.Fill(Box(15, 33, 85, 67, 3), Shade(ink, 1.25f));
  c.Fill(Disc(50, 50, 12), ink);
}
void Ticket(Canvas& c, Rgba ink) {
  // Two nested cuts take a half-round notch out of each short side.
  Shape body = Minus(Minus(Box(12, 28, 88, 72, 4), Disc(12, 50, 9)), Disc(88, 50, 9));
  c.Fill(body, ink);
  c.Fill(Line(64, 34, 64, 66, 1.5f), kWhite);
}
void Gem(Canvas& c, Rgba ink) {
  c.Fill(Polygon({{30, 24}, {70, 24}, {86, 42}, {50, 84}, {14, 42}}), ink);
  // The facets share the top five-sided outline: this lighter part covers the gem's upper section
  // down to its widest line at y = 42.
  c.Fill(Polygon({{30, 24}, {70, 24}, {86, 42}, {14, 42}}), Shade(ink, 1.25f));
}
void Envelope(Canvas& c, Rgba paper, Rgba ink) {
  c.Fill(Box(14, 26, 86, 74, 4), paper);
  c.Fill(Line(16, 29, 50, 54, 3), ink);
  c.Fill(Line(84, 29, 50, 54, 3), ink);
}
void Speaker(Canvas& c, Rgba ink) {
  c.Fill(Polygon({{18, 40}, {34, 40}, {54, 22}, {54, 78}, {34, 60}, {18, 60}}), ink);
  // Both rings are centred on the mouth of the horn; keeping only what lies right of x = 62 and x
  // = 66 turns them into arcs of sound.
  c.Fill(Within(Ring(54, 50, 16, 3), Box(62, 0, 100, 100)), ink);
  c.Fill(Within(Ring(54, 50, 28, 3), Box(66, 0, 100, 100)), ink);
}
void Runner(Canvas& c, Rgba ink) {
  c.Fill(Disc(58, 20, 9), ink);
  c.Fill(Line(54, 32, 46, 58, 5), ink);
  c.Fill(Line(52, 38, 68, 50, 4), ink);
  c.Fill(Line(52, 38, 34, 44, 4), ink);
  c.Fill(Line(46, 58, 62, 70, 4.5f), ink);
  c.Fill(Line(62, 70, 58, 86, 4.5f), ink);
  c.Fill(Line(46, 58, 34, 74, 4.5f), ink);
  c.Fill(Line(34, 74, 20, 72, 4.5f), ink);
}
void Book(Canvas& c, Rgba ink) {
  c.Fill(Polygon({{14, 26}, {48, 32}, {48, 82}, {14, 76}}), ink);
  c.Fill(Polygon({{86, 26}, {52, 32}, {52, 82}, {86, 76}}), ink);
}
void Shield(Canvas& c, Rgba ink) { c.Fill(Polygon({{18, 16}, {82, 16}, {82, 50}, {50, 88}, {18, 50}}), ink); }
void Waves(Canvas& c, Rgba ink) {
  for (const float y : {36.0f, 52.0f, 68.0f}) {
    // x takes the values 16, 33, 50 and 67. The clip keeps only the upper half of each ring and
    // only its own 17-pixel column, so neighbouring crests meet without overlapping.
    for (float x = 16; x < 84; x += 17) c.Fill(Within(Ring(x + 8.5f, y + 6, 9, 3), Box(x, 0, x + 17, y + 6)), ink);
  }
}
void Bicycle(Canvas& c, Rgba ink) {
  c.Fill(Ring(28, 62, 16, 3.5f), ink);
  c.Fill(Ring(72, 62, 16, 3.5f), ink);
  c.Fill(Line(28, 62, 44, 38, 3), ink);
  c.Fill(Line(44, 38, 66, 38, 3), ink);
  c.Fill(Line(66, 38, 72, 62, 3), ink);
  c.Fill(Line(44, 38, 52, 62, 3), ink);
  c.Fill(Line(52, 62, 66, 38, 3), ink);
}

using IconDraw = void (*)(Canvas&, Rgba);

// The tile goes first, as the glyph is painted over it. `draw` is a plain function pointer, so a
// lambda passed here cannot capture anything.
SpriteDrawing IconTile(Rgba tile, IconDraw draw, Rgba ink = kWhite) {
  Canvas c(kIcon, kIcon);
  Tile(c, tile);
  draw(c, ink);
  return c.Finish();
}

SpriteDrawing Bare(IconDraw draw, Rgba ink) {
  Canvas c(kIcon, kIcon);
  draw(c, ink);
  return c.Finish();
}

// The strip for the label is painted after the glyph and hides its lower part; an empty label
// leaves the whole glyph in sight. The label is read before the function returns, so a temporary
// string, such as ShortLabel's result, may be passed.
SpriteDrawing Labelled(Rgba tile, IconDraw draw, std::string_view label, Rgba ink = kWhite) {
  Canvas c(kIcon, kIcon);
  Tile(c, tile);
  draw(c, Shade(ink, 0.9f));
  if (!label.empty()) {
    c.Fill(Box(14, 70, 86, 94, 6), Shade(tile, 0.55f));
    // The strip is 72 pixels wide and the text may take 68. Three characters need 51 at this dot
    // size and keep it; five need 87, so their dots shrink to about 2.3 pixels.
    c.Write(label, 50, 82, 3, kWhite, 68);
  }
  return c.Finish();
}

// The corner radius of 22 is half the track's height of 44, which gives it half-round ends. The
// knob sits 26 pixels from the end it is switched to, so its centre lies on the centre of that
// end's curve.
SpriteDrawing Switch(bool on) {
  Canvas c(100, 56);
  c.Fill(Box(4, 6, 96, 50, 22), on ? kGreen : kGrey);
  c.Fill(Disc(on ? 74 : 26, 28, 18), kWhite);
  return c.Finish();
}

// Fakes a gradient with three fills: the bottom colour over the whole card, the top colour over
// the upper 45 percent, then a band of their average from 30 to 55 percent. At a height of 160 the
// band runs from 48 to 88 and hides the rounded lower corners of the top part, which end at 72.
SpriteDrawing Card(float width, float height, Rgba top, Rgba bottom, std::string_view label = {}) {
  Canvas c(static_cast<int>(width), static_cast<int>(height));
  c.Fill(Box(1, 1, width - 1, height - 1, 8), bottom);
  c.Fill(Box(1, 1, width - 1, height * 0.45f, 8), top);
  c.Fill(Box(1, height * 0.3f, width - 1, height * 0.55f),
         Rgba{(top.r + bottom.r) / 2, (top.g + bottom.g) / 2, (top.b + bottom.b) / 2});
  if (!label.empty()) c.Write(label, width / 2, height / 2, 4, Rgba{1, 1, 1, 0.85f}, width - 12);
  return c.Finish();
}

// ---- Flags: 90 by 60 pixels.

constexpr float kFlagW = 90;
// The flags below use fixed pixel positions made for 90 by 60, so a new size means redrawing them,
// not just changing these two constants.
constexpr float kFlagH = 60;

// Each band gets its weight's share of the flag; without weights all are equal. Weights of {2, 1,
// 1} across the height of 60 give bands of 30, 15 and 15. When weights are given there must be one
// for each colour, as w is indexed without a check.
void Bands(Canvas& c, std::initializer_list<Rgba> colors, bool vertical, std::initializer_list<float> weights = {}) {
  std::vector<float> w(weights);
  if (w.empty()) w.assign(colors.size(), 1);
  float total = 0;
  for (const float v : w) total += v;
  float at = 0;
  std::size_t i = 0;
  for (const Rgba& color : colors) {
    const float span = (vertical ? kFlagW : kFlagH) * w[i++] / total;
    // Each band reaches half a pixel into the next, which is painted over it. Without that, a
    // border in the middle of a pixel, such as 22.5, would let the background through; the last
    // band's excess falls outside the canvas.
    c.Fill(vertical ? Box(at, 0, at + span + 0.5f, kFlagH) : Box(0, at, kFlagW, at + span + 0.5f), color);
    at += span;
  }
}
void Stripes(Canvas& c, int count, Rgba first, Rgba second, float right = kFlagW) {
  // The height is usually a fraction, 6.67 pixels for nine stripes, so the stripes overlap by half
  // a pixel just as the bands do.
  const float h = kFlagH / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    c.Fill(Box(0, static_cast<float>(i) * h, right, static_cast<float>(i + 1) * h + 0.5f), i % 2 == 0 ? first : second);
  }
}
// The upright stands left of the middle, centred on x = 31. The inner cross is painted after both
// outer bars; otherwise the second outer bar would cut through it where they meet.
void NordicCross(Canvas& c, Rgba field, Rgba cross, std::optional<Rgba> inner = std::nullopt) {
  c.Fill(field);
  c.Fill(Box(24, 0, 38, kFlagH), cross);
  c.Fill(Box(0, 23, kFlagW, 37), cross);
  if (inner) {
    c.Fill(Box(28, 0, 34, kFlagH), *inner);
    c.Fill(Box(0, 27, kFlagW, 33), *inner);
  }
}
// Draws into the rectangle from the top left corner to (right, bottom), so it serves both as a
// whole flag and as the corner of another. All widths follow from the height: `unit` is 2 for the
// full 60 and 1 for a corner 30 high.
void UnionJack(Canvas& c, float right, float bottom) {
  const Shape area = Box(0, 0, right, bottom);
  const float unit = bottom / 30;
  c.Fill(area, kNavy);
  // The diagonals are strokes with round ends that would stick out of the rectangle, and in a
  // corner flag onto the field around it, so they are clipped to the area.
  c.Fill(Within(Line(0, 0, right, bottom, 3 * unit), area), kWhite);
  c.Fill(Within(Line(right, 0, 0, bottom, 3 * unit), area), kWhite);
  c.Fill(Within(Line(0, 0, right, bottom, 1.2f * unit), area), kRed);
  c.Fill(Within(Line(right, 0, 0, bottom, 1.2f * unit), area), kRed);
  // The upright cross comes after the diagonals so that it covers the point where they meet, white
  // first and then a narrower red that leaves a white border.
  c.Fill(Box(right / 2 - 5 * unit, 0, right / 2 + 5 * unit, bottom), kWhite);
  c.Fill(Box(0, bottom / 2 - 5 * unit, right, bottom / 2 + 5 * unit), kWhite);
  c.Fill(Box(right / 2 - 3 * unit, 0, right / 2 + 3 * unit, bottom), kRed);
  c.Fill(Box(0, bottom / 2 - 3 * unit, right, bottom / 2 + 3 * unit), kRed);
}
void Code(Canvas& c, std::string_view code, Rgba ink) { c.Write(code, kFlagW / 2, kFlagH / 2, 3.5f, ink); }

// The flags use these next to the general kWhite, kBlack, kNavy and kRed, so a change to one of
// those for the icons recolours flags too; UnionJack, for one, takes kNavy and kRed.
constexpr Rgba kFlagRed{0.80f, 0.10f, 0.15f};
constexpr Rgba kFlagBlue{0.0f, 0.22f, 0.58f};
constexpr Rgba kFlagGreen{0.0f, 0.55f, 0.27f};
constexpr Rgba kFlagYellow{1.0f, 0.80f, 0.0f};
constexpr Rgba kFlagOrange{1.0f, 0.55f, 0.15f};
constexpr Rgba kLightBlue{0.45f, 0.68f, 0.87f};

using FlagDraw = void (*)(Canvas&);
// FindFlag returns the first entry with a code, so a second one with the same code would never be
// drawn. The same list decides which codes RestFits accepts, so adding an entry here is enough to
// make a flag available.
struct FlagArt {
  std::string_view code;
  FlagDraw draw;
};

// The flags of the flag choice, by country code.
const FlagArt kFlags[] = {
    {"AR",
     [](Canvas& c) {
       Bands(c, {kLightBlue, kWhite, kLightBlue}, false);
       c.Fill(Disc(45, 30, 6), kFlagYellow);
     }},
    {"AU",
     [](Canvas& c) {
       c.Fill(kNavy);
       // The field has to be filled first, since UnionJack paints only the top left quarter.
       UnionJack(c, 45, 30);
       c.Fill(Star(22, 46, 8, 3.5f, 7), kWhite);
       for (const auto& [x, y] : {std::pair{70.0f, 14.0f}, {60.0f, 30.0f}, {78.0f, 27.0f}, {70.0f, 48.0f}}) {
         c.Fill(Star(x, y, 4.5f, 2, 7), kWhite);
       }
     }},
    {"AT",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kWhite, kFlagRed}, false);
     }},
    {"BE",
     [](Canvas& c) {
       Bands(c, {kBlack, kFlagYellow, kFlagRed}, true);
     }},
    {"BR",
     [](Canvas& c) {
       c.Fill(kFlagGreen);
       c.Fill(Polygon({{45, 6}, {84, 30}, {45, 54}, {6, 30}}), kFlagYellow);
       c.Fill(Disc(45, 30, 13), kFlagBlue);
     }},
    {"CA",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kWhite, kFlagRed}, true, {1, 2, 1});
       c.Fill(Star(45, 30, 15, 7, 5), kFlagRed);
       c.Fill(Box(44, 36, 46, 48), kFlagRed);
     }},
    {"CL",
     [](Canvas& c) {
       Bands(c, {kWhite, kFlagRed}, false);
       c.Fill(Box(0, 0, 30, 30), kFlagBlue);
       c.Fill(Star(15, 15, 8, 3.2f), kWhite);
     }},
    {"CN",
     [](Canvas& c) {
       c.Fill(kFlagRed);
       c.Fill(Star(16, 16, 9, 3.6f), kFlagYellow);
       for (const auto& [x, y] : {std::pair{30.0f, 6.0f}, {36.0f, 12.0f}, {36.0f, 21.0f}, {30.0f, 27.0f}}) {
         c.Fill(Star(x, y, 3, 1.2f), kFlagYellow);
       }
     }},
    {"CO",
     [](Canvas& c) {
       Bands(c, {kFlagYellow, kFlagBlue, kFlagRed}, false, {2, 1, 1});
     }},
    {"CZ",
     [](Canvas& c) {
       Bands(c, {kWhite, kFlagRed}, false);
       c.Fill(Polygon({{0, 0}, {45, 30}, {0, 60}}), kFlagBlue);
     }},
    {"DK", [](Canvas& c) { NordicCross(c, kFlagRed, kWhite); }},
    {"EC",
     [](Canvas& c) {
       Bands(c, {kFlagYellow, kFlagBlue, kFlagRed}, false, {2, 1, 1});
       c.Fill(Disc(45, 30, 7), Rgba{0.55f, 0.40f, 0.20f});
     }},
    {"FI", [](Canvas& c) { NordicCross(c, kWhite, kFlagBlue); }},
    {"FR",
     [](Canvas& c) {
       Bands(c, {kFlagBlue, kWhite, kFlagRed}, true);
     }},
    {"DE",
     [](Canvas& c) {
       Bands(c, {kBlack, kFlagRed, kFlagYellow}, false);
     }},
    {"GR",
     [](Canvas& c) {
       Stripes(c, 9, kFlagBlue, kWhite);
       // The corner is 33.3 pixels square, five of the nine stripes of 6.67, so its lower edge
       // meets a stripe's edge; the arms of the cross, from 13.3 to 20, are exactly as wide as the
       // third stripe.
       c.Fill(Box(0, 0, 33.3f, 33.3f), kFlagBlue);
       c.Fill(Box(13.3f, 0, 20, 33.3f), kWhite);
       c.Fill(Box(0, 13.3f, 33.3f, 20), kWhite);
     }},
    {"HU",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kWhite, kFlagGreen}, false);
     }},
    {"IN",
     [](Canvas& c) {
       Bands(c, {kFlagOrange, kWhite, kFlagGreen}, false);
       c.Fill(Ring(45, 30, 7, 1.2f), kNavy);
       c.Fill(Disc(45, 30, 1.5f), kNavy);
     }},
    {"ID",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kWhite}, false);
     }},
    {"IE",
     [](Canvas& c) {
       Bands(c, {kFlagGreen, kWhite, kFlagOrange}, true);
     }},
    {"IT",
     [](Canvas& c) {
       Bands(c, {kFlagGreen, kWhite, kFlagRed}, true);
     }},
    {"JP",
     [](Canvas& c) {
       c.Fill(kWhite);
       c.Fill(Disc(45, 30, 17), kFlagRed);
     }},
    {"MX",
     [](Canvas& c) {
       Bands(c, {kFlagGreen, kWhite, kFlagRed}, true);
       c.Fill(Disc(45, 30, 8), Rgba{0.55f, 0.40f, 0.20f});
     }},
    {"MA",
     [](Canvas& c) {
       c.Fill(kFlagRed);
       // Cutting a smaller star out of a larger one leaves only the outline.
       c.Fill(Minus(Star(45, 31, 17, 7), Star(45, 31, 13, 5)), kFlagGreen);
     }},
    {"NL",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kWhite, kFlagBlue}, false);
     }},
    {"NZ",
     [](Canvas& c) {
       c.Fill(kNavy);
       UnionJack(c, 45, 30);
       for (const auto& [x, y] : {std::pair{70.0f, 14.0f}, {60.0f, 30.0f}, {80.0f, 26.0f}, {70.0f, 48.0f}}) {
         c.Fill(Star(x, y, 5, 2.2f), kWhite);
         // The smaller red star on the white one leaves a thin white border.
         c.Fill(Star(x, y, 3.2f, 1.3f), kFlagRed);
       }
     }},
    {"NO", [](Canvas& c) { NordicCross(c, kFlagRed, kWhite, kNavy); }},
    {"PE",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kWhite, kFlagRed}, true);
     }},
    {"PL",
     [](Canvas& c) {
       Bands(c, {kWhite, kFlagRed}, false);
     }},
    {"PT",
     [](Canvas& c) {
       Bands(c, {kFlagGreen, kFlagRed}, true, {2, 3});
       c.Fill(Ring(36, 30, 10, 2), kFlagYellow);
       c.Fill(Rect(36, 30, 5, 6, 2), kWhite);
     }},
    {"RO",
     [](Canvas& c) {
       Bands(c, {kFlagBlue, kFlagYellow, kFlagRed}, true);
     }},
    {"RU",
     [](Canvas& c) {
       Bands(c, {kWhite, kFlagBlue, kFlagRed}, false);
     }},
    {"ZA",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kWhite, kFlagBlue}, false, {2, 1, 2});
       // Painted from the widest shape to the narrowest, each leaving a margin of the one before:
       // green on white, then yellow, then black. Another order would hide the inner ones.
       c.Fill(Polygon({{0, 0}, {10, 0}, {40, 24}, {90, 24}, {90, 36}, {40, 36}, {10, 60}, {0, 60}}), kWhite);
       c.Fill(Polygon({{0, 4}, {38, 27}, {90, 27}, {90, 33}, {38, 33}, {0, 56}}), kFlagGreen);
       c.Fill(Polygon({{0, 14}, {26, 30}, {0, 46}}), kFlagYellow);
       c.Fill(Polygon({{0, 18}, {20, 30}, {0, 42}}), kBlack);
     }},
    {"KR",
     [](Canvas& c) {
       c.Fill(kWhite);
       // The disc is first painted as two halves; then two discs of half its radius, side by side
       // on the dividing line, push red down on the left and blue up on the right, which bends the
       // line into a wave.
       c.Fill(Within(Disc(45, 30, 14), Box(0, 0, 90, 30)), kFlagRed);
       c.Fill(Within(Disc(45, 30, 14), Box(0, 30, 90, 60)), kFlagBlue);
       c.Fill(Disc(38, 30, 7), kFlagRed);
       c.Fill(Disc(52, 30, 7), kFlagBlue);
       for (const auto& [x, y] : {std::pair{16.0f, 12.0f}, {74.0f, 12.0f}, {16.0f, 48.0f}, {74.0f, 48.0f}}) {
         c.Fill(Rect(x, y, 6, 4), kBlack);
       }
     }},
    {"ES",
     [](Canvas& c) {
       Bands(c, {kFlagRed, kFlagYellow, kFlagRed}, false, {1, 2, 1});
     }},
    {"SE", [](Canvas& c) { NordicCross(c, kFlagBlue, kFlagYellow); }},
    {"CH",
     [](Canvas& c) {
       c.Fill(kFlagRed);
       c.Fill(Rect(45, 30, 4.5f, 15), kWhite);
       c.Fill(Rect(45, 30, 15, 4.5f), kWhite);
     }},
    {"TR",
     [](Canvas& c) {
       c.Fill(kFlagRed);
       // The disc cut out is smaller but shifted four pixels to the right, so it reaches x = 49,
       // past the outer disc's 48. That opens the crescent on the right.
       c.Fill(Minus(Disc(34, 30, 14), Disc(38, 30, 11)), kWhite);
       c.Fill(Star(55, 30, 7, 2.8f, 5, -0.3f), kWhite);
     }},
    {"UA",
     [](Canvas& c) {
       Bands(c, {kFlagBlue, kFlagYellow}, false);
     }},
    {"GB", [](Canvas& c) { UnionJack(c, kFlagW, kFlagH); }},
    {"US",
     [](Canvas& c) {
       Stripes(c, 13, kFlagRed, kWhite);
       // The corner's height of 32.3 is seven of the thirteen stripes, each about 4.6 pixels high.
       // The dots that follow come out as four rows of five, spaced to fit this box.
       c.Fill(Box(0, 0, 38, 32.3f), kNavy);
       for (float y = 5; y < 30; y += 6.5f) {
         for (float x = 5; x < 36; x += 7) c.Fill(Disc(x, y, 1.3f), kWhite);
       }
     }},
    {"UY",
     [](Canvas& c) {
       Stripes(c, 9, kWhite, kFlagBlue);
       c.Fill(Box(0, 0, 33.3f, 33.3f), kWhite);
       c.Fill(Star(16.6f, 16.6f, 11, 6, 8), kFlagYellow);
       c.Fill(Disc(16.6f, 16.6f, 5), kFlagYellow);
     }},
    {"VE",
     [](Canvas& c) {
       Bands(c, {kFlagYellow, kFlagBlue, kFlagRed}, false);
       for (int i = 0; i < 8; ++i) {
         // Spreads eight stars from 1.1 to 1.9 times pi; dividing by 7 puts one on each end. With
         // y downwards the sine is negative over this range, so the arc bulges upwards.
         const float angle = 3.14159265f * (1.1f + 0.8f * static_cast<float>(i) / 7);
         c.Fill(Star(45 + 14 * std::cos(angle), 34 + 14 * std::sin(angle), 2.5f, 1), kWhite);
       }
     }},
    {"VN",
     [](Canvas& c) {
       c.Fill(kFlagRed);
       c.Fill(Star(45, 31, 17, 6.5f), kFlagYellow);
     }},
};

// The match is exact and case matters: "GB" is found, "gb" is not. nullptr means the code is
// unknown, and RestFits depends on that answer.
const FlagArt* FindFlag(std::string_view code) {
  for (const FlagArt& flag : kFlags) {
    if (flag.code == code) return &flag;
  }
  return nullptr;
}

SpriteDrawing DrawFlag(const FlagArt& flag) {
  Canvas c(static_cast<int>(kFlagW), static_cast<int>(kFlagH));
  flag.draw(c);
  return c.Finish();
}

// A language's button: its code on a badge, as a language belongs to no one country.
SpriteDrawing LanguageBadge(std::string_view code) {
  Canvas c(static_cast<int>(kFlagW), static_cast<int>(kFlagH));
  // The hash depends on the case of the letters. The table passes the code in capitals, so "en" in
  // a path is coloured as "EN".
  const Rgba color = HueOf(code, 0.5f, 0.65f);
  c.Fill(Box(2, 2, kFlagW - 2, kFlagH - 2, 10), Shade(color, 0.7f));
  c.Fill(Box(4, 4, kFlagW - 4, kFlagH - 5, 9), color);
  Code(c, code, kWhite);
  return c.Finish();
}

// ---- The table of pictures.

// What the rest of a path after a folder's prefix may be.
enum class Rest { None, Digits, Name, FlagCode, LanguageCode, BonusSuffix };

// Decides whether an entry may draw a path, and the draw functions count on it: those for Digits
// call std::stoi and the one for FlagCode dereferences FindFlag's result without checking again.
// Loosening a case here means looking at those functions too.
bool RestFits(Rest rest, std::string_view text) {
  // An empty text does not pass, so a folder's bare prefix, such as "Kesu/Avatars/", has no
  // picture.
  auto all = [&](auto test) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [&](char c) { return test(static_cast<unsigned char>(c)); });
  };
  switch (rest) {
    case Rest::None:
      return text.empty();
    // A number of a few digits: a picture numbers its kinds, levels and items.
    case Rest::Digits:
      // The limit of six digits keeps the number, at most 999999, within what std::stoi can
      // return, so it does not throw.
      return text.size() <= 6 && all([](unsigned char c) { return std::isdigit(c) != 0; });
    case Rest::Name:
      // front() and back() are reached only after `all` has found the text not empty. A slash is
      // not among the accepted characters, so a name cannot lead into a deeper folder.
      return all([](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-' || c == ' '; }) &&
             text.front() != ' ' && text.back() != ' ';
    case Rest::FlagCode:
      return FindFlag(text) != nullptr;
    case Rest::LanguageCode:
      return text.size() == 2 && all([](unsigned char c) { return std::islower(c) != 0; });
    case Rest::BonusSuffix:
      // Accepts "2" as well as "_15", but not "_" alone. There is no limit on the digits because
      // the bonus entry only writes them and does not turn them into a number.
      return all([](unsigned char c) { return std::isdigit(c) != 0; }) ||
             (text.size() > 1 && text.front() == '_' && std::all_of(text.begin() + 1, text.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
              }));
  }
  return false;
}

// One rule of the table. `draw` gets the part of the sprite path after `path`, a view into the
// caller's text, so it must not be kept after the call. Being a plain function pointer, it takes
// only lambdas without captures.
struct ArtEntry {
  std::string_view path;  // the whole path, or a folder's prefix with `rest` after it
  Rest rest;
  SpriteDrawing (*draw)(std::string_view rest);
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A trial's or a training's art by the discipline its name tells ("icono natacion", "TrialCic",
// "Icono Swim", "TrainGym").
IconDraw TrialKind(std::string_view name) {
  const std::string lower = [&] {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }();
  // Looks for the marks anywhere in the name, not just at its start: "TrialCic" becomes "trialcic"
  // and matches "cic". Marks this short can turn up inside other words, so a new one should be
  // checked against the names in use.
  const auto names = [&lower](std::initializer_list<std::string_view> marks) {
    return std::ranges::any_of(marks,
                               [&lower](std::string_view mark) { return lower.find(mark) != std::string::npos; });
  };
  // The first group that matches wins, so the order of these lines decides for a name with marks
  // of two groups. A name with none, such as "combinadas", gets the stopwatch.
  if (names({"nat", "swim"})) return Waves;
  if (names({"cic", "cycl"})) return Bicycle;
  if (names({"run", "atle"})) return Runner;
  if (names({"gym"})) return Dumbbell;
  return Stopwatch;
}

// An attribute's art by the attribute its name tells ("Natacion2", "Fuerza2", "Cansancio"): the
// three disciplines as their trials are drawn, and a sign of its own for each other one.
IconDraw AttributeKind(std::string_view name) {
  // Pairs the start of an attribute's name with its glyph. Only the start is compared, so "Fuerza"
  // and "Fuerza2" share one; unlike in TrialKind, case matters.
  struct Sign {
    std::string_view prefix;
    IconDraw draw;
  };
  static constexpr Sign kSigns[] = {{"Fuerza", Dumbbell},
                                    {"Agilidad", RightArrow},
                                    {"Velocidad", Bolt},
                                    {"Resistencia", Heart},
                                    {"Cansancio", Hourglass}};
  for (const Sign& sign : kSigns) {
    if (name.starts_with(sign.prefix)) return sign.draw;
  }
  // "Natacion2" has no sign above and gets here, where "nat" gives it the waves. A name unknown to
  // both ends up with the stopwatch.
  return TrialKind(name);
}

// Two entries may share a path if their `rest` differs, as "Kesu/Lesion" does with None and
// Digits. The order of entries does not decide between a folder and a longer path inside it,
// because FindArt prefers the longer one.
const ArtEntry kArt[] = {
    // The menu bar.
    {"Kesu/Menu/HomeButton", Rest::None, [](std::string_view) { return IconTile(kBlue, House); }},
    {"Kesu/Menu/PlayerButton", Rest::None,
     [](std::string_view) { return IconTile(kBlue, [](Canvas& c, Rgba i) { Person(c, i); }); }},
    {"Kesu/Menu/PruebasButton", Rest::None, [](std::string_view) { return IconTile(kBlue, Stopwatch); }},
    {"Kesu/Menu/TrainButton", Rest::None, [](std::string_view) { return IconTile(kBlue, Dumbbell); }},
    {"Kesu/Menu/UpgradeButton", Rest::None, [](std::string_view) { return IconTile(kBlue, UpArrow); }},
    {"Kesu/Menu/RankButton", Rest::None, [](std::string_view) { return IconTile(kBlue, Podium); }},
    {"Kesu/Menu/FriendButton", Rest::None,
     [](std::string_view) {
       return IconTile(kBlue, [](Canvas& c, Rgba i) {
         // The figure behind is darker and painted first, so the one in front covers it where they
         // overlap.
         Person(c, Shade(i, 0.8f), 36, 0.8f);
         Person(c, i, 62, 0.8f);
       });
     }},
    {"Kesu/Menu/StoreButton", Rest::None, [](std::string_view) { return IconTile(kBlue, Bag); }},
    {"Kesu/Menu/SupleButton", Rest::None, [](std::string_view) { return IconTile(kBlue, Bottle); }},
    // The top bar, the options and their switches.
    {"Kesu/Options", Rest::None, [](std::string_view) { return IconTile(kGrey, Gear); }},
    {"Kesu/Audio", Rest::None, [](std::string_view) { return IconTile(kPurple, Speaker); }},
    {"Kesu/Notifications", Rest::None, [](std::string_view) { return IconTile(kOrange, Bell); }},
    {"Kesu/News", Rest::None,
     [](std::string_view) { return IconTile(kSky, [](Canvas& c, Rgba i) { Document(c, i, kSky); }); }},
    {"Kesu/Help", Rest::None,
     [](std::string_view) { return IconTile(kGreen, [](Canvas& c, Rgba i) { c.Write("?", 50, 50, 9, i); }); }},
    {"Kesu/Log", Rest::None,
     [](std::string_view) { return IconTile(kGrey, [](Canvas& c, Rgba i) { Document(c, i, kInk); }); }},
    {"Kesu/Cerrar", Rest::None, [](std::string_view) { return IconTile(kRed, Cross); }},
    {"Kesu/Interruptor-ON-B", Rest::None, [](std::string_view) { return Switch(true); }},
    {"Kesu/Interruptor-Off-B", Rest::None, [](std::string_view) { return Switch(false); }},
    // The login screen.
    {"Kesu/PlayGames", Rest::None, [](std::string_view) { return IconTile(kGreen, Play); }},
    {"Kesu/Mail", Rest::None,
     [](std::string_view) { return IconTile(kSky, [](Canvas& c, Rgba i) { Envelope(c, i, kSky); }); }},
    {"Kesu/Loading/Runner", Rest::None, [](std::string_view) { return Bare(Runner, kWhite); }},
    {"Kesu/Waiter", Rest::None, [](std::string_view) { return Bare(Hourglass, kWhite); }},
    // Currencies and what the header counts.
    {"Kesu/Money", Rest::None,
     [](std::string_view) { return Bare([](Canvas& c, Rgba i) { Coin(c, i, "$"); }, kGold); }},
    {"Kesu/Moneda-clubes", Rest::None,
     [](std::string_view) {
       // An IconDraw has room for a colour only, so the lambda fixes the letter on the coin.
       // Letter and colour are all that tell the coins apart.
       return Bare([](Canvas& c, Rgba i) { Coin(c, i, "C"); }, Rgba{0.75f, 0.45f, 0.85f});
     }},
    {"Kesu/Moneda-azul", Rest::None,
     [](std::string_view) {
       return Bare([](Canvas& c, Rgba i) { Coin(c, i, "B"); }, Rgba{0.35f, 0.60f, 0.95f});
     }},
    {"Kesu/Exp", Rest::None, [](std::string_view) { return Bare(StarIcon, kYellow); }},
    {"Kesu/Botones/Billete", Rest::None, [](std::string_view) { return Bare(Banknote, kGreen); }},
    {"Kesu/Botones/Tickets", Rest::None, [](std::string_view) { return Bare(Ticket, kOrange); }},
    {"Kesu/Botones/Gema", Rest::None,
     [](std::string_view) {
       return Bare(Gem, Rgba{0.25f, 0.75f, 0.85f});
     }},
    {"Kesu/Botones/Energia", Rest::None, [](std::string_view) { return IconTile(kGreen, Bolt, kYellow); }},
    {"Kesu/Botones/Energia-PRO", Rest::None, [](std::string_view) { return IconTile(kPurple, Bolt, kYellow); }},
    // Buttons of the home screen.
    {"Kesu/Botones/Bonus", Rest::None, [](std::string_view) { return IconTile(kOrange, StarIcon); }},
    {"Kesu/Botones/Bonus", Rest::BonusSuffix,
     [](std::string_view rest) {
       // Drops the underscore, so "_15" and "15" are both labelled "15".
       std::string label;
       for (const char c : rest) {
         if (c != '_') label += c;
       }
       return Labelled(kOrange, StarIcon, label);
     }},
    {"Kesu/Botones/Noti", Rest::None, [](std::string_view) { return IconTile(kRed, Bell); }},
    // The mailbox's envelopes: an unopened mail stands out.
    {"Kesu/Botones/Icono-Sobre-Cerrado", Rest::None, [](std::string_view) { return IconTile(kOrange, Book); }},
    {"Kesu/Botones/Icono-Sobre-Abierto", Rest::None, [](std::string_view) { return IconTile(kSky, Book); }},
    {"Kesu/Botones/Regalo", Rest::None,
     [](std::string_view) { return Bare([](Canvas& c, Rgba i) { Gift(c, i, kYellow); }, kRed); }},
    {"Kesu/Botones/Start", Rest::None, [](std::string_view) { return IconTile(kGreen, Play); }},
    {"Kesu/Botones/Tutorial", Rest::None, [](std::string_view) { return IconTile(kSky, Book); }},
    {"Kesu/Botones/Inventario", Rest::None,
     [](std::string_view) { return IconTile(kOrange, [](Canvas& c, Rgba i) { Bag(c, i); }); }},
    {"Kesu/Botones/Info", Rest::None, [](std::string_view) { return IconTile(kBlue, Magnifier); }},
    {"Kesu/Video", Rest::None, [](std::string_view) { return IconTile(kRed, Play); }},
    {"Kesu/AdPlayer", Rest::None, [](std::string_view) { return IconTile(kInk, Play); }},
    {"Kesu/Banner", Rest::None,
     [](std::string_view) {
       Canvas c(320, 50);
       c.Fill(Box(1, 1, 319, 49, 6), kInk);
       c.Write("AD", 160, 25, 4, kYellow);
       return c.Finish();
     }},
    {"Kesu/Lesion", Rest::None,
     [](std::string_view) {
       Canvas c(kIcon, kIcon);
       c.Fill(Disc(50, 50, 40), kWhite);
       c.Fill(Rect(50, 50, 9, 28, 2), kRed);
       c.Fill(Rect(50, 50, 28, 9, 2), kRed);
       return c.Finish();
     }},
    {"Kesu/Lesion", Rest::Digits,
     [](std::string_view rest) {
       // An injury by its kind: the cross in a colour of its own, the kind below it.
       Canvas c(kIcon, kIcon);
       const Rgba colors[] = {kRed, kOrange, kPurple, kBlue, kGreen};
       // RestFits has let through only one to six digits, so the number is valid and not negative.
       // The five colours repeat: kind 7 leaves 2 and is purple. The number written below tells
       // apart kinds with the same colour.
       const Rgba color = colors[static_cast<std::size_t>(std::stoi(std::string(rest))) % std::size(colors)];
       c.Fill(Disc(50, 50, 40), kWhite);
       c.Fill(Rect(50, 42, 7, 22, 2), color);
       c.Fill(Rect(50, 42, 22, 7, 2), color);
       c.Write(rest, 50, 75, 2.5f, color);
       return c.Finish();
     }},
    {"Kesu/SeekClub", Rest::None, [](std::string_view) { return IconTile(kSky, Magnifier); }},
    {"Kesu/Thanks", Rest::None, [](std::string_view) { return Bare(Heart, kRed); }},
    {"Kesu/Tienda/Supporter", Rest::None,
     [](std::string_view) {
       return IconTile(kPurple, Heart, Rgba{1, 0.6f, 0.75f});
     }},
    {"Kesu/Tienda/Filtros/Azar", Rest::None,
     [](std::string_view) { return Bare([](Canvas& c, Rgba i) { Dice(c, i, kInk); }, kWhite); }},
    // Prizes, items and the daily rewards.
    {"Kesu/Reward", Rest::Digits,
     [](std::string_view rest) {
       const Rgba colors[] = {kRed, kBlue, kGreen, kPurple};
       // Here four colours take turns, so reward 6 leaves 2 and is green.
       const Rgba box = colors[static_cast<std::size_t>(std::stoi(std::string(rest))) % 4];
       Canvas c(kIcon, kIcon);
       Gift(c, box, kYellow);
       c.Write(rest, 50, 64, 3, kWhite);
       return c.Finish();
     }},
    {"Kesu/Items/Item", Rest::None, [](std::string_view) { return Labelled(kGrey, Bottle, {}); }},
    {"Kesu/Items/Item", Rest::Digits, [](std::string_view rest) { return Labelled(HueOf(rest), Bottle, rest); }},
    // Tabs, rows and the panels' backgrounds.
    {"Kesu/Tabs/Fondo-TabActiva", Rest::None, [](std::string_view) { return Card(120, 56, Shade(kSky, 1.1f), kBlue); }},
    {"Kesu/Tabs/Fondo-TabInactiva", Rest::None,
     [](std::string_view) { return Card(120, 56, kGrey, Shade(kGrey, 0.7f)); }},
    {"Kesu/Tutorial/RowBackground", Rest::None,
     [](std::string_view) {
       return Card(240, 60, Rgba{0.30f, 0.34f, 0.44f}, Rgba{0.22f, 0.25f, 0.33f});
     }},
    {"Kesu/Tutorial/Next", Rest::None, [](std::string_view) { return IconTile(kGreen, RightArrow); }},
    {"Kesu/Backgrounds/", Rest::Name,
     [](std::string_view rest) {
       const Rgba hue = HueOf(rest, 0.35f, 0.45f);
       return Card(90, 160, Shade(hue, 1.2f), Shade(hue, 0.7f));
     }},
    // Folders whose pictures the game data names: a picture of the folder's kind, tinted by
    // the name, with the name's short label.
    {"Kesu/Avatars/", Rest::Name,
     [](std::string_view rest) {
       Canvas c(kIcon, kIcon);
       c.Fill(Disc(50, 50, 46), HueOf(rest, 0.35f, 0.55f));
       // Hashing the name with a suffix gives the figure a hue chosen apart from the disc's, yet
       // still fixed for that name.
       Person(c, HueOf(std::string(rest) + "skin", 0.35f, 0.90f));
       c.Write(ShortLabel(rest), 50, 88, 2.2f, kWhite, 60);
       return c.Finish();
     }},
    {"Kesu/Flags/", Rest::FlagCode, [](std::string_view rest) { return DrawFlag(*FindFlag(rest)); }},
    {"Kesu/Flags/Lang_", Rest::LanguageCode, [](std::string_view rest) { return LanguageBadge(Upper(rest)); }},
    {"Kesu/Liga/", Rest::Digits,
     [](std::string_view rest) {
       Canvas c(kIcon, kIcon);
       const Rgba metals[] = {Rgba{0.72f, 0.45f, 0.20f}, Rgba{0.75f, 0.75f, 0.80f}, kGold, Rgba{0.55f, 0.85f, 0.95f},
                              kPurple};
       const std::size_t level = static_cast<std::size_t>(std::stoi(std::string(rest)));
       // Levels count from 1 and the metals from 0: level 3 takes index 2, gold. Level 0 is tested
       // first because subtracting 1 from an unsigned zero would wrap to a huge index and pick the
       // last metal; levels above 5 do share that last one.
       Shield(c, metals[std::min(level > 0 ? level - 1 : 0, std::size(metals) - 1)]);
       c.Write(rest, 50, 46, 5, kWhite, 50);
       return c.Finish();
     }},
    {"Kesu/Attr/", Rest::Name,
     [](std::string_view rest) { return IconTile(HueOf(rest, 0.5f, 0.6f), AttributeKind(rest)); }},
    // The training list's favourites: a row's switch (a star, filled when on) and the tab.
    {"Kesu/Cuadros/FavOn", Rest::None, [](std::string_view) { return IconTile(kGold, StarIcon); }},
    {"Kesu/Cuadros/FavOff", Rest::None,
     [](std::string_view) {
       // The same star as the one for "on" with a smaller one cut out of it, so the switch changes
       // from outline to filled without moving.
       return IconTile(kGrey, [](Canvas& c, Rgba i) { c.Fill(Minus(Star(50, 53, 36, 15), Star(50, 53, 26, 10)), i); });
     }},
    {"Kesu/Cuadros/Favoritos", Rest::None,
     [](std::string_view) {
       return IconTile(kGold, [](Canvas& c, Rgba i) {
         c.Fill(Star(36, 40, 22, 9), i);
         c.Fill(Star(64, 64, 22, 9), i);
       });
     }},
    {"Kesu/Cuadros/", Rest::Name,
     [](std::string_view rest) { return IconTile(HueOf(rest, 0.5f, 0.6f), TrialKind(rest)); }},
    // The events' medals (prestige), cups (level), the club cups (whole and half) and the
    // calendar's discipline icons.
    {"Kesu/icono medalla", Rest::None, [](std::string_view) { return IconTile(kGold, StarIcon); }},
    {"Kesu/Copa", Rest::None, [](std::string_view) { return IconTile(kBlue, Shield); }},
    {"Kesu/CopaQ", Rest::None, [](std::string_view) { return IconTile(kGold, Shield); }},
    {"Kesu/CopaM", Rest::None, [](std::string_view) { return IconTile(kGrey, Shield); }},
    {"Kesu/Botones/Rango", Rest::Digits,
     [](std::string_view rest) { return Labelled(HueOf(rest, 0.5f, 0.6f), Shield, std::string(rest)); }},
    {"Kesu/Swim-cuadro2", Rest::None, [](std::string_view) { return IconTile(kSky, TrialKind("natacion")); }},
    {"Kesu/Cycling-cuadro2", Rest::None, [](std::string_view) { return IconTile(kOrange, TrialKind("ciclismo")); }},
    {"Kesu/Running-cuadro2", Rest::None, [](std::string_view) { return IconTile(kGreen, TrialKind("atletismo")); }},
    {"Kesu/Combinadas-cuadro2", Rest::None,
     [](std::string_view) { return IconTile(kPurple, TrialKind("combinadas")); }},
    {"Kesu/Eventos/", Rest::Name,
     [](std::string_view rest) { return Labelled(HueOf(rest, 0.5f, 0.6f), TrialKind(rest), ShortLabel(rest)); }},
    {"Kesu/Iconos/", Rest::Name,
     [](std::string_view rest) { return IconTile(HueOf(rest, 0.5f, 0.6f), TrialKind(rest)); }},
    {"Kesu/Equip/EquipBg", Rest::Digits,
     [](std::string_view rest) { return Card(100, 100, Shade(HueOf(rest), 1.15f), Shade(HueOf(rest), 0.75f)); }},
    {"Kesu/Equip/", Rest::Name,
     [](std::string_view rest) {
       return Labelled(
           HueOf(rest, 0.45f, 0.6f), [](Canvas& c, Rgba i) { Bag(c, i); }, ShortLabel(rest));
     }},
    {"Kesu/Empleados/", Rest::Name,
     [](std::string_view rest) {
       return Labelled(
           HueOf(rest, 0.45f, 0.6f), [](Canvas& c, Rgba i) { Person(c, i, 50, 0.8f); }, ShortLabel(rest));
     }},
};

// The entry for a sprite and the rest of its path: the whole path first, then the longest
// folder prefix whose rest fits.
const ArtEntry* FindArt(std::string_view sprite, std::string_view& rest) {
  // More than one entry can fit: "Kesu/Equip/EquipBg3" suits both "Kesu/Equip/" with a name and
  // "Kesu/Equip/EquipBg" with digits. The longer path wins, so it is drawn as a card and not as a
  // labelled bag.
  const ArtEntry* best = nullptr;
  for (const ArtEntry& entry : kArt) {
    if (!sprite.starts_with(entry.path)) continue;
    const std::string_view tail = sprite.substr(entry.path.size());
    // An entry that starts the same but does not fit is passed over, and the search goes on;
    // "Kesu/CopaQ" goes past "Kesu/Copa" this way, as that entry allows nothing after its path.
    if (!RestFits(entry.rest, tail)) continue;
    if (best == nullptr || entry.path.size() > best->path.size() || (entry.rest == Rest::None && tail.empty())) {
      best = &entry;
      // Set only together with `best`, so when nothing is found the caller's `rest` stays as it
      // was.
      rest = tail;
      // None fits only when nothing is left over, so the whole sprite has matched and no entry
      // could match more of it.
      if (entry.rest == Rest::None) break;
    }
  }
  return best;
}

}  // namespace

// Only looks the path up and draws nothing, so it costs far less than DrawSpriteArt. It says yes
// for exactly those paths for which DrawSpriteArt returns a picture.
bool HasSpriteArt(std::string_view sprite) {
  std::string_view rest;
  return FindArt(sprite, rest) != nullptr;
}

// Draws anew on each call and stores nothing, so a caller that shows a sprite often should keep
// the result. A path without an entry gives nullopt, not a blank picture.
std::optional<SpriteDrawing> DrawSpriteArt(std::string_view sprite) {
  std::string_view rest;
  const ArtEntry* entry = FindArt(sprite, rest);
  if (entry == nullptr) return std::nullopt;
  return entry->draw(rest);
}

}  // namespace tri

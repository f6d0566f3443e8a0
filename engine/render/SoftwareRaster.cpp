#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

#include <cstring>

namespace engine {
namespace {

// Corners snap to a sixteenth of a pixel; edge tests in these units are exact integers.
constexpr int kSubBits = 4;
constexpr std::int64_t kSub = 1 << kSubBits;

// x / 255 rounded, for x up to 255 * 255 * 2.
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// `source` (straight alpha, 0xAARRGGBB) over `dst`, as SDL's blend mode BLEND does.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    const std::uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF, da = dst >> 24;
    return ((a + Div255(da * ia)) << 24) | (Div255(r * a + dr * ia) << 16) | (Div255(g * a + dg * ia) << 8) |
           Div255(b * a + db * ia);
}

// A texel (0xAARRGGBB) times the tint, blended over `dst`.
inline std::uint32_t BlendTexel(std::uint32_t dst, std::uint32_t texel, std::uint32_t r, std::uint32_t g,
                                std::uint32_t b, std::uint32_t a) {
    return Blend(dst, Div255(((texel >> 16) & 0xFF) * r), Div255(((texel >> 8) & 0xFF) * g), Div255((texel & 0xFF) * b),
                 Div255((texel >> 24) * a));
}

// The texel nearest to a texel position, the edges repeated outside.
inline std::uint32_t TexelAt(const SoftwareRaster::Texture& texture, float u, float v) {
    const int tx = std::clamp(static_cast<int>(std::floor(u)), 0, texture.width - 1);
    const int ty = std::clamp(static_cast<int>(std::floor(v)), 0, texture.height - 1);
    return texture.texels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture.width) + static_cast<std::size_t>(tx)];
}

// A texture's spans go four pixels at a time, a channel a 16-bit lane (blue, green, red, alpha: the
// bytes of ARGB8888 in memory); spans of one colour and of white textures eight at a time (below,
// by Load8). The span functions are built twice, for AVX2 and for any x86-64, and the
// loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZINTRA_SPAN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZINTRA_SPAN_CLONES
#endif
#define ZINTRA_SPAN_INLINE inline __attribute__((always_inline))
// The wide vectors never cross a call (their helpers are always inlined), so how a call would pass
// them does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

typedef std::uint8_t Pixels4 __attribute__((vector_size(16)));
typedef std::uint16_t Channels4 __attribute__((vector_size(32)));
typedef std::uint64_t Pixels4Wide __attribute__((vector_size(32)));

ZINTRA_SPAN_INLINE Channels4 Load4(const std::uint32_t* p) {
    Pixels4 bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return __builtin_convertvector(bytes, Channels4);
}

// Every lane is a byte's value again after the blend, so narrowing keeps it.
ZINTRA_SPAN_INLINE void Store4(std::uint32_t* p, Channels4 channels) {
    const Pixels4 bytes = __builtin_convertvector(channels, Pixels4);
    std::memcpy(p, &bytes, sizeof bytes);
}

// (x + 128) / 255 rounded as Div255 does, lane by lane (x up to 255 * 255).
template <class V>
ZINTRA_SPAN_INLINE V Div255Lanes(V x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// `source` (255 in its alpha lanes) over `dst` by `alpha` (each pixel's alpha in its four lanes), as
// Blend does: (s * a + d * (255 - a)) / 255 rounded. The sum stays below 2^16.
ZINTRA_SPAN_INLINE Channels4 Over(Channels4 source, Channels4 alpha, Channels4 dst) {
    return Div255Lanes(source * alpha + dst * (255 - alpha));
}

// A pixel's four lanes are one 64-bit lane: `x` in its low 16 bits copied to all four.
ZINTRA_SPAN_INLINE Channels4 FourTimes(Pixels4Wide x) {
    x |= x << 16;
    return reinterpret_cast<Channels4>(x | x << 32);
}

// Each pixel's lane 3 (its alpha) in all four of its lanes.
ZINTRA_SPAN_INLINE Channels4 SpreadAlpha(Channels4 c) { return FourTimes(reinterpret_cast<Pixels4Wide>(c) >> 48); }

ZINTRA_SPAN_INLINE Channels4 Repeat(std::uint16_t b, std::uint16_t g, std::uint16_t r, std::uint16_t a) {
    return Channels4{b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a};
}

// Runs `group(pixels, real)` over the span `N` pixels at a time; the last few go through a copy, so
// nothing past the span is touched (`real` says how many of the group are the span's).
template <int N, class Group>
ZINTRA_SPAN_INLINE void ByGroups(std::uint32_t* p, int count, Group group) {
    for (; count >= N; count -= N, p += N) group(p, N);
    if (count > 0) {
        std::uint32_t out[N] = {};
        std::copy(p, p + count, out);
        group(out, count);
        std::copy(out, out + count, p);
    }
}

// One colour over many pixels goes eight pixels at a time, their channels in two vectors of 16-bit
// lanes taken straight from the pixels' words: blue and red (the bytes of 0x00FF00FF), and green
// and alpha (the same, a byte higher).
typedef std::uint32_t Pixels8 __attribute__((vector_size(32)));
typedef std::uint16_t Lanes16 __attribute__((vector_size(32)));

struct Split8 {
    Lanes16 blueRed, greenAlpha;
};

ZINTRA_SPAN_INLINE Split8 Load8(const std::uint32_t* p) {
    Pixels8 pixels;
    std::memcpy(&pixels, p, sizeof pixels);
    return {reinterpret_cast<Lanes16>(pixels & 0x00FF00FFu), reinterpret_cast<Lanes16>((pixels >> 8) & 0x00FF00FFu)};
}

// Every lane is a byte's value again after the blend.
ZINTRA_SPAN_INLINE void Store8(std::uint32_t* p, Lanes16 blueRed, Lanes16 greenAlpha) {
    const Pixels8 pixels = reinterpret_cast<Pixels8>(blueRed) | (reinterpret_cast<Pixels8>(greenAlpha) << 8);
    std::memcpy(p, &pixels, sizeof pixels);
}

// A pixel's two lanes from its own value.
ZINTRA_SPAN_INLINE Lanes16 Pair(std::uint16_t low, std::uint16_t high) {
    const std::uint32_t both = low | std::uint32_t{high} << 16;
    return reinterpret_cast<Lanes16>(Pixels8{both, both, both, both, both, both, both, both});
}

// ByGroups of eight for a blend that leaves the pixels of a group past its `real` ones as they
// are: the last one to seven go in place with the pixels after them when those lie before `limit`
// (null: never), and come back the same.
template <class Eight>
ZINTRA_SPAN_INLINE void ByEightInPlace(std::uint32_t* p, int count, const std::uint32_t* limit, Eight eight) {
    for (; count >= 8; count -= 8, p += 8) eight(p, 8);
    if (count > 0 && limit && p + 8 <= limit) eight(p, count);
    else if (count > 0) ByGroups<8>(p, count, eight);
}

// `count` pixels of one opaque colour: long spans (a background) write a wide vector at a time.
ZINTRA_SPAN_CLONES
void FillLongSpan(std::uint32_t* p, int count, std::uint32_t pixel) { std::fill(p, p + count, pixel); }

inline void FillSpan(std::uint32_t* p, int count, std::uint32_t pixel) {
    if (count >= 64) FillLongSpan(p, count, pixel);
    else std::fill(p, p + count, pixel);
}

// A span of pixels: the first one and how many.
struct Span {
    std::uint32_t* p;
    int count;
};

// Spans of one colour blended over: each channel becomes (s + d * (255 - a)) / 255, where s is the
// colour times its alpha (255 times alpha for the alpha channel), as Blend does. The colour is set
// up once for them all. `limit` is the end of the target's pixels, or null.
ZINTRA_SPAN_CLONES
void BlendSpans(const Span* spans, int spanCount, const std::uint32_t* limit, std::uint32_t r, std::uint32_t g,
                std::uint32_t b, std::uint32_t a) {
    const Lanes16 blueRed = Pair(static_cast<std::uint16_t>(b * a), static_cast<std::uint16_t>(r * a));
    const Lanes16 greenAlpha = Pair(static_cast<std::uint16_t>(g * a), static_cast<std::uint16_t>(255 * a));
    const auto inverse = static_cast<std::uint16_t>(255 - a);
    const auto blend = [&](std::uint32_t* at, int real) {
        const Split8 d = Load8(at);
        if (real == 8) {
            Store8(at, Div255Lanes(blueRed + d.blueRed * inverse), Div255Lanes(greenAlpha + d.greenAlpha * inverse));
            return;
        }
        // The pixels past the span keep their channels.
        typedef std::int32_t Lanes8 __attribute__((vector_size(32)));
        const Lanes8 past = Lanes8{0, 1, 2, 3, 4, 5, 6, 7} >= real;
        const Lanes16 keep = reinterpret_cast<Lanes16>(past);
        Store8(at, (Div255Lanes(blueRed + d.blueRed * inverse) & ~keep) | (d.blueRed & keep),
               (Div255Lanes(greenAlpha + d.greenAlpha * inverse) & ~keep) | (d.greenAlpha & keep));
    };
    for (const Span* span = spans; span != spans + spanCount; ++span) ByEightInPlace(span->p, span->count, limit, blend);
}

// A polygon's spans of one colour, blended a batch at a time.
class BlendBatch {
public:
    BlendBatch(SDL_Color colour, const std::uint32_t* limit) : colour_(colour), limit_(limit) {}
    ~BlendBatch() { Flush(); }
    BlendBatch(const BlendBatch&) = delete;
    BlendBatch& operator=(const BlendBatch&) = delete;

    void Add(std::uint32_t* p, int count) {
        spans_[size_++] = Span{p, count};
        if (size_ == kSpans) Flush();
    }
    void Flush() {
        if (size_ > 0) BlendSpans(spans_, size_, limit_, colour_.r, colour_.g, colour_.b, colour_.a);
        size_ = 0;
    }

private:
    static constexpr int kSpans = 32;
    SDL_Color colour_;
    const std::uint32_t* limit_;
    Span spans_[kSpans];
    int size_ = 0;
};

// `count` pixels of a texture row in one tint; `u` and `v` are texel positions in 16.16 fixed point,
// every one inside the texture.
ZINTRA_SPAN_CLONES
void TextureSpan(std::uint32_t* p, int count, const SoftwareRaster::Texture& texture, std::int32_t u, std::int32_t du,
                 std::int32_t v, std::int32_t dv, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t* texels = texture.texels;
    const auto width = static_cast<std::size_t>(texture.width);
    const Channels4 tint = Repeat(static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(g),
                                  static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(a));
    const Channels4 alphaLanes = Repeat(0, 0, 0, 0xFFFF), opaque = Repeat(0, 0, 0, 255);
    ByGroups<4>(p, count, [&](std::uint32_t* at, int real) {
        std::uint32_t texel[4] = {};
        for (int i = 0; i < real; ++i) {
            texel[i] = texels[(static_cast<std::uint32_t>(v) >> 16) * width + (static_cast<std::uint32_t>(u) >> 16)];
            u += du;
            v += dv;
        }
        // The tinted texel; its alpha spread over its pixel, and the source with 255 for alpha.
        const Channels4 s = Div255Lanes(Load4(texel) * tint);
        Store4(at, Over((s & ~alphaLanes) | opaque, SpreadAlpha(s), Load4(at)));
    });
}

// One past the target's last pixel.
inline const std::uint32_t* End(const SoftwareRaster::Target& target) {
    return target.pixels + static_cast<std::ptrdiff_t>(target.height - 1) * target.stride + target.width;
}

// A row of a white texture's span: `count` pixels from `p`, the first one's texel position `u`, `v`
// (16.16 fixed point, as for TextureSpan).
struct CoverageRow {
    std::uint32_t* p;
    int count;
    std::int32_t u, v;
};

// A white texture's pixels in one tint: its colour (255 for alpha) in the two lanes' order, and its alpha.
struct CoverageTint {
    Lanes16 blueRed, greenAlpha;
    std::uint16_t alpha;
    CoverageTint(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
        : blueRed(Pair(static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(r))),
          greenAlpha(Pair(static_cast<std::uint16_t>(g), 255)),
          alpha(static_cast<std::uint16_t>(a)) {}
};

// Eight pixels of a white texture in the tint's colour by eight coverage bytes (the first pixel's
// lowest) times the tint's alpha: (s * a + d * (255 - a)) / 255 rounded, as Blend does.
ZINTRA_SPAN_INLINE void BlendCoverage8(std::uint32_t* at, std::uint64_t alphas, const CoverageTint& tint) {
    // Corners of round shapes are often wholly clear.
    if (alphas == 0) return;
    // Each pixel's coverage byte into both its lanes: the eight bytes in every quarter of the
    // vector, so that each half picks its four pixels' bytes from its own half.
    typedef std::uint64_t Quarters __attribute__((vector_size(32)));
    typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));
    const Quarters everywhere = {alphas, alphas, alphas, alphas};
    constexpr Bytes32 kSpread = {0,  32, 0,  32, 1,  32, 1,  32, 2,  32, 2,  32, 3,  32, 3,  32,
                                 20, 32, 20, 32, 21, 32, 21, 32, 22, 32, 22, 32, 23, 32, 23, 32};
    const Lanes16 coverage =
        reinterpret_cast<Lanes16>(__builtin_shuffle(reinterpret_cast<Bytes32>(everywhere), Bytes32{}, kSpread));
    const Lanes16 alpha = Div255Lanes(coverage * tint.alpha);
    const Lanes16 inverse = 255 - alpha;
    const Split8 d = Load8(at);
    Store8(at, Div255Lanes(tint.blueRed * alpha + d.blueRed * inverse),
           Div255Lanes(tint.greenAlpha * alpha + d.greenAlpha * inverse));
}

// The white texture's rows (one polygon's, or a single span): its alphas times the tint's, blended
// in the tint's colour, every row stepping by `du` and `dv` a pixel. The tint is set up once for them all.
ZINTRA_SPAN_CLONES
void CoverageRows(const CoverageRow* rows, int rowCount, const SoftwareRaster::Texture& texture, std::int32_t du,
                  std::int32_t dv, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const auto width = static_cast<std::size_t>(texture.width);
    const CoverageTint tint(r, g, b, a);
    for (const CoverageRow* row = rows; row != rows + rowCount; ++row) {
        std::int32_t u = row->u, v = row->v;
        if (dv == 0) {
            // The span runs along one row of the texture.
            const std::uint8_t* texels = texture.coverage + static_cast<std::size_t>(v >> 16) * width;
            ByGroups<8>(row->p, row->count, [&](std::uint32_t* at, int real) {
                std::uint64_t alphas = 0;
                for (int i = 0; i < real; ++i, u += du) alphas |= std::uint64_t{texels[static_cast<std::uint32_t>(u) >> 16]} << (8 * i);
                BlendCoverage8(at, alphas, tint);
            });
            continue;
        }
        const std::uint8_t* coverageTexels = texture.coverage;
        ByGroups<8>(row->p, row->count, [&](std::uint32_t* at, int real) {
            std::uint64_t alphas = 0;
            for (int i = 0; i < real; ++i, u += du, v += dv)
                alphas |= std::uint64_t{coverageTexels[(static_cast<std::uint32_t>(v) >> 16) * width + (static_cast<std::uint32_t>(u) >> 16)]}
                          << (8 * i);
            BlendCoverage8(at, alphas, tint);
        });
    }
}

// A row of a white texture over an upright rectangle: its first pixel and the texel row it reads.
struct UprightRow {
    std::uint32_t* p;
    const std::uint8_t* texels;
};

// Rows of `count` pixels that read the same texel columns (`columns`, one a pixel), each in its own
// texel row: the white texture's alphas times the tint's, blended in the tint's colour, as CoverageRows
// does. `limit` is the end of the target's pixels.
ZINTRA_SPAN_CLONES
void UprightCoverageRows(const UprightRow* rows, int rowCount, const std::uint16_t* columns, int count,
                         const std::uint32_t* limit, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const CoverageTint tint(r, g, b, a);
    for (const UprightRow* row = rows; row != rows + rowCount; ++row) {
        const std::uint8_t* texels = row->texels;
        const std::uint16_t* column = columns;
        // Texels past the span count as clear, so the pixels after it keep their colour.
        ByEightInPlace(row->p, count, limit, [&](std::uint32_t* at, int real) {
            std::uint64_t alphas = 0;
            for (int i = 0; i < real; ++i) alphas |= std::uint64_t{texels[column[i]]} << (8 * i);
            column += 8;
            BlendCoverage8(at, alphas, tint);
        });
    }
}

// floor(n / d) for d > 0: a double's quotient, corrected exactly (the numerators stay far below 2^53).
inline std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) / static_cast<double>(d));
    std::int64_t r = n - q * d;
    while (r < 0) --q, r += d;
    while (r >= d) ++q, r -= d;
    return q;
}

// floor(n(y) / d) for n growing by `dn` a row, stepped without dividing (d > 0).
struct FloorStepper {
    std::int64_t q = 0, r = 0, d = 1, dq = 0, dr = 0;
    void Start(std::int64_t n, std::int64_t dn, std::int64_t divisor) {
        d = divisor;
        q = FloorDiv(n, d);
        r = n - q * d;
        // Upright edges do not move along the rows.
        dq = dn == 0 ? 0 : FloorDiv(dn, d);
        dr = dn - dq * d;
    }
    // Without a branch: whether the remainder carries over changes from row to row unforeseeably.
    void Next() {
        q += dq;
        r += dr;
        const std::int64_t carry = r >= d;
        q += carry;
        r -= d & -carry;
    }
};

struct Point {
    std::int64_t x, y;
};

inline bool SameBytes(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A sloped edge's limit on each row: the first pixel at or right of it (a left edge), or the last
// at or left of it (a right edge).
struct Edge {
    bool left = false;
    // -1 for a left edge, 0 for a right one: Limit's sign without a branch.
    std::int64_t flip = 0;
    FloorStepper step;

    // The edge from a to b of a triangle turning so that its inside tests positive, from row `y`.
    // The edge test at pixel x of the row is c + k * x >= 0, with k never 0 here.
    void Start(Point a, Point b, std::int64_t y) {
        const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
        // Top and left edges own the pixel centres on them.
        const bool topLeft = dy < 0;
        const std::int64_t py = y * kSub + kSub / 2;
        const std::int64_t c = dx * (py - a.y) - dy * (kSub / 2 - a.x) - (topLeft ? 0 : 1);
        const std::int64_t k = -dy * kSub;
        // Left: x >= ceil(-c / k) = -floor(c / k). Right: x <= floor(c / -k).
        left = k > 0;
        flip = left ? -1 : 0;
        step.Start(c, dx * kSub, left ? k : -k);
    }
    std::int64_t Limit() const { return (step.q ^ flip) - flip; }
};

// The corners of the triangles as SDL's geometry takes them: pixels with rows from the top, byte
// colours, texture points with rows from the top.
class SdlCorners {
public:
    explicit SdlCorners(std::span<const SDL_Vertex> vertices) : v_(vertices.data()), size_(vertices.size()) {}
    std::size_t Size() const { return size_; }
    float X(std::size_t i) const { return v_[i].position.x; }
    float Y(std::size_t i) const { return v_[i].position.y; }
    SDL_Color Colour(std::size_t i) const { return v_[i].color; }
    float U(std::size_t i) const { return v_[i].tex_coord.x; }
    float V(std::size_t i) const { return v_[i].tex_coord.y; }
    bool SameColour(std::size_t i, std::size_t j) const { return SameBytes(v_[i].color, v_[j].color); }
    // The same corner, bit for bit (stricter than equal floats, which only makes fewer fans): the
    // position in one word, the colour and the texture point's x in another, its y in a third.
    bool Same(std::size_t i, std::size_t j) const {
        static_assert(sizeof(SDL_Vertex) == 20);
        const auto bits = [](const SDL_Vertex& v, std::uint64_t& first, std::uint64_t& second, std::uint32_t& last) {
            std::memcpy(&first, &v, 8);
            std::memcpy(&second, reinterpret_cast<const char*>(&v) + 8, 8);
            std::memcpy(&last, reinterpret_cast<const char*>(&v) + 16, 4);
        };
        std::uint64_t a0, a1, b0, b1;
        std::uint32_t a2, b2;
        bits(v_[i], a0, a1, a2);
        bits(v_[j], b0, b1, b2);
        return ((a0 ^ b0) | (a1 ^ b1) | (a2 ^ b2)) == 0;
    }

private:
    const SDL_Vertex* v_;
    std::size_t size_;
};

// The draw list's corners, read as their SDL vertices would be: rows and texture rows turned to
// run from the top of a target `height` pixels high, colours in bytes. Two corners or colours are
// the same when their SDL vertices would be.
class ListCorners {
public:
    ListCorners(std::span<const Vertex2D> vertices, int height)
        : v_(vertices.data()), size_(vertices.size()), height_(static_cast<float>(height)) {}
    std::size_t Size() const { return size_; }
    float X(std::size_t i) const { return v_[i].position.x; }
    float Y(std::size_t i) const { return height_ - v_[i].position.y; }
    SDL_Color Colour(std::size_t i) const { return BytesOf(v_[i].color); }
    float U(std::size_t i) const { return v_[i].uv.x; }
    float V(std::size_t i) const { return 1 - v_[i].uv.y; }
    bool SameColour(std::size_t i, std::size_t j) const {
        return SameBits(v_[i].color, v_[j].color) || SameBytes(Colour(i), Colour(j));
    }
    bool Same(std::size_t i, std::size_t j) const {
        if (SameBits(v_[i], v_[j])) return true;
        // Different floats can still make the same SDL vertex.
        return SameBits(X(i), X(j)) && SameBits(Y(i), Y(j)) && SameBits(U(i), U(j)) && SameBits(V(i), V(j)) &&
               SameBytes(Colour(i), Colour(j));
    }

private:
    static SDL_Color BytesOf(const Color& c) {
        return {ColourByte(c.r), ColourByte(c.g), ColourByte(c.b), ColourByte(c.a)};
    }
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    const Vertex2D* v_;
    std::size_t size_;
    float height_;
};

// A corner to the nearest sixteenth of a pixel.
template <class Corners>
inline Point Snap(const Corners& v, std::size_t i) {
    const auto round = [](float f) { return static_cast<std::int64_t>(f + (f < 0 ? -0.5f : 0.5f)); };
    return Point{round(v.X(i) * kSub), round(v.Y(i) * kSub)};
}

// Far beyond any target (or not a number): nothing of it would show, and its corners would not snap.
template <class Corners>
inline bool Far(const Corners& v, std::size_t i) {
    constexpr float kFar = 1e6f;
    return !(std::fabs(v.X(i)) < kFar && std::fabs(v.Y(i)) < kFar);
}

// The first row whose pixel centres lie at or below `y` (sixteenths of a pixel).
inline std::int64_t RowAtOrBelow(std::int64_t y) { return (y - kSub / 2 + kSub - 1) >> kSubBits; }

// A value across the triangle: at pixel centre (x, y) it is at + dx * x + dy * y.
struct Plane {
    float at = 0, dx = 0, dy = 0;
    float At(float x, float y) const { return at + dx * x + dy * y; }
};

struct Setup {
    float x0, y0, ex1, ey1, ex2, ey2, inverseArea;
    Plane Of(float a0, float a1, float a2) const {
        Plane p;
        p.dx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) * inverseArea;
        p.dy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) * inverseArea;
        p.at = a0 - p.dx * x0 - p.dy * y0;
        return p;
    }
};

// The planes' frame for a triangle of snapped corners; `area` is twice its signed area in sixteenths squared.
Setup SetupOf(Point p0, Point p1, Point p2, std::int64_t area) {
    constexpr float kPixel = 1.0f / kSub;
    return {static_cast<float>(p0.x) * kPixel - 0.5f,
            static_cast<float>(p0.y) * kPixel - 0.5f,
            static_cast<float>(p1.x - p0.x) * kPixel,
            static_cast<float>(p1.y - p0.y) * kPixel,
            static_cast<float>(p2.x - p0.x) * kPixel,
            static_cast<float>(p2.y - p0.y) * kPixel,
            static_cast<float>(kSub * kSub) / static_cast<float>(area)};
}

// How spans are written: one colour, or a texture in one tint along its texel planes.
struct Paint {
    SDL_Color colour{};
    const SoftwareRaster::Texture* texture = nullptr;
    // Texel positions at pixel centres.
    Plane u, v;
};

inline std::uint32_t ToByte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// 16.16 fixed point.
constexpr float kOne = 65536.0f;

// What a texture's spans take from the paint, the same for each of them: the texel steps from one
// pixel of a row to the next and the texel positions the fast path stays below, in 16.16 fixed point.
struct TexelSteps {
    std::int32_t u = 0, v = 0;
    float maxU = 0, maxV = 0;
    TexelSteps() = default;
    explicit TexelSteps(const Paint& paint)
        : u(static_cast<std::int32_t>(paint.u.dx * kOne)),
          v(static_cast<std::int32_t>(paint.v.dx * kOne)),
          // The margin covers the float products' rounding.
          maxU(static_cast<float>(paint.texture->width) * kOne - 64),
          maxV(static_cast<float>(paint.texture->height) * kOne - 64) {}
};

// The texel position along `plane` of the first of `count` pixels from (fx, fy) in 16.16 fixed
// point, when the first and the last of them lie from 0 to below `limit`.
inline bool FixedTexel(const Plane& plane, float limit, float fx, float fy, int count, std::int32_t& fixed) {
    const float at = plane.At(fx, fy), last = at + plane.dx * static_cast<float>(count - 1);
    // Stepping truncates towards zero, so the texels between stay between these two.
    const auto inside = [limit](float x) { return x >= 0 && x < limit; };
    if (!(inside(at * kOne) && inside(last * kOne))) return false;
    fixed = static_cast<std::int32_t>(at * kOne);
    return true;
}

// The texel position of pixel `begin` of row `y` in 16.16 fixed point, when the span of `count`
// pixels from it takes the fast path: its first and last texels lie inside the texture.
bool FixedTexels(const Paint& paint, const TexelSteps& steps, std::int64_t begin, int count, std::int64_t y,
                 std::int32_t& fixedU, std::int32_t& fixedV) {
    const auto fx = static_cast<float>(begin), fy = static_cast<float>(y);
    return FixedTexel(paint.u, steps.maxU, fx, fy, count, fixedU) && FixedTexel(paint.v, steps.maxV, fx, fy, count, fixedV);
}

// A texture's span texel by texel, each looked up with the edges repeated outside.
void ClampedTextureSpan(const Paint& paint, std::uint32_t* row, std::int64_t begin, std::int64_t end, std::int64_t y) {
    const SDL_Color c = paint.colour;
    const auto fx = static_cast<float>(begin), fy = static_cast<float>(y);
    float u = paint.u.At(fx, fy), v = paint.v.At(fx, fy);
    for (std::int64_t x = begin; x < end; ++x) {
        row[x] = BlendTexel(row[x], TexelAt(*paint.texture, u, v), c.r, c.g, c.b, c.a);
        u += paint.u.dx, v += paint.v.dx;
    }
}

// The pixel of an opaque colour.
inline std::uint32_t OpaquePixel(SDL_Color c) { return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// Writes pixels `begin` to `end` of row `y`: one colour copied when opaque and blended otherwise, or the tinted texture.
void PaintSpan(const Paint& paint, std::uint32_t* row, std::int64_t begin, std::int64_t end, std::int64_t y) {
    const SDL_Color c = paint.colour;
    const int count = static_cast<int>(end - begin);
    if (!paint.texture) {
        if (c.a == 255) FillSpan(row + begin, count, OpaquePixel(c));
        else {
            const Span span{row + begin, count};
            BlendSpans(&span, 1, nullptr, c.r, c.g, c.b, c.a);
        }
        return;
    }
    const TexelSteps steps(paint);
    std::int32_t fixedU, fixedV;
    if (!FixedTexels(paint, steps, begin, count, y, fixedU, fixedV)) {
        ClampedTextureSpan(paint, row, begin, end, y);
        return;
    }
    if (paint.texture->coverage) {
        const CoverageRow span{row + begin, count, fixedU, fixedV};
        CoverageRows(&span, 1, *paint.texture, steps.u, steps.v, c.r, c.g, c.b, c.a);
    } else {
        TextureSpan(row + begin, count, *paint.texture, fixedU, steps.u, fixedV, steps.v, c.r, c.g, c.b, c.a);
    }
}

// A white texture's rows gathered over a run of a polygon, drawn together when the batch is full or
// the polygon ends. Made for any paint (it is on the stack of every polygon), used only for a white texture.
class CoverageBatch {
public:
    explicit CoverageBatch(const Paint& paint)
        : paint_(paint), steps_(paint.texture ? TexelSteps(paint) : TexelSteps()) {}
    ~CoverageBatch() { Flush(); }
    CoverageBatch(const CoverageBatch&) = delete;
    CoverageBatch& operator=(const CoverageBatch&) = delete;

    void Add(std::uint32_t* row, std::int64_t begin, std::int64_t end, std::int64_t y) {
        const int count = static_cast<int>(end - begin);
        std::int32_t fixedU, fixedV;
        if (!FixedTexels(paint_, steps_, begin, count, y, fixedU, fixedV)) {
            ClampedTextureSpan(paint_, row, begin, end, y);
            return;
        }
        rows_[size_++] = CoverageRow{row + begin, count, fixedU, fixedV};
        if (size_ == kRows) Flush();
    }
    void Flush() {
        if (size_ == 0) return;
        const SDL_Color c = paint_.colour;
        CoverageRows(rows_, size_, *paint_.texture, steps_.u, steps_.v, c.r, c.g, c.b, c.a);
        size_ = 0;
    }

private:
    // A particle's rows, about; taller polygons go in several batches.
    static constexpr int kRows = 16;
    const Paint& paint_;
    const TexelSteps steps_;
    CoverageRow rows_[kRows];
    int size_ = 0;
};

// A white texture over an upright rectangle, as FillPolygon would fill it: every row spans the same
// columns, and with the texture upright too (its u along the rows, its v down the columns), every
// row reads the same texel columns, so they are found once and a row only picks its texel row.
// False (nothing drawn) when the rectangle or its texture is not upright. `q` turns as FillPolygon's
// corners do.
bool FillUprightCoverage(const SoftwareRaster::Target& target, const SoftwareRaster::Clip& clip, const Point* q,
                         const Paint& paint) {
    if (paint.u.dy != 0 || paint.v.dx != 0 || paint.texture->width > 65536) return false;
    // Every edge upright or level; the two upright ones bound the rows. A rectangle is convex and
    // goes down once, which FillPolygon would check.
    Edge left, right;
    int sides = 0;
    std::int64_t minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 0; i < 4; ++i) {
        const Point a = q[i], b = q[(i + 1) & 3];
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
        if (a.y == b.y) continue;
        if (a.x != b.x) return false;
        Edge edge;
        // An upright edge's limit is the same on every row.
        edge.Start(a, b, 0);
        (edge.left ? left : right) = edge;
        sides |= edge.left ? 1 : 2;
    }
    if (sides != 3) return false;
    // The rows and columns FillPolygon would find.
    const std::int64_t colBegin = std::max<std::int64_t>(clip.x0, (minX - kSub / 2) >> kSubBits);
    const std::int64_t colEnd = std::min<std::int64_t>(clip.x1, ((maxX - kSub / 2) >> kSubBits) + 1);
    const std::int64_t rowTop = std::max<std::int64_t>(clip.y0, RowAtOrBelow(minY));
    const std::int64_t rowBottom = std::min<std::int64_t>(clip.y1, RowAtOrBelow(maxY));
    if (colBegin >= colEnd || rowTop >= rowBottom) return true;
    // Upright edges keep their limits from row to row.
    const std::int64_t x0 = std::max(colBegin, left.Limit()), x1 = std::min(colEnd - 1, right.Limit());
    if (x0 > x1) return true;
    constexpr int kMaxColumns = 512;
    const int count = static_cast<int>(x1 - x0 + 1);
    if (count > kMaxColumns) return false;
    const TexelSteps steps(paint);
    const SoftwareRaster::Texture& texture = *paint.texture;
    const SDL_Color c = paint.colour;
    // u is the same down the columns (u.dy is 0), so the rows' texel columns are checked and found
    // once; when they leave the texture, the rows go the general way.
    const auto fx = static_cast<float>(x0);
    std::int32_t fixedU;
    if (!FixedTexel(paint.u, steps.maxU, fx, static_cast<float>(rowTop), count, fixedU)) return false;
    std::uint16_t columns[kMaxColumns];
    for (int i = 0; i < count; ++i, fixedU += steps.u) columns[i] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(fixedU) >> 16);
    const std::uint32_t* limit = End(target);
    constexpr int kRows = 16;
    UprightRow rows[kRows];
    int size = 0;
    const auto flush = [&] {
        if (size > 0) UprightCoverageRows(rows, size, columns, count, limit, c.r, c.g, c.b, c.a);
        size = 0;
    };
    // Each row's v as FixedTexel finds it, the part along the row (v.dx is 0) added once; the span's
    // last texel has the first one's v.
    const float alongV = paint.v.at + paint.v.dx * fx;
    for (std::int64_t y = rowTop; y < rowBottom; ++y) {
        std::uint32_t* row = target.pixels + y * target.stride;
        const float v = (alongV + paint.v.dy * static_cast<float>(y)) * kOne;
        if (!(v >= 0 && v < steps.maxV)) {
            ClampedTextureSpan(paint, row, x0, x1 + 1, y);
            continue;
        }
        const auto fixedV = static_cast<std::int32_t>(v);
        rows[size++] = UprightRow{row + x0, texture.coverage + static_cast<std::size_t>(fixedV >> 16) * static_cast<std::size_t>(texture.width)};
        if (size == kRows) flush();
    }
    flush();
    return true;
}

// The longest polygon we fill in one go; longer fans go triangle by triangle.
constexpr int kMaxPolygon = 96;

// Fills a convex polygon, exactly as the triangles of a fan over it would be filled;
// false (nothing drawn) when the corners, once snapped, are not convex. The corners may be turned
// round in place.
bool FillPolygon(const SoftwareRaster::Target& target, const SoftwareRaster::Clip& clip, Point* corners, int count,
                 const Paint& paint) {
    // Turning the way the edge tests take as inside, every corner turning the same way.
    const auto after = [count](int i) { return i + 1 == count ? 0 : i + 1; };
    std::int64_t area = 0;
    for (int i = 0; i < count; ++i) {
        const Point a = corners[i], b = corners[after(i)];
        area += a.x * b.y - a.y * b.x;
    }
    if (area == 0) return true;
    if (area < 0) std::reverse(corners, corners + count);
    const Point* q = corners;
    const bool white = paint.texture && paint.texture->coverage;
    if (count == 4 && white && FillUprightCoverage(target, clip, q, paint)) return true;
    int top = 0, bottom = 0, turnsY = 0;
    std::int64_t minX = q[0].x, maxX = q[0].x;
    for (int i = 0; i < count; ++i) {
        const int j = after(i);
        const Point a = q[i], b = q[j], c = q[after(j)];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < 0) return false;
        if (a.y < q[top].y) top = i;
        if (a.y > q[bottom].y) bottom = i;
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        // The outline goes down once and up once.
        const std::int64_t d1 = b.y - a.y, d2 = c.y - b.y;
        if ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) ++turnsY;
    }
    if (turnsY > 2) return false;
    const std::int64_t colBegin = std::max<std::int64_t>(clip.x0, (minX - kSub / 2) >> kSubBits);
    const std::int64_t colEnd = std::min<std::int64_t>(clip.x1, ((maxX - kSub / 2) >> kSubBits) + 1);
    const std::int64_t rowTop = std::max<std::int64_t>(clip.y0, RowAtOrBelow(q[top].y));
    const std::int64_t rowBottom = std::min<std::int64_t>(clip.y1, RowAtOrBelow(q[bottom].y));
    if (colBegin >= colEnd || rowTop >= rowBottom) return true;

    // Two chains down from the top corner: one forwards, one backwards; each row is bounded by the
    // edge of each chain whose rows it lies in.
    struct Chain {
        int at;      // the corner the current edge starts from, going down
        int step;    // +1 forwards, -1 backwards
        std::int64_t until = 0;  // the first row below the current edge
        Edge edge;
    };
    Chain chains[2] = {{top, 1}, {top, -1}};
    const auto next = [count](int i, int step) {
        i += step;
        return i == count ? 0 : i < 0 ? count - 1 : i;
    };
    const auto advance = [&](Chain& c, std::int64_t row) {
        // Past every edge that ends above this row; flat edges own no rows.
        while (c.at != bottom) {
            const int to = next(c.at, c.step);
            const std::int64_t end = RowAtOrBelow(q[to].y);
            if (end > row) {
                if (c.step > 0) c.edge.Start(q[c.at], q[to], row);
                else c.edge.Start(q[to], q[c.at], row);
                c.until = end;
                return;
            }
            c.at = to;
        }
        c.until = rowBottom;
    };
    advance(chains[0], rowTop);
    advance(chains[1], rowTop);
    CoverageBatch coverage(paint);
    BlendBatch blended(paint.colour, End(target));
    // The rows go in runs over which neither chain changes its edge.
    for (std::int64_t y = rowTop; y < rowBottom;) {
        for (Chain& c : chains)
            if (y >= c.until) {
                c.at = next(c.at, c.step);
                advance(c, y);
            }
        const std::int64_t until = std::min({chains[0].until, chains[1].until, rowBottom});
        Edge& first = chains[0].edge;
        Edge& second = chains[1].edge;
        if (first.left != second.left) {
            // The usual run: one edge bounds the rows on the left, the other on the right.
            Edge& left = first.left ? first : second;
            Edge& right = first.left ? second : first;
            // `write(row, begin, end, y)` for each row's span; the paint's kind is chosen once for them.
            const auto run = [&](auto&& write) {
                for (; y < until; ++y) {
                    const std::int64_t x0 = std::max(colBegin, left.Limit()), x1 = std::min(colEnd - 1, right.Limit());
                    left.step.Next();
                    right.step.Next();
                    if (x0 <= x1) write(target.pixels + y * target.stride, x0, x1 + 1, y);
                }
            };
            const SDL_Color c = paint.colour;
            if (white) {
                // A white texture's rows go to its batch, drawn a batch at a time.
                run([&](std::uint32_t* row, std::int64_t begin, std::int64_t end, std::int64_t at) { coverage.Add(row, begin, end, at); });
            } else if (paint.texture) {
                run([&](std::uint32_t* row, std::int64_t begin, std::int64_t end, std::int64_t at) { PaintSpan(paint, row, begin, end, at); });
            } else if (c.a == 255) {
                const std::uint32_t opaque = OpaquePixel(c);
                run([&](std::uint32_t* row, std::int64_t begin, std::int64_t end, std::int64_t) {
                    FillSpan(row + begin, static_cast<int>(end - begin), opaque);
                });
            } else {
                run([&](std::uint32_t* row, std::int64_t begin, std::int64_t end, std::int64_t) {
                    blended.Add(row + begin, static_cast<int>(end - begin));
                });
            }
            continue;
        }
        for (; y < until; ++y) {
            std::int64_t x0 = colBegin, x1 = colEnd - 1;
            for (Chain& c : chains) {
                if (c.edge.left) x0 = std::max(x0, c.edge.Limit());
                else x1 = std::min(x1, c.edge.Limit());
                c.edge.step.Next();
            }
            if (x0 <= x1) PaintSpan(paint, target.pixels + y * target.stride, x0, x1 + 1, y);
        }
    }
    return true;
}

// The texel planes of the quad of two triangles (a, b, c) and (a, c, d) from vertex `first` when one
// plane maps all four corners to their texture points (to a hundredth of a texel); `snapped` holds
// the four corners a, b, c, d snapped.
template <class Corners>
bool EvenTexture(const Corners& v, std::size_t first, const Point* snapped, const SoftwareRaster::Texture& texture,
                 Paint& paint) {
    const std::size_t a = first, b = first + 1, c = first + 2, d = first + 5;
    const Point pa = snapped[0], pb = snapped[1], pc = snapped[2], pd = snapped[3];
    const std::int64_t area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
    if (area == 0) return false;
    const Setup setup = SetupOf(pa, pb, pc, area);
    const auto plane = [&](float ta, float tb, float tc, int size) {
        const auto f = static_cast<float>(size);
        return setup.Of(ta * f, tb * f, tc * f);
    };
    paint.texture = &texture;
    paint.u = plane(v.U(a), v.U(b), v.U(c), texture.width);
    paint.v = plane(v.V(a), v.V(b), v.V(c), texture.height);
    constexpr float kPixel = 1.0f / kSub;
    const float dx = static_cast<float>(pd.x) * kPixel - 0.5f, dy = static_cast<float>(pd.y) * kPixel - 0.5f;
    constexpr float kSlack = 0.01f;
    return std::fabs(paint.u.At(dx, dy) - v.U(d) * static_cast<float>(texture.width)) < kSlack &&
           std::fabs(paint.v.At(dx, dy) - v.V(d) * static_cast<float>(texture.height)) < kSlack;
}

template <class Corners>
void FillTriangle(const SoftwareRaster::Target& target, const SoftwareRaster::Clip& clip, const Corners& v,
                  std::size_t v0, std::size_t v1, std::size_t v2, const SoftwareRaster::Texture* texture) {
    if (Far(v, v0) || Far(v, v1) || Far(v, v2)) return;
    Point p0 = Snap(v, v0), p1 = Snap(v, v1), p2 = Snap(v, v2);
    std::int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p1, p2);
        std::swap(v1, v2);
        area = -area;
    }
    const std::int64_t minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    // Columns whose pixel centres can lie inside.
    const std::int64_t colBegin = std::max<std::int64_t>(clip.x0, (minX - kSub / 2) >> kSubBits);
    const std::int64_t colEnd = std::min<std::int64_t>(clip.x1, ((maxX - kSub / 2) >> kSubBits) + 1);
    if (colBegin >= colEnd) return;
    // The corners from the top; the long edge runs from the first to the last, the two short ones
    // meet at the middle corner. Edges keep the triangle's turning direction.
    const Point corners[3] = {p0, p1, p2};
    int top = 0, bottom = 0;
    for (int i = 1; i < 3; ++i) {
        if (corners[i].y < corners[top].y) top = i;
        if (corners[i].y >= corners[bottom].y) bottom = i;
    }
    if (top == bottom) return;
    const int middle = 3 - top - bottom;
    const auto edgeStart = [&](Edge& e, int from, int to, std::int64_t row) {
        // Triangle order is 0 -> 1 -> 2 -> 0: the edge between two corners runs forwards from one of them.
        if ((from + 1) % 3 == to) e.Start(corners[from], corners[to], row);
        else e.Start(corners[to], corners[from], row);
    };
    // Rows whose pixel centres lie from the top corner down to, not at, the bottom one: a flat top
    // edge owns its row, a flat bottom edge does not.
    const std::int64_t rowTop = std::max<std::int64_t>(clip.y0, RowAtOrBelow(corners[top].y));
    const std::int64_t rowMiddle = std::clamp<std::int64_t>(RowAtOrBelow(corners[middle].y), rowTop, clip.y1);
    const std::int64_t rowBottom = std::min<std::int64_t>(clip.y1, RowAtOrBelow(corners[bottom].y));
    if (rowTop >= rowBottom) return;
    Edge longEdge, shortEdge;
    edgeStart(longEdge, top, bottom, rowTop);
    if (rowTop < rowMiddle) edgeStart(shortEdge, top, middle, rowTop);

    const SDL_Color c0 = v.Colour(v0), c1 = v.Colour(v1), c2 = v.Colour(v2);
    // One colour over the whole triangle: a flat fill, or a texture in one tint.
    const bool tinted = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                        c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    const bool flat = !texture && tinted;
    if (flat && c0.a == 0) return;

    // Colour and texture planes in pixels, sampled at pixel centres.
    const Setup setup = SetupOf(p0, p1, p2, area);
    const auto texels = [&](float a0, float a1, float a2, int size) {
        const auto f = static_cast<float>(size);
        return setup.Of(a0 * f, a1 * f, a2 * f);
    };
    Paint paint;
    paint.colour = c0;
    if (texture) {
        paint.texture = texture;
        paint.u = texels(v.U(v0), v.U(v1), v.U(v2), texture->width);
        paint.v = texels(v.V(v0), v.V(v1), v.V(v2), texture->height);
    }
    Plane pr, pg, pb, pa;
    if (!tinted) {
        pr = setup.Of(c0.r, c1.r, c2.r);
        pg = setup.Of(c0.g, c1.g, c2.g);
        pb = setup.Of(c0.b, c1.b, c2.b);
        pa = setup.Of(c0.a, c1.a, c2.a);
    }

    for (std::int64_t y = rowTop; y < rowBottom; ++y) {
        if (y == rowMiddle) edgeStart(shortEdge, middle, bottom, y);
        const std::int64_t across = longEdge.Limit(), along = shortEdge.Limit();
        std::int64_t x0 = longEdge.left ? across : along, x1 = longEdge.left ? along : across;
        longEdge.step.Next();
        shortEdge.step.Next();
        x0 = std::max(x0, colBegin);
        x1 = std::min(x1, colEnd - 1);
        if (x0 > x1) continue;
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
        if (tinted) {
            PaintSpan(paint, row, x0, x1 + 1, y);
            continue;
        }
        // Colours that change across the triangle, with or without a texture.
        const auto fx = static_cast<float>(x0), fy = static_cast<float>(y);
        float r = pr.At(fx, fy), g = pg.At(fx, fy), b = pb.At(fx, fy), a = pa.At(fx, fy);
        float u = paint.u.At(fx, fy), tv = paint.v.At(fx, fy);
        for (std::int64_t x = x0; x <= x1; ++x) {
            if (texture) row[x] = BlendTexel(row[x], TexelAt(*texture, u, tv), ToByte(r), ToByte(g), ToByte(b), ToByte(a));
            else if (const std::uint32_t ba = ToByte(a); ba != 0) row[x] = Blend(row[x], ToByte(r), ToByte(g), ToByte(b), ba);
            r += pr.dx, g += pg.dx, b += pb.dx, a += pa.dx, u += paint.u.dx, tv += paint.v.dx;
        }
    }
}

// Fills the triangles from vertex `first` that fan out of one corner in one colour, each starting
// at the end of the one before (as shapes and quads are cut), as the polygon they cover, when they
// make one that can go so; returns how many triangles that took, or 0 when they are to go one by one.
template <class Corners>
std::size_t FillFan(const SoftwareRaster::Target& target, const SoftwareRaster::Clip& clip, const Corners& v,
                    std::size_t first, const SoftwareRaster::Texture* texture) {
    const std::size_t available = (v.Size() - first) / 3;
    if (available < 2) return 0;
    if (!v.SameColour(first + 1, first) || !v.SameColour(first + 2, first) || Far(v, first) || Far(v, first + 1) ||
        Far(v, first + 2))
        return 0;
    // The outline as it is found: the hub, then the rim (each triangle's second corner, then the
    // last one's third). Every triangle turns one way, so the fan covers its outline once and
    // nothing else.
    Point outline[kMaxPolygon + 1];
    const Point hub = Snap(v, first);
    Point* const rim = outline + 1;
    rim[0] = Snap(v, first + 1);
    rim[1] = Snap(v, first + 2);
    const auto turn = [&hub](Point a, Point b) { return (a.x - hub.x) * (b.y - hub.y) - (a.y - hub.y) * (b.x - hub.x); };
    const std::int64_t firstTurn = turn(rim[0], rim[1]);
    bool forwards = firstTurn > 0, backwards = firstTurn < 0;
    std::size_t triangles = 1;
    for (; triangles < available && triangles + 2 < kMaxPolygon; ++triangles) {
        const std::size_t next = first + 3 * triangles;
        if (!v.Same(next, first) || !v.Same(next + 1, next - 1) || !v.SameColour(next + 2, first)) break;
        if (Far(v, next + 2)) return 0;
        rim[triangles + 1] = Snap(v, next + 2);
        const std::int64_t t = turn(rim[triangles], rim[triangles + 1]);
        forwards = forwards || t > 0;
        backwards = backwards || t < 0;
    }
    if (triangles < 2 || (forwards && backwards)) return 0;
    // A closed fan (around a point inside) ends where it began; an open one (a quad) keeps its hub.
    const bool closed = v.Same(first + 3 * triangles - 1, first + 1);
    Point* corners = closed ? rim : outline;
    const int n = static_cast<int>(closed ? triangles : triangles + 2);
    if (!closed) outline[0] = hub;
    Paint paint;
    paint.colour = v.Colour(first);
    // A texture goes over a polygon only for a quad it maps onto evenly (a parallelogram), which
    // its two triangles would map alike; other fans of it go triangle by triangle.
    if (texture && (closed || n != 4 || !EvenTexture(v, first, outline, *texture, paint))) return 0;
    return FillPolygon(target, clip, corners, n, paint) ? triangles : 0;
}

template <class Corners>
void FillAll(const SoftwareRaster::Target& target, const SoftwareRaster::Clip& clip, const Corners& vertices,
             const SoftwareRaster::Texture* texture) {
    const SoftwareRaster::Clip bounds{std::max(0, clip.x0), std::max(0, clip.y0), std::min(target.width, clip.x1),
                                      std::min(target.height, clip.y1)};
    if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) return;
    if (texture && (texture->width <= 0 || texture->height <= 0 || !texture->texels)) return;
    for (std::size_t i = 0; i + 2 < vertices.Size();) {
        // A fan in one colour fills as the polygon it covers: a span a row instead of one per triangle.
        if (const std::size_t triangles = FillFan(target, bounds, vertices, i, texture)) {
            i += 3 * triangles;
            continue;
        }
        FillTriangle(target, bounds, vertices, i, i + 1, i + 2, texture);
        i += 3;
    }
}

}  // namespace

void SoftwareRaster::Convert(const PixelImage& image, std::vector<std::uint32_t>& texels,
                             std::vector<std::uint8_t>& coverage) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, image.width)) * static_cast<std::size_t>(std::max(0, image.height));
    texels.resize(std::min(count, image.rgba.size() / 4));
    coverage.resize(texels.size());
    bool white = true;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const std::uint8_t* c = &image.rgba[i * 4];
        texels[i] = (std::uint32_t{c[3]} << 24) | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
        coverage[i] = c[3];
        white = white && (c[0] & c[1] & c[2]) == 255;
    }
    if (!white) coverage.clear();
}

void SoftwareRaster::Fill(const Target& target, const Clip& clip, std::span<const SDL_Vertex> vertices,
                          const Texture* texture) {
    FillAll(target, clip, SdlCorners(vertices), texture);
}

void SoftwareRaster::Fill(const Target& target, const Clip& clip, std::span<const Vertex2D> vertices, int height,
                          const Texture* texture) {
    FillAll(target, clip, ListCorners(vertices, height), texture);
}

}  // namespace engine

// One frame's drawing as a flat list of commands (clear, clip, triangles with an optional texture, text runs) that every backend replays in order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ConvexPieces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A texture of the world's TextureStore; kNoTexture draws in the vertex colours alone.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// A corner of a triangle in screen pixels (origin bottom left). `uv` is the point of the texture
// (0, 0 its bottom left, 1, 1 its top right); the texture's colour is multiplied by `color`.
struct Vertex2D {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A part of a texture in the 0 to 1 units of Vertex2D::uv.
struct UvRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

// A UI text laid out in a screen rectangle. Sizes are in pixels.
struct TextDraw {
    std::span<const TextRun> runs;
    UiRect rect;
    std::string_view font;
    float pixelSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Extra pixels after every character.
    float characterSpacing = 0;
    float lineSpacing = 1;
    // Multiplies every run's colour (button tint, group alpha).
    Color tint;
};

// The vertices' storage grows without writing the new ones: whoever takes room writes all of it
// (DrawList::BeginTriangles), so a frame's vertices are written once.
template <class T>
struct UnwrittenRoomAllocator : std::allocator<T> {
    UnwrittenRoomAllocator() = default;
    template <class U>
    UnwrittenRoomAllocator(const UnwrittenRoomAllocator<U>&) noexcept {}
    template <class U>
    void construct(U*) noexcept {
        static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

enum class DrawOp : std::uint8_t {
    // Paints the whole target in `color`, whatever the clip.
    Clear,
    // Limits what follows to `clip` (screen pixels), or lifts the limit when `clipped` is false.
    Clip,
    // `count` vertices from `first`, three per triangle, with `texture`.
    Triangles,
    // The text `first` of the list.
    Text,
};

struct DrawCommand {
    DrawOp op = DrawOp::Triangles;
    TextureId texture = kNoTexture;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool clipped = false;
    UiRect clip;
    Color color;
};

// Commands keep the order they were added in. Triangles added one after another with the same
// texture, and no clip change between them, join one command: a batch the backend draws in one
// call. The storage is kept across Reset, so a steady frame of drawing allocates nothing.
class DrawList {
public:
    void Reset();

    void Clear(Color color);
    // Null lifts the limit; a clip equal to the current one adds nothing.
    void SetClip(const UiRect* rect);

    // Triangles, three vertices each.
    void AddTriangles(std::span<const Vertex2D> vertices, TextureId texture = kNoTexture);
    // A quad by its corners counter-clockwise from the one that takes the uv rect's bottom left.
    void AddQuad(const std::array<Vector2, 4>& corners, Color tint, TextureId texture = kNoTexture, UvRect uv = {});
    // Writes the six vertices AddQuad adds (its two triangles) at `at`; returns the place after them.
    static Vertex2D* WriteQuad(Vertex2D* at, const std::array<Vector2, 4>& corners, Color tint, UvRect uv = {});
    // Room for up to `most` vertices of `texture`, three per triangle, joined to the last command as
    // the Add calls join theirs. The caller writes the first ones and gives their count to
    // EndTriangles before it adds anything else; none leaves the list as it was.
    Vertex2D* BeginTriangles(std::size_t most, TextureId texture = kNoTexture);
    void EndTriangles(std::size_t used);
    // An axis-aligned rectangle of the screen.
    void AddRect(const UiRect& rect, Color tint, TextureId texture = kNoTexture, UvRect uv = {});
    // Every piece as a triangle fan in one colour. `project` maps a piece point to screen pixels;
    // with a texture, the piece point's place in `bounds` picks its point of `uv`.
    template <class Project>
    void AddPieces(const ConvexPieces& pieces, Color tint, Project project, TextureId texture = kNoTexture,
                   const UiRect& bounds = {}, UvRect uv = {});
    void AddText(const TextDraw& text);

    std::span<const DrawCommand> Commands() const { return {commands_.data(), commandCount_}; }
    std::span<const Vertex2D> Vertices() const { return vertices_; }
    std::span<const Vertex2D> VerticesOf(const DrawCommand& command) const {
        return {vertices_.data() + command.first, command.count};
    }
    // The text of a Text command; its views stay valid until the next Reset.
    TextDraw TextOf(const DrawCommand& command) const;
    bool HasClip() const { return clipped_; }

private:
    // The text as added, its views pointed at the list's own copies of the runs and the font name.
    struct TextEntry {
        TextDraw text;
        std::uint32_t firstRun = 0;
        std::string font;
    };

    DrawCommand& Push(DrawOp op);
    // The command new triangles of `texture` go to: the last one when it can take them.
    DrawCommand& TrianglesFor(TextureId texture);

    // Commands, text entries and runs are reused in place, so their strings keep their capacity.
    std::vector<DrawCommand> commands_;
    std::size_t commandCount_ = 0;
    std::vector<Vertex2D, UnwrittenRoomAllocator<Vertex2D>> vertices_;
    std::vector<TextEntry> texts_;
    std::size_t textCount_ = 0;
    std::vector<TextRun> runs_;
    std::size_t runCount_ = 0;
    bool clipped_ = false;
    UiRect clip_;
    // Where BeginTriangles' room starts.
    std::size_t begun_ = 0;
};

inline Vertex2D* DrawList::WriteQuad(Vertex2D* at, const std::array<Vector2, 4>& corners, Color tint, UvRect uv) {
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    for (const std::size_t i : {0, 1, 2, 0, 2, 3}) *at++ = {corners[i], tint, uvs[i]};
    return at;
}

template <class Project>
void DrawList::AddPieces(const ConvexPieces& pieces, Color tint, Project project, TextureId texture,
                         const UiRect& bounds, UvRect uv) {
    if (tint.a <= 0 || pieces.Count() == 0) return;
    const std::size_t count = 3 * pieces.PointCount();
    Vertex2D* out = BeginTriangles(count, texture);
    // Untextured fans (most of them) have no texture points to work out.
    const auto fans = [&](auto uvOf) {
        for (int i = 0; i < pieces.Count(); ++i) {
            const std::span<const Vector2> piece = pieces.Piece(i);
            // Fanned from the centre, moved off the axes of the corners by a hundredth of a pixel: SDL's
            // software renderer fills two triangles that make an axis-aligned rectangle as a rectangle of
            // whole pixels, which would leave seams beside the neighbouring triangles.
            Vector2 centre;
            for (const Vector2 p : piece) centre += p;
            centre = centre / static_cast<float>(piece.size());
            const Vertex2D middle{project(centre) + Vector2{0.0137f, 0.0071f}, tint, uvOf(centre)};
            // The last point closes the fan as well as opening it; it is projected once.
            const Vertex2D last{project(piece.back()), tint, uvOf(piece.back())};
            Vertex2D previous = last;
            for (const Vector2 p : piece.first(piece.size() - 1)) {
                const Vertex2D current{project(p), tint, uvOf(p)};
                *out++ = middle;
                *out++ = previous;
                *out++ = current;
                previous = current;
            }
            *out++ = middle;
            *out++ = previous;
            *out++ = last;
        }
    };
    if (texture != kNoTexture && bounds.width != 0 && bounds.height != 0)
        fans([&](Vector2 p) {
            return Vector2{uv.x + (p.x - bounds.x) / bounds.width * uv.width,
                           uv.y + (p.y - bounds.y) / bounds.height * uv.height};
        });
    else
        fans([](Vector2) { return Vector2{}; });
    EndTriangles(count);
}

}  // namespace engine

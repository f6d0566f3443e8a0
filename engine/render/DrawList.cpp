/*
 * Records drawing calls as ordered commands that refer by index into shared vertex and text
 * storage. Triangle calls go through TrianglesFor, which extends the last command or pushes a new
 * one, and the command's count is then worked out from where the vertices end. Text is copied into
 * slots reused from earlier frames, and TextOf rebuilds the views when a command is read back.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Reset() {
    commandCount_ = 0;
    vertices_.clear();
    textCount_ = 0;
    runCount_ = 0;
    // With the clip state back to none, a SetClip(nullptr) at the start of a frame adds no
    // command.
    clipped_ = false;
    clip_ = {};
}

// The reference holds only until the next Push, which may grow commands_ and move it.
DrawCommand& DrawList::Push(DrawOp op) {
    if (commandCount_ == commands_.size()) commands_.emplace_back();
    DrawCommand& command = commands_[commandCount_++];
    // A reused slot still holds an earlier command's fields, so they go back to their defaults
    // first.
    command = DrawCommand{};
    command.op = op;
    return command;
}

// Only the very last command is looked at, so a text or clip between two batches keeps them apart
// and the drawing order holds. The caller must set count afterwards.
DrawCommand& DrawList::TrianglesFor(TextureId texture) {
    if (commandCount_ > 0) {
        DrawCommand& last = commands_[commandCount_ - 1];
        if (last.op == DrawOp::Triangles && last.texture == texture) return last;
    }
    DrawCommand& command = Push(DrawOp::Triangles);
    command.texture = texture;
    command.first = static_cast<std::uint32_t>(vertices_.size());
    return command;
}

void DrawList::Clear(Color color) { Push(DrawOp::Clear).color = color; }

void DrawList::SetClip(const UiRect* rect) {
    if (rect ? clipped_ && clip_ == *rect : !clipped_) return;
    clipped_ = rect != nullptr;
    clip_ = rect ? *rect : UiRect{};
    // A clip change that nothing was drawn under replaces the one before it.
    DrawCommand& command = commandCount_ > 0 && commands_[commandCount_ - 1].op == DrawOp::Clip
                               ? commands_[commandCount_ - 1]
                               : Push(DrawOp::Clip);
    command.clipped = clipped_;
    command.clip = clip_;
}

void DrawList::AddTriangles(std::span<const Vertex2D> vertices, TextureId texture) {
    if (vertices.size() < 3) return;
    DrawCommand& command = TrianglesFor(texture);
    // Leftover vertices that make no whole triangle are dropped: of 8, 6 are added.
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(vertices.size() / 3 * 3));
    command.count = static_cast<std::uint32_t>(vertices_.size()) - command.first;
}

void DrawList::AddQuad(const std::array<Vector2, 4>& corners, Color tint, TextureId texture, UvRect uv) {
    if (tint.a <= 0) return;
    Vertex2D quad[6];
    WriteQuad(quad, corners, tint, uv);
    AddTriangles(quad, texture);
}

Vertex2D* DrawList::BeginTriangles(std::size_t most, TextureId texture) {
    // The command is taken first, so a new one starts where the room does.
    TrianglesFor(texture);
    // Kept as an index, since the resize may move the storage.
    begun_ = vertices_.size();
    vertices_.resize(begun_ + most);
    return vertices_.data() + begun_;
}

// `used` must not exceed the room asked for, or unwritten vertices would be drawn.
void DrawList::EndTriangles(std::size_t used) {
    vertices_.resize(begun_ + used);
    DrawCommand& command = commands_[commandCount_ - 1];
    command.count = static_cast<std::uint32_t>(vertices_.size()) - command.first;
    // A command made for nothing goes again.
    if (command.count == 0) --commandCount_;
}

void DrawList::AddRect(const UiRect& rect, Color tint, TextureId texture, UvRect uv) {
    if (rect.width <= 0 || rect.height <= 0) return;
    AddQuad({Vector2{rect.XMin(), rect.YMin()}, Vector2{rect.XMax(), rect.YMin()}, Vector2{rect.XMax(), rect.YMax()},
             Vector2{rect.XMin(), rect.YMax()}},
            tint, texture, uv);
}

void DrawList::AddText(const TextDraw& text) {
    if (text.runs.empty() || text.tint.a <= 0) return;
    if (textCount_ == texts_.size()) texts_.emplace_back();
    TextEntry& entry = texts_[textCount_];
    entry.text = text;
    // An index stays right when runs_ grows; a pointer would not.
    entry.firstRun = static_cast<std::uint32_t>(runCount_);
    entry.font.assign(text.font);
    for (const TextRun& run : text.runs) {
        if (runCount_ == runs_.size()) runs_.emplace_back();
        // Assigned in place, so a run's string keeps its storage from frame to frame.
        runs_[runCount_].text.assign(run.text);
        runs_[runCount_].color = run.color;
        ++runCount_;
    }
    Push(DrawOp::Text).first = static_cast<std::uint32_t>(textCount_++);
}

TextDraw DrawList::TextOf(const DrawCommand& command) const {
    const TextEntry& entry = texts_[command.first];
    TextDraw text = entry.text;
    text.runs = {runs_.data() + entry.firstRun, entry.text.runs.size()};
    text.font = entry.font;
    return text;
}

}  // namespace engine

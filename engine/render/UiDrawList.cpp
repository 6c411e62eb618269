/*
 * Collects a frame's UI geometry into shared vertex and index arrays, cut into batches that can
 * each be drawn with one call. Build clears the shared list and passes it to the installed
 * builder, whose quads and triangles all go through AddTriangles. Successive additions with equal
 * state extend the same batch.
 */
#include "engine/render/UiDrawList.h"

namespace eng {

namespace {
UiDrawList::Builder& TheBuilder() {
    static UiDrawList::Builder b;
    return b;
}
}  // namespace

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

// Looks only at the last batch: joining an earlier one would move the new triangles beneath
// whatever was drawn in between. Clips are compared by value, so the caller's Rect may be a
// temporary.
UiBatch& UiDrawList::BatchFor(const Texture* texture, UiShader shader, const Rect* clip) {
    if (!batches.empty()) {
        UiBatch& last = batches.back();
        const bool sameClip = last.clipped == (clip != nullptr) &&
                              (!clip || (last.clip.x == clip->x && last.clip.y == clip->y && last.clip.width == clip->width &&
                                         last.clip.height == clip->height));
        if (last.texture == texture && last.shader == shader && sameClip) return last;
    }
    UiBatch b;
    b.texture = texture;
    b.shader = shader;
    b.clipped = clip != nullptr;
    if (clip) b.clip = *clip;
    b.firstIndex = static_cast<uint32_t>(indices.size());
    batches.push_back(b);
    return batches.back();
}

void UiDrawList::AddQuad(const Texture* texture, UiShader shader, const Rect* clip, const UiVertex (&corners)[4]) {
    static const uint32_t tris[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, shader, clip, corners, 4, tris, 6);
}

void UiDrawList::AddTriangles(const Texture* texture, UiShader shader, const Rect* clip, const UiVertex* verts,
                              size_t vertexCount, const uint32_t* tris, size_t indexCount) {
    // Must come before the indices are appended, because a new batch records the current end of
    // the index array as its start.
    UiBatch& batch = BatchFor(texture, shader, clip);
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    // Callers number vertices from 0, so they are shifted to their place in the shared array: a
    // second quad has base 4 and becomes 4, 5, 6, 4, 6, 7.
    for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + tris[i]);
    batch.indexCount += static_cast<uint32_t>(indexCount);
}

UiDrawList& UiDrawList::Current() {
    static UiDrawList list;
    return list;
}

void UiDrawList::SetBuilder(Builder b) { TheBuilder() = std::move(b); }

// With no builder set, the result is an empty list rather than last frame's.
UiDrawList& UiDrawList::Build() {
    UiDrawList& list = Current();
    list.Clear();
    if (TheBuilder()) TheBuilder()(list);
    return list;
}

}  // namespace eng

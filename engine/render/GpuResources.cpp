/*
 * Keeps one slot of GL objects for a mesh or texture and refills it when the object's version
 * differs from the one last uploaded. Both Get calls take the same path: find the slot through the
 * handle stored in the object, or append one, upload if the versions differ, then return what the
 * caller binds. The upload reuses the slot's GL names, so a changed object keeps them. The
 * destructor and the uploads make GL calls, so the context that owns the names must be current.
 */
#include "engine/render/GpuResources.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {

GpuResources::~GpuResources() {
    for (MeshSlot& s : meshes_) {
        glDeleteVertexArrays(1, &s.buffers.vao);
        glDeleteBuffers(1, &s.buffers.vertexBuffer);
        glDeleteBuffers(1, &s.buffers.indexBuffer);
    }
    for (TextureSlot& s : textures_) glDeleteTextures(1, &s.id);
}

const GpuResources::MeshBuffers* GpuResources::Get(const Mesh& mesh) {
    // A handle from another renderer (or a reused address) doesn't match its slot's owner.
    const uint32_t h = mesh.gpuHandle;
    MeshSlot* slot = nullptr;
    // Handles count from 1: 0 means no slot yet, and handle 3 is meshes_[2].
    if (h > 0 && h <= meshes_.size() && meshes_[h - 1].owner == &mesh) {
        slot = &meshes_[h - 1];
    } else {
        meshes_.emplace_back();
        slot = &meshes_.back();
        slot->owner = &mesh;
        mesh.gpuHandle = static_cast<uint32_t>(meshes_.size());
    }
    // A new slot has version 0 and a mesh starts at version 1, so the first use uploads.
    if (slot->version != mesh.version()) Upload(mesh, *slot);
    return slot->buffers.indexCount > 0 ? &slot->buffers : nullptr;
}

void GpuResources::Upload(const Mesh& mesh, MeshSlot& slot) {
    // Recorded even if the indices turn out bad, so such a mesh is not uploaded again on each Get,
    // only after its version changes.
    slot.version = mesh.version();
    mesh.gpuVersion = mesh.version();
    MeshBuffers& b = slot.buffers;
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vertexBuffer);
        glGenBuffers(1, &b.indexBuffer);
    }
    const size_t n = mesh.vertices.size();
    // Eight floats per vertex, zeroed first: a mesh with fewer normals or uvs than vertices gets
    // zeros for the rest.
    scratch_.assign(n * 8, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * 8];
        v[0] = mesh.vertices[i].x, v[1] = mesh.vertices[i].y, v[2] = mesh.vertices[i].z;
        if (i < mesh.normals.size()) v[3] = mesh.normals[i].x, v[4] = mesh.normals[i].y, v[5] = mesh.normals[i].z;
        if (i < mesh.uv.size()) v[6] = mesh.uv[i].x, v[7] = mesh.uv[i].y;
    }
    // Indices that point past the vertices would read garbage: such a mesh draws nothing.
    bool valid = true;
    for (uint32_t idx : mesh.indices)
        if (idx >= n) valid = false;
    // The vertex array must be bound before the index buffer, because it records that binding
    // along with the attribute layout.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // 32 bytes per vertex: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    b.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
}

GLuint GpuResources::Get(const Texture& texture) {
    const uint32_t h = texture.gpuHandle;
    TextureSlot* slot = nullptr;
    if (h > 0 && h <= textures_.size() && textures_[h - 1].owner == &texture) {
        slot = &textures_[h - 1];
    } else {
        textures_.emplace_back();
        slot = &textures_.back();
        slot->owner = &texture;
        texture.gpuHandle = static_cast<uint32_t>(textures_.size());
    }
    if (slot->version != texture.version()) Upload(texture, *slot);
    return slot->id;
}

void GpuResources::Upload(const Texture& t, TextureSlot& slot) {
    slot.version = t.version();
    t.gpuVersion = t.version();
    if (!slot.id) glGenTextures(1, &slot.id);
    // This replaces the 2D texture bound to the active unit and leaves the new one there.
    glBindTexture(GL_TEXTURE_2D, slot.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture without area becomes one white pixel, so the id still names a texture that can be
    // sampled.
    const bool empty = t.width() <= 0 || t.height() <= 0;
    static const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : t.width(), empty ? 1 : t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 empty ? white : t.pixels().data());
    const bool mips = t.mipmaps && !empty;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // glTexImage2D has copied the pixels by now, so they must not be released any earlier than
    // this.
    t.ReleasePixels();
    const bool linear = t.filterMode == FilterMode::Bilinear;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    // A mipmap filter without mip levels would make the texture incomplete, so it is chosen only
    // when they were generated.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
    const GLint wrap = t.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace eng

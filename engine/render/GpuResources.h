#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

class Mesh;
class Texture;

// GL buffers and textures made from meshes and pictures, uploaded on first use and again
// when their version changes. Objects remember their slot in gpuHandle.
class GpuResources {
public:
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    GpuResources() = default;
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;
    ~GpuResources();

    // The mesh's vertex array (positions 0, normals 1, uvs 2), or null for an empty mesh.
    const MeshBuffers* Get(const Mesh& mesh);
    GLuint Get(const Texture& texture);

private:
    struct MeshSlot {
        const Mesh* owner = nullptr;
        uint32_t version = 0;
        MeshBuffers buffers;
    };
    struct TextureSlot {
        const Texture* owner = nullptr;
        uint32_t version = 0;
        GLuint id = 0;
    };
    void Upload(const Mesh& mesh, MeshSlot& slot);
    void Upload(const Texture& texture, TextureSlot& slot);

    std::deque<MeshSlot> meshes_;  // stable addresses: callers keep MeshBuffers pointers
    std::deque<TextureSlot> textures_;
    std::vector<float> scratch_;
};

}  // namespace eng

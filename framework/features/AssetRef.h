#pragma once
#include <string>

// Content named by its resource path ("Sprites/Icons/skin_01"); the kind tag keeps
// pictures, clips and templates apart. An empty path is no reference.
template <class Kind>
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

struct SpriteKind {};
struct AnimationClipKind {};
using SpriteRef = AssetRef<SpriteKind>;
using AnimationClipRef = AssetRef<AnimationClipKind>;

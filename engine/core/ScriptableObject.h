#pragma once
#include "engine/core/Object.h"

namespace eng {

class Fields;

// A configuration asset read from resources/<path>.json through its field list.
class ScriptableObject : public Object {
public:
    virtual void Reflect(Fields&) {}
    // After the fields have been read.
    virtual void OnLoaded() {}
};

// Raw text read from the resources folder.
class TextAsset : public Object {
public:
    std::string text;
};

}  // namespace eng

#pragma once
#include <type_traits>

namespace eng {

// Names for an enum so files can say "Loop" instead of 1. Specialise per enum:
//   template <> struct EnumNames<PathType> { static constexpr const char* names[] = {"Loop", "PingPong"}; };
// Kept apart from Fields.h so a header that only names an enum pulls in nothing else.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

}  // namespace eng

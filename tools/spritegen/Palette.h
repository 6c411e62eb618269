#pragma once

#include "tools/spritegen/Color.h"

// The one palette every picture draws from: saturated, friendly, with a deep ink for outlines.
namespace spritegen::palette {

constexpr Color kInk = Color::Hex(0x2B2146);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kRed = Color::Hex(0xFF4D5E);
constexpr Color kOrange = Color::Hex(0xFF9F1C);
constexpr Color kYellow = Color::Hex(0xFFD23F);
constexpr Color kGold = Color::Hex(0xFFC233);
constexpr Color kGreen = Color::Hex(0x4CD964);
constexpr Color kTeal = Color::Hex(0x2EC4B6);
constexpr Color kCyan = Color::Hex(0x41D3F5);
constexpr Color kBlue = Color::Hex(0x3A86FF);
constexpr Color kPurple = Color::Hex(0x8D5CF6);
constexpr Color kPink = Color::Hex(0xFF6FB5);
constexpr Color kSteel = Color::Hex(0xA9B6CC);
constexpr Color kCream = Color::Hex(0xFFF1D6);
constexpr Color kBrown = Color::Hex(0xA0663A);
constexpr Color kNavy = Color::Hex(0x1D3557);

}  // namespace spritegen::palette

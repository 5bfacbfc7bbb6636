/// Scan codes: the indices of `CInput::bKeys`.
#pragma once

#include <cstdint>

constexpr uint8_t DIK_ESCAPE = 0x01;
constexpr uint8_t DIK_MINUS = 0x0c;
constexpr uint8_t DIK_EQUALS = 0x0d;
constexpr uint8_t DIK_RETURN = 0x1c;
constexpr uint8_t DIK_LCONTROL = 0x1d;
constexpr uint8_t DIK_LSHIFT = 0x2a;
constexpr uint8_t DIK_RSHIFT = 0x36;
constexpr uint8_t DIK_SPACE = 0x39;
constexpr uint8_t DIK_RCONTROL = 0x9d;
constexpr uint8_t DIK_HOME = 0xc7;
constexpr uint8_t DIK_UP = 0xc8;
constexpr uint8_t DIK_PRIOR = 0xc9;
constexpr uint8_t DIK_LEFT = 0xcb;
constexpr uint8_t DIK_RIGHT = 0xcd;
constexpr uint8_t DIK_END = 0xcf;
constexpr uint8_t DIK_DOWN = 0xd0;
constexpr uint8_t DIK_NEXT = 0xd1;

/// The scan code of a virtual key on a US keyboard; 0 when it has none.
uint8_t VkToDik(uint32_t dwVirtualKey);

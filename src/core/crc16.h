#pragma once

#include <cstdint>
#include <span>

namespace ringlark {

// The CRC-16 of LAME's Info tag (polynomial 0x8005, reflected, starting from `crc`): of the
// tag itself and of the music after it.
std::uint16_t crc16(std::span<const std::uint8_t> bytes, std::uint16_t crc = 0);

}  // namespace ringlark

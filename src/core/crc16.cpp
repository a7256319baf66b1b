#include "core/crc16.h"

#include <array>
#include <cstddef>

namespace ringlark {
namespace {

// tables[k][b]: the CRC of byte b followed by k zero bytes, so that eight bytes are taken at a
// time (slicing by eight); the cut checks every byte of its music.
constexpr std::array<std::array<std::uint16_t, 256>, 8> make_tables() {
  std::array<std::array<std::uint16_t, 256>, 8> tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    tables[0][byte] = static_cast<std::uint16_t>(crc);
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const std::uint16_t previous = tables[k - 1][byte];
      tables[k][byte] = static_cast<std::uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
    }
  }
  return tables;
}

constexpr auto kTables = make_tables();

}  // namespace

std::uint16_t crc16(std::span<const std::uint8_t> bytes, std::uint16_t crc) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    const auto* b = bytes.data() + i;
    crc = static_cast<std::uint16_t>(
        kTables[7][(crc ^ b[0]) & 0xFF] ^ kTables[6][((crc >> 8) ^ b[1]) & 0xFF] ^ kTables[5][b[2]] ^
        kTables[4][b[3]] ^ kTables[3][b[4]] ^ kTables[2][b[5]] ^ kTables[1][b[6]] ^ kTables[0][b[7]]);
  }
  for (; i < bytes.size(); ++i) {
    crc = static_cast<std::uint16_t>((crc >> 8) ^ kTables[0][(crc ^ bytes[i]) & 0xFF]);
  }
  return crc;
}

}  // namespace ringlark

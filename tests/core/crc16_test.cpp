#include "core/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/byte_buffer.h"

namespace ringlark {
namespace {

ByteBuffer numbered(std::size_t size) {
  ByteBuffer bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
  return bytes;
}

TEST(Crc16, IsLamesChecksum) {
  constexpr std::string_view check = "123456789";
  EXPECT_EQ(crc16(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())), 0xBB3D);
  EXPECT_EQ(crc16({}), 0);
  // Longer than the eight bytes taken at a time, and not a multiple of them.
  const ByteBuffer bytes = numbered(1000);
  EXPECT_EQ(crc16(bytes), 0x13DA);
  EXPECT_EQ(crc16(std::span(bytes).subspan(503), crc16(std::span(bytes).first(503))), 0x13DA)
      << "in two pieces";
}

}  // namespace
}  // namespace ringlark

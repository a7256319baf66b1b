// What Windows shows of ringlark.exe before it runs: a GUI program (no console window), its icon
// in five sizes, its version record, and the manifest that makes its narrow texts UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

namespace ringlark {
namespace {

// Placing L"" before the narrow path literal makes the two concatenate into one wide literal.
const wchar_t* const program = L"" RINGLARK_EXECUTABLE;
// RT_GROUP_ICON and RT_MANIFEST, as the wide resource calls take them.
const LPCWSTR group_icon = MAKEINTRESOURCEW(14);
const LPCWSTR manifest_type = MAKEINTRESOURCEW(24);

class WindowsResources : public ::testing::Test {
 protected:
  // Each test ends at once if the image could not be loaded.
  void SetUp() override { ASSERT_NE(module, nullptr) << "cannot load " << RINGLARK_EXECUTABLE; }
  void TearDown() override { FreeLibrary(module); }

  // Returns the raw bytes of one resource, or an empty string when it is absent. The bytes point
  // into the loaded module and are copied before it is freed.
  std::string resource(LPCWSTR name, LPCWSTR type) const {
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr) return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(bytes, SizeofResource(module, found));
  }

  // Loading the executable as a data file and image resource lets its resources be read without
  // running any of its code.
  HMODULE module =
      LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
};

TEST_F(WindowsResources, TheIconGroupHoldsFiveSizesOf32Bits) {
  const std::string group = resource(L"DEFAULT_ICON", group_icon);
  ASSERT_GE(group.size(), 6u);
  // GRPICONDIR: reserved, type, count; then one 14-byte entry per image.
  const auto word = [&](std::size_t at) {
    // Reads a little-endian 16-bit word, low byte first, so bytes 05 00 read as 5.
    return static_cast<unsigned>(static_cast<unsigned char>(group[at]) |
                                 static_cast<unsigned char>(group[at + 1]) << 8);
  };
  // The count word at offset 4 must be 5, and six header bytes plus five 14-byte entries make 76
  // bytes.
  ASSERT_EQ(word(4), 5u);
  ASSERT_EQ(group.size(), 6u + 5u * 14u);
  std::vector<unsigned> sizes;
  for (std::size_t entry = 6; entry < group.size(); entry += 14) {
    const unsigned width = static_cast<unsigned char>(group[entry]);
    sizes.push_back(width == 0 ? 256 : width);  // 0 stands for 256
    // Bits per pixel sit at offset 6 of each entry, after width, height, colour count, a reserved
    // byte and the two-byte plane count.
    EXPECT_EQ(word(entry + 6), 32u) << "bits per pixel of the " << sizes.back() << " px image";
  }
  // The entries must be listed largest first.
  EXPECT_EQ(sizes, (std::vector<unsigned>{256, 48, 32, 24, 16}));
}

TEST_F(WindowsResources, TheVersionRecordNamesRinglarkAndVeltrano) {
  const DWORD size = GetFileVersionInfoSizeW(program, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(program, 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // The high word holds the major and the low word the minor part, so 0x00010000 is 1.0. The LS
  // half holds the build and revision, both 0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  struct Translation {
    WORD language;
    WORD code_page;
  }* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  // 0x0804 is the Chinese (PRC) language identifier and 1200 (hex 04B0) the UTF-16 code page;
  // together they name the 080404B0 string block read below.
  EXPECT_EQ(translation->language, 0x0804);
  EXPECT_EQ(translation->code_page, 1200);

  // Returns one value from that string block, or an empty string when the entry is missing.
  const auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
      return std::wstring();
    return std::wstring(value);
  };
  EXPECT_EQ(text(L"FileVersion"), L"1.0.0.0");
  EXPECT_EQ(text(L"ProductVersion"), L"1.0.0.0");
  EXPECT_EQ(text(L"FileDescription"), L"Ringlark");
  EXPECT_EQ(text(L"ProductName"), L"Ringlark");
  EXPECT_EQ(text(L"CompanyName"), L"Veltrano");
  EXPECT_EQ(text(L"Comments"), L"Veltrano");
}

TEST_F(WindowsResources, TheManifestAsksForTheUtf8CodePage) {
  const std::string manifest = resource(MAKEINTRESOURCEW(1), manifest_type);
  // An activeCodePage of UTF-8 in the manifest makes the process's ANSI code page UTF-8.
  EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos) << manifest;
}

TEST(WindowsProgram, IsAGuiProgramWithoutAConsole) {
  std::ifstream file(program, std::ios::binary);
  const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(image.size(), sizeof(IMAGE_DOS_HEADER));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
  // The NT headers, found at offset e_lfanew, must lie inside the file before they are read.
  ASSERT_LT(static_cast<std::size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64), image.size());
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image.data() + dos->e_lfanew);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  // The GUI subsystem is what keeps Windows from opening a console for the program.
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

}  // namespace
}  // namespace ringlark

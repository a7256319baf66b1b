/*
 * Tests BackgroundCutter: each cut runs on the cutter's own thread, and its result comes back
 * through the post function the test supplies. That function queues the result so it reaches the
 * callback only when the test delivers it on its own thread. A readable song yields the cut bytes,
 * while a missing path or a folder yields the matching ReadError.
 */
#include "platform/ringtone_cutter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "core/text_path.h"
#include "platform/audio/audio_test_support.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

TEST(BackgroundCutter, GivesTheCutOrWhyThereIsNoneThroughItsPost) {
  testing_support::TempDir dir;
  const std::string folder = dir.path("folder.mp3");
  std::filesystem::create_directory(path_from_text(folder));
  struct Case {
    std::string song;
    std::string cut;                 // of "0123456789"
    std::optional<ReadError> error;  // instead of a cut
  };
  // The folder is named like a song, so only its kind makes it fail.
  const Case cases[] = {
      {dir.write("song.mp3", "0123456789"), "23456", std::nullopt},
      {dir.path("gone.mp3"), "", ReadError::not_found},
      {folder, "", ReadError::not_a_regular_file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    // What the cutter posts waits, as on the window's thread, until the test delivers it.
    audio_test::EventQueue posted;
    std::thread::id poster;
    // Records which thread posts, then queues the result instead of running it.
    BackgroundCutter cutter{[&posted, &poster](std::function<void()> result) {
      poster = std::this_thread::get_id();
      posted.poster()(std::move(result));
    }};
    std::optional<ReadResult> given;
    std::thread::id receiver;
    // No frames: the bytes from the 1-based offset 3, 8 - 3 of them.
    cutter.cut(CutOrder{c.song, nullptr, 10'000, 3'000, 8'000, 3, 8}, [&given, &receiver](ReadResult cut) {
      given = std::move(cut);
      receiver = std::this_thread::get_id();
    });
    // Runs queued posts until a result has arrived; false means nothing was ever posted.
    ASSERT_TRUE(posted.deliver_until([&given] { return given.has_value(); })) << "no cut came";
    EXPECT_NE(poster, std::this_thread::get_id()) << "made on the cutter's thread";
    EXPECT_EQ(receiver, std::this_thread::get_id()) << "given where what the cutter posts runs";
    if (c.error) {
      ASSERT_FALSE(given->has_value());
      EXPECT_EQ(given->error(), *c.error);
    } else {
      EXPECT_EQ(*given, ByteBuffer(c.cut.begin(), c.cut.end()));
    }
  }
}

}  // namespace
}  // namespace ringlark

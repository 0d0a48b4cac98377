// album_benchmark CLI [WINDOW_PROGRAM]: times making a 98-picture album
// with a 4-second clip a picture against copying the finished image, and
// against a writer that makes one call a byte; prints medians, ratios,
// peak memory and the time per track for 10 and 98 pictures. With
// WINDOW_PROGRAM and a display, also the window program from its click
// to its end.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "example_files.h"
#include "literal_writer.h"
#include "process.h"

namespace fs = std::filesystem;
using rovivar::ProcessResult;
using rovivar::RunProcess;

namespace {

constexpr int kPictures = 98;
constexpr int kRuns = 15;
// Small albums take little time, so noise needs more runs to even out.
constexpr int kSmallAlbumRuns = 41;
constexpr int kLiteralTracks = 2;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

// The median of `runs` timings of `work`, after one run to warm up;
// `prepare` runs before each, untimed.
double Median(int runs, const std::function<void()>& prepare,
              const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i <= runs; ++i) {
    prepare();
    const double t = Seconds(work);
    if (i > 0) times.push_back(t);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Empty(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    fs::remove_all(entry.path());
  }
}

void Check(const ProcessResult& r, const std::string& what) {
  if (r.exit_code != 0) {
    throw std::runtime_error(what + " failed: " + r.err);
  }
}

struct Album {
  explicit Album(const fs::path& root, int pictures)
      : folder(root / ("album-" + std::to_string(pictures))) {
    rovivar::MakeExampleAlbum(folder, pictures);
  }
  fs::path folder;
  fs::path cd() const { return folder / "CD"; }
};

double TimeCli(const std::string& cli, const Album& album, int runs,
               long* peak_kib) {
  return Median(
      runs, [&] { Empty(album.cd()); },
      [&] {
        const ProcessResult r = RunProcess({cli, album.folder.string()});
        Check(r, "rovivar-cli");
        if (peak_kib) *peak_kib = std::max(*peak_kib, r.peak_resident_kib);
      });
}

// From the click, the button's release, to the program's end; the button
// is found and pressed beforehand. (xdotool's own click holds the button
// down for 100 ms.)
double TimeWindow(const std::string& program, const Album& album) {
  const fs::path copy = album.folder / "rovivar";
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  pid_t pid = 0;
  return Median(
      kRuns,
      [&] {
        Empty(album.cd());
        pid = rovivar::StartProcess({copy.string()}, album.folder.string());
        const ProcessResult found =
            RunProcess({"xdotool", "search", "--sync", "--onlyvisible",
                        "--name", "^Rovivar Album Maker$"});
        Check(found, "xdotool search");
        const std::string window = found.out.substr(0, found.out.find('\n'));
        // Not --sync: it waits for a move, and the pointer may be there.
        Check(RunProcess({"xdotool", "mousemove", "--window", window, "96",
                          "38", "sleep", "0.05", "mousedown", "1"}),
              "xdotool mousedown");
      },
      [&] {
        Check(RunProcess({"xdotool", "mouseup", "1"}), "xdotool mouseup");
        Check(rovivar::WaitProcess(pid), "the window program");
      });
}

int Main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Usage: album_benchmark CLI [WINDOW_PROGRAM]\n");
    return 2;
  }
  const std::string cli = fs::absolute(argv[1]).string();
  char root_name[] = "/tmp/rovivar-benchmark-XXXXXX";
  if (!mkdtemp(root_name)) throw std::runtime_error("no temporary folder");
  const fs::path root = root_name;
  struct Cleanup {
    fs::path root;
    ~Cleanup() { fs::remove_all(root); }
  } cleanup{root};

  const Album album(root, kPictures);
  long peak_kib = 0;
  const double cli_time = TimeCli(cli, album, kRuns, &peak_kib);

  const fs::path copy = root / "copy";
  const double copy_time = Median(
      kRuns, [&] { fs::remove_all(copy); },
      [&] {
        Check(RunProcess({"cp", "-r", "--sparse=always", album.cd().string(),
                          copy.string()}),
              "cp");
      });

  const std::string folder = album.folder.string();
  const double literal_tracks = Median(
      2, [&] { Empty(album.cd()); },
      [&] {
        for (int k = 0; k < kLiteralTracks; ++k) {
          rovivar::WriteTrackLiterally(folder, k);
        }
      });
  const double literal_filler = Median(
      kRuns, [&] {},
      [&] { rovivar::WriteFillerLiterally(folder, kPictures - 1); });
  const double literal_time =
      literal_tracks / kLiteralTracks * kPictures + literal_filler;

  std::printf("98 pictures, a 4-second clip each (%d runs, medians):\n", kRuns);
  std::printf("  rovivar-cli, into an empty CD     %9.1f ms\n", cli_time * 1e3);
  std::printf("  cp -r --sparse=always of CD       %9.1f ms\n",
              copy_time * 1e3);
  std::printf("  one call a byte (%d tracks, scaled) %8.1f ms\n",
              kLiteralTracks, literal_time * 1e3);
  std::printf("  rovivar-cli / copy                %9.2f   (goal <= 1.2)\n",
              cli_time / copy_time);
  std::printf("  one call a byte / rovivar-cli     %9.0f   (goal >= 100)\n",
              literal_time / cli_time);
  std::printf("  peak resident memory, rovivar-cli %9.1f MiB (goal <= 8)\n",
              peak_kib / 1024.0);

  // make refuses an album of no pictures: one picture is the base.
  const Album one(root, 1);
  const double base = TimeCli(cli, one, kSmallAlbumRuns, nullptr);
  std::printf("time per track, (t(N) - t(1)) / (N - 1), t(1) = %.1f ms:\n",
              base * 1e3);
  for (int n : {10, kPictures}) {
    const double t =
        n == kPictures ? cli_time
                       : TimeCli(cli, Album(root, n), kSmallAlbumRuns, nullptr);
    std::printf("  %2d pictures %9.3f ms a track\n", n,
                (t - base) / (n - 1) * 1e3);
  }

  if (argc == 3) {
    if (!std::getenv("DISPLAY")) {
      std::printf("window program: not timed, no display\n");
      return 0;
    }
    const double window_time = TimeWindow(argv[2], album);
    std::printf("window program, click to end        %9.1f ms\n",
                window_time * 1e3);
    std::printf("  window / rovivar-cli              %9.2f   (goal <= 1.5)\n",
                window_time / cli_time);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "album_benchmark: %s\n", e.what());
    return 1;
  }
}

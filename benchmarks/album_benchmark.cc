// album_benchmark CLI FLOOR [WINDOW_PROGRAM]: times making a 98-picture
// album with a 4-second clip a picture, into an empty CD and over the
// image already there, against copying the finished image and against
// FLOOR (album_floor), which only reads the pictures and clips and writes
// files of the image's sizes, taking turns so that all share the
// machine's moods; and against a writer that makes one call a byte.
// Prints medians, ratios, peak memory and the time per track for 10 and
// 98 pictures. With WINDOW_PROGRAM and a display, also the window program
// from its click to its end.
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

double MedianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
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
  return MedianOf(times);
}

struct Timed {
  std::function<void()> prepare;
  std::function<void()> work;
};

// The medians of `runs` timings of each, the timings taken in turn, after
// one round to warm up. What the previous one wrote is on the disk before
// each starts: a file still being written back when the next truncates or
// deletes it would make that one wait for the disk, which an image made
// earlier never does.
std::vector<double> InTurn(int runs, const std::vector<Timed>& timed) {
  std::vector<std::vector<double>> times(timed.size());
  for (int i = 0; i <= runs; ++i) {
    for (size_t j = 0; j < timed.size(); ++j) {
      timed[j].prepare();
      sync();
      const double t = Seconds(timed[j].work);
      if (i > 0) times[j].push_back(t);
    }
  }
  std::vector<double> medians;
  for (const std::vector<double>& t : times) medians.push_back(MedianOf(t));
  return medians;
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

double TimeCli(const std::string& cli, const Album& album, int runs) {
  return Median(
      runs, [&] { Empty(album.cd()); },
      [&] {
        Check(RunProcess({cli, album.folder.string()}), "rovivar-cli");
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
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "Usage: album_benchmark CLI FLOOR [WINDOW_PROGRAM]\n");
    return 2;
  }
  const std::string cli = fs::absolute(argv[1]).string();
  const std::string floor = fs::absolute(argv[2]).string();
  char root_name[] = "/tmp/rovivar-benchmark-XXXXXX";
  if (!mkdtemp(root_name)) throw std::runtime_error("no temporary folder");
  const fs::path root = root_name;
  struct Cleanup {
    fs::path root;
    ~Cleanup() { fs::remove_all(root); }
  } cleanup{root};

  const Album album(root, kPictures);
  long peak_kib = 0;
  const fs::path copy = root / "copy";
  const auto run = [&](const std::string& program, const std::string& what) {
    const ProcessResult r = RunProcess({program, album.folder.string()});
    Check(r, what);
    return r;
  };
  const auto make = [&] {
    peak_kib = std::max(peak_kib, run(cli, "rovivar-cli").peak_resident_kib);
  };
  const auto floor_run = [&] { run(floor, "album_floor"); };
  const auto copy_run = [&] {
    Check(RunProcess({"cp", "-r", "--sparse=always", album.cd().string(),
                      copy.string()}),
          "cp");
  };
  // Over an existing copy, cp writes CD's files into it in place.
  const auto copy_over = [&] {
    Check(RunProcess({"cp", "-r", "--sparse=always",
                      (album.cd() / ".").string(), copy.string()}),
          "cp");
  };
  const auto empty_cd = [&] { Empty(album.cd()); };
  const auto no_copy = [&] { fs::remove_all(copy); };
  const auto nothing = [] {};
  // cp copies what make wrote, so make runs right before it each time.
  const std::vector<double> t =
      InTurn(kRuns, {{empty_cd, floor_run},
                     {empty_cd, make},
                     {no_copy, copy_run},
                     {make, floor_run},  // over an image
                     {make, make},
                     {nothing, copy_over}});
  const double floor_time = t[0], cli_time = t[1], copy_time = t[2];
  const double floor_over = t[3], cli_over = t[4], copy_over_time = t[5];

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

  std::printf("98 pictures, a 4-second clip each (%d runs in turn, medians):\n",
              kRuns);
  std::printf("  into an empty CD:\n");
  std::printf("    rovivar-cli make                %9.1f ms\n", cli_time * 1e3);
  std::printf("    cp -r --sparse=always of CD     %9.1f ms\n",
              copy_time * 1e3);
  std::printf("    album_floor (reads, writes)     %9.1f ms\n",
              floor_time * 1e3);
  std::printf("    rovivar-cli / copy              %9.2f   (goal <= 1.0)\n",
              cli_time / copy_time);
  std::printf("    album_floor / copy              %9.2f\n",
              floor_time / copy_time);
  std::printf("    rovivar-cli / album_floor       %9.2f\n",
              cli_time / floor_time);
  std::printf("  over the image already there:\n");
  std::printf("    rovivar-cli make                %9.1f ms\n", cli_over * 1e3);
  std::printf("    cp over the copy                %9.1f ms\n",
              copy_over_time * 1e3);
  std::printf("    album_floor                     %9.1f ms\n",
              floor_over * 1e3);
  std::printf("    rovivar-cli / copy              %9.2f\n",
              cli_over / copy_over_time);
  std::printf("    rovivar-cli / album_floor       %9.2f\n",
              cli_over / floor_over);
  std::printf("  one call a byte (%d tracks, scaled) %8.1f ms\n",
              kLiteralTracks, literal_time * 1e3);
  std::printf("  one call a byte / rovivar-cli     %9.0f   (goal >= 100)\n",
              literal_time / cli_time);
  std::printf("  peak resident memory, rovivar-cli %9.1f MiB (goal <= 8)\n",
              peak_kib / 1024.0);

  // make refuses an album of no pictures: one picture is the base.
  const Album one(root, 1);
  const double base = TimeCli(cli, one, kSmallAlbumRuns);
  std::printf("time per track, (t(N) - t(1)) / (N - 1), t(1) = %.1f ms:\n",
              base * 1e3);
  for (int n : {10, kPictures}) {
    const double t = n == kPictures
                         ? cli_time
                         : TimeCli(cli, Album(root, n), kSmallAlbumRuns);
    std::printf("  %2d pictures %9.3f ms a track\n", n,
                (t - base) / (n - 1) * 1e3);
  }

  if (argc == 4) {
    if (!std::getenv("DISPLAY")) {
      std::printf("window program: not timed, no display\n");
      return 0;
    }
    const double window_time = TimeWindow(argv[3], album);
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

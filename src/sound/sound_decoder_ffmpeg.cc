#include "sound/sound_decoder_ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}
#include <soxr.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

#include "platform/file.h"
#include "util/number_text.h"

namespace rovivar {
namespace {

// Bytes libavformat asks of the file layer at a time.
constexpr int kReadBytes = 64 * 1024;
// Bytes a demuxer may read past the header to learn what a track holds
// (a wave's PCM is looked at for a hidden compressed stream). FFmpeg's
// 5 MB would be read of every silent wave after a seek.
constexpr int64_t kTrackProbeBytes = 256 * 1024;

// How much shorter than the length its file states a sound may decode:
// lossy coders pad and trim by a frame or two.
constexpr double kStatedSlackSeconds = 0.25;

// FFmpeg's log holds the detail its error codes leave out ("moov atom not
// found"). Nothing of it goes to standard error: each thread keeps the
// last error it logged, for the reason of its own failure.
thread_local std::string last_logged;

void KeepLoggedError(void*, int level, const char* format, va_list args) {
  if (level > AV_LOG_ERROR) return;
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  std::string line = text;
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
    line.pop_back();
  if (!line.empty()) last_logged = line;
}

// FFmpeg's words for `code`, and what it logged on the way.
std::string Reason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE];
  av_strerror(code, text, sizeof text);
  std::string reason = text;
  if (!last_logged.empty()) reason += " (" + last_logged + ")";
  return reason;
}

struct IoFree {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct FormatClose {
  void operator()(AVFormatContext* format) const {
    avformat_close_input(&format);
  }
};
struct CodecFree {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Whether a track's header tells what it takes to decode it.
bool Described(const AVCodecParameters& track) {
  return track.codec_id != AV_CODEC_ID_NONE && track.sample_rate > 0 &&
         track.ch_layout.nb_channels > 0;
}

// One file opened by libavformat through the file layer, and the sound
// track it holds, if any.
class Input {
 public:
  Input(FileSystem& files, const std::string& path)
      : path_(path), file_(files, path) {
    size_ = file_.Size();
    if (size_ == 0) {
      reason_ = kEmptyFileReason;
      return;
    }
    auto* buffer = static_cast<uint8_t*>(av_malloc(kReadBytes));
    if (!buffer) throw std::bad_alloc();
    io_.reset(
        avio_alloc_context(buffer, kReadBytes, 0, this, Read, nullptr, Seek));
    if (!io_) {
      av_free(buffer);
      throw std::bad_alloc();
    }
    AVFormatContext* format = avformat_alloc_context();
    if (!format) throw std::bad_alloc();
    format->pb = io_.get();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // A playlist or a reference inside the file would have the demuxer
    // open other files or addresses: a sound is the one file given.
    format->io_open = RefuseOpen;
    last_logged.clear();
    const int opened =
        avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    if (opened < 0) {
      ThrowAnyReadFailure();
      reason_ = Reason(opened);
      return;
    }
    format_.reset(format);
    format->probesize = kTrackProbeBytes;
    FindSoundTrack();
  }

  bool has_sound() const { return track_ != nullptr; }
  // The file reads, but holds no sound track.
  bool no_sound_track() const { return no_sound_track_; }
  // Why not, when it has none.
  const std::string& reason() const { return reason_; }
  AVFormatContext* format() const { return format_.get(); }
  AVStream* track() const { return track_; }

  // The length the file states for its sound, negative when it states
  // none (a length FFmpeg guesses from the bit rate is none).
  double StatedSeconds() const {
    if (format_->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE ||
        track_->duration == AV_NOPTS_VALUE) {
      return -1;
    }
    return double(track_->duration) * av_q2d(track_->time_base);
  }

  // Throws the file layer's error when a read failed, else FFmpeg's
  // reason for `code`.
  [[noreturn]] void Throw(int code) const {
    ThrowAnyReadFailure();
    throw FileError(path_, Reason(code));
  }

 private:
  void ThrowAnyReadFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

  // The best sound track; the headers of some formats (raw AAC, MPEG
  // streams) say what it holds only once a few packets are read.
  void FindSoundTrack() {
    AVFormatContext* format = format_.get();
    int found =
        av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (found < 0 || !Described(*format->streams[found]->codecpar)) {
      const int read = avformat_find_stream_info(format, nullptr);
      if (read < 0) {
        ThrowAnyReadFailure();
        reason_ = Reason(read);
        return;
      }
      found =
          av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    }
    if (found < 0) {
      reason_ = kNoSoundTrackReason;
      no_sound_track_ = true;
      return;
    }
    track_ = format->streams[found];
    // The demuxer may then skip a video's packets without reading them.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      if (int(i) != found) format->streams[i]->discard = AVDISCARD_ALL;
    }
  }

  static Input& Of(void* user) { return *static_cast<Input*>(user); }

  static int Read(void* user, uint8_t* bytes, int size) {
    Input& in = Of(user);
    try {
      const size_t n = in.file_.ReadAt(in.position_, bytes, size_t(size));
      in.position_ += n;
      return n == 0 ? AVERROR_EOF : int(n);
    } catch (const FileError&) {
      // An error cannot unwind through FFmpeg's C code: it waits here
      // until FFmpeg returns.
      in.failure_ = std::current_exception();
      return AVERROR(EIO);
    }
  }

  static int64_t Seek(void* user, int64_t offset, int whence) {
    Input& in = Of(user);
    if (whence & AVSEEK_SIZE) return int64_t(in.size_);
    whence &= ~AVSEEK_FORCE;
    const int64_t base = whence == SEEK_CUR   ? int64_t(in.position_)
                         : whence == SEEK_END ? int64_t(in.size_)
                                              : 0;
    if (offset < -base) return AVERROR(EINVAL);
    in.position_ = uint64_t(base + offset);
    return int64_t(in.position_);
  }

  static int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int,
                        AVDictionary**) {
    return AVERROR(EPERM);
  }

  std::string path_;
  InputFile file_;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  std::exception_ptr failure_;
  std::unique_ptr<AVIOContext, IoFree> io_;
  std::unique_ptr<AVFormatContext, FormatClose> format_;
  AVStream* track_ = nullptr;
  std::string reason_;
  bool no_sound_track_ = false;
};

// libsoxr at its high quality, one channel.
class Resampler {
 public:
  Resampler(const std::string& path, double from, double to) : path_(path) {
    soxr_error_t error = nullptr;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_ = soxr_create(from, to, 1, &error, nullptr, &quality, nullptr);
    Check(error);
  }
  ~Resampler() { soxr_delete(soxr_); }
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Appends to `out` what `n` more samples give; a null `in` ends the
  // sound and appends the rest.
  void Process(const float* in, size_t n, std::vector<float>& out) {
    constexpr size_t kBlock = 4096;
    float block[kBlock];
    size_t used = 0;
    for (;;) {
      size_t taken = 0;
      size_t made = 0;
      Check(soxr_process(soxr_, in ? in + used : nullptr, n - used, &taken,
                         block, kBlock, &made));
      out.insert(out.end(), block, block + made);
      used += taken;
      if (in ? used == n && made < kBlock : made == 0) return;
    }
  }

 private:
  void Check(soxr_error_t error) const {
    if (error) throw FileError(path_, std::string("cannot resample: ") + error);
  }

  std::string path_;
  soxr_t soxr_ = nullptr;
};

template <typename T, typename ToFloat>
void MixSamples(const AVFrame& frame, size_t from, ToFloat to_float,
                std::vector<float>& mono) {
  const size_t channels = size_t(frame.ch_layout.nb_channels);
  const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame.format));
  for (size_t i = from; i < size_t(frame.nb_samples); ++i) {
    float sum = 0;
    for (size_t c = 0; c < channels; ++c) {
      const T* data =
          reinterpret_cast<const T*>(frame.extended_data[planar ? c : 0]);
      sum += to_float(data[planar ? i : i * channels + c]);
    }
    // A float file may hold NaN or infinity: silence, not a burst of
    // noise spread by the resampler.
    mono.push_back(std::isfinite(sum) ? sum / float(channels) : 0);
  }
}

// Appends the mean of a frame's channels from sample `from` on to `mono`.
// Returns false for a sample format it does not know.
bool MixDown(const AVFrame& frame, size_t from, std::vector<float>& mono) {
  switch (av_get_packed_sample_fmt(AVSampleFormat(frame.format))) {
    case AV_SAMPLE_FMT_U8:
      MixSamples<uint8_t>(
          frame, from, [](uint8_t v) { return (float(v) - 128) / 128; }, mono);
      return true;
    case AV_SAMPLE_FMT_S16:
      MixSamples<int16_t>(
          frame, from, [](int16_t v) { return float(v) / 32'768; }, mono);
      return true;
    case AV_SAMPLE_FMT_S32:
      MixSamples<int32_t>(
          frame, from, [](int32_t v) { return float(v) / 2'147'483'648.0f; },
          mono);
      return true;
    case AV_SAMPLE_FMT_S64:
      MixSamples<int64_t>(
          frame, from, [](int64_t v) { return float(double(v) / 0x1p63); },
          mono);
      return true;
    case AV_SAMPLE_FMT_FLT:
      MixSamples<float>(
          frame, from, [](float v) { return v; }, mono);
      return true;
    case AV_SAMPLE_FMT_DBL:
      MixSamples<double>(
          frame, from, [](double v) { return float(v); }, mono);
      return true;
    default:
      return false;
  }
}

// How a pass over a sound ended.
enum class PassEnd { kEnough, kEnded, kBeforeStart };

// One pass over the sound track of `input` from `start` on: the channels'
// mean at the rate asked for, appended to `out` until it holds as many
// samples as asked for or the sound ends. `end` becomes where the last
// frame decoded ends, in seconds, negative when none was.
class Pass {
 public:
  Pass(const std::string& path, const Input& input, const SoundRequest& request)
      : path_(path), input_(input), request_(request) {
    const AVStream& track = *input.track();
    time_base_ = av_q2d(track.time_base);
    origin_ = track.start_time != AV_NOPTS_VALUE ? track.start_time : 0;
    const AVCodec* codec = avcodec_find_decoder(track.codecpar->codec_id);
    if (!codec) {
      throw FileError(path, std::string("FFmpeg has no decoder for its ") +
                                avcodec_get_name(track.codecpar->codec_id) +
                                " sound");
    }
    codec_.reset(avcodec_alloc_context3(codec));
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    if (!codec_ || !packet_ || !frame_) throw std::bad_alloc();
    int done = avcodec_parameters_to_context(codec_.get(), track.codecpar);
    if (done < 0) input.Throw(done);
    codec_->pkt_timebase = track.time_base;
    // prepare decodes many sounds at once already.
    codec_->thread_count = 1;
    done = avcodec_open2(codec_.get(), codec, nullptr);
    if (done < 0) input.Throw(done);
  }

  PassEnd Run(double start, std::vector<float>& out) {
    start_ = start;
    taking_ = start == 0;
    if (!taking_ && !SeekBefore(start)) return PassEnd::kBeforeStart;
    bool draining = false;
    for (;;) {
      const int received = avcodec_receive_frame(codec_.get(), frame_.get());
      if (received == AVERROR(EAGAIN) && !draining) {
        draining = !SendPacket();
        continue;
      }
      if (received == AVERROR_EOF) break;
      if (received < 0) input_.Throw(received);
      Take(*frame_, out);
      av_frame_unref(frame_.get());
      if (out.size() >= request_.most_samples) {
        out.resize(request_.most_samples);
        return PassEnd::kEnough;
      }
    }
    if (!taking_) return PassEnd::kBeforeStart;
    if (resampler_) resampler_->Process(nullptr, 0, out);
    out.resize(std::min(out.size(), request_.most_samples));
    return PassEnd::kEnded;
  }

  double end() const { return end_; }

 private:
  // Moves to the last point from which decoding reaches `start`. False
  // when the start lies past any length a file can state.
  bool SeekBefore(double start) {
    const double target = double(origin_) + start / time_base_;
    if (!(target < 0x1p62)) return false;
    // Where the demuxer cannot seek, decoding from the top still gets
    // there.
    av_seek_frame(input_.format(), input_.track()->index, int64_t(target),
                  AVSEEK_FLAG_BACKWARD);
    return true;
  }

  // Hands the decoder the next packet of the track; false at the end of
  // the file, after telling the decoder so.
  bool SendPacket() {
    for (;;) {
      const int read = av_read_frame(input_.format(), packet_.get());
      if (read == AVERROR_EOF) {
        avcodec_send_packet(codec_.get(), nullptr);
        return false;
      }
      if (read < 0) input_.Throw(read);
      const bool ours = packet_->stream_index == input_.track()->index;
      const int sent =
          ours ? avcodec_send_packet(codec_.get(), packet_.get()) : 0;
      av_packet_unref(packet_.get());
      if (sent < 0) input_.Throw(sent);
      if (ours) return true;
    }
  }

  void Take(const AVFrame& frame, std::vector<float>& out) {
    if (frame.sample_rate < kMinSoundRate ||
        frame.sample_rate > kMaxSoundRate) {
      throw FileError(path_, RateOutsideReason(frame.sample_rate));
    }
    if (rate_ == 0) {
      rate_ = frame.sample_rate;
      if (rate_ != request_.rate)
        resampler_.emplace(path_, rate_, request_.rate);
    } else if (frame.sample_rate != rate_) {
      throw FileError(path_, "the sample rate changes within the sound");
    }
    const double at =
        frame.best_effort_timestamp != AV_NOPTS_VALUE
            ? double(frame.best_effort_timestamp - origin_) * time_base_
            : std::max(end_, 0.0);
    end_ = at + double(frame.nb_samples) / rate_;
    size_t from = 0;
    if (!taking_) {
      if (end_ <= start_) return;
      from = size_t(std::max(0.0, std::round((start_ - at) * rate_)));
      taking_ = true;
    }
    mono_.clear();
    if (frame.ch_layout.nb_channels < 1 || !MixDown(frame, from, mono_)) {
      throw FileError(path_,
                      std::string("cannot mix down its samples of ") +
                          std::to_string(frame.ch_layout.nb_channels) +
                          " channels as " +
                          av_get_sample_fmt_name(AVSampleFormat(frame.format)));
    }
    if (resampler_) {
      resampler_->Process(mono_.data(), mono_.size(), out);
    } else {
      out.insert(out.end(), mono_.begin(), mono_.end());
    }
  }

  const std::string& path_;
  const Input& input_;
  const SoundRequest& request_;
  double time_base_ = 0;
  int64_t origin_ = 0;
  std::unique_ptr<AVCodecContext, CodecFree> codec_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  std::unique_ptr<AVFrame, FrameFree> frame_;
  double start_ = 0;
  bool taking_ = false;
  int rate_ = 0;
  std::optional<Resampler> resampler_;
  std::vector<float> mono_;
  double end_ = -1;
};

// The file's sound track, else FileError with the reason it has none.
const Input& WithSound(const std::string& path, const Input& input) {
  if (!input.has_sound()) throw FileError(path, input.reason());
  const int rate = input.track()->codecpar->sample_rate;
  if (rate != 0 && (rate < kMinSoundRate || rate > kMaxSoundRate)) {
    throw FileError(path, RateOutsideReason(rate));
  }
  return input;
}

// The first of the names a demuxer goes by, as people know the format.
std::string FormatName(const std::string& demuxer) {
  const std::string first = demuxer.substr(0, demuxer.find(','));
  if (first == "mov") return "MP4";
  if (first == "matroska") return "Matroska";
  std::string name = first;
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// PCM's kind and size by the codec's name ("pcm_s16le", "pcm_f32be"); a
// lossless codec's by the bits it keeps; the rest are told by name.
void SetEncoding(const AVCodecParameters& track, SoundFormat& format) {
  const AVCodecDescriptor* codec = avcodec_descriptor_get(track.codec_id);
  const std::string name = codec ? codec->name : "unknown";
  const std::string long_name =
      codec && codec->long_name ? codec->long_name : name;
  format.encoding_name = long_name.substr(0, long_name.find(" ("));
  format.sample_kind = SampleKind::kCompressed;
  format.bits = 0;
  const int pcm_bits = av_get_bits_per_sample(track.codec_id);
  if (name.size() > 5 && name.compare(0, 4, "pcm_") == 0 &&
      std::isdigit(static_cast<unsigned char>(name[5])) && pcm_bits > 0) {
    const char kind = name[4];
    if (kind == 's' || kind == 'u' || kind == 'f') {
      format.sample_kind = kind == 's'   ? SampleKind::kSigned
                           : kind == 'u' ? SampleKind::kUnsigned
                                         : SampleKind::kFloat;
      format.bits = pcm_bits;
    }
  } else if (codec && (codec->props & AV_CODEC_PROP_LOSSLESS) &&
             !(codec->props & AV_CODEC_PROP_LOSSY) &&
             track.bits_per_raw_sample > 0) {
    format.sample_kind = SampleKind::kSigned;
    format.bits = track.bits_per_raw_sample;
  }
}

// A sound that ends well before the length its file states is cut
// short, whether it ended before the start or after it.
void CheckEnd(const std::string& path, const Input& input, PassEnd end,
              double decoded_end, double start) {
  const double stated = input.StatedSeconds();
  if (end == PassEnd::kEnough || stated < 0) return;
  const std::string states =
      ", though the file states " + Seconds(stated) + " s; it may be cut short";
  if (decoded_end >= 0) {
    if (stated <= decoded_end + kStatedSlackSeconds) return;
    throw FileError(
        path, "its sound stops at " + Seconds(decoded_end) + " s" + states);
  }
  if (stated <= start + kStatedSlackSeconds) return;
  throw FileError(
      path, "no sound could be read from " + Seconds(start) + " s on" + states);
}

}  // namespace

FfmpegSoundDecoder::FfmpegSoundDecoder(FileSystem& files) : files_(files) {
  // FFmpeg's log callback is the process's, set up once; a process holds
  // this decoder once, in the sound module, so no other copy takes it.
  static std::once_flag hooked;
  std::call_once(hooked, [] { av_log_set_callback(KeepLoggedError); });
}

SoundFormat FfmpegSoundDecoder::Probe(const std::string& path) const {
  const Input input(files_, path);
  SoundFormat format;
  if (!input.has_sound()) {
    format.reason = input.reason();
    format.no_sound_track = input.no_sound_track();
    return format;
  }
  const AVCodecParameters& track = *input.track()->codecpar;
  const std::string demuxer = input.format()->iformat->name;
  format.is_sound = true;
  format.is_wave = demuxer == "wav";
  format.format_name = FormatName(demuxer);
  SetEncoding(track, format);
  format.channels = track.ch_layout.nb_channels;
  format.sample_rate = track.sample_rate;
  const double seconds = input.StatedSeconds();
  if (seconds > 0) format.frames = std::llround(seconds * track.sample_rate);
  return format;
}

DecodedSound FfmpegSoundDecoder::Decode(const std::string& path,
                                        const SoundRequest& request) const {
  DecodedSound sound;
  {
    const Input input(files_, path);
    Pass pass(path, WithSound(path, input), request);
    const PassEnd end = pass.Run(request.start_seconds, sound.samples);
    CheckEnd(path, input, end, pass.end(), request.start_seconds);
    if (end == PassEnd::kBeforeStart) {
      sound.from_beginning = true;
      sound.seconds = std::max(pass.end(), input.StatedSeconds());
    }
  }
  if (sound.from_beginning) {
    const Input input(files_, path);
    Pass pass(path, WithSound(path, input), request);
    const PassEnd end = pass.Run(0, sound.samples);
    CheckEnd(path, input, end, pass.end(), 0);
    if (end == PassEnd::kEnded) sound.seconds = pass.end();
  }
  if (sound.samples.empty()) {
    throw FileError(path, "no sound could be read; the file may be cut short");
  }
  return sound;
}

}  // namespace rovivar

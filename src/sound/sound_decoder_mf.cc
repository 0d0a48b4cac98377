#include "sound/sound_decoder_mf.h"

#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <mftransform.h>
#include <windows.h>
#include <wmcodecdsp.h>
#include <wrl/client.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/com_win32.h"
#include "platform/file.h"
#include "platform/unicode_win32.h"

namespace rovivar {
namespace {

using Microsoft::WRL::ComPtr;

// Media Foundation's clock: 100 ns a tick.
constexpr double kTicksPerSecond = 1e7;
constexpr int kPcmBits = 16;
constexpr float kPcmFullScale = 32'768;
// Decoded past the samples asked for, so that the resampler's delay
// never cuts the clip short.
constexpr double kMarginSeconds = 0.05;
// How much earlier than it states a sound may end: an encoder's padding.
constexpr double kMostEarlyEnd = 0.25;
// Samples handed to the resampler at a time.
constexpr size_t kResampleBlock = 16'384;

constexpr char kNotSound[] = "not a known sound format";
constexpr char kDamaged[] = "the sound is damaged or cut short";
constexpr char kNoReader[] = "a kind of sound this Windows cannot read: ";
constexpr char kNoDecoder[] = "a kind of sound this Windows cannot decode: ";

// Where a call fails: in Media Foundation's own work, opening the file, or
// reading what it holds.
enum class Stage { kSystem, kOpen, kRead };

// The file as the project sees it before Media Foundation opens it: its
// container by its first bytes ("MP4"), empty when none it knows.
struct SoundFile {
  std::string path;
  std::string container;
};

// Our words for a failure of the file.
std::string Words(Stage stage, const SoundFile& file, HRESULT result) {
  const bool known = !file.container.empty();
  if (stage == Stage::kSystem) return "Media Foundation does not work";
  switch (result) {
    case MF_E_UNSUPPORTED_BYTESTREAM_TYPE:
    case MF_E_UNSUPPORTED_FORMAT:
    case MF_E_TOPO_CODEC_NOT_FOUND:
    case MF_E_INVALIDMEDIATYPE:
      return known ? kNoReader + file.container : kNotSound;
    case MF_E_INVALIDSTREAMNUMBER:
    case MF_E_NO_AUDIO_PLAYBACK_DEVICE:
      return kNoSoundTrackReason;
    case MF_E_INVALID_STREAM_DATA:
    case MF_E_INVALID_FILE_FORMAT:
      return kDamaged;
  }
  if (stage == Stage::kRead) return kDamaged;
  // What Wine's reader says of any file it cannot open, whatever the
  // cause.
  return known ? "damaged, cut short, or " + (kNoReader + file.container)
               : kNotSound;
}

void Check(const SoundFile& file, Stage stage, HRESULT result) {
  if (FAILED(result)) {
    throw FileError(file.path, Words(stage, file, result) + " (" +
                                   HresultCode(result) + ")");
  }
}

// A failure of Media Foundation's own work on `path`, past the file.
void CheckSystem(const std::string& path, HRESULT result) {
  Check(SoundFile{path, ""}, Stage::kSystem, result);
}

// The container by the file's first bytes, empty when it is none of
// these: where Wine's reader hands over its own decoded PCM as the file's
// kind of sound, or cannot open a file at all, the file itself tells what
// it is.
std::string SniffedContainer(FileSystem& files, const std::string& path) {
  uint8_t head[12] = {};
  InputFile file(files, path);
  file.ReadAt(0, head, sizeof head);
  auto at = [&](size_t offset, const char* text) {
    return std::memcmp(head + offset, text, std::strlen(text)) == 0;
  };
  if (at(0, "RIFF") && at(8, "WAVE")) return "WAV";
  if (at(0, "ID3") || (head[0] == 0xff && (head[1] & 0xe0) == 0xe0)) {
    return "MP3";
  }
  if (at(0, "fLaC")) return "FLAC";
  if (at(0, "OggS")) return "OGG";
  if (at(4, "ftyp")) return "MP4";
  if (at(0, "\x30\x26\xb2\x75")) return "ASF";  // its header object's GUID
  return "";
}

// Media Foundation's calls, from its DLLs as they are first needed: they
// are Windows 7's, and the program starts on older systems too.
struct MfCalls {
  decltype(&::MFStartup) startup;
  decltype(&::MFCreateMediaType) create_media_type;
  decltype(&::MFCreateMemoryBuffer) create_memory_buffer;
  decltype(&::MFCreateSample) create_sample;
  decltype(&::MFCreateSourceReaderFromURL) create_source_reader;
};

template <typename Call>
bool Find(HMODULE dll, const char* name, Call& call) {
  call = dll ? reinterpret_cast<Call>(
                   reinterpret_cast<void*>(GetProcAddress(dll, name)))
             : nullptr;
  return call != nullptr;
}

// Loaded and started once for the process, and up until it ends.
const MfCalls& MediaFoundation(const std::string& path) {
  static MfCalls calls;
  static std::string failure;
  static std::once_flag started;
  std::call_once(started, [] {
    const HMODULE platform = LoadLibraryW(L"mfplat.dll");
    const HMODULE reader = LoadLibraryW(L"mfreadwrite.dll");
    if (!Find(platform, "MFStartup", calls.startup) ||
        !Find(platform, "MFCreateMediaType", calls.create_media_type) ||
        !Find(platform, "MFCreateMemoryBuffer", calls.create_memory_buffer) ||
        !Find(platform, "MFCreateSample", calls.create_sample) ||
        !Find(reader, "MFCreateSourceReaderFromURL",
              calls.create_source_reader)) {
      failure =
          "sounds are read by Media Foundation, which this Windows "
          "lacks (it came with Windows 7)";
      return;
    }
    const HRESULT result = calls.startup(MF_VERSION, MFSTARTUP_LITE);
    if (FAILED(result)) {
      failure = "Media Foundation does not start (" + HresultCode(result) + ")";
    }
  });
  if (!failure.empty()) throw FileError(path, failure);
  return calls;
}

// 16-bit PCM of `channels` at `rate`, as the resampler takes and gives
// it; with no rate only the kind, which the source reader completes with
// the file's own rate and channels.
ComPtr<IMFMediaType> PcmType(const std::string& path, int rate, int channels) {
  ComPtr<IMFMediaType> type;
  CheckSystem(path, MediaFoundation(path).create_media_type(&type));
  CheckSystem(path, type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio));
  CheckSystem(path, type->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM));
  CheckSystem(path, type->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, kPcmBits));
  if (rate > 0) {
    const UINT32 block = UINT32(channels) * kPcmBits / 8;
    CheckSystem(path,
                type->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, UINT32(channels)));
    CheckSystem(path,
                type->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, UINT32(rate)));
    CheckSystem(path, type->SetUINT32(MF_MT_AUDIO_BLOCK_ALIGNMENT, block));
    CheckSystem(path, type->SetUINT32(MF_MT_AUDIO_AVG_BYTES_PER_SECOND,
                                      block * UINT32(rate)));
    CheckSystem(path, type->SetUINT32(MF_MT_ALL_SAMPLES_INDEPENDENT, TRUE));
  }
  return type;
}

int16_t ToPcm(float sample) {
  return int16_t(
      std::clamp(std::lround(sample * kPcmFullScale), -32'768L, 32'767L));
}

// A sample of `samples` as the resampler takes it.
ComPtr<IMFSample> PcmSample(const std::string& path, const float* samples,
                            size_t count) {
  ComPtr<IMFMediaBuffer> buffer;
  CheckSystem(path, MediaFoundation(path).create_memory_buffer(
                        DWORD(count * sizeof(int16_t)), &buffer));
  BYTE* data = nullptr;
  CheckSystem(path, buffer->Lock(&data, nullptr, nullptr));
  for (size_t i = 0; i < count; ++i) {
    const int16_t v = ToPcm(samples[i]);
    std::memcpy(data + i * sizeof v, &v, sizeof v);
  }
  buffer->Unlock();
  CheckSystem(path, buffer->SetCurrentLength(DWORD(count * sizeof(int16_t))));
  ComPtr<IMFSample> sample;
  CheckSystem(path, MediaFoundation(path).create_sample(&sample));
  CheckSystem(path, sample->AddBuffer(buffer.Get()));
  return sample;
}

// Appends the 16-bit samples `sample` holds to `out` as floats, the mean
// of `channels` channels from frame `from` on.
void AppendMono(const std::string& path, IMFSample& sample, int channels,
                size_t from, std::vector<float>& out) {
  ComPtr<IMFMediaBuffer> buffer;
  CheckSystem(path, sample.ConvertToContiguousBuffer(&buffer));
  BYTE* data = nullptr;
  DWORD length = 0;
  CheckSystem(path, buffer->Lock(&data, nullptr, &length));
  const size_t frames = length / (sizeof(int16_t) * size_t(channels));
  for (size_t f = from; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      int16_t v;
      std::memcpy(&v, data + (f * size_t(channels) + size_t(c)) * sizeof v,
                  sizeof v);
      sum += float(v);
    }
    out.push_back(sum / float(channels) / kPcmFullScale);
  }
  buffer->Unlock();
}

// The system's Audio Resampler DSP, mono 16-bit from one rate to another.
class Resampler {
 public:
  Resampler(const std::string& path, int from, int to) : path_(path) {
    CheckSystem(path,
                CoCreateInstance(CLSID_CResamplerMediaObject, nullptr,
                                 CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&mft_)));
    CheckSystem(path, mft_->SetInputType(0, PcmType(path, from, 1).Get(), 0));
    CheckSystem(path, mft_->SetOutputType(0, PcmType(path, to, 1).Get(), 0));
    CheckSystem(path,
                mft_->ProcessMessage(MFT_MESSAGE_NOTIFY_BEGIN_STREAMING, 0));
  }

  // The whole of `in`, resampled, with what the resampler holds back.
  std::vector<float> Run(const std::vector<float>& in) {
    std::vector<float> out;
    for (size_t at = 0; at < in.size(); at += kResampleBlock) {
      const size_t n = std::min(kResampleBlock, in.size() - at);
      const ComPtr<IMFSample> sample = PcmSample(path_, in.data() + at, n);
      HRESULT taken = mft_->ProcessInput(0, sample.Get(), 0);
      if (taken == MF_E_NOTACCEPTING) {
        TakeOutput(out);
        taken = mft_->ProcessInput(0, sample.Get(), 0);
      }
      CheckSystem(path_, taken);
      TakeOutput(out);
    }
    CheckSystem(path_, mft_->ProcessMessage(MFT_MESSAGE_COMMAND_DRAIN, 0));
    TakeOutput(out);
    return out;
  }

 private:
  void TakeOutput(std::vector<float>& out) {
    MFT_OUTPUT_STREAM_INFO info = {};
    CheckSystem(path_, mft_->GetOutputStreamInfo(0, &info));
    const bool own = info.dwFlags & MFT_OUTPUT_STREAM_PROVIDES_SAMPLES;
    for (;;) {
      ComPtr<IMFSample> sample;
      if (!own) {
        ComPtr<IMFMediaBuffer> buffer;
        const DWORD size =
            std::max<DWORD>(info.cbSize, kResampleBlock * 4 * sizeof(int16_t));
        CheckSystem(path_,
                    MediaFoundation(path_).create_memory_buffer(size, &buffer));
        CheckSystem(path_, MediaFoundation(path_).create_sample(&sample));
        CheckSystem(path_, sample->AddBuffer(buffer.Get()));
      }
      MFT_OUTPUT_DATA_BUFFER data = {};
      data.pSample = sample.Get();
      DWORD status = 0;
      const HRESULT made = mft_->ProcessOutput(0, 1, &data, &status);
      if (data.pEvents) data.pEvents->Release();
      if (made == MF_E_TRANSFORM_NEED_MORE_INPUT) return;
      CheckSystem(path_, made);
      if (own && data.pSample) sample.Attach(data.pSample);
      if (sample) AppendMono(path_, *sample.Get(), 1, 0, out);
    }
  }

  const std::string& path_;
  ComPtr<IMFTransform> mft_;
};

// The kind of sound of `subtype`, as people know it.
std::string EncodingName(const GUID& subtype, int bits) {
  if (subtype == MFAudioFormat_PCM) {
    return "PCM " + std::string(bits == 8 ? "unsigned" : "signed") + " " +
           std::to_string(bits) + "-bit little-endian";
  }
  if (subtype == MFAudioFormat_Float) {
    return "PCM " + std::to_string(bits) + "-bit floating point little-endian";
  }
  if (subtype == MFAudioFormat_MP3) return "MP3";
  if (subtype == MFAudioFormat_FLAC) return "FLAC";
  if (subtype == MFAudioFormat_AAC) return "AAC";
  if (subtype == MFAudioFormat_ALAC) return "ALAC";
  if (subtype == MFAudioFormat_WMAudio_Lossless) return "WMA Lossless";
  if (subtype == MFAudioFormat_WMAudioV8 ||
      subtype == MFAudioFormat_WMAudioV9) {
    return "WMA";
  }
  return "compressed sound";
}

// One file opened by the source reader, its first sound track decoded to
// 16-bit PCM at the file's own rate and channels.
class Reader {
 public:
  explicit Reader(const SoundFile& file) : file_(file), path_(file.path) {
    UseComOnThisThread();
    // Wine's source resolver can wait forever when several threads open
    // files at once: opening takes turns, decoding does not.
    static std::mutex opening;
    HRESULT opened;
    {
      std::lock_guard<std::mutex> turn(opening);
      opened = MediaFoundation(path_).create_source_reader(Widen(path_).c_str(),
                                                           nullptr, &reader_);
    }
    Check(file_, Stage::kOpen, opened);
    Check(file_, Stage::kOpen,
          reader_->SetStreamSelection(DWORD(MF_SOURCE_READER_ALL_STREAMS),
                                      FALSE));
    const HRESULT selected = reader_->SetStreamSelection(
        DWORD(MF_SOURCE_READER_FIRST_AUDIO_STREAM), TRUE);
    no_sound_track_ = selected == MF_E_INVALIDSTREAMNUMBER;
    if (!no_sound_track_) Check(file_, Stage::kOpen, selected);
  }

  // The file opens, but holds no sound track; decoding it then fails.
  bool no_sound_track() const { return no_sound_track_; }

  // What the file holds, before anything is decoded.
  ComPtr<IMFMediaType> NativeType() const {
    ComPtr<IMFMediaType> type;
    Check(file_, Stage::kOpen,
          reader_->GetNativeMediaType(
              DWORD(MF_SOURCE_READER_FIRST_AUDIO_STREAM), 0, &type));
    return type;
  }

  // The length the file states, negative when it states none.
  double StatedSeconds() const {
    PROPVARIANT value;
    PropVariantInit(&value);
    double seconds = -1;
    if (SUCCEEDED(reader_->GetPresentationAttribute(
            DWORD(MF_SOURCE_READER_MEDIASOURCE), MF_PD_DURATION, &value)) &&
        value.vt == VT_UI8) {
      seconds = double(value.uhVal.QuadPart) / kTicksPerSecond;
    }
    PropVariantClear(&value);
    return seconds;
  }

  // Fails naming the kind of sound where the system has no decoder for
  // it.
  void DecodeToPcm() {
    const HRESULT set =
        reader_->SetCurrentMediaType(DWORD(MF_SOURCE_READER_FIRST_AUDIO_STREAM),
                                     nullptr, PcmType(path_, 0, 0).Get());
    if (FAILED(set)) {
      GUID subtype = GUID_NULL;
      NativeType()->GetGUID(MF_MT_SUBTYPE, &subtype);
      throw FileError(path_, kNoDecoder + EncodingName(subtype, 0) + " (" +
                                 HresultCode(set) + ")");
    }
    ReadType();
  }

  int rate() const { return rate_; }

  // Appends the channels' mean from `start` seconds on until `out` holds
  // `most` samples or the sound ends. False when it ends before `start`.
  // `end` becomes where the last sample decoded ends, in seconds.
  bool Read(double start, size_t most, std::vector<float>& out, double& end) {
    PROPVARIANT position;
    PropVariantInit(&position);
    position.vt = VT_I8;
    position.hVal.QuadPart = LONGLONG(std::llround(start * kTicksPerSecond));
    end = -1;
    // A start past the end is no place to seek to.
    const HRESULT sought = reader_->SetCurrentPosition(GUID_NULL, position);
    if (FAILED(sought)) {
      if (start > 0) return false;
      Check(file_, Stage::kRead, sought);
    }
    bool taking = start == 0;
    while (out.size() < most) {
      DWORD flags = 0;
      LONGLONG at_ticks = 0;
      ComPtr<IMFSample> sample;
      Check(file_, Stage::kRead,
            reader_->ReadSample(DWORD(MF_SOURCE_READER_FIRST_AUDIO_STREAM), 0,
                                nullptr, &flags, &at_ticks, &sample));
      if (flags & MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED) {
        const int rate = rate_;
        ReadType();
        if (rate_ != rate) {
          throw FileError(path_, "the sample rate changes within the sound");
        }
      }
      if (flags & MF_SOURCE_READERF_ENDOFSTREAM) break;
      if (!sample) continue;
      DWORD bytes = 0;
      CheckSystem(path_, sample->GetTotalLength(&bytes));
      const size_t frames = bytes / (sizeof(int16_t) * size_t(channels_));
      const double at = double(at_ticks) / kTicksPerSecond;
      end = at + double(frames) / rate_;
      size_t from = 0;
      if (!taking) {
        if (end <= start) continue;
        from = size_t(std::max(0.0, std::round((start - at) * rate_)));
        taking = true;
      }
      AppendMono(path_, *sample.Get(), channels_, from, out);
    }
    return taking;
  }

 private:
  void ReadType() {
    ComPtr<IMFMediaType> type;
    CheckSystem(path_, reader_->GetCurrentMediaType(
                           DWORD(MF_SOURCE_READER_FIRST_AUDIO_STREAM), &type));
    rate_ = int(
        MFGetAttributeUINT32(type.Get(), MF_MT_AUDIO_SAMPLES_PER_SECOND, 0));
    channels_ =
        int(MFGetAttributeUINT32(type.Get(), MF_MT_AUDIO_NUM_CHANNELS, 0));
    if (rate_ < kMinSoundRate || rate_ > kMaxSoundRate) {
      throw FileError(path_, RateOutsideReason(rate_));
    }
    if (channels_ < 1) throw FileError(path_, "its sound has no channels");
  }

  const SoundFile& file_;
  const std::string& path_;
  ComPtr<IMFSourceReader> reader_;
  bool no_sound_track_ = false;
  int rate_ = 0;
  int channels_ = 0;
};

// Fails when the sound ended at `end` seconds, well before the `stated`
// end. An MP4 states the length of its sound exactly, where Media
// Foundation only estimates it for an MP3; Wine's reader ends a cut MP4
// early without a word.
void ExpectStatedEnd(const SoundFile& file, double end, double stated) {
  if (file.container != "MP4" || stated <= 0 || end >= stated - kMostEarlyEnd) {
    return;
  }
  char seconds[64];
  std::snprintf(seconds, sizeof seconds, "%.1f of the %.1f seconds it states",
                end, stated);
  throw FileError(file.path,
                  std::string(kDamaged) + ": it ends after " + seconds);
}

// The file is there, is a regular file and can be read; false when it is
// empty.
bool HasBytes(FileSystem& files, const std::string& path) {
  InputFile file(files, path);
  const uint64_t size = file.Size();
  file.Close();
  return size > 0;
}

// The container by the kind of its sound, as people know it.
std::string FormatName(const GUID& subtype) {
  if (subtype == MFAudioFormat_MP3) return "MP3";
  if (subtype == MFAudioFormat_FLAC) return "FLAC";
  if (subtype == MFAudioFormat_AAC || subtype == MFAudioFormat_ALAC) {
    return "MP4";
  }
  if (subtype == MFAudioFormat_WMAudioV8 ||
      subtype == MFAudioFormat_WMAudioV9 ||
      subtype == MFAudioFormat_WMAudio_Lossless) {
    return "ASF";
  }
  if (subtype == MFAudioFormat_PCM || subtype == MFAudioFormat_Float) {
    return "WAV";
  }
  return "sound";
}

}  // namespace

MediaFoundationSoundDecoder::MediaFoundationSoundDecoder(FileSystem& files)
    : files_(files) {}

SoundFormat MediaFoundationSoundDecoder::Probe(const std::string& path) const {
  SoundFormat format;
  if (!HasBytes(files_, path)) {
    format.reason = kEmptyFileReason;
    return format;
  }
  try {
    const SoundFile file{path, SniffedContainer(files_, path)};
    const Reader reader(file);
    if (reader.no_sound_track()) {
      format.reason = kNoSoundTrackReason;
      format.no_sound_track = true;
      return format;
    }
    const ComPtr<IMFMediaType> type = reader.NativeType();
    GUID subtype = GUID_NULL;
    CheckSystem(path, type->GetGUID(MF_MT_SUBTYPE, &subtype));
    format.is_sound = true;
    format.format_name = FormatName(subtype);
    format.is_wave = format.format_name == "WAV";
    const int bits =
        int(MFGetAttributeUINT32(type.Get(), MF_MT_AUDIO_BITS_PER_SAMPLE, 0));
    format.encoding_name = EncodingName(subtype, bits);
    format.sample_kind = SampleKind::kCompressed;
    if (subtype == MFAudioFormat_PCM) {
      format.sample_kind =
          bits == 8 ? SampleKind::kUnsigned : SampleKind::kSigned;
      format.bits = bits;
    } else if (subtype == MFAudioFormat_Float) {
      format.sample_kind = SampleKind::kFloat;
      format.bits = bits;
    } else if (subtype == MFAudioFormat_FLAC || subtype == MFAudioFormat_ALAC) {
      format.sample_kind = SampleKind::kSigned;
      format.bits = bits;
    }
    const std::string& container = file.container;
    const bool pcm =
        subtype == MFAudioFormat_PCM || subtype == MFAudioFormat_Float;
    if (pcm && !container.empty() && container != "WAV") {
      format.format_name = container;
      format.is_wave = false;
      format.encoding_name = container == "MP3" || container == "FLAC"
                                 ? container
                                 : "compressed sound";
      format.sample_kind = SampleKind::kCompressed;
      format.bits = 0;
    }
    format.channels =
        int(MFGetAttributeUINT32(type.Get(), MF_MT_AUDIO_NUM_CHANNELS, 0));
    format.sample_rate = int(
        MFGetAttributeUINT32(type.Get(), MF_MT_AUDIO_SAMPLES_PER_SECOND, 0));
    const double seconds = reader.StatedSeconds();
    if (seconds > 0) {
      format.frames = std::llround(seconds * format.sample_rate);
    }
  } catch (const FileError& failure) {
    // Not sound to the system: a result, as for the other decoders.
    SoundFormat none;
    none.reason = failure.reason();
    return none;
  }
  return format;
}

DecodedSound MediaFoundationSoundDecoder::Decode(
    const std::string& path, const SoundRequest& request) const {
  if (!HasBytes(files_, path)) throw FileError(path, kEmptyFileReason);
  const SoundFile file{path, SniffedContainer(files_, path)};
  Reader reader(file);
  reader.DecodeToPcm();
  const int rate = reader.rate();
  // The samples at the file's rate that make as many as asked for.
  const size_t wanted =
      size_t(std::ceil(double(request.most_samples) * rate / request.rate)) +
      size_t(kMarginSeconds * rate);
  DecodedSound sound;
  std::vector<float> mono;
  double end = -1;
  if (!reader.Read(request.start_seconds, wanted, mono, end)) {
    sound.from_beginning = true;
    sound.seconds = std::max(end, reader.StatedSeconds());
    mono.clear();
    reader.Read(0, wanted, mono, end);
    if (mono.size() < wanted) sound.seconds = end;
  }
  if (mono.empty()) {
    throw FileError(path, "no sound could be read; the file may be cut short");
  }
  if (mono.size() < wanted) ExpectStatedEnd(file, end, reader.StatedSeconds());
  sound.samples = rate == request.rate
                      ? std::move(mono)
                      : Resampler(path, rate, request.rate).Run(mono);
  sound.samples.resize(std::min(sound.samples.size(), request.most_samples));
  return sound;
}

}  // namespace rovivar

/*
 * Reads a sound's header through SoundFile and turns libsndfile's format word into plain fields,
 * asking for no samples. ProbeSound splits the word with masks: the type part gives the
 * container's name, the subtype part the encoding, its sample kind and its bits. PlaysAsMeant then
 * judges those fields alone and does not touch the file.
 */
#include "prepare/sound_probe.h"

#include <sndfile.h>

#include "files/clip_wave.h"
#include "prepare/sound_file.h"

namespace rovivar {
namespace {

// libsndfile's name for a file format or an encoding.
std::string LibraryName(int format) {
  SF_FORMAT_INFO info{};
  info.format = format;
  sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info);
  // The name stays null for a format libsndfile does not know, and a std::string must not be built
  // from null.
  return info.name ? info.name : "";
}

// "WAV (Microsoft)" is "WAV"; an MPEG stream of layer III is what
// everyone calls it.
std::string FormatName(int format) {
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_MPEG_LAYER_III) return "MP3";
  const std::string name = LibraryName(format & SF_FORMAT_TYPEMASK);
  // Without a " (" in the name, find gives npos and substr keeps the whole of it.
  return name.substr(0, name.find(" ("));
}

// The uncompressed encodings, whose samples have a size; the rest are
// told by their name.
constexpr struct {
  int subtype;
  SampleKind kind;
  int bits;
} kUncompressed[] = {
    {SF_FORMAT_PCM_S8, SampleKind::kSigned, 8},
    {SF_FORMAT_PCM_16, SampleKind::kSigned, 16},
    {SF_FORMAT_PCM_24, SampleKind::kSigned, 24},
    {SF_FORMAT_PCM_32, SampleKind::kSigned, 32},
    {SF_FORMAT_PCM_U8, SampleKind::kUnsigned, 8},
    {SF_FORMAT_FLOAT, SampleKind::kFloat, 32},
    {SF_FORMAT_DOUBLE, SampleKind::kFloat, 64},
};

void SetEncoding(int subtype, SoundFormat& format) {
  format.encoding_name = LibraryName(subtype);
  // Stands unless the table has the subtype, and bits then keeps the 0 it came with.
  // SF_FORMAT_PCM_U8, for one, gives kUnsigned and 8.
  format.sample_kind = SampleKind::kCompressed;
  for (const auto& e : kUncompressed) {
    if (e.subtype == subtype) {
      format.sample_kind = e.kind;
      format.bits = e.bits;
    }
  }
}

}  // namespace

bool PlaysAsMeant(const SoundFormat& format) {
  return format.is_sound && format.sample_kind == SampleKind::kUnsigned &&
         format.bits == 8 && format.channels == 1 &&
         format.sample_rate == int(kClipRate);
}

SoundFormat ProbeSound(const std::string& path) {
  const SoundFile file(path);
  SoundFormat format;
  format.is_sound = file.is_sound();
  format.reason = file.reason();
  if (!format.is_sound) return format;
  const SF_INFO& info = file.info();
  const int major = info.format & SF_FORMAT_TYPEMASK;
  format.is_wave = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX;
  format.format_name = FormatName(info.format);
  SetEncoding(info.format & SF_FORMAT_SUBMASK, format);
  format.channels = info.channels;
  format.sample_rate = info.samplerate;
  format.frames = info.frames;
  return format;
}

}  // namespace rovivar

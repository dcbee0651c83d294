// Header readers for the two sound formats the game ships; the silent backend needs clip lengths too.
#include "engine/audio/AudioFileInfo.h"

#include <cstdint>

namespace engine {
namespace {

uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint64_t U64(std::string_view b, size_t at) { return U32(b, at) | static_cast<uint64_t>(U32(b, at + 4)) << 32; }

std::optional<AudioFileInfo> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

std::optional<AudioFileInfo> ReadWav(std::string_view b, std::string* error) {
  int channels = 0, rate = 0, blockAlign = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return Fail(error, "the WAV format block is cut short");
      channels = U16(b, body + 2);
      rate = static_cast<int>(U32(b, body + 4));
      blockAlign = U16(b, body + 12);
    } else if (id == "data") {
      if (channels <= 0 || rate <= 0 || blockAlign <= 0) return Fail(error, "the WAV data comes before a valid format");
      // A file cut short still plays what it has.
      const uint64_t bytes = size <= b.size() - body ? size : b.size() - body;
      AudioFileInfo info;
      info.channels = channels;
      info.frequency = rate;
      info.length = static_cast<float>(static_cast<double>(bytes / blockAlign) / rate);
      return info;
    }
    // Blocks are padded to an even size.
    const uint64_t next = static_cast<uint64_t>(body) + size + (size & 1u);
    if (next > b.size()) break;
    at = static_cast<size_t>(next);
  }
  return Fail(error, "the WAV file has no sound data");
}

std::optional<AudioFileInfo> ReadOgg(std::string_view b, std::string* error) {
  // The first page carries the Vorbis identification packet: 0x01 "vorbis", version, channels, rate.
  if (b.size() < 28) return Fail(error, "the Ogg file is cut short");
  const size_t segments = static_cast<uint8_t>(b[26]);
  const size_t packet = 27 + segments;
  if (packet + 16 > b.size()) return Fail(error, "the Ogg file is cut short");
  if (b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return Fail(error, "the Ogg file is not Vorbis");
  AudioFileInfo info;
  info.channels = static_cast<uint8_t>(b[packet + 11]);
  info.frequency = static_cast<int>(U32(b, packet + 12));
  if (info.channels <= 0 || info.frequency <= 0) return Fail(error, "the Vorbis header has no rate or channels");
  // The granule position of the last page is the number of samples per channel.
  for (size_t at = b.size() - 4; at > 0; --at) {
    if (b.substr(at, 4) != "OggS") continue;
    if (at + 14 > b.size()) continue;
    const uint64_t samples = U64(b, at + 6);
    if (samples == ~0ull) continue;  // a page on which no packet ends
    info.length = static_cast<float>(static_cast<double>(samples) / info.frequency);
    return info;
  }
  return Fail(error, "the Ogg file has no end page");
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(std::string_view bytes, std::string* error) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return ReadWav(bytes, error);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ReadOgg(bytes, error);
  return Fail(error, "not a WAV or Ogg Vorbis file");
}

}  // namespace engine

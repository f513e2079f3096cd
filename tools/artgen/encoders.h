#pragma once
#include <cstdint>
#include <vector>

namespace ArtGen {

// An 8-bit RGBA picture, rows from the top, as PNG (deflate's stored blocks: no compression, so no
// library and the same bytes every time).
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgbaTopDown);
// Mono 16-bit PCM WAV of samples from -1 to 1.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

} // namespace ArtGen

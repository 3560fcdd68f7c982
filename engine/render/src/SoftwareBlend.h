#pragma once
// Blending of pictures drawn 1:1 into a 32-bit ARGB surface, with the results of SDL's software
// blitter for alpha blending with colour and alpha modulation (within 1 per channel), much faster
// for glyph runs and other small pictures.
#include "Orvana/Render/RenderTypes.h"

#include <cstdint>

namespace Orvana::Render::Detail {

// Blends width x height pixels of source over destination, both ARGB8888 (alpha in the top byte,
// straight alpha); pitches are in pixels. The tint multiplies colour and alpha. sameFormat: the
// picture was ARGB8888 in SDL too (SDL rounds that blend differently). Where up to three pixels
// past a row, before sourceEnd and destEnd, may be read (and the destination's written back
// unchanged), rows end without a pixel-by-pixel tail. coverage: every source pixel is white
// with some alpha (a coverage picture).
void BlendArgb(const std::uint32_t* source, int sourcePitch, std::uint32_t* dest, int destPitch, int width,
               int height, Color tint, bool sameFormat, const std::uint32_t* sourceEnd = nullptr,
               const std::uint32_t* destEnd = nullptr, bool coverage = false);

} // namespace Orvana::Render::Detail

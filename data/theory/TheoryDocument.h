// The theory document as the program carries it, for tools without a window
// system: the same PDF bytes the windowed program writes to "ТЕОРИЯ.pdf".
#pragma once

#include <span>

namespace theory {

// The whole PDF document; valid for the life of the program.
std::span<const unsigned char> pdfBytes();

}  // namespace theory

// How the process's heap gives memory back to the system once it is freed.
#pragma once

namespace engine {

// From now on every block of at least kMappedBlockBytes gets a mapping of its own, returned to the
// system when it is freed, and the heap keeps at most kKeptTopBytes free at its top. glibc starts
// with that first threshold but raises it to the largest mapped block freed so far (up to 32 MB),
// after which such blocks are cut from the heap, where a short-lived one leaves the heap grown
// wherever a lasting small block lands above it. Drawing in a window makes such blocks now and
// then (a large glyph's pixels while it is rendered, a texture upload), so each would push the
// window's memory up a little for good. A no-op where the C library has no such settings.
void KeepLargeBlocksMapped();

inline constexpr int kMappedBlockBytes = 128 * 1024;
// A window's frame takes and gives back up to a megabyte or two at the heap's top. Keeping 1 MB
// there returns it about once in three frames (512 KB: three times a frame); keeping more leaves
// that much more resident, and the window's 10-minute run rose by 1.3 MB with 2 MB kept.
inline constexpr int kKeptTopBytes = 1024 * 1024;

}  // namespace engine

#pragma once
// glTF 2.0 text of one mesh: a single node and primitive with POSITION, NORMAL, COLOR_0
// (float RGBA) and 16-bit indices (32-bit past 65,535 vertices), all in one buffer
// embedded as a base64 data URI. No material: the colours are the vertices'.
//
// The frame is glTF's own (right-handed, y up, the model's front toward +z, faces wound
// counter-clockwise seen from outside). A loader into the engine's left-handed frame
// mirrors x and reverses the winding, as glTF importers for left-handed engines do; the
// generated models are built symmetric about x = 0 where it shows, so a loader that reads
// them as they stand draws them just as well.
#include <string>

#include "MeshBuilder.h"

namespace towngen {

// `generator` goes into asset.generator; the generator's own files are recognised by it.
std::string GltfText(const MeshData& mesh, const std::string& name, const std::string& generator);

std::string Base64(const std::string& bytes);

}  // namespace towngen

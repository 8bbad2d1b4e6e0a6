// glTF 2.0 model resources: meshes with colours and normals, the node tree as a prefab,
// and clear errors for broken files.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/GltfModel.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Prefab.h"
#include "tests/engine/render/GltfSample.h"
#include "tests/engine/render/TempResources.h"

namespace {

using namespace engine;
using Json = nlohmann::json;
using rendertest::Base64;
using rendertest::Model;

class Gltf : public rendertest::TempResources {};

TEST_F(Gltf, MeshIsMirroredIntoTheEnginesAxesWithDisplayColours) {
    Write("Meshes/House.gltf", Model().json.dump());
    const GltfModel& m = GltfModel::Load("Meshes/House");
    ASSERT_EQ(m.meshes().size(), 1u);
    const Mesh& mesh = *m.meshes()[0];
    EXPECT_EQ(mesh.name(), "RoofMesh");
    ASSERT_EQ(mesh.vertices().size(), 3u);
    // Changing axes negates x, for positions and normals alike. A mirror also reverses the
    // winding, so the indices below must come out as 0, 2, 1 or the face would point backwards.
    EXPECT_EQ(mesh.vertices()[0], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.vertices()[2], Vector3(0, 0, 1));
    EXPECT_EQ(mesh.normals()[0], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 2, 1}));
    // Linear 0.5 is display 0.735; alpha stays linear.
    EXPECT_NEAR(mesh.colors()[0].r, 0.7354f, 1e-3);
    EXPECT_NEAR(mesh.colors()[2].a, 0.5f, 1e-6);
    // The front face stays the front: the engine's Cross(b - a, c - a) of the re-wound
    // triangle agrees with the mirrored normal.
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    Vector3 n = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    EXPECT_GT(Vector3::Dot(n, mesh.normals()[0]), 0);
}

TEST_F(Gltf, NodeTreeBecomesAPrefabWithRenderers) {
    Write("Meshes/House.gltf", Model().json.dump());
    Write(
        "Model/Buildings/House.prefab.json",
        R"({"name": "House", "tag": "Buildings", "children": [{"prefab": "Meshes/House", "name": "Model"}]})");
    GameObject* go = Instantiate(PrefabLoader::Load("Model/Buildings/House"));
    // The path follows the nesting: "Model" is the name the outer prefab gives to the model's
    // root, and House and Roof are the glTF nodes under it.
    Transform* roof = go->transform()->Find("Model/House/Roof");
    ASSERT_NE(roof, nullptr);
    // The file says [2,0,5] for this node; only x changes sign. The scale checked below has no
    // sign to flip and stays as it is.
    EXPECT_EQ(roof->parent()->localPosition(), Vector3(-2, 0, 5));
    // A quarter turn about y in glTF turns the other way once x is mirrored.
    EXPECT_TRUE(roof->localRotation() == Quaternion::Euler(0, -90, 0));
    EXPECT_EQ(roof->localScale(), Vector3(1, 2, 1));
    auto* filter = roof->gameObject()->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // This compares pointers, not contents: a second Load must hand out the very mesh the prefab's
    // filter holds, so the geometry exists once however often the model is used.
    EXPECT_EQ(filter->sharedMesh(), GltfModel::Load("Meshes/House").meshes()[0]);
    auto* renderer = roof->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Materials/Lit");
    EXPECT_EQ(renderer->mesh(), filter->mesh());
}

// What follows '#' can be a mesh's name or its index. The sample has a single mesh, so both forms
// and the bare path lead to the same one, while an unknown name must throw rather than fall back
// to it.
TEST_F(Gltf, MeshPathsPickAMeshOfAFile) {
    Write("Meshes/House.gltf", Model().json.dump());
    EXPECT_EQ(MeshFilter::LoadMesh("Meshes/House")->name(), "RoofMesh");
    EXPECT_EQ(MeshFilter::LoadMesh("Meshes/House#RoofMesh")->name(), "RoofMesh");
    EXPECT_EQ(MeshFilter::LoadMesh("Meshes/House#0")->name(), "RoofMesh");
    EXPECT_EQ(MeshFilter::LoadMesh("builtin:Sphere")->name(), "Sphere");
    EXPECT_THROW(MeshFilter::LoadMesh("Meshes/House#Chimney"), ResourceError);
    EXPECT_THROW(MeshFilter::LoadMesh("builtin:Teapot"), ResourceError);
}

TEST_F(Gltf, BufferInABinFileNextToTheModel) {
    // The uri is percent-encoded and the file on disk has a real space, so the loader has to
    // decode the name before it looks next to the model.
    Model model("House%20data.bin");
    Write("Meshes/House data.bin", model.buffer);
    Write("Meshes/House.gltf", model.json.dump());
    EXPECT_EQ(GltfModel::Load("Meshes/House").meshes()[0]->vertices().size(), 3u);
}

TEST_F(Gltf, BrokenFilesAreErrorsNamingTheFileAndTheProblem) {
    // Each row makes one change to a sound model, so the error can only come from that change. The
    // huge numbers aim at unsigned 64-bit sums: 18446744073709551600 is 2^64 - 16, so adding a
    // length of 16 or more wraps to a small value that would seem to fit. At 12 bytes an element,
    // 1537228672809129302 elements come to 2^64 + 8, which wraps to 8, and 2^63 + 1 elements wrap
    // to 12. Range checks must therefore not rely on the wrapped result.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* message;
    } cases[] = {
        {"version", [](Json& j) { j["asset"]["version"] = "1.0"; }, "version 1.0"},
        {"buffer outside the folder", [](Json& j) { j["buffers"][0]["uri"] = "../../secret.bin"; },
         "inside the model's folder"},
        {"absolute buffer", [](Json& j) { j["buffers"][0]["uri"] = "/etc/passwd"; },
         "inside the model's folder"},
        {"missing buffer", [](Json& j) { j["buffers"][0]["uri"] = "gone.bin"; }, "not found"},
        {"accessor past its view", [](Json& j) { j["accessors"][0]["count"] = 4; },
         "accessors[0]: runs past"},
        {"index past the vertices", [](Json& j) { j["bufferViews"][3]["byteOffset"] = 118; },
         "past the last vertex"},
        {"points, not triangles", [](Json& j) { j["meshes"][0]["primitives"][0]["mode"] = 0; },
         "triangle lists"},
        {"node cycle", [](Json& j) { j["nodes"][1]["children"] = {0}; }, "cycle"},
        {"two parents",
         [](Json& j) {
             // Node 1 is already a child of node 0, so the new node becomes its second parent.
             j["nodes"].push_back({{"name", "X"}, {"children", {1}}});
         },
         "two parents"},
        {"no such mesh", [](Json& j) { j["nodes"][1]["mesh"] = 3; }, "no mesh 3"},
        {"negative view offset", [](Json& j) { j["bufferViews"][0]["byteOffset"] = -8; },
         "whole number >= 0"},
        {"view offset that wraps",
         [](Json& j) { j["bufferViews"][0]["byteOffset"] = 18446744073709551600u; },
         "bufferViews[0]: runs past"},
        {"accessor offset that wraps",
         [](Json& j) { j["accessors"][0]["byteOffset"] = 18446744073709551600u; },
         "accessors[0]: runs past"},
        {"count times stride that wraps",
         [](Json& j) { j["accessors"][0]["count"] = 1537228672809129302u; },
         "accessors[0]: runs past"},
        {"count 2^63 + 1", [](Json& j) { j["accessors"][0]["count"] = 9223372036854775809u; },
         "accessors[0]: runs past"},
        {"10^12 zeros",
         [](Json& j) {
             // An accessor without a bufferView stands for zeros and has no view to limit its
             // count, so the count itself must be refused before memory is reserved for it.
             j["accessors"][0].erase("bufferView"), j["accessors"][0]["count"] = 1000000000000;
         },
         "without a bufferView"},
        {"fractional count", [](Json& j) { j["accessors"][0]["count"] = 2.5; }, "whole number"},
        {"bad stride", [](Json& j) { j["bufferViews"][0]["byteStride"] = 2; }, "byteStride 2"},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case, so that changes do not pile up.
        Json j = Model().json;
        c.breakIt(j);
        try {
            // Parse takes the text directly and nothing is written to disk. The path serves for
            // the error message and as the place from which relative buffer uris are resolved.
            GltfModel::Parse(File("Meshes/Broken.gltf"), j.dump());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("Meshes/Broken.gltf"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // Text that is no JSON at all must also surface as a ResourceError, not as the JSON library's
    // own exception.
    EXPECT_THROW(GltfModel::Parse(File("Meshes/Broken.gltf"), "{ not json"), ResourceError);
    std::string huge = Model().json.dump();
    // 1e400 is beyond the largest double, about 1.8e308, so it is put into the text; a Json value
    // could not hold it. The search works because dump() writes no spaces.
    huge.replace(huge.find("[2,0,5]"), 7, "[1e400,0,5]");
    EXPECT_THROW(GltfModel::Parse(File("Meshes/Broken.gltf"), huge), ResourceError);
}

// Buffer payloads are read straight from the text, never as another string that looks like
// one: every way of writing a buffer's uri reads as the parser reads it.
TEST_F(Gltf, BufferUrisReadAsTheJsonSaysInEveryForm) {
    const std::string plain = Model().json.dump();
    const std::string prefix = "data:application/octet-stream;base64,";
    const std::string payload = Base64(Model().buffer);  // ends in one '='
    const std::string uri = prefix + payload;
    // Replaces the first match only. A missing match fails the test, since the case would
    // otherwise run on unchanged text and prove nothing; the text is then returned as it is
    // because replace at npos would throw.
    auto edited = [&](std::string from, std::string to) {
        std::string text = plain;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    auto swapped = [](std::string s, char a, char b) {
        std::replace(s.begin(), s.end(), a, b);
        return s;
    };
    // The buffer's 128 bytes make 171 base64 characters and one '='. Cutting two characters leaves
    // 170, which is 42 groups of four and two more: 126 + 1 = 127 bytes. Cutting three leaves a
    // single character over, which is too few bits for a byte, hence malformed. The uri
    // "data:;base64,*" is broken on purpose: rows that put it where it must not count load only if
    // it is really ignored.
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // nullptr: loads as the sample model does
    } cases[] = {
        {"escapes in the uri", edited("octet-stream;", "octet\\u002dstream;"), nullptr},
        {"escaped slash", edited("application/", "application\\/"), nullptr},
        {"no padding", edited(payload, payload.substr(0, payload.size() - 1)), nullptr},
        {"URL-safe alphabet", edited(payload, swapped(swapped(payload, '+', '-'), '/', '_')),
         nullptr},
        {"text after the padding", edited(payload, payload + "=!! ignored"), nullptr},
        {"one byte short", edited(payload, payload.substr(0, payload.size() - 2)),
         "holds 127 bytes, byteLength says 128"},
        {"a lone last character", edited(payload, payload.substr(0, payload.size() - 3)),
         "malformed base64"},
        {"four characters too few", edited(payload, payload.substr(0, payload.size() - 5) + "="),
         "holds 125 bytes, byteLength says 128"},
        {"a character outside base64", edited(payload, "*" + payload.substr(1)),
         "malformed base64"},
        {"a non-ASCII character", edited(payload, "\xc3\xa9" + payload), "malformed base64"},
        {"not base64", edited(";base64,", ";utf8,"), "only base64 data URIs"},
        {"the last of two uris counts", edited("\"uri\":", "\"uri\":\"data:;base64,*\",\"uri\":"),
         nullptr},
        {"the last of two uris counts, broken",
         edited("\"uri\":\"" + uri + "\"", "\"uri\":\"" + uri + "\",\"uri\":\"data:;base64,*\""),
         "malformed base64"},
        {"the last of two buffer lists counts",
         edited("\"buffers\":", "\"buffers\":[{\"uri\":\"data:;base64,*\"}],\"buffers\":"),
         nullptr},
        {"an escaped key is the same key",
         edited("\"uri\":\"" + uri + "\"",
                "\"uri\":\"data:;base64,*\",\"ur\\u0069\":\"" + uri + "\""),
         nullptr},
        {"a uri nested in a buffer is no uri of it",
         edited("\"byteLength\"", "\"extras\":{\"uri\":\"data:;base64,*\"},\"byteLength\""),
         nullptr},
        {"a data URI as a node's name stays its name",
         edited("\"name\":\"Roof\"", "\"name\":\"" + uri + "\""), nullptr},
        {"a NUL in a name", edited("\"name\":\"Roof\"", "\"name\":\"R\\u0000of\""), nullptr},
        {"a uri that looks like a stand-in", edited(uri, "\\u00000"), "buffer file"},
    };
    for (const Case& c : cases) {
        try {
            auto m = GltfModel::Parse(File("Meshes/Uri.gltf"), c.text);
            if (c.error) {
                ADD_FAILURE() << c.what << ": no error";
                continue;
            }
            // Checked before meshes()[0] is used; a failure ends the whole test, not just this
            // case.
            ASSERT_EQ(m->meshes().size(), 1u) << c.what;
            // Positions and indices come from different accessors, so a payload decoded wrongly in
            // one place is still likely to show.
            EXPECT_EQ(m->meshes()[0]->vertices()[2], Vector3(0, 0, 1)) << c.what;
            EXPECT_EQ(m->meshes()[0]->triangles(), (std::vector<uint32_t>{0, 2, 1})) << c.what;
        } catch (const ResourceError& e) {
            if (!c.error)
                ADD_FAILURE() << c.what << ": " << e.what();
            else
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
                    << c.what << ": " << e.what();
        }
    }
    const std::string named = edited("\"name\":\"Roof\"", "\"name\":\"" + uri + "\"");
    // Loading is not enough here: the name has to come back whole, although it looks exactly like
    // a buffer's payload.
    EXPECT_EQ(GltfModel::Parse(File("Meshes/Uri.gltf"), named)->nodes()[1].name, uri);

    // Text that is not JSON, before or after a buffer's uri, is reported as the parser
    // reports it.
    const std::string broken[] = {
        plain + " x",
        edited("\"uri\":\"", "\"uri\" \""),
        edited(payload, payload + "\t"),
        edited(payload, payload + "\xff"),
        edited("\"uri\":\"" + uri + "\"", "\"uri\":\"" + uri + "\" 1"),
        edited("\"asset\"", "\"asset\" :: "),
        plain.substr(0, plain.size() - 1),
    };
    for (const std::string& text : broken) {
        // ParseJson gives the message to match, for the same text and path. Should it accept the
        // text, "parsed" stays and equals no error, so the test still fails. A raw tab or a 0xff
        // byte inside the payload is already invalid JSON, so the JSON error must win over one
        // about base64.
        std::string expected = "parsed";
        try {
            ParseJson(text, File("Meshes/Uri.gltf"));
        } catch (const ResourceError& e) {
            expected = e.what();
        }
        try {
            GltfModel::Parse(File("Meshes/Uri.gltf"), text);
            ADD_FAILURE() << "accepted: " << text.substr(text.size() - 40);
        } catch (const ResourceError& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST_F(Gltf, IndicesWithoutABufferViewAreZeros) {
    Json j = Model().json;
    // The accessor keeps its count of 3, so three zero indices are expected instead of an error or
    // an empty list.
    j["accessors"][3].erase("bufferView");
    auto m = GltfModel::Parse(File("Meshes/Zeros.gltf"), j.dump());
    EXPECT_EQ(m->meshes()[0]->triangles(), (std::vector<uint32_t>{0, 0, 0}));
}

// A chain 20,000 nodes deep is refused before anything walks it; 200,000 flat nodes load in
// one pass (the cycle check is linear).
TEST_F(Gltf, NodeTreesAreCheckedInOnePass) {
    Json deep = Model().json;
    for (int i = 2; i < 20000; ++i) {
        // Nodes 0 and 1 are already parent and child. Each step points the last node at index i,
        // which the next line then adds, so the chain has no gap when it is parsed.
        deep["nodes"][i - 1]["children"] = {i};
        deep["nodes"].push_back({{"name", "N"}});
    }
    try {
        GltfModel::Parse(File("Meshes/Deep.gltf"), deep.dump());
        ADD_FAILURE() << "a 20,000-deep chain was accepted";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("levels deep"), std::string::npos) << e.what();
    }
    Json wide = Model().json;
    // With nodes 0 and 1 from the sample, indices 2 to 199,999 make 200,000. The added ones have
    // no parent and the scene lists only node 0, yet nodes() must still hold them.
    for (int i = 2; i < 200000; ++i) wide["nodes"].push_back({{"name", "N"}});
    wide["scenes"][0]["nodes"] = {0};
    EXPECT_EQ(GltfModel::Parse(File("Meshes/Wide.gltf"), wide.dump())->nodes().size(), 200000u);
}

// The same model as a binary .glb (JSON chunk, then the buffer as the BIN chunk) loads as
// a model resource like its .gltf form.
TEST_F(Gltf, BinaryGlbLoadsLikeTheTextForm) {
    Model model;
    Json j = model.json;
    std::string bin = model.buffer;
    // A buffer without a uri is the one in the BIN chunk. Its byteLength is taken before the
    // padding below, since padding to a multiple of four is not part of the data.
    j["buffers"][0].erase("uri");
    j["buffers"][0]["byteLength"] = bin.size();
    std::string text = j.dump();
    while (text.size() % 4) text += ' ';
    while (bin.size() % 4) bin += '\0';
    // Copies the number in the host's byte order, which matches the little-endian .glb format on
    // little-endian machines.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // The header is 12 bytes: magic, version and the length of the whole file. Each chunk then has
    // 8 bytes for its length and type before its content, which gives the sum 12 + 8 + text + 8 +
    // bin.
    std::string glb = "glTF" + u32(2) +
                      u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size())) +
                      u32(static_cast<uint32_t>(text.size())) + u32(0x4E4F534A) + text +
                      u32(static_cast<uint32_t>(bin.size())) + u32(0x004E4942) + bin;
    Write("Meshes/Binary.glb", glb);
    const GltfModel& m = GltfModel::Load("Meshes/Binary");
    ASSERT_EQ(m.meshes().size(), 1u);
    EXPECT_EQ(m.meshes()[0]->triangles(), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_NE(PrefabLoader::Load("Meshes/Binary"), nullptr);
    // Cut short anywhere in its header or chunks: an error, never a read past the end.
    for (size_t cut : {size_t{8}, size_t{16}, size_t{24}, glb.size() - 1}) {
        // The cuts fall inside the file header (8), between the first chunk's length and its type
        // (16), four bytes into the JSON text (24) and one byte before the end of the BIN chunk.
        // The lengths stored in the file still promise the full size, so they have to be checked
        // against the bytes at hand.
        std::string shortGlb = glb.substr(0, cut);
        EXPECT_THROW(GltfModel::Parse(File("Meshes/Short.glb"), shortGlb), ResourceError) << cut;
    }
}

}  // namespace

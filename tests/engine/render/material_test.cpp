// Materials, property blocks and the render components' prefab fields.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Prefab.h"
#include "tests/engine/render/TempResources.h"

namespace {

using namespace engine;

// Checks how materials, property blocks and render components take their values from JSON or from
// code, without drawing a frame. The loading tests write files into temporary resources, load them
// by path and read the result back through getters, or catch the ResourceError and search its
// text. The remaining tests build renderers in code and follow who shares a material or a block
// with whom. A file has to be complete before its first load, since a second Material::Load of the
// same path returns the same object.
class Materials : public rendertest::TempResources {};

TEST_F(Materials, FileValuesAndShaderDefaults) {
    Write("Textures/Dot.png", "");  // replaced below by a real PNG
    Texture2D dot(2, 2);
    dot.Fill(Color::Red());
    Bitmap img;
    // The size is kept apart from the pixels, so it has to agree with the 2 x 2 texture they come
    // from.
    img.width = img.height = 2;
    img.rgba = dot.pixels();
    // Asserted, because without the image the texture checks further down would fail for an
    // unrelated reason.
    ASSERT_TRUE(img.WritePng(File("Textures/Dot.png")));
    // Each property takes another form: a whole number, a fraction, an array of three, a hex
    // colour with alpha, and a texture path without its extension.
    Write("Materials/Test.material.json", R"({
        "shader": "Shaders/Lit", "queue": "Transparent", "blend": "Alpha", "cull": "Off", "zWrite": false,
        "properties": { "_Count": 128, "_Alpha": 0.25, "_Tint": [0.1, 0.2, 0.3], "_Color": "#FF000080",
                        "_MainTex": "Textures/Dot" } })");
    auto m = Material::Load("Materials/Test");
    EXPECT_EQ(m, Material::Load("Materials/Test")) << "cached";
    EXPECT_EQ(m->renderQueue(), Material::kQueueTransparent);
    EXPECT_TRUE(m->IsTransparent());
    EXPECT_EQ(m->blend(), BlendMode::Alpha);
    EXPECT_EQ(m->cull(), CullMode::Off);
    EXPECT_FALSE(m->zWrite());
    EXPECT_EQ(m->GetInt("_Count"), 128);
    EXPECT_FLOAT_EQ(m->GetFloat("_Count"), 128.0f) << "ints read as floats too";
    EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.25f);
    // Three numbers fill x, y and z, and w becomes 1.
    EXPECT_EQ(m->GetVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 1.0f));
    // The last two hex digits are alpha: 0x80 is 128, so 128 / 255 = 0.50196. The tolerance is
    // tight enough to tell this from 0.5.
    EXPECT_NEAR(m->GetColor("_Color").a, 128 / 255.0f, 1e-6);
    // Must hold before the next line, which calls through the pointer.
    ASSERT_NE(m->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(static_cast<Texture2D*>(m->GetTexture("_MainTex"))->GetPixel(1, 1), Color::Red());
    // A material made in code starts from the shader's @default values.
    Material fresh(Shader::Find("Shaders/Lit"));
    EXPECT_EQ(fresh.GetColor("_Color"), Color::White());
    // The file above set 0.25 for the same shader, so this also shows that a loaded material
    // leaves the shader's defaults alone.
    EXPECT_FLOAT_EQ(fresh.GetFloat("_Alpha"), 1.0f);
}

TEST_F(Materials, BrokenMaterialFilesNameTheFileAndTheProblem) {
    // Each message is only the fragment that identifies the problem, so the wording around it can
    // change without breaking the test.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"properties": {}})", "missing field \"shader\""},
        {R"({"shader": "Shaders/Nope"})", "Shaders/Nope"},
        {R"({"shader": "Shaders/Lit", "shine": 1})", "unknown field \"shine\""},
        {R"({"shader": "Shaders/Lit", "blend": "Multiply"})", "\"blend\""},
        {R"({"shader": "Shaders/Lit", "properties": {"_MainTex": "Textures/Missing"}})",
         "Textures/Missing"},
        {R"({"shader": "Shaders/Lit", "properties": {"_V": [1, "x"]}})", "expected numbers"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new path for every case, Broken0 to Broken5, keeps one case from meeting anything
        // loaded for another.
        std::string path = "Materials/Broken" + std::to_string(n++);
        Write(path + ".material.json", c.json);
        try {
            Material::Load(path);
            // Records the failure and lets the loop go on, so one accepted file does not hide the
            // cases after it.
            ADD_FAILURE() << c.json << ": no error";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(Materials, OwnMaterialIsACopyMadeOnceAndDrawnApart) {
    auto shared = Material::Load("Materials/Lit");
    // Both renderers get the same cube and the same material, the condition for sharing a bucket.
    // The object is reached later through the returned component.
    auto make = [&] {
        GameObject* go = GameObject::Create("R");
        go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    };
    MeshRenderer* a = make();
    MeshRenderer* b = make();
    EXPECT_EQ(a->element().bucket, b->element().bucket);
    // The first call to material() makes the copy and puts it in the renderer's place for the
    // shared one; sharedMaterial() only reads.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own) << "the same copy on later calls";
    own->SetFloat("_Alpha", 0.2f);
    // The change to the copy must not reach the material that b still uses.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_NE(a->element().bucket, b->element().bucket) << "different materials draw apart";
    // A copy of the object shares the copied material until it asks for its own.
    GameObject* clone = Instantiate(a->gameObject());
    auto* c = clone->GetComponent<MeshRenderer>();
    // This has to be read before the call to material() below, which gives the clone a copy of its
    // own and so ends the sharing.
    EXPECT_EQ(c->sharedMaterial().get(), own);
    EXPECT_NE(c->material(), own);
}

TEST_F(Materials, PropertyBlocksAreCopiedInAndOut) {
    GameObject* go = GameObject::Create("R");
    // Neither a mesh nor a material is set, since a block is kept by the renderer alone.
    auto* r = go->AddComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_OffsetX", 256);
    // A negative value shows that the sign survives the way in and out.
    block.SetInt("_Sin", -1);
    r->SetPropertyBlock(block);
    block.SetFloat("_OffsetX", 1);  // the renderer keeps its own copy
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    // 256 is the value at the time of SetPropertyBlock; a renderer that kept a reference would
    // return 1.
    EXPECT_FLOAT_EQ(read.GetFloat("_OffsetX"), 256);
    EXPECT_EQ(read.GetInt("_Sin"), -1);
    // Setting an empty block is how a block is removed: afterwards the renderer reports that it
    // has none.
    r->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(Materials, RenderComponentsReadTheirPrefabFields) {
    // One child for each kind of component, with enum fields written as names and meshes as
    // builtin names.
    Write("Test/Rig.prefab.json", R"({
        "name": "Rig",
        "children": [
          { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "fieldOfView": 40,
            "nearClipPlane": 0.5, "farClipPlane": 300, "clearFlags": "SolidColor", "backgroundColor": "#102030",
            "depth": 2, "postProcessing": false } ] },
          { "name": "Sun", "rotation": [50, -30, 0], "components": [ { "type": "Light", "lightType": "Directional",
            "color": [1, 0.9, 0.8], "intensity": 1.2, "shadows": "Hard", "shadowStrength": 0.5 } ] },
          { "name": "Box", "components": [ { "type": "MeshFilter", "mesh": "builtin:Cube" },
            { "type": "MeshRenderer", "material": "Materials/Unlit", "castShadows": false } ] },
          { "name": "Gecko", "components": [ { "type": "SkinnedMeshRenderer", "material": "Materials/LitFade",
            "parts": [ { "mesh": "builtin:Sphere", "bone": "Tail" } ] } ],
            "children": [ { "name": "Tail" } ] }
        ] })");
    GameObject* rig = Instantiate(PrefabLoader::Load("Test/Rig"));
    // Looked up through the static accessor and not through the rig, so the tagged camera must
    // have made itself known when it was instantiated.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Proves that the camera found belongs to this rig.
    EXPECT_EQ(cam->gameObject()->transform()->parent(), rig->transform());
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 300);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(cam->depth(), 2);
    EXPECT_FALSE(cam->postProcessing());
    Light* sun = Light::Main();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->shadows(), LightShadows::Hard);
    EXPECT_FLOAT_EQ(sun->intensity(), 1.2f);
    auto* box = rig->transform()->Find("Box")->gameObject()->GetComponent<MeshRenderer>();
    // Compares pointers: the builtin name must lead to the very mesh that Primitives hands out,
    // not to an equal one.
    EXPECT_EQ(box->mesh(), Primitives::Cube().get());
    EXPECT_FALSE(box->castShadows());
    // The renderer gets its mesh from the MeshFilter beside it, and is registered without a frame
    // being drawn.
    EXPECT_TRUE(box->element().registered());
    auto* gecko =
        rig->transform()->Find("Gecko")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    // Asserted, because the next line indexes the first part.
    ASSERT_EQ(gecko->parts().size(), 1u);
    EXPECT_EQ(gecko->parts()[0].bone, "Tail");
}

TEST_F(Materials, BadRenderFieldsNameTheFileAndTheField) {
    // The cases cover a resource that does not exist, an unknown enum name, a near plane beyond
    // the far plane, and an unknown field inside a nested part.
    struct Case {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "MeshFilter", "mesh": "Meshes/Nothing"})", "field \"mesh\""},
        {R"({"type": "MeshRenderer", "material": "Materials/Nothing"})", "field \"material\""},
        {R"({"type": "Camera", "clearFlags": "Fog"})", "clearFlags"},
        {R"({"type": "Camera", "nearClipPlane": 5, "farClipPlane": 1})", "nearClipPlane"},
        {R"({"type": "Light", "shadows": "Blurry"})", "shadows"},
        {R"({"type": "SkinnedMeshRenderer", "parts": [{"mesh": "builtin:Cube", "bones": "x"}]})",
         "unknown field \"bones\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string path = "Test/Bad" + std::to_string(n++);
        // Wraps the component in the smallest prefab around it, so the field under test is the
        // only thing that can be wrong.
        Write(path + ".prefab.json",
              std::string(R"({"name": "X", "components": [)") + c.component + "]}");
        try {
            // Nothing is instantiated here: the fields have to be checked while the prefab loads.
            PrefabLoader::Load(path);
            ADD_FAILURE() << c.component << ": no error";
        } catch (const ResourceError& e) {
            // The path was passed without its extension, yet the error has to give the full file
            // name.
            EXPECT_NE(std::string(e.what()).find(path + ".prefab.json"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace

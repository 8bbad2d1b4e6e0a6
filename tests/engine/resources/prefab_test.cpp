// Prefab templates, Instantiate, data assets, and the boundary errors of resource loading.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/platform/App.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/TempResources.h"

using namespace engine;

namespace {

// Drives resource loading end to end: a prefab is read into a template, Instantiate copies the
// template, and the tests inspect the copy. TestLink carries plain fields and an object reference,
// so it shows whether Deserialize and the later remapping both took effect. TestProbe counts Awake
// calls in a global, which tells a dormant template from a live copy. The last test feeds broken
// resources through the same entry points and checks the text of the ResourceError that comes
// back.
struct TestLink : ComponentOf<TestLink> {
    static constexpr const char* kTypeName = "TestLink";
    GameObject* target = nullptr;
    float speed = 0;
    Vector3 offset;
    void Deserialize(PrefabReader& r) override {
        r.Read("speed", speed);
        r.Read("offset", offset);
        target = r.ReadObject("target");
    }
    // Instantiate needs this to turn a pointer into the template's tree into one to the matching
    // object of the copy. Without it the copy's target would still point at the cached template's
    // wheel.
    void RemapReferences(const ObjectRemap& remap) override { target = remap(target); }
};
ENGINE_REGISTER_COMPONENT(TestLink)

int g_awakeCount = 0;
struct TestProbe : BehaviourOf<TestProbe> {
    static constexpr const char* kTypeName = "TestProbe";
    void Awake() override { ++g_awakeCount; }
};
ENGINE_REGISTER_COMPONENT(TestProbe)

struct Record {
    std::string title;
    int count;
    Vector4 bound;
};
// Has to stand in Record's own namespace so that the JSON library finds the generated functions by
// argument-dependent lookup. This form of the macro requires every listed key, so an asset without
// "count" fails to load instead of leaving the uninitialised int unset; the "asset missing field"
// row relies on that.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, title, count, bound)

struct ResourceTest : ::testing::Test {
    App app{AppConfig{}};
    testsupport::ResourceRoot root{std::string(SINKHOLE_TEST_DATA) + "/Resources"};
    // The counter is a global that outlives the fixture, so probes woken by an earlier test in the
    // same process would otherwise spoil the exact counts.
    void SetUp() override { g_awakeCount = 0; }
};

}  // namespace

TEST_F(ResourceTest, InstantiateCopiesTreeRemapsReferencesAndAwakesActiveObjects) {
    GameObject* tmpl = Resources::LoadPrefab("Test/Car");
    EXPECT_EQ(Resources::LoadPrefab("Test/Car"), tmpl);  // cached
    EXPECT_EQ(tmpl->scene(), nullptr);
    EXPECT_EQ(g_awakeCount, 0);  // templates never go live

    GameObject* car = Instantiate(tmpl);
    EXPECT_EQ(g_awakeCount, 1);  // Lamp's probe, before Instantiate returned; Wheel is inactive
    EXPECT_EQ(car->name(), "Car(Clone)");
    EXPECT_EQ(car->tag(), "Vehicle");
    EXPECT_EQ(car->layer(), 3);
    // The copy keeps the root placement stored in the prefab, as no parent was passed to shift it.
    EXPECT_EQ(car->transform()->position(), Vector3(1, 0, 2));
    EXPECT_EQ(car->transform()->localScale(), Vector3(2, 2, 2));
    auto* link = car->GetComponent<TestLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_FLOAT_EQ(link->speed, 2.5f);
    EXPECT_EQ(link->offset, Vector3(0, 1, 0));
    Transform* wheel = car->transform()->Find("Body/Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(link->target, wheel->gameObject());  // the copy's wheel, not the template's
    EXPECT_FALSE(wheel->gameObject()->activeSelf());
    // Body is at local (0,1,0) under a car scaled 2 and turned 90 degrees.
    EXPECT_EQ(wheel->position(), Vector3(1, 2, 2));
    wheel->gameObject()->SetActive(true);
    // The wheel carries a probe too. Its Awake was held back while it was inactive and runs inside
    // SetActive, with no frame step in between.
    EXPECT_EQ(g_awakeCount, 2);
}

TEST_F(ResourceTest, NestedPrefabAndParentedInstantiate) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 10, 0});
    GameObject* garage = Instantiate(Resources::LoadPrefab("Test/Garage"), parent->transform());
    Transform* parked = garage->transform()->Find("Parked");
    ASSERT_NE(parked, nullptr);
    // The parent's height of 10 carries down through the garage to the nested car, while x = 5
    // comes from the prefab data.
    EXPECT_EQ(parked->position(), Vector3(5, 10, 0));
    auto* link = parked->gameObject()->GetComponent<TestLink>();
    ASSERT_NE(link, nullptr);
    // References inside a nested prefab must also land in this copy, so the wheel is looked up
    // from the parked car itself.
    EXPECT_EQ(link->target, parked->Find("Body/Wheel")->gameObject());
}

TEST_F(ResourceTest, DataAssetsAndText) {
    Record r = Resources::LoadDataAsset<Record>("Test/Record");
    EXPECT_EQ(r.title, "town");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.bound, Vector4(1, 2, 3, 4));
    EXPECT_NE(Resources::LoadText("Test/Table").find("1001"), std::string::npos);
}

TEST_F(ResourceTest, BoundaryErrorsNameTheFileAndTheProblem) {
    struct Row {
        const char* what;
        std::function<void()> load;
        const char* file;
        const char* problem;
    };
    const Row rows[] = {
        {"missing prefab", [] { Resources::LoadPrefab("Test/Nope"); }, "Test/Nope.prefab.json",
         "not found"},
        {"malformed JSON", [] { Resources::LoadPrefab("Test/BadJson"); }, "BadJson.prefab.json",
         "not valid JSON"},
        {"unknown component", [] { Resources::LoadPrefab("Test/UnknownType"); },
         "UnknownType.prefab.json", "unknown component type \"NoSuchComponent\""},
        {"broken reference", [] { Resources::LoadPrefab("Test/BrokenRef"); },
         "BrokenRef.prefab.json", "no object at path \"Body/Nowhere\""},
        {"unknown field", [] { Resources::LoadPrefab("Test/UnknownField"); },
         "UnknownField.prefab.json", "unknown field \"sped\""},
        {"wrong field type", [] { Resources::LoadPrefab("Test/WrongType"); },
         "WrongType.prefab.json", "field \"speed\""},
        {"self include", [] { Resources::LoadPrefab("Test/SelfInclude"); },
         "SelfInclude.prefab.json", "includes itself"},
        {"asset missing field", [] { Resources::LoadDataAsset<Record>("Test/MissingField"); },
         "MissingField.asset.json", "count"},
        {"missing text", [] { Resources::LoadText("Test/NoTable"); }, "NoTable", "not found"},
    };
    // Only ResourceError is caught. An exception of another type leaves the loop and fails the
    // test, so the loaders have to wrap JSON errors as well.
    for (const Row& row : rows) {
        try {
            row.load();
            // Records the failure without stopping, so the remaining rows still run.
            ADD_FAILURE() << row.what << ": no error";
        } catch (const ResourceError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(row.file), std::string::npos) << row.what << ": " << msg;
            EXPECT_NE(msg.find(row.problem), std::string::npos) << row.what << ": " << msg;
        }
    }
    // The same missing prefab that makes LoadPrefab throw in the first row gives a null pointer
    // here.
    EXPECT_EQ(PrefabLoader::TryLoad("Test/Nope"), nullptr);
}

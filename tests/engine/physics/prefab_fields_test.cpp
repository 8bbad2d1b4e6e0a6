// The physics components read their fields from prefab files, and reject what they do not
// know with an error that names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/TempResources.h"

namespace {

// Each test gets its own fixture, and with it its own scratch resources. A test writes JSON text
// as a prefab under a plain name, loads it by that name through Resources, and either reads the
// components back from the instance or expects the load to throw.
class PrefabFieldsTest : public testing::Test {
protected:
    void Write(const std::string& name, const std::string& json) {
        resources_.Write(name + ".prefab.json", json);
    }

    testsupport::ScratchResources resources_{"physics_prefabs"};
};

TEST_F(PrefabFieldsTest, ComponentsReadTheirFields) {
    // The JSON mixes the accepted forms: the integer 1 for a float field, a three-number array for
    // the centre, and group names as a single string or as an array, whose names are combined into
    // one bit mask.
    Write("Gecko", R"({"name": "Gecko", "tag": "Animal", "components": [
        {"type": "Rigidbody", "mass": 2.5, "isKinematic": true, "useGravity": false, "drag": 0.5,
         "angularDrag": 1, "freezeRotation": true},
        {"type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "direction": 2, "center": [0, 0.5, 0]},
        {"type": "SphereCollider", "isTrigger": true, "radius": 2, "group": ["Triggers", "Tappable"],
         "mask": "Objects"}]})");
    engine::App app(engine::AppConfig{});
    engine::GameObject* gecko = engine::Instantiate(engine::Resources::LoadPrefab("Gecko"));
    auto* body = gecko->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 2.5f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 1.0f);
    EXPECT_TRUE(body->freezeRotation());
    auto* capsule = gecko->GetComponent<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius(), 0.2f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(capsule->center(), engine::Vector3(0, 0.5f, 0));
    // The capsule's JSON names no group, so this checks the default of a non-trigger collider.
    EXPECT_EQ(capsule->group(), engine::CollisionGroup::Objects);
    auto* sphere = gecko->GetComponent<engine::SphereCollider>();
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(sphere->group(), engine::CollisionGroup::Triggers | engine::CollisionGroup::Tappable);
    EXPECT_EQ(sphere->mask(), engine::CollisionGroup::Objects);
    EXPECT_TRUE(sphere->IsTappable());
    EXPECT_TRUE(sphere->CompareTag("Animal"));
    app.Step();
    EXPECT_EQ(sphere->attachedRigidbody(), body);
}

TEST_F(PrefabFieldsTest, BadFieldsNameTheFile) {
    // One mistake in each row: an unknown group name, a number in a mask, a direction of 3, and a
    // field Rigidbody does not have.
    const char* bad[] = {
        R"({"name": "X", "components": [{"type": "BoxCollider", "group": "Water"}]})",
        R"({"name": "X", "components": [{"type": "BoxCollider", "mask": [1]}]})",
        R"({"name": "X", "components": [{"type": "CylinderCollider", "direction": 3}]})",
        R"({"name": "X", "components": [{"type": "Rigidbody", "weight": 1}]})",
    };
    for (const char* json : bad) {
        Write("Bad", json);
        // The rows all reuse the name "Bad", so the cache is emptied for each round to read the
        // file just written.
        engine::PrefabLoader::ClearCache();
        try {
            engine::Resources::LoadPrefab("Bad");
            // Non-fatal, so the remaining rows still run; an exception other than ResourceError
            // would leave the loop and fail the test.
            ADD_FAILURE() << "accepted: " << json;
        } catch (const engine::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("Bad.prefab.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace

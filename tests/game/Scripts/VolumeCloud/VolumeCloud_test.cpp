// The clouds' settings component: its parameters in order with their kinds, defaults and
// override flags, and what each bounded parameter stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/volume/VolumeComponentRegistry.h"
#include "game/Scripts/VolumeCloud/VolumeCloud.h"

namespace game {
namespace {

using engine::VolumeParameterKind;

// Rows are matched to the component's parameters by index, so adding, renaming or reordering a
// parameter in VolumeCloud needs the same change in this table. In the rows, the four textures
// carry their override flag and the other parameters do not.
TEST(VolumeCloudTest, ParametersInOrderWithTheirKindsAndOverrideFlags) {
    struct Row {
        const char* name;
        VolumeParameterKind kind;
        bool overrides;
    };
    const std::vector<Row> rows = {
        {"intensity", VolumeParameterKind::Float, false},
        {"noise3D", VolumeParameterKind::Texture3D, true},
        {"noise2D", VolumeParameterKind::Texture2D, true},
        {"cloudMask2D", VolumeParameterKind::Texture2D, true},
        {"noise2Dhg", VolumeParameterKind::Texture2D, true},
        {"boundsMin", VolumeParameterKind::Vector3, false},
        {"boundsMax", VolumeParameterKind::Vector3, false},
        {"circlePos", VolumeParameterKind::Vector3, false},
        {"circleRadius", VolumeParameterKind::Vector2, false},
        {"cloudOffsetAndScale", VolumeParameterKind::Vector4, false},
        {"cloudDense", VolumeParameterKind::Vector2, false},
        {"lightAbsorptionThroughCloud", VolumeParameterKind::Float, false},
        {"phaseG", VolumeParameterKind::Float, false},
        {"highConCol", VolumeParameterKind::Color, false},
        {"cloudMask_value", VolumeParameterKind::Float, false},
        {"limiltCloudMask", VolumeParameterKind::Float, false},
        {"effect", VolumeParameterKind::Float, false},
    };
    VolumeCloud cloud;
    // This must be fatal: the loop indexes both lists with the same i, and a shorter parameter
    // list would be read past its end.
    ASSERT_EQ(cloud.parameters().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Compares the characters of the two names, since comparing the pointers would say nothing
        // about the text.
        EXPECT_STREQ(cloud.parameters()[i].name, rows[i].name);
        EXPECT_EQ(cloud.parameters()[i].parameter->Kind(), rows[i].kind);
        EXPECT_EQ(cloud.parameters()[i].parameter->overrideState, rows[i].overrides);
    }
    EXPECT_EQ(cloud.noise3D.value(), nullptr);
    EXPECT_EQ(cloud.circleRadius.value(), engine::Vector2(10, 20));
    EXPECT_EQ(cloud.highConCol.value(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(cloud.boundsMax.value(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(cloud.IsTileCompatible());

    // Creation by name goes through the registry, and the cast then proves that the object really
    // is a VolumeCloud and not merely some component.
    auto made = engine::VolumeComponentRegistry::Create("VolumeCloud");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<VolumeCloud*>(made.get()), nullptr);
}

TEST(VolumeCloudTest, BoundedParametersStoreTheirValuesWithinBounds) {
    struct Row {
        const char* name;
        float given, stored;
    };
    // Bounds the rows pin down: phaseG stays in -0.6 to 0.6, cloudMask_value and effect in 0 to 1,
    // and intensity has a floor of 0 but lets 5 through. The last two rows expect their values
    // back unchanged.
    const Row rows[] = {
        {"phaseG", 1.0f, 0.6f},
        {"phaseG", -1.0f, -0.6f},
        {"phaseG", 0.25f, 0.25f},
        {"cloudMask_value", 1.2f, 1.0f},
        {"cloudMask_value", -0.5f, 0.0f},
        {"cloudMask_value", 0.35f, 0.35f},
        {"effect", 2.0f, 1.0f},
        {"effect", -1.0f, 0.0f},
        {"intensity", -3.0f, 0.0f},
        {"intensity", 5.0f, 5.0f},
        {"limiltCloudMask", -2.0f, -2.0f},
        {"lightAbsorptionThroughCloud", 40.0f, 40.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " = " + std::to_string(row.given));
        VolumeCloud cloud;
        // The cast is unchecked, so a row may name float parameters only. A null result stays null
        // through the cast, which lets the next line catch a misspelt name.
        auto* p = static_cast<engine::FloatParameter*>(cloud.FindParameter(row.name));
        ASSERT_NE(p, nullptr);
        p->SetValue(row.given);
        EXPECT_FLOAT_EQ(p->value(), row.stored);
        // Blending toward an out-of-range value holds the bound too.
        VolumeCloud other;
        static_cast<engine::FloatParameter*>(other.FindParameter(row.name))->SetValue(row.given);
        VolumeCloud blended;
        // Weight 1 goes the whole way to the other value, so the result must equal the stored one:
        // for phaseG given 1.0, blending ends on 0.6.
        blended.FindParameter(row.name)->BlendToward(*other.FindParameter(row.name), 1.0f);
        EXPECT_FLOAT_EQ(
            static_cast<engine::FloatParameter*>(blended.FindParameter(row.name))->value(),
            row.stored);
    }
}

// The same cloud goes from its default to 0.01 and back to 0, which shows that IsActive follows
// the current value and does not latch once it was true.
TEST(VolumeCloudTest, ActiveWhileIntensityIsAboveZero) {
    VolumeCloud cloud;
    EXPECT_FALSE(cloud.IsActive());
    cloud.intensity.SetValue(0.01f);
    EXPECT_TRUE(cloud.IsActive());
    cloud.intensity.SetValue(0.0f);
    EXPECT_FALSE(cloud.IsActive());
}

}  // namespace
}  // namespace game

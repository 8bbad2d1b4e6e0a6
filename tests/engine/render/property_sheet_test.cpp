// Property sheets as values: copies and assignments carry every kind of entry, matrices and
// textures included, whichever of the two sheets holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PropertySheet.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

constexpr int kFloat = 101, kMatrix = 102, kTexture = 103, kVector = 104;

Matrix4x4 Scaled(float s) {
    Matrix4x4 m = Matrix4x4::Identity();
    m(0, 0) = s;
    m(1, 3) = -s;
    return m;
}

struct Content {
    const char* name;
    bool matrix, texture;
    float value;  // tells the sheets apart
};

// A sheet with a float and a vector, and a matrix and a texture when asked.
PropertySheet Make(const Content& c, const std::shared_ptr<Texture>& texture) {
    PropertySheet s;
    s.SetFloat(kFloat, c.value);
    if (c.matrix) s.SetMatrix(kMatrix, Scaled(c.value));
    s.SetVector(kVector, Vector4(c.value, 1, 2, 3));
    if (c.texture) s.SetTexture(kTexture, texture);
    return s;
}

void ExpectHolds(const PropertySheet& s, const Content& c, const Texture* texture) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.entries().size(), 2u + c.matrix + c.texture);
    EXPECT_EQ(s.GetFloat(kFloat), c.value);
    EXPECT_EQ(s.GetVector(kVector), Vector4(c.value, 1, 2, 3));
    EXPECT_EQ(s.Has(kMatrix), c.matrix);
    EXPECT_EQ(s.Has(kTexture), c.texture);
    if (c.matrix) {
        EXPECT_EQ(s.GetMatrix(kMatrix), Scaled(c.value));
        EXPECT_EQ(s.MatrixOf(*s.Find(kMatrix)), Scaled(c.value));
    }
    if (c.texture) {
        EXPECT_EQ(s.GetTexture(kTexture), texture);
        EXPECT_EQ(s.TextureOf(*s.Find(kTexture)), texture);
    }
}

TEST(PropertySheetTest, CopiesAndAssignmentsCarryEveryKindOfValue) {
    auto texA = std::make_shared<Texture2D>(2, 2);
    auto texB = std::make_shared<Texture2D>(4, 4);
    const Content contents[] = {{"plain", false, false, 1},
                                {"matrix", true, false, 2},
                                {"texture", false, true, 3},
                                {"matrix and texture", true, true, 4}};
    for (const Content& from : contents) {
        const PropertySheet source = Make(from, texA);
        const PropertySheet copy(source);
        ExpectHolds(copy, from, texA.get());
        EXPECT_EQ(copy.Version(), source.Version());
        for (const Content& to : contents) {
            SCOPED_TRACE(std::string(from.name) + " over " + to.name);
            PropertySheet target = Make(to, texB);
            const uint32_t before = std::max(target.Version(), source.Version());
            target = source;
            ExpectHolds(target, from, texA.get());
            EXPECT_GT(target.Version(), before);
            // The copy is its own: changing it leaves the source as it was.
            target.SetMatrix(kMatrix, Scaled(9));
            target.SetTexture(kTexture, texB);
            ExpectHolds(source, from, texA.get());
            // Cleared and refilled, it holds only the new values.
            target.Clear();
            EXPECT_TRUE(target.Empty());
            EXPECT_FALSE(target.Has(kMatrix));
            target.SetTexture(kTexture, texA);
            target.SetMatrix(kMatrix, Scaled(5));
            EXPECT_EQ(target.GetTexture(kTexture), texA.get());
            EXPECT_EQ(target.GetMatrix(kMatrix), Scaled(5));
            // Merging brings the other's values over its own and keeps the rest.
            target.Merge(Make(to, texB));
            EXPECT_EQ(target.entries().size(), 4u);
            EXPECT_EQ(target.GetFloat(kFloat), to.value);
            EXPECT_EQ(target.GetVector(kVector), Vector4(to.value, 1, 2, 3));
            EXPECT_EQ(target.GetMatrix(kMatrix), to.matrix ? Scaled(to.value) : Scaled(5));
            EXPECT_EQ(target.GetTexture(kTexture), to.texture ? texB.get() : texA.get());
        }
    }
    // A texture outlives the sheets it was in only through its other owners.
    std::weak_ptr<Texture> watch = texA;
    {
        PropertySheet s = Make(contents[3], texA);
        PropertySheet t(s);
        texA.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace

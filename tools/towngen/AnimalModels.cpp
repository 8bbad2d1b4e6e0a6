// Animals: the gecko (table row "5001") and the sparrow, both animated models. Their parts
// hang on bones below the first child "Body", which carries the renderer; the root carries
// the behaviour, the body, the colliders (a solid one, a trigger by which they notice the
// hole or a disturbance, and a larger tap target on the tappable group only), the animator
// and its clips.
//
// The animators follow the animal's "stateID" (gecko 0 idle, 1 startled, 2 walking or
// running, 3 jumping, 4 falling; sparrow 0 idle, 1 hopping, 2 startled, 3 flying) and its
// triggers ("triggerOne" walk / hop / startle, "triggerTwo" run / quick hop, "triggerThree"
// quick hop).
#include <utility>

#include "ModelCatalog.h"

namespace towngen {

namespace {

using Keys = std::vector<std::pair<double, Vec3>>;

// Sense and TapTarget start from this and then change a single field each, so whatever is not set
// here keeps the ColliderSpec default.
ColliderSpec Sphere(Vec3 c, double r, bool trigger) {
    ColliderSpec s;
    s.shape = ColliderSpec::Shape::Sphere;
    s.center = c;
    s.radius = r;
    s.isTrigger = trigger;
    return s;
}

// A trigger that hears other bodies and triggers (the hole's), not the ground cells.
ColliderSpec Sense(Vec3 c, double r) {
    ColliderSpec s = Sphere(c, r, true);
    s.mask = {"Objects", "Triggers"};
    return s;
}

// A tap target a finger can find, taking no part in collisions.
ColliderSpec TapTarget(Vec3 c, double r) {
    ColliderSpec s = Sphere(c, r, false);
    // The group is all that sets this apart from a solid sphere; without it the animal would get a
    // solid ball of 0.4 or 0.45 radius.
    s.group = {"Tappable"};
    return s;
}

// One clip: rotation (engine Euler degrees) and position-offset (glTF frame, from rest)
// keys per bone; every bone the clip leaves alone is held at rest, so no pose lingers from
// the clip before.
class ClipMaker {
public:
    // The rig is held by reference and read again by Position and Done, so it must outlive the
    // builder and already have all its parts. Turn and Shift return the builder itself, which lets
    // calls be chained until Done hands out the JSON.
    ClipMaker(const Rig& rig, std::string name, double length, bool loop)
        : rig_(rig), name_(std::move(name)), length_(length), loop_(loop) {}

    // Writes each key as a time and three angles, with no change of axes. Turn a bone at most once
    // per clip: a second call adds another rotation track for the same path and does not replace
    // the first.
    ClipMaker& Turn(const std::string& bone, const Keys& keys) {
        Json k = Json::array();
        for (const auto& [t, v] : keys)
            k.push_back({Round(t, 3), {Round(v.x, 2), Round(v.y, 2), Round(v.z, 2)}});
        tracks_.push_back({{"path", Path(bone)}, {"property", "rotation"}, {"keys", k}});
        // Remembered so that Done does not add a rest track that would compete with this one.
        turned_.push_back(bone);
        return *this;
    }
    // The keys are offsets from rest, but the track stores the resulting local position. In the
    // gecko's flinch the Torso offset of 0.03 in y, on a rest height of 0.06, is written as 0.09.
    ClipMaker& Shift(const std::string& bone, const Keys& keys) {
        Json k = Json::array();
        for (const auto& [t, v] : keys) k.push_back({Round(t, 3), Position(bone, v)});
        tracks_.push_back({{"path", Path(bone)}, {"property", "position"}, {"keys", k}});
        shifted_.push_back(bone);
        return *this;
    }
    // Works on a copy of the tracks, so the builder is left unchanged. The gecko's fall, for
    // example, turns four legs and the Tail; the other three parts get a rest rotation here and
    // all eight a rest position, 16 tracks in all. Without these the Torso could stay raised when
    // a fall cuts a jump short.
    Json Done() const {
        Json tracks = tracks_;
        auto has = [](const std::vector<std::string>& v, const std::string& s) {
            for (const auto& x : v)
                if (x == s) return true;
            return false;
        };
        for (const RigPart& p : rig_.parts) {
            if (!has(turned_, p.name))
                tracks.push_back({{"path", Path(p.name)},
                                  {"property", "rotation"},
                                  {"keys", Json::array({{0, {0, 0, 0}}})}});
            // Rest is the part's own place on its parent, not zero; a key of zero would pull the
            // bone onto its parent's joint.
            if (!has(shifted_, p.name))
                tracks.push_back({{"path", Path(p.name)},
                                  {"property", "position"},
                                  {"keys", Json::array({{0, Position(p.name, {})}})}});
        }
        return {{"name", name_},
                {"length", Round(length_, 3)},
                {"wrap", loop_ ? "loop" : "once"},
                {"tracks", tracks}};
    }

private:
    // Bones hang under the child named here, so this prefix must agree with meshChild in
    // AddAnimalModels.
    std::string Path(const std::string& bone) const { return "Body/" + rig_.BonePath(bone); }
    Json Position(const std::string& bone, Vec3 offset) const {
        Vec3 p = rig_.Part(bone).position + offset;
        // The engine's x axis is the mirror of the modelling one: LegFL, placed at x = -0.07, is
        // keyed at x = 0.07. Rotation keys skip this step because they are written in engine
        // angles from the start.
        return Json::array({Round(-p.x), Round(p.y), Round(p.z)});
    }

    const Rig& rig_;
    std::string name_;
    double length_;
    bool loop_;
    Json tracks_ = Json::array();
    std::vector<std::string> turned_, shifted_;
};

Json Param(const char* name, bool trigger) {
    Json p = {{"name", name}, {"type", trigger ? "trigger" : "int"}};
    // The integer starts at 0, the idle state of both animals, which agrees with their
    // defaultState. Triggers carry no default.
    if (!trigger) p["default"] = 0;
    return p;
}

Json Parameters() {
    // Both animals share this one set of names, though the gecko's transitions use only the first
    // two triggers.
    return Json::array({Param("stateID", false), Param("triggerOne", true),
                        Param("triggerTwo", true), Param("triggerThree", true)});
}

// A transition on "stateID" == `id`, with a trigger when `trigger` is set.
Json On(const char* from, const char* to, int id, const char* trigger = nullptr,
        bool toSelf = false) {
    // The state number picks the group of motions and the trigger picks one within it: with
    // stateID 2, "triggerOne" starts the gecko's Walk and "triggerTwo" its Run.
    Json conditions = Json::array({{{"parameter", "stateID"}, {"mode", "equals"}, {"value", id}}});
    if (trigger) conditions.push_back({{"parameter", trigger}});
    Json t = {{"from", from}, {"to", to}, {"conditions", conditions}};
    // Lets a fresh trigger restart a clip that is already playing. It stays off for transitions on
    // stateID alone, since their condition remains true for as long as the state lasts and would
    // restart the clip again and again.
    if (toSelf) t["canTransitionToSelf"] = true;
    return t;
}

// Pairs each animator state with the clip it plays. The second name must match the one given to
// the clip's maker exactly: the state "HopFast" plays "hopfast".
Json States(std::initializer_list<std::pair<const char*, const char*>> list) {
    Json out = Json::array();
    for (const auto& [state, clip] : list) out.push_back({{"name", state}, {"clip", clip}});
    return out;
}

// Fills the rig in a fixed order: parts first, then clips computed from those parts, then the
// animator that refers to the clips by name. The caller receives it as const, so the mesh and the
// animation data cannot drift apart later.
std::shared_ptr<const Rig> GeckoRig() {
    auto rig = std::make_shared<Rig>();
    rig->behaviour = "Gecko";
    rig->material = "Materials/GeckoFade";
    rig->freezeRotation = true;  // it walks on its belly, it does not roll
    const Rgb skin = Hex(0x7AC74F), spot = Hex(0xF4D35E), belly = Hex(0xB8E07A),
              eye = Hex(0x1B1B1B);
    rig->parts.push_back({"Torso", "", {0, 0.06, 0}, [=](MeshBuilder& mb) {
                              // Each part gives its name, its parent, its joint's place relative
                              // to the parent, and a function that draws it around that joint. The
                              // colours are captured by value because the rig keeps these
                              // functions after the local variables are gone.
                              mb.Ellipsoid({0, 0, 0}, {0.09, 0.05, 0.2}, 8, 5, skin);
                              for (double z : {-0.08, 0.05, 0.16})
                                  mb.Ellipsoid({0, 0.043, z}, {0.03, 0.01, 0.03}, 5, 3, spot);
                              mb.Ellipsoid({0, -0.025, 0.02}, {0.075, 0.025, 0.17}, 6, 3, belly);
                          }});
    rig->parts.push_back({"Head", "Torso", {0, 0.01, 0.17}, [=](MeshBuilder& mb) {
                              mb.Ellipsoid({0, 0, 0.07}, {0.07, 0.045, 0.085}, 8, 4, skin);
                              for (double x : {-0.045, 0.045})
                                  mb.Sphere({x, 0.03, 0.1}, 0.018, 5, 3, eye);
                          }});
    // The shapes lie behind the joint, towards -z, so a turn swings the tail from its root and not
    // about its middle.
    rig->parts.push_back({"Tail", "Torso", {0, -0.02, -0.18}, [=](MeshBuilder& mb) {
                              mb.Ellipsoid({0, 0, -0.07}, {0.05, 0.035, 0.08}, 6, 3, skin);
                              mb.Ellipsoid({0, 0, -0.145}, {0.036, 0.025, 0.08}, 6, 3, skin);
                          }});
    // A child of Tail, so its turns add to the tail's: in the walk 14 degrees on each makes the
    // tip point 28 degrees away from the torso's line, which curls the tail.
    rig->parts.push_back({"TailTip", "Tail", {0, 0, -0.2}, [=](MeshBuilder& mb) {
                              mb.Ellipsoid({0, 0, -0.03}, {0.026, 0.018, 0.08}, 6, 3, skin);
                              mb.Ellipsoid({0, 0, -0.1}, {0.019, 0.013, 0.08}, 6, 3, skin);
                          }});
    for (const auto& [name, side, z] :
         {std::tuple{"LegFL", -1.0, 0.13}, std::tuple{"LegFR", 1.0, 0.13},
          std::tuple{"LegBL", -1.0, -0.12}, std::tuple{"LegBR", 1.0, -0.12}}) {
        // A plain copy, because before C++20 a lambda may not capture a structured binding.
        // Multiplying x by -1 or 1 mirrors one leg shape to both sides.
        const double s = side;
        rig->parts.push_back({name, "Torso", {s * 0.07, -0.03, z}, [=](MeshBuilder& mb) {
                                  mb.Box({s * 0.04, 0, 0}, {0.08, 0.025, 0.035}, skin);
                                  mb.Box({s * 0.085, -0.018, 0.02}, {0.04, 0.02, 0.06}, skin);
                              }});
    }

    // Taken only after the last part is added: the clips below look parts up by name and fill in
    // rest tracks for each part present, so one added later would be left out of them.
    const Rig& r = *rig;
    // Builds a looping leg cycle. Walk and run differ only in their numbers, 0.6 s with a 30
    // degree swing against 0.24 s with 40. Each track ends on the value it began with, so the loop
    // has no jump.
    auto gait = [&](const char* name, double period, double legSwing, double tailSwing) {
        const double h = period / 2;
        // For the walk this is 30 degrees at 0 s, -30 at 0.3 s and 30 again at 0.6 s; the list
        // named back is its negative.
        const Keys forward = {
            {0, {0, legSwing, 0}}, {h, {0, -legSwing, 0}}, {period, {0, legSwing, 0}}};
        const Keys back = {
            {0, {0, -legSwing, 0}}, {h, {0, legSwing, 0}}, {period, {0, -legSwing, 0}}};
        // Left and right legs point opposite ways from the body, so opposite turns about y carry
        // both feet of a pair the same way along z. The front feet therefore move together, and
        // the back feet against them. Torso and tail also turn against each other, which makes the
        // body wriggle.
        return ClipMaker(r, name, period, true)
            .Turn("LegFL", forward)
            .Turn("LegBR", forward)
            .Turn("LegFR", back)
            .Turn("LegBL", back)
            .Turn("Torso", {{0, {0, 4, 0}}, {h, {0, -4, 0}}, {period, {0, 4, 0}}})
            .Turn("Tail",
                  {{0, {0, -tailSwing, 0}}, {h, {0, tailSwing, 0}}, {period, {0, -tailSwing, 0}}})
            .Turn("TailTip",
                  {{0, {0, -tailSwing, 0}}, {h, {0, tailSwing, 0}}, {period, {0, -tailSwing, 0}}})
            .Done();
    };
    // In the idle clip the tail tip reaches each extreme 0.3 s after the tail (0.9 against 0.6,
    // 2.1 against 1.8), so the motion travels outward, and two equal Head keys hold its glance
    // from 1.0 to 1.6 s. Clips that play once return to rest at their last key. In the jump the
    // Torso rises 0.12 and takes its child bones along, while left and right legs get opposite z
    // angles to stay symmetrical.
    rig->clips = Json::array({
        ClipMaker(r, "idle", 2.4, true)
            .Turn("Tail", {{0, {0, 0, 0}}, {0.6, {0, 10, 0}}, {1.8, {0, -10, 0}}, {2.4, {0, 0, 0}}})
            .Turn("TailTip",
                  {{0, {0, 0, 0}}, {0.9, {0, 14, 0}}, {2.1, {0, -14, 0}}, {2.4, {0, 0, 0}}})
            .Turn("Head", {{0, {0, 0, 0}}, {1.0, {-6, 8, 0}}, {1.6, {-6, 8, 0}}, {2.4, {0, 0, 0}}})
            .Done(),
        ClipMaker(r, "flinch", 0.417, false)
            .Shift("Torso", {{0, {}}, {0.12, {0, 0.03, -0.02}}, {0.417, {}}})
            .Turn("Head", {{0, {0, 0, 0}}, {0.1, {-25, 0, 0}}, {0.417, {0, 0, 0}}})
            .Turn("Tail", {{0, {0, 0, 0}}, {0.1, {-20, 0, 0}}, {0.417, {0, 0, 0}}})
            .Done(),
        gait("walk", 0.6, 30, 14),
        gait("run", 0.24, 40, 22),
        ClipMaker(r, "jump", 0.471, false)
            .Shift("Torso", {{0, {}}, {0.23, {0, 0.12, 0}}, {0.471, {}}})
            .Turn("LegFL", {{0, {0, 0, 0}}, {0.23, {0, 0, -35}}, {0.471, {0, 0, 0}}})
            .Turn("LegFR", {{0, {0, 0, 0}}, {0.23, {0, 0, 35}}, {0.471, {0, 0, 0}}})
            .Turn("LegBL", {{0, {0, 0, 0}}, {0.23, {0, 0, -35}}, {0.471, {0, 0, 0}}})
            .Turn("LegBR", {{0, {0, 0, 0}}, {0.23, {0, 0, 35}}, {0.471, {0, 0, 0}}})
            .Done(),
        ClipMaker(r, "fall", 0.3, true)
            .Turn("LegFL", {{0, {0, 30, -40}}, {0.15, {0, -30, -40}}, {0.3, {0, 30, -40}}})
            .Turn("LegFR", {{0, {0, -30, 40}}, {0.15, {0, 30, 40}}, {0.3, {0, -30, 40}}})
            .Turn("LegBL", {{0, {0, -30, -40}}, {0.15, {0, 30, -40}}, {0.3, {0, -30, -40}}})
            .Turn("LegBR", {{0, {0, 30, 40}}, {0.15, {0, -30, 40}}, {0.3, {0, 30, 40}}})
            .Turn("Tail", {{0, {-30, 0, 0}}, {0.3, {-30, 0, 0}}})
            .Done(),
    });
    // Every transition starts from "Any", so a new state can interrupt any clip. Idle and Fall
    // need only the state number; the others also wait for a trigger, so setting stateID to 2
    // without one starts neither Walk nor Run.
    rig->animator = {
        {"parameters", Parameters()},
        {"states", States({{"Idle", "idle"},
                           {"Flinch", "flinch"},
                           {"Walk", "walk"},
                           {"Run", "run"},
                           {"Jump", "jump"},
                           {"Fall", "fall"}})},
        {"defaultState", "Idle"},
        {"transitions",
         Json::array({On("Any", "Idle", 0), On("Any", "Flinch", 1, "triggerOne", true),
                      On("Any", "Walk", 2, "triggerOne", true),
                      On("Any", "Run", 2, "triggerTwo", true),
                      On("Any", "Jump", 3, "triggerOne", true), On("Any", "Fall", 4)})}};
    return rig;
}

// Built in the same order as the gecko: parts, clips, animator. The wings are separate bones so
// that hopping, startling and flying can share one mirrored flap.
std::shared_ptr<const Rig> SparrowRig() {
    auto rig = std::make_shared<Rig>();
    rig->behaviour = "Sparrow";
    rig->material = kVertexLitMaterial;
    const Rgb brown = Hex(0xA0724A), dark = Hex(0x6B4A2F), cream = Hex(0xF1DEC9),
              beak = Hex(0xF4A261);
    rig->parts.push_back({"Torso", "", {0, 0.1, 0}, [=](MeshBuilder& mb) {
                              mb.Ellipsoid({0, 0, 0}, {0.065, 0.06, 0.1}, 8, 5, brown);
                              mb.Ellipsoid({0, -0.015, 0.02}, {0.055, 0.045, 0.07}, 6, 4, cream);
                              for (double x : {-0.025, 0.025})
                                  mb.Box({x, -0.075, 0.01}, {0.008, 0.05, 0.008}, beak);
                          }});
    rig->parts.push_back({"Head", "Torso", {0, 0.05, 0.06}, [=](MeshBuilder& mb) {
                              mb.Sphere({0, 0.015, 0.015}, 0.05, 8, 5, brown);
                              mb.Ellipsoid({0, 0.05, 0.01}, {0.042, 0.02, 0.04}, 6, 3, dark);
                              for (double x : {-0.03, 0.03})
                                  mb.Sphere({x, 0.025, 0.055}, 0.01, 4, 3, Hex(0x111111));
                              // Beak: a small tetrahedron pointing forward.
                              Vec3 a{-0.015, 0.015, 0.055}, b{0.015, 0.015, 0.055},
                                  c{0, 0.032, 0.058}, tip{0, 0.008, 0.1};
                              // The mean of the four corners, (0, 0.0175, 0.067), lies inside the
                              // beak and serves all four faces as their common inner point.
                              Vec3 mid = (a + b + c + tip) * 0.25;
                              mb.Face({a, b, tip}, beak, mid);
                              mb.Face({b, c, tip}, beak, mid);
                              mb.Face({c, a, tip}, beak, mid);
                              mb.Face({a, b, c}, beak, mid);
                          }});
    rig->parts.push_back(
        {"Tail", "Torso", {0, 0.01, -0.08}, [=](MeshBuilder& mb) {
             // The tail is a single flat sheet without thickness, so it needs both sides to be
             // visible from above and from below.
             mb.TwoSidedFace(
                 {{-0.03, 0, 0}, {0.03, 0, 0}, {0.045, -0.01, -0.12}, {-0.045, -0.01, -0.12}},
                 dark);
         }});
    for (const auto& [name, side] : {std::pair{"WingL", -1.0}, std::pair{"WingR", 1.0}}) {
        const double s = side;
        rig->parts.push_back(
            {name, "Torso", {s * 0.045, 0.025, 0}, [=](MeshBuilder& mb) {
                 mb.Ellipsoid({s * 0.01, -0.01, -0.015}, {0.02, 0.04, 0.08}, 5, 3, dark);
             }});
    }

    const Rig& r = *rig;
    // Wings: out to the side about z (the left one turns the other way).
    auto wings = [&](ClipMaker& c, const Keys& left) -> ClipMaker& {
        // Only the left wing's keys are written by hand. The right one keeps x and negates y and
        // z, so a flap of 20 degrees becomes -20 there and the wings rise together. Both wings
        // receive their Turn here, so a clip should not turn them separately.
        Keys right;
        for (const auto& [t, v] : left) right.push_back({t, {v.x, -v.y, -v.z}});
        return c.Turn("WingL", left).Turn("WingR", right);
    };
    // One looping hop, highest at half the period. "hop" takes 0.3 s and lifts the Torso by 0.05
    // at 0.15 s, from 0.1 to 0.15, with the wings furthest out at the same moment. Only the bone
    // moves; the clip does not carry the bird forward.
    auto hop = [&](const char* name, double period, double height, double flap) {
        ClipMaker c(r, name, period, true);
        c.Shift("Torso", {{0, {}}, {period / 2, {0, height, 0}}, {period, {}}});
        return wings(c, {{0, {0, 0, 0}}, {period / 2, {0, 0, flap}}, {period, {0, 0, 0}}}).Done();
    };
    // The tail flick is over by 0.5 s, the peck runs from 1.1 to 1.4 s and the sideways look peaks
    // at 1.8 s, so the gestures come one after another. All end at rest, ready for the loop.
    ClipMaker idle(r, "idle", 2.4, true);
    idle.Turn("Head", {{0, {0, 0, 0}},
                       {1.1, {0, 0, 0}},
                       {1.25, {30, 0, 0}},
                       {1.4, {0, 0, 0}},
                       {1.8, {0, 25, 0}},
                       {2.2, {0, 0, 0}}})
        .Turn("Tail", {{0, {0, 0, 0}}, {0.3, {-20, 0, 0}}, {0.5, {0, 0, 0}}});
    ClipMaker startle(r, "startle", 0.417, false);
    startle.Turn("Head", {{0, {0, 0, 0}}, {0.1, {-20, 0, 0}}, {0.417, {0, 0, 0}}})
        .Shift("Torso", {{0, {}}, {0.1, {0, 0.02, 0}}, {0.417, {}}});
    wings(startle, {{0, {0, 0, 0}}, {0.1, {0, 0, 60}}, {0.25, {0, 0, 10}}, {0.417, {0, 0, 0}}});
    // Ends in the pose in which "fly" begins: Torso at -15, Tail at 15 and wings at 80 degrees.
    // Change these together, or the bird will jerk when one clip follows the other.
    ClipMaker takeOff(r, "takeoff", 0.3, false);
    takeOff.Turn("Torso", {{0, {0, 0, 0}}, {0.3, {-15, 0, 0}}})
        .Turn("Tail", {{0, {0, 0, 0}}, {0.3, {15, 0, 0}}});
    wings(takeOff, {{0, {0, 0, 0}}, {0.1, {0, 0, 85}}, {0.2, {0, 0, -10}}, {0.3, {0, 0, 80}}});
    ClipMaker fly(r, "fly", 0.16, true);
    // Two equal keys hold the flying pose for the whole loop, since Done would otherwise put Torso
    // and Tail back to rest. Only the wings beat, from 80 to -25 and back in 0.16 s.
    fly.Turn("Torso", {{0, {-15, 0, 0}}, {0.16, {-15, 0, 0}}})
        .Turn("Tail", {{0, {15, 0, 0}}, {0.16, {15, 0, 0}}});
    wings(fly, {{0, {0, 0, 80}}, {0.08, {0, 0, -25}}, {0.16, {0, 0, 80}}});
    rig->clips = Json::array({idle.Done(), hop("hop", 0.3, 0.05, 20), hop("hopfast", 0.2, 0.08, 50),
                              startle.Done(), takeOff.Done(), fly.Done()});

    // "triggerTwo" and "triggerThree" both lead to HopFast. State 3 is missing here because "Any"
    // would include Fly and throw a flying bird back into TakeOff.
    Json transitions = Json::array({On("Any", "Idle", 0), On("Any", "Hop", 1, "triggerOne", true),
                                    On("Any", "HopFast", 1, "triggerTwo", true),
                                    On("Any", "HopFast", 1, "triggerThree", true),
                                    On("Any", "Startle", 2, "triggerOne", true)});
    // Taking off from wherever it stands (not from the air: a flight keeps flying).
    for (const char* from : {"Idle", "Hop", "HopFast", "Startle"})
        transitions.push_back(On(from, "TakeOff", 3));
    // Has no condition, only an exit time of 1, the full length of the clip, so Fly follows by
    // itself after the 0.3 s of TakeOff.
    transitions.push_back({{"from", "TakeOff"}, {"to", "Fly"}, {"exitTime", 1}});
    rig->animator = {{"parameters", Parameters()},
                     {"states", States({{"Idle", "idle"},
                                        {"Hop", "hop"},
                                        {"HopFast", "hopfast"},
                                        {"Startle", "startle"},
                                        {"TakeOff", "takeoff"},
                                        {"Fly", "fly"}})},
                     {"defaultState", "Idle"},
                     {"transitions", transitions}};
    return rig;
}

}  // namespace

// Appends the gecko and then the sparrow. Each definition is filled in completely before it is
// moved into the list; after the move the local variable must not be used again.
void AddAnimalModels(std::vector<ModelDef>& out) {
    ModelDef gecko;
    gecko.kind = Kind::Animals;
    gecko.name = "Animals_Gecko";
    gecko.score = 8;  // they run from the hole: worth the chase
    gecko.mass = 0.3;
    gecko.fit = ColliderFit::Custom;
    gecko.meshChild = "Body";
    gecko.mapColor = Hex(0x7AC74F);
    {
        // A flat box for the body, so the gecko stands on its belly and does not roll;
        // a wide trigger that the hole's trigger touches before it reaches the gecko.
        ColliderSpec body;
        // A centre height of 0.05 and a height of 0.1 put the underside at y = 0, level with the
        // model's origin. Along z the box runs from -0.42 to 0.30, leaving the end of the tail
        // outside.
        body.shape = ColliderSpec::Shape::Box;
        body.center = {0, 0.05, -0.06};
        body.size = {0.26, 0.1, 0.72};
        gecko.colliders = {body, Sense({0, 0.1, 0}, 0.6), TapTarget({0, 0.08, -0.05}, 0.45)};
    }
    gecko.rig = GeckoRig();
    // The function holds its own shared pointer to the rig, so it stays valid after the definition
    // is moved. The rig must be set first, as the pointer is copied here. Mesh and clips thus come
    // from the same parts.
    gecko.build = [rig = gecko.rig](MeshBuilder& mb) { rig->BuildRest(mb); };
    out.push_back(std::move(gecko));

    // The bird's solid sphere, radius 0.11 about a height of 0.11, just touches y = 0 at the feet.
    // Its sensing sphere, radius 0.25 about 0.05, goes down to -0.20 and so overlaps the perch.
    ModelDef sparrow;
    sparrow.kind = Kind::Animals;
    sparrow.name = "Animals_Sparrow";
    sparrow.score = 3;
    sparrow.mass = 0.03;
    sparrow.fit = ColliderFit::Custom;
    sparrow.meshChild = "Body";
    sparrow.kinematic = true;  // it perches and flies by script, never falls
    sparrow.gravity = false;
    sparrow.mapColor = Hex(0xA0724A);
    // Solid for the body; the trigger reaches below the feet into what the bird sits on, so
    // anything that moves away from under it is noticed.
    sparrow.colliders = {Sphere({0, 0.11, 0}, 0.11, false), Sense({0, 0.05, 0}, 0.25),
                         TapTarget({0, 0.12, 0}, 0.4)};
    sparrow.rig = SparrowRig();
    sparrow.build = [rig = sparrow.rig](MeshBuilder& mb) { rig->BuildRest(mb); };
    out.push_back(std::move(sparrow));
}

}  // namespace towngen

/*
 * Simulates an advertising SDK with timers instead of a network: loads complete, videos end and
 * banners refresh when the engine clock reaches a stored time. Public calls change the state of a
 * per-placement slot and queue events; BeginFrame advances the timers, queues what they cause and
 * then raises every event that is due. Handlers therefore run only from the end of BeginFrame,
 * never inside the call that asked. Init must come before a load, and a load must complete before
 * a video can be shown, while a banner may be shown first and appears later.
 */
#include "engine/ads/LocalAdSdk.h"

#include <cmath>
#include <cstdlib>

#include "engine/ads/TestBannerView.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

// Frame times summed in doubles may fall short of a whole second by rounding.
constexpr double kTimeSlack = 1e-6;

// "<width>x<height>" with both positive whole pixels.
bool ParseSize(const std::string& text, Vector2& size) {
    // Each number must consume at least one digit and end exactly at its delimiter, so "720x100"
    // gives (720, 100) while "720x", "720x100px" and "0x100" fail. The output is written only on
    // success.
    char* end = nullptr;
    long w = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != 'x') return false;
    const char* h0 = end + 1;
    long h = std::strtol(h0, &end, 10);
    if (end == h0 || *end != '\0' || w <= 0 || h <= 0) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

// Both callbacks capture this, so the object must stay at its address while the overlay can call
// them. The placement is read from showing_ when a click comes, not at construction.
LocalAdSdk::LocalAdSdk(App&)
    : overlay_([this] { Queue(Event::VideoClicked, showing_); }, [this] { CloseVideo(); }) {}

// Defined here, where TestBannerView.h is included, because destroying the views the banner slots
// own needs the complete type.
LocalAdSdk::~LocalAdSdk() = default;

LocalAdSdk* LocalAdSdk::Current() {
    App* app = App::Current();
    return app ? app->GetModule<LocalAdSdk>() : nullptr;
}

void LocalAdSdk::Init(const std::string& appId, const std::string& appKey) {
    initialized_ = true;
    appId_ = appId;
    // The key is the account's: it is never written out, only its length.
    Log("init app " + appId + ", key of " + std::to_string(appKey.size()) + " characters (hidden)");
}

// ---- rewarded videos ----------------------------------------------------------------

LocalAdSdk::VideoSlot* LocalAdSdk::FindVideo(const std::string& placement) {
    for (VideoSlot& v : videos_)
        if (v.placement == placement) return &v;
    return nullptr;
}

const LocalAdSdk::VideoSlot* LocalAdSdk::FindVideo(const std::string& placement) const {
    // The cast only lets both overloads share one search; the non-const one modifies nothing
    // itself.
    return const_cast<LocalAdSdk*>(this)->FindVideo(placement);
}

// Shared by videos and banners. A Ready load is kept and merely announced again, a Loading one
// keeps its original due time, and only an idle one starts the timer. The extras are replaced in
// all three cases.
void LocalAdSdk::Request(Load& load, const AdExtras& extras, Event loaded,
                         const std::string& placement) {
    load.extras = extras;
    if (load.state == LoadState::Ready) return Queue(loaded, placement);
    if (load.state == LoadState::Loading) return;  // the load in flight answers
    load.state = LoadState::Loading;
    load.dueAt = Time::TimeSinceStartPrecise() + settings_.loadSeconds;
    load.requestFrame = Time::FrameCount();
}

// The frame test keeps a load from completing in the frame that requested it, even when
// loadSeconds is 0. The slack accepts a clock that rounding left just short of dueAt.
bool LocalAdSdk::Due(const Load& load) const {
    return load.state == LoadState::Loading && load.requestFrame < Time::FrameCount() &&
           Time::TimeSinceStartPrecise() + kTimeSlack >= load.dueAt;
}

void LocalAdSdk::LoadRewardedVideo(const std::string& placement, const AdExtras& extras) {
    Log("load rewarded video " + placement);
    // Refused before a slot is made, so an early request leaves no trace except its failure event.
    if (!initialized_)
        return Queue(Event::VideoLoadFailed, placement, "the SDK is not initialised");
    VideoSlot* v = FindVideo(placement);
    if (!v) v = &videos_.emplace_back(VideoSlot{placement, {}});
    Request(v->load, extras, Event::VideoLoaded, placement);
}

bool LocalAdSdk::IsRewardedVideoReady(const std::string& placement) const {
    const VideoSlot* v = FindVideo(placement);
    return v && v->load.state == LoadState::Ready;
}

void LocalAdSdk::ShowRewardedVideo(const std::string& placement) {
    Log("show rewarded video " + placement);
    VideoSlot* v = FindVideo(placement);
    // Both refusals come before any state changes, so a failed show neither uses up a ready video
    // nor disturbs the one playing.
    if (VideoShowing()) return Queue(Event::VideoPlayFailed, placement, "another video is showing");
    if (!v || v->load.state != LoadState::Ready)
        return Queue(Event::VideoPlayFailed, placement, "no video is ready for this placement");
    v->load.state = LoadState::None;  // used up
    showing_ = placement;
    videoEndsAt_ = Time::TimeSinceStartPrecise() + settings_.videoSeconds;
    showFrame_ = Time::FrameCount();
    // The countdown starts on whole seconds rounded up: 2.5 s shows 3. Subtracting the slack keeps
    // 5.0000001 from showing 6.
    overlay_.Show(placement, static_cast<int>(std::ceil(settings_.videoSeconds - kTimeSlack)));
    Queue(Event::VideoStarted, placement);
}

// Rounds up like the first count in ShowRewardedVideo, so 2.2 s left reads 3, and 0 appears only
// once the time has run out within the slack.
int LocalAdSdk::VideoSecondsLeft() const {
    if (!VideoShowing()) return 0;
    double left = videoEndsAt_ - Time::TimeSinceStartPrecise();
    return left <= kTimeSlack ? 0 : static_cast<int>(std::ceil(left - kTimeSlack));
}

// Closing before the end queues only VideoClosed: no VideoEnded and no VideoReward, which come
// solely from BeginFrame when the full time has passed.
void LocalAdSdk::CloseVideo() {
    if (!VideoShowing()) return;
    std::string placement = std::move(showing_);
    // A moved-from string has an unspecified value, so it is cleared explicitly.
    showing_.clear();
    overlay_.Hide();
    Queue(Event::VideoClosed, placement);
}

// The extras of the latest accepted request, kept after the video is used up or its load fails;
// null for a placement never accepted.
const AdExtras* LocalAdSdk::RewardedVideoExtras(const std::string& placement) const {
    const VideoSlot* v = FindVideo(placement);
    return v ? &v->load.extras : nullptr;
}

// ---- banners ------------------------------------------------------------------------

LocalAdSdk::BannerSlot* LocalAdSdk::FindBanner(const std::string& placement) {
    for (BannerSlot& b : banners_)
        if (b.placement == placement) return &b;
    return nullptr;
}

const LocalAdSdk::BannerSlot* LocalAdSdk::FindBanner(const std::string& placement) const {
    return const_cast<LocalAdSdk*>(this)->FindBanner(placement);
}

LocalAdSdk::BannerSlot& LocalAdSdk::BannerFor(const std::string& placement) {
    if (BannerSlot* b = FindBanner(placement)) return *b;
    BannerSlot& b = banners_.emplace_back();
    b.placement = placement;
    // The callbacks copy the placement, since the parameter is a reference that may be gone by the
    // time a button is tapped.
    b.view = std::make_unique<TestBannerView>(
        [this, placement] { Queue(Event::BannerClicked, placement); },
        [this, placement] { Queue(Event::BannerCloseTapped, placement); });
    return b;
}

void LocalAdSdk::LoadBanner(const std::string& placement, const AdExtras& extras) {
    Log("load banner " + placement);
    if (!initialized_)
        return Queue(Event::BannerLoadFailed, placement, "the SDK is not initialised");
    auto size = extras.find(kBannerSizeKey);
    Vector2 pixels;
    // Checked before BannerFor, so a missing or malformed size creates no slot and leaves an
    // existing banner's size and load as they were.
    if (size == extras.end() || !ParseSize(size->second, pixels))
        return Queue(
            Event::BannerLoadFailed, placement,
            std::string("extra \"") + kBannerSizeKey + "\" must be <width>x<height> in pixels");
    BannerSlot& b = BannerFor(placement);
    // Takes effect at the next Appear; a banner already visible is not shown again for it.
    b.size = pixels;
    Request(b.load, extras, Event::BannerLoaded, placement);
}

// Callers check that the load is Ready and the view hidden. The refresh interval restarts with
// each appearance, and the impression waits for the next frame, so it follows a BannerLoaded
// raised in this one.
void LocalAdSdk::Appear(BannerSlot& b) {
    b.view->Show(b.placement, b.size);
    b.nextRefreshAt = Time::TimeSinceStartPrecise() + settings_.bannerRefreshSeconds;
    Queue(Event::BannerImpression, b.placement);
}

void LocalAdSdk::ShowBanner(const std::string& placement, BannerPosition) {
    Log("show banner " + placement);
    BannerSlot& b = BannerFor(placement);
    // Remembered for BeginFrame, which makes the banner appear when its load completes. Showing a
    // visible banner again causes no second impression.
    b.wanted = true;
    if (b.load.state == LoadState::Ready && !b.view->Visible()) Appear(b);
}

void LocalAdSdk::HideBanner(const std::string& placement) {
    Log("hide banner " + placement);
    if (BannerSlot* b = FindBanner(placement)) {
        // Also cancels a show still waiting for its load. The load state stays, so a Ready banner
        // can return without loading again.
        b->wanted = false;
        b->view->Hide();
    }
}

void LocalAdSdk::ReshowBanner(const std::string& placement) {
    Log("reshow banner " + placement);
    // Only Bottom exists, so the last position needs no keeping.
    ShowBanner(placement, BannerPosition::Bottom);
}

Image* LocalAdSdk::BannerStrip(const std::string& placement) const {
    const BannerSlot* b = FindBanner(placement);
    return b ? b->view->Strip() : nullptr;
}

Button* LocalAdSdk::BannerCloseButton(const std::string& placement) const {
    const BannerSlot* b = FindBanner(placement);
    return b ? b->view->CloseButton() : nullptr;
}

const AdExtras* LocalAdSdk::BannerExtras(const std::string& placement) const {
    const BannerSlot* b = FindBanner(placement);
    return b ? &b->load.extras : nullptr;
}

const char* LocalAdSdk::CurrentOrientation() const {
    Vector2 screen = Input::ScreenSize();
    // A square screen counts as portrait.
    return screen.x > screen.y ? kOrientationLandscape : kOrientationPortrait;
}

// ---- the frame ----------------------------------------------------------------------

void LocalAdSdk::BeginFrame() {
    // The loops below only change state and queue events. Handlers wait for RaiseDue at the end,
    // because one that loads a new placement may add a slot to the very list being walked.
    const double now = Time::TimeSinceStartPrecise();
    const char* noFill = "no fill: the local test SDK fails every load (failLoads)";
    for (VideoSlot& v : videos_) {
        if (!Due(v.load)) continue;
        if (FailsLoads()) {
            // Back to None so that the next request starts a new load; left at Loading, Request
            // would ignore it.
            v.load.state = LoadState::None;
            QueueNow(Event::VideoLoadFailed, v.placement, noFill);
        } else {
            v.load.state = LoadState::Ready;
            QueueNow(Event::VideoLoaded, v.placement);
        }
    }
    if (VideoShowing()) {
        // The frame test keeps even a video of 0 seconds from ending in the frame that showed it.
        // Shown in frame 10, its VideoStarted is due in frame 11, where the three events below
        // queue up behind it, so the start is still raised first.
        if (showFrame_ < Time::FrameCount() && now + kTimeSlack >= videoEndsAt_) {
            std::string placement = std::move(showing_);
            showing_.clear();
            overlay_.Hide();
            QueueNow(Event::VideoEnded, placement);
            QueueNow(Event::VideoReward, placement);
            QueueNow(Event::VideoClosed, placement);
        } else {
            overlay_.SetSecondsLeft(VideoSecondsLeft());
        }
    }
    for (BannerSlot& b : banners_) {
        if (Due(b.load)) {
            if (FailsLoads()) {
                b.load.state = LoadState::None;
                QueueNow(Event::BannerLoadFailed, b.placement, noFill);
            } else {
                b.load.state = LoadState::Ready;
                QueueNow(Event::BannerLoaded, b.placement);
                if (b.wanted && !b.view->Visible()) Appear(b);
            }
        }
        // An interval of 0 or less turns refreshing off. Hidden banners do not refresh.
        if (b.view->Visible() && settings_.bannerRefreshSeconds > 0 &&
            now + kTimeSlack >= b.nextRefreshAt) {
            // Counted from now rather than from the missed time, so a long frame gives one
            // refresh, not a burst: with an interval of 30, due at 100 but reached at 190, the
            // next is at 220.
            b.nextRefreshAt = now + settings_.bannerRefreshSeconds;
            if (FailsLoads())
                QueueNow(Event::BannerRefreshFailed, b.placement, noFill);
            else
                QueueNow(Event::BannerRefreshed, b.placement);
        }
    }
    RaiseDue();
}

// For calls that may come at any point of a frame: an event queued in frame 10 is raised in frame
// 11 at the earliest.
void LocalAdSdk::Queue(Event event, const std::string& placement, std::string error) {
    pending_.push_back({event, Time::FrameCount() + 1, placement, std::move(error)});
}

// For BeginFrame, which calls RaiseDue itself, so the event goes out in the same frame.
void LocalAdSdk::QueueNow(Event event, const std::string& placement, std::string error) {
    pending_.push_back({event, Time::FrameCount(), placement, std::move(error)});
}

// Moves the due events out of pending_ before raising the first, keeping the order in which they
// were queued.
void LocalAdSdk::RaiseDue() {
    if (pending_.empty()) return;
    const int64_t frame = Time::FrameCount();
    raising_.clear();
    size_t kept = 0;
    for (PendingEvent& e : pending_) {
        if (e.firstFrame <= frame)
            raising_.push_back(std::move(e));
        else
            pending_[kept++] = std::move(e);
    }
    pending_.resize(kept);
    // Handlers may call the SDK again: what they ask for lands in pending_, for a later frame.
    for (const PendingEvent& e : raising_) Raise(e);
    // Handlers receive references to the strings held here, so they are released only after the
    // last one has run.
    raising_.clear();
}

void LocalAdSdk::Raise(const PendingEvent& e) {
    const std::string& p = e.placement;
    // Logged before the handlers run, so the log reads in the order things happened.
    auto raise = [&](const char* name, auto& hook) {
        // The inner parentheses make a std::string first; name + ": " alone would try to add two
        // pointers.
        if (debugLog_) Log(name + (": " + p) + (e.error.empty() ? "" : " (" + e.error + ")"));
        // Chooses by the hook's signature at compile time: hooks with one string get the
        // placement, failure hooks also get the error text.
        if constexpr (requires { hook.Invoke(p); })
            hook.Invoke(p);
        else
            hook.Invoke(p, e.error);
    };
    switch (e.event) {
        case Event::VideoLoaded:
            return raise("rewarded video loaded", rewardedVideo.loaded);
        case Event::VideoLoadFailed:
            return raise("rewarded video load failed", rewardedVideo.loadFailed);
        case Event::VideoStarted:
            return raise("rewarded video started", rewardedVideo.playbackStarted);
        case Event::VideoEnded:
            return raise("rewarded video ended", rewardedVideo.playbackEnded);
        case Event::VideoPlayFailed:
            return raise("rewarded video playback failed", rewardedVideo.playbackFailed);
        case Event::VideoClicked:
            return raise("rewarded video clicked", rewardedVideo.clicked);
        case Event::VideoReward:
            return raise("rewarded video reward granted", rewardedVideo.rewardGranted);
        case Event::VideoClosed:
            return raise("rewarded video closed", rewardedVideo.closed);
        case Event::BannerLoaded:
            return raise("banner loaded", banner.loaded);
        case Event::BannerLoadFailed:
            return raise("banner load failed", banner.loadFailed);
        case Event::BannerImpression:
            return raise("banner impression", banner.impression);
        case Event::BannerRefreshed:
            return raise("banner auto-refreshed", banner.autoRefreshed);
        case Event::BannerRefreshFailed:
            return raise("banner auto-refresh failed", banner.autoRefreshFailed);
        case Event::BannerClicked:
            return raise("banner clicked", banner.clicked);
        case Event::BannerCloseTapped:
            return raise("banner close button tapped", banner.closeButtonTapped);
    }
}

void LocalAdSdk::Log(const std::string& line) const {
    // Raise tests the same flag first, which spares building the text for each event while logging
    // is off.
    if (debugLog_) Debug::Log("[ads] " + line);
}

ENGINE_REGISTER_MODULE(LocalAdSdk)

}  // namespace engine

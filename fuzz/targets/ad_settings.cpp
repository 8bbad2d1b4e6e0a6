// The advertising settings "Settings/Ads.json".
#include "fuzz/FuzzTarget.h"
#include "game/Scripts/Ads/AdSettings.h"

// Parses the input straight from memory; writes no file here.
FUZZ_TARGET(ad_settings) {
    game::AdSettings::Parse(input, fuzz::ScratchRoot() + "/Settings/Ads.json");
}

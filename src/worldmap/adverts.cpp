// The advert objects. `init_google_ads` initialises the service; `show_google_ads` and
// `zaladuj_podczas_gry` are kinds of it, so each initialises again before it loads an advert.
#include "worldmap/adverts.hpp"

#include "runtime/runtime.hpp"
#include "worldmap/frontend_settings.hpp"

namespace velto {

// The match is exact and in lower case; any other system name counts as having no adverts. A
// replacement service can override this answer.
bool AdvertService::available() const {
    const std::string os = rt::os_type();
    return os == "android" || os == "ios";
}

namespace {
// Returns a reference to the pointer so that set_advert_service can write through it. Being local
// to the function, it is set to null before its first use.
AdvertService*& current_service() {
    static AdvertService* s = nullptr;
    return s;
}

struct InitAds : rt::Instance {
    void create() {
        if (advert_service().available()) advert_service().initialise(settings::advert_unit());
    }
};

struct PreloadAds : InitAds {
    void create() {
        // This create replaces the base one instead of extending it, so the initialising has to be
        // called by hand, before the load.
        InitAds::create();
        if (advert_service().available()) advert_service().load_interstitial();
    }
};

struct ShowAds : InitAds {
    static constexpr int show_timer = 0;
    void create() {
        InitAds::create();
        if (!advert_service().available()) return;
        advert_service().load_interstitial();
        // Leaves the load five frames. The alarm is not set again, so an advert still loading when
        // show runs is not shown by this object.
        alarm[show_timer] = 5;
    }
    // Only an advert that has loaded is shown.
    void show() {
        if (advert_service().interstitial_loaded()) advert_service().show_interstitial();
    }
};

rt::Registration<InitAds> reg_init("init_google_ads", "", [](auto& c) { c.on_create(&InitAds::create); });
rt::Registration<PreloadAds> reg_preload("zaladuj_podczas_gry", "init_google_ads",
                                         [](auto& c) { c.on_create(&PreloadAds::create); });
rt::Registration<ShowAds> reg_show("show_google_ads", "init_google_ads", [](auto& c) {
    c.on_create(&ShowAds::create);
    c.on_alarm(ShowAds::show_timer, &ShowAds::show);
});
}  // namespace

// The choice is made on each call, so a replaced service is used from the next call on.
AdvertService& advert_service() {
    static AdvertService system_service;
    return current_service() ? *current_service() : system_service;
}

// Only the pointer is kept and nothing here deletes it: the caller's service must outlive its use.
void set_advert_service(AdvertService* s) { current_service() = s; }

}  // namespace velto
